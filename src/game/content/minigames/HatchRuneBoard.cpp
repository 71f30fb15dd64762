/*
 * Holds the box twice: mCubes owns each cube's id, kind and cell, and mGrid mirrors the kinds by
 * cell for the lookups. Turn and RemoveGroups change the list and then rebuild the grid from it;
 * ApplyGravity writes both together. Move chains them: one turn, then gravity and vanish passes
 * until gravity moves nothing or a vanish pass takes nothing. The start table and SetLayout make
 * their cubes through AddCube.
 */
#include "game/content/minigames/HatchRuneBoard.h"

#include <algorithm>

namespace Vesk {

namespace {

struct StartCube {
    int mKind, mColumn, mRow;
};

// In the order the cubes are made.
constexpr StartCube kStart[HatchRuneBoard::kStartCubes] = {
    {1, 2, 1}, {1, 2, 3}, {1, 1, 4}, {3, 0, 4}, {3, 2, 2}, {3, 4, 4},
    {4, 1, 3}, {4, 2, 4}, {4, 3, 4}, {5, 0, 3}, {5, 3, 2}, {5, 3, 3},
};

}  // namespace

HatchRuneBoard::HatchRuneBoard() { Reset(true); }

// mNextId is not set back here, so ids stay unique across resets too.
void HatchRuneBoard::Reset(bool withLayout) {
    mGrid.fill(0);
    mCubes.clear();
    if (withLayout)
        for (const StartCube &cube : kStart)
            AddCube(cube.mKind, cube.mColumn, cube.mRow);
}

int HatchRuneBoard::AddCube(int kind, int column, int row) {
    // On refusal nothing changes and no id is spent.
    if (!IsInside(column, row) || Cell(column, row) != 0 || kind < 1 || kind > kKinds)
        return -1;
    mCubes.push_back(Cube{mNextId, kind, column, row});
    Cell(column, row) = kind;
    return mNextId++;
}

void HatchRuneBoard::Turn(bool clockwise) {
    for (Cube &cube : mCubes) {
        const int column = cube.mColumn, row = cube.mRow;
        // Example, clockwise: column 2, row 1 goes to column 3, row 2.
        cube.mColumn = clockwise ? kSize - 1 - row : row;
        cube.mRow = clockwise ? column : kSize - 1 - column;
    }
    // Only the cube list moved, so the grid is stale until rebuilt here.
    RebuildGrid();
}

std::vector<HatchRuneBoard::Fall> HatchRuneBoard::ApplyGravity() {
    std::vector<Fall> falls;
    for (int column = 0; column < kSize; ++column) {
        // Bottom up, the cells below are already settled, so the lowest empty one sits right above
        // the stack: cubes at rows 1 and 3 end at 3 and 4, the row 3 cube falling first.
        for (int row = kSize - 1; row >= 0; --row) {
            Cube *cube = FindMutable(column, row);
            if (!cube)
                continue;
            int to = row;
            for (int below = row + 1; below < kSize; ++below)
                if (Cell(column, below) == 0)
                    to = below;
            if (to == row)
                continue;
            // Grid and cube change together so the cubes above in this column see the cell filled.
            Cell(column, row) = 0;
            Cell(column, to) = cube->mKind;
            cube->mRow = to;
            falls.push_back(Fall{cube->mId, column, row, to});
        }
    }
    return falls;
}

std::vector<int> HatchRuneBoard::RemoveGroups() {
    std::vector<bool> checked(mCubes.size(), false);
    // Turns a pointer from FindCube back into its index; it holds because mCubes is not changed
    // until the erase after the loop.
    const auto indexOf = [&](const Cube *cube) { return size_t(cube - mCubes.data()); };
    std::vector<int> gone;
    for (size_t i = 0; i < mCubes.size(); ++i) {
        if (checked[i])
            continue;
        checked[i] = true;
        const Cube &cube = mCubes[i];
        std::vector<const Cube *> same;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto &step : steps)
            if (const Cube *next = FindCube(cube.mColumn + step[0], cube.mRow + step[1]);
                next && next->mKind == cube.mKind)
                same.push_back(next);
        // A cube with one like neighbour starts no group, yet it can still go as a member of a
        // neighbour's group, as the ends of a row of three do.
        if (same.size() < 2)
            continue;
        same.push_back(&cube);
        for (const Cube *member : same) {
            checked[indexOf(member)] = true;
            // A cube taken by two groups goes once.
            if (std::find(gone.begin(), gone.end(), member->mId) == gone.end())
                gone.push_back(member->mId);
        }
    }
    mCubes.erase(std::remove_if(mCubes.begin(), mCubes.end(),
                                [&](const Cube &cube) {
                                    return std::find(gone.begin(), gone.end(), cube.mId) != gone.end();
                                }),
                 mCubes.end());
    RebuildGrid();
    return gone;
}

bool HatchRuneBoard::Move(bool clockwise) {
    Turn(clockwise);
    bool fell = false;
    // Groups can only arise where cubes fell, so the vanish pass follows a fall.
    while (!ApplyGravity().empty()) {
        fell = true;
        // No vanishing leaves nothing new to fall, so the box is still; a vanishing can leave
        // holes, so gravity runs again.
        if (RemoveGroups().empty())
            break;
    }
    return fell;
}

int HatchRuneBoard::KindAt(int column, int row) const {
    return IsInside(column, row) ? mGrid[row * kSize + column] : 0;
}

const HatchRuneBoard::Cube *HatchRuneBoard::FindCube(int column, int row) const {
    for (const Cube &cube : mCubes)
        if (cube.mColumn == column && cube.mRow == row)
            return &cube;
    return nullptr;
}

const HatchRuneBoard::Cube *HatchRuneBoard::FindCubeById(int id) const {
    for (const Cube &cube : mCubes)
        if (cube.mId == id)
            return &cube;
    return nullptr;
}

HatchRuneBoard::Layout HatchRuneBoard::GetLayout() const { return mGrid; }

bool HatchRuneBoard::SetLayout(const Layout &layout) {
    // A box in play is never empty: the last vanishing wins.
    if (std::all_of(layout.begin(), layout.end(), [](int kind) { return kind == 0; }))
        return false;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const int kind = layout[row * kSize + column];
            if (kind < 0 || kind > kKinds)
                return false;
            // A cube with an empty cell right below it floats; the bottom row has no cell below
            // and is never refused.
            if (kind != 0 && row + 1 < kSize && layout[(row + 1) * kSize + column] == 0)
                return false;
        }
    }
    // Reached only when every check passed, so a refused layout leaves the board untouched.
    Reset(false);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (const int kind = layout[row * kSize + column])
                AddCube(kind, column, row);
    return true;
}

const HatchRuneBoard::Layout &HatchRuneBoard::StartLayout() {
    // Built once, on the first call, from kStart, the table the constructor's Reset also uses.
    static const Layout layout = [] {
        Layout cells{};
        for (const StartCube &cube : kStart)
            cells[cube.mRow * kSize + cube.mColumn] = cube.mKind;
        return cells;
    }();
    return layout;
}

HatchRuneBoard::Cube *HatchRuneBoard::FindMutable(int column, int row) {
    return const_cast<Cube *>(FindCube(column, row));
}

void HatchRuneBoard::RebuildGrid() {
    // Cleared first so the cells of moved or vanished cubes read 0.
    mGrid.fill(0);
    for (const Cube &cube : mCubes)
        Cell(cube.mColumn, cube.mRow) = cube.mKind;
}

}  // namespace Vesk
