// The Thermae in the running game: its story in order with the tasks and keys it writes, the baths rebuilt from
// their flags and the light box's record at their checkpoints, a profile with every flag true, the azure light's
// one registration per visit and what a try of the stone gets, the pool's hot-water pulse while its close-up is
// open and the cold pool after the glove, the ambry's zones in their order, the parts the baths record, and what
// an empty hand or a wrong item gets at each zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/chapter2/CH2_Thermae.h"
#include "game/guidance/JournalSystem.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherEventListener.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VertexAnimObj.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace ThermaeTests {

using namespace Vesk;

namespace {

// Scene names of the baths and their close-ups; the note's close-up is opened from inside the
// table's.
const char kThermae[] = "CH2-Thermae";
const char kAmbry[] = "CH2-Thermae-AmbryCU";
const char kPool[] = "CH2-Thermae-PoolCU";
const char kStatue[] = "CH2-Thermae-DemeterStatueCU";
const char kTable[] = "CH2-Thermae-TableCU";
const char kNote[] = "CH2-Thermae-TableCUscroll";
// The twelve tasks the baths mark. They are not reached in number order: the note's 235 comes
// after the ambry's 237 to 240.
constexpr int kFirstTask = 233, kLastTask = 244;
// The light's colour as LightBox entries and queries name it.
const char kAzure[] = "AZURE";
const char kLightZone[] = "CATCHER_CLICK_USE_LIGHT_CATCHER";
// Where the light falls: the stone is held there for a try.
constexpr float kLightX = 420, kLightY = 330;

// The thirteen story flags the baths read on entry and write as their steps end; Flags() reports
// which of them are set.
const wchar_t *const kAllFlags[] = {
    L"Pm_FragmentUsed",     L"Pm_FirstClothClick", L"Pm_SecondClothClick",  L"Pm_ThirdClothClick",
    L"Pm_MozaikTaked",      L"Pm_ShowcaseTaked",   L"Pm_DancerTaked",       L"Pm_TableNoteReaded",
    L"Pm_CockrescrewTaked", L"Pm_GloveUsed",       L"Pm_PliersTaked",       L"Pm_AlphaOmegaTaked",
    L"Pm_CornucopiaUsed"};

// Fragments of log text handed to the fixture together with the scene name.
const std::vector<const char *> kReports = {"has no object", "not found", "missing", "Missing", "MessageBox",
                                            "rror", "cannot", "can't", "no sound", "no animation", "no light box"};

// The baths' zones and pictures whose state Look() gathers.
const std::vector<const char *> kCatchers = {"CATCHER_CLICK_USE_FRAGMENT", kLightZone, "CATCHER_EMBRY_CU",
                                             "CATCHER_POOL_CU", "CATCHER_STATUE_CU", "CATCHER_TABLE_CU"};
const std::vector<const char *> kPictures = {
    "CH2-Thermae_without-glass-piece_f", "CH2-Thermae_blue-light_lm2",   "CH2-Thermae_scene-patch-01_f",
    "CH2-Thermae_patch-02_f",            "CH2-Thermae_patch-03_f",       "CH2-Thermae_mosaic-part_f",
    "CH2-Thermae_showcase-key_f",        "CH2-Thermae_romal-dancer_f",   "CH2-Thermae_cornucopia-patch_f",
    "CH2-Thermae_bas-relief_f",          "CH2-Thermae_pliers_f",         "CH2-Thermae_omega_f",
    "CH2-Thermae_scroll_f",              "CH2-Thermae_corkscrew_f",      "WATER_SEQ",
    "CRYSTALL"};
// A first visit shows every listed zone except the light's, and every picture except the blue
// light and CRYSTALL.
const std::set<std::string> kFirstLook = {
    "CATCHER_CLICK_USE_FRAGMENT",  "CATCHER_EMBRY_CU",           "CATCHER_POOL_CU",
    "CATCHER_STATUE_CU",           "CATCHER_TABLE_CU",           "CH2-Thermae_without-glass-piece_f",
    "CH2-Thermae_scene-patch-01_f", "CH2-Thermae_patch-02_f",    "CH2-Thermae_patch-03_f",
    "CH2-Thermae_mosaic-part_f",   "CH2-Thermae_showcase-key_f", "CH2-Thermae_romal-dancer_f",
    "CH2-Thermae_cornucopia-patch_f", "CH2-Thermae_bas-relief_f", "CH2-Thermae_pliers_f",
    "CH2-Thermae_omega_f",         "CH2-Thermae_scroll_f",       "CH2-Thermae_corkscrew_f",
    "WATER_SEQ"};

// The ambry close-up's zones and pictures, in the order its steps reach them.
const std::vector<const char *> kAmbryCatchers = {"CATCHER_CLICK_FIRST_CLOTH",      "CATCHER_CLICK_SECOND_CLOTH",
                                                  "CATCHER_CLICK_THIRD_CLOTH",      "CATCHER_CLICK_TAKE_MOZAIK_PART",
                                                  "CATCHER_CLICK_TAKE_SHOWCASE_KEY", "CATCHER_CLICK_TAKE_DANCER"};
const std::vector<const char *> kAmbryPictures = {
    "CH2-Thermae-AmbryCU_patch-01_f", "CH2-Thermae-AmbryCU_patch-02_f", "CH2-Thermae-AmbryCU_patch-03_f",
    "CH2-Thermae-AmbryCU_CH1-MOSAIC-PART_o", "CH2-Thermae-AmbryCU_CH2-SHOWCASE-KEY-01_o",
    "CH2-Thermae-AmbryCU_CH2-ROMAL-DANCER-02_o"};
// The pool close-up's zones and pictures; WaterHotOff_VAO is the hot surface whose alpha pulses.
const std::vector<const char *> kPoolCatchers = {"CATCHER_CLICK_USE_GLOVE", "CATCHER_CLICK_TAKE_PLIERS",
                                                 "CATCHER_CLICK_TAKE_ALPHA_OMEGA"};
const std::vector<const char *> kPoolPictures = {"WATER_IN_CU_SEQ_SEQ", "WaterHotOff_VAO",
                                                 "CH2-Thermae-PoolCU_CH2-PLIERS_o",
                                                 "CH2-Thermae-PoolCU_CH2-ALPHA-OMEGA_o"};
// The table close-up's zones and pictures; the note zone opens a further close-up.
const std::vector<const char *> kTableCatchers = {"CATCHER_TABLE_NOTE_CU", "CATCHER_CLICK_TAKE_COCKRESCREW"};
const std::vector<const char *> kTablePictures = {"CH2-Thermae-TableCU_scroll_f",
                                                  "CH2-Thermae-TableCU_CH2-CORKSCREW_o"};

// Stands between the light's zone and the baths and counts the clicks that reach them.
class CountingListener : public MotionCatcherEventListener {
public:
    explicit CountingListener(MotionCatcherEventListener *scene) : mScene(scene) {}
    void OnCatcherClick(const std::string &name, bool ok) override {
        ++mClicks;
        // Passing the click on keeps the scene's reaction, so the test still sees the message or
        // the catch.
        mScene->OnCatcherClick(name, ok);
    }
    int mClicks = 0;

private:
    MotionCatcherEventListener *mScene;
};

class ThermaeTest : public Location::LocationTest<CH2_Thermae> {
protected:
    ThermaeTest() : LocationTest(kThermae, kReports) {}

    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // Names from kCatchers and kPictures in the state LookOf reports, so two looks compare as
    // sets.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The baths take clicks again within 10 s of game time, their bar at rest.
    void Settle() {
        ASSERT_NO_FATAL_FAILURE(WaitForInput(10));
        WaitForIdleBar();
    }
    // The player has the crafting box too (the light box is given before the entry).
    void GiveCraftingBox() {
        // The crafting box's HUD button is enabled, and five frames run so it is in place before
        // the stone is tried.
        Scene().mCorvamereBoxBtn->Enable(0);
        mDriver.RunFrames(5, 10, false);
    }
    // The stone lifted from the box and tried in the light, as the player does it.
    void TryTheStone() {
        // Clicking the light box lifts the stone. Its drag copy is then moved onto the light and a
        // click there tries it, as a held item is used.
        GameFixture::ClickObject(mDriver, Scene(), Scene().mLightBox);
        ASSERT_TRUE(Scene().mLightBox->IsActive());
        Scene().mLightBox->GetDragCopy()->SetPos(kLightX, kLightY);
        ClickAt(kLightX, kLightY);
        mDriver.RunFrames(5, 10, false);
    }
    // Registrations of the azure light with the scene's light box.
    int AzureLights() {
        int count = 0;
        for (const LightBox::LightEntry &light : Scene().mLightBox->GetLights())
            count += light.colour == kAzure ? 1 : 0;
        return count;
    }
    bool Running(EmitterParticleEffect_ext *effect) {
        // A null effect or emitter counts as not running, so an absent effect reads the same as a
        // stopped one.
        return effect && effect->GetEmitter() && effect->GetEmitter()->GetState() == EM_Emitter::kRunning;
    }
    // A loop still runs: stopped, it starts again at the next tick. (A stopped loop's last sound may still be
    // heard, so being heard tells nothing.)
    bool Looping(const char *sound) {
        // Stopping every sound and ticking 0.02 s separates a live loop, which starts again, from
        // a sound that is only still heard.
        StopAllSfx();
        Seconds(0.02f);
        return IsSfxPlaying(sound);
    }
    bool PulseRuns() {
        // The pulse alternates between a down timer and an up timer, so either one pending means
        // it still runs.
        return Scene().HasTimer(CH2_Thermae::kPulseDownTimer) || Scene().HasTimer(CH2_Thermae::kPulseUpTimer);
    }
    void UseInCloseUp(const std::wstring &item, const std::string &catcher) {
        Hold(item);
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(catcher));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    void TakeInCloseUp(const std::string &catcher, const std::wstring &item) {
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(catcher));
        Receive(item);
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
};

}  // namespace

