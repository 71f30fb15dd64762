// The task graph: the whole task table as built, the done flags and availability in the store, the hint search
// in a scene, in its close-ups and across scenes, and the map's summary of the scenes with something to do.
#include "game/guidance/HintObjSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "GuidanceFixture.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjListener.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/HintGraph.h"
#include "objects/VeskScene.h"

namespace HintObjSystemTests {

using namespace Vesk;

namespace {

// The fixture builds the task table and the default graph for each test. It records the log size
// first, so the validation test reads only the lines written by this Build.
class HintObjSystemTest : public Guidance::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // When the base fixture skips, nothing is built and the test body is skipped as well.
        if (IsSkipped())
            return;
        mLogStart = mDriver.Game().LogLines().size();
        mTasks.Build();
        HintGraph::AddTransitions();
        HintGraph::OpenDefaultEdges();
    }

    void SetDone(std::initializer_list<int> ids) {
        for (int id : ids)
            mTasks.SetDone(id);
    }
    // Every task done but these.
    void AllDoneBut(const std::set<int> &open) {
        // Ids are walked from 0 to kTaskCount - 1, so AllDoneBut({}) marks every task done, and
        // done flags go through the system's own SetDone and hence its store entries and
        // listeners.
        for (int id = 0; id < HintObjSystem::kTaskCount; ++id)
            if (!open.count(id))
                mTasks.SetDone(id);
    }

    // The -1 default for cursor shows whether FindTask wrote it. The in-scene searches below leave
    // 0 there, found or not.
    struct Hint {
        bool found = false;
        FPoint point;
        bool goesToExit = false;
        int cursor = -1;
    };
    // FindTask fills the point, the exit flag and the cursor through references and returns
    // whether a task was found. An empty close-up name searches the scene itself, and a null panel
    // stands for no inventory.
    Hint Find(const std::wstring &scene, const std::string &closeUp = "", InventoryPanel *panel = nullptr) {
        Hint hint;
        hint.found = mTasks.FindTask(hint.point, closeUp, panel, scene, hint.goesToExit, hint.cursor);
        return hint;
    }

    HintObjSystem mTasks;
    size_t mLogStart = 0;
};

}  // namespace

