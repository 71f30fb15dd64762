// A scene run alone at one scene unit per pixel, with pictures, atlases, animations and fonts that a test writes
// into its own folder and reads into the application's resource manager.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "SceneFixtures.h"
#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "media/MediaFixtures.h"
#include "media/ResourceManager.h"
#include "support/TestFiles.h"

namespace SpriteFixtures {

const char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";

class ObjectTest : public SceneFixtures::SceneTest {
protected:
    Vesk::ResourceManager &Res() { return *mDriver.Game().App().GetResourceManager(); }

    void Png(const std::string &name, int width, int height, const MediaFixtures::PixelFunction &pixel) {
        ASSERT_TRUE(MediaFixtures::writePng(mDir.file(name), width, height, pixel));
    }
    void Flat(const std::string &name, int width, int height, uint32_t color) {
        Png(name, width, height, [color](int, int) { return color; });
    }
    void Write(const std::string &name, const std::string &text) {
        ASSERT_TRUE(TestFiles::writeFile(mDir.file(name), text));
    }
    // Reads manifest entries whose paths are relative to the test's folder.
    void Manifest(const std::string &entries) {
        static int count = 0;
        const std::string name = "resources" + std::to_string(++count) + ".xml";
        Write(name, "<ResourceManifest>\n<Resources id=\"Test\">\n<SetDefaults path=\"" + mDir.path() + "\"/>" +
                        entries + "\n</Resources>\n</ResourceManifest>\n");
        ASSERT_TRUE(Res().ParseResourcesFile(Vesk::WidenString(mDir.file(name)))) << Vesk::NarrowString(Res().GetErrorText());
    }
    // A TrueType font of the DejaVu family, copied into the test's folder (each file once: the fonts of a file
    // share one face and its size).
    std::string TrueType(const std::string &id, const std::string &file, int size) {
        const std::string copy = Vesk::ToLower(file);
        Write(copy, TestFiles::readFile(std::string(kFontFolder) + file));
        return "\n<Font id=\"" + id + "\" path=\"" + copy + "\" size=\"" + std::to_string(size) + "\"/>";
    }

    // Whether a logged line holds the text.
    bool Logged(const std::string &text) {
        for (const std::string &line : mDriver.Game().LogLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TestFiles::TempDir mDir;
};

}  // namespace SpriteFixtures
