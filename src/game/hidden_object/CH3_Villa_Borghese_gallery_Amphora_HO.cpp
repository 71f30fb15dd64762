#include "game/hidden_object/CH3_Villa_Borghese_gallery_Amphora_HO.h"

namespace Vesk {

CH3_Villa_Borghese_gallery_Amphora_HO::CH3_Villa_Borghese_gallery_Amphora_HO(EngineAppBase *app,
                                                                             const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
