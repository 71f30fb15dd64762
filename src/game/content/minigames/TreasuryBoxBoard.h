// The treasury box's lid without drawing: 64 tiles on an 8 x 8 grid, sixteen symbols four times each. Two tiles of
// one symbol in one row or one column leave the grid, and the tiles above them in their columns fall into the gap.
// The lever lets one pair of a symbol go from anywhere, three times a game. No tile left solves the board; tiles
// left with no pair to take are a dead end, which the puzzle answers with a reset. Tiles are numbered by their
// place in the list, in the order the scene description makes the symbols; each keeps the scene values "%d_id",
// "%d_xPos", "%d_yPos" and "%d_isActieve" under that number, and the lever's spent uses "cheatsUsedCount".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class TreasuryBoxBoard {
public:
    static constexpr int kSize = 8;
    static constexpr int kSymbols = 16;
    static constexpr int kTilesPerSymbol = 4;
    static constexpr int kTiles = kSymbols * kTilesPerSymbol;
    static constexpr int kLeverUses = 3;
    static constexpr int kNone = -1;
    static constexpr float kCellWidth = 90.5f, kCellHeight = 62.0f;

    struct Cell {
        int mColumn, mRow;
    };
    // A symbol's tiles are made from the description object whose name holds its token.
    struct Symbol {
        const char *mToken;
        int mKind;
        int mFirstId;
        std::array<Cell, kTilesPerSymbol> mHomes;
    };
    struct Tile {
        int mId = 0;
        int mKind = 0;
        int mColumn = 0, mRow = 0;
        int mHomeColumn = 0, mHomeRow = 0;
        bool mActive = true;  // still on the board
    };
    enum class Pick {
        kIgnored,     // no such tile, one already gone, or a pair still leaving
        kFirst,       // the first of a pair chosen
        kOtherSymbol, // a second tile of another symbol: the selection is dropped
        kSameTile,    // the first chosen again: the selection is dropped
        kPair,        // the pair leaves; the falling tiles are collected
        kDropped,     // one symbol, but apart and the lever off: the selection is dropped
    };
    enum class Lever { kOn, kOff, kAllUsed };
    enum class End { kNone, kDeadEnd, kWin };
    // A tile of the falling list moved down to the row.
    struct Fall {
        int mTile;
        int mRow;
    };

    // The symbols in the order their tokens are looked for.
    static const std::array<Symbol, kSymbols> &GetSymbols();
    // The first symbol whose token the name holds, or kNone.
    static int SymbolIn(const std::string &name);
    // The centre of the cell; the coordinates are whole numbers in play.
    static FPoint GetCellCenter(float column, float row);

    // An empty list; the tiles come with the symbols.
    TreasuryBoxBoard() = default;

    // The symbol's four tiles appended to the list, each on its home cell.
    void AddSymbol(int symbol);
    // A click on the tile: chosen first, or judged against the first.
    Pick PickTile(int tile);
    // The tiles of the falling list one row down, or two when the pair shared their column and they lay above both;
    // the tiles gone from the board stay. The rows that changed.
    std::vector<Fall> DropFalling();
    // The pair leaves the board, the selection and the falling list end. True when the lever was on: one use is
    // spent and the lever goes off.
    bool FinishPair();
    End CheckEnd() const;
    Lever ToggleLever();
    // The skip: every tile still on the board falls.
    void FallAll();
    // Every tile home and on the board, the lever off and unused, no selection.
    void Reset();
    void ClearSelection();

    const std::vector<Tile> &GetTiles() const { return mTiles; }
    const Tile &GetTile(int tile) const { return mTiles[tile]; }
    int GetFirst() const { return mFirst; }
    int GetSecond() const { return mSecond; }
    bool IsSelected(int tile) const { return tile != kNone && (tile == mFirst || tile == mSecond); }
    const std::vector<int> &GetFalling() const { return mFalling; }
    bool IsLeverOn() const { return mLeverOn; }
    int GetLeverUses() const { return mLeverUses; }
    int CountActive() const;
    int CountActiveInRow(int row) const;

    void Save() const;
    // Values missing keep the tile as it is. A stored layout the play cannot reach (a cell off the grid, two tiles
    // on one cell, a gap under a tile, an odd number of a symbol's tiles, a use count out of range) is logged and
    // refused, and the board starts fresh. False then.
    bool Load();

private:
    bool InRange(int tile) const { return tile >= 0 && tile < int(mTiles.size()); }
    // Two tiles still on the board share a row or a column.
    bool Aligned(int a, int b) const;
    void CollectFalling();
    bool LayoutReachable() const;

    std::vector<Tile> mTiles;  // in list order
    std::vector<int> mFalling;
    int mFirst = kNone;
    int mSecond = kNone;
    bool mLeverOn = false;
    int mLeverUses = 0;
};

}  // namespace Vesk
