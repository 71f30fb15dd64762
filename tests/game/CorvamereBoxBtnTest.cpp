// The crafting-box button of the HUD: hidden until the box is received and stocked for the chapter, lit exactly
// when the box can make something (from the bar, or from the saved inventory in a hidden-object scene), hover looks
// only while unlit, a click that opens the box scene, and inert inside the box.
#include "game/hud/CorvamereBoxBtn.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "InventoryFixture.h"
#include "game/hud/CorvamereBox.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/state/Tutorial.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace CorvamereBoxBtnTests {

using Vesk::CorvamereBox;
using Vesk::CorvamereBoxBtn;

namespace {

// The nine material names that a bonus-chapter box receives; the main game gets only Pb and
// Malachite.
const char *const kMaterials[] = {"Pb", "Ag", "Au", "Malachite", "CaCO3", "Saphire", "Cu", "Cristall", "Emerald"};

class CorvamereBoxBtnTest : public Inventory::InventoryTest {
protected:
    // The main game's box with the cross's blueprint and materials; the crystal and a finished piece as given.
    static void Stock(bool owned, int blueCrystal, bool pieceWaits) {
        // The owned flag is the saved switch that shows the button.
        Vesk::SetGameBool(L"cvb_Is_box_button_enable", owned);
        CorvamereBox::GiveBlueprint("CROSS");
        CorvamereBox::GiveMaterial("Pb");
        CorvamereBox::GiveMaterial("Malachite");
        // The cases set the blue crystal count to 0, 1 or 2; with the cross's blueprint and
        // materials given, 1 and 2 light the button and 0 does not.
        Vesk::SetGameInt(L"cvb_CRISTALL_BLUE", blueCrystal);
        Vesk::SetGameBool(L"cvb_ASSEMBLY_COMPLATE_ANGEL", pieceWaits);
    }
    // Lit means the glow at full alpha and particles running; the open look is checked only while
    // the button is visible, since a hidden button's looks all stay at 0.
    static void ExpectLit(const CorvamereBoxBtn &button, bool lit) {
        EXPECT_EQ(button.IsLit(), lit);
        EXPECT_EQ(button.GetGlow()->GetAlpha(), lit ? 255 : 0);
        EXPECT_EQ(button.AreParticlesStarted(), lit);
        if (button.GetAlpha() > 0) {
            EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kOpen)->GetAlpha(), lit ? 255 : 0);
        }
    }
    // The mouse over the button, or away from it.
    void Hover(bool over) { HoverHud(over ? 1061 : 640, over ? 744 : 300, 0.05f); }
    void Click() {
        // Hud turns the HUD point into the point the driver clicks; one tick lets the click be
        // handled.
        const auto [x, y] = Hud(1061, 744);
        mDriver.Click(x, y);
        mDriver.Ticks(1);
    }
};

}  // namespace

