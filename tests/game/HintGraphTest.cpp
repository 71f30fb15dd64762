// The scene graph: the transitions and default edges written at every game-scene construction, and the path
// finder over the registry's scene list.
#include "game/scenes/HintGraph.h"

#include <gtest/gtest.h>

#include "GuidanceFixture.h"

namespace HintGraphTests {

using namespace Vesk;

namespace {

// Each test starts from the registry's scene list with every transition added and the default
// edges open, in the same two calls a game-scene construction makes, so edge state set by a test
// is replaced by these defaults only when it calls both again.
class HintGraphTest : public Guidance::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        HintGraph::AddTransitions();
        HintGraph::OpenDefaultEdges();
    }
};

}  // namespace

// A forward transition has walk cursor 0 and a way back has cursor 2. Both way backs here share
// the point (770.88, 639), and a pair with no transition reads as point (0, 0) with cursor 0.
TEST_F(HintGraphTest, TransitionsHoldTheirPointsAndTheWaysBackThePointOfTheBackCursor) {
    struct Case {
        const wchar_t *from, *to;
        float x, y;
        int cursor;
    };
    const Case cases[] = {
        {L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop", 314.35f, 399, 0},      // the first row
        {L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street", 770.88f, 639, 2},      // its way back
        {L"CE-Wharf", L"CE-Wharf-CannonMG", 1006.12f, 197, 0},                   // the last row
        {L"CE-Alley", L"CE-DresdenMainSquare", 621.18f, 343, 0},                 // one way only
        {L"CE-DresdenMainSquare", L"CE-Alley", 279.794f, 400.5f, 0},             // one way only, its own row
        {L"CE-Alley", L"CE-Port", 770.88f, 639, 2},                              // way back of a later row
        {L"CH1-Victoria-Street", L"CH2-Bakery", 0, 0, 0},                        // no transition
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.from) + " -> " + NarrowString(c.to));
        // The point and the cursor are looked up separately by the same pair, so both must agree
        // on which row a pair names.
        const FPoint point = HintGraph::GetTransitionPoint(c.from, c.to);
        EXPECT_FLOAT_EQ(point.mX, c.x);
        EXPECT_FLOAT_EQ(point.mY, c.y);
        EXPECT_EQ(HintGraph::GetTransitionCursor(c.from, c.to), c.cursor);
    }
}

