// The cut-scene monologue: the steps a scene hears and when, typing and clicking through lines, skipping,
// finishing after the current line, and what it asks of the game around it.
#include "objects/CutSceneMonolog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "objects/CutSceneMonologListener.h"
#include "objects/VeskScene.h"
#include "support/SceneDriver.h"

using namespace Vesk;

namespace {

// Writes down every step with the tick of the scene's real clock it came at.
class Steps : public CutSceneMonologListener {
public:
    void OnCutSceneOpen(int) override { Add("open"); }
    void OnCutSceneStart(int) override { Add("start"); }
    void OnCutSceneClosing(int) override { Add("closing"); }
    void OnCutSceneEnd(int) override { Add("end"); }
    void OnCutSceneLineStart(int, int line) override { Add("line start " + std::to_string(line)); }
    void OnCutSceneLineEnd(int, int line) override { Add("line end " + std::to_string(line)); }
    void OnCutSceneLineCue(int, int line) override { Add("cue " + std::to_string(line)); }
    void OnCutSceneFirstLine(int) override { Add("first line"); }

    // The tick of the step, -1 when it has not come.
    int At(const std::string &step) const {
        // Returns the first match, so a step heard twice reports its earliest tick.
        for (size_t i = 0; i < mNames.size(); ++i)
            if (mNames[i] == step)
                return mTicks[i];
        return -1;
    }
    bool Has(const std::string &step) const { return At(step) >= 0; }

    // Must be set before any step arrives, because Add reads its clock.
    const VeskScene *mScene = nullptr;  // whose clock stamps the steps
    std::vector<std::string> mNames;
    std::vector<int> mTicks;

private:
    void Add(const std::string &name) {
        mNames.push_back(name);
        // Ticks are the real clock in hundredths, rounded: 3.4 s gives 340.
        mTicks.push_back(int(std::lround(mScene->GetRealClock() * 100)));
    }
};

class CutSceneMonologTest : public testing::Test {
protected:
    // L1 has 11 characters, which the letter count checks. The scene runs alone, and its real
    // clock stamps the steps.
    void SetUp() override {
        InterfaceFixture::AddInterfaceResources(mDriver.Game());
        mServices.mStrings[L"L1"] = L"Hello there";
        mServices.mStrings[L"L2"] = L"Good night";
        mServices.mStrings[L"CUT_SCENE_SKIP"] = L"Click to skip";
        mScene = &mDriver.Run<VeskScene>(SceneDriver::kAlone);
        mSteps.mScene = mScene;
    }

    // Lines of `seconds` (cue just before the end, text at once).
    static MonologLine Line(const wchar_t *key, float seconds, bool clickToAdvance) {
        MonologLine line;
        line.mTextKey = key;
        line.mDisplayTime = seconds;
        line.mClickToAdvance = clickToAdvance;
        return line;
    }
    // Creates a monologue on mouse layer 2 with id 7, the values the tests check. It is created
    // with new and never deleted here; once it ends it leaves the scene by itself, as the first
    // test shows.
    CutSceneMonolog *Make(const std::vector<MonologLine> &lines, bool timed, bool panel) {
        return new CutSceneMonolog(mScene, 2, 7, lines, &mSteps, false, timed, true, panel, true);
    }
    // Window pixels of the scene's centre.
    void ClickCentre() { mDriver.Click(400, 300); }

    SceneDriver mDriver;
    InterfaceFixture::RecordingServices mServices;
    VeskScene *mScene = nullptr;
    Steps mSteps;
};

// The scene opens at 0 and the line starts at 40. The cue comes one tick before the line ends at
// 340 (40 + 300). Closing follows 30 ticks later and the end 40 after that. Duck, hud out and
// inventory off are asked for at construction, and each is undone exactly once by the end.
TEST_F(CutSceneMonologTest, ATimedLineRunsItsTimeWithTheCueJustBeforeItsEnd) {
    Make({Line(L"L1", 3, false)}, true, false);
    EXPECT_EQ(mScene->GetMouseLayer(), 2);
    EXPECT_EQ(mServices.mCalls, (std::vector<std::string>{"duck", "hud out", "inventory off"}));
    mDriver.Seconds(5);
    const struct {
        const char *mStep;
        int mTick;
    } expected[] = {{"open", 0},   {"start", 40},   {"line start 0", 40}, {"first line", 40},
                    {"cue 0", 339}, {"line end 0", 340}, {"closing", 370},     {"end", 410}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.mStep);
        EXPECT_NEAR(mSteps.At(e.mStep), e.mTick, 1);
    }
    EXPECT_LT(mSteps.At("cue 0"), mSteps.At("line end 0"));
    EXPECT_EQ(mServices.Count("hud in"), 1);
    EXPECT_EQ(mServices.Count("restore"), 1);
    EXPECT_EQ(mServices.Count("inventory on"), 1);
    // Its objects, itself included, are gone from the scene.
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
    EXPECT_TRUE(mScene->GetMouseLayerList(2).empty());
}

