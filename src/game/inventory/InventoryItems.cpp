/*
 * Maps inventory item names to image ids, hint keys, sizes and part counts, and keeps the game
 * state that decides which partial picture an item shows. Three static tables drive it: part
 * counts, items built from distinct named parts, and items built from identical parts with a
 * counter. RecordItemPartTaken and CountItemPartTaken write the keys that
 * InventoryItemPartImageName later reads to pick a picture. Items in neither picture table use
 * their own name.
 */
#include "game/inventory/InventoryItems.h"

#include <array>
#include <map>

#include "core/Strings.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "player/GameState.h"

namespace Vesk {

const wchar_t kEmptyItem[] = L"EMPTY";

namespace {

constexpr float kIconSize = 54;

// Items absent from this table count as one part; the table is built once, on first call.
const std::map<std::wstring, int> &PartsTable() {
    static const std::map<std::wstring, int> table = {
        {L"CH1-MOSAIC-PART", 5},        {L"CH3-NECKLASE-CRYSTALL", 4},   {L"CH2-COINS", 3},
        {L"CH1-JEWEL", 3},              {L"CH1-TOQUE", 3},               {L"CH1-LEGIONARE-FIGURINE", 3},
        {L"CH2-URN", 3},                {L"CH1-PLATE-PART", 3},          {L"CH2-GOLD-BUTTON", 3},
        {L"CE-ELEPHANT-FIGURINE", 3},   {L"CH1-GLASSES", 2},             {L"CH2-NIGHTINGALE", 2},
        {L"CH1-SWORD", 2},              {L"CH3-WEIGHT", 2},              {L"CE-MERMAID", 2},
        {L"CH2-TOWERS", 2},             {L"CE-CRYSTAL", 2},              {L"CH1-AMBER-EYE", 2},
        {L"CH2-PATTERN", 2},            {L"CH2-ALPHA-OMEGA", 2},         {L"CH2-PATTERN-PART", 2},
        {L"CH2-BAS-RELIEF", 2},         {L"CH1-TUSK", 2},                {L"CH2-ROMAL-DANCER", 2},
        {L"CH2-SHOWCASE-KEY", 2},       {L"CE-LOCKSMITH-BOX-LATCH", 2},  {L"CE-MOTLEY-STONE", 2},
        {L"CE-BIRD-WING", 2},           {L"CE-GOLDEN-RING", 2},          {L"CE-GOLDEN-TURTLE", 2},
        {L"CE-WEIGHTS", 2},
    };
    return table;
}

// An item made of distinct parts: the key stem of its game state, its part words and their pictures, and the
// pictures of two parts of three (one and two, one and three, two and three).
struct DistinctParts {
    const wchar_t *mStem;
    std::array<const wchar_t *, 3> mWords;
    std::array<const wchar_t *, 3> mPictures;
    std::array<const wchar_t *, 3> mPairs;
};

const std::map<std::wstring, DistinctParts> &DistinctTable() {
    static const std::map<std::wstring, DistinctParts> table = {
        {L"CH1-LEGIONARE-FIGURINE",
         {L"CH1-LEGIONARE-FIGURINE",
          {L"ONE", L"TWO", L"THREE"},
          {L"CH1-LEGIONARE-FIGURINE-ONE", L"CH1-LEGIONARE-FIGURINE-TWO", L"CH1-LEGIONARE-FIGURINE-THREE"},
          {L"CH1-LEGIONARE-FIGURINE-ONE-TWO", L"CH1-LEGIONARE-FIGURINE-ONE-THREE",
           L"CH1-LEGIONARE-FIGURINE-TWO-THREE"}}},
        {L"CH1-PLATE-PART",
         {L"CH1-PLATE-PART",
          {L"ONE", L"TWO", L"THREE"},
          {L"CH1-PLATE-PART-ONE", L"CH1-PLATE-PART-TWO", L"CH1-PLATE-PART-THREE"},
          {L"CH1-PLATE-PART-ONE-TWO", L"CH1-PLATE-PART-ONE-THREE", L"CH1-PLATE-PART-TWO-THREE"}}},
        {L"CH2-URN",
         {L"CH2-URN",
          {L"ONE", L"TWO", L"THREE"},
          {L"CH2-URN-ONE", L"CH2-URN-TWO", L"CH2-URN-THREE"},
          {L"CH2-URN-ONE-TWO", L"CH2-URN-ONE-THREE", L"CH2-URN-TWO-THREE"}}},
        {L"CH2-BAS-RELIEF",
         {L"CH2-BAS-RELIEF", {L"ONE", L"TWO", nullptr}, {L"CH2-BAS-1RELIEF", L"CH2-BAS-2RELIEF", nullptr}, {}}},
        {L"CH2-ROMAL-DANCER",
         {L"CH2-ROMAL-DANCER",
          {L"ONE", L"TWO", nullptr},
          {L"CH2-ROMAL-DANCER-ONE", L"CH2-ROMAL-DANCER-TWO", nullptr},
          {}}},
        {L"CE-GOLDEN-TURTLE",
         {L"CE-TURTLE", {L"RED", L"GREEN", nullptr}, {L"CE-GOLDEN-TURTLE-RED", L"CE-GOLDEN-TURTLE-GREEN", nullptr}, {}}},
    };
    return table;
}

// An item made of identical parts: its counter and the pictures of 1, 2, 3 and 4 parts (null: none).
struct IdenticalParts {
    const wchar_t *mCounter;
    std::array<const wchar_t *, 4> mPictures;
};

const std::map<std::wstring, IdenticalParts> &IdenticalTable() {
    static const std::map<std::wstring, IdenticalParts> table = {
        {L"CH1-MOSAIC-PART",
         {L"Inventory_mosaic-part_Count",
          {L"CH1-MOSAIC-PART-ONE", L"CH1-MOSAIC-PART-TWO", L"CH1-MOSAIC-PART-THREE", L"CH1-MOSAIC-PART-FOUR"}}},
        {L"CH3-NECKLASE-CRYSTALL",
         {L"Inventory_NECKLASE_CRYSTALL_Count",
          {L"CH3-NECKLASE-1CRYSTALL", L"CH3-NECKLASE-2CRYSTALL", L"CH3-NECKLASE-3CRYSTALL", nullptr}}},
        {L"CE-ELEPHANT-FIGURINE",
         {L"Inventory_ELEPHANT_FIGURINE_Count", {L"CE-ELEPHANT-FIGURINE-ONE", L"CE-ELEPHANT-FIGURINE-TWO"}}},
        {L"CH2-SHOWCASE-KEY", {L"Inventory_SHOWCASE_KEY_Count", {L"CH2-SHOWCASE-KEY-ONE"}}},
        {L"CE-BIRD-WING", {L"Inventory_BIRD_WING_Count", {L"CE-BIRD-WING-ONE"}}},
        {L"CE-GOLDEN-RING", {L"Inventory_GOLDEN_RING_Count", {L"CE-GOLDEN-RING-ONE"}}},
        {L"CE-LOCKSMITH-BOX-LATCH", {L"Inventory_BOX_LATCH_Count", {L"CE-LOCKSMITH-BOX-LATCH-ONE"}}},
        {L"CE-MOTLEY-STONE", {L"Inventory_MOTLEY_STONE_Count", {L"CE-MOTLEY-STONE-ONE"}}},
        {L"CE-WEIGHTS", {L"Inventory_WEIGHTS_Count", {L"CE-WEIGHTS-ONE"}}},
        {L"CH1-TUSK", {L"Inventory_TUSK_Count", {L"CH1-TUSK-ONE"}}},
    };
    return table;
}

std::wstring DistinctPartPicture(const std::wstring &item, const DistinctParts &parts, bool singlePart) {
    const std::wstring stem = parts.mStem;
    if (singlePart) {
        // The last taken part's word picks its picture; with no stored word the first word is the
        // default, so the first part's picture shows.
        const std::wstring word = GetGameString(stem + L"_LAST_PART", parts.mWords[0]);
        for (size_t i = 0; i < parts.mWords.size() && parts.mWords[i]; ++i)
            if (word == parts.mWords[i])
                return parts.mPictures[i];
        // A stored word matching none of the words falls back to the whole item's picture.
        return item;
    }
    int count = 0;
    bool taken[3] = {};
    // The loop stops at the first null word, so two-part items read only two flags and taken[2]
    // stays false.
    for (size_t i = 0; i < parts.mWords.size() && parts.mWords[i]; ++i) {
        taken[i] = GetGameInt(stem + L"_" + parts.mWords[i] + L"_TAKEN", 0) != 0;
        count += taken[i] ? 1 : 0;
    }
    // Two-part items have empty mPairs, so only three-part items may use a pair picture.
    const bool threeParts = parts.mWords[2] != nullptr;
    if (count == 1) {
        for (int i = 0; i < 3; ++i)
            if (taken[i])
                return parts.mPictures[i];
    }
    // Pairs are ordered 1-2, 1-3, 2-3, so the missing part picks the index: parts one and three
    // taken leave taken[1] false, giving index 1, the "ONE-THREE" picture.
    if (count == 2 && threeParts)
        return parts.mPairs[!taken[0] ? 2 : !taken[1] ? 1 : 0];
    // No parts taken, all three taken, or both parts of a two-part item show the whole item.
    return item;
}

std::wstring IdenticalPartPicture(const std::wstring &item, const IdenticalParts &parts, bool singlePart) {
    // singlePart shows the one-piece picture whatever the counter says.
    if (singlePart)
        return parts.mPictures[0];
    const int count = GetGameInt(parts.mCounter, 0);
    // The count indexes from one, so 2 pieces pick mPictures[1]; a count of zero, above 4, or on a
    // null slot (4 for CH3-NECKLASE-CRYSTALL) shows the whole item.
    if (count >= 1 && count <= 4 && parts.mPictures[count - 1])
        return parts.mPictures[count - 1];
    return item;
}

}  // namespace

std::wstring InventoryItemHintKey(const std::wstring &item) { return L"INV_HINT_" + item; }

std::string InventoryItemSmallImageId(const std::wstring &item, bool singlePart) {
    return NarrowString(L"IMAGE_" + InventoryItemPartImageName(item, singlePart) + GetInventorySmallSuffix());
}

std::string InventoryItemImageId(const std::wstring &item, bool singlePart) {
    // Swaps the small suffix for the large one, so both ids share the same part choice; for
    // example "IMAGE_X" plus the small suffix becomes "IMAGE_X" plus the large suffix.
    const std::string small = InventoryItemSmallImageId(item, singlePart);
    return small.substr(0, small.size() - GetInventorySmallSuffix().size()) +
           NarrowString(GetInventoryLargeSuffix());
}

// Unknown items show the kEmptyItem picture, without any part selection.
std::string InventoryItemSmallImageIdOrEmpty(const std::wstring &item, bool singlePart) {
    return IsKnownInventoryItem(item) ? InventoryItemSmallImageId(item, singlePart)
                                      : InventoryItemSmallImageId(kEmptyItem, false);
}

std::string InventoryItemImageIdOrEmpty(const std::wstring &item, bool singlePart) {
    return IsKnownInventoryItem(item) ? InventoryItemImageId(item, singlePart)
                                      : InventoryItemImageId(kEmptyItem, false);
}

void InventoryItemIconSize(const std::wstring &, float &w, float &h) { w = h = kIconSize; }

void InventoryItemLargeSize(const std::wstring &, float &w, float &h) {
    // Every item gets the same largest size, whatever its name.
    w = h = float(GetInventoryLargestSize());
}

int ItemPartsCount(const std::wstring &item) {
    const auto found = PartsTable().find(item);
    return found == PartsTable().end() ? 1 : found->second;
}

std::wstring InventoryItemPartImageName(const std::wstring &item, bool singlePart) {
    const auto distinct = DistinctTable().find(item);
    if (distinct != DistinctTable().end())
        return DistinctPartPicture(item, distinct->second, singlePart);
    const auto identical = IdenticalTable().find(item);
    if (identical != IdenticalTable().end())
        return IdenticalPartPicture(item, identical->second, singlePart);
    return item;
}

void RecordItemPartTaken(const std::wstring &item, const std::wstring &word) {
    // The keys go under the item's stem, the one its pictures are read by ("CE-TURTLE" for the golden turtle).
    const auto distinct = DistinctTable().find(item);
    const std::wstring stem = distinct == DistinctTable().end() ? item : distinct->second.mStem;
    // Both keys are written: the flag is what the multi-part picture counts, and the word is what
    // the single-part picture reads.
    SetGameString(stem + L"_LAST_PART", word);
    SetGameInt(stem + L"_" + word + L"_TAKEN", 1);
}

void CountItemPartTaken(const std::wstring &item) {
    const auto identical = IdenticalTable().find(item);
    // Items without an identical-parts entry keep no counter, so the call does nothing for them.
    if (identical == IdenticalTable().end())
        return;
    const wchar_t *counter = identical->second.mCounter;
    // Each call adds one, so two mosaic parts taken give a count of 2 and the two-part picture.
    SetGameInt(counter, GetGameInt(counter, 0) + 1);
}

}  // namespace Vesk
