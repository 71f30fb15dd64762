// The main menu, for now an empty screen that the start-up reaches after the loading screen.
#pragma once

#include "objects/VeskScene.h"

namespace Vesk {

class CorvamereApp;

class MainMenuScene : public VeskScene {
public:
    // Becomes the application's main menu scene while it lives.
    explicit MainMenuScene(CorvamereApp *app);
    ~MainMenuScene() override;

private:
    CorvamereApp *mGame;
};

}  // namespace Vesk
