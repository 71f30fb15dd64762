// The inventory panel in a location: opening and closing on its timers, the held item taken, used and given back,
// scrolling with the arrows, the caption, the drawing order, and the saved bar.
#include "game/inventory/InventoryPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "InventoryFixture.h"
#include "game/inventory/InventoryPanel_Spider.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace InventoryPanelTests {

using namespace Vesk;
using Inventory::Location;

namespace {

// Helpers shared by the tests below, built on the Inventory fixture whose Enter, Hud, HoverHud,
// mDriver and Reports they use.
class InventoryPanelTest : public Inventory::InventoryTest {
protected:
    // Items put into the bar at once, as a mini-game fills it.
    void Fill(InventoryPanel &panel, const std::vector<std::wstring> &items) {
        // Names go in one by one in the order given; a name given twice is added twice, and the
        // bar then counts two parts of it under one slot.
        for (const std::wstring &item : items)
            panel.AddItemAtOnce(item);
    }
    // Gives CH1-ITEM0 up to CH1-ITEM(count-1), so a larger count repeats a smaller one's names
    // first: Numbered(20) after Numbered(7) begins with the same seven.
    std::vector<std::wstring> Numbered(int count) {
        std::vector<std::wstring> items;
        for (int i = 0; i < count; ++i)
            items.push_back(L"CH1-ITEM" + std::to_wstring(i));
        return items;
    }
    // The centre of the icon as a window point.
    std::pair<int, int> IconPoint(InventoryPanel &panel, const std::wstring &item) {
        // The item must be in the bar: the icon is used without a check for null.
        const auto *icon = panel.GetIcon(item);
        return Hud(icon->GetX(), icon->GetY());
    }
    // Away from the bar, where the scene has nothing.
    std::pair<int, int> Scenery() { return Hud(640, 150); }
};

}  // namespace

TEST_F(InventoryPanelTest, TheBarOpensNearTheMouseAndClosesAfterItLeft) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_EQ(panel.GetState(), InventoryPanel::kIdle);
    EXPECT_EQ(InventoryPanel::GetCurrent(), &panel);

    // Near the bottom edge for 0.1 s the slide has begun but not ended; 0.4 s more, 0.5 s in all,
    // leaves it open and idle again.
    HoverHud(640, 750, 0.1f);
    EXPECT_EQ(panel.GetState(), InventoryPanel::kSliding);
    HoverHud(640, 750, 0.4f);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.GetState(), InventoryPanel::kIdle);

    // Away from it, the countdown of 0.2 s runs out and the slide takes 0.3 s.
    HoverHud(640, 300, 0.15f);
    // After 0.15 s away the 0.2 s countdown has not yet run out.
    EXPECT_TRUE(panel.IsOpen());
    // 0.5 s covers the countdown's last 0.05 s and the 0.3 s slide, with time to spare.
    mDriver.Seconds(0.5f);
    EXPECT_TRUE(panel.IsClosed());
    // The message is built only when the check fails, so front() is read only when there is a
    // report.
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(InventoryPanelTest, ShownOpenItStaysASecondThePinKeepsItOpenAndDisableClosesIt) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    panel.ShowOpen();
    EXPECT_TRUE(panel.IsOpen());
    // 0.8 s into the second it is still open; by 1.4 s the second and the 0.3 s slide have both
    // ended.
    mDriver.Seconds(0.8f);
    EXPECT_TRUE(panel.IsOpen());
    mDriver.Seconds(0.6f);
    EXPECT_TRUE(panel.IsClosed());

    // The pin flips its stored state 0.2 s after a press, and the panel stays open while it is on.
    mDriver.Click(mDriver.ScreenPoint(panel.GetSpider()->GetX(), panel.GetSpider()->GetY(), 4).first,
                  mDriver.ScreenPoint(panel.GetSpider()->GetX(), panel.GetSpider()->GetY(), 4).second);
    // 0.25 s is enough for the 0.2 s delay before the pin's state is stored.
    mDriver.Seconds(0.25f);
    // The pin is stored as 1 when on.
    EXPECT_EQ(GetGameInt(L"INVENTORY_SPIDER", 0), 1);
    EXPECT_TRUE(panel.IsKeepOpen());
    // Two seconds away from the bar would be more than enough to close it without the pin.
    HoverHud(640, 200, 2);
    EXPECT_TRUE(panel.IsOpen());

    // Disable closes the bar even with the pin on.
    panel.Disable();
    mDriver.Seconds(0.8f);
    EXPECT_TRUE(panel.IsClosed());
    // Enable leaves the pin as it was, so the pinned bar opens again within 0.8 s.
    panel.Enable();
    EXPECT_TRUE(panel.IsKeepOpen());
    mDriver.Seconds(0.8f);
    EXPECT_TRUE(panel.IsOpen());
}

