// The diamond trap's beams without a scene: the start layout's three straight beams, the winning layout, a back
// met, a source met, two reflectors of a kind, the corner relays, a beam leaving the board, the dragged mirror
// passed through, the receivers coloured afresh on every rebuild, the depth of a beam ending on a back, and the
// segment geometry.
#include <gtest/gtest.h>

#include <optional>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/DiamondTrapLayout.h"
#include "game/content/minigames/DiamondTrapRays.h"
#include "player/GameState.h"

namespace DiamondTrapRaysTests {

using namespace Vesk;

namespace {

using Layout = DiamondTrapLayout;
using Rays = DiamondTrapRays;
using Cell = Layout::Cell;
constexpr int kRed = Rays::kRed, kGreen = Rays::kGreen, kBlue = Rays::kBlue, kNone = Rays::kNoColour;
constexpr int kTop = Layout::kTopReceiver, kMiddle = Layout::kMiddleReceiver, kBottom = Layout::kBottomReceiver;

// Movable mirrors by kind: 0 is kind 0, 1 kind 1, 4 and 5 kind 3, 6 kind 2.
struct Placed {
    int mMirror;
    Cell mCell;
};
// Red up into row 1 and the top receiver, green up into row 2 and the middle one, blue down column 3 and along
// row 4 through the bottom relay.
const std::vector<Placed> kWinning = {{1, {3, 1}}, {6, {3, 4}}, {4, {4, 2}}, {0, {4, 1}}, {5, {5, 3}}, {2, {5, 2}}};

class DiamondTrapRaysTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH3-Secret-room-DiamondTrapMG"); }

    // The start layout with the mirrors moved, loaded.
    static Layout LayoutWith(const std::vector<Placed> &placed) {
        Layout().Save();
        for (const Placed &p : placed) {
            SetSceneInt(WidenString(FormatString("x_ChipPos_%d", p.mMirror)), p.mCell.mColumn);
            SetSceneInt(WidenString(FormatString("y_ChipPos_%d", p.mMirror)), p.mCell.mRow);
        }
        Layout layout;
        EXPECT_TRUE(layout.Load());
        return layout;
    }
    static Rays Built(const Layout &layout) {
        Rays rays;
        rays.RebuildRays(layout);
        return rays;
    }
    static std::optional<Rays::Ray> RayOf(const Rays &rays, int startId, int endId) {
        for (const Rays::Ray &ray : rays.GetRays())
            if (ray.mStartId == startId && ray.mEndId == endId)
                return ray;
        return std::nullopt;
    }
    static std::vector<std::pair<int, int>> Ids(const Rays &rays) {
        std::vector<std::pair<int, int>> ids;
        for (const Rays::Ray &ray : rays.GetRays())
            ids.emplace_back(ray.mStartId, ray.mEndId);
        return ids;
    }
    static std::vector<int> Receivers(const Rays &rays) {
        return {rays.GetColour(kTop), rays.GetColour(kMiddle), rays.GetColour(kBottom)};
    }
    static FPoint Centre(int column, int row) { return Layout::GetCellPos(column, row); }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(DiamondTrapRaysTest, TheStartLayoutSendsEachBeamStraightIntoAReceiverAndDoesNotWin) {
    const Layout layout;
    const Rays rays = Built(layout);
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kBlue, kRed, kGreen}));
    EXPECT_FALSE(rays.CheckWin());
    struct Case {
        int source, receiver, colour;
    };
    const Case cases[] = {{Layout::kBlueSource, kTop, kBlue},
                          {Layout::kGreenSource, kBottom, kGreen},
                          {Layout::kRedSource, kMiddle, kRed}};
    ASSERT_EQ(rays.GetRays().size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case &c = cases[k];
        SCOPED_TRACE(c.source);
        const Rays::Ray &ray = rays.GetRays()[k];  // in the order of the passes
        EXPECT_EQ(ray.mStartId, c.source);
        EXPECT_EQ(ray.mEndId, c.receiver);
        EXPECT_EQ(ray.mColour, c.colour);
        EXPECT_EQ(ray.mStart, Layout::GetCellPos(Layout::StartOf(c.source)));
        EXPECT_EQ(ray.mEnd, layout.GetPos(c.receiver));  // a source's beam ends on the receiver itself
        EXPECT_EQ(ray.mDirection, Rays::kRightwards);
        EXPECT_EQ(ray.mLayer, 10);
        EXPECT_EQ(rays.GetGlow(c.source), Rays::kGlowHidden);
        EXPECT_EQ(rays.GetGlow(c.receiver), Rays::kGlowHidden);
    }
    for (int mirror = 0; mirror < Layout::kMirrors; ++mirror) {
        EXPECT_EQ(rays.GetLayers(mirror).mGlow, 8) << mirror;
        EXPECT_EQ(rays.GetLayers(mirror).mMirror, 10) << mirror;
        EXPECT_EQ(rays.GetLayers(mirror).mPatch, 9) << mirror;
    }
}

