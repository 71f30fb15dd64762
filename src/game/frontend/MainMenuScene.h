// The main menu, for now an empty screen that the start-up reaches after the loading screen. It shows the
// congratulations of the game's ends and of collecting every achievement.
#pragma once

#include "game/scenes/XmlScene.h"

namespace Vesk {

class CorvamereApp;

class MainMenuScene : public XmlScene {
public:
    // Becomes the application's main menu scene while it lives.
    explicit MainMenuScene(CorvamereApp *app);
    ~MainMenuScene() override;

private:
    CorvamereApp *mGame;
};

}  // namespace Vesk
