#include "game/hidden_object/CH1_Circus_HO.h"

namespace Vesk {

CH1_Circus_HO::CH1_Circus_HO(EngineAppBase *app, const std::string &backScene) : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
