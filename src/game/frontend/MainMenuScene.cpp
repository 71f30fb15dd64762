#include "game/frontend/MainMenuScene.h"

#include "game/CorvamereApp.h"

namespace Vesk {

MainMenuScene::MainMenuScene(CorvamereApp *app) : VeskScene(app), mGame(app) { app->SetMainMenuScene(this); }

MainMenuScene::~MainMenuScene() {
    if (mGame->GetMainMenuScene() == this)
        mGame->SetMainMenuScene(nullptr);
}

}  // namespace Vesk
