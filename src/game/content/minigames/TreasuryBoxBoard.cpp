/*
 * Keeps the treasury box's tile rules apart from drawing. Symbols from the table become tiles, and
 * clicks on those tiles are judged in pairs. A taken pair lets the tiles above it fall. A turn
 * runs PickTile twice, then DropFalling while the pair is still selected, then FinishPair, which
 * clears the selection, and then CheckEnd. Save and Load write each tile under its list index, and
 * Load refuses layouts that play could not produce.
 */
#include "game/content/minigames/TreasuryBoxBoard.h"

#include <algorithm>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

constexpr float kGapX = 10, kGapY = 12;
constexpr float kOriginX = 235.0f, kOriginY = 41.0f;
const wchar_t kLeverUsesKey[] = L"cheatsUsedCount";

// The kinds are not in id order: the cup has the last ids.
const std::array<TreasuryBoxBoard::Symbol, TreasuryBoxBoard::kSymbols> kSymbolTable = {{
    {"ANCHOR-A_f", 0, 0, {{{1, 0}, {1, 2}, {6, 5}, {6, 7}}}},
    {"mustacheA_f", 1, 4, {{{4, 0}, {6, 1}, {4, 4}, {1, 7}}}},
    {"catA_f", 2, 8, {{{2, 1}, {5, 2}, {3, 5}, {7, 6}}}},
    {"crownA_f", 4, 12, {{{0, 2}, {3, 4}, {0, 6}, {4, 6}}}},
    {"shamrockA_f", 5, 16, {{{6, 0}, {1, 4}, {4, 5}, {6, 6}}}},
    {"cherryA_f", 6, 20, {{{5, 0}, {5, 3}, {0, 5}, {3, 6}}}},
    {"starA_f", 7, 24, {{{2, 0}, {0, 1}, {0, 7}, {6, 3}}}},
    {"flowerA_f", 8, 28, {{{5, 1}, {3, 3}, {2, 5}, {7, 7}}}},
    {"knifeA", 9, 32, {{{4, 1}, {0, 3}, {4, 7}, {7, 2}}}},
    {"yachtA_f", 10, 36, {{{3, 0}, {1, 3}, {7, 3}, {5, 7}}}},
    {"turtleA_f", 11, 40, {{{3, 1}, {2, 4}, {6, 4}, {7, 1}}}},
    {"bluA_f", 12, 44, {{{6, 2}, {4, 3}, {5, 6}, {2, 7}}}},
    {"appleA_f", 13, 48, {{{4, 2}, {2, 3}, {5, 4}, {1, 5}}}},
    {"wheelA_f", 14, 52, {{{7, 0}, {2, 2}, {5, 5}, {3, 7}}}},
    {"hatA_f", 15, 56, {{{1, 1}, {0, 4}, {1, 6}, {7, 5}}}},
    {"cupA_f", 3, 60, {{{0, 0}, {3, 2}, {7, 4}, {2, 6}}}},
}};

std::wstring TileKey(const char *format, int tile) { return WidenString(FormatString(format, tile)); }

}  // namespace

const std::array<TreasuryBoxBoard::Symbol, TreasuryBoxBoard::kSymbols> &TreasuryBoxBoard::GetSymbols() {
    return kSymbolTable;
}

// Tokens are tested by substring in table order, so a name that holds two tokens gets the earlier
// symbol.
int TreasuryBoxBoard::SymbolIn(const std::string &name) {
    for (int symbol = 0; symbol < kSymbols; ++symbol)
        if (name.find(kSymbolTable[symbol].mToken) != std::string::npos)
            return symbol;
    return kNone;
}

FPoint TreasuryBoxBoard::GetCellCenter(float column, float row) {
    // A cell's centre steps by the cell's size plus the gap. Column 2, row 3 gives x = 100.5 * 2 +
    // 235 = 436 and y = 74 * 3 + 41 = 263.
    return FPoint((kCellWidth + kGapX) * column + kOriginX, (kCellHeight + kGapY) * row + kOriginY);
}

// Tile numbers are list positions, so the order of AddSymbol calls fixes each tile's scene keys.
// Ids run on from the symbol's first id; the cup's tiles get 60 to 63.
void TreasuryBoxBoard::AddSymbol(int symbol) {
    if (symbol < 0 || symbol >= kSymbols)
        return;
    const Symbol &made = kSymbolTable[symbol];
    for (int k = 0; k < kTilesPerSymbol; ++k) {
        Tile tile;
        tile.mId = made.mFirstId + k;
        tile.mKind = made.mKind;
        tile.mColumn = tile.mHomeColumn = made.mHomes[k].mColumn;
        tile.mRow = tile.mHomeRow = made.mHomes[k].mRow;
        mTiles.push_back(tile);
    }
}

