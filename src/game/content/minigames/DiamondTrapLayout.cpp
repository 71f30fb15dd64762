/*
 * Keeps each mirror's cell and screen position, plus free flags for the cells a mirror can move
 * into. The constructor marks the start cells of the movable mirrors and the sources as taken. A
 * move runs Take, then Drag as the mouse moves, then Drop. ChooseAxis frees the held cell and
 * picks a direction and its next point. Drag slides the mirror along that axis and steps its cell
 * when the mouse reaches the next point. Drop snaps the mirror and marks its cell taken again.
 * Only the eight movable mirrors' cells are saved and loaded.
 */
#include "game/content/minigames/DiamondTrapLayout.h"

#include <cmath>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Layout = DiamondTrapLayout;

struct Start {
    int mKind;
    Layout::Cell mCell;
    FPoint mPos;
};
// Indexed by mirror number in the Mirror enum's order. The positions are not always their cells'
// centres: mirror 1 stands at (365, 110), while cell (1, 0) is centred at (367, 112).
const Start kStarts[Layout::kMirrors] = {
    {0, {0, 0}, {253, 110}},   {1, {1, 0}, {365, 110}},   {0, {0, 1}, {253, 226}},
    {0, {1, 1}, {365, 226}},   {3, {0, 3}, {253, 460}},   {3, {1, 3}, {353, 460}},
    {2, {0, 4}, {253, 575}},   {3, {1, 4}, {353, 575}},   {Layout::kReceiver, {7, 1}, {1130, 227}},
    {Layout::kReceiver, {7, 2}, {1130, 340}},             {Layout::kReceiver, {7, 3}, {1130, 453}},
    {Layout::kEmitter, {2, 1}, {487, 227}},               {Layout::kEmitter, {2, 2}, {487, 340}},
    {Layout::kEmitter, {2, 3}, {487, 453}},               {Layout::kEmitter, {6, 0}, {951.53f, 103}},
    {Layout::kEmitter, {6, 4}, {964.71f, 572}},
};

std::wstring Key(const char *format, int mirror) { return WidenString(FormatString(format, mirror)); }

}  // namespace

FPoint DiamondTrapLayout::GetCellPos(int column, int row) {
    if (column == 6 && row == 0)
        return {952.47f, 104};
    if (column == 6 && row == 4)
        return {964.71f, 572};
    // Cell (2, 1) is centred at (482, 227), with 115 units between cells.
    return {252.0f + 115.0f * float(column), 112.0f + 115.0f * float(row)};
}

int DiamondTrapLayout::KindOf(int mirror) { return kStarts[mirror].mKind; }
DiamondTrapLayout::Cell DiamondTrapLayout::StartOf(int mirror) { return kStarts[mirror].mCell; }
FPoint DiamondTrapLayout::StartPosOf(int mirror) { return kStarts[mirror].mPos; }

DiamondTrapLayout::DiamondTrapLayout() {
    for (auto &column : mFree)
        column.fill(true);
    for (int mirror = 0; mirror < kMirrors; ++mirror) {
        mCells[size_t(mirror)] = StartOf(mirror);
        mPos[size_t(mirror)] = StartPosOf(mirror);
        // Receivers and relays stand in columns 6 and 7, where SetCellFree does nothing.
        if (IsMovable(mirror) || IsSource(mirror))
            SetCellFree(StartOf(mirror).mColumn, StartOf(mirror).mRow, false);
    }
}

bool DiamondTrapLayout::IsCellFree(int column, int row) const {
    if (column < 0 || column >= kFreeColumns || row < 0 || row >= kRows)
        return false;
    return mFree[size_t(column)][size_t(row)];
}

void DiamondTrapLayout::SetCellFree(int column, int row, bool free) {
    if (column >= 0 && column < kFreeColumns && row >= 0 && row < kRows)
        mFree[size_t(column)][size_t(row)] = free;
}

