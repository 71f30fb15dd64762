// The task objects of the generated tree: every row reads, and every task whose scene is described (more than its
// background) points at an object of that scene or of its close-ups, in the scene and in every close-up it names,
// never at the middle of the screen. A task that falls back is named with the reason.
#include <gtest/gtest.h>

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
    HintObjSystem tasks;
    tasks.SetTaskObjects(table);
    tasks.Build();
    ASSERT_TRUE(scenes.count("CH1-Victoria-Street") && IsDescribed(scenes.at("CH1-Victoria-Street").mObjects));
    for (const auto &[key, scene] : scenes) {
        if (IsDescribed(scene.mObjects))
            tasks.PlaceTasks(WidenString(key), scene.mObjects, scene.mCloseUps);
    }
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
        if (!HintGraph::IsEdgeOpen(WidenString(key), WidenString(way.mSceneId)))
            EXPECT_TRUE(way.mTransitToSceneActivator)
                << key << ": \"" << way.mId << "\" to " << way.mSceneId << " never opens its way for the hint";
    });
}
