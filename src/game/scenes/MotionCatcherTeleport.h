// A click hot-spot that leaves its scene for another one, unless an item is held.
#pragma once

#include <string>

#include "game/scenes/MotionCatcher.h"

namespace Vesk {

class MotionCatcherTeleport : public MotionCatcher {
public:
    // hidden: an exit that shows the zoom cursor and sparkles.
    MotionCatcherTeleport(VeskScene *scene, std::wstring glintGroup, int walkDirection, std::string targetScene,
                          bool hidden, float direction, MotionCatcherEventListener *listener, const std::string &id,
                          bool withHighlight);

    void OnCaught(bool success) override;

    void SetTargetScene(const std::wstring &scene) { mTargetScene = scene; }
    std::wstring GetTargetScene() const { return mTargetScene; }

private:
    std::wstring mTargetScene;
};

}  // namespace Vesk
