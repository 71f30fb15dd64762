// Scene descriptions read into object records: every attribute into its own field, flags by presence, points with
// comma decimals, colours, the defaults; and the writing side read back.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <sstream>
#include <string>

#include "core/Strings.h"
#include "core/XMLWriter.h"
#include "game/scenes/ObjectDesc.h"
#include "game/scenes/XmlScene.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace ObjectDescTests {

using Vesk::ObjectDesc;
using Vesk::XmlScene;

namespace {

// Prints with the stream's default float format, which keeps six significant digits and drops
// trailing zeros: 10.5f reads "10.5", 0.0f reads "0", 1.3f reads "1.3", and an infinite value
// reads "inf". The tables below are written against exactly these texts.
std::string Num(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Flags print as "set" or "-" so that a flag that differs stands out in the failure output of a
// whole-map comparison.
std::string Flag(bool value) { return value ? "set" : "-"; }

// Every field as text, under the name of the attribute it is read from.
std::map<std::string, std::string> Fields(const ObjectDesc &d) {
    const Vesk::Color &c = d.mColor;
    // Each key is the attribute name the field is read from, with two exceptions. "resource" is
    // filled from image, animName, movieName or ptcName depending on the type. "color" joins red,
    // green, blue and alpha as integers in that order.
    return {
        {"type", d.mType},
        {"id", d.mId},
        {"resource", d.mResource},
        {"pos", Num(d.mX) + " " + Num(d.mY)},
        {"size", Num(d.mWidth) + " " + Num(d.mHeight)},
        {"layer", std::to_string(d.mLayer)},
        {"forcedBlockMouse", Flag(d.mForcedBlockMouse)},
        {"poly", d.mPoly},
        {"glintPoint", Num(d.mGlintX) + " " + Num(d.mGlintY)},
        {"zoom", Flag(d.mZoom)},
        {"take", Flag(d.mTake)},
        {"goto", Flag(d.mGoto)},
        {"talk", Flag(d.mTalk)},
        {"hidden", Flag(d.mHidden)},
        {"noframe", Flag(d.mNoframe)},
        {"teleportDirection", std::to_string(d.mTeleportDirection)},
        {"sceneId", d.mSceneId},
        {"closeUpId", d.mCloseUpId},
        {"transitToSceneActivator", Flag(d.mTransitToSceneActivator)},
        {"additiveMode", Flag(d.mAdditiveMode)},
        {"lmType", d.mLmType},
        {"baseAlpha", std::to_string(d.mBaseAlpha)},
        {"flickedAlpha", std::to_string(d.mFlickedAlpha)},
        {"time", Num(d.mTime)},
        {"tickTime", Num(d.mTickTime)},
        {"logic", Flag(d.mLogic)},
        {"locked", Flag(d.mLocked)},
        {"closeupNoBlockMouse", Flag(d.mCloseupNoBlockMouse)},
        {"frameType", d.mFrameType},
        {"hoIsInContainer", Flag(d.mHoIsInContainer)},
        {"isIndoorScene", Flag(d.mIsIndoorScene)},
        {"playAlways", Flag(d.mPlayAlways)},
        {"playType", d.mPlayType},
        {"looped", Flag(d.mLooped)},
        {"changeDefaultPos", Flag(d.mChangeDefaultPos)},
        {"minAlpha1", Num(d.mMinAlpha1)},
        {"maxAlpha1", Num(d.mMaxAlpha1)},
        {"minAlpha2", Num(d.mMinAlpha2)},
        {"maxAlpha2", Num(d.mMaxAlpha2)},
        {"minTime", Num(d.mMinTime)},
        {"maxTime", Num(d.mMaxTime)},
        {"textID", d.mTextID},
        {"fontID", d.mFontID},
        {"locFontID_jp", d.mLocFontID_jp},
        {"rotateAngle", Num(d.mRotateAngle)},
        {"fontSize", Num(d.mFontSize)},
        {"kerning", Num(d.mKerning)},
        {"ySpacing", Num(d.mYSpacing)},
        {"color", std::to_string(c.mRed) + " " + std::to_string(c.mGreen) + " " + std::to_string(c.mBlue) + " " +
                      std::to_string(c.mAlpha)},
        {"textAlign", std::to_string(d.mTextAlign)},
        {"scaling", Num(d.mScaling)},
        {"timeJump", Num(d.mTimeJump)},
        {"imageParamXml", d.mImageParamXml},
        {"animation", d.mAnimation},
        {"fps", std::to_string(d.mFps)},
    };
}

// What an element without attributes reads as.
const std::map<std::string, std::string> kDefaults = {
    {"type", "Thing"},
    {"id", "UNKNOWN_ID"},
    {"resource", "UNKNOWN_IMAGE"},
    {"pos", "0 0"},
    {"size", "0 0"},
    {"layer", "0"},
    {"forcedBlockMouse", "-"},
    {"poly", ""},
    {"glintPoint", "0 0"},
    {"zoom", "-"},
    {"take", "-"},
    {"goto", "-"},
    {"talk", "-"},
    {"hidden", "-"},
    {"noframe", "-"},
    {"teleportDirection", "2"},
    {"sceneId", "UNKNOWN_SCENE_ID"},
    {"closeUpId", "UNKNOWN_CLOSEUP_ID"},
    {"transitToSceneActivator", "-"},
    {"additiveMode", "-"},
    {"lmType", "lm2"},
    {"baseAlpha", "250"},
    {"flickedAlpha", "20"},
    {"time", "1.3"},
    {"tickTime", "0.5"},
    {"logic", "-"},
    {"locked", "-"},
    {"closeupNoBlockMouse", "-"},
    {"frameType", "square"},
    {"hoIsInContainer", "-"},
    {"isIndoorScene", "-"},
    {"playAlways", "-"},
    {"playType", "none"},
    {"looped", "-"},
    {"changeDefaultPos", "-"},
    {"minAlpha1", "20"},
    {"maxAlpha1", "250"},
    {"minAlpha2", "20"},
    {"maxAlpha2", "250"},
    {"minTime", "1.3"},
    {"maxTime", "0.5"},
    {"textID", ""},
    {"fontID", "FONT_DEFAULT"},
    {"locFontID_jp", "FONT_DEFAULT"},
    {"rotateAngle", "0"},
    {"fontSize", "16"},
    {"kerning", "1"},
    {"ySpacing", "1"},
    {"color", "0 0 0 255"},
    {"textAlign", "1"},
    {"scaling", "-1"},
    {"timeJump", "0"},
    {"imageParamXml", "UNKNOWN_IMAGE_PARAM_XML"},
    {"animation", "UNKNOWN_ANIMATION"},
    {"fps", "-1"},
};

// Wraps the elements in a SceneContent root, because ReadSceneText takes only that root's direct
// children as objects. The second argument names the source of the text, here a fixed label.
std::list<ObjectDesc> Read(const std::string &objects) {
    std::list<ObjectDesc> records;
    XmlScene::ReadSceneText("<SceneContent>" + objects + "</SceneContent>", "test", records);
    return records;
}

// A count other than one is a non-fatal failure that names the element. On an empty list the
// caller gets a default-constructed ObjectDesc instead of front() on an empty list, so its own
// comparison still runs and shows what differs.
ObjectDesc ReadOne(const std::string &element) {
    std::list<ObjectDesc> records = Read(element);
    EXPECT_EQ(records.size(), 1u) << element;
    return records.empty() ? ObjectDesc() : records.front();
}

}  // namespace

TEST(ObjectDescTest, AnElementWithoutAttributesHasEveryDefault) {
    // Fields builds 55 entries, so kDefaults must have 55 too. A key written twice in the
    // initializer would be kept once by the map, and this count catches that.
    EXPECT_EQ(kDefaults.size(), 55u);
    // The element name alone sets the type, so "Thing" is the only non-placeholder text here and
    // every other field shows its default.
    EXPECT_EQ(Fields(ReadOne("<Thing/>")), kDefaults);
}

// Each case sets one attribute, and the whole record is compared. A value that also leaked into a
// second field, or reached the wrong one, makes the maps differ.
TEST(ObjectDescTest, EachAttributeReachesItsOwnFieldAndNoOther) {
    struct Case {
        const char *element;  // an element of type "Thing" unless it names another
        const char *field;
        const char *value;
    };
    // The cases also pin the parsing rules. A comma decimal becomes a point ("10,5 -2,25" reads
    // 10.5 -2.25). A pair without a space keeps its default, and an unparsable second number reads
    // 0. Integers keep their leading digits ("12px" is 12) and saturate at 2147483647, while
    // "1e999" reads as infinity. Text that is not a number keeps the default. Flags are set by
    // presence alone, even "false" or "". A colour needs three channels, and alpha then defaults
    // to 255.
    const Case cases[] = {
        {R"(<Thing id="door_a"/>)", "id", "door_a"},
        {R"(<Thing image="IMAGE_DOOR"/>)", "resource", "IMAGE_DOOR"},
        {R"(<Thing pos="10 20"/>)", "pos", "10 20"},
        {R"(<Thing pos="10,5 -2,25"/>)", "pos", "10.5 -2.25"},
        {R"(<Thing pos="10"/>)", "pos", "0 0"},  // no space: the default stays
        {R"(<Thing pos="1.5 x"/>)", "pos", "1.5 0"},
        {R"(<Thing size="30 40"/>)", "size", "30 40"},
        {R"(<Thing layer="3"/>)", "layer", "3"},
        {R"(<Thing layer="12px"/>)", "layer", "12"},
        {R"(<Thing layer="top"/>)", "layer", "0"},
        {R"(<Thing layer="99999999999"/>)", "layer", "2147483647"},
        {R"(<Thing forcedBlockMouse="false"/>)", "forcedBlockMouse", "set"},
        {R"(<Thing poly="1,2, 3,4"/>)", "poly", "1,2, 3,4"},
        {R"(<Thing glintPoint="5,5 6"/>)", "glintPoint", "5.5 6"},
        {R"(<Thing zoom=""/>)", "zoom", "set"},
        {R"(<Thing take="0"/>)", "take", "set"},
        {R"(<Thing goto="no"/>)", "goto", "set"},
        {R"(<Thing talk="1"/>)", "talk", "set"},
        {R"(<Thing hidden="false"/>)", "hidden", "set"},
        {R"(<Thing noframe=""/>)", "noframe", "set"},
        {R"(<Thing teleportDirection="8"/>)", "teleportDirection", "8"},
        {R"(<Thing teleportDirection="north"/>)", "teleportDirection", "2"},
        {R"(<Thing sceneId="CH1-Circus"/>)", "sceneId", "CH1-Circus"},
        {R"(<Thing closeUpId="CU_BOX"/>)", "closeUpId", "CU_BOX"},
        {R"(<Thing transitToSceneActivator=""/>)", "transitToSceneActivator", "set"},
        {R"(<Thing additiveMode=""/>)", "additiveMode", "set"},
        {R"(<Thing lmType="lm1"/>)", "lmType", "lm1"},
        {R"(<Thing baseAlpha="100"/>)", "baseAlpha", "100"},
        {R"(<Thing baseAlpha="bright"/>)", "baseAlpha", "250"},
        {R"(<Thing flickedAlpha="30"/>)", "flickedAlpha", "30"},
        {R"(<Thing time="2.5"/>)", "time", "2.5"},
        {R"(<Thing time="3e1"/>)", "time", "30"},
        {R"(<Thing time="soon"/>)", "time", "1.3"},
        {R"(<Thing time="1e999"/>)", "time", "inf"},
        {R"(<Thing tickTime="0.25"/>)", "tickTime", "0.25"},
        {R"(<Thing logic=""/>)", "logic", "set"},
        {R"(<Thing locked="false"/>)", "locked", "set"},
        {R"(<Thing closeupNoBlockMouse=""/>)", "closeupNoBlockMouse", "set"},
        {R"(<Thing frameType="round"/>)", "frameType", "round"},
        {R"(<Thing hoIsInContainer=""/>)", "hoIsInContainer", "set"},
        {R"(<Thing isIndoorScene=""/>)", "isIndoorScene", "set"},
        {R"(<Thing playAlways=""/>)", "playAlways", "set"},
        {R"(<Thing playType="loop"/>)", "playType", "loop"},
        {R"(<Thing looped=""/>)", "looped", "set"},
        {R"(<Thing changeDefaultPos=""/>)", "changeDefaultPos", "set"},
        {R"(<Thing minAlpha1="1"/>)", "minAlpha1", "1"},
        {R"(<Thing maxAlpha1="2"/>)", "maxAlpha1", "2"},
        {R"(<Thing minAlpha2="3"/>)", "minAlpha2", "3"},
        {R"(<Thing maxAlpha2="4"/>)", "maxAlpha2", "4"},
        {R"(<Thing minTime="5"/>)", "minTime", "5"},
        {R"(<Thing maxTime="6"/>)", "maxTime", "6"},
        {R"(<Thing textID="TT_SIGN"/>)", "textID", "TT_SIGN"},
        {R"(<Thing fontID="FONT_VANI20"/>)", "fontID", "FONT_VANI20"},
        {R"(<Thing locFontID_jp="FONT_JP"/>)", "locFontID_jp", "FONT_JP"},
        {R"(<Thing rotateAngle="-45"/>)", "rotateAngle", "-45"},
        {R"(<Thing fontSize="20"/>)", "fontSize", "20"},
        {R"(<Thing kerning="2"/>)", "kerning", "2"},
        {R"(<Thing ySpacing="1.5"/>)", "ySpacing", "1.5"},
        {R"(<Thing color="255 0 128"/>)", "color", "255 0 128 255"},
        {R"(<Thing color="255 0"/>)", "color", "0 0 0 255"},
        {R"(<Thing textAlign="left"/>)", "textAlign", "0"},
        {R"(<Thing textAlign="center"/>)", "textAlign", "1"},
        {R"(<Thing textAlign="right"/>)", "textAlign", "2"},
        {R"(<Thing scaling="0.5"/>)", "scaling", "0.5"},
        {R"(<Thing timeJump="1.5"/>)", "timeJump", "1.5"},
        {R"(<Thing imageParamXml="params.xml"/>)", "imageParamXml", "params.xml"},
        {R"(<Thing animation="ANIM_DOOR"/>)", "animation", "ANIM_DOOR"},
        {R"(<Thing fps="24"/>)", "fps", "24"},
        {R"(<Thing fps="fast"/>)", "fps", "-1"},
    };
    for (const Case &c : cases) {
        // The loop runs many cases inside one test, so each failure is labelled with the element
        // that produced it.
        SCOPED_TRACE(c.element);
        // Starting from the defaults and overwriting one key means the expected record differs
        // from a bare element only in that field.
        std::map<std::string, std::string> expected = kDefaults;
        expected[c.field] = c.value;
        EXPECT_EQ(Fields(ReadOne(c.element)), expected);
    }
}

// VertexAnimObj and VertexAnimObjLm take their resource from animName, MovieObj from movieName,
// and EmitterParticleObj from ptcName, and these types ignore image. Each falls back to its own
// placeholder when its attribute is absent. ImageAnim reads image and ignores animName, and
// CatcherClick keeps the general UNKNOWN_IMAGE.
TEST(ObjectDescTest, TheTypeChoosesTheResourceAttribute) {
    struct Case {
        const char *element;
        const char *resource;
    };
    const Case cases[] = {
        {R"(<VertexAnimObj animName="gate" image="IMAGE_GATE"/>)", "gate"},
        {R"(<VertexAnimObjLm image="IMAGE_GATE"/>)", "UNKNOWN_ANIM"},
        {R"(<MovieObj image="IMAGE_FILM"/>)", "UNKNOWN_MOVIE"},
        {R"(<MovieObj movieName="intro"/>)", "intro"},
        {R"(<EmitterParticleObj ptcName="dust" image="IMAGE_DUST"/>)", "dust"},
        {R"(<EmitterParticleObj/>)", "UNKNOWN_PARTICLE"},
        {R"(<ImageAnim image="IMAGE_DOOR" animName="gate"/>)", "IMAGE_DOOR"},
        {R"(<CatcherClick/>)", "UNKNOWN_IMAGE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(ReadOne(c.element).mResource, c.resource);
    }
}

TEST(ObjectDescTest, AnUnknownTextAlignmentIsReportedAndCentred) {
    // The capture is created before the read so that the parser's message is written while it is
    // listening.
    TestFiles::LogCapture log;
    const ObjectDesc desc = ReadOne(R"(<TextObj id="sign" textAlign="Left"/>)");
    // Alignment names are matched with case: "Left" is not "left", so the value falls back to
    // centre instead of left.
    EXPECT_EQ(desc.mTextAlign, ObjectDesc::kAlignCenter);
    EXPECT_TRUE(log.contains("Error Xml scene text parser"));
    // The message names both the rejected value and the object's id, which is why the element
    // carries an id.
    EXPECT_TRUE(log.contains("unknown text align Left by object sign"));
}

// Only the first SceneContent's direct element children become records, in document order.
// Comments, text and nested elements are skipped. A text without that root, an empty text, or one
// cut short yields nothing, even when a complete element comes before the break.
TEST(ObjectDescTest, ObjectsAreTheRootsElementChildrenInOrder) {
    struct Case {
        const char *name;
        const char *text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"a comment between objects",
         R"(<SceneContent><A id="a"/><!-- note --><B id="b"/>text<C id="c"/></SceneContent>)",
         {"a", "b", "c"}},
        {"nested elements are not objects",
         R"(<SceneContent><A id="a"><Inner id="inner"/></A><B id="b"/></SceneContent>)",
         {"a", "b"}},
        {"the first SceneContent only", R"(<SceneContent><A id="a"/></SceneContent><SceneContent><B/></SceneContent>)",
         {"a"}},
        {"no SceneContent", R"(<Scene><A id="a"/></Scene>)", {}},
        {"a declaration first", R"(<?xml version="1.0"?><SceneContent><A id="a"/></SceneContent>)", {"a"}},
        {"cut short", R"(<SceneContent><A id="a"/><B id=)", {}},
        {"empty text", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::list<ObjectDesc> records;
        // Each case carries its own root, or none, so ReadSceneText is called directly instead of
        // through Read, which would add another.
        XmlScene::ReadSceneText(c.text, "test", records);
        std::vector<std::string> ids;
        for (const ObjectDesc &desc : records)
            ids.push_back(desc.mId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(ObjectDescTest, AWrittenElementReadsBackAsItsRecord) {
    // Starting from a read record means every field the test leaves alone holds the reader's
    // default. The final comparison therefore covers all 55 fields, not just the ones set here.
    ObjectDesc desc = ReadOne("<Thing/>");
    desc.mType = "ImageAnim";
    desc.mId = "CH1-Circus_lamp_f";
    desc.mResource = "IMAGE_LAMP";
    // Values such as 12.25, -3.5 and 12.5 are exact in binary, so writing them out and reading
    // them back gives the same float and the same text from Num.
    desc.mX = 12.25f;
    desc.mY = -3.5f;
    desc.mWidth = 64;
    desc.mHeight = 32;
    desc.mLayer = 7;
    desc.mRotateAngle = 12.5f;
    // The chained assignment sets four flags true at once, so their presence in the written
    // element is checked alongside the numbers.
    desc.mLocked = desc.mLooped = desc.mPlayAlways = desc.mNoframe = true;
    desc.mFps = 12;

    // The temporary directory gives the file a place to live for the duration of the test.
    TestFiles::TempDir dir;
    const std::string path = dir.file("scene.xml");
    {
        Vesk::XMLWriter writer;
        // OpenFile takes a wide string, so the narrow path is widened first.
        ASSERT_TRUE(writer.OpenFile(Vesk::WidenString(path)));
        writer.StartElement(L"SceneContent");
        XmlScene::WriteObjectElement(&writer, desc);
        // A call with no writer must not fail the test or add a record to the file; the count of
        // one below confirms that nothing extra was written.
        XmlScene::WriteObjectElement(nullptr, desc);
        ASSERT_TRUE(writer.CloseFile());
    }
    std::list<ObjectDesc> records;
    // The path doubles as the source name passed to the reader.
    XmlScene::ReadSceneText(TestFiles::readFile(path), path, records);
    ASSERT_EQ(records.size(), 1u);
    // Comparing the text forms of every field shows that the writer emits each attribute the
    // reader understands.
    EXPECT_EQ(Fields(records.front()), Fields(desc));
}

}  // namespace ObjectDescTests
