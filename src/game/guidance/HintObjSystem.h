// The task graph: all 490 steps of the story, rebuilt with every game scene, and the hint search that picks the
// step the hint button points at, here or, through the scene graph, in another scene.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/FPoint.h"
#include "game/guidance/TaskObjectTable.h"

namespace Vesk {

class HintObj;
class HintObjListener;
class InventoryPanel;
struct ObjectDesc;

class HintObjSystem {
public:
    // What the scene says of one of its objects (view empty) or of an object of a close-up (view its name): live is
    // what a press at its centre reaches first and acts on; unseen, an object of a close-up that is not open.
    enum class Liveness { kUnseen, kLive, kNotLive };
    using LiveProbe = std::function<Liveness(const std::string &object, const std::string &view)>;
    // Where the hint points in one view for an object: the point and the object aimed at there.
    struct Aim {
        FPoint mPoint;
        std::string mObject;
    };
    // An object of the task objects found in the descriptions: the view it lies in and the aims, by view, on the
    // way to it from the scene (view empty).
    struct Route {
        std::string mObject;
        std::string mHome;
        std::map<std::string, Aim> mAims;
        std::wstring mUntil;  // a lead's flag that ends it
    };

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
    // The task objects of the data tree, read once; a missing or bad file is logged and leaves the derived
    // points alone.
    void LoadTaskObjects();
    // A table given takes the place of the data tree's, which is then not read.
    void SetTaskObjects(const TaskObjectTable &objects) {
        mObjects = objects;
        mObjectsLoaded = true;
    }
    const TaskObjectTable &GetTaskObjects() const { return mObjects; }
    // Each task of the scene still at the middle points at the centre of its object from the task objects, and
    // each close-up on the way to it at the hot-spot that opens the next; a task the table leaves out, or whose
    // object the descriptions lack, points at what it names in the scene's description, and in a close-up's (by
    // close-up name) at what it names there. Where nothing is found, and wherever the task table gives a point,
    // the point stays. The ways to the leads of the task objects are kept beside the task.
    void PlaceTasks(const std::wstring &scene, const std::vector<ObjectDesc> &sceneObjects,
                    const std::map<std::string, std::vector<ObjectDesc>> &closeUpObjects);
    // The task points at its object from the task objects, found by the last PlaceTasks of its scene.
    bool IsPlacedOnObject(int id) const { return mPlaced.count(id) != 0; }
    // The task's own object's way, found by the last PlaceTasks of its scene; null when not placed on one.
    const Route *GetRoute(int id) const;
    // The ways of the task's leads that the descriptions hold, in the table's order.
    std::vector<Route> GetLeads(int id) const;
    // While the scene says that what the task aims at in the view (the open close-up's name, empty for the scene) is
    // not live, the first of its leads that its flag has not ended and that is not known to be dead there; null
    // otherwise: the task's own points hold.
    const Route *FindLead(int id, const std::string &view, const LiveProbe &live) const;
    HintObj *GetTask(int id) const;
    // The listeners hear of it also for an unknown id.
    void SetDone(int id);
    void ReopenTakeApple();
    bool IsAvailable(const HintObj *task, InventoryPanel *panel) const;
    // The task's scene, or a mini-game's parent location.
    std::wstring GetTaskLocation(const HintObj *task) const;
    // closeUp: empty when none is open. goesToExit and walkCursor tell a hint that leads out of the scene. With a
    // probe, a task of the scene whose own object is not live points along its lead's way instead, and is passed
    // over in a view its lead's way does not cross.
    bool FindTask(FPoint &point, const std::string &closeUp, InventoryPanel *panel, const std::wstring &scene,
                  bool &goesToExit, int &walkCursor, const LiveProbe &live = {});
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
    TaskObjectTable mObjects;
    bool mObjectsLoaded = false;
    struct Placed {
        Route mOwn;
        std::vector<Route> mLeads;
    };
    std::map<int, Placed> mPlaced;
    int mLastHintId = -1;
    std::set<HintObjListener *> mListeners;
};

}  // namespace Vesk
