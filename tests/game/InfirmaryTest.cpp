// The infirmary in the running game: its story in order with the tasks and game-wide keys it writes, the room
// rebuilt from its flags at its checkpoints, a profile with every flag true, what each zone does with the right
// item, an empty hand, another item and an item held over a taking, Mary's talking that stops at her voice's cue,
// the crystal that raises its counter once, the bandage's talk left halfway, and the steps whose animations are
// missing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter3/CH3_Infirmary.h"
#include "game/guidance/JournalSystem.h"
#include "game/scenes/SceneManager.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace InfirmaryTests {

using namespace Vesk;

namespace {

const char kRoom[] = "CH3-Infirmary";
const char kMaryCU[] = "CH3-Infirmary-CU-Mary";
const char kDummyCU[] = "CH3-Infirmary-Medical-dummyCU";
const char kToolboxCU[] = "CH3-Infirmary-Toolbox-medicalCU";
const char kJournalCU[] = "CH3-Infirmary-Journal-of-diseasedCU";
// This zone first starts Mary's talk about the bandage, then lets the player take the crystal.
// CrystalCursor reads its cursor.
const char kCrystalZone[] = "CATHCER_TAKE_CH3_NECKLASE_CRYSTALL";
const wchar_t kCrystal[] = L"CH3-NECKLASE-CRYSTALL";
const wchar_t kCrystalCount[] = L"Inventory_NECKLASE_CRYSTALL_Count";
const wchar_t kBandage[] = L"CH3-BANDAGE";
const wchar_t kOther[] = L"CH3-EAGLE1";  // an item no zone of the room takes
// The infirmary's tasks run from 282 to 291 inclusive, ten in all, one for each flag in kAllFlags.
constexpr int kFirstTask = 282, kLastTask = 291;

// These are the ten flags that Flags() reports and that the story sets one step at a time.
const wchar_t *const kAllFlags[] = {L"FIRST_TALK_MARY", L"MARY_TALK_USE_BANDAGE", L"TAKE_MARY", L"USE_HEARD",
                                    L"TAKE_SCARABEY",   L"USE_SIMBOL",            L"OPEN_BOX",  L"TAKE_SAW",
                                    L"OPEN_BOOK",       L"TAKE_SIMBOL"};

// These catchers and kPictures are the names Look() may report for the room itself.
const std::vector<const char *> kCatchers = {"CATCHER_MARY", "CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED"};
const std::vector<const char *> kPictures = {
    "InfirmaryMaryIdle_VAO",          "InfirmaryMaryGive_VAO",         "CH3-Infirmary_medical-dummy_f",
    "CH3-Infirmary_scrabb_f",         "CH3-Infirmary_medical-symvol_f", "CH3-Infirmary_Toolbox-close_f",
    "CH3-Infirmary_Toolbox-open_f",   "CH3-Infirmary_medical-saw_f",    "CH3-Infirmary_open-book_f",
    "CH3-Infirmary_eagle1_f"};
const std::vector<const char *> kMaryCatchers = {"CATHCER_TALK_MARY", kCrystalZone, "CATHCER_IDLE_MARY"};
const std::vector<const char *> kMaryPictures = {"InfirmaryMaryIdleCU_VAO", "InfirmaryMaryTalks_VAO",
                                                 "InfirmaryMaryGiveCU_VAO", "InfirmaryMaryStone_VAO"};
const std::vector<const char *> kDummyCatchers = {"CATHCER_USE_HEART", "CATHCER_TAKE_SCARABEY"};
const std::vector<const char *> kToolboxCatchers = {"CATHCER_USE_SIMBOL", "CATHCER_OPEN_BOX", "CATHCER_TAKE_SAW"};
const std::vector<const char *> kToolboxPictures = {"CH3-Infirmary-Toolbox-medicalCU_medical-symvol_f",
                                                    "CH3-Infirmary-Toolbox-medicalCU_box-up1_f",
                                                    "CH3-Infirmary-Toolbox-medicalCU_box-up2_f"};
const std::vector<const char *> kJournalCatchers = {"CATHCER_OPEN_BOOK", "CATHCER_TAKE_SIMBOL"};
const std::vector<const char *> kJournalPictures = {"CH3-Infirmary-Journal-of-diseasedCU_book_f",
                                                    "CH3-Infirmary-Journal-of-diseasedCU_open-book_f",
                                                    "CH3-Infirmary-Journal-of-diseasedCU_eagle1_o"};

// Each close-up by the catcher that opens it: its catchers and pictures.
struct Spot {
    // The opener is the room catcher that opens the close-up named closeUp.
    const char *opener, *closeUp;
    // The fields are references, so the vectors must be built before the Spot constants below.
    // kNoPictures is defined just above kDummy for this reason.
    const std::vector<const char *> &catchers, &pictures;
};
const std::vector<const char *> kNoPictures;
const Spot kMary{"CATCHER_MARY", kMaryCU, kMaryCatchers, kMaryPictures};
const Spot kDummy{"CATCHER_DUMMY", kDummyCU, kDummyCatchers, kNoPictures};
const Spot kToolbox{"CATCHER_MEDICAL", kToolboxCU, kToolboxCatchers, kToolboxPictures};
const Spot kJournal{"CATCHER_DISEASED", kJournalCU, kJournalCatchers, kJournalPictures};

class InfirmaryTest : public Location::LocationTest<CH3_Infirmary> {
protected:
    // The default constructor uses the story's report list. InfirmaryWithoutAnimationsTest passes
    // its own list instead.
    InfirmaryTest()
        : InfirmaryTest(Location::kStoryReports) {}
    explicit InfirmaryTest(std::vector<const char *> reports) : LocationTest(kRoom, std::move(reports)) {}

    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> SpotLook(const Spot &spot) { return CloseUpLookOf(spot.catchers, spot.pictures); }
    // ASSERT_NO_FATAL_FAILURE lets a failed opening end the calling test instead of letting it
    // click in a close-up that is not open.
    void Open(const Spot &spot) { ASSERT_NO_FATAL_FAILURE(OpenCloseUp(spot.opener, spot.closeUp)); }

