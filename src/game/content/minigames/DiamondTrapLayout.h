// The diamond trap's board without drawing: 5 rows of 8 cells and sixteen mirrors in a fixed order (eight movable
// reflectors, three receivers, three sources, two corner relays), and the one mirror the player holds. A held
// mirror slides along one axis at a time into a free neighbour cell, re-choosing its axis at every cell, and on
// the drop snaps to the nearer of its start and next cell. The movable mirrors' cells are kept as the scene
// integers "x_ChipPos_%d" (column) and "y_ChipPos_%d" (row).
#pragma once

#include <array>
#include <cstddef>

#include "core/FPoint.h"

namespace Vesk {

class DiamondTrapLayout {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;
    // Columns 6 and 7 hold the relays and receivers and are never free.
    static constexpr int kFreeColumns = 6;
    static constexpr int kMirrors = 16;
    static constexpr int kMovable = 8;
    static constexpr int kNone = -1;

    // Kinds 0-3 are the one-sided reflectors the player moves.
    enum Kind { kEmitter = 4, kReceiver = 5 };
    enum Mirror {
        kTopReceiver = 8,
        kMiddleReceiver = 9,
        kBottomReceiver = 10,
        kBlueSource = 11,
        kRedSource = 12,
        kGreenSource = 13,
        kTopRelay = 14,
        kBottomRelay = 15,
    };
    enum Axis { kNoAxis = 0, kUp = 1, kDown = 2, kRight = 3, kLeft = 4 };

    struct Cell {
        int mColumn = 0, mRow = 0;
        bool operator==(const Cell &) const = default;
    };
    // Where a dropped mirror goes.
    struct Snap {
        int mMirror = kNone;
        int mAxis = kNoAxis;  // no axis: the mirror stays where it is
        FPoint mTo;
    };

    // The centre of a cell in scene units; two cells of column 6 sit apart from the grid.
    static FPoint GetCellPos(int column, int row);
    static FPoint GetCellPos(Cell cell) { return GetCellPos(cell.mColumn, cell.mRow); }
    static int KindOf(int mirror);
    static Cell StartOf(int mirror);
    // Where the mirror stands before any layout is loaded (not always its cell's centre).
    static FPoint StartPosOf(int mirror);
    static bool IsMovable(int mirror) { return mirror >= 0 && mirror < kMovable; }
    static bool IsSource(int mirror) { return mirror >= kBlueSource && mirror <= kGreenSource; }
    static bool IsReceiver(int mirror) { return mirror >= kTopReceiver && mirror <= kBottomReceiver; }
    static bool IsRelay(int mirror) { return mirror == kTopRelay || mirror == kBottomRelay; }

    // Every mirror on its start cell and start position, those cells and the sources' taken, none held.
    DiamondTrapLayout();

    // False outside columns 0-5 and rows 0-4; setting there does nothing.
    bool IsCellFree(int column, int row) const;
    void SetCellFree(int column, int row, bool free);

    // The mirror is taken at the mouse point: held and dragged, its start point where it stands, its axis
    // chosen. False for a mirror that does not move or while another one is held.
    bool Take(int mirror, float x, float y);
    // The held mirror's cell freed and its axis chosen among the free neighbours (down, right, up, left) by the
    // mouse's way from the start point; the first listed wins a tie.
    void ChooseAxis(float x, float y);
    // The held mirror follows the mouse along its axis, advancing into the next cell or back onto its start.
    void Drag(float x, float y);
    // The button came up over the held mirror: it stays held but is no longer dragged.
    void StopDragging();
    // The held mirror to the nearer of its start and next point (the start on a tie), its cell taken; none held.
    Snap Drop();
    // Every movable mirror back on its start cell's centre; none held.
    void Reset();

    void Save() const;
    // The movable mirrors on their stored cells' centres, a missing entry keeping the present cell. A layout
    // with a mirror outside the free cells, on a source or on another mirror is logged and the start layout
    // taken instead; false then.
    bool Load();

    Cell GetCell(int mirror) const { return mCells[size_t(mirror)]; }
    FPoint GetPos(int mirror) const { return mPos[size_t(mirror)]; }
    bool IsDragging(int mirror) const { return mirror == mHeld && mDragging; }
    int GetHeld() const { return mHeld; }
    int GetAxis() const { return mAxis; }
    FPoint GetStartPoint() const { return mStartPoint; }
    FPoint GetNextPoint() const { return mNextPoint; }

private:
    static Cell Neighbour(Cell cell, int axis);
    void PlaceOnCell(int mirror, Cell cell);

    std::array<std::array<bool, kRows>, kColumns> mFree{};
    std::array<Cell, kMirrors> mCells{};
    std::array<FPoint, kMirrors> mPos{};
    int mHeld = kNone;
    bool mDragging = false;
    int mAxis = kNoAxis;
    FPoint mStartPoint, mNextPoint;
};

}  // namespace Vesk
