// What the fourteen chapter-2 locations share, played in the started game: each key of the registry makes its own
// class, whose back catcher leads to its back scene, and a location's flags are its own, in its save slot only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_Bakery.h"
#include "game/content/chapter2/CH2_BrunoBedroom.h"
#include "game/content/chapter2/CH2_BrunoHouse.h"
#include "game/content/chapter2/CH2_CastleRoof.h"
#include "game/content/chapter2/CH2_ColonnaSquare.h"
#include "game/content/chapter2/CH2_GuardsRoom.h"
#include "game/content/chapter2/CH2_InnerSantAngelo.h"
#include "game/content/chapter2/CH2_JewelerHouse.h"
#include "game/content/chapter2/CH2_LucretiaHouse.h"
#include "game/content/chapter2/CH2_OuterSantAngelo.h"
#include "game/content/chapter2/CH2_Pantheon.h"
#include "game/content/chapter2/CH2_PantheonExterior.h"
#include "game/content/chapter2/CH2_PublicSquare.h"
#include "game/content/chapter2/CH2_Thermae.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace Chapter2FrameTests {

using namespace Vesk;

namespace {

// Every test starts from a cleared profile, no active tutorial steps and casual mode. The slot
// index in effect when the fixture was built is put back at teardown, so a test that switches
// slots leaves the next test in the slot it found.
class Chapter2FrameTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        // The base setup has to succeed before the profile and tutorial are touched;
        // ASSERT_NO_FATAL_FAILURE ends SetUp at once if it did not.
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        Profile::Instance().Clear(true);
        Tutorial::ClearActiveSteps();
        SetHardMode(kModeCasual);
    }
    void TearDown() override {
        // The slot is restored before the base teardown runs, so that teardown works on the
        // original slot and not on whichever one the test left current.
        CurrentSlotIndex = mSlot;
        StartedGameTest::TearDown();
    }

    // Changing scene is not immediate. The app is first put in its continue-scene state, then the
    // change is requested, then sixty frames are run so the new scene is built and has had its
    // first frames before the current scene is returned. Callers assert the result is non-null
    // before they use it.
    HoGameScene *Enter(const std::string &key) {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(key, 0);
        mDriver.RunFrames(60);
        return Current();
    }

    // This member is initialised when the fixture is constructed, before SetUp. It therefore holds
    // the slot from before the test ran, which TearDown writes back.
    const int mSlot = CurrentSlotIndex;
};

// This is true when the scene's dynamic type is Place or derives from it. Each instantiation is a
// plain function, so the rows below can store the class check in a std::function next to a key.
template <class Place>
bool Is(HoGameScene *scene) {
    return dynamic_cast<Place *>(scene) != nullptr;
}

}  // namespace

// Each row gives a registry key, the check for the class that key must build, and the scene its
// back catcher must lead to. Several locations share a back scene; for example, both the pantheon
// exterior and the bakery lead to CH1-Corsa-Street.
TEST_F(Chapter2FrameTest, EveryKeyMakesItsLocationWhoseBackCatcherLeadsToItsBackScene) {
    struct Row {
        const char *key;
        std::function<bool(HoGameScene *)> isClass;
        const char *back;
    } rows[] = {
        {"CH2-BrunoHouse", Is<CH2_BrunoHouse>, "CH1-Fountain-Trevi"},
        {"CH2-GuardsRoom", Is<CH2_GuardsRoom>, "CH2-InnerSantAngelo"},
        {"CH2-OuterSantAngelo", Is<CH2_OuterSantAngelo>, "CH2-PublicSquare"},
        {"CH2-ColonnaSquare", Is<CH2_ColonnaSquare>, "CH1-Spain-Square"},
        {"CH2-Pantheon", Is<CH2_Pantheon>, "CH2-PantheonExterior"},
        {"CH2-PublicSquare", Is<CH2_PublicSquare>, "CH1-Spanish-Stairway"},
        {"CH2-InnerSantAngelo", Is<CH2_InnerSantAngelo>, "CH2-OuterSantAngelo"},
        {"CH2-CastleRoof", Is<CH2_CastleRoof>, "CH2-GuardsRoom"},
        {"CH2-PantheonExterior", Is<CH2_PantheonExterior>, "CH1-Corsa-Street"},
        {"CH2-Bakery", Is<CH2_Bakery>, "CH1-Corsa-Street"},
        {"CH2-Thermae", Is<CH2_Thermae>, "CH2-ColonnaSquare"},
        {"CH2-BrunoBedroom", Is<CH2_BrunoBedroom>, "CH2-BrunoHouse"},
        {"CH2-JewelerHouse", Is<CH2_JewelerHouse>, "CH2-PublicSquare"},
        {"CH2-LucretiaHouse", Is<CH2_LucretiaHouse>, "CH2-ColonnaSquare"},
    };
    for (const Row &row : rows) {
        // SCOPED_TRACE tags any failure in this iteration with the row's key. Because the ASSERTs
        // below end the whole test, a missing scene or catcher stops the loop at that row.
        SCOPED_TRACE(row.key);
        EXPECT_EQ(App().GetSceneManager()->GetSceneType(row.key), SceneManager::kLocation);
        HoGameScene *scene = Enter(row.key);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetSceneName(), row.key);
        EXPECT_TRUE(row.isClass(scene));
        MotionCatcherTeleport *back = scene->GetBackCatcher();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetId(), "CATHER_NONE");
        // The catcher stores its target as a wide string, so the row's narrow name is widened
        // before the two are compared.
        EXPECT_EQ(back->GetTargetScene(), WidenString(row.back));
    }
}

