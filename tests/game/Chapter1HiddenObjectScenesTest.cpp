// The four hidden-object scenes of chapter 1 played in the game over the generated tree: each one through its own
// chain of drops, hot-spot clicks, animation ends and markers to the reward, entered again after every step and
// found as it was left; the order their steps must come in; where their hints point while an object is locked;
// and the workshop's tutorial.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HiddenObjectSceneFixture.h"
#include "game/scene_bases/HidenCompleteWindow.h"
#include "game/scene_bases/HidenObj.h"
#include "media/SoundEffects.h"
#include "particles/EM_Emitter.h"

namespace Chapter1HiddenObjectScenesTests {

using namespace Vesk;

namespace {

const char kCircus[] = "CH1-Circus-HO";
const char kWorkshop[] = "CH1-Jewelry-WorkshopHO";
const char kSquare[] = "CH1-Spain-SquareHO";
const char kManhole[] = "CH1-Via-del-Corso-Manhole-HO";

class Chapter1HiddenObjectScenesTest : public HiddenObjectSceneTest {};

}  // namespace

TEST_F(Chapter1HiddenObjectScenesTest, TheCircusChainFreesEveryObjectUpToTheMalletAndEveryStepSurvivesReEntry) {
    Enter(kCircus);
    const std::string k = "CH1-Circus-HO_";
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // All twelve locked: every line dark red and nothing but the diadem's picture in view.
    for (const std::string &name : HuntNames())
        EXPECT_TRUE(Scene().IsObjectInContainer(name)) << name;
    const std::vector<Step> steps = {
        {"nut", [&] { Drop(k + "nut_a", "CATHCER_JAW_NUT"); }, {k + "ring_o"}},
        {"ring", [&] { Find({k + "ring_o"}); }, {}},
        {"eggs", [&] { Drop(k + "eggs_a", "CATHCER_BREAKING_EGG"); }, {k + "scrambled-eggs_o"}},
        {"crystals",
         [&] {
             for (const char *crystal : {"crystal2_a", "crystal3_a", "crystal1_a"})
                 Drop(k + crystal, "CATHCER_DIADEMA");
         },
         {k + "diadem_o"}},
        {"knife", [&] { Drop(k + "knife_a", "CATHCER_DRAGON"); }, {k + "dragon_o"}},
        {"card", [&] { Drop(k + "card_a", "CATHCER_CARDS"); }, {k + "card-all_o"}},
        {"horn", [&] { Drop(k + "horn1_a", "CATHCER_BULL"); }, {k + "bull_o"}},
        {"totem",
         [&] {
             for (const char *part : {"totem1_a", "totem2_a", "totem3_a"})
                 Drop(k + part, "CATHCER_TOTEM");
         },
         {k + "totem_o"}},
        {"kettle", [&] { Drop(k + "kettle_a", "CATHCER_LEMON"); }, {k + "lemon_o"}},
        // The first colour takes the tassel off its two targets and gives it back to the hand.
        {"red", [&] { Drop(k + "tassel_a", "CATHCER_RED_COLOR"); }, {}},
        {"violet", [&] { Drop(k + "tassel_a", "CATHCER_FIOLET_COLOR"); }, {k + "mask_o"}},
        {"water", [&] { Drop(k + "water_a", "CATHCER_FLOWER"); }, {k + "flowers-all_o"}},
        {"magic stick", [&] { Drop(k + "magic-stick_a", "CATHCER_MAGIC_STICK"); }, {k + "rubbit_o"}},
        {"finds",
         [&] {
             Find({k + "scrambled-eggs_o", k + "diadem_o", k + "dragon_o", k + "card-all_o", k + "bull_o",
                   k + "totem_o", k + "lemon_o", k + "mask_o", k + "flowers-all_o", k + "rubbit_o"});
         },
         {}},
        // Left with the banana on offer over the clown, the scene comes back with it opaque.
        {"handle", [&] { Click("CATHCER_HANDLE"); }, {}, {"drag " + k + "banana_a"}},
        {"banana", [&] { Drop(k + "banana_a", "CATHCER_MONKEY"); }, {"inv_CH1-MALLET_o"}},
    };
    Play(kCircus, steps);
    for (const wchar_t *flag : {L"isNutUsed", L"isEggUsed", L"isCrystal1Used", L"isKnifeUsed", L"isCardUsed",
                                L"isHornUsed", L"isTotem3Used", L"isKettleUsed", L"isRedColorUsed",
                                L"isVioletColorUsed", L"isPitcherUsed", L"IS_MAGIC_STICK_USED", L"isBoxOpened",
                                L"isBananaUsed"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    Find({"inv_CH1-MALLET_o"});
    EXPECT_TRUE(Flag(L"isMalletTaken"));
    ExpectRewardWindow(L"CH1-MALLET");
}

TEST_F(Chapter1HiddenObjectScenesTest, TheCircusAnimationsReportTheirMarkersWhileTheyShowThem) {
    Enter(kCircus);
    const std::string k = "CH1-Circus-HO_";
    // The boiling water runs only while the kettle's marker is in view (frames 2 to 5 of 8, at 8 a second).
    Drop(k + "kettle_a", "CATHCER_LEMON");
    EmitterParticleEffect_ext *steam = Scene().GetParticles("part_BoiledWater");
    ASSERT_NE(steam, nullptr);
    Seconds(0.45f);
    EXPECT_EQ(steam->GetEmitter()->GetState(), EM_Emitter::kRunning);
    Seconds(0.45f);
    EXPECT_NE(steam->GetEmitter()->GetState(), EM_Emitter::kRunning);
    Seconds(3);
    // Violet first: the left eye comes with marker -210, the right eye with -220; no sound on this path.
    Drop(k + "tassel_a", "CATHCER_FIOLET_COLOR");
    EXPECT_FALSE(IsSfxPlaying("CH1-Circus/paint_purple"));
    Seconds(0.5f);
    EXPECT_GT(Scene().FindObject(k + "left-eye_f")->GetAlpha(), 0);
    EXPECT_EQ(Scene().FindObject(k + "right-eye_f")->GetAlpha(), 0);
    Seconds(2);
    EXPECT_TRUE(Flag(L"isVioletColorUsed"));
    // The tassel is back in the hand; red second is played through its single target, with its sound and
    // without the clip of a first red.
    Click("CATHCER_RED_COLOR");
    EXPECT_TRUE(IsSfxPlaying("CH1-Circus/paint_red"));
    EXPECT_FALSE(Scene().GetVertexAnim("vao_RedColor")->HasClipRect());
    Seconds(2);
    EXPECT_TRUE(Flag(L"isRedColorUsed"));
    ExpectFree(k + "mask_o");
}

TEST_F(Chapter1HiddenObjectScenesTest, TheWorkshopChainOpensCasketGemBoxAndDrawersAndSurvivesReEntry) {
    Enter(kWorkshop);
    const std::string k = "CH1-Jewelry-WorkshopHO_";
    EXPECT_TRUE(GetGameBool(L"isWorckshopHO", false));
    const std::vector<Step> steps = {
        {"hammer", [&] { Drop(k + "hammer_a", "CATCHER_HAMMER"); }, {}},
        {"key", [&] { Drop(k + "key_a", "CATCHER_KEY"); }, {}},
        {"turn", [&] { Click("CATCHER_KEY"); }, {k + "-earrings_o"}},
        {"amethyst", [&] { Drop(k + "amethyst_a", "CATCHER_BOX"); }, {}},
        {"emerald", [&] { Drop(k + "emerald_a", "CATCHER_BOX"); }, {k + "ring1_1_o"}},
        {"drawer 1", [&] { Click("CATCHER_FIRST"); }, {k + "horseshoe_o"}},
        {"drawer 2", [&] { Click("CATCHER_SECOND"); }, {}},
        {"drawer 3", [&] { Click("CATCHER_THIRD"); }, {k + "eagle_o"}},
        {"finds", [&] { Find({k + "-earrings_o", k + "horseshoe_o", k + "eagle_o"}); }, {}},
    };
    Play(kWorkshop, steps);
    EXPECT_TRUE(Flag(L"isHorseshoeTaken"));
    EXPECT_TRUE(Flag(L"isEagleTaken"));
    EXPECT_TRUE(Flag(L"isObjectTaked"));
    Find(HuntNames());
    ExpectRewardWindow(L"CH1-RASP");
}

TEST_F(Chapter1HiddenObjectScenesTest, TheGlassBreaksAtItsMarkerAndTheCasketOpensOnceWithItsDelayedFades) {
    Enter(kWorkshop);
    const std::string k = "CH1-Jewelry-WorkshopHO_";
    BaseGameObj *glass = Scene().FindObject("CH1-Jewelry-Workshop_key-patch_f");
    Drop(k + "hammer_a", "CATCHER_HAMMER");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.6f);  // marker -210 from frame 3; the animation lasts 1 s
    EXPECT_EQ(glass->GetAlpha(), 0);
    EXPECT_FALSE(Flag(L"isHammerUsed"));
    Seconds(1);
    EXPECT_TRUE(Flag(L"isHammerUsed"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Drop(k + "key_a", "CATCHER_KEY");
    Seconds(1.5f);
    Click("CATCHER_KEY");
    // The earrings fade in after 0.9 s and take the mouse at 1.0 s.
    BaseGameObj *earrings = Scene().FindObject(k + "-earrings_o");
    Seconds(0.5f);
    EXPECT_EQ(earrings->GetAlpha(), 0);
    Seconds(0.8f);
    EXPECT_EQ(earrings->GetAlpha(), 255);
    EXPECT_TRUE(LookOf(earrings).clickable);
    // Entered again: open at once, without the fades.
    Enter(kWorkshop);
    EXPECT_EQ(Scene().FindObject(k + "-earrings_o")->GetAlpha(), 255);
    EXPECT_EQ(Scene().FindObject(k + "casket-open-patch_f")->GetAlpha(), 255);
    EXPECT_TRUE(LookOf(Scene().FindObject(k + "-earrings_o")).clickable);
}

TEST_F(Chapter1HiddenObjectScenesTest, TheSpanishSquareCollectsItsLettersOnOneCountedLine) {
    Enter(kSquare);
    EXPECT_EQ(Scene().GetUsedLineCount(), 1);
    std::vector<std::string> letters = HuntNames();
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_EQ(Scene().GetLine(0).nameText->GetText(), L"Letters x6");
    Find({letters[0], letters[1], letters[2], letters[3]});
    EXPECT_EQ(Scene().GetLine(0).nameText->GetText(), L"Letters x2");
    ExpectSameAfterReEntry(kSquare);
    Find({letters[4]});
    EXPECT_EQ(Scene().GetLine(0).nameText->GetText(), L"Letters");
    Find({letters[5]});
    ExpectRewardWindow(L"CH1-LETTERS-SET");
}

TEST_F(Chapter1HiddenObjectScenesTest, TheManholeCarAndBagComeFreeAndTheTuskCountsOnePart) {
    Enter(kManhole);
    const std::string k = "CH1-Via-del-Corso-Manhole-HO_";
    SetGameInt(L"Inventory_TUSK_Count", 1);
    const std::vector<Step> steps = {
        {"wheel 2", [&] { Drop(k + "wheel2_a", "CATCHER_WHEEL"); }, {}},
        {"wheel 1", [&] { Drop(k + "wheel1_a", "CATCHER_WHEEL"); }, {k + "car_o"}},
        {"ribbon", [&] { Drop(k + "ribbon_a", "CATCHER_RIBBON"); }, {k + "bag-of-coins_o"}},
        {"car and bag", [&] { Find({k + "car_o", k + "bag-of-coins_o"}); }, {}},
        {"shadows", [&] { Find({k + "kettle_o", k + "feather_o", k + "crown_o"}); }, {}},
        {"tusk", [&] { Find({"inv_CH1-TUSK_o"}); }, {}},
    };
    Play(kManhole, steps);
    EXPECT_EQ(GetGameInt(L"Inventory_TUSK_Count", 0), 2);
    // Found, the car takes its wheels and the wheelless car with it; the found objects' shadows are gone.
    for (const char *gone : {"1wheel1_f", "2wheel2_f", "car-none-wheel_f", "car-none-wheel_s", "bag-of-coins_s",
                             "kettle_s", "feather_s", "crown_s"})
        EXPECT_EQ(LookOf(Scene().FindObject(k + gone)).shown, 0) << gone;
    Find(HuntNames());
    ExpectRewardWindow(L"CH1-TUSK");
}

TEST_F(Chapter1HiddenObjectScenesTest, StepsOutOfOrderChangeNothingAndRemarksKeepToTheGameMode) {
    struct Case {
        const char *what;
        const char *scene;
        int mode;
        std::vector<const wchar_t *> flags;  // set before the scene is entered again
        std::function<void()> act;
        const wchar_t *remark;  // L"" for none
        const char *sound;      // played whatever the mode; null for none
        std::vector<const wchar_t *> unset;  // still false afterwards
        std::vector<const wchar_t *> set;    // true afterwards
    };
    // Remarks show their own texts in the custom mode (the advanced one shows a general line instead); the
    // tutorial is off there.
    const int kOwnTexts = kModeCustom;
    SetTutorialEnabled(false);
    const std::string c = "CH1-Circus-HO_", w = "CH1-Jewelry-WorkshopHO_", m = "CH1-Via-del-Corso-Manhole-HO_";
    const Case cases[] = {
        {"totem part 2 before 1", kCircus, kOwnTexts, {},
         [&] { Drop(c + "totem2_a", "CATHCER_TOTEM"); },
         L"BB_CH1_CIRCUS_HO_FIRST_NEED_ANOTHER_PART", nullptr, {L"isTotem2Used"}, {}},
        {"totem part 3 before 2", kCircus, kOwnTexts, {L"isTotem1Used"},
         [&] { Drop(c + "totem3_a", "CATHCER_TOTEM"); },
         L"BB_CH1_CIRCUS_HO_FIRST_NEED_ANOTHER_PART", nullptr, {L"isTotem3Used"}, {}},
        {"totem part 2 before 1, hardcore", kCircus, kModeHardcore, {},
         [&] { Drop(c + "totem2_a", "CATHCER_TOTEM"); }, L"", nullptr, {L"isTotem2Used"}, {}},
        {"the dragon's hot-spot", kCircus, kOwnTexts, {}, [&] { Click("CATHCER_DRAGON"); },
         L"BB_CH1_CIRCUS_HO_DRAGON", "CH1-Circus/click_dragon", {L"isKnifeUsed"}, {}},
        {"the dragon's hot-spot, hardcore", kCircus, kModeHardcore, {},
         [&] { Click("CATHCER_DRAGON"); }, L"", "CH1-Circus/click_dragon", {L"isKnifeUsed"}, {}},
        {"the lock without the key", kWorkshop, kOwnTexts, {}, [&] { Click("CATCHER_KEY"); },
         L"BB_CH1_JEWELRY_WORKSHOP_HO_USE_KEY", "CH1-Jewelry-Workshop/closed_box", {L"isKeyClick"}, {}},
        {"the lock with the key", kWorkshop, kOwnTexts, {L"isHammerUsed", L"isKeySet"},
         [&] { Click("CATCHER_KEY"); }, L"", "CH1-Jewelry-Workshop/turn_small_key_open_box", {},
         {L"isKeyClick"}},
        // The press on the key reaches the glass over it; the lock then has no key to take.
        {"the key behind the glass", kWorkshop, kOwnTexts, {},
         [&] { Drop(w + "key_a", "CATCHER_KEY"); }, L"BB_CH1_JEWELRY_WORKSHOP_HO_USE_KEY",
         "CH1-Jewelry-Workshop/click_glass", {L"isKeySet"}, {}},
        {"drawer 3 a second time", kWorkshop, kOwnTexts, {L"isThird", L"isEagleFall", L"isDrawlerPatch"},
         [&] { Click("CATCHER_THIRD"); }, L"", "CH1-Jewelry-Workshop/close_wood_drawer_3",
         {L"isThird"}, {L"isEagleFall"}},
        {"the car without wheels", kManhole, kOwnTexts, {}, [&] { Click("CATCHER_WHEEL"); },
         L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_WHEEL1", nullptr, {}, {}},
        {"the car with wheel 2 only", kManhole, kOwnTexts, {L"Pm_isWheel2Set"},
         [&] {
             // With one wheel on, the car stays hidden and takes no press.
             EXPECT_EQ(LookOf(Scene().FindObject(m + "car_o")), (Look{0, false}));
             Click("CATCHER_WHEEL");
         },
         L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_WHEEL1", nullptr, {}, {}},
        {"the car with wheel 1 only", kManhole, kOwnTexts, {L"Pm_isWheel1Set"},
         [&] { Click("CATCHER_WHEEL"); }, L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_WHEEL2", nullptr, {}, {}},
        {"the bundle", kManhole, kOwnTexts, {}, [&] { Click("CATCHER_RIBBON"); },
         L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_RIBBON", nullptr, {L"Pm_isRibbonSet"}, {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        SetHardMode(test.mode);
        Enter(test.scene);
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, true);
        Enter(test.scene);
        Seconds(1);
        StopAllSfx();
        test.act();
        EXPECT_EQ(Remark(), test.remark);
        if (test.sound) {
            EXPECT_TRUE(IsSfxPlaying(test.sound)) << test.sound;
        }
        Seconds(2);
        for (const wchar_t *flag : test.unset)
            EXPECT_FALSE(Flag(flag)) << NarrowString(flag);
        for (const wchar_t *flag : test.set)
            EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
        for (BaseGameObj *obj : Scene().GetBaseObjects())
            if (auto *item = dynamic_cast<DreamInteractiveObj *>(obj); item && !item->IsDead()) {
                EXPECT_EQ(item->GetState(), DreamInteractiveObj::kIdle) << item->GetName();
            }
        for (const auto &flags : {test.flags, test.set})
            for (const wchar_t *flag : flags)
                SetSceneBool(flag, false);
    }
}

TEST_F(Chapter1HiddenObjectScenesTest, AHintAtALockedObjectPointsAtTheStepThatFreesIt) {
    struct Case {
        const char *scene;
        std::string object;
        std::vector<const wchar_t *> flags;
        bool redirected;
        FPoint target;  // where the first hint flies when redirected
        int flights;    // second flights to where the tool goes
    };
    const std::string w = "CH1-Jewelry-WorkshopHO_", m = "CH1-Via-del-Corso-Manhole-HO_";
    const Case cases[] = {
        {kWorkshop, w + "-earrings_o", {}, true, {334.12f, 143}, 1},
        {kWorkshop, w + "-earrings_o", {L"isHammerUsed"}, true, {504.47f, 226}, 1},
        {kWorkshop, w + "-earrings_o", {L"isHammerUsed", L"isKeySet"}, true, {938.35f, 418}, 0},
        {kWorkshop, w + "-earrings_o", {L"isHammerUsed", L"isKeySet", L"isKeyClick"}, false, {}, 0},
        {kWorkshop, w + "ring1_1_o", {L"isEmeraldUsed"}, true, {1021.18f, 160}, 1},
        {kWorkshop, w + "ring1_1_o", {L"isAmethystUsed"}, true, {560, 503}, 1},
        {kWorkshop, w + "horseshoe_o", {}, true, {383.06f, 452}, 0},
        {kWorkshop, w + "eagle_o", {L"isEagleFall"}, false, {}, 0},
        {kManhole, m + "car_o", {L"Pm_isWheel1Set"}, true, {983, 591}, 1},
        {kManhole, m + "car_o", {L"Pm_isWheel2Set"}, true, {1006, 91}, 1},
        {kManhole, m + "car_o", {L"Pm_isWheel1Set", L"Pm_isWheel2Set"}, false, {}, 0},
        {kManhole, m + "bag-of-coins_o", {}, true, {381, 43}, 1},
    };
    for (const Case &test : cases)
        ExpectHint(test.scene, {test.object, test.flags, test.redirected ? std::optional(test.target) : std::nullopt,
                                test.flights});
}

TEST_F(Chapter1HiddenObjectScenesTest, TheCircusHintFliesOnToTheStepThatFreesTheObjectRowByRow) {
    // The hinted object, the steps done, where a second flight goes and where the hint then points (none: no
    // flight, the object's own place). The first row that matches decides.
    struct Row {
        std::string object;
        std::vector<const wchar_t *> done;
        std::optional<FPoint> flightTo, target;
    };
    const std::string c = "CH1-Circus-HO_", mallet = "inv_CH1-MALLET_o";
    const Row rows[] = {
        {mallet, {}, {}, FPoint(578.3f, 396)},
        {mallet, {L"isBoxOpened"}, FPoint(593.88f, 358), FPoint(192, 130)},
        {c + "card-all_o", {}, FPoint(652, 215), {}},
        {c + "dragon_o", {}, FPoint(957, 470), {}},
        {c + "bull_o", {}, FPoint(526, 223), {}},
        {c + "scrambled-eggs_o", {}, FPoint(184, 545), {}},
        {c + "mask_o", {}, FPoint(833.88f, 76), FPoint(1060.2f, 397.5f)},
        {c + "mask_o", {L"isRedColorUsed"}, FPoint(833.88f, 76), FPoint(1121.4f, 469.5f)},
        {c + "diadem_o", {}, FPoint(918.59f, 57), {}},
        {c + "diadem_o", {L"isCrystal1Used"}, FPoint(745.41f, 260), {}},
        {c + "diadem_o", {L"isCrystal1Used", L"isCrystal2Used"}, FPoint(1080, 261), {}},
        {c + "ring_o", {}, FPoint(480, 329), {}},
        {c + "lemon_o", {}, FPoint(904, 306), {}},
        {c + "flowers-all_o", {}, FPoint(819.76f, 207), FPoint(360.47f, 176)},
        {c + "totem_o", {}, FPoint(453, 422), {}},
        {c + "totem_o", {L"isTotem1Used"}, FPoint(467, 198), {}},
        {c + "totem_o", {L"isTotem1Used", L"isTotem2Used"}, FPoint(927, 143), {}},
        {c + "rubbit_o", {}, FPoint(427, 580), FPoint(837.1f, 559)},
        // Every step done: the base's target and no flight.
        {mallet, {L"isBoxOpened", L"isBananaUsed"}, {}, {}},
        {c + "card-all_o", {L"isCardUsed"}, {}, {}},
        {c + "mask_o", {L"isRedColorUsed", L"isVioletColorUsed"}, {}, {}},
        {c + "diadem_o", {L"isCrystal1Used", L"isCrystal2Used", L"isCrystal3Used"}, {}, {}},
        {c + "totem_o", {L"isTotem1Used", L"isTotem2Used", L"isTotem3Used"}, {}, {}},
        {c + "rubbit_o", {L"IS_MAGIC_STICK_USED"}, {}, {}},
    };
    for (const Row &row : rows)
        ExpectHint(kCircus, {row.object, row.done, row.target, row.flightTo ? 1 : 0, row.flightTo});
}

TEST_F(Chapter1HiddenObjectScenesTest, TheWorkshopTeachesFindingThenUsingAndNeitherStepComesBack) {
    SetHardMode(kModeCasual);
    Enter(kWorkshop);
    const std::string k = "CH1-Jewelry-WorkshopHO_";
    EXPECT_TRUE(Tutorial::IsStepActive(8));
    // Only the butterfly takes a press: a press on another object of the hunt is swallowed.
    Click(k + "letter_o");
    EXPECT_TRUE(Remaining(k + "letter_o"));
    Click(k + "butterfly_o");
    EXPECT_FALSE(Remaining(k + "butterfly_o"));
    EXPECT_TRUE(Tutorial::IsStepDisabled(8));
    EXPECT_TRUE(Tutorial::IsStepActive(9));
    Seconds(2);
    Drop(k + "hammer_a", "CATCHER_HAMMER");
    EXPECT_TRUE(Tutorial::IsStepDisabled(9));
    EXPECT_FALSE(Tutorial::IsActive());
    Seconds(2);
    Enter(kWorkshop);
    EXPECT_FALSE(Tutorial::IsActive());

    // Off in the game mode, no step starts at all.
    Tutorial::EnableStep(8);
    Tutorial::EnableStep(9);
    SetSceneBool(L"isObjectTaked", false);
    SetHardMode(kModeAdvanced);
    Enter(kWorkshop);
    EXPECT_FALSE(Tutorial::IsActive());
}

}  // namespace Chapter1HiddenObjectScenesTests
