// The Borghese gardens played in the game over the generated tree: the story in its order with the tasks and the
// items it gives, the gardens rebuilt from their flags at their checkpoints and with every flag set, each zone's
// answer to the right item, an empty hand and a wrong one, the symbols' timed refresh, the saw and the stoat that
// write nothing before their ends, the pine's one marker a visit that the wreath rides on, the hidden-object
// scene's completion read on every entry, and the steps whose animation or movie is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/chapter3/CH3_Borghese_gardens.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace BorgheseGardensTests {

using namespace Vesk;

namespace {

// The main scene and its four close-ups, as passed to Enter and OpenCloseUp.
const char kGardens[] = "CH3-Borghese-gardens";
const char kBush[] = "CH3-Borghese-gardens-acute-bushCU";
const char kPine[] = "CH3-Borghese-gardens-Italian-pineCU";
const char kNightingale[] = "CH3-Borghese-gardens-nightingaleCU";
const char kCart[] = "CH3-Borghese-gardens-WoodenCartCU";
// Game int that marks the hunt complete; only the value 1 closes it, as the completion test shows.
const wchar_t kHoComplete[] = L"CH3-Borghese-gardensHO_complete_no_object_name";
// Message key expected when any item is used on a zone that gives instead of takes.
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// DoneTasks(kFirstTask, kLastTask) covers both ends: task 317 is added to an expected set that is
// compared against it.
constexpr int kFirstTask = 309, kLastTask = 317;

// The eight scene flags the gardens are rebuilt from; Flags() reports which of them are set.
const wchar_t *const kAllFlags[] = {L"Pm_SawUsed",    L"Pm_BirdSymbolTaked", L"Pm_GrapeSymbolUsed",
                                    L"Pm_MedicalSymbolTaked", L"Pm_PigeonUsed", L"Pm_CrowbarTaked",
                                    L"Pm_HandleTaked", L"Pm_StoatUsed"};

// Log fragments handed to the LocationTest base; the fixture without animations narrows them to
// two.
const std::vector<const char *> kReports = {"has no object", "not found", "missing", "MessageBox", "rror",
                                            "cannot", "can't", "Can't", "no sound", "has no picture"};

// The catchers and pictures that Look() collects; the expected sets below name only those
// currently taking clicks or shown.
const std::vector<const char *> kCatchers = {"CATCHER_BUSH_CU", "CATCHER_PINE_CU", "CATCHER_NIGHTINGALE_CU",
                                             "CATCHER_CART_CU", "CATCHER_HO"};
const std::vector<const char *> kPictures = {
    "CH3-Borghese-gardens_bush-full_f",          "CH3-Borghese-gardens_bush-cutted_f",
    "CH3-Borghese-gardens_bush-empty_f",         "CH3-Borghese-gardens_CH3-CEASAR-WREATH_f",
    "CH3-Borghese-gardens_CH3-GRAPE-SYMBOL_f",   "CH3-Borghese-gardens_CH3-MEDICAL-SYMBOL1_f",
    "CH3-Borghese-gardens_CH3-MEDICAL-SYMBOL2_f", "CH3-Borghese-gardens_open-box_f",
    "CH3-Borghese-gardens_CH3-DOVE-SYMBOL_f",    "CH3-Borghese-gardens_CH3-CROWBAR_f",
    "CH3-Borghese-gardens_CH3-FLAGPOLE-HANDLE_f"};

// A close-up with the main-scene catcher that opens it and what a restore compares in it.
struct Spot {
    // The catcher that opens the close-up, the close-up's id, and the close-up's catchers and
    // pictures that a restore check compares.
    const char *mCatcher, *mCloseUp;
    std::vector<const char *> mCatchers, mPictures;
};
const Spot kBushSpot = {"CATCHER_BUSH_CU", kBush, {"CATHCER_USE_SAW", "CATHCER_TAKE_BIRD_SYMBOL"},
                        {"CH3-Borghese-gardens-acute-bushCU_eagle2_o", "GardenBushIdle_VAO"}};
const Spot kPineSpot = {"CATCHER_PINE_CU", kPine, {"CATHCER_USE_STOAT"},
                        {"CH3-Borghese-gardens-Italian-pineCU_CH3-CEASAR-WREATH_o", "stoat_VAO"}};
const Spot kNightingaleSpot = {"CATCHER_NIGHTINGALE_CU", kNightingale,
                               {"CATHCER_USE_GRAPE_SYMBOL", "CATHCER_TAKE_MEDICAL_SYMBOL"},
                               {"CH3-Borghese-gardens-nightingaleCU_CH3-GRAPE-SYMBOL_f",
                                "CH3-Borghese-gardens-nightingaleCU_CH3-MEDICAL-SYMBOL_a",
                                "CH3-Borghese-gardens-nightingaleCU_CH3-MEDICAL-SYMBOL-end_o"}};
const Spot kCartSpot = {"CATCHER_CART_CU", kCart,
                        {"CATHCER_USE_PIGEON_SYMBOL", "CATHCER_TAKE_CROWBAR", "CATHCER_TAKE_HANDLE"},
                        {"CH3-Borghese-gardens-WoodenCartCU_open_f", "CH3-Borghese-gardens-WoodenCartCU_CH3-DOVE-SYMBOL_f",
                         "CH3-Borghese-gardens-WoodenCartCU_CH3-CROWBAR_o",
                         "CH3-Borghese-gardens-WoodenCartCU_CH3-FLAGPOLE-HANDLE_o",
                         "CH3-Borghese-gardens-WoodenCartCU_CH3-FLAGPOLE-HANDLE_s"}};

class BorgheseGardensTest : public Location::LocationTest<CH3_Borghese_gardens> {
protected:
    // Runs the gardens location with the given log fragments, kReports by default.
    explicit BorgheseGardensTest(std::vector<const char *> reports = kReports)
        : LocationTest(kGardens, std::move(reports)) {}

    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The spot's close-up opened, looked at and closed; empty when its catcher no longer opens it.
    std::set<std::string> SpotLook(const Spot &spot) {
        // A catcher that no longer takes clicks gives an empty set, so a finished spot compares
        // equal before and after re-entry without being opened.
        if (!Takes(spot.mCatcher))
            return {};
        OpenCloseUp(spot.mCatcher, spot.mCloseUp);
        std::set<std::string> look = CloseUpLookOf(spot.mCatchers, spot.mPictures);
        CloseCloseUp();
        return look;
    }
    // Until the scene takes clicks again and the bar is at rest; no step may hold the input longer than 10 s.
    void Settle() {
        // Fails the expectation if, within 10 s, the scene has not given input back or the panel
        // is not idle.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0 && Panel().IsIdle(); }, 10));
        // Runs further frames after settling, before the next check.
        mDriver.RunFrames(40, 10, false);
    }
    // Holds the item and clicks the zone in the open close-up; the close-up must already be open.
    void Use(const std::wstring &item, const std::string &catcher) {
        Hold(item);
        ClickInCloseUp(catcher);
        Settle();
    }
    // Clicks a giving zone and receives what it hands over.
    void Take(const std::string &catcher, const std::wstring &item) {
        ClickInCloseUp(catcher);
        Receive(item);
        Settle();
    }

