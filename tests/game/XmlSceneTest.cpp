// A scene made from its description: each element an object found by its identifier, the scene's hooks in their
// order, shadow partners, the names' fields and display texts, and what a missing file or name does.
#include "game/scenes/XmlScene.h"

#include <gtest/gtest.h>

#include "SceneDataFixture.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace XmlSceneTests {

using namespace SceneData;
using Vesk::BaseGameObj;
using Vesk::ObjectDesc;

namespace {

// Writes down its hooks; records of type "Custom" become objects of its own.
class HookedScene : public Vesk::XmlScene {
public:
    // Made by CreateObject for records of type "Custom"; on the scene-loaded hook it logs "loaded
    // <name> <event>", and the first test expects that line after "post load" and before "init".
    class Custom : public BaseGameObj {
    public:
        Custom(HookedScene *scene) : BaseGameObj(scene), mOwner(scene) {}
        void OnSceneLoaded(std::string event) override { mOwner->mLog.push_back("loaded " + GetName() + " " + event); }
        HookedScene *mOwner;
    };

    using XmlScene::XmlScene;

    // Called once per element, in file order. Asking GetObjectDesc for the id here shows the
    // description is already registered before creation, which the log marks "(described)". It
    // returns null for every type except "Custom", yet wall and lamp still exist and are
    // AnimSprites afterwards, so null leaves the object to the scene's default creation.
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override {
        bool found = false;
        GetObjectDesc(id, found);
        mLog.push_back("create " + id + (found ? " (described)" : ""));
        return desc.mType == "Custom" ? new Custom(this) : nullptr;
    }
    // The expected log has "created <id> as <id>", so an object's name is already set to its
    // identifier when this hook runs.
    void OnObjectCreated(const std::string &id, BaseGameObj *obj, const ObjectDesc &) override {
        mLog.push_back("created " + id + " as " + obj->GetName());
    }
    // The expected order puts "post load" after all creation hooks and before any object's
    // scene-loaded hook.
    void PostLoad() override { mLog.push_back("post load"); }
    // Logged last; a missing description still reaches it.
    void Init() override { mLog.push_back("init"); }

    // Every hook appends here, and each test compares the whole sequence.
    std::vector<std::string> mLog;
};

class XmlSceneTest : public SceneDataTest {
protected:
    // Runs a fresh HookedScene through the driver, then loads the description stored under key. It
    // returns the driver's scene, so the hooks' log is inspected after loading.
    HookedScene &Load(const std::string &key) {
        HookedScene &scene = mDriver.Run<HookedScene>(SceneDriver::kAlone);
        scene.LoadScene(key);
        return scene;
    }
    // The pictures a description names, known to the resource manager as XmlScene itself loads no manifest.
    void Pictures(const std::vector<std::string> &ids) {
        const std::string folder = mDriver.Game().ProgramFolder();
        // All listed ids share one 4x4 grey picture; only their sizes and positions are checked,
        // not their contents.
        ASSERT_TRUE(MediaFixtures::writePng(folder + "grey.png", 4, 4, [](int, int) { return 0xFF808080u; }));
        std::string manifest = "<ResourceManifest><Resources id=\"Pictures\">";
        for (const std::string &id : ids)
            manifest += "<Image id=\"" + id + "\" path=\"" + folder + "grey.png\"/>";
        TestFiles::writeFile(folder + "pictures.xml", manifest + "</Resources></ResourceManifest>\n");
        // The scene's image attributes resolve only after this parse succeeds, so call it before
        // Load.
        ASSERT_TRUE(Res().ParseResourcesFile(Vesk::WidenString(folder + "pictures.xml")));
    }
};

}  // namespace

