// Inventory rules a player meets on a location: no pick-up with an item in the hand, a bar that ignores the mouse
// while a window covers the scene, icons at the row's edges that take no mouse, and a carried object that shakes
// and flies home after a miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "InventoryFixture.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TaskListWnd.h"
#include "game/hud/TaskListBtn.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "support/LiveObjects.h"

namespace InventoryRulesTests {

using namespace Vesk;
using Inventory::Location;

namespace {

// The square with its crate to be carried onto the cart.
class CrateSquare : public Location {
public:
    using Location::Location;
    void Init() override {
        Location::Init();
        mCrate = new DreamInteractiveObjExt(this, GetAnimSprite("CH1-Spain-Square_crate_f"),
                                            FindObject("CH1-Spain-Square_cart_f"), nullptr);
    }
    DreamInteractiveObjExt *mCrate = nullptr;
};

class InventoryRulesTest : public Inventory::InventoryTest {
protected:
    // The item taken from the open bar onto the cursor, the mouse then moved up into the scene.
    void TakeFromBar(InventoryPanel &panel, const std::wstring &item) {
        panel.ShowOpen();
        mDriver.Ticks(1);
        const auto *icon = panel.GetIcon(item);
        const auto [x, y] = Hud(icon->GetX(), icon->GetY());
        mDriver.Click(x, y);
        ASSERT_EQ(panel.GetHeldItem(), item);
        HoverHud(640, 150, 0.01f);
    }
    // The first live object of that class among the HUD's.
    template <class T>
    T *HudObject(VeskScene &scene) {
        return Live::First<T>(scene, 4);
    }
};

}  // namespace

TEST_F(InventoryRulesTest, APickUpWithAnItemInTheHandIsRefusedWithARemark) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    panel.AddItemAtOnce(L"CH1-SWORD");
    TakeFromBar(panel, L"CH1-SWORD");
    scene.mNotes.clear();
    BaseGameObj *rasp = mDriver.Find("inv_CH1-RASP_o");

    mDriver.Click("inv_CH1-RASP_o");
    ASSERT_NE(HoMsg::GetCurrent(), nullptr);
    EXPECT_TRUE(HoMsg::GetCurrent()->IsVisible());
    EXPECT_EQ(HoMsg::GetCurrent()->GetText()->GetTextKey(), L"bb_i_can't_use_item_on_item");
    EXPECT_TRUE(scene.mNotes.empty());
    EXPECT_EQ(scene.GetMouseLayer(), 0);  // no received-item window
    EXPECT_FALSE(GetSceneBool(L"Inventory_inv_CH1-RASP_o", false));

    // The unused click sends the sword back; the rasp still lies there and can be taken then.
    mDriver.Seconds(1.2f);
    EXPECT_TRUE(scene.IsHandEmpty());
    EXPECT_EQ(panel.GetItems(), std::vector<std::wstring>{L"CH1-SWORD"});
    EXPECT_TRUE(rasp->IsVisible());
    EXPECT_TRUE(rasp->IsMouseEnabled());
    EXPECT_EQ(rasp->GetAlpha(), 255);
    EXPECT_EQ(mDriver.Find("inv_CH1-RASP_s")->GetAlpha(), 255);
    mDriver.Click("inv_CH1-RASP_o");
    EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"pick up CH1-RASP", "taken CH1-RASP"}));
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(InventoryRulesTest, TheBarDoesNotSlideOpenUnderTheMouseWhileAWindowCoversTheScene) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    TaskListBtn *button = HudObject<TaskListBtn>(scene);
    ASSERT_NE(button, nullptr);
    const auto [x, y] = Hud(button->GetX(), button->GetY());
    mDriver.Click(x, y);
    mDriver.Ticks(1);
    ASSERT_NE(scene.GetMouseLayer(), 0);

    HoverHud(640, 750, 0.6f);
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_EQ(panel.GetState(), InventoryPanel::kIdle);

    // Closed, the window gives the mouse back to the scene and the bar answers it.
    mDriver.Click(Hud(640, 300).first, Hud(640, 300).second);
    mDriver.Seconds(0.3f);
    ASSERT_EQ(scene.GetMouseLayer(), 0);
    EXPECT_EQ(HudObject<TaskListWnd>(scene), nullptr);
    HoverHud(640, 750, 0.6f);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(InventoryRulesTest, IconsCutByTheEdgesOfTheRowTakeNoMouse) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    std::vector<std::wstring> items;
    for (int i = 0; i < 9; ++i)
        items.push_back(L"CH1-ITEM" + std::to_wstring(i));
    for (const std::wstring &item : items)
        panel.AddItemAtOnce(item);
    panel.SetScrollAtOnce(2);
    panel.ShowOpen();
    mDriver.Ticks(1);

    // Paging back to the start carries two icons in over the left edge and two out over the right one.
    const auto [x, y] = Hud(panel.GetLeftArrow()->GetX(), panel.GetLeftArrow()->GetY());
    mDriver.Click(x, y);
    int cutLeft = 0, cutRight = 0;
    for (int tick = 0; tick < 40; ++tick) {
        SCOPED_TRACE(tick);
        for (const std::wstring &item : items) {
            const InventoryPanel::ItemInInventory *icon = panel.GetIcon(item);
            const float left = icon->GetX() - icon->GetHalfWidth(), right = icon->GetX() + icon->GetHalfWidth();
            if (left < InventoryPanel::kRowLeft && right > InventoryPanel::kRowLeft)
                ++cutLeft;
            if (left < InventoryPanel::kRowRight && right > InventoryPanel::kRowRight)
                ++cutRight;
            EXPECT_EQ(icon->IsMouseEnabled(), left >= InventoryPanel::kRowLeft && right <= InventoryPanel::kRowRight)
                << NarrowString(item) << " from " << left << " to " << right;
        }
        mDriver.Ticks(1);
    }
    EXPECT_EQ(panel.GetScroll(), 0);
    EXPECT_GT(cutLeft, 0);
    EXPECT_GT(cutRight, 0);
}