    // The story's steps, each from the scene and back to it.
    void CutBush() {
        // Leaves the bush close-up open, which TakeEagle relies on.
        OpenCloseUp("CATCHER_BUSH_CU", kBush);
        Use(L"CH3-MEDICAL-SAW", "CATHCER_USE_SAW");
    }
    // Opens no close-up of its own; call it while the bush close-up is open.
    void TakeEagle() { Take("CATHCER_TAKE_BIRD_SYMBOL", L"CH3-EAGLE2"); }
    void FeedNightingale() {
        // Also leaves the close-up open, for taking the medical symbol straight after.
        OpenCloseUp("CATCHER_NIGHTINGALE_CU", kNightingale);
        Use(L"CH3-GRAPE-SYMBOL", "CATHCER_USE_GRAPE_SYMBOL");
    }
    void OpenCart() {
        OpenCloseUp("CATCHER_CART_CU", kCart);
        Use(L"CH3-DOVE-SYMBOL", "CATHCER_USE_PIGEON_SYMBOL");
    }
    void SendStoat() {
        OpenCloseUp("CATCHER_PINE_CU", kPine);
        // The stoat is used and the wreath it fetches is received; the story test then expects the
        // stoat still in the inventory.
        Use(L"CH1-STOAT", "CATHCER_USE_STOAT");
        Receive(L"CH3-CEASAR-WREATH");
        Settle();
    }

