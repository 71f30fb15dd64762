// Seeded random input over every registered scene, in the running game on the data tree generated beside the
// program: the scenes are dealt round the cases, and each case's game leaves its main menu for its scenes in turn;
// each is clicked, double-clicked, dragged, wheeled, typed at and left to run, at random points and on its named
// objects, with switches to other scenes on the way, and now and then hit by a burst of raw window events handled
// in one frame. A run is exact for its seed; a failure names the scene, the seed, the case and the steps taken in
// the scene. Sequences that once failed are replayed step by step.
//
// The environment sets the run: SCENE_INPUT_SEED (default 1), SCENE_INPUT_STEPS (steps per scene, default 10),
// SCENE_INPUT_BURSTS=0 (no bursts: the steps as they were drawn before bursts existed) and SCENE_INPUT_TRACE=1
// (every step printed as it is taken, for a crash that leaves no record).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "core/Crc32.h"
#include "core/MTRand.h"
#include "core/Strings.h"
#include "game/frontend/app_screens/CreditsScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitRand.h"
#include "objects/BaseGameObj.h"
#include "objects/MovieWidget.h"
#include "player/GameState.h"
#include "support/BuildPaths.h"

namespace SceneRandomInputTests {

// The sanitizers' last-word hook; absent from a build without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

using namespace Vesk;

namespace {

// The scenes are dealt round these ctest cases, so that ctest --parallel spreads them.
constexpr int kShards = 8;
// The start-up up to the main menu with its video skipped, the loading screen clicked once ready: about 450 frames.
constexpr int kMenuFrameBound = 800;
// Frames the game may take to show a scene it was sent to.
constexpr int kEnterFrameBound = 200;

// A burst now and then: one step in this many is preceded by one.
constexpr int kBurstEvery = 10;
constexpr int kBurstMostEvents = 24;

struct Options {
    unsigned int mSeed = 1;
    int mSteps = 10;
    bool mBursts = true;
    bool mTrace = false;
};

bool IsOff(const char *value) { return value && std::string(value) == "0"; }

Options ReadOptions() {
    Options options;
    if (const char *seed = getenv("SCENE_INPUT_SEED"))
        options.mSeed = unsigned(strtoul(seed, nullptr, 10));
    if (const char *steps = getenv("SCENE_INPUT_STEPS"))
        options.mSteps = std::max(0, atoi(steps));
    options.mBursts = !IsOff(getenv("SCENE_INPUT_BURSTS"));
    const char *trace = getenv("SCENE_INPUT_TRACE");
    options.mTrace = trace && *trace && !IsOff(trace);
    return options;
}

// Log lines that report a fault: a missing object, resource, string or sound, a box, a failure. Not every warning
// is one: a scene switch fades out every theme stream, playing or not, and each one not playing is reported.
bool IsFaultLine(const std::string &line) {
    static const std::regex kFault("MessageBox|has no object|missing|not found|no sound|can't|cannot|unknown|failed|error",
                                   std::regex::icase);
    return std::regex_search(line, kFault);
}

// What a run has done so far: a header that says how to replay it, and its steps, one line each.
class Record {
public:
    // `replay` says how to run it again.
    Record(const std::string &scene, const std::string &replay, const Options &options) : mTrace(options.mTrace) {
        mHeader = "scene " + scene + " (replay: " + replay + ")";
        sCurrent = this;
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(&PrintCurrent);
        if (mTrace)
            fprintf(stderr, "%s\n", mHeader.c_str());
    }
    ~Record() { sCurrent = nullptr; }
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;

    void Add(const std::string &step) {
        mSteps.push_back(step);
        if (mTrace)
            fprintf(stderr, "%4zu. %s\n", mSteps.size(), step.c_str());
    }
    std::string Text() const {
        std::string text = mHeader + ", after " + std::to_string(mSteps.size()) + " steps:\n";
        for (size_t i = 0; i < mSteps.size(); ++i)
            text += std::to_string(i + 1) + ". " + mSteps[i] + "\n";
        return text;
    }

private:
    static void PrintCurrent() {
        if (sCurrent)
            fprintf(stderr, "%s", sCurrent->Text().c_str());
    }

