// The necklace's crystal board without drawing: a 9 x 9 grid on which sixteen little crystals, red and green,
// start in a chequered pattern. Two crystals of one size class change places; two equal crystals within reach
// merge into one of the next size in the middle cell, and a crystal so made may merge on. Two crystals left solve
// the board. Blocked cells (1024) mark where separator bars end. The cells are kept as the scene integers
// "obj_%d_%d" (row, column).
#pragma once

#include <array>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class NecklaceCrystalBoard {
public:
    static constexpr int kSize = 9;
    static constexpr int kEmpty = 0;
    static constexpr int kBlocked = 1024;
    static constexpr int kNone = -1;
    // Red 1, 4, 16, 64; green 2, 8, 32, 128: little, medium, large, huge.
    enum Value { kRedLittle = 1, kGreenLittle = 2, kRedMedium = 4, kGreenMedium = 8, kRedLarge = 16,
                 kGreenLarge = 32, kRedHuge = 64, kGreenHuge = 128 };

    // A crystal is known by its id, given once and never again, also across resets.
    struct Crystal {
        int mId = kNone;
        int mValue = 0;
        int mColumn = 0, mRow = 0;
    };
    // Two crystals slid together and made one of the next size.
    struct Merge {
        int mCrystal;  // the one tried
        int mPartner;
        Crystal mMade;
    };
    // A bar from the point of a blocked cell to the point of a neighbouring one.
    struct Separator {
        int mColumn, mRow;
        int mToColumn, mToRow;
        bool operator==(const Separator &) const = default;
    };
    enum class Press { kIgnored, kSelected, kUnselected, kSwapped, kDropped };
    // What the pass after a swap did: the merges, or the two crystals put back.
    struct Settle {
        std::vector<Merge> mMerges;
        bool mUndone = false;
    };

    static bool IsCrystalValue(int value);
    // 1 little, 2 medium, 3 large and huge; 0 for no crystal.
    static int SizeClassOf(int value);
    static FPoint CellPoint(int column, int row);

    NecklaceCrystalBoard() { Reset(true); }

    // Every crystal and both selections gone; with the start layout the sixteen little crystals come back. The
    // separators are rebuilt.
    void Reset(bool startLayout);
    // The new crystal's id; its cell takes its value.
    int AddCrystal(int value, int column, int row);
    // Its cell becomes empty and it leaves the board.
    void RemoveCrystal(int id);
    // The first crystal made of those in the cell; null outside the grid or when there is none.
    const Crystal *CrystalAt(int row, int column) const;
    const Crystal *Find(int id) const;

    // A click on a crystal: the first selects it, a click on it again unselects it; a second crystal of the same
    // size class swaps with the first, one of another class drops both selections.
    Press PressCrystal(int id);
    // a onto b's cell and b onto a's.
    void Swap(int a, int b);
    // The equal crystal below or to the right, then above or to the left, one cell off, then two, up to the
    // crystal's size class plus one; the first found merges with it. The merge is appended to `merges`. Huge
    // crystals do not merge.
    bool TryMerge(int id, std::vector<Merge> &merges);
    // The pass after a swap: the second then the first selected crystal tried; with no merge the swap is put
    // back. Both selections end.
    Settle SettleSwap();
    // A pass of the chain: every crystal made by a merge since the swap is tried, those made in this pass too.
    // No merge ends the chain.
    std::vector<Merge> ChainPass();
    void RebuildSeparators();
    bool IsSolved() const { return mCrystals.size() == 2; }

    int GetCell(int row, int column) const;
    const std::vector<Crystal> &GetCrystals() const { return mCrystals; }
    const std::vector<Separator> &GetSeparators() const { return mSeparators; }
    int GetFirst() const { return mFirst; }
    int GetSecond() const { return mSecond; }

    void Save() const;
    // Blocked cells are rebuilt from the crystals, not read back. A stored value that is no cell value refuses the
    // whole layout with a log line, and the board starts over; so does a layout without crystals (none stored).
    void Load();

private:
    static bool InGrid(int column, int row);
    Crystal *FindCrystal(int id);
    void MoveToCell(Crystal &crystal, int column, int row, bool clearOld);
    void SetCell(int column, int row, int value);

    std::array<std::array<int, kSize>, kSize> mCells{};  // [row][column]
    std::vector<Crystal> mCrystals;                       // in the order they were made
    std::vector<int> mMergeList;                          // made by merges, still to be tried
    std::vector<Separator> mSeparators;
    int mFirst = kNone;
    int mSecond = kNone;
    int mNextId = 0;
};

}  // namespace Vesk
