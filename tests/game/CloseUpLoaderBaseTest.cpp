// The close-up view: opening from its hot-spot with or without an item, the frame around the widest picture (square
// and round), stacking, closing by the dark area or the exit button with their sounds, the scene's stack and
// current close-up, the glint groups, and the operations on its objects by name.
#include "game/scenes/CloseUpLoaderBase.h"

#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "game/scene_bases/HoGameScene_GlintsDistribute.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/Sprite.h"

namespace CloseUpLoaderBaseTests {

using namespace GameScene;
using Vesk::CloseUpLoaderBase;

namespace {

// The desk: the widest picture 600 x 400 at (640, 384), a smaller one, an object with its shadow, a hot-spot to
// the drawer beside the pictures and one that lets clicks through.
const char kDesk[] = R"(
    <Image id="Hall-CU_desk_paper_f" image="IMAGE_A" pos="640 384" size="600 400" layer="3"/>
    <Image id="Hall-CU_desk_narrow_f" image="IMAGE_A" pos="600 380" size="300 500" layer="2"/>
    <Image id="Hall-CU_key_o" image="IMAGE_A" pos="760 470" size="50 50" layer="1"/>
    <Image id="Hall-CU_key_s" image="IMAGE_A" pos="765 475" size="50 50" layer="1"/>
    <CatcherCloseUp id="Hall-CU_desk_drawer" closeUpId="Hall-CU_drawer" frameType="circleMiddle" pos="290 300" size="60 60" layer="1"/>
    <CatcherClick id="Hall-CU_desk_lamp" pos="860 300" size="60 60" layer="1" closeupNoBlockMouse=""/>)";

// Each test starts from the Hall scene with two hot-spots: one opening the desk close-up and one
// plain click. The desk nests a further hot-spot to the drawer close-up, so tests can stack two
// close-ups. mScene points at the opened scene for the whole test, so tests can reach its hand,
// log, glints and close-up stack.
class CloseUpTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Loading the sound table first lets the tests ask with IsSfxPlaying which open or close
        // sound a close-up started.
        Vesk::LoadSfxTable();
        // The hall's desk hot-spot covers 540..740 x 200..400 and its floor hot-spot 250..350 x
        // 250..350, so the two never overlap. Later clicks can tell by the log which one took the
        // click.
        WriteScene("Hall", R"(<CatcherCloseUp id="Hall_desk" closeUpId="Hall-CU_desk" pos="640 300" size="200 200" layer="5"/>
                              <CatcherClick id="Hall_floor" pos="300 300" size="100 100" layer="5"/>)",
                   {"IMAGE_A"});
        WriteCloseUp("Hall", "Hall-CU_desk", kDesk);
        WriteCloseUp("Hall", "Hall-CU_drawer", R"(<Image id="Hall-CU_drawer_box_f" image="IMAGE_A" pos="640 384" size="300 300" layer="1"/>)");
        // mScene keeps pointing at this scene for the rest of the test.
        mScene = &Open("Hall", "Street");
    }

    CloseUpLoaderBase *OpenDesk() {
        mDriver.Click("Hall_desk");
        // One tick after the click lets the scene create the close-up and make it current; without
        // it GetCurrentCloseUp would still report the state before the click.
        mDriver.Ticks(1);
        return mScene->GetCurrentCloseUp();
    }
    // A scene point of the close-up's frame part, clicked.
    void ClickAt(float x, float y) {
        const auto [px, py] = mDriver.ScreenPoint(x, y);
        mDriver.Click(px, py);
        mDriver.Ticks(1);
    }
    // Finds the frame part carrying the exit tag, or nullptr when the frame has none, as with a
    // note.
    Vesk::Sprite *ExitButton(CloseUpLoaderBase *closeUp) {
        for (Vesk::Sprite *part : closeUp->GetFrameParts())
            if (part->GetTag() == CloseUpLoaderBase::kExitButtonTag)
                return part;
        return nullptr;
    }

    RecordingScene *mScene = nullptr;
};

}  // namespace

