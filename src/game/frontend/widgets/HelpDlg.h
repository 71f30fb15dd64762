// The help sheet of the pause menu: an InfoDlg with an icon OK button over a large picture of the game's
// screen with its pieces labelled and a carriage animating on it. Never darkens and reports to nobody.
#pragma once

#include <string>

#include "game/frontend/widgets/InfoDlg.h"

namespace Vesk {

class HelpDlg : public InfoDlg {
public:
    static constexpr int kDialogId = 101;

    // Callers pass "TT_OK".
    HelpDlg(VeskScene *scene, int mouseLayer, const std::wstring &buttonKey);
};

}  // namespace Vesk