TEST_F(DiamondTrapRaysTest, TheWinningLayoutBendsEveryBeamIntoItsReceiver) {
    const Rays rays = Built(LayoutWith(kWinning));
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kRed, kGreen, kBlue}));
    EXPECT_TRUE(rays.CheckWin());
    struct Case {
        int from, to, colour, direction;
    };
    const Case cases[] = {
        {Layout::kBlueSource, 1, kBlue, Rays::kRightwards},   {1, 6, kBlue, Rays::kDownwards},
        {6, Layout::kBottomRelay, kBlue, Rays::kRightwards},  {Layout::kBottomRelay, -1, kBlue, Rays::kRightwards},
        {Layout::kGreenSource, 5, kGreen, Rays::kRightwards}, {5, 2, kGreen, Rays::kUpwards},
        {2, kMiddle, kGreen, Rays::kRightwards},              {Layout::kRedSource, 4, kRed, Rays::kRightwards},
        {4, 0, kRed, Rays::kUpwards},                         {0, kTop, kRed, Rays::kRightwards},
    };
    EXPECT_EQ(rays.GetRays().size(), std::size(cases));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        const std::optional<Rays::Ray> ray = RayOf(rays, c.from, c.to);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->mColour, c.colour);
        EXPECT_EQ(ray->mDirection, c.direction);
        if (c.from != Layout::kBottomRelay && !Layout::IsSource(c.from)) {
            EXPECT_EQ(rays.GetGlow(c.from), c.colour);
        }
    }
    // Into a receiver past its cell; from the relay diagonally into the bottom receiver.
    EXPECT_EQ(RayOf(rays, 0, kTop)->mEnd, FPoint(1057 + 90, 227));
    EXPECT_EQ(RayOf(rays, Layout::kBottomRelay, -1)->mStart, FPoint(964.71f + 10, 572 - 5));
    EXPECT_EQ(RayOf(rays, Layout::kBottomRelay, -1)->mEnd, FPoint(1130 - 15, 453 + 20));
    // The red pass is the last: its links are the ones left.
    EXPECT_EQ(rays.GetNext(Layout::kRedSource), 4);
    EXPECT_EQ(rays.GetNext(4), 0);
    EXPECT_EQ(rays.GetPrevious(0), 4);
    EXPECT_EQ(rays.GetNext(0), kTop);
}

