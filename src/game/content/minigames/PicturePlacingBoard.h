// Pictures put in place by hand, without drawing: each piece has a target, a start place and tilt, a hit polygon
// (half-size units) and a size. A piece is taken (upright, following the mouse within the bounds) and dropped;
// dropped within 15 units of its target with no loose piece overlapping it, it snaps there and stays. A stacking
// order (piece indices, bottom first) records which lies on top. The pieces are kept as the scene entries
// "IsPicture%dWin", "Picture%dPosX", "Picture%dPosY" and "Order%dPicture".
#pragma once

#include <memory>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class BaseGameObj;

class PicturePlacingBoard {
public:
    static constexpr float kSnapDistance = 15;
    static constexpr int kNone = -1;

    struct PieceLayout {
        float mStartX, mStartY;
        float mStartAngle;  // degrees, while loose
        const char *mPolygon;
    };
    struct Layout {
        std::vector<PieceLayout> mPieces;  // by index
        std::vector<int> mOrder;           // the first stacking order, bottom first
        float mLeft, mRight, mBottom;      // play bounds; the top is 0
        bool mTwoWayOverlap;               // the other piece's vertices count too
        bool mTakeSetsOthers;              // a take sets every other piece that can snap now
        bool mLooseTurnsBack;              // a loose drop takes the start tilt and is pushed inside the bounds
    };

    enum class Drop { kNothingHeld, kLoose, kPlaced, kSolved };

    // The wall of nine portraits and the floor mosaic of thirteen pieces.
    static const Layout &Portraits();
    static const Layout &Mosaic();

    explicit PicturePlacingBoard(const Layout &layout);
    ~PicturePlacingBoard();

    // A piece of the description: its target and size; it lies at its start place and tilt. False for an index
    // the layout does not know.
    bool AddPiece(int index, float targetX, float targetY, float width, float height);

    // Moves.
    // The piece is held upright; returns the other pieces that the take set on their targets.
    std::vector<int> Take(int index);
    // The held piece's centre to the point, its upright box kept inside the bounds.
    void MoveHeld(float x, float y);
    // The held piece is let go where it is and goes on top of the stacking order.
    Drop DropHeld();
    // Every piece placed on its target, upright, none held.
    void Skip();
    // Every piece loose at its start place and tilt; the held piece stays held and the order stays.
    void Reset();

    // Rules.
    bool CanSnap(int index) const;
    bool Overlaps(int index) const;

    // State.
    const Layout &GetLayout() const { return mLayout; }
    int GetCount() const { return int(mPieces.size()); }
    bool HasPiece(int index) const;
    int GetHeld() const { return mHeld; }
    bool IsPlaced(int index) const;
    bool AllPlaced() const;
    FPoint GetPos(int index) const;
    float GetAngle(int index) const;
    FPoint GetTarget(int index) const;
    FPoint GetStart(int index) const;
    float GetStartAngle(int index) const;
    const std::vector<int> &GetOrder() const { return mOrder; }

    void Save() const;
    // A piece without stored entries lies at its start. Stacking entries that name no piece, or one named
    // before, are skipped with one log line; the pieces the entries leave out keep the first order, below.
    void Load();

private:
    struct Piece;

    Piece *Find(int index) const;
    void SetPlaced(Piece &piece);
    void SetLoose(Piece &piece, float x, float y);
    // The piece's polygon in scene points.
    std::vector<FPoint> Corners(const Piece &piece) const;
    void KeepInsideBounds(Piece &piece);
    void MoveToTop(int index);

    const Layout &mLayout;
    std::vector<std::unique_ptr<Piece>> mPieces;  // in the order added
    std::vector<int> mOrder;
    int mHeld = kNone;
};

}  // namespace Vesk
