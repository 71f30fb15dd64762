// The game scene: the typed object of every element of a description, the operations scene code runs on them by
// name (hide and show with the shadow partner, catchers, movies, vertex animations, image players), the
// cross-fade pairs, the HUD and the fader, the back catcher and the resource folders.
#include "game/scene_bases/HoGameScene.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "GameSceneFixture.h"
#include "core/XMLWriter.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/LightBox.h"
#include "game/hud/Lily.h"
#include "game/hud/LilyPath.h"
#include "game/hud/LilyX.h"
#include "game/hud/TaskListBtn.h"
#include "game/scene_bases/HoGameScene_GuideBtn.h"
#include "game/scene_bases/HoGameScene_MapBtn.h"
#include "game/scenes/MotionCatcherCloseUpper.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/PickUpObject.h"
#include "objects/AnimSpriteExt.h"
#include "objects/CrossFadeLightMap.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/SceneLightMap.h"
#include "objects/TextML.h"
#include "objects/VaoFixtures.h"
#include "objects/VertexAnimObjLightMap.h"
#include "objects/VertexAnimationManager.h"
#include "player/GameState.h"

namespace HoGameSceneTests {

using namespace GameScene;

namespace {

// One element of each type the scene builds. Lab_vase_o and Lab_vase_s are the object and shadow
// pair the hide test uses, and Lab_fade-1_sm and Lab_fade-2_sm are the pair Lab_fade swings.
// SomethingElse is a type the scene does not know.
const char kLab[] = R"(
    <Image id="Lab_vase_o" image="IMAGE_A" pos="300 300" size="50 50"/>
    <Image id="Lab_vase_s" image="IMAGE_A" pos="305 305" size="50 50"/>
    <CatcherClick id="Lab_door" pos="500 300" size="80 80" take=""/>
    <CatcherTeleport id="Lab_exit" sceneId="Street" pos="700 300" size="80 80"/>
    <CatcherCloseUp id="Lab_box" closeUpId="Lab-CU_box" pos="900 300" size="80 80"/>
    <LightMap id="Lab_light" image="IMAGE_A" pos="400 200" size="50 50" additiveMode=""/>
    <PickUpObj id="inv_CH1-KEY_o" image="IMAGE_A" pos="450 450" size="40 40"/>
    <LilyX id="Lab_lily_l" image="IMAGE_A" pos="200 200" size="20 20"/>
    <Lily id="Lab_lily_x" image="IMAGE_A" pos="200 200" size="20 20"/>
    <LilyPath id="Lab_lily_p" image="IMAGE_A" pos="200 200" size="20 20"/>
    <MovieObj id="Lab_tv" movieName="tv" pos="600 200" size="100 80"/>
    <VertexAnimObj id="Lab_fan" animName="fan" layer="4"/>
    <VertexAnimObj id="Lab_fast" animName="fan" fps="50"/>
    <VertexAnimObjLm id="Lab_glow" animName="fan" playType="lastframe"/>
    <CrossFadeObj id="Lab_fade" minAlpha1="10" maxAlpha1="200" minAlpha2="30" maxAlpha2="220" minTime="1" maxTime="2"/>
    <Image id="Lab_fade-1_sm" image="IMAGE_A" pos="800 500" size="40 40"/>
    <Image id="Lab_fade-2_sm" image="IMAGE_A" pos="850 500" size="40 40"/>
    <TextObj id="Lab_sign" textID="TT_SKIP" pos="500 100" size="200 40"/>
    <EmitterParticleObj id="Lab_sparks" ptcName="sparkle"/>
    <Animation id="Lab_flag" image="ANIM_CURSOR_ARROW" pos="300 500" size="40 40"/>
    <ImageAnim id="Lab_clock" imageParamXml="tick" animation="0-2" fps="10"/>
    <SomethingElse id="Lab_rug" image="IMAGE_A" pos="640 600" size="100 20"/>)";

// The fixture writes the Lab description with three images, the ten-frame fan.vao that all three
// vertex animations name, a texture, and the three-frame tick.xml that Lab_clock loads through
// imageParamXml.
class HoGameSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteScene("Lab", kLab, {"IMAGE_A", "IMAGE_B", "IMAGE_C"});
        const std::string folder = Folder("Lab");
        ASSERT_TRUE(VaoFixtures::Write(folder + "VAO/fan.vao", VaoFixtures::Square("VERSION:1.1", 10)));
        // A 4 by 4 image in which every pixel gets the same colour from the lambda.
        ASSERT_TRUE(MediaFixtures::writePng(folder + "VAO/textures/door.png", 4, 4, [](int, int) { return 0xFFFF0000u; }));
        std::filesystem::create_directories(folder + "Animations");
        TestFiles::writeFile(folder + "Animations/tick.xml",
                             R"(<SceneContent><f image="IMAGE_A" pos="10 20" size="30 40"/><f image="IMAGE_B"/>
                                <f image="IMAGE_C"/></SceneContent>)");
        // Cleared only after every file is written, so path lookups see the files this SetUp
        // created.
        KitResource::clearPathCache();
    }

    // Kept alive for the whole test; no test here names it.
    Vesk::VertexAnimationManager mCatalogue;
};

}  // namespace

