// The halberds' floor without drawing: 25 cells, five of them pressure plates that must be pressed in the order
// 23, 17, 12, 8, 4, and five stones that lie at home or on a cell. Any stone put on the next plate presses it; a
// stone put on any other cell springs the trap: every stone goes home and every plate is released. So in play the
// placed stones lie on the plates pressed so far, and the fifth right drop in a row solves the floor; only the
// skip moves placed stones on and leaves their plates pressed. Each stone's cell is kept as the scene integer
// "Obj-%03d", -1 at home.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Vesk {

class HalberdsPlateBoard {
public:
    static constexpr int kCells = 25;
    static constexpr int kStones = 5;
    static constexpr int kHome = -1;
    // The plates in the order they must be pressed.
    static constexpr std::array<int, kStones> kPlates = {23, 17, 12, 8, 4};

    enum class Drop {
        kIgnored,  // no such stone, or one already on a plate
        kHome,     // dropped beside every cell: it lies at home again
        kPressed,  // on the next plate
        kSprung,   // on any other cell: the board is reset
    };
    struct Placement {
        int mStone;
        int mCell;
    };

    // The hint text of a plate; "" for any other cell.
    static std::wstring GetHintKey(int cell);
    static bool IsCell(int cell) { return cell >= 0 && cell < kCells; }

    // Every stone at home, no plate pressed.
    HalberdsPlateBoard() { Reset(); }

    void Reset();
    // A stone dropped on the cell, or beside every cell for any number that is no cell.
    Drop DropStone(int stone, int cell);
    // The skip: every stone in stone order, a placed one too, onto the plate that waits next, until none waits;
    // the stones left over stay where they lie. The placements made.
    std::vector<Placement> PlaceRemaining();

    // The plate that waits next; kHome when all are pressed.
    int NextPlate() const { return mPressed < kStones ? kPlates[mPressed] : kHome; }
    bool IsPressed(int cell) const;
    int CellOf(int stone) const { return mCells[stone]; }
    int PlacedCount() const;
    bool AllStonesPlaced() const { return PlacedCount() == kStones; }

    void Save() const;
    // A stored layout that the play cannot reach is logged and refused: the board starts fresh. False then.
    bool Load();

private:
    static bool InRange(int stone) { return stone >= 0 && stone < kStones; }

    std::array<int, kStones> mCells{};
    int mPressed = 0;  // the plates pressed, the first ones of the order
};

}  // namespace Vesk
