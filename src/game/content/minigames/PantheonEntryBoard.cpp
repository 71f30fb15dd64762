/*
 * Keeps the push board in two records that MoveToCell updates together. mMask holds one bit set
 * per cell, with the wall bit and the kinds of the pieces standing there. mCells holds each
 * piece's cell in kind order. kRules gives each piece its start cell, the direction its half is
 * entered in, the direction that leaves it behind, and its partner. MoveToken reads the mask to
 * find the half the token stands in and the half ahead, moves pieces and lists the steps. IsSolved
 * and IsJoined compare mCells instead, because joining clears the pair's bits from the mask.
 */
#include "game/content/minigames/PantheonEntryBoard.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Board = PantheonEntryBoard;

// A kind is a Bit value, so it is also the piece's mask bit.
struct Rule {
    int mKind;
    Board::Cell mStart;
    int mEntry;       // the direction the token enters it moving in
    int mLeftBehind;  // the direction in which the token leaves it where it is
    int mPartner;
};
// Entries must follow kKinds order, since a position found by IndexOf also indexes mCells. Cells
// are {row, column}: the token starts at row 0, column 2.
constexpr Rule kRules[Board::kPieces] = {
    {Board::kToken, {0, 2}, -1, -1, 0},
    {Board::kBlueLeft, {1, 2}, Board::kLeft, Board::kRight, Board::kBlueTop},
    {Board::kBlueTop, {0, 3}, Board::kUp, Board::kDown, Board::kBlueLeft},
    {Board::kRedRight, {2, 1}, Board::kRight, Board::kLeft, Board::kRedBottom},
    {Board::kRedBottom, {3, 0}, Board::kDown, Board::kUp, Board::kRedRight},
};
constexpr Board::Cell kWalls[] = {{1, 1}, {2, 2}};

std::wstring Key(const char *format, int kind) { return WidenString(FormatString(format, kind)); }

}  // namespace

// Column 2, row 1 gives (448 + 256, 130 + 124) = (704, 254).
FPoint PantheonEntryBoard::CentreOf(Cell cell) {
    return FPoint(448.0f + 128.0f * float(cell.mColumn), 130.0f + 124.0f * float(cell.mRow));
}

PantheonEntryBoard::Cell PantheonEntryBoard::StartOf(int kind) { return kRules[IndexOf(kind)].mStart; }
int PantheonEntryBoard::PartnerOf(int kind) { return kRules[IndexOf(kind)].mPartner; }
int PantheonEntryBoard::EntryOf(int kind) { return kRules[IndexOf(kind)].mEntry; }
int PantheonEntryBoard::LeftBehindOf(int kind) { return kRules[IndexOf(kind)].mLeftBehind; }

void PantheonEntryBoard::Reset() {
    for (auto &row : mMask)
        row.fill(0);
    for (Cell wall : kWalls)
        mMask[wall.mRow][wall.mColumn] = kWall;
    for (const Rule &rule : kRules) {
        mCells[IndexOf(rule.mKind)] = rule.mStart;
        // clearOld is false because the mask was just zeroed.
        MoveToCell(rule.mKind, rule.mStart, false);
    }
}

bool PantheonEntryBoard::IsOpen(Cell cell) const { return InGrid(cell) && !(GetMask(cell) & kWall); }

bool PantheonEntryBoard::IsEmpty(Cell cell) const { return IsOpen(cell) && !(GetMask(cell) & (kToken | kHalves)); }

int PantheonEntryBoard::PieceAt(Cell cell) const {
    if (!IsOpen(cell))
        return 0;
    // The token bit is masked off so that it does not hide the half it stands in. Two halves
    // sharing a cell give two bits that equal no single kind, so they read as 0.
    const int halves = GetMask(cell) & kHalves;
    for (const Rule &rule : kRules)
        if (rule.mKind != kToken && halves == rule.mKind)
            return rule.mKind;
    return 0;
}

bool PantheonEntryBoard::CanMove(Cell target, int direction) const {
    if (!IsOpen(target))
        return false;
    if (IsEmpty(target))
        return true;
    const int half = PieceAt(target);
    // A cell holding two halves lets the token in from any side. A single half lets it in only
    // when moving in that half's entry direction, for example kBlueLeft only while moving left.
    return half == 0 || EntryOf(half) == direction;
}

