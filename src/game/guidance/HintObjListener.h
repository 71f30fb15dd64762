// Told when a task's done flag changed.
#pragma once

namespace Vesk {

class HintObjListener {
public:
    virtual void OnTasksChanged() = 0;

protected:
    ~HintObjListener() = default;
};

}  // namespace Vesk