// The first click only finishes the typing, so all 11 letters appear while the line stays up. The
// second click ends the line.
TEST_F(CutSceneMonologTest, AFirstClickShowsEveryLetterAndASecondEndsTheLine) {
    CutSceneMonolog *monologue = Make({Line(L"L1", 0, true), Line(L"L2", 0, false)}, false, true);
    mDriver.Seconds(0.42f);
    ASSERT_TRUE(mSteps.Has("line start 0"));
    ASSERT_EQ(monologue->GetLetters().size(), 11u);
    EXPECT_EQ(monologue->GetCurrentLineKey(), L"L1");
    ClickCentre();
    mDriver.Ticks(1);
    for (const auto *letter : monologue->GetLetters())
        EXPECT_TRUE(letter->HasAppeared());
    EXPECT_TRUE(monologue->IsLineShowing());
    EXPECT_FALSE(mSteps.Has("line end 0"));
    ClickCentre();
    mDriver.Ticks(1);
    EXPECT_TRUE(mSteps.Has("line end 0"));
    EXPECT_LE(mSteps.At("cue 0"), mSteps.At("line end 0"));
    // Untimed and not click-to-advance: the next line waits, clicks or not.
    mDriver.Seconds(0.5f);
    ASSERT_TRUE(mSteps.Has("line start 1"));
    mDriver.Seconds(0.3f);
    ClickCentre();
    ClickCentre();
    mDriver.Seconds(20);
    EXPECT_TRUE(monologue->IsLineShowing());
    EXPECT_FALSE(mSteps.Has("line end 1"));
}

TEST_F(CutSceneMonologTest, WithSkipAllowedAClickClosesAndTheEndComesLater) {
    CutSceneMonolog *monologue = Make({Line(L"L1", 0, false), Line(L"L2", 0, false)}, false, true);
    monologue->AllowSkip();
    mDriver.Seconds(0.5f);
    const int clickedAt = int(std::lround(mScene->GetRealClock() * 100));
    ClickCentre();
    EXPECT_EQ(mSteps.At("closing"), clickedAt);
    EXPECT_EQ(mServices.Count("hud in"), 1);
    mDriver.Seconds(0.35f);
    EXPECT_FALSE(mSteps.Has("end"));
    mDriver.Seconds(0.1f);
    EXPECT_NEAR(mSteps.At("end"), clickedAt + 40, 1);
    EXPECT_FALSE(mSteps.Has("line start 1"));
}

TEST_F(CutSceneMonologTest, FinishingAfterTheCurrentLineEndsItAndNoLineFollows) {
    CutSceneMonolog *monologue =
        Make({Line(L"L1", 0, false), Line(L"L2", 0, false), Line(L"L1", 0, false)}, false, false);
    mDriver.Seconds(0.5f);
    ASSERT_TRUE(monologue->IsLineShowing());
    EXPECT_EQ(monologue->GetCurrentLineKey(), L"L1");
    monologue->FinishAfterCurrentLine();
    mDriver.Ticks(1);
    EXPECT_TRUE(mSteps.Has("cue 0"));
    EXPECT_TRUE(mSteps.Has("line end 0"));
    EXPECT_EQ(monologue->GetCurrentLineKey(), L"");
    mDriver.Seconds(1);
    EXPECT_FALSE(mSteps.Has("line start 1"));
    EXPECT_TRUE(mSteps.Has("end"));
}

}  // namespace

TEST_F(CutSceneMonologTest, ATalkChainedFromTheEndOfAnotherKeepsTheInventoryOff) {
    // Starts the next talk, which also wants the inventory off, when the first ends.
    class Chain : public Steps {
    public:
        // Ending talk 7 starts talk 8 from inside the end callback. Talk 8 has no listener and
        // also turns the inventory off.
        void OnCutSceneEnd(int id) override {
            Steps::OnCutSceneEnd(id);
            if (id == 7)
                new CutSceneMonolog(const_cast<VeskScene *>(mScene), 2, 8, {mLine}, nullptr, true, false, true, false,
                                    true);
        }
        MonologLine mLine;
    } chain;
    chain.mScene = mScene;
    chain.mLine = Line(L"L2", 0, false);
    auto *first = new CutSceneMonolog(mScene, 2, 7, {Line(L"L1", 0, false)}, &chain, true, false, true, false, true);
    mDriver.Seconds(0.5f);
    first->FinishAfterCurrentLine();
    mDriver.Seconds(1);
    ASSERT_TRUE(chain.Has("end"));
    // rfind at position 0 is a prefix test, so only calls starting with "inventory" are kept. The
    // expected list shows that the first talk's end turns the inventory on and the chained talk
    // turns it off again.
    std::vector<std::string> inventory;
    for (const std::string &call : mServices.mCalls)
        if (call.rfind("inventory", 0) == 0)
            inventory.push_back(call);
    EXPECT_EQ(inventory, (std::vector<std::string>{"inventory off", "inventory on", "inventory off"}));
}