    static Record *sCurrent;  // the run in progress, for the sanitizers' last word
    bool mTrace;
    std::string mHeader;
    std::vector<std::string> mSteps;
};

Record *Record::sCurrent = nullptr;

// A game started headless and brought to its main menu, the first video skipped.
std::unique_ptr<GameDriver> StartAtMainMenu() {
    auto driver = std::make_unique<GameDriver>([] { return std::make_unique<CorvamereApp>(); });
    if (!GameFixture::LinkDataTree(driver->ProgramFolder())) {
        ADD_FAILURE() << "no data tree at " << BuildPaths::DataTree();
        return nullptr;
    }
    if (!driver->Start()) {
        ADD_FAILURE() << "the game did not start";
        return nullptr;
    }
    auto &app = driver->App<CorvamereApp>();
    driver->RunFrames(2);
    app.OnSplashesDone();
    for (MovieWidget *movie : GameFixture::WidgetsOf<MovieWidget>(app))
        movie->Skip();
    if (!GameFixture::ReachMainMenu(*driver, kMenuFrameBound) || !app.GetSceneManager()) {
        ADD_FAILURE() << "no main menu after " << kMenuFrameBound << " frames";
        return nullptr;
    }
    return driver;
}

// A raw window event of a burst, with what the record says of it.
struct RawEvent {
    WindowEvent mEvent;
    std::string mWhat;
};

// The game, past its main menu, and the random player's steps on its scenes.
class RandomInputGame : public testing::Test {
protected:
    // The game of this case, past its main menu.
    bool Start() {
        mGame = StartAtMainMenu();
        if (!mGame)
            return false;
        for (const std::wstring &key : App().GetSceneManager()->GetSceneList())
            mKeys.push_back(NarrowString(key));
        MainMenuScene *menu = App().GetMainMenuScene();
        App().SetAppState(CorvamereApp::kContinueScene);
        App().GetWidgetManager()->RemoveWidget(menu);
        App().AddDeferredDelete(menu);
        mLogLines = mGame->LogLines().size();  // the start-up's own lines are checked by its own tests
        return !mKeys.empty();
    }

    // One scene, entered as the game switches scenes, then `steps` random steps; false once something failed.
    bool RunScene(const std::string &key, const std::string &replay, const Options &options) {
        Record record(key, replay, options);
        const unsigned int scene = Crc32(int(key.size()), key.data());
        std::seed_seq seeds{options.mSeed, scene};
        std::mt19937 random(seeds);
        // A generator of its own, so that the other steps of a seed are drawn as they were before bursts.
        std::seed_seq burstSeeds{options.mSeed, scene, 1u};
        std::mt19937 burstRandom(burstSeeds);
        mRandom = &random;
        mRecord = &record;
        if (Enter(key)) {
            for (int step = 0; step < options.mSteps && Healthy(); ++step) {
                if (options.mBursts && std::uniform_int_distribution<int>(1, kBurstEvery)(burstRandom) == 1) {
                    Act([&] { Burst(DrawBurst(burstRandom)); });
                    if (!Healthy())
                        break;
                }
                Act([this] { Step(); });
            }
        }
        const bool healthy = Healthy();
        mRandom = nullptr;
        mRecord = nullptr;
        return healthy;
    }

    // A sequence written out step by step, from the scene it starts in: a failed run kept as a test.
    bool Replay(const std::string &key, const std::string &name, const std::function<void()> &steps) {
        Options options;
        options.mTrace = ReadOptions().mTrace;
        Record record(key, "ctest -R '" + name + "'", options);
        std::mt19937 random(1);
        mRandom = &random;
        mRecord = &record;
        if (Enter(key))
            Act(steps);
        const bool healthy = Healthy();
        mRandom = nullptr;
        mRecord = nullptr;
        return healthy;
    }

