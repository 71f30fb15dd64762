/*
 * Keeps every task by id and decides where the hint points. PlaceTasks runs for one scene with
 * that scene's object descriptions. For a task listed in the task-object table it traces the way
 * to the task's own object and to each lead and fills the task's points along that way; otherwise
 * it only replaces middle points with objects the task names. FindTask picks the first available
 * task of the scene in id order, preferring a live lead, and failing that sends the hint to an
 * exit toward another scene's task. SetDone and ReopenTakeApple notify the listeners.
 */
#include "game/guidance/HintObjSystem.h"

#include <algorithm>

#include "core/Strings.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjListener.h"
#include "game/inventory/InventoryItems.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/ObjectDesc.h"
#include "game/scenes/SceneManager.h"
#include "game/state/SavedItemCounts.h"
#include "kit/KitLog.h"
#include "kit/KitResource.h"
#include "objects/ErrorBox.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The exact middle marks a point that was not given, so a real point at (640, 384) also counts as
// unset.
bool IsMiddle(FPoint point) { return point.mX == HintObj::kMiddleX && point.mY == HintObj::kMiddleY; }

// The centre of the task's own object in a description, else of the first hot-spot that opens one of its
// close-ups.
bool FindNamedObject(const HintObj &task, const std::vector<ObjectDesc> &objects, FPoint &point) {
    const ObjectDesc *found = nullptr;
    for (const ObjectDesc &desc : objects) {
        // A named object ends the search at once. An opener is kept only until then: with an
        // opener at index 0 and a named object at index 3, the named object wins.
        if (task.Names(desc)) {
            found = &desc;
            break;
        }
        if (!found && task.OpensCloseUp(desc))
            found = &desc;
    }
    if (!found)
        return false;
    point = FPoint{found->mX, found->mY};
    return true;
}

// What the hint would aim at in the view: the object there on the way, else the object itself where it lies.
HintObjSystem::Liveness RouteLiveness(const HintObjSystem::Route &route, const std::string &view,
                                      const HintObjSystem::LiveProbe &live) {
    // The route's aim for this view is checked when it has one; otherwise the object is checked in
    // the view where it lies.
    const auto aim = route.mAims.find(view);
    return aim != route.mAims.end() ? live(aim->second.mObject, view) : live(route.mObject, route.mHome);
}

bool IsObject(const ObjectDesc &desc, const std::string &name) {
    // Matches by id, or a pick-up whose item name equals the name.
    return desc.mId == name ||
           (desc.mType == "PickUpObj" && NarrowString(InventoryItemFromObjectName(desc.mId)) == name);
}

const ObjectDesc *FindObject(const std::vector<ObjectDesc> &objects, const std::string &name) {
    for (const ObjectDesc &desc : objects) {
        if (IsObject(desc, name))
            return &desc;
    }
    return nullptr;
}

const ObjectDesc *FindOpener(const std::vector<ObjectDesc> &objects, const std::string &closeUp) {
    for (const ObjectDesc &desc : objects) {
        if (desc.mType == "CatcherCloseUp" && desc.mCloseUpId == closeUp)
            return &desc;
    }
    return nullptr;
}

void PlaceInCloseUp(HintObj &task, const std::string &closeUp, FPoint point) {
    FPoint given;
    // A point given for the close-up is kept; only a missing or middle point is replaced.
    if (!task.GetCloseUpPoint(closeUp, given) || IsMiddle(given))
        task.AddPoint(closeUp, point.mX, point.mY);
}