    VertexAnimObj *Pine() { return Scene().GetVertexAnim("GardensPineIdle_VAO"); }
    // Counts the pine's markers with id -210, the one the wreath hangs from; the pine test expects
    // exactly one.
    int WreathMarkers() {
        int count = 0;
        for (const VertexAnimObj::Marker *marker : Pine()->GetMarkers())
            count += marker->GetId() == -210;
        return count;
    }
};

}  // namespace

TEST_F(BorgheseGardensTest, TheStoryInItsOrderMarksTasks309To316AndTheHuntOnEveryEntryAfterIt) {
    Enter();
    // On entry each catcher takes clicks, and the full bush, the wreath and the second medical
    // symbol show.
    EXPECT_EQ(Look(), std::set<std::string>({"CATCHER_BUSH_CU", "CATCHER_PINE_CU", "CATCHER_NIGHTINGALE_CU",
                                             "CATCHER_CART_CU", "CATCHER_HO", "CH3-Borghese-gardens_bush-full_f",
                                             "CH3-Borghese-gardens_CH3-CEASAR-WREATH_f",
                                             "CH3-Borghese-gardens_CH3-MEDICAL-SYMBOL2_f"}));
    CutBush();
    // The saw is used up.
    EXPECT_FALSE(Has(L"CH3-MEDICAL-SAW"));
    TakeEagle();
    // Taking the eagle, the bush's last step, closes the close-up.
    EXPECT_EQ(CloseUp(), nullptr);

    FeedNightingale();
    EXPECT_FALSE(Has(L"CH3-GRAPE-SYMBOL"));
    Take("CATHCER_TAKE_MEDICAL_SYMBOL", L"CH3-MEDICAL-SYMBOL");
    EXPECT_EQ(CloseUp(), nullptr);

    OpenCart();
    EXPECT_FALSE(Has(L"CH3-DOVE-SYMBOL"));
    Take("CATHCER_TAKE_HANDLE", L"CH3-FLAGPOLE-HANDLE");
    // After the handle the crowbar remains, so the cart's close-up stays open until the crowbar is
    // taken.
    EXPECT_NE(CloseUp(), nullptr);
    Take("CATHCER_TAKE_CROWBAR", L"CH3-CROWBAR");
    EXPECT_EQ(CloseUp(), nullptr);

    SendStoat();
    EXPECT_EQ(CloseUp(), nullptr);
    // The stoat is back in the inventory after its use.
    EXPECT_TRUE(Has(L"CH1-STOAT"));

    std::set<int> story;
    // Tasks 309 through 316; task 317 waits for the hunt.
    for (int id = kFirstTask; id < kLastTask; ++id)
        story.insert(id);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), story);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    for (const wchar_t *item : {L"CH3-EAGLE2", L"CH3-MEDICAL-SYMBOL", L"CH3-CROWBAR", L"CH3-FLAGPOLE-HANDLE",
                                L"CH3-CEASAR-WREATH"})
        EXPECT_TRUE(Has(item)) << NarrowString(item);
    // Only the hunt's catcher is left, with the emptied bush, the placed grape and dove symbols
    // and the open box.
    EXPECT_EQ(Look(), std::set<std::string>({"CATCHER_HO", "CH3-Borghese-gardens_bush-empty_f",
                                             "CH3-Borghese-gardens_CH3-GRAPE-SYMBOL_f",
                                             "CH3-Borghese-gardens_open-box_f",
                                             "CH3-Borghese-gardens_CH3-DOVE-SYMBOL_f"}));

    // Back from the completed hunt, and every entry after it.
    SetGameInt(kHoComplete, 1);
    // The completion written as 1 adds task 317 to the expected set.
    story.insert(kLastTask);
    // Two entries, to show the completion is read on each entry and not only once.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        Enter();
        // The hunt's catcher is closed once the hunt is complete.
        EXPECT_FALSE(Takes("CATCHER_HO"));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), story);
    }
}

