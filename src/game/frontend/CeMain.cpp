/*
 * A dark full-screen screen on mouse layer 1. Closing it draws the menu's own objects again and
 * gives layer 0 the mouse after 0.4 s.
 */
#include "game/frontend/CeMain.h"

#include "objects/VeskScene.h"

namespace Vesk {

CeMain::CeMain(VeskScene *scene) : CeContentDlgBase(scene, 1) {
    AddImage("IMAGE_FG_BLACK", 640, 384, 1280, 768);
}

void CeMain::OnClosed() {
    mScene->SetBaseObjectsHidden(false);
    mScene->SetMouseLayerDelayed(0, 0.4f);
}

}  // namespace Vesk
