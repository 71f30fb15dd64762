// Item names and their tables: objects' names to items, the number of parts of every multi-part item, the
// pictures of partly collected items read from the game state, and the picture ids with their size suffixes.
#include "game/inventory/InventoryItems.h"

#include <gtest/gtest.h>

#include <sstream>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "player/GameState.h"

namespace InventoryItemsTests {

using namespace Vesk;

namespace {

// The destructor calls ResetInventoryItemImages after each test, so the picture census one test
// leaves behind does not reach the next.
class InventoryItemsTest : public testing::Test {
protected:
    ~InventoryItemsTest() override { ResetInventoryItemImages(); }
};

}  // namespace

// The "inv_" prefix and the "_o" suffix are cut only when both are present and the name is longer
// than the two together; "inv_o" is 5 characters against 6 needed, so it comes back whole.
TEST_F(InventoryItemsTest, ObjectNamesGiveTheirItems) {
    struct Case {
        const char *mObject, *mItem;
    } cases[] = {
        {"inv_CH1-RASP_o", "CH1-RASP"},
        {"CH1-RASP", "CH1-RASP"},
        {"door_o", "door_o"},       // "_o" without "inv_"
        {"inv_CH1-RASP", "inv_CH1-RASP"},  // "inv_" without "_o"
        {"inv_o", "inv_o"},         // too short to cut both ends
        {"inv_\xE9_o", "\xE9"},     // bytes become units of the same value
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mObject);
        EXPECT_EQ(InventoryItemFromObjectName(c.mObject), WidenString(c.mItem));
    }
    // The hint key is the item name behind "INV_HINT_".
    EXPECT_EQ(InventoryItemHintKey(L"CH1-RASP"), L"INV_HINT_CH1-RASP");
}

// The three-part row lists 8 items and the two-part row 21, so with the 5-part and 4-part items
// there are 31 multi-part items; the one-part row shows that lower case and suffixed names find no
// entry.
TEST_F(InventoryItemsTest, ThirtyOneItemsComeInSeveralParts) {
    struct Case {
        int mParts;
        const char *mItems;
    } cases[] = {
        {5, "CH1-MOSAIC-PART"},
        {4, "CH3-NECKLASE-CRYSTALL"},
        {3, "CH2-COINS CH1-JEWEL CH1-TOQUE CH1-LEGIONARE-FIGURINE CH2-URN CH1-PLATE-PART CH2-GOLD-BUTTON "
            "CE-ELEPHANT-FIGURINE"},
        {2, "CH1-GLASSES CH2-NIGHTINGALE CH1-SWORD CH3-WEIGHT CE-MERMAID CH2-TOWERS CE-CRYSTAL CH1-AMBER-EYE "
            "CH2-PATTERN CH2-ALPHA-OMEGA CH2-PATTERN-PART CH2-BAS-RELIEF CH1-TUSK CH2-ROMAL-DANCER CH2-SHOWCASE-KEY "
            "CE-LOCKSMITH-BOX-LATCH CE-MOTLEY-STONE CE-BIRD-WING CE-GOLDEN-RING CE-GOLDEN-TURTLE CE-WEIGHTS"},
        {1, "CH1-RASP NOTHING EMPTY CH1-MOSAIC-PART-ONE ch2-coins CH2-COINS-ONE"},
    };
    int multiPart = 0;
    for (const Case &c : cases) {
        // Items in a row are split on whitespace by operator>>.
        std::istringstream items(c.mItems);
        for (std::string item; items >> item;) {
            SCOPED_TRACE(item);
            EXPECT_EQ(ItemPartsCount(WidenString(item)), c.mParts);
            // Counts 1 for each listed item whose expected count is above one.
            multiPart += c.mParts > 1;
        }
    }
    EXPECT_EQ(multiPart, 31);
}

