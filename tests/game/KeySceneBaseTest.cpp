// A location played through: an item picked up flies into the bar and stays gone on a later visit, the item is
// used on the right place and refused on a wrong one, a drag-and-drop object is carried home after a miss and
// dropped on its target; and the hint button's answers when no task is left.
#include "game/scene_bases/KeySceneBase.h"

#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "game/guidance/HoMsg.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/DreamInteractiveObjListener.h"
#include "game/scenes/PickUpObject.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace KeySceneBaseTests {

using namespace Vesk;

namespace {

// The story of the placeholder square: the rasp opens the lock, the fountain wants nothing, the crate goes on
// the cart.
class Square : public Inventory::Location, public DreamInteractiveObjListener {
public:
    using Location::Location;

    void Init() override {
        Location::Init();
        mCrate = new DreamInteractiveObjExt(this, GetAnimSprite("CH1-Spain-Square_crate_f"),
                                            FindObject("CH1-Spain-Square_cart_f"), this);
    }
    void OnCatcherClick(const std::string &catcher, bool) override {
        const std::wstring held = GetInventoryPanel()->GetHeldItem();
        if (held == kNoItem)
            return;
        if (catcher == "CH1-Spain-Square_lock" && held == L"CH1-RASP") {
            GetInventoryPanel()->RemoveHeldItem();
            SetSceneBool(L"LockOpen", true);
            mNotes.push_back("lock opened");
            return;
        }
        ShowWrongItemBubble();
        mNotes.push_back("wrong place");
    }
    void OnInteractiveTaken(DreamInteractiveObj *) override { mNotes.push_back("crate taken"); }
    void OnInteractiveDropped(DreamInteractiveObj *) override { mNotes.push_back("crate on cart"); }
    void OnInteractiveReturning(DreamInteractiveObj *) override { mNotes.push_back("crate returning"); }
    void OnInteractiveReturned(DreamInteractiveObj *) override { mNotes.push_back("crate home"); }

    DreamInteractiveObjExt *mCrate = nullptr;
};

class KeySceneBaseTest : public Inventory::InventoryTest {
protected:
    void TakeFromBar(InventoryPanel &panel, const std::wstring &item) {
        panel.ShowOpen();
        mDriver.Ticks(1);
        const auto *icon = panel.GetIcon(item);
        const auto [x, y] = Hud(icon->GetX(), icon->GetY());
        mDriver.Click(x, y);
        ASSERT_EQ(panel.GetHeldItem(), item);
        mDriver.Hover(Hud(640, 150).first, Hud(640, 150).second);
    }
};

}  // namespace

