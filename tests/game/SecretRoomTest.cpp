// The jeweller's secret room in the running game: its story in order with the tasks and game-wide keys it writes,
// the first movie and the stoat's movie skipped, the relief's slide and its blocked input, the room rebuilt from its
// flags at its checkpoints, a profile with every flag true, the puzzles' results read back on entry, the door on to
// the Coliseum, what each zone gives an empty hand, a wrong item or an item short of a part, and both puzzles
// played from the room and back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "MiniGameFixture.h"
#include "NecklaceCrystalPoint.h"
#include "core/Strings.h"
#include "game/content/chapter3/CH3_SecretRoom.h"
#include "game/guidance/JournalSystem.h"
#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"
#include "game/content/minigames/CH3_Secret_room_DiamondTrapMG.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "walkthrough/DiamondTrapSolver.h"
#include "walkthrough/NecklaceSolver.h"

namespace SecretRoomTests {

using namespace Vesk;

namespace {

// Scene key of the room; the fixture is built on it, and BackInTheRoom compares the current key
// against it.
const char kRoom[] = "CH3-SecretRoom";
// Close-up keys, compared against GetOpenCloseUp, which gives an empty string while no close-up is
// open.
const char kCache[] = "CH3-Secret-room-CacheCU";
const char kNote[] = "CH3-Secret-room-CacheNoteCU";
const char kJournal[] = "CH3-Secret-room-JournalCU";
// Game-wide puzzle results. Every read here passes 2 as the default, so an unwritten key reads as
// 2. For the trap, only 1 opens the door; 0, 2 and 4 keep it shut.
const wchar_t kTrapState[] = L"CH3-Secret-room-DiamondTrapMG_GAME_STATE";
const wchar_t kNecklaceState[] = L"CH3-Secret-room-necklaceMG_GAME_STATE";
// Written true when the necklace puzzle's key is taken, and read back by the room on entry.
const wchar_t kKeyTaken[] = L"is_SecretRoomNecklaceMG_KeyTaken";
// Inventory counts that each taking must raise to 1 and each refused item must leave at 0.
const wchar_t kCrystalCount[] = L"Inventory_NECKLASE_CRYSTALL_Count";
const wchar_t kMosaicCount[] = L"Inventory_mosaic-part_Count";
// The bubble a taking zone answers with when an item is used on it.
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// The room's eight story flags. Each one set is a checkpoint the room's Init rebuilds from.
const wchar_t kFirstPlayed[] = L"Pm_IsFirstVideoPlayed";
const wchar_t kReliefUsed[] = L"Pm_Cache_IsBasReliefUsed";
const wchar_t kNoteRead[] = L"Pm_Cache_IsNoteRead";
const wchar_t kCrystalTaken[] = L"Pm_Cache_IsCrystallTaken";
const wchar_t kMaskTaken[] = L"Pm_Cache_IsMaskTaken";
const wchar_t kMosaicTaken[] = L"Pm_Journal_IsMosaicTaken";
const wchar_t kHandleTaken[] = L"Pm_Journal_IsHandleTaken";
const wchar_t kBucketTaken[] = L"Pm_IsBucketTaken";
// Inclusive range of the room's tasks: 318 through 324 is seven task ids.
constexpr int kFirstTask = 318, kLastTask = 324;

// Flags() reports which of these are set, so the whole list is what a finished story must show.
const std::vector<const wchar_t *> kAllFlags = {kFirstPlayed, kBucketTaken, kReliefUsed,  kNoteRead,
                                                kCrystalTaken, kMaskTaken,  kMosaicTaken, kHandleTaken};

// The room's six zones. With kPictures, they make up everything the room's look is judged by.
const std::vector<const char *> kCatchers = {
    "CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR", "CATHCER_TELEPORT_DIAMOND_TRAP_MG", "CATHCER_TELEPORT_NECKLACE_MG",
    "CATHCER_BUCKET", "CATCHER_CU_CACHE", "CATCHER_CU_JOURNAL"};
// The room's nine pictures; taken items, the used relief and the read note are expected to vanish
// from this set.
const std::vector<const char *> kPictures = {"CH3-SecretRoom_CH3-BUCKET_o",
                                             "CH3-SecretRoom_CH3-VILLIAIN-NECKLACE_f",
                                             "CH3-SecretRoom_CH3-DUNGEON-KEY_f",
                                             "CH3-SecretRoom_bas-relief_f",
                                             "CH3-SecretRoom_note-off_f",
                                             "CH3-SecretRoom_CH3-NECKLASE-CRYSTALL2_f",
                                             "CH3-SecretRoom_CH3-CHOLERA-MASK_f",
                                             "CH3-SecretRoom_CH1-MOSAIC-PART5_f",
                                             "CH3-SecretRoom_CH3-SOFA-HANDLE_f"};
// The cache close-up's four zones; the note's zone takes clicks only once the relief is in.
const std::vector<const char *> kCacheZones = {"CATHCER_CACHE_BAS_RELIEF", "CATCHER_CU_CACHE_NOTE",
                                               "CATHCER_CACHE_CRYSTALL", "CATHCER_CACHE_MASK"};
// The cache close-up's six pictures, among them the inserted relief that shows only while it
// slides.
const std::vector<const char *> kCachePictures = {"CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f",
                                                  "CH3-Secret-room-CacheCU_relief_f",
                                                  "CH3-Secret-room-CacheCU_note_f",
                                                  "CH3-Secret-room-CacheCU_CH3-NECKLASE-CRYSTALL_o",
                                                  "CH3-Secret-room-CacheCU_light-crystall01_lm2",
                                                  "CH3-Secret-room-CacheCU_CH3-CHOLERA-MASK_o"};

// Takes a by value and erases every name of b; names of b that a lacks are ignored. For example,
// {x, y} without {y, z} gives {x}.
std::set<std::string> Without(std::set<std::string> a, const std::set<std::string> &b) {
    for (const std::string &name : b)
        a.erase(name);
    return a;
}
// Merges zones and pictures into one set, so a name found in both lists counts once.
std::set<std::string> AllOf(const std::vector<const char *> &catchers, const std::vector<const char *> &pictures) {
    std::set<std::string> look(catchers.begin(), catchers.end());
    look.insert(pictures.begin(), pictures.end());
    return look;
}
// The room of a later visit before anything is done: the trap unsolved keeps the door shut.
const std::set<std::string> kFreshRoom =
    Without(AllOf(kCatchers, kPictures), {"CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR"});

// Fixture of the secret room. Each test enters the room through LocationTest and inspects its
// zones, pictures, flags and close-ups.
class SecretRoomTest : public Location::LocationTest<CH3_SecretRoom> {
protected:
    // The default fixture checks the story reports.
    SecretRoomTest()
        : SecretRoomTest(Location::kStoryReports) {}
    // Lets a derived fixture pass its own reports, as the no-movie fixture does.
    explicit SecretRoomTest(std::vector<const char *> reports) : LocationTest(kRoom, std::move(reports)) {}

