// Where the hint points for a task whose row gives no point: at the centre of what the task names in its scene's
// description and in its close-ups', and at the middle where it names nothing there; and, while the scene says the
// task's object is not live, at what leads to it.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GuidanceFixture.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/TaskObjectTable.h"
#include "game/scenes/ObjectDesc.h"
#include "game/scenes/XmlScene.h"

namespace HintPointTests {

using namespace Vesk;

namespace {

// Wraps the given elements in a SceneContent root so ReadSceneText can parse a bare fragment, with
// "fixture" as the source name; the records come back in document order and are copied from the
// list into the vector PlaceTasks takes.
std::vector<ObjectDesc> Read(const std::string &objects) {
    std::list<ObjectDesc> records;
    XmlScene::ReadSceneText("<SceneContent>" + objects + "</SceneContent>", "fixture", records);
    return {records.begin(), records.end()};
}

// The scene has a 1280 by 768 background centred at 640 384, the point the cases expect where a
// task names nothing, and two close-up hot-spots: corpse at 300 500 and table at 900 450.
const char kWorkshop[] =
    R"(<Image id="CH1-Jewelry-Workshop_background_f" image="BG" pos="640 384" size="1280 768"/>
       <CatcherCloseUp id="CH1-Jewelry-Workshop_corpse" closeUpId="CH1-Jewelry-Workshop-CorpseCU" pos="300 500" size="90 90"/>
       <CatcherCloseUp id="CH1-Jewelry-Workshop_table" closeUpId="CH1-Jewelry-Workshop-TableCU" pos="900 450" size="90 90"/>)";
// Two pick-ups in the corpse close-up; task 16 is expected at the silver rose, 700 420, not at the
// golden one at 200 200.
const char kCorpse[] =
    R"(<PickUpObj id="inv_CH1-GOLDEN-ROSE_o" image="A" pos="200 200" size="40 40"/>
       <PickUpObj id="inv_CH1-SILVER-ROSE_o" image="B" pos="700 420" size="40 40"/>)";
// Three catchers in the table close-up; tasks 18 and 19 are expected at the second and third, 610
// 330 and 620 340, which lie only ten units apart.
const char kTable[] =
    R"(<CatcherClick id="CH1-Jewelry-Workshop-TableCU_lens" pos="100 100" size="40 40"/>
       <CatcherClick id="CATCHER_CLICK_USE_LINSE" pos="610 330" size="40 40"/>
       <CatcherClick id="CATCHER_CLICK_TAKE_LUPA" pos="620 340" size="40 40"/>)";

// The task's point in the scene, or in the close-up named (empty: the scene).
void ExpectPoint(const HintObjSystem &tasks, int id, const char *closeUp, float x, float y) {
    // An ASSERT here returns only from this helper, so a missing task fails the case without
    // dereferencing null, and the caller's loop goes on.
    const HintObj *task = tasks.GetTask(id);
    ASSERT_NE(task, nullptr);
    FPoint point = task->GetHintPoint();
    // The scene point is read first and is overwritten only when a close-up is named;
    // GetCloseUpPoint returning false means the task has no point there, which fails the case.
    if (*closeUp) {
        ASSERT_TRUE(task->GetCloseUpPoint(closeUp, point));
    }
    // EXPECT_FLOAT_EQ allows only a few ULPs of difference, so expected values such as 885.65 must
    // be given as floats.
    EXPECT_FLOAT_EQ(point.mX, x);
    EXPECT_FLOAT_EQ(point.mY, y);
}

}  // namespace

// Build fills the tasks from their rows, then PlaceTasks matches each task's names against the
// scene and against close-up descriptions keyed by their closeUpId.
TEST(HintPointTest, ATaskPointsAtTheObjectItNamesInItsSceneAndItsCloseUps) {
    HintObjSystem tasks;
    tasks.Build();
    const std::map<std::string, std::vector<ObjectDesc>> closeUps = {
        {"CH1-Jewelry-Workshop-CorpseCU", Read(kCorpse)},
        {"CH1-Jewelry-Workshop-TableCU", Read(kTable)},
    };
    // The scene name is passed as a wide string, while close-up ids stay narrow.
    tasks.PlaceTasks(L"CH1-Jewelry-Workshop", Read(kWorkshop), closeUps);

    struct Case {
        const char *mWhat;
        int mId;
        const char *mCloseUp;  // empty: the scene point
        float mX, mY;
    } cases[] = {
        {"a pick-up: the hot-spot of its close-up", 16, "", 300, 500},
        {"a pick-up: the item its key takes", 16, "CH1-Jewelry-Workshop-CorpseCU", 700, 420},
        {"a drop target: the hot-spot of its close-up", 18, "", 900, 450},
        {"a drop target: the catcher named after it", 18, "CH1-Jewelry-Workshop-TableCU", 610, 330},
        {"a click: the catcher named after it", 19, "CH1-Jewelry-Workshop-TableCU", 620, 340},
        {"nothing of it in the close-up", 15, "CH1-Jewelry-Workshop-TableCU", 640, 384},
        {"a close-up without a description", 17, "CH1-Jewelry-Workshop-DesktopJewelerCU", 640, 384},
        {"no close-up and nothing named", 29, "", 640, 384},
    };
    // Every case runs in one test body, so SCOPED_TRACE adds the case text and task id to any
    // failure raised inside ExpectPoint.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWhat << ", task " << c.mId);
        ExpectPoint(tasks, c.mId, c.mCloseUp, c.mX, c.mY);
    }
}