// The widest picture is 600 x 400 at (640, 384), so the frame runs from 640 - 300 = 340 to 940 and
// from 384 - 200 = 184 to 584.
TEST_F(CloseUpTest, TheSquareFrameSurroundsTheWidestPictureWithItsExitButton) {
    CloseUpLoaderBase *desk = OpenDesk();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetName(), "Hall-CU_desk");
    EXPECT_EQ(desk->GetFrameLeft(), 340);
    EXPECT_EQ(desk->GetFrameTop(), 184);
    EXPECT_EQ(desk->GetFrameSize(), Vesk::FPoint(600, 400));
    EXPECT_EQ(desk->GetFrameCenter(), Vesk::FPoint(640, 384));
    EXPECT_TRUE(Vesk::IsSfxPlaying("misc/open_not_note_closeup"));

    std::vector<std::pair<float, float>> corners, exits;
    for (Vesk::Sprite *part : desk->GetFrameParts()) {
        if (part->GetImageId() == L"IMAGE_CONERS")
            corners.emplace_back(part->GetX(), part->GetY());
        if (part->GetTag() == CloseUpLoaderBase::kExitButtonTag)
            exits.emplace_back(part->GetX(), part->GetY());
    }
    // Each corner sits 21 units inside the frame: 340 + 21 = 361, 940 - 21 = 919, 184 + 21 = 205
    // and 584 - 21 = 563.
    EXPECT_EQ(corners, (std::vector<std::pair<float, float>>{{361, 205}, {919, 205}, {361, 563}, {919, 563}}));
    // The single exit button lies 8 units right of the frame's right edge (940 + 8 = 948) and 1
    // unit above its top (184 - 1 = 183).
    EXPECT_EQ(exits, (std::vector<std::pair<float, float>>{{948, 183}}));
    EXPECT_EQ(desk->GetFrameParts().size(), 9u);  // four lines, four corners, the button
    // The button shows while hovered.
    Vesk::Sprite *exit = ExitButton(desk);
    // The button starts hidden; hovering its scene point, turned into screen coordinates, is what
    // shows it.
    EXPECT_FALSE(exit->IsVisible());
    const auto [x, y] = mDriver.ScreenPoint(948, 183);
    mDriver.Hover(x, y);
    EXPECT_TRUE(exit->IsVisible());

    // The backing darkens to half; the close-up's objects carry its glint group and report as its own.
    mDriver.Seconds(0.3f);
    EXPECT_EQ(desk->GetAlpha(), 128);
    auto *lamp = dynamic_cast<Vesk::MotionCatcher *>(desk->FindObject("Hall-CU_desk_lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->IsInCloseUp());
    EXPECT_EQ(lamp->GetGlintGroup(), L"Hall-CU_desk");
    EXPECT_EQ(mScene->GetGlints()->GetCurrentGroup(), L"Hall-CU_desk");
    // The scene is told twice, in this order: once when the close-up starts opening and once when
    // it has opened.
    EXPECT_EQ(mScene->mLog, (std::vector<std::string>{"opening Hall-CU_desk", "opened Hall-CU_desk"}));
}

TEST_F(CloseUpTest, TheFrameIsTheWidestWholeWidthAndOfEqualWidthsTheFirstTaller) {
    struct Case {
        const char *name;
        const char *objects;
        float left, top, width, height;
    };
    // Widths are compared whole: 300.6 counts as 300 and ties with 300, so the taller picture b
    // wins, giving 600 - 150 = 450 and 300 - 100 = 200. With equal sizes the first, a at (500,
    // 400), gives 350 and 350. A catcher is ignored even at 900 wide, and with only catchers every
    // value is zero.
    const Case cases[] = {
        {"the taller of two widths", R"(<Image id="a" pos="500 400" size="300 100"/><Image id="b" pos="600 300" size="300.6 200"/>)",
         450, 200, 300, 200},
        {"the first of two equals", R"(<Image id="a" pos="500 400" size="300 100"/><Image id="b" pos="600 300" size="300 100"/>)",
         350, 350, 300, 100},
        {"catchers do not count", R"(<CatcherClick id="a" pos="500 400" size="900 900"/><Image id="b" pos="600 300" size="30 10"/>)",
         585, 295, 30, 10},
        {"nothing to frame", R"(<CatcherClick id="a" pos="500 400" size="900 900"/>)", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteCloseUp("Hall", "Hall-CU_case", c.objects);
        // Loaded directly and not through a hot-spot, so this close-up is never pushed on the
        // scene's stack nor made current.
        auto *closeUp = new CloseUpLoaderBase(mScene);
        closeUp->LoadCloseUp("Hall-CU_case", 5, 0, false, "square");
        EXPECT_EQ(closeUp->GetFrameLeft(), c.left);
        EXPECT_EQ(closeUp->GetFrameTop(), c.top);
        EXPECT_EQ(closeUp->GetFrameSize(), Vesk::FPoint(c.width, c.height));
        // The 0.3 s wait lets the closing close-up finish fading before the next case writes and
        // loads the same close-up name again.
        closeUp->Close();
        mDriver.Seconds(0.3f);
    }
}

TEST_F(CloseUpTest, RoundFramesCentreTheirRingAndPlaceTheirExit) {
    struct Case {
        const char *type;
        const wchar_t *ring;
        float ringX, ringY;
        const wchar_t *exit;
        float exitX, exitY;
        bool showsOnHover;
    };
    // The frame of the drawer: 300 x 300 at (640, 384).
    const Case cases[] = {
        {"circleBig", L"IMAGE_CIRCLECU_BIG", 645, 379, L"IMAGE_ramka3_exit", 839, 179, false},
        {"circleMiddle", L"IMAGE_CIRCLECU_MIDDLE", 640, 384, L"IMAGE_XBTC", 779, 256, true},
        {"circleSmall", L"IMAGE_CIRCLECU_SMALL", 640, 384, L"IMAGE_XBTC", 735.297f, 298, true},
    };
    // Each frame type picks its own ring and exit image. The big ring sits 5 units right of and 5
    // above the centre (640, 384); the other two are centred on it. Each exit gets an 8-point hit
    // polygon. Only the big type reports IsRoundFrame, and only the other two show their exit
    // while hovered.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        auto *closeUp = new CloseUpLoaderBase(mScene);
        // The close-up is pushed on the scene's stack by hand, since LoadCloseUp alone does not do
        // it; the exit click then closes it like a stacked one.
        mScene->GetOpenCloseUps().push_back(closeUp);
        closeUp->LoadCloseUp("Hall-CU_drawer", 5, 0, false, c.type);
        mDriver.Ticks(1);
        // A round frame has just two parts, ring first and exit last, in place of the square
        // frame's nine.
        ASSERT_EQ(closeUp->GetFrameParts().size(), 2u);
        Vesk::Sprite *ring = closeUp->GetFrameParts().front();
        Vesk::Sprite *exit = closeUp->GetFrameParts().back();
        EXPECT_EQ(ring->GetImageId(), c.ring);
        EXPECT_EQ(std::make_pair(ring->GetX(), ring->GetY()), std::make_pair(c.ringX, c.ringY));
        EXPECT_EQ(exit->GetImageId(), c.exit);
        EXPECT_FLOAT_EQ(exit->GetX(), c.exitX);
        EXPECT_FLOAT_EQ(exit->GetY(), c.exitY);
        EXPECT_EQ(exit->GetHitPolygon().size(), 8u);
        EXPECT_EQ(closeUp->IsRoundFrame(), !c.showsOnHover);
        const auto [x, y] = mDriver.ScreenPoint(exit->GetX(), exit->GetY());
        mDriver.Hover(x, y);
        EXPECT_EQ(exit->IsVisible(), c.showsOnHover);
        // A press on the exit closes with the frame's sound.
        mDriver.Click(x, y);
        EXPECT_TRUE(closeUp->IsClosing());
        EXPECT_TRUE(Vesk::IsSfxPlaying("misc/close_not_note_closeup"));
        // The wait lets this close-up finish closing before the next frame type is loaded.
        mDriver.Seconds(0.3f);
    }
}

TEST_F(CloseUpTest, AnEmptyHandOpensAnyCloseUpAnItemOnlyWhereTheSceneTakesIt) {
    struct Case {
        const char *name;
        std::wstring held;
        std::string accepted;
        bool opens;
        std::vector<std::string> handCalls;
    };
    const Case cases[] = {
        {"empty hand, refused", L"NOTHING", "CH1-KEY", true, {}},
        {"the right item", L"CH1-KEY", "CH1-KEY", true, {"consume"}},
        {"a wrong item", L"CH1-APPLE", "CH1-KEY", false, {"return"}},
    };
    // An empty hand, marked by L"NOTHING", opens the desk without calling the hand at all. A held
    // item that matches the scene's accepted name opens it and asks the hand to consume the item.
    // A different item is handed back with "return", and no close-up opens, so GetOpenCloseUp
    // stays empty.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mScene->mHand->mHeld = c.held;
        mScene->mHand->mCalls.clear();
        mScene->mCloseUpItem = c.accepted;
        CloseUpLoaderBase *desk = OpenDesk();
        EXPECT_EQ(desk != nullptr, c.opens);
        EXPECT_EQ(mScene->mHand->mCalls, c.handCalls);
        EXPECT_EQ(mScene->GetOpenCloseUp(), c.opens ? "Hall-CU_desk" : "");
        if (c.opens) {
            EXPECT_EQ(mScene->mHand->mHeld, c.held);  // the item stays in the hand
            // Only an opened desk is closed, and the wait clears it away before the next case
            // clicks the hot-spot again.
            desk->Close();
            mDriver.Seconds(0.3f);
        }
    }
}