TreasuryBoxBoard::Pick TreasuryBoxBoard::PickTile(int tile) {
    // While a second tile is held, the pair is still leaving, so every click is ignored until
    // FinishPair clears the selection.
    if (!InRange(tile) || !mTiles[tile].mActive || mSecond != kNone)
        return Pick::kIgnored;
    if (mFirst == kNone) {
        mFirst = tile;
        return Pick::kFirst;
    }
    mSecond = tile;
    // The kind test comes first; a tile picked twice matches its own kind, so it reaches the
    // same-tile test.
    if (mTiles[mFirst].mKind != mTiles[mSecond].mKind) {
        ClearSelection();
        return Pick::kOtherSymbol;
    }
    if (mFirst == mSecond) {
        ClearSelection();
        return Pick::kSameTile;
    }
    if (!Aligned(mFirst, mSecond) && !mLeverOn) {
        ClearSelection();
        return Pick::kDropped;
    }
    CollectFalling();
    return Pick::kPair;
}

std::vector<TreasuryBoxBoard::Fall> TreasuryBoxBoard::DropFalling() {
    std::vector<Fall> falls;
    if (mFirst == kNone || mSecond == kNone)
        return falls;
    const Tile &first = mTiles[mFirst], &second = mTiles[mSecond];
    // For a pair in one column at rows 2 and 5, a tile at row 1 drops to 3 and a tile at row 4
    // drops to 5. Rows move from their current value, so each call drops them again.
    const bool oneColumn = first.mColumn == second.mColumn;
    const int upperRow = std::min(first.mRow, second.mRow);
    for (int index : mFalling) {
        Tile &tile = mTiles[index];
        // Gone tiles can be in the falling list, because CollectFalling does not look at mActive.
        if (!tile.mActive)
            continue;
        tile.mRow += oneColumn && tile.mRow < upperRow ? 2 : 1;
        falls.push_back({index, tile.mRow});
    }
    return falls;
}

bool TreasuryBoxBoard::FinishPair() {
    if (mFirst == kNone || mSecond == kNone)
        return false;
    mTiles[mFirst].mActive = false;
    mTiles[mSecond].mActive = false;
    ClearSelection();
    // A use is spent whenever the lever was on, even for a pair that shared a row or column
    // anyway.
    if (!mLeverOn)
        return false;
    ++mLeverUses;
    mLeverOn = false;
    return true;
}

TreasuryBoxBoard::End TreasuryBoxBoard::CheckEnd() const {
    if (CountActive() == 0)
        return End::kWin;
    // While lever uses remain, any two tiles of one symbol keep play going. Once all uses are
    // spent, only a pair sharing a row or column does; mLeverOn is not consulted.
    for (int a = 0; a < int(mTiles.size()); ++a)
        for (int b = a + 1; b < int(mTiles.size()); ++b)
            if (mTiles[a].mActive && mTiles[b].mActive && mTiles[a].mKind == mTiles[b].mKind &&
                (mLeverUses < kLeverUses || Aligned(a, b)))
                return End::kNone;
    return End::kDeadEnd;
}

TreasuryBoxBoard::Lever TreasuryBoxBoard::ToggleLever() {
    // Turning the lever off spends nothing; uses are counted only in FinishPair.
    if (mLeverOn) {
        mLeverOn = false;
        return Lever::kOff;
    }
    if (mLeverUses >= kLeverUses)
        return Lever::kAllUsed;
    mLeverOn = true;
    return Lever::kOn;
}

void TreasuryBoxBoard::FallAll() {
    mFalling.clear();
    for (int tile = 0; tile < int(mTiles.size()); ++tile)
        if (mTiles[tile].mActive)
            mFalling.push_back(tile);
}

void TreasuryBoxBoard::Reset() {
    for (Tile &tile : mTiles) {
        tile.mActive = true;
        tile.mColumn = tile.mHomeColumn;
        tile.mRow = tile.mHomeRow;
    }
    // A tile chosen before the reset would be judged against a board it no longer belongs to.
    ClearSelection();
    mFalling.clear();
    mLeverOn = false;
    mLeverUses = 0;
}

