// A player's game killed while the bar changes: the bar read back from the player's file is the bar of the last
// save that finished, or of the one under way, never a mixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "InventoryFixture.h"
#include "player/Profile.h"
#include "player/ReportingChild.h"
#include "player/Users.h"

namespace InventoryPanelCrashTests {

using namespace Vesk;

namespace {

const int kKills = 8;

std::wstring Item(int i) { return L"CH1-PIECE" + std::to_wstring(i); }

class InventoryPanelCrashTest : public Inventory::InventoryTest {};

}  // namespace

TEST_F(InventoryPanelCrashTest, AKillBetweenTwoCommandsLeavesTheBarOfTheLastSave) {
    ASSERT_TRUE(Profile::Instance().Save());
    std::mt19937 random(4321);
    int32_t lastReported = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        // The bar as the player's file has it.
        ASSERT_TRUE(Profile::Instance().LoadUser(CurrentUserId));
        Inventory::Location &scene = Enter();
        InventoryPanel &panel = scene.Panel();
        const int32_t start = int32_t(panel.GetItems().size());
        ASSERT_EQ(start, lastReported);
        for (int32_t i = 0; i < start; ++i)
            ASSERT_EQ(panel.GetItems()[size_t(i)], Item(i));

        // The child receives one item after another, each queued behind the first, and saves the player after
        // each; the queued ones are saved as received.
        ReportingChild<int32_t> child([&](const ReportingChild<int32_t>::Send &report) {
            for (int32_t i = start;; ++i) {
                panel.AddItem(Item(i), 400, 400, 80, 60, true);
                if (!Profile::Instance().Save())
                    return;
                report(i + 1);
            }
        });
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.KillAfter(random() % 3 + 2, random, [&](int32_t count) { lastReported = count; }))
            << "the child stopped by itself";

        ASSERT_TRUE(Profile::Instance().LoadUser(CurrentUserId));
        const int saved = GetGameInt(L"INVENTORY_ITEMS_COUNT", -1);
        ASSERT_TRUE(saved == lastReported || saved == lastReported + 1) << saved << " after " << lastReported;
        lastReported = saved;
        for (int i = 0; i < saved; ++i) {
            EXPECT_EQ(GetGameString(WidenString("INVENTORY_POS_" + std::to_string(i)), L""), Item(i));
            EXPECT_EQ(GetGameInt(L"INVENTORY_ITEM_COUNTQQ_" + Item(i), 0), 1);
        }
    }
}

}  // namespace InventoryPanelCrashTests
