#include "game/hidden_object/CH1_Via_del_Corso_Manhole_HO.h"

namespace Vesk {

CH1_Via_del_Corso_Manhole_HO::CH1_Via_del_Corso_Manhole_HO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
