// The page of the maker's other games, over the main menu on mouse layer 1. For now a dark screen; closing it
// gives the main menu back.
#pragma once

#include "game/frontend/CeContentDlgBase.h"

namespace Vesk {

class CE_MareGames : public CeContentDlgBase {
public:
    explicit CE_MareGames(VeskScene *scene);

    // Both: the menu takes the mouse again 0.4 s after the close began.
    void OnClosing() override;
    void OnClosed() override;

private:
    void GiveMenuTheMouse();
};

}  // namespace Vesk
