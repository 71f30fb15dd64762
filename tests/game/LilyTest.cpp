// The hidden collectible: covered, revealed and found per scene as its store says, clicks through its path, its
// catchers or itself, the count over save slots 0 and 1 with the counter window, and achievement 8 at the total.
#include "game/hud/Lily.h"

#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/frontend/menus/CeMaskRoom.h"
#include "game/hud/LilyCongratulationCounter.h"
#include "game/hud/LilyPath.h"
#include "game/hud/LilyX.h"
#include "objects/Text.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace LilyTests {

using namespace GameScene;
using Vesk::Lily;

namespace {

// The path covers the collectible; the marker shows over the path.
const char kPond[] = R"(
    <LilyX id="Pond_lily_l" image="IMAGE_A" pos="600 400" size="40 40" layer="6"/>
    <LilyPath id="Pond_lily_p" image="IMAGE_A" pos="600 400" size="100 100" layer="5"/>
    <Lily id="Pond_lily_x" image="IMAGE_A" pos="560 360" size="20 20" layer="4"/>)";
// Hot-spots take the clicks of the collectible and of the path.
const char kReeds[] = R"(
    <LilyX id="Reeds_lily_l" image="IMAGE_A" pos="600 400" size="40 40" layer="6"/>
    <LilyPath id="Reeds_lily_p" image="IMAGE_A" pos="300 400" size="100 100" layer="5"/>
    <CatcherClick id="Reeds_lily_lc" pos="600 400" size="60 60" layer="3"/>
    <CatcherClick id="Reeds_lily_lpc" pos="300 400" size="120 120" layer="3"/>)";
// Nothing but the collectible.
const char kBank[] = R"(
    <LilyX id="Bank_lily_l" image="IMAGE_A" pos="600 400" size="40 40"/>)";

class LilyTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The count is kept per save slot only while slot keys are on. Slot 0 is selected for
        // every test.
        Vesk::SlotKeysEnabled = true;
        // All three scenes use only the image IMAGE_A.
        WriteScene("Pond", kPond, {"IMAGE_A"});
        WriteScene("Reeds", kReeds, {"IMAGE_A"});
        WriteScene("Bank", kBank, {"IMAGE_A"});
        Vesk::SetCurrentSlot(0);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        // The global switch is turned back off after the base teardown.
        Vesk::SlotKeysEnabled = false;
    }
    Lily &OpenLily(const std::string &key) {
        mScene = &Open(key);
        // Each scene text gives this id to its LilyX element.
        auto *lily = dynamic_cast<Lily *>(mScene->FindObject(key + "_lily_l"));
        EXPECT_NE(lily, nullptr);
        return *lily;
    }
    // The state as the store holds it for the scene.
    static void Store(const std::string &key, int state) {
        // The keys are the object id plus "lily" and "lilychanged", e.g. Bank_lily_llily. The
        // changed flag set to 1 marks the state as stored.
        Vesk::SetScenePrefix(key);
        Vesk::SetSceneInt(Vesk::WidenString(key + "_lily_llily"), state);
        Vesk::SetSceneInt(Vesk::WidenString(key + "_lily_llilychanged"), 1);
    }
    static int Count(int slot) {
        // The current slot is switched only for the read and then restored, so the scene's slot is
        // unchanged; the count test checks this.
        const int current = Vesk::GetCurrentSlot();
        Vesk::SetCurrentSlot(slot);
        const int count = Vesk::GetGameInt(L"lily_count");
        Vesk::SetCurrentSlot(current);
        return count;
    }
    // Like Count, this writes into the given slot and restores the current one.
    static void SetCount(int slot, int count) {
        const int current = Vesk::GetCurrentSlot();
        Vesk::SetCurrentSlot(slot);
        Vesk::SetGameInt(L"lily_count", count);
        Vesk::SetCurrentSlot(current);
    }
    template <class T>
    T *Only() {
        T *found = nullptr;
        // Scans every mouse layer and keeps the last live T found, or null, since windows open on
        // different layers.
        for (int layer = 0; layer < Vesk::VeskScene::kMouseLayers; ++layer)
            for (T *one : Live::OnLayer<T>(*mScene, layer))
                found = one;
        return found;
    }

    // OpenLily sets this.
    RecordingScene *mScene = nullptr;
};

}  // namespace

