// The chapter map in the running game over the generated tree: its stones and districts as the store has them,
// the story, second and bonus-chapter maps, the districts' outlines under the mouse, travel by a click (also with
// the interactive mode off, and redirected by a forced travel), its two buttons, the HUD's map and guide buttons,
// and a round trip from a location through the map and the journal.
#include "game/guidance/Map.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/frontend/menus/StrategicGuideMenu.h"
#include "game/guidance/Journal.h"
#include "game/guidance/Map_LocationBtn.h"
#include "game/guidance/Map_Zones.h"
#include "game/hud/JournalBtn.h"
#include "game/scene_bases/HoGameScene_GuideBtn.h"
#include "game/scene_bases/HoGameScene_MapBtn.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "media/HeldDecoder.h"
#include "media/ImageCache.h"
#include "media/ResourceManager.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace MapTests {

using namespace Vesk;

namespace {

class MapTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // The store outlives the application: nothing of an earlier test may show on the map.
        SetCurrentSlot(0);
        Profile::Instance().Clear(true);
        GameFixture::PassFirstVisits();
    }
    void TearDown() override {
        SetCurrentSlot(0);
        StartedGameTest::TearDown();
    }

    // The scene of the key made current through a switch, its opening fade over.
    HoGameScene *SwitchTo(const std::string &key) {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(key, 0);
        mDriver.RunFrames(60);
        HoGameScene *scene = Current();
        EXPECT_NE(scene, nullptr);
        if (scene) {
            EXPECT_EQ(scene->GetSceneName(), key);
        }
        return scene;
    }
    HoGameScene *Current() { return dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene()); }

    // The map over the current scene as its HUD button opens it, without the button's delay.
    Map &OpenMap() {
        Current()->SetMouseLayer(2);
        auto *map = new Map(Current(), 2);
        mDriver.RunFrames(20);  // the name windows are placed after 0.1 s
        return *map;
    }
    // The live object of that class in the mouse layer of the current scene; null when none.
    template <class T>
    T *Live(int mouseLayer) {
        return Live::First<T>(*Current(), mouseLayer);
    }
    static Map::LocationBtn *Stone(Map &map, const std::wstring &location) {
        for (Map::LocationBtn *stone : map.GetLocations())
            if (stone->GetLocation() == location)
                return stone;
        ADD_FAILURE() << NarrowString(location);
        return nullptr;
    }

    // The window pixel of a scene point of an object's mouse layer.
    std::pair<int, int> Pixel(const BaseGameObj *obj, float x, float y) {
        float px = 0, py = 0;
        Current()->SceneToScreen(x, y, obj->GetMouseLayer() != 0, px, py);
        return {int(px), int(py)};
    }
    // Exactly one move reaches the objects: the scene routes every second one, and the widget manager passes on
    // only a change of place, so the second goes straight to the scene, which sits at the window's origin.
    void Hover(const BaseGameObj *obj, float x, float y) {
        const auto [px, py] = Pixel(obj, x, y);
        mDriver.MouseMove(px, py);
        mDriver.RunFrames(1);
        Current()->MouseMove(px, py);
        mDriver.RunFrames(1);
    }
    void Click(const BaseGameObj *obj) {
        const auto [px, py] = Pixel(obj, obj->GetX(), obj->GetY());
        Hover(obj, obj->GetX(), obj->GetY());
        mDriver.MouseDown(px, py);
        mDriver.RunFrames(1);
        mDriver.MouseUp(px, py);
        mDriver.RunFrames(1);
    }
    // Clicks the stone and runs until the switch is done; the scene then current.
    HoGameScene *TravelBy(Map::LocationBtn *stone) {
        Click(stone);
        mDriver.RunFrames(100);
        return Current();
    }
};

}  // namespace

