// The task objects of the generated tree: every row reads, and every task whose scene is described (more than its
// background) points at an object of that scene or of its close-ups, in the scene and in every close-up it names,
// never at the middle of the screen. A task that falls back is named with the reason. Every lead a row names for the
// time its object is not live is there to point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Strings.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/TaskObjectTable.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/ObjectDesc.h"
#include "game/scenes/XmlScene.h"

using namespace Vesk;
namespace fs = std::filesystem;

namespace {

const fs::path kTree = DATA_TREE_DIR;

std::string ReadText(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<ObjectDesc> ReadDescription(const fs::path &path) {
    std::list<ObjectDesc> records;
    XmlScene::ReadSceneText(ReadText(path), path.string(), records);
    return {records.begin(), records.end()};
}

// A placeholder that shows only its background is a scene still waiting for its story.
bool IsDescribed(const std::vector<ObjectDesc> &objects) {
    for (const ObjectDesc &desc : objects) {
        if (desc.mType != "Image" || desc.mId.find("_background_") == std::string::npos)
            return true;
    }
    return false;
}

bool IsMiddle(FPoint point) { return point.mX == HintObj::kMiddleX && point.mY == HintObj::kMiddleY; }

struct Scene {
    std::vector<ObjectDesc> mObjects;
    std::map<std::string, std::vector<ObjectDesc>> mCloseUps;
};

// Scenes by key, each with its close-ups' descriptions by close-up name.
std::map<std::string, Scene> ReadScenes() {
    std::map<std::string, Scene> scenes;
    for (const fs::directory_entry &folder : fs::directory_iterator(kTree / "Res" / "Scenes")) {
        const fs::path base = folder.path() / "scene_base.xml";
        if (!fs::exists(base))
            continue;
        Scene &scene = scenes[folder.path().filename().string()];
        scene.mObjects = ReadDescription(base);
        for (const fs::directory_entry &below : fs::directory_iterator(folder.path())) {
            if (!below.is_directory() || ToLower(below.path().filename().string()) != "closeups")
                continue;
            for (const fs::directory_entry &closeUp : fs::directory_iterator(below.path())) {
                if (fs::exists(closeUp.path() / "scene_base.xml"))
                    scene.mCloseUps[closeUp.path().filename().string()] =
                        ReadDescription(closeUp.path() / "scene_base.xml");
            }
        }
    }
    return scenes;
}

bool IsPointable(const ObjectDesc &desc) { return desc.mType.rfind("Catcher", 0) == 0 || desc.mType == "PickUpObj"; }

// The hot-spot or pick-up of the view drawn over the object (a lower render layer, or later in the same one) whose
// box holds the object's centre: it takes the press that the hint's point asks for. Null when none.
const ObjectDesc *CoverOf(const std::vector<ObjectDesc> &view, const std::string &id) {
    const auto object = std::find_if(view.begin(), view.end(), [&](const ObjectDesc &desc) { return desc.mId == id; });
    if (object == view.end())
        return nullptr;
    for (auto other = view.begin(); other != view.end(); ++other) {
        const bool above = other->mLayer < object->mLayer || (other->mLayer == object->mLayer && other > object);
        const float left = other->mX - other->mWidth / 2, top = other->mY - other->mHeight / 2;
        if (other != object && IsPointable(*other) && above && object->mX >= left &&
            object->mX < left + other->mWidth && object->mY >= top && object->mY < top + other->mHeight)
            return &*other;
    }
    return nullptr;
}

const std::vector<ObjectDesc> &ViewOf(const Scene &scene, const std::string &view) {
    return view.empty() ? scene.mObjects : scene.mCloseUps.at(view);
}

// Calls `check(scene, way, arrow)` for every way of a described scene that has a hint arrow of its own in the graph
// (the way back, or a way the graph does not lead along, has none).
template <class Check>
void ForEachArrowedWay(Check check) {
    for (const auto &[key, scene] : ReadScenes()) {
        if (!IsDescribed(scene.mObjects))
            continue;
        for (const ObjectDesc &way : scene.mObjects) {
            if (way.mType != "CatcherTeleport" || way.mSceneId.empty())
                continue;
            const FPoint arrow = HintGraph::GetTransitionPoint(WidenString(key), WidenString(way.mSceneId));
            if (arrow.mX != 0 || arrow.mY != 0)
                check(key, way, arrow);
        }
    }
}

// The tasks of the whole game, each placed on its object in the described scenes.
void PlaceDescribedTasks(HintObjSystem &tasks, const TaskObjectTable &table,
                         const std::map<std::string, Scene> &scenes) {
    tasks.SetTaskObjects(table);
    tasks.Build();
    for (const auto &[key, scene] : scenes) {
        if (IsDescribed(scene.mObjects))
            tasks.PlaceTasks(WidenString(key), scene.mObjects, scene.mCloseUps);
    }
}

}  // namespace

TEST(TaskObjectsTest, TheTableReadsAndNamesOnlyTasksOfTheTaskTable) {
    TaskObjectTable table;
    std::string error;
    ASSERT_TRUE(table.Read(ReadText(kTree / TaskObjectTable::kPath), error)) << error;
    HintObjSystem tasks;
    tasks.Build();
    for (const auto &[id, entry] : table.GetEntries())
        EXPECT_NE(tasks.GetTask(id), nullptr) << "task " << id << " (" << entry.mObject << ") is not in the task table";
}

TEST(TaskObjectsTest, EveryTaskOfADescribedScenePointsAtItsObjectNeverAtTheMiddle) {
    TaskObjectTable table;
    std::string error;
    ASSERT_TRUE(table.Read(ReadText(kTree / TaskObjectTable::kPath), error)) << error;
    const std::map<std::string, Scene> scenes = ReadScenes();
    ASSERT_TRUE(scenes.count("CH1-Victoria-Street") && IsDescribed(scenes.at("CH1-Victoria-Street").mObjects));
    HintObjSystem tasks;
    PlaceDescribedTasks(tasks, table, scenes);
    for (const auto &[id, task] : tasks.GetTasks()) {
        const std::string key = NarrowString(task->GetSceneName());
        const auto scene = scenes.find(key);
        if (scene == scenes.end() || !IsDescribed(scene->second.mObjects))
            continue;
        SCOPED_TRACE(testing::Message() << "task " << id << " " << NarrowString(task->GetKey()) << " in " << key);
        const TaskObjectTable::Entry *entry = table.Find(id);
        if (!entry) {
            ADD_FAILURE() << "no row in " << TaskObjectTable::kPath << "; the hint falls back on the key's name";
            continue;
        }
        EXPECT_TRUE(tasks.IsPlacedOnObject(id))
            << "\"" << entry->mObject << "\" is not in the scene's description"
            << (entry->mCloseUp.empty() ? " nor in its close-ups'" : " nor in \"" + entry->mCloseUp + "\"")
            << "; the hint falls back on the key's name";
        EXPECT_FALSE(IsMiddle(task->GetHintPoint()))
            << "the scene's hint is the middle of the screen: no hot-spot leads to \"" << entry->mObject << "\"";
        for (const auto &[closeUp, point] : task->GetCloseUpPoints())
            EXPECT_FALSE(IsMiddle(point)) << "the hint in \"" << closeUp << "\" is the middle of the screen";
    }
}

// Said for every task (in the test's "tasks" property): whether its object lies free when its view opens, by the
// descriptions, or under which hot-spot, and the leads its row names. Which hot-spots the story has enabled is the
// scenes' business: each walkthrough stretch says, in its own "tasks" property, whether the hint found each task's
// object live with the story's flags or took a lead. Here, every lead a row names is in the task's scene, on a way
// from the scene, and the first lies free, so that the hint can lead there.
TEST(TaskObjectsTest, EveryLeadOfATaskIsThereToPointAtAndLiesFree) {
    TaskObjectTable table;
    std::string error;
    ASSERT_TRUE(table.Read(ReadText(kTree / TaskObjectTable::kPath), error)) << error;
    const std::map<std::string, Scene> scenes = ReadScenes();
    HintObjSystem tasks;
    PlaceDescribedTasks(tasks, table, scenes);
    int led = 0;
    std::ostringstream said;
    for (const auto &[id, entry] : table.GetEntries()) {
        const HintObjSystem::Route *own = tasks.GetRoute(id);
        if (!own)
            continue;
        const Scene &scene = scenes.at(NarrowString(tasks.GetTask(id)->GetSceneName()));
        SCOPED_TRACE(testing::Message() << "task " << id << " \"" << entry.mObject << "\"");
        const std::vector<HintObjSystem::Route> leads = tasks.GetLeads(id);
        const ObjectDesc *cover = CoverOf(ViewOf(scene, own->mHome), own->mObject);
        said << "task " << id << " " << own->mObject << ": " << (cover ? "under " + cover->mId : std::string("free"));
        for (const HintObjSystem::Route &lead : leads)
            said << (lead.mUntil.empty() ? ", else " : ", until its flag, ") << lead.mObject;
        said << "\n";
        EXPECT_EQ(leads.size(), entry.mLeads.size()) << "a lead of the row is not in the scene's descriptions";
        if (leads.empty())
            continue;
        ++led;
        for (const HintObjSystem::Route &lead : leads) {
            EXPECT_NE(lead.mObject, own->mObject) << "the task leads to its own object";
            EXPECT_TRUE(lead.mAims.count("")) << "no way from the scene leads to \"" << lead.mObject << "\"";
        }
        const ObjectDesc *leadCover = CoverOf(ViewOf(scene, leads.front().mHome), leads.front().mObject);
        EXPECT_EQ(leadCover, nullptr) << "its lead \"" << leads.front().mObject << "\" lies under \""
                                      << (leadCover ? leadCover->mId : "") << "\"";
    }
    EXPECT_GT(led, 0) << "no row names a lead";
    RecordProperty("tasks", said.str());
}

// The hint arrow that sends the player on to the next scene stands on a fixed point of each way; the way's door in
// the description must lie under it, or the arrow points at nothing.
TEST(TaskObjectsTest, EveryWayOfADescribedSceneLiesUnderTheHintArrowThatLeadsThere) {
    HintGraph::AddTransitions();
    ForEachArrowedWay([](const std::string &key, const ObjectDesc &way, const FPoint &arrow) {
        EXPECT_TRUE(std::fabs(arrow.mX - way.mX) <= way.mWidth / 2 && std::fabs(arrow.mY - way.mY) <= way.mHeight / 2)
            << key << ": \"" << way.mId << "\" (" << way.mX << ", " << way.mY << ", " << way.mWidth << " x "
            << way.mHeight << ") to " << way.mSceneId << " is not under its arrow at (" << arrow.mX << ", " << arrow.mY
            << ")";
    });
}

// A way the graph leads along, and that is not open from the start, opens in the graph when its door is enabled; a
// door without that never lets the hint lead through it, and behind it the hint knows no task at all.
TEST(TaskObjectsTest, EveryWayThatStartsClosedOpensInTheGraphWithItsDoor) {
    HintGraph::AddTransitions();
    HintGraph::OpenDefaultEdges();
    ForEachArrowedWay([](const std::string &key, const ObjectDesc &way, const FPoint &) {
        if (!HintGraph::IsEdgeOpen(WidenString(key), WidenString(way.mSceneId))) {
            EXPECT_TRUE(way.mTransitToSceneActivator)
                << key << ": \"" << way.mId << "\" to " << way.mSceneId << " never opens its way for the hint";
        }
    });
}
