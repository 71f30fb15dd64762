// The three hidden-object scenes of the bonus chapter played in the game over the generated tree: the burned
// pavilion, the treasury in Dresden and the market square with its containers, each through its own chain of drops
// and hot-spot clicks to the reward, entered again after every step and found as it was left; the order their
// steps must come in; where their hints point while an object is locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HiddenObjectSceneFixture.h"
#include "core/FPoint.h"
#include "core/Strings.h"
#include "game/hidden_object/CE_NoymarketSquareHO.h"
#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"
#include "game/hidden_object/CE_NoymarketSquareHO_HacksawInteractiveContainer.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scenes/DreamInteractiveObj.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VertexAnimObj.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace BonusHiddenObjectScenesTests {

using namespace Vesk;

namespace {

// Scene ids passed to Enter, Play, ExpectHints and each Case's scene field; every test below works
// on one or more of them.
const char kPavilion[] = "CE-BurnedPavilion-HO";
const char kTreasury[] = "CE-DresdenTreasuryHO";
const char kMarket[] = "CE-NoymarketSquare-HO";

// Name prefixes of each scene's own objects: p + "knife_a" gives "CE-BurnedPavilion-HO_knife_a".
// Hot-spot names such as "Catcher_Use_Bell" and inventory names such as "inv_CE-PENSIL_o" carry no
// prefix.
const std::string p = "CE-BurnedPavilion-HO_", t = "CE-DresdenTreasuryHO_", m = "CE-NoymarketSquare-HO_";
const char kHelped[] = "Is_Skip_This_HO___ACHIEVE";

// Adds name-based lookups on top of HiddenObjectSceneTest. Each helper reads whatever Scene()
// returns, so it only means something after an Enter.
class BonusHiddenObjectScenesTest : public HiddenObjectSceneTest {
protected:
    Look LookOfName(const std::string &name) { return LookOf(Scene().FindObject(name)); }
    // A locked object: still in its container and deaf to presses.
    void ExpectLocked(const std::string &name) {
        // Labels both expectations with the object's name, because callers check whole lists of
        // names in a loop.
        SCOPED_TRACE(name);
        // Both halves must hold: an object that has left its container but ignores presses fails,
        // and so does one that still sits in its container but takes presses.
        EXPECT_TRUE(Scene().IsObjectInContainer(name));
        EXPECT_FALSE(LookOfName(name).clickable);
    }
    // dynamic_cast to a reference throws std::bad_cast when the current scene is not a
    // CE_NoymarketSquareHO, so call it only after Enter(kMarket).
    CE_NoymarketSquareHO &Market() { return dynamic_cast<CE_NoymarketSquareHO &>(Scene()); }
    // Returns the named object's position, or (-1, -1) when no object has that name. That value
    // differs from the (-5, -5) placeholder the market hint test starts from, so a missing object
    // cannot match an untouched target.
    FPoint PlaceOf(const std::string &name) {
        BaseGameObj *obj = Scene().FindObject(name);
        return obj ? FPoint(obj->GetX(), obj->GetY()) : FPoint(-1, -1);
    }

};

}  // namespace