TEST_F(InventoryPanelTest, ATakenItemFollowsTheMouseAndComesBackWhenTheClickIsNotUsed) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, {L"CH1-RASP", L"CH1-SWORD"});
    panel.ShowOpen();
    // One tick lets the open bar place its icons before their points are read.
    mDriver.Ticks(1);
    const auto [iconX, iconY] = IconPoint(panel, L"CH1-RASP");
    mDriver.Click(iconX, iconY);
    EXPECT_EQ(panel.GetHeldItem(), L"CH1-RASP");
    EXPECT_FALSE(scene.IsHandEmpty());
    mDriver.Seconds(0.6f);
    // Taken, the icon left in the bar dims to alpha 100 while the copy on the cursor shows fully.
    EXPECT_EQ(panel.GetIcon(L"CH1-RASP")->GetAlpha(), 100);
    EXPECT_EQ(panel.GetCursorItem()->GetAlpha(), 255);
    float w = 0, h = 0;
    panel.GetHeldItemSize(w, h);
    EXPECT_EQ(w, 128);  // the large pictures of the tree

    // The held item sits at the mouse.
    const auto [sceneryX, sceneryY] = Scenery();
    mDriver.Hover(sceneryX, sceneryY);
    float x = 0, y = 0;
    panel.GetHeldItemPos(x, y);
    EXPECT_NEAR(x, 640, 2);
    EXPECT_NEAR(y, 150, 2);

    // A left click nobody answers sends it back with the shake; a right click without it, sooner.
    struct Case {
        int mButton;
        bool mShake;
        float mBackAfter;  // seconds
    } cases[] = {{SceneDriver::kLeft, true, 1.1f}, {SceneDriver::kRight, false, 0.65f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mButton);
        // The first case goes on with the item held from above; the next takes it again from the
        // bar once it has closed.
        if (panel.GetHeldItem() == kNoItem) {
            mDriver.Seconds(1);  // closed again
            panel.ShowOpen();
            mDriver.Ticks(1);
            mDriver.Click(iconX, iconY);
            mDriver.Hover(sceneryX, sceneryY);
        }
        ASSERT_EQ(panel.GetHeldItem(), L"CH1-RASP");
        mDriver.Click(sceneryX, sceneryY, c.mButton);
        mDriver.Seconds(0.2f);
        // 0.2 s after the click the item is on its way back and no longer held; the copy on the
        // cursor is turned only when it shakes, which the left click gives and the right does not.
        EXPECT_EQ(panel.GetState(), InventoryPanel::kReturning);
        EXPECT_EQ(panel.GetHeldItem(), kNoItem);
        EXPECT_EQ(panel.GetCursorItem()->GetRotation() != 0, c.mShake);
        // mBackAfter counts from the click, so the 0.2 s already spent come off: 0.9 s more for
        // the left click, 0.45 s for the right.
        mDriver.Seconds(c.mBackAfter - 0.2f);
        EXPECT_NE(panel.GetState(), InventoryPanel::kReturning);
        // Back in the bar the icon is full again and the copy on the cursor hidden.
        EXPECT_EQ(panel.GetIcon(L"CH1-RASP")->GetAlpha(), 255);
        EXPECT_EQ(panel.GetCursorItem()->GetAlpha(), 0);
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

namespace {

// Every left click on the scene is used by the scene.
class ConsumingLocation : public Location {
public:
    using Location::Location;
    // The location handles the press before the click is marked used, and the mark is set whatever
    // the button.
    void MouseDown(int x, int y, int button, int clicks) override {
        Location::MouseDown(x, y, button, clicks);
        GetInventoryPanel()->ConsumeClick();
    }
};

}  // namespace

TEST_F(InventoryPanelTest, AClickTheSceneUsedKeepsTheItemAndAUsedItemLeavesTheBar) {
    ConsumingLocation &scene = Enter<ConsumingLocation>();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, {L"CH1-RASP", L"CH1-SWORD"});
    panel.ShowOpen();
    mDriver.Ticks(1);
    const auto [iconX, iconY] = IconPoint(panel, L"CH1-RASP");
    mDriver.Click(iconX, iconY);
    ASSERT_EQ(panel.GetHeldItem(), L"CH1-RASP");
    const auto [sceneryX, sceneryY] = Scenery();
    mDriver.Click(sceneryX, sceneryY);
    // 1.5 s is longer than the 1.1 s a return takes, so an item still held then was kept.
    mDriver.Seconds(1.5f);
    EXPECT_EQ(panel.GetHeldItem(), L"CH1-RASP");
    EXPECT_EQ(panel.GetState(), InventoryPanel::kIdle);

    // Only the note of the removal below is to be checked.
    scene.mNotes.clear();
    // The copy on the cursor hides at once; within 1.2 s the item has left the bar, the sword has
    // moved up and the save counts one item.
    panel.RemoveHeldItem();
    EXPECT_EQ(panel.GetHeldItem(), kNoItem);
    EXPECT_EQ(panel.GetCursorItem()->GetAlpha(), 0);
    mDriver.Seconds(1.2f);
    EXPECT_FALSE(panel.HasItem(L"CH1-RASP"));
    EXPECT_EQ(panel.GetItems(), std::vector<std::wstring>{L"CH1-SWORD"});
    EXPECT_EQ(scene.mNotes, std::vector<std::string>{"removed CH1-RASP"});
    // The sword took the first slot of the row.
    EXPECT_NEAR(panel.GetItemIconX(L"CH1-SWORD"), InventoryPanel::kRowLeft + InventoryPanel::kSlotWidth / 2, 0.01);
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEMS_COUNT", -1), 1);
}