TEST_F(MapTest, StonesAndDistrictsFollowTheStore) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    ASSERT_NE(SwitchTo("CH1-Jewelry-Workshop"), nullptr);
    Map::SetLocationVisited(L"CH1-Circus", true);
    Map::SetLocationVisited(L"CH2-Thermae", true);
    Map::SetLocationVisited(L"CH2-Thermae", false);
    EXPECT_EQ(GetGameInt(L"CH2-Thermae_MAP_STATE", -1), 0);
    EXPECT_EQ(Map::GetCurrentLocation(), L"CH1-Jewelry-Workshop");

    Map &map = OpenMap();
    EXPECT_TRUE(GetGameBool(L"ISmAP", false));
    ASSERT_EQ(map.GetZones().size(), 9u);
    ASSERT_EQ(map.GetLocations().size(), 28u);
    EXPECT_EQ(map.GetImageId(), L"IMAGE_CH1-MAP_background_f");
    EXPECT_EQ(map.GetLegendPanel()->GetImageId(), L"IMAGE_CH1-MAP_interactive-map_f");
    // The street holds the first tasks of the story; nothing can be done at the circus yet.
    ASSERT_TRUE(map.IsAvailable(L"CH1-Victoria-Street"));
    ASSERT_FALSE(map.IsAvailable(L"CH1-Circus"));

    struct Case {
        const wchar_t *location;
        const wchar_t *image;
        bool shown;
        float nameX;  // the name window's centre
    };
    const Case cases[] = {
        {L"CH1-Jewelry-Workshop", L"IMAGE_CH1-MAP_texture-hero_f", true, 269},  // shifted right to 142
        {L"CH1-Victoria-Street", L"IMAGE_CH1-MAP_texture-stone-green-off_f", true, 269},
        {L"CH1-Circus", L"IMAGE_CH1-MAP_texture-stone-red-off_f", true, 392},
        {L"CH2-Thermae", L"IMAGE_CH1-MAP_texture-stone-red-off_f", false, 588},
        {L"CH3-Dungeon", L"IMAGE_CH1-MAP_texture-stone-red-off_f", false, 999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.location));
        Map::LocationBtn *stone = Stone(map, c.location);
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->GetImageId(), c.image);
        EXPECT_EQ(stone->IsVisible(), c.shown);
        EXPECT_EQ(stone->IsMouseEnabled(), c.shown);
        EXPECT_FLOAT_EQ(stone->GetNameWindow()->GetX(), c.nameX);
        EXPECT_FLOAT_EQ(stone->GetNameWindow()->GetY(), stone->GetY() - 60);
        ASSERT_NE(stone->GetNameText(), nullptr);
        EXPECT_EQ(stone->GetNameText()->GetTextKey(), std::wstring(L"MAP_LOC_NAME_") + c.location);
    }
    // Only districts with a visited place take the mouse: the first holds the street, the workshop and the
    // circus; the fifth only the forgotten baths.
    for (size_t zone = 0; zone < map.GetZones().size(); ++zone) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(map.GetZones()[zone]->IsMouseEnabled(), zone == 0);
        EXPECT_FALSE(map.GetZones()[zone]->IsVisible());
    }
}

TEST_F(MapTest, EachSlotAndModeShowsItsMap) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    struct Case {
        const char *name;
        int slot;
        int second;
        bool interactive;
        size_t zones, locations;
        const wchar_t *background, *legend;
    };
    const Case cases[] = {
        {"the story", 0, 0, true, 9, 28, L"IMAGE_CH1-MAP_background_f", L"IMAGE_CH1-MAP_interactive-map_f"},
        {"the story, plain", 0, 0, false, 9, 28, L"IMAGE_CH1-MAP_background_f", L"IMAGE_CH1-MAP_nointeractive-map_f"},
        {"the second map", 0, 1, true, 0, 0, L"IMAGE_MAP_background-2_f2", L"IMAGE_CH1-MAP_interactive-map_f"},
        {"the second map, plain", 0, 1, false, 0, 0, L"IMAGE_MAP_background-2_f", L"IMAGE_CH1-MAP_nointeractive-map_f"},
        {"the bonus chapter", 1, 0, true, 5, 10, L"IMAGE_MAP_CE_background_f", L"IMAGE_CH1-MAP_interactive-map_f"},
        {"the bonus chapter whatever the second map", 1, 1, true, 5, 10, L"IMAGE_MAP_CE_background_f",
         L"IMAGE_CH1-MAP_interactive-map_f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrentSlot(c.slot);
        SetGameInt(L"IS_MAP_SECOND", c.second);
        SetInteractiveModeEnabled(c.interactive);
        Map &map = OpenMap();
        EXPECT_EQ(map.GetZones().size(), c.zones);
        EXPECT_EQ(map.GetLocations().size(), c.locations);
        EXPECT_EQ(map.GetImageId(), c.background);
        EXPECT_EQ(map.GetLegendPanel()->GetImageId(), c.legend);
        EXPECT_EQ(map.GetCaption()->GetTextKey(), c.slot ? L"TT_MAP_CAPTION_CE" : L"TT_MAP_CAPTION");
        if (c.slot) {
            EXPECT_EQ(map.GetLocations().front()->GetLocation(), L"CE-DresdenMainSquare");
            EXPECT_EQ(map.GetLocations().back()->GetLocation(), L"CE-Port");
        }
        map.Kill();
        mDriver.RunFrames(1);
    }
}