// One run of the whole location in an order the player can take: fragment 233, light 234, the
// three cloths 237, mosaic 238, key 239, dancer 240, note 235, corkscrew 236, glove 241, pliers
// 242, alpha-omega 243, cornucopia 244.
TEST_F(ThermaeTest, TheStoryInItsOrderMarksTasks233To244AndWritesItsKeys) {
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    Enter();
    // Entered fresh, the baths show kFirstLook, with the hot stream looping and the pool steaming.
    EXPECT_EQ(Look(), kFirstLook);
    EXPECT_TRUE(Looping("CH2-Thermae/hot_stream_loop"));
    EXPECT_TRUE(Running(Scene().GetParticles("STEAMPOOLIDLE_PTC")));

    // The coloured fragment in the window: the azure light shines and waits for the stone.
    Hold(L"CH2-COLORED-FRAGMENT");
    // With the fragment held, the window zone goes, the light zone takes over and the azure light
    // is registered once.
    Click("CATCHER_CLICK_USE_FRAGMENT");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Has(L"CH2-COLORED-FRAGMENT"));
    EXPECT_TRUE(Takes(kLightZone));
    EXPECT_FALSE(Takes("CATCHER_CLICK_USE_FRAGMENT"));
    EXPECT_TRUE(Running(Scene().GetParticles("LIGHT_PTC")));
    EXPECT_EQ(AzureLights(), 1);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233}));

    // The light caught with the stone: the crystal plays, flies to the box, and the box keeps the light.
    GiveCraftingBox();
    TryTheStone();
    // While the crystal plays and flies, input is held on layer 1 and the light zone is off.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Enabled(kLightZone));
    // The catch takes effect within 10 s of game time; its congratulation must be closed before
    // input settles.
    EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken(kAzure); }, 10));
    ASSERT_NO_FATAL_FAILURE(CloseLightCongratulation());
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Running(Scene().GetParticles("LIGHT_PTC")));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234}));

    // The ambry: three cloths one after the other, then its three parts.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_EMBRY_CU", kAmbry));
    for (const char *cloth : {"CATCHER_CLICK_FIRST_CLOTH", "CATCHER_CLICK_SECOND_CLOTH", "CATCHER_CLICK_THIRD_CLOTH"}) {
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(cloth));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // The three cloths share task 237, which is marked once all three are gone.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234, 237}));
    ASSERT_NO_FATAL_FAILURE(TakeInCloseUp("CATCHER_CLICK_TAKE_MOZAIK_PART", L"CH1-MOSAIC-PART"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234, 237, 238}));
    ASSERT_NO_FATAL_FAILURE(TakeInCloseUp("CATCHER_CLICK_TAKE_SHOWCASE_KEY", L"CH2-SHOWCASE-KEY"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234, 237, 238, 239}));
    // The close-up stays open until the ambry's last part is taken, then closes itself, and the
    // ambry's zone goes.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAmbry);
    ASSERT_NO_FATAL_FAILURE(TakeInCloseUp("CATCHER_CLICK_TAKE_DANCER", L"CH2-ROMAL-DANCER"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234, 237, 238, 239, 240}));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_EMBRY_CU"));

    // The table: the note read in its own close-up, then the corkscrew.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_TABLE_CU", kTable));
    // The corkscrew cannot be taken before the note is read.
    EXPECT_FALSE(CloseUpTakes("CATCHER_CLICK_TAKE_COCKRESCREW"));
    ClickInCloseUp("CATCHER_TABLE_NOTE_CU");
    // Half a second lets the note's close-up open; reading the note returns to the table.
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNote);
    ClickInCloseUp("CATCHER_READ_NOTE");
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTable);
    EXPECT_EQ(CloseUpLookOf(kTableCatchers, kTablePictures),
              (std::set<std::string>{"CATCHER_CLICK_TAKE_COCKRESCREW", "CH2-Thermae-TableCU_CH2-CORKSCREW_o"}));
    // Reading the note puts journal note 23 in the journal and marks task 235.
    EXPECT_NE(JournalSystem::GetNoteState(23), JournalSystem::NoteAbsent);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234, 235, 237, 238, 239, 240}));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(TakeInCloseUp("CATCHER_CLICK_TAKE_COCKRESCREW", L"CH2-CORKSCREW"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234, 235, 236, 237, 238, 239, 240}));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_TABLE_CU"));

    // The pool: the glove turns the hot water off, then the pliers and the alpha-omega part.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_POOL_CU", kPool));
    Hold(L"CH2-GLOVE");
    ClickInCloseUp("CATCHER_CLICK_USE_GLOVE");
    // While the valve turns, input is held on layer 1.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Flag(L"Pm_GloveUsed"));  // written as the valve's turn ends
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Has(L"CH2-GLOVE"));
    EXPECT_FALSE(Flag(L"isFirstHide", true));
    // TaskRange(233, 241) is every task from 233 to 241, the glove's included.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(233, 241));
    ASSERT_NO_FATAL_FAILURE(TakeInCloseUp("CATCHER_CLICK_TAKE_PLIERS", L"CH2-PLIERS"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(233, 242));
    ASSERT_NO_FATAL_FAILURE(TakeInCloseUp("CATCHER_CLICK_TAKE_ALPHA_OMEGA", L"CH2-ALPHA-OMEGA"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(233, 243));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_POOL_CU"));

    // Demeter's statue: the cornucopia in her hand drops the bas-relief's first part.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_STATUE_CU", kStatue));
    Hold(L"CH2-CORNUCOPIA");
    ClickInCloseUp("CATCHER_CLICK_USE_CORNUCOPIA");
    // The bas-relief's fall runs on layer 1 before the part is received.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Receive(L"CH2-BAS-RELIEF");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Has(L"CH2-CORNUCOPIA"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    std::set<int> all;
    for (int task = kFirstTask; task <= kLastTask; ++task)
        all.insert(task);
    // With the statue done, every task from 233 to 244 is marked and nothing of the baths' look
    // remains.
    EXPECT_EQ(DoneTasks(), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    EXPECT_EQ(Look(), std::set<std::string>{});
    // The parts are recorded in game-wide entries kept for the same items elsewhere: one mosaic
    // part, one showcase key, the dancer's half TWO and the bas-relief's part ONE.
    EXPECT_EQ(GetGameInt(L"Inventory_mosaic-part_Count", 0), 1);
    EXPECT_EQ(GetGameInt(L"Inventory_SHOWCASE_KEY_Count", 0), 1);
    EXPECT_EQ(GetGameString(L"CH2-ROMAL-DANCER_LAST_PART", L""), L"TWO");
    EXPECT_EQ(GetGameInt(L"CH2-ROMAL-DANCER_TWO_TAKEN", 0), 1);
    EXPECT_EQ(GetGameString(L"CH2-BAS-RELIEF_LAST_PART", L""), L"ONE");
    EXPECT_EQ(GetGameInt(L"CH2-BAS-RELIEF_ONE_TAKEN", 0), 1);
    EXPECT_TRUE(LightBox::IsLightTaken(kAzure));
    for (const wchar_t *item : {L"CH1-MOSAIC-PART", L"CH2-SHOWCASE-KEY", L"CH2-ROMAL-DANCER", L"CH2-CORKSCREW",
                                L"CH2-PLIERS", L"CH2-ALPHA-OMEGA", L"CH2-BAS-RELIEF"}) {
        SCOPED_TRACE(NarrowString(item));
        EXPECT_TRUE(Has(item));
    }
}

// Each case enters with the flags and light state a saved game could hold, then checks the rebuilt
// baths: the look, the tasks, the azure registrations and one close-up.
TEST_F(ThermaeTest, TheBathsAreRebuiltFromTheirFlagsAndTheLightBoxAtEachCheckpoint) {
    struct Case {
        const char *what;
        // The flags set before entry; all others stay false.
        std::vector<const wchar_t *> flags;
        bool lightTaken;
        std::set<std::string> look;
        // The tasks marked on entry alone.
        std::set<int> tasks;
        // One registration only where the fragment is in and the light is not caught; otherwise 0.
        int azureLights;
        // The close-up to open, and its scene name.
        const char *catcher, *closeUp;
        std::vector<const char *> catchers, pictures;
        // What CloseUpLookOf reports for the close-up's lists.
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"a first visit", {}, false, kFirstLook, {}, 0, "CATCHER_EMBRY_CU", kAmbry, kAmbryCatchers, kAmbryPictures,
         {"CATCHER_CLICK_FIRST_CLOTH", "CH2-Thermae-AmbryCU_patch-01_f", "CH2-Thermae-AmbryCU_patch-02_f",
          "CH2-Thermae-AmbryCU_patch-03_f", "CH2-Thermae-AmbryCU_CH1-MOSAIC-PART_o",
          "CH2-Thermae-AmbryCU_CH2-SHOWCASE-KEY-01_o", "CH2-Thermae-AmbryCU_CH2-ROMAL-DANCER-02_o"}},
        {"the fragment in and the light waiting, two cloths gone, the note read",
         {L"Pm_FragmentUsed", L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_TableNoteReaded"},
         false,
         {kLightZone, "CATCHER_EMBRY_CU", "CATCHER_POOL_CU", "CATCHER_STATUE_CU", "CATCHER_TABLE_CU",
          "CH2-Thermae_blue-light_lm2", "CH2-Thermae_patch-03_f", "CH2-Thermae_mosaic-part_f",
          "CH2-Thermae_showcase-key_f", "CH2-Thermae_romal-dancer_f", "CH2-Thermae_cornucopia-patch_f",
          "CH2-Thermae_bas-relief_f", "CH2-Thermae_pliers_f", "CH2-Thermae_omega_f", "CH2-Thermae_corkscrew_f",
          "WATER_SEQ"},
         {},
         1,
         "CATCHER_TABLE_CU",
         kTable,
         kTableCatchers,
         kTablePictures,
         {"CATCHER_CLICK_TAKE_COCKRESCREW", "CH2-Thermae-TableCU_CH2-CORKSCREW_o"}},
        {"the light caught, the ambry emptied, the corkscrew taken, the hot water off",
         {L"Pm_FragmentUsed", L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_ThirdClothClick",
          L"Pm_MozaikTaked", L"Pm_ShowcaseTaked", L"Pm_DancerTaked", L"Pm_TableNoteReaded", L"Pm_CockrescrewTaked",
          L"Pm_GloveUsed"},
         true,
         {"CATCHER_POOL_CU", "CATCHER_STATUE_CU", "CH2-Thermae_cornucopia-patch_f", "CH2-Thermae_bas-relief_f",
          "CH2-Thermae_pliers_f", "CH2-Thermae_omega_f"},
         {234},
         0,
         "CATCHER_POOL_CU",
         kPool,
         kPoolCatchers,
         kPoolPictures,
         {"CATCHER_CLICK_TAKE_PLIERS", "CATCHER_CLICK_TAKE_ALPHA_OMEGA", "CH2-Thermae-PoolCU_CH2-PLIERS_o",
          "CH2-Thermae-PoolCU_CH2-ALPHA-OMEGA_o"}},
        {"the pliers taken, the statue done, the ambry's mosaic part taken; the light not caught",
         {L"Pm_FragmentUsed", L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_ThirdClothClick",
          L"Pm_MozaikTaked", L"Pm_GloveUsed", L"Pm_PliersTaked", L"Pm_CornucopiaUsed"},
         false,
         {kLightZone, "CATCHER_EMBRY_CU", "CATCHER_POOL_CU", "CATCHER_TABLE_CU", "CH2-Thermae_blue-light_lm2",
          "CH2-Thermae_showcase-key_f", "CH2-Thermae_romal-dancer_f", "CH2-Thermae_omega_f", "CH2-Thermae_scroll_f",
          "CH2-Thermae_corkscrew_f"},
         {},
         1,
         "CATCHER_EMBRY_CU",
         kAmbry,
         kAmbryCatchers,
         kAmbryPictures,
         {"CATCHER_CLICK_TAKE_SHOWCASE_KEY", "CATCHER_CLICK_TAKE_DANCER", "CH2-Thermae-AmbryCU_CH2-SHOWCASE-KEY-01_o",
          "CH2-Thermae-AmbryCU_CH2-ROMAL-DANCER-02_o"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // FreshStory clears the previous case, so only this case's flags and entries are set.
        FreshStory();
        SetFlags(c.flags);
        SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
        // The light box's record of the azure light. Task 234 is marked on entry only where this
        // is true, whatever the flags say.
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_AZURE", c.lightTaken);
        Enter();
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.tasks);
        EXPECT_EQ(AzureLights(), c.azureLights);
        // Entry never leaves input on another layer.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.closeUpLook);
        // Entering reads the flags and writes none.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
    }
}

// With every flag true and the light caught, every opener is off: no loop, no steam, no light.
// Only task 234 is marked, from the light box's record.
TEST_F(ThermaeTest, WithEveryFlagTrueTheFinishedOpenersAreOff) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    SetGameBool(L"LIGHT_BOX_LIGHT_STATE_AZURE", true);
    StopAllSfx();
    Enter();
    EXPECT_EQ(Look(), std::set<std::string>{});
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{234});
    EXPECT_EQ(AzureLights(), 0);
    EXPECT_FALSE(Looping("CH2-Thermae/hot_stream_loop"));
    EXPECT_FALSE(Running(Scene().GetParticles("STEAMPOOLIDLE_PTC")));
    EXPECT_FALSE(Running(Scene().GetParticles("LIGHT_PTC")));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Two entries with the fragment in register the azure light once each, so the count stays at 1 and
// never reaches 2.
TEST_F(ThermaeTest, EachVisitRegistersTheAzureLightOnceAndNoneOnceItIsCaught) {
    SetFlag(L"Pm_FragmentUsed");
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        Enter();
        EXPECT_EQ(AzureLights(), 1);
        EXPECT_TRUE(Takes(kLightZone));
    }
    // Put in during the visit: registered as it starts to shine.
    FreshStory();
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    Enter();
    EXPECT_EQ(AzureLights(), 0);
    Hold(L"CH2-COLORED-FRAGMENT");
    Click("CATCHER_CLICK_USE_FRAGMENT");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(AzureLights(), 1);

    // Caught: the next visit has nothing for the stone, and the light's task is marked again.
    GiveCraftingBox();
    TryTheStone();
    ASSERT_TRUE(RunUntil([] { return LightBox::IsLightTaken(kAzure); }, 10));
    ASSERT_NO_FATAL_FAILURE(CloseLightCongratulation());
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Task 234 is cleared so the next entry must mark it again from the light box's record.
    Tasks().GetTask(234)->ClearDone();
    Enter();
    EXPECT_EQ(AzureLights(), 0);
    EXPECT_FALSE(Takes(kLightZone));
    // Once the light is caught, the blue light is hidden and the zone is off, even with the
    // fragment in.
    EXPECT_EQ(Alpha("CH2-Thermae_blue-light_lm2"), 0);
    EXPECT_FALSE(Running(Scene().GetParticles("LIGHT_PTC")));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{233, 234}));
}