TEST_F(InventoryPanelTest, AClickUsedOutsideAnyClickDoesNotKeepTheNextClickFromSendingTheItemBack) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, {L"CH1-RASP"});
    panel.ShowOpen();
    mDriver.Ticks(1);
    const auto [iconX, iconY] = IconPoint(panel, L"CH1-RASP");
    mDriver.Click(iconX, iconY);
    ASSERT_EQ(panel.GetHeldItem(), L"CH1-RASP");
    const auto [sceneryX, sceneryY] = Scenery();
    mDriver.Hover(sceneryX, sceneryY);
    // A close-up opened by the story, not by a click, keeps the item in the hand the way a click would.
    panel.ConsumeClick();
    // The mark set before this click does not carry over to it: the click still sends the item
    // back.
    mDriver.Click(sceneryX, sceneryY);
    mDriver.Seconds(0.2f);
    EXPECT_EQ(panel.GetState(), InventoryPanel::kReturning);
    EXPECT_EQ(panel.GetHeldItem(), kNoItem);
}

TEST_F(InventoryPanelTest, TheArrowsScrollASevenSlotPageUpToTheEndOfTheRow) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, Numbered(7));
    // Seven items fill a whole page, so there is nothing to scroll to, and neither arrow takes the
    // mouse.
    EXPECT_FALSE(panel.ScrollTo(3, 0.3f));
    mDriver.Ticks(1);
    EXPECT_FALSE(panel.GetLeftArrow()->IsMouseEnabled());
    EXPECT_FALSE(panel.GetRightArrow()->IsMouseEnabled());

    Fill(panel, Numbered(20));  // the first seven are there already: one more part each
    ASSERT_EQ(panel.GetItems().size(), 20u);
    // Item 10 goes into the first slot with no slide.
    panel.SetScrollAtOnce(10);
    panel.ShowOpen();
    mDriver.Ticks(1);
    const auto arrow = [&](BaseGameObj *obj) { return mDriver.ScreenPoint(obj->GetX(), obj->GetY(), 4); };
    struct Case {
        bool mRight;
        int mScroll;
        bool mRightArrowOn;
    } cases[] = {{true, 13, false}, {true, 13, false}, {false, 6, true}, {false, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mScroll);
        const auto [x, y] = arrow(c.mRight ? panel.GetRightArrow() : panel.GetLeftArrow());
        mDriver.Click(x, y);
        // 0.4 s lets each slide end before the scroll is read.
        mDriver.Seconds(0.4f);
        EXPECT_EQ(panel.GetScroll(), c.mScroll);
        EXPECT_EQ(panel.GetRightArrow()->IsMouseEnabled(), c.mRightArrowOn);
        // The left arrow takes the mouse exactly when there are items to its left.
        EXPECT_EQ(panel.GetLeftArrow()->IsMouseEnabled(), c.mScroll > 0);
    }
    // The icon at the scroll position is in the first slot.
    EXPECT_NEAR(panel.GetItemIconX(L"CH1-ITEM0"), InventoryPanel::kRowLeft + InventoryPanel::kSlotWidth / 2, 0.01);
}

