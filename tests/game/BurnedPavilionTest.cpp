// The burned pavilion played in the game over the generated tree: the story in its order with its tasks and the way
// down to the cellar, the zones' answers to what the hand holds, the splash at the bucket's marker, the rings' timed
// sequence, the room rebuilt from its flags at checkpoints with the hidden-object scene read on every entry, and
// the first visit's film shown once.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LocationFixture.h"
#include "game/content/bonus_chapter/CE_BurnedPavilion.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/GameObjRef.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace BurnedPavilionTests {

using namespace Vesk;

namespace {

const char kPavilion[] = "CE-BurnedPavilion";
const char kCrystalCU[] = "CE-BurnedPavilion-HotGlowingCrystalCU";
const char kKnifeCU[] = "CE-BurnedPavilion-KnifeCU";
const char kNoteCU[] = "CE-BurnedPavilion-KnifeCU-NoteCU";
const char kDoorCU[] = "CE-BurnedPavilion-SecretPassageDoorCU";

// Inventory item names as the panel lists them; the empty bucket and the water bucket are separate
// items, so the fire answers them differently (a bubble for the empty one, task 401 for the
// water).
const wchar_t kBucket[] = L"CE-BUCKET";
const wchar_t kWaterBucket[] = L"CE-WATER-BUCKET";
const wchar_t kGlove[] = L"CE-GLOVE";
const wchar_t kCrystal[] = L"CE-HOT-CRYSTALL";
const wchar_t kKnife[] = L"CE-KNIFE";
const wchar_t kRope[] = L"CE-ROPE-WITH-HOOK";
const wchar_t kRing[] = L"CE-GOLDEN-RING";

// SetUp and Fresh set this flag so that a test enters past the first visit's film; the tests that
// want the film clear the profile without setting it.
const wchar_t kFirstOpen[] = L"FIRST_OPEN_SCENE";
// The game integer that marks the hidden-object scene complete; the checkpoint cases set it to 0
// or 1 before each entry.
const wchar_t kHoComplete[] = L"CE-BurnedPavilion-HO_complete_no_object_name";
// The seven story flags that Flags() reads back; the all-flags test sets every one, and the full
// story ends with all seven set.
const wchar_t *const kStoryFlags[] = {L"PM_USE_WATER", L"PM_USE_GLOVER", L"PM_READ_NOTE", L"PM_TAKE_KNIFE",
                                      L"PM_BLOCK_WAY", L"PM_GO_WAY",     L"PM_USE_RING"};

// The catcher that leads on to the secret room once the rings are in; it is also the last entry of
// kCatchers.
const char kForward[] = "CATHCER_TELEPORT_CH2_FOWARD";
// The bucket lying in the room; clicking it gives the empty bucket.
const char kPickUp[] = "inv_CE-BUCKET_o";
// The four effects that FireEffectsRunning counts; all four run while the fire burns and none
// after the water, while the two kSmoke effects emit in both states.
const char *const kFireEffects[] = {"BurnedPavilionSmoke03_ptr", "BurnedPavilionSmoke04_ptr",
                                    "BurnedPavilionSparks01_ptr", "BurnedPavilionSparks02_ptr"};
const char *const kSmoke[] = {"BurnedPavilionSmoke01_ptr", "BurnedPavilionSmoke02_ptr"};
// Door close-up pictures whose rotation the ring test reads; kRing1's alpha also shows the rings
// placed, 0 before the click and 255 while turning.
const char kLion1[] = "CE-BurnedPavilion-SecretPassageDoorCU_lion-1_f";
const char kRing1[] = "CE-BurnedPavilion-SecretPassageDoorCU_ring-1_f";
const char kRing2[] = "CE-BurnedPavilion-SecretPassageDoorCU_ring-2_f";

// The room's catchers and pictures that Look() reports on; on a first visit four of these eight
// catchers and six of the seven pictures are present, as the checkpoint test's fresh set lists.
const std::vector<const char *> kCatchers = {
    "CATCHER_KNIFECU", "CATCHER_HOTGLOWINGCRYSTALCU", "CATCHER_SECRETPASSAGEDOORCU", "CATHCER_USE_BUCKET",
    "CATHCER_OPEN_WAY", "CATHCER_GO_WAY", "CATHCER_TELEPORT_HO", kForward};
const std::vector<const char *> kPictures = {
    "CE-BurnedPavilion_pallet_f", "CE-BurnedPavilion_board_f", "CE-BurnedPavilion_CE-HOT-CRYSTALL_f",
    "CE-BurnedPavilion_buklet_f", "CE-BurnedPavilion_CE-KNIFE_f", "CE-BurnedPavilion_HO-start_f",
    "PanBurnedPavilion_VAO"};
// The knife close-up shows either the note with its reading catcher or the take-knife catcher,
// depending on PM_READ_NOTE, as the close-up rebuild cases expect.
const std::vector<const char *> kKnifeCatchers = {"CATCHER_READ_NODE", "CATHCER_TAKE_KNIFE"};
const std::vector<const char *> kKnifePictures = {"CE-BurnedPavilion-KnifeCU_note_f"};
const std::vector<const char *> kDoorCatchers = {"CATHCER_USE_RING"};
// The door close-up's eight pictures; while it waits for its rings, only the two lion pictures are
// expected to show.
const std::vector<const char *> kDoorPictures = {
    kLion1, "CE-BurnedPavilion-SecretPassageDoorCU_lion-2_f", "CE-BurnedPavilion-SecretPassageDoorCU_shadow-1_f",
    "CE-BurnedPavilion-SecretPassageDoorCU_shadow-2_f", kRing1, kRing2,
    "CE-BurnedPavilion-SecretPassageDoorCU_lock-open_f", "CE-BurnedPavilion-SecretPassageDoorCU_door-open_f"};

// Builds the fourteen light-map names, numbered 1 to 14 without padding: number 3 gives
// CE-BurnedPavilion_wardrobe-light-3_lm2; a burning fire shows all 14 and a doused one none.
std::vector<std::string> LightMaps() {
    std::vector<std::string> names;
    for (int number = 1; number <= 14; ++number) {
        // Room enough for the name with a two-digit number; snprintf cuts a longer text rather
        // than writing past the buffer.
        char name[64];
        std::snprintf(name, sizeof name, "CE-BurnedPavilion_wardrobe-light-%d_lm2", number);
        names.push_back(name);
    }
    return names;
}

// Fixture for the pavilion scene; reports goes to the base fixture, which defaults to
// Location::kStoryReports, and the subclass below passes its own list.
class BurnedPavilionTest : public Location::LocationTest<CE_BurnedPavilion> {
protected:
    explicit BurnedPavilionTest(std::vector<const char *> reports = Location::kStoryReports)
        : LocationTest(kPavilion, std::move(reports)) {}

