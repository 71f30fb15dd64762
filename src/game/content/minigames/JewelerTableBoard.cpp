/*
 * Keeps one type and one completion mark per cell, one path per flower and one done flag per
 * colour, with mStart the selected flower and mHead the line's last cell. A line is drawn by
 * SelectFlower, then Step calls, which ClassifyStep checks and GetChoices offers, then
 * CompleteLine once Step reports the bowl. Colour flags reach the store at once; types and marks
 * only through Save; paths are never stored.
 */
#include "game/content/minigames/JewelerTableBoard.h"

#include <cstdlib>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

constexpr float kCellSeconds = 0.05f;  // a line grows or empties one cell per 0.05 s
constexpr int kDirections[] = {+JewelerTableBoard::kColumns, -JewelerTableBoard::kColumns, +1, -1};
constexpr int kColourOrder[] = {0, 3, 2, 1};  // red, yellow, blue, purple
const wchar_t *const kColourFlags[JewelerTableBoard::kColours] = {L"IS_RED_LINE", L"IS_PURPLE_LINE",
                                                                  L"IS_BLUE_LINE", L"IS_YELLOW_LINE"};

std::wstring TypeKey(int index) { return WidenString(FormatString("TYPE_OF_CELL_%d", index)); }
std::wstring LineKey(int index) { return WidenString(FormatString("IS_LINE_ON_CELL_%d", index)); }

}  // namespace

const std::array<int, JewelerTableBoard::kCells> &JewelerTableBoard::InitialLayout() {
    static const std::array<int, kCells> kLayout = {
        3, 8, 8, 8, 8, 8, 8,    //
        11, 8, 9, 1, 8, 8, 8,   //
        8, 8, 12, 8, 2, 8, 8,   //
        8, 8, 8, 8, 10, 8, 8,   //
        0, 8, 8, 8, 8, 8, 8,    //
    };
    return kLayout;
}

const std::vector<int> &JewelerTableBoard::SolutionOf(int colour) {
    static const std::vector<int> kLines[kColours] = {
        {29, 30, 31, 32, 33, 34, 27, 20, 13, 6, 5, 4, 3, 2, 9},
        {11, 12, 19, 26, 25},
        {17, 24, 23, 22, 21, 14, 7},
        {1, 8, 15, 16},
    };
    static const std::vector<int> kNone;
    return colour >= 0 && colour < kColours ? kLines[colour] : kNone;
}

FPoint JewelerTableBoard::CentreOf(int index) {
    // Cells are 121.5 apart on both axes: cell 9, column 2 and row 1, is centred at 520, 180.5.
    return FPoint(277 + 121.5f * float(index % kColumns), 59 + 121.5f * float(index / kColumns));
}

bool JewelerTableBoard::AreNeighbours(int a, int b) {
    const int difference = std::abs(a - b);
    // The row test keeps a row's end from joining the next row's start: 6 and 7 differ by 1 but
    // are no neighbours.
    return difference == kColumns || (difference == 1 && a / kColumns == b / kColumns);
}

int JewelerTableBoard::ColourOf(int type) {
    if (IsFlower(type))
        return type - kFlower;
    if (type >= kPiece && type < kEmpty)
        return type - kPiece;
    return IsBowl(type) ? type - kBowl : -1;
}

JewelerTableBoard::JewelerTableBoard() : mTypes(InitialLayout()) {}

void JewelerTableBoard::Load() {
    const std::array<int, kCells> &layout = InitialLayout();
    for (int i = 0; i < kCells; ++i) {
        int type = GetSceneInt(TypeKey(i), layout[i]);
        if (type < 0 || type > kLastType) {
            KitLog::write("JewelerTableBoard: cell %d has type %d, out of range; the initial one is used", i, type);
            type = layout[i];
        }
        mTypes[i] = type;
        mLineDone[i] = GetSceneBool(LineKey(i), false);
        // Paths are not stored, so a line loaded complete is known only by its cell types and
        // marks.
        mPaths[i].clear();
    }
    for (int colour = 0; colour < kColours; ++colour)
        mColourDone[colour] = GetSceneBool(kColourFlags[colour], false);
    mStart = mHead = -1;
}