TEST_F(InventoryPanelTest, HoveringAnIconShowsItsCaptionAboveTheMouse) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, {L"CH1-RASP", L"CH1-UNNAMED"});
    panel.ShowOpen();
    mDriver.Ticks(1);
    struct Case {
        const wchar_t *mItem, *mText;
    } cases[] = {{L"CH1-RASP", L"A rasp"}, {L"CH1-UNNAMED", L"Not txt CH1-UNNAMED"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.mItem));
        const auto [x, y] = IconPoint(panel, c.mItem);
        // A second hover one unit on makes a move over the icon, and a tick then lets the caption
        // show.
        mDriver.Hover(x, y);
        mDriver.Hover(x + 1, y);
        mDriver.Ticks(1);
        EXPECT_TRUE(panel.IsCaptionShown());
        EXPECT_EQ(panel.GetCaption()->GetText(), c.mText);
        EXPECT_TRUE(panel.GetCaption()->IsVisible());
        // The caption sits about 20 units above the icon.
        EXPECT_NEAR(panel.GetCaption()->GetY(), panel.GetIcon(c.mItem)->GetY() - 20, 2);
    }
    const auto [x, y] = Scenery();
    mDriver.Hover(x, y);
    mDriver.Hover(x + 1, y);
    mDriver.Ticks(1);
    EXPECT_FALSE(panel.IsCaptionShown());
    EXPECT_FALSE(panel.GetCaption()->IsVisible());

    // The caption keeps its whole text on the screen.
    panel.ShowCaption(L"CH1-UNNAMED");
    // At x 0 the caption's centre is pushed in to half its text width, so its left end is at 0 and
    // none of it is cut.
    panel.MoveCaption(0, 700);
    const float half = panel.GetCaption()->MeasureTextWidth(panel.GetCaption()->GetText()) / 2;
    EXPECT_NEAR(panel.GetCaption()->GetX(), half, 0.01);
}

