// The 27 objectives of the story in their fixed order (22 of the main story, 5 of the bonus chapter), each
// reached once and kept in the game-state store.
#pragma once

#include <string>

namespace Vesk::TaskList {

constexpr int kCount = 27;
constexpr int kFirstBonus = 22;

bool IsDone(int index);
void SetDone(int index);
// SetDone unless already done.
void Complete(int index);
// The objective after the highest one reached; the first of the chapter when none is.
int GetProgress();
// "TASK_LIST_SE_01".."TASK_LIST_SE_22", "TASK_LIST_CE_01".."TASK_LIST_CE_05"; empty for any other index.
std::wstring GetTaskTextKey(int index);

}  // namespace Vesk::TaskList
