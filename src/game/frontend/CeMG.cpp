/*
 * A dark full-screen picture on the given mouse layer, closed by a left click.
 */
#include "game/frontend/CeMG.h"

namespace Vesk {

CeMG::CeMG(int mouseLayer, VeskScene *scene) : CeContentDlgBase(scene, mouseLayer) {
    AddImage("IMAGE_FG_BLACK", 640, 384, 1280, 768);
}

}  // namespace Vesk