TEST_F(MapTest, ADistrictLightsInsideItsOutlineOnly) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    Map &map = OpenMap();
    Map::Zones *district = map.GetZones()[0];
    ASSERT_TRUE(district->IsMouseEnabled());
    // Points of the outline in the district's half-size units, pulled a little in or pushed a little out; the
    // corners of its rectangle lie outside it. Points well clear of the outline are also tried with the mouse.
    struct Case {
        float x, y;
        bool inside;
        bool byMouse;
    };
    const Case cases[] = {
        {0.97f, -0.016f, true, false},   {1.03f, -0.016f, false, false},  // the right tip (1.000, -0.016)
        {-0.378f, -0.97f, true, false},  {-0.378f, -1.03f, false, false}, // the top (-0.378, -1.000)
        {0.128f, 0.93f, true, false},    {0.128f, 0.97f, false, false},   // the bottom (0.128, 0.950)
        {-0.95f, -0.285f, true, false},  {-1.03f, -0.285f, false, false}, // the left tip (-0.997, -0.285)
        {0.9f, 0.9f, false, true},       {-0.9f, 0.9f, false, true},      // corners of the rectangle
        {0, 0, true, true},              {0.8f, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        float x = 0, y = 0;
        district->LocalToScreen(c.x, c.y, x, y);
        EXPECT_EQ(district->ContainsPoint(x, y), c.inside);
        if (!c.byMouse)
            continue;
        Hover(district, x, y);
        EXPECT_EQ(district->IsVisible(), c.inside);
        EXPECT_EQ(district->GetHoverCount(), c.inside ? 1 : 0);
    }

    // Onto a stone of the district and back: the highlight stays throughout, and the stone lights.
    Map::LocationBtn *street = Stone(map, L"CH1-Victoria-Street");
    Hover(district, district->GetX(), district->GetY());
    Hover(street, street->GetX(), street->GetY());
    EXPECT_TRUE(district->IsVisible());
    EXPECT_EQ(street->GetImageId(), L"IMAGE_CH1-MAP_texture-hero_f");  // the hero marker stays
    mDriver.RunFrames(25);
    EXPECT_EQ(street->GetNameWindow()->GetAlpha(), 255);
    EXPECT_EQ(map.GetLocationPicture()->GetImageId(), L"IMAGE-MAP-CH1-Victoria-Street-picture_f");
    EXPECT_EQ(map.GetLocationPicture()->GetAlpha(), 255);
    Hover(district, district->GetX(), district->GetY());
    EXPECT_TRUE(district->IsVisible());
    mDriver.RunFrames(25);
    EXPECT_EQ(street->GetNameWindow()->GetAlpha(), 0);
    EXPECT_EQ(map.GetLocationPicture()->GetAlpha(), 0);

    // The pointer's way between the district, its stone and the outside: lit while it is on either.
    float outsideX = 0, outsideY = 0;
    district->LocalToScreen(0.9f, 0.9f, outsideX, outsideY);
    struct Step {
        const char *what;
        const BaseGameObj *over;
        float x, y;
        bool lit;
    };
    const Step steps[] = {
        {"out of the district", district, outsideX, outsideY, false},
        {"onto the stone from outside", street, street->GetX(), street->GetY(), true},
        {"into the district", district, district->GetX(), district->GetY(), true},
        {"onto the stone", street, street->GetX(), street->GetY(), true},
        {"out of the district from the stone", district, outsideX, outsideY, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        Hover(step.over, step.x, step.y);
        EXPECT_EQ(district->IsVisible(), step.lit);
        EXPECT_EQ(district->GetHoverCount(), step.lit ? 1 : 0);
    }
    // Each entry, the district's and a stone's, counts; the highlight goes with the last leave.
    district->Show();
    district->Show();
    district->Hide();
    EXPECT_TRUE(district->IsVisible());
    district->Hide();
    EXPECT_FALSE(district->IsVisible());
    district->Hide();
    district->Show();
    EXPECT_TRUE(district->IsVisible());
    EXPECT_EQ(district->GetHoverCount(), 1);
}

TEST_F(MapTest, AClickOnAVisitedStoneTravelsThroughTheRegistryBehindTheFade) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    ASSERT_NE(SwitchTo("CH1-Jewelry-Workshop"), nullptr);
    Map &map = OpenMap();
    Map::LocationBtn *street = Stone(map, L"CH1-Victoria-Street");
    Map::LocationBtn *workshop = Stone(map, L"CH1-Jewelry-Workshop");

    // The own place, a right click and a double click go nowhere.
    Click(workshop);
    Hover(street, street->GetX(), street->GetY());
    EXPECT_EQ(street->GetImageId(), L"IMAGE_CH1-MAP_texture-ring-on_f");
    EXPECT_EQ(street->GetStone()->GetAnimationName(), L"ANIM_CH1-MAP_STONE_GREEN_ON");
    EXPECT_EQ(street->GetLight()->GetImageId(), L"IMAGE_CH1-MAP_texture-ligh-green_lm2");
    const auto [px, py] = Pixel(street, street->GetX(), street->GetY());
    mDriver.MouseDown(px, py, KIT_MB_RIGHT);
    mDriver.RunFrames(1);
    mDriver.MouseUp(px, py, KIT_MB_RIGHT);
    street->MouseDown(street, street->GetX(), street->GetY(), 0, 2);
    mDriver.RunFrames(2);
    EXPECT_EQ(App().GetSceneManager()->GetCountdown(), -1);

    Click(street);
    EXPECT_EQ(App().GetSceneManager()->GetPendingScene(), "CH1-Victoria-Street");
    // The fade covers the map.
    EXPECT_EQ(Current()->GetBlackFader()->GetMouseLayer(), 2);
    mDriver.RunFrames(100);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "CH1-Victoria-Street");
    EXPECT_EQ(Map::GetCurrentLocation(), L"CH1-Victoria-Street");
}

