// The identikit's face without drawing: six face parts (hair, oval, eyes, nose, lips, moustache) of six variants
// each, stepped round by arrows, over two levels with a fixed target face each. Kept in the scene entries
// "%d_select", "level" and one flag per part ("isHairShow"...) that says whether the part shows on the portrait.
#pragma once

#include <array>
#include <string>

namespace Vesk {

class VillainPortraitBoard {
public:
    static constexpr int kKinds = 6;
    static constexpr int kVariants = 6;
    static constexpr int kLevels = 2;
    enum Kind { kHair = 0, kOval = 1, kEyes = 2, kNose = 3, kLips = 4, kMoustache = 5 };
    enum Direction { kNext = 0, kPrevious = 1 };
    // A window part slides this far; scene units.
    static constexpr float kSlide = 200;

    using Selection = std::array<int, kKinds>;

    // One arrow press: the variants before and after, and where the new picture comes from (+200 from the
    // right for the next variant, -200 from the left for the previous one).
    struct Step {
        int mOld;
        int mNew;
        float mOffset;
    };

    // A board never played.
    static const Selection &StartSelection();
    // What a reset (and, on the second level, its start) gives the level.
    static const Selection &ResetSelection(int level);
    static const Selection &Target(int level);
    // The part's flag in the store.
    static const wchar_t *ShownFlag(int kind);
    // Kind and direction of an arrow from its object name; false when the name carries no number 1 to 12.
    static bool ParseArrow(const std::string &name, int &kind, int &direction);

    // The part steps to its next or previous variant, wrapping round, and now shows on the portrait; the
    // board is saved.
    Step Switch(int kind, int direction);
    // The current level's face is found.
    bool IsLevelSolved() const { return selection == Target(level); }
    // The second level starts from its own row; saved.
    void CompleteFirstLevel();
    // The level's reset row, every part off the portrait; saved.
    void Reset();
    // The selection into "%d_select".
    void Save() const;
    // Level, selection and flags from the store; a stored value out of range is logged and the current one kept.
    void Load();

    int GetLevel() const { return level; }
    const Selection &GetSelection() const { return selection; }
    int GetVariant(int kind) const { return IsKind(kind) ? selection[kind] : 0; }
    bool IsShown(int kind) const { return IsKind(kind) && mShown[kind]; }
    static bool IsKind(int kind) { return kind >= 0 && kind < kKinds; }

private:
    Selection selection = StartSelection();
    int level = 0;
    std::array<bool, kKinds> mShown{};
};

}  // namespace Vesk
