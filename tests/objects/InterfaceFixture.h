// What the movie widget, the logo splashes and the monologue need around a test: the interface pictures and
// fonts they name, a small Theora video, and game services that write down what the objects ask of the game.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "encoders/TheoraWriter.h"
#include "media/MediaFixtures.h"
#include "media/ResourceManager.h"
#include "objects/SceneServices.h"
#include "support/GameDriver.h"
#include "support/TestFiles.h"

namespace InterfaceFixture {

const char kFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Registers the interface pictures (flat colours) and the fonts under the ids the game uses.
inline void AddInterfaceResources(GameDriver &game) {
    const std::string folder = game.ProgramFolder() + "interface/";
    const struct {
        const char *mId;
        int mWidth, mHeight;
    } pictures[] = {{"IMAGE_FG_BLACK", 8, 8}, {"IMAGE_cut-scene-skip-button", 136, 58},
                    {"IMAGE_cut-scene-down", 64, 16}, {"IMAGE_CURSOR_NONE", 8, 8}};
    std::string manifest = "<ResourceManifest><Resources id=\"Interface\">";
    for (const auto &picture : pictures) {
        const std::string path = folder + picture.mId + ".png";
        const auto colour = [](int, int) { return 0xFF204060u; };
        EXPECT_TRUE(MediaFixtures::writePng(path, picture.mWidth, picture.mHeight, colour));
        manifest += std::string("<Image id=\"") + picture.mId + "\" path=\"" + path + "\"/>";
    }
    manifest += "<Animation id=\"ANIM_CURSOR_ARROW\" imgname=\"IMAGE_CURSOR_NONE\" frames=\"0\"/>";
    for (const char *font : {"FONT_VANI20", "FONT_VANI24"})
        manifest += std::string("<Font id=\"") + font + "\" path=\"" + kFace + "\" size=\"20\"/>";
    manifest += "</Resources></ResourceManifest>\n";
    ASSERT_TRUE(TestFiles::writeFile(folder + "resources.xml", manifest));
    ASSERT_TRUE(game.App().GetResourceManager()->ParseResourcesFile(Vesk::WidenString(folder + "resources.xml")));
}

// `frames` flat frames of the colours in turn, 10 a second, written into the program folder.
inline std::string WriteVideo(GameDriver &game, const std::string &name, int width, int height, int frames,
                              const std::vector<uint32_t> &colours = {0xC02020, 0x20B020}) {
    TheoraWriter::Format format;
    format.width = width;
    format.height = height;
    TheoraWriter writer(format);
    EXPECT_TRUE(writer.isReady());
    for (int i = 0; i < frames; ++i)
        writer.addFrame(std::vector<uint32_t>(size_t(width) * size_t(height), colours[size_t(i) % colours.size()]));
    const std::string path = game.ProgramFolder() + name;
    EXPECT_TRUE(TestFiles::writeFile(path, writer.finish()));
    return path;
}

// Game services that record the calls, registered while they live; closed scenes go to the previous services.
class RecordingServices : public Vesk::SceneServices {
public:
    RecordingServices() : mPrevious(Vesk::gSceneServices) { Vesk::gSceneServices = this; }
    ~RecordingServices() override { Vesk::gSceneServices = mPrevious; }

    void OnSceneClosed(Vesk::VeskScene *scene) override {
        if (mPrevious)
            mPrevious->OnSceneClosed(scene);
    }
    void AfterFirstLoad() override { mCalls.push_back("after first load"); }
    void PlayMusic(int stream, float, bool, bool atSoundVolume) override {
        mCalls.push_back("play " + std::to_string(stream) + (atSoundVolume ? " at sound volume" : ""));
    }
    void DuckMusic() override { mCalls.push_back("duck"); }
    void RestoreMusic() override { mCalls.push_back("restore"); }
    void StopVoice() override { mCalls.push_back("stop voice"); }
    bool IsGameScene(Vesk::VeskScene *) override { return mGameScene; }
    void SlideHud(Vesk::VeskScene *, bool out) override { mCalls.push_back(out ? "hud out" : "hud in"); }
    void SetInventoryEnabled(Vesk::VeskScene *, bool on) override {
        mCalls.push_back(on ? "inventory on" : "inventory off");
    }
    void ApplyCursor(Vesk::VeskScene *scene, const std::wstring &id, float x, float y, float w, float h) override {
        mCalls.push_back("cursor " + Vesk::NarrowString(id));
        SceneServices::ApplyCursor(scene, id, x, y, w, h);
    }
    std::wstring GetString(const std::wstring &key) override {
        auto found = mStrings.find(key);
        return found == mStrings.end() ? std::wstring() : found->second;
    }
    std::wstring GetLanguage() override { return mLanguage; }

    // How many calls were that one.
    int Count(const std::string &call) const {
        int count = 0;
        for (const std::string &made : mCalls)
            count += made == call;
        return count;
    }

    std::vector<std::string> mCalls;
    std::map<std::wstring, std::wstring> mStrings;
    std::wstring mLanguage;
    bool mGameScene = false;

private:
    Vesk::SceneServices *mPrevious;
};

}  // namespace InterfaceFixture