// The object's way from the scene: the view it lies in and, in that view and back to the scene, the point and the
// object aimed at (the object, then the hot-spot that opens each close-up on the way to it). False when the
// descriptions lack the object.
bool Trace(const std::string &object, const std::string &closeUp, const std::vector<ObjectDesc> &sceneObjects,
           const std::map<std::string, std::vector<ObjectDesc>> &closeUpObjects, HintObjSystem::Route &route) {
    std::string place = closeUp;
    const ObjectDesc *found = nullptr;
    // With no close-up given, the scene is searched first and then each close-up in map order, and
    // place ends as the close-up where the object was found. With a close-up given, only that
    // close-up is searched.
    if (place.empty()) {
        found = FindObject(sceneObjects, object);
        for (auto it = closeUpObjects.begin(); !found && it != closeUpObjects.end(); ++it) {
            found = FindObject(it->second, object);
            place = it->first;
        }
    } else if (const auto objects = closeUpObjects.find(place); objects != closeUpObjects.end()) {
        found = FindObject(objects->second, object);
    }
    if (!found)
        return false;
    route.mObject = found->mId;
    route.mHome = place;
    route.mAims.clear();
    HintObjSystem::Aim aim{FPoint{found->mX, found->mY}, found->mId};
    // Close-ups open one from another at most a few deep; the bound stops a loop in bad data.
    for (size_t depth = 0; depth <= closeUpObjects.size(); ++depth) {
        route.mAims.emplace(place, aim);
        if (place.empty())
            break;
        const ObjectDesc *opener = FindOpener(sceneObjects, place);
        std::string parent;
        for (auto it = closeUpObjects.begin(); !opener && it != closeUpObjects.end(); ++it) {
            opener = FindOpener(it->second, place);
            parent = it->first;
        }
        // With no opener found, the way stops there and the route has no aim for the scene.
        if (!opener)
            break;
        aim = HintObjSystem::Aim{FPoint{opener->mX, opener->mY}, opener->mId};
        place = parent;
    }
    return true;
}

// The task's points along its own object's way; a close-up off the way holds nothing of the task: there the hint
// passes it by.
void PlaceOnRoute(HintObj &task, const HintObjSystem::Route &route) {
    for (const auto &[view, aim] : route.mAims) {
        // The scene's aim replaces the hint point only while it is the middle; close-up aims go
        // through PlaceInCloseUp.
        if (!view.empty())
            PlaceInCloseUp(task, view, aim.mPoint);
        else if (IsMiddle(task.GetHintPoint()))
            task.SetHintPoint(aim.mPoint);
    }
    // A copy is iterated because RemovePoint changes the task's map.
    const std::map<std::string, FPoint> points = task.GetCloseUpPoints();
    for (const auto &[closeUp, given] : points) {
        // Only middle points off the way are removed; points given with real coordinates stay.
        if (IsMiddle(given) && !route.mAims.count(closeUp))
            task.RemovePoint(closeUp);
    }
}

}  // namespace

HintObjSystem::HintObjSystem() = default;

HintObjSystem::~HintObjSystem() = default;

void HintObjSystem::Add(std::unique_ptr<HintObj> task) {
    const int id = task->GetId();
    // A second task with the same id replaces and destroys the first.
    mTasks[id] = std::move(task);
}

void HintObjSystem::Clear() {
    // mObjectsLoaded is not reset, so the task-object table stays loaded.
    mTasks.clear();
    mPlaced.clear();
}

void HintObjSystem::Validate() {
    // Each id from 0 to kTaskCount - 1 must have a task; each missing one shows its own message.
    for (int id = 0; id < kTaskCount; ++id) {
        if (!GetTask(id))
            ShowSceneMessage(L"Error", FormatWideString(L"Hint obj with id %d is not initialized.", id));
    }
}

void HintObjSystem::LoadTaskObjects() {
    // Runs once, even when the first attempt failed. A failure is only logged, and tasks then fall
    // back to the objects they are named after.
    if (mObjectsLoaded)
        return;
    mObjectsLoaded = true;
    std::string text, error;
    if (!KitResource::loadResource(TaskObjectTable::kPath, text))
        KitLog::write("Task objects: cannot read %s; hints point at what tasks are named after", TaskObjectTable::kPath);
    else if (!mObjects.Read(text, error))
        KitLog::write("Task objects: %s: %s", TaskObjectTable::kPath, error.c_str());
}

