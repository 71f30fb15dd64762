/*
 * Keeps each objective's done flag as a game bool under an indexed key, and derives the current
 * objective and its text key from those flags and the save slot.
 */
#include "game/guidance/TaskList.h"

#include "core/Strings.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk::TaskList {

namespace {

std::wstring DoneKey(int index) { return FormatWideString(L"TASK_LIST_COMPLATE_%d", index); }

}  // namespace

bool IsDone(int index) { return GetGameBool(DoneKey(index), false); }

void SetDone(int index) { SetGameBool(DoneKey(index), true); }

void Complete(int index) {
    if (!IsDone(index))
        SetDone(index);
}

int GetProgress() {
    // Any save slot but the main game's plays the bonus chapter.
    const int lowest = GetCurrentSlot() != 0 ? kFirstBonus : 0;
    // Scans down from the last objective. E.g. in slot 0 with objective 4 the highest done, the
    // result is 5; with none done it is 0.
    for (int i = kCount - 1; i >= lowest; --i) {
        if (IsDone(i))
            return i + 1;
    }
    return lowest;
}

std::wstring GetTaskTextKey(int index) {
    if (index >= 0 && index < kFirstBonus)
        return FormatWideString(L"TASK_LIST_SE_%02d", index + 1);
    if (index >= kFirstBonus && index < kCount)
        return FormatWideString(L"TASK_LIST_CE_%02d", index - kFirstBonus + 1);
    return std::wstring();
}

}  // namespace Vesk::TaskList