TEST_F(LilyTest, ClicksRevealAndCollectThroughPathCatchersOrTheCollectibleItself) {
    struct Case {
        const char *key;
        const char *uncover;  // "" when there is no path
        const char *collect;
        bool underPath;  // a click on the collectible's place reaches the path
    };
    // Pond's path covers the collectible, so a click there reaches the path. Reeds routes clicks
    // through catchers. Bank has no path and starts revealed.
    const Case cases[] = {
        {"Pond", "Pond_lily_p", "Pond_lily_l", true},
        {"Reeds", "Reeds_lily_lpc", "Reeds_lily_lc", false},
        {"Bank", "", "Bank_lily_l", false},
    };
    // The count builds up in slot 0 across the scenes: 1, then 2, then 3.
    int found = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Lily &lily = OpenLily(c.key);
        if (*c.uncover) {
            EXPECT_EQ(lily.GetState(), Vesk::LilyCovered);
            // Covered: the collectible takes no click; a right click on the path does nothing.
            if (!c.underPath)
                mDriver.Click(c.collect);
            // A right click on the path leaves the collectible covered; only a left click reveals
            // it. The path then fades out within 0.35 seconds.
            mDriver.Click(c.uncover, 0, 0, SceneDriver::kRight);
            EXPECT_EQ(lily.GetState(), Vesk::LilyCovered);
            mDriver.Click(c.uncover);
            EXPECT_EQ(lily.GetState(), Vesk::LilyRevealed);
            mDriver.Seconds(0.35f);
            EXPECT_EQ(lily.GetPath()->GetAlpha(), 0);
            EXPECT_FALSE(lily.GetPath()->IsMouseEnabled());
        }
        EXPECT_EQ(lily.GetState(), Vesk::LilyRevealed);
        // A right click does not collect.
        mDriver.Click(c.collect, 0, 0, SceneDriver::kRight);
        EXPECT_EQ(lily.GetState(), Vesk::LilyRevealed);
        mDriver.Click(c.collect);
        ++found;
        EXPECT_EQ(lily.GetState(), Vesk::LilyFound);
        EXPECT_EQ(Count(0), found);
        mDriver.Seconds(0.35f);
        EXPECT_EQ(lily.GetAlpha(), 0);
        EXPECT_FALSE(lily.IsMouseEnabled());
        Vesk::LilyCongratulationCounter *counter = Only<Vesk::LilyCongratulationCounter>();
        ASSERT_NE(counter, nullptr);
        // The counter shows the running total out of 25, e.g. 3/25 at Bank.
        EXPECT_EQ(counter->GetCounterText()->GetText(), std::to_wstring(found) + L"/25");
        // A second click on the place collects nothing more.
        mDriver.Click(c.collect);
        EXPECT_EQ(Count(0), found);
    }
    // The log must show no "has no object" message, so every id in the cases was found.
    EXPECT_FALSE(Logged("has no object"));
}