TEST_F(InventoryRulesTest, ACarriedObjectDroppedOffItsTargetShakesThenFliesHomeAtFifteenUnitsATick) {
    CrateSquare &scene = Enter<CrateSquare>();
    DreamInteractiveObjExt &crate = *scene.mCrate;
    mDriver.Click("CH1-Spain-Square_crate_f");
    ASSERT_EQ(crate.GetState(), DreamInteractiveObj::kCarried);
    const auto [x, y] = Hud(700, 300);
    mDriver.Hover(x, y);
    mDriver.Click(x, y);

    // Rotation and place tick by tick until it is home.
    struct Step {
        float mRotation, mX, mY;
    };
    std::vector<Step> steps;
    for (int tick = 0; tick < 120 && crate.GetState() != DreamInteractiveObj::kIdle; ++tick) {
        steps.push_back({crate.GetRotation(), crate.GetX(), crate.GetY()});
        mDriver.Ticks(1);
    }
    ASSERT_EQ(crate.GetState(), DreamInteractiveObj::kIdle);
    EXPECT_NEAR(crate.GetX(), crate.GetHomeX(), 0.01);
    EXPECT_NEAR(crate.GetY(), crate.GetHomeY(), 0.01);
    EXPECT_EQ(crate.GetRotation(), 0);

    // The shake, left first, before it moves.
    const auto leftmost = std::min_element(steps.begin(), steps.end(),
                                           [](const Step &a, const Step &b) { return a.mRotation < b.mRotation; });
    const auto rightmost = std::max_element(steps.begin(), steps.end(),
                                            [](const Step &a, const Step &b) { return a.mRotation < b.mRotation; });
    EXPECT_NEAR(leftmost->mRotation, -15, 0.01);
    EXPECT_NEAR(rightmost->mRotation, 15, 0.01);
    EXPECT_LT(leftmost, rightmost);
    const Step start = steps.front();
    const auto moving =
        std::find_if(steps.begin(), steps.end(), [&](const Step &s) { return s.mX != start.mX || s.mY != start.mY; });
    ASSERT_NE(moving, steps.end());
    EXPECT_LT(rightmost, moving);

    // The flight: on the line home, 15 units each tick until it reaches or passes home, then it lands there.
    const float distance = std::hypot(crate.GetHomeX() - start.mX, crate.GetHomeY() - start.mY);
    const float dirX = (crate.GetHomeX() - start.mX) / distance, dirY = (crate.GetHomeY() - start.mY) / distance;
    const int flightTicks = int(std::ceil(distance / 15));
    ASSERT_GE(steps.end() - moving, flightTicks);
    for (int k = 1; k <= flightTicks; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(moving[k - 1].mX, start.mX + dirX * 15 * float(k), 0.05);
        EXPECT_NEAR(moving[k - 1].mY, start.mY + dirY * 15 * float(k), 0.05);
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

}  // namespace InventoryRulesTests
