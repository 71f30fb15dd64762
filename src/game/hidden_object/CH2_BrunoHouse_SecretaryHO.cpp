#include "game/hidden_object/CH2_BrunoHouse_SecretaryHO.h"

namespace Vesk {

CH2_BrunoHouse_SecretaryHO::CH2_BrunoHouse_SecretaryHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
