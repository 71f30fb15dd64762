#include "game/content/bonus_chapter/CE_PavilionCellar.h"

namespace Vesk {

CE_PavilionCellar::CE_PavilionCellar(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
