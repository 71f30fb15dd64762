/*
 * Keeps the crystal board's state in two forms: a list of crystals, each with an id and a cell,
 * and a 9 x 9 grid of cell values that Save writes out and that also holds the blocked cells.
 * AddCrystal, RemoveCrystal and Swap change both forms together so that they agree. A move starts
 * with PressCrystal, which swaps two selected crystals of one size class at once. SettleSwap then
 * tries merges or puts the swap back, and ChainPass is called again for as long as it returns
 * merges, working through mMergeList. RebuildSeparators derives blocked cells and bars from the
 * crystals, and Reset and Load call it.
 */
#include "game/content/minigames/NecklaceCrystalBoard.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

struct Offset {
    int mColumn, mRow;
};

// The cells a crystal blocks around itself, by kind.
const std::vector<Offset> &BlockedAround(int value) {
    // Offsets are {column, row}. A little crystal at column 3, row 3 blocks (4,3), (2,3), (4,2)
    // and (2,2), so RebuildSeparators finds one vertical pair on each side of it.
    static const std::vector<Offset> kLittle = {{1, 0}, {-1, 0}, {1, -1}, {-1, -1}};
    static const std::vector<Offset> kMedium = {{0, 2}, {0, -2}, {1, -2}, {-1, -2}};
    static const std::vector<Offset> kLarge = {{2, 0}, {-2, 0}, {2, -1}, {-2, -1}, {2, 1}, {-2, 1}};
    // Huge crystals and values that are no crystal block nothing, through the default case.
    static const std::vector<Offset> kNothing;
    switch (value) {
    case NecklaceCrystalBoard::kRedLittle:
    case NecklaceCrystalBoard::kGreenLittle:
        return kLittle;
    case NecklaceCrystalBoard::kRedMedium:
    case NecklaceCrystalBoard::kGreenMedium:
        return kMedium;
    case NecklaceCrystalBoard::kRedLarge:
    case NecklaceCrystalBoard::kGreenLarge:
        return kLarge;
    default:
        return kNothing;
    }
}

// Little and large crystals merge along their column, medium and huge ones along their row.
bool MergesVertically(int value) {
    // Picks the axis TryMerge searches: true looks along the crystal's column, false along its
    // row. Huge values answer false, but TryMerge returns before it asks about them.
    return value == NecklaceCrystalBoard::kRedLittle || value == NecklaceCrystalBoard::kGreenLittle ||
           value == NecklaceCrystalBoard::kRedLarge || value == NecklaceCrystalBoard::kGreenLarge;
}

// Row first: row 2, column 5 gives obj_2_5.
std::wstring CellKey(int row, int column) { return WidenString(FormatString("obj_%d_%d", row, column)); }

}  // namespace

bool NecklaceCrystalBoard::IsCrystalValue(int value) { return SizeClassOf(value) != 0; }

// Large and huge share class 3, and PressCrystal compares only classes, so a large crystal can
// swap with a huge one of either colour.
int NecklaceCrystalBoard::SizeClassOf(int value) {
    switch (value) {
    case kRedLittle:
    case kGreenLittle:
        return 1;
    case kRedMedium:
    case kGreenMedium:
        return 2;
    case kRedLarge:
    case kGreenLarge:
    case kRedHuge:
    case kGreenHuge:
        return 3;
    default:
        return 0;
    }
}

// Column 2, row 3 gives (227 + 208, 13 + 225) = (435, 238).
FPoint NecklaceCrystalBoard::CellPoint(int column, int row) {
    return {227.0f + 104.0f * float(column), 13.0f + 75.0f * float(row)};
}

// mNextId is left alone, so ids from before a reset are never handed out again.
void NecklaceCrystalBoard::Reset(bool startLayout) {
    for (auto &row : mCells)
        row.fill(kEmpty);
    mCrystals.clear();
    mMergeList.clear();
    // A selection must not outlive its crystal.
    mFirst = mSecond = kNone;
    // Rows and columns 1, 3, 5 and 7 give sixteen crystals. (column + row) % 4 == 2 alternates the
    // colours: (1,1) is green, (1,3) red, (3,3) green.
    if (startLayout)
        for (int column = 1; column < kSize; column += 2)
            for (int row = 1; row < kSize; row += 2)
                AddCrystal((column + row) % 4 == 2 ? kGreenLittle : kRedLittle, column, row);
    RebuildSeparators();
}

int NecklaceCrystalBoard::AddCrystal(int value, int column, int row) {
    Crystal crystal{mNextId++, value, column, row};
    mCrystals.push_back(crystal);
    SetCell(column, row, value);
    return crystal.mId;
}