    // The id of the running monologue, -1 when none runs.
    int MonologId() {
        // The id comes from the key of the current line. An unknown key gives -2, which differs
        // from -1 (no monologue), so a comparison against an expected id fails visibly.
        CutSceneMonolog *monolog = Scene().GetMonolog();
        if (!monolog)
            return -1;
        const std::wstring key = monolog->GetCurrentLineKey();
        return key == L"CUT_CH3_INFIRMARY_MARY_TALK"               ? CH3_Infirmary::kFirstTalkMonolog
               : key == L"CUT_CH3_INFIRMARY_MARY_TALK_USE_BANDAGE" ? CH3_Infirmary::kBandageMonolog
               : key == L"CUT_CH3_INFIRMARY_TALK_USE_BANDAGE_IDLE" ? CH3_Infirmary::kWaitMonolog
               : key == L"CUT_CH3_INFIRMARY_MARY_IDLE"             ? CH3_Infirmary::kIdleMonolog
                                                                    : -2;
    }
    void TalkThrough(int id) {
        // Clicks go on for as long as the monologue with this id is the one running.
        ClickThroughTalk([this, id] { return MonologId() == id; });
    }
    // A zone of the open close-up clicked, then the talk it starts, if any, clicked through; input back within 10 s.
    void ClickStep(const std::string &zone) {
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(zone));
        // A zone that starts no talk gives a negative id here, and only the step is awaited.
        if (const int id = MonologId(); id >= 0) {
            ASSERT_NO_FATAL_FAILURE(TalkThrough(id));
        }
        ASSERT_NO_FATAL_FAILURE(StepDone());
    }
    int CrystalCursor() {
        // Without an open close-up, or without the zone in it, the result is -1, which matches no
        // cursor kind.
        MotionCatcher *zone = CloseUp() ? CloseUp()->GetCatcher(kCrystalZone) : nullptr;
        return zone ? zone->GetCursorKind() : -1;
    }
    // The animation of the open close-up rests on its last frame.
    bool OnLastFrame(const char *name) {
        VertexAnimObj *vao = CloseUp() ? CloseUp()->GetVertexAnim(name) : nullptr;
        // max with 0 keeps an animation with no frames expected at frame 0. With 12 frames, frame
        // 11 is expected. The animation must also have stopped and be visible.
        return vao && !vao->IsPlaying() && vao->GetAlpha() > 0 &&
               int(vao->GetFrame()) == std::max(vao->GetFrameCount() - 1, 0);
    }
};

