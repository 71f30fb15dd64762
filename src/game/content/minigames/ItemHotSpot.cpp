/*
 * Makes the hot spot a scene object that hears its own mouse events and blocks presses beneath it;
 * a single left click runs the puzzle's callback, and the cursor shows work while over it.
 */
#include "game/content/minigames/ItemHotSpot.h"

#include <utility>

#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/MotionCatcherTeleport.h"

namespace Vesk {

ItemHotSpot::ItemHotSpot(MiniGameSceneBase *scene, std::function<void()> onClick)
    : BaseGameObj(scene), mOnClick(std::move(onClick)) {
    scene->AddToRender(this, 0);
    Place(0, 640, 300, 1280, 645);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // Removing the back catcher and adding it again puts it after the hot spot on layer 0.
    if (MotionCatcherTeleport *back = scene->GetBackCatcher()) {
        scene->QueueRemoveFromRender(back);
        scene->AddToRender(back, 0);
    }
}

void ItemHotSpot::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1 && mOnClick)
        mOnClick();
}

void ItemHotSpot::MouseEnter(BaseGameObj *) { mScene->SetCursorByName(L"ANIM_CURSOR_WORK", 28, 29); }

void ItemHotSpot::MouseLeave(BaseGameObj *) { mScene->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29); }

}  // namespace Vesk