void JewelerTableBoard::Save() const {
    for (int i = 0; i < kCells; ++i) {
        SetSceneInt(TypeKey(i), mTypes[i]);
        SetSceneBool(LineKey(i), mLineDone[i]);
    }
}

int JewelerTableBoard::SelectFlower(int flower, std::vector<Change> &changes) {
    const int previous = mStart >= 0 ? int(mPaths[mStart].size()) : -1;
    mHead = mStart = flower;
    // Flowers of completed lines are marked, so their paths stay; every other path, the newly
    // selected flower's own too if unfinished, is emptied.
    for (int i = 0; i < kCells; ++i)
        if (!mLineDone[i])
            ClearPath(i, changes);
    return previous;
}

std::vector<JewelerTableBoard::Choice> JewelerTableBoard::GetChoices(int head) const {
    std::vector<Choice> choices;
    if (mStart < 0)
        return choices;
    const int bowl = mTypes[mStart] + kBowl;
    const std::vector<int> &path = mPaths[mStart];
    const size_t n = path.size();
    for (int direction : kDirections) {
        const int target = head + direction;
        // A back step leads to the cell before the head, or to the flower when the line is one
        // cell long; it retraces the path, so no type check is needed.
        const bool back = (n >= 2 && target == path[n - 2]) || (n == 1 && target == mStart);
        const bool step = target >= 0 && target < kCells && AreNeighbours(head, target) &&
                          (mTypes[target] == kEmpty || mTypes[target] == bowl);
        if (back || step)
            choices.push_back({direction, target, back});
    }
    return choices;
}

JewelerTableBoard::StepKind JewelerTableBoard::ClassifyStep(int index) const {
    if (mStart < 0 || index < 0 || index >= kCells || mLineDone[index])
        return StepKind::kNone;
    const int colour = mTypes[mStart];
    const int type = mTypes[index];
    // Only an empty cell, the line's own bowl or one of its own pieces can be pressed; flowers and
    // other colours give kNone.
    if (type != kEmpty && type != colour + kBowl && type != colour + kPiece)
        return StepKind::kNone;
    if (!AreNeighbours(index, mHead))
        return StepKind::kNone;
    if (type != colour + kPiece)
        return StepKind::kForward;
    const std::vector<int> &path = mPaths[mStart];
    // A press on its own piece is a back step only for the cell just before the head; any other
    // piece of the line gives kNone.
    return path.size() >= 2 && index == path[path.size() - 2] ? StepKind::kBack : StepKind::kNone;
}

bool JewelerTableBoard::Step(int index) {
    const StepKind kind = ClassifyStep(index);
    if (kind == StepKind::kNone)
        return false;
    const int colour = mTypes[mStart];
    std::vector<int> &path = mPaths[mStart];
    if (kind == StepKind::kBack) {
        SetType(mHead, kEmpty);
        path.pop_back();
    } else {
        path.push_back(index);
    }
    mHead = index;
    SetType(index, colour + kPiece);
    // SetType leaves a bowl alone, so the cell still reads as the bowl exactly when the step
    // reached it.
    return mTypes[index] == colour + kBowl;
}

void JewelerTableBoard::CompleteLine() {
    if (mStart < 0 || mHead < 0)
        return;
    // Only the flower and the bowl are marked; the cells between keep their piece type unmarked.
    mLineDone[mStart] = mLineDone[mHead] = true;
    SetColourDone(ColourOf(mTypes[mStart]), true);
}

int JewelerTableBoard::NextColour() const {
    for (int colour : kColourOrder)
        if (!mColourDone[colour])
            return colour;
    return -1;
}

int JewelerTableBoard::FlowerOf(int colour) const {
    for (int i = 0; i < kCells; ++i)
        if (mTypes[i] == colour + kFlower)
            return i;
    return -1;
}