// Erasing shifts later elements, so a Crystal pointer taken before this call must not be used
// after it. An unknown id changes nothing.
void NecklaceCrystalBoard::RemoveCrystal(int id) {
    for (auto it = mCrystals.begin(); it != mCrystals.end(); ++it)
        if (it->mId == id) {
            SetCell(it->mColumn, it->mRow, kEmpty);
            mCrystals.erase(it);
            return;
        }
}

// Linear scan in making order. Parameters are row then column, the reverse of AddCrystal.
const NecklaceCrystalBoard::Crystal *NecklaceCrystalBoard::CrystalAt(int row, int column) const {
    if (!InGrid(column, row))
        return nullptr;
    for (const Crystal &crystal : mCrystals)
        if (crystal.mColumn == column && crystal.mRow == row)
            return &crystal;
    return nullptr;
}

const NecklaceCrystalBoard::Crystal *NecklaceCrystalBoard::Find(int id) const {
    for (const Crystal &crystal : mCrystals)
        if (crystal.mId == id)
            return &crystal;
    return nullptr;
}

NecklaceCrystalBoard::Press NecklaceCrystalBoard::PressCrystal(int id) {
    const Crystal *pressed = Find(id);
    if (!pressed)
        return Press::kIgnored;
    if (mFirst == kNone) {
        mFirst = id;
        return Press::kSelected;
    }
    if (id == mFirst) {
        mFirst = kNone;
        return Press::kUnselected;
    }
    // A swap is waiting for SettleSwap, and only SettleSwap clears mSecond. Presses on other
    // crystals are ignored until then.
    if (mSecond != kNone)
        return Press::kIgnored;
    const Crystal *first = Find(mFirst);
    // Colour does not matter here, so a red little crystal swaps with a green one. The swap
    // happens now, and SettleSwap decides whether it stays.
    if (first && SizeClassOf(first->mValue) == SizeClassOf(pressed->mValue)) {
        mSecond = id;
        Swap(mFirst, mSecond);
        return Press::kSwapped;
    }
    // A crystal of another class cancels the first selection and is not selected itself.
    mFirst = mSecond = kNone;
    return Press::kDropped;
}

void NecklaceCrystalBoard::Swap(int a, int b) {
    Crystal *first = FindCrystal(a), *second = FindCrystal(b);
    if (!first || !second || first == second)
        return;
    // The first crystal's cell is saved before MoveToCell overwrites it.
    const int firstColumn = first->mColumn, firstRow = first->mRow;
    MoveToCell(*first, second->mColumn, second->mRow, true);
    MoveToCell(*second, firstColumn, firstRow, true);
    // The first move emptied the first crystal's old cell. The second move emptied the cell the
    // first crystal had just reached. So both values are written back here.
    SetCell(first->mColumn, first->mRow, first->mValue);
    SetCell(second->mColumn, second->mRow, second->mValue);
}

bool NecklaceCrystalBoard::TryMerge(int id, std::vector<Merge> &merges) {
    const Crystal *found = Find(id);
    if (!found)
        return false;
    // Copied by value, because RemoveCrystal below erases from mCrystals and a pointer into it
    // would dangle.
    const Crystal crystal = *found;
    // Two huge crystals of one colour cannot meet in play, and there is no crystal above them.
    if (!IsCrystalValue(4 * crystal.mValue))
        return false;
    const bool vertical = MergesVertically(crystal.mValue);
    // Searches from distance 1 up to class + 1: a little crystal looks 1 and 2 cells away, a large
    // one up to 4. Cells in between are not checked, so an unequal crystal at distance 1 does not
    // stop a match at distance 2.
    for (int distance = 1; distance <= SizeClassOf(crystal.mValue) + 1; ++distance) {
        const int dc = vertical ? 0 : distance, dr = vertical ? distance : 0;
        const Crystal *before = CrystalAt(crystal.mRow - dr, crystal.mColumn - dc);
        const Crystal *after = CrystalAt(crystal.mRow + dr, crystal.mColumn + dc);
        // The partner needs the same value, so the same colour and size. The cell below or to the
        // right wins when both cells match.
        const Crystal *partner = after && after->mValue == crystal.mValue     ? after
                                 : before && before->mValue == crystal.mValue ? before
                                                                              : nullptr;
        if (!partner)
            continue;
        // Halving with integers gives the middle cell. Rows 3 and 5 give 4; neighbouring rows 3
        // and 4 give 3, the upper or left one of the pair.
        const int column = (partner->mColumn + crystal.mColumn) / 2, row = (partner->mRow + crystal.mRow) / 2;
        // The partner's id is read before RemoveCrystal erases the element that partner points to.
        const int partnerId = partner->mId;
        RemoveCrystal(partnerId);
        RemoveCrystal(crystal.mId);
        // Four times the value is the next size in the same colour: red little 1 becomes red
        // medium 4, and green medium 8 becomes green large 32.
        const int made = AddCrystal(4 * crystal.mValue, column, row);
        mMergeList.push_back(made);
        // mCrystal keeps the id of a crystal that no longer exists. mMade is a copy of the new
        // one.
        merges.push_back({crystal.mId, partnerId, *Find(made)});
        return true;
    }
    return false;
}