    // Past the first visit's film, unless the test wants it.
    void SetUp() override {
        // An ASSERT inside the base SetUp only returns from that function, so this wrapper stops
        // here instead of setting flags on a scene that failed to start.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        SetFlag(kFirstOpen);
    }
    // Resets the profile between rows of a table so that one row's flags and items do not carry
    // into the next, then skips the film again; Clear(true) alone brings the film back, as the
    // film test shows.
    void Fresh() {
        Profile::Instance().Clear(true);
        SetFlag(kFirstOpen);
    }

    // Which story flags are set, as a set, so comparisons ignore order.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The light maps that show.
    int LightMapsShown() {
        // Any alpha above zero counts; the bool adds as 0 or 1.
        int shown = 0;
        for (const std::string &name : LightMaps())
            shown += Alpha(name) > 0;
        return shown;
    }
    int FireEffectsRunning() {
        // From 0 to 4: each effect adds 1 when Emitting reports it.
        int running = 0;
        for (const char *effect : kFireEffects)
            running += Emitting(effect);
        return running;
    }
    bool InScene(const char *key) {
        // dynamic_cast gives null when the current scene is not a hidden-object scene, so the
        // check reads false for any other kind of scene; RunUntil polls it.
        const auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene && scene->GetSceneName() == key;
    }
    // A zone used with the item held (as many parts as given); the step is over when input is back.
    void Use(const std::wstring &item, const char *zone, bool inCloseUp, int parts = 1) {
        // parts is how many pieces of the item the hand holds; the ring needs two.
        Hold(item, parts);
        if (inCloseUp)
            ClickInCloseUp(zone);
        else
            Click(zone);
        // Two frames let the click reach the zone; input must then be locked at mouse layer 1
        // while the step plays.
        mDriver.RunFrames(2, 10, false);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        // The step must finish and the bar settle before the item's absence is checked.
        StepDone();
        WaitForIdleBar();
        // A used-up item is gone from the hand and the bar; the zone table checks the opposite, an
        // unused item returning to the bar.
        EXPECT_FALSE(Has(item));
    }
};

}  // namespace