// typeid on a dereferenced polymorphic pointer gives the object's most-derived class, so a base
// class does not match a subclass by accident.
TEST_F(HoGameSceneTest, EveryElementTypeBecomesItsClass) {
    RecordingScene &scene = Open("Lab");
    struct Case {
        const char *id;
        std::type_index type;
    };
    const Case cases[] = {
        {"Lab_vase_o", typeid(Vesk::AnimSprite)},
        {"Lab_door", typeid(Vesk::MotionCatcher)},
        {"Lab_exit", typeid(Vesk::MotionCatcherTeleport)},
        {"Lab_box", typeid(Vesk::MotionCatcherCloseUpper)},
        {"Lab_light", typeid(Vesk::SceneLightMap)},
        {"inv_CH1-KEY_o", typeid(Vesk::PickUpObject)},
        {"Lab_lily_l", typeid(Vesk::Lily)},  // the element and class names are crossed
        {"Lab_lily_x", typeid(Vesk::LilyX)},
        {"Lab_lily_p", typeid(Vesk::LilyPath)},
        {"Lab_tv", typeid(Vesk::MovieObj)},
        {"Lab_fan", typeid(Vesk::VertexAnimObj)},
        {"Lab_glow", typeid(Vesk::VertexAnimObjLightMap)},
        {"Lab_fade", typeid(Vesk::CrossFadeLightMap)},
        {"Lab_sign", typeid(Vesk::TextML)},
        {"Lab_sparks", typeid(Vesk::EmitterParticleEffect_ext)},
        {"Lab_flag", typeid(Vesk::AnimSpriteExt)},
        {"Lab_clock", typeid(Vesk::ImagePlayer)},
        {"Lab_rug", typeid(Vesk::AnimSprite)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        Vesk::BaseGameObj *obj = scene.FindObject(c.id);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(std::type_index(typeid(*obj)), c.type);
    }
    // The vertex animation takes its stored place and size, the light map draws additively, the text its key.
    EXPECT_EQ(scene.FindObject("Lab_fan")->GetX(), 400);
    EXPECT_EQ(scene.FindObject("Lab_fan")->GetWidth(), 200);
    // playType="lastframe" leaves the ten-frame animation stopped on frame 9, its last frame
    // counted from 0.
    EXPECT_EQ(scene.GetVertexAnim("Lab_glow")->GetFrame(), 9);
    EXPECT_FALSE(scene.GetVertexAnim("Lab_glow")->IsPlaying());
    EXPECT_TRUE(scene.FindObject("Lab_light")->IsAdditive());
    EXPECT_EQ(dynamic_cast<Vesk::TextML *>(scene.FindObject("Lab_sign"))->GetTextKey(), L"TT_SKIP");
    // animation="0-2" selects three frames, matching the three f elements in tick.xml.
    EXPECT_EQ(scene.GetImagePlayer("Lab_clock")->GetFrameCount(), 3);
    // The movie path is built from the scene folder, a video subfolder and movieName with .ogv
    // added.
    EXPECT_EQ(scene.GetMovie("Lab_tv")->GetFileName(), L"Res/Scenes/Lab/video/tv.ogv");
    // The cross-fade swings its pair.
    mDriver.Ticks(2);
    EXPECT_TRUE(scene.FindObject("Lab_fade-1_sm")->IsFading());
    EXPECT_TRUE(scene.FindObject("Lab_fade-2_sm")->IsFading());
    EXPECT_FALSE(Logged("No initialized crossfade sprites"));
}

TEST_F(HoGameSceneTest, HideAndShowTakeTheShadowAlongAndCatchersSwitch) {
    RecordingScene &scene = Open("Lab");
    Vesk::BaseGameObj *vase = scene.FindObject("Lab_vase_o");
    Vesk::BaseGameObj *shadow = scene.FindObject("Lab_vase_s");
    // The second number is the fade time and the third the delay: at 0.45 s the 0.5 s delay is
    // still running, and by 0.75 s the 0.2 s fade, which ends at 0.7 s, is over.
    scene.HideObject("Lab_vase_o", 0.2f, 0.5f);
    mDriver.Seconds(0.45f);
    EXPECT_EQ(vase->GetAlpha(), 255);  // the delay first
    mDriver.Seconds(0.3f);
    EXPECT_EQ(vase->GetAlpha(), 0);
    EXPECT_EQ(shadow->GetAlpha(), 0);
    EXPECT_FALSE(vase->IsMouseEnabled());
    scene.ShowObject("Lab_vase_o", 0.2f, 0);
    mDriver.Seconds(0.3f);
    EXPECT_EQ(vase->GetAlpha(), 255);
    EXPECT_EQ(shadow->GetAlpha(), 0);  // the scene's show leaves the partner hidden
    EXPECT_TRUE(vase->IsMouseEnabled());
    scene.HideObject("Lab_vase_s", 0, 0);  // a shadow has no partner of its own
    mDriver.Ticks(1);
    EXPECT_EQ(shadow->GetAlpha(), 0);

    Vesk::MotionCatcher *door = scene.GetCatcher("Lab_door");
    ASSERT_NE(door, nullptr);
    // A name that belongs to an object of another kind gives null, not a cast object.
    EXPECT_EQ(scene.GetCatcher("Lab_vase_o"), nullptr);
    scene.DisableCatcher("Lab_door");
    EXPECT_TRUE(door->IsDisabled());
    EXPECT_FALSE(door->IsMouseEnabled());
    // Cleared so that only the click's own entry can appear.
    scene.mLog.clear();
    mDriver.Click("Lab_door");
    EXPECT_TRUE(scene.mLog.empty());
    scene.EnableCatcher("Lab_door");
    // The test ticks once after enabling before it clicks again.
    mDriver.Ticks(1);
    mDriver.Click("Lab_door");
    EXPECT_EQ(scene.mLog, std::vector<std::string>{"click Lab_door ok"});
    scene.EnableCatcher("Lab_nothing");  // an unknown name does nothing
}

TEST_F(HoGameSceneTest, PlayedObjectsReportTheirEndOnce) {
    RecordingScene &scene = Open("Lab");
    scene.mLog.clear();
    // The 0.1 s delay is not included in the returned length.
    EXPECT_FLOAT_EQ(scene.PlayVao("Lab_fan", 0.1f), 0.4f);  // 10 frames at 25 fps
    scene.PlayImagePlayer("Lab_clock", 0.1f);
    scene.PlayMovie("Lab_tv", 0.1f);  // no file: it ends at once
    mDriver.Seconds(1.0f);
    std::vector<std::string> ends = scene.mLog;
    // Sorted because the three ends arrive in no fixed order; each must appear exactly once.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"movie end Lab_tv", "player end Lab_clock", "vao end Lab_fan"}));
    // A finished vertex animation stays visible.
    EXPECT_EQ(scene.FindObject("Lab_fan")->GetAlpha(), 255);
    scene.ShowVaoLastFrame("Lab_fan", 0);
    EXPECT_EQ(scene.GetVertexAnim("Lab_fan")->GetFrame(), 9);
    EXPECT_FALSE(scene.GetVertexAnim("Lab_fan")->IsPlaying());

    // A missing name gives -1 and a log line. An existing object of another kind, Lab_vase_o, is
    // also reported as not found by the image player.
    EXPECT_EQ(scene.PlayVao("Lab_none", 0), -1);
    EXPECT_TRUE(Logged("VertexAnimObj: Lab_none not found!"));
    scene.PlayImagePlayer("Lab_vase_o", 0);
    EXPECT_TRUE(Logged("ImagePlayer: Lab_vase_o not found!"));
}

// One tick moves Lab_fan 0.25 frames at 25 fps and Lab_fast 0.5 frames at 50 fps, so a tick is
// 0.01 s in both cases; the durations are 10 frames divided by each rate.
TEST_F(HoGameSceneTest, AVertexAnimationPlaysAtTheRateItsDescriptionGives) {
    RecordingScene &scene = Open("Lab");
    struct Case {
        const char *id;
        float duration, frameAfterATick;
    };
    const Case cases[] = {
        {"Lab_fan", 0.4f, 0.25f},  // 10 frames at the animation's 25 fps
        {"Lab_fast", 0.2f, 0.5f},  // at the description's 50
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FLOAT_EQ(scene.PlayVao(c.id, 0), c.duration);
        mDriver.Ticks(1);
        EXPECT_FLOAT_EQ(scene.GetVertexAnim(c.id)->GetFrame(), c.frameAfterATick);
    }
}

TEST_F(HoGameSceneTest, TheHudTheFaderAndTheBackCatcher) {
    // The scene is started as Street and then loads Lab, so Street becomes the back scene that the
    // back catcher later targets.
    RecordingScene &scene = mDriver.Run<RecordingScene>(SceneDriver::kAlone, "Street");
    scene.SetSceneName("Lab");
    scene.LoadScene("Lab");
    mDriver.Ticks(1);
    // The HUD in layer 4, the buttons that follow the journal button attached to it.
    for (Vesk::BaseGameObj *child : std::vector<Vesk::BaseGameObj *>{scene.mTaskListBtn, scene.mMapBtn,
                                                                      scene.mCorvamereBoxBtn, scene.mGuideBtn}) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetParent(), scene.mJournalBtn);
        EXPECT_EQ(child->GetMouseLayer(), 4);
    }
    ASSERT_NE(scene.mLightBox, nullptr);
    EXPECT_EQ(scene.mLightBox->GetParent(), scene.mGameMenuBtn);
    // The hint backdrop sits at a fixed x of 1045.
    EXPECT_EQ(scene.mHintBackdrop->GetX(), 1045);
    EXPECT_EQ(scene.mCorvamereBoxBtn->GetAlpha(), 0);  // the player has no box yet

    // The fader covers the opening 0.35 s; a click meanwhile reaches nothing.
    mDriver.Click("Lab_door");
    EXPECT_TRUE(scene.mLog.empty());
    // 0.4 s is past the fader's 0.35 s, so the fader is clear and no longer catches the mouse.
    mDriver.Seconds(0.4f);
    EXPECT_EQ(scene.GetBlackFader()->GetAlpha(), 0);
    EXPECT_FALSE(scene.GetBlackFader()->IsMouseEnabled());
    mDriver.Click("Lab_door");
    EXPECT_EQ(scene.mLog, std::vector<std::string>{"click Lab_door ok"});

    // The back catcher leads to the back scene, and SetBackScene points it elsewhere.
    Vesk::MotionCatcherTeleport *back = scene.GetBackCatcher();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTargetScene(), L"Street");
    EXPECT_EQ(back->GetCursorName(), "ANIM_CURSOR_BACK");
    // SetBackScene retargets the existing catcher rather than building a new one.
    scene.SetBackScene("Yard");
    EXPECT_EQ(back->GetTargetScene(), L"Yard");
    EXPECT_EQ(scene.GetBackScene(), "Yard");

    // A location records where the player is for the map.
    EXPECT_EQ(Vesk::GetGameString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L""), L"Lab");
    EXPECT_EQ(Vesk::GetGameInt(L"Lab_MAP_STATE", 0), 1);
    // Leaving fades to black in 0.3 s and swallows clicks.
    scene.BeginLeave();
    mDriver.Seconds(0.4f);
    EXPECT_EQ(scene.GetBlackFader()->GetAlpha(), 255);
    scene.mLog.clear();
    mDriver.Click("Lab_door");
    EXPECT_TRUE(scene.mLog.empty());

    // The closing scene gives its frame animations back.
    EXPECT_NE(Vesk::HoGameScene::FindSceneAnimation("tick"), nullptr);
    scene.ReleaseSceneResources();
    EXPECT_EQ(Vesk::HoGameScene::FindSceneAnimation("tick"), nullptr);
}