TEST_F(InventoryPanelTest, TheHeldItemAndTheCaptionAreDrawnAboveTheBar) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, Numbered(3));
    // Two ticks let the icons and the rest of the HUD join the mouse layer 4 list.
    mDriver.Ticks(2);
    const std::vector<BaseGameObj *> &hud = scene.GetMouseLayerList(4);
    // The index of an object in that list, read as its place in the drawing order.
    const auto at = [&](BaseGameObj *obj) { return std::find(hud.begin(), hud.end(), obj) - hud.begin(); };
    // Last come the caption, and just under it the copy on the cursor; below them the panel, its
    // icons, the arrows and the pin, in that order.
    EXPECT_EQ(hud.back(), panel.GetCaption());
    EXPECT_EQ(hud[hud.size() - 2], panel.GetCursorItem());
    EXPECT_LT(at(&panel), at(panel.GetIcon(L"CH1-ITEM2")));
    EXPECT_LT(at(panel.GetIcon(L"CH1-ITEM2")), at(panel.GetLeftArrow()));
    EXPECT_LT(at(panel.GetLeftArrow()), at(panel.GetRightArrow()));
    EXPECT_LT(at(panel.GetRightArrow()), at(panel.GetSpider()));
}

TEST_F(InventoryPanelTest, AReceivedItemIsPresentedThenFliesIntoItsSlot) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    // The item is given by its scene object's name, inv_CH1-RASP_o, and the bar keeps it as
    // CH1-RASP.
    panel.AddItem(L"inv_CH1-RASP_o", 400, 400, 80, 60, false);
    // The mouse leaves the scene for layer 3 at once, while the item is presented.
    EXPECT_EQ(scene.GetMouseLayer(), 3);
    EXPECT_TRUE(GetGameBool(L"inv_CH1-RASP", false));
    // Saved as it will be, before the window even appears.
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEMS_COUNT", -1), 1);
    EXPECT_EQ(GetGameString(L"INVENTORY_POS_0", L""), L"CH1-RASP");

    mDriver.Seconds(0.3f);
    EXPECT_EQ(panel.GetState(), InventoryPanel::kReceiving);
    // Neither in the bar nor queued while its window shows, and still saved.
    panel.Save();
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEMS_COUNT", -1), 1);
    const auto [x, y] = Hud(640, 384);
    mDriver.Click(x, y);  // too early: the window takes no click yet
    mDriver.Seconds(0.3f);
    ASSERT_NE(panel.GetFlyingIcon(), nullptr);
    EXPECT_TRUE(panel.GetFlyingIcon()->IsVisible());
    EXPECT_TRUE(scene.mNotes.empty());
    // Clicked when it takes clicks, the window completes the item and only then adds it, as the
    // order of the notes shows.
    mDriver.Click(x, y);
    mDriver.Seconds(0.35f);
    EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"completed CH1-RASP", "added CH1-RASP"}));
    // The mouse is back with the scene, on layer 0.
    EXPECT_EQ(scene.GetMouseLayer(), 0);
    EXPECT_EQ(panel.GetState(), InventoryPanel::kIdle);
    EXPECT_EQ(panel.GetItemCount(L"CH1-RASP"), 1);

    // The flight ends in the first slot of the open row, and the icon then goes with the bar.
    const InventoryPanel::ItemInInventory *icon = panel.GetIcon(L"CH1-RASP");
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->GetX(), InventoryPanel::kRowLeft + InventoryPanel::kSlotWidth / 2, 0.01);
    EXPECT_NEAR(icon->GetY(), InventoryPanel::kOpenY + panel.GetRowOffset(), 0.01);
    // In the bar the icon is 54 units wide.
    EXPECT_EQ(icon->GetWidth(), 54);
    EXPECT_EQ(icon->GetAlpha(), 255);
    // The bar closes within the second after the flight, and the icon moves down with it to
    // kClosedY.
    mDriver.Seconds(1.0f);
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_NEAR(icon->GetY(), InventoryPanel::kClosedY + panel.GetRowOffset(), 0.01);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(InventoryPanelTest, QueuedReceivesRunOneAfterTheOtherAndPartsAreCounted) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    panel.AddItem(L"CH2-COINS", 400, 400, 80, 60, false);
    panel.AddItem(L"CH1-SWORD", 500, 400, 80, 60, false);
    mDriver.Seconds(1.0f);
    EXPECT_EQ(panel.GetQueuedCommands(), 1u);  // the second waits for the first
    mDriver.Seconds(2.5f);                     // the window closes by itself after 3 s
    EXPECT_EQ(panel.GetItems(), std::vector<std::wstring>{L"CH2-COINS"});
    EXPECT_EQ(panel.GetQueuedCommands(), 0u);
    // 3.5 s more runs the second receive from start to end.
    mDriver.Seconds(3.5f);
    EXPECT_EQ(panel.GetItems(), (std::vector<std::wstring>{L"CH2-COINS", L"CH1-SWORD"}));
    EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"completed CH2-COINS", "added CH2-COINS",
                                                      "completed CH1-SWORD", "added CH1-SWORD"}));

    // More parts of an item in the bar join its icon.
    InventoryPanel::ItemInInventory *coins = panel.GetIcon(L"CH2-COINS");
    // One part of three for the coins; the sword has two parts.
    EXPECT_EQ(coins->GetCountLabel()->GetText(), L"1/3");
    EXPECT_EQ(panel.GetIcon(L"CH1-SWORD")->GetCountLabel()->GetText(), L"1/2");
    panel.AddItem(L"CH2-COINS", 400, 400, 80, 60, true);
    mDriver.Seconds(1.0f);
    EXPECT_EQ(panel.GetItems().size(), 2u);
    // The same icon object, not a new one, and no new slot.
    EXPECT_EQ(panel.GetIcon(L"CH2-COINS"), coins);
    EXPECT_EQ(coins->GetCountLabel()->GetText(), L"2/3");
    EXPECT_EQ(coins->GetImageId(), L"IMAGE_CH2-COINS64");
    EXPECT_FALSE(panel.IsItemComplete(L"CH2-COINS"));
    panel.AddItem(L"CH2-COINS", 400, 400, 80, 60, true);
    mDriver.Seconds(1.0f);
    EXPECT_EQ(coins->GetCountLabel()->GetText(), L"3/3");
    EXPECT_TRUE(panel.IsItemComplete(L"CH2-COINS"));
    // The saved part count follows the label: 3.
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEM_COUNTQQ_CH2-COINS", 0), 3);
}

