// The fixture of the tests that play hidden-object scenes in the started game: entering a scene by its key,
// clicks and drops on named objects, the look of every object before and after a re-entry, a chain of steps each
// followed by a re-entry, finding objects, the reward window, and a hunt left with one object for hint tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/FPoint.h"
#include "core/Strings.h"
#include "game/guidance/HintParticleEffect.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/HintPanelBtn.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scenes/DreamInteractiveObj.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/ObjMouseListener.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace Vesk {

// How an object of the scene looks to the player: hidden, faint or fully shown, and whether a press reaches it.
struct Look {
    int shown;  // 0 hidden, 1 partly transparent, 2 opaque
    bool clickable;
    bool operator==(const Look &) const = default;
};

class HiddenObjectSceneTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // The profile lives in memory from one game to the next: every test starts a fresh story.
        Profile::Instance().Clear(true);
        Tutorial::ClearActiveSteps();
        SetHardMode(kModeAdvanced);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"has no object", "not found", "missing", "MessageBox", "no frame animation"});
        StartedGameTest::TearDown();
    }

    // The scene of the key made current through a switch, its opening fade over.
    HidenSceneBase &Enter(const std::string &key) {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(key, 0);
        mDriver.RunFrames(60, 10, false);
        auto *scene = dynamic_cast<HidenSceneBase *>(App().GetSceneManager()->GetCurrentScene());
        EXPECT_NE(scene, nullptr) << key;
        if (scene) {
            EXPECT_EQ(scene->GetSceneName(), key);
        }
        return *scene;
    }
    HidenSceneBase &Scene() { return *dynamic_cast<HidenSceneBase *>(App().GetSceneManager()->GetCurrentScene()); }

    // Scene time in 50-ms frames (five ticks each).
    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 20 + 0.5f), 50, false); }

    // A press and a release at a scene point, each delivered by a frame of its own.
    void ClickAt(float x, float y) {
        float px = 0, py = 0;
        Scene().SceneToScreen(x, y, false, px, py);
        mDriver.MouseMove(int(px), int(py));
        mDriver.RunFrames(1, 10, false);
        mDriver.MouseDown(int(px), int(py));
        mDriver.RunFrames(1, 10, false);
        mDriver.MouseUp(int(px), int(py));
        mDriver.RunFrames(1, 10, false);
    }
    void Click(const std::string &name) {
        BaseGameObj *obj = Scene().FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        ClickAt(obj->GetX(), obj->GetY());
    }
    // A drag item taken from its place and dropped on the hot-spot.
    void Drop(const std::string &item, const std::string &catcher) {
        Click(item);
        Click(catcher);
    }

    bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }
    std::wstring Remark() {
        HoMsg *bar = HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    bool Remaining(const std::string &name) {
        for (BaseGameObj *obj : Scene().GetRemaining())
            if (Scene().GetObjectName(obj) == name)
                return true;
        return false;
    }
    std::vector<std::string> HuntNames() {
        std::vector<std::string> names;
        for (BaseGameObj *obj : Scene().GetRemaining())
            names.push_back(Scene().GetObjectName(obj));
        return names;
    }
    DreamInteractiveObj *Item(const std::string &name) {
        for (BaseGameObj *obj : Scene().GetBaseObjects())
            if (auto *item = dynamic_cast<DreamInteractiveObj *>(obj); item && item->GetName() == name && !item->IsDead())
                return item;
        return nullptr;
    }
    // A locked object is free once its container is open and a press can reach it.
    void ExpectFree(const std::string &name) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Scene().IsObjectInContainer(name));
        EXPECT_TRUE(LookOf(Scene().FindObject(name)).clickable);
        EXPECT_TRUE(Remaining(name));
    }

    static Look LookOf(BaseGameObj *obj) {
        const int alpha = obj->IsVisible() ? obj->GetAlpha() : 0;
        // Every sprite carries the passive listener; only a real one takes presses.
        const ObjMouseListener *listener = obj->GetMouseListener();
        return {alpha == 0 ? 0 : alpha == 255 ? 2 : 1, obj->IsVisible() && obj->IsMouseEnabled() && listener &&
                                                           listener != ObjMouseListener::Blocker()};
    }
    // Every picture, findable object, hot-spot and drag item of the scene; animations, particles and image
    // sequences move by themselves and are left out.
    std::map<std::string, Look> Snapshot() {
        std::map<std::string, Look> looks;
        for (BaseGameObj *obj : Scene().GetCreatedObjects()) {
            if (dynamic_cast<VertexAnimObj *>(obj) || dynamic_cast<EmitterParticleEffect *>(obj) ||
                dynamic_cast<ImagePlayer *>(obj))
                continue;
            looks[Scene().GetObjectName(obj)] = LookOf(obj);
        }
        for (BaseGameObj *obj : Scene().GetBaseObjects())
            if (auto *item = dynamic_cast<DreamInteractiveObj *>(obj); item && !item->IsDead())
                looks["drag " + item->GetName()] = LookOf(item);
        return looks;
    }
    // Leaves the scene and enters it again: everything looks as it did when it was left.
    void ExpectSameAfterReEntry(const std::string &key, const std::vector<std::string> &except = {}) {
        std::map<std::string, Look> before = Snapshot();
        Enter(key);
        Seconds(1.5f);
        std::map<std::string, Look> after = Snapshot();
        for (const std::string &name : except) {
            before.erase(name);
            after.erase(name);
        }
        ASSERT_EQ(before.size(), after.size());
        for (const auto &[name, look] : before) {
            SCOPED_TRACE(name);
            EXPECT_EQ(look.shown, after[name].shown);
            EXPECT_EQ(look.clickable, after[name].clickable);
        }
    }

    // Finds the objects by name, one by one, as the player would.
    void Find(const std::vector<std::string> &names) {
        for (const std::string &name : names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(Remaining(name));
            Click(name);
            EXPECT_FALSE(Remaining(name));
        }
        Seconds(2);
    }

    // A chain step: what the player does, then the objects it frees.
    struct Step {
        const char *what;
        std::function<void()> act;
        std::vector<std::string> freed;
        std::vector<std::string> lookExceptions = {};
    };
    void Play(const std::string &key, const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            Seconds(3.5f);
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
            for (const std::string &name : step.freed)
                ExpectFree(name);
            ExpectSameAfterReEntry(key, step.lookExceptions);
            for (const std::string &name : step.freed)
                ExpectFree(name);
        }
    }
    void ExpectRewardWindow(const std::wstring &item) {
        EXPECT_EQ(GetSceneInt(L"complete_no_object_name", -1), 1);
        EXPECT_EQ(GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0), 1);
        EXPECT_EQ(GetGameString(L"HIDEN_COMPLETE_WINDOW_ITEM", L""), item);
    }

    // The hunt of a scene entered once, but for the one object all found in hunt 1; the scene's flags; the scene
    // entered again, so that a hint can only pick that object.
    void LeaveOnly(const std::string &key, const std::string &object, const std::vector<const wchar_t *> &flags) {
        Enter(key);
        mHunt = HuntNames();
        for (const std::string &name : mHunt)
            if (name != object)
                SetGameInt(WidenString(name), 2);
        for (const wchar_t *flag : flags)
            SetSceneBool(flag, true);
        Enter(key);
        ASSERT_EQ(HuntNames(), std::vector<std::string>{object});
    }
    // Where the hint flies for one object of a scene's hunt left alone, with the scene's flags set.
    struct HintCase {
        std::string object;
        std::vector<const wchar_t *> flags;
        std::optional<FPoint> target;  // none: the object's own place
        int flights;                   // second flights to where the tool goes
        std::optional<FPoint> flightTo = {};  // where that flight goes, when the case says
    };
    void ExpectHint(const std::string &key, const HintCase &test) {
        SCOPED_TRACE(key + " " + test.object + " after " + std::to_string(test.flags.size()) + " steps");
        LeaveOnly(key, test.object, test.flags);
        const std::vector<HintParticleEffect *> before = HintFlightList();
        bool has = false;
        FPoint target;
        EXPECT_TRUE(Scene().GetHintTarget(has, target));
        EXPECT_TRUE(has);
        EXPECT_EQ(Scene().GetHintObjectName(), test.object);
        BaseGameObj *obj = Scene().FindObject(test.object);
        ASSERT_NE(obj, nullptr);
        const FPoint expected = test.target ? *test.target : FPoint(obj->GetX(), obj->GetY());
        EXPECT_FLOAT_EQ(target.mX, expected.mX);
        EXPECT_FLOAT_EQ(target.mY, expected.mY);
        std::vector<HintParticleEffect *> flights = HintFlightList();
        std::erase_if(flights, [&](HintParticleEffect *flight) { return std::ranges::count(before, flight) > 0; });
        EXPECT_EQ(int(flights.size()), test.flights);
        if (test.flightTo && flights.size() == 1) {
            EXPECT_FLOAT_EQ(flights[0]->GetTarget().mX, test.flightTo->mX);
            EXPECT_FLOAT_EQ(flights[0]->GetTarget().mY, test.flightTo->mY);
        }
        EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_HO___ACHIEVE", false));
        // The next case starts a hunt of its own.
        SetSceneInt(L"state_no_object_name", 0);
        SetSceneBool(L"Is_Skip_This_HO___ACHIEVE", false);
        for (const std::string &name : mHunt)
            SetGameInt(WidenString(name), 0);
        for (const wchar_t *flag : test.flags)
            SetSceneBool(flag, false);
    }
    void ExpectHints(const std::string &key, const std::vector<HintCase> &cases) {
        for (const HintCase &test : cases)
            ExpectHint(key, test);
    }
    // The hint flights on their way.
    std::vector<HintParticleEffect *> HintFlightList() {
        std::vector<HintParticleEffect *> flights;
        for (BaseGameObj *child : Scene().GetHintButton()->GetChildren())
            if (auto *flight = dynamic_cast<HintParticleEffect *>(child); flight && !flight->IsDead())
                flights.push_back(flight);
        return flights;
    }
    int HintFlights() { return int(HintFlightList().size()); }

    std::vector<std::string> mHunt;  // the objects of the hunt LeaveOnly prepared
};

}  // namespace Vesk
