// What the gesture hot-spots of a scene report to it. A catcher made by a close-up reports through the close-up
// slots. Every slot does nothing by default.
#pragma once

#include <string>

namespace Vesk {

class MotionCatcherEventListener {
public:
    virtual void OnCatcherHover(const std::string &, bool) {}
    virtual void OnCatcherClick(const std::string &, bool) {}
    // fraction: samples taken over the gesture's sample count.
    virtual void OnCatcherProgress(const std::string &, float) {}
    virtual void OnCloseUpCatcherHover(const std::string &, bool) {}
    virtual void OnCloseUpCatcherClick(const std::string &, bool) {}
    virtual void OnCloseUpCatcherProgress(const std::string &, float) {}

protected:
    // Scenes are not deleted through their listener part.
    ~MotionCatcherEventListener() = default;
};

}  // namespace Vesk