std::set<int> AllTasks() {
    // The set holds the ten task numbers from kFirstTask to kLastTask, the same range the tests
    // pass to DoneTasks.
    std::set<int> all;
    for (int task = kFirstTask; task <= kLastTask; ++task)
        all.insert(task);
    return all;
}

}  // namespace

TEST_F(InfirmaryTest, TheStoryInItsOrderMarksTasks282To291AndWritesItsKeys) {
    Enter();
    // On a first visit the room shows its four catchers, Mary at rest and the closed toolbox.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_MARY", "CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED",
                                             "InfirmaryMaryIdle_VAO", "CH3-Infirmary_Toolbox-close_f"}));

    // Mary: the first talk with its note, her wait for a bandage, the bandage, the crystal.
    Open(kMary);
    ClickInCloseUp("CATHCER_TALK_MARY");
    EXPECT_EQ(MonologId(), CH3_Infirmary::kFirstTalkMonolog);
    // Note 29 exists as soon as the first talk starts, before any line of it is clicked.
    EXPECT_NE(JournalSystem::GetNoteState(29), JournalSystem::NoteAbsent);
    TalkThrough(CH3_Infirmary::kFirstTalkMonolog);
    StepDone();
    // After the first talk the talk zone is gone and the crystal zone takes its place. Its cursor
    // asks for work, since no bandage has been given.
    EXPECT_EQ(SpotLook(kMary), (std::set<std::string>{kCrystalZone, "InfirmaryMaryIdleCU_VAO"}));
    EXPECT_EQ(CrystalCursor(), kCursorWork);
    // With an empty hand the crystal zone starts the wait monologue.
    ClickInCloseUp(kCrystalZone);
    EXPECT_EQ(MonologId(), CH3_Infirmary::kWaitMonolog);
    TalkThrough(CH3_Infirmary::kWaitMonolog);
    StepDone();
    Hold(kBandage);
    // ClickStep runs the bandage talk through, so the bandage has been used up by the time the
    // next check runs.
    ClickStep(kCrystalZone);
    EXPECT_FALSE(Has(kBandage));
    // The stone: Mary takes the crystal out and holds it out.
    EXPECT_TRUE(RunUntil([&] { return CloseUpAlpha("InfirmaryMaryGiveCU_VAO") > 0; }, 10));
    EXPECT_EQ(SpotLook(kMary), (std::set<std::string>{kCrystalZone, "InfirmaryMaryIdleCU_VAO",
                                                      "InfirmaryMaryStone_VAO", "InfirmaryMaryGiveCU_VAO"}));
    // The cursor has turned to taking, and the room picture of Mary giving is shown alongside.
    EXPECT_EQ(CrystalCursor(), kCursorTake);
    EXPECT_TRUE(Shown("InfirmaryMaryGive_VAO"));
    ClickInCloseUp(kCrystalZone);
    Receive(kCrystal);
    StepDone();
    // The counter is 1 because the test starts from a fresh story. The close-up closes and Mary's
    // catcher no longer takes.
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 1);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_MARY"));

    // The dummy: the heart in, its cover closed over the scarab, the scarab taken.
    Open(kDummy);
    Hold(L"CH3-MANEKEN-HEART");
    ClickInCloseUp("CATHCER_USE_HEART");
    // Mouse layer 1 is expected while the heart's step runs. Once the step is done, both
    // animations rest on their last frame.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    StepDone();
    EXPECT_TRUE(OnLastFrame("InfirmaryDummysHeart_VAO"));
    EXPECT_TRUE(OnLastFrame("InfirmaryDummysCover_VAO"));
    ClickInCloseUp("CATHCER_TAKE_SCARABEY");
    Receive(L"CH3-SCARAB");
    StepDone();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_DUMMY"));

    // The toolbox: the symbol on its lid, the lid open, the saw taken.
    Open(kToolbox);
    Hold(L"CH3-MEDICAL-SYMBOL");
    ClickStep("CATHCER_USE_SIMBOL");
    ClickStep("CATHCER_OPEN_BOX");
    // After the lid opens, the close-up shows the symbol, the raised lid and the saw's zone.
    EXPECT_EQ(SpotLook(kToolbox), (std::set<std::string>{"CATHCER_TAKE_SAW",
                                                         "CH3-Infirmary-Toolbox-medicalCU_medical-symvol_f",
                                                         "CH3-Infirmary-Toolbox-medicalCU_box-up2_f"}));
    ClickInCloseUp("CATHCER_TAKE_SAW");
    Receive(L"CH3-MEDICAL-SAW");
    StepDone();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_MEDICAL"));

    // The journal: opened, the eagle symbol taken.
    Open(kJournal);
    ClickStep("CATHCER_OPEN_BOOK");
    ClickInCloseUp("CATHCER_TAKE_SIMBOL");
    Receive(L"CH3-EAGLE1");
    StepDone();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_DISEASED"));

    // By the end, every task from 282 to 291 is marked and every flag is true.
    EXPECT_EQ(DoneTasks(), AllTasks());
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 1);
    // The panel lists the four taken items in the order they were taken.
    EXPECT_EQ(Panel().GetItems(),
              (std::vector<std::wstring>{kCrystal, L"CH3-SCARAB", L"CH3-MEDICAL-SAW", L"CH3-EAGLE1"}));
}

