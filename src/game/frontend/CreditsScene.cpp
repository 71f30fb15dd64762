/*
 * The first click leaves the credits: it sets the app state to the main menu with a fade-in
 * pending and starts a fade to black. mLeaving makes later clicks do nothing.
 */
#include "game/frontend/CreditsScene.h"

#include "game/CorvamereApp.h"
#include "objects/ShadowSceneWidget.h"

namespace Vesk {

CreditsScene::CreditsScene(CorvamereApp *app) : VeskScene(app), mGame(app) {}

void CreditsScene::MouseDown(int, int, int, int) {
    if (mLeaving)
        return;
    mLeaving = true;
    mGame->SetAppState(CorvamereApp::kMainMenu);
    mGame->SetFadeInPending(true);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, this, nullptr, 600, 100);
}

}  // namespace Vesk