    // The set of kAllFlags now true, compared against sets built from the same pointers.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> CacheLook() { return CloseUpLookOf(kCacheZones, kCachePictures); }
    // A later visit: the first movie was seen.
    void SkipFirstVisit() { SetFlag(kFirstPlayed); }
    // The movie under the running monologue plays to its end, which ends the monologue.
    void WatchMovie() {
        // There must be a monologue to watch. It then has ten seconds to end by itself before
        // StepDone finishes the step.
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
        ASSERT_NO_FATAL_FAILURE(StepDone());
    }
    // The monologue's skip: a left click while it runs.
    void SkipMovie() {
        // The click is sent only once a line is showing, within one second; the monologue must
        // then be gone within three.
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 1));
        Scene().GetMonolog()->SimulateClick();
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 3));
        ASSERT_NO_FATAL_FAILURE(StepDone());
    }
    // Scene coordinates go through SceneToScreen, and the pointer is moved there.
    void MoveTo(float sceneX, float sceneY) {
        float x = 0, y = 0;
        Scene().SceneToScreen(sceneX, sceneY, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        // One frame later, a second move one pixel to the right gives a further move event over
        // the spot. The 0.8 s wait lets hover reactions such as the door's swing show.
        mDriver.RunFrames(1, 10, false);
        mDriver.MouseMove(int(x) + 1, int(y));
        Seconds(0.8f);
    }
    // The first VaoDoors of the scene, or null when it has none.
    VaoDoors *Door() { return Live::First<VaoDoors>(Scene(), 0); }
    // False when there is no door, when it has no hot area, or when that area takes no mouse; each
    // check short-circuits the next.
    bool DoorHotAreaOn() {
        VaoDoors *door = Door();
        return door && door->GetHotArea() && door->GetHotArea()->IsMouseEnabled();
    }
    // The puzzle behind the room's way, current and faded in; null when it did not come.
    template <class Puzzle>
    Puzzle *GoToPuzzle(const char *way, const char *key) {
        // Clicks the way, then waits up to five seconds for both the scene key and the puzzle's
        // type to match. It returns null when either never does.
        Click(way);
        if (!RunUntil([&] { return CurrentKey() == key && dynamic_cast<Puzzle *>(Current()); }, 5))
            return nullptr;
        // The 0.7 s lets the puzzle fade in before it is clicked, and the cast is done again on
        // the scene now current.
        Seconds(0.7f);
        return dynamic_cast<Puzzle *>(Current());
    }
    // An item of the bar taken onto the cursor in the current scene.
    void TakeFromBar(KeySceneBase &scene, const std::wstring &item) {
        InventoryPanel &panel = *scene.GetInventoryPanel();
        // The bar must be idle before an icon is looked up. The item's icon must exist, and after
        // five frames the cursor must hold exactly that item.
        ASSERT_TRUE(RunUntil([&] { return panel.IsIdle(); }, 3));
        InventoryPanel::ItemInInventory *icon = panel.GetIcon(item);
        ASSERT_NE(icon, nullptr) << NarrowString(item);
        panel.TakeItem(icon, 0, 1);
        mDriver.RunFrames(5, 10, false);
        ASSERT_EQ(panel.GetHeldItem(), item);
    }
    // Back in the room from a puzzle, its Init run anew.
    void BackInTheRoom(float seconds) {
        // The room must be current again within the given seconds; the failure message names the
        // key reached instead. The 0.7 s lets its Init finish.
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == kRoom; }, seconds)) << CurrentKey();
        Seconds(0.7f);
    }
    // The relief, complete, set into the open cache and its slide waited for.
    void SetInTheRelief() {
        // Two parts make the whole relief. One part alone is refused as a wrong item, as a case of
        // the zone test shows.
        Hold(L"CH2-BAS-RELIEF", 2);
        ClickInCloseUp("CATHCER_CACHE_BAS_RELIEF");
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
};

}  // namespace

