// The hidden-object scenes of the Borghese gardens, the Coliseum exterior, the gallery's amphora, the alley's
// wardrobe and the port's tools played in the game over the generated tree: each one through its own chain to the
// reward, entered again after every step and found as it was left; the order their steps must come in; where their
// hints point while an object is locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HiddenObjectSceneFixture.h"
#include "core/FPoint.h"
#include "core/Strings.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scenes/XmlScene.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/Text.h"
#include "objects/VertexAnimObj.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"

namespace Chapter3HiddenObjectScenesTests {

using namespace Vesk;

namespace {

// The scene names passed to Enter, Play and ExpectHint; each one plus a trailing underscore gives
// the matching object prefix on the next line.
const char kGardens[] = "CH3-Borghese-gardensHO";
const char kColiseum[] = "CH3-Coliseum-exterior-HO";
const char kAmphora[] = "CH3-Villa-Borghese-gallery-Amphora-HO";
const char kWardrobe[] = "CE-Alley-HOwardrobe";
const char kPort[] = "CE-Port-PortHO";

// Object-name prefixes, one per scene. Objects whose names do not share these prefixes, such as
// the amphora's cup and the Coliseum's glass of water, are spelled out in full where they are
// used.
const std::string g = "CH3-Borghese-gardensHO_", c = "CH3-Coliseum-exterior-HO_",
                  a = "CH3-Villa-Borghese-gallery-Amphora-HO_", w = "CE-Alley-HOwardrobe_", p = "CE-Port-PortHO_";

// Builds a port tool's object name. For example, Tool(3) gives "CE-Port-PortHO_tool-3_1". Nothing
// checks i; the tests use 1 to 12.
std::string Tool(int i) { return p + "tool-" + std::to_string(i) + "_1"; }

// Adds name-based lookups, lookup tampering and a particle check to the shared hidden-object
// fixture.
class Chapter3HiddenObjectScenesTest : public HiddenObjectSceneTest {
protected:
    // Resolves the name in the current scene and reads its Look, whose shown and clickable fields
    // the tests compare.
    Look LookOfName(const std::string &name) { return LookOf(Scene().FindObject(name)); }
    // Reads the text of the first find-list line, so it needs at least one used line with a name
    // text.
    std::wstring LineText() { return Scene().GetLine(0).nameText->GetText(); }
    // The named object taken out of the scene's lookup, as if its description lacked it.
    void Forget(const std::string &name) {
        // A using-declaration in a derived struct makes the protected mObjects reachable. Because
        // &Lookup::mObjects still names an XmlScene member, it applies directly to Scene() without
        // a cast.
        struct Lookup : XmlScene {
            using XmlScene::mObjects;
        };
        (Scene().*&Lookup::mObjects).erase(name);
    }
    // Reports false rather than dereferencing null when the effect or its emitter is absent, so a
    // missing effect reads as not running.
    bool Running(const char *particles) {
        EmitterParticleEffect_ext *effect = Scene().GetParticles(particles);
        return effect && effect->GetEmitter() && effect->GetEmitter()->GetState() == EM_Emitter::kRunning;
    }
};

}  // namespace

// The gardens run three steps: the knife frees heart 3, the brush frees heart 12, and finding
// heart 12 follows. After that the rest of the hunt gives the mannequin's heart.
TEST_F(Chapter3HiddenObjectScenesTest, TheGardensKnifeAndBrushFreeTheirHeartsAndTheHeartsCompleteTheMannequin) {
    Enter(kGardens);
    // All twelve hearts are counted on a single find-list line.
    EXPECT_EQ(Scene().GetUsedLineCount(), 1);
    EXPECT_EQ(HuntNames().size(), 12u);
    EXPECT_EQ(LineText(), L"Hearts x12");
    // Heart 12 is in the hunt but not there until it is drawn.
    EXPECT_EQ(LookOfName(g + "heart-12_1"), (Look{0, false}));
    const std::vector<Step> steps = {
        {"knife", [&] { Drop(g + "knife_a", "CATCHER_APPLE"); }, {g + "heart-3_1"}},
        {"brush", [&] { Drop(g + "brush_a", "CATCHER_BRUSH"); }, {g + "heart-12_1"}},
        {"heart 12", [&] { Find({g + "heart-12_1"}); }, {}},
    };
    // Play runs the steps in order on the gardens and re-enters the scene between them.
    Play(kGardens, steps);
    // After the steps, the half hearts, the knife's patch and the found heart 12 are all hidden.
    for (const char *gone : {"heart-3-half_f", "heart-12-half_f", "knife-vao-patch_f", "heart-12_1"})
        EXPECT_EQ(LookOfName(g + gone).shown, 0) << gone;
    EXPECT_TRUE(Flag(L"Pm_isBrushHeartTaken"));
    // Finding every remaining hunt name completes the scene, which must then show the reward
    // window for the mannequin's heart.
    Find(HuntNames());
    ExpectRewardWindow(L"CH3-MANEKEN-HEART");
}

// Checks that feeding the rat unlocks the gem and watering the flower unlocks the opener, then
// finds the shoes and shadowed objects. Each of these steps is checked on its own.
TEST_F(Chapter3HiddenObjectScenesTest, TheColiseumRatLetsTheGemGoAndTheWateredFlowerOpensOnTheOpener) {
    Enter(kColiseum);
    EXPECT_EQ(Scene().GetUsedLineCount(), 12);
    // Both shoes share the twelfth line.
    EXPECT_EQ(Scene().GetLine(11).names.size(), 2u);
    // Before the rat is fed, the gem shows but cannot be clicked, and the opener is not shown at
    // all.
    EXPECT_FALSE(LookOfName(c + "gem_o").clickable);
    EXPECT_EQ(LookOfName("inv_CH3-SECRET-BOX-OPENER_o").shown, 0);
    const std::vector<Step> steps = {
        {"cookie", [&] { Drop(c + "cookie_a", "CATCHER_RAT"); }, {c + "gem_o"}},
        {"glass", [&] { Drop("CH3-ColoseumExterior-HO_glass-of-water_a", "CATCHER_FLOWER"); },
         {"inv_CH3-SECRET-BOX-OPENER_o"}},
        {"gem and opener", [&] { Find({c + "gem_o", "inv_CH3-SECRET-BOX-OPENER_o"}); }, {}},
        {"the first shoe", [&] { Find({c + "shoe-1_1"}); }, {}},
        {"shadowed objects", [&] { Find({c + "ballerina_o", c + "egg_o", c + "slingshot_o"}); }, {}},
        {"the second shoe", [&] { Find({c + "shoe-2_1"}); }, {}},
    };
    // Only the cookie step is played here, so the rat's and gem's intermediate state can be
    // checked before the flower.
    Play(kColiseum, {steps[0]});
    BaseGameObj *gem = Scene().FindObject(c + "gem_o");
    // Once released, the gem must stand at scene point 1051, 170.
    EXPECT_FLOAT_EQ(gem->GetX(), 1051);
    EXPECT_FLOAT_EQ(gem->GetY(), 170);
    // The fed rat swaps its idle animation for the eating one, and the cookie's particles keep
    // running.
    EXPECT_EQ(LookOfName(c + "cookie_f").shown, 2);
    EXPECT_EQ(LookOfName("ColExHiddenRatEat_vao").shown, 2);
    EXPECT_EQ(LookOfName("ColExHiddenRatIdle_vao").shown, 0);
    EXPECT_TRUE(Running("ColExHiddenCookieParticles_ptc"));
    // Waters the flower, then finds the gem and the opener together.
    Play(kColiseum, {steps[1], steps[2]});
    EXPECT_EQ(LookOfName("ColExHiddenFlowerIdle_vao").shown, 2);
    // After it is found, the opener is hidden again while the flower's idle animation keeps
    // showing.
    EXPECT_EQ(LookOfName("inv_CH3-SECRET-BOX-OPENER_o").shown, 0);
    // The first shoe leaves the painted shoe shadow; the second takes it.
    Play(kColiseum, {steps[3]});
    EXPECT_EQ(LookOfName(c + "shoe-shadow_f").shown, 2);
    // The shadowed objects and the second shoe take every painted shadow with them, including the
    // shoe shadow the first shoe left.
    Play(kColiseum, {steps[4], steps[5]});
    for (const char *gone : {"shoe-shadow_f", "ballerin-shadow-MUL_f", "egg-shadow_f", "slingshot-shadow_f"})
        EXPECT_EQ(LookOfName(c + gone).shown, 0) << gone;
    // The Coliseum's reward is the opener itself.
    Find(HuntNames());
    ExpectRewardWindow(L"CH3-SECRET-BOX-OPENER");
}

// The opener is attached to a vertex-animation marker, first on the flower's idle animation and
// then on its opening animation after watering.
TEST_F(Chapter3HiddenObjectScenesTest, TheOpenerRidesOnTheIdleFlowerThenOnTheOpeningOne) {
    Enter(kColiseum);
    BaseGameObj *opener = Scene().FindObject("inv_CH3-SECRET-BOX-OPENER_o");
    const auto ridesOn = [&](const char *animation) {
        // A parent that is not a Marker gives null, and ridesOn then reports false instead of
        // failing.
        auto *marker = dynamic_cast<VertexAnimObj::Marker *>(opener->GetParent());
        return marker && marker->GetOwner() == Scene().GetVertexAnim(animation);
    };
    // Half a second gives the idle animation time to put its marker under the opener.
    Seconds(0.5f);
    EXPECT_TRUE(ridesOn("ColExHiddenFlowerIdle_vao"));
    Drop("CH3-ColoseumExterior-HO_glass-of-water_a", "CATCHER_FLOWER");
    Seconds(1.6f);  // the watering's second, then the opening's marker from its frame 2
    EXPECT_TRUE(ridesOn("ColExHiddenFlowerOpen_vao"));
    // While on the opening animation's marker, the opener is fully opaque.
    EXPECT_EQ(opener->GetAlpha(), 255);
}

// The tea shows the sun, and the antiseptic followed by the bandage makes the bandage the reward.
TEST_F(Chapter3HiddenObjectScenesTest, TheAmphoraTeaShowsTheSunAndTheCleanedBandageIsTheReward) {
    Enter(kAmphora);
    // Both the sun and the bandage reward start hidden.
    EXPECT_EQ(LookOfName(a + "sun_o").shown, 0);
    EXPECT_EQ(LookOfName("inv_CH3-BANDAGE_o").shown, 0);
    // The antiseptic and the bandage lie at home unseen: only their pictures show them.
    EXPECT_EQ(Item(a + "antiseptic_a")->GetAlpha(), 0);
    EXPECT_EQ(Item(a + "CH3-BANDAGE_a")->GetAlpha(), 0);
    const std::vector<Step> steps = {
        // A used item is not made again on the next visit.
        {"cup", [&] { Drop("CH3-Villa-Borghese-gallery-AmphoraHO_cup_a", "CATHCER_CUP"); }, {a + "sun_o"},
         {"drag CH3-Villa-Borghese-gallery-AmphoraHO_cup_a"}},
        {"antiseptic", [&] { Drop(a + "antiseptic_a", "CATHCER_BANDAGE"); }, {}, {"drag " + a + "antiseptic_a"}},
        {"bandage", [&] { Drop(a + "CH3-BANDAGE_a", "CATHCER_BANDAGE"); }, {"inv_CH3-BANDAGE_o"}},
        {"sun", [&] { Find({a + "sun_o"}); }, {}},
    };
    // Plays the cup, antiseptic, bandage and sun steps in order with a re-entry after each.
    Play(kAmphora, steps);
    // Each used item leaves its scene flag set. NarrowString only formats the failing flag's name.
    for (const wchar_t *flag : {L"Pm_IsCupUsed", L"Pm_IsAntisepticUsed", L"Pm_IsBandageUsed"})
        EXPECT_TRUE(Flag(flag)) << NarrowString(flag);
    // The cup is used up, so Item finds it nowhere.
    EXPECT_EQ(Item("CH3-Villa-Borghese-gallery-AmphoraHO_cup_a"), nullptr);
    EXPECT_EQ(LookOfName(a + "dirty-water_f").shown, 0);
    // The steam stops once the tea has been used.
    EXPECT_FALSE(Running("AMPHORA_CUPSTEAM_PTC"));
    Find(HuntNames());
    ExpectRewardWindow(L"CH3-BANDAGE");
}

// Follows the steam from the cup to the mirror animation, then the antiseptic's two image
// sequences.
TEST_F(Chapter3HiddenObjectScenesTest, TheSteamGoesWithTheTeaAndTheAntisepticRunsItsSequencesWhileItsMarkerShows) {
    Enter(kAmphora);
    EmitterParticleEffect_ext *steam = Scene().GetParticles("AMPHORA_CUPSTEAM_PTC");
    VertexAnimObj *mirror = Scene().GetVertexAnim("AMPHORA_CUP_MIRROR_VAO");
    // Before use, the steam is parented to the cup item.
    EXPECT_EQ(steam->GetParent(), Item("CH3-Villa-Borghese-gallery-AmphoraHO_cup_a"));
    Drop("CH3-Villa-Borghese-gallery-AmphoraHO_cup_a", "CATHCER_CUP");
    // The steam leaves the hidden cup for the mirror.
    EXPECT_EQ(steam->GetParent(), mirror);
    // Input is held on layer 1 while the cup animation plays, and within 1.5 s it is back on layer
    // 0 with the steam stopped.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Running("AMPHORA_CUPSTEAM_PTC"));

    Drop(a + "antiseptic_a", "CATHCER_BANDAGE");
    ImagePlayer *sequence = Scene().GetImagePlayer("SEQUENCE1");
    Seconds(0.45f);  // marker -210 from frame 2 to 5 of 8, at 8 a second
    // Both sequences must be playing partway through the antiseptic animation.
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_TRUE(Scene().GetImagePlayer("SEQUENCE2")->IsPlaying());
    Seconds(0.45f);
    // After another 0.45 s the first sequence has finished.
    EXPECT_FALSE(sequence->IsPlaying());
    Seconds(0.5f);
    // The antiseptic flag is only checked after a further half second.
    EXPECT_TRUE(Flag(L"Pm_IsAntisepticUsed"));
}

// The scissors cut the strap and free the small tube, the spatula frees the oiler top, and the
// reward is the oiler.
TEST_F(Chapter3HiddenObjectScenesTest, TheWardrobeScissorsCutTheStrapAndTheSpatulaFreesTheOilerTop) {
    Enter(kWardrobe);
    // The wardrobe's hunt sits on one line, and the intact strap starts shown.
    EXPECT_EQ(Scene().GetUsedLineCount(), 1);
    EXPECT_EQ(LookOfName(w + "belt-1_f").shown, 2);
    const std::vector<Step> steps = {
        {"scissors", [&] { Drop(w + "scissors_a", "CATHCER_USE_SCISSORS"); }, {w + "small-tube1_1_o"}},
        {"spatula", [&] { Drop(w + "spatula-active_a", "CATHCER_USE_SPATULA"); }, {w + "maslenka-top3_1_o"}},
        {"small tube", [&] { Find({w + "small-tube1_1_o"}); }, {}},
    };
    // After the cut, the first two strap pictures are hidden and the cut strap is shown.
    Play(kWardrobe, {steps[0]});
    EXPECT_EQ(LookOfName(w + "belt-1_f").shown, 0);
    EXPECT_EQ(LookOfName(w + "belt-2_f").shown, 0);
    EXPECT_EQ(LookOfName(w + "belt-3_f").shown, 2);
    // Finding the small tube hides the cut strap as well, and the resin animation ends hidden
    // after the spatula.
    Play(kWardrobe, {steps[1], steps[2]});
    EXPECT_EQ(LookOfName(w + "belt-3_f").shown, 0);
    EXPECT_EQ(LookOfName("AlleyHiddenResin_VAO").shown, 0);
    Find(HuntNames());
    ExpectRewardWindow(L"CE-OILER");
}

// Times the strap's cut so that both of its stages, and input returning with the cut, can be seen.
TEST_F(Chapter3HiddenObjectScenesTest, TheStrapIsCutInTwoStagesAndInputComesBackWithTheFirstCut) {
    Enter(kWardrobe);
    Drop(w + "scissors_a", "CATHCER_USE_SCISSORS");
    // Input is held on layer 1 while the scissors animation runs.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.45f);  // marker -210: half cut
    // Halfway through, the whole strap is fading out while its half-cut picture is fading in.
    EXPECT_LT(Scene().FindObject(w + "belt-1_f")->GetAlpha(), 255);
    EXPECT_GT(Scene().FindObject(w + "belt-2_f")->GetAlpha(), 0);
    Seconds(0.3f);  // marker -220: cut through
    EXPECT_GT(Scene().FindObject(w + "belt-3_f")->GetAlpha(), 0);
    // A press while the cut runs reaches nothing.
    Click(w + "big-tube2_1_o");
    // The tube pressed during the cut must still be in the hunt.
    EXPECT_TRUE(Remaining(w + "big-tube2_1_o"));
    Seconds(0.5f);
    EXPECT_TRUE(Flag(L"Pm_ScissorsUsed"));
    // The scissors flag is set and input is back on layer 0 once the cut has finished.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // Found, the tube takes the cut strap with it: the strap fades, the tube is gone at once.
    Click(w + "small-tube1_1_o");
    EXPECT_EQ(Scene().FindObject(w + "small-tube1_1_o")->GetAlpha(), 0);
    Seconds(0.25f);
    // A quarter second after the tube is found, the strap's alpha is strictly between 0 and 255,
    // so it is still fading.
    const int strap = Scene().FindObject(w + "belt-3_f")->GetAlpha();
    EXPECT_GT(strap, 0);
    EXPECT_LT(strap, 255);
}

// Finding the tools fills the box, the eleventh one opens the lid, and the twelfth, the
// screwdriver, is the reward.
TEST_F(Chapter3HiddenObjectScenesTest, ThePortToolsFillTheBoxAndTheLidFreesTheScrewdriver) {
    Enter(kPort);
    EXPECT_EQ(Scene().GetUsedLineCount(), 1);
    EXPECT_EQ(LineText(), L"Tools x12");
    // Tool 12 starts hidden inside a container, out of reach until the lid opens.
    EXPECT_EQ(LookOfName(Tool(12)).shown, 0);
    EXPECT_TRUE(Scene().IsObjectInContainer(Tool(12)));
    // Builds the names of tools 1 to 10, which make up the first step.
    std::vector<std::string> firstTen;
    for (int i = 1; i <= 10; ++i)
        firstTen.push_back(Tool(i));
    const std::vector<Step> steps = {
        {"ten tools", [&] { Find(firstTen); }, {}},
        {"the eleventh", [&] { Find({Tool(11)}); }, {Tool(12)}},
    };
    Play(kPort, {steps[0]});
    // With ten tools found, the line counts the two that are left. The tenth tool shows in the
    // box, the eleventh not yet, and the lid is still shut.
    EXPECT_EQ(LineText(), L"Tools x2");
    EXPECT_EQ(LookOfName(p + "tool-in-box-10_f").shown, 2);
    EXPECT_EQ(LookOfName(p + "tool-in-box-11_f").shown, 0);
    EXPECT_EQ(LookOfName(p + "box-open_f").shown, 0);
    // Finding the eleventh tool opens the box.
    Play(kPort, {steps[1]});
    EXPECT_EQ(LookOfName(p + "box-open_f").shown, 2);
    // One tool left, the screwdriver: the line says so in every language.
    EXPECT_EQ(LineText(), L"Screwdriver");
    Find({Tool(12)});
    // Taking the screwdriver sets its flag and leaves the line text unchanged before the reward
    // window.
    EXPECT_TRUE(Flag(L"Pm_isLastToolTaken"));
    EXPECT_EQ(LineText(), L"Screwdriver");
    ExpectRewardWindow(L"CE-SCREWDRIVER");
    // On re-entry the box stays open and the taken screwdriver stays hidden.
    Enter(kPort);
    EXPECT_EQ(LookOfName(p + "box-open_f").shown, 2);
    EXPECT_EQ(LookOfName(Tool(12)).shown, 0);
}

// Checks that the find-list line's text and outline colours switch to the locked pair only when
// every piece still to find is locked.
TEST_F(Chapter3HiddenObjectScenesTest, AFindListLineOfLockedAndFreePiecesIsDarkRedOnlyWhileEveryPieceLeftIsLocked) {
    // The one line of the port's tools and of the wardrobe's oiler, after each step in turn.
    struct Case {
        const char *what;
        std::function<void()> act;
        // This field picks the dark red pair at 288 when set, and the normal pair otherwise.
        bool locked;
    };
    // Names of tools 1 to 10, found in the second case.
    std::vector<std::string> firstTen;
    for (int i = 1; i <= 10; ++i)
        firstTen.push_back(Tool(i));
    // The two wardrobe objects that stay locked until the scissors and the spatula are used.
    const std::vector<std::string> lockedPieces = {w + "small-tube1_1_o", w + "maslenka-top3_1_o"};
    // The cases run in order on shared state. Each action builds on the one before, so reordering
    // them changes what each case sees.
    const Case cases[] = {
        {"port: eleven free tools and the screwdriver in the box", [&] { Enter(kPort); }, false},
        {"port: the eleventh free, the screwdriver in the box", [&] { Find(firstTen); }, false},
        {"wardrobe: free pieces and the two held ones", [&] { Enter(kWardrobe); }, false},
        {"wardrobe: only the two held ones left",
         [&] {
             // Keeps only the hunt names outside lockedPieces; a nonzero count marks a locked one
             // for erasure.
             std::vector<std::string> free = HuntNames();
             std::erase_if(free, [&](const std::string &name) { return std::ranges::count(lockedPieces, name); });
             // A fatal assertion here returns from this lambda only, so the colour check still
             // runs for the case.
             ASSERT_EQ(free.size(), HuntNames().size() - 2);
             Find(free);
         },
         true},
        {"wardrobe: the strap cut", [&] { Drop(w + "scissors_a", "CATHCER_USE_SCISSORS"); Seconds(3.5f); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // Reads the first line afresh after each action.
        const Text &line = *Scene().GetLine(0).nameText;
        EXPECT_EQ(line.GetColor(), c.locked ? Color(85, 0, 0, 255) : Color(51, 51, 71, 255));
        EXPECT_EQ(line.GetOutlineColor(), c.locked ? Color(225, 192, 154, 255) : Color(219, 203, 178, 255));
    }
}

// Checks that each out-of-order use, or press on a hot-spot, gives its remark and sound while
// leaving the hunt, the flags and every item's state as they were.
TEST_F(Chapter3HiddenObjectScenesTest, StepsOutOfOrderChangeNothingAndHotSpotsTellWhatTheyNeed) {
    struct Case {
        const char *what;
        const char *scene;
        int mode;
        std::vector<const wchar_t *> flags;  // set before the scene is entered again
        std::function<void()> act;
        const wchar_t *remark;  // L"" for none
        const char *sound;      // null for none
        std::vector<const wchar_t *> unset;  // still false afterwards
    };
    // Remarks show their own texts in the custom mode; the advanced one shows a general line instead.
    const int kOwnTexts = kModeCustom;
    // Tutorials are disabled for every case.
    SetTutorialEnabled(false);
    const Case cases[] = {
        {"the bandage before the antiseptic", kAmphora, kOwnTexts, {},
         [&] { Drop(a + "CH3-BANDAGE_a", "CATHCER_BANDAGE"); },
         L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_ANTISEPTIC_MUST_BE_USED_HERE", nullptr,
         {L"Pm_IsBandageUsed"}},
        {"the bandage's hot-spot before the antiseptic", kAmphora, kOwnTexts, {},
         [&] { Click("CATHCER_BANDAGE"); },
         L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_ANTISEPTIC_MUST_BE_USED_HERE", nullptr, {L"Pm_IsBandageUsed"}},
        {"the bandage's hot-spot after the antiseptic", kAmphora, kOwnTexts, {L"Pm_IsAntisepticUsed"},
         [&] { Click("CATHCER_BANDAGE"); }, L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_BANDAGE_MUST_BE_USED_HERE",
         nullptr, {L"Pm_IsBandageUsed"}},
        {"the mirror", kAmphora, kOwnTexts, {}, [&] { Click("CATHCER_CUP"); },
         L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_CUP_MUST_BE_USED_HERE", nullptr, {L"Pm_IsCupUsed"}},
        {"the apple", kGardens, kOwnTexts, {}, [&] { Click("CATCHER_APPLE"); },
         L"BB_CH3_BORGHESE_GARDENS_HO_USE_KNIFE", nullptr, {L"Pm_isKnifeUsed"}},
        {"half a heart", kGardens, kOwnTexts, {}, [&] { Click("CATCHER_BRUSH"); },
         L"BB_CH3_BORGHESE_GARDENS_HO_USE_BRUSH", nullptr, {L"Pm_isBrushUsed"}},
        {"the gem before the rat is fed", kColiseum, kOwnTexts, {}, [&] { Click(c + "gem_o"); }, L"", nullptr,
         {L"Pm_isRatTaken"}},
        {"the rat", kColiseum, kOwnTexts, {}, [&] { Click("CATCHER_RAT"); },
         L"CH3_Coliseum_exterior_HO_SET_COOKIE_ON_RAT", "CH3-Coliseum-exterior/click_rat", {L"Pm_isRatSet"}},
        {"the flower", kColiseum, kOwnTexts, {}, [&] { Click("CATCHER_FLOWER"); },
         L"CH3_Coliseum_exterior_HO_SET_GLASS_ON_FLOWER", nullptr, {L"Pm_isFlowerSet"}},
        {"the strap", kWardrobe, kOwnTexts, {}, [&] { Click("CATHCER_USE_SCISSORS"); },
         L"BB_CE_ALLEY_HOWARDROBE_USE_SCISSORS", nullptr, {L"Pm_ScissorsUsed"}},
        {"the resin", kWardrobe, kOwnTexts, {}, [&] { Click("CATHCER_USE_SPATULA"); },
         L"BB_CE_ALLEY_HOWARDROBE_USE_SPATILA", nullptr, {L"Pm_SpatulaUsed"}},
        {"the resin, hardcore", kWardrobe, kModeHardcore, {}, [&] { Click("CATHCER_USE_SPATULA"); }, L"", nullptr,
         {L"Pm_SpatulaUsed"}},
    };
    // Each case sets its mode, enters, sets its flags, then enters again so that the scene is
    // rebuilt from them.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        SetHardMode(test.mode);
        Enter(test.scene);
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, true);
        Enter(test.scene);
        // Settles the scene for a second, then stops every sound so that only one started by the
        // action can be playing.
        Seconds(1);
        StopAllSfx();
        // Records the hunt before the action to compare it 2 s after.
        const std::vector<std::string> hunt = HuntNames();
        test.act();
        EXPECT_EQ(Remark(), test.remark);
        // The sound is only checked when the case names one.
        if (test.sound) {
            EXPECT_TRUE(IsSfxPlaying(test.sound)) << test.sound;
        }
        Seconds(2);
        EXPECT_EQ(HuntNames(), hunt);
        for (const wchar_t *flag : test.unset)
            EXPECT_FALSE(Flag(flag)) << NarrowString(flag);
        // Every live interactive item must be back in its idle state, so nothing is left mid-drag
        // or mid-use.
        for (BaseGameObj *obj : Scene().GetBaseObjects())
            if (auto *item = dynamic_cast<DreamInteractiveObj *>(obj); item && !item->IsDead()) {
                EXPECT_EQ(item->GetState(), DreamInteractiveObj::kIdle) << item->GetName();
            }
        // Sent home, the bandage lies unseen again.
        if (BaseGameObj *bandage = Item(a + "CH3-BANDAGE_a")) {
            EXPECT_EQ(bandage->GetAlpha(), 0);
        }
        // The case's flags are cleared so that the next case enters without them.
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, false);
    }
}

// Checks that a hint at a locked object first flies to the step that frees it, and once that step
// is done goes straight to the object.
TEST_F(Chapter3HiddenObjectScenesTest, AHintAtALockedObjectPointsAtTheStepThatFreesIt) {
    struct Case {
        const char *scene;
        std::string object;
        std::vector<const wchar_t *> flags;
        bool redirected;
        FPoint target;  // where the first hint flies when redirected
        int flights;    // second flights to the tool or where it goes
    };
    // The port's screwdriver with tools 3 and 7 still to find: the hint goes to the higher of them.
    std::vector<std::wstring> taken;
    // Marks every tool except 3 and 7 as taken, leaving those two to find.
    for (int i : {1, 2, 4, 5, 6, 8, 9, 10, 11})
        taken.push_back(WidenString(Tool(i) + "IsTaken"));
    // The pointers refer into taken's strings, so taken must stay unchanged while portFlags and
    // allTaken are in use.
    std::vector<const wchar_t *> portFlags;
    for (const std::wstring &flag : taken)
        portFlags.push_back(flag.c_str());
    std::vector<const wchar_t *> allTaken = portFlags;
    // Adding tools 3 and 7 as well leaves no tool to find.
    const std::wstring tool3 = WidenString(Tool(3) + "IsTaken"), tool7 = WidenString(Tool(7) + "IsTaken");
    allTaken.push_back(tool3.c_str());
    allTaken.push_back(tool7.c_str());
    BaseGameObj *tool7Object = nullptr;
    // The port is entered once to read tool 7's position, which is the redirected hint's expected
    // target.
    Enter(kPort);
    tool7Object = Scene().FindObject(Tool(7));
    const FPoint tool7At(tool7Object->GetX(), tool7Object->GetY());
    Enter(kGardens);

    const Case cases[] = {
        {kGardens, g + "heart-12_1", {}, false, {}, 1},
        {kGardens, g + "heart-12_1", {L"Pm_isBrushUsed"}, false, {}, 0},
        {kGardens, g + "heart-3_1", {}, false, {}, 1},
        {kGardens, g + "heart-3_1", {L"Pm_isKnifeUsed"}, false, {}, 0},
        {kColiseum, "inv_CH3-SECRET-BOX-OPENER_o", {}, true, {614, 203}, 1},
        {kColiseum, "inv_CH3-SECRET-BOX-OPENER_o", {L"Pm_isFlowerSet"}, false, {}, 0},
        {kColiseum, c + "gem_o", {}, true, {240, 440}, 1},
        {kColiseum, c + "gem_o", {L"Pm_isRatSet"}, false, {}, 0},
        {kAmphora, a + "sun_o", {}, false, {}, 1},
        {kAmphora, a + "sun_o", {L"Pm_IsCupUsed"}, false, {}, 0},
        {kAmphora, "inv_CH3-BANDAGE_o", {}, true, {902.59f, 479}, 1},
        {kAmphora, "inv_CH3-BANDAGE_o", {L"Pm_IsAntisepticUsed"}, true, {902.59f, 479}, 1},
        {kAmphora, "inv_CH3-BANDAGE_o", {L"Pm_IsAntisepticUsed", L"Pm_IsBandageUsed"}, false, {}, 0},
        {kWardrobe, w + "small-tube1_1_o", {}, true, {478.12f, 157}, 1},
        {kWardrobe, w + "small-tube1_1_o", {L"Pm_ScissorsUsed"}, false, {}, 0},
        {kWardrobe, w + "maslenka-top3_1_o", {}, true, {812.24f, 106}, 1},
        {kWardrobe, w + "maslenka-top3_1_o", {L"Pm_SpatulaUsed"}, false, {}, 0},
        {kPort, Tool(12), portFlags, true, tool7At, 0},
        {kPort, Tool(12), allTaken, false, {}, 0},
    };
    // The target is only passed when the case is redirected; otherwise it is nullopt.
    for (const Case &test : cases)
        ExpectHint(test.scene, {test.object, test.flags, test.redirected ? std::optional(test.target) : std::nullopt,
                                test.flights});
}

// Checks that a step whose animation has been removed from the scene finishes at once, sets its
// flag, frees its object, returns input and logs the animation's name.
TEST_F(Chapter3HiddenObjectScenesTest, AStepWhoseAnimationTheDescriptionLacksIsDoneAtOnceAndGivesInputBack) {
    struct Case {
        const char *scene;
        const char *animation;
        std::vector<const wchar_t *> flags;  // set before the scene is entered again
        std::function<void()> act;
        const wchar_t *done;
        // Holds the object the step must free.
        std::string freed;  // empty for none
    };
    const Case cases[] = {
        {kGardens, "GardensBrushDraws_VAO", {}, [&] { Drop(g + "brush_a", "CATCHER_BRUSH"); }, L"Pm_isBrushUsed",
         g + "heart-12_1"},
        {kColiseum, "ColExHiddenGlassWork_vao", {},
         [&] { Drop("CH3-ColoseumExterior-HO_glass-of-water_a", "CATCHER_FLOWER"); }, L"Pm_isFlowerSet",
         "inv_CH3-SECRET-BOX-OPENER_o"},
        {kAmphora, "AMPHORA_CLEANING_BANDAGE_VAO", {L"Pm_IsAntisepticUsed"},
         [&] { Drop(a + "CH3-BANDAGE_a", "CATHCER_BANDAGE"); }, L"Pm_IsBandageUsed", "inv_CH3-BANDAGE_o"},
        {kWardrobe, "AlleyHiddenScissors1_VAO", {}, [&] { Drop(w + "scissors_a", "CATHCER_USE_SCISSORS"); },
         L"Pm_ScissorsUsed", w + "small-tube1_1_o"},
        {kWardrobe, "AlleyHiddenResin_VAO", {}, [&] { Drop(w + "spatula-active_a", "CATHCER_USE_SPATULA"); },
         L"Pm_SpatulaUsed", w + "maslenka-top3_1_o"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.animation);
        Enter(test.scene);
        // Flags are set and the scene entered again so that the step's preconditions hold, for
        // example the antiseptic before the bandage.
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, true);
        Enter(test.scene);
        // Removes the animation from the scene's lookup after entry, so only the step's own lookup
        // misses it.
        Forget(test.animation);
        // Counts the existing log lines so that only lines written from here on are searched for
        // the name.
        const size_t logBefore = mDriver.LogLines().size();
        test.act();
        // The flower still opens after its missing watering.
        Seconds(1.5f);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_TRUE(Flag(test.done));
        if (!test.freed.empty())
            ExpectFree(test.freed);
        // The missing animation is reported by name.
        EXPECT_GT(LogLinesWith(test.animation, logBefore), 0);
        // Moves the fixture's log start past this case's lines.
        mLogStart = mDriver.LogLines().size();
    }
}

}  // namespace Chapter3HiddenObjectScenesTests