// In all three tries exactly one click reaches the baths; the light is caught only with the stone
// lifted and the crafting box held.
TEST_F(ThermaeTest, ATryOfTheStoneReachesTheLightOnceAndCatchesItOnlyWithBothBoxes) {
    struct Case {
        const char *what;
        bool lift, craftingBox;
        const wchar_t *message;  // null: the light is caught
    } cases[] = {
        {"the stone left in the box, the zone clicked", false, true, L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE"},
        {"the stone lifted, no crafting box", true, false,
         L"BB_LIGHT_BOX_I_CAN_NOT_USE_LIGHT_BOX_BEFORE_TAKE_CORVAMEREBOX"},
        {"the stone lifted, the crafting box there", true, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlag(L"Pm_FragmentUsed");
        SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
        Enter();
        if (c.craftingBox)
            GiveCraftingBox();
        MotionCatcher *zone = Scene().GetCatcher(kLightZone);
        ASSERT_NE(zone, nullptr);
        // counter lives only for this iteration of the loop.
        CountingListener counter(&Scene());
        zone->SetListener(&counter);
        // A lifted stone is tried through its drag copy; a stone left in the box means the zone is
        // clicked with an empty hand.
        if (c.lift)
            TryTheStone();
        else
            Click(kLightZone);
        EXPECT_EQ(counter.mClicks, 1);
        if (c.message) {
            // A refused try leaves input on layer 0 with the zone taking clicks, and nothing is
            // caught or marked even 3 s later.
            EXPECT_EQ(Message(), c.message);
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
            EXPECT_TRUE(Takes(kLightZone));
            Seconds(3);
            EXPECT_FALSE(LightBox::IsLightTaken(kAzure));
            EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{});
        } else {
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            EXPECT_FALSE(Enabled(kLightZone));
            EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken(kAzure); }, 10));
            EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{234});
            ASSERT_NO_FATAL_FAILURE(CloseLightCongratulation());
        }
        ASSERT_NO_FATAL_FAILURE(Settle());
        // The counter is destroyed at the end of this iteration, so the scene is put back as the
        // zone's listener before then.
        zone->SetListener(&Scene());
    }
}

