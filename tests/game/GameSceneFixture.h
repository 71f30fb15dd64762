// A location scene run alone by the driver over a description the test writes, with the start-up data of the
// generated tree (the HUD), that records what its hot-spots, close-ups, movies, vertex animations and image players
// report, and holds in its hand the item the test gives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneDataFixture.h"
#include "core/Strings.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/KeySceneBase.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"

namespace GameScene {

// The hand of the recording scene: the held item is the test's, and what the scene asks of the hand is written
// down.
class Hand : public Vesk::InventoryPanel {
public:
    using InventoryPanel::InventoryPanel;
    std::wstring GetHeldItem() override { return mHeld; }
    void ConsumeClick() override { mCalls.push_back("consume"); }
    void ReturnHeldItem() override {
        mCalls.push_back("return");
        mHeld = L"NOTHING";
    }
    std::wstring mHeld = L"NOTHING";
    std::vector<std::string> mCalls;
};

class RecordingScene : public Vesk::KeySceneBase {
public:
    explicit RecordingScene(Vesk::EngineAppBase *app, const std::string &backScene = "SCENE_NONE")
        : KeySceneBase(app, backScene, false) {
        mHand = new Hand(this);
        mInventoryPanel = mHand;
    }

    void OnCatcherHover(const std::string &id, bool over) override { Log("hover " + id + (over ? " on" : " off")); }
    void OnCatcherClick(const std::string &id, bool success) override { Log("click " + id + Result(success)); }
    void OnCatcherProgress(const std::string &, float fraction) override { mProgress.push_back(fraction); }
    void OnCloseUpCatcherClick(const std::string &id, bool success) override {
        Log("close-up click " + id + Result(success));
    }
    void OnMovieEnd(Vesk::MovieObj *movie) override { Log("movie end " + movie->GetName()); }
    void OnVaoAnimationEnd(Vesk::VertexAnimObj *vao) override { Log("vao end " + vao->GetName()); }
    void OnImagePlayerEnd(Vesk::ImagePlayer *player) override { Log("player end " + player->GetName()); }
    void OnCloseUpOpening(std::wstring closeUp) override { Log("opening " + Vesk::NarrowString(closeUp)); }
    void OnCloseUpOpened(std::string closeUp) override { Log("opened " + closeUp); }
    void OnCloseUpClosed(std::string closeUp) override { Log("closed " + closeUp); }
    bool IsItemForCloseUp(std::string, std::string item) override { return item == mCloseUpItem; }

    Hand *mHand;
    std::string mCloseUpItem;  // the item a close-up opens with
    std::vector<std::string> mLog;
    std::vector<float> mProgress;

private:
    static std::string Result(bool success) { return success ? " ok" : " failed"; }
    void Log(const std::string &line) { mLog.push_back(line); }
};

class GameSceneTest : public SceneData::SceneDataTest {
protected:
    // The scene loaded from its folder, its opening fade over.
    RecordingScene &Open(const std::string &key, const std::string &backScene = "SCENE_NONE") {
        RecordingScene &scene = mDriver.Run<RecordingScene>(SceneDriver::kAlone, backScene);
        scene.SetSceneName(key);
        scene.LoadScene(key);
        mDriver.Seconds(0.4f);
        return scene;
    }
    // A close-up folder of a scene, its pictures in the scene's manifest.
    void WriteCloseUp(const std::string &key, const std::string &closeUp, const std::string &objects) {
        const std::string folder = Folder(key) + "closeups/" + closeUp + "/";
        std::filesystem::create_directories(folder);
        TestFiles::writeFile(folder + "scene_base.xml", "<SceneContent>" + objects + "</SceneContent>\n");
        TestFiles::writeFile(folder + "resources.xml", "<ResourceManifest><Resources id=\"cu\"/></ResourceManifest>\n");
        KitResource::clearPathCache();
    }
    // A scene point as a window pixel.
    std::pair<int, int> Pixel(float x, float y) { return mDriver.ScreenPoint(x, y); }
};

}  // namespace GameScene