TEST_F(InfirmaryTest, TheRoomIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
        const Spot *spot;  // null: none to open
        std::set<std::string> spotLook;
    } cases[] = {
        {"a first visit",
         {},
         {"CATCHER_MARY", "CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED", "InfirmaryMaryIdle_VAO",
          "CH3-Infirmary_Toolbox-close_f"},
         &kMary,
         {"CATHCER_TALK_MARY", "InfirmaryMaryIdleCU_VAO"}},
        {"the bandage given: Mary holds out the crystal at once",
         {L"FIRST_TALK_MARY", L"MARY_TALK_USE_BANDAGE"},
         {"CATCHER_MARY", "CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED", "InfirmaryMaryIdle_VAO",
          "InfirmaryMaryGive_VAO", "CH3-Infirmary_Toolbox-close_f"},
         &kMary,
         {kCrystalZone, "InfirmaryMaryIdleCU_VAO", "InfirmaryMaryStone_VAO", "InfirmaryMaryGiveCU_VAO"}},
        {"the crystal taken: Mary gone, her spot off; the heart in the dummy",
         {L"FIRST_TALK_MARY", L"MARY_TALK_USE_BANDAGE", L"TAKE_MARY", L"USE_HEARD"},
         {"CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED", "CH3-Infirmary_medical-dummy_f",
          "CH3-Infirmary_scrabb_f", "CH3-Infirmary_Toolbox-close_f"},
         &kDummy,
         {"CATHCER_TAKE_SCARABEY"}},
        {"the toolbox open, the journal open",
         {L"USE_SIMBOL", L"OPEN_BOX", L"OPEN_BOOK"},
         {"CATCHER_MARY", "CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED", "InfirmaryMaryIdle_VAO",
          "CH3-Infirmary_medical-symvol_f", "CH3-Infirmary_Toolbox-open_f", "CH3-Infirmary_medical-saw_f",
          "CH3-Infirmary_open-book_f", "CH3-Infirmary_eagle1_f"},
         &kToolbox,
         {"CATHCER_TAKE_SAW", "CH3-Infirmary-Toolbox-medicalCU_medical-symvol_f",
          "CH3-Infirmary-Toolbox-medicalCU_box-up2_f"}},
        {"the journal open",
         {L"OPEN_BOOK"},
         {"CATCHER_MARY", "CATCHER_DUMMY", "CATCHER_MEDICAL", "CATCHER_DISEASED", "InfirmaryMaryIdle_VAO",
          "CH3-Infirmary_Toolbox-close_f", "CH3-Infirmary_open-book_f", "CH3-Infirmary_eagle1_f"},
         &kJournal,
         {"CATHCER_TAKE_SIMBOL", "CH3-Infirmary-Journal-of-diseasedCU_open-book_f",
          "CH3-Infirmary-Journal-of-diseasedCU_eagle1_o"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh story, so its flags are the only state the room rebuilds
        // from.
        FreshStory();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.look);
        // Mouse layer 0 shows that entering starts no step that holds the input.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        Open(*c.spot);
        EXPECT_EQ(SpotLook(*c.spot), c.spotLook);
        if (c.spot == &kMary) {
            // Only the first two cases open Mary. Without flags her crystal zone asks for work.
            // Once the bandage is given it offers the crystal.
            EXPECT_EQ(CrystalCursor(), c.flags.empty() ? kCursorWork : kCursorTake);
        }
        if (c.spot == &kDummy) {
            // With USE_HEARD set, the dummy's heart and cover are rebuilt at rest on their last
            // frame, not replayed.
            EXPECT_TRUE(OnLastFrame("InfirmaryDummysHeart_VAO"));
            EXPECT_TRUE(OnLastFrame("InfirmaryDummysCover_VAO"));
        }
        // Rebuilding writes no flag and marks no task. Tasks come only from clicks.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    }
}

TEST_F(InfirmaryTest, WithEveryFlagTrueEverySpotIsFinishedAndOff) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    Enter();
    // Only four room pictures remain. Mary, the scarab, the saw and the eagle symbol are all gone.
    EXPECT_EQ(Look(), (std::set<std::string>{"CH3-Infirmary_medical-dummy_f", "CH3-Infirmary_medical-symvol_f",
                                             "CH3-Infirmary_Toolbox-open_f", "CH3-Infirmary_open-book_f"}));
    for (const char *catcher : kCatchers)
        EXPECT_FALSE(Enabled(catcher)) << catcher;
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    // Flags alone do not raise the crystal counter. Only the taking click raises it.
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 0);
}