TEST_F(ThermaeTest, ThePoolPulsesOnlyWhileItsCloseUpIsOpenAndStaysColdAfterTheGlove) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_POOL_CU", kPool));
    // With the pool close-up open, the pulse timers, the close-up loop and its steam all run.
    EXPECT_TRUE(PulseRuns());
    EXPECT_TRUE(Looping("CH2-Thermae/hot_stream_closeup_loop"));
    EXPECT_TRUE(Running(CloseUp()->GetParticles("STEAMIDLE_PTC")));
    // The hot water's surface swells and sinks between half and full.
    int lowest = 255, highest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Seconds(0.01f);
        const int alpha = CloseUpAlpha("WaterHotOff_VAO");
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_LE(lowest, 130);
    EXPECT_GE(highest, 250);

    // Within 1 s of closing, the pulse and the close-up loop stop, while the baths' own loop goes
    // on.
    CloseCloseUp();
    Seconds(1.0f);
    EXPECT_FALSE(PulseRuns());
    EXPECT_FALSE(Looping("CH2-Thermae/hot_stream_closeup_loop"));
    EXPECT_TRUE(Looping("CH2-Thermae/hot_stream_loop"));

    // The glove turns the water off: the pulse, the loops and the steam stop.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_POOL_CU", kPool));
    // The glove stops everything hot for good: the pulse and both loops stop, and WATER_SEQ is
    // hidden.
    ASSERT_NO_FATAL_FAILURE(UseInCloseUp(L"CH2-GLOVE", "CATCHER_CLICK_USE_GLOVE"));
    Seconds(2.0f);
    EXPECT_FALSE(PulseRuns());
    EXPECT_FALSE(Looping("CH2-Thermae/hot_stream_closeup_loop"));
    EXPECT_FALSE(Looping("CH2-Thermae/hot_stream_loop"));
    EXPECT_EQ(Alpha("WATER_SEQ"), 0);
    CloseCloseUp();

    // Reopened, the cold pool shows the valve's last frames with neither pulse, nor loop, nor steam.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        if (visit == 2)
            Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_POOL_CU", kPool));
        Seconds(2.5f);
        EXPECT_FALSE(PulseRuns());
        EXPECT_FALSE(Looping("CH2-Thermae/hot_stream_closeup_loop"));
        EXPECT_FALSE(Running(CloseUp()->GetParticles("STEAMIDLE_PTC")));
        EXPECT_EQ(CloseUpAlpha("WaterHotOff_VAO"), 0);
        EXPECT_EQ(CloseUpAlpha("WATER_IN_CU_SEQ_SEQ"), 0);
        for (const char *valve : {"WaterOff_VAO", "WaterOffPart2_VAO"}) {
            SCOPED_TRACE(valve);
            VertexAnimObj *vao = CloseUp()->GetVertexAnim(valve);
            ASSERT_NE(vao, nullptr);
            EXPECT_FALSE(vao->IsPlaying());
            // Each valve rests on its last frame (frame count minus 1), still shown and not
            // playing.
            EXPECT_EQ(vao->GetFrame(), float(vao->GetFrameCount() - 1));
            EXPECT_GT(vao->GetAlpha(), 0);
        }
        // Only the glove's task 241 is marked, since no other step was played.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{241});
        CloseCloseUp();
    }
}