TEST_F(BorgheseGardensTest, TheHuntsCompletionIsReadOnEntryAndOnlyFromOne) {
    struct Case {
        int mComplete;
        bool mOpen;
    };
    // Only 1 closes the hunt and marks task 317; 0 and 2 both leave it open.
    for (const Case &c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.mComplete);
        // Each value starts from a cleared profile.
        Profile::Instance().Clear(true);
        SetGameInt(kHoComplete, c.mComplete);
        Enter();
        EXPECT_EQ(Takes("CATCHER_HO"), c.mOpen);
        EXPECT_EQ(Done(kLastTask), !c.mOpen);
    }
}

TEST_F(BorgheseGardensTest, EachCheckpointLooksTheSameAfterLeavingAndComingBack) {
    struct Checkpoint {
        const char *mName;
        std::function<void()> mPlay;
    };
    // The checkpoints run in order, each building on what the previous one left, and each later
    // one first closes any close-up that is open.
    const Checkpoint kCheckpoints[] = {
        {"bush cut, eagle still in it", [&] { CutBush(); }},
        {"grape symbol on the nightingale", [&] {
             CloseCloseUp();
             FeedNightingale();
         }},
        {"cart open, its handle taken", [&] {
             CloseCloseUp();
             OpenCart();
             Take("CATHCER_TAKE_HANDLE", L"CH3-FLAGPOLE-HANDLE");
         }},
        {"eagle, medical symbol and wreath taken", [&] {
             CloseCloseUp();
             OpenCloseUp("CATCHER_BUSH_CU", kBush);
             TakeEagle();
             OpenCloseUp("CATCHER_NIGHTINGALE_CU", kNightingale);
             Take("CATHCER_TAKE_MEDICAL_SYMBOL", L"CH3-MEDICAL-SYMBOL");
             SendStoat();
         }},
    };
    // The four spots whose close-ups are compared at each checkpoint.
    const Spot *const kSpots[] = {&kBushSpot, &kPineSpot, &kNightingaleSpot, &kCartSpot};
    Enter();
    for (const Checkpoint &checkpoint : kCheckpoints) {
        SCOPED_TRACE(checkpoint.mName);
        checkpoint.mPlay();
        CloseCloseUp();
        // The main scene and each close-up are recorded before leaving, and the same views must
        // come back after Enter rebuilds them from the flags.
        const std::set<std::string> look = Look();
        std::vector<std::set<std::string>> spotLooks;
        for (const Spot *spot : kSpots)
            spotLooks.push_back(SpotLook(*spot));
        Enter();
        EXPECT_EQ(Look(), look);
        for (size_t i = 0; i < std::size(kSpots); ++i) {
            SCOPED_TRACE(kSpots[i]->mCloseUp);
            EXPECT_EQ(SpotLook(*kSpots[i]), spotLooks[i]);
        }
    }
    // The last checkpoint as the flags alone give it.
    EXPECT_EQ(Look(), std::set<std::string>({"CATCHER_CART_CU", "CATCHER_HO", "CH3-Borghese-gardens_bush-empty_f",
                                             "CH3-Borghese-gardens_CH3-GRAPE-SYMBOL_f",
                                             "CH3-Borghese-gardens_open-box_f",
                                             "CH3-Borghese-gardens_CH3-DOVE-SYMBOL_f",
                                             "CH3-Borghese-gardens_CH3-CROWBAR_f"}));
    // The crowbar is still in the cart, so its catcher and picture remain in the close-up.
    EXPECT_EQ(SpotLook(kCartSpot), std::set<std::string>({"CATHCER_TAKE_CROWBAR",
                                                          "CH3-Borghese-gardens-WoodenCartCU_open_f",
                                                          "CH3-Borghese-gardens-WoodenCartCU_CH3-DOVE-SYMBOL_f",
                                                          "CH3-Borghese-gardens-WoodenCartCU_CH3-CROWBAR_o"}));
}