TEST_F(SecretRoomTest, TheStoryInItsOrderMarksTasks318To324AndWritesItsKeys) {
    // Entering with no flags set is the first visit.
    Enter();
    // The first visit: the room hidden under its movie, the monologue holding the input.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    // Mouse layer 2 is where the input sits while a cut scene runs; later visits show 0.
    EXPECT_EQ(Scene().GetMouseLayer(), 2);
    ASSERT_NO_FATAL_FAILURE(WatchMovie());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(Flag(kFirstPlayed));
    EXPECT_EQ(Remark(), L"BB_CH3_SECRETROOM_FIRST_VIDEO_SOME_BBT");
    // After the first movie the door stays shut, since the trap has no result yet.
    EXPECT_EQ(Look(), kFreshRoom);

    // The stoat fetches the bucket and comes back to the bar.
    Hold(L"CH1-STOAT");
    Click("CATHCER_BUCKET");
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_EQ(Scene().GetMouseLayer(), 2);
    ASSERT_NO_FATAL_FAILURE(WatchMovie());
    Receive(L"CH3-BUCKET");
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The stoat returns to the bar and the hand ends up empty ("NOTHING"), while the bucket's zone
    // turns off.
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_FALSE(Takes("CATHCER_BUCKET"));

    // The cache: the relief, then crystal and mask, which leave it open while the note is unread; the note closes it.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CACHE", kCache));
    // Before the relief is in, the note cannot be reached.
    EXPECT_FALSE(CloseUpTakes("CATCHER_CU_CACHE_NOTE"));
    ASSERT_NO_FATAL_FAILURE(SetInTheRelief());
    EXPECT_FALSE(Has(L"CH2-BAS-RELIEF"));
    // Once the relief is in, its zone and both relief pictures are gone from the cache.
    EXPECT_EQ(CacheLook(), Without(AllOf(kCacheZones, kCachePictures),
                                   {"CATHCER_CACHE_BAS_RELIEF", "CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f",
                                    "CH3-Secret-room-CacheCU_relief_f"}));
    ClickInCloseUp("CATHCER_CACHE_CRYSTALL");
    Receive(L"CH3-NECKLASE-CRYSTALL");
    // Taking the crystal raises its game-wide count from 0 to 1.
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 1);
    ClickInCloseUp("CATHCER_CACHE_MASK");
    Receive(L"CH3-CHOLERA-MASK");
    ASSERT_NO_FATAL_FAILURE(Settle());
    // With the note still unread, the cache stays open and its zone in the room stays on after
    // crystal and mask.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kCache);
    EXPECT_TRUE(Takes("CATCHER_CU_CACHE"));
    ClickInCloseUp("CATCHER_CU_CACHE_NOTE");
    Seconds(0.5f);
    // The note's zone opens its own close-up in place of the cache's.
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNote);
    ClickInCloseUp("CATHCER_CACHE_NOTE_CLOSE");
    Seconds(0.5f);
    // Closing the read note closes every close-up and turns the cache's zone off for good.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_CACHE"));

    // The diary: its note in the journal, a mosaic part and the handle; the last taking closes it.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_JOURNAL", kJournal));
    // Opening the diary adds note 27 to the journal at once.
    EXPECT_TRUE(NoteIn(27));
    EXPECT_TRUE(CloseUpObject("CH3-Secret-room-JournalCU_light-ADD_f")->IsAdditive());
    ClickInCloseUp("CATHCER_JOURNAL_MOSAIC");
    Receive(L"CH1-MOSAIC-PART");
    EXPECT_EQ(GetGameInt(kMosaicCount, 0), 1);
    // The mosaic alone leaves the diary open; the handle, taken last, closes it.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kJournal);
    ClickInCloseUp("CATHCER_JOURNAL_HANDLE");
    Receive(L"CH3-SOFA-HANDLE");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // Tasks 318 through 324, seven in all, are done after the story.
    std::set<int> tasks;
    for (int id = kFirstTask; id <= kLastTask; ++id)
        tasks.insert(id);
    EXPECT_EQ(DoneTasks(), tasks);
    EXPECT_EQ(Flags(), std::set<std::wstring>(kAllFlags.begin(), kAllFlags.end()));
    // What is left are the two puzzle ways and the necklace and key pictures.
    EXPECT_EQ(Look(), Without(kFreshRoom, {"CATHCER_BUCKET", "CATCHER_CU_CACHE", "CATCHER_CU_JOURNAL",
                                           "CH3-SecretRoom_CH3-BUCKET_o", "CH3-SecretRoom_bas-relief_f",
                                           "CH3-SecretRoom_note-off_f", "CH3-SecretRoom_CH3-NECKLASE-CRYSTALL2_f",
                                           "CH3-SecretRoom_CH3-CHOLERA-MASK_f", "CH3-SecretRoom_CH1-MOSAIC-PART5_f",
                                           "CH3-SecretRoom_CH3-SOFA-HANDLE_f"}));
    // The room's own steps write no puzzle result.
    EXPECT_EQ(GetGameInt(kTrapState, 2), 2);
    // The necklace puzzle's result is likewise untouched by the room's own steps.
    EXPECT_EQ(GetGameInt(kNecklaceState, 2), 2);
}

