// Achievement tracking in the player's records and the congratulation pop-up in a scene.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "GameFixture.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/scenes/XmlScene.h"
#include "objects/Text.h"
#include "objects/TextML.h"

namespace AchievementsTests {

using namespace Vesk;

namespace {

// Every test starts from save slot 0, and several tests finish by checking that the slot is still
// 0, so nothing they trigger may switch slots.
class AchievementsTest : public Dialogs::DialogTest {
protected:
    void SetUp() override {
        // The base dialog setup has to run before the slot is chosen.
        DialogTest::SetUp();
        SetCurrentSlot(0);
    }
    // A screen that runs the congratulation pump.
    XmlScene &OpenScene() {
        // Each call starts a fresh scene and replaces mScene, so later checks on mScene read the
        // most recent scene, not the first one.
        auto &scene = mDriver.Run<XmlScene>(SceneDriver::kAlone);
        // The pump is switched on here, so pending congratulations can appear in this scene.
        scene.SetCongratulationPumpOn(true);
        mScene = &scene;
        return scene;
    }
    // The congratulation pop-ups live on layer 1; an empty result means none is open.
    std::vector<AchievementsCongratulation *> PopUps() { return OnLayer<AchievementsCongratulation>(1); }
    void ClickAnywhere() {
        // Takes a fixed point on layer 1 and clicks it, so it lands on an open pop-up wherever its
        // buttons are.
        const auto [x, y] = mDriver.ScreenPoint(300, 300, 1);
        mDriver.Click(x, y);
        // The extra tick lets the click be handled before the caller checks anything.
        mDriver.Ticks(1);
    }
};

TEST_F(AchievementsTest, HidenSceneWithoutHintCountsInTiersWithTheirTextsAndIcons) {
    AchievementsViewSistem view;
    struct Case {
        int count;
        // A count that reaches no goal must leave nothing pending.
        int tier;  // -1: no congratulation
        const wchar_t *textKey;
        const wchar_t *icon;
    };
    const Case cases[] = {
        {1, 0, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_1", L"IMAGE_AchievementMenu_figure-1_ff"},
        {2, -1, L"", L""},
        {3, 1, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_3", L"IMAGE_AchievementMenu_figure-2_ff"},
        {4, -1, L"", L""},
        {5, 2, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_5", L"IMAGE_AchievementMenu_figure-3_ff"},
        {9, -1, L"", L""},
        {10, 3, L"TT_ACHIEVE__COMPLETE_HIDEN_WITHOUT_HINT_10", L"IMAGE_AchievementMenu_figure-4_ff"},
        {11, -1, L"", L""},
    };
    // This count is kept across cases, so the reports add up. For example, once the case for 1 is
    // done, the case for 3 sends only two more reports, and GetAchieveCount(2) reaches 3.
    int reported = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        // Pending is cleared before each case, so a tier reached earlier cannot be mistaken for
        // one reached now.
        SetPendingCongratulationState(2, 0);
        while (reported < c.count) {
            view.OnProgress(2, AchievementsViewSistem::kShowInLaterScene);
            ++reported;
        }
        EXPECT_EQ(GetAchieveCount(2), c.count);
        EXPECT_EQ(GetCurrentSlot(), 0);
        // Counts 2, 4, 9 and 11 fall between goals, so no congratulation is queued for them.
        if (c.tier < 0) {
            EXPECT_EQ(GetPendingCongratulationState(2), 0);
            continue;
        }
        EXPECT_EQ(GetPendingCongratulationState(2), AchievementsViewSistem::kShowInLaterScene);
        EXPECT_EQ(GetPendingCongratulationTier(2), c.tier);
        EXPECT_EQ(GetAchievementTextKey(2, c.tier), c.textKey);
        EXPECT_EQ(GetAchievementIconId(2, c.tier), c.icon);
    }
    // Past the last goal, and ids without tiers.
    EXPECT_EQ(GetAchievementTextKey(3, 4), L"");
    EXPECT_EQ(GetAchievementIconId(3, 4), L"");
    // Id 0 has an icon at tier 3. Id 16 has no text even at tier 0.
    EXPECT_EQ(GetAchievementIconId(0, 3), L"IMAGE_AchievementMenu_clock_ff");
    EXPECT_EQ(GetAchievementTextKey(16, 0), L"");
}

TEST_F(AchievementsTest, LaterSceneCongratulationsWaitForTheNextSceneAndShowInIdOrder) {
    XmlScene &first = OpenScene();
    // The reports arrive in the order 12, 2, 0. The later loop expects them to appear as 0, 2, 12.
    for (int id : {12, 2, 0})
        first.GetAchievementsView().OnProgress(id, AchievementsViewSistem::kShowInLaterScene);
    // In the scene where they were earned, nothing is shown, and the congratulation stays pending.
    mDriver.Seconds(0.5f);
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(GetPendingCongratulationState(0), AchievementsViewSistem::kShowInLaterScene);

    OpenScene();
    // A few ticks let the new scene's pump bring up the first congratulation.
    mDriver.Ticks(3);
    for (int id : {0, 2, 12}) {
        SCOPED_TRACE(id);
        // Only one pop-up is open at a time. Its pending state is cleared as soon as it appears,
        // and input moves to layer 1 while it is open.
        ASSERT_EQ(PopUps().size(), 1u);
        EXPECT_EQ(PopUps()[0]->GetId(), id);
        EXPECT_EQ(GetPendingCongratulationState(id), 0);
        EXPECT_EQ(mScene->GetMouseLayer(), 1);
        // Waiting 0.6 s lets the fade-in end, so the click that follows closes the pop-up.
        mDriver.Seconds(0.6f);
        ClickAnywhere();
        // The next one follows the close at once, without the pump's wait.
        mDriver.Seconds(0.5f);
    }
    // After the last one closes, input goes back to the scene's layer 0.
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
    EXPECT_EQ(GetCurrentSlot(), 0);
}

TEST_F(AchievementsTest, PopUpTakesNoClickDuringItsFadeInAndAnyButtonAfter) {
    OpenScene();
    // The congratulation is queued by hand with kShowAnywhere, so no progress reports are needed.
    SetPendingCongratulationState(3, AchievementsViewSistem::kShowAnywhere);
    SetPendingCongratulationTier(3, 2);
    mDriver.Ticks(3);
    ASSERT_EQ(PopUps().size(), 1u);
    AchievementsCongratulation *popUp = PopUps()[0];
    // Tier 2 of id 3 picks these text and icon ids.
    EXPECT_EQ(popUp->GetAchievementText()->GetTextKey(), L"TT_ACHIEVE__COMPLETE_MG_WITHOUT_SKIP_5");
    EXPECT_EQ(popUp->GetIcon()->GetImageId(), L"IMAGE_AchievementMenu_bug-3_ff");
    EXPECT_EQ(popUp->GetHeading()->GetFontName(), L"FONT_MINION24");

    // At 0.3 s the pop-up is still fading in, so this click must be ignored.
    mDriver.Seconds(0.3f);
    ClickAnywhere();
    mDriver.Seconds(1.0f);
    ASSERT_EQ(PopUps().size(), 1u) << "a click during the fade-in closed it";

    // Another point and the right button: any button closes the pop-up once its fade-in is over.
    const auto [x, y] = mDriver.ScreenPoint(100, 700, 1);
    mDriver.Click(x, y, SceneDriver::kRight);
    mDriver.Seconds(0.3f);
    // Another click while it fades out must not change anything.
    ClickAnywhere();  // during the fade-out: nothing more
    mDriver.Seconds(0.3f);
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
}

TEST_F(AchievementsTest, FontOfThePopUpByLanguage) {
    OpenScene();
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {
        {L"it", L"FONT_Georgia20Bold"}, {L"ru", L"FONT_COURIER"}, {L"de", L"FONT_MINION24"}};
    for (const auto &[language, font] : cases) {
        // Narrows the two-letter code one character per char for the trace label.
        SCOPED_TRACE(std::string(language, language + 2));
        // The global language code is set before the pop-up is built, and both of its fonts are
        // checked against it.
        gLanguageCode = language;
        // The pop-up is built directly, outside the pump: id 5, tier 0, no callback. Each language
        // gets a fresh one, and each is closed before the next is built.
        auto *popUp = new AchievementsCongratulation(mScene, 5, 0, nullptr);
        EXPECT_EQ(popUp->GetHeading()->GetFontName(), font);
        EXPECT_EQ(popUp->GetAchievementText()->GetFontName(), font);
        mDriver.Seconds(0.6f);
        ClickAnywhere();
        mDriver.Seconds(0.6f);
        EXPECT_TRUE(PopUps().empty());
    }
}

// Runs a whole started game, not the dialog fixture, because the main menu scene needs App().
class MainMenuAchievementsTest : public GameFixture::GameTest {};

TEST_F(MainMenuAchievementsTest, MainMenuShowsOnlyTheGameEndsAndAllCollected) {
    StartGame();
    Guidance::PlayerStore player;
    MainMenuScene menu(&App());
    AchievementsViewSistem &view = menu.GetAchievementsView();
    // Four ids are pending for any scene and one only for the main menu.
    for (int id : {0, 9, 5, 7})
        SetPendingCongratulationState(id, AchievementsViewSistem::kShowAnywhere);
    SetPendingCongratulationState(6, AchievementsViewSistem::kShowInMainMenu);
    // Each call shows at most one congratulation. Of the ids pending for any scene, only 5 and
    // then 7 come up here.
    EXPECT_TRUE(view.ShowPendingCongratulation(AchievementsViewSistem::kShowAnywhere));
    EXPECT_EQ(GetPendingCongratulationState(5), 0);
    EXPECT_EQ(GetPendingCongratulationState(0), AchievementsViewSistem::kShowAnywhere);
    EXPECT_TRUE(view.ShowPendingCongratulation(AchievementsViewSistem::kShowAnywhere));
    EXPECT_EQ(GetPendingCongratulationState(7), 0);
    // The call returns false once no shown id is left, even though 0 and 9 are still pending.
    EXPECT_FALSE(view.ShowPendingCongratulation(AchievementsViewSistem::kShowAnywhere));
    // The menu-only congratulation is asked for with its own state.
    EXPECT_TRUE(view.ShowPendingCongratulation(AchievementsViewSistem::kShowInMainMenu));
    EXPECT_EQ(GetPendingCongratulationState(6), 0);
    EXPECT_EQ(GetPendingCongratulationState(9), AchievementsViewSistem::kShowAnywhere);
    EXPECT_EQ(GetCurrentSlot(), 0);
}

}  // namespace

}  // namespace AchievementsTests