TEST_F(XmlSceneTest, EveryElementBecomesAnObjectInFileOrderWithTheHooksAround) {
    Pictures({"IMAGE_WALL", "IMAGE_LAMP"});
    WriteScene("Room", R"(<ImageAnim id="wall" image="IMAGE_WALL" pos="640 384" size="1280 768" layer="31"/>
                          <Custom id="knob" pos="10 20"/>
                          <SomethingNew id="lamp" image="IMAGE_LAMP" pos="100,5 200" size="30 40" layer="3"/>)");
    HookedScene &scene = Load("Room");
    EXPECT_EQ(scene.mLog, (std::vector<std::string>{"create wall (described)", "created wall as wall",
                                                    "create knob (described)", "created knob as knob",
                                                    "create lamp (described)", "created lamp as lamp", "post load",
                                                    "loaded knob OnSceneOrCloseUpLoaded", "init"}));
    // Loading also sets the global scene prefix to the description's key.
    EXPECT_EQ(Vesk::GetScenePrefix(), L"Room");

    struct Case {
        const char *id;
        float x, y, width, height;
        int layer;
        bool sprite;
    };
    const Case cases[] = {{"wall", 640, 384, 1280, 768, 31, true},
                          {"knob", 10, 20, 50, 50, 0, false},  // the scene's own object keeps its own size
                          {"lamp", 100.5f, 200, 30, 40, 3, true}};
    // Created objects come back in file order, which the index-wise comparison with cases relies
    // on.
    std::vector<BaseGameObj *> created(scene.GetCreatedObjects().begin(), scene.GetCreatedObjects().end());
    ASSERT_EQ(created.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.id);
        BaseGameObj *obj = scene.FindObject(c.id);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj, created[i]);
        EXPECT_EQ(scene.GetObjectName(obj), c.id);
        EXPECT_EQ(obj->GetName(), c.id);
        // No element sets a mouse layer, so each object keeps 0.
        EXPECT_EQ(obj->GetMouseLayer(), 0);
        EXPECT_EQ(scene.GetAnimSprite(c.id) != nullptr, c.sprite);
        if (!c.sprite)
            continue;
        EXPECT_FLOAT_EQ(obj->GetX(), c.x);
        EXPECT_FLOAT_EQ(obj->GetY(), c.y);
        EXPECT_FLOAT_EQ(obj->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(obj->GetHeight(), c.height);
        EXPECT_EQ(obj->GetLayer(), c.layer);
    }
    bool found = false;
    EXPECT_EQ(scene.GetObjectDesc("lamp", found).mType, "SomethingNew");
    EXPECT_TRUE(found);
    // A missing identifier clears found and returns a default description: empty id and opaque
    // black colour.
    const ObjectDesc none = scene.GetObjectDesc("chair", found);
    EXPECT_FALSE(found);
    EXPECT_EQ(none.mId, "");
    EXPECT_EQ(none.mColor, Vesk::Color(0, 0, 0, 255));
    // A successful load raises no message box.
    EXPECT_FALSE(Logged("MessageBox"));
}

TEST_F(XmlSceneTest, ALaterElementWithTheSameIdentifierWinsTheLookups) {
    Pictures({"IMAGE_A", "IMAGE_B"});
    WriteScene("Twice", R"(<ImageAnim id="twin" image="IMAGE_A"/><ImageAnim id="twin" image="IMAGE_B"/>)");
    HookedScene &scene = Load("Twice");
    std::vector<BaseGameObj *> created(scene.GetCreatedObjects().begin(), scene.GetCreatedObjects().end());
    ASSERT_EQ(created.size(), 2u);
    // One tick runs before the render layer is read.
    mDriver.Ticks(1);
    // Lookup by name returns the later object; reverse lookup still names the earlier one "twin",
    // and both stay in the scene.
    EXPECT_EQ(scene.FindObject("twin"), created[1]);
    EXPECT_EQ(scene.GetObjectName(created[0]), "twin");
    // Neither element sets a layer, so both land in layer 0.
    EXPECT_EQ(scene.GetRenderLayer(0).size(), 2u);  // both are drawn
}

TEST_F(XmlSceneTest, AMissingDescriptionIsReportedAndLeavesAnEmptySceneThatStillInitialises) {
    HookedScene &scene = Load("Nowhere");
    // With no file, only the two scene hooks run: no create or loaded lines.
    EXPECT_EQ(scene.mLog, (std::vector<std::string>{"post load", "init"}));
    EXPECT_TRUE(scene.GetCreatedObjects().empty());
    EXPECT_TRUE(Logged("MessageBox: Error: can't open \"Nowhere\" scene file"));
}

TEST_F(XmlSceneTest, AMissingNameGivesNullAndOneLogLinePerName) {
    Pictures({"IMAGE_A"});
    WriteScene("Room", R"(<ImageAnim id="chest" image="IMAGE_A"/>)");
    HookedScene &scene = Load("Room");
    EXPECT_EQ(scene.FindObject("door"), nullptr);
    // The second miss on "door" adds no log line; the count below expects exactly one.
    EXPECT_EQ(scene.FindObject("door"), nullptr);
    EXPECT_EQ(scene.GetVertexAnim("door"), nullptr);
    EXPECT_EQ(scene.GetParticles("smoke"), nullptr);
    // A lookup of the wrong kind returns null without logging, as the last check confirms.
    EXPECT_EQ(scene.GetVertexAnim("chest"), nullptr);  // there, but not a vertex animation
    const auto lines = mDriver.Game().LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &line) {
                                return line.find("scene \"Room\" has no object \"door\"") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(Logged("scene \"Room\" has no object \"smoke\""));
    EXPECT_FALSE(Logged("has no object \"chest\""));
}

