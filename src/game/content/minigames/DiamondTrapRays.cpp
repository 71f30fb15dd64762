/*
 * Works out the diamond trap's beams from a layout in one RebuildRays call. Each source gets its
 * own pass, blue, green then red: ResetLinks clears the links, TraceChain follows the beam cell by
 * cell and records next and previous links and colours, and BuildRays turns those links into
 * segments and glows. Receiver colours and segments carry over between passes, so where two beams
 * meet the later pass wins. LayerRays then changes the render layers of segments that end on a
 * mirror's back. The layout pointer is set only during the rebuild, and every helper that reads it
 * runs inside it.
 */
#include "game/content/minigames/DiamondTrapRays.h"

#include <algorithm>
#include <cmath>

namespace Vesk {

namespace {

using Layout = DiamondTrapLayout;
using Rays = DiamondTrapRays;

// Blue first and red last: a mirror reached by two beams keeps the later one's colour.
constexpr int kPasses[] = {Layout::kBlueSource, Layout::kGreenSource, Layout::kRedSource};
// AngleOf turns the asin result from radians into degrees with this value.
constexpr float kPi = 3.14f;
constexpr float kLeaveLength = 720;    // a beam leaving the board, scene units
constexpr float kReceiverReach = 90;   // how far past its cell a beam runs into a receiver
// TraceChain stops stepping once a beam reaches this column, so to the right the last column is
// the furthest cell a beam is checked against.
constexpr int kLastColumn = Layout::kColumns - 1;

// A segment drawn in this direction ends on the back of a mirror of this kind.
bool ArrivesAtBack(int kind, int direction) {
    // Kinds 0 to 3 each have two directions of travel that hit their back, the same cases in which
    // GetOutDirection stops the beam: kind 0 turns leftwards and upwards beams, so rightwards and
    // downwards ones reach its back. Any other kind never counts.
    switch (kind) {
    case 0:
        return direction == Rays::kRightwards || direction == Rays::kDownwards;
    case 1:
        return direction == Rays::kLeftwards || direction == Rays::kDownwards;
    case 2:
        return direction == Rays::kRightwards || direction == Rays::kUpwards;
    case 3:
        return direction == Rays::kLeftwards || direction == Rays::kUpwards;
    default:
        return false;
    }
}

}  // namespace

float DiamondTrapRays::AngleOf(FPoint from, FPoint to) {
    const float length = std::hypot(to.mX - from.mX, to.mY - from.mY);
    if (length <= 0)
        return 0;
    // asin of the vertical share gives 0 to 90 degrees, and min keeps rounding above 1 out of
    // asin. The quadrant picks the sign: a segment from (0,0) to (10,10) or to (-10,-10) gives
    // about +45, and one to (-10,10) or (10,-10) gives about -45.
    const float angle = std::asin(std::min(1.0f, std::fabs(to.mY - from.mY) / length)) * 180 / kPi;
    if (to.mX >= from.mX && to.mY >= from.mY)
        return angle;
    if (to.mX <= from.mX && to.mY >= from.mY)
        return -angle;
    if (to.mX <= from.mX && to.mY <= from.mY)
        return angle;
    return -angle;
}

// The horizontal difference is tested first, so only a purely vertical segment counts as up or
// down, and two equal points count as downwards.
int DiamondTrapRays::DirectionOf(FPoint from, FPoint to) {
    if (to.mX < from.mX)
        return kLeftwards;
    if (to.mX > from.mX)
        return kRightwards;
    return to.mY < from.mY ? kUpwards : kDownwards;
}

DiamondTrapRays::DiamondTrapRays() {
    mColour.fill(kNoColour);
    mColour[Layout::kBlueSource] = kBlue;
    mColour[Layout::kRedSource] = kRed;
    mColour[Layout::kGreenSource] = kGreen;
    mNext.fill(Layout::kNone);
    mPrevious.fill(Layout::kNone);
    mGlow.fill(kGlowHidden);
}

void DiamondTrapRays::RebuildRays(const DiamondTrapLayout &layout) {
    mLayout = &layout;
    mGlow.fill(kGlowHidden);
    mRays.clear();
    // Every mirror's layers start again from glow 8, mirror 10 and patch 9 before
    // RelayIntoReceiver and LayerRays change some of them.
    mLayers.fill(Layers{8, 10, 9});
    // Only the beams of this layout colour a receiver.
    for (int receiver = Layout::kTopReceiver; receiver <= Layout::kBottomReceiver; ++receiver)
        mColour[size_t(receiver)] = kNoColour;
    // Receiver colours are not reset between passes, so the last pass to reach a receiver sets its
    // colour.
    for (int source : kPasses) {
        ResetLinks();
        TraceChain(source);
        BuildRays(source);
    }
    // Any glow that BuildRays gave the ids from the top receiver through the green source is
    // hidden again here.
    for (int mirror = Layout::kTopReceiver; mirror <= Layout::kGreenSource; ++mirror)
        mGlow[size_t(mirror)] = kGlowHidden;
    LayerRays();
    mLayout = nullptr;
}

bool DiamondTrapRays::CheckWin() const {
    return mColour[Layout::kTopReceiver] == kRed && mColour[Layout::kMiddleReceiver] == kGreen &&
           mColour[Layout::kBottomReceiver] == kBlue;
}

// CheckWin then reads the three values just written, so this returns true.
bool DiamondTrapRays::ForceSolve() {
    mColour[Layout::kTopReceiver] = kRed;
    mColour[Layout::kMiddleReceiver] = kGreen;
    mColour[Layout::kBottomReceiver] = kBlue;
    return CheckWin();
}

DiamondTrapRays::Step DiamondTrapRays::GetOutDirection(int mirror) const {
    // The incoming side comes from the last mirror, in id order, whose next link is this one. A
    // mirror with no previous link keeps a default-constructed point.
    FPoint from;
    if (GetPrevious(mirror) != Layout::kNone)
        for (int other = 0; other < kMirrors; ++other)
            if (GetNext(other) == mirror)
                from = Layout::GetCellPos(mLayout->GetCell(other));
    const FPoint at = Layout::GetCellPos(mLayout->GetCell(mirror));
    // Each kind turns a beam that arrives from two sides and stops all others, with y growing
    // downwards. For kind 0, a beam coming from its right leaves downwards as {0,1}, and one
    // coming from below leaves rightwards as {1,0}. Emitters always send their beam rightwards.
    switch (Layout::KindOf(mirror)) {
    case 0:
        if (from.mX > at.mX)
            return {0, 1};
        return from.mY > at.mY ? Step{1, 0} : Step{};
    case 1:
        if (from.mX < at.mX)
            return {0, 1};
        return from.mY > at.mY ? Step{-1, 0} : Step{};
    case 2:
        if (from.mX > at.mX)
            return {0, -1};
        return from.mY < at.mY ? Step{1, 0} : Step{};
    case 3:
        if (from.mX < at.mX)
            return {0, -1};
        return from.mY < at.mY ? Step{-1, 0} : Step{};
    case Layout::kEmitter:
        return {1, 0};
    default:
        return {};
    }
}

void DiamondTrapRays::ResetLinks() {
    mNext.fill(Layout::kNone);
    mPrevious.fill(Layout::kNone);
    for (int mirror = 0; mirror < kMirrors; ++mirror)
        if (!Layout::IsSource(mirror) && !Layout::IsReceiver(mirror))
            mColour[size_t(mirror)] = kNoColour;
}

void DiamondTrapRays::TraceChain(int source) {
    int mirror = source;
    // A chain visits each mirror once at most; the bound keeps a closed loop of mirrors from spinning.
    for (int hop = 0; hop < kMirrors; ++hop) {
        // When GetOutDirection gives (0,0), the beam stops on this mirror, which stays unlit, and
        // the chain ends.
        const Step out = GetOutDirection(mirror);
        if (out == Step{}) {
            mLit[size_t(mirror)] = false;
            return;
        }
        mLit[size_t(mirror)] = true;
        const Layout::Cell cell = mLayout->GetCell(mirror);
        int x = cell.mColumn, y = cell.mRow;
        // The beam steps cell by cell until it leaves the board or meets a mirror. A relay never
        // gets a next link, so its beam runs on to the board's edge and gives a previous link to
        // each mirror it passes that has none, but no colour.
        while (x >= 0 && x < kLastColumn && y >= 0 && y < Layout::kRows && GetNext(mirror) == Layout::kNone) {
            x += out.mDx;
            y += out.mDy;
            const int reached = MirrorAt(x, y, mirror);
            if (reached == Layout::kNone)
                continue;
            // A relay only ever leads into its receiver.
            if (!Layout::IsRelay(mirror)) {
                mNext[size_t(mirror)] = reached;
                // Sources keep their own colour even when another beam reaches them.
                if (!Layout::IsSource(reached))
                    mColour[size_t(reached)] = GetColour(mirror);
            }
            // Only the first beam to arrive becomes the previous link; later arrivals leave it
            // unchanged.
            if (GetPrevious(reached) == Layout::kNone)
                mPrevious[size_t(reached)] = mirror;
        }
        const int next = GetNext(mirror);
        // A next mirror of the same kind gets the colour but is not traced further, so the chain
        // ends there, just as it does at a source or when the beam met nothing.
        if (next == Layout::kNone || Layout::IsSource(next) || Layout::KindOf(next) == Layout::KindOf(mirror))
            return;
        mirror = next;
    }
}

void DiamondTrapRays::BuildRays(int source) {
    int mirror = source;
    for (int hop = 0; hop < kMirrors; ++hop) {
        if (IsLit(mirror))
            ShowGlow(mirror, GetColour(mirror));
        const FPoint centre = Layout::GetCellPos(mLayout->GetCell(mirror));
        const int next = GetNext(mirror);
        // A source's segment into a receiver ends on the receiver's layout position rather than on
        // its cell centre.
        if (Layout::IsSource(mirror)) {
            if (next != Layout::kNone)
                AddRay(GetColour(mirror), centre,
                       Layout::IsReceiver(next) ? mLayout->GetPos(next) : Layout::GetCellPos(mLayout->GetCell(next)),
                       mirror, next);
        } else if (next != Layout::kNone) {
            FPoint to = Layout::GetCellPos(mLayout->GetCell(next));
            // A mirror's segment into a receiver ends kReceiverReach units to the right of the
            // receiver's cell centre.
            if (Layout::IsReceiver(next))
                to.mX += kReceiverReach;
            AddRay(GetColour(mirror), centre, to, mirror, next);
            // This follows the same rule as TraceChain: the segment into a mirror of the same kind
            // is drawn, and then the walk stops.
            if (Layout::KindOf(next) == Layout::KindOf(mirror))
                return;
        } else {
            // With no next link, a relay draws its diagonal into its receiver, a lit mirror other
            // than a receiver sends its beam off the board, and anything else draws nothing; the
            // walk ends in every case.
            if (Layout::IsRelay(mirror))
                RelayIntoReceiver(mirror);
            else if (!Layout::IsReceiver(mirror) && IsLit(mirror)) {
                const Step out = GetOutDirection(mirror);
                AddRay(GetColour(mirror), centre,
                       {centre.mX + kLeaveLength * float(out.mDx), centre.mY + kLeaveLength * float(out.mDy)}, mirror,
                       Layout::kNone);
            }
            return;
        }
        mirror = next;
        // Sources block beams.
        if (mirror == Layout::kNone || Layout::IsSource(mirror))
            return;
    }
}

void DiamondTrapRays::RelayIntoReceiver(int relay) {
    // Any relay other than the top one is treated as the bottom relay.
    const bool top = relay == Layout::kTopRelay;
    const int receiver = top ? Layout::kTopReceiver : Layout::kBottomReceiver;
    const FPoint from = mLayout->GetPos(relay);
    const FPoint to = mLayout->GetPos(receiver);
    const int colour = GetColour(relay);
    // Fixed offsets place the diagonal's two ends beside the relay's and the receiver's positions.
    if (top)
        AddRay(colour, {from.mX + 10, from.mY + 10}, {to.mX - 10, to.mY - 20}, relay, Layout::kNone);
    else
        AddRay(colour, {from.mX + 10, from.mY - 5}, {to.mX - 15, to.mY + 20}, relay, Layout::kNone);
    // A colourless relay still removes its old segment through AddRay, but it leaves the
    // receiver's colour as it is.
    if (colour != kNoColour)
        mColour[size_t(receiver)] = colour;
    ShowGlow(relay, colour);
    Layers &layers = mLayers[size_t(relay)];
    // The layers were reset in RebuildRays, so the mirror layer is 10 here and the relay's glow
    // goes to 5.
    layers.mGlow = layers.mMirror - 5;
}

void DiamondTrapRays::AddRay(int colour, FPoint from, FPoint to, int startId, int endId) {
    // A segment between the same two ids, either way round, is replaced, so a later pass
    // overwrites an earlier colour. End id -1 matches every off-board or relay segment from the
    // same start.
    std::erase_if(mRays, [&](const Ray &ray) {
        return (ray.mStartId == startId && ray.mEndId == endId) || (ray.mStartId == endId && ray.mEndId == startId);
    });
    // An uncoloured segment only removes the old one.
    if (colour == kNoColour)
        return;
    Ray ray;
    ray.mColour = colour;
    ray.mStart = from;
    ray.mEnd = to;
    ray.mStartId = startId;
    ray.mEndId = endId;
    ray.mDirection = DirectionOf(from, to);
    ray.mAngle = AngleOf(from, to);
    mRays.push_back(ray);
}

void DiamondTrapRays::LayerRays() {
    for (Ray &ray : mRays) {
        if (ray.mEndId == Layout::kNone)
            continue;
        const int kind = Layout::KindOf(ray.mEndId);
        if (!ArrivesAtBack(kind, ray.mDirection))
            continue;
        // With default layers, the ray goes from layer 10 to 12. Its start mirror, at mirror layer
        // 10, becomes glow 5 (or 7 when the end is kind 3), mirror 13 and patch 8, and the end
        // mirror becomes glow 8, mirror 10 and patch 9. A start already changed by an earlier ray
        // is counted from its new mirror layer.
        ray.mLayer += 2;
        Layers &start = mLayers[size_t(ray.mStartId)];
        const int layer = start.mMirror;
        start = {kind == 3 ? layer - 3 : layer - 5, layer + 3, layer - 2};
        mLayers[size_t(ray.mEndId)] = {layer - 2, layer, layer - 1};
    }
}

// This returns the lowest id on the cell, and a mirror being dragged is never found.
int DiamondTrapRays::MirrorAt(int column, int row, int except) const {
    for (int mirror = 0; mirror < kMirrors; ++mirror)
        if (mirror != except && mLayout->GetCell(mirror) == Layout::Cell{column, row} && !mLayout->IsDragging(mirror))
            return mirror;
    return Layout::kNone;
}

}  // namespace Vesk
