// The hint and skip button: its charge as a state machine over the driver's clock, kept in the store, its gates
// and looks by game mode, a press and what it leaves behind; and the hint arrow.
#include "game/hud/HintPanelBtn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GuidanceFixture.h"
#include "game/guidance/HintArrow.h"
#include "game/guidance/HintParticleEffect.h"
#include "game/hud/HintPanelBtn_listener.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/VeskScene.h"

namespace HintPanelBtnTests {

using namespace Vesk;

namespace {

// Answers a press as it is told to and counts the questions.
class Answer : public HintPanelBtn_listener {
public:
    // The answer comes from the two flags. The returned value tells the button whether the hint
    // was used and its charge spent, hasTarget tells it whether to fly a trail, and the target is
    // always (300, 200).
    bool GetHintTarget(bool &hasTarget, FPoint &target) override {
        ++mAsked;
        hasTarget = mHasTarget;
        target = FPoint(300, 200);
        return mUsed;
    }
    bool mUsed = true;
    bool mHasTarget = true;
    int mAsked = 0;
};

class HintPanelBtnTest : public Guidance::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        if (IsSkipped())
            return;
        mScene = &mDriver.Run<VeskScene>(SceneDriver::kAlone);
    }

    // The prefix keys the button's store entries, such as prefix + HINT_PANEL_BTN_FILL. An empty
    // prefix gives the shared hint charge, and the tick lets the button join the scene.
    HintPanelBtn *Make(const std::wstring &prefix = L"", bool hintMode = true) {
        auto *button = new HintPanelBtn(mScene, prefix, hintMode, &mAnswer);
        mDriver.Ticks(1);
        return button;
    }
    // Ticks until the button is ready, at most `limit`; the ticks it took.
    int TicksToReady(HintPanelBtn *button, int limit) {
        int ticks = 0;
        while (button->GetState() != HintPanelBtn::kReady && ticks < limit) {
            mDriver.Ticks(1);
            ++ticks;
        }
        return ticks;
    }

    VeskScene *mScene = nullptr;
    Answer mAnswer;
};

}  // namespace

TEST_F(HintPanelBtnTest, TheChargeRunsThroughItsFourStatesOnTheClock) {
    HintPanelBtn *button = Make();
    // Casual: 30 s to recharge, 360 / (3.7 / 30) = 2919 ticks of 10 ms.
    EXPECT_FLOAT_EQ(button->GetFillStep(), 3.7f / 30);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kCharging);
    const int ticks = TicksToReady(button, 4000);
    EXPECT_NEAR(ticks, 2919, 2);
    EXPECT_FLOAT_EQ(button->GetFill(), 360);
    // The lit label starts at alpha 0 when the button turns ready and reaches 255 within 0.4 s.
    EXPECT_EQ(button->GetLitLabel()->GetAlpha(), 0);  // fading in
    mDriver.Seconds(0.4f);
    EXPECT_EQ(button->GetLitLabel()->GetAlpha(), 255);
    mDriver.Seconds(1);
    EXPECT_GE(button->GetLightLevel(), 85);
    EXPECT_LE(button->GetLightLevel(), 255);

    // Used: the light runs down by 10 a tick, then the charge by 5 a tick to 0.1, never 0.
    button->LeftDown(button, 0, 0);
    EXPECT_EQ(mAnswer.mAsked, 1);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kUsed);
    int used = 0;
    while (button->GetState() == HintPanelBtn::kUsed && used < 100) {
        mDriver.Ticks(1);
        ++used;
    }
    // The light falls by 10 a tick from at most 255, so the used state lasts at most 26 ticks,
    // with one of slack.
    EXPECT_LE(used, 27);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kDraining);
    int draining = 0;
    while (button->GetState() == HintPanelBtn::kDraining && draining < 200) {
        mDriver.Ticks(1);
        ++draining;
    }
    // 360 / 5 = 72 ticks to 0 and one more below it; the tick that ends the used phase drains already.
    EXPECT_EQ(draining, 72);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kCharging);
    // The drain stops at 0.1 rather than 0 before charging resumes, and the lit label fades out
    // again.
    EXPECT_FLOAT_EQ(button->GetFill(), 0.1f);
    mDriver.Seconds(0.4f);
    EXPECT_EQ(button->GetLitLabel()->GetAlpha(), 0);
}