TEST_F(BorgheseGardensTest, AProfileWithEveryFlagSetBuildsTheFinishedGardens) {
    // Flags only, with no story played and no tasks written.
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(Look(), std::set<std::string>({"CH3-Borghese-gardens_bush-empty_f",
                                             "CH3-Borghese-gardens_CH3-GRAPE-SYMBOL_f",
                                             "CH3-Borghese-gardens_open-box_f",
                                             "CH3-Borghese-gardens_CH3-DOVE-SYMBOL_f"}));
    // Only the hunt's task 317 is marked; flags set directly record none of 309 to 316.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>({kLastTask}));
}

TEST_F(BorgheseGardensTest, AFinishedSpotsCloseUpOpenedAnywayClosesAtOnce) {
    struct Case {
        const Spot *mSpot;
        std::vector<const wchar_t *> mFlags;
    };
    const Case kCases[] = {
        {&kBushSpot, {L"Pm_SawUsed", L"Pm_BirdSymbolTaked"}},
        {&kPineSpot, {L"Pm_StoatUsed"}},
        {&kNightingaleSpot, {L"Pm_GrapeSymbolUsed", L"Pm_MedicalSymbolTaked"}},
        {&kCartSpot, {L"Pm_PigeonUsed", L"Pm_CrowbarTaked", L"Pm_HandleTaked"}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mSpot->mCloseUp);
        Profile::Instance().Clear(true);
        SetFlags(c.mFlags);
        Enter();
        // A finished spot's catcher refuses clicks.
        EXPECT_FALSE(Takes(c.mSpot->mCatcher));
        MotionCatcher *catcher = Scene().GetCatcher(c.mSpot->mCatcher);
        ASSERT_NE(catcher, nullptr);
        // Forced on here to reach the close-up anyway.
        catcher->Enable();
        ClickObj(catcher);
        Seconds(1);
        // One second later no close-up stays open, input is back and the catcher is disabled
        // again.
        EXPECT_EQ(CloseUp(), nullptr);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_FALSE(Takes(c.mSpot->mCatcher));
    }
}