TEST_F(InventoryPanelTest, RemovalsCloseTheGapAndASecondRemovalOfTheSameItemIsDropped) {
    struct Case {
        const char *mTrace;
        int mCount, mScroll;
        int mRemoved;
        int mScrollAfter;
    } cases[] = {
        {"the middle of three", 3, 0, 1, 0},
        {"the last of three", 3, 0, 2, 0},
        {"hidden icons on the left pull the row right", 9, 2, 5, 1},
        {"icons on the right move left", 12, 2, 5, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mTrace);
        Guidance::PlayerStore player;
        Location &scene = Enter();
        InventoryPanel &panel = scene.Panel();
        Fill(panel, Numbered(c.mCount));
        panel.SetScrollAtOnce(c.mScroll);
        mDriver.Ticks(1);
        scene.mNotes.clear();
        const std::wstring removed = L"CH1-ITEM" + std::to_wstring(c.mRemoved);
        // A second removal of the same item still returns true but brings no second note; a name
        // never in the bar is refused.
        EXPECT_TRUE(panel.RemoveItem(removed));
        EXPECT_TRUE(panel.RemoveItem(removed));
        EXPECT_FALSE(panel.RemoveItem(L"CH1-ELSEWHERE"));
        // A closed idle panel takes no time over it.
        mDriver.Ticks(4);
        EXPECT_EQ(scene.mNotes, std::vector<std::string>{"removed " + NarrowString(removed)});
        EXPECT_EQ(panel.GetQueuedCommands(), 0u);
        EXPECT_EQ(panel.GetState(), InventoryPanel::kIdle);
        EXPECT_EQ(panel.GetScroll(), c.mScrollAfter);
        const std::vector<std::wstring> &items = panel.GetItems();
        ASSERT_EQ(int(items.size()), c.mCount - 1);
        // Item i is centred in slot i - mScrollAfter: at scroll 1, item 1 sits at kRowLeft +
        // kSlotWidth * 0.5.
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_NEAR(panel.GetItemIconX(items[i]),
                        InventoryPanel::kRowLeft + InventoryPanel::kSlotWidth * (float(i) - float(c.mScrollAfter) + 0.5f),
                        0.01)
                << NarrowString(items[i]);
    }
}

