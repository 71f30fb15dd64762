#include "game/hidden_object/HidenCompleteWindow.h"

#include "player/GameState.h"

namespace Vesk {

// The window itself comes with the hidden-object scenes; until then a pending one is only recognised.
bool HidenCompleteWindow::RestoreIfPending(VeskScene *, bool) { return GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0) != 0; }

}  // namespace Vesk