TEST_F(SecretRoomTest, SkippingEitherMovieEndsItAsItsEndWould) {
    Enter();
    // A skip must leave the room as the movie's end would: objects shown and the flag set.
    ASSERT_NO_FATAL_FAILURE(SkipMovie());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(Flag(kFirstPlayed));
    // After the skip the first movie has dropped its video and is fully transparent.
    const MovieObj *first = Scene().GetMovie("CH3_SECRET_ROOM_AFTER_2_MOVIE");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->HasVideo());
    EXPECT_EQ(first->GetAlpha(), 0);

    Hold(L"CH1-STOAT");
    Click("CATHCER_BUCKET");
    ASSERT_NO_FATAL_FAILURE(SkipMovie());
    Receive(L"CH3-BUCKET");
    // Skipping the stoat's movie still completes task 318, sets the bucket flag and returns the
    // stoat.
    EXPECT_TRUE(Done(318));
    EXPECT_TRUE(Flag(kBucketTaken));
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_FALSE(Scene().GetMovie("HOREK_MOVIE")->HasVideo());

    // A later visit plays no movie and draws the room at once.
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    // Mouse layer 0 means no cut scene holds the input.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Takes("CATHCER_BUCKET"));
    // The taken bucket is not drawn again.
    EXPECT_EQ(Alpha("CH3-SecretRoom_CH3-BUCKET_o"), 0);
}

TEST_F(SecretRoomTest, TheReliefSlidesOutOfTheOpeningWithInputHeldForTwoSeconds) {
    SkipFirstVisit();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CACHE", kCache));
    // Before: the note's zone off, the inserted relief hidden, both kept inside the opening.
    EXPECT_FALSE(CloseUpTakes("CATCHER_CU_CACHE_NOTE"));
    // The inserted relief starts hidden; only the panel is shown.
    EXPECT_EQ(CloseUpAlpha("CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f"), 0);
    for (const char *name : {"CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f", "CH3-Secret-room-CacheCU_relief_f"}) {
        SCOPED_TRACE(name);
        const BaseGameObj *obj = CloseUpObject(name);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->HasClipRect());
        // Both pictures clip to the opening: x = 310 - 166 = 144, y = 257 - 155 = 102, with a
        // width of 332 and a height of 310, so the rectangle spans 144 to 476 across and 102 to
        // 412 down.
        EXPECT_FLOAT_EQ(obj->GetClipRect().mX, 310 - 166);
        EXPECT_FLOAT_EQ(obj->GetClipRect().mY, 257 - 155);
        EXPECT_FLOAT_EQ(obj->GetClipRect().mWidth, 332);
        EXPECT_FLOAT_EQ(obj->GetClipRect().mHeight, 310);
    }
    // Nothing behind the panel is reached before it has gone.
    ClickInCloseUp("CATHCER_CACHE_CRYSTALL");
    EXPECT_FALSE(Flag(kCrystalTaken));
    EXPECT_EQ(Message(), L"BB_CH3_SECRETROOM_BASRELIEF_MUST_BE_USED_HERE");

    Hold(L"CH2-BAS-RELIEF", 2);
    ClickInCloseUp("CATHCER_CACHE_BAS_RELIEF");
    // The flag, the task and the note's zone come at the moment of insertion, not after the slide.
    EXPECT_TRUE(IsSfxPlaying("CH3-SecretRoom/insert_barelief"));
    EXPECT_TRUE(Flag(kReliefUsed));
    EXPECT_TRUE(Done(319));
    EXPECT_TRUE(CloseUpEnabled("CATCHER_CU_CACHE_NOTE"));
    // After one second the panel sits near y 414, the midpoint of 257 and 571, within 10. The
    // inserted relief stays at about x 309.5.
    Seconds(1.0f);
    // Half-way down, both still drawn.
    EXPECT_NEAR(CloseUpObject("CH3-Secret-room-CacheCU_relief_f")->GetY(), (257 + 571) / 2.0f, 10);
    EXPECT_NEAR(CloseUpObject("CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f")->GetX(), 309.5f, 1);
    EXPECT_GT(CloseUpAlpha("CH3-Secret-room-CacheCU_relief_f"), 0);
    // The step must report done within two seconds, which holds the input for the slide.
    ASSERT_NO_FATAL_FAILURE(StepDone(2.0f));
    // A further 0.15 s later both pictures are hidden, the relief's zone is off, and the room's
    // relief picture is gone.
    Seconds(0.15f);
    EXPECT_EQ(CloseUpAlpha("CH3-Secret-room-CacheCU_relief_f"), 0);
    EXPECT_EQ(CloseUpAlpha("CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f"), 0);
    EXPECT_FALSE(CloseUpTakes("CATHCER_CACHE_BAS_RELIEF"));
    EXPECT_EQ(Alpha("CH3-SecretRoom_bas-relief_f"), 0);
    // The relief alone leaves the cache's zone on.
    EXPECT_TRUE(Takes("CATCHER_CU_CACHE"));
}

