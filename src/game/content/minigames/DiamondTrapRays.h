// The diamond trap's beams without drawing. Each source's beam steps from cell to cell across a layout; a
// reflector met on its face turns it by its kind, one met on its back ends it, as do a source and a second
// reflector of the same kind in a row; the corner relays pass row 0 and row 4 diagonally into the top and bottom
// receivers. The picture is rebuilt from nothing on every change: the beams' segments, which mirrors glow in
// which colour, the receivers' colours, and the render layers that put a beam behind the back it hits.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/FPoint.h"
#include "game/content/minigames/DiamondTrapLayout.h"

namespace Vesk {

class DiamondTrapRays {
public:
    enum Colour { kRed = 0, kGreen = 1, kBlue = 2, kNoColour = 3 };
    // A mirror's glow while hidden; otherwise its glow shows the colour it was lit with.
    static constexpr int kGlowHidden = -1;
    enum Direction { kRightwards = 0, kLeftwards = 1, kUpwards = 2, kDownwards = 3 };

    // One straight beam segment, in the order of adding; end id -1 for a beam that leaves the board or runs
    // from a corner relay into a receiver.
    struct Ray {
        int mColour = kNoColour;
        FPoint mStart, mEnd;
        int mStartId = -1, mEndId = -1;
        int mDirection = kRightwards;
        float mAngle = 0;  // degrees, the body's rotation
        int mLayer = 10;
    };
    struct Layers {
        int mGlow = 8, mMirror = 11, mPatch = 9;
    };

    // The body's rotation from one end to the other, in degrees, worked out with 3.14 for pi.
    static float AngleOf(FPoint from, FPoint to);
    static int DirectionOf(FPoint from, FPoint to);

    // Sources in their colours, every other mirror colourless, nothing linked or lit.
    DiamondTrapRays();

    // The whole picture again from the layout, the receivers colourless first; the dragged mirror is passed
    // through.
    void RebuildRays(const DiamondTrapLayout &layout);
    // Every segment gone, the rest kept: the win and a reset wipe the beams without a rebuild.
    void ClearRays() { mRays.clear(); }
    // Red, green and blue in the top, middle and bottom receivers.
    bool CheckWin() const;
    // The receivers take the winning colours; then CheckWin.
    bool ForceSolve();

    int GetColour(int mirror) const { return mColour[size_t(mirror)]; }
    int GetNext(int mirror) const { return mNext[size_t(mirror)]; }
    int GetPrevious(int mirror) const { return mPrevious[size_t(mirror)]; }
    bool IsLit(int mirror) const { return mLit[size_t(mirror)]; }
    int GetGlow(int mirror) const { return mGlow[size_t(mirror)]; }
    const Layers &GetLayers(int mirror) const { return mLayers[size_t(mirror)]; }
    const std::vector<Ray> &GetRays() const { return mRays; }

private:
    struct Step {
        int mDx = 0, mDy = 0;
        bool operator==(const Step &) const = default;
    };

    // Where the beam leaves the mirror in grid steps; (0, 0) when it stops there.
    Step GetOutDirection(int mirror) const;
    // Links, and colours other than the sources' and receivers', undone before each source's pass.
    void ResetLinks();
    void TraceChain(int source);
    void BuildRays(int source);
    // The segment beside the relay into its receiver, which takes the relay's colour.
    void RelayIntoReceiver(int relay);
    void AddRay(int colour, FPoint from, FPoint to, int startId, int endId);
    void LayerRays();
    // The mirror on the cell that the beam does not pass through; -1 when none.
    int MirrorAt(int column, int row, int except) const;
    void ShowGlow(int mirror, int colour) { mGlow[size_t(mirror)] = colour; }

    static constexpr int kMirrors = DiamondTrapLayout::kMirrors;
    const DiamondTrapLayout *mLayout = nullptr;  // during a rebuild only
    std::array<int, kMirrors> mColour{};
    std::array<int, kMirrors> mNext{};
    std::array<int, kMirrors> mPrevious{};
    std::array<bool, kMirrors> mLit{};
    std::array<int, kMirrors> mGlow{};
    std::array<Layers, kMirrors> mLayers{};
    std::vector<Ray> mRays;
};

}  // namespace Vesk
