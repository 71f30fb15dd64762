// The credits, for now an empty screen that a click leaves for the main menu.
#pragma once

#include "objects/VeskScene.h"

namespace Vesk {

class CorvamereApp;

class CreditsScene : public VeskScene {
public:
    explicit CreditsScene(CorvamereApp *app);

    using VeskScene::MouseDown;
    void MouseDown(int x, int y, int button, int clicks) override;

private:
    CorvamereApp *mGame;
    bool mLeaving = false;
};

}  // namespace Vesk
