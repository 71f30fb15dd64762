// The game-state store: scene keys apart per scene, game keys shared, values typed and kept per slot.
#include <gtest/gtest.h>

#include <functional>

#include "PlayerFilesTest.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LogCapture.h"

using namespace Vesk;

namespace {

// Each test starts with the user Ann added and no scene prefix. TearDown clears the prefix again
// so that the next test also starts without one.
class GameStateTest : public PlayerFilesTest {
protected:
    void SetUp() override {
        PlayerFilesTest::SetUp();
        ASSERT_TRUE(AddUser(L"Ann"));
        SetScenePrefix("");
    }

    void TearDown() override {
        SetScenePrefix("");
        PlayerFilesTest::TearDown();
    }
};

}  // namespace

TEST_F(GameStateTest, TheSameFlagOfTwoScenesIsTwoFlagsAndTheGameFlagIsOne) {
    Profile &profile = Profile::Instance();
    EXPECT_FALSE(GetSceneBool(L"isEggTaken", false));

    // Scene keys are stored as SLOT0_, the scene prefix, an underscore and the key, while game
    // keys are SLOT0_ and the key. The two scenes' isEggTaken flags and the game's flag are
    // therefore three separate entries.
    SetScenePrefix("CH1-Victoria-Street");
    EXPECT_EQ(GetScenePrefix(), L"CH1-Victoria-Street");
    SetSceneBool(L"isEggTaken", true);
    SetSceneInt(L"state", 2);
    SetScenePrefix("CH1-Circus");
    EXPECT_FALSE(GetSceneBool(L"isEggTaken", false));
    SetSceneBool(L"isEggTaken", false);
    SetSceneInt(L"state", 5);
    SetGameBool(L"isEggTaken", true);

    SetScenePrefix("CH1-Victoria-Street");
    EXPECT_TRUE(GetSceneBool(L"isEggTaken", false));
    EXPECT_EQ(GetSceneInt(L"state", 0), 2);
    SetScenePrefix("CH1-Circus");
    EXPECT_FALSE(GetSceneBool(L"isEggTaken", true));
    EXPECT_EQ(GetSceneInt(L"state", 0), 5);
    EXPECT_TRUE(GetGameBool(L"isEggTaken", false));

    // The keys as the player file holds them; the get before any scene made no key of its own.
    ASSERT_TRUE(profile.Save());
    std::string text = TestFiles::readFile(PlayerFile(0));
    for (const char *entry : {"\"SLOT0_CH1-Victoria-Street_isEggTaken\" value=\"1\"",
                              "\"SLOT0_CH1-Circus_isEggTaken\" value=\"0\"", "\"SLOT0_isEggTaken\" value=\"1\""})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    EXPECT_EQ(text.find("SLOT0__isEggTaken"), std::string::npos);
}

// With an empty prefix the scene key is stored as _x, which a game read of _x finds. An unset key
// read without a default gives 0.
TEST_F(GameStateTest, BeforeAnySceneTheSceneKeyStartsWithTheUnderscore) {
    SetSceneInt(L"x", 3);
    EXPECT_EQ(GetGameInt(L"_x"), 3);
    EXPECT_EQ(GetGameInt(L"never"), 0);
}

// Values set in slot 1 are not seen from slot 0, while UserName reads as Ann from both slots.
TEST_F(GameStateTest, ValuesBelongToTheSlotTheyWereSetIn) {
    SetCurrentSlot(1);
    SetGameInt(L"lily_count", 4);
    SetGameString(L"CURENT_SCENE", L"CH1-Victoria-Street");
    SetCurrentSlot(0);
    EXPECT_EQ(GetGameInt(L"lily_count", -1), -1);
    EXPECT_EQ(GetGameString(L"CURENT_SCENE", L"none"), L"none");
    EXPECT_EQ(GetGameString(L"UserName", L""), L"Ann");
    SetCurrentSlot(1);
    EXPECT_EQ(GetGameInt(L"lily_count", -1), 4);
    EXPECT_EQ(GetGameString(L"UserName", L""), L"Ann");
}

// EXPECT_EQ compares exactly, so the floats must come back bit for bit, both from memory and after
// the save and LoadUser round trip.
TEST_F(GameStateTest, FloatsAreSinglePrecisionBeforeAndAfterASave) {
    SetScenePrefix("CH1-Circus");
    SetSceneFloat(L"angle", 0.1f);
    SetGameFloat(L"volume", 12.345678f);
    EXPECT_EQ(GetSceneFloat(L"angle", 0), 0.1f);
    EXPECT_EQ(GetGameFloat(L"volume", 0), 12.345678f);

    ASSERT_TRUE(Profile::Instance().Save());
    ASSERT_TRUE(Profile::Instance().LoadUser(0));
    EXPECT_EQ(GetSceneFloat(L"angle", 0), 0.1f);
    EXPECT_EQ(GetGameFloat(L"volume", 0), 12.345678f);
    EXPECT_EQ(GetGameFloat(L"missing", 2.5f), 2.5f);
}

// The cases run in turn on the same profile, so keys stored by earlier cases are still there. With
// no scene prefix, the scene flag is held as SLOT0__isDoorOpen.
TEST_F(GameStateTest, AKeyHeldWithAnotherTypeReadsAsMissingAndIsReportedOncePerLoad) {
    struct Case {
        const char *what;
        std::function<void()> store;
        std::function<bool()> readGivesDefault;
        std::string line;
    };
    const Case cases[] = {
        {"the scene to resume held as a number", [] { SetGameInt(L"CURENT_SCENE", 7); },
         [] { return GetGameString(L"CURENT_SCENE", L"CH1-Victoria-Street") == L"CH1-Victoria-Street"; },
         "\"SLOT0_CURENT_SCENE\" is held as Integer, not as String; the default "
         "\"CH1-Victoria-Street\" is used"},
        {"a scene flag held as a float", [] { SetSceneFloat(L"isDoorOpen", 1.0f); },
         [] { return GetSceneBool(L"isDoorOpen", false) == false; },
         "\"SLOT0__isDoorOpen\" is held as Float, not as Bool; the default 0 is used"},
        {"a count held as a string", [] { SetGameString(L"hintCount", L"3"); },
         [] { return GetGameInt(L"hintCount", 5) == 5; },
         "\"SLOT0_hintCount\" is held as String, not as Integer; the default 5 is used"},
    };
    // Counts every occurrence by restarting each search one character past the last hit.
    auto count = [](const std::string &text, const std::string &part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        ASSERT_TRUE(Profile::Instance().Save());
        // The file passes its integrity check: only the type is wrong.
        EXPECT_FALSE(CheckProfiles());
        // Load 0 goes through SelectLastUser and load 1 through LoadUser(0). Each load must report
        // the mismatch again, exactly once over three reads.
        for (int load = 0; load < 2; ++load) {
            TestFiles::LogCapture log;
            ASSERT_TRUE(load == 0 ? SelectLastUser() : Profile::Instance().LoadUser(0));
            // Read every frame; reported once each load.
            for (int frame = 0; frame < 3; ++frame)
                EXPECT_TRUE(c.readGivesDefault());
            EXPECT_EQ(count(log.text(), c.line), 1) << log.text();
        }
    }
    // By now hintCount was already reported during the last load, so reading it again logs
    // nothing. neverSet is missing from the profile, and reading it logs nothing either.
    TestFiles::LogCapture log;
    EXPECT_EQ(GetGameString(L"neverSet", L"x"), L"x");
    EXPECT_EQ(GetGameInt(L"hintCount", 0), 0);
    EXPECT_EQ(log.text(), "") << "a key missing from every table is no fault, and one report per load is enough";
}