TEST_F(CorvamereBoxBtnTest, TheButtonLightsExactlyWhenTheBoxCanMakeSomething) {
    struct Case {
        const char *name;
        bool owned;
        int blueCrystal;
        bool pieceWaits;
        bool lit;
    };
    const Case cases[] = {
        {"the recipe lacks its crystal", true, 0, false, false},
        {"the recipe is ready", true, 1, false, true},
        {"the crystal is in the socket", true, 2, false, true},
        {"ready, but the box is not owned", false, 1, false, false},
        {"a finished piece waits", true, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stock comes before Enter, so the scene sees the box's state when it is built.
        Stock(c.owned, c.blueCrystal, c.pieceWaits);
        Inventory::Location &scene = Enter();
        const CorvamereBoxBtn &button = *scene.mCorvamereBoxBtn;
        // Visibility follows the owned flag alone, lit or not.
        EXPECT_EQ(button.GetAlpha(), c.owned ? 255 : 0);
        ExpectLit(button, c.lit);
    }

    // A drawing that the box accepts lights it once it has landed in the bar.
    Stock(true, 0, false);
    Inventory::Location &scene = Enter();
    ExpectLit(*scene.mCorvamereBoxBtn, false);
    // The drawing is added to the bar and its received-item window is clicked away at the screen's
    // centre; only then does it count as in the bar.
    scene.Panel().AddItem(L"CH1-ANGEL-STATUE-DRAWING", 600, 300, 64, 64, false);
    mDriver.Seconds(0.6f);
    const auto [x, y] = Hud(640, 384);
    mDriver.Click(x, y);  // the received item's window
    mDriver.Seconds(0.6f);
    ASSERT_TRUE(scene.Panel().HasItem(L"CH1-ANGEL-STATUE-DRAWING"));
    ExpectLit(*scene.mCorvamereBoxBtn, true);
    // No reports may be logged on the way.
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(CorvamereBoxBtnTest, InAHiddenObjectSceneTheSavedInventoryDecides) {
    struct Case {
        const char *name;
        int count, parts;
        bool lit;
    };
    const Case cases[] = {
        {"nothing saved", 0, 1, false},
        {"a drawing saved without its parts", 1, 0, false},
        {"a drawing saved whole", 1, 1, true},
    };
    Stock(true, 0, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Count, first slot and part count are the saved inventory that a hidden-object scene
        // reads; a drawing lights the button only when it is saved with at least one part.
        Vesk::SetGameInt(L"INVENTORY_ITEMS_COUNT", c.count);
        Vesk::SetGameString(L"INVENTORY_POS_0", L"CH1-MALTESE-CROSS-DRAWING");
        Vesk::SetGameInt(L"INVENTORY_ITEM_COUNTQQ_CH1-MALTESE-CROSS-DRAWING", c.parts);
        // The previous case's scene gives up its resources before a new hidden-object scene is
        // run.
        if (mEntered)
            mEntered->ReleaseSceneResources();
        mEntered = nullptr;
        auto &scene = mDriver.Run<Vesk::HidenSceneBase>(SceneDriver::kInApp, std::string("SCENE_NONE"));
        mDriver.Seconds(0.3f);
        ExpectLit(*scene.mCorvamereBoxBtn, c.lit);
    }
}

TEST_F(CorvamereBoxBtnTest, ReceivingTheBoxStocksItForTheChapterAndShowsTheButton) {
    struct Case {
        const char *name;
        int slot;
        bool cross;
        std::vector<std::string> materials;
    };
    const Case cases[] = {
        {"main game", 0, true, {"Pb", "Malachite"}},
        {"bonus chapter", 1, false, {kMaterials, kMaterials + 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 0 is the main game and slot 1 the bonus chapter; they differ in the blueprint and
        // materials received.
        Vesk::SetCurrentSlot(c.slot);
        Inventory::Location &scene = Enter();
        CorvamereBoxBtn &button = *scene.mCorvamereBoxBtn;
        // A new game: invisible, and the mouse changes nothing.
        EXPECT_FALSE(CorvamereBoxBtn::IsBoxEnabled());
        EXPECT_EQ(button.GetAlpha(), 0);
        for (int look : {CorvamereBoxBtn::kClosed, CorvamereBoxBtn::kHover, CorvamereBoxBtn::kOpen})
            EXPECT_EQ(button.GetImage(look)->GetAlpha(), 0);
        // While the box is not received, hover shows no look and a click does not hold the mouse
        // (its layer stays 0).
        Hover(true);
        Click();
        EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kHover)->GetAlpha(), 0);
        EXPECT_EQ(scene.GetMouseLayer(), 0);

        // Enabling fades the button in over 0.5 s; 0.55 s later it is fully shown with the closed
        // look.
        button.Enable(0.5f);
        mDriver.Seconds(0.55f);
        EXPECT_TRUE(CorvamereBoxBtn::IsBoxEnabled());
        EXPECT_EQ(button.GetAlpha(), 255);
        EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kClosed)->GetAlpha(), 255);
        EXPECT_EQ(CorvamereBox::HasBlueprint("CROSS"), c.cross);
        for (const char *material : kMaterials) {
            const bool given = std::find(c.materials.begin(), c.materials.end(), material) != c.materials.end();
            EXPECT_EQ(CorvamereBox::HasMaterial(material), given) << material;
        }
        // The mouse leaves so the next case starts without a hover.
        Hover(false);
    }
    // The slot goes back to the main game for the tests that follow.
    Vesk::SetCurrentSlot(0);
}