TEST_F(XmlSceneTest, AShadowIsTheObjectOfTheSameStemWithKindS) {
    Pictures({"IMAGE_A"});
    WriteScene("HO", R"(<ImageAnim id="HO_ring_o" image="IMAGE_A"/><ImageAnim id="HO_ring_s" image="IMAGE_A"/>
                        <ImageAnim id="HO_cup_o" image="IMAGE_A"/><ImageAnim id="HO_cup_s_s" image="IMAGE_A"/>)");
    HookedScene &scene = Load("HO");
    struct Case {
        const char *name;
        const char *shadow;  // null: none
    };
    // The cases show the partner is the name's stem plus "_s". HO_ring_o and HO_ring both give
    // HO_ring_s, a shadow has no shadow, and HO_cup_o gets none because HO_cup_s is absent;
    // HO_cup_s_s does not stand in for it. Unknown names give null.
    const Case cases[] = {{"HO_ring_o", "HO_ring_s"}, {"HO_ring", "HO_ring_s"}, {"HO_ring_s", nullptr},
                          {"HO_cup_o", nullptr},      {"HO_cup_s", nullptr},   {"HO_vase_o", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BaseGameObj *shadow = scene.GetShadowObject(c.name);
        EXPECT_EQ(shadow, c.shadow ? scene.FindObject(c.shadow) : nullptr);
    }
    EXPECT_EQ(scene.GetShadowOf(scene.FindObject("HO_ring_o")), scene.FindObject("HO_ring_s"));
    // A null object has no shadow.
    EXPECT_EQ(scene.GetShadowOf(nullptr), nullptr);
    EXPECT_FALSE(Logged("has no object"));  // a partner is looked for, not required
}

TEST_F(XmlSceneTest, TheViewIsTheDesignAreaAroundItsCentre) {
    HookedScene &scene = mDriver.Run<HookedScene>(SceneDriver::kAlone);
    // A width of 1024 around centre 640 spans x from 128 to 1152 of the 1280-wide design area used
    // by the first test's wall.
    EXPECT_FLOAT_EQ(scene.GetViewWidth(), 1024);  // not wide-screen
    EXPECT_FLOAT_EQ(scene.GetViewHeight(), 768);
    EXPECT_FLOAT_EQ(scene.GetViewCenterX(), 640);
    EXPECT_FLOAT_EQ(scene.GetViewCenterY(), 384);
}

TEST_F(XmlSceneTest, NameFieldsAndDisplayTexts) {
    // Display texts come from the services' string table: first the whole name, then prefix +
    // "_OBJECT_GROUP_" + kind.
    mServices.mStrings = {{L"CH1-Circus-HO_ring_o", L"Ring"},
                          {L"CH1-Jewelry-WorkshopHO_OBJECT_GROUP_1", L"Rings"},
                          {L"Solo_OBJECT_GROUP_", L"Solo"}};
    struct Case {
        const char *name;
        const char *stem, *kind, *prefix;
        const wchar_t *text;
    };
    // E.g. "CH1-Jewelry-WorkshopHO_ring1_1_o" has prefix "CH1-Jewelry-WorkshopHO" and kind "1", so
    // it finds "...WorkshopHO_OBJECT_GROUP_1" = "Rings". "CH2-Bakery_tablet_12" needs
    // "CH2-Bakery_OBJECT_GROUP_12", which is absent, so its text is empty.
    const Case cases[] = {
        {"CH1-Circus-HO_ring_o", "CH1-Circus-HO_ring", "o", "CH1-Circus-HO", L"Ring"},
        {"CH1-Jewelry-WorkshopHO_ring1_1_o", "CH1-Jewelry-WorkshopHO_ring1", "1", "CH1-Jewelry-WorkshopHO", L"Rings"},
        {"CH1-Jewelry-WorkshopHO_ring2_1_o", "CH1-Jewelry-WorkshopHO_ring2", "1", "CH1-Jewelry-WorkshopHO", L"Rings"},
        {"CH2-Bakery_tablet_12", "CH2-Bakery_tablet", "12", "CH2-Bakery", L""},
        {"HO_ring_s", "HO_ring", "s", "HO", L""},
        {"Solo_x", "Solo_x", "", "Solo", L"Solo"},  // one "_": the empty kind counts as a group
        {"plain", "plain", "", "plain", L""},
        {"a__b", "a_", "b", "a", L""},
        {"", "", "", "", L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vesk::XmlScene::GetNameStem(c.name), c.stem);
        EXPECT_EQ(Vesk::XmlScene::GetNameKind(c.name), c.kind);
        // The prefix is the text before the first "_", or the whole name when there is none.
        EXPECT_EQ(Vesk::GetNamePrefix(c.name), c.prefix);
        EXPECT_EQ(Vesk::XmlScene::GetObjectDisplayText(c.name), c.text);
    }
    // The empty string counts as all digits, which lets the empty kind of "Solo_x" reach the group
    // text "Solo".
    EXPECT_TRUE(Vesk::IsAllDigits(""));
    EXPECT_TRUE(Vesk::IsAllDigits("012"));
    EXPECT_FALSE(Vesk::IsAllDigits("1a"));
}

}  // namespace XmlSceneTests