// The street holds a close-up hot-spot at 100 100 and a catcher at 50 60, yet task 3 must keep the
// points its row gives, 885.65 568 and 588.24 337.
TEST(HintPointTest, APointTheTableGivesStays) {
    HintObjSystem tasks;
    tasks.Build();
    // Task 3 points at the cloak and into its close-up by the table.
    const std::vector<ObjectDesc> street = Read(
        R"(<CatcherCloseUp id="CH1-Victoria-Street_cloak" closeUpId="CH1-Victoria-Street-CloakCU" pos="100 100" size="90 90"/>)");
    tasks.PlaceTasks(L"CH1-Victoria-Street", street,
                     {{"CH1-Victoria-Street-CloakCU", Read(R"(<CatcherClick id="CATCHER_CLICK_READ_NOTE" pos="50 60"/>)")}});
    const HintObj *task = tasks.GetTask(3);
    EXPECT_FLOAT_EQ(task->GetHintPoint().mX, 885.65f);
    EXPECT_FLOAT_EQ(task->GetHintPoint().mY, 568);
    // The point is left default-built; only a true result from GetCloseUpPoint fills it.
    FPoint point;
    ASSERT_TRUE(task->GetCloseUpPoint("CH1-Victoria-Street-CloakCU", point));
    EXPECT_FLOAT_EQ(point.mX, 588.24f);
    EXPECT_FLOAT_EQ(point.mY, 337);
}