    // The shut-down, which leaves the last scene as closing the window does.
    void Stop() { mGame.reset(); }

    const std::vector<std::string> &Keys() const { return mKeys; }

    CorvamereApp &App() { return mGame->App<CorvamereApp>(); }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(*mRandom); }

    // Switches to the scene and waits until it shows; the game's generators are seeded for it first.
    bool Enter(const std::string &key) {
        SeedRandom(unsigned(Uniform(1, 0x7FFFFFFF)));
        KitRand::seed(unsigned(Uniform(1, 0x7FFFFFFF)));
        mRecord->Add("enter " + key);
        SceneManager *manager = App().GetSceneManager();
        SceneManager::ChangeScene(key, 0);
        for (int frame = 0; frame < kEnterFrameBound; ++frame) {
            mGame->RunFrames(1);
            if (!ScenesInOrder())
                return false;
            auto *current = dynamic_cast<HoGameScene *>(manager->GetCurrentScene());
            if (current && current->GetSceneName() == key && !current->IsClosing() && manager->GetCountdown() < 0)
                return Healthy();
        }
        ADD_FAILURE() << "the scene did not show after " << kEnterFrameBound << " frames\n" << mRecord->Text();
        mFailed = true;
        return false;
    }

    // False, with the record, once something failed: a test expectation, an exception or a fault in the log.
    bool Healthy() {
        if (mFailed)
            return false;
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << mRecord->Text();
            mFailed = true;
            return false;
        }
        if (!ScenesInOrder())
            return false;
        const std::vector<std::string> lines = mGame->LogLines();
        for (size_t i = mLogLines; i < lines.size(); ++i) {
            if (IsFaultLine(lines[i])) {
                ADD_FAILURE() << "the log reports: " << lines[i] << "\n" << mRecord->Text();
                mFailed = true;
                return false;
            }
        }
        mLogLines = lines.size();
        return true;
    }

    // Steps, with an exception reported as a failure.
    void Act(const std::function<void()> &steps) {
        try {
            steps();
        } catch (const std::exception &error) {
            ADD_FAILURE() << "exception: " << error.what() << "\n" << mRecord->Text();
            mFailed = true;
        } catch (...) {
            ADD_FAILURE() << "an exception of unknown type\n" << mRecord->Text();
            mFailed = true;
        }
    }

    // The scene manager's current scene is a widget of the game (compared, never followed: a deleted one must fail
    // here, before a step reads it), and the credits stand once at most.
    bool ScenesInOrder() {
        Widget *current = App().GetSceneManager()->GetCurrentScene();
        if (current && !App().GetWidgetManager()->HasWidget(current)) {
            ADD_FAILURE() << "the scene manager's current scene is no widget of the game\n" << mRecord->Text();
            mFailed = true;
            return false;
        }
        if (GameFixture::WidgetsOf<CreditsScene>(App()).size() > 1) {
            ADD_FAILURE() << "the credits stand twice\n" << mRecord->Text();
            mFailed = true;
            return false;
        }
        return true;
    }

    // One random step, delivered by the frames it needs.
    void Step() {
        // Every draw in its own statement: the order of a call's arguments is the compiler's.
        const int pick = Uniform(0, 99);
        if (pick < 20) {
            const Point at = RandomPoint();
            Click(at, RandomButton());
        } else if (pick < 45) {
            const Point at = ObjectPoint();
            Click(at, RandomButton());
        } else if (pick < 53) {
            DoubleClick(AnyPoint());
        } else if (pick < 63) {
            const Point from = AnyPoint();
            Drag(from, AnyPoint());
        } else if (pick < 68) {
            Wheel(AnyPoint());
        } else if (pick < 76) {
            Key();
        } else if (pick < 84) {
            Move(AnyPoint());
        } else if (pick < 97) {
            Wait();
        } else {
            Switch();
        }
    }

