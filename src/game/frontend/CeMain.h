// The bonus menu over the main menu, on mouse layer 1, while the menu's own objects are not drawn. For now a
// dark screen; closing it gives the main menu back.
#pragma once

#include "game/frontend/CeContentDlgBase.h"

namespace Vesk {

class CeMain : public CeContentDlgBase {
public:
    explicit CeMain(VeskScene *scene);

    // The main menu is drawn again and takes the mouse once the fade is over.
    void OnClosed() override;
};

}  // namespace Vesk
