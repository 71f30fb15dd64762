/*
 * Keeps the secret door's progress: the current picture (level) and which of its five pieces are
 * placed. Starts and targets are fixed tables, the targets indexed by level and piece. DropPiece
 * snaps a piece near its target; the fifth placement moves to the next level, stores it and clears
 * the placed flags.
 */
#include "game/content/minigames/SecretDoorBoard.h"

#include <cmath>

#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const wchar_t kLevelKey[] = L"GameLevel";

const FPoint kStarts[SecretDoorBoard::kPieces] = {
    {285.18f, 546}, {463.06f, 546}, {641.88f, 544}, {816.94f, 546}, {991.06f, 546}};

const FPoint kTargets[SecretDoorBoard::kLevels][SecretDoorBoard::kPieces] = {
    {{451.76f, 343}, {522.35f, 428}, {626.82f, 212}, {910.12f, 204}, {753.88f, 184}},
    {{319.06f, 336}, {531.76f, 270}, {757.65f, 328}, {689.88f, 313}, {955.29f, 170}},
    {{512.94f, 439}, {631.53f, 199}, {896, 449}, {848.94f, 397}, {676.71f, 174}},
    {{717.18f, 440}, {448.94f, 405}, {807.53f, 419}, {880.94f, 398}, {558.12f, 270}},
    {{345.41f, 280}, {608, 227}, {435.76f, 383}, {563.76f, 392}, {948.71f, 256}},
};

bool IsPiece(int piece) { return piece >= 0 && piece < SecretDoorBoard::kPieces; }

}  // namespace

FPoint SecretDoorBoard::StartOf(int piece) { return IsPiece(piece) ? kStarts[piece] : FPoint(); }

FPoint SecretDoorBoard::TargetOf(int level, int piece) {
    return level >= 0 && level < kLevels && IsPiece(piece) ? kTargets[level][piece] : FPoint();
}

void SecretDoorBoard::Load() {
    mLevel = GetSceneInt(kLevelKey, 0);
    // kLevels itself is accepted, since 5 means every picture is finished.
    if (mLevel < 0 || mLevel > kLevels) {
        KitLog::write("SecretDoorBoard: stored level %d out of range, starting at the first picture", mLevel);
        mLevel = 0;
    }
    ResetLevel();
}

SecretDoorBoard::Drop SecretDoorBoard::DropPiece(int piece, float x, float y) {
    if (IsSolved() || !IsPiece(piece) || mPlaced[piece])
        return Drop::kMissed;
    const FPoint target = TargetOf(mLevel, piece);
    // For example, a drop at (480, 380) for target (451.76, 343) is about 46.5 units away, below
    // 50, so it snaps.
    if (std::hypot(x - target.mX, y - target.mY) >= kSnapDistance)
        return Drop::kMissed;
    mPlaced[piece] = true;
    if (++mPlacedCount < kPieces)
        return Drop::kPlaced;
    ++mLevel;
    SetSceneInt(kLevelKey, mLevel);
    ResetLevel();
    // After the fifth picture the level becomes 5 and the board reports kSolved instead of
    // kPictureDone.
    return IsSolved() ? Drop::kSolved : Drop::kPictureDone;
}

void SecretDoorBoard::ResetLevel() {
    mPlaced.fill(false);
    mPlacedCount = 0;
}

}  // namespace Vesk
