#include "game/state/GameModes.h"

#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// Presets of casual, advanced and hardcore, in that order.
struct Flag {
    bool mPresets[3];
    const wchar_t *mKey;
    bool mCustomDefault;
};

constexpr Flag kTutorial{{true, false, false}, L"IS_TUTORIAL_ENABLED", true};
constexpr Flag kGlint{{true, false, false}, L"IS_GLINT_SHOW", true};
constexpr Flag kHiddenParticles{{true, true, false}, L"IS_HIDDEN_PARTICLES", true};
constexpr Flag kHint{{true, true, false}, L"IS_HINT_ENABLED", true};
constexpr Flag kSkip{{true, true, false}, L"IS_SKIP_ENABLED", true};
constexpr Flag kPenalty{{true, false, false}, L"IS_PENALTY_ENABLED", false};
constexpr Flag kTaskList{{true, true, true}, L"IS_TASKLIST_ENABLED", true};
constexpr Flag kBlackBar{{true, false, false}, L"IS_CASUAL_BB_ENABLED", true};

constexpr int kPresetTimes[3] = {30, 90, 90};  // seconds
constexpr int kCustomTimeDefault = 15;
constexpr const wchar_t *kHintTimeKey = L"HINT_TIME";
constexpr const wchar_t *kSkipTimeKey = L"SKIP_TIME";

// A mode outside 0..3 is read as casual.
int PresetIndex() {
    const int mode = GetHardMode();
    return mode >= kModeCasual && mode <= kModeHardcore ? mode : kModeCasual;
}

bool ReadFlag(const Flag &flag) {
    if (GetHardMode() == kModeCustom)
        return GetGameBool(flag.mKey, flag.mCustomDefault);
    return flag.mPresets[PresetIndex()];
}

// A stored time of 0 or less (a damaged profile) would fill the hint at once or never recharge the button.
int ReadTime(const wchar_t *key) {
    if (GetHardMode() != kModeCustom)
        return kPresetTimes[PresetIndex()];
    const int seconds = GetGameInt(key, kCustomTimeDefault);
    return seconds > 0 ? seconds : kCustomTimeDefault;
}

constexpr int kBonusChapterSlot = 1;

// Writes in the current slot, then in the bonus chapter's.
template <typename Write>
void WriteShared(Write write) {
    write();
    const int slot = GetCurrentSlot();
    SetCurrentSlot(kBonusChapterSlot);
    write();
    SetCurrentSlot(slot);
}

void WriteFlag(const Flag &flag, bool on) {
    WriteShared([&] { SetGameBool(flag.mKey, on); });
}

void WriteTime(const wchar_t *key, int seconds) {
    WriteShared([&] { SetGameInt(key, seconds); });
}

constexpr const wchar_t *kInteractiveModeKey = L"Is_enabled_interactive_mode";

}  // namespace

int GetHardMode() { return GetGameInt(L"HARD_MODE", kModeCasual); }
void SetHardMode(int mode) { SetGameInt(L"HARD_MODE", mode); }

bool IsTutorialEnabled() { return ReadFlag(kTutorial); }
bool IsGlintShow() { return ReadFlag(kGlint); }
bool IsHiddenParticles() { return ReadFlag(kHiddenParticles); }
bool IsHintEnabled() { return ReadFlag(kHint); }
bool IsSkipEnabled() { return ReadFlag(kSkip); }
bool IsPenaltyEnabled() { return ReadFlag(kPenalty); }
bool IsTaskListEnabled() { return ReadFlag(kTaskList); }
bool IsCasualBlackBarEnabled() { return ReadFlag(kBlackBar); }
int GetHintTime() { return ReadTime(kHintTimeKey); }
int GetSkipTime() { return ReadTime(kSkipTimeKey); }
bool IsInteractiveModeEnabled() { return GetGameBool(kInteractiveModeKey, true); }

void SetTutorialEnabled(bool on) { WriteFlag(kTutorial, on); }
void SetGlintShow(bool on) { WriteFlag(kGlint, on); }
void SetHiddenParticles(bool on) { WriteFlag(kHiddenParticles, on); }
void SetHintEnabled(bool on) { WriteFlag(kHint, on); }
void SetSkipEnabled(bool on) { WriteFlag(kSkip, on); }
void SetPenaltyEnabled(bool on) { WriteFlag(kPenalty, on); }
void SetTaskListEnabled(bool on) { WriteFlag(kTaskList, on); }
void SetCasualBlackBarEnabled(bool on) { WriteFlag(kBlackBar, on); }
void SetHintTime(int seconds) { WriteTime(kHintTimeKey, seconds); }
void SetSkipTime(int seconds) { WriteTime(kSkipTimeKey, seconds); }
void SetInteractiveModeEnabled(bool on) {
    WriteShared([&] { SetGameBool(kInteractiveModeKey, on); });
}

}  // namespace Vesk
