/*
 * Models a drag-and-drop picture puzzle without drawing. Each piece has a start place and angle
 * from a Layout, a target place, and a BaseGameObj shape with no scene whose hit polygon decides
 * overlaps. Pieces are added with AddPiece. A drag runs Take, then MoveHeld as often as needed,
 * then DropHeld, and mHeld names the one piece in hand. A dropped piece goes to the end of mOrder,
 * the stacking order whose last entry lies on top, and snaps to its target when close enough and
 * clear of loose pieces. Save and Load keep each piece's placed flag, its position and the
 * stacking order as scene values.
 */
#include "game/content/minigames/PicturePlacingBoard.h"

#include <algorithm>
#include <string>

#include "core/Strings.h"
#include "core/VectorMath.h"
#include "kit/KitLog.h"
#include "objects/BaseGameObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Builds a wide scene key from a format with one integer: Picture%dPosX with 3 gives Picture3PosX.
std::wstring Key(const char *format, int n) { return WidenString(FormatString(format, n)); }

}  // namespace

// The shape is an object of no scene: the same centre, size, tilt and hit polygon the scene's piece has, so the
// overlap test is the scene's own hit test.
struct PicturePlacingBoard::Piece {
    // The piece's position in the layout's piece list, and the index every public call uses for
    // it.
    int mIndex = 0;
    FPoint mTarget;
    bool mPlaced = false;
    // Owned by the piece. It carries the current position and rotation, which GetPos and GetAngle
    // read back.
    std::unique_ptr<BaseGameObj> mShape;
};

// One PieceLayout per piece in index order; AddPiece parses each polygon string into the shape's
// hit polygon. The list after the pieces is the starting stacking order, last on top, followed by
// the remaining Layout members in declaration order.
const PicturePlacingBoard::Layout &PicturePlacingBoard::Portraits() {
    static const Layout kLayout = {
        {
            {738, 517, 330,
             "-1.000, -0.442, -0.435, -0.997, 0.346, -0.997, 0.905, -0.442, 0.905, 0.334, 0.341, 0.889, -0.435, "
             "0.884, -0.994, 0.324"},
            {640, 182, 327, "-1.000, -1.000, 0.928, -0.970, 0.933, 0.876, -1.000, 0.865"},
            {813, 285, 70, "-0.446, -0.987, 0.347, -0.987, 0.873, -0.054, 0.396, 0.913, -0.415, 0.928, -0.960, -0.034"},
            {498.82f, 90, 0,
             "-0.680, -0.663, -0.005, -0.953, 0.669, -0.619, 0.836, -0.015, 0.559, 0.530, -0.005, 0.737, -0.579, "
             "0.575, -0.941, -0.083"},
            {275, 448, 335, "-0.982, -0.967, 0.923, -0.985, 0.923, 0.871, -0.992, 0.859"},
            {312, 156, 326,
             "-0.766, -0.688, -0.049, -1.000, 0.680, -0.683, 0.925, 0.005, 0.588, 0.658, -0.012, 0.894, -0.723, "
             "0.638, -1.000, -0.020"},
            {536, 473, 25,
             "-0.971, -0.673, -0.662, -0.904, -0.117, -1.000, 0.448, -0.928, 0.790, -0.727, 0.832, 0.899, -0.950, "
             "0.908"},
            {971, 480, 338,
             "-0.915, -0.742, -0.725, -0.894, 0.673, -0.894, 0.849, -0.712, 0.862, 0.550, 0.784, 0.766, 0.503, "
             "0.869, -0.562, 0.864, -0.810, 0.800, -0.915, 0.619"},
            {1020, 168, 75, "-0.987, -0.663, -0.005, -1.000, 0.894, -0.681, 0.918, 0.794, -1.000, 0.794"},
        },
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
        125,
        1135,
        631,
        false,
        false,
        true,
    };
    return kLayout;
}

