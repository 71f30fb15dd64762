/*
 * Holds one task's data and answers questions about it. Its done flag is a game-state integer
 * keyed by its id; its needed items are checked either in the inventory panel or in the saved item
 * counts. Names decides whether an object description belongs to the task: a catcher by its key,
 * or a pick-up by the item that a TAKE_ key names.
 */
#include "game/guidance/HintObj.h"

#include "core/Strings.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "game/state/SavedItemCounts.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Id 7 gives L"HINT_OBJ_7".
std::wstring DoneKey(int id) { return FormatWideString(L"HINT_OBJ_%d", id); }

bool EndsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The item a "TAKE_" key names, in item spelling without its chapter prefix: "TAKE_SILVER_ROSE" gives
// "SILVER-ROSE"; empty for any other key.
std::string TakenItem(const std::string &key) {
    static const std::string kTake = "TAKE_";
    const size_t at = key.find(kTake);
    // "TAKE_" must start the key or follow an underscore: "CH2_TAKE_SILVER_ROSE" gives
    // "SILVER-ROSE", and "RETAKE_X" gives empty. Only the first "TAKE_" is looked at.
    if (at != 0 && (at == std::string::npos || key[at - 1] != '_'))
        return {};
    std::string item = key.substr(at + kTake.size());
    for (char &c : item)
        if (c == '_')
            c = '-';
    return item;
}

}  // namespace

HintObj::HintObj(int id, const std::wstring &key, const std::wstring &scene, const std::wstring &item, float hintX,
                 float hintY)
    : mKey(key), mId(id), mHintPoint{hintX, hintY}, mSceneName(scene) {
    // With an empty item the task needs nothing, so AreItemsReady returns true.
    if (!item.empty())
        mNeededItems.push_back(item);
}

void HintObj::AddPoint(const std::string &closeUp, float x, float y) { mCloseUpPoints[closeUp] = FPoint{x, y}; }

void HintObj::AddRequirement(int id) { mRequirements.insert(id); }

bool HintObj::IsDone() const { return GetGameInt(DoneKey(mId), 0) != 0; }

void HintObj::SetDone() { SetGameInt(DoneKey(mId), 1); }

void HintObj::ClearDone() { SetGameInt(DoneKey(mId), 0); }

bool HintObj::AreItemsReady(InventoryPanel *panel) const {
    for (const std::wstring &item : mNeededItems) {
        // A panel, when given, decides alone. Without one, the saved count must reach the item's
        // number of parts; an item missing from the counts fails.
        if (panel) {
            if (!panel->IsItemComplete(item))
                return false;
            continue;
        }
        const auto &counts = SavedItemCounts();
        const auto found = counts.find(item);
        if (found == counts.end() || found->second < ItemPartsCount(item))
            return false;
    }
    return true;
}

bool HintObj::Names(const ObjectDesc &desc) const {
    const std::string key = NarrowString(mKey);
    // A catcher matches when its id is the key itself or ends in "_" plus the key, which allows a
    // prefix.
    if (desc.mType.rfind("Catcher", 0) == 0 && (desc.mId == key || EndsWith(desc.mId, "_" + key)))
        return true;
    const std::string taken = TakenItem(key);
    if (desc.mType != "PickUpObj" || taken.empty())
        return false;
    // The pick-up's object name is turned into its item name, which must equal the taken item or
    // end in "-" plus it.
    const std::string item = NarrowString(InventoryItemFromObjectName(desc.mId));
    return item == taken || EndsWith(item, "-" + taken);
}

bool HintObj::OpensCloseUp(const ObjectDesc &desc) const {
    return desc.mType == "CatcherCloseUp" && mCloseUpPoints.count(desc.mCloseUpId) != 0;
}

bool HintObj::GetCloseUpPoint(const std::string &closeUp, FPoint &point) const {
    const auto found = mCloseUpPoints.find(closeUp);
    if (found == mCloseUpPoints.end())
        return false;
    // The point is written only when the close-up has one; otherwise it is left untouched.
    point = found->second;
    return true;
}

}  // namespace Vesk
