// The settings: the program's file and the player's, key by key; what is written back; volumes and mutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/EngineAppBase.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"
#include "core/Strings.h"
#include "support/GameDriver.h"

namespace {

// Each entry string must end in its own newline, since the closing tag is appended straight after
// it and the root element only gets a newline after its opening tag.
std::string PropertiesFile(const std::string &entries) { return "<Properties>\n" + entries + "</Properties>\n"; }

// Reads back what the game wrote to the player's settings.xml in the application-data folder, with
// the engine's own parser; the parser's result is not checked, so a failed read shows up only as
// wrong values in the assertions.
Vesk::EngineProperties ReadSettingsFile(const GameDriver &driver) {
    Vesk::EngineProperties properties;
    Vesk::EnginePropertiesParser(&properties).ParsePropertiesFile(Vesk::WidenString(driver.AppDataFolder() + "settings.xml"));
    return properties;
}

bool Logged(const GameDriver &driver, const std::string &line) {
    const std::vector<std::string> lines = driver.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The program's file under res/resdb gives the defaults and the player's file overrides only the
// keys it names: MusicVolume 40→70 and WaitForVSync no→yes, while SfxVolume 30 and Theme "dark"
// come through from the program's file.
TEST(SettingsTest, ThePlayersFileOverridesTheProgramsKeyByKey) {
    GameDriver driver;
    ASSERT_TRUE(TestFiles::writeFile(driver.ProgramFolder() + "res/resdb/settings.xml",
                                     PropertiesFile("<Integer id=\"MusicVolume\">40</Integer>\n"
                                                    "<Integer id=\"SfxVolume\">30</Integer>\n"
                                                    "<Boolean id=\"WaitForVSync\">no</Boolean>\n"
                                                    "<String id=\"Theme\">dark</String>\n")));
    ASSERT_TRUE(TestFiles::writeFile(driver.AppDataFolder() + "settings.xml",
                                     PropertiesFile("<Integer id=\"MusicVolume\">70</Integer>\n"
                                                    "<Boolean id=\"WaitForVSync\">yes</Boolean>\n")));
    ASSERT_TRUE(driver.Start());
    Vesk::EngineAppBase &app = driver.App();
    EXPECT_EQ(app.GetGlobalMusicVolume(), 70);
    EXPECT_EQ(app.GetGlobalSoundVolume(), 30);
    EXPECT_TRUE(app.GetWaitForVSync());
    EXPECT_TRUE(app.IsWindowed()) << "a key in neither file keeps its default";
    std::wstring theme;
    EXPECT_TRUE(app.GetSettingString(L"Theme", theme));
    EXPECT_EQ(theme, L"dark");
    int missing = 0;
    // A key that exists with a string value does not satisfy an integer lookup, so the call fails
    // rather than converting.
    EXPECT_FALSE(app.GetSettingInt(L"Theme", missing)) << "a value of another type";

    // The false argument stores the volume, as the range test below shows by contrast with true,
    // so the write that follows must carry 55.
    app.SetGlobalSoundVolume(55, false);
    app.WriteSettings();
    // The written file holds the merged view: the player's 70, the new 55, and Theme, which came
    // only from the program's file.
    const Vesk::EngineProperties written = ReadSettingsFile(driver);
    EXPECT_EQ(written.GetInteger(L"MusicVolume"), 70);
    EXPECT_EQ(written.GetInteger(L"SfxVolume"), 55);
    EXPECT_EQ(written.GetString(L"Theme"), L"dark");
}

TEST(SettingsTest, MutedIsWrittenForThePlayersOwnMutesOnly) {
    using Vesk::EngineAppBase;
    struct Case {
        const char *name;
        std::function<void(EngineAppBase &)> act;
        bool muted;
        bool written;
    };
    // Mute(true) is an automatic mute and Mute(false) the player's; only the player's makes Muted
    // true in the file. Player mutes are counted: two mutes and one unmute still leave it muted.
    // An unmute with none to undo does not build up credit, so the following mute still takes
    // effect.
    const Case cases[] = {
        {"automatic only", [](EngineAppBase &a) { a.Mute(true); }, true, false},
        {"the player's", [](EngineAppBase &a) { a.Mute(false); }, true, true},
        {"both", [](EngineAppBase &a) { a.Mute(true), a.Mute(false); }, true, true},
        {"automatic, undone", [](EngineAppBase &a) { a.Mute(true), a.Unmute(true); }, false, false},
        {"the player's twice, undone once", [](EngineAppBase &a) { a.Mute(false), a.Mute(false), a.Unmute(false); },
         true, true},
        {"undone more often than done", [](EngineAppBase &a) { a.Unmute(false), a.Mute(false); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh driver for each case, so mute counts from one case never carry into the next.
        GameDriver driver;
        ASSERT_TRUE(driver.Start());
        c.act(driver.App());
        EXPECT_EQ(driver.App().IsMuted(), c.muted);
        driver.App().WriteSettings();
        const Vesk::EngineProperties written = ReadSettingsFile(driver);
        EXPECT_EQ(written.GetBoolean(L"Muted"), c.written);
        // Muting silences the kit; the player's volumes stay.
        EXPECT_EQ(written.GetInteger(L"MusicVolume"), 85);
        EXPECT_EQ(written.GetInteger(L"SfxVolume"), 85);
    }
}

TEST(SettingsTest, AMutedRunKeepsThePlayersVolumes) {
    std::string settingsFile;
    {
        GameDriver driver;
        settingsFile = driver.AppDataFolder() + "settings.xml";
        // Muted yes is restored at start, and the stored volumes are still read as they are, 60
        // and 40, rather than replaced by zero.
        ASSERT_TRUE(TestFiles::writeFile(settingsFile, PropertiesFile("<Boolean id=\"Muted\">yes</Boolean>\n"
                                                                      "<Integer id=\"MusicVolume\">60</Integer>\n"
                                                                      "<Integer id=\"SfxVolume\">40</Integer>\n")));
        ASSERT_TRUE(driver.Start());
        EXPECT_TRUE(driver.App().IsMuted());
        EXPECT_EQ(driver.App().GetGlobalMusicVolume(), 60);
        driver.RunFrames(3);
        // The file is emptied while the game still runs, so the values found after the driver goes
        // out of scope can only come from the write made at shutdown.
        ASSERT_TRUE(TestFiles::writeFile(settingsFile, ""));
    }
    // Written again at shutdown.
    Vesk::EngineProperties written;
    ASSERT_TRUE(Vesk::EnginePropertiesParser(&written).ParsePropertiesFile(Vesk::WidenString(settingsFile)));
    EXPECT_TRUE(written.GetBoolean(L"Muted"));
    EXPECT_EQ(written.GetInteger(L"MusicVolume"), 60);
    EXPECT_EQ(written.GetInteger(L"SfxVolume"), 40);
}

TEST(SettingsTest, VolumesOutsideTheRangeAreStoredButNotApplied) {
    using Vesk::EngineAppBase;
    struct Case {
        const char *name;
        std::function<void(EngineAppBase &)> set;
        int music;
        int sound;
        const char *warning;
    };
    // A volume set with false is stored even out of range (150, -5), and the getter returns it;
    // the warning comes from applying it. With true, 20 is applied but not stored, so the getter
    // keeps the default 85. Under the player's mute nothing is applied, so 150 is stored without a
    // warning.
    const Case cases[] = {
        {"music above 100", [](EngineAppBase &a) { a.SetGlobalMusicVolume(150, false); }, 150, 85,
         "Vesk::MusicSoundBase::SetGlobalMusicVolume: WARNING : Invalid music volume."},
        {"sound below 0", [](EngineAppBase &a) { a.SetGlobalSoundVolume(-5, false); }, 85, -5,
         "Vesk::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume."},
        {"music applied, not stored", [](EngineAppBase &a) { a.SetGlobalMusicVolume(20, true); }, 85, 85, nullptr},
        {"while muted nothing is applied, so nothing is wrong",
         [](EngineAppBase &a) { a.Mute(false), a.SetGlobalMusicVolume(150, false); }, 150, 85, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver driver;
        ASSERT_TRUE(driver.Start());
        c.set(driver.App());
        EXPECT_EQ(driver.App().GetGlobalMusicVolume(), c.music);
        EXPECT_EQ(driver.App().GetGlobalSoundVolume(), c.sound);
        // Both warnings are checked in every case: each must be logged exactly when it is the
        // case's own, and a case with nullptr expects neither.
        for (const char *warning : {"Vesk::MusicSoundBase::SetGlobalMusicVolume: WARNING : Invalid music volume.",
                                    "Vesk::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume."})
            EXPECT_EQ(Logged(driver, warning), c.warning && std::string(c.warning) == warning) << warning;
    }
}

// A settings file that cannot be read makes the run keep the defaults, and every later write is
// skipped, so the player's data is not lost to a transient failure.
TEST(SettingsTest, AnUnreadableSettingsFileIsNeverWrittenOver) {
    std::string settingsFile;
    {
        GameDriver driver;
        settingsFile = driver.AppDataFolder() + "settings.xml";
        // Every read of it fails with an I/O error, whoever runs the test.
        ASSERT_EQ(symlink("/proc/self/mem", settingsFile.c_str()), 0);
        ASSERT_TRUE(driver.Start());
        EXPECT_EQ(driver.App().GetGlobalMusicVolume(), 85) << "the run keeps the defaults";
        EXPECT_TRUE(Logged(driver, "Vesk:EngineAppBase::ReadSettings :Error: cannot read \"" + settingsFile +
                                       "\"; this run keeps the defaults and leaves the file as it is"));
        driver.App().SetGlobalMusicVolume(30, false);
        // Both changes here would normally be written back, at the latest at shutdown when the
        // driver goes.
        EXPECT_TRUE(driver.App().SetSettingInt(L"LastUserId", 2, true));
        driver.RunFrames(2);
    }
    // Written at shutdown too, were it ever written.
    EXPECT_TRUE(std::filesystem::is_symlink(settingsFile));
    EXPECT_EQ(std::filesystem::read_symlink(settingsFile), "/proc/self/mem");
}

TEST(SettingsTest, ADamagedSettingsFileIsKeptAsideBeforeTheFirstWrite) {
    // The integer entry parses before the unknown Colour element, so the value 40 is taken even
    // though the file as a whole is damaged.
    const std::string damaged = PropertiesFile("<Integer id=\"MusicVolume\">40</Integer>\n<Colour id=\"x\"/>\n");
    GameDriver driver;
    const std::string settingsFile = driver.AppDataFolder() + "settings.xml";
    // An older .bad copy already exists; the first write must replace it with the current damaged
    // file.
    ASSERT_TRUE(TestFiles::writeFile(settingsFile + ".bad", "an older damaged copy"));
    ASSERT_TRUE(TestFiles::writeFile(settingsFile, damaged));
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(driver.App().GetGlobalMusicVolume(), 40) << "what was read before the damage counts";
    EXPECT_EQ(TestFiles::readFile(settingsFile), damaged) << "untouched until the first write";

    // The first write moves the damaged file aside to .bad, then writes a fresh file with the
    // values in effect.
    driver.App().WriteSettings();
    EXPECT_EQ(TestFiles::readFile(settingsFile + ".bad"), damaged);
    EXPECT_EQ(ReadSettingsFile(driver).GetInteger(L"MusicVolume"), 40);
    EXPECT_TRUE(Logged(driver, "Vesk:EngineAppBase::WriteSettings :Warning: the damaged settings file is kept as \"" +
                                   settingsFile + ".bad\""));

    // Kept once: later writes leave the copy alone.
    driver.App().SetGlobalMusicVolume(20, false);
    driver.App().WriteSettings();
    EXPECT_EQ(TestFiles::readFile(settingsFile + ".bad"), damaged);
    EXPECT_EQ(ReadSettingsFile(driver).GetInteger(L"MusicVolume"), 20);
}

}  // namespace
