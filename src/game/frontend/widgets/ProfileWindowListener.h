// Told by the profiles window when it starts closing.
#pragma once

namespace Vesk {

class ProfileWindowListener {
public:
    virtual ~ProfileWindowListener() = default;

    virtual void OnProfileWindowClosed() = 0;
};

}  // namespace Vesk