TEST_F(LilyTest, TheStoredStateIsShownOnEveryLoadWithoutFading) {
    struct Case {
        const char *name;
        const char *key;
        int stored;  // -1: never written
        int state;
        bool lilyClickable, pathClickable;
        int lilyAlpha, pathAlpha, markerAlpha;
    };
    const Case cases[] = {
        {"covered", "Pond", -1, Vesk::LilyCovered, false, true, 255, 255, 160},
        {"revealed", "Pond", Vesk::LilyRevealed, Vesk::LilyRevealed, true, false, 255, 0, 0},
        {"found", "Pond", Vesk::LilyFound, Vesk::LilyFound, false, false, 0, 0, 0},
        {"no path starts revealed", "Bank", -1, Vesk::LilyRevealed, true, false, 255, 0, 0},
        {"found without a path", "Bank", Vesk::LilyFound, Vesk::LilyFound, false, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are zeroed first, so a state stored by an earlier case on the same scene
        // cannot carry over.
        Vesk::SetScenePrefix(c.key);
        Vesk::SetSceneInt(Vesk::WidenString(std::string(c.key) + "_lily_llilychanged"), 0);
        Vesk::SetSceneInt(Vesk::WidenString(std::string(c.key) + "_lily_llily"), 0);
        if (c.stored >= 0)
            Store(c.key, c.stored);
        Lily &lily = OpenLily(c.key);
        EXPECT_EQ(lily.GetState(), c.state);
        // Only the covered case, never written, may leave the changed flag unset.
        EXPECT_TRUE(lily.IsChanged() || c.state == Vesk::LilyCovered);
        // The checks run right after opening, with no time passed, so any fade would show as an
        // in-between alpha.
        EXPECT_EQ(lily.IsMouseEnabled(), c.lilyClickable);
        EXPECT_EQ(lily.GetAlpha(), c.lilyAlpha);
        if (Vesk::LilyPath *path = lily.GetPath()) {
            EXPECT_EQ(path->IsMouseEnabled(), c.pathClickable);
            EXPECT_EQ(path->GetAlpha(), c.pathAlpha);
        }
        if (Vesk::LilyX *marker = lily.GetMarker()) {
            // The marker shows at 160 only while covered, and never glows on load.
            EXPECT_EQ(marker->GetAlpha(), c.markerAlpha);
            EXPECT_FALSE(marker->IsGlow());
        }
    }
}

TEST_F(LilyTest, TheCountAddsSlotsZeroAndOneAndTheTwentyFifthGivesTheAchievement) {
    struct Case {
        const char *name;
        int slot, slot0, slot1;
        const wchar_t *shown;
        int achievements;
    };
    // The shown total is slot 0 plus slot 1 plus the new find, e.g. 20 + 4 + 1 = 25. Only reaching
    // exactly 25 gives the achievement; 24 + 1 + 1 = 26 gives none.
    const Case cases[] = {
        {"the twenty-fifth in the main game", 0, 20, 4, L"25/25", 1},
        {"the twenty-fifth in the bonus chapter", 1, 20, 4, L"25/25", 1},
        {"short of the total", 1, 3, 4, L"8/25", 0},
        {"past the total", 0, 24, 1, L"26/25", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Vesk::SetCurrentSlot(c.slot);
        SetCount(0, c.slot0);
        SetCount(1, c.slot1);
        // Stored as revealed, so the collectible is clickable at once.
        Store("Bank", Vesk::LilyRevealed);
        const int before = Vesk::GetAchieveCount(Lily::kAchievement);
        Lily &lily = OpenLily("Bank");
        mDriver.Click("Bank_lily_l");
        mDriver.Ticks(1);
        EXPECT_EQ(Vesk::GetCurrentSlot(), c.slot);
        // Only the current slot's count rises; the other slot keeps its value.
        EXPECT_EQ(Count(c.slot), (c.slot == 0 ? c.slot0 : c.slot1) + 1);
        EXPECT_EQ(Count(1 - c.slot), c.slot == 0 ? c.slot1 : c.slot0);
        Vesk::LilyCongratulationCounter *counter = Only<Vesk::LilyCongratulationCounter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->GetCounterText()->GetText(), c.shown);
        EXPECT_EQ(Vesk::GetAchieveCount(Lily::kAchievement) - before, c.achievements);
        EXPECT_EQ(lily.GetState(), Vesk::LilyFound);
        // The next scene shows no congratulation over the collectible.
        Vesk::SetPendingCongratulationState(Lily::kAchievement, 0);
    }
}

TEST_F(LilyTest, TheCounterSlidesInStaysAndLeavesAndAnyClickOpensTheMaskRoom) {
    Store("Bank", Vesk::LilyRevealed);
    OpenLily("Bank");
    mDriver.Click("Bank_lily_l");
    mDriver.Ticks(1);
    Vesk::LilyCongratulationCounter *counter = Only<Vesk::LilyCongratulationCounter>();
    ASSERT_NE(counter, nullptr);
    // The counter starts above the screen, about y -142, at x 982. After 0.45 seconds it has slid
    // to y 71.
    EXPECT_NEAR(counter->GetY(), -142, 15);  // from above the screen
    EXPECT_FLOAT_EQ(counter->GetX(), 982);
    mDriver.Seconds(0.45f);
    EXPECT_FLOAT_EQ(counter->GetY(), 71);
    const Vesk::Text *text = counter->GetCounterText();
    // Its text sits 69 to the left of the counter's x and 4 below its y.
    EXPECT_FLOAT_EQ(text->GetX(), 982 - 69);
    EXPECT_FLOAT_EQ(text->GetY(), 71 + 4);

    // A right click opens the room as well; the window goes on.
    const auto [x, y] = mDriver.ScreenPoint(982, 71);
    // The mask room opens on mouse layer 1, and the counter carries on with its timing.
    mDriver.Click(x, y, SceneDriver::kRight);
    mDriver.Ticks(1);
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    EXPECT_NE(Only<Vesk::CeMaskRoom>(), nullptr);
    // Four seconds shown, then up again and gone with its text.
    mDriver.Seconds(3.9f);
    EXPECT_FLOAT_EQ(counter->GetY(), 71);
    mDriver.Seconds(0.6f);
    EXPECT_EQ(Only<Vesk::LilyCongratulationCounter>(), nullptr);
    for (Vesk::BaseGameObj *obj : mScene->GetBaseObjects())
        if (auto *left = dynamic_cast<Vesk::Text *>(obj)) {
            EXPECT_NE(left->GetText(), L"1/25");
        }
    // Closing the room by its exit gives the scene the mouse back.
    const auto [exitX, exitY] = mDriver.ScreenPoint(658, 675, 1);
    mDriver.Click(exitX, exitY);
    mDriver.Seconds(0.7f);
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
    EXPECT_EQ(Only<Vesk::CeMaskRoom>(), nullptr);
}

}  // namespace LilyTests
