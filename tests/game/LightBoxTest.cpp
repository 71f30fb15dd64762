// The light box: hidden until received, pulsing while lights wait, lifted and tried over the scene; a light under
// the stone is caught with its crystal, its sequence, its window and achievement 14, and every other place or
// try only shows its message.
#include "game/hud/LightBox.h"

#include <gtest/gtest.h>

#include <list>

#include "InventoryFixture.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/CorvamereBox.h"
#include "game/hud/LightCongratulation.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/Text.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "support/LiveObjects.h"

namespace LightBoxTests {

using Vesk::LightBox;

namespace {

// A location whose lights are click catchers the test places; a catcher's click catches its light while the box
// is in use, as the story's locations do.
class LightYard : public Inventory::Location {
public:
    using Location::Location;

    // Registered unless the light is caught already.
    Vesk::BaseGameObj *AddLight(const std::string &colour, float x, float y) {
        // ReadSceneText turns the one-element description into records, so records.front() is the
        // only record: a CatcherClick with a 120 by 120 size. For example, AddLight("BLUE", 400,
        // 300) gives the id LIGHT_BLUE and the position "400.000000 300.000000".
        std::list<Vesk::ObjectDesc> records;
        ReadSceneText("<SceneContent><CatcherClick id=\"LIGHT_" + colour + "\" pos=\"" + std::to_string(x) + " " +
                          std::to_string(y) + "\" size=\"120 120\"/></SceneContent>",
                      "lights", records);
        // The catcher is built from that record and named by its id, so OnCatcherClick receives
        // LIGHT_<colour>. It is then rendered on layer 0.
        Vesk::BaseGameObj *catcher = CreateObjectByType(L"", records.front());
        catcher->SetName(records.front().mId);
        AddToRender(catcher, 0);
        // A colour caught before is never registered, so the box has no light to wait for. The
        // catcher is still returned, so a caller can kill it.
        if (!LightBox::IsLightTaken(colour))
            LightBox::AddLight(catcher, mLightBox, colour);
        return catcher;
    }
    void OnCatcherClick(const std::string &id, bool) override {
        // rfind from position 0 tests only for the "LIGHT_" prefix. Clicks on other catchers, and
        // light clicks while the box is not in use, do nothing.
        if (id.rfind("LIGHT_", 0) != 0 || !mLightBox->IsActive())
            return;
        // substr(6) drops the six characters of "LIGHT_", so LIGHT_AZURE gives AZURE.
        const std::string colour = id.substr(6);
        mNotes.push_back("catch " + colour);
        // With a named particle, the first test expects the light to reach the box 4.8 seconds
        // after the catch. With an empty particle it expects no travel, so the box is not busy.
        LightBox::TakeLight(mLightBox, colour, mParticle, 4.8f, 3.0f);
    }
    // The note lets the tests check that the congratulation window closed after a catch.
    void OnLightCongratulationClosed() override { mNotes.push_back("window closed"); }

    // The test sets the particle before the try; it is empty unless set.
    std::string mParticle;
};

class Puzzle : public Vesk::MiniGameSceneBase {
public:
    // A bare mini-game, used only to check that the box refuses to work there.
    Puzzle(Vesk::EngineAppBase *app, const std::string &backScene) : MiniGameSceneBase(app, backScene, false) {}
};

class LightBoxTest : public Inventory::InventoryTest {
protected:
    // A hidden-object scene with its HUD; its description is not needed here.
    Vesk::HidenSceneBase &EnterHiddenObjectScene() {
        // Any scene entered before is released and forgotten before the driver runs the
        // hidden-object scene itself.
        if (mEntered)
            mEntered->ReleaseSceneResources();
        mEntered = nullptr;
        auto &scene = mDriver.Run<Vesk::HidenSceneBase>(SceneDriver::kInApp, std::string("SCENE_NONE"));
        // The same 0.4 second settle the other tests wait before checking the box.
        mDriver.Seconds(0.4f);
        return scene;
    }
    void ClickBox() {
        // The box's place on the HUD. One tick afterwards lets the lift take effect.
        const auto [x, y] = Hud(975, 690);
        mDriver.Click(x, y);
        mDriver.Ticks(1);
    }
    // The stone lifted, moved to the scene point and pressed there.
    void TryAt(float sceneX, float sceneY) {
        // Two more ticks pass before moving. The point is mapped on mouse layer 1, where the
        // lifted stone lives. A hover before the press puts the stone over the spot.
        mDriver.Ticks(2);
        const auto [x, y] = mDriver.ScreenPoint(sceneX, sceneY, 1);
        mDriver.Hover(x, y);
        mDriver.Click(x, y);
        mDriver.Ticks(1);
    }
    void ClickWindow() {
        // The centre of the congratulation window, which opens on layer 1.
        const auto [x, y] = mDriver.ScreenPoint(640, 384, 1);
        mDriver.Click(x, y);
    }
    // The key of the message the bar shows; empty while it shows none.
    static std::wstring Message() {
        const Vesk::TextML *text = Vesk::HoMsg::GetCurrent()->GetText();
        // A text at alpha 0 has faded or was never shown, so it counts as no message even if a key
        // is still set.
        return text->GetAlpha() > 0 ? text->GetTextKey() : L"";
    }
    Vesk::LightCongratulation *Window() {
        // The newest congratulation window on layer 1, or null while none is open.
        const auto windows = Live::OnLayer<Vesk::LightCongratulation>(mDriver.Scene(), 1);
        return windows.empty() ? nullptr : windows.back();
    }
    // This game int is what the box reads as received; SetTaken writes the same value in the last
    // test.
    static void GiveBox() { Vesk::SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1); }
};

}  // namespace