TEST_F(HintObjSystemTest, TheTableHoldsEveryTaskOnceWithRowsAsWritten) {
    struct Row {
        int id;
        const wchar_t *key, *scene, *item;
        float x, y;
        std::map<std::string, std::pair<float, float>> closeUps;
        std::set<int> after;
    };
    // Checked by hand against the table: its start, its middle and its end.
    const Row rows[] = {
        {0, L"CH1_Jewelry_Workshop_Table_JewelerMG_NEED_GOLD_ROSE", L"CH1-Jewelry-Workshop-Table-JewelerMG",
         L"CH1-GOLDEN-ROSE", 765.18f, 294, {}, {}},
        {2, L"CH1_Jewelry_Workshop_Table_JewelerMG_COMPLETE", L"CH1-Jewelry-Workshop-Table-JewelerMG", L"", 640, 384,
         {}, {0, 1}},
        {3, L"READ_NOTE", L"CH1-Victoria-Street", L"", 885.65f, 568,
         {{"CH1-Victoria-Street-CloakCU", {588.24f, 337}}, {"CH1-Victoria-Street-CloakCU-list", {520.47f, 268}}},
         {12}},
        {14, L"CH1_VICTORIA_STREET_TAKE_NOTE_AFTER", L"CH1-Victoria-Street", L"", 616.47f, 404,
         {{"CH1-Victoria-Street-PublicAgentCU", {689.88f, 546}}, {"CH1-Victoria-paperCU", {540.24f, 311}}}, {13}},
        {137, L"CH2_INNERSANT_ANGELO_SKIP_USE_GOLD_BUTTON", L"CH2-InnerSantAngelo-CommodeMG", L"", 640, 384, {},
         {136, 202}},
        {221, L"USE_CHAMOMILE_EXTRACT", L"CH2-Bakery", L"", 640, 384, {{"CH2-Bakery-BoardOrdersCU", {640, 384}}},
         {218, 219, 220}},
        {245, L"CH2_BRUNOBEDROOM_USE_LEG", L"CH2-BrunoBedroom", L"CH2-PORK-LEG", 640, 384,
         {{"CH2-BrunoBedroom-DogCU", {640, 384}}}, {}},
        {380, L"WIN_GAME", L"CE-Wharf-CannonMG", L"", 640, 384, {}, {}},
        {465, L"TAKE_TAKE_MAP", L"CE-DresdenTreasury", L"", 640, 384,
         {{"CE-DresdenTreasury-GoldenCupsCU", {640, 384}}, {"CE-DresdenTreasury-GoldenCups-PlanCU", {640, 384}}},
         {}},
        {488, L"USE_EMBLEM", L"CE-PavilionCellar-HatchMG", L"CE-DRESDEN-EMBLEM", 640, 384, {}, {}},
        {489, L"WIN_GAME", L"CE-PavilionCellar-HatchMG", L"", 640, 384, {}, {488}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        // Every listed id must exist before its fields are read, so ASSERT stops the row on a
        // missing task.
        const HintObj *task = mTasks.GetTask(row.id);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetKey(), row.key);
        EXPECT_EQ(task->GetSceneName(), row.scene);
        // An empty item string in a row stands for an empty list of needed items.
        const std::vector<std::wstring> items = *row.item ? std::vector<std::wstring>{row.item}
                                                           : std::vector<std::wstring>{};
        EXPECT_EQ(task->GetNeededItems(), items);
        EXPECT_FLOAT_EQ(task->GetHintPoint().mX, row.x);
        EXPECT_FLOAT_EQ(task->GetHintPoint().mY, row.y);
        // The close-up points are copied into a map of float pairs, so they compare with the row
        // by name regardless of the order GetCloseUpPoints yields them in.
        std::map<std::string, std::pair<float, float>> closeUps;
        for (const auto &[name, point] : task->GetCloseUpPoints())
            closeUps[name] = {point.mX, point.mY};
        EXPECT_EQ(closeUps, row.closeUps);
        EXPECT_EQ(task->GetRequirements(), row.after);
    }

    // The table's own figures.
    int items = 0, closeUpRows = 0, closeUpPoints = 0, afterRows = 0, links = 0, wins = 0, hiddenObjects = 0;
    // The tally counts the table as a whole. Rows with close-ups and rows with prerequisites add a
    // bool as 0 or 1, while points and links add their sizes.
    for (const auto &[id, task] : mTasks.GetTasks()) {
        items += int(task->GetNeededItems().size());
        closeUpRows += !task->GetCloseUpPoints().empty();
        closeUpPoints += int(task->GetCloseUpPoints().size());
        afterRows += !task->GetRequirements().empty();
        links += int(task->GetRequirements().size());
        wins += task->GetKey() == L"WIN_GAME";
        hiddenObjects += task->GetKey() == L"HO";
    }
    // 490 tasks whose lowest id is 0 and highest 489 match the loop bound used by AllDoneBut and
    // the ids Validate checks.
    EXPECT_EQ(mTasks.GetTasks().size(), 490u);
    EXPECT_EQ(mTasks.GetTasks().begin()->first, 0);
    EXPECT_EQ(mTasks.GetTasks().rbegin()->first, 489);
    EXPECT_EQ(items, 192);
    EXPECT_EQ(closeUpRows, 403);
    EXPECT_EQ(closeUpPoints, 425);
    EXPECT_EQ(afterRows, 258);
    EXPECT_EQ(links, 283);
    EXPECT_EQ(wins, 9);
    EXPECT_EQ(hiddenObjects, 7);
}

TEST_F(HintObjSystemTest, TheGraphValidatesEveryScenePrerequisiteAndNoCycle) {
    // Validate found every id.
    const auto lines = mDriver.Game().LogLines();
    for (size_t i = mLogStart; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("is not initialized"), std::string::npos) << lines[i];

    const std::vector<std::wstring> &scenes = mManager->GetSceneList();
    // A depth-first search with three marks: an absent id reads 0 (unvisited), 1 means on the
    // current path and 2 means finished. Meeting a 1 again is a cycle. If 0 required 2 and 2
    // required 0, acyclic(0) marks 0, descends to 2, marks it and finds 0 still at 1, so it
    // returns false.
    std::map<int, int> state;  // 1 on the path, 2 finished
    std::function<bool(int)> acyclic = [&](int id) {
        if (state[id] == 2)
            return true;
        if (state[id] == 1)
            return false;
        state[id] = 1;
        for (int before : mTasks.GetTask(id)->GetRequirements())
            if (!acyclic(before))
                return false;
        state[id] = 2;
        return true;
    };
    // The state map is shared across all tasks, so each task's prerequisites are walked once.
    // Every task must also name a scene from the registry's list and only existing prerequisites.
    for (const auto &[id, task] : mTasks.GetTasks()) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), task->GetSceneName()), scenes.end());
        for (int before : task->GetRequirements())
            EXPECT_NE(mTasks.GetTask(before), nullptr) << before;
        EXPECT_TRUE(acyclic(id));
    }
}