TEST_F(SecretRoomTest, TheRoomAndTheCacheAreRebuiltFromTheFlagsAtEachCheckpoint) {
    // Each case lists the flags set before entry, the room's expected look, and the cache's look
    // when its zone is still on.
    struct Case {
        const char *name;
        std::vector<const wchar_t *> flags;
        std::set<std::string> room;   // the room's look
        std::set<std::string> cache;  // the cache's, when its zone still takes clicks
    } cases[] = {
        {"nothing done", {}, kFreshRoom, Without(AllOf(kCacheZones, kCachePictures),
                                                 {"CATCHER_CU_CACHE_NOTE", "CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f"})},
        {"the relief in",
         {kReliefUsed},
         Without(kFreshRoom, {"CH3-SecretRoom_bas-relief_f"}),
         Without(AllOf(kCacheZones, kCachePictures),
                 {"CATHCER_CACHE_BAS_RELIEF", "CH3-Secret-room-CacheCU_CH2-BAS-RELIEF_f",
                  "CH3-Secret-room-CacheCU_relief_f"})},
        {"crystal and mask taken, the note unread",
         {kReliefUsed, kCrystalTaken, kMaskTaken},
         Without(kFreshRoom, {"CH3-SecretRoom_bas-relief_f", "CH3-SecretRoom_CH3-NECKLASE-CRYSTALL2_f",
                              "CH3-SecretRoom_CH3-CHOLERA-MASK_f"}),
         {"CATCHER_CU_CACHE_NOTE", "CH3-Secret-room-CacheCU_note_f"}},
        {"everything done",
         {kBucketTaken, kReliefUsed, kNoteRead, kCrystalTaken, kMaskTaken, kMosaicTaken, kHandleTaken},
         {"CATHCER_TELEPORT_DIAMOND_TRAP_MG", "CATHCER_TELEPORT_NECKLACE_MG", "CH3-SecretRoom_CH3-VILLIAIN-NECKLACE_f",
          "CH3-SecretRoom_CH3-DUNGEON-KEY_f"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh story, so no flag from an earlier case carries over.
        FreshStory();
        SkipFirstVisit();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.room);
        // A cache whose zone no longer takes clicks cannot be opened, so its look is skipped.
        if (!Takes("CATCHER_CU_CACHE"))
            continue;
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CACHE", kCache));
        EXPECT_EQ(CacheLook(), c.cache);
        CloseCloseUp();
    }
}

TEST_F(SecretRoomTest, TheJournalOffersWhatIsLeftAndItsZoneGoesOffOnlyWithBothTaken) {
    // The diary's zone stays on while either piece is left, and the close-up offers only the
    // pieces not yet taken.
    struct Case {
        std::vector<const wchar_t *> flags;
        bool zone;
        std::set<std::string> left;  // the close-up's zones still on
    } cases[] = {
        {{}, true, {"CATHCER_JOURNAL_MOSAIC", "CATHCER_JOURNAL_HANDLE"}},
        {{kMosaicTaken}, true, {"CATHCER_JOURNAL_HANDLE"}},
        {{kHandleTaken}, true, {"CATHCER_JOURNAL_MOSAIC"}},
        {{kMosaicTaken, kHandleTaken}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags.size() << " flags, zone " << c.zone);
        FreshStory();
        SkipFirstVisit();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Takes("CATCHER_CU_JOURNAL"), c.zone);
        // With both pieces taken the diary cannot be opened, so its close-up is not checked.
        if (!c.zone)
            continue;
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_JOURNAL", kJournal));
        std::set<std::string> left;
        for (const char *zone : {"CATHCER_JOURNAL_MOSAIC", "CATHCER_JOURNAL_HANDLE"})
            if (CloseUpTakes(zone))
                left.insert(zone);
        EXPECT_EQ(left, c.left);
        CloseCloseUp();
    }
}

