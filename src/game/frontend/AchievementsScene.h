// The achievements screen, for now an empty screen.
#pragma once

#include "objects/VeskScene.h"

namespace Vesk {

class CorvamereApp;

class AchievementsScene : public VeskScene {
public:
    explicit AchievementsScene(CorvamereApp *app);
};

}  // namespace Vesk