// The cloths open one at a time. After the third, all three parts take clicks at once and may be
// taken in any order; here the dancer comes first.
TEST_F(ThermaeTest, TheAmbrysZonesOpenOneAfterTheOther) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_EMBRY_CU", kAmbry));
    const struct Step {
        const char *click;
        std::set<std::string> open;  // the ambry's zones that take a click before it
    } steps[] = {
        {"CATCHER_CLICK_FIRST_CLOTH", {"CATCHER_CLICK_FIRST_CLOTH"}},
        {"CATCHER_CLICK_SECOND_CLOTH", {"CATCHER_CLICK_SECOND_CLOTH"}},
        {"CATCHER_CLICK_THIRD_CLOTH", {"CATCHER_CLICK_THIRD_CLOTH"}},
        {"CATCHER_CLICK_TAKE_DANCER",
         {"CATCHER_CLICK_TAKE_MOZAIK_PART", "CATCHER_CLICK_TAKE_SHOWCASE_KEY", "CATCHER_CLICK_TAKE_DANCER"}},
        {"CATCHER_CLICK_TAKE_MOZAIK_PART", {"CATCHER_CLICK_TAKE_MOZAIK_PART", "CATCHER_CLICK_TAKE_SHOWCASE_KEY"}},
        {"CATCHER_CLICK_TAKE_SHOWCASE_KEY", {"CATCHER_CLICK_TAKE_SHOWCASE_KEY"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.click);
        ASSERT_EQ(Scene().GetOpenCloseUp(), kAmbry);
        // The picture list is empty, so only the zones are compared.
        EXPECT_EQ(CloseUpLookOf(kAmbryCatchers, {}), step.open);
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(step.click));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // Taking the last part closes the close-up and retires the ambry's zone.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_EMBRY_CU"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{237, 238, 239, 240}));
}