TEST_F(BorgheseGardensTest, EachZoneAnswersTheRightItemAnEmptyHandAndAnyOtherItem) {
    struct Case {
        const Spot *mSpot;
        const char *mZone;
        std::vector<const wchar_t *> mFlags;
        const wchar_t *mRight;   // the item the zone takes; null for a zone that gives
        const wchar_t *mRemark;  // an empty hand's remark on a zone that takes
        const wchar_t *mFlag;    // set by the right item, or by an empty hand on a zone that gives
        const wchar_t *mGiven;   // null: nothing
        // The one task the right action must mark.
        int mTask;
    };
    const Case kCases[] = {
        {&kBushSpot, "CATHCER_USE_SAW", {}, L"CH3-MEDICAL-SAW", L"BB_CH3_BORGHESE_GARDENS_USE_SAW", L"Pm_SawUsed",
         nullptr, 309},
        {&kBushSpot, "CATHCER_TAKE_BIRD_SYMBOL", {L"Pm_SawUsed"}, nullptr, nullptr, L"Pm_BirdSymbolTaked",
         L"CH3-EAGLE2", 310},
        {&kNightingaleSpot, "CATHCER_USE_GRAPE_SYMBOL", {}, L"CH3-GRAPE-SYMBOL",
         L"BB_CH3_BORGHESE_GARDENS_USE_GRAPE_SYMBOL", L"Pm_GrapeSymbolUsed", nullptr, 311},
        {&kNightingaleSpot, "CATHCER_TAKE_MEDICAL_SYMBOL", {L"Pm_GrapeSymbolUsed"}, nullptr, nullptr,
         L"Pm_MedicalSymbolTaked", L"CH3-MEDICAL-SYMBOL", 312},
        {&kCartSpot, "CATHCER_USE_PIGEON_SYMBOL", {}, L"CH3-DOVE-SYMBOL", L"BB_CH3_BORGHESE_GARDENS_USE_PIGEON_SYMBOL",
         L"Pm_PigeonUsed", nullptr, 313},
        {&kCartSpot, "CATHCER_TAKE_CROWBAR", {L"Pm_PigeonUsed"}, nullptr, nullptr, L"Pm_CrowbarTaked",
         L"CH3-CROWBAR", 314},
        {&kCartSpot, "CATHCER_TAKE_HANDLE", {L"Pm_PigeonUsed"}, nullptr, nullptr, L"Pm_HandleTaked",
         L"CH3-FLAGPOLE-HANDLE", 315},
        {&kPineSpot, "CATHCER_USE_STOAT", {}, L"CH1-STOAT", L"BB_CH3_BORGHESE_GARDENS_USE_STOAT", L"Pm_StoatUsed",
         L"CH3-CEASAR-WREATH", 316},
    };
    // An item that no zone here takes, used as the wrong one.
    const std::wstring kOther = L"CH3-GRAPE-DRAWING";
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mZone);
        const std::set<std::wstring> before(c.mFlags.begin(), c.mFlags.end());
        // Each phase starts from a cleared profile with the case's preset flags, entered, with the
        // spot's close-up open.
        const auto start = [&] {
            Profile::Instance().Clear(true);
            SetFlags(c.mFlags);
            Enter();
            OpenCloseUp(c.mSpot->mCatcher, c.mSpot->mCloseUp);
        };

        // Another item: nothing is used or written, and the item stays the player's.
        start();
        Hold(kOther);
        ClickInCloseUp(c.mZone);
        Seconds(0.3f);
        // A taking zone answers the wrong item with a bubble; a giving zone answers it with the
        // item-on-item message.
        if (c.mRight)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), kItemOnItem);
        Settle();
        // The wrong item returns to the inventory, and no flag or task has been written.
        PutBack();
        EXPECT_TRUE(Has(kOther));
        EXPECT_EQ(Flags(), before);
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());

        // An empty hand.
        start();
        // Empty-handed click on the zone.
        ClickInCloseUp(c.mZone);
        if (c.mRight) {
            // Only the saw's zone plays the branch sound on an empty-handed click.
            EXPECT_EQ(IsSfxPlaying("CH3-Borghese-gardens/click_branch"), c.mZone == std::string("CATHCER_USE_SAW"));
            Seconds(0.3f);
            // A taking zone gives its own remark without writing its flag, and the right item is
            // used after it.
            EXPECT_EQ(Message(), c.mRemark);
            EXPECT_EQ(Flags(), before);
            // The right item.
            Use(c.mRight, c.mZone);
        } else {
            // A giving zone hands over its item on an empty-handed click.
            Settle();
        }
        // Exactly the case's flag is added, and exactly its task is marked.
        std::set<std::wstring> after = before;
        after.insert(c.mFlag);
        EXPECT_EQ(Flags(), after);
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>({c.mTask}));
        if (c.mGiven)
            Receive(c.mGiven);
        // Only the stoat comes back from its use.
        if (c.mRight) {
            // Of the used items only the stoat comes back.
            EXPECT_EQ(Has(c.mRight), c.mRight == std::wstring(L"CH1-STOAT"));
        }
        // Each case must end with input given back.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(BorgheseGardensTest, ASymbolWritesItsFlagAtOnceItsCloseUpFollowsASecondLaterAndInputHalfASecondAfter) {
    struct Case {
        const Spot *mSpot;
        const wchar_t *mSymbol;
        const char *mZone, *mNext;  // the zone the refresh arms
        const wchar_t *mFlag;
    };
    const Case kCases[] = {
        {&kNightingaleSpot, L"CH3-GRAPE-SYMBOL", "CATHCER_USE_GRAPE_SYMBOL", "CATHCER_TAKE_MEDICAL_SYMBOL",
         L"Pm_GrapeSymbolUsed"},
        {&kCartSpot, L"CH3-DOVE-SYMBOL", "CATHCER_USE_PIGEON_SYMBOL", "CATHCER_TAKE_CROWBAR", L"Pm_PigeonUsed"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mZone);
        Profile::Instance().Clear(true);
        Enter();
        OpenCloseUp(c.mSpot->mCatcher, c.mSpot->mCloseUp);
        Hold(c.mSymbol);
        ClickInCloseUp(c.mZone);
        // The flag is written at the click itself.
        EXPECT_TRUE(Flag(c.mFlag));
        // At 0.85 s the next zone is not yet enabled; at 1.15 s, past the one-second refresh, it
        // is.
        Seconds(0.85f);
        EXPECT_FALSE(CloseUpEnabled(c.mNext));
        Seconds(0.3f);
        EXPECT_TRUE(CloseUpEnabled(c.mNext));
        // StepDone is given 1.5 s; after it, the next zone takes clicks.
        ASSERT_NO_FATAL_FAILURE(StepDone(1.5f));
        EXPECT_TRUE(CloseUpTakes(c.mNext));
    }
}

