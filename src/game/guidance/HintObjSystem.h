// The task graph: all 490 steps of the story, rebuilt with every game scene, and the hint search that picks the
// step the hint button points at, here or, through the scene graph, in another scene.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class HintObj;
class HintObjListener;
class InventoryPanel;
struct ObjectDesc;

class HintObjSystem {
public:
    static constexpr int kTaskCount = 490;
    static constexpr int kTakeAppleTask = 20;

    HintObjSystem();
    ~HintObjSystem();
    HintObjSystem(const HintObjSystem &) = delete;
    HintObjSystem &operator=(const HintObjSystem &) = delete;

    // Replaces a task stored under the same id.
    void Add(std::unique_ptr<HintObj> task);
    // The last hint id and the listeners stay.
    void Clear();
    // The whole task table, then Validate.
    void Build();
    // An error box for every id without a task.
    void Validate();
    // Each task of the scene still at the middle points at the centre of what it names in the scene's
    // description, and in a close-up's (by close-up name) at what it names there; where nothing is named, and
    // wherever the table gives a point, the point stays.
    void PlaceTasks(const std::wstring &scene, const std::vector<ObjectDesc> &sceneObjects,
                    const std::map<std::string, std::vector<ObjectDesc>> &closeUpObjects);
    HintObj *GetTask(int id) const;
    // The listeners hear of it also for an unknown id.
    void SetDone(int id);
    void ReopenTakeApple();
    bool IsAvailable(const HintObj *task, InventoryPanel *panel) const;
    // The task's scene, or a mini-game's parent location.
    std::wstring GetTaskLocation(const HintObj *task) const;
    // closeUp: empty when none is open. goesToExit and walkCursor tell a hint that leads out of the scene.
    bool FindTask(FPoint &point, const std::string &closeUp, InventoryPanel *panel, const std::wstring &scene,
                  bool &goesToExit, int &walkCursor);
    // -1 after a search that found nothing.
    int GetLastHintId() const { return mLastHintId; }
    // The scenes reachable from the current one that hold an available task, each once, in task order.
    void GetSceneAvailability(std::vector<std::wstring> &scenes, const std::wstring &currentScene,
                              InventoryPanel *panel);

    void AddListener(HintObjListener *listener) { mListeners.insert(listener); }
    void RemoveListener(HintObjListener *listener) { mListeners.erase(listener); }
    const std::map<int, std::unique_ptr<HintObj>> &GetTasks() const { return mTasks; }

private:
    void NotifyListeners();

    std::map<int, std::unique_ptr<HintObj>> mTasks;  // ascending id
    int mLastHintId = -1;
    std::set<HintObjListener *> mListeners;
};

}  // namespace Vesk
