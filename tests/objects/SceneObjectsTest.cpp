// The scene's object lists: deferred insertion, removal and deletion, layers and their refusals, attachment
// and the end of an object's life.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixtures.h"
#include "objects/ObjMouseListener.h"

using namespace SceneFixtures;

namespace {

// Searches the list by pointer, so only that exact object counts.
bool Holds(const std::vector<Vesk::BaseGameObj *> &list, const Vesk::BaseGameObj *obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

}  // namespace

class SceneObjectsTest : public SceneTest {};

// Adding only queues the object. The flush on the next tick sets it inserted and puts it in both
// the base list and its render layer.
TEST_F(SceneObjectsTest, AdditionsWaitForTheFlush) {
    RecordingObj *obj = Add("a", 10, 10, 3);
    EXPECT_FALSE(obj->IsInserted());
    EXPECT_TRUE(mScene->GetBaseObjects().empty());
    mDriver.Ticks(1);
    EXPECT_TRUE(obj->IsInserted());
    EXPECT_TRUE(Holds(mScene->GetRenderLayer(3), obj));
}

TEST_F(SceneObjectsTest, AddedAndKilledInOneUpdateIsDeletedOnceAtTheSameFlush) {
    // The hook clears itself first so it runs in one update only. The object is added and killed
    // twice within that same update.
    mScene->mOnUpdate = [&] {
        mScene->mOnUpdate = nullptr;
        RecordingObj *obj = Add("brief", 10, 10);
        obj->Kill();
        obj->Kill();
    };
    mDriver.Ticks(1);
    EXPECT_EQ(mScene->Entries("deleted"), std::vector<std::string>{"deleted brief"});
    EXPECT_TRUE(mScene->GetBaseObjects().empty());
    EXPECT_TRUE(mScene->GetRenderLayer(0).empty());
    // Two more ticks show that the second Kill did not lead to a second deletion.
    mDriver.Ticks(2);
    EXPECT_EQ(mScene->Entries("deleted").size(), 1u);
}

TEST_F(SceneObjectsTest, RemovedObjectLeavesWithoutDeletionAndCanComeBack) {
    RecordingObj *obj = Add("kept", 10, 10);
    // The listener gives the object mouse handling, so the mouse-list checks below test a real
    // mouse object.
    obj->SetMouseListener(Vesk::ObjMouseListener::Blocker());
    mDriver.Ticks(1);
    mScene->QueueRemoveFromRender(obj);
    mDriver.Ticks(1);
    EXPECT_FALSE(obj->IsInserted());
    EXPECT_TRUE(mScene->GetBaseObjects().empty());
    EXPECT_TRUE(mScene->GetMouseEventSceneList().empty());
    EXPECT_TRUE(mScene->Entries("deleted").empty());
    // Back, this time on mouse layer 1.
    mScene->AddToRender(obj, 1);
    mDriver.Ticks(1);
    EXPECT_TRUE(Holds(mScene->GetMouseLayerList(1), obj));
    EXPECT_TRUE(mScene->GetMouseEventSceneList().empty());
}

// Mouse layer 5 is refused with a message box. The object is still inserted, on layer 0 among the
// base objects.
TEST_F(SceneObjectsTest, AWrongMouseLayerIsReportedAndBecomesZero) {
    RecordingObj *obj = Add("stray", 10, 10, 0, 5);
    mDriver.Ticks(1);
    EXPECT_EQ(obj->GetMouseLayer(), 0);
    EXPECT_TRUE(Holds(mScene->GetBaseObjects(), obj));
    EXPECT_TRUE(LogHas(mDriver, "MessageBox: Error: VeskScene::AddToRender --> левый Гуи Слой"));
}

TEST_F(SceneObjectsTest, LayerChanges) {
    RecordingObj *obj = Add("moved", 10, 10, 2);
    RecordingObj *overlay = Add("overlay", 10, 10, 0, 1);
    // Before insertion the layer is only stored, and the flush files the object under layer 9.
    obj->SetLayer(9);  // not inserted yet: only stored
    EXPECT_EQ(obj->GetLayer(), 9);
    mDriver.Ticks(1);
    EXPECT_TRUE(Holds(mScene->GetRenderLayer(9), obj));

    // Setting the layer it already has succeeds. SetLayer on an inserted object moves it between
    // the render-layer lists at once, with no flush.
    EXPECT_TRUE(mScene->SetObjectLayer(obj, 9));
    obj->SetLayer(4);
    EXPECT_TRUE(Holds(mScene->GetRenderLayer(4), obj));
    EXPECT_FALSE(Holds(mScene->GetRenderLayer(9), obj));

    // Layer 32 is refused by the scene, and -1 by the object, which keeps layer 4. An object on a
    // mouse layer cannot have its layer changed at all.
    EXPECT_FALSE(mScene->SetObjectLayer(obj, 32));
    EXPECT_TRUE(LogHas(mDriver, "MessageBox: Error: VeskScene::SetObjectLayer: Заоблачный слой"));
    obj->SetLayer(-1);
    EXPECT_EQ(obj->GetLayer(), 4);
    EXPECT_TRUE(LogHas(mDriver, "MessageBox: Err: Error BaseGameObj::SetLayer"));

    EXPECT_FALSE(mScene->SetObjectLayer(overlay, 3));
    EXPECT_TRUE(LogHas(mDriver, "MessageBox: Error: VeskScene::SetObjectLayer: Нельзя менять слой у гуи Объекта"));
}

TEST_F(SceneObjectsTest, AddedBeforeAnAnchorTakesItsLayersAndDrawsJustUnderIt) {
    RecordingObj *first = Add("first", 50, 50, 6);
    RecordingObj *anchor = Add("anchor", 50, 50, 6);
    mDriver.Ticks(1);
    auto *under = new RecordingObj(mScene, "under");
    under->SetPos(50, 50);
    // The new object takes the anchor's render layer and is placed just before the anchor in that
    // layer's list.
    mScene->AddToRenderBefore(under, anchor);
    mDriver.Ticks(1);
    EXPECT_EQ(under->GetLayer(), 6);
    EXPECT_EQ(mScene->GetRenderLayer(6), (std::vector<Vesk::BaseGameObj *>{first, under, anchor}));
}

TEST_F(SceneObjectsTest, MoveObjectToTopKeepsTheOrderOfAnUnsortedLayer) {
    RecordingObj *a = Add("a", 50, 50);
    RecordingObj *b = Add("b", 50, 50);
    mDriver.Ticks(1);
    EXPECT_TRUE(mScene->MoveObjectToTop(a));
    // The base list puts "a" last, while the unsorted render layer keeps its order. The insertion
    // index of "a" rises above that of "b".
    EXPECT_EQ(mScene->GetBaseObjects(), (std::vector<Vesk::BaseGameObj *>{b, a}));
    EXPECT_EQ(mScene->GetRenderLayer(0), (std::vector<Vesk::BaseGameObj *>{a, b}));
    EXPECT_GT(a->GetInsertionIndex(), b->GetInsertionIndex());
    // This object was never added to the scene, so the move is refused and the object is destroyed
    // as a local.
    RecordingObj outsider(mScene, "outsider");
    EXPECT_FALSE(mScene->MoveObjectToTop(&outsider));
}

TEST_F(SceneObjectsTest, KillingAParentTakesTheRemoveWithParentChildrenAlong) {
    RecordingObj *parent = Add("parent", 100, 100);
    RecordingObj *dying = Add("dying", 0, 0);
    RecordingObj *grandchild = Add("grandchild", 0, 0);
    RecordingObj *staying = Add("staying", 0, 0);
    // The fifth argument decides whether the child goes when its parent goes. It is true for
    // "dying" and "grandchild" and false for "staying".
    ASSERT_TRUE(dying->AttachTo(parent, false, false, false, true, 0, 0));
    ASSERT_TRUE(grandchild->AttachTo(dying, false, false, false, true, 0, 0));
    ASSERT_TRUE(staying->AttachTo(parent, false, false, false, false, 0, 0));
    mDriver.Ticks(1);
    parent->Kill();
    EXPECT_TRUE(dying->IsDead());
    // Kill marks the removable children dead at once and detaches the other child. The deletions
    // wait for the next flush.
    EXPECT_FALSE(staying->IsDead());
    EXPECT_EQ(staying->GetParent(), nullptr);
    mDriver.Ticks(1);
    auto deleted = mScene->Entries("deleted");
    // Sorting keeps the check independent of the order in which the objects are deleted.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"deleted dying", "deleted grandchild", "deleted parent"}));
    EXPECT_EQ(mScene->GetBaseObjects(), std::vector<Vesk::BaseGameObj *>{staying});
}

TEST_F(SceneObjectsTest, ClosingEmptiesTheSceneAndHandsItToTheGame) {
    Add("base", 10, 10);
    Add("hud", 10, 10, 0, 4);
    mDriver.Ticks(1);
    // This object is still queued when closing starts, yet it is deleted with the inserted base
    // and HUD objects.
    Add("late", 10, 10);  // still waiting for insertion
    mScene->SetClosing();
    mDriver.Ticks(1);
    EXPECT_TRUE(mDriver.SceneClosed());
    auto deleted = mScene->Entries("deleted");
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"deleted base", "deleted hud", "deleted late"}));
    EXPECT_EQ(mScene->GetCursorSprite(), nullptr);
}
