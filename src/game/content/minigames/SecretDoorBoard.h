// The secret door's pictures without drawing: five pictures of five pieces each, rebuilt one after the other.
// A piece dropped near its place stays there; the number of finished pictures is kept as the scene integer
// "GameLevel".
#pragma once

#include <array>

#include "core/FPoint.h"

namespace Vesk {

class SecretDoorBoard {
public:
    static constexpr int kLevels = 5;
    static constexpr int kPieces = 5;
    // A drop nearer than this to the piece's place puts it there; scene units.
    static constexpr float kSnapDistance = 50;

    enum class Drop { kMissed, kPlaced, kPictureDone, kSolved };

    // Where a piece lies before it is placed; the same for every picture.
    static FPoint StartOf(int piece);
    // Where the piece belongs in the picture.
    static FPoint TargetOf(int level, int piece);

    // The finished pictures from the store; a value out of range counts as none.
    void Load();
    // A piece (0-4) of the current picture let go at a scene point. Finishing a picture saves the level.
    Drop DropPiece(int piece, float x, float y);
    // The current picture starts again; finished ones stay.
    void ResetLevel();

    // 0 to 5: the number of finished pictures, and the picture being rebuilt.
    int GetLevel() const { return mLevel; }
    bool IsPlaced(int piece) const { return piece >= 0 && piece < kPieces && mPlaced[piece]; }
    int GetPlacedCount() const { return mPlacedCount; }
    bool IsSolved() const { return mLevel >= kLevels; }

private:
    int mLevel = 0;
    int mPlacedCount = 0;
    std::array<bool, kPieces> mPlaced{};
};

}  // namespace Vesk