TEST_F(InfirmaryTest, EachZoneAnswersTheRightItemAnEmptyHandAndAnyOtherItem) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;  // the steps before
        const Spot *spot;
        const char *zone;
        const wchar_t *held;  // null: an empty hand
        const wchar_t *flag;  // written; null: none
        int task;             // 0: none
        int monolog;          // started; -1: none
        // This is the key expected in the message bar, where L"" means no remark.
        const wchar_t *remark;
        // When true, a bubble is expected instead of a remark.
        bool bubble;
        const wchar_t *given;  // null: nothing
    } cases[] = {
        {"the heart in the dummy", {}, &kDummy, "CATHCER_USE_HEART", L"CH3-MANEKEN-HEART", L"USE_HEARD", 285, -1,
         L"", false, nullptr},
        {"the dummy with an empty hand", {}, &kDummy, "CATHCER_USE_HEART", nullptr, nullptr, 0, -1,
         L"CH3_INFIRMARY_USE_MANEKEN_HEART", false, nullptr},
        {"the dummy with another item", {}, &kDummy, "CATHCER_USE_HEART", kOther, nullptr, 0, -1, L"", true, nullptr},
        {"the symbol on the toolbox", {}, &kToolbox, "CATHCER_USE_SIMBOL", L"CH3-MEDICAL-SYMBOL", L"USE_SIMBOL", 287,
         -1, L"", false, nullptr},
        {"the toolbox with an empty hand", {}, &kToolbox, "CATHCER_USE_SIMBOL", nullptr, nullptr, 0, -1,
         L"CH3_INFIRMARY_USE_MEDICAL_SYMBOL", false, nullptr},
        {"the toolbox with another item", {}, &kToolbox, "CATHCER_USE_SIMBOL", kOther, nullptr, 0, -1, L"", true,
         nullptr},
        {"Mary's first talk", {}, &kMary, "CATHCER_TALK_MARY", nullptr, L"FIRST_TALK_MARY", 282,
         CH3_Infirmary::kFirstTalkMonolog, L"", false, nullptr},
        {"Mary's talk with an item held", {}, &kMary, "CATHCER_TALK_MARY", kBandage, nullptr, 0, -1, L"", false,
         nullptr},
        {"the bandage for Mary", {L"FIRST_TALK_MARY"}, &kMary, kCrystalZone, kBandage, L"MARY_TALK_USE_BANDAGE", 283,
         CH3_Infirmary::kBandageMonolog, L"", false, nullptr},
        {"Mary waiting for the bandage", {L"FIRST_TALK_MARY"}, &kMary, kCrystalZone, nullptr, nullptr, 0,
         CH3_Infirmary::kWaitMonolog, L"", false, nullptr},
        {"Mary with another item", {L"FIRST_TALK_MARY"}, &kMary, kCrystalZone, kOther, nullptr, 0, -1, L"", false,
         nullptr},
        // Takings: an empty hand takes, any item held changes nothing.
        {"the crystal taken", {L"FIRST_TALK_MARY", L"MARY_TALK_USE_BANDAGE"}, &kMary, kCrystalZone, nullptr,
         L"TAKE_MARY", 284, -1, L"", false, kCrystal},
        {"the crystal with an item held", {L"FIRST_TALK_MARY", L"MARY_TALK_USE_BANDAGE"}, &kMary, kCrystalZone,
         kOther, nullptr, 0, -1, L"", false, nullptr},
        {"the scarab taken", {L"USE_HEARD"}, &kDummy, "CATHCER_TAKE_SCARABEY", nullptr, L"TAKE_SCARABEY", 286, -1,
         L"", false, L"CH3-SCARAB"},
        {"the scarab with an item held", {L"USE_HEARD"}, &kDummy, "CATHCER_TAKE_SCARABEY", kOther, nullptr, 0, -1,
         L"", false, nullptr},
        {"the box opened", {L"USE_SIMBOL"}, &kToolbox, "CATHCER_OPEN_BOX", nullptr, L"OPEN_BOX", 288, -1, L"", false,
         nullptr},
        {"the box with an item held", {L"USE_SIMBOL"}, &kToolbox, "CATHCER_OPEN_BOX", kOther, nullptr, 0, -1, L"",
         false, nullptr},
        {"the saw taken", {L"USE_SIMBOL", L"OPEN_BOX"}, &kToolbox, "CATHCER_TAKE_SAW", nullptr, L"TAKE_SAW", 289, -1,
         L"", false, L"CH3-MEDICAL-SAW"},
        {"the saw with an item held", {L"USE_SIMBOL", L"OPEN_BOX"}, &kToolbox, "CATHCER_TAKE_SAW", kOther, nullptr, 0,
         -1, L"", false, nullptr},
        {"the journal opened", {}, &kJournal, "CATHCER_OPEN_BOOK", nullptr, L"OPEN_BOOK", 290, -1, L"", false,
         nullptr},
        {"the journal with an item held", {}, &kJournal, "CATHCER_OPEN_BOOK", kOther, nullptr, 0, -1, L"", false,
         nullptr},
        {"the eagle symbol taken", {L"OPEN_BOOK"}, &kJournal, "CATHCER_TAKE_SIMBOL", nullptr, L"TAKE_SIMBOL", 291, -1,
         L"", false, L"CH3-EAGLE1"},
        {"the eagle symbol with an item held", {L"OPEN_BOOK"}, &kJournal, "CATHCER_TAKE_SIMBOL", kBandage, nullptr, 0,
         -1, L"", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        Open(*c.spot);
        // Cases with a null item click with an empty hand.
        if (c.held)
            Hold(c.held);
        ClickInCloseUp(c.zone);
        // Flags and tasks are written at the click, before any talk or animation has run.
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        if (c.flag)
            flags.insert(c.flag);
        EXPECT_EQ(Flags(), flags);
        // A case that writes no flag also marks no task.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.task ? std::set<int>{c.task} : std::set<int>{});
        EXPECT_EQ(MonologId(), c.monolog);
        if (c.bubble)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), c.remark);
        if (c.monolog >= 0)
            TalkThrough(c.monolog);
        StepDone();
        // The test waits for the bar to go idle so that the hand check below sees the final state.
        WaitForIdleBar();
        // Whatever the case, the hand is empty afterwards: the held item is either used up or
        // returned.
        EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
        if (c.held) {
            EXPECT_EQ(Has(c.held), !c.flag) << "the held item is used up by its step alone";
        }
        if (c.given)
            Receive(c.given);
        // The panel keeps the held item only when the step did not use it, plus any item given.
        // For "the crystal with an item held" that is 1 + 0 = 1, and for "the scarab taken" it is
        // 0 + 1 = 1.
        EXPECT_EQ(Panel().GetItems().size(), size_t((c.held && !c.flag ? 1 : 0) + (c.given ? 1 : 0)));
    }
}