// Opening a close-up disables the scene's back catcher and pushes the close-up and its glint
// group. Closing the top one pops only that one. The back catcher comes back and the glint groups
// empty only when the last close-up closes.
TEST_F(CloseUpTest, StackedCloseUpsCloseTopFirstAndTheLastLeavesNoCurrentOne) {
    Vesk::MotionCatcherTeleport *back = mScene->GetBackCatcher();
    ASSERT_NE(back, nullptr);
    CloseUpLoaderBase *desk = OpenDesk();
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(back->IsDisabled());
    mDriver.Click("Hall-CU_desk_drawer");
    mDriver.Ticks(1);
    CloseUpLoaderBase *drawer = mScene->GetCurrentCloseUp();
    ASSERT_NE(drawer, desk);
    EXPECT_EQ(mScene->GetOpenCloseUps(), (std::vector<CloseUpLoaderBase *>{desk, drawer}));
    EXPECT_EQ(mScene->GetOpenCloseUp(), "Hall-CU_drawer");
    EXPECT_EQ(mScene->GetGlints()->GetGroups(), (std::vector<std::wstring>{L"Hall-CU_desk", L"Hall-CU_drawer"}));

    // The drawer's exit button closes the drawer only.
    Vesk::Sprite *exit = ExitButton(drawer);
    ASSERT_NE(exit, nullptr);
    // The click goes through ClickAt because the exit button is known by its scene point, not by
    // an object name.
    ClickAt(exit->GetX(), exit->GetY());
    EXPECT_TRUE(drawer->IsClosing());
    EXPECT_EQ(mScene->GetCurrentCloseUp(), desk);
    EXPECT_EQ(mScene->GetOpenCloseUp(), "Hall-CU_desk");
    EXPECT_TRUE(back->IsDisabled());
    EXPECT_EQ(mScene->GetGlints()->GetGroups(), std::vector<std::wstring>{L"Hall-CU_desk"});
    EXPECT_TRUE(mScene->mLog.back() == "closed Hall-CU_drawer");

    // A click on a picture keeps the desk open; one on the dark area closes it.
    ClickAt(640, 384);
    EXPECT_FALSE(desk->IsClosing());
    ClickAt(200, 450);
    EXPECT_TRUE(desk->IsClosing());
    EXPECT_EQ(mScene->GetCurrentCloseUp(), nullptr);
    EXPECT_TRUE(mScene->GetOpenCloseUps().empty());
    EXPECT_EQ(mScene->GetOpenCloseUp(), "");
    EXPECT_FALSE(back->IsDisabled());
    EXPECT_TRUE(mScene->GetGlints()->GetGroups().empty());

    // A second close pops nothing more; the objects are gone at once and the backing 0.28 s later.
    mScene->GetGlints()->PushGroup(L"other");
    // Closing the desk again and popping it once more leaves the unrelated group "other" in place,
    // so a repeated close or pop removes no other close-up's entries.
    desk->Close();
    CloseUpLoaderBase::PopCloseUp(desk);
    EXPECT_EQ(mScene->GetGlints()->GetGroups(), std::vector<std::wstring>{L"other"});
    EXPECT_EQ(desk->FindObject("Hall-CU_desk_paper_f"), nullptr);  // killed and deleted with the close
    // At 0.2 s the backing is still fading and the desk is not yet dead; at 0.3 s the 0.28 s fade
    // is over.
    mDriver.Seconds(0.2f);
    EXPECT_FALSE(desk->IsDead());
    mDriver.Seconds(0.1f);
    EXPECT_EQ(mScene->GetCurrentCloseUp(), nullptr);
}

