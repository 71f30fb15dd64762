/*
 * Builds the empty achievements screen; construction only hands the app to the scene base.
 */
#include "game/frontend/AchievementsScene.h"

#include "game/CorvamereApp.h"

namespace Vesk {

AchievementsScene::AchievementsScene(CorvamereApp *app) : VeskScene(app) {}

}  // namespace Vesk