TEST_F(CorvamereBoxBtnTest, HoverChangesOnlyAnUnlitButtonAndAClickOpensTheBox) {
    struct Case {
        const char *name;
        int blueCrystal;
        int hoverLook;  // the look shown while the mouse is over it
        bool highlight;
    };
    const Case cases[] = {
        {"unlit", 0, CorvamereBoxBtn::kHover, true},
        {"lit", 1, CorvamereBoxBtn::kOpen, false},
    };
    // Step 14 is enabled here and triggered below, so the click can be seen to end it.
    Vesk::Tutorial::EnableStep(14);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Stock(true, c.blueCrystal, false);
        Inventory::Location &scene = Enter();
        CorvamereBoxBtn &button = *scene.mCorvamereBoxBtn;
        // At rest a lit button shows its open look and an unlit one its closed look.
        const int restLook = c.blueCrystal ? CorvamereBoxBtn::kOpen : CorvamereBoxBtn::kClosed;
        Hover(true);
        EXPECT_EQ(button.GetImage(c.hoverLook)->GetAlpha(), 255);
        // Only an unlit button glows under the mouse, both the button and its closed look.
        EXPECT_EQ(button.IsGlow(), c.highlight);
        EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kClosed)->IsGlow(), c.highlight);
        Hover(false);
        EXPECT_EQ(button.GetImage(restLook)->GetAlpha(), 255);
        EXPECT_FALSE(button.IsGlow());

        // Opening, lit or not: the open look, the mouse held, the way back stored and the box scene asked for.
        Vesk::Tutorial::Trigger(14, "");
        ASSERT_TRUE(Vesk::Tutorial::IsStepActive(14));
        // The counting manager records the scene asked for and its countdown instead of switching.
        SceneData::CountingManager &manager = MakeManager();
        Click();
        EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kOpen)->GetAlpha(), 255);
        EXPECT_EQ(scene.GetMouseLayer(), 1);
        EXPECT_EQ(Vesk::GetGameString(L"CVB_CORVAMEREBOX_EXIT_LOCATION", L""), L"CH1-Spain-Square");
        EXPECT_FALSE(Vesk::Tutorial::IsStepActive(14));
        EXPECT_EQ(manager.GetPendingScene(), "CorvamereBox");
        // The switch waits more than 30 in the countdown, which leaves time for the open look to
        // show.
        EXPECT_GT(manager.GetCountdown(), 30);
        // The switch is not played here.
        App().GetWidgetManager()->RemoveWidget(mManager.get());
        mServices.mManager = nullptr;
        mManager.reset();
        Vesk::SetGameString(L"CVB_CORVAMEREBOX_EXIT_LOCATION", L"");
    }
}

TEST_F(CorvamereBoxBtnTest, InsideTheBoxTheButtonShowsItOpenAndIgnoresTheMouse) {
    Stock(true, 0, false);
    Inventory::Location &scene = Enter();
    CorvamereBoxBtn &button = *scene.mCorvamereBoxBtn;
    // SetOpen disables the button and fixes it on the open look.
    button.SetOpen();
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kOpen)->GetAlpha(), 255);
    EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kClosed)->GetAlpha(), 0);
    Hover(true);
    EXPECT_EQ(button.GetImage(CorvamereBoxBtn::kHover)->GetAlpha(), 0);
    EXPECT_FALSE(button.IsGlow());
    Click();
    EXPECT_EQ(scene.GetMouseLayer(), 0);
    EXPECT_EQ(Vesk::GetGameString(L"CVB_CORVAMEREBOX_EXIT_LOCATION", L""), L"");
    // Its glow no longer follows the box either.
    Vesk::SetGameInt(L"cvb_CRISTALL_BLUE", 1);
    scene.UpdateCorvamereBoxBtn(0.25f);
    EXPECT_FALSE(button.IsLit());
}

}  // namespace CorvamereBoxBtnTests
