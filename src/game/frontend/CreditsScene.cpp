#include "game/frontend/CreditsScene.h"

#include "game/CorvamereApp.h"

namespace Vesk {

CreditsScene::CreditsScene(CorvamereApp *app) : VeskScene(app) {}

}  // namespace Vesk
