/*
 * Keeps the floor as one cell per stone plus mPressed, the count of plates pressed, which is also
 * the index in kPlates of the plate waiting next. DropStone and PlaceRemaining raise the count and
 * Reset sets it to zero. Save writes the stone cells alone; Load works the count back out from how
 * many stones lie placed.
 */
#include "game/content/minigames/HalberdsPlateBoard.h"

#include <algorithm>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

std::wstring StoneKey(int stone) { return WidenString(FormatString("Obj-%03d", stone)); }

}  // namespace

// The plate's place in the pressing order, counted from 1, gives the hint number: cell 12 is
// third, so its key ends in HINT_3.
std::wstring HalberdsPlateBoard::GetHintKey(int cell) {
    const auto plate = std::find(kPlates.begin(), kPlates.end(), cell);
    if (plate == kPlates.end())
        return L"";
    return WidenString(FormatString("CH3_Villa_Borghese_HalberdsMG_HINT_%d", int(plate - kPlates.begin()) + 1));
}

void HalberdsPlateBoard::Reset() {
    mCells.fill(kHome);
    mPressed = 0;
}

HalberdsPlateBoard::Drop HalberdsPlateBoard::DropStone(int stone, int cell) {
    // Checked before the cell, so a placed stone is ignored even when dropped beside every cell.
    if (!InRange(stone) || mCells[stone] != kHome)
        return Drop::kIgnored;
    if (!IsCell(cell))
        return Drop::kHome;
    if (cell != NextPlate()) {
        Reset();
        return Drop::kSprung;
    }
    mCells[stone] = cell;
    ++mPressed;
    return Drop::kPressed;
}

std::vector<HalberdsPlateBoard::Placement> HalberdsPlateBoard::PlaceRemaining() {
    std::vector<Placement> placements;
    // Stops after the fifth stone or once NextPlate is kHome: with plates 23 and 17 pressed by
    // stones 0 and 1, stones 0, 1 and 2 go to 12, 8 and 4 and stones 3 and 4 stay at home.
    for (int stone = 0; stone < kStones && NextPlate() != kHome; ++stone) {
        mCells[stone] = NextPlate();
        placements.push_back({stone, mCells[stone]});
        ++mPressed;
    }
    return placements;
}

bool HalberdsPlateBoard::IsPressed(int cell) const {
    // The pressed plates are exactly the first mPressed entries of kPlates, so only that prefix is
    // searched.
    return std::find(kPlates.begin(), kPlates.begin() + mPressed, cell) != kPlates.begin() + mPressed;
}

int HalberdsPlateBoard::PlacedCount() const {
    return int(std::count_if(mCells.begin(), mCells.end(), [](int cell) { return cell != kHome; }));
}

void HalberdsPlateBoard::Save() const {
    for (int stone = 0; stone < kStones; ++stone)
        SetSceneInt(StoneKey(stone), mCells[stone]);
}

bool HalberdsPlateBoard::Load() {
    std::array<int, kStones> stored{};
    for (int stone = 0; stone < kStones; ++stone)
        stored[stone] = GetSceneInt(StoneKey(stone), kHome);
    // Reachable: the placed stones lie each on its own plate, and those plates are the first ones of the order.
    std::array<int, kStones> placed{};
    int count = 0;
    for (int cell : stored)
        if (cell != kHome)
            placed[count++] = cell;
    // Example: stored cells 23, -1, 17, -1, -1 give count 2, and 23 and 17 each lie once among the
    // first two plates, so the layout is taken with two plates pressed.
    const bool reachable = std::all_of(placed.begin(), placed.begin() + count, [&](int cell) {
        return std::find(kPlates.begin(), kPlates.begin() + count, cell) != kPlates.begin() + count &&
               std::count(placed.begin(), placed.begin() + count, cell) == 1;
    });
    if (!reachable) {
        KitLog::write("HalberdsPlateBoard: the stored stones (%d, %d, %d, %d, %d) are refused; every stone starts at "
                      "home",
                      stored[0], stored[1], stored[2], stored[3], stored[4]);
        Reset();
        return false;
    }
    mCells = stored;
    mPressed = count;
    return true;
}

}  // namespace Vesk
