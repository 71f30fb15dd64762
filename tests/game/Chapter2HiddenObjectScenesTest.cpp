// The six hidden-object scenes of chapter 2 played in the game over the generated tree: each one through its own
// chain of drops, hot-spot clicks, animation ends and markers to the reward, entered again after every step and
// found as it was left; the order their steps must come in; where their hints point while an object is locked;
// the hedgehog's peek, the burning wick, the falling leaves and the sofa's restored steps.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HiddenObjectSceneFixture.h"
#include "core/FPoint.h"
#include "core/Strings.h"
#include "game/hidden_object/CH2_BrunoHouse_SecretaryHO.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scenes/DreamInteractiveObj.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/ImagePlayer.h"
#include "objects/Text.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Chapter2HiddenObjectScenesTests {

using namespace Vesk;

namespace {

const char kBakery[] = "CH2-Bakery-BakeryHO";
const char kSecretary[] = "CH2-BrunoHouse-SecretaryHO";
const char kDovecote[] = "CH2-CastleRoof-DovecoteHO";
const char kArmsStand[] = "CH2-GuardsRoom-ArmsStandHO";
const char kSofa[] = "CH2-JewelerHouse-SofaHO";
const char kCoach[] = "CH2-OuterSantAngelo-CoachHO";

// These are prefixes for object names: each is the scene key followed by an underscore. For
// example, b + "sailfish_o" gives "CH2-Bakery-BakeryHO_sailfish_o".
const std::string b = "CH2-Bakery-BakeryHO_", s = "CH2-BrunoHouse-SecretaryHO_", d = "CH2-CastleRoof-DovecoteHO_",
                  a = "CH2-GuardsRoom-ArmsStandHO_", f = "CH2-JewelerHouse-SofaHO_",
                  c = "CH2-OuterSantAngelo-CoachHO_";
// The sofa scene's single hunt object is used by its full name, without the f prefix.
const char kTube[] = "inv_CH2-TUBE-PART_o";

// The sofa's twelve placements that let the box be closed.
const std::vector<const wchar_t *> kTwelvePlacements = {
    L"Pm_WingUSed", L"Pm_CameoUsed", L"Pm_ButterflyPartUsed", L"Pm_BlackJewelUsed", L"Pm_FirstBracletPartUsed",
    L"Pm_SecondBracletPartUsed", L"Pm_FeatherUSed", L"Pm_SharpJewelUsed", L"Pm_NeclePartUsed",
    L"Pm_EardropRedJewel", L"Pm_RedJewelUsed", L"Pm_EardropRoseUsed"};

// The helpers below all act on the scene that is current, so each one is only meaningful after
// Enter.
class Chapter2HiddenObjectScenesTest : public HiddenObjectSceneTest {
protected:
    // LookOf reports an object's shown value and whether it is clickable; this resolves the object
    // by name in the current scene first.
    Look LookOfName(const std::string &name) { return LookOf(Scene().FindObject(name)); }
    VertexAnimObj *Vao(const char *name) { return Scene().GetVertexAnim(name); }
    // A locked object: still in its container and deaf to presses.
    void ExpectLocked(const std::string &name) {
        SCOPED_TRACE(name);
        // Both conditions are needed: the object sits in its container and it ignores presses.
        EXPECT_TRUE(Scene().IsObjectInContainer(name));
        EXPECT_FALSE(LookOfName(name).clickable);
    }
    // The scene entered with the flags set, its animations settled.
    void EnterWith(const char *key, const std::vector<const wchar_t *> &flags) {
        // The first Enter makes this scene current, because SetSceneBool writes under the current
        // scene's key. The second Enter rebuilds the scene from the flags just set. The extra
        // second lets any animations that start on entry reach their rest.
        Enter(key);
        for (const wchar_t *flag : flags)
            SetSceneBool(flag, true);
        Enter(key);
        Seconds(1);
    }

};

}  // namespace

