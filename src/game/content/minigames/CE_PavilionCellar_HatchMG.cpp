#include "game/content/minigames/CE_PavilionCellar_HatchMG.h"

namespace Vesk {

CE_PavilionCellar_HatchMG::CE_PavilionCellar_HatchMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