TEST_F(LightBoxTest, ATryOverAWaitingLightGivesTheCrystalTheWindowAndTheAchievement) {
    struct Case {
        const char *colour;
        const char *particle;
        float arrival;  // seconds from the catch to the light's arrival at the box
    };
    // YELLOW travels with a particle for 4.8 seconds; BLUE has no particle and arrives at once.
    const Case cases[] = {{"YELLOW", "Lights/MagicLightCatch", 4.8f}, {"BLUE", "", 0}};
    GiveBox();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour);
        const std::wstring colour = Vesk::WidenString(c.colour);
        LightYard &yard = Enter<LightYard>();
        yard.mParticle = c.particle;
        yard.AddLight(c.colour, 400, 300);
        LightBox &box = *yard.mLightBox;
        // The count is taken before the catch, so the test checks a rise of exactly one.
        const int achieved = Vesk::GetAchieveCount(Vesk::LightCongratulation::kAchievement);
        mDriver.Seconds(0.4f);
        EXPECT_TRUE(box.IsGlowOn());

        // Lifted: the stone is on the cursor, the box empty, and the pulse stops.
        ClickBox();
        EXPECT_TRUE(box.IsActive());
        // While lifted, the mouse belongs to layer 1. After 0.7 seconds the box has faded out and
        // its drag copy is fully shown.
        EXPECT_EQ(yard.GetMouseLayer(), 1);
        mDriver.Seconds(0.7f);
        EXPECT_EQ(box.GetAlpha(), 0);
        EXPECT_FALSE(box.IsMouseEnabled());
        EXPECT_EQ(box.GetDragCopy()->GetAlpha(), 255);
        EXPECT_FALSE(box.IsGlowOn());

        // The try lands on the light's own centre.
        TryAt(400, 300);
        EXPECT_EQ(yard.mNotes, std::vector<std::string>{"catch " + std::string(c.colour)});
        EXPECT_FALSE(box.IsActive());
        EXPECT_TRUE(LightBox::IsLightTaken(c.colour));
        EXPECT_EQ(Vesk::CorvamereBox::GetStoredCrystalState(c.colour), 1);
        // The mouse stays on layer 1 while the light travels and the window shows. It is only
        // given back at close.
        EXPECT_EQ(yard.GetMouseLayer(), 1);
        // The box is busy only while a light is still travelling to it.
        EXPECT_EQ(box.IsBusy(), c.arrival > 0);
        EXPECT_NE(Message(), L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_IN_THE_LIGHT");

        // The light arrives and the sequence lights up image by image over two seconds.
        mDriver.Seconds(c.arrival + 1.0f);
        EXPECT_FALSE(box.IsBusy());
        EXPECT_EQ(box.GetSequence(0)->GetAlpha(), 255);
        EXPECT_EQ(box.GetSequence(LightBox::kSequenceCount - 1)->GetAlpha(), 0);
        EXPECT_EQ(Window(), nullptr);
        // A further 1.1 seconds passes the two seconds of the sequence, and the window opens.
        mDriver.Seconds(1.1f);
        Vesk::LightCongratulation *window = Window();
        ASSERT_NE(window, nullptr);
        // Both the crystal image and the third text are keyed by colour, e.g.
        // IMAGE_CRISTALL_YELLOW.
        EXPECT_EQ(window->GetCrystal()->GetImageId(), L"IMAGE_CRISTALL_" + colour);
        EXPECT_EQ(window->GetText(2)->GetTextKey(), L"LIGHT_COMPLETE_WINDOW_INV_" + colour);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(window->GetText(i)->GetText().empty()) << "no string for " << i;
        EXPECT_EQ(yard.GetMouseLayer(), 1);

        // Deaf for its first half second, then a click sends the crystal to the box and closes it.
        mDriver.Seconds(0.2f);
        // This click comes 0.2 seconds in, inside the deaf half second. The window is still there
        // 0.5 seconds later, so the click was ignored.
        ClickWindow();
        mDriver.Seconds(0.5f);
        EXPECT_EQ(Window(), window);
        EXPECT_EQ(window->GetAlpha(), 100);
        EXPECT_EQ(window->GetCrystal()->GetAlpha(), 255);
        ClickWindow();
        mDriver.Seconds(0.25f);
        // 0.25 seconds after the accepted click, the crystal is moving right past x 700 and
        // shrinking below 100 wide. 0.35 seconds later the window is gone.
        EXPECT_GT(window->GetCrystal()->GetX(), 700);
        EXPECT_LT(window->GetCrystal()->GetWidth(), 100);
        mDriver.Seconds(0.35f);
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(yard.mNotes, (std::vector<std::string>{"catch " + std::string(c.colour), "window closed"}));
        EXPECT_EQ(Vesk::GetAchieveCount(Vesk::LightCongratulation::kAchievement) - achieved, 1);
        // After close the mouse is back on layer 0 and the sequence is dark. The box is shown and
        // clickable, with no glow, since its only light is caught.
        EXPECT_EQ(yard.GetMouseLayer(), 0);
        for (int i = 0; i < LightBox::kSequenceCount; ++i)
            EXPECT_EQ(box.GetSequence(i)->GetAlpha(), 0) << i;
        EXPECT_EQ(box.GetAlpha(), 255);
        EXPECT_TRUE(box.IsMouseEnabled());
        EXPECT_FALSE(box.IsGlowOn());
    }
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(LightBoxTest, WhereNoLightCanBeCaughtAClickOnlyShowsItsMessage) {
    enum Place { kLocation, kMiniGame, kHiddenObject };
    struct Case {
        const char *name;
        Place place;
        const char *light;  // a light of the location; "" for none
        const wchar_t *message;
    };
    const Case cases[] = {
        {"a location without lights", kLocation, "", L"BB_LIGHT_BOX_IN_THIS_SCENE_NO_LIGHTS"},
        {"a location whose light is caught", kLocation, "VIOLET", L"BB_LIGHT_BOX_IN_THIS_SCENE_NO_LIGHTS"},
        {"a mini-game", kMiniGame, "", L"BB_LIGHT_BOX_THIS_LOCATION_CANT_USE_LIGHT_BOX"},
        {"a hidden-object scene", kHiddenObject, "", L"BB_LIGHT_BOX_THIS_LOCATION_CANT_USE_LIGHT_BOX"},
    };
    GiveBox();
    // VIOLET is caught beforehand through its game bool, so the "caught light" case registers
    // nothing.
    Vesk::SetGameBool(L"LIGHT_BOX_LIGHT_STATE_VIOLET", true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every kind of place reaches its box through this common base.
        Vesk::HoGameScene *scene = nullptr;
        if (c.place == kLocation) {
            LightYard &yard = Enter<LightYard>();
            if (*c.light)
                yard.AddLight(c.light, 400, 300);
            scene = &yard;
        } else if (c.place == kMiniGame) {
            scene = &Enter<Puzzle>("CH1-Fountain-Trevi-FountainMG");
        } else {
            scene = &EnterHiddenObjectScene();
        }
        ASSERT_NE(scene->mLightBox, nullptr);
        EXPECT_TRUE(scene->mLightBox->GetLights().empty());
        ClickBox();
        // Two ticks let the message appear before the checks.
        mDriver.Ticks(2);
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(Vesk::HoMsg::GetCurrent()->GetText()->GetText().empty());
        // A refused click never opens the box or takes the mouse, and the box stays fully shown.
        EXPECT_FALSE(scene->mLightBox->IsOpened());
        EXPECT_EQ(scene->GetMouseLayer(), 0);
        EXPECT_EQ(scene->mLightBox->GetAlpha(), 255);
    }
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(LightBoxTest, ATryPressesEveryWaitingLightUnderTheStoneAndAMissPutsTheStoneBack) {
    struct Light {
        const char *colour;
        float x, y;
    };
    struct Case {
        const char *name;
        std::vector<Light> lights;
        float tryX, tryY;
        bool catchersGone;  // the scene removed them after registering
        std::vector<std::string> caught;
    };
    // In the first case the catchers are killed after registering. In the second the try lands 400
    // away. In the third, a try at 420 falls between two lights 40 apart and catches both, in
    // registration order.
    const Case cases[] = {
        {"a light whose catcher is gone", {{"VIOLET", 400, 300}}, 400, 300, true, {}},
        {"away from the light", {{"ORANGE", 400, 300}}, 800, 300, false, {}},
        {"two lights under the stone", {{"BLUE", 400, 300}, {"AZURE", 440, 300}}, 420, 300, false,
         {"catch BLUE", "catch AZURE"}},
    };
    GiveBox();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LightYard &yard = Enter<LightYard>();
        for (const Light &light : c.lights) {
            Vesk::BaseGameObj *catcher = yard.AddLight(light.colour, light.x, light.y);
            if (c.catchersGone)
                catcher->Kill();
        }
        // One tick lets the killed catchers leave the scene before the box is lifted.
        mDriver.Ticks(1);
        LightBox &box = *yard.mLightBox;
        ClickBox();
        TryAt(c.tryX, c.tryY);
        EXPECT_EQ(yard.mNotes, c.caught);
        EXPECT_FALSE(box.IsOpened());
        // The miss message appears exactly when nothing was caught.
        EXPECT_EQ(Message() == L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_IN_THE_LIGHT", c.caught.empty());
        if (c.caught.empty()) {
            EXPECT_FALSE(Vesk::HoMsg::GetCurrent()->GetText()->GetText().empty());
        }
        // Only the plain miss (ORANGE) goes on to lift the stone again.
        if (!c.caught.empty() || c.catchersGone)
            continue;
        // The stone is back in the box and can be lifted again.
        EXPECT_EQ(yard.GetMouseLayer(), 0);
        EXPECT_FALSE(LightBox::IsLightTaken("ORANGE"));
        // Within 0.3 seconds the box is shown and clickable again. A second try on the light then
        // catches it.
        mDriver.Seconds(0.3f);
        EXPECT_EQ(box.GetAlpha(), 255);
        EXPECT_TRUE(box.IsMouseEnabled());
        ClickBox();
        EXPECT_TRUE(box.IsActive());
        TryAt(400, 300);
        EXPECT_EQ(yard.mNotes, std::vector<std::string>{"catch ORANGE"});
    }
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(LightBoxTest, UntilReceivedTheBoxIsHiddenDeafAndDim) {
    // GiveBox is not called, so the box is not received. After a second it stays hidden,
    // unclickable and without glow, even with ORANGE waiting.
    LightYard &yard = Enter<LightYard>();
    yard.AddLight("ORANGE", 400, 300);
    LightBox &box = *yard.mLightBox;
    mDriver.Seconds(1);
    EXPECT_FALSE(box.IsTaken());
    EXPECT_EQ(box.GetAlpha(), 0);
    EXPECT_FALSE(box.IsMouseEnabled());
    EXPECT_FALSE(box.IsGlowOn());

    // Received: shown over half a second, saved, and pulsing one fill after another.
    box.SetTaken(0.5f);
    EXPECT_EQ(Vesk::GetGameInt(L"LIGHT_BOX_IS_TAKEN"), 1);
    mDriver.Seconds(0.55f);
    EXPECT_EQ(box.GetAlpha(), 255);
    EXPECT_TRUE(box.IsMouseEnabled());
    EXPECT_TRUE(box.IsGlowOn());
    int lit = 0;
    // At least one of the fills must be lit; which ones are lit depends on the pulse's phase.
    for (int i = 0; i < LightBox::kFillCount; ++i)
        lit += box.GetFill(i)->GetAlpha() > 0;
    EXPECT_GE(lit, 1);

    // The next scene shows it at once.
    LightYard &next = Enter<LightYard>();
    EXPECT_EQ(next.mLightBox->GetAlpha(), 255);
    EXPECT_TRUE(next.mLightBox->IsMouseEnabled());
}

}  // namespace LightBoxTests
