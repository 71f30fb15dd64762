// The game mode of the current save slot and the flags every subsystem asks of it: fixed presets in casual (0),
// advanced (1) and hardcore (2), the player's own options in custom (3). No cache: each call reads the store.
#pragma once

namespace Vesk {

constexpr int kModeCasual = 0, kModeAdvanced = 1, kModeHardcore = 2, kModeCustom = 3;

int GetHardMode();
void SetHardMode(int mode);

bool IsTutorialEnabled();
bool IsGlintShow();
bool IsHiddenParticles();
bool IsHintEnabled();
bool IsSkipEnabled();
// True: the miss-click penalty is off.
bool IsPenaltyEnabled();
bool IsTaskListEnabled();
// Remarks show their own text.
bool IsCasualBlackBarEnabled();
// Seconds.
int GetHintTime();
int GetSkipTime();
// The same in every mode.
bool IsInteractiveModeEnabled();

}  // namespace Vesk