// A system holding only id 0 makes Validate log one line for each other id up to 489. The sample
// checks the first and the last missing ids and that the present id is not reported.
TEST_F(HintObjSystemTest, ValidateReportsEachMissingId) {
    HintObjSystem partial;
    partial.Add(std::make_unique<HintObj>(0, L"ONLY", L"CH1-Victoria-Street", L"", 1, 2));
    partial.Validate();
    EXPECT_EQ(LogCount("Hint obj with id 1 is not initialized."), 1);
    EXPECT_EQ(LogCount("Hint obj with id 489 is not initialized."), 1);
    EXPECT_EQ(LogCount("Hint obj with id 0 is not initialized."), 0);
}

TEST_F(HintObjSystemTest, DoneFlagsAndAvailabilityFollowTheStore) {
    // Task 2 requires tasks 0 and 1, so it becomes available only once both are done.
    const HintObj *complete = mTasks.GetTask(2);
    EXPECT_FALSE(mTasks.IsAvailable(complete, nullptr));
    SetDone({0});
    EXPECT_FALSE(mTasks.IsAvailable(complete, nullptr));
    // Done flags live in the store under HINT_OBJ_<id>, so writing the entry directly, as a loaded
    // save does, marks task 1 done.
    SetGameInt(L"HINT_OBJ_1", 1);  // as a saved game brings it
    EXPECT_TRUE(mTasks.GetTask(1)->IsDone());
    EXPECT_TRUE(mTasks.IsAvailable(complete, nullptr));

    // A rebuild keeps the flags; a reload too.
    mTasks.Clear();
    EXPECT_EQ(mTasks.GetTask(2), nullptr);
    mTasks.Build();
    mPlayer.Reload();
    EXPECT_TRUE(mTasks.IsAvailable(mTasks.GetTask(2), nullptr));
    mTasks.SetDone(2);
    // A done task is no longer available, and SetDone writes 1 to its store entry.
    EXPECT_FALSE(mTasks.IsAvailable(mTasks.GetTask(2), nullptr));
    EXPECT_EQ(GetGameInt(L"HINT_OBJ_2", 0), 1);
    // An item always needs a panel outside the map's summary.
    EXPECT_FALSE(mTasks.IsAvailable(mTasks.GetTask(5), nullptr));
}

