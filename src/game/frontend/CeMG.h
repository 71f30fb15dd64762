// The mini-game replay screen of the bonus menu. For now a dark screen that closes back to the bonus menu.
#pragma once

#include "game/frontend/CeContentDlgBase.h"

namespace Vesk {

class CeMG : public CeContentDlgBase {
public:
    CeMG(int mouseLayer, VeskScene *scene);
};

}  // namespace Vesk