TEST_F(BorgheseGardensTest, LeavingBeforeTheCutOrTheStoatsMovieEndsKeepsTheItemAndTheSpotAsItWas) {
    struct Case {
        const Spot *mSpot;
        const wchar_t *mItem;
        const char *mZone, *mPicture;  // the main-scene picture that still shows
        const wchar_t *mFlag;
    };
    const Case kCases[] = {
        {&kBushSpot, L"CH3-MEDICAL-SAW", "CATHCER_USE_SAW", "CH3-Borghese-gardens_bush-full_f", L"Pm_SawUsed"},
        {&kPineSpot, L"CH1-STOAT", "CATHCER_USE_STOAT", "CH3-Borghese-gardens_CH3-CEASAR-WREATH_f",
         L"Pm_StoatUsed"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mZone);
        Profile::Instance().Clear(true);
        Enter();
        OpenCloseUp(c.mSpot->mCatcher, c.mSpot->mCloseUp);
        Hold(c.mItem);
        ClickInCloseUp(c.mZone);
        Seconds(0.2f);
        // 0.2 s in, input is held, and neither the flag nor any task is written yet.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_FALSE(Flag(c.mFlag));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        // Leaving and re-entering in the middle of the step.
        Enter();
        // Input is back, the flag is still false, the main-scene picture still shows and the
        // spot's catcher still opens the close-up.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_FALSE(Flag(c.mFlag));
        EXPECT_TRUE(Shown(c.mPicture));
        EXPECT_TRUE(Takes(c.mSpot->mCatcher));
        // Put back, the item must still be in the inventory.
        PutBack();
        EXPECT_TRUE(Has(c.mItem));
    }
}

TEST_F(BorgheseGardensTest, ThePineGetsOneMarkerAVisitAndTheWreathRidesOnItFromWhereItHangs) {
    Enter();
    BaseGameObj *wreath = Object("CH3-Borghese-gardens_CH3-CEASAR-WREATH_f");
    ASSERT_NE(wreath, nullptr);
    // Where the scene description hangs the wreath, not where the marker is.
    const float x = 556, y = 180;  // where the description hangs it, off the marker
    // Each opening of the pine's close-up refreshes it.
    for (int opening = 0; opening < 3; ++opening) {
        // Three openings of the close-up must still leave a single marker.
        OpenCloseUp("CATCHER_PINE_CU", kPine);
        CloseCloseUp();
    }
    EXPECT_EQ(WreathMarkers(), 1);
    // Within three seconds the wreath must be attached to a parent.
    ASSERT_TRUE(RunUntil([&] { return wreath->GetParent() != nullptr; }, 3));
    auto *marker = dynamic_cast<VertexAnimObj::Marker *>(wreath->GetParent());
    ASSERT_NE(marker, nullptr);
    // That parent must be the pine's -210 marker.
    EXPECT_EQ(marker->GetId(), -210);
    EXPECT_EQ(marker->GetOwner(), Pine());
    // Round and round the loop it stays on the one marker, off its place by no more than the pine's own sway.
    for (int look = 0; look < 10; ++look) {
        // Ten looks 0.45 s apart, 4.5 s in all. At each one the wreath must stay on the same
        // marker and within 10 of its place.
        Seconds(0.45f);
        EXPECT_EQ(wreath->GetParent(), marker);
        EXPECT_NEAR(wreath->GetX(), x, 10);
        EXPECT_NEAR(wreath->GetY(), y, 10);
    }
    EXPECT_EQ(WreathMarkers(), 1);

    // Re-entering must still leave a single marker.
    Enter();
    EXPECT_EQ(WreathMarkers(), 1);
}