TEST_F(DiamondTrapRaysTest, AReflectorTurnsABeamMeetingItsFaceAndEndsOneMeetingItsBack) {
    // The blue beam brought to the reflector from each side by helpers of other kinds.
    const std::vector<Placed> fromBelow = {{5, {4, 1}}};           // kind 3 turns it up
    const std::vector<Placed> fromAbove = {{1, {4, 1}}};           // kind 1 turns it down
    const std::vector<Placed> fromRight = {{4, {4, 1}}, {1, {4, 0}}};  // up, then left
    struct Case {
        const char *what;
        std::vector<Placed> helpers;
        Placed reflector;
        std::optional<int> out;  // the direction of the beam leaving it; none: its back
    };
    const Case cases[] = {
        {"kind 0 from the left", {}, {0, {4, 1}}, std::nullopt},
        {"kind 1 from the left", {}, {1, {4, 1}}, Rays::kDownwards},
        {"kind 2 from the left", {}, {6, {4, 1}}, std::nullopt},
        {"kind 3 from the left", {}, {4, {4, 1}}, Rays::kUpwards},
        {"kind 0 from below", fromBelow, {0, {4, 0}}, Rays::kRightwards},
        {"kind 1 from below", fromBelow, {1, {4, 0}}, Rays::kLeftwards},
        {"kind 2 from below", fromBelow, {6, {4, 0}}, std::nullopt},
        {"kind 0 from above", fromAbove, {0, {4, 4}}, std::nullopt},
        {"kind 2 from above", fromAbove, {6, {4, 4}}, Rays::kRightwards},
        {"kind 3 from above", fromAbove, {4, {4, 4}}, Rays::kLeftwards},
        {"kind 0 from the right", fromRight, {0, {3, 0}}, Rays::kDownwards},
        {"kind 2 from the right", fromRight, {6, {3, 0}}, Rays::kUpwards},
        {"kind 3 from the right", fromRight, {5, {3, 0}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Placed> placed = c.helpers;
        placed.push_back(c.reflector);
        const Rays rays = Built(LayoutWith(placed));
        const int mirror = c.reflector.mMirror;
        const int before = c.helpers.empty() ? Layout::kBlueSource : c.helpers.back().mMirror;
        // The beam is drawn up to the reflector's cell either way.
        const std::optional<Rays::Ray> in = RayOf(rays, before, mirror);
        ASSERT_TRUE(in);
        EXPECT_EQ(in->mEnd, Centre(c.reflector.mCell.mColumn, c.reflector.mCell.mRow));
        EXPECT_EQ(rays.IsLit(mirror), c.out.has_value());
        EXPECT_EQ(rays.GetGlow(mirror), c.out ? kBlue : Rays::kGlowHidden);
        const Rays::Ray *out = nullptr;
        for (const Rays::Ray &ray : rays.GetRays())
            if (ray.mStartId == mirror && !out)
                out = &ray;
        if (!c.out) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->mDirection, *c.out);
        EXPECT_EQ(out->mColour, kBlue);
    }
}

TEST_F(DiamondTrapRaysTest, ABeamWithNothingInItsWayLeavesTheBoard) {
    const Rays rays = Built(LayoutWith({{4, {4, 1}}}));
    const std::optional<Rays::Ray> out = RayOf(rays, 4, -1);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->mStart, Centre(4, 1));
    EXPECT_EQ(out->mEnd, FPoint(Centre(4, 1).mX, Centre(4, 1).mY - 720));
    EXPECT_NEAR(out->mAngle, 90 * 3.14159265f / 3.14f, 1e-3f);
    // Nothing reaches the top receiver this time.
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kNone, kRed, kGreen}));
}

TEST_F(DiamondTrapRaysTest, ABeamIntoAnotherSourceEndsOnThatSource) {
    // Red: up column 3, left along row 0, down column 2 into the blue source.
    const Rays rays = Built(LayoutWith({{4, {3, 2}}, {1, {3, 0}}, {0, {2, 0}}}));
    const std::optional<Rays::Ray> last = RayOf(rays, 0, Layout::kBlueSource);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->mColour, kRed);
    EXPECT_EQ(last->mEnd, Centre(2, 1));
    EXPECT_EQ(last->mDirection, Rays::kDownwards);
    EXPECT_EQ(rays.GetNext(0), Layout::kBlueSource);
    EXPECT_EQ(rays.GetGlow(Layout::kBlueSource), Rays::kGlowHidden);
    // The blue source still sends its own beam, and nothing goes on in red.
    EXPECT_EQ(RayOf(rays, Layout::kBlueSource, kTop)->mColour, kBlue);
    for (const Rays::Ray &ray : rays.GetRays())
        EXPECT_FALSE(ray.mStartId == Layout::kBlueSource && ray.mColour == kRed);
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kBlue, kNone, kGreen}));
}