TEST_F(MapTest, WithoutTheInteractiveModeEveryStoneIsRedAndStillTravels) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    ASSERT_NE(SwitchTo("CH1-Jewelry-Workshop"), nullptr);
    SetInteractiveModeEnabled(false);
    Map &map = OpenMap();
    ASSERT_TRUE(map.IsAvailable(L"CH1-Victoria-Street"));
    for (Map::LocationBtn *stone : map.GetLocations()) {
        SCOPED_TRACE(NarrowString(stone->GetLocation()));
        if (!stone->IsCurrent()) {
            EXPECT_EQ(stone->GetImageId(), L"IMAGE_CH1-MAP_texture-stone-red-off_f");
        }
    }
    Map::LocationBtn *street = Stone(map, L"CH1-Victoria-Street");
    Hover(street, street->GetX(), street->GetY());
    EXPECT_EQ(street->GetStone()->GetAnimationName(), L"ANIM_CH1-MAP_STONE_RED_ON");
    EXPECT_EQ(street->GetLight()->GetImageId(), L"IMAGE_CH1-MAP_texture-ligh-red_lm2");
    HoGameScene *arrived = TravelBy(street);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->GetSceneName(), "CH1-Victoria-Street");
}

TEST_F(MapTest, AForcedTravelLeadsEveryClickToItsTargetOnce) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    ASSERT_NE(SwitchTo("CH1-Jewelry-Workshop"), nullptr);
    SetGameString(L"Map__SetForcedNextTeleport", L"CH1-Circus");
    HoGameScene *arrived = TravelBy(Stone(OpenMap(), L"CH1-Victoria-Street"));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->GetSceneName(), "CH1-Circus");
    // Arrived: the next travel goes where it is asked to.
    EXPECT_EQ(GetGameString(L"Map__SetForcedNextTeleport", L"?"), L"");
    arrived = TravelBy(Stone(OpenMap(), L"CH1-Victoria-Street"));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->GetSceneName(), "CH1-Victoria-Street");
}