namespace {

// The gardens with the bush's cut and the stoat's movie gone from their close-ups' descriptions.
class BorgheseGardensWithoutAnimationsTest : public BorgheseGardensTest {
protected:
    // The lookups of the missing ones report them; nothing else may fail.
    BorgheseGardensWithoutAnimationsTest() : BorgheseGardensTest({"no sound", "can't"}) {}

    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE stops SetUp when the base setup fails, before any data file is
        // changed.
        ASSERT_NO_FATAL_FAILURE(BorgheseGardensTest::SetUp());
        // Each pattern removes one self-closing element with the given id, together with the
        // whitespace before it, from the close-up's scene description.
        const struct {
            const char *mCloseUp, *mPattern;
        } kCuts[] = {{kBush, R"(\s*<VertexAnimObj id="GardenBushCut_VAO"[^>]*/>)"},
                     {kPine, R"(\s*<MovieObj id="STOAT_MOV"[^>]*/>)"}};
        for (const auto &cut : kCuts) {
            const std::string path =
                std::string("Res/Scenes/CH3-Borghese-gardens/closeups/") + cut.mCloseUp + "/scene_base.xml";
            const std::string text = ReadDataFile(path);
            // A missing or empty description fails here.
            ASSERT_FALSE(text.empty()) << path;
            const std::string without = std::regex_replace(text, std::regex(cut.mPattern), "");
            // The pattern must match; otherwise the test would run with the animation still in
            // place.
            ASSERT_NE(without, text) << path;
            // Writes the trimmed description back over the data file.
            ReplaceDataFile(path, without);
        }
    }
};

}  // namespace

TEST_F(BorgheseGardensWithoutAnimationsTest, TheSawAndTheStoatEndTheirStepsAtOnceWithALogLine) {
    struct Case {
        const Spot *mSpot;
        const wchar_t *mItem;
        const char *mZone;
        const wchar_t *mFlag;
        int mTask;
        bool mItemBack;
    };
    const Case kCases[] = {
        {&kBushSpot, L"CH3-MEDICAL-SAW", "CATHCER_USE_SAW", L"Pm_SawUsed", 309, false},
        {&kPineSpot, L"CH1-STOAT", "CATHCER_USE_STOAT", L"Pm_StoatUsed", 316, true},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mZone);
        Profile::Instance().Clear(true);
        Enter();
        OpenCloseUp(c.mSpot->mCatcher, c.mSpot->mCloseUp);
        Hold(c.mItem);
        // The log count before the click, so exactly one new line is expected afterwards.
        const int before = LogLinesWith("cannot play; its step ends at once");
        ClickInCloseUp(c.mZone);
        // Input is never taken: the flag is written and the task marked at the click itself.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_TRUE(Flag(c.mFlag));
        EXPECT_EQ(LogLinesWith("cannot play; its step ends at once"), before + 1);
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>({c.mTask}));
        Settle();
        // The saw is used up and the stoat comes back, as each case's mItemBack states.
        EXPECT_EQ(Has(c.mItem), c.mItemBack);
    }
}

}  // namespace BorgheseGardensTests