    struct Point {
        int mX, mY;
        std::string mWhat;  // the object aimed at; empty for a random point
    };

    // The events of a burst, at random points and on named objects: moves, presses and releases of any button,
    // double clicks, wheel turns, key presses and releases of every key code, typed characters, focus changes.
    std::vector<RawEvent> DrawBurst(std::mt19937 &burstRandom) {
        std::mt19937 *steps = std::exchange(mRandom, &burstRandom);
        std::vector<RawEvent> burst(size_t(Uniform(1, kBurstMostEvents)));
        for (RawEvent &raw : burst) {
            const int kind = Uniform(0, 8);
            if (kind < 5) {
                const Point at = AnyPoint();
                const int type = kind == 0   ? KIT_EVENT_MOUSEMOVE
                                 : kind == 1 ? KIT_EVENT_MOUSEDOWN
                                 : kind == 2 ? KIT_EVENT_MOUSEUP
                                 : kind == 3 ? KIT_EVENT_DBLCLICK
                                             : KIT_EVENT_WHEEL;
                const int button = type == KIT_EVENT_MOUSEMOVE || type == KIT_EVENT_WHEEL ? 0 : RandomButton();
                const int wheel = type == KIT_EVENT_WHEEL ? 120 * (Uniform(0, 1) ? Uniform(1, 3) : -Uniform(1, 3)) : 0;
                raw = MouseRaw(type, at, button, wheel);
            } else if (kind < 7) {
                raw = KeyRaw(kind == 5 ? KIT_EVENT_KEYDOWN : KIT_EVENT_KEYUP, Uniform(0, KIT_VK_ERROR));
            } else if (kind < 8) {
                raw = CharRaw(Uniform(0, 3) == 0 ? Uniform(1, 0x4FF) : Uniform(32, 126));
            } else {
                raw = FocusRaw(Uniform(0, 1) == 0);
            }
        }
        mRandom = steps;
        return burst;
    }

    static RawEvent MouseRaw(int type, const Point &at, int button = 0, int wheel = 0) {
        static const std::map<int, std::string> kNames = {
            {KIT_EVENT_MOUSEMOVE, "move"}, {KIT_EVENT_MOUSEDOWN, "down"}, {KIT_EVENT_MOUSEUP, "up"},
            {KIT_EVENT_DBLCLICK, "double click"}, {KIT_EVENT_WHEEL, "wheel"}};
        RawEvent raw;
        raw.mEvent.type = type;
        raw.mEvent.mouseX = at.mX;
        raw.mEvent.mouseY = at.mY;
        raw.mEvent.button = button;
        raw.mEvent.wheel = short(wheel);
        raw.mWhat = kNames.at(type) + (button ? ButtonName(button) : "") +
                    (wheel ? " " + std::to_string(wheel) : "") + " " + Describe(at);
        return raw;
    }

    static RawEvent KeyRaw(int type, int key) {
        RawEvent raw;
        raw.mEvent.type = type;
        raw.mEvent.keyCode = key;
        raw.mWhat = std::string(type == KIT_EVENT_KEYDOWN ? "key down " : "key up ") + std::to_string(key);
        return raw;
    }

    static RawEvent CharRaw(int character) {
        RawEvent raw;
        raw.mEvent.type = KIT_EVENT_CHAR;
        raw.mEvent.character = character;
        raw.mWhat = "typing " + std::to_string(character);
        return raw;
    }

    static RawEvent FocusRaw(bool lost) {
        RawEvent raw;
        raw.mEvent.type = lost ? KIT_EVENT_DEACTIVATED : KIT_EVENT_ACTIVATED;
        raw.mWhat = lost ? "focus lost" : "focus back";
        return raw;
    }

