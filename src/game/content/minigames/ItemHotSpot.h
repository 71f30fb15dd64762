// The invisible hot spot over a puzzle that waits for items: it takes every press above the board (a mouse
// blocker on render layer 0) and hands a left click to its puzzle, which compares the held item. The puzzle's
// back catcher is put back above it so that the way back keeps working.
#pragma once

#include <functional>

#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class MiniGameSceneBase;

class ItemHotSpot : public BaseGameObj, public ObjMouseListener {
public:
    // Joins the scene on mouse layer 0.
    ItemHotSpot(MiniGameSceneBase *scene, std::function<void()> onClick);

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    std::function<void()> mOnClick;
};

}  // namespace Vesk