TEST_F(InventoryPanelTest, TheSavedBarIsTheBarAfterItsQueuedCommands) {
    Location &scene = Enter();
    InventoryPanel &panel = scene.Panel();
    Fill(panel, {L"CH1-RASP", L"CH2-COINS", L"CH1-SWORD"});
    panel.AddItem(L"CH1-NEW", 400, 400, 80, 60, false);
    // The save is written as the command is queued: four items, the new one at position 3, before
    // its window runs.
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEMS_COUNT", -1), 4);
    EXPECT_EQ(GetGameString(L"INVENTORY_POS_3", L""), L"CH1-NEW");
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEM_COUNTQQ_CH1-NEW", 0), 1);
    // 4 s lets the receive run to its end.
    mDriver.Seconds(4);

    EXPECT_TRUE(panel.RemoveItem(L"CH2-COINS"));
    // With position 1 removed the later items move up one position in the save.
    EXPECT_EQ(GetGameInt(L"INVENTORY_ITEMS_COUNT", -1), 3);
    EXPECT_EQ(GetGameString(L"INVENTORY_POS_1", L""), L"CH1-SWORD");
    EXPECT_EQ(GetGameString(L"INVENTORY_POS_2", L""), L"CH1-NEW");
    mDriver.Seconds(1);

    // 12 items shown from the 9th are saved shown from the 6th: the row ends with the last.
    Fill(panel, Numbered(9));
    // Numbered(9) adds nine new names to the three there, twelve in all; scroll 8 would leave four
    // shown, so the save keeps 12 - 7 = 5.
    panel.SetScrollAtOnce(8);
    panel.Save();
    EXPECT_EQ(GetGameInt(L"INVENTORY_SCROLL_POS", -1), 5);

    // The close countdown is kept in whole seconds as an integer.
    panel.ShowOpen();
    panel.Save();
    EXPECT_EQ(GetGameInt(L"INVENTORY_IS_OPEN", -1), 1);
    // About a second of the countdown ShowOpen began is left, stored as 1.
    EXPECT_EQ(GetGameInt(L"INVENTORY_CLOSE_TIME", -1), 1);
}

TEST_F(InventoryPanelTest, TheBarComesBackThroughThePlayersFile) {
    {
        Location &scene = Enter();
        InventoryPanel &panel = scene.Panel();
        Fill(panel, Numbered(10));
        Fill(panel, {L"CH2-COINS", L"CH2-COINS"});
        panel.SetScrollAtOnce(3);
        panel.ShowOpen();
        panel.Save();
    }
    // The player's file is read back before the location is run again.
    mPlayer.Reload();

    // A new run of the location, so its bar can only come from what was saved.
    Location &scene = mDriver.Run<Location>(SceneDriver::kInApp, std::string("SCENE_NONE"));
    InventoryPanel &panel = scene.Panel();
    std::vector<std::wstring> expected = Numbered(10);
    expected.push_back(L"CH2-COINS");
    EXPECT_EQ(panel.GetItems(), expected);
    // The two parts of the coins come back in one slot with a count of 2.
    EXPECT_EQ(panel.GetItemCount(L"CH2-COINS"), 2);
    EXPECT_EQ(panel.GetItemCount(L"CH1-ITEM4"), 1);
    EXPECT_EQ(panel.GetScroll(), 3);
    EXPECT_TRUE(panel.IsOpen());
    // Open with the saved second on the countdown: it stays open a while, then closes.
    mDriver.Seconds(0.8f);
    EXPECT_TRUE(panel.IsOpen());
    mDriver.Seconds(0.8f);
    EXPECT_TRUE(panel.IsClosed());
}

}  // namespace InventoryPanelTests