// Each case seeds the game-wide entries that other places write, takes one part here, and checks
// the record after. The mosaic count goes from 2 to 3, and the dancer's last part goes from ONE to
// TWO while ONE stays taken.
TEST_F(ThermaeTest, ThePartsTakenHereAreRecordedBesideThoseTakenElsewhere) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp, *zone;
        const wchar_t *held;  // null: an empty hand
        const wchar_t *item;
        // The game-wide entries before and after.
        std::vector<std::pair<const wchar_t *, int>> intsBefore, intsAfter;
        std::vector<std::pair<const wchar_t *, const wchar_t *>> stringsBefore, stringsAfter;
    } cases[] = {
        {"the mosaic part, two taken elsewhere",
         {L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_ThirdClothClick"},
         "CATCHER_EMBRY_CU", kAmbry, "CATCHER_CLICK_TAKE_MOZAIK_PART", nullptr, L"CH1-MOSAIC-PART",
         {{L"Inventory_mosaic-part_Count", 2}},
         {{L"Inventory_mosaic-part_Count", 3}, {L"Inventory_SHOWCASE_KEY_Count", 0}},
         {},
         {}},
        {"the showcase-key part, the first",
         {L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_ThirdClothClick"},
         "CATCHER_EMBRY_CU", kAmbry, "CATCHER_CLICK_TAKE_SHOWCASE_KEY", nullptr, L"CH2-SHOWCASE-KEY",
         {},
         {{L"Inventory_SHOWCASE_KEY_Count", 1}, {L"Inventory_mosaic-part_Count", 0}},
         {},
         {}},
        {"the dancer's second half after the first",
         {L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_ThirdClothClick"},
         "CATCHER_EMBRY_CU", kAmbry, "CATCHER_CLICK_TAKE_DANCER", nullptr, L"CH2-ROMAL-DANCER",
         {{L"CH2-ROMAL-DANCER_ONE_TAKEN", 1}},
         {{L"CH2-ROMAL-DANCER_ONE_TAKEN", 1}, {L"CH2-ROMAL-DANCER_TWO_TAKEN", 1}},
         {{L"CH2-ROMAL-DANCER_LAST_PART", L"ONE"}},
         {{L"CH2-ROMAL-DANCER_LAST_PART", L"TWO"}}},
        {"the bas-relief's first part after its second",
         {},
         "CATCHER_STATUE_CU", kStatue, "CATCHER_CLICK_USE_CORNUCOPIA", L"CH2-CORNUCOPIA", L"CH2-BAS-RELIEF",
         {{L"CH2-BAS-RELIEF_TWO_TAKEN", 1}},
         {{L"CH2-BAS-RELIEF_TWO_TAKEN", 1}, {L"CH2-BAS-RELIEF_ONE_TAKEN", 1}},
         {{L"CH2-BAS-RELIEF_LAST_PART", L"TWO"}},
         {{L"CH2-BAS-RELIEF_LAST_PART", L"ONE"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        // Seeded before entry, as a part taken elsewhere would have left them.
        for (const auto &[key, value] : c.intsBefore)
            SetGameInt(key, value);
        for (const auto &[key, value] : c.stringsBefore)
            SetGameString(key, value);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        if (c.held)
            Hold(c.held);
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(c.zone));
        Receive(c.item);
        ASSERT_NO_FATAL_FAILURE(Settle());
        // intsAfter also lists the other part's counter at 0, so taking one part must not raise
        // the other's.
        for (const auto &[key, value] : c.intsAfter)
            EXPECT_EQ(GetGameInt(key, 0), value) << NarrowString(key);
        for (const auto &[key, value] : c.stringsAfter)
            EXPECT_EQ(GetGameString(key, L""), value) << NarrowString(key);
    }
}

// An empty hand at a use zone gets that zone's own remark. A wrong item gets the bubble at a use
// zone and the can't-use line at a take zone. In every case the item stays in hand, no flag is
// written and no task is marked.
TEST_F(ThermaeTest, AnEmptyHandGetsTheZonesRemarkAndAWrongItemItsBubble) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp;  // null: the zone is in the baths
        const char *zone;
        const wchar_t *held;    // null: an empty hand
        const wchar_t *answer;  // "bubble": the wrong-item bubble
    } cases[] = {
        {"window, empty hand", {}, nullptr, nullptr, "CATCHER_CLICK_USE_FRAGMENT", nullptr,
         L"BB_CH2_THERMAE_USE_WINDOW_FRAGMENT"},
        {"window, the glove", {}, nullptr, nullptr, "CATCHER_CLICK_USE_FRAGMENT", L"CH2-GLOVE", L"bubble"},
        {"valve, empty hand", {}, "CATCHER_POOL_CU", kPool, "CATCHER_CLICK_USE_GLOVE", nullptr,
         L"BB_CH2_THERMAE_POOL_CU_USE_GLOVE"},
        {"valve, the cornucopia", {}, "CATCHER_POOL_CU", kPool, "CATCHER_CLICK_USE_GLOVE", L"CH2-CORNUCOPIA",
         L"bubble"},
        {"statue, empty hand", {}, "CATCHER_STATUE_CU", kStatue, "CATCHER_CLICK_USE_CORNUCOPIA", nullptr,
         L"BB_CH2_THERMAE_POOL_CU_USE_CORNUCOPIA"},
        {"statue, the glove", {}, "CATCHER_STATUE_CU", kStatue, "CATCHER_CLICK_USE_CORNUCOPIA", L"CH2-GLOVE",
         L"bubble"},
        {"a cloth, the glove", {}, "CATCHER_EMBRY_CU", kAmbry, "CATCHER_CLICK_FIRST_CLOTH", L"CH2-GLOVE", L"bubble"},
        {"an ambry part, the glove", {L"Pm_FirstClothClick", L"Pm_SecondClothClick", L"Pm_ThirdClothClick"},
         "CATCHER_EMBRY_CU", kAmbry, "CATCHER_CLICK_TAKE_DANCER", L"CH2-GLOVE", L"bb_i_can't_use_item_on_item"},
        {"the corkscrew, the glove", {L"Pm_TableNoteReaded"}, "CATCHER_TABLE_CU", kTable,
         "CATCHER_CLICK_TAKE_COCKRESCREW", L"CH2-GLOVE", L"bb_i_can't_use_item_on_item"},
        {"the pliers, the cornucopia", {L"Pm_GloveUsed"}, "CATCHER_POOL_CU", kPool, "CATCHER_CLICK_TAKE_PLIERS",
         L"CH2-CORNUCOPIA", L"bb_i_can't_use_item_on_item"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        // A zone in a close-up is clicked there; a zone in the baths is clicked directly.
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        }
        if (c.held)
            Hold(c.held);
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(c.zone));
        } else {
            Click(c.zone);
        }
        // The answer is given 0.3 s to appear before it is read.
        Seconds(0.3f);
        ExpectAnswer(c.answer);
        if (c.held) {
            EXPECT_TRUE(Has(c.held));
        }
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        // Settling lets the answer clear before the next case's fresh story.
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
}

// Each step's animation object is killed first. The step must still end within 3 s with its flag
// or the caught light and its task, leave input free, use up the held item and log a line naming
// the object.
TEST_F(ThermaeTest, AStepWhoseAnimationIsMissingEndsAtOnceWithALogLine) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp;  // null: the light, caught with the stone
        const char *missing;
        const char *zone;
        const wchar_t *held;
        const wchar_t *flag;  // what the step's end writes; null: the light taken
        int task;
    } cases[] = {
        {"the valve's turn", {}, "CATCHER_POOL_CU", kPool, "WaterOffPart2_VAO", "CATCHER_CLICK_USE_GLOVE",
         L"CH2-GLOVE", L"Pm_GloveUsed", 241},
        {"the bas-relief's fall", {}, "CATCHER_STATUE_CU", kStatue, "BasReliefFall_VAO",
         "CATCHER_CLICK_USE_CORNUCOPIA", L"CH2-CORNUCOPIA", L"Pm_CornucopiaUsed", 244},
        {"the crystal's flight", {L"Pm_FragmentUsed"}, nullptr, nullptr, "CrystalFliesGUI_VAO", nullptr, nullptr,
         nullptr, 234},
        {"the light's sequence", {L"Pm_FragmentUsed"}, nullptr, nullptr, "SEQ_LIGHT", nullptr, nullptr, nullptr, 234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
        Enter();
        // Log lines are searched only from entry on, so the report must come from this case.
        const size_t logStart = mDriver.LogLines().size();
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
            ASSERT_NE(CloseUpObject(c.missing), nullptr);
            CloseUpObject(c.missing)->Kill();
            // A short tick lets the kill take effect before the step starts.
            Seconds(0.05f);
            ASSERT_NO_FATAL_FAILURE(Hold(c.held));
            ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(c.zone));
        } else {
            ASSERT_NE(Object(c.missing), nullptr);
            Object(c.missing)->Kill();
            GiveCraftingBox();
            // The frames run by GiveCraftingBox confirm the object has left the scene before the
            // stone is tried.
            ASSERT_EQ(Object(c.missing), nullptr);
            ASSERT_NO_FATAL_FAILURE(TryTheStone());
        }
        // The step's end comes as after the whole animation, and the input is not left blocked.
        if (c.flag) {
            EXPECT_TRUE(RunUntil([&] { return Flag(c.flag); }, 3));
        } else {
            EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken(kAzure); }, 3));
            ASSERT_NO_FATAL_FAILURE(CloseLightCongratulation());
        }
        EXPECT_TRUE(Done(c.task));
        ASSERT_NO_FATAL_FAILURE(Settle());
        if (c.held) {
            EXPECT_FALSE(Has(c.held));
        }
        const std::vector<std::string> lines = mDriver.LogLines();
        EXPECT_TRUE(std::any_of(lines.begin() + long(logStart), lines.end(), [&](const std::string &line) {
            return line.find(c.missing) != std::string::npos;
        }));
        // The fixture's log mark moves past this case's lines, which include the expected report
        // of the missing object.
        mLogStart = lines.size();
    }
}

}  // namespace ThermaeTests
