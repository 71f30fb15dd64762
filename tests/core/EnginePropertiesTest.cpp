/*
 * Exercises EngineProperties, a store that keeps integers, booleans, doubles, strings and string
 * vectors in separate tables keyed by wide names. The tests set values, read them back, and check
 * that a key is found only in the table of the type it was set with, and that Clear empties every
 * table. They also check both kinds of Get on a missing key. With a caller default, Get returns
 * that default and logs nothing. Without one, it returns the type's zero value and logs a warning.
 * In neither case is the key added.
 */
#include <gtest/gtest.h>

#include "core/EngineProperties.h"
#include "support/LogCapture.h"

using namespace Vesk;

TEST(EngineProperties, SetOverwritesAndEachTypeKeepsItsOwnTable) {
    EngineProperties properties;
    properties.SetInteger(L"MusicVolume", 85);
    // A second Set on the same key replaces the value, so the later GetInteger sees 40, not 85.
    properties.SetInteger(L"MusicVolume", 40);
    properties.SetBoolean(L"Muted", true);
    properties.SetDouble(L"Gamma", 1.25);
    properties.SetString(L"Name", L"\x416uk");
    properties.SetStringVector(L"Recent", {L"a", L"b"});

    EXPECT_EQ(properties.GetInteger(L"MusicVolume"), 40);
    EXPECT_TRUE(properties.GetBoolean(L"Muted"));
    EXPECT_DOUBLE_EQ(properties.GetDouble(L"Gamma"), 1.25);
    EXPECT_EQ(properties.GetString(L"Name"), L"\x416uk");
    EXPECT_EQ(properties.GetStringVector(L"Recent"), (std::vector<std::wstring>{L"a", L"b"}));
    // A key is found only in the table of its type.
    EXPECT_TRUE(properties.HasInteger(L"MusicVolume"));
    EXPECT_FALSE(properties.HasString(L"MusicVolume"));
    // The key exists, but only as an integer, so the string lookup misses and the caller's default
    // comes back.
    EXPECT_EQ(properties.GetString(L"MusicVolume", L"none"), L"none");
    EXPECT_TRUE(properties.HasBoolean(L"Muted") && properties.HasDouble(L"Gamma") && properties.HasString(L"Name") &&
                properties.HasStringVector(L"Recent"));

    // Clear must reach all five tables, which the combined Has check below verifies.
    properties.Clear();
    EXPECT_FALSE(properties.HasInteger(L"MusicVolume") || properties.HasBoolean(L"Muted") ||
                 properties.HasDouble(L"Gamma") || properties.HasString(L"Name") ||
                 properties.HasStringVector(L"Recent"));
}

TEST(EngineProperties, MissingKeysGiveTheDefaultSilentlyOrAreLoggedWithoutOne) {
    EngineProperties properties;
    {
        // The capture is scoped to this block, so the empty-log check covers only the calls that
        // pass a default.
        TestFiles::LogCapture log;
        EXPECT_EQ(properties.GetInteger(L"MusicVolume", 85), 85);
        EXPECT_TRUE(properties.GetBoolean(L"Muted", true));
        EXPECT_DOUBLE_EQ(properties.GetDouble(L"Gamma", 2.5), 2.5);
        EXPECT_EQ(properties.GetString(L"Name", L"x"), L"x");
        EXPECT_EQ(log.text(), "");
    }
    // A fresh capture, so these warnings are checked apart from the silent calls above.
    TestFiles::LogCapture log;
    EXPECT_EQ(properties.GetInteger(L"MusicVolume"), 0);
    EXPECT_FALSE(properties.GetBoolean(L"Muted"));
    EXPECT_EQ(properties.GetDouble(L"Gamma"), 0.0);
    EXPECT_EQ(properties.GetString(L"Name"), L"");
    EXPECT_TRUE(properties.GetStringVector(L"Recent").empty());
    // The string vector message has its own wording, "String Vector" with no braces around the
    // default, so each expected line is matched literally.
    for (const char *line :
         {"Vesk::EngineProperties::GetInteger :Warning: MusicVolume Integer Variable not found. {Default = 0;}",
          "Vesk::EngineProperties::GetBoolean :Warning: Muted Boolean Variable not found. {Default = false;}",
          "Vesk::EngineProperties::GetDouble :Warning: Gamma Double Variable not found. {Default = 0.0;}",
          "Vesk::EngineProperties::GetString :Warning: Name String Variable not found. {Default = ;}",
          "Vesk::EngineProperties::GetStringVector :Warning: Recent String Vector not found. Default = {}"}) {
        // Matching by containment lets other log output sit around the warnings, and the missing
        // line is printed on failure.
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // Gets never insert.
    EXPECT_FALSE(properties.HasInteger(L"MusicVolume") || properties.HasBoolean(L"Muted") ||
                 properties.HasDouble(L"Gamma") || properties.HasString(L"Name") ||
                 properties.HasStringVector(L"Recent"));
}
