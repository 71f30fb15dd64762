// The message bar of a game scene: messages as written, remarks by the game mode, the hide after a press.
#include "game/guidance/HoMsg.h"

#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/state/GameModes.h"
#include "objects/TextML.h"

namespace HoMsgTests {

using namespace Vesk;

namespace {

class HoMsgTest : public Guidance::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        if (IsSkipped())
            return;
        // The scene runs alone under the name "SCENE_NONE", so the message bar taken on the next
        // line is the only one a test can reach through HoMsg::GetCurrent.
        mScene = &mDriver.Run<HoGameScene>(SceneDriver::kAlone, std::string("SCENE_NONE"));
        mBar = HoMsg::GetCurrent();
        // A fatal failure in SetUp stops the test body from running, so no test reaches a null
        // bar.
        ASSERT_NE(mBar, nullptr);
        mServices.mStrings[L"SHORT"] = L"A short line.";
        mServices.mStrings[L"OTHER"] = L"Another line.";
        // Sixty copies of a 23-character phrase make 1380 characters, far more than one line of a
        // 1280-wide strip holds, so this text has to wrap.
        std::wstring longText;
        for (int i = 0; i < 60; ++i)
            longText += L"a long text that wraps ";
        mServices.mStrings[L"LONG"] = longText;
        // The keys CLICK_HINT_WRONG_ITEM0 to CLICK_HINT_WRONG_ITEM3 are the generic remarks the
        // game-mode tests expect in place of a remark's own key.
        for (int i = 0; i < 4; ++i)
            mServices.mStrings[L"CLICK_HINT_WRONG_ITEM" + std::to_wstring(i)] = L"No.";
    }

    // This gives the key only while the text is visible, so a bar that has faded out reads as
    // empty rather than as its last key.
    std::wstring Shown() { return mBar->GetText()->GetAlpha() > 0 ? mBar->GetText()->GetTextKey() : L""; }

    HoGameScene *mScene = nullptr;
    HoMsg *mBar = nullptr;
};

}  // namespace

// The bar starts at alpha 0. After 0.4 s the text is at 255 and the strip at 160, and the strip is
// the text height plus 10. Y is half the height, so for example a 40-unit strip sits at 20.
TEST_F(HoMsgTest, AMessageFadesInAndTheStripGrowsDownwardsToHoldIt) {
    EXPECT_EQ(mBar->GetAlpha(), 0);
    HoMsg::ShowMessage(L"SHORT", 0);
    mDriver.Seconds(0.4f);
    EXPECT_EQ(mBar->GetText()->GetAlpha(), 255);
    EXPECT_EQ(mBar->GetAlpha(), 160);
    EXPECT_EQ(mBar->GetText()->GetText(), L"A short line.");
    const float shortHeight = mBar->GetHeight();
    EXPECT_FLOAT_EQ(shortHeight, mBar->GetText()->GetTextHeight() + 10);
    EXPECT_FLOAT_EQ(mBar->GetY(), shortHeight / 2);
    // The strip spans the full 1280 width whatever the length of the text.
    EXPECT_FLOAT_EQ(mBar->GetWidth(), 1280);

    // Two in one frame: the second wins, and the strip follows it; a long text wraps and the strip grows.
    HoMsg::ShowMessage(L"OTHER", 0);
    // No time runs between the two calls, so OTHER is never seen.
    HoMsg::ShowMessage(L"LONG", 0);
    mDriver.Seconds(0.4f);
    EXPECT_EQ(Shown(), L"LONG");
    EXPECT_GT(mBar->GetHeight(), shortHeight);
    EXPECT_FLOAT_EQ(mBar->GetY(), mBar->GetHeight() / 2);

    // Nothing times out; a delayed message waits for its delay.
    mDriver.Seconds(5);
    EXPECT_EQ(Shown(), L"LONG");
    HoMsg::ShowMessage(L"SHORT", 0.5f);
    EXPECT_EQ(mBar->GetText()->GetAlpha(), 0);
    // At 0.45 s the 0.5 s delay has not run out, so the text is still hidden. At 0.85 s it has
    // faded in.
    mDriver.Seconds(0.45f);
    EXPECT_EQ(mBar->GetText()->GetAlpha(), 0);
    mDriver.Seconds(0.4f);
    EXPECT_EQ(Shown(), L"SHORT");
}