TEST_F(HintObjSystemTest, TheHintSearchInASceneAndItsCloseUps) {
    struct Case {
        const char *name;
        const wchar_t *scene;
        const char *closeUp;
        bool found;
        int id;
        float x, y;
    };
    // A close-up search returns only tasks that have a point in that close-up, and it uses that
    // point, not the scene's.
    const Case cases[] = {
        // 3 and 4 wait for 12, 5 and 6 for their items: 7 is the first.
        {"the scene", L"CH1-Victoria-Street", "", true, 7, 195.76f, 451},
        // 7 has no point in this close-up: 12 is the first that has.
        {"a close-up", L"CH1-Victoria-Street", "CH1-Victoria-Street-PublicAgentCU", true, 12, 600.47f, 295},
        // 13 and 14 wait for 12; no other scene is searched from a close-up.
        {"a close-up with nothing to do", L"CH1-Victoria-Street", "CH1-Victoria-paperCU", false, -1, 0, 0},
        {"scene names are exact", L"ch1-victoria-street", "CH1-Victoria-Street-PublicAgentCU", false, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // GetLastHintId holds the id of the task just offered, or -1 when none is.
        const Hint hint = Find(c.scene, c.closeUp);
        EXPECT_EQ(hint.found, c.found);
        EXPECT_EQ(mTasks.GetLastHintId(), c.id);
        // With no edge out of the street open, none of these searches leads to another scene.
        EXPECT_FALSE(hint.goesToExit);
        EXPECT_EQ(hint.cursor, 0);
        if (c.found) {
            EXPECT_FLOAT_EQ(hint.point.mX, c.x);
            EXPECT_FLOAT_EQ(hint.point.mY, c.y);
        }
    }
}

TEST_F(HintObjSystemTest, TheHintPointsAcrossScenesFromVictoriaStreet) {
    // Marking the street's tasks 3 to 14 done leaves nothing to do there, so any hint must come
    // from another scene.
    SetDone({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // No way out of the street is open yet.
    EXPECT_FALSE(Find(L"CH1-Victoria-Street").found);
    EXPECT_EQ(mTasks.GetLastHintId(), -1);

    // The square is reachable, the workshop is not: the workshop's task 16 is passed over for the square's 36.
    HintGraph::OpenEdge(L"CH1-Victoria-Street", L"CH1-Spain-Square");
    // The hint then points at the exit toward the scene of the chosen task, the street-to-square
    // transition, and sets goesToExit.
    Hint hint = Find(L"CH1-Victoria-Street");
    ASSERT_TRUE(hint.found);
    EXPECT_TRUE(hint.goesToExit);
    EXPECT_EQ(mTasks.GetLastHintId(), 36);
    EXPECT_FLOAT_EQ(hint.point.mX, 686.12f);
    EXPECT_FLOAT_EQ(hint.point.mY, 409);
    EXPECT_EQ(hint.cursor, 0);

    // With the workshop open its lower id wins; inside a close-up nothing leads out.
    HintGraph::OpenEdge(L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop");
    // Among reachable tasks the lower id is chosen, so the workshop's 16 beats the square's 36,
    // shown at the street-to-workshop transition (314.35, 399).
    hint = Find(L"CH1-Victoria-Street");
    ASSERT_TRUE(hint.found);
    EXPECT_EQ(mTasks.GetLastHintId(), 16);
    EXPECT_FLOAT_EQ(hint.point.mX, 314.35f);
    EXPECT_FLOAT_EQ(hint.point.mY, 399);
    // A close-up search never leads out of the scene.
    EXPECT_FALSE(Find(L"CH1-Victoria-Street", "CH1-Victoria-Street-PublicAgentCU").found);

    // From inside the workshop the way back leads to the square, with the walk cursor of a way back.
    SetDone({15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34});
    // With the workshop's tasks done, the path to the square starts with the way back to the
    // street, so the hint takes that transition's point and cursor 2.
    hint = Find(L"CH1-Jewelry-Workshop");
    ASSERT_TRUE(hint.found);
    EXPECT_TRUE(hint.goesToExit);
    EXPECT_EQ(mTasks.GetLastHintId(), 36);
    EXPECT_FLOAT_EQ(hint.point.mX, 770.88f);
    EXPECT_FLOAT_EQ(hint.point.mY, 639);
    EXPECT_EQ(hint.cursor, 2);
}

// The panel is created in a running scene and joins it on the next tick, before any search reads
// its items.
TEST_F(HintObjSystemTest, TheItemNeedsOfAPanelDecideWhichTaskIsOffered) {
    auto &scene = mDriver.Run<VeskScene>(SceneDriver::kAlone);
    auto *panel = new InventoryPanel(&scene);
    mDriver.Ticks(1);
    const std::wstring mg = L"CH1-Jewelry-Workshop-Table-JewelerMG";

    // The gold rose's task comes first, but only the silver rose is there.
    panel->AddItemAtOnce(L"CH1-SILVER-ROSE");
    Hint hint = Find(mg, "", panel);
    ASSERT_TRUE(hint.found);
    EXPECT_EQ(mTasks.GetLastHintId(), 1);
    EXPECT_FLOAT_EQ(hint.point.mX, 501.65f);
    panel->AddItemAtOnce(L"CH1-GOLDEN-ROSE");
    ASSERT_TRUE(Find(mg, "", panel).found);
    EXPECT_EQ(mTasks.GetLastHintId(), 0);

    // A part of a multi-part item is not the item.
    panel->AddItemAtOnce(L"CH1-AMBER-EYE");
    // Only task 70 is left open. It needs the amber eye, and one added piece is not enough until a
    // second one is added.
    AllDoneBut({70});
    EXPECT_FALSE(Find(L"CH1-Spanish-Stairway", "", panel).found);
    panel->AddItemAtOnce(L"CH1-AMBER-EYE");
    ASSERT_TRUE(Find(L"CH1-Spanish-Stairway", "", panel).found);
    EXPECT_EQ(mTasks.GetLastHintId(), 70);
}

TEST_F(HintObjSystemTest, TheAppleTaskIsOfferedAgainOnceReopened) {
    const std::string desk = "CH1-Jewelry-Workshop-DesktopJewelerCU";
    // Once every task is done, the desk close-up offers nothing, and ReopenTakeApple makes the
    // apple task available again.
    AllDoneBut({});
    EXPECT_FALSE(Find(L"CH1-Jewelry-Workshop", desk).found);
    mTasks.ReopenTakeApple();
    ASSERT_TRUE(Find(L"CH1-Jewelry-Workshop", desk).found);
    EXPECT_EQ(mTasks.GetLastHintId(), HintObjSystem::kTakeAppleTask);
}

TEST_F(HintObjSystemTest, TheMapListsReachableScenesWithSomethingToDoByTheirSavedItems) {
    // The inventory is written to the store as a saved game holds it: a count, one name per
    // position and a per-item count. With no panel, the map's summary reads these entries.
    AllDoneBut({0, 16, 70});
    HintGraph::OpenEdge(L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop");
    SetGameInt(L"INVENTORY_ITEMS_COUNT", 2);
    SetGameString(L"INVENTORY_POS_0", L"CH1-AMBER-EYE");
    SetGameInt(L"INVENTORY_ITEM_COUNTQQ_CH1-AMBER-EYE", 1);
    SetGameString(L"INVENTORY_POS_1", L"CH1-GOLDEN-ROSE");
    SetGameInt(L"INVENTORY_ITEM_COUNTQQ_CH1-GOLDEN-ROSE", 1);

    // The mini-game's task 0 is listed under its location, first by its id; one eye of two keeps 70 out.
    std::vector<std::wstring> scenes;
    // Task 0 belongs to the jeweler's mini-game scene but is listed under its location, the
    // workshop, and the workshop comes first because task 0 has the lowest id. The saved count of
    // 1 eye keeps task 70 out.
    mTasks.GetSceneAvailability(scenes, L"CH1-Spanish-Stairway", nullptr);
    EXPECT_EQ(scenes, (std::vector<std::wstring>{L"CH1-Jewelry-Workshop"}));

    SetGameInt(L"INVENTORY_ITEM_COUNTQQ_CH1-AMBER-EYE", 2);
    scenes.clear();
    mTasks.GetSceneAvailability(scenes, L"CH1-Spanish-Stairway", nullptr);
    EXPECT_EQ(scenes, (std::vector<std::wstring>{L"CH1-Jewelry-Workshop", L"CH1-Spanish-Stairway"}));
    EXPECT_EQ(mTasks.GetTaskLocation(mTasks.GetTask(0)), L"CH1-Jewelry-Workshop");
    EXPECT_EQ(mTasks.GetTaskLocation(mTasks.GetTask(16)), L"CH1-Jewelry-Workshop");

    // The saved counts are gone after the summary; unreachable scenes stay out.
    EXPECT_FALSE(mTasks.IsAvailable(mTasks.GetTask(0), nullptr));
    // Closing the street-to-workshop edge makes the workshop unreachable, and only the stairway
    // remains listed.
    HintGraph::CloseEdge(L"CH1-Victoria-Street", L"CH1-Jewelry-Workshop");
    scenes.clear();
    mTasks.GetSceneAvailability(scenes, L"CH1-Spanish-Stairway", nullptr);
    EXPECT_EQ(scenes, (std::vector<std::wstring>{L"CH1-Spanish-Stairway"}));
}

TEST_F(HintObjSystemTest, ListenersHearOfEveryDoneFlagEvenOfAnUnknownId) {
    struct Counter : HintObjListener {
        void OnTasksChanged() override { ++mCalls; }
        int mCalls = 0;
    } counter;
    // Each SetDone notifies the listener, even for an id with no task, and so does
    // ReopenTakeApple. After RemoveListener the fourth call is not heard, giving 3.
    mTasks.AddListener(&counter);
    mTasks.SetDone(3);
    mTasks.SetDone(9999);
    mTasks.ReopenTakeApple();
    mTasks.RemoveListener(&counter);
    mTasks.SetDone(4);
    EXPECT_EQ(counter.mCalls, 3);
}

}  // namespace HintObjSystemTests