// The bar picture joins the words of every part taken, such as CH2-URN-ONE-THREE. The single
// picture uses the word stored as the last part, or otherwise the first part taken. The whole name
// is returned when every part, or no part, is recorded.
TEST_F(InventoryItemsTest, PartPicturesFollowTheStateTheScenesWrite) {
    struct Case {
        const char *mTrace;
        std::vector<std::pair<const wchar_t *, int>> mInts;
        std::vector<std::pair<const wchar_t *, const wchar_t *>> mStrings;
        const wchar_t *mItem;
        const wchar_t *mBar, *mSingle;
    } cases[] = {
        {"two of three distinct parts",
         {{L"CH1-LEGIONARE-FIGURINE_TWO_TAKEN", 1}, {L"CH1-LEGIONARE-FIGURINE_THREE_TAKEN", 1}},
         {{L"CH1-LEGIONARE-FIGURINE_LAST_PART", L"THREE"}},
         L"CH1-LEGIONARE-FIGURINE", L"CH1-LEGIONARE-FIGURINE-TWO-THREE", L"CH1-LEGIONARE-FIGURINE-THREE"},
        {"the first and the third",
         {{L"CH2-URN_ONE_TAKEN", 1}, {L"CH2-URN_THREE_TAKEN", 1}}, {}, L"CH2-URN", L"CH2-URN-ONE-THREE",
         L"CH2-URN-ONE"},
        {"one part", {{L"CH1-PLATE-PART_TWO_TAKEN", 1}}, {{L"CH1-PLATE-PART_LAST_PART", L"TWO"}}, L"CH1-PLATE-PART",
         L"CH1-PLATE-PART-TWO", L"CH1-PLATE-PART-TWO"},
        {"every part",
         {{L"CH1-LEGIONARE-FIGURINE_ONE_TAKEN", 1}, {L"CH1-LEGIONARE-FIGURINE_TWO_TAKEN", 1},
          {L"CH1-LEGIONARE-FIGURINE_THREE_TAKEN", 1}},
         {}, L"CH1-LEGIONARE-FIGURINE", L"CH1-LEGIONARE-FIGURINE", L"CH1-LEGIONARE-FIGURINE-ONE"},
        {"no part and an unknown last word", {}, {{L"CH2-ROMAL-DANCER_LAST_PART", L"THREE"}}, L"CH2-ROMAL-DANCER",
         L"CH2-ROMAL-DANCER", L"CH2-ROMAL-DANCER"},
        {"a two-part item with its own stem", {{L"CE-TURTLE_GREEN_TAKEN", 1}}, {}, L"CE-GOLDEN-TURTLE",
         L"CE-GOLDEN-TURTLE-GREEN", L"CE-GOLDEN-TURTLE-RED"},
        {"two of two", {{L"CH2-BAS-RELIEF_ONE_TAKEN", 1}, {L"CH2-BAS-RELIEF_TWO_TAKEN", 1}},
         {{L"CH2-BAS-RELIEF_LAST_PART", L"TWO"}}, L"CH2-BAS-RELIEF", L"CH2-BAS-RELIEF", L"CH2-BAS-2RELIEF"},
        {"identical parts counted", {{L"Inventory_mosaic-part_Count", 2}}, {}, L"CH1-MOSAIC-PART",
         L"CH1-MOSAIC-PART-TWO", L"CH1-MOSAIC-PART-ONE"},
        {"a whole mosaic", {{L"Inventory_mosaic-part_Count", 5}}, {}, L"CH1-MOSAIC-PART", L"CH1-MOSAIC-PART",
         L"CH1-MOSAIC-PART-ONE"},
        {"a count without its column", {{L"Inventory_NECKLASE_CRYSTALL_Count", 4}}, {}, L"CH3-NECKLASE-CRYSTALL",
         L"CH3-NECKLASE-CRYSTALL", L"CH3-NECKLASE-1CRYSTALL"},
        {"no count yet", {}, {}, L"CE-BIRD-WING", L"CE-BIRD-WING", L"CE-BIRD-WING-ONE"},
        {"an item without a table", {}, {}, L"CH2-COINS", L"CH2-COINS", L"CH2-COINS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mTrace);
        // Each case writes its ints and strings into the PlayerStore made for it in this
        // iteration.
        Guidance::PlayerStore player;
        for (const auto &[key, value] : c.mInts)
            SetGameInt(key, value);
        for (const auto &[key, value] : c.mStrings)
            SetGameString(key, value);
        // false asks for the bar picture and true for the single one.
        EXPECT_EQ(InventoryItemPartImageName(c.mItem, false), c.mBar);
        EXPECT_EQ(InventoryItemPartImageName(c.mItem, true), c.mSingle);
    }
}

// RecordItemPartTaken writes the last-part string and the taken int under the item's stem,
// CE-TURTLE for CE-GOLDEN-TURTLE, and the single picture is then read back from them. CH2-COINS is
// recorded too, yet its picture keeps the whole name because it has no picture table.
TEST_F(InventoryItemsTest, APartTakenIsRecordedUnderTheStemItsPicturesAreReadBy) {
    struct Case {
        const wchar_t *mItem, *mWord, *mLastPart, *mTaken, *mSingle;
    } cases[] = {
        {L"CE-GOLDEN-TURTLE", L"RED", L"CE-TURTLE_LAST_PART", L"CE-TURTLE_RED_TAKEN", L"CE-GOLDEN-TURTLE-RED"},
        {L"CH1-PLATE-PART", L"TWO", L"CH1-PLATE-PART_LAST_PART", L"CH1-PLATE-PART_TWO_TAKEN", L"CH1-PLATE-PART-TWO"},
        {L"CH2-COINS", L"ONE", L"CH2-COINS_LAST_PART", L"CH2-COINS_ONE_TAKEN", L"CH2-COINS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.mItem));
        Guidance::PlayerStore player;
        RecordItemPartTaken(c.mItem, c.mWord);
        EXPECT_EQ(GetGameString(c.mLastPart, L""), c.mWord);
        EXPECT_EQ(GetGameInt(c.mTaken, 0), 1);
        EXPECT_EQ(InventoryItemPartImageName(c.mItem, true), c.mSingle);
    }
}

// Small ids end in 64 and large ids in 128; the icon is 54 by 54, and the large size is 0 until a
// census is taken.
TEST_F(InventoryItemsTest, PictureIdsCarryTheSizeSuffixes) {
    Guidance::PlayerStore player;
    // Before any census the suffixes are the usual ones; the large size is not known yet.
    EXPECT_EQ(InventoryItemSmallImageId(L"CH1-SWORD", false), "IMAGE_CH1-SWORD64");
    EXPECT_EQ(InventoryItemImageId(L"CH1-SWORD", false), "IMAGE_CH1-SWORD128");
    float w = -1, h = -1;
    InventoryItemLargeSize(L"CH1-SWORD", w, h);
    EXPECT_EQ(w, 0);
    InventoryItemIconSize(L"CH1-SWORD", w, h);
    EXPECT_EQ(w, 54);
    EXPECT_EQ(h, 54);

    // With a count of 3 the small bar id carries -THREE, while the single id asked for with true
    // stays -ONE.
    SetGameInt(L"Inventory_mosaic-part_Count", 3);
    EXPECT_EQ(InventoryItemSmallImageId(L"CH1-MOSAIC-PART", false), "IMAGE_CH1-MOSAIC-PART-THREE64");
    EXPECT_EQ(InventoryItemImageId(L"CH1-MOSAIC-PART", true), "IMAGE_CH1-MOSAIC-PART-ONE128");
    // An item the census found no picture of stands in with the whole "EMPTY" picture.
    EXPECT_EQ(InventoryItemSmallImageIdOrEmpty(L"CH1-MOSAIC-PART", true), "IMAGE_EMPTY64");
    EXPECT_EQ(InventoryItemImageIdOrEmpty(L"CH1-MOSAIC-PART", true), "IMAGE_EMPTY128");
}

}  // namespace InventoryItemsTests