    // Every event handed to the window, then one frame handles them all.
    void Burst(const std::vector<RawEvent> &burst) {
        std::string what = "burst of " + std::to_string(burst.size()) + ":";
        for (const RawEvent &raw : burst)
            what += (&raw == &burst.front() ? " " : "; ") + raw.mWhat;
        mRecord->Add(what);
        for (const RawEvent &raw : burst) {
            // A double click and a character come with the events the window sends before them.
            if (raw.mEvent.type == KIT_EVENT_DBLCLICK) {
                mGame->DoubleClick(raw.mEvent.mouseX, raw.mEvent.mouseY, raw.mEvent.button);
            } else if (raw.mEvent.type == KIT_EVENT_CHAR) {
                mGame->Char(raw.mEvent.character);
            } else {
                mGame->Send(raw.mEvent);
            }
        }
        mGame->RunFrames(1);
    }

    static std::string Describe(const Point &point) {
        std::string text = std::to_string(point.mX) + "," + std::to_string(point.mY);
        return point.mWhat.empty() ? text : text + " (" + point.mWhat + ")";
    }

    // Anywhere in the window, now and then just outside it.
    Point RandomPoint() {
        const int width = App().GetWidth(), height = App().GetHeight();
        if (Uniform(0, 19) == 0)
            return {Uniform(-40, width + 40), Uniform(-40, height + 40), ""};
        return {Uniform(0, width - 1), Uniform(0, height - 1), ""};
    }

    // On or near a named object of the current scene, a close-up's and the HUD's included.
    Point ObjectPoint() {
        auto *scene = dynamic_cast<VeskScene *>(App().GetSceneManager()->GetCurrentScene());
        if (!scene)
            return RandomPoint();
        std::vector<BaseGameObj *> named;
        const auto collect = [&named](const std::vector<BaseGameObj *> &list) {
            for (BaseGameObj *obj : list)
                if (!obj->IsDead() && !obj->GetName().empty())
                    named.push_back(obj);
        };
        collect(scene->GetBaseObjects());
        for (int layer = 1; layer < VeskScene::kMouseLayers; ++layer)
            collect(scene->GetMouseLayerList(layer));
        if (named.empty())
            return RandomPoint();
        BaseGameObj *obj = named[size_t(Uniform(0, int(named.size()) - 1))];
        const float dx = float(Uniform(-8, 8)), dy = float(Uniform(-8, 8));
        float x = 0, y = 0;
        scene->SceneToScreen(obj->GetX() + dx, obj->GetY() + dy, obj->GetMouseLayer() != 0, x, y);
        return {int(x), int(y), obj->GetName()};
    }

    Point AnyPoint() { return Uniform(0, 1) ? RandomPoint() : ObjectPoint(); }

    int RandomButton() {
        const int pick = Uniform(0, 9);
        return pick < 8 ? KIT_MB_LEFT : pick < 9 ? KIT_MB_RIGHT : KIT_MB_MIDDLE;
    }

    static std::string ButtonName(int button) {
        return button == KIT_MB_LEFT ? "" : button == KIT_MB_RIGHT ? " right" : " middle";
    }

    void Move(const Point &at) {
        mRecord->Add("move " + Describe(at));
        mGame->MouseMove(at.mX, at.mY);
        mGame->RunFrames(1);
    }

    void Click(const Point &at, int button) {
        mRecord->Add("click" + ButtonName(button) + " " + Describe(at));
        mGame->MouseMove(at.mX, at.mY);
        mGame->RunFrames(1);
        mGame->MouseDown(at.mX, at.mY, button);
        mGame->RunFrames(1);
        mGame->MouseUp(at.mX, at.mY, button);
        mGame->RunFrames(1);
    }

    void DoubleClick(const Point &at) {
        mRecord->Add("double click " + Describe(at));
        mGame->MouseMove(at.mX, at.mY);
        mGame->MouseDown(at.mX, at.mY);
        mGame->RunFrames(1);
        mGame->MouseUp(at.mX, at.mY);
        mGame->RunFrames(1);
        mGame->DoubleClick(at.mX, at.mY);
        mGame->RunFrames(1);
        mGame->MouseUp(at.mX, at.mY);
        mGame->RunFrames(1);
    }

