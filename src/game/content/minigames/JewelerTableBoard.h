// The jeweller's table without drawing: 7 x 5 cells, four colours with a flower and a bowl each, and the lines
// drawn from the flowers through empty neighbouring cells to the bowls. The player draws one colour at a time;
// the board is solved when every line is complete and no cell is empty. Completed lines are kept in the
// scene entries "TYPE_OF_CELL_%d" and "IS_LINE_ON_CELL_%d" and the colour flags ("IS_RED_LINE"...); an
// unfinished line is not.
#pragma once

#include <array>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class JewelerTableBoard {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 5;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kColours = 4;  // red, purple, blue, yellow

    // Cell types: a flower of colour f is f, the pieces of its line f + 4, its bowl f + 9.
    static constexpr int kFlower = 0;
    static constexpr int kPiece = 4;
    static constexpr int kEmpty = 8;
    static constexpr int kBowl = 9;
    static constexpr int kLastType = 12;

    // A cell that takes its new look after the delay (seconds).
    struct Change {
        int mIndex;
        float mDelay;
        bool operator==(const Change &) const = default;
    };
    // A step the head may take: its direction (+7 down, -7 up, +1 right, -1 left) and target cell.
    struct Choice {
        int mDirection;
        int mTarget;
        bool mBack;
        bool operator==(const Choice &) const = default;
    };
    enum class StepKind { kNone, kForward, kBack };

    static const std::array<int, kCells> &InitialLayout();
    // The cells after each flower, the bowl last, as the skip draws them; by colour.
    static const std::vector<int> &SolutionOf(int colour);
    static FPoint CentreOf(int index);
    // Orthogonal neighbours: 7 apart, or 1 apart in the same row.
    static bool AreNeighbours(int a, int b);
    // The colour of a flower, piece or bowl; -1 for an empty cell.
    static int ColourOf(int type);
    static bool IsFlower(int type) { return type >= kFlower && type < kPiece; }
    static bool IsBowl(int type) { return type >= kBowl && type <= kLastType; }

    JewelerTableBoard();

    // Cells and colour flags from the store, the initial layout where a type is missing or out of range.
    void Load();
    // Every cell's type and completion into the store.
    void Save() const;

    // Selects a flower: every unfinished line is taken back (the changes, head first, 0.05 s per cell).
    // Returns the path length of the flower selected before, -1 when none was.
    int SelectFlower(int flower, std::vector<Change> &changes);
    // The steps the selected line may take from the cell, in the order down, up, right, left.
    std::vector<Choice> GetChoices(int head) const;
    // What a press on the cell would do to the selected line.
    StepKind ClassifyStep(int index) const;
    // Takes the step (ClassifyStep not kNone): a back step empties the head, a forward step extends the
    // line; the new head takes the line's colour (a bowl keeps its type). True when the line reached its bowl.
    bool Step(int index);
    // The selected line reached its bowl: its ends are complete and its colour flag is set and stored.
    void CompleteLine();
    // The colour to draw next, in the order red, yellow, blue, purple, by the flags; -1 when all are set.
    int NextColour() const;
    // The first cell holding the flower of the colour, -1 when none.
    int FlowerOf(int colour) const;
    // Forgets the selected flower; the head stays.
    void Deselect() { mStart = -1; }

    bool IsSolved() const;
    // The complete and full tests disagree: a line is finished with cells left empty, or every cell is
    // covered while a line is open. afterLine leaves out the bowl next to the head (index difference 1 or 7).
    bool IsMistake(bool afterLine) const;

    // Every line taken back and every flag cleared; no flower is selected afterwards.
    std::vector<Change> Reset();
    // The solution's cells take their line colours, k x 0.05 s for the k-th cell of a line; both ends of
    // every line complete. Paths and colour flags stay as they are.
    std::vector<Change> DrawSolution();

    int GetType(int index) const { return mTypes[index]; }
    bool IsLineDone(int index) const { return mLineDone[index]; }
    const std::vector<int> &GetPath(int index) const { return mPaths[index]; }
    bool IsColourDone(int colour) const { return mColourDone[colour]; }
    int GetStart() const { return mStart; }
    int GetHead() const { return mHead; }

private:
    // A cell of the line takes a new type: a bowl keeps its own.
    void SetType(int index, int type);
    // Empties the flower's line from its head back, 0.05 s per cell.
    void ClearPath(int flower, std::vector<Change> &changes);
    void SetColourDone(int colour, bool done);

    std::array<int, kCells> mTypes{};
    std::array<bool, kCells> mLineDone{};
    std::array<std::vector<int>, kCells> mPaths;  // non-empty only on flowers
    std::array<bool, kColours> mColourDone{};
    int mStart = -1;
    int mHead = -1;
};

}  // namespace Vesk