// Thirteen pieces. Its starting stacking order runs from 12 down to 0, so piece 0 starts on top.
const PicturePlacingBoard::Layout &PicturePlacingBoard::Mosaic() {
    static const Layout kLayout = {
        {
            {1127.91f, 450.54f, 0,
             "-0.166, -0.560, 0.086, -0.948, 0.898, -0.938, 0.971, -0.751, 0.406, -0.638, 0.472, -0.029, 0.299, "
             "-0.015, 0.007, 0.746, 0.073, 0.923, -0.326, 0.810, -0.951, 0.977, -0.778, -0.138, -0.486, -0.579"},
            {1120.77f, 232.6f, 0,
             "-0.547, -0.908, 0.086, -0.977, 0.279, -0.609, 0.536, -0.516, 0.976, 0.324, 0.654, 0.766, 0.472, "
             "0.683, -0.901, 0.982, -0.708, 0.152, -0.933, 0.000, -0.654, -0.511, -0.461, -0.516"},
            {218.68f, 365.07f, 0,
             "-0.466, -0.943, 0.552, -0.958, 0.916, -0.196, 0.916, 0.491, 1.000, 0.653, 0.552, 0.491, -0.299, "
             "0.967, -0.962, 0.098"},
            {187.82f, 231.27f, 0,
             "-0.737, -0.992, 0.938, -0.854, 0.781, -0.437, 0.609, 0.771, 0.344, 0.943, -0.113, 0.496, -0.992, "
             "-0.152, -0.516, -0.319"},
            {1082.49f, 249.64f, 0,
             "-0.928, -0.964, 0.933, -0.969, 0.840, -0.041, 0.992, 0.171, 0.491, 0.612, 0.619, 0.917, -0.049, "
             "0.876, -0.417, 0.435"},
            {187.6f, 268.26f, 0,
             "-0.977, -0.174, -0.049, -0.978, 0.953, -0.406, 0.850, -0.311, 0.216, -0.311, -0.192, 0.884, -0.560, "
             "0.876, -0.638, 0.529"},
            {1074.63f, 482.04f, 0, "-0.987, -0.282, 0.044, -0.984, 0.997, 0.943, -0.329, 0.936"},
            {1066.44f, 134.22f, 0,
             "-0.443, -0.786, 0.288, -0.977, 0.964, -0.756, 0.718, 0.648, -0.162, 0.948, -0.922, 0.196, -0.851, "
             "-0.447, -0.464, -0.633"},
            {246.75f, 349.05f, 0,
             "-0.583, -0.987, 0.933, 0.923, -0.138, 0.918, -0.413, 0.447, -0.912, 0.250, -0.965, 0.162, -0.641, "
             "-0.447"},
            {227.13f, 496.11f, 0,
             "-0.845, -0.977, 0.061, -0.570, 0.702, -0.462, 0.946, -0.683, 0.901, 0.358, 0.595, 0.933, 0.427, "
             "0.638, 0.204, 0.447, -0.366, 0.953, -0.936, 0.535, -0.967, -0.192"},
            {184.55f, 86.15f, 0, "-0.525, -0.994, 0.452, -0.080, 0.962, 0.546, 0.727, 0.890, 0.000, 0.724, -1.000, 0.104"},
            {1109.42f, 308.6f, 0,
             "-0.968, -0.722, -0.455, -0.992, -0.187, -0.786, 1.000, -0.516, 0.992, 0.594, 0.740, 0.874, 0.423, "
             "0.977, -0.260, 0.820, -0.333, 0.678, -0.317, 0.098"},
            {1101.89f, 383.95f, 0,
             "-0.919, -0.967, 0.096, -0.967, 0.617, 0.020, 0.990, 0.363, 0.238, 0.422, -0.161, 0.933, -0.533, "
             "-0.216, -0.713, -0.304"},
        },
        {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        0,
        1280,
        620,
        true,
        true,
        false,
    };
    return kLayout;
}

// mOrder starts as the layout's order, even before any piece is added. Load rebuilds it from the
// pieces that were added.
PicturePlacingBoard::PicturePlacingBoard(const Layout &layout) : mLayout(layout), mOrder(layout.mOrder) {}

PicturePlacingBoard::~PicturePlacingBoard() = default;

bool PicturePlacingBoard::AddPiece(int index, float targetX, float targetY, float width, float height) {
    // Refuses an index outside the layout or one already added, so each index names at most one
    // piece.
    if (index < 0 || index >= int(mLayout.mPieces.size()) || Find(index))
        return false;
    const PieceLayout &start = mLayout.mPieces[size_t(index)];
    auto piece = std::make_unique<Piece>();
    piece->mIndex = index;
    piece->mTarget = FPoint(targetX, targetY);
    piece->mShape = std::make_unique<BaseGameObj>(nullptr);
    piece->mShape->SetSize(width, height);
    ParseHitPolygon(piece->mShape->GetHitPolygon(), start.mPolygon);
    // A new piece starts loose at its layout start, turned to its start angle.
    SetLoose(*piece, start.mStartX, start.mStartY);
    mPieces.push_back(std::move(piece));
    return true;
}

std::vector<int> PicturePlacingBoard::Take(int index) {
    std::vector<int> set;
    Piece *piece = Find(index);
    // Nothing happens for an unknown or placed piece, or while another piece is held.
    if (!piece || piece->mPlaced || mHeld != kNone)
        return set;
    // mHeld is set before the loop so that Overlaps skips the lifted piece and it cannot stop
    // others from snapping.
    mHeld = index;
    // The held piece is carried upright, which matches MoveHeld's clamp on the unrotated half
    // size.
    piece->mShape->SetRotation(0);
    if (!mLayout.mTakeSetsOthers)
        return set;
    // With mTakeSetsOthers, every other piece that passes CanSnap is set on its target and its
    // index returned to the caller.
    for (const auto &other : mPieces)
        if (other.get() != piece && CanSnap(other->mIndex)) {
            SetPlaced(*other);
            set.push_back(other->mIndex);
        }
    return set;
}

void PicturePlacingBoard::MoveHeld(float x, float y) {
    const Piece *piece = Find(mHeld);
    if (!piece)
        return;
    const float halfWidth = piece->mShape->GetHalfWidth(), halfHeight = piece->mShape->GetHalfHeight();
    // Keeps the unrotated half-size box between mLeft and mRight and between 0 and mBottom. With
    // mRight 1000 and a half width of 50, x 980 becomes 950.
    if (x + halfWidth > mLayout.mRight)
        x = mLayout.mRight - halfWidth;
    else if (x - halfWidth < mLayout.mLeft)
        x = mLayout.mLeft + halfWidth;
    if (y - halfHeight < 0)
        y = halfHeight;
    else if (y + halfHeight > mLayout.mBottom)
        y = mLayout.mBottom - halfHeight;
    piece->mShape->SetPos(x, y);
}

PicturePlacingBoard::Drop PicturePlacingBoard::DropHeld() {
    Piece *piece = Find(mHeld);
    // The hold ends before the snap test, so Overlaps treats no piece as held.
    mHeld = kNone;
    if (!piece)
        return Drop::kNothingHeld;
    // Every drop lifts the piece to the top of the stack, whether it snaps or not.
    MoveToTop(piece->mIndex);
    if (CanSnap(piece->mIndex)) {
        SetPlaced(*piece);
        // kSolved comes only when this drop places the last loose piece.
        return AllPlaced() ? Drop::kSolved : Drop::kPlaced;
    }
    if (mLayout.mLooseTurnsBack) {
        // The piece is turned back before being pushed inside, because the corners
        // KeepInsideBounds measures depend on the angle.
        piece->mShape->SetRotation(GetStartAngle(piece->mIndex));
        KeepInsideBounds(*piece);
    }
    return Drop::kLoose;
}

// Puts every piece on its target, upright. The stacking order is left as it is.
void PicturePlacingBoard::Skip() {
    mHeld = kNone;
    for (const auto &piece : mPieces)
        SetPlaced(*piece);
}

void PicturePlacingBoard::Reset() {
    for (const auto &piece : mPieces) {
        const FPoint start = GetStart(piece->mIndex);
        SetLoose(*piece, start.mX, start.mY);
    }
}

bool PicturePlacingBoard::CanSnap(int index) const {
    const Piece *piece = Find(index);
    if (!piece)
        return false;
    // Straight-line distance from the shape's centre to the target. The piece snaps only when this
    // is within kSnapDistance and no loose, unheld piece overlaps it.
    const float distance =
        Distance2D(piece->mShape->GetX(), piece->mShape->GetY(), piece->mTarget.mX, piece->mTarget.mY);
    return distance <= kSnapDistance && !Overlaps(index);
}

bool PicturePlacingBoard::Overlaps(int index) const {
    const Piece *piece = Find(index);
    if (!piece)
        return false;
    const std::vector<FPoint> corners = Corners(*piece);
    for (const auto &other : mPieces) {
        // Placed pieces and the held piece never block.
        if (other.get() == piece || other->mPlaced || other->mIndex == mHeld)
            continue;
        // A corner of this piece's polygon that lies inside another piece's hit test counts as an
        // overlap.
        for (const FPoint &corner : corners)
            if (other->mShape->ContainsPoint(corner.mX, corner.mY))
                return true;
        // With mTwoWayOverlap the test also runs the other way, checking the other piece's corners
        // against this one.
        if (!mLayout.mTwoWayOverlap)
            continue;
        for (const FPoint &corner : Corners(*other))
            if (piece->mShape->ContainsPoint(corner.mX, corner.mY))
                return true;
    }
    return false;
}

bool PicturePlacingBoard::HasPiece(int index) const { return Find(index) != nullptr; }

bool PicturePlacingBoard::IsPlaced(int index) const {
    const Piece *piece = Find(index);
    return piece && piece->mPlaced;
}

bool PicturePlacingBoard::AllPlaced() const {
    // An empty board never counts as all placed.
    return !mPieces.empty() &&
           std::all_of(mPieces.begin(), mPieces.end(), [](const auto &piece) { return piece->mPlaced; });
}

FPoint PicturePlacingBoard::GetPos(int index) const {
    const Piece *piece = Find(index);
    // An unknown index gives a default FPoint here, and 0 from GetAngle.
    return piece ? FPoint(piece->mShape->GetX(), piece->mShape->GetY()) : FPoint();
}

float PicturePlacingBoard::GetAngle(int index) const {
    const Piece *piece = Find(index);
    return piece ? piece->mShape->GetRotation() : 0;
}

FPoint PicturePlacingBoard::GetTarget(int index) const {
    const Piece *piece = Find(index);
    return piece ? piece->mTarget : FPoint();
}

FPoint PicturePlacingBoard::GetStart(int index) const {
    // Reads the layout only, so it answers for any index in range even if that piece was never
    // added.
    if (index < 0 || index >= int(mLayout.mPieces.size()))
        return FPoint();
    const PieceLayout &start = mLayout.mPieces[size_t(index)];
    return FPoint(start.mStartX, start.mStartY);
}

float PicturePlacingBoard::GetStartAngle(int index) const {
    return index < 0 || index >= int(mLayout.mPieces.size()) ? 0 : mLayout.mPieces[size_t(index)].mStartAngle;
}

void PicturePlacingBoard::Save() const {
    for (const auto &piece : mPieces) {
        const int index = piece->mIndex;
        // A placed piece's position is written too, though Load does not read it back for a placed
        // piece.
        SetSceneBool(Key("IsPicture%dWin", index), piece->mPlaced);
        SetSceneFloat(Key("Picture%dPosX", index), piece->mShape->GetX());
        SetSceneFloat(Key("Picture%dPosY", index), piece->mShape->GetY());
    }
    // Every slot is written, so that no entry of an older, longer order is read back.
    for (size_t n = 0; n < mLayout.mPieces.size(); ++n)
        SetSceneInt(Key("Order%dPicture", int(n)), n < mOrder.size() ? mOrder[n] : kNone);
}

void PicturePlacingBoard::Load() {
    // A hold does not survive loading.
    mHeld = kNone;
    for (const auto &piece : mPieces) {
        const int index = piece->mIndex;
        const FPoint start = GetStart(index);
        // The placed flag wins, and the stored position is then not read. Otherwise a missing
        // position falls back to the layout start.
        if (GetSceneBool(Key("IsPicture%dWin", index), false))
            SetPlaced(*piece);
        else
            SetLoose(*piece, GetSceneFloat(Key("Picture%dPosX", index), start.mX),
                     GetSceneFloat(Key("Picture%dPosY", index), start.mY));
    }
    // An entry never written reads as kUnset; one written but naming no piece, or one named before, is skipped.
    constexpr int kUnset = -1000000;
    // kUnset lies outside any index these layouts have, so it marks a key that was never written.
    std::vector<int> order;
    std::string skipped;
    for (size_t n = 0; n < mLayout.mPieces.size(); ++n) {
        const int index = GetSceneInt(Key("Order%dPicture", int(n)), kUnset);
        if (index == kUnset)
            continue;
        // Indices naming no added piece, and repeats, are collected into a single log line.
        if (!HasPiece(index) || std::find(order.begin(), order.end(), index) != order.end()) {
            skipped += FormatString(skipped.empty() ? "%d" : ", %d", index);
            continue;
        }
        order.push_back(index);
    }
    if (!skipped.empty())
        KitLog::write("PicturePlacingBoard: stacking entries %s of \"%s\" name no piece of the board; skipped",
                      skipped.c_str(), NarrowString(GetScenePrefix()).c_str());
    // Pieces the stored order leaves out keep the first order, below the others.
    mOrder.clear();
    // Layout order {0, 1, 2} with stored {2, 0} gives {1, 2, 0}: piece 1 stays at the bottom and
    // piece 0 ends on top.
    for (int index : mLayout.mOrder)
        if (HasPiece(index) && std::find(order.begin(), order.end(), index) == order.end())
            mOrder.push_back(index);
    mOrder.insert(mOrder.end(), order.begin(), order.end());
}

// The const method can hand out a mutable Piece because mPieces holds unique_ptr, and get()
// returns a plain pointer.
PicturePlacingBoard::Piece *PicturePlacingBoard::Find(int index) const {
    for (const auto &piece : mPieces)
        if (piece->mIndex == index)
            return piece.get();
    return nullptr;
}

void PicturePlacingBoard::SetPlaced(Piece &piece) {
    piece.mPlaced = true;
    // A placed piece sits exactly on its target, upright.
    piece.mShape->SetPos(piece.mTarget.mX, piece.mTarget.mY);
    piece.mShape->SetRotation(0);
}

// Clears the placed flag and restores the start angle, wherever the piece is put.
void PicturePlacingBoard::SetLoose(Piece &piece, float x, float y) {
    piece.mPlaced = false;
    piece.mShape->SetPos(x, y);
    piece.mShape->SetRotation(GetStartAngle(piece.mIndex));
}

std::vector<FPoint> PicturePlacingBoard::Corners(const Piece &piece) const {
    std::vector<FPoint> corners;
    // Each hit-polygon point is mapped through the shape's LocalToScreen. These are the points
    // that Overlaps and KeepInsideBounds test.
    for (const auto &[localX, localY] : piece.mShape->GetHitPolygon()) {
        FPoint corner;
        piece.mShape->LocalToScreen(localX, localY, corner.mX, corner.mY);
        corners.push_back(corner);
    }
    return corners;
}

// Shifts the piece just far enough to bring its corners' bounding box inside the layout: minX 100
// against mLeft 125 gives dx 25. Left and top are checked before right and bottom, so a box too
// wide or too tall is aligned to the left or top edge.
void PicturePlacingBoard::KeepInsideBounds(Piece &piece) {
    const std::vector<FPoint> corners = Corners(piece);
    // A shape with no polygon is left where it is.
    if (corners.empty())
        return;
    float minX = corners[0].mX, maxX = minX, minY = corners[0].mY, maxY = minY;
    for (const FPoint &corner : corners) {
        minX = std::min(minX, corner.mX);
        maxX = std::max(maxX, corner.mX);
        minY = std::min(minY, corner.mY);
        maxY = std::max(maxY, corner.mY);
    }
    float dx = 0, dy = 0;
    if (minX < mLayout.mLeft)
        dx = mLayout.mLeft - minX;
    else if (maxX > mLayout.mRight)
        dx = mLayout.mRight - maxX;
    if (minY < 0)
        dy = -minY;
    else if (maxY > mLayout.mBottom)
        dy = mLayout.mBottom - maxY;
    piece.mShape->SetPos(piece.mShape->GetX() + dx, piece.mShape->GetY() + dy);
}

void PicturePlacingBoard::MoveToTop(int index) {
    // std::erase removes every copy of the index, so it ends up once, at the end, which is the
    // top.
    std::erase(mOrder, index);
    mOrder.push_back(index);
}

}  // namespace Vesk
