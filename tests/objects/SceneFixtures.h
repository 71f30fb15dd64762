// A scene and an object that write down what happens to them, for the tests of the scene base, its routing and
// the object tweens and timers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "objects/BaseGameObj.h"
#include "objects/VeskScene.h"
#include "support/SceneDriver.h"

namespace SceneFixtures {

// The run's log holds a line with that part (message boxes are logged as "MessageBox: <caption>: <text>").
inline bool LogHas(SceneDriver &driver, const std::string &part) {
    const auto lines = driver.Game().LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &line) { return line.find(part) != std::string::npos; });
}

class RecordingScene : public Vesk::VeskScene {
public:
    using VeskScene::VeskScene;

    void OnTimer(int id) override { mLog.push_back("timer " + std::to_string(id)); }
    void OnObjectDeleted(Vesk::BaseGameObj *obj) override { mLog.push_back("deleted " + obj->GetName()); }
    void UpdateSceneEachSecond(double) override { mLog.push_back("second"); }
    void OnPauseChanged(bool paused) override { mLog.push_back(paused ? "paused" : "resumed"); }
    // Hooks of an update, for tests that act in the middle of one.
    void UpdateSceneRealTime(double) override {
        if (mOnUpdate)
            mOnUpdate();
    }

    // Entries of one kind, in order.
    std::vector<std::string> Entries(const std::string &prefix) const {
        std::vector<std::string> found;
        for (const std::string &entry : mLog)
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        return found;
    }

    std::vector<std::string> mLog;
    std::vector<std::string> mDrawn;  // names, in drawing order
    std::function<void()> mOnUpdate;
};

class RecordingObj : public Vesk::BaseGameObj {
public:
    RecordingObj(Vesk::VeskScene *scene, const std::string &name) : BaseGameObj(scene) { SetName(name); }

    void Draw(Vesk::Graphics &) override { static_cast<RecordingScene *>(GetScene())->mDrawn.push_back(GetName()); }
    void OnTimer(int id) override { mLog.push_back("timer " + std::to_string(id)); }
    void OnNamedTimer(int, const std::string &name) override {
        if (!name.empty())
            mLog.push_back("named " + name);
    }
    void OnFadeEnd() override { mLog.push_back("fade end"); }
    void OnColorEnd() override { mLog.push_back("color end"); }
    void OnMoveEnd() override { mLog.push_back("move end"); }
    void OnMoveStep() override { mLog.push_back("move step"); }
    void OnResizeEnd() override { mLog.push_back("resize end"); }
    void OnRotateEnd() override { mLog.push_back("rotate end"); }

    std::vector<std::string> mLog;
};

// A scene run alone by the driver, with objects made in one call.
class SceneTest : public testing::Test {
protected:
    // Scene units are window pixels here: the view is the window's size around its centre.
    void SetUp() override {
        mScene = &mDriver.Run<RecordingScene>(SceneDriver::kAlone);
        const float width = float(mScene->GetRect().mWidth), height = float(mScene->GetRect().mHeight);
        mScene->SetViewSize(width, height);
        mScene->SetLayerViewSize(width, height);
        mScene->SetViewCenter(width / 2, height / 2);
        mScene->SetLayerViewCenter(width / 2, height / 2);
    }

    // Added to the scene (inserted at the next flush); size 100 x 100 unless given.
    RecordingObj *Add(const std::string &name, float x, float y, int renderLayer = 0, int mouseLayer = 0,
                      float width = 100, float height = 100) {
        auto *obj = new RecordingObj(mScene, name);
        obj->Place(renderLayer, x, y, width, height);
        mScene->AddToRender(obj, mouseLayer);
        return obj;
    }

    SceneDriver mDriver;
    RecordingScene *mScene = nullptr;
};

}  // namespace SceneFixtures