TEST_F(DiamondTrapRaysTest, TwoReflectorsOfAKindInARowEndTheBeamOnTheSecond) {
    // Kind 3 turns blue up into another kind 3.
    const Rays rays = Built(LayoutWith({{4, {4, 1}}, {5, {4, 0}}}));
    const std::optional<Rays::Ray> last = RayOf(rays, 4, 5);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->mEnd, Centre(4, 0));
    for (const Rays::Ray &ray : rays.GetRays())
        EXPECT_NE(ray.mStartId, 5);
    EXPECT_EQ(rays.GetGlow(4), kBlue);
    EXPECT_EQ(rays.GetGlow(5), Rays::kGlowHidden);
    EXPECT_EQ(rays.GetColour(kTop), kNone);
}

TEST_F(DiamondTrapRaysTest, TheCornerRelaysPassRowsZeroAndFourIntoTheirReceivers) {
    struct Case {
        const char *what;
        std::vector<Placed> placed;
        int relay, receiver;
        FPoint from, to;
    };
    const Case cases[] = {
        // Red up column 3 and along row 0; the blue beam reaches the top receiver first, red comes later.
        {"top", {{4, {3, 2}}, {0, {3, 0}}}, Layout::kTopRelay, kTop, {951.53f + 10, 103 + 10}, {1130 - 10, 227 - 20}},
        // Red down column 3 and along row 4; green gets to the bottom receiver straight first.
        {"bottom",
         {{1, {3, 2}}, {6, {3, 4}}},
         Layout::kBottomRelay,
         kBottom,
         {964.71f + 10, 572 - 5},
         {1130 - 15, 453 + 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Rays rays = Built(LayoutWith(c.placed));
        EXPECT_EQ(rays.GetColour(c.receiver), kRed);
        EXPECT_EQ(rays.GetColour(kMiddle), kNone);
        const std::optional<Rays::Ray> diagonal = RayOf(rays, c.relay, -1);
        ASSERT_TRUE(diagonal);
        EXPECT_EQ(diagonal->mColour, kRed);
        EXPECT_EQ(diagonal->mStart, c.from);
        EXPECT_EQ(diagonal->mEnd, c.to);
        EXPECT_EQ(rays.GetGlow(c.relay), kRed);
        EXPECT_EQ(rays.GetLayers(c.relay).mGlow, 5);
        EXPECT_EQ(rays.GetLayers(c.relay).mMirror, 10);
    }
}

TEST_F(DiamondTrapRaysTest, TheReceiversTakeOnlyTheColoursOfTheLayoutAsItStands) {
    // Colours gathered over earlier layouts never win: each rebuild starts the receivers colourless.
    Rays rays;
    Layout layout = LayoutWith({{4, {4, 2}}, {0, {4, 1}}});  // red up into the top receiver
    rays.RebuildRays(layout);
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kRed, kNone, kGreen}));
    layout = LayoutWith({{5, {5, 3}}, {2, {5, 2}}});  // green up into the middle one
    rays.RebuildRays(layout);
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kBlue, kGreen, kNone}));
    layout = LayoutWith({{1, {3, 1}}, {6, {3, 4}}, {5, {5, 3}}, {2, {5, 2}}});  // blue through the bottom relay
    rays.RebuildRays(layout);
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kNone, kGreen, kBlue}));
    EXPECT_FALSE(rays.CheckWin());
    // The skip's colours hold until the next rebuild.
    EXPECT_TRUE(rays.ForceSolve());
    EXPECT_EQ(Receivers(rays), (std::vector<int>{kRed, kGreen, kBlue}));
    rays.RebuildRays(Layout());
    EXPECT_FALSE(rays.CheckWin());
}

