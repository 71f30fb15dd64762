// Drag-and-drop objects on a location: several drop targets, a right click that sends the object home, and the
// lock while an inventory item is held.
#include "game/scenes/DreamInteractiveObjExt.h"

#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "game/scenes/DreamInteractiveObjListener.h"

namespace DreamInteractiveObjTests {

using namespace Vesk;

namespace {

// The crate of the placeholder square with two targets: the cart and the rasp's shadow.
class CrateSquare : public Inventory::Location, public DreamInteractiveObjListener {
public:
    using Location::Location;

    void Init() override {
        Location::Init();
        mCrate = new DreamInteractiveObjExt(this, GetAnimSprite("CH1-Spain-Square_crate_f"),
                                            FindObject("CH1-Spain-Square_cart_f"), this);
        mCrate->AddDropTarget(FindObject("inv_CH1-RASP_s"));
    }
    void OnInteractiveTaken(DreamInteractiveObj *) override { mNotes.push_back("taken"); }
    void OnInteractiveDroppedOn(DreamInteractiveObj *, BaseGameObj *target) override {
        mNotes.push_back("dropped on " + target->GetName());
    }
    void OnInteractiveDropped(DreamInteractiveObj *) override { mNotes.push_back("dropped"); }
    void OnInteractiveReturning(DreamInteractiveObj *) override { mNotes.push_back("returning"); }
    void OnInteractiveReturned(DreamInteractiveObj *) override { mNotes.push_back("returned"); }
    void OnInteractiveHoverOut(DreamInteractiveObj *) override { ++mHoverOuts; }

    DreamInteractiveObjExt *mCrate = nullptr;
    int mHoverOuts = 0;
};

class DreamInteractiveObjTest : public Inventory::InventoryTest {};

}  // namespace

TEST_F(DreamInteractiveObjTest, TargetsRightClicksAndTheHeldItemDecideWhereTheObjectGoes) {
    CrateSquare &scene = Enter<CrateSquare>();
    DreamInteractiveObjExt &crate = *scene.mCrate;
    EXPECT_EQ(crate.GetSource()->IsVisible(), false);

    // Of two targets, the one under the press receives it; the object stays carried where it was dropped.
    mDriver.Click("CH1-Spain-Square_crate_f");
    mDriver.Click("inv_CH1-RASP_s");
    EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"taken", "dropped on inv_CH1-RASP_s"}));
    EXPECT_EQ(crate.GetState(), DreamInteractiveObj::kCarried);
    EXPECT_FALSE(crate.GetBlocker()->IsMouseEnabled());
    mDriver.Seconds(1);
    EXPECT_EQ(scene.mNotes.size(), 2u);

    // The owner sends it home after the drop; carried again, a right click sends it home too.
    crate.CancelDrag();
    mDriver.Seconds(1.5f);
    EXPECT_EQ(crate.GetState(), DreamInteractiveObj::kIdle);
    scene.mNotes.clear();
    mDriver.Click("CH1-Spain-Square_crate_f");
    mDriver.Click(Hud(700, 300).first, Hud(700, 300).second, SceneDriver::kRight);
    mDriver.Seconds(1.5f);
    EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"taken", "returning", "returned"}));
    EXPECT_NEAR(crate.GetX(), crate.GetHomeX(), 0.01);
    EXPECT_EQ(crate.GetRotation(), 0);

    // With an item in the hand it cannot be taken, and hears nothing of the press.
    scene.Panel().AddItemAtOnce(L"CH1-SWORD");
    scene.Panel().ShowOpen();
    mDriver.Ticks(1);
    const auto *icon = scene.Panel().GetIcon(L"CH1-SWORD");
    mDriver.Click(Hud(icon->GetX(), icon->GetY()).first, Hud(icon->GetX(), icon->GetY()).second);
    ASSERT_EQ(scene.Panel().GetHeldItem(), L"CH1-SWORD");
    scene.mNotes.clear();
    const int hoverOuts = scene.mHoverOuts;
    mDriver.Press("CH1-Spain-Square_crate_f");
    EXPECT_TRUE(scene.mNotes.empty());
    EXPECT_EQ(crate.GetState(), DreamInteractiveObj::kIdle);
    EXPECT_EQ(scene.mHoverOuts, hoverOuts);
}

}  // namespace DreamInteractiveObjTests