// Walks the whole pavilion from an empty profile; each block relies on the flags the previous one
// set, so the steps cannot be reordered.
TEST_F(BurnedPavilionTest, TheStoryInItsOrderMarksTasks395To403AndLeadsOnToTheSecretRoom) {
    // Cleared without setting FIRST_OPEN_SCENE, unlike SetUp, so the film plays on entry.
    Profile::Instance().Clear(true);
    CE_BurnedPavilion &pavilion = Enter();
    // The first visit's film, then its remark.
    ASSERT_NE(pavilion.GetMonolog(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
    EXPECT_EQ(Remark(), L"BB_CE_BURNEDPAVILION_FIRST_OPEN");
    StepDone();

    // The bucket lies by the fire.
    Click(kPickUp);
    // Use puts the water bucket in the hand through Hold, so the empty bucket taken here stays in
    // the bar to the end, as the final panel check shows.
    Receive(kBucket);
    Settle();

    // The water bucket puts the fire out; the hidden-object scene opens.
    ASSERT_NO_FATAL_FAILURE(Use(kWaterBucket, "CATHCER_USE_BUCKET", false));
    // Putting the fire out swaps the bucket's catcher for the one that teleports to the
    // hidden-object scene.
    EXPECT_FALSE(Takes("CATHCER_USE_BUCKET"));
    EXPECT_TRUE(Takes("CATHCER_TELEPORT_HO"));
    EXPECT_EQ(LightMapsShown(), 0);
    EXPECT_EQ(FireEffectsRunning(), 0);

    // The glove takes the hot crystal; its close-up closes for good.
    OpenCloseUp("CATCHER_HOTGLOWINGCRYSTALCU", kCrystalCU);
    ASSERT_NO_FATAL_FAILURE(Use(kGlove, "CATHCER_USE_GLOVER", true));
    // The glove's step gives the crystal, which Receive collects before the close-up is checked.
    Receive(kCrystal);
    Settle();
    // An empty key means no close-up is open; the crystal's catcher in the room stops taking
    // clicks, so the close-up cannot be opened again.
    EXPECT_EQ(pavilion.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_HOTGLOWINGCRYSTALCU"));

    // The note read frees the knife.
    OpenCloseUp("CATCHER_KNIFECU", kKnifeCU);
    // Before the note is read the knife cannot be taken; reading opens the note's own close-up
    // from within the knife's, and closing the note returns to the knife's.
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_KNIFE"));
    ClickInCloseUp("CATCHER_READ_NODE");
    Seconds(0.5f);
    // ASSERT, because the next clicks go to whichever close-up is open; half a second lets the
    // switch between close-ups finish.
    ASSERT_EQ(pavilion.GetOpenCloseUp(), kNoteCU);
    ClickInCloseUp("CATHCER_CLOUSE_NOTE");
    Seconds(0.5f);
    ASSERT_EQ(pavilion.GetOpenCloseUp(), kKnifeCU);
    // Once the note is read its catcher is gone and the knife's takes clicks, which matches the
    // PM_READ_NOTE row of the close-up rebuild test.
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_KNIFE"));
    EXPECT_FALSE(CloseUpTakes("CATCHER_READ_NODE"));
    ClickInCloseUp("CATHCER_TAKE_KNIFE");
    Receive(kKnife);
    Settle();
    EXPECT_EQ(pavilion.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_KNIFECU"));

    // The hook pulls the way down.
    ASSERT_NO_FATAL_FAILURE(Use(kRope, "CATHCER_OPEN_WAY", false));
    EXPECT_TRUE(Takes("CATHCER_GO_WAY"));
    // The door's close-up stays shut after the way is pulled down; it opens only after the cellar
    // and the hidden-object scene.
    EXPECT_FALSE(Takes("CATCHER_SECRETPASSAGEDOORCU"));
    // Six of the nine tasks are done here; 399, 400 and 402 wait for the ring, the way down and
    // the completed hidden-object scene.
    EXPECT_EQ(DoneTasks(395, 403), (std::set<int>{395, 396, 397, 398, 401, 403}));

    // The way down: its film, then the cellar; it counts as taken only at the film's end.
    Click("CATHCER_GO_WAY");
    // Five frames let the click start the film; from then on the monolog exists and the room's
    // objects hide.
    mDriver.RunFrames(5, 10, false);
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Scene().AreBaseObjectsHidden(); }, 1));
    const MovieObj *movie = Scene().GetMovie("CUT_TELEPORT");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetMouseLayer(), 1);
    // Checked while the film is still showing: the flag is still clear even though the film has
    // started, and task 400 is checked only once the cellar scene is current.
    EXPECT_FALSE(Flag(L"PM_GO_WAY"));
    EXPECT_TRUE(RunUntil([&] { return InScene("CE-PavilionCellar"); }, 10));
    EXPECT_TRUE(Done(400));

    // Back from the cellar and the completed hidden-object scene: the door's close-up opens.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(DoneTasks(395, 403), (std::set<int>{395, 396, 397, 398, 400, 401, 402, 403}));
    // With the hunt done, its teleport catcher no longer takes clicks.
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_HO"));
    OpenCloseUp("CATCHER_SECRETPASSAGEDOORCU", kDoorCU);
    // Both halves of the ring are needed; with one, the door only answers with a bubble, as the
    // zone table shows.
    ASSERT_NO_FATAL_FAILURE(Use(kRing, "CATHCER_USE_RING", true, 2));
    // Use returns once input is back, which happens before the close-up has finished closing; half
    // a second more lets it close.
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_EQ(DoneTasks(395, 403), (std::set<int>{395, 396, 397, 398, 399, 400, 401, 402, 403}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // The bar ends with the empty bucket, the crystal and the knife, in that order.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{kBucket, kCrystal, kKnife}));

    // Through the open door into the secret room.
    Click(kForward);
    EXPECT_TRUE(RunUntil([&] { return InScene("CE-SecretRoom"); }, 5));
}

// Each row starts from a fresh profile with its flags, opens the listed close-ups in order and
// clicks the zone with the held item, or with an empty hand.
TEST_F(BurnedPavilionTest, EachZoneAnswersWhatTheHandHolds) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::vector<std::pair<const char *, const char *>> openers;  // catcher, close-up; none: a zone of the room
        const char *zone;
        std::wstring held;  // empty: the hand is empty
        int parts;
        std::set<std::wstring> flagsAfter;
        std::set<int> tasks;
        const wchar_t *answer;  // "bubble", a remark key, or null for none
    } cases[] = {
        {"the rope with hook thrown", {}, {}, "CATHCER_OPEN_WAY", kRope, 1, {L"PM_BLOCK_WAY"}, {395}, nullptr},
        {"an empty hand on the upper floor", {}, {}, "CATHCER_OPEN_WAY", L"", 1, {}, {},
         L"BB_CE_BURNEDPAVILION_USE_ROPE_WITH_HOOK"},
        {"the glove on the upper floor", {}, {}, "CATHCER_OPEN_WAY", kGlove, 1, {}, {}, L"bubble"},
        {"the water bucket on the fire", {}, {}, "CATHCER_USE_BUCKET", kWaterBucket, 1, {L"PM_USE_WATER"}, {401},
         nullptr},
        {"an empty hand on the fire", {}, {}, "CATHCER_USE_BUCKET", L"", 1, {}, {},
         L"BB_CE_BURNEDPAVILION_USE_WATER_BUCKET"},
        {"the empty bucket on the fire", {}, {}, "CATHCER_USE_BUCKET", kBucket, 1, {}, {}, L"bubble"},
        {"the glove on the crystal", {}, {{"CATCHER_HOTGLOWINGCRYSTALCU", kCrystalCU}}, "CATHCER_USE_GLOVER", kGlove,
         1, {L"PM_USE_GLOVER"}, {396}, nullptr},
        {"an empty hand on the crystal", {}, {{"CATCHER_HOTGLOWINGCRYSTALCU", kCrystalCU}}, "CATHCER_USE_GLOVER", L"",
         1, {}, {}, L"BB_CE_BURNEDPAVILION_USE_GLOVER"},
        {"the rope on the crystal", {}, {{"CATCHER_HOTGLOWINGCRYSTALCU", kCrystalCU}}, "CATHCER_USE_GLOVER", kRope, 1,
         {}, {}, L"bubble"},
        {"the complete ring in the door", {L"PM_GO_WAY"}, {{"CATCHER_SECRETPASSAGEDOORCU", kDoorCU}},
         "CATHCER_USE_RING", kRing, 2, {L"PM_GO_WAY", L"PM_USE_RING"}, {399}, nullptr},
        {"half the ring in the door", {L"PM_GO_WAY"}, {{"CATCHER_SECRETPASSAGEDOORCU", kDoorCU}}, "CATHCER_USE_RING",
         kRing, 1, {L"PM_GO_WAY"}, {}, L"bubble"},
        {"an empty hand on the door", {L"PM_GO_WAY"}, {{"CATCHER_SECRETPASSAGEDOORCU", kDoorCU}}, "CATHCER_USE_RING",
         L"", 1, {L"PM_GO_WAY"}, {}, L"BB_CE_BURNEDPAVILION_USE_GOLDEN_RING"},
        {"the glove on the door", {L"PM_GO_WAY"}, {{"CATCHER_SECRETPASSAGEDOORCU", kDoorCU}}, "CATHCER_USE_RING",
         kGlove, 1, {L"PM_GO_WAY"}, {}, L"bubble"},
        {"an item held over the freed knife", {L"PM_READ_NOTE"}, {{"CATCHER_KNIFECU", kKnifeCU}},
         "CATHCER_TAKE_KNIFE", kGlove, 1, {L"PM_READ_NOTE"}, {}, nullptr},
        {"an item held over the read note", {}, {{"CATCHER_KNIFECU", kKnifeCU}, {"CATCHER_READ_NODE", kNoteCU}},
         "CATHCER_CLOUSE_NOTE", kGlove, 1, {}, {}, nullptr},
        {"an item held over the way down", {L"PM_BLOCK_WAY"}, {}, "CATHCER_GO_WAY", kGlove, 1, {L"PM_BLOCK_WAY"}, {},
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh profile for every row, so one row's flags and items cannot affect the next.
        Fresh();
        SetFlags(c.flags);
        Enter();
        // The first opener opens a close-up from the room; any later one is clicked inside the
        // close-up already open, as the note is opened within the knife's.
        for (const auto &[catcher, closeUp] : c.openers) {
            if (CloseUp())
                ClickInCloseUp(catcher);
            else
                OpenCloseUp(catcher, closeUp);
            Seconds(0.5f);
            ASSERT_EQ(Scene().GetOpenCloseUp(), closeUp);
        }
        // An empty held string puts nothing in the hand, so the click is made with an empty hand.
        if (!c.held.empty())
            Hold(c.held, c.parts);
        if (c.openers.empty())
            Click(c.zone);
        else
            ClickInCloseUp(c.zone);
        mDriver.RunFrames(20, 10, false);
        ExpectAnswer(c.answer);
        // No answer starts a film: the monolog is null in every row.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        StepDone();
        WaitForIdleBar();
        EXPECT_EQ(Flags(), c.flagsAfter);
        EXPECT_EQ(DoneTasks(395, 403), c.tasks);
        // An item that was not used is back in the bar, and a close-up left alone is still open.
        if (!c.held.empty() && c.tasks.empty()) {
            PutBack();
            EXPECT_TRUE(Has(c.held));
            if (!c.openers.empty()) {
                EXPECT_EQ(Scene().GetOpenCloseUp(), c.openers.back().second);
            }
        }
        // No row gives the knife: the glove held over the freed knife does not take it.
        EXPECT_FALSE(Has(kKnife));
    }
}

TEST_F(BurnedPavilionTest, TheBucketsSplashStartsAtItsMarkerAndTheFireDiesDown) {
    Enter();
    // A first visit past the film has the fire burning, with four effects and fourteen light maps.
    EXPECT_EQ(FireEffectsRunning(), 4);
    EXPECT_EQ(LightMapsShown(), 14);
    Hold(kWaterBucket);
    Click("CATHCER_USE_BUCKET");
    // The marker comes on at the fourth of the animation's eight frames, at 8 frames a second.
    Seconds(0.2f);
    EXPECT_FALSE(Emitting("PavilionBucketWater"));
    // Until the splash, all four fire effects still run.
    EXPECT_EQ(FireEffectsRunning(), 4);
    Seconds(0.3f);
    EXPECT_TRUE(Emitting("PavilionBucketWater"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    StepDone();
    // The fire's effects stop softly: no new particles, the living ones run out.
    for (const char *effect : kFireEffects) {
        SCOPED_TRACE(effect);
        EmitterParticleEffect_ext *particles = Scene().GetParticles(effect);
        ASSERT_NE(particles, nullptr);
        // Not kRunning right after the step, while the light maps still show; they are gone 0.3 s
        // later.
        EXPECT_NE(particles->GetEmitter()->GetState(), EM_Emitter::kRunning);
    }
    Seconds(0.3f);
    EXPECT_EQ(LightMapsShown(), 0);
    // The smoke keeps emitting after the fire is out, as it does in every checkpoint.
    EXPECT_TRUE(Emitting(kSmoke[0]));
    EXPECT_TRUE(Emitting(kSmoke[1]));
    // Only task 401 is marked: the fire put out.
    EXPECT_EQ(DoneTasks(395, 403), std::set<int>{401});
}

TEST_F(BurnedPavilionTest, TheRingsTurnTheLionsThenTheDoorOpensTheCloseUpClosesAndInputComesBack) {
    SetFlag(L"PM_GO_WAY");
    Enter();
    OpenCloseUp("CATCHER_SECRETPASSAGEDOORCU", kDoorCU);
    // Alpha 0: the rings are not yet shown before the click.
    EXPECT_EQ(CloseUpAlpha(kRing1), 0);
    // Held through GameObjRef so that the close-up's end can be seen; the closing column treats a
    // null Get as closed.
    GameObjRef<CloseUpLoaderBase> closeUp(CloseUp());
    ASSERT_NE(Scene().GetDoor(), nullptr);
    Hold(kRing, 2);
    ClickInCloseUp("CATHCER_USE_RING");
    // Game time since the click (the click itself took three frames), in seconds; each row is read at its time.
    float elapsed = 0.03f;
    struct Row {
        float at;
        bool turning;      // the lions and rings part-way round
        bool doorMoving;   // the passage door has left its first frame
        bool closing;      // the close-up is on its way out
        int mouseLayer;
    } rows[] = {
        {1.0f, true, false, false, 1},  {2.35f, false, false, false, 1}, {2.45f, false, true, false, 1},
        {2.55f, false, true, true, 1},  {2.65f, false, true, true, 1},   {2.75f, false, true, true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.at << " s");
        // Each step advances only by the gap to the row's time, e.g. 2.35 - 1.0 = 1.35 s for the
        // second row.
        Seconds(row.at - elapsed);
        elapsed = row.at;
        if (row.turning) {
            ASSERT_NE(closeUp.Get(), nullptr);
            EXPECT_EQ(CloseUpAlpha(kRing1), 255);
            for (const char *name : {kLion1, kRing1, kRing2}) {
                // An angle between 10 and 350 rules out rest near zero on either side of a full
                // turn.
                const float angle = closeUp.Get()->FindObject(name)->GetRotation();
                EXPECT_GT(angle, 10) << name;
                EXPECT_LT(angle, 350) << name;
            }
        }
        // A frame above 0 means the door has left its first frame.
        EXPECT_EQ(Scene().GetDoor()->GetFrame() > 0, row.doorMoving);
        EXPECT_EQ(!closeUp.Get() || closeUp.Get()->IsClosing(), row.closing);
        EXPECT_EQ(Scene().GetMouseLayer(), row.mouseLayer);
    }
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // Afterwards only the way on takes clicks; the door's close-up cannot be opened again.
    EXPECT_TRUE(Takes(kForward));
    EXPECT_FALSE(Takes("CATCHER_SECRETPASSAGEDOORCU"));
    EXPECT_EQ(DoneTasks(395, 403), std::set<int>{399});
}

TEST_F(BurnedPavilionTest, TheRoomIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // What a first visit past its film shows; each case lists only its differences, which
    // LookChanged applies to this set.
    const std::set<std::string> fresh = {"CATCHER_KNIFECU",
                                         "CATCHER_HOTGLOWINGCRYSTALCU",
                                         "CATHCER_USE_BUCKET",
                                         "CATHCER_OPEN_WAY",
                                         "CE-BurnedPavilion_pallet_f",
                                         "CE-BurnedPavilion_CE-HOT-CRYSTALL_f",
                                         "CE-BurnedPavilion_buklet_f",
                                         "CE-BurnedPavilion_CE-KNIFE_f",
                                         "CE-BurnedPavilion_HO-start_f",
                                         "PanBurnedPavilion_VAO"};
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        int hoComplete;
        std::vector<std::string> gone, come;
        bool fireBurning, doorHotArea;
        std::set<int> tasks;
    } cases[] = {
        {"a first visit past its film", {}, 0, {}, {}, true, false, {}},
        {"the fire put out: the hunt's way on", {L"PM_USE_WATER"}, 0, {"CATHCER_USE_BUCKET"},
         {"CATHCER_TELEPORT_HO"}, false, false, {}},
        {"the way pulled down, the crystal and the knife taken",
         {L"PM_USE_GLOVER", L"PM_READ_NOTE", L"PM_TAKE_KNIFE", L"PM_BLOCK_WAY"}, 0,
         {"CATCHER_KNIFECU", "CATCHER_HOTGLOWINGCRYSTALCU", "CATHCER_OPEN_WAY", "CE-BurnedPavilion_pallet_f",
          "CE-BurnedPavilion_CE-HOT-CRYSTALL_f", "CE-BurnedPavilion_buklet_f", "CE-BurnedPavilion_CE-KNIFE_f"},
         {"CATHCER_GO_WAY"}, true, false, {}},
        {"back from the cellar, the hunt completed", {L"PM_USE_WATER", L"PM_BLOCK_WAY", L"PM_GO_WAY"}, 1,
         {"CATHCER_USE_BUCKET", "CATHCER_OPEN_WAY", "CE-BurnedPavilion_pallet_f", "CE-BurnedPavilion_HO-start_f",
          "PanBurnedPavilion_VAO"},
         {"CATCHER_SECRETPASSAGEDOORCU", "CE-BurnedPavilion_board_f"}, false, false, {402}},
        {"the rings in: the door leads on", {L"PM_BLOCK_WAY", L"PM_GO_WAY", L"PM_USE_RING"}, 0,
         {"CATHCER_OPEN_WAY", "CE-BurnedPavilion_pallet_f", "PanBurnedPavilion_VAO"},
         {kForward, "CE-BurnedPavilion_board_f"}, true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        // Set in every row, 0 included, so each row states its own completion.
        SetGameInt(kHoComplete, c.hoComplete);
        // The hidden-object scene's completion is read on every entry, not once.
        for (int visit = 0; visit < 2; ++visit) {
            Enter();
            // No case plays the film, since Fresh sets FIRST_OPEN_SCENE.
            EXPECT_EQ(Scene().GetMonolog(), nullptr);
            EXPECT_EQ(Look(), Location::LookChanged(fresh, c.gone, c.come));
            // Only PM_USE_WATER puts the fire out: the rings case lacks that flag, so its fire
            // burns.
            EXPECT_EQ(LightMapsShown(), c.fireBurning ? 14 : 0);
            EXPECT_EQ(FireEffectsRunning(), c.fireBurning ? 4 : 0);
            EXPECT_TRUE(Emitting(kSmoke[0]));
            EXPECT_TRUE(Emitting(kSmoke[1]));
            ASSERT_NE(Scene().GetDoor(), nullptr);
            // The door's hot area takes the mouse only in the case with the rings in.
            EXPECT_EQ(Scene().GetDoor()->GetHotArea()->IsMouseEnabled(), c.doorHotArea);
            // Task 402 comes from the completion integer on entry; flags set directly mark no
            // tasks in these rows.
            EXPECT_EQ(DoneTasks(395, 403), c.tasks);
            // Every entry leaves input open at mouse layer 0.
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
        }
    }
}

TEST_F(BurnedPavilionTest, TheCloseUpsAreRebuiltFromTheFlags) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> look;
    } cases[] = {
        {"the knife under the unread note", {}, "CATCHER_KNIFECU", kKnifeCU, kKnifeCatchers, kKnifePictures,
         {"CATCHER_READ_NODE", "CE-BurnedPavilion-KnifeCU_note_f"}},
        {"the knife freed by the read note", {L"PM_READ_NOTE"}, "CATCHER_KNIFECU", kKnifeCU, kKnifeCatchers,
         kKnifePictures, {"CATHCER_TAKE_KNIFE"}},
        {"the door waiting for its rings", {L"PM_GO_WAY"}, "CATCHER_SECRETPASSAGEDOORCU", kDoorCU, kDoorCatchers,
         kDoorPictures,
         {"CATHCER_USE_RING", kLion1, "CE-BurnedPavilion-SecretPassageDoorCU_lion-2_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // Only the listed catchers and pictures are compared, so the look holds just those of them
        // that show.
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.look);
    }
}

TEST_F(BurnedPavilionTest, TheFirstVisitsFilmIsNeverShownTwice) {
    struct Case {
        const char *what;
        bool leftDuringIt;
    } cases[] = {{"left while it runs", true}, {"seen to its close", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared without the flag, so the film plays.
        Profile::Instance().Clear(true);
        CE_BurnedPavilion &pavilion = Enter();
        ASSERT_NE(pavilion.GetMonolog(), nullptr);
        // The flag is set as soon as the film starts, which is why leaving during it still skips
        // the film on the next entry.
        EXPECT_TRUE(Flag(kFirstOpen));
        EXPECT_TRUE(pavilion.AreBaseObjectsHidden());
        const MovieObj *movie = pavilion.GetMovie("CUT_FIRST");
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        // The ambience follows the film's track while it plays and switches to the room's track
        // once it ends.
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/CUT_FIRST.ogg");
        if (!c.leftDuringIt) {
            EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
            StepDone();
            EXPECT_FALSE(pavilion.AreBaseObjectsHidden());
            EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/interior_ambience.ogg");
            EXPECT_EQ(Remark(), L"BB_CE_BURNEDPAVILION_FIRST_OPEN");
        }
        // In both cases, re-entering shows no film and leaves input open.
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(BurnedPavilionTest, AnAllFlagsProfileBuildsTheRoomWithOnlyTheWayOn) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    // Only the way on and the board picture remain; every other catcher and picture is gone.
    EXPECT_EQ(Look(), (std::set<std::string>{kForward, "CE-BurnedPavilion_board_f"}));
    EXPECT_EQ(LightMapsShown(), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

namespace {

// The pavilion with the bucket's pour and the glove's grip gone from its descriptions.
class BurnedPavilionWithoutAnimationsTest : public BurnedPavilionTest {
protected:
    // The lookups of the missing ones report them; nothing else may fail.
    BurnedPavilionWithoutAnimationsTest() : BurnedPavilionTest({"no sound", "can't"}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BurnedPavilionTest::SetUp());
        // Each pattern removes one self-closing VertexAnimObj element, with the whitespace before
        // it, from its scene file.
        const struct {
            const char *mPath, *mPattern;
        } kCuts[] = {{"Res/Scenes/CE-BurnedPavilion/scene_base.xml",
                      R"(\s*<VertexAnimObj id="PavilionBucketWork"[^>]*/>)"},
                     {"Res/Scenes/CE-BurnedPavilion/closeups/CE-BurnedPavilion-HotGlowingCrystalCU/scene_base.xml",
                      R"(\s*<VertexAnimObj id="GLOVECRYSTAL_VAO"[^>]*/>)"}};
        for (const auto &cut : kCuts) {
            const std::string text = ReadDataFile(cut.mPath);
            // An empty read means there is nothing to cut, so the test stops here.
            ASSERT_FALSE(text.empty()) << cut.mPath;
            const std::string without = std::regex_replace(text, std::regex(cut.mPattern), "");
            // The text must change: if the pattern no longer matched, the animation would stay and
            // the test would check nothing.
            ASSERT_NE(without, text) << cut.mPath;
            // Replaced before any test body enters the scene, so the scene loads from the cut
            // descriptions.
            ReplaceDataFile(cut.mPath, without);
        }
    }
};

}  // namespace

// Without their animations, both steps still set their flag and mark their task, ending at once
// with one log line each.
TEST_F(BurnedPavilionWithoutAnimationsTest, TheBucketAndTheGloveEndTheirStepsAtOnceWithALogLine) {
    struct Case {
        const char *what;
        const char *opener, *closeUp;  // null: a zone of the room
        const char *zone;
        const wchar_t *item, *flag;
        int task;
        const wchar_t *given;  // null: nothing
    } cases[] = {
        {"the water bucket", nullptr, nullptr, "CATHCER_USE_BUCKET", kWaterBucket, L"PM_USE_WATER", 401, nullptr},
        {"the glove", "CATCHER_HOTGLOWINGCRYSTALCU", kCrystalCU, "CATHCER_USE_GLOVER", kGlove, L"PM_USE_GLOVER", 396,
         kCrystal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Enter();
        if (c.opener)
            OpenCloseUp(c.opener, c.closeUp);
        Hold(c.item);
        // Lines are counted before the click, so the check below asks for exactly one new line
        // from this step.
        const int before = LogLinesWith("cannot play; its step ends at once");
        if (c.opener)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        // Two frames are enough, because without the animation the flag and task come at once.
        mDriver.RunFrames(2, 10, false);
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_EQ(LogLinesWith("cannot play; its step ends at once"), before + 1);
        EXPECT_EQ(DoneTasks(395, 403), std::set<int>{c.task});
        // The glove still gives the crystal, collected before the bar settles.
        if (c.given)
            Receive(c.given);
        Settle();
        EXPECT_FALSE(Has(c.item));
    }
}

}  // namespace BurnedPavilionTests
