/*
 * Runs the base update first. On the first call only, it asks for the main menu with a fade-in and
 * closes; mDone stops later frames from repeating this.
 */
#include "game/frontend/LoadingScene.h"

#include "game/CorvamereApp.h"

namespace Vesk {

LoadingScene::LoadingScene(CorvamereApp *app) : VeskScene(app), mGame(app) {}

void LoadingScene::Update() {
    VeskScene::Update();
    if (mDone)
        return;
    mDone = true;
    mGame->SetAppState(CorvamereApp::kMainMenu);
    mGame->SetFadeInPending(true);
    SetClosing();
}

}  // namespace Vesk