bool JewelerTableBoard::IsSolved() const {
    for (int i = 0; i < kCells; ++i)
        if (mTypes[i] == kEmpty || (IsFlower(mTypes[i]) && !mLineDone[i]))
            return false;
    return true;
}

bool JewelerTableBoard::IsMistake(bool afterLine) const {
    bool complete = true, full = true;
    for (int i = 0; i < kCells; ++i) {
        complete = complete && !(IsFlower(mTypes[i]) && !mLineDone[i]);
        full = full && mTypes[i] != kEmpty;
    }
    // Only the index difference counts here, not the row.
    if (!afterLine && mStart >= 0) {
        // Unless afterLine, the line's own bowl one index from the head counts as not full, so a
        // line one step short of its bowl with every other cell covered fails both tests and is no
        // mistake.
        const int bowl = mTypes[mStart] + kBowl;
        for (int i = 0; i < kCells; ++i) {
            const int difference = std::abs(i - mHead);
            if (mTypes[i] == bowl && (difference == 1 || difference == kColumns))
                full = false;
        }
    }
    // Example: every line complete with one cell still empty gives true against false, a mistake.
    return complete != full;
}

std::vector<JewelerTableBoard::Change> JewelerTableBoard::Reset() {
    std::vector<Change> changes;
    for (int colour = 0; colour < kColours; ++colour)
        SetColourDone(colour, false);
    std::array<size_t, kColours> drawn{};
    for (int i = 0; i < kCells; ++i) {
        mLineDone[i] = false;
        if (IsFlower(mTypes[i])) {
            drawn[ColourOf(mTypes[i])] += mPaths[i].size();
            ClearPath(i, changes);
        }
    }
    // Lines loaded from the store have no path: their cells are emptied here.
    for (int i = 0; i < kCells; ++i) {
        const int colour = ColourOf(mTypes[i]);
        // A colour with no drawn path had its line loaded from the store; its pieces are emptied
        // with no delay, and SetType keeps its bowl.
        if (colour >= 0 && !IsFlower(mTypes[i]) && drawn[colour] == 0) {
            SetType(i, kEmpty);
            changes.push_back({i, 0});
        }
    }
    mHead = mStart = -1;
    return changes;
}

std::vector<JewelerTableBoard::Change> JewelerTableBoard::DrawSolution() {
    std::vector<Change> changes;
    for (int colour : kColourOrder) {
        const int flower = FlowerOf(colour);
        const std::vector<int> &line = SolutionOf(colour);
        if (flower >= 0)
            mLineDone[flower] = true;
        // line.back() is the colour's bowl, so flower and bowl get the marks CompleteLine would
        // give.
        mLineDone[line.back()] = true;
    }
    for (int colour : kColourOrder) {
        const std::vector<int> &line = SolutionOf(colour);
        for (size_t k = 0; k < line.size(); ++k) {
            SetType(line[k], colour + kPiece);
            // Each line starts again at 0.05 s; the red line's fifteen cells end at 0.75 s.
            changes.push_back({line[k], float(k + 1) * kCellSeconds});
        }
    }
    return changes;
}

void JewelerTableBoard::SetType(int index, int type) {
    // Bowls are never retyped, so emptying or colouring a line never removes its target.
    if (!IsBowl(mTypes[index]))
        mTypes[index] = type;
}

void JewelerTableBoard::ClearPath(int flower, std::vector<Change> &changes) {
    std::vector<int> &path = mPaths[flower];
    const size_t n = path.size();
    // Walks from the head back: with three cells the head changes at 0.05 s, the middle at 0.10 s
    // and the first cell at 0.15 s.
    for (size_t k = n; k-- > 0;) {
        mLineDone[path[k]] = false;
        SetType(path[k], kEmpty);
        changes.push_back({path[k], float(n - k) * kCellSeconds});
    }
    path.clear();
}

void JewelerTableBoard::SetColourDone(int colour, bool done) {
    if (colour < 0 || colour >= kColours)
        return;
    mColourDone[colour] = done;
    // The flag goes to the store at once, unlike cell types, which wait for Save.
    SetSceneBool(kColourFlags[colour], done);
}

}  // namespace Vesk
