#include "game/hidden_object/CE_BurnedPavilionHO.h"

CE_BurnedPavilionHO::CE_BurnedPavilionHO(Vesk::EngineAppBase *app, const std::string &backScene)
    : Vesk::HidenSceneBase(app, backScene) {}