TEST_F(HoGameSceneTest, WithoutABackSceneThereIsNoBackCatcherAndCloseUpFoldersJoinTheResources) {
    // The close-up is written before Open, so its folder is in place when the scene gathers its
    // resources.
    WriteCloseUp("Lab", "Lab-CU_box", "");
    // With SCENE_NONE as the back scene, no back catcher is built and SetBackScene is ignored.
    RecordingScene &scene = Open("Lab", "SCENE_NONE");
    EXPECT_EQ(scene.GetBackCatcher(), nullptr);
    scene.SetBackScene("Yard");
    EXPECT_EQ(scene.GetBackScene(), "SCENE_NONE");
    // The scene's own folder comes first, then one closeups folder for each close-up.
    EXPECT_EQ(scene.GetResourceFolders(), (std::vector<std::wstring>{L"Lab", L"Lab/closeups/Lab-CU_box"}));
}

TEST_F(HoGameSceneTest, TheTypedWriterWritesWhatTheReaderReadsBack) {
    RecordingScene &scene = Open("Lab");
    const std::string path = mDriver.Game().ProgramFolder() + "written.xml";
    Vesk::XMLWriter writer;
    ASSERT_TRUE(writer.OpenFile(Vesk::WidenString(path)));
    writer.StartElement(L"SceneContent");
    // Each id is written with its own description, one of each kind whose fields are checked
    // below.
    for (const char *id : {"Lab_exit", "Lab_door", "Lab_light", "Lab_rug"}) {
        bool found = false;
        const Vesk::ObjectDesc desc = scene.GetObjectDesc(id, found);
        ASSERT_TRUE(found);
        EXPECT_TRUE(scene.WriteObjectXml(&writer, scene.FindObject(id), desc));
    }
    // A record whose object is of another class is not written.
    bool found = false;
    EXPECT_TRUE(scene.WriteObjectXml(&writer, scene.FindObject("Lab_rug"), scene.GetObjectDesc("Lab_door", found)));
    ASSERT_TRUE(writer.CloseFile());

    std::list<Vesk::ObjectDesc> records;
    Vesk::XmlScene::ReadSceneText(TestFiles::readFile(path), path, records);
    // Four records: the mismatched pair wrote none, although WriteObjectXml returned true for it.
    ASSERT_EQ(records.size(), 4u) << TestFiles::readFile(path);
    auto record = records.begin();
    // Records come back in the order they were written. Each check reads a field its type carries:
    // the teleport's target and x, take set by take="", additiveMode and the resource, and the
    // unknown type's width.
    EXPECT_EQ(record->mType, "CatcherTeleport");
    EXPECT_EQ(record->mSceneId, "Street");
    EXPECT_EQ(record->mX, 700);
    EXPECT_EQ((++record)->mType, "CatcherClick");
    EXPECT_TRUE(record->mTake);
    EXPECT_EQ((++record)->mType, "LightMap");
    EXPECT_TRUE(record->mAdditiveMode);
    EXPECT_EQ(record->mResource, "IMAGE_A");
    EXPECT_EQ((++record)->mType, "SomethingElse");
    EXPECT_EQ(record->mWidth, 100);
}

}  // namespace HoGameSceneTests