void HintObjSystem::PlaceTasks(const std::wstring &scene, const std::vector<ObjectDesc> &sceneObjects,
                               const std::map<std::string, std::vector<ObjectDesc>> &closeUpObjects) {
    for (const auto &[id, task] : mTasks) {
        // Only the tasks of this scene are placed.
        if (task->GetSceneName() != scene)
            continue;
        const TaskObjectTable::Entry *entry = mObjects.Find(id);
        Placed placed;
        // Trace fills placed.mOwn. Leads that cannot be traced are logged and left out; the rest
        // are kept in table order.
        if (entry && Trace(entry->mObject, entry->mCloseUp, sceneObjects, closeUpObjects, placed.mOwn)) {
            PlaceOnRoute(*task, placed.mOwn);
            for (const TaskObjectTable::Lead &lead : entry->mLeads) {
                Route route;
                route.mUntil = lead.mUntil;
                if (Trace(lead.mObject, lead.mCloseUp, sceneObjects, closeUpObjects, route))
                    placed.mLeads.push_back(route);
                else
                    KitLog::write("Task objects: task %d: no lead \"%s\" in its scene", id, lead.mObject.c_str());
            }
            mPlaced[id] = placed;
            continue;
        }
        // Without a table entry, or when the own object cannot be traced, the old placement is
        // dropped and only middle points are filled from the objects the task names.
        mPlaced.erase(id);
        FPoint point;
        if (IsMiddle(task->GetHintPoint()) && FindNamedObject(*task, sceneObjects, point))
            task->SetHintPoint(point);
        // A copy is iterated while AddPoint writes to the task's map. Only close-ups whose
        // descriptions were passed in are searched.
        const std::map<std::string, FPoint> closeUpPoints = task->GetCloseUpPoints();
        for (const auto &[closeUp, given] : closeUpPoints) {
            const auto objects = closeUpObjects.find(closeUp);
            if (IsMiddle(given) && objects != closeUpObjects.end() && FindNamedObject(*task, objects->second, point))
                task->AddPoint(closeUp, point.mX, point.mY);
        }
    }
}

const HintObjSystem::Route *HintObjSystem::GetRoute(int id) const {
    const auto placed = mPlaced.find(id);
    // Null for a task with no placement from the table.
    return placed == mPlaced.end() ? nullptr : &placed->second.mOwn;
}

std::vector<HintObjSystem::Route> HintObjSystem::GetLeads(int id) const {
    const auto placed = mPlaced.find(id);
    // Returns a copy; empty for a task with no placement.
    return placed == mPlaced.end() ? std::vector<Route>{} : placed->second.mLeads;
}

HintObj *HintObjSystem::GetTask(int id) const {
    const auto found = mTasks.find(id);
    return found == mTasks.end() ? nullptr : found->second.get();
}

void HintObjSystem::SetDone(int id) {
    if (HintObj *task = GetTask(id))
        task->SetDone();
    // The listeners are told even when the id has no task.
    NotifyListeners();
}

void HintObjSystem::ReopenTakeApple() {
    if (HintObj *task = GetTask(kTakeAppleTask))
        task->ClearDone();
    NotifyListeners();
}

bool HintObjSystem::IsAvailable(const HintObj *task, InventoryPanel *panel) const {
    // A task is available when it is not done, its items are ready, and every required task exists
    // and is done; a required id with no task blocks it.
    if (task->IsDone() || !task->AreItemsReady(panel))
        return false;
    for (int id : task->GetRequirements()) {
        const HintObj *required = GetTask(id);
        if (!required || !required->IsDone())
            return false;
    }
    return true;
}

std::wstring HintObjSystem::GetTaskLocation(const HintObj *task) const {
    std::wstring scene = task->GetSceneName();
    const SceneManager *manager = SceneManager::GetLatest();
    // A mini-game task is located in its parent scene.
    if (manager && manager->GetSceneType(NarrowString(scene)) == SceneManager::kMiniGame)
        return manager->GetParentScene(NarrowString(scene));
    return scene;
}