TEST_F(SecretRoomTest, AProfileWithEveryFlagTrueBuildsTheRoomWithoutAnErrorLine) {
    // Every flag true, both puzzles solved (1) and the key taken is the fullest profile the room
    // can read.
    for (const wchar_t *flag : kAllFlags)
        SetFlag(flag);
    SetGameInt(kTrapState, 1);
    SetGameInt(kNecklaceState, 1);
    SetGameBool(kKeyTaken, true);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    // Only the way to the Coliseum is left.
    EXPECT_EQ(Look(), std::set<std::string>{"CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR"});
    EXPECT_TRUE(DoorHotAreaOn());
    // After one second the input is free, so no cut scene started.
    Seconds(1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(SecretRoomTest, TheTrapsStateOpensTheDoorAndItsWayOnlyWhenSolved) {
    // Of the states tried, only 1 opens the door. Every other state keeps the trap's way on
    // instead.
    struct Case {
        int state;
        bool door;
    } cases[] = {{2, false}, {0, false}, {4, false}, {1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        FreshStory();
        SkipFirstVisit();
        SetGameInt(kTrapState, c.state);
        Enter();
        EXPECT_EQ(Takes("CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR"), c.door);
        EXPECT_EQ(Takes("CATHCER_TELEPORT_DIAMOND_TRAP_MG"), !c.door);
        ASSERT_NE(Door(), nullptr);
        // The door is on layer 11 in every case.
        EXPECT_EQ(Door()->GetLayer(), 11);
        EXPECT_EQ(DoorHotAreaOn(), c.door);
        // Over the way, the door swings open only when the trap is solved.
        const BaseGameObj *way = Scene().GetCatcher("CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR");
        ASSERT_NE(way, nullptr);
        MoveTo(way->GetX(), way->GetY());
        // A frame past 0 means the door swung open under the pointer.
        EXPECT_EQ(Door()->GetFrame() > 0, c.door);
        // Moving the pointer off the way closes the hover before the next case.
        MoveTo(640, 120);
    }
    // The way of the solved trap leads on to the Coliseum.
    const BaseGameObj *way = Scene().GetCatcher("CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR");
    MoveTo(way->GetX(), way->GetY());
    Click("CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR");
    EXPECT_TRUE(RunUntil([&] { return CurrentKey() == "CH3-Coliseum-exterior"; }, 5)) << CurrentKey();
}

TEST_F(SecretRoomTest, TheNecklacesStateAndItsKeyAreReadBackOnEntry) {
    struct Case {
        int state;
        bool keyTaken;
        bool necklace, key, way, objective;
    } cases[] = {
        {2, false, true, true, true, false},
        {0, false, true, true, true, false},
        {4, true, true, false, true, false},
        {1, false, false, true, false, true},
        {1, true, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " key taken " << c.keyTaken);
        FreshStory();
        SkipFirstVisit();
        SetGameInt(kNecklaceState, c.state);
        SetGameBool(kKeyTaken, c.keyTaken);
        Enter();
        EXPECT_EQ(Alpha("CH3-SecretRoom_CH3-VILLIAIN-NECKLACE_f") > 0, c.necklace);
        EXPECT_EQ(Alpha("CH3-SecretRoom_CH3-DUNGEON-KEY_f") > 0, c.key);
        EXPECT_EQ(Takes("CATHCER_TELEPORT_NECKLACE_MG"), c.way);
        EXPECT_EQ(TaskList::IsDone(20), c.objective);
    }
}

TEST_F(SecretRoomTest, EachZoneGivesItsRemarkToAnEmptyHandAndRefusesAnyOtherItemWithNothingUsed) {
    struct Case {
        // Each case is a zone and the flags it needs, the item tried with its part count, and the
        // zone's empty-hand remark when it gives one.
        const char *closeUp;  // null: a zone of the room
        const char *zone;
        std::vector<const wchar_t *> flags;
        const wchar_t *held;
        int parts;
        const wchar_t *remark;  // for the empty hand; null: the zone gives to an empty hand
        bool itemOnItem;        // a taking zone answers an item with its own bubble
    } cases[] = {
        {nullptr, "CATHCER_BUCKET", {}, L"CH1-SWORD", 1, L"BB_CH3_SECRETROOM_STOAT_MUST_BE_USED_HERE", false},
        {kCache, "CATHCER_CACHE_BAS_RELIEF", {}, L"CH1-SWORD", 1, L"BB_CH3_SECRETROOM_BASRELIEF_MUST_BE_USED_HERE",
         false},
        // Half a relief is the wrong item.
        {kCache, "CATHCER_CACHE_BAS_RELIEF", {}, L"CH2-BAS-RELIEF", 1, nullptr, false},
        {kCache, "CATHCER_CACHE_CRYSTALL", {kReliefUsed}, L"CH1-SWORD", 1, nullptr, true},
        {kCache, "CATHCER_CACHE_MASK", {kReliefUsed}, L"CH1-SWORD", 1, nullptr, true},
        {kJournal, "CATHCER_JOURNAL_MOSAIC", {}, L"CH1-SWORD", 1, nullptr, true},
        {kJournal, "CATHCER_JOURNAL_HANDLE", {}, L"CH1-SWORD", 1, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << NarrowString(c.held) << " x" << c.parts);
        FreshStory();
        SkipFirstVisit();
        SetFlags(c.flags);
        Enter();
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(
                OpenCloseUp(c.closeUp == kCache ? "CATCHER_CU_CACHE" : "CATCHER_CU_JOURNAL", c.closeUp));
        }
        // Close-up zones are clicked inside the close-up, the room's zones in the room.
        const auto click = [&] { c.closeUp ? ClickInCloseUp(c.zone) : Click(c.zone); };
        if (c.remark) {
            // The remark is shown first; the four seconds let it pass before the item is tried.
            click();
            EXPECT_EQ(Message(), c.remark);
            Seconds(4);
        }
        Hold(c.held, c.parts);
        click();
        // A taking zone answers with the item-on-item bubble; the others show some other bubble.
        if (c.itemOnItem)
            EXPECT_EQ(Message(), kItemOnItem);
        else
            ExpectBubble();
        ASSERT_NO_FATAL_FAILURE(Settle());
        // Nothing was used: the item is still held, and the only new flag is kFirstPlayed from
        // SkipFirstVisit.
        EXPECT_TRUE(Has(c.held));
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        flags.insert(kFirstPlayed);
        EXPECT_EQ(Flags(), flags);
        // No task in 318 to 324 is done, and both counts are still 0.
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        EXPECT_EQ(GetGameInt(kCrystalCount, 0), 0);
        EXPECT_EQ(GetGameInt(kMosaicCount, 0), 0);
    }
}

TEST_F(SecretRoomTest, TheNotesCloseZoneIgnoresAHeldItemAndTheLastReadingClosesTheCache) {
    SkipFirstVisit();
    // The checkpoint where only the note is left in the cache.
    SetFlags({kReliefUsed, kCrystalTaken, kMaskTaken});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CACHE", kCache));
    ClickInCloseUp("CATCHER_CU_CACHE_NOTE");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNote);
    // With a sword held, the close zone leaves the note open and unread.
    Hold(L"CH1-SWORD");
    ClickInCloseUp("CATHCER_CACHE_NOTE_CLOSE");
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kNote);
    EXPECT_FALSE(Flag(kNoteRead));
    // Once the sword is back in the bar, the same click reads the note, completes task 320 and
    // closes the cache.
    PutBack();
    ClickInCloseUp("CATHCER_CACHE_NOTE_CLOSE");
    Seconds(0.5f);
    EXPECT_TRUE(Flag(kNoteRead));
    EXPECT_TRUE(Done(320));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_CU_CACHE"));
    EXPECT_EQ(Alpha("CH3-SecretRoom_note-off_f"), 0);
}