bool DiamondTrapLayout::Take(int mirror, float x, float y) {
    // Only one mirror at a time; mHeld stays set until Drop or Reset.
    if (!IsMovable(mirror) || mHeld != kNone)
        return false;
    mHeld = mirror;
    mDragging = true;
    mStartPoint = GetPos(mirror);
    ChooseAxis(x, y);
    return true;
}

void DiamondTrapLayout::ChooseAxis(float x, float y) {
    if (mHeld == kNone)
        return;
    const Cell cell = GetCell(mHeld);
    // The freed cell stays free once the mirror advances out of it; Drop takes the final cell
    // again.
    SetCellFree(cell.mColumn, cell.mRow, true);
    // The mouse's distance from the start point in each direction, in the same order as the axes.
    const float ways[] = {y - mStartPoint.mY, x - mStartPoint.mX, mStartPoint.mY - y, mStartPoint.mX - x};
    const int axes[] = {kDown, kRight, kUp, kLeft};
    mAxis = kNoAxis;
    float best = 0;
    for (int k = 0; k < 4; ++k) {
        const Cell next = Neighbour(cell, axes[k]);
        // The first free neighbour is taken whatever its distance, even a negative one; a later
        // neighbour replaces it only with a strictly greater distance. With the mouse 10 right and
        // 10 below the start and both cells free, down wins. With no free neighbour the axis stays
        // kNoAxis, and Drag does nothing.
        if (!IsCellFree(next.mColumn, next.mRow) || (mAxis != kNoAxis && ways[k] <= best))
            continue;
        mAxis = axes[k];
        best = ways[k];
        // With no free neighbour the next point keeps its old value.
        mNextPoint = GetCellPos(next);
    }
}

void DiamondTrapLayout::Drag(float x, float y) {
    if (mHeld == kNone || mAxis == kNoAxis)
        return;
    FPoint &pos = mPos[size_t(mHeld)];
    const bool horizontal = mAxis == kLeft || mAxis == kRight;
    const float at = horizontal ? x : y;
    const float start = horizontal ? mStartPoint.mX : mStartPoint.mY;
    const float next = horizontal ? mNextPoint.mX : mNextPoint.mY;
    bool advance = false, back = false;
    switch (mAxis) {
    case kRight:
    case kDown:
        // Rightwards from 367 towards 482: the mouse at 482 or beyond advances, below 367 goes
        // back, and anywhere between moves the mirror to the mouse.
        advance = at >= next;
        back = at < start;
        break;
    case kUp:
        // Upwards the next point lies below the start in value, so the tests are mirrored.
        advance = at <= next;
        back = at > start;
        break;
    default:
        // Leftwards the mouse on either point does nothing.
        if (at == next || at == start)
            return;
        // Leftwards the tests are strict, unlike the other three ways.
        advance = at < next;
        back = at > start;
        break;
    }
    if (advance) {
        // The new cell becomes the start, and the axis is chosen again from there with the same
        // mouse point, so one call moves at most one cell.
        pos = mNextPoint;
        mCells[size_t(mHeld)] = Neighbour(GetCell(mHeld), mAxis);
        mStartPoint = pos;
        ChooseAxis(x, y);
    } else if (back) {
        // Back on the start, the axis may now be chosen the other way.
        pos = mStartPoint;
        ChooseAxis(x, y);
    } else if (horizontal) {
        // Between the two points only the coordinate along the axis follows the mouse.
        pos.mX = at;
    } else {
        pos.mY = at;
    }
}

void DiamondTrapLayout::StopDragging() { mDragging = false; }