// Each case opens and closes its own edges, runs one search and then undoes them. Its opened edges
// are closed and the default edges reopened, so a case that closes a default edge does not leak
// into the next one.
TEST_F(HintGraphTest, FindPathFollowsOpenEdgesAndReturnsTheFirstStep) {
    struct Edge {
        const wchar_t *from, *to;
    };
    struct Case {
        const char *name;
        std::vector<Edge> open, close;
        const wchar_t *source, *target;
        bool found;
        float x, y;
        int cursor;
    };
    // A found search returns the point and cursor of the first transition on the path, as the
    // table above gives them. From the circus the target is two steps away and the first step is a
    // way back, hence (770.88, 639) with cursor 2.
    const Case cases[] = {
        {"only the default edges", {}, {}, L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop", false, 0, 0, 0},
        {"an opened edge", {{L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop"}}, {},
         L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop", true, 314.35f, 399, 0},
        {"a default edge back", {}, {}, L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street", true, 770.88f, 639, 2},
        {"two steps give the first", {}, {}, L"CH1-Circus", L"CH1-Victoria-Street", true, 770.88f, 639, 2},
        {"a closed edge", {}, {{L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street"}}, L"CH1-Jewelry-Workshop",
         L"CH1-Victoria-Street", false, 0, 0, 0},
        // The edge to the target is closed, yet a longer way leads there: the search goes on.
        {"around a closed edge", {{L"CH1-Circus", L"CH1-Victoria-Street"}},
         {{L"CH1-Spain-Square", L"CH1-Victoria-Street"}}, L"CH1-Spain-Square", L"CH1-Victoria-Street", true,
         186.35f, 422, 0},
        // Two ways of two steps: the first step whose name sorts first wins.
        {"the first of two", {{L"CH2-Thermae", L"CH2-LucretiaHouse"}, {L"CH2-LucretiaHouse", L"CH1-Spain-Square"}},
         {}, L"CH2-Thermae", L"CH1-Spain-Square", true, 770.88f, 639, 2},
        {"an unreachable scene", {}, {}, L"CH1-Victoria-Street", L"CE-Wharf", false, 0, 0, 0},
        {"a scene that is no node", {}, {}, L"CH1-Jewelry-Workshop", L"No-Such-Scene", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const Edge &e : c.open)
            HintGraph::OpenEdge(e.from, e.to);
        for (const Edge &e : c.close)
            HintGraph::CloseEdge(e.from, e.to);
        // The -1 sentinels would show an untouched output, but the outputs are checked only when a
        // path is found.
        FPoint point{-1, -1};
        int cursor = -1;
        EXPECT_EQ(HintGraph::FindPath(c.source, c.target, point, cursor), c.found);
        if (c.found) {
            EXPECT_FLOAT_EQ(point.mX, c.x);
            EXPECT_FLOAT_EQ(point.mY, c.y);
            EXPECT_EQ(cursor, c.cursor);
        }
        for (const Edge &e : c.open)
            HintGraph::CloseEdge(e.from, e.to);
        HintGraph::OpenDefaultEdges();
    }
    // None of these cases, including an unknown target scene, may make the path finder log its bug
    // line.
    EXPECT_EQ(LogCount("bug in hint system graph path finder"), 0);
}

// An edge opened by OpenEdge and then closed stays closed after the rebuild. The default edge back
// from the workshop, closed by hand, is open again.
TEST_F(HintGraphTest, TheNextSceneConstructionReopensOnlyTheDefaultEdges) {
    HintGraph::OpenEdge(L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop");
    HintGraph::CloseEdge(L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop");
    HintGraph::CloseEdge(L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street");
    EXPECT_FALSE(HintGraph::IsEdgeOpen(L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street"));

    HintGraph::AddTransitions();
    HintGraph::OpenDefaultEdges();
    EXPECT_TRUE(HintGraph::IsEdgeOpen(L"CH1-Jewelry-Workshop", L"CH1-Victoria-Street"));
    EXPECT_FALSE(HintGraph::IsEdgeOpen(L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop"));
    // Both ways of a two-way default edge.
    EXPECT_TRUE(HintGraph::IsEdgeOpen(L"CH2-BrunoHouse", L"CH2-BrunoBedroom"));
    EXPECT_TRUE(HintGraph::IsEdgeOpen(L"CH2-BrunoBedroom", L"CH2-BrunoHouse"));
}

// Both searches return false. The workshop has the default edge back to the street, while the
// street has no open edge out, and only the street's search logs the bug line once.
TEST_F(HintGraphTest, ASearchFromASceneToItselfReportsOnlyWhenNoEdgeLeadsOut) {
    FPoint point;
    int cursor = 0;
    EXPECT_FALSE(HintGraph::FindPath(L"CH1-Jewelry-Workshop", L"CH1-Jewelry-Workshop", point, cursor));
    EXPECT_EQ(LogCount("bug in hint system graph path finder"), 0);
    EXPECT_FALSE(HintGraph::FindPath(L"CH1-Victoria-Street", L"CH1-Victoria-Street", point, cursor));
    EXPECT_EQ(LogCount("bug in hint system graph path finder"), 1);
}

// The edge opened before the reload still carries the search. Its first step is the
// street-to-square transition at (686.12, 409) with the forward cursor 0.
TEST_F(HintGraphTest, EdgesAndTransitionsSurviveAReload) {
    HintGraph::OpenEdge(L"CH1-Victoria-Street", L"CH1-Spain-Square");
    mPlayer.Reload();
    FPoint point;
    int cursor = -1;
    ASSERT_TRUE(HintGraph::FindPath(L"CH1-Victoria-Street", L"CH1-Circus", point, cursor));
    EXPECT_FLOAT_EQ(point.mX, 686.12f);
    EXPECT_FLOAT_EQ(point.mY, 409);
    EXPECT_EQ(cursor, 0);
}

}  // namespace HintGraphTests