TEST_F(HoMsgTest, APressHidesTheBarUnlessARemarkFollowsInTheSameHandler) {
    HoMsg::ShowMessage(L"SHORT", 0);
    mDriver.Seconds(0.5f);
    HoMsg::Hide();
    // 0.25 s after Hide the text is still fading out. By 0.45 s both the text and the strip are at
    // 0.
    mDriver.Seconds(0.25f);
    EXPECT_EQ(Shown(), L"SHORT");
    mDriver.Seconds(0.2f);
    EXPECT_EQ(mBar->GetText()->GetAlpha(), 0);
    EXPECT_EQ(mBar->GetAlpha(), 0);

    // Hide and ShowRemark come in one handler with no frame between them, and the remark cancels
    // the hide.
    HoMsg::Hide();
    HoMsg::ShowRemark(L"OTHER", 0);
    mDriver.Seconds(0.6f);
    EXPECT_EQ(Shown(), L"OTHER");
}

TEST_F(HoMsgTest, RemarksFollowTheGameMode) {
    struct Case {
        const char *name;
        int mode;
        int blackBar;  // custom option: -1 not stored
        bool closeUpOpening;
        // The three outcomes are: "key", the remark's own key is shown; "generic", one of the
        // CLICK_HINT_WRONG_ITEM lines is shown; "older", the earlier message stays on the bar.
        const char *shown;  // "key", "generic", "older"
    };
    const Case cases[] = {
        {"casual", kModeCasual, -1, false, "key"},
        {"advanced", kModeAdvanced, 1, false, "generic"},
        {"advanced in a close-up's opening", kModeAdvanced, -1, true, "older"},
        {"hardcore", kModeHardcore, 1, false, "older"},
        {"custom by default", kModeCustom, -1, false, "key"},
        {"custom without the bar", kModeCustom, 0, false, "generic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetHardMode(c.mode);
        // With -1 the option is never written, so the default of the custom mode is what gets
        // tested.
        if (c.blackBar >= 0)
            SetGameBool(L"IS_CASUAL_BB_ENABLED", c.blackBar != 0);
        // SHORT is on the bar first so that the "older" cases have a message to keep.
        HoMsg::ShowMessage(L"SHORT", 0);
        // The close-up opening holds only around the remark call. It is reset before any time
        // runs, so later frames never see it.
        mScene->SetCloseUpOpening(c.closeUpOpening);
        HoMsg::ShowRemark(L"OTHER", 0);
        mScene->SetCloseUpOpening(false);
        mDriver.Seconds(0.4f);
        const std::string shown = c.shown;
        if (shown == "key")
            EXPECT_EQ(Shown(), L"OTHER");
        else if (shown == "older")
            EXPECT_EQ(Shown(), L"SHORT");
        else
            EXPECT_EQ(Shown().rfind(L"CLICK_HINT_WRONG_ITEM", 0), 0u) << NarrowString(Shown());
        // Clearing the profile keeps a stored custom option from leaking into the next case.
        Profile::Instance().Clear(false);
    }
}

TEST_F(HoMsgTest, TheGenericRemarksAreTheFourLinesInTurn) {
    SetHardMode(kModeAdvanced);
    std::set<std::wstring> seen;
    // The key is read right after each call, with no time run. Forty calls give ten rounds if the
    // four lines come in turn, and the set must hold exactly those four keys.
    for (int i = 0; i < 40; ++i) {
        HoMsg::ShowRemark(L"OTHER", 0);
        seen.insert(mBar->GetText()->GetTextKey());
    }
    EXPECT_EQ(seen, (std::set<std::wstring>{L"CLICK_HINT_WRONG_ITEM0", L"CLICK_HINT_WRONG_ITEM1",
                                            L"CLICK_HINT_WRONG_ITEM2", L"CLICK_HINT_WRONG_ITEM3"}));
}

}  // namespace HoMsgTests