NecklaceCrystalBoard::Settle NecklaceCrystalBoard::SettleSwap() {
    Settle settle;
    // Each swap starts a fresh chain.
    mMergeList.clear();
    bool merged = TryMerge(mSecond, settle.mMerges);
    // The second may have taken the first away as its partner.
    if (Find(mFirst))
        merged = TryMerge(mFirst, settle.mMerges) || merged;
    // The swap is put back only when nothing merged. Swap(mSecond, mFirst) returns each crystal to
    // the cell it had before the press.
    if (!merged && Find(mFirst) && Find(mSecond)) {
        Swap(mSecond, mFirst);
        settle.mUndone = true;
    }
    mFirst = mSecond = kNone;
    return settle;
}

std::vector<NecklaceCrystalBoard::Merge> NecklaceCrystalBoard::ChainPass() {
    std::vector<Merge> merges;
    // By index: the list grows while it is walked.
    for (size_t i = 0; i < mMergeList.size(); ++i)
        TryMerge(mMergeList[i], merges);
    // Ids used up by earlier merges stay in the list and fail Find inside TryMerge. While merges
    // happen the list is kept, so the next pass retries the new crystals. An empty pass clears it.
    if (merges.empty())
        mMergeList.clear();
    return merges;
}

void NecklaceCrystalBoard::RebuildSeparators() {
    // Only blocked cells are wiped; crystal values stay.
    for (auto &row : mCells)
        for (int &cell : row)
            if (cell == kBlocked)
                cell = kEmpty;
    mSeparators.clear();
    // SetCell drops offsets that fall off the grid, so crystals at an edge block fewer cells.
    for (const Crystal &crystal : mCrystals)
        for (const Offset &offset : BlockedAround(crystal.mValue))
            SetCell(crystal.mColumn + offset.mColumn, crystal.mRow + offset.mRow, kBlocked);
    // Each blocked cell pairs with each blocked orthogonal neighbour. Both cells of a pair are
    // visited, so every pair yields two Separator entries, one from each end. GetCell reads kEmpty
    // off the grid, so no bar leaves it.
    static const Offset kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            if (mCells[row][column] != kBlocked)
                continue;
            for (const Offset &next : kNeighbours)
                if (GetCell(row + next.mRow, column + next.mColumn) == kBlocked)
                    mSeparators.push_back({column, row, column + next.mColumn, row + next.mRow});
        }
}

int NecklaceCrystalBoard::GetCell(int row, int column) const {
    return InGrid(column, row) ? mCells[row][column] : kEmpty;
}

// All 81 cells are written, empty and blocked ones too, so each save replaces the whole stored
// layout.
void NecklaceCrystalBoard::Save() const {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            SetSceneInt(CellKey(row, column), mCells[row][column]);
}

void NecklaceCrystalBoard::Load() {
    // Clears the board without the start layout. Crystals then come only from stored values, and
    // they get new ids.
    Reset(false);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const int value = GetSceneInt(CellKey(row, column), kEmpty);
            if (IsCrystalValue(value)) {
                AddCrystal(value, column, row);
            } else if (value != kEmpty && value != kBlocked) {
                KitLog::write("NecklaceCrystalBoard: stored cell (%d, %d) holds %d, which is no crystal; the board "
                              "starts over",
                              row, column, value);
                // Reset(true) already rebuilds the separators, which is why this returns early.
                Reset(true);
                return;
            }
        }
    // Nothing stored yet: a board always holds crystals.
    if (mCrystals.empty())
        Reset(true);
    RebuildSeparators();
}

bool NecklaceCrystalBoard::InGrid(int column, int row) {
    return column >= 0 && column < kSize && row >= 0 && row < kSize;
}

NecklaceCrystalBoard::Crystal *NecklaceCrystalBoard::FindCrystal(int id) {
    for (Crystal &crystal : mCrystals)
        if (crystal.mId == id)
            return &crystal;
    return nullptr;
}

// Only the old cell is touched. Callers write the new cell themselves, as Swap does.
void NecklaceCrystalBoard::MoveToCell(Crystal &crystal, int column, int row, bool clearOld) {
    if (clearOld)
        SetCell(crystal.mColumn, crystal.mRow, kEmpty);
    crystal.mColumn = column;
    crystal.mRow = row;
}

// Writes off the grid are dropped, and BlockedAround offsets near the edge depend on that.
void NecklaceCrystalBoard::SetCell(int column, int row, int value) {
    if (InGrid(column, row))
        mCells[row][column] = value;
}

}  // namespace Vesk