TEST_F(Chapter2HiddenObjectScenesTest, TheBakeryScissorsAndMushroomFreeSailfishAndCrewCut) {
    Enter(kBakery);
    // The bakery hunt uses twelve lines of its list. Its sailfish and crew-cut stay locked until
    // their tools are dropped.
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    ExpectLocked(b + "sailfish_o");
    ExpectLocked(b + "crew-cut_o");
    // The steps come in the order the scene needs. Each drop frees the objects listed after it,
    // and the last step picks those objects up.
    const std::vector<Step> steps = {
        {"scissors", [&] { Drop(b + "scissors_a", "CATCHER_SCISSORS"); }, {b + "sailfish_o"}},
        {"mushroom", [&] { Drop(b + "mushroom_a", "CATCHER_MUSHROOM"); }, {b + "crew-cut_o"}},
        {"finds", [&] { Find({b + "sailfish_o", b + "crew-cut_o"}); }, {}},
    };
    Play(kBakery, steps);
    for (const wchar_t *flag : {L"Pm_isScissorsSet", L"Pm_isMushroomSet", L"Pm_isSailfishTaken", L"Pm_isCrewCutTaken"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    // The fed hedgehog's picture stays gone and its animations hidden.
    EXPECT_EQ(LookOfName(b + "without-mushroom_f").shown, 0);
    EXPECT_EQ(LookOfName("Crewcutidle_vao").shown, 0);
    // Once the tool chain is done, finding every remaining hunt name ends the scene, and the
    // reward window names its item.
    Find(HuntNames());
    ExpectRewardWindow(L"CH2-GLUE-POWDER");
}

TEST_F(Chapter2HiddenObjectScenesTest, TheSecretaryLensesFreeTheGlassesAndTheFuseFreesTheHorse) {
    Enter(kSecretary);
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // The second lens alone frees nothing; only with both lenses in place are the glasses freed.
    // Dropping lens 2 first shows that the lenses can go in either order.
    const std::vector<Step> steps = {
        {"lens 2", [&] { Drop(s + "lens-02_a", "CATCHER_LENS"); }, {}},
        {"lens 1", [&] { Drop(s + "lens-01_a", "CATCHER_LENS"); }, {s + "glasses_o"}},
        {"matches", [&] { Drop(s + "matches_a", "CATCHER_MATCHES"); }, {s + "horse_o"}},
        {"finds", [&] { Find({s + "glasses_o", s + "horse_o", s + "knife_o"}); }, {}},
    };
    Play(kSecretary, steps);
    for (const wchar_t *flag : {L"Pm_isLensSet1", L"Pm_isLensSet2", L"Pm_isMatchesSet", L"Pm_isHorseTaken",
                                L"Pm_isGlassesTaken", L"Pm_isKnifeTaken"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    EXPECT_EQ(LookOfName(s + "knife-shadow_f").shown, 0);
    EXPECT_EQ(LookOfName("Horse_vao").shown, 0);
    Find(HuntNames());
    ExpectRewardWindow(L"CH2-HORN-WITH-POWDER");
}

TEST_F(Chapter2HiddenObjectScenesTest, TheDovecoteGathersItsBallsOnOneLineAfterTheLeavesAreSwept) {
    Enter(kDovecote);
    // The dovecote's ten balls share one list line whose text carries the count. Finding three of
    // them lowers it from x10 to x7.
    EXPECT_EQ(Scene().GetUsedLineCount(), 1);
    EXPECT_EQ(HuntNames().size(), 10u);
    EXPECT_EQ(Scene().GetLine(0).nameText->GetText(), L"Balls x10");
    const std::vector<Step> steps = {
        {"leaves", [&] { Click("CATCHER_REMOVE_LEAFS"); }, {}},
        {"balls 3 and 10", [&] { Find({d + "ball3_1_o", d + "ball10_1_o"}); }, {}},
        {"a ball of no animation", [&] { Find({d + "ball1_1_o"}); }, {}},
    };
    Play(kDovecote, steps);
    EXPECT_TRUE(Flag(L"Pm_LeafsRemoved"));
    // The swept leaves are neither shown nor clickable, and the catcher that swept them is
    // switched off too.
    EXPECT_EQ(LookOfName(d + "leaves_f"), (Look{0, false}));
    EXPECT_FALSE(LookOfName("CATCHER_REMOVE_LEAFS").clickable);
    // Entered again, the two idle animations are gone at once.
    for (const char *idle : {"Ball01Idle_VAO", "Ball02Idle_VAO"})
        EXPECT_EQ(Vao(idle)->GetAlpha(), 0) << idle;
    EXPECT_EQ(Scene().GetLine(0).nameText->GetText(), L"Balls x7");
    Find(HuntNames());
    ExpectRewardWindow(L"CH2-MARBLE-BALL");
}

TEST_F(Chapter2HiddenObjectScenesTest, TheArmsStandNutcrackerAndKnifeFreeTheNutHeartAndTheLeaves) {
    Enter(kArmsStand);
    const std::vector<Step> steps = {
        {"nutcracker", [&] { Drop(a + "nutcracker_a", "CATCHER_NUT"); }, {a + "nut-heart_o"}},
        {"knife", [&] { Drop(a + "knife_a", "CATCHER_KNIFE"); }, {a + "leaves_o"}},
        {"finds", [&] { Find({a + "nut-heart_o", a + "leaves_o", a + "owl_o"}); }, {}},
    };
    Play(kArmsStand, steps);
    for (const wchar_t *flag : {L"Pm_isNutSet", L"Pm_isKnifeSet", L"Pm_isNutTaken", L"Pm_isOwlTaken",
                                L"Pm_isLeavesTaken"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    for (const char *gone : {"nut-patch_f", "web-01_f", "web-02_f"})
        EXPECT_EQ(LookOfName(a + gone).shown, 0) << gone;
    for (const char *idle : {"OwlIdle_vao", "LeavesFall_vao"})
        EXPECT_EQ(Vao(idle)->GetAlpha(), 0) << idle;
    Find(HuntNames());
    ExpectRewardWindow(L"CH2-HORN");
}

TEST_F(Chapter2HiddenObjectScenesTest, TheCoachSticksAndPincersFreeTheStarAndTheRabbit) {
    Enter(kCoach);
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // The rabbit's idle animation turns where the scene puts it.
    EXPECT_FLOAT_EQ(Vao("RotateRabbitIdle_vao")->GetX(), 300);
    EXPECT_FLOAT_EQ(Vao("RotateRabbitIdle_vao")->GetY(), 30);
    // Entered with the chain already cut: the freed rabbit on the last frame at once, and findable.
    EnterWith(kCoach, {L"Pm_isPincersSet"});
    VertexAnimObj *freed = Vao("RabbitGet_vao");
    EXPECT_FALSE(freed->IsPlaying());
    EXPECT_EQ(freed->GetFrame(), freed->GetFrameCount() - 1);
    EXPECT_TRUE(LookOfName(c + "rabbit_o").clickable);
    EXPECT_FALSE(LookOfName("CATCHER_RABBIT").clickable);
    // The flag is cleared and the scene entered again, so the steps below start from a coach whose
    // chain is not yet cut.
    SetSceneBool(L"Pm_isPincersSet", false);
    Enter(kCoach);
    const std::vector<Step> steps = {
        {"pincers", [&] { Drop(c + "pincers_a", "CATCHER_RABBIT"); }, {c + "rabbit_o"}},
        {"sticks", [&] { Drop(c + "sticks_a", "CATCHER_STAR"); }, {c + "star_o"}},
        {"finds", [&] { Find({c + "rabbit_o", c + "star_o"}); }, {}},
    };
    Play(kCoach, steps);
    for (const wchar_t *flag : {L"Pm_isStickSet", L"Pm_isPincersSet", L"Pm_isRabbitTaken", L"Pm_isStarTaken"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    for (const char *freed : {"RabbitGet_vao", "StarGet_vao"})
        EXPECT_EQ(Vao(freed)->GetAlpha(), 0) << freed;
    Find(HuntNames());
    ExpectRewardWindow(L"CH2-LION-SYMBOL");
}

TEST_F(Chapter2HiddenObjectScenesTest, TheSofaRestorationsCloseTheBoxMoveTheDrapeAndFreeTheTubePart) {
    Enter(kSofa);
    EXPECT_EQ(Scene().GetUsedLineCount(), 1);
    // The sofa's list holds only the tube part, and it stays locked until the drape is moved.
    EXPECT_EQ(HuntNames(), std::vector<std::string>{kTube});
    ExpectLocked(kTube);
    // A drop and, for the two items the grinding and the painting give into the hand, the drop that follows.
    const auto drop = [&](const char *item, const char *catcher) { return [=, this] { Drop(f + item, catcher); }; };
    // Grinding and painting put the new item straight into the hand. After two seconds, input must
    // be free (mouse layer 0), and then a click on the next catcher places what is being held. The
    // ASSERT here returns only from the lambda.
    const auto dropThenPlace = [&](const char *item, const char *catcher, const char *next) {
        return [=, this] {
            Drop(f + item, catcher);
            Seconds(2);
            ASSERT_EQ(Scene().GetMouseLayer(), 0);
            Click(next);
        };
    };
    // The box can be closed only after the placements in kTwelvePlacements are done. Moving the
    // drape after the box is the step that frees the tube.
    const std::vector<Step> steps = {
        {"wing", drop("wing_a", "CATHCER_USE_WING"), {}},
        {"hammer", drop("hummer-chisel_a", "CATHCER_USE_HAMMER"), {}},
        {"cameo", drop("cameo_a", "CATHCER_USE_CAMEO"), {}},
        {"butterfly", drop("butterfly-part_a", "CATHCER_USE_BUTTERFLY"), {}},
        {"brushes", dropThenPlace("clean-brush_a", "CATHCER_USE_CLEAN_BRUSH", "CATHCER_USE_BLACK_BRUSH"), {}},
        {"black ring jewel", drop("black-ring-jewel_a", "CATHCER_USE_BLACK_RING_JEWEL"), {}},
        {"rose", [&] { Click("CATHCER_MOVE_ROSE"); }, {}},
        {"bracelet 2", drop("bracelet-part-02_a", "CATHCER_USE_BRACLET_PARTS"), {}},
        {"bracelet 1", drop("bracelet-part-01_a", "CATHCER_USE_BRACLET_PARTS"), {}},
        {"scissors", drop("scissors_a", "CATHCER_USE_SCISSORS"), {}},
        {"feather", drop("feather_a", "CATHCER_USE_FEATHER"), {}},
        {"green jewels",
         dropThenPlace("dull-green-jewel_a", "CATHCER_USE_DULL_GREEN_JEWEL", "CATHCER_USE_SHARP_GREEN_JEWEL"), {}},
        {"necklace", drop("necklace-part_a", "CATHCER_USE_NECLACE"), {}},
        {"cart", [&] { Click("CATHCER_OPEN_CART"); }, {}},
        {"red eardrop", drop("eardrop-red-jewel_a", "CATHCER_USE_EARDROP_RED_JEWEL"), {}},
        {"crown", drop("crown_a", "CATHCER_USE_CROWN"), {}},
        {"red jewel", drop("red-jewel_a", "CATHCER_USE_RED_JEWEL"), {}},
        {"queen", drop("queen_a", "CATHCER_USE_QUEEN"), {}},
        {"rose eardrop", drop("eardrop-rose_a", "CATHCER_USE_EARDROPE_ROSE"), {}},
        {"box", [&] { Click("CATHCER_CLOSE_BOX"); }, {}},
        {"drape", [&] { Click("CATHCER_MOVE_DRAPE"); }, {kTube}},
    };
    Play(kSofa, steps);
    for (const wchar_t *flag :
         {L"Pm_WingUSed", L"Pm_HammerUsed", L"Pm_CameoUsed", L"Pm_ButterflyPartUsed", L"Pm_CleanBrushUsed",
          L"Pm_BlackBrushUsed", L"Pm_BlackJewelUsed", L"Pm_RoseMoved", L"Pm_FirstBracletPartUsed",
          L"Pm_SecondBracletPartUsed", L"Pm_ScissorsUsed", L"Pm_FeatherUSed", L"Pm_DullJewelUsed",
          L"Pm_SharpJewelUsed", L"Pm_NeclePartUsed", L"Pm_CartOpened", L"Pm_EardropRedJewel", L"Pm_CrownUsed",
          L"Pm_RedJewelUsed", L"Pm_QueenUsed", L"Pm_EardropRoseUsed", L"Pm_BoxClosed", L"Pm_BoxTaked",
          L"Pm_DrapeMoved"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    // Everything in this list is hidden once the sofa is finished. The cassette also stops being
    // clickable, which the next line checks.
    for (const char *gone : {"stone-patch_f", "red-ring-jewel_f", "hold-red-jewel_f", "queen-king_f", "cassette_o",
                             "open-cassette_f", "piece-cloth_f", "close-coach_f", "without-eardrop-red-jewel_a"})
        EXPECT_EQ(LookOfName(f + gone).shown, 0) << gone;
    EXPECT_FALSE(LookOfName(f + "cassette_o").clickable);
    Find({kTube});
    ExpectRewardWindow(L"CH2-TUBE-PART");
}

TEST_F(Chapter2HiddenObjectScenesTest, StepsOutOfOrderChangeNothingButTheirRemark) {
    // Each case acts out of order in an entered scene. It then checks the remark, the sound that
    // must stay silent, the flags that must stay false and the objects that must stay locked.
    struct Case {
        const char *what;
        const char *scene;
        std::vector<const wchar_t *> flags;  // set before the scene is entered again
        std::function<void()> act;
        const wchar_t *remark;               // L"" for none
        const char *sound;                   // must not play; null for none
        std::vector<const wchar_t *> unset;  // still false afterwards
        std::vector<std::string> locked;     // still in their containers and deaf
    };
    SetHardMode(kModeCustom);  // remarks show their own texts
    // For the box case, end() - 1 leaves out the last placement (Pm_EardropRoseUsed). Eleven of
    // the twelve are not enough to close the box.
    const Case cases[] = {
        {"the sofa's eardrop before the cart is open", kSofa, {},
         [&] { Drop(f + "eardrop-red-jewel_a", "CATHCER_USE_EARDROP_RED_JEWEL"); }, L"",
         "CH2-JewelerHouse/insert_jewel_rock", {L"Pm_EardropRedJewel"}, {kTube}},
        {"the sofa's box before the twelve placements", kSofa,
         std::vector<const wchar_t *>(kTwelvePlacements.begin(), kTwelvePlacements.end() - 1),
         [&] { Click("CATHCER_CLOSE_BOX"); }, L"", "CH2-JewelerHouse/close_jewel_box",
         {L"Pm_BoxClosed", L"Pm_BoxTaked"}, {kTube}},
        {"the sofa's drape before the box is taken", kSofa, {}, [&] { Click("CATHCER_MOVE_DRAPE"); }, L"",
         "CH2-JewelerHouse/cloth_04", {L"Pm_DrapeMoved"}, {kTube}},
        {"the sofa's wing place clicked", kSofa, {}, [&] { Click("CATHCER_USE_WING"); },
         L"CH2_JEWELERHOUSE_SOFAHO_USE_WING", nullptr, {L"Pm_WingUSed"}, {}},
        {"the bakery's bow clicked", kBakery, {}, [&] { Click("CATCHER_SCISSORS"); },
         L"CH2_BAKERY_BAKERYHO_USE_SCISSORS", nullptr, {L"Pm_isScissorsSet"}, {b + "sailfish_o"}},
        {"the bakery's hedgehog clicked", kBakery, {}, [&] { Click("CATCHER_MUSHROOM"); },
         L"CH2_BAKERY_BAKERYHO_USE_MUSHROOM", nullptr, {L"Pm_isMushroomSet"}, {b + "crew-cut_o"}},
        {"the secretary's glasses with one lens", kSecretary, {L"Pm_isLensSet1"}, [&] { Click(s + "glasses_o"); },
         L"", nullptr, {L"Pm_isGlassesTaken", L"Pm_isLensSet2"}, {s + "glasses_o"}},
        {"the secretary's lens place clicked", kSecretary, {}, [&] { Click("CATCHER_LENS"); },
         L"CH2_BRUNOHOUSE_SECRETARY_HO_SET_LENS", nullptr, {L"Pm_isLensSet1"}, {s + "glasses_o"}},
        {"the secretary's fuse clicked", kSecretary, {}, [&] { Click("CATCHER_MATCHES"); },
         L"CH2_BRUNOHOUSE_SECRETARY_HO_SET_MATCHES", "CH2-BrunoHouse/use_cannon", {L"Pm_isMatchesSet"},
         {s + "horse_o"}},
        {"the arms stand's nut clicked", kArmsStand, {}, [&] { Click("CATCHER_NUT"); },
         L"CH2_GUARDSROOM_ARMSSTANDHO_USE_NUTCRACKER", "CH2-GuardsRoom/crack_nut", {L"Pm_isNutSet"},
         {a + "nut-heart_o"}},
        {"the arms stand's webs clicked", kArmsStand, {}, [&] { Click("CATCHER_KNIFE"); },
         L"CH2_GUARDSROOM_ARMSSTANDHO_USE_KNIFE", "CH2-GuardsRoom/cut_net", {L"Pm_isKnifeSet"},
         {a + "leaves_o"}},
        {"the coach's star clicked", kCoach, {}, [&] { Click("CATCHER_STAR"); },
         L"BB_CH2_OUTERSANTANGELO_COACHHO_USE_STICK", "CH2-OuterSantAngelo/use_stick", {L"Pm_isStickSet"},
         {c + "star_o"}},
        {"the coach's rabbit clicked", kCoach, {}, [&] { Click("CATCHER_RABBIT"); },
         L"BB_CH2_OUTERSANTANGELO_COACHHO_USE_PINCERS", "CH2-OuterSantAngelo/cut_chain_rabbit",
         {L"Pm_isPincersSet"}, {c + "rabbit_o"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // StopAllSfx clears any sound left from entering, so the check below only sees a sound
        // started by the case's own action.
        EnterWith(test.scene, test.flags);
        StopAllSfx();
        test.act();
        // The remark is read right after the action, before any time passes. Cases that expect no
        // remark give L"".
        EXPECT_EQ(Remark(), test.remark);
        if (test.sound) {
            EXPECT_FALSE(IsSfxPlaying(test.sound)) << test.sound;
        }
        // After two seconds the scene must hold no input lock, whatever the action started.
        Seconds(2);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        for (const wchar_t *flag : test.unset)
            EXPECT_FALSE(Flag(flag)) << NarrowString(flag);
        for (const std::string &name : test.locked)
            ExpectLocked(name);
        // Every drag item is back at rest in its place.
        for (BaseGameObj *obj : Scene().GetBaseObjects())
            if (auto *item = dynamic_cast<DreamInteractiveObj *>(obj); item && !item->IsDead()) {
                SCOPED_TRACE(item->GetName());
                EXPECT_EQ(item->GetState(), DreamInteractiveObj::kIdle);
                EXPECT_FLOAT_EQ(item->GetX(), item->GetHomeX());
                EXPECT_FLOAT_EQ(item->GetY(), item->GetHomeY());
            }
        // These flags persist in the game state between cases. They are cleared here while the
        // case's scene is still current, so that SetSceneBool reaches the same keys that EnterWith
        // wrote.
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, false);
    }
}

TEST_F(Chapter2HiddenObjectScenesTest, AHintAtALockedObjectPointsAtTheToolThatFreesIt) {
    // Each row gives an object, the flags set before entry, where the hint should point
    // (std::nullopt where no point is expected) and a count. A locked object's hint goes to the
    // tool's catcher until that tool's flag is set.
    ExpectHints(kBakery, {
                             {b + "crew-cut_o", {}, FPoint(944, 557), 1},
                             {b + "crew-cut_o", {L"Pm_isMushroomSet"}, std::nullopt, 0},
                             {b + "sailfish_o", {}, FPoint(265, 445), 1},
                             {b + "sailfish_o", {L"Pm_isScissorsSet"}, std::nullopt, 0},
                             {b + "pin_o", {}, std::nullopt, 0},
                         });
    // For the glasses, the hint point depends on which lens is still missing. With no lens, or
    // only lens 2, it points at (818, 559). With only lens 1 it moves to (1106, 566). With both
    // lenses it is gone.
    ExpectHints(kSecretary, {
                                {s + "horse_o", {}, FPoint(579, 588), 1},
                                {s + "horse_o", {L"Pm_isMatchesSet"}, std::nullopt, 0},
                                {s + "glasses_o", {}, FPoint(818, 559), 1},
                                {s + "glasses_o", {L"Pm_isLensSet2"}, FPoint(818, 559), 1},
                                {s + "glasses_o", {L"Pm_isLensSet1"}, FPoint(1106, 566), 1},
                                {s + "glasses_o", {L"Pm_isLensSet1", L"Pm_isLensSet2"}, std::nullopt, 0},
                            });
    ExpectHints(kArmsStand, {
                                // The tube's hint goes to a fixed point whatever the tube's place, and no further.
                                {a + "tube_o", {}, FPoint(552.47f, 389), 0},
                                {a + "nut-heart_o", {}, FPoint(678, 552), 1},
                                {a + "nut-heart_o", {L"Pm_isNutSet"}, std::nullopt, 0},
                                {a + "leaves_o", {}, FPoint(659, 80), 1},
                                {a + "leaves_o", {L"Pm_isKnifeSet"}, std::nullopt, 0},
                            });
    ExpectHints(kCoach, {
                            {c + "rabbit_o", {}, FPoint(774, 533), 1},
                            {c + "rabbit_o", {L"Pm_isPincersSet"}, std::nullopt, 0},
                            {c + "star_o", {}, FPoint(374, 279), 1},
                            {c + "star_o", {L"Pm_isStickSet"}, std::nullopt, 0},
                        });
    // Every step of the hint's order before the cart, the rose and both bracelet parts among them.
    const std::vector<const wchar_t *> upToTheCart = {
        L"Pm_WingUSed", L"Pm_HammerUsed", L"Pm_CameoUsed", L"Pm_ButterflyPartUsed", L"Pm_CleanBrushUsed",
        L"Pm_BlackBrushUsed", L"Pm_BlackJewelUsed", L"Pm_RoseMoved", L"Pm_SecondBracletPartUsed",
        L"Pm_FirstBracletPartUsed", L"Pm_ScissorsUsed", L"Pm_FeatherUSed", L"Pm_DullJewelUsed",
        L"Pm_SharpJewelUsed", L"Pm_NeclePartUsed"};
    // The sofa hint follows the earliest undone step. Hammer and cameo done without the wing still
    // point where nothing done points, (565.65, 163). Adding the wing moves it to (418.82, 427).
    // Once the box is closable or taken, there is no hint.
    ExpectHints(kSofa, {
                           {kTube, {}, FPoint(565.65f, 163), 1},
                           {kTube, {L"Pm_WingUSed"}, FPoint(784.94f, 548), 1},
                           {kTube, upToTheCart, FPoint(418.82f, 173), 1},
                           // A later step done first does not hide an earlier one.
                           {kTube, {L"Pm_HammerUsed", L"Pm_CameoUsed"}, FPoint(565.65f, 163), 1},
                           {kTube, {L"Pm_WingUSed", L"Pm_HammerUsed", L"Pm_CameoUsed"}, FPoint(418.82f, 427), 1},
                           {kTube, kTwelvePlacements, std::nullopt, 0},
                           {kTube, {L"Pm_BoxTaked"}, std::nullopt, 0},
                       });
}

TEST_F(Chapter2HiddenObjectScenesTest, TheHedgehogPeeksOnceUntilItsAnimationEndsAndAgainOnEveryVisit) {
    SetHardMode(kModeCustom);  // remarks show their own texts
    Enter(kBakery);
    VertexAnimObj *peek = Vao("Suspect_vao");
    StopAllSfx();
    // The first click starts the peek animation and its sound. The release flag stays false while
    // the animation runs.
    Click("CATCHER_MUSHROOM");
    EXPECT_TRUE(IsSfxPlaying("CH2-Bakery/click_hedgehog"));
    EXPECT_TRUE(peek->IsPlaying());
    EXPECT_FALSE(Flag(L"Pm_isSuspect_release"));
    Seconds(0.4f);
    const float frame = peek->GetFrame();
    EXPECT_GT(frame, 0);
    // A second click while it peeks: the remark again, the animation not started over.
    StopAllSfx();
    // A second click while it peeks gives only the remark. There is no new sound, and the frame
    // has not gone back below the one read at 0.4 s.
    Click("CATCHER_MUSHROOM");
    EXPECT_EQ(Remark(), L"CH2_BAKERY_BAKERYHO_USE_MUSHROOM");
    EXPECT_FALSE(IsSfxPlaying("CH2-Bakery/click_hedgehog"));
    EXPECT_GE(peek->GetFrame(), frame);
    Seconds(1);
    // After 1.4 s the peek has ended and the release flag is set, so a click plays the sound
    // again.
    EXPECT_TRUE(Flag(L"Pm_isSuspect_release"));
    Click("CATCHER_MUSHROOM");
    EXPECT_TRUE(IsSfxPlaying("CH2-Bakery/click_hedgehog"));
    // Left while it peeks, the scene lets it peek again on the next visit.
    Enter(kBakery);
    StopAllSfx();
    Click("CATCHER_MUSHROOM");
    EXPECT_TRUE(IsSfxPlaying("CH2-Bakery/click_hedgehog"));
    // Fed, the hedgehog blocks input for the half second before its animation and until its end.
    Seconds(1.5f);
    Drop(b + "mushroom_a", "CATCHER_MUSHROOM");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The fed animation starts between 0.4 s and 0.7 s after the drop, and input stays locked
    // through it. At 1.9 s the lock is gone and the crew-cut can be found.
    Seconds(0.4f);
    EXPECT_FALSE(Vao("CrewCutHi_vao")->IsPlaying());
    Seconds(0.3f);
    EXPECT_TRUE(Vao("CrewCutHi_vao")->IsPlaying());
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.2f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(LookOfName(b + "crew-cut_o").clickable);
}

TEST_F(Chapter2HiddenObjectScenesTest, TheSparkBurnsTheWickFromItsLeftEdgeAndTheWickStaysAsLastClipped) {
    Enter(kSecretary);
    // The cast to the concrete scene gives access to the spark marker and the clip width it
    // computes.
    auto &scene = dynamic_cast<CH2_BrunoHouse_SecretaryHO &>(Scene());
    BaseGameObj *wick = Scene().FindObject(s + "wick_f");
    Drop(s + "matches_a", "CATCHER_MATCHES");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // Until the spark moves, the wick has no clip rectangle at all.
    EXPECT_FALSE(wick->HasClipRect());
    Seconds(1.05f);  // the matches burn for 1 s, then the spark runs for 1 s
    ASSERT_NE(scene.GetSparkMarker(), nullptr);
    std::vector<float> widths;
    for (int i = 0; i < 3; ++i) {
        Seconds(0.2f);
        ASSERT_TRUE(wick->HasClipRect());
        const FRect &clip = wick->GetClipRect();
        // The clip keeps its centre; its left edge is the spark.
        EXPECT_FLOAT_EQ(clip.mX + clip.mWidth / 2, 825);
        EXPECT_FLOAT_EQ(clip.mWidth, scene.GetWickClipWidth());
        // The marker may already be gone by the last sample, so the edge is only compared while it
        // still exists.
        if (scene.GetSparkMarker()) {
            EXPECT_NEAR(clip.mX, scene.GetSparkMarker()->GetX(), 0.01f);
        }
        widths.push_back(clip.mWidth);
    }
    for (size_t i = 1; i < widths.size(); ++i)
        EXPECT_LT(widths[i], widths[i - 1]);
    // After the spark has run, the marker is removed, and the clip keeps its last width for good
    // rather than resetting.
    Seconds(0.5f);
    EXPECT_EQ(scene.GetSparkMarker(), nullptr);
    const float last = wick->GetClipRect().mWidth;
    Seconds(2);
    EXPECT_FLOAT_EQ(wick->GetClipRect().mWidth, last);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(LookOfName(s + "horse_o").clickable);

    // A spark that runs past the middle leaves nothing of the wick rather than a clip of negative width.
    SetSceneBool(L"Pm_isMatchesSet", false);
    Enter(kSecretary);
    auto &again = dynamic_cast<CH2_BrunoHouse_SecretaryHO &>(Scene());
    VertexAnimObj *spark = Vao("Marker_vao");
    // Moving the spark 200 to the right before the drop makes it pass the centre at 825. By the
    // formula above the width would then be negative; the scene clamps it to 0 instead.
    spark->SetPos(spark->GetX() + 200, spark->GetY());
    Drop(s + "matches_a", "CATCHER_MATCHES");
    Seconds(1.5f);
    ASSERT_NE(again.GetSparkMarker(), nullptr);
    EXPECT_GT(again.GetSparkMarker()->GetX(), 825);
    EXPECT_EQ(again.GetWickClipWidth(), 0);
    EXPECT_EQ(Scene().FindObject(s + "wick_f")->GetClipRect().mWidth, 0);
}

TEST_F(Chapter2HiddenObjectScenesTest, CuttingTheWebsBlocksInputUntilTheLeavesHaveFallen) {
    Enter(kArmsStand);
    Drop(a + "knife_a", "CATCHER_KNIFE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The webs go at their markers: the first from frame 2, the second from frame 5 of 8.
    Seconds(0.45f);
    EXPECT_LT(LookOfName(a + "web-01_f").shown, 2);
    EXPECT_EQ(LookOfName(a + "web-02_f").shown, 2);
    Seconds(0.45f);
    EXPECT_LT(LookOfName(a + "web-02_f").shown, 2);
    // At 1.3 s the leaves are falling, input is still locked, and the leaves stay locked until the
    // fall is over one second later.
    Seconds(0.4f);  // the cut is over, the leaves fall
    EXPECT_TRUE(Vao("LeavesFall_vao")->IsPlaying());
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLocked(a + "leaves_o");
    Seconds(1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(LookOfName(a + "leaves_o").clickable);
    // Entered again: the nut is not cracked, the leaves lie where they fell.
    Enter(kArmsStand);
    ExpectLocked(a + "nut-heart_o");
    EXPECT_TRUE(LookOfName(a + "leaves_o").clickable);
    EXPECT_EQ(Vao("LeavesFall_vao")->GetFrame(), Vao("LeavesFall_vao")->GetFrameCount() - 1);
    EXPECT_FALSE(LookOfName("CATCHER_KNIFE").clickable);
}

TEST_F(Chapter2HiddenObjectScenesTest, TheSofaComesBackWithEachHalfDoneStepAsItWasLeft) {
    // The black brush made but not used: at its home, shown and draggable, the clean one gone.
    EnterWith(kSofa, {L"Pm_CleanBrushUsed"});
    EXPECT_EQ(LookOf(Item(f + "black-brush_a")), (Look{2, true}));
    EXPECT_EQ(LookOf(Item(f + "clean-brush_a")).shown, 0);
    EXPECT_FALSE(LookOfName("CATHCER_USE_CLEAN_BRUSH").clickable);
    SetSceneBool(L"Pm_CleanBrushUsed", false);

    // The sharp jewel ground but not placed: at its home, and the wheel does not turn again.
    EnterWith(kSofa, {L"Pm_DullJewelUsed"});
    EXPECT_EQ(LookOf(Item(f + "sharp-green-jewel_a")), (Look{2, true}));
    EXPECT_EQ(LookOf(Item(f + "dull-green-jewel_a")).shown, 0);
    EXPECT_FALSE(Scene().GetImagePlayer("weel_SEQ")->IsPlaying());
    SetSceneBool(L"Pm_DullJewelUsed", false);

    // The rose moved: its animation on the last frame, its catcher off.
    EnterWith(kSofa, {L"Pm_RoseMoved"});
    VertexAnimObj *rose = Vao("Rose_VAO");
    EXPECT_FALSE(rose->IsPlaying());
    EXPECT_EQ(rose->GetFrame(), rose->GetFrameCount() - 1);
    EXPECT_GT(rose->GetAlpha(), 0);
    EXPECT_FALSE(LookOfName("CATHCER_MOVE_ROSE").clickable);
    SetSceneBool(L"Pm_RoseMoved", false);

    // The twelve placements without the crown and the queen: the box can be closed, and once closed it stays so.
    EnterWith(kSofa, kTwelvePlacements);
    EXPECT_TRUE(LookOfName("CATHCER_CLOSE_BOX").clickable);
    EXPECT_FALSE(LookOfName("CATHCER_MOVE_DRAPE").clickable);
    Click("CATHCER_CLOSE_BOX");
    EXPECT_TRUE(IsSfxPlaying("CH2-JewelerHouse/close_jewel_box"));
    // Closing the box locks input for about 1.6 s, and the drape catcher only comes on once the
    // lock ends. After re-entry the box stays closed: its catcher is off, the drape is clickable
    // and the cassette is hidden.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(LookOfName("CATHCER_CLOSE_BOX").clickable);
    Seconds(0.8f);
    EXPECT_FALSE(LookOfName("CATHCER_MOVE_DRAPE").clickable);
    Seconds(0.8f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(LookOfName("CATHCER_MOVE_DRAPE").clickable);
    Enter(kSofa);
    EXPECT_FALSE(LookOfName("CATHCER_CLOSE_BOX").clickable);
    EXPECT_TRUE(LookOfName("CATHCER_MOVE_DRAPE").clickable);
    EXPECT_EQ(LookOfName(f + "cassette_o").shown, 0);
}

TEST_F(Chapter2HiddenObjectScenesTest, GrindingTheDullJewelSparksAtItsMarkerAndHandsOverTheSharpOne) {
    Enter(kSofa);
    // The drop starts the grinding sound, the wheel sequence and the sharp-jewel animation
    // together, under an input lock.
    Drop(f + "dull-green-jewel_a", "CATHCER_USE_DULL_GREEN_JEWEL");
    EXPECT_TRUE(IsSfxPlaying("CH2-JewelerHouse/grid_green_gem"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Scene().GetImagePlayer("weel_SEQ")->IsPlaying());
    EXPECT_TRUE(Vao("SharpJewel_VAO")->IsPlaying());
    // The spark particles show once the animation reaches its marker frame.
    Seconds(0.5f);  // marker -210 from frame 3 of 8
    EXPECT_TRUE(Scene().GetParticles("Sparks_PART")->IsVisible());
    // At 1.2 s the grinding is done: the flag is set, the lock is lifted and the wheel has
    // stopped.
    Seconds(0.7f);
    EXPECT_TRUE(Flag(L"Pm_DullJewelUsed"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Scene().GetImagePlayer("weel_SEQ")->IsPlaying());
    // The sharp jewel is in the hand: the next click on its place sets it.
    EXPECT_EQ(Item(f + "sharp-green-jewel_a")->GetState(), DreamInteractiveObj::kCarried);
    Click("CATHCER_USE_SHARP_GREEN_JEWEL");
    EXPECT_TRUE(Flag(L"Pm_SharpJewelUsed"));
}

}  // namespace Chapter2HiddenObjectScenesTests
