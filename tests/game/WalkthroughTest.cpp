// The story played in the running program as a player would, from a new game on, one stretch after another, each
// taken up from the save the one before it left: in casual mode with the tutorial and in hard mode without it, the
// hint button checked at every step; at each checkpoint the program quits through its menus, starts again, and the
// same player's game reads back every key and item. Planted faults show that the run stops where a task goes
// unmarked, where the hint points at the middle of the screen or at an object the player cannot use, where the mouse
// is held too long and where a checkpoint is taken with a close-up open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "GameFixture.h"
#include "SceneDataFixture.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjListener.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/TaskObjectTable.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/KeySceneBase.h"
#include "kit/KitResource.h"
#include "player/Profile.h"
#include "support/BuildPaths.h"
#include "support/TestFiles.h"
#include "walkthrough/Walkthrough.h"
#include "walkthrough/WalkthroughRunner.h"

namespace WalkthroughTests {

using namespace Vesk;

namespace {

TEST(WalkthroughFormat, LinesReadAsStepsForTheirMode) {
    const std::string text =
        "# a comment line\n"
        "menu newgame Tester casual\n"
        "@hard CH1-Victoria-Street answer no ; nohint a question, not a task\n"
        "@casual CH1-Victoria-Street answer yes ; nohint a question\n"
        "CH1-Victoria-Street use CH1-RASP CU4_USE_RASP ; task 8 ; key CH1-Victoria-Street_PM_isRaspUsed = true\n"
        "CH1-Victoria-Street click CH1-TOQUE   # trailing comment\n"
        "   ; held CH1-TOQUE\n";
    std::vector<WalkStep> steps;
    std::string error;
    // The last line has no step: an expectation needs its step on the same line.
    EXPECT_FALSE(ParseWalkthrough(text, "casual", steps, error));
    EXPECT_NE(error.find("line 7"), std::string::npos) << error;

    steps.clear();
    error.clear();
    ASSERT_TRUE(ParseWalkthrough(text.substr(0, text.rfind("   ;")), "hard", steps, error)) << error;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].Describe(), "line 3: CH1-Victoria-Street answer no");
    EXPECT_EQ(steps[1].noHint, "a question, not a task");
    const WalkStep &rasp = steps[2];
    EXPECT_EQ(rasp.args, (std::vector<std::string>{"CH1-RASP", "CU4_USE_RASP"}));
    ASSERT_EQ(rasp.expectations.size(), 2u);
    EXPECT_EQ(rasp.expectations[0].task, 8);
    EXPECT_EQ(rasp.expectations[1].name, "CH1-Victoria-Street_PM_isRaspUsed");
    EXPECT_EQ(rasp.expectations[1].value, "true");
    EXPECT_EQ(steps[3].args, std::vector<std::string>{"CH1-TOQUE"});
}