// Needs both tools: the knife's drop frees two objects, the bell's frees the third, and then the
// finds and the rest of the hunt must end in the rope reward.
TEST_F(BonusHiddenObjectScenesTest, ThePavilionKnifeAndBellFreeCarrotButterflyAndRavel) {
    Enter(kPavilion);
    // The pavilion, like the other two scenes, is expected to fill twelve lines on entry.
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // Before either tool is used, all three objects the tools free must sit in their containers
    // and refuse presses.
    for (const std::string &locked : {p + "carrot_o", p + "butterfly_o", p + "ravel_o"})
        ExpectLocked(locked);
    // Each step carries a label, its action and the objects listed for it. The knife's list and
    // the bell's list together cover exactly the three objects checked as locked above.
    const std::vector<Step> steps = {
        {"knife", [&] { Drop(p + "knife_a", "Catcher_Cut_Curtains"); }, {p + "carrot_o", p + "butterfly_o"}},
        {"bell", [&] { Drop(p + "bell1_a", "Catcher_Use_Bell"); }, {p + "ravel_o"}},
        {"finds",
         [&] {
             // The last step only collects the three freed objects, so its own list is empty.
             Find({p + "carrot_o", p + "butterfly_o", p + "ravel_o"});
         },
         {}},
    };
    // Drives the steps in vector order for the pavilion.
    Play(kPavilion, steps);
    // Four scene flags must be set afterwards; the ravel has no taken flag in this list.
    for (const wchar_t *flag : {L"Pm_KnifeUsed", L"Pm_BellUsed", L"Pm_IsCarrotTaken", L"Pm_IsButterflyTaken"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    // The bell stands in its place and the bottle is gone; the curtains and both resting tools are gone.
    EXPECT_EQ(LookOfName(p + "1bell1_f").shown, 2);
    // The bottle's vertex animation ends fully transparent, so its alpha is the sign that it is
    // gone.
    EXPECT_EQ(Scene().GetVertexAnim("Bottle_Vao")->GetAlpha(), 0);
    for (const char *gone : {"closed-curtain_f", "zaplatka-blind_f", "knife_f", "bell1_f"})
        EXPECT_EQ(LookOfName(p + gone).shown, 0) << gone;
    // The bell's hot-spot stops taking clicks once the bell is used, so the bell cannot be
    // triggered a second time.
    EXPECT_FALSE(LookOfName("Catcher_Use_Bell").clickable);
    // Collecting whatever is left of the hunt must open the reward window for the rope.
    Find(HuntNames());
    ExpectRewardWindow(L"CE-ROPE");
}

// The chisel and hammer form one chain, and so do the four key parts; only the last step of each
// chain frees its object. The hourglass and the napkin are plain clicks with no tool held.
TEST_F(BonusHiddenObjectScenesTest, TheTreasuryElevenPuzzlesFreeAllTwelveObjects) {
    Enter(kTreasury);
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // Steps with an empty list free nothing by themselves. The chisel only readies the hammer's
    // spot, and key parts 3, 1 and 4 only wait for part 2.
    const std::vector<Step> steps = {
        {"chisel", [&] { Drop(t + "chisel1_a", "CATCHER_HAMMER"); }, {}},
        {"hammer", [&] { Drop(t + "hammer_a", "CATCHER_HAMMER"); }, {t + "face_o"}},
        {"knife", [&] { Drop(t + "knife_a", "CATCHER_KNIFE"); }, {"inv_CE-PENSIL_o"}},
        {"cover part", [&] { Drop(t + "picture-part_a", "CATCHER_PART"); }, {t + "oficer_o", t + "egg_o"}},
        {"hourglass", [&] { Click("CATCHER_SAND"); }, {t + "star_o"}},
        {"dust brush", [&] { Drop(t + "brush_a", "CATCHER_BRUSH"); }, {t + "africa_o"}},
        {"tweezers", [&] { Drop(t + "tweezlers_a", "CATCHER_TWEEZ"); }, {t + "ring_o"}},
        {"napkin", [&] { Click("CATCHER_PRIZM"); }, {t + "rainbow_o"}},
        {"wings", [&] { Drop(t + "arrows_a", "CATCHER_ARROWS"); }, {t + "pegasus_o"}},
        {"red brush", [&] { Drop(t + "red-paintbruh_a", "CATCHER_RED"); }, {t + "cameo_o"}},
        {"blue brush", [&] { Drop(t + "blue-paintbruh_a", "CATCHER_BLUE"); }, {t + "golden-akorn_o"}},
        {"key parts 3, 1 and 4",
         [&] {
             // Builds matching names from the digit: part "3" drops "CE-DresdenTreasuryHO_key3_a"
             // on "CATCHER_KEY3". The order 3, 1, 4 is not numeric, and the out-of-order case test
             // shows the order does not matter.
             for (const char *part : {"3", "1", "4"})
                 Drop(t + "key" + part + "_a", std::string("CATCHER_KEY") + part);
         },
         {}},
        {"key part 2", [&] { Drop(t + "key2_a", "CATCHER_KEY2"); }, {t + "key_o"}},
        {"finds",
         [&] {
             // Collects five of the freed objects here; the other freed objects are left for the
             // hunt-wide find further down.
             Find({t + "face_o", t + "golden-akorn_o", t + "ring_o", t + "egg_o", t + "star_o"});
         },
         {}},
    };
    // Runs the steps in vector order for the treasury.
    Play(kTreasury, steps);
    // Found, their shadows are gone; no tool, covering picture or spot is left.
    for (const char *gone : {"face-shadow_f", "akon-shadow_f", "ring-shadow_f", "egg-shadow_f", "-chisel_f",
                             "plaster3_f", "cover_f", "napkin_f", "horse_f", "key1_f", "star-in-sand_f"})
        EXPECT_EQ(LookOfName(t + gone).shown, 0) << gone;
    // Each used hot-spot must stop taking clicks. CATCHER_KEY2 stands for the finished key,
    // because part 2 comes last.
    for (const char *spot : {"CATCHER_HAMMER", "CATCHER_KNIFE", "CATCHER_SAND", "CATCHER_PRIZM", "CATCHER_KEY2"})
        EXPECT_FALSE(LookOfName(spot).clickable) << spot;
    // The flags and the pencil reward checked next are expected only after the rest of the hunt is
    // found.
    Find(HuntNames());
    for (const wchar_t *flag : {L"Pm_isHammerTaken", L"Pm_isKnifeTaken", L"Pm_isKeyTaken", L"Pm_isPegasTaken"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    ExpectRewardWindow(L"CE-PENSIL");
}

TEST_F(BonusHiddenObjectScenesTest, TheMarketContainersFreeEveryObjectUpToTheHacksaw) {
    Enter(kMarket);
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // On the first visit nothing takes a press.
    for (const std::string &name : HuntNames())
        ExpectLocked(name);
    // Returns a fresh closure for each step. It copies the tool and spot pointers with [=] because
    // the outer lambda's parameters end when use returns, and it captures this for Drop. The
    // pointers point at string literals, which live for the whole run.
    const auto use = [&](const char *tool, const char *spot) { return [=, this] { Drop(m + tool, spot); }; };
    // The corkscrew and the first monkey free nothing. The corkscrew readies the bottle's spot,
    // and the monkey spot takes two figures, freeing 3-monkeys only with the second. The solvent
    // frees the inventory hacksaw, which the last step finds.
    const std::vector<Step> steps = {
        {"feather", use("feather-a_a", "CATCHER_USE_FEATHER"), {m + "key_o"}},
        {"solvent", use("solvent-a_a", "CATCHER_USE_SOLVENT"), {"inv_CE-HACKSAW_o"}},
        {"corkscrew", use("corkscrew-2a_a", "CATCHER_USE_CORKCREW"), {}},
        {"wine", use("bottle-of-wine-a_a", "CATCHER_USE_BOTTLE"), {m + "glass-of-wine_o"}},
        {"medallion part", use("part-medallion-a_a", "CATCHER_USE_MEDALLION_PART"), {m + "medallion-yin-yang_o"}},
        {"boy", use("boy-a_a", "CATCHER_USE_BOY"), {m + "princess_o"}},
        {"scissors", use("scissors-a_a", "CATCHER_USE_SCISSORS"), {m + "ribbon_o"}},
        {"scroll", use("scroll-a_a", "CATCHER_USE_SCROLL"), {m + "symbol-of-medicine_o"}},
        {"monkey 2", use("monkey2-a_a", "CATCHER_USE_MONKEY"), {}},
        {"monkey 1", use("monkey1-a_a", "CATCHER_USE_MONKEY"), {m + "3-monkeys_o"}},
        {"rose", use("rose-a_a", "CATCHER_USE_ROSE"), {m + "bouquet-of-roses_o"}},
        {"hammer", use("hummer-a_a", "CATCHER_USE_HUMMER"), {m + "knife_o"}},
        {"brush", use("brush-a_a", "CATCHER_USE_BRUSH"), {m + "ruddy-mask_o"}},
        {"needle", use("needle-a_a", "CATCHER_USE_NEDDLE"), {m + "hanky-with-monogram_o"}},
        {"hacksaw", [&] { Find({"inv_CE-HACKSAW_o"}); }, {}},
    };
    // Runs the steps in vector order for the market.
    Play(kMarket, steps);
    // The containers keep their state in game-wide bools named after the tool plus "Used", not in
    // scene flags, and they are read with false as the default. All fourteen tools must have
    // written theirs.
    for (const wchar_t *flag : {L"featherUsed", L"solventUsed", L"bottleUsed", L"corkCrewUsed", L"medallionPartUsed",
                                L"boyUsed", L"scissorsUsed", L"scrollUsed", L"monkey1Used", L"monkey2Used", L"roseUsed",
                                L"hummerUsed", L"brushUsed", L"needleUsed"})
        EXPECT_TRUE(GetGameBool(flag, false)) << NarrowString(flag);
    // The hacksaw's taking is recorded as a scene flag, unlike the container bools above.
    EXPECT_TRUE(Flag(L"Pm_HackTaken"));
    // The hacksaw's _s picture is hidden once the hacksaw is taken.
    EXPECT_EQ(LookOfName(m + "hacksaw_s").shown, 0);
    for (const char *gone : {"rust_f", "solvent_f", "cork_f", "monkey-patch_f", "monkey-2-patch_f", "hanky-patch_f"})
        EXPECT_EQ(LookOfName(m + gone).shown, 0) << gone;
    // Finishing the hunt must reward the same hacksaw the solvent step freed.
    Find(HuntNames());
    ExpectRewardWindow(L"CE-HACKSAW");
}

TEST_F(BonusHiddenObjectScenesTest, StepsOutOfOrderLeaveTheirObjectsLockedAndTellWhatIsMissing) {
    // Each case starts from a cleared profile, sets its flags, enters, runs one refused action and
    // then checks the remark, the locks and the flags.
    struct Case {
        const char *what;
        const char *scene;
        // Passed to SetHardMode before entry; the kModeHardcore cases expect no remark at all.
        int mode;
        std::vector<const wchar_t *> flags;  // scene flags set before the scene is entered again
        std::vector<const wchar_t *> used;   // containers' game flags likewise
        std::function<void()> act;
        const wchar_t *remark;  // L"" for none
        // Objects that must still be in their containers and refuse presses after the action.
        std::vector<std::string> locked;
        std::vector<const wchar_t *> unset;  // scene or game flags still false afterwards
    };
    // Remarks show their own texts in the custom mode.
    const int kOwnTexts = kModeCustom;
    const Case cases[] = {
        {"the carrot behind the curtains",
         kPavilion,
         kOwnTexts,
         {},
         {},
         [&] { Click(p + "carrot_o"); },
         L"",
         {p + "carrot_o", p + "butterfly_o"},
         {L"Pm_IsCarrotTaken"}},
        {"the curtains without the knife",
         kPavilion,
         kOwnTexts,
         {},
         {},
         [&] { Click("Catcher_Cut_Curtains"); },
         L"CE-BurnedPavilion-HO_Use_Knife",
         {p + "carrot_o"},
         {L"Pm_KnifeUsed"}},
        {"the hook without the bell, hardcore",
         kPavilion,
         kModeHardcore,
         {},
         {},
         [&] { Click("Catcher_Use_Bell"); },
         L"",
         {p + "ravel_o"},
         {L"Pm_BellUsed"}},
        // The face keeps its mouse; only its panel line waits for the plaster to go.
        {"the hammer before the chisel",
         kTreasury,
         kOwnTexts,
         {},
         {},
         [&] {
             // Dropped before the chisel, the hammer leaves the face in its container, and the
             // remark asks for the chisel instead of freeing anything.
             Drop(t + "hammer_a", "CATCHER_HAMMER");
             // Checked straight away, before the two-second wait the loop runs ahead of its own
             // lock checks.
             EXPECT_TRUE(Scene().IsObjectInContainer(t + "face_o"));
         },
         L"CE_DRESDENTREASURY_HO_USE_DOLOTO",
         {},
         {L"Pm_isHammerSet", L"Pm_isDolotoSet"}},
        {"the hammer before the chisel, hardcore",
         kTreasury,
         kModeHardcore,
         {},
         {},
         [&] { Drop(t + "hammer_a", "CATCHER_HAMMER"); },
         L"",
         {},
         {L"Pm_isHammerSet"}},
        {"three key parts of four, in any order",
         kTreasury,
         kOwnTexts,
         {L"Pm_isKeySet4"},
         {},
         [&] {
             // Part 4 is already set through Pm_isKeySet4, so these two drops make three parts of
             // four.
             Drop(t + "key3_a", "CATCHER_KEY3");
             Drop(t + "key1_a", "CATCHER_KEY1");
             // Half a second lets the placed parts' pictures reach full show (2) before they are
             // checked.
             Seconds(0.5f);
             for (const char *part : {"key1_f", "key3_f", "key4_f"})
                 EXPECT_EQ(LookOfName(t + part).shown, 2) << part;
             // An empty-handed click on the spot of the one missing part must bring the key-part
             // remark and leave Pm_isKeySet2 false.
             Click("CATCHER_KEY2");
         },
         L"CE_DRESDENTREASURY_HO_USE_KEY_PART",
         {t + "key_o"},
         {L"Pm_isKeySet2"}},
        {"the wine bottle before the corkscrew",
         kMarket,
         kOwnTexts,
         {},
         {},
         [&] {
             // With the corkscrew unused, a press on the bottle must not pick it up, so the bottle
             // stays kIdle.
             Click(m + "bottle-of-wine-a_a");
             EXPECT_EQ(Item(m + "bottle-of-wine-a_a")->GetState(), DreamInteractiveObj::kIdle);
             // Clicked with an empty hand, the bottle spot answers with the bottle remark, and
             // bottlePicked stays false as well.
             Click("CATCHER_USE_BOTTLE");
         },
         L"BB_CE_NOYMARKET_SQUARE_HO_USE_BOTTLE",
         {m + "glass-of-wine_o"},
         {L"bottleUsed", L"bottlePicked"}},
        {"one monkey of two",
         kMarket,
         kOwnTexts,
         {},
         {},
         [&] {
             // Places one figure on the shared spot; the empty-handed click after it must ask for
             // the other figure.
             Drop(m + "monkey1-a_a", "CATCHER_USE_MONKEY");
             Click("CATCHER_USE_MONKEY");
         },
         L"BB_CE_NOYMARKET_SQUARE_HO_USE_MONKEY",
         {m + "3-monkeys_o"},
         {L"monkey2Used"}},
        // The shared spot answers for the second figure: placed, it says nothing more.
        {"the other monkey of two",
         kMarket,
         kOwnTexts,
         {},
         {L"monkey2Used"},
         [&] { Click("CATCHER_USE_MONKEY"); },
         L"",
         {m + "3-monkeys_o"},
         {L"monkey1Used"}},
        {"the feather's spot, hardcore",
         kMarket,
         kModeHardcore,
         {},
         {},
         [&] { Click("CATCHER_USE_FEATHER"); },
         L"",
         {m + "key_o"},
         {L"featherUsed"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Clearing the profile first keeps one case's flags and items from leaking into the next
        // case.
        Profile::Instance().Clear(true);
        // Set before entry so the choice of remark sees the mode.
        SetHardMode(test.mode);
        // The scene is entered once, then the case's flags are written, and the second Enter is
        // the one that builds the scene from them.
        Enter(test.scene);
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, true);
        for (const wchar_t *flag : test.used)
            SetGameBool(flag, true);
        Enter(test.scene);
        // One second of play lets the entry settle before the action runs.
        Seconds(1);
        test.act();
        // Read straight after the action; L"" means no remark is expected.
        EXPECT_EQ(Remark(), test.remark);
        // Two seconds let any animation the refusal starts run out before the locks and flags are
        // checked.
        Seconds(2);
        for (const std::string &name : test.locked)
            ExpectLocked(name);
        // The unset list mixes scene flags and container game bools, so each name must be false
        // under both readings.
        for (const wchar_t *flag : test.unset) {
            EXPECT_FALSE(Flag(flag)) << NarrowString(flag);
            EXPECT_FALSE(GetGameBool(flag, false)) << NarrowString(flag);
        }
        // After any refusal, each live, mouse-enabled interactive item must be back at kIdle, so
        // that no item is left held or in flight.
        for (BaseGameObj *obj : Scene().GetBaseObjects())
            if (auto *item = dynamic_cast<DreamInteractiveObj *>(obj);
                item && !item->IsDead() && item->IsMouseEnabled()) {
                EXPECT_EQ(item->GetState(), DreamInteractiveObj::kIdle) << item->GetName();
            }
    }
}

// Each row gives the object, the flags set first, the expected hint point (nullopt for none) and a
// count. In the pavilion, the carrot and the butterfly point at the same place (820.71, 324) until
// the knife is used, and the ravel has its own point until the bell is used.
TEST_F(BonusHiddenObjectScenesTest, AHintAtALockedObjectPointsAtTheToolThatFreesIt) {
    ExpectHints(kPavilion, {
                               {p + "ravel_o", {}, FPoint(373.65f, 104), 1},
                               {p + "ravel_o", {L"Pm_BellUsed"}, std::nullopt, 0},
                               {p + "butterfly_o", {}, FPoint(820.71f, 324), 1},
                               {p + "carrot_o", {L"Pm_BellUsed"}, FPoint(820.71f, 324), 1},
                               {p + "carrot_o", {L"Pm_KnifeUsed"}, std::nullopt, 0},
                           });
    // The face's point moves from (516.71, 258) to (1036, 179) once Pm_isDolotoSet is set, and it
    // is gone when Pm_isHammerSet joins it. For the key, with parts 2 and 3 set, part 1 is the
    // lowest missing part and gives (1038, 315). With 1 and 4 set, part 2 gives (938, 349). With
    // 1, 2 and 3 set, only part 4 is left, at (1121, 464).
    ExpectHints(kTreasury, {
                               {"inv_CE-PENSIL_o", {}, FPoint(916, 530), 1},
                               {t + "golden-akorn_o", {}, FPoint(757, 47), 1},
                               {t + "africa_o", {}, FPoint(406, 360), 1},
                               {t + "cameo_o", {}, FPoint(368, 248), 1},
                               {t + "face_o", {}, FPoint(516.71f, 258), 1},
                               {t + "face_o", {L"Pm_isDolotoSet"}, FPoint(1036, 179), 1},
                               {t + "face_o", {L"Pm_isDolotoSet", L"Pm_isHammerSet"}, std::nullopt, 0},
                               {t + "ring_o", {}, FPoint(319, 252), 1},
                               {t + "pegasus_o", {}, FPoint(307, 447), 1},
                               {t + "egg_o", {}, FPoint(732, 515), 1},
                               {t + "oficer_o", {L"Pm_isPartSet"}, std::nullopt, 0},
                               {t + "star_o", {}, FPoint(224, 252), 0},
                               {t + "rainbow_o", {}, FPoint(331, 54), 0},
                               // The lowest-numbered missing part decides.
                               {t + "key_o", {L"Pm_isKeySet2", L"Pm_isKeySet3"}, FPoint(1038, 315), 1},
                               {t + "key_o", {L"Pm_isKeySet1", L"Pm_isKeySet4"}, FPoint(938, 349), 1},
                               {t + "key_o", {L"Pm_isKeySet1", L"Pm_isKeySet2"}, FPoint(999, 511), 1},
                               {t + "key_o", {L"Pm_isKeySet1", L"Pm_isKeySet2", L"Pm_isKeySet3"}, FPoint(1121, 464), 1},
                           });
}

TEST_F(BonusHiddenObjectScenesTest, TheMarketHintWalksThroughTheContainersAndCountsAsHelp) {
    // The fourteen container flags. The "all but the needle" case drops the last entry,
    // needleUsed, by slicing to end() - 1.
    const std::vector<const wchar_t *> all = {L"featherUsed",       L"solventUsed", L"bottleUsed",   L"corkCrewUsed",
                                              L"medallionPartUsed", L"boyUsed",     L"scissorsUsed", L"scrollUsed",
                                              L"monkey1Used",       L"monkey2Used", L"roseUsed",     L"hummerUsed",
                                              L"brushUsed",         L"needleUsed"};
    // A case is given when it has a source, a target or both. Only the last case has neither, and
    // it must neither fly nor point.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> used;
        std::vector<std::string> left;  // objects of the hunt not found; all others found
        std::string source;             // where the flight goes; "" for none
        std::string target;             // where the hint points; "" for nowhere
    };
    // The twelve objects of the market hunt; a case whose left list holds all of them has found
    // nothing beforehand.
    const std::vector<std::string> everything = {"inv_CE-HACKSAW_o",
                                                 m + "medallion-yin-yang_o",
                                                 m + "key_o",
                                                 m + "symbol-of-medicine_o",
                                                 m + "ribbon_o",
                                                 m + "glass-of-wine_o",
                                                 m + "bouquet-of-roses_o",
                                                 m + "hanky-with-monogram_o",
                                                 m + "ruddy-mask_o",
                                                 m + "knife_o",
                                                 m + "3-monkeys_o",
                                                 m + "princess_o"};
    // With nothing used, the hint flies from the feather to its spot. Once the feather is used,
    // the key it freed is the flight's goal and no point is given. With everything used and only
    // the princess left, the flight goes to the princess itself.
    const Case cases[] = {
        {"nothing used", {}, everything, m + "feather-a_a", "CATCHER_USE_FEATHER"},
        {"the feather used", {L"featherUsed"}, everything, m + "key_o", ""},
        // The wine waits for the corkscrew, and the hint passes it by.
        {"feather and solvent used, their objects found",
         {L"featherUsed", L"solventUsed"},
         {m + "glass-of-wine_o", m + "princess_o"},
         m + "corkscrew-2a_a",
         "CATCHER_USE_CORKCREW"},
        {"all used but the needle",
         std::vector<const wchar_t *>(all.begin(), all.end() - 1),
         {m + "hanky-with-monogram_o"},
         m + "needle-a_a",
         "CATCHER_USE_NEDDLE"},
        {"all used, the princess left", all, {m + "princess_o"}, m + "princess_o", ""},
        {"all used and found", all, {}, "", ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from a cleared profile.
        Profile::Instance().Clear(true);
        // After this first entry, every hunt object missing from the case's left list is written
        // as game int 2 under its own widened name. The used flags are set next, and the second
        // entry rebuilds the market from both.
        Enter(kMarket);
        for (const std::string &name : HuntNames())
            if (std::find(test.left.begin(), test.left.end(), name) == test.left.end())
                SetGameInt(WidenString(name), 2);
        for (const wchar_t *flag : test.used)
            SetGameBool(flag, true);
        Enter(kMarket);
        // Counts the flights made so far, so only this call's flight is measured.
        const int before = HintFlights();
        bool has = false;
        // Placeholder that GetHintTarget must leave alone when it has no point to give.
        FPoint target(-5, -5);
        // A hint counts as given when it either flies somewhere or points somewhere.
        const bool given = !test.source.empty() || !test.target.empty();
        // The return value says whether a hint was given, and has says whether the target was
        // written.
        EXPECT_EQ(Scene().GetHintTarget(has, target), given);
        EXPECT_EQ(has, !test.target.empty());
        if (!test.target.empty()) {
            // The point must be the named object's current position as PlaceOf reads it.
            EXPECT_EQ(target, PlaceOf(test.target));
        } else {
            EXPECT_EQ(target, FPoint(-5, -5));
        }
        // Exactly one new flight when the case names a source, none otherwise.
        EXPECT_EQ(HintFlights() - before, test.source.empty() ? 0 : 1);
        // A hint given spoils the no-hint achievement, as in every other hunt.
        EXPECT_EQ(Flag(L"Is_Skip_This_HO___ACHIEVE"), given);
    }
}

TEST_F(BonusHiddenObjectScenesTest, TheBellGivesInputBackWhenItsAnimationEndsBeforeTheBottles) {
    Enter(kPavilion);
    Drop(p + "bell1_a", "Catcher_Use_Bell");
    // Layer 1 while the bell plays, so the scene takes no clicks until the bell ends.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    VertexAnimObj *bottle = Scene().GetVertexAnim("Bottle_Vao");
    EXPECT_TRUE(bottle->IsPlaying());
    // The bottle's animation starts with the drop and is already at frame 4 or later.
    EXPECT_GE(bottle->GetFrame(), 4);
    // The bell's animation lasts 1 s; the bottle's would run on for 1.5 s, but the bell's end stops it.
    Seconds(1.2f);
    // 1.2 s is past the bell's 1 s, so the bell's end has written the flag, halted the bottle and
    // restored layer 0.
    EXPECT_TRUE(Flag(L"Pm_BellUsed"));
    EXPECT_FALSE(bottle->IsPlaying());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // The ravel, locked until the bell is used, must be free once the bell's end has run.
    ExpectFree(p + "ravel_o");
}

TEST_F(BonusHiddenObjectScenesTest, TheSolventsParticlesFollowItsMarkerAndALeftAnimationLeavesTheToolWaiting) {
    Enter(kMarket);
    auto *particles = Scene().GetParticles("SettSolventParticles");
    // ASSERT stops the test here, because every later line dereferences particles.
    ASSERT_NE(particles, nullptr);
    Drop(m + "solvent-a_a", "CATCHER_USE_SOLVENT");
    // The spray sound starts together with the drop.
    EXPECT_TRUE(IsSfxPlaying("CE-NoymarketSquare/spray_metal"));
    // Marker -210 shows from frame 2 of 8, at 8 a second.
    Seconds(0.4f);
    // At 0.4 s the marker is already showing, since frame 2 at 8 frames a second comes at 0.25 s,
    // and the particles must hang from it.
    auto *marker = dynamic_cast<VertexAnimObj::Marker *>(particles->GetParent());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetId(), -210);
    EXPECT_EQ(particles->GetEmitter()->GetState(), EM_Emitter::kRunning);
    // The x read here and the x read 0.2 s later must differ, which shows the particles follow the
    // moving marker instead of staying where they were attached.
    const float x = particles->GetX();
    Seconds(0.2f);
    EXPECT_NE(particles->GetX(), x);
    // solventUsed is written only at the animation's end, not at the drop.
    EXPECT_FALSE(GetGameBool(L"solventUsed", false));
    // At the end the particles stop softly, the animation vanishes and the rust goes over 0.25 s.
    Seconds(0.5f);
    // By 1.1 s the eight frames at 8 a second (1 s) are over, so the emitter has left kRunning.
    EXPECT_NE(particles->GetEmitter()->GetState(), EM_Emitter::kRunning);
    EXPECT_EQ(Scene().GetVertexAnim("SettSolventWork")->GetAlpha(), 0);
    EXPECT_TRUE(GetGameBool(L"solventUsed", false));
    // Shown 1 marks the rust still fading; half a second more, well past the 0.25 s fade, must
    // reach 0.
    EXPECT_EQ(LookOfName(m + "rust_f").shown, 1);
    Seconds(0.5f);
    EXPECT_EQ(LookOfName(m + "rust_f").shown, 0);
    // The hacksaw that the solvent's container held is now free.
    ExpectFree("inv_CE-HACKSAW_o");

    // Left while the brush paints, the container is found waiting for its tool again.
    Drop(m + "brush-a_a", "CATCHER_USE_BRUSH");
    // 0.3 s into the brush's animation, before its end could write brushUsed.
    Seconds(0.3f);
    // Leaving and re-entering while the brush works.
    Enter(kMarket);
    EXPECT_FALSE(GetGameBool(L"brushUsed", false));
    // Look{2, true}: the brush is back, fully shown and clickable.
    EXPECT_EQ(LookOf(Item(m + "brush-a_a")), (Look{2, true}));
    // The brush_f picture that the work would remove still shows.
    EXPECT_EQ(LookOfName(m + "brush_f").shown, 2);
    ExpectLocked(m + "ruddy-mask_o");
}

TEST_F(BonusHiddenObjectScenesTest, AKeyPartThatMissesComesHomeTurnedAndTheHourglassComesBackWithTheStar) {
    Enter(kTreasury);
    struct Case {
        const char *part;
        float angle;
    };
    // Both parts rest tilted: key1 at rotation 30 and key2 at -30.
    for (const Case &test : {Case{"key1_a", 30}, Case{"key2_a", -30}}) {
        SCOPED_TRACE(test.part);
        DreamInteractiveObj *item = Item(t + test.part);
        ASSERT_NE(item, nullptr);
        // The resting rotation, read before the part is touched.
        EXPECT_FLOAT_EQ(item->GetRotation(), test.angle);
        Click(t + test.part);
        // The first click picks the part, and this click releases it at (640, 330), a point the
        // test treats as a miss. Two seconds later the part must be back at rest with its tilt
        // restored.
        ClickAt(640, 330);
        Seconds(2);
        EXPECT_EQ(item->GetState(), DreamInteractiveObj::kIdle);
        EXPECT_FLOAT_EQ(item->GetRotation(), test.angle);
    }
    // The hourglass pictures go at once with the click and come back, with the star, when the clock has turned.
    Click("CATCHER_SAND");
    // The hourglass click takes input away at once.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    for (const char *picture : {"sandwatch_f", "glass-patch_f", "star-in-sand_f"})
        EXPECT_EQ(LookOfName(t + picture).shown, 0) << picture;
    // The star is hidden along with the pictures.
    EXPECT_EQ(LookOfName(t + "star_o").shown, 0);
    Seconds(1.1f);
    // By 1.1 s the star and the sandwatch shadow are fully shown again.
    EXPECT_EQ(LookOfName(t + "star_o").shown, 2);
    EXPECT_EQ(LookOfName(t + "sandwatch-shadow_f").shown, 2);
    Seconds(1.5f);
    // At 2.6 s in all, input is back, star-in-sand stays gone and the star can be found.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(LookOfName(t + "star-in-sand_f").shown, 0);
    ExpectFree(t + "star_o");
}

TEST_F(BonusHiddenObjectScenesTest, AContainerWithoutItsToolOrHotSpotIsLoggedAndPlaysOnWithoutThem) {
    // Custom mode, so the remark check below sees the container's own text key.
    SetHardMode(kModeCustom);
    Enter(kMarket);
    struct Case {
        const char *what;
        AnimSprite *tool;
        BaseGameObj *spot;
        BaseGameObj *hidden;
        bool logged;  // the spot is reported as no hot-spot
    };
    // The first case passes no tool, spot or hidden object. The second passes a cracks sprite as
    // the tool and the rust picture as both spot and hidden object, and only this second case must
    // log "is no hot-spot".
    const Case cases[] = {
        {"nothing found", nullptr, nullptr, nullptr, false},
        {"a picture for a spot", Scene().GetAnimSprite(m + "cracks_f"), Scene().FindObject(m + "rust_f"),
         Scene().FindObject(m + "rust_f"), true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Log size before construction, so that only this case's lines are counted.
        const size_t logStart = mDriver.LogLines().size();
        // Built directly with the flag name "stray"; the game bool it writes is that name plus
        // "Used", so "strayUsed" is the one checked after the loop.
        auto container = std::make_unique<CE_NoymarketSquareHO::HacksawInteractiveContainer>(
            &Scene(), test.tool, test.spot, test.hidden, L"stray", L"BB_CE_NOYMARKET_SQUARE_HO_USE_ROSE", "", "",
            nullptr, nullptr, "");
        // Neither case yields a drag item, whatever is passed as the tool.
        EXPECT_EQ(container->GetDragItem(), nullptr);
        EXPECT_EQ(LogLinesWith("is no hot-spot", logStart) > 0, test.logged);
        // Starting at (1, 1) makes a write of (0, 0) visible.
        FPoint source(1, 1), target(1, 1);
        // Both points come back as (0, 0) when the container has no usable tool or spot.
        container->GetHintPoints(source, target);
        EXPECT_EQ(source, FPoint(0, 0));
        EXPECT_EQ(target, FPoint(0, 0));
        // A click on the spot must show, after 0.2 s, the rose remark key given to the
        // constructor.
        container->OnCatcherClick("CATCHER_USE_ROSE", true);
        Seconds(0.2f);
        EXPECT_EQ(Remark(), L"BB_CE_NOYMARKET_SQUARE_HO_USE_ROSE");
        // SetUsed, UpdateState and an animation end from an unrelated vertex animation must all
        // run through with the tool and spot absent.
        container->SetUsed();
        container->UpdateState(0);
        container->OnVaoAnimationEnd(Scene().GetVertexAnim("SettBrushWork"));
        Seconds(0.5f);
    }
    // After both cases, strayUsed must read true.
    EXPECT_TRUE(GetGameBool(L"strayUsed", false));
}

}  // namespace BonusHiddenObjectScenesTests