    void Drag(const Point &from, const Point &to) { Drag(from, to, Uniform(1, 8), KIT_MB_LEFT); }

    void Drag(const Point &from, const Point &to, int moves, int button) {
        mRecord->Add("drag" + ButtonName(button) + " " + Describe(from) + " to " + Describe(to) + " in " +
                     std::to_string(moves) + " moves");
        mGame->MouseMove(from.mX, from.mY);
        mGame->RunFrames(1);
        mGame->MouseDown(from.mX, from.mY, button);
        mGame->RunFrames(1);
        for (int move = 1; move <= moves; ++move) {
            mGame->MouseMove(from.mX + (to.mX - from.mX) * move / moves, from.mY + (to.mY - from.mY) * move / moves);
            mGame->RunFrames(1);
        }
        mGame->MouseUp(to.mX, to.mY, button);
        mGame->RunFrames(1);
    }

    void Wheel(const Point &at) {
        const int delta = 120 * (Uniform(0, 1) ? Uniform(1, 3) : -Uniform(1, 3));
        mRecord->Add("wheel " + std::to_string(delta) + " at " + Describe(at));
        mGame->MouseMove(at.mX, at.mY);
        mGame->Wheel(at.mX, at.mY, delta);
        mGame->RunFrames(1);
    }

    // A key pressed and released, now and then with the character it types.
    void Key() {
        const int key = Uniform(0, KIT_VK_ERROR);
        const int character = Uniform(0, 3) == 0 ? Uniform(32, 126) : 0;
        mRecord->Add("key " + std::to_string(key) + (character ? " typing " + std::to_string(character) : ""));
        mGame->KeyDown(key);
        if (character)
            mGame->Char(character);
        mGame->RunFrames(1);
        mGame->KeyUp(key);
        mGame->RunFrames(1);
    }

    // Time passing, now and then in frames longer than a tick.
    void Wait() {
        const int frames = Uniform(1, 60);
        Wait(frames, Uniform(0, 3) == 0 ? unsigned(Uniform(10, 100)) : 10u);
    }

    void Wait(int frames, unsigned int frameMs) {
        mRecord->Add("wait " + std::to_string(frames) + " frames of " + std::to_string(frameMs) + " ms");
        mGame->RunFrames(frames, frameMs);
    }

    // To any registered scene, at once or after a while.
    void Switch() {
        const std::string &key = mKeys[size_t(Uniform(0, int(mKeys.size()) - 1))];
        SwitchTo(key, Uniform(0, 10));
    }

    void SwitchTo(const std::string &key, int tenths) {
        mRecord->Add("switch to " + key + " after " + std::to_string(tenths) + "/10 s");
        SceneManager::ChangeScene(key, float(tenths) / 10.0f);
        mGame->RunFrames(1);
    }

    std::unique_ptr<GameDriver> mGame;
    std::vector<std::string> mKeys;  // the registry, in key order
    std::mt19937 *mRandom = nullptr;  // the scene's
    Record *mRecord = nullptr;
    size_t mLogLines = 0;  // lines of the log already checked
    bool mFailed = false;
};

class SceneRandomInputTest : public RandomInputGame, public testing::WithParamInterface<int> {};

TEST_P(SceneRandomInputTest, RandomInputNeitherCrashesNorReportsAFault) {
    const Options options = ReadOptions();
    ASSERT_TRUE(Start());
    const std::string replay = "SCENE_INPUT_SEED=" + std::to_string(options.mSeed) +
                               " SCENE_INPUT_STEPS=" + std::to_string(options.mSteps) +
                               (options.mBursts ? "" : " SCENE_INPUT_BURSTS=0") + " ctest -R 'SceneRandomInput.*/" +
                               std::to_string(GetParam()) + "$'";
    for (size_t i = size_t(GetParam()); i < Keys().size(); i += kShards) {
        SCOPED_TRACE(Keys()[i]);
        if (!RunScene(Keys()[i], replay, options))
            break;
    }
    Stop();
}