TEST_F(InfirmaryTest, MaryStopsTalkingAtHerVoicesCueWhileHerTextWaitsForAClick) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *zone;
        const wchar_t *held;
        int monolog;
        float cue;  // seconds from the click
    } cases[] = {
        {"the first talk", {}, "CATHCER_TALK_MARY", nullptr, CH3_Infirmary::kFirstTalkMonolog, 21},
        {"the talk over the bandage", {L"FIRST_TALK_MARY"}, kCrystalZone, kBandage, CH3_Infirmary::kBandageMonolog,
         8},
        {"the wait for the bandage", {L"FIRST_TALK_MARY"}, kCrystalZone, nullptr, CH3_Infirmary::kWaitMonolog, 4},
    };
    const std::set<std::string> talking = {"InfirmaryMaryTalks_VAO"};
    const std::set<std::string> atRest = {"InfirmaryMaryIdleCU_VAO"};
    const std::vector<const char *> faces = {"InfirmaryMaryIdleCU_VAO", "InfirmaryMaryTalks_VAO"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        Open(kMary);
        if (c.held)
            Hold(c.held);
        ClickInCloseUp(c.zone);
        // Half a second before the cue Mary shows her talking face and the input is at layer 2.
        // For the first talk this check comes at 20.5 s.
        Seconds(c.cue - 0.5f);
        EXPECT_EQ(CloseUpLookOf({}, faces), talking);
        EXPECT_EQ(Scene().GetMouseLayer(), 2);
        // One second past the cue Mary is at rest, while the same monologue still runs and waits
        // for clicks.
        Seconds(1.5f);
        EXPECT_EQ(CloseUpLookOf({}, faces), atRest);
        EXPECT_EQ(MonologId(), c.monolog);
        TalkThrough(c.monolog);
        StepDone();
        // Clicking the talk through leaves Mary at rest.
        EXPECT_EQ(CloseUpLookOf({}, faces), atRest);
        if (c.monolog == CH3_Infirmary::kFirstTalkMonolog) {
            EXPECT_NE(JournalSystem::GetNoteState(29), JournalSystem::NoteAbsent);
        }
    }
}