TEST_F(SecretRoomTest, TheTrapSolvedWithTheMouseFromTheRoomOpensTheDoorOnTheWayBack) {
    SkipFirstVisit();
    Enter();
    // The mirror is the item the trap needs; it is added without the bar's animation.
    Panel().AddItemAtOnce(L"CH3-MIRROR");
    WaitForIdleBar();
    auto *trap = GoToPuzzle<CH3_Secret_room_DiamondTrapMG>("CATHCER_TELEPORT_DIAMOND_TRAP_MG",
                                                            "CH3-Secret-room-DiamondTrapMG");
    ASSERT_NE(trap, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeFromBar(*trap, L"CH3-MIRROR"));
    // Placing the mirror starts the puzzle, which writes state 0.
    GameFixture::ClickPoint(mDriver, *trap, 640, 300);
    ASSERT_EQ(GetGameInt(kTrapState, 2), 0);
    Seconds(0.6f);
    DiamondTrapLayout &layout = trap->GetBoard()->GetLayout();
    // The solver works on the live layout; each move becomes a press point and a drag point, with
    // 0.4 s after each drag.
    const std::vector<PuzzleSolving::DiamondTrapMove> solution = PuzzleSolving::DiamondTrapSolution(layout);
    ASSERT_FALSE(solution.empty());
    for (const PuzzleSolving::DiamondTrapMove &move : solution) {
        const PuzzleSolving::DiamondTrapStroke stroke = PuzzleSolving::DiamondTrapStrokeOf(layout, move);
        GameFixture::DragPoint(mDriver, *trap, stroke.mPress.mX, stroke.mPress.mY, stroke.mDrag.mX, stroke.mDrag.mY);
        Seconds(0.4f);
    }
    // The last move writes 1, and the room must come back within ten seconds.
    EXPECT_EQ(GetGameInt(kTrapState, 2), 1);
    ASSERT_NO_FATAL_FAILURE(BackInTheRoom(10));

    EXPECT_TRUE(Takes("CATHCER_TELEPORT_CH3_COLISEUM_EXTERIOR"));
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_DIAMOND_TRAP_MG"));
    EXPECT_TRUE(DoorHotAreaOn());
    // The mirror is used up by the trap.
    EXPECT_FALSE(Has(L"CH3-MIRROR"));
}