TEST_F(HintPanelBtnTest, TheChargeIsSavedAndANewButtonResumesItAfterAReload) {
    HintPanelBtn *hint = Make();
    HintPanelBtn *skip = Make(L"CH1-Circus-MG_", false);
    mDriver.Seconds(10);
    const float fill = hint->GetFill();
    // 10 s at 100 ticks per second gives 1000 × 3.7 / 30 ≈ 123.3. The skip button, made one tick
    // later, trails by one step of about 0.12.
    EXPECT_NEAR(fill, 1000 * 3.7f / 30, 0.5f);
    const float skipFill = skip->GetFill();
    EXPECT_NEAR(skipFill, fill, 0.2f);  // made a tick later
    EXPECT_FLOAT_EQ(GetGameFloat(L"HINT_PANEL_BTN_FILL", -1), fill);
    EXPECT_FLOAT_EQ(GetGameFloat(L"CH1-Circus-MG_HINT_PANEL_BTN_FILL", -1), skipFill);
    // ResetRecharge drops the stored hint charge, so the button made after the reload starts near
    // empty. The skip charge, stored under its own prefix, resumes where it was.
    hint->ResetRecharge();
    hint->Kill();
    skip->Kill();
    mDriver.Ticks(1);

    mPlayer.Reload();
    // The hint charge of every location is one; the skip charge is the mini-game's own.
    HintPanelBtn *again = Make();
    EXPECT_EQ(again->GetState(), HintPanelBtn::kCharging);
    EXPECT_LT(again->GetFill(), 1);
    HintPanelBtn *skipAgain = Make(L"CH1-Circus-MG_", false);
    EXPECT_NEAR(skipAgain->GetFill(), skipFill, 0.2f);

    // A ready button is ready again after a reload, its lit label shown at once.
    SetGameInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
    SetGameFloat(L"HINT_PANEL_BTN_FILL", 360);
    mPlayer.Reload();
    HintPanelBtn *ready = Make();
    EXPECT_EQ(ready->GetState(), HintPanelBtn::kReady);
    EXPECT_EQ(ready->GetLitLabel()->GetAlpha(), 255);
}