INSTANTIATE_TEST_SUITE_P(Shards, SceneRandomInputTest, testing::Range(0, kShards));

// A run that once opened the credits twice: the settings' credits button, reached within the burst and the clicks
// after it, releases the scene; a switch then shows a game scene over the credits, and the next switch away from it
// used to open the credits again and leave the scene manager with the deleted scene as its current one.
class SceneRandomInputReplayTest : public RandomInputGame {};

TEST_F(SceneRandomInputReplayTest, TheCreditsOpenOnceAndTheGameGoesOnAfterASwitchOverThem) {
    ASSERT_TRUE(Start());
    const std::string pavilion = "CE-BurnedPavilion";
    // The run was recorded on a pavilion past its first visit's film, which would take the first clicks.
    SetGameBool(L"CE-BurnedPavilion_FIRST_OPEN_SCENE", true);
    const bool healthy =
        Replay(pavilion, "SceneRandomInputReplayTest.TheCreditsOpenOnce", [&] {
            DoubleClick({400, 300, ""});
            // The window is 800 x 600: the menu button of the HUD stands at 90,574.
            Burst({MouseRaw(KIT_EVENT_MOUSEMOVE, {612, 88, ""}), KeyRaw(KIT_EVENT_KEYDOWN, 37),
                   MouseRaw(KIT_EVENT_WHEEL, {250, 410, ""}, 0, -240), CharRaw(104),
                   KeyRaw(KIT_EVENT_KEYDOWN, KIT_VK_L_SHIFT), MouseRaw(KIT_EVENT_MOUSEUP, {33, 590, ""}, KIT_MB_RIGHT),
                   KeyRaw(KIT_EVENT_KEYUP, 37), MouseRaw(KIT_EVENT_DBLCLICK, {700, 120, ""}, KIT_MB_RIGHT),
                   MouseRaw(KIT_EVENT_MOUSEMOVE, {90, 574, ""}), MouseRaw(KIT_EVENT_MOUSEDOWN, {90, 574, ""}, KIT_MB_LEFT),
                   MouseRaw(KIT_EVENT_MOUSEUP, {90, 574, ""}, KIT_MB_LEFT), KeyRaw(KIT_EVENT_KEYDOWN, KIT_VK_ERROR),
                   CharRaw(1025), MouseRaw(KIT_EVENT_MOUSEDOWN, {520, 300, ""}, KIT_MB_MIDDLE),
                   MouseRaw(KIT_EVENT_MOUSEUP, {520, 300, ""}, KIT_MB_MIDDLE),
                   MouseRaw(KIT_EVENT_WHEEL, {400, 300, ""}, 0, 120), KeyRaw(KIT_EVENT_KEYUP, KIT_VK_ERROR),
                   KeyRaw(KIT_EVENT_KEYUP, KIT_VK_L_SHIFT)});
            Click({400, 300, ""}, KIT_MB_LEFT);                      // the pause menu's options
            Drag({407, 463, ""}, {520, 85, ""}, 4, KIT_MB_LEFT);     // pressed on the settings' credits button
            Wait(200, 10);
            ASSERT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);
            SwitchTo(pavilion, 0);
            Drag({457, 588, ""}, {523, 418, ""}, 4, KIT_MB_RIGHT);
            Wait(170, 10);
            if (!Healthy())
                return;
            // The scene shown over the credits is switched away from, twice, as the next scenes of a run are entered.
            for (const char *key : {"CE-Port", "CE-Wharf"})
                if (!Enter(key))
                    return;
            EXPECT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);
        });
    EXPECT_TRUE(healthy);
    Stop();
}

}  // namespace

}  // namespace SceneRandomInputTests
