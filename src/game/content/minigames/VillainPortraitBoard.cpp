/*
 * Holds the identikit's rules apart from drawing: the start, reset and target rows per level, the
 * mapping from arrow names to a part and a direction, and the stepping of variants. Switch, Reset
 * and CompleteFirstLevel write to the scene store as they go. Load reads the level, selection and
 * flags back.
 */
#include "game/content/minigames/VillainPortraitBoard.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Selection = VillainPortraitBoard::Selection;

// One variant index per part, in Kind order. The second level's target is variant 0 for every
// part.
const Selection kStart = {2, 3, 1, 1, 2, 1};
const Selection kResets[VillainPortraitBoard::kLevels] = {{3, 2, 4, 3, 2, 5}, {5, 3, 4, 1, 2, 3}};
const Selection kTargets[VillainPortraitBoard::kLevels] = {{5, 2, 2, 2, 5, 2}, {0, 0, 0, 0, 0, 0}};

const wchar_t *const kShownFlags[VillainPortraitBoard::kKinds] = {
    L"isHairShow", L"isCounturShow", L"isEyesShow", L"isNoseShow", L"isLipsShow", L"isBorodeShow"};
const wchar_t kLevelKey[] = L"level";

// Arrow name parts by kind, tested in this order.
const char *const kArrowKinds[VillainPortraitBoard::kKinds][2] = {
    {"arrow1_", "arrow2_"}, {"arrow3", "arrow4"},   {"arrow5", "arrow6"},
    {"arrow7", "arrow8"},   {"arrow9", "arrow10"}, {"arrow11", "arrow12"}};
// "CH1-Spanish-Stairway-VillainPortraitMG_arrow" and one digit and "_f".
constexpr size_t kSingleDigitNameLength = 47;

std::wstring SelectKey(int kind) { return FormatWideString(L"%d_select", kind); }

// A level outside 0..1 reads the first level's rows.
int Clamped(int level) { return level < 0 || level >= VillainPortraitBoard::kLevels ? 0 : level; }

// The arrow's number from its name, 0 when it has none.
int ArrowNumber(const std::string &name) {
    // Only names of exactly this length are read as a single digit after the arrow text. Other
    // names are searched for 10, 11 and 12, in that order.
    if (name.size() == kSingleDigitNameLength) {
        const size_t at = name.find("arrow");
        if (at == std::string::npos || at + 5 >= name.size())
            return 0;
        const char digit = name[at + 5];
        return digit >= '1' && digit <= '9' ? digit - '0' : 0;
    }
    for (int number : {10, 11, 12})
        if (name.find(std::to_string(number)) != std::string::npos)
            return number;
    return 0;
}

}  // namespace

const Selection &VillainPortraitBoard::StartSelection() { return kStart; }

const Selection &VillainPortraitBoard::ResetSelection(int level) { return kResets[Clamped(level)]; }

const Selection &VillainPortraitBoard::Target(int level) { return kTargets[Clamped(level)]; }

const wchar_t *VillainPortraitBoard::ShownFlag(int kind) { return IsKind(kind) ? kShownFlags[kind] : L""; }

bool VillainPortraitBoard::ParseArrow(const std::string &name, int &kind, int &direction) {
    const int number = ArrowNumber(name);
    if (number == 0)
        return false;
    // Kind 0's parts end in an underscore, so names carrying arrow10 to arrow12 do not match them.
    // Odd numbers step forward: arrow7 gives the nose and kNext, while arrow10 gives the lips and
    // kPrevious.
    for (int k = 0; k < kKinds; ++k)
        for (const char *part : kArrowKinds[k])
            if (name.find(part) != std::string::npos) {
                kind = k;
                direction = number % 2 == 1 ? kNext : kPrevious;
                return true;
            }
    return false;
}

VillainPortraitBoard::Step VillainPortraitBoard::Switch(int kind, int direction) {
    // An unknown kind changes nothing and returns an all-zero step.
    if (!IsKind(kind))
        return {0, 0, 0};
    const int old = selection[kind];
    Step step{old, 0, 0};
    // Any direction other than kNext steps back. Variant 5 stepped forward wraps to 0, and the
    // picture slides in from +200.
    if (direction == kNext) {
        step.mNew = old == kVariants - 1 ? 0 : old + 1;
        step.mOffset = kSlide;
    } else {
        step.mNew = old == 0 ? kVariants - 1 : old - 1;
        step.mOffset = -kSlide;
    }
    selection[kind] = step.mNew;
    // The part shows from its first press on, and its flag and the selection are stored at once.
    mShown[kind] = true;
    SetSceneBool(kShownFlags[kind], true);
    Save();
    return step;
}

void VillainPortraitBoard::CompleteFirstLevel() {
    // The level is stored before Reset, so the reset row used is the second level's.
    level = 1;
    SetSceneInt(kLevelKey, level);
    Reset();
}

void VillainPortraitBoard::Reset() {
    selection = ResetSelection(level);
    mShown.fill(false);
    for (const wchar_t *flag : kShownFlags)
        SetSceneBool(flag, false);
    Save();
}

void VillainPortraitBoard::Save() const {
    // The level and the shown flags are written where they change, not here.
    for (int kind = 0; kind < kKinds; ++kind)
        SetSceneInt(SelectKey(kind), selection[kind]);
}

void VillainPortraitBoard::Load() {
    // Each stored variant falls back to the current one, and each flag falls back to false.
    const int storedLevel = GetSceneInt(kLevelKey, 0);
    if (storedLevel < 0 || storedLevel >= kLevels)
        KitLog::write("VillainPortraitBoard: stored level %d out of range, kept %d", storedLevel, level);
    else
        level = storedLevel;
    for (int kind = 0; kind < kKinds; ++kind) {
        const int variant = GetSceneInt(SelectKey(kind), selection[kind]);
        if (variant < 0 || variant >= kVariants)
            KitLog::write("VillainPortraitBoard: stored variant %d of part %d out of range, kept %d", variant, kind,
                          selection[kind]);
        else
            selection[kind] = variant;
        mShown[kind] = GetSceneBool(kShownFlags[kind], false);
    }
}

}  // namespace Vesk