TEST(WalkthroughFormat, AWrongLineIsNamedWithWhatIsWrong) {
    struct Case {
        const char *line;
        const char *error;
    } cases[] = {
        {"CH1-Victoria-Street click", "expected a scene, a verb and its words"},
        {"CH1-Victoria-Street jump X", "expected a scene, a verb and its words"},
        {"menu bonus Tester", "expected a scene, a verb and its words"},
        {"@easy menu newgame A casual", "unknown mode \"easy\""},
        {"menu newgame A casual ; task seven", "task \"seven\" is no number"},
        {"menu newgame A casual ; key X 1", "cannot read \"key X 1\""},
        {"menu newgame A casual ; nohint", "nohint without a reason"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<WalkStep> steps;
        std::string error;
        EXPECT_FALSE(ParseWalkthrough(std::string("\n") + c.line, "casual", steps, error));
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Every task of the table is done and checked on some step of the paths, in each mode: a task left out of the
// paths is one no run would notice going unmarked.
TEST(WalkthroughFormat, ThePathsCheckEveryTaskOfTheTableInBothModes) {
    std::vector<std::vector<std::string>> paths;
    std::string error;
    ASSERT_TRUE(ReadWalkthroughPaths(BuildPaths::WalkthroughFolder(), paths, error)) << error;
    for (const char *mode : {"casual", "hard"}) {
        SCOPED_TRACE(mode);
        std::set<int> checked;
        for (const std::vector<std::string> &path : paths) {
            std::vector<WalkStep> steps;
            ASSERT_TRUE(ReadWalkthroughPath(BuildPaths::WalkthroughFolder(), path.back(), mode, steps, error))
                << error;
            for (const WalkStep &step : steps)
                for (const WalkExpectation &expected : step.expectations)
                    if (expected.kind == WalkExpectation::kTask)
                        checked.insert(expected.task);
        }
        std::vector<int> unchecked;
        for (int id = 0; id < HintObjSystem::kTaskCount; ++id)
            if (!checked.count(id))
                unchecked.push_back(id);
        EXPECT_EQ(unchecked, std::vector<int>());
        EXPECT_TRUE(checked.empty() || (*checked.begin() >= 0 && *checked.rbegin() < HintObjSystem::kTaskCount))
            << "a task id outside the table";
    }
}

struct Stretch {
    std::string name;
    std::string previous;  // the stretch it takes up from; empty for a path's first
    std::string mode;
};

// What a stretch leaves for the next: the player's folder as its last checkpoint saved it, the scene the game
// goes on in, and the text of the path that made it, so that a save from an older path is not taken up.
struct StretchSave {
    explicit StretchSave(const std::string &stretch, const std::string &mode)
        : folder(std::string(BuildPaths::WalkthroughSaves()) + "/" + stretch + "_" + mode + "/"),
          stamp(PathText(stretch)) {}
    std::string AppData() const { return folder + "appdata"; }
    std::string SceneFile() const { return folder + "scene"; }
    std::string StampFile() const { return folder + "path"; }
    bool IsCurrent() const {
        return std::filesystem::is_directory(AppData()) && TestFiles::readFile(StampFile()) == stamp;
    }
    // The text of every stretch file of the path up to and including `stretch`.
    static std::string PathText(const std::string &stretch) {
        std::vector<std::vector<std::string>> paths;
        std::string error, text;
        if (!ReadWalkthroughPaths(BuildPaths::WalkthroughFolder(), paths, error))
            return error;
        for (const std::vector<std::string> &path : paths)
            for (const std::string &name : path) {
                text += TestFiles::readFile(std::string(BuildPaths::WalkthroughFolder()) + "/" + name + ".walk");
                if (name == stretch)
                    return text;
            }
        return text;
    }

    std::string folder;
    std::string stamp;
};

class WalkthroughTest : public testing::TestWithParam<Stretch> {
protected:
    static std::unique_ptr<GameDriver> StartProgram() {
        auto driver = std::make_unique<GameDriver>([] { return std::make_unique<CorvamereApp>(); });
        EXPECT_TRUE(GameFixture::LinkDataTree(driver->ProgramFolder()));
        EXPECT_TRUE(driver->Start());
        return driver;
    }
    // Every key of the profile as it writes them, one line each; the glows of the HUD and the hint's charge,
    // which run on with the clock, left out, and with them the file's checksum.
    static std::set<std::string> Keys(const GameDriver &driver) {
        static const char *const kRunning[] = {"_SIN_ALPHA\"", "_HINT_HINT_ALPHA\"", "_HINT_LIGHT_ALPHA\"",
                                               "_HINT_PANEL_SIN", "\"zCRC32\""};
        const std::string path = driver.ProgramFolder() + "keys.xml";
        EXPECT_TRUE(Profile::Instance().WriteFile(WidenString(path)));
        std::ifstream file(path);
        std::set<std::string> keys;
        for (std::string line; std::getline(file, line);)
            if (std::none_of(std::begin(kRunning), std::end(kRunning),
                             [&](const char *key) { return line.find(key) != std::string::npos; }))
                keys.insert(line);
        return keys;
    }
    // The lines of one set missing from the other.
    static std::vector<std::string> Missing(const std::set<std::string> &from, const std::set<std::string> &in) {
        std::vector<std::string> missing;
        std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(missing));
        return missing;
    }
    static std::vector<std::wstring> Items(WalkthroughRunner &runner) {
        auto *scene = dynamic_cast<KeySceneBase *>(runner.Scene());
        return scene ? scene->GetInventoryPanel()->GetItems() : std::vector<std::wstring>{};
    }

    // Starts the program again on the saved player's folder, from an empty one and nothing kept in memory, and
    // takes the game up through the menu into the scene.
    static void Resume(std::unique_ptr<GameDriver> &driver, const std::string &saved, const std::string &scene,
                       const std::string &mode) {
        namespace fs = std::filesystem;
        Profile::Instance().Clear(true);
        driver = std::make_unique<GameDriver>([] { return std::make_unique<CorvamereApp>(); });
        fs::copy(saved, driver->AppDataFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_TRUE(GameFixture::LinkDataTree(driver->ProgramFolder()));
        ASSERT_TRUE(driver->Start());
        // A story that ended at the main menu is taken up there.
        if (scene == "menu") {
            ASSERT_TRUE(GameFixture::ReachMainMenu(*driver, 3000));
            driver->RunFrames(100, 10, false);
            return;
        }
        WalkthroughRunner again(*driver);
        std::vector<WalkStep> resume;
        std::string error;
        ASSERT_TRUE(ParseWalkthrough("menu continue ; at " + scene, mode, resume, error)) << error;
        ASSERT_TRUE(again.Play(resume, error)) << error;
    }

    // Plays the checkpoint's quit, keeps the saved folder in `saved`, then starts the program again on it: the bar
    // and every key read back as they were. The driver afterwards is the new program's.
    void Checkpoint(std::unique_ptr<GameDriver> &driver, const WalkStep &quit, const std::string &mode,
                    const std::string &saved) {
        SCOPED_TRACE(quit.Describe());
        std::string error;
        WalkthroughRunner runner(*driver);
        const std::vector<std::wstring> items = Items(runner);
        ASSERT_TRUE(runner.Play({quit}, error)) << error;
        const std::set<std::string> keys = Keys(*driver);

        // The program shut down as its loop ends.
        const std::string appData = driver->AppDataFolder();
        driver.reset();
        std::filesystem::copy(appData, saved, std::filesystem::copy_options::recursive);
        ASSERT_NO_FATAL_FAILURE(Resume(driver, saved, quit.scene, mode));
        WalkthroughRunner again(*driver);
        EXPECT_EQ(Items(again), items);
        const std::set<std::string> read = Keys(*driver);
        EXPECT_EQ(Missing(keys, read), std::vector<std::string>()) << "keys lost in the restart";
        EXPECT_EQ(Missing(read, keys), std::vector<std::string>()) << "keys changed or added by the restart";
    }

    SceneData::LoopbackSound mSound;
};

// The stretch from the save its previous stretch left (or, without one, its path from the start), to its end:
// every step's hint, tasks, keys and items, the mouse given back and the log clean after each, and at each
// checkpoint the program restarted on its save. The last checkpoint's save is left for the next stretch.
TEST_P(WalkthroughTest, PlaysToTheEndOfItsStretchThroughEveryCheckpoint) {
    namespace fs = std::filesystem;
    const Stretch &stretch = GetParam();
    const StretchSave save(stretch.name, stretch.mode);
    fs::remove_all(save.folder);  // a run that fails leaves nothing for the next stretch to take up

    std::vector<WalkStep> steps;
    std::string error;
    std::unique_ptr<GameDriver> driver;
    const bool takesUp = !stretch.previous.empty() && StretchSave(stretch.previous, stretch.mode).IsCurrent();
    if (takesUp) {
        const StretchSave before(stretch.previous, stretch.mode);
        ASSERT_TRUE(ReadWalkthrough(std::string(BuildPaths::WalkthroughFolder()) + "/" + stretch.name + ".walk",
                                    stretch.mode, steps, error))
            << error;
        ASSERT_NO_FATAL_FAILURE(
            Resume(driver, before.AppData(), TestFiles::readFile(before.SceneFile()), stretch.mode));
    } else {
        ASSERT_TRUE(ReadWalkthroughPath(BuildPaths::WalkthroughFolder(), stretch.name, stretch.mode, steps, error))
            << error;
        driver = StartProgram();
    }
    ASSERT_FALSE(steps.empty());
    ASSERT_EQ(steps.back().verb, "checkpoint") << "a stretch ends at a checkpoint, where the next one takes up";

    // What the hint met at each task, with the story's flags: said in the test's "tasks" property.
    WalkthroughRunner::TasksMet met;
    for (size_t next = 0; next < steps.size();) {
        WalkthroughRunner runner(*driver);
        const std::vector<WalkStep> rest(steps.begin() + long(next), steps.end() - 1);
        const size_t checkpoint =
            next + size_t(std::find_if(rest.begin(), rest.end(), [](const WalkStep &step) {
                              return step.verb == "checkpoint";
                          }) - rest.begin());
        const bool played =
            runner.Play(std::vector<WalkStep>(steps.begin() + long(next), steps.begin() + long(checkpoint)), error);
        met.insert(runner.GetTasksMet().begin(), runner.GetTasksMet().end());
        ASSERT_TRUE(played) << error;
        const bool last = checkpoint + 1 == steps.size();
        TestFiles::TempDir temp;
        const std::string saved = last ? save.AppData() : temp.path() + "appdata";
        if (last)
            fs::create_directories(save.folder);
        ASSERT_NO_FATAL_FAILURE(Checkpoint(driver, steps[checkpoint], stretch.mode, saved));
        if (last) {
            ASSERT_TRUE(TestFiles::writeFile(save.SceneFile(), steps[checkpoint].scene));
            ASSERT_TRUE(TestFiles::writeFile(save.StampFile(), save.stamp));
        }
        next = checkpoint + 1;
    }
    std::ostringstream said;
    for (const auto &[task, what] : met)
        said << "task " << task.first << (task.second.empty() ? "" : " in " + task.second) << ", " << what << "\n";
    RecordProperty("tasks", said.str());
}

std::vector<Stretch> AllStretches() {
    std::vector<std::vector<std::string>> paths;
    std::string error;
    if (!ReadWalkthroughPaths(BuildPaths::WalkthroughFolder(), paths, error))
        ADD_FAILURE() << error;
    std::vector<Stretch> all;
    for (const std::vector<std::string> &path : paths)
        for (size_t i = 0; i < path.size(); ++i)
            for (const char *mode : {"casual", "hard"})
                all.push_back({path[i], i ? path[i - 1] : "", mode});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Path, WalkthroughTest, testing::ValuesIn(AllStretches()),
                         [](const testing::TestParamInfo<Stretch> &info) {
                             return info.param.name + "_" + info.param.mode;
                         });

// A task that a step's handler no longer marks: the hint task-done hook takes it back at once, as if the handler
// never said it. The run stops at that step and names its file, line and scene.
class TaskDropper : public HintObjListener {
public:
    TaskDropper(HintObjSystem &tasks, int id) : mTasks(tasks), mId(id) { mTasks.AddListener(this); }
    ~TaskDropper() { mTasks.RemoveListener(this); }
    void OnTasksChanged() override {
        if (HintObj *task = mTasks.GetTask(mId); task && task->IsDone())
            task->ClearDone();
    }

private:
    HintObjSystem &mTasks;
    int mId;
};

// The program started for a planted fault, the sound going to memory.
class WalkthroughFaultTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    // A program of its own, the one before (if any) gone first.
    void Start() {
        mDriver.reset();
        mDriver = std::make_unique<GameDriver>([] { return std::make_unique<CorvamereApp>(); });
        ASSERT_TRUE(GameFixture::LinkDataTree(mDriver->ProgramFolder()));
        ASSERT_TRUE(mDriver->Start());
    }
    // The steps of chapter 1 in hard mode, the path without the tutorial.
    static std::vector<WalkStep> Chapter1() {
        std::vector<WalkStep> steps;
        std::string error;
        const std::string path = std::string(BuildPaths::WalkthroughFolder()) + "/chapter1.walk";
        EXPECT_TRUE(ReadWalkthrough(path, "hard", steps, error)) << error;
        return steps;
    }

    SceneData::LoopbackSound mSound;
    std::unique_ptr<GameDriver> mDriver;
};

TEST_F(WalkthroughFaultTest, ATaskTheHandlerNoLongerMarksStopsTheRunAtItsStep) {
    constexpr int kDropped = 13;
    std::vector<WalkStep> steps = Chapter1();
    std::string error;
    const auto marks = std::find_if(steps.begin(), steps.end(), [&](const WalkStep &step) {
        return std::any_of(step.expectations.begin(), step.expectations.end(), [&](const WalkExpectation &e) {
            return e.kind == WalkExpectation::kTask && e.task == kDropped;
        });
    });
    ASSERT_NE(marks, steps.end());
    // The path on past the step: the run must stop there, not merely run out.
    steps.erase(marks + 2, steps.end());

    TaskDropper dropper(mDriver->App<CorvamereApp>().GetHintObjSystem(), kDropped);
    WalkthroughRunner runner(*mDriver);
    EXPECT_FALSE(runner.Play(steps, error));
    EXPECT_EQ(runner.GetStepsPlayed(), int(marks - steps.begin()));
    EXPECT_EQ(error.rfind(marks->Describe() + ": task 13 is not done (at \"CH1-Victoria-Street\"", 0), 0u) << error;
    EXPECT_EQ(marks->Describe().rfind("chapter1.walk line ", 0), 0u);
}

// A checkpoint's restart closes what the unbroken path would still have open: the run refuses a checkpoint taken
// with a close-up open, at its line.
TEST_F(WalkthroughFaultTest, ACheckpointInsideACloseUpStopsTheRunAtItsLine) {
    std::vector<WalkStep> steps;
    std::string error;
    ASSERT_TRUE(ParseWalkthrough("menu newgame Tester hard\n"
                                 "CH1-Victoria-Street click CATHCER_FIRST_CLICK ; nohint the agent's close-up\n"
                                 "CH1-Victoria-Street checkpoint\n",
                                 "hard", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 3u);

    WalkthroughRunner runner(*mDriver);
    EXPECT_FALSE(runner.Play(steps, error));
    EXPECT_EQ(runner.GetStepsPlayed(), 2);
    EXPECT_EQ(error.rfind("line 3: CH1-Victoria-Street checkpoint: a checkpoint with a close-up open (at "
                          "\"CH1-Victoria-Street\"",
                          0),
              0u)
        << error;
    EXPECT_NE(error.find(", close-up \""), std::string::npos) << error;
}

// The same for a checkpoint inside a hidden-object scene: the restart would take the game up in its location.
TEST_F(WalkthroughFaultTest, ACheckpointInsideAHiddenObjectSceneStopsTheRunAtItsLine) {
    std::vector<WalkStep> steps = Chapter1();
    const auto hunt =
        std::find_if(steps.begin(), steps.end(), [](const WalkStep &step) { return step.verb == "find"; });
    ASSERT_NE(hunt, steps.end());
    steps.erase(hunt + 1, steps.end());
    std::vector<WalkStep> checkpoint;
    std::string error;
    ASSERT_TRUE(ParseWalkthrough(hunt->scene + " checkpoint", "hard", checkpoint, error)) << error;
    steps.push_back(checkpoint.front());

    WalkthroughRunner runner(*mDriver);
    EXPECT_FALSE(runner.Play(steps, error));
    EXPECT_EQ(runner.GetStepsPlayed(), int(steps.size()) - 1);
    EXPECT_EQ(error.rfind("line 1: " + hunt->scene + " checkpoint: a checkpoint outside a location (at \"" +
                              hunt->scene + "\"",
                          0),
              0u)
        << error;
}

// Every task's hint moved to the middle of the screen once the first scene has placed them: the run stops at the
// first step that asks the hint, saying so.
TEST_F(WalkthroughFaultTest, AHintInTheMiddleOfTheScreenStopsTheRunAtTheFirstStepThatAsks) {
    std::vector<WalkStep> steps = Chapter1();
    // The first click anywhere is aimed at by its lead, a hot-spot over the whole screen whose centre is the middle.
    const auto asks = std::find_if(steps.begin() + 1, steps.end(), [](const WalkStep &step) {
        return step.noHint.empty() && (step.verb == "click" || step.verb == "use") &&
               step.args.front() != "CATHCER_FIRST_CLICK";
    });
    ASSERT_NE(asks, steps.end());
    steps.erase(asks + 2, steps.end());

    WalkthroughRunner runner(*mDriver);
    std::string error;
    ASSERT_TRUE(runner.Play({steps.front()}, error)) << error;
    for (const auto &[id, task] : mDriver->App<CorvamereApp>().GetHintObjSystem().GetTasks()) {
        task->SetHintPoint(FPoint{HintObj::kMiddleX, HintObj::kMiddleY});
        for (const auto &[closeUp, point] : std::map<std::string, FPoint>(task->GetCloseUpPoints()))
            task->AddPoint(closeUp, HintObj::kMiddleX, HintObj::kMiddleY);
    }
    EXPECT_FALSE(runner.Play(std::vector<WalkStep>(steps.begin() + 1, steps.end()), error));
    EXPECT_EQ(runner.GetStepsPlayed(), int(asks - steps.begin()));
    EXPECT_EQ(error.rfind(asks->Describe() + ": the hint points at task ", 0), 0u) << error;
    EXPECT_NE(error.find(" in the middle of the screen ("), std::string::npos) << error;
}

// A task row pointed back at its own object, which the story keeps from the player at that moment: the hint aims at
// a hot-spot the player cannot use, and the run stops at the step that leads to it. The logo lies under the first
// click anywhere, whose box holds the point: only a check of what a press there reaches catches it. The barrel stays
// disabled until the arrival, the girl's gold until her first talk.
TEST_F(WalkthroughFaultTest, AHintAtAnObjectThatIsNotLiveStopsTheRunAtItsStep) {
    struct Case {
        int mRow;
        const char *mStep;    // the first step clicking it is the one the hint leads wrong
        const char *mObject;  // what the hint then aims at
    } cases[] = {
        {7, "CATHCER_FIRST_CLICK", "CATCHER_CU_LOGO"},
        {40, "CATHCER_THE_END", "CATCHER_BarrelCU"},
        {96, "CU2_CATCHER_TALK_WITH_GIRL", "CU_GIRL_TAKE_GOLD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mRow);
        if (&c != cases) {
            ASSERT_NO_FATAL_FAILURE(Start());
        }
        std::vector<WalkStep> steps = Chapter1();
        const auto leads = std::find_if(steps.begin(), steps.end(), [&](const WalkStep &step) {
            return step.verb == "click" && step.args.front() == c.mStep;
        });
        ASSERT_NE(leads, steps.end());
        steps.erase(leads + 2, steps.end());

        std::string text, error;
        ASSERT_TRUE(KitResource::loadResource(TaskObjectTable::kPath, text));
        const std::string start = "\n" + std::to_string(c.mRow) + " ";
        const size_t row = text.find(start), end = text.find('\n', row + 1), lead = text.find(" else ", row);
        ASSERT_LT(lead, end);
        text.erase(lead, end - lead);
        TaskObjectTable objects;
        ASSERT_TRUE(objects.Read(text, error)) << error;
        mDriver->App<CorvamereApp>().GetHintObjSystem().SetTaskObjects(objects);

        WalkthroughRunner runner(*mDriver);
        EXPECT_FALSE(runner.Play(steps, error));
        EXPECT_EQ(runner.GetStepsPlayed(), int(leads - steps.begin()));
        EXPECT_EQ(error.rfind(leads->Describe() + ": the hint points at task " + std::to_string(c.mRow) + " ", 0),
                  0u)
            << error;
        EXPECT_NE(error.find("at \"" + std::string(c.mObject) + "\", which is not live"), std::string::npos) << error;
    }
}

// The scene keeps the mouse with nothing on the screen and gives it back later: just within the bound the step
// passes, past it the step fails, though the game settles in both.
TEST_F(WalkthroughFaultTest, AMouseHeldPastTheBoundStopsTheRunAtItsStep) {
    std::vector<WalkStep> steps;
    std::string error;
    ASSERT_TRUE(ParseWalkthrough("menu newgame Tester hard\n"
                                 "CH1-Victoria-Street wait 1\n",
                                 "hard", steps, error))
        << error;
    WalkthroughRunner runner(*mDriver);
    ASSERT_TRUE(runner.Play({steps[0]}, error)) << error;
    struct Case {
        float held;  // seconds
        bool fails;
    } cases[] = {
        {WalkthroughRunner::kMouseHeldBound - 0.5f, false},
        {WalkthroughRunner::kMouseHeldBound + 0.5f, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        VeskScene *scene = runner.Scene();
        ASSERT_NE(scene, nullptr);
        scene->SetMouseLayer(1);
        scene->SetMouseLayerDelayed(0, c.held);
        error.clear();
        EXPECT_EQ(runner.Play({steps[1]}, error), !c.fails);
        EXPECT_EQ(error.empty(), !c.fails) << error;
        if (c.fails) {
            EXPECT_EQ(error.rfind("line 2: CH1-Victoria-Street wait 1: the scene kept the mouse in layer 1", 0), 0u)
                << error;
        }
        EXPECT_EQ(scene->GetMouseLayer(), 0);
    }
}

}  // namespace

}  // namespace WalkthroughTests
