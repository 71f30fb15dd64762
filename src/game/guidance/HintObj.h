// One step of the story: its scene, the item it needs, the tasks that come before it and where the hint arrow
// points for it, in the scene and in its close-ups. Its done flag lives in the game-state store.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class InventoryPanel;
struct ObjectDesc;

class HintObj {
public:
    // An empty item needs none.
    HintObj(int id, const std::wstring &key, const std::wstring &scene, const std::wstring &item, float hintX,
            float hintY);

    // The point of a task whose row gives none, until its scene's description shows what the task names.
    static constexpr float kMiddleX = 640, kMiddleY = 384;

    // A second point for the same close-up replaces the first.
    void AddPoint(const std::string &closeUp, float x, float y);
    void RemovePoint(const std::string &closeUp) { mCloseUpPoints.erase(closeUp); }
    void SetHintPoint(FPoint point) { mHintPoint = point; }
    void AddRequirement(int id);

    bool IsDone() const;
    void SetDone();
    void ClearDone();
    // With a panel: every needed item complete in it; without: every needed item among the saved counts that
    // the map summary gathers (empty at all other times).
    bool AreItemsReady(InventoryPanel *panel) const;

    int GetId() const { return mId; }
    const std::wstring &GetKey() const { return mKey; }
    FPoint GetHintPoint() const { return mHintPoint; }
    std::wstring GetSceneName() const { return mSceneName; }
    const std::set<int> &GetRequirements() const { return mRequirements; }
    const std::vector<std::wstring> &GetNeededItems() const { return mNeededItems; }
    const std::map<std::string, FPoint> &GetCloseUpPoints() const { return mCloseUpPoints; }
    bool GetCloseUpPoint(const std::string &closeUp, FPoint &point) const;
    // The object is the task's own: the catcher named after its key (where its click lands or its item is
    // dropped), or the pick-up of the item a "TAKE_" key names.
    bool Names(const ObjectDesc &desc) const;
    // The hot-spot that opens one of the task's close-ups.
    bool OpensCloseUp(const ObjectDesc &desc) const;

private:
    std::wstring mKey;
    int mId;
    std::vector<std::wstring> mNeededItems;
    FPoint mHintPoint;
    std::map<std::string, FPoint> mCloseUpPoints;
    std::set<int> mRequirements;  // ascending
    std::wstring mSceneName;
};

}  // namespace Vesk