TEST_F(Chapter2FrameTest, AFlagIsKeptUnderItsSlotAndItsLocationOnly) {
    // Entering Bruno's house in slot 2 starts its first visit, which writes its flag there.
    CurrentSlotIndex = 2;
    // Entering the house in slot 2 is what writes its first-visit flag. With slot keys on,
    // GetGameBool reads the bare name in the current slot.
    ASSERT_NE(Enter("CH2-BrunoHouse"), nullptr);
    EXPECT_TRUE(GetGameBool(L"CH2-BrunoHouse_FIRST_OPEN_SCENE", false));
    // With slot keys off, names are read exactly as given. The value then appears only under the
    // SLOT2_-prefixed name and not under the bare one. Keys are switched back on straight away,
    // because every later read depends on the slot prefix.
    SlotKeysEnabled = false;
    EXPECT_TRUE(GetGameBool(L"SLOT2_CH2-BrunoHouse_FIRST_OPEN_SCENE", false));
    EXPECT_FALSE(GetGameBool(L"CH2-BrunoHouse_FIRST_OPEN_SCENE", false));
    SlotKeysEnabled = true;

    // Another location reads the same flag name under its own key.
    ASSERT_NE(Enter("CH2-Bakery"), nullptr);
    // GetSceneBool prefixes the name with the current scene's key, so FIRST_OPEN_SCENE here is
    // CH2-Bakery_FIRST_OPEN_SCENE. Unlike the house, entering the bakery leaves it unset, so the
    // test writes it itself and then reads it back under the full key.
    EXPECT_FALSE(GetSceneBool(L"FIRST_OPEN_SCENE", false));
    SetSceneBool(L"FIRST_OPEN_SCENE", true);
    EXPECT_TRUE(GetGameBool(L"CH2-Bakery_FIRST_OPEN_SCENE", false));

    // Another slot has seen nothing of it: the house shows its first visit again there.
    CurrentSlotIndex = 1;
    // In slot 1 the house's flag reads false. Entering the house there gives a first visit again,
    // with its monolog, and the bakery flag written in slot 2 is not visible.
    EXPECT_FALSE(GetGameBool(L"CH2-BrunoHouse_FIRST_OPEN_SCENE", false));
    auto *house = dynamic_cast<CH2_BrunoHouse *>(Enter("CH2-BrunoHouse"));
    ASSERT_NE(house, nullptr);
    EXPECT_NE(house->GetMonolog(), nullptr);
    EXPECT_FALSE(GetGameBool(L"CH2-Bakery_FIRST_OPEN_SCENE", false));
    // Back in slot 2, the bakery flag written before the switch reads true again, so changing
    // slots lost nothing.
    CurrentSlotIndex = 2;
    EXPECT_TRUE(GetGameBool(L"CH2-Bakery_FIRST_OPEN_SCENE", false));
}

}  // namespace Chapter2FrameTests
