#include "game/content/chapter3/CH3_Villa_Borghese_gallery.h"

namespace Vesk {

CH3_Villa_Borghese_gallery::CH3_Villa_Borghese_gallery(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