TEST_F(SecretRoomTest, TheNecklaceSolvedWithTheMouseFromTheRoomIsGoneFromItOnTheWayBack) {
    SkipFirstVisit();
    Enter();
    // Four crystals are put into the bar.
    for (int part = 0; part < 4; ++part)
        Panel().AddItemAtOnce(L"CH3-NECKLASE-CRYSTALL");
    WaitForIdleBar();
    auto *necklace =
        GoToPuzzle<CH3_SecretRoomNecklaceMG>("CATHCER_TELEPORT_NECKLACE_MG", "CH3-Secret-room-necklaceMG");
    ASSERT_NE(necklace, nullptr);
    // The note first, then the crystal.
    GameFixture::ClickPoint(mDriver, *necklace, 640, 300);
    Seconds(0.6f);
    ASSERT_NO_FATAL_FAILURE(TakeFromBar(*necklace, L"CH3-NECKLASE-CRYSTALL"));
    // Setting the crystal in writes state 0.
    GameFixture::ClickPoint(mDriver, *necklace, 640, 300);
    ASSERT_EQ(GetGameInt(kNecklaceState, 2), 0);
    Seconds(1.0f);
    // Each move clicks two ids at points that are not covered; an id without such a point fails
    // the test.
    const std::vector<Necklace::Move> moves = Necklace::Solve(necklace->GetBoard());
    ASSERT_FALSE(moves.empty());
    for (const Necklace::Move &move : moves) {
        for (int id : {move.first, move.second}) {
            float x = 0, y = 0;
            ASSERT_TRUE(Necklace::UncoveredPointOf(*necklace, id, x, y)) << id;
            GameFixture::ClickPoint(mDriver, *necklace, x, y);
        }
        Seconds(0.6f);
        // Waits until the input is free again or the state changes; a timeout here is not an
        // error.
        RunUntil([&] { return necklace->GetMouseLayer() == 0 || GetGameInt(kNecklaceState, 2) != 0; }, 10);
    }
    // Solving writes 4. The achievement card is dismissed before the board is clicked again.
    ASSERT_EQ(GetGameInt(kNecklaceState, 2), 4);
    Seconds(1.5f);
    MiniGame::DismissAchievementCard(mDriver, *necklace);
    // The key, then the necklace, which ends the puzzle.
    GameFixture::ClickPoint(mDriver, *necklace, 640, 310);
    EXPECT_TRUE(GetGameBool(kKeyTaken, false));
    ASSERT_TRUE(RunUntil([&] { return necklace->GetMouseLayer() == 0; }, 6));
    GameFixture::ClickPoint(mDriver, *necklace, 400, 200);
    ASSERT_NO_FATAL_FAILURE(BackInTheRoom(5));
    EXPECT_EQ(GetGameInt(kNecklaceState, 2), 1);

    EXPECT_EQ(Alpha("CH3-SecretRoom_CH3-VILLIAIN-NECKLACE_f"), 0);
    EXPECT_EQ(Alpha("CH3-SecretRoom_CH3-DUNGEON-KEY_f"), 0);
    EXPECT_FALSE(Takes("CATHCER_TELEPORT_NECKLACE_MG"));
    // Back in the room, objective 20 is done and both items are in the bar.
    EXPECT_TRUE(TaskList::IsDone(20));
    EXPECT_TRUE(Has(L"CH3-DUNGEON-KEY"));
    EXPECT_TRUE(Has(L"CH3-VILLIAIN-NECKLACE"));
}

namespace {

// The room whose description lacks a movie: its cut scene reports it and ends at once.
class SecretRoomWithoutMovieTest : public SecretRoomTest {
protected:
    // Built with its own reports in place of the story reports.
    SecretRoomWithoutMovieTest() : SecretRoomTest({"no sound", "no animation"}) {}

    void DropMovie(const std::string &movie) {
        // Reads the room's scene description from the program folder, as bytes.
        const std::string path = "Res/Scenes/CH3-SecretRoom/scene_base.xml";
        std::ifstream in(mDriver.ProgramFolder() + "/" + path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Removes the self-closing MovieObj element with that id, along with the whitespace before
        // it.
        const std::string without =
            std::regex_replace(text, std::regex("\\s*<MovieObj id=\"" + movie + "\"[^>]*/>"), "");
        // An unchanged text would mean the movie was not found, and the case would test nothing.
        ASSERT_NE(without, text) << movie;
        ReplaceDataFile(path, without);
    }
};

}  // namespace

TEST_F(SecretRoomWithoutMovieTest, ACutSceneWhoseMovieIsMissingEndsAtOnceWithALogLine) {
    struct Case {
        const char *movie;
        bool stoat;  // the stoat's cut scene, else the first visit's
    } cases[] = {{"CH3_SECRET_ROOM_AFTER_2_MOVIE", false}, {"HOREK_MOVIE", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.movie);
        FreshStory();
        ASSERT_NO_FATAL_FAILURE(DropMovie(c.movie));
        // The stoat's case marks the first movie as seen, so only the stoat's cut scene runs.
        if (c.stoat)
            SkipFirstVisit();
        // Log lines naming the movie are counted before entry, so only new ones count.
        const int before = LogLinesWith(c.movie);
        Enter();
        if (c.stoat) {
            Hold(L"CH1-STOAT");
            Click("CATHCER_BUCKET");
        }
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        // Without its movie, the cut scene must still end, within 1.5 s, and log the missing id.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 1.5f));
        ASSERT_NO_FATAL_FAILURE(StepDone());
        EXPECT_GT(LogLinesWith(c.movie), before);
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        // kFirstPlayed holds in both cases: in the first, the ended cut scene sets it; in the
        // stoat's, SkipFirstVisit did.
        EXPECT_TRUE(Flag(kFirstPlayed));
        if (c.stoat) {
            // Even without its movie, the stoat's cut scene gives the bucket, completes task 318
            // and returns the stoat.
            Receive(L"CH3-BUCKET");
            EXPECT_TRUE(Done(318));
            EXPECT_TRUE(Has(L"CH1-STOAT"));
        }
    }
}

}  // namespace SecretRoomTests
