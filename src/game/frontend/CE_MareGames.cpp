/*
 * A dark full-screen picture on mouse layer 1. Its closing, through both hooks, gives the mouse to
 * layer 0 after 0.4 s, but only when the scene is active.
 */
#include "game/frontend/CE_MareGames.h"

#include "objects/VeskScene.h"

namespace Vesk {

CE_MareGames::CE_MareGames(VeskScene *scene) : CeContentDlgBase(scene, 1) {
    AddImage("IMAGE_FG_BLACK", 640, 384, 1280, 768);
}

void CE_MareGames::OnClosing() { GiveMenuTheMouse(); }

void CE_MareGames::OnClosed() { GiveMenuTheMouse(); }

void CE_MareGames::GiveMenuTheMouse() {
    if (mScene->IsActive())
        mScene->SetMouseLayerDelayed(0, 0.4f);
}

}  // namespace Vesk
