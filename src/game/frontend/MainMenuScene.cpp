/*
 * Registers itself as the app's main menu scene and turns the congratulations on.
 */
#include "game/frontend/MainMenuScene.h"

#include "game/CorvamereApp.h"

namespace Vesk {

MainMenuScene::MainMenuScene(CorvamereApp *app) : XmlScene(app), mGame(app) {
    app->SetMainMenuScene(this);
    SetCongratulationPumpOn(true);
    AllowMainMenuCongratulations();
}

MainMenuScene::~MainMenuScene() {
    // Cleared only if still registered, so a newer menu scene's registration survives.
    if (mGame->GetMainMenuScene() == this)
        mGame->SetMainMenuScene(nullptr);
}

}  // namespace Vesk