TEST_F(HintPanelBtnTest, GameModesDecideTheRechargeTimeAndWhetherItCharges) {
    struct Case {
        const char *name;
        int mode;
        int hintTime, skipTime;  // custom values; 0: none stored
        int hintOff, skipOff;    // custom switches stored false
        float hintStep, skipStep;  // per tick; 0: no charge
    };
    // The step per tick is 3.7 divided by the recharge time in seconds. Advanced keeps 90 s
    // despite the stored 15 s and the switches stored off, hardcore never charges, and custom
    // reads HINT_TIME and SKIP_TIME, defaulting to 15 s. Its skip switch off stops the skip
    // charge.
    const Case cases[] = {
        {"casual", kModeCasual, 0, 0, false, false, 3.7f / 30, 3.7f / 30},
        {"advanced", kModeAdvanced, 15, 15, true, true, 3.7f / 90, 3.7f / 90},
        {"hardcore", kModeHardcore, 0, 0, false, false, 0, 0},
        {"custom defaults", kModeCustom, 0, 0, false, false, 3.7f / 15, 3.7f / 15},
        {"custom", kModeCustom, 90, 30, false, true, 3.7f / 90, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetHardMode(c.mode);
        if (c.hintTime)
            SetGameInt(L"HINT_TIME", c.hintTime);
        if (c.skipTime)
            SetGameInt(L"SKIP_TIME", c.skipTime);
        SetGameBool(L"IS_HINT_ENABLED", !c.hintOff);
        SetGameBool(L"IS_SKIP_ENABLED", !c.skipOff);
        HintPanelBtn *hint = Make(L"A_");
        HintPanelBtn *skip = Make(L"B_", false);
        const float hintBefore = hint->GetFill(), skipBefore = skip->GetFill();
        mDriver.Ticks(100);
        // Over 100 ticks the gain is 100 times the step, for example 100 × 3.7 / 90 ≈ 4.11.
        EXPECT_NEAR(hint->GetFill() - hintBefore, 100 * c.hintStep, 1e-3);
        EXPECT_NEAR(skip->GetFill() - skipBefore, 100 * c.skipStep, 1e-3);
        hint->Kill();
        skip->Kill();
        mDriver.Ticks(1);
        // Clearing the profile drops the mode and the stored values, so the next case starts from
        // its own settings.
        Profile::Instance().Clear(false);
    }
}

TEST_F(HintPanelBtnTest, HintAndSkipLookApart) {
    HintPanelBtn *hint = Make();
    HintPanelBtn *skip = Make(L"MG_", false);
    EXPECT_TRUE(hint->IsHintMode());
    EXPECT_FALSE(skip->IsHintMode());
    EXPECT_EQ(hint->GetDarkLabel()->GetImageId(), L"IMAGE_GameSceneGui_hint-darkhint_f");
    EXPECT_EQ(hint->GetLitLabel()->GetImageId(), L"IMAGE_GameSceneGui_hint-hint_f");
    EXPECT_EQ(skip->GetDarkLabel()->GetImageId(), L"IMAGE_GameSceneGui_hint-skipblack");
    EXPECT_EQ(skip->GetLitLabel()->GetImageId(), L"IMAGE_GameSceneGui_hint-skip");
    // Loading these images must raise no message box.
    EXPECT_EQ(LogCount("MessageBox"), 0);
}

// Either SetEnabled(false) or SetSkipFlag(false) alone halts the charge, which resumes only when
// both are true.
TEST_F(HintPanelBtnTest, ChargingStopsWhileEitherGateIsDown) {
    HintPanelBtn *button = Make();
    const float fill = button->GetFill();
    button->SetEnabled(false);
    mDriver.Seconds(1);
    EXPECT_FLOAT_EQ(button->GetFill(), fill);
    button->SetEnabled(true);
    button->SetSkipFlag(false);
    mDriver.Seconds(1);
    EXPECT_FLOAT_EQ(button->GetFill(), fill);
    button->SetSkipFlag(true);
    mDriver.Seconds(1);
    EXPECT_GT(button->GetFill(), fill);
}

TEST_F(HintPanelBtnTest, APressAsksTheSceneAndTheHintSpoilsTheNoHintAchievement) {
    struct Case {
        const char *name;
        bool hintMode, listener, tutorial, used, hasTarget;
        int state;  // after the press
        bool asked, flying, spoiled;
    };
    // A press asks the listener only with a listener present and no tutorial step active. The
    // state moves to used only when the answer reports use, a trail flies only for a hint with a
    // target, and the no-hint flag is spoiled by a hint that was used or showed a target, but
    // never by a skip.
    const Case cases[] = {
        {"a hint here", true, true, false, true, true, HintPanelBtn::kUsed, true, true, true},
        {"a way out", true, true, false, false, true, HintPanelBtn::kReady, true, true, true},
        {"a hint without a trail", true, true, false, true, false, HintPanelBtn::kUsed, true, false, true},
        {"nothing to show", true, true, false, false, false, HintPanelBtn::kReady, true, false, false},
        {"a skip", false, true, false, true, false, HintPanelBtn::kUsed, true, false, false},
        {"no listener", true, false, false, true, true, HintPanelBtn::kReady, false, false, false},
        {"a tutorial step", true, true, true, true, true, HintPanelBtn::kReady, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The X_ prefix gives every case a freshly stored, full and ready charge, independent of
        // the earlier buttons.
        SetGameInt(L"X_HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        SetGameFloat(L"X_HINT_PANEL_BTN_FILL", 360);
        SetGameBool(L"IsHinteUsedAndAchiveFailed", false);
        mAnswer = Answer();
        mAnswer.mUsed = c.used;
        mAnswer.mHasTarget = c.hasTarget;
        auto *button = new HintPanelBtn(mScene, L"X_", c.hintMode, c.listener ? &mAnswer : nullptr);
        mDriver.Ticks(1);
        if (c.tutorial)
            Tutorial::Trigger(3, "");
        button->LeftDown(button, 0, 0);
        // Clearing the active tutorial steps after the press keeps the triggered step from
        // blocking the next case.
        Tutorial::ClearActiveSteps();
        EXPECT_EQ(button->GetState(), c.state);
        EXPECT_EQ(mAnswer.mAsked, c.asked ? 1 : 0);
        EXPECT_EQ(!button->GetParticleEffect()->IsIdle(), c.flying);
        EXPECT_EQ(GetGameBool(L"IsHinteUsedAndAchiveFailed", false), c.spoiled);
        button->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(HintPanelBtnTest, TheTrailFliesToTheTargetAndASecondPressStartsNoSecondTrail) {
    SetGameInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
    SetGameFloat(L"HINT_PANEL_BTN_FILL", 360);
    // The answer reports no use, so the button stays ready and can be pressed again.
    mAnswer.mUsed = false;  // stays ready
    HintPanelBtn *button = Make();
    button->LeftDown(button, 0, 0);
    HintParticleEffect *trail = button->GetParticleEffect();
    EXPECT_FALSE(trail->IsIdle());
    SetGameBool(L"IsHinteUsedAndAchiveFailed", false);
    button->LeftDown(button, 0, 0);
    // The second press asks the listener again but starts no new trail and leaves the cleared
    // no-hint flag false.
    EXPECT_EQ(mAnswer.mAsked, 2);
    EXPECT_FALSE(GetGameBool(L"IsHinteUsedAndAchiveFailed", false));
    // From (1124, 768) to (300, 200) at 5 units a tick: about 200 ticks.
    mDriver.Seconds(2.1f);
    EXPECT_TRUE(trail->IsIdle());

    // A trail of its own dies on arrival.
    button->FlyHintTo(1000, 700);
    mDriver.Seconds(1);
    EXPECT_EQ(button->GetChildren().size(), 11u + 1u);  // the parts and its own trail
}

TEST_F(HintPanelBtnTest, AHintArrowPulsesAndDiesAfterThreeAndAHalfSeconds) {
    struct Case {
        int direction;
        const wchar_t *animation;
    };
    // Directions 2 and 9 pick the matching walk-cursor animation, while 5 and 0 pick none.
    const Case cases[] = {{2, L"ANIM_CURSOR_WALK_2"}, {9, L"ANIM_CURSOR_WALK_9"}, {5, L""}, {0, L""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction);
        auto *arrow = new HintArrow(mScene, 400, 300, c.direction);
        // GetCount tracks the arrows alive, so each case sees only its own arrow, the previous one
        // having died.
        EXPECT_EQ(HintArrow::GetCount(), 1);
        EXPECT_EQ(arrow->GetAnimationName(), c.animation);
        mDriver.Ticks(2);  // joins the scene, then its first tick
        // After its first tick the width is 64 scaled by 1 + 0.1 × cos(0.01), the first step of
        // the pulse, and the alpha is still 0.
        EXPECT_NEAR(arrow->GetWidth(), 64 * (1 + 0.1f * std::cos(0.01f)), 1e-3);
        EXPECT_EQ(arrow->GetAlpha(), 0);
        mDriver.Seconds(1.3f);
        EXPECT_GT(arrow->GetAlpha(), 0);
        // By now 0.02 + 1.3 + 2.4 = 3.72 s have passed, beyond the 3.5 s lifetime, so the arrow is
        // gone.
        mDriver.Seconds(2.4f);
        EXPECT_EQ(HintArrow::GetCount(), 0);
    }
}

}  // namespace HintPanelBtnTests