TEST_F(InfirmaryTest, TheCrystalRaisesItsCounterByExactlyOneAndCannotBeTakenTwice) {
    // Starting from 0 and from 2 crystals shows that the counter is raised by one rather than set
    // to one.
    for (int before : {0, 2}) {
        SCOPED_TRACE(before);
        FreshStory();
        SetGameInt(kCrystalCount, before);  // crystals from the other sources
        SetFlags({L"FIRST_TALK_MARY", L"MARY_TALK_USE_BANDAGE"});
        Enter();
        Open(kMary);
        ClickInCloseUp(kCrystalZone);
        // The counter rises at the click, before the item is received.
        EXPECT_EQ(GetGameInt(kCrystalCount, 0), before + 1);
        Receive(kCrystal);
        StepDone();
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_MARY"));

        // The test leaves for another scene, runs 60 frames and comes back. Mary stays gone, the
        // counter is not raised again and the panel holds one crystal.
        SceneManager::ChangeScene("CH2-OuterSantAngelo", 0);
        mDriver.RunFrames(60);
        Enter();
        EXPECT_EQ(Look().count("CATCHER_MARY"), 0u);
        EXPECT_EQ(Look().count("InfirmaryMaryIdle_VAO"), 0u);
        EXPECT_EQ(GetGameInt(kCrystalCount, 0), before + 1);
        EXPECT_EQ(Panel().GetItemCount(kCrystal), 1);
    }
}