TEST_F(KeySceneBaseTest, APlayerPicksUpUsesAndCarriesThingsOnALocation) {
    {
        Square &scene = Enter<Square>();
        InventoryPanel &panel = scene.Panel();
        auto *rasp = dynamic_cast<PickUpObject *>(scene.FindObject("inv_CH1-RASP_o"));
        ASSERT_NE(rasp, nullptr);
        EXPECT_EQ(rasp->GetItemName(), L"CH1-RASP");

        // Picked up: it fades with its shadow, is presented and flies into the bar.
        mDriver.Click("inv_CH1-RASP_o");
        EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"pick up CH1-RASP", "taken CH1-RASP"}));
        EXPECT_TRUE(GetSceneBool(L"Inventory_inv_CH1-RASP_o", false));
        EXPECT_EQ(scene.GetMouseLayer(), 3);
        mDriver.Seconds(3.5f);
        EXPECT_EQ(rasp->GetAlpha(), 0);
        EXPECT_EQ(scene.FindObject("inv_CH1-RASP_s")->GetAlpha(), 0);
        EXPECT_FALSE(rasp->IsMouseEnabled());
        EXPECT_TRUE(panel.HasItem(L"CH1-RASP"));
        EXPECT_EQ(scene.GetMouseLayer(), 0);
    }
    {
        // A later visit: the rasp and its shadow are gone from the first update.
        Square &scene = Enter<Square>();
        InventoryPanel &panel = scene.Panel();
        EXPECT_FALSE(scene.FindObject("inv_CH1-RASP_o")->IsVisible());
        EXPECT_FALSE(scene.FindObject("inv_CH1-RASP_o")->IsMouseEnabled());
        EXPECT_FALSE(scene.FindObject("inv_CH1-RASP_s")->IsVisible());
        EXPECT_TRUE(panel.HasItem(L"CH1-RASP"));

        // On the wrong place a remark, and the rasp goes back to the bar.
        TakeFromBar(panel, L"CH1-RASP");
        mDriver.Click("CH1-Spain-Square_fountain");
        EXPECT_EQ(scene.mNotes, std::vector<std::string>{"wrong place"});
        EXPECT_TRUE(HoMsg::GetCurrent()->IsVisible());
        mDriver.Seconds(1.5f);
        EXPECT_TRUE(scene.IsHandEmpty());
        EXPECT_TRUE(panel.HasItem(L"CH1-RASP"));

        // On the lock it is used up.
        TakeFromBar(panel, L"CH1-RASP");
        mDriver.Click("CH1-Spain-Square_lock");
        mDriver.Seconds(1.5f);
        EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"wrong place", "lock opened", "removed CH1-RASP"}));
        EXPECT_TRUE(scene.IsHandEmpty());
        EXPECT_FALSE(panel.HasItem(L"CH1-RASP"));
        EXPECT_TRUE(GetSceneBool(L"LockOpen", false));

        // The crate, missed beside the cart, shakes and goes home; the bar takes no input meanwhile.
        scene.mNotes.clear();
        ASSERT_NE(scene.mCrate, nullptr);
        mDriver.Click("CH1-Spain-Square_crate_f");
        EXPECT_EQ(scene.mCrate->GetState(), DreamInteractiveObj::kCarried);
        EXPECT_FALSE(panel.IsEnabled());
        mDriver.Hover(Hud(700, 300).first, Hud(700, 300).second);
        EXPECT_NEAR(scene.mCrate->GetX(), 700, 2);
        mDriver.Click(Hud(700, 300).first, Hud(700, 300).second);
        mDriver.Seconds(1.5f);
        EXPECT_EQ(scene.mNotes, (std::vector<std::string>{"crate taken", "crate returning", "crate home"}));
        EXPECT_EQ(scene.mCrate->GetState(), DreamInteractiveObj::kIdle);
        EXPECT_NEAR(scene.mCrate->GetX(), 250, 0.01);
        EXPECT_NEAR(scene.mCrate->GetY(), 560, 0.01);
        EXPECT_TRUE(panel.IsEnabled());

        // Dropped on the cart it stays there, carried, for the scene to decide.
        mDriver.Click("CH1-Spain-Square_crate_f");
        mDriver.Click("CH1-Spain-Square_cart_f");
        EXPECT_EQ(scene.mNotes.back(), "crate on cart");
        EXPECT_EQ(scene.mCrate->GetState(), DreamInteractiveObj::kCarried);
        EXPECT_FALSE(scene.mCrate->GetBlocker()->IsMouseEnabled());
        EXPECT_TRUE(panel.IsEnabled());
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(KeySceneBaseTest, WithoutATaskTheHintButtonSaysWhyAndIsNotSpent) {
    Inventory::Location &scene = Enter();
    struct Case {
        const char *mCloseUp;
        const wchar_t *mKey;
    } cases[] = {{"", L"TT_HINT_KEY_SCENE_NONE"}, {"CH1-Spain-Square-CU_well", L"TT_HINT_CLOSE_UP_NONE"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mCloseUp);
        scene.SetOpenCloseUp(c.mCloseUp);
        bool hasTarget = true;
        FPoint target;
        EXPECT_FALSE(scene.GetHintTarget(hasTarget, target));
        EXPECT_FALSE(hasTarget);
        mDriver.Seconds(0.5f);
        EXPECT_EQ(HoMsg::GetCurrent()->GetText()->GetText(), mStrings->GetString(c.mKey));
    }
}

}  // namespace KeySceneBaseTests
