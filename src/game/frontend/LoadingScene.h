// The loading screen after the first video. It loads nothing yet: at its first update it asks for the main menu
// with a fade-in and closes.
#pragma once

#include "objects/VeskScene.h"

namespace Vesk {

class CorvamereApp;

class LoadingScene : public VeskScene {
public:
    explicit LoadingScene(CorvamereApp *app);

    void Update() override;

private:
    CorvamereApp *mGame;
    bool mDone = false;
};

}  // namespace Vesk
