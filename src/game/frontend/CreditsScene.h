// The credits, for now an empty screen.
#pragma once

#include "objects/VeskScene.h"

namespace Vesk {

class CorvamereApp;

class CreditsScene : public VeskScene {
public:
    explicit CreditsScene(CorvamereApp *app);
};

}  // namespace Vesk
