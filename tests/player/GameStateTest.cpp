// The game-state store: scene keys apart per scene, game keys shared, values typed and kept per slot.
#include <gtest/gtest.h>

#include "PlayerFilesTest.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"

using namespace Vesk;

namespace {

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

TEST_F(GameStateTest, BeforeAnySceneTheSceneKeyStartsWithTheUnderscore) {
    SetSceneInt(L"x", 3);
    EXPECT_EQ(GetGameInt(L"_x"), 3);
    EXPECT_EQ(GetGameInt(L"never"), 0);
}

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
