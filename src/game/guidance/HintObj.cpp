#include "game/guidance/HintObj.h"

#include "core/Strings.h"
#include "game/guidance/SavedItemCounts.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

std::wstring DoneKey(int id) { return FormatWideString(L"HINT_OBJ_%d", id); }

}  // namespace

HintObj::HintObj(int id, const std::wstring &key, const std::wstring &scene, const std::wstring &item, float hintX,
                 float hintY)
    : mKey(key), mId(id), mHintPoint{hintX, hintY}, mSceneName(scene) {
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

bool HintObj::GetCloseUpPoint(const std::string &closeUp, FPoint &point) const {
    const auto found = mCloseUpPoints.find(closeUp);
    if (found == mCloseUpPoints.end())
        return false;
    point = found->second;
    return true;
}

}  // namespace Vesk