const HintObjSystem::Route *HintObjSystem::FindLead(int id, const std::string &view, const LiveProbe &live) const {
    const auto placed = mPlaced.find(id);
    // Leads are tried only when the task's own object is not live in this view. The first lead in
    // table order whose flag is unset or empty and that is live wins.
    if (!live || placed == mPlaced.end() || placed->second.mLeads.empty() ||
        RouteLiveness(placed->second.mOwn, view, live) != Liveness::kNotLive)
        return nullptr;
    for (const Route &lead : placed->second.mLeads) {
        if ((lead.mUntil.empty() || !GetGameBool(lead.mUntil, false)) &&
            RouteLiveness(lead, view, live) != Liveness::kNotLive)
            return &lead;
    }
    return nullptr;
}

bool HintObjSystem::FindTask(FPoint &point, const std::string &closeUp, InventoryPanel *panel,
                             const std::wstring &scene, bool &goesToExit, int &walkCursor, const LiveProbe &live) {
    // Outputs are reset, so a scene-local hint reports no exit and cursor 0.
    goesToExit = false;
    walkCursor = 0;
    // First pass: the available tasks of this scene in ascending id order.
    for (const auto &[id, task] : mTasks) {
        if (task->GetSceneName() != scene || !IsAvailable(task.get(), panel))
            continue;
        if (const Route *lead = FindLead(id, closeUp, live)) {
            const auto aim = lead->mAims.find(closeUp);
            // A live lead with no aim in this view skips the whole task instead of falling back to
            // the task's own point.
            if (aim == lead->mAims.end())
                continue;
            point = aim->second.mPoint;
            mLastHintId = id;
            return true;
        }
        if (closeUp.empty()) {
            point = task->GetHintPoint();
            mLastHintId = id;
            return true;
        }
        // In a close-up, only a task with a point for that close-up gives the hint.
        if (task->GetCloseUpPoint(closeUp, point)) {
            mLastHintId = id;
            return true;
        }
    }
    // Second pass, in the scene view only: the first available task elsewhere that HintGraph can
    // reach gives the exit point and the walk cursor.
    if (closeUp.empty()) {
        for (const auto &[id, task] : mTasks) {
            if (task->GetSceneName() == scene || !IsAvailable(task.get(), panel))
                continue;
            if (HintGraph::FindPath(scene, task->GetSceneName(), point, walkCursor)) {
                goesToExit = true;
                mLastHintId = id;
                return true;
            }
        }
    }
    // -1 records that no hint was found.
    mLastHintId = -1;
    return false;
}

void HintObjSystem::GetSceneAvailability(std::vector<std::wstring> &scenes, const std::wstring &currentScene,
                                         InventoryPanel *panel) {
    std::map<std::wstring, int> &counts = SavedItemCounts();
    // Without a panel, the shared saved counts are filled from the inventory slots in game state
    // so that AreItemsReady can read them. They are cleared at the end, so they are empty at all
    // other times.
    if (!panel) {
        const int slots = GetGameInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < slots; ++i) {
            const std::wstring item = GetGameString(FormatWideString(L"INVENTORY_POS_%d", i), L"NOTHING");
            counts[item] = GetGameInt(L"INVENTORY_ITEM_COUNTQQ_" + item, 0);
        }
    }
    std::map<std::wstring, bool> reachable;
    for (const auto &[id, task] : mTasks) {
        const std::wstring taskScene = task->GetSceneName();
        // Reachability is cached per scene, so HintGraph::FindPath runs at most once for each
        // scene.
        bool canReach = taskScene == currentScene;
        if (!canReach) {
            const auto cached = reachable.find(taskScene);
            if (cached != reachable.end()) {
                canReach = cached->second;
            } else {
                FPoint unusedPoint;
                int unusedCursor = 0;
                canReach = HintGraph::FindPath(currentScene, taskScene, unusedPoint, unusedCursor);
                reachable[taskScene] = canReach;
            }
        }
        if (!canReach || !IsAvailable(task.get(), panel))
            continue;
        const std::wstring location = GetTaskLocation(task.get());
        // Each location is added once, in the order found, to the caller's list, which is not
        // cleared first.
        if (std::find(scenes.begin(), scenes.end(), location) == scenes.end())
            scenes.push_back(location);
    }
    counts.clear();
}

void HintObjSystem::NotifyListeners() {
    for (HintObjListener *listener : mListeners)
        listener->OnTasksChanged();
}

}  // namespace Vesk