// The object table is handed to the tasks before Build, the order every test here keeps.
TEST(HintPointTest, ATaskWithARowPointsAtItsObjectAndAtEachHotSpotOnTheWay) {
    TaskObjectTable table;
    std::string error;
    // Each row is an id, an object and an optional close-up, and # starts a comment. Row 98 names
    // a catcher two close-ups below the scene, row 99 only an item, which is matched to the
    // pick-up inv_CH1-THREAD_o, and row 96 an object that no description holds.
    ASSERT_TRUE(table.Read("# task objects\n"
                           "98 CU2_CATCHER_CLOSE_NOTE CH1-Fountain-Trevi-GirlLetterCU\n"
                           "99 CH1-THREAD   # a pick-up by its item\n"
                           "96 CATCHER_NOT_THERE\n"
                           "3 CU1_CATCHER_NOTE CH1-Victoria-Street-CloakCU\n",
                           error))
        << error;
    HintObjSystem tasks;
    tasks.SetTaskObjects(table);
    tasks.Build();
    // Nested close-ups are reached by following each CatcherCloseUp's closeUpId to the next map
    // entry, so task 98's path runs 300 500, then 700 600, then 800 200, then 900 700.
    tasks.PlaceTasks(
        L"CH1-Fountain-Trevi",
        Read(R"(<CatcherCloseUp id="CATCHER_CU_GIRL" closeUpId="CH1-Fountain-Trevi-GiglUnconsciousCU" pos="300 500" size="90 90"/>)"),
        {{"CH1-Fountain-Trevi-GiglUnconsciousCU",
          Read(R"(<CatcherClick id="CU_GIRL_TAKE_GOLD" pos="500 300" size="40 40"/>
                  <CatcherCloseUp id="CU_GIRL_BAG" closeUpId="CH1-Fountain-Trevi-GiglUnconsciousBagCU" pos="700 600" size="90 90"/>)")},
         {"CH1-Fountain-Trevi-GiglUnconsciousBagCU",
          Read(R"(<PickUpObj id="inv_CH1-THREAD_o" image="T" pos="410 420" size="40 40"/>
                  <CatcherCloseUp id="CATCHER_CLOSEUP_BAG_NOTE" closeUpId="CH1-Fountain-Trevi-GirlLetterCU" pos="800 200" size="60 60"/>)")},
         {"CH1-Fountain-Trevi-GirlLetterCU", Read(R"(<CatcherClick id="CU2_CATCHER_CLOSE_NOTE" pos="900 700" size="40 40"/>)")}});
    // A second scene is placed afterwards; the cases expect the Fountain tasks to keep the points
    // the first call gave them.
    tasks.PlaceTasks(L"CH1-Victoria-Street",
                     Read(R"(<CatcherCloseUp id="CATCHER_CU_CLOAK" closeUpId="CH1-Victoria-Street-CloakCU" pos="100 100" size="90 90"/>)"),
                     {{"CH1-Victoria-Street-CloakCU", Read(R"(<CatcherClick id="CU1_CATCHER_NOTE" pos="50 60"/>)")}});

    struct Case {
        const char *mWhat;
        int mId;
        const char *mCloseUp;  // empty: the scene point
        float mX, mY;
        // mOnObject is what IsPlacedOnObject must report. Task 96 still gets the girl hot-spot at
        // 300 500 but reports false, because its own object was never found.
        bool mOnObject;
    } cases[] = {
        {"two close-ups deep: the scene's hot-spot", 98, "", 300, 500, true},
        {"two close-ups deep: the first close-up's hot-spot", 98, "CH1-Fountain-Trevi-GiglUnconsciousCU", 700, 600, true},
        {"two close-ups deep: the second close-up's hot-spot", 98, "CH1-Fountain-Trevi-GiglUnconsciousBagCU", 800, 200, true},
        {"two close-ups deep: the object", 98, "CH1-Fountain-Trevi-GirlLetterCU", 900, 700, true},
        {"a pick-up named by its item", 99, "CH1-Fountain-Trevi-GiglUnconsciousBagCU", 410, 420, true},
        {"an object the descriptions lack: the name rule's close-up hot-spot", 96, "", 300, 500, false},
        {"a point the task table gives stays", 3, "", 885.65f, 568, true},
        {"a close-up point the task table gives stays", 3, "CH1-Victoria-Street-CloakCU", 588.24f, 337, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWhat << ", task " << c.mId);
        ExpectPoint(tasks, c.mId, c.mCloseUp, c.mX, c.mY);
        EXPECT_EQ(tasks.IsPlacedOnObject(c.mId), c.mOnObject);
    }
    // The thread lies in the bag close-up, so the letter close-up opened from it holds no point
    // for task 99.
    FPoint point;
    EXPECT_FALSE(tasks.GetTask(99)->GetCloseUpPoint("CH1-Fountain-Trevi-GirlLetterCU", point))
        << "the letter holds nothing of the thread: the hint passes the task by there";
}

// Every text must make Read return false and name the bad line in error: a non-numeric id, a
// missing object, extra fields, a repeated id, an else with no object, an until on the row's own
// object, an until with no flag, and extra words after a lead or a flag.
TEST(HintPointTest, TheTaskObjectTableRefusesABadLine) {
    const struct {
        const char *mText;
        const char *mError;
    } cases[] = {
        {"1 A\nx B\n", "line 2"},
        {"1\n", "line 1"},
        {"1 A B C\n", "line 1"},
        {"1 A\n1 B\n", "line 2: task 1 given twice"},
        {"1 A else\n", "line 1"},
        {"1 A until K\n", "line 1"},
        {"1 A else B until\n", "line 1"},
        {"1 A else B C D\n", "line 1"},
        {"1 A else until K\n", "line 1"},
        {"1 A else B until K L\n", "line 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mText);
        // A fresh table for each case, so rows read from one text cannot cause a duplicate error
        // in the next.
        TaskObjectTable table;
        std::string error;
        EXPECT_FALSE(table.Read(c.mText, error));
        // Only a substring is checked, so the wording around "line N" may change; only the
        // duplicate case also fixes its reason.
        EXPECT_NE(error.find(c.mError), std::string::npos) << error;
    }
}

TEST(HintPointTest, ATaskRowReadsItsLeadsInOrder) {
    TaskObjectTable table;
    std::string error;
    // Row 7 reads as object A in CU, then leads B, C in CU2 until FLAG_C, and D. The comment after
    // # is dropped, and row 8 on the next line still reads.
    ASSERT_TRUE(table.Read("7 A CU else B else C CU2 until FLAG_C else D   # a comment\n8 E\n", error)) << error;
    const TaskObjectTable::Entry *entry = table.Find(7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mObject, "A");
    EXPECT_EQ(entry->mCloseUp, "CU");
    ASSERT_EQ(entry->mLeads.size(), 3u);
    const struct {
        const char *mObject, *mCloseUp;
        const wchar_t *mUntil;
    } leads[] = {{"B", "", L""}, {"C", "CU2", L"FLAG_C"}, {"D", "", L""}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry->mLeads[i].mObject, leads[i].mObject);
        EXPECT_EQ(entry->mLeads[i].mCloseUp, leads[i].mCloseUp);
        EXPECT_EQ(entry->mLeads[i].mUntil, leads[i].mUntil);
    }
    // A row without else has no leads; Find(8) is not null-checked, so row 8 must have been read.
    EXPECT_TRUE(table.Find(8)->mLeads.empty());
}

// The girl at the fountain, whose gold waits for her talk, and the showcase, whose handle waits for both locks.
TEST(HintPointTest, ATaskWhoseObjectIsNotLivePointsAtItsFirstLiveLeadOnTheWay) {
    Guidance::PlayerStore store;
    TaskObjectTable table;
    std::string error;
    // Row 95 leads from the light to the girl's close-up hot-spot, and row 96 from the gold to the
    // talk, both in GirlCU. Row 165's first lead holds only until CH2-Pantheon_Pm_isLockOpen1 is
    // set, after which the second lock's lead is taken.
    ASSERT_TRUE(table.Read("95 CATHCER_LIGHT else CATCHER_CU_GIRL\n"
                           "96 CU_GIRL_TAKE_GOLD GirlCU else CU2_CATCHER_TALK_WITH_GIRL GirlCU\n"
                           "165 CATCHER_SHOWCASE_ACTIVE ShowcaseCU else CATCHER_SHOWCASE_ACTIVE1 ShowcaseCU until "
                           "CH2-Pantheon_Pm_isLockOpen1 else CATCHER_SHOWCASE_ACTIVE2 ShowcaseCU\n",
                           error))
        << error;
    HintObjSystem tasks;
    tasks.SetTaskObjects(table);
    tasks.Build();
    tasks.PlaceTasks(L"CH1-Fountain-Trevi",
                     Read(R"(<CatcherClick id="CATHCER_LIGHT" pos="940 385" size="80 80"/>
                             <CatcherCloseUp id="CATCHER_CU_GIRL" closeUpId="GirlCU" pos="880 600" size="200 120"/>)"),
                     {{"GirlCU", Read(R"(<CatcherClick id="CU2_CATCHER_TALK_WITH_GIRL" pos="580 280" size="220 220"/>
                                         <CatcherClick id="CU_GIRL_TAKE_GOLD" pos="800 470" size="130 110"/>)")}});
    tasks.PlaceTasks(
        L"CH2-Pantheon", Read(R"(<CatcherCloseUp id="CATCHER_SHOWCASE" closeUpId="ShowcaseCU" pos="200 200"/>)"),
        {{"ShowcaseCU", Read(R"(<CatcherClick id="CATCHER_SHOWCASE_ACTIVE1" pos="515 370" size="250 340"/>
                                <CatcherClick id="CATCHER_SHOWCASE_ACTIVE2" pos="765 370" size="250 340"/>
                                <CatcherClick id="CATCHER_SHOWCASE_ACTIVE" pos="640 370" size="500 340"/>)")}});
    // Every task starts done, so FindTask sees only the tasks a case reopens with ClearDone; each
    // case closes them again at its end so no case leaks into the next.
    for (int id = 0; id < HintObjSystem::kTaskCount; ++id)
        tasks.SetDone(id);

    using State = HintObjSystem::Liveness;
    struct Case {
        const char *mWhat;
        std::set<int> mOpen;
        const wchar_t *mScene;
        const char *mView;
        // An object missing from mStates is answered kUnseen by the probe.
        std::map<std::string, State> mStates;  // what the scene says; the rest it has not seen
        bool mLockOpen1;
        // A false mProbe passes an empty LiveProbe; the case with no probe expects the gold's own
        // point, 800 470, although the talk is live.
        bool mProbe;
        int mId;  // -1: nothing found
        float mX, mY;
    } cases[] = {
        {"the gold live", {96}, L"CH1-Fountain-Trevi", "GirlCU", {{"CU_GIRL_TAKE_GOLD", State::kLive}}, false, true, 96,
         800, 470},
        {"the gold dead: her talk", {96}, L"CH1-Fountain-Trevi", "GirlCU",
         {{"CU_GIRL_TAKE_GOLD", State::kNotLive}, {"CU2_CATCHER_TALK_WITH_GIRL", State::kLive}}, false, true, 96, 580,
         280},
        {"the gold and the talk dead: the gold, nothing leads better", {96}, L"CH1-Fountain-Trevi", "GirlCU",
         {{"CU_GIRL_TAKE_GOLD", State::kNotLive}, {"CU2_CATCHER_TALK_WITH_GIRL", State::kNotLive}}, false, true, 96,
         800, 470},
        {"without a probe the task's own point", {96}, L"CH1-Fountain-Trevi", "GirlCU",
         {{"CU_GIRL_TAKE_GOLD", State::kNotLive}, {"CU2_CATCHER_TALK_WITH_GIRL", State::kLive}}, false, false, 96, 800,
         470},
        {"from the scene, the close-up's hot-spot", {96}, L"CH1-Fountain-Trevi", "",
         {{"CATCHER_CU_GIRL", State::kLive}, {"CU2_CATCHER_TALK_WITH_GIRL", State::kLive}}, false, true, 96, 880, 600},
        {"the light dead: the girl", {95, 96}, L"CH1-Fountain-Trevi", "",
         {{"CATHCER_LIGHT", State::kNotLive}, {"CATCHER_CU_GIRL", State::kLive}}, false, true, 95, 880, 600},
        {"the light live", {95, 96}, L"CH1-Fountain-Trevi", "",
         {{"CATHCER_LIGHT", State::kLive}, {"CATCHER_CU_GIRL", State::kLive}}, false, true, 95, 940, 385},
        {"in her close-up the light's lead has no way: the talk for the gold", {95, 96}, L"CH1-Fountain-Trevi",
         "GirlCU",
         {{"CATHCER_LIGHT", State::kNotLive},
          {"CATCHER_CU_GIRL", State::kNotLive},
          {"CU_GIRL_TAKE_GOLD", State::kNotLive},
          {"CU2_CATCHER_TALK_WITH_GIRL", State::kLive}},
         false, true, 96, 580, 280},
        {"the handle dead: the first lock", {165}, L"CH2-Pantheon", "ShowcaseCU",
         {{"CATCHER_SHOWCASE_ACTIVE", State::kNotLive},
          {"CATCHER_SHOWCASE_ACTIVE1", State::kLive},
          {"CATCHER_SHOWCASE_ACTIVE2", State::kLive}},
         false, true, 165, 515, 370},
        {"the first lock open: the second", {165}, L"CH2-Pantheon", "ShowcaseCU",
         {{"CATCHER_SHOWCASE_ACTIVE", State::kNotLive},
          {"CATCHER_SHOWCASE_ACTIVE1", State::kLive},
          {"CATCHER_SHOWCASE_ACTIVE2", State::kLive}},
         true, true, 165, 765, 370},
        {"the handle live", {165}, L"CH2-Pantheon", "ShowcaseCU", {{"CATCHER_SHOWCASE_ACTIVE", State::kLive}}, true,
         true, 165, 640, 370},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        for (int id : c.mOpen)
            tasks.GetTask(id)->ClearDone();
        // The flag is written in every case, so a false value clears what an earlier case set.
        // With it true, the first lock's lead is passed by and the showcase case expects the
        // second lock at 765 370.
        SetGameBool(L"CH2-Pantheon_Pm_isLockOpen1", c.mLockOpen1);
        // The probe ignores its second argument and answers by object name alone.
        const HintObjSystem::LiveProbe probe = [&c](const std::string &object, const std::string &) {
            const auto state = c.mStates.find(object);
            return state == c.mStates.end() ? State::kUnseen : state->second;
        };
        FPoint point;
        bool goesToExit = false;
        int cursor = 0;
        // An empty view asks from the scene itself, where the cases expect close-up hot-spots such
        // as the girl's at 880 600; cursor starts at 0 in each call.
        const bool found = tasks.FindTask(point, c.mView, nullptr, c.mScene, goesToExit, cursor,
                                          c.mProbe ? probe : HintObjSystem::LiveProbe{});
        // GetLastHintId names the task FindTask chose, which is compared with mId; -1 is used when
        // nothing is found.
        EXPECT_EQ(found ? tasks.GetLastHintId() : -1, c.mId);
        EXPECT_FLOAT_EQ(point.mX, c.mX);
        EXPECT_FLOAT_EQ(point.mY, c.mY);
        for (int id : c.mOpen)
            tasks.SetDone(id);
    }
}

}  // namespace HintPointTests