void TreasuryBoxBoard::ClearSelection() {
    mFirst = kNone;
    mSecond = kNone;
}

int TreasuryBoxBoard::CountActive() const {
    int count = 0;
    for (const Tile &tile : mTiles)
        count += tile.mActive ? 1 : 0;
    return count;
}

int TreasuryBoxBoard::CountActiveInRow(int row) const {
    int count = 0;
    for (const Tile &tile : mTiles)
        count += tile.mActive && tile.mRow == row ? 1 : 0;
    return count;
}

void TreasuryBoxBoard::Save() const {
    // Ids are written, but Load reads back only presence, place and the lever count.
    for (int index = 0; index < int(mTiles.size()); ++index) {
        const Tile &tile = mTiles[index];
        SetSceneInt(TileKey("%d_id", index), tile.mId);
        SetSceneInt(TileKey("%d_xPos", index), tile.mColumn);
        SetSceneInt(TileKey("%d_yPos", index), tile.mRow);
        SetSceneBool(TileKey("%d_isActieve", index), tile.mActive);
    }
    SetSceneInt(kLeverUsesKey, mLeverUses);
}

bool TreasuryBoxBoard::Load() {
    // Only tiles already added are read, so AddSymbol must run first. A missing key keeps the
    // tile's current value.
    for (int index = 0; index < int(mTiles.size()); ++index) {
        Tile &tile = mTiles[index];
        tile.mActive = GetSceneBool(TileKey("%d_isActieve", index), tile.mActive);
        tile.mColumn = GetSceneInt(TileKey("%d_xPos", index), tile.mColumn);
        tile.mRow = GetSceneInt(TileKey("%d_yPos", index), tile.mRow);
    }
    mLeverUses = GetSceneInt(kLeverUsesKey, 0);
    // The lever state, selection and falling list are not stored, so they start empty after a
    // load.
    mLeverOn = false;
    ClearSelection();
    mFalling.clear();
    if (LayoutReachable())
        return true;
    KitLog::write("TreasuryBoxBoard: the stored tiles or lever uses (%d) do not fit the box; the board starts fresh",
                  mLeverUses);
    Reset();
    return false;
}

bool TreasuryBoxBoard::Aligned(int a, int b) const {
    return mTiles[a].mColumn == mTiles[b].mColumn || mTiles[a].mRow == mTiles[b].mRow;
}

void TreasuryBoxBoard::CollectFalling() {
    mFalling.clear();
    const Tile &first = mTiles[mFirst], &second = mTiles[mSecond];
    for (int index = 0; index < int(mTiles.size()); ++index) {
        // The pair's own tiles are skipped. A tile above both tiles of a one-column pair is added
        // once, because the two tests are joined by or.
        if (index == mFirst || index == mSecond)
            continue;
        const Tile &tile = mTiles[index];
        if ((tile.mColumn == first.mColumn && tile.mRow < first.mRow) ||
            (tile.mColumn == second.mColumn && tile.mRow < second.mRow))
            mFalling.push_back(index);
    }
}

bool TreasuryBoxBoard::LayoutReachable() const {
    // Play cannot reach more than three uses, because ToggleLever refuses once three are spent.
    if (mLeverUses < 0 || mLeverUses > kLeverUses)
        return false;
    std::array<std::array<bool, kSize>, kSize> taken{};  // [column][row]
    std::array<int, kSize> perColumn{};
    std::array<int, kSymbols> perKind{};
    for (const Tile &tile : mTiles) {
        // Every tile's cell is checked, gone tiles included, before any array is indexed with it.
        if (tile.mColumn < 0 || tile.mColumn >= kSize || tile.mRow < 0 || tile.mRow >= kSize)
            return false;
        if (!tile.mActive)
            continue;
        if (taken[tile.mColumn][tile.mRow])
            return false;
        taken[tile.mColumn][tile.mRow] = true;
        // Feeds the gap test below: a column with three tiles on the board must hold them in rows
        // 5, 6 and 7.
        ++perColumn[tile.mColumn];
        ++perKind[tile.mKind];
    }
    // Tiles fall: those left fill the bottom rows of their column.
    for (int column = 0; column < kSize; ++column)
        for (int row = kSize - perColumn[column]; row < kSize; ++row)
            if (!taken[column][row])
                return false;
    // Tiles leave in pairs of one symbol, so each symbol's count stays at four, two or none.
    for (int count : perKind)
        if (count % 2 != 0)
            return false;
    return true;
}

}  // namespace Vesk