TEST_F(MapTest, TheCloseButtonGivesTheSceneBackAndTheJournalButtonSwapsTheMapForTheJournal) {
    HoGameScene *street = SwitchTo("CH1-Victoria-Street");
    ASSERT_NE(street, nullptr);
    Map *map = &OpenMap();
    Click(map->GetCloseButton());
    EXPECT_EQ(street->GetMouseLayer(), 3);
    EXPECT_FALSE(map->GetJournalButton()->IsMouseEnabled());  // no journal over a closing map
    mDriver.RunFrames(35);
    EXPECT_EQ(Live<Map>(2), nullptr);
    mDriver.RunFrames(10);
    EXPECT_EQ(street->GetMouseLayer(), 0);
    EXPECT_FALSE(street->IsPaused());
    EXPECT_EQ(street->mJournalBtn->GetCell(), 0);

    map = &OpenMap();
    Click(map->GetJournalButton());
    mDriver.RunFrames(2);
    EXPECT_EQ(Live<Map>(2), nullptr);
    EXPECT_NE(Live<Journal>(2), nullptr);
    EXPECT_EQ(street->GetMouseLayer(), 2);
}

TEST_F(MapTest, WithAWindowTheMapAndTheJournalShowOnceTheirPicturesAreDecodedAndTheFramesGoOnMeanwhile) {
    HoGameScene *street = SwitchTo("CH1-Victoria-Street");
    ASSERT_NE(street, nullptr);
    PredecoderSettings settings(0, true);
    // Frames until the window shows; the decoder, let go, finishes on its own threads.
    auto RunUntilShown = [&](const auto &window) {
        for (int frame = 0; frame < 2000 && !window.IsShown(); ++frame) {
            mDriver.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(window.IsShown());
    };
    // Every picture the window's layer shows is loaded at the frame it shows in.
    auto ExpectEveryPictureLoaded = [&] {
        int pictures = 0;
        for (BaseGameObj *obj : Current()->GetMouseLayerList(2))
            if (auto *sprite = dynamic_cast<Sprite *>(obj); sprite && !obj->IsDead() && !sprite->GetImageId().empty()) {
                SCOPED_TRACE(NarrowString(sprite->GetImageId()));
                EXPECT_NE(App().GetResourceManager()->GetImageIfLoaded(sprite->GetImageId()).Get(), nullptr);
                ++pictures;
            }
        EXPECT_GT(pictures, 5);
    };

    // The map's pictures, loaded with the game, are let go: the map loads them again as it opens.
    App().GetResourceManager()->DeleteResources(L"map");
    App().GetImageCache()->Purge(false);
    Map *map = nullptr;
    {
        HeldDecoder held;
        street->SetMouseLayer(2);
        map = new Map(street, 2);
        mDriver.RunFrames(10);
        EXPECT_FALSE(map->IsShown());
        EXPECT_EQ(map->GetCloseButton(), nullptr);
        EXPECT_EQ(held.Decoded(), 0);
        held.Release();
        RunUntilShown(*map);
        ExpectEveryPictureLoaded();
        EXPECT_GT(held.Decoded(), 5);
        EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
        EXPECT_FALSE(held.TimedOut());
    }
    mDriver.RunFrames(20);
    {
        HeldDecoder held;
        Click(map->GetJournalButton());
        mDriver.RunFrames(10);
        // The map stays on screen until the journal takes its place.
        Journal *journal = Live<Journal>(2);
        ASSERT_NE(journal, nullptr);
        EXPECT_FALSE(journal->IsShown());
        EXPECT_EQ(Live<Map>(2), map);
        EXPECT_FALSE(map->GetJournalButton()->IsMouseEnabled());
        held.Release();
        RunUntilShown(*journal);
        EXPECT_EQ(Live<Map>(2), nullptr);
        ExpectEveryPictureLoaded();
        EXPECT_GT(held.Decoded(), 5);
        EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
        EXPECT_FALSE(held.TimedOut());
    }
}

TEST_F(MapTest, TheHudButtonsTakeOnlyASingleLeftClickAndOpenTheirWindowsAfterAPause) {
    HoGameScene *street = SwitchTo("CH1-Victoria-Street");
    ASSERT_NE(street, nullptr);
    struct Case {
        const char *name;
        BaseGameObj *button;
        int waitLayer;
        const wchar_t *pressed, *rest;
    };
    const Case cases[] = {
        {"map", street->mMapBtn, 2, L"IMAGE_map-button_button-guidance_f", L"IMAGE_map-button_button_f"},
        {"guide", street->mGuideBtn, 3, L"IMAGE_button_inventory-select_f", L"IMAGE_button_strategyguide-innactiv_f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *button = dynamic_cast<AnimSprite *>(c.button);
        auto *listener = dynamic_cast<ObjMouseListener *>(c.button);
        ASSERT_NE(listener, nullptr);
        listener->MouseDown(button, 0, 0, 1, 1);
        listener->MouseDown(button, 0, 0, 0, 2);
        mDriver.RunFrames(40);
        EXPECT_EQ(street->GetMouseLayer(), 0);
        EXPECT_EQ(Live<Map>(2), nullptr);
        EXPECT_EQ(Live<StrategicGuideMenu>(1), nullptr);

        listener->MouseDown(button, 0, 0, 0, 1);
        EXPECT_EQ(street->GetMouseLayer(), c.waitLayer);
        EXPECT_EQ(button->GetImageId(), c.pressed);
        mDriver.RunFrames(25);
        EXPECT_EQ(Live<Map>(2), nullptr);
        EXPECT_EQ(Live<StrategicGuideMenu>(1), nullptr);
        mDriver.RunFrames(10);
        EXPECT_EQ(button->GetImageId(), c.rest);
        EXPECT_EQ(Live<Map>(2) != nullptr, c.waitLayer == 2);
        if (Map *map = Live<Map>(2)) {
            EXPECT_EQ(street->GetMouseLayer(), 2);
            Click(map->GetCloseButton());
            mDriver.RunFrames(50);
        }
    }
    // Pressing the map button ends its tutorial step for good; the guide opens over the paused scene in layer 1.
    EXPECT_TRUE(Tutorial::IsStepDisabled(12));
    EXPECT_EQ(street->GetMouseLayer(), 1);
    EXPECT_TRUE(street->IsPaused());
    StrategicGuideMenu *guide = Live<StrategicGuideMenu>(1);
    ASSERT_NE(guide, nullptr);
    mDriver.RunFrames(25);
    Click(guide->GetCloseButton());
    mDriver.RunFrames(35);
    EXPECT_EQ(Live<StrategicGuideMenu>(1), nullptr);
    EXPECT_EQ(street->GetMouseLayer(), 0);
    EXPECT_FALSE(street->IsPaused());
}

TEST_F(MapTest, FromALocationThroughTheMapToAnotherAndOnToTheJournal) {
    ASSERT_NE(SwitchTo("CH1-Victoria-Street"), nullptr);
    Map::SetLocationVisited(L"CH1-Jewelry-Workshop", true);
    const size_t logStart = mDriver.LogLines().size();

    Click(Current()->mMapBtn);
    mDriver.RunFrames(40);
    Map *map = Live<Map>(2);
    ASSERT_NE(map, nullptr);
    HoGameScene *workshop = TravelBy(Stone(*map, L"CH1-Jewelry-Workshop"));
    ASSERT_NE(workshop, nullptr);
    ASSERT_EQ(workshop->GetSceneName(), "CH1-Jewelry-Workshop");
    mDriver.RunFrames(40);

    Click(workshop->mMapBtn);
    mDriver.RunFrames(40);
    map = Live<Map>(2);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Stone(*map, L"CH1-Victoria-Street")->IsVisible());
    Click(map->GetJournalButton());
    mDriver.RunFrames(40);
    Journal *journal = Live<Journal>(2);
    ASSERT_NE(journal, nullptr);
    Click(journal->GetExitButton());
    mDriver.RunFrames(60);
    EXPECT_EQ(Live<Journal>(2), nullptr);
    EXPECT_EQ(workshop->GetMouseLayer(), 0);
    EXPECT_FALSE(workshop->IsPaused());

    const std::vector<std::string> lines = mDriver.LogLines();
    std::vector<std::string> since(lines.begin() + std::ptrdiff_t(logStart), lines.end());
    for (const std::string &line : since)
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>{});
}

}  // namespace MapTests