TEST_F(CloseUpTest, AHotSpotToACloseUpTakesItsZOrderAboveThePictureUnderIt) {
    WriteCloseUp("Hall", "Hall-CU_shelf", R"(<Image id="Hall-CU_shelf_f" image="IMAGE_A" pos="640 384" size="600 400" layer="3"/>
        <CatcherCloseUp id="Hall-CU_shelf_drawer" closeUpId="Hall-CU_drawer" pos="640 384" size="60 60" layer="1"/>)");
    auto *shelf = new CloseUpLoaderBase(mScene);
    mScene->SetCurrentCloseUp(shelf);
    mScene->GetOpenCloseUps().push_back(shelf);
    shelf->LoadCloseUp("Hall-CU_shelf", 5, 0, false, "square");
    mDriver.Ticks(1);
    // The drawer's hot-spot is declared on layer 1 below the shelf picture's layer 3; after
    // loading it reports priority 1, and the centre click reaches it rather than the picture.
    EXPECT_EQ(shelf->FindObject("Hall-CU_shelf_drawer")->GetPriority(), 1);
    ClickAt(640, 384);
    ASSERT_NE(mScene->GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(mScene->GetCurrentCloseUp()->GetName(), "Hall-CU_drawer");
}

TEST_F(CloseUpTest, ANoteHasNoFrameAndItsOwnSounds) {
    auto *note = new CloseUpLoaderBase(mScene);
    mScene->GetOpenCloseUps().push_back(note);
    // The fourth argument marks the close-up as a note, which builds no frame and uses the note
    // open and close sounds.
    note->LoadCloseUp("Hall-CU_desk", 5, 0, true, "square");
    EXPECT_TRUE(note->GetFrameParts().empty());
    EXPECT_TRUE(Vesk::IsSfxPlaying("misc/open_note_closeup"));
    note->Close();
    EXPECT_TRUE(Vesk::IsSfxPlaying("misc/close_note_closeup"));
}

TEST_F(CloseUpTest, ShowAndHideFadeTheObjectWithItsShadowAndMissingNamesAreReported) {
    CloseUpLoaderBase *desk = OpenDesk();
    ASSERT_NE(desk, nullptr);
    Vesk::BaseGameObj *key = desk->FindObject("Hall-CU_key_o");
    Vesk::BaseGameObj *shadow = desk->GetShadowObject("Hall-CU_key_o");
    ASSERT_NE(shadow, nullptr);
    // Each fade lasts 0.5 s, and the 0.6 s wait reads the end values. Hiding also turns off the
    // object's mouse input, and showing turns it back on. The shadow found by the object's name
    // fades along with it.
    desk->HideObject("Hall-CU_key_o", 0.5f);
    mDriver.Seconds(0.6f);
    EXPECT_EQ(key->GetAlpha(), 0);
    EXPECT_EQ(shadow->GetAlpha(), 0);
    EXPECT_FALSE(key->IsMouseEnabled());
    desk->ShowObject("Hall-CU_key_o", 0.5f);
    mDriver.Seconds(0.6f);
    EXPECT_EQ(key->GetAlpha(), 255);
    EXPECT_EQ(shadow->GetAlpha(), 255);
    EXPECT_TRUE(key->IsMouseEnabled());

    // A missing name, or an object with no vertex animation, is only logged; neither call fails,
    // and the test checks all three log lines.
    desk->HideObject("Hall-CU_nothing", 0.5f);
    desk->PlayVao("Hall-CU_key_o", 0.5f);  // there, but no vertex animation
    EXPECT_TRUE(Logged("CloseUpLoaderBase Error"));
    EXPECT_TRUE(Logged("Vao: Hall-CU_key_o not found!"));
    EXPECT_TRUE(Logged("close-up \"Hall-CU_desk\" has no object \"Hall-CU_nothing\""));
}

TEST_F(CloseUpTest, AnAnimationMissingFromTheResourcesIsReportedWithItsObjectAndNeverPlays) {
    WriteCloseUp("Hall", "Hall-CU_drawer", R"(<Image id="Hall-CU_drawer_box_f" image="IMAGE_A" pos="640 384" size="300 300" layer="1"/>
                                              <Animation id="Hall-CU_drawer_moth" image="ANIM_MOTH" pos="600 380" size="40 40"/>)");
    ASSERT_NE(OpenDesk(), nullptr);
    mDriver.Click("Hall-CU_desk_drawer");
    mDriver.Ticks(1);
    CloseUpLoaderBase *drawer = mScene->GetCurrentCloseUp();
    ASSERT_NE(drawer, nullptr);
    ASSERT_EQ(drawer->GetName(), "Hall-CU_drawer");
    EXPECT_TRUE(Logged("AnimSprite \"Hall-CU_drawer_moth\": no animation \"ANIM_MOTH\""));

    // Playing it restarts the animation it has, which is none.
    drawer->PlayAnimSpriteExt("Hall-CU_drawer_moth", 0);
    mDriver.Ticks(2);
    auto *moth = dynamic_cast<Vesk::AnimSprite *>(drawer->FindObject("Hall-CU_drawer_moth"));
    ASSERT_NE(moth, nullptr);
    EXPECT_FALSE(moth->IsPlaying());
    EXPECT_TRUE(Logged("AnimSprite \"Hall-CU_drawer_moth\": no animation \"\""));
}

// The drawer's frame spans 490..790 x 234..534, so once it opens over the chest it covers the
// chest's lock at (640, 384).
TEST_F(CloseUpTest, AClickBelongsToTheCloseUpOnTopAndAClosedOneLetsItThroughAtOnce) {
    // The chest's lock lies under the drawer's picture once the drawer is open over the chest.
    WriteCloseUp("Hall", "Hall-CU_chest", R"(<Image id="Hall-CU_chest_f" image="IMAGE_A" pos="640 384" size="600 400" layer="3"/>
        <CatcherClick id="Hall-CU_chest_lock" pos="640 384" size="60 60" layer="1"/>
        <CatcherCloseUp id="Hall-CU_chest_lid" closeUpId="Hall-CU_drawer" pos="420 300" size="60 60" layer="1"/>)");
    auto *chest = new CloseUpLoaderBase(mScene);
    mScene->SetCurrentCloseUp(chest);
    mScene->GetOpenCloseUps().push_back(chest);
    chest->LoadCloseUp("Hall-CU_chest", 5, 0, false, "square");
    mDriver.Ticks(1);
    ClickAt(420, 300);
    CloseUpLoaderBase *drawer = mScene->GetCurrentCloseUp();
    ASSERT_NE(drawer, chest);
    ASSERT_EQ(drawer->GetName(), "Hall-CU_drawer");

    mScene->mLog.clear();
    // While the drawer is open, a click on its picture is taken by the drawer and reaches neither
    // the chest's lock nor the dark area. The log therefore stays empty.
    ClickAt(640, 384);
    EXPECT_FALSE(drawer->IsClosing());
    EXPECT_EQ(mScene->mLog, std::vector<std::string>{});

    drawer->Close();
    mDriver.Ticks(1);
    // One tick after Close, the still-fading drawer no longer takes clicks: the lock under it gets
    // this one even though the drawer is not yet dead.
    ClickAt(640, 384);
    EXPECT_FALSE(drawer->IsDead());
    EXPECT_EQ(mScene->mLog, (std::vector<std::string>{"closed Hall-CU_drawer", "close-up click Hall-CU_chest_lock ok"}));

    // The scene's own hot-spot takes a click at once after the last close-up closed.
    mScene->mLog.clear();
    chest->Close();
    mDriver.Ticks(1);
    // (300, 300) lies on the hall's floor hot-spot and outside every frame. It reaches the scene
    // while the chest is still fading.
    ClickAt(300, 300);
    EXPECT_FALSE(chest->IsDead());
    EXPECT_EQ(mScene->mLog, (std::vector<std::string>{"closed Hall-CU_chest", "click Hall_floor ok"}));
}

}  // namespace CloseUpLoaderBaseTests