TEST_F(DiamondTrapRaysTest, TheMirrorBeingDraggedIsPassedThrough) {
    Layout layout = LayoutWith({{0, {4, 1}}});  // blue ends on its back
    ASSERT_EQ(Built(layout).GetColour(kTop), kNone);
    const FPoint at = layout.GetPos(0);
    ASSERT_TRUE(layout.Take(0, at.mX, at.mY + 5));
    Rays rays = Built(layout);
    EXPECT_EQ(rays.GetColour(kTop), kBlue);
    EXPECT_EQ(Ids(rays).front(), std::make_pair(int(Layout::kBlueSource), int(kTop)));
    // Let go of the button without a drop: the mirror is back in the way.
    layout.StopDragging();
    rays.RebuildRays(layout);
    EXPECT_EQ(rays.GetColour(kTop), kNone);
}

TEST_F(DiamondTrapRaysTest, ABeamEndingOnABackGoesBehindItAndItsSenderInFront) {
    struct Case {
        const char *what;
        std::vector<Placed> placed;
        int sender, back;
        Rays::Layers senderLayers, backLayers;  // glow, mirror, patch
    };
    const Case cases[] = {
        {"kind 0 met from the left", {{0, {4, 1}}}, Layout::kBlueSource, 0, {5, 13, 8}, {8, 10, 9}},
        {"kind 3 met from the right", {{4, {4, 1}}, {1, {4, 0}}, {5, {3, 0}}}, 1, 5, {7, 13, 8}, {8, 10, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Rays rays = Built(LayoutWith(c.placed));
        for (const Rays::Ray &ray : rays.GetRays()) {
            const bool ontoBack = ray.mStartId == c.sender && ray.mEndId == c.back;
            EXPECT_EQ(ray.mLayer, ontoBack ? 12 : 10) << ray.mStartId << " to " << ray.mEndId;
        }
        ASSERT_TRUE(RayOf(rays, c.sender, c.back));
        const Rays::Layers &sender = rays.GetLayers(c.sender);
        const Rays::Layers &back = rays.GetLayers(c.back);
        EXPECT_EQ(sender.mGlow, c.senderLayers.mGlow);
        EXPECT_EQ(sender.mMirror, c.senderLayers.mMirror);
        EXPECT_EQ(sender.mPatch, c.senderLayers.mPatch);
        EXPECT_EQ(back.mGlow, c.backLayers.mGlow);
        EXPECT_EQ(back.mMirror, c.backLayers.mMirror);
        EXPECT_EQ(back.mPatch, c.backLayers.mPatch);
    }
}

TEST_F(DiamondTrapRaysTest, ASegmentsAngleAndDirectionFollowItsEnds) {
    const float k = 3.14159265f / 3.14f;  // 3.14 stands for pi
    struct Case {
        const char *what;
        FPoint to;
        float angle;
        int direction;
    };
    const Case cases[] = {
        {"right", {100, 0}, 0, Rays::kRightwards},
        {"left", {-100, 0}, 0, Rays::kLeftwards},
        {"down", {0, 100}, 90 * k, Rays::kDownwards},
        {"up", {0, -100}, 90 * k, Rays::kUpwards},
        {"down and right", {100, 100}, 45 * k, Rays::kRightwards},
        {"down and left", {-100, 100}, -45 * k, Rays::kLeftwards},
        {"up and left", {-100, -100}, 45 * k, Rays::kLeftwards},
        {"up and right", {100, -100}, -45 * k, Rays::kRightwards},
        {"nowhere", {0, 0}, 0, Rays::kDownwards},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Rays::AngleOf({0, 0}, c.to), c.angle, 1e-3f);
        EXPECT_EQ(Rays::DirectionOf({0, 0}, c.to), c.direction);
    }
}

}  // namespace DiamondTrapRaysTests
