// A click hot-spot that opens a close-up of its scene, unless the scene refuses it while the held item is held.
#pragma once

#include <string>

#include "game/scenes/MotionCatcher.h"

namespace Vesk {

class MotionCatcherCloseUpper : public MotionCatcher {
public:
    // frameType: "square", "circleBig", "circleMiddle" or "circleSmall"; noFrame for a note or a paper.
    MotionCatcherCloseUpper(VeskScene *scene, std::wstring glintGroup, const std::wstring &closeUpId,
                            MotionCatcherEventListener *listener, const std::string &id, float direction,
                            bool noFrame, std::string frameType);

    void OnCaught(bool success) override;

    const std::wstring &GetCloseUpId() const { return mCloseUpId; }
    bool IsNoFrame() const { return mNoFrame; }
    const std::string &GetFrameType() const { return mFrameType; }

private:
    std::wstring mCloseUpId;
    bool mNoFrame;
    std::string mFrameType;
};

}  // namespace Vesk