DiamondTrapLayout::Snap DiamondTrapLayout::Drop() {
    Snap snap;
    if (mHeld == kNone)
        return snap;
    snap.mMirror = mHeld;
    snap.mAxis = mAxis;
    FPoint &pos = mPos[size_t(mHeld)];
    if (mAxis != kNoAxis) {
        const bool horizontal = mAxis == kLeft || mAxis == kRight;
        const float at = horizontal ? pos.mX : pos.mY;
        const float start = horizontal ? mStartPoint.mX : mStartPoint.mY;
        const float next = horizontal ? mNextPoint.mX : mNextPoint.mY;
        // The comparison is strict, so a mirror exactly halfway goes back to its start.
        if (std::fabs(at - next) < std::fabs(at - start)) {
            pos = mNextPoint;
            mCells[size_t(mHeld)] = Neighbour(GetCell(mHeld), mAxis);
        } else {
            pos = mStartPoint;
        }
    }
    // Without an axis the mirror stays put, and mTo is its present position.
    snap.mTo = pos;
    // Marks the final cell taken again after ChooseAxis freed it.
    SetCellFree(GetCell(mHeld).mColumn, GetCell(mHeld).mRow, false);
    mHeld = kNone;
    mDragging = false;
    mAxis = kNoAxis;
    return snap;
}

void DiamondTrapLayout::Reset() {
    // Every cell is freed before any is taken again. Freeing and placing in one loop could clear a
    // start cell that an earlier mirror had just been placed on.
    for (int mirror = 0; mirror < kMovable; ++mirror)
        SetCellFree(GetCell(mirror).mColumn, GetCell(mirror).mRow, true);
    for (int mirror = 0; mirror < kMovable; ++mirror)
        PlaceOnCell(mirror, StartOf(mirror));
    mHeld = kNone;
    mDragging = false;
    mAxis = kNoAxis;
}

void DiamondTrapLayout::Save() const {
    for (int mirror = 0; mirror < kMovable; ++mirror) {
        // The column and row go to separate keys, as in "x_ChipPos_3".
        SetSceneInt(Key("x_ChipPos_%d", mirror), GetCell(mirror).mColumn);
        SetSceneInt(Key("y_ChipPos_%d", mirror), GetCell(mirror).mRow);
    }
}

bool DiamondTrapLayout::Load() {
    // With every movable mirror's cell freed, the stored cells are tested only against the sources
    // and against each other.
    for (int mirror = 0; mirror < kMovable; ++mirror)
        SetCellFree(GetCell(mirror).mColumn, GetCell(mirror).mRow, true);
    std::array<Cell, kMovable> stored{};
    for (int mirror = 0; mirror < kMovable; ++mirror) {
        Cell &cell = stored[size_t(mirror)];
        cell = {GetSceneInt(Key("x_ChipPos_%d", mirror), GetCell(mirror).mColumn),
                GetSceneInt(Key("y_ChipPos_%d", mirror), GetCell(mirror).mRow)};
        if (!IsCellFree(cell.mColumn, cell.mRow)) {
            KitLog::write("DiamondTrapLayout: stored cell (%d, %d) of chip %d is taken or off the board; the "
                          "chips start again",
                          cell.mColumn, cell.mRow, mirror);
            // Frees the cells this loop had already marked, so that Reset starts from the sources
            // alone.
            for (int placed = 0; placed < mirror; ++placed)
                SetCellFree(stored[size_t(placed)].mColumn, stored[size_t(placed)].mRow, true);
            Reset();
            return false;
        }
        // Marked at once, so that a later mirror stored on the same cell fails the test.
        SetCellFree(cell.mColumn, cell.mRow, false);
    }
    for (int mirror = 0; mirror < kMovable; ++mirror)
        PlaceOnCell(mirror, stored[size_t(mirror)]);
    return true;
}

DiamondTrapLayout::Cell DiamondTrapLayout::Neighbour(Cell cell, int axis) {
    switch (axis) {
    case kDown:
        return {cell.mColumn, cell.mRow + 1};
    case kRight:
        return {cell.mColumn + 1, cell.mRow};
    case kUp:
        return {cell.mColumn, cell.mRow - 1};
    case kLeft:
        return {cell.mColumn - 1, cell.mRow};
    default:
        // kNoAxis, or any other value, leaves the cell as it is.
        return cell;
    }
}

void DiamondTrapLayout::PlaceOnCell(int mirror, Cell cell) {
    mCells[size_t(mirror)] = cell;
    mPos[size_t(mirror)] = GetCellPos(cell);
    SetCellFree(cell.mColumn, cell.mRow, false);
}

}  // namespace Vesk