PantheonEntryBoard::Press PantheonEntryBoard::MoveToken(int direction) {
    Press press;
    const Cell from = CellOf(kToken);
    const Cell target = Neighbour(from, direction);
    if (!CanMove(target, direction))
        return press;
    press.mAllowed = true;
    // The token stands inside the half it entered, so the half in its own cell is the one it
    // carries.
    const int carried = PieceAt(from);
    const int reached = PieceAt(target);
    const auto move = [&](int kind) {
        MoveToCell(kind, target, true);
        press.mSteps.push_back({kind, target});
    };
    if (!carried) {
        move(kToken);
    } else if (!reached) {
        // Moving in the leave-behind direction steps out of the half, for example moving right out
        // of kBlueLeft. Any other direction pushes the half ahead, and the half's step is listed
        // first.
        if (direction != LeftBehindOf(carried))
            move(carried);
        move(kToken);
    } else if (PartnerOf(carried) == reached && (carried == kBlueLeft || carried == kRedRight)) {
        move(carried);
        move(kToken);
        mMask[target.mRow][target.mColumn] &= ~(carried | reached);
        press.mJoined = carried;
    } else if ((carried == kRedRight && reached == kBlueLeft && direction == kLeft) ||
               (carried == kBlueLeft && reached == kRedRight && direction == kRight)) {
        move(kToken);
    }
    // Any other pairing of carried and reached halves ends here with no steps, but mAllowed is
    // already true.
    return press;
}

void PantheonEntryBoard::SnapToPartner(int kind) {
    if (kind == kBlueLeft || kind == kRedRight)
        MoveToCell(kind, CellOf(PartnerOf(kind)), true);
}

bool PantheonEntryBoard::IsJoined(int kind) const {
    if (kind != kBlueLeft && kind != kRedRight)
        return true;
    return CellOf(kind) == CellOf(PartnerOf(kind));
}

// Either diadem joined is enough, checked through mCells rather than the mask.
bool PantheonEntryBoard::IsSolved() const {
    return CellOf(kBlueLeft) == CellOf(kBlueTop) || CellOf(kRedRight) == CellOf(kRedBottom);
}

// The kind is written with three digits, so kBlueLeft's column goes to ObjX-002.
void PantheonEntryBoard::Save() const {
    for (int kind : kKinds) {
        const Cell cell = CellOf(kind);
        SetSceneInt(Key("ObjX-%03d", kind), cell.mColumn);
        SetSceneInt(Key("ObjY-%03d", kind), cell.mRow);
    }
}

void PantheonEntryBoard::Load() {
    for (int kind : kKinds) {
        const Cell current = CellOf(kind);
        // The current cell is the default, so a piece with no stored keys stays where it is. Cell
        // is {row, column}, so the ObjY value comes first.
        const Cell stored = {GetSceneInt(Key("ObjY-%03d", kind), current.mRow),
                             GetSceneInt(Key("ObjX-%03d", kind), current.mColumn)};
        // Only cells off the grid and wall cells are refused. A cell holding another piece is
        // accepted.
        if (!IsOpen(stored)) {
            KitLog::write("PantheonEntryBoard: stored cell (%d, %d) of piece %d is no open cell, it stays",
                          stored.mRow, stored.mColumn, kind);
            continue;
        }
        MoveToCell(kind, stored, true);
    }
}

// An unknown kind falls back to index 0, the token's slot.
int PantheonEntryBoard::IndexOf(int kind) {
    for (int i = 0; i < kPieces; ++i)
        if (kRules[i].mKind == kind)
            return i;
    return 0;
}

PantheonEntryBoard::Cell PantheonEntryBoard::Neighbour(Cell cell, int direction) {
    switch (direction) {
    case kLeft:
        return {cell.mRow, cell.mColumn - 1};
    case kRight:
        return {cell.mRow, cell.mColumn + 1};
    case kUp:
        return {cell.mRow - 1, cell.mColumn};
    case kDown:
        return {cell.mRow + 1, cell.mColumn};
    // An unknown direction gives a cell off the grid, which CanMove refuses.
    default:
        return {-1, -1};
    }
}

bool PantheonEntryBoard::InGrid(Cell cell) {
    return cell.mRow >= 0 && cell.mRow < kRows && cell.mColumn >= 0 && cell.mColumn < kColumns;
}

// The cell is stored even when it is not open, but then no bit is set.
void PantheonEntryBoard::MoveToCell(int kind, Cell to, bool clearOld) {
    Cell &cell = mCells[IndexOf(kind)];
    if (clearOld && InGrid(cell))
        mMask[cell.mRow][cell.mColumn] &= ~kind;
    if (IsOpen(to))
        mMask[to.mRow][to.mColumn] |= kind;
    cell = to;
}

}  // namespace Vesk