TEST_F(InfirmaryTest, LeavingDuringTheBandagesTalkKeepsItGivenAndMaryOffersTheCrystalOnReturn) {
    SetFlags({L"FIRST_TALK_MARY"});
    Enter();
    Open(kMary);
    Hold(kBandage);
    // The bandage talk is left after 1 s, before any of its lines are clicked.
    ClickInCloseUp(kCrystalZone);
    ASSERT_EQ(MonologId(), CH3_Infirmary::kBandageMonolog);
    Seconds(1);
    SceneManager::ChangeScene("CH2-OuterSantAngelo", 0);
    mDriver.RunFrames(60);
    Enter();
    // On return no step holds the input. The flag and task 283 alone are kept, and the bandage is
    // gone from the panel and the hand.
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Flag(L"MARY_TALK_USE_BANDAGE"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{283});
    WaitForIdleBar();
    EXPECT_FALSE(Has(kBandage));
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_TRUE(Shown("InfirmaryMaryGive_VAO"));
    Open(kMary);
    // Mary's close-up offers the crystal at once, with the stone shown but not playing.
    EXPECT_EQ(SpotLook(kMary), (std::set<std::string>{kCrystalZone, "InfirmaryMaryIdleCU_VAO",
                                                      "InfirmaryMaryStone_VAO", "InfirmaryMaryGiveCU_VAO"}));
    EXPECT_EQ(CrystalCursor(), kCursorTake);
    VertexAnimObj *stone = CloseUp()->GetVertexAnim("InfirmaryMaryStone_VAO");
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->IsPlaying());
}

namespace {

// The room with the animations of the dummy's close-up and Mary's stone gone from the descriptions.
class InfirmaryWithoutAnimationsTest : public InfirmaryTest {
protected:
    // The lookups of the missing animations report them; nothing else may fail.
    InfirmaryWithoutAnimationsTest() : InfirmaryTest({"no sound", "can't"}) {}

    // The base SetUp runs first. If it fails fatally, no data file is changed.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InfirmaryTest::SetUp());
        // The dummy's pattern removes every self-closing VertexAnimObj element. Mary's removes
        // only the element with the stone's id.
        struct Removal {
            const char *closeUp, *pattern;
        } removals[] = {{kDummyCU, R"(\s*<VertexAnimObj [^>]*/>)"},
                        {kMaryCU, R"(\s*<VertexAnimObj id="InfirmaryMaryStone_VAO"[^>]*/>)"}};
        for (const Removal &removal : removals) {
            const std::string path =
                std::string("Res/Scenes/CH3-Infirmary/closeups/") + removal.closeUp + "/scene_base.xml";
            const std::string text = ReadDataFile(path);
            // The file must exist, and the pattern must have matched. Otherwise the test would run
            // on the unchanged room.
            ASSERT_FALSE(text.empty()) << path;
            const std::string without = std::regex_replace(text, std::regex(removal.pattern), "");
            ASSERT_NE(without, text) << path;
            // The files are rewritten in SetUp, before the test body enters the room and loads its
            // close-ups.
            ReplaceDataFile(path, without);
        }
    }
};

}  // namespace

TEST_F(InfirmaryWithoutAnimationsTest, EachStepWaitingOnAMissingAnimationEndsAtOnceWithALogLine) {
    const char kLine[] = "cannot play; its step ends at once";
    // The dummy: neither the heart's nor the cover's animation; the scarab is ready at once.
    Enter();
    Open(kDummy);
    Hold(L"CH3-MANEKEN-HEART");
    // Log lines are counted before the click, so only lines written by this step are counted.
    int before = LogLinesWith(kLine);
    ClickInCloseUp("CATHCER_USE_HEART");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // Two new lines appear, one for the heart's animation and one for the cover's. The input
    // returns at once, the flag is set and the scarab can be taken.
    EXPECT_EQ(LogLinesWith(kLine), before + 2);
    EXPECT_TRUE(Flag(L"USE_HEARD"));
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_SCARABEY"));
    CloseCloseUp();

    // Mary: no stone after the bandage's talk; she holds out the crystal at once.
    SetFlag(L"FIRST_TALK_MARY");
    Open(kMary);
    Hold(kBandage);
    ClickInCloseUp(kCrystalZone);
    before = LogLinesWith(kLine);
    TalkThrough(CH3_Infirmary::kBandageMonolog);
    // The missing stone's line must appear within 2 s of the talk ending.
    EXPECT_TRUE(RunUntil([&] { return LogLinesWith(kLine) == before + 1; }, 2));
    StepDone();
    // No stone picture is shown, and the crystal zone offers the crystal all the same.
    EXPECT_EQ(SpotLook(kMary), (std::set<std::string>{kCrystalZone, "InfirmaryMaryIdleCU_VAO",
                                                      "InfirmaryMaryGiveCU_VAO"}));
    EXPECT_EQ(CrystalCursor(), kCursorTake);
}

}  // namespace InfirmaryTests
