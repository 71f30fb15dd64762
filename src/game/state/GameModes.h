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

// The custom options: written in the current save slot and again in slot 1, the bonus chapter's, which shares
// them; the current slot is left as it was.
void SetTutorialEnabled(bool on);
void SetGlintShow(bool on);
void SetHiddenParticles(bool on);
void SetHintEnabled(bool on);
void SetSkipEnabled(bool on);
void SetPenaltyEnabled(bool on);
void SetTaskListEnabled(bool on);
void SetCasualBlackBarEnabled(bool on);
void SetHintTime(int seconds);
void SetSkipTime(int seconds);
void SetInteractiveModeEnabled(bool on);

}  // namespace Vesk
