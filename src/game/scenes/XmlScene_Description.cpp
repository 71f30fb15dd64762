// The scene description's reading: a file's records as object descriptions, each attribute with its default.
#include "game/scenes/XmlScene.h"

#include <tinyxml2.h>

#include <climits>
#include <cstdlib>

#include "core/Numbers.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "objects/ErrorBox.h"

namespace Vesk {

namespace {

const char *Attr(const tinyxml2::XMLElement *element, const char *name) { return element->Attribute(name); }

void ReadString(const tinyxml2::XMLElement *element, const char *name, std::string &out, const char *fallback) {
    const char *text = Attr(element, name);
    out = text ? text : fallback;
}

void ReadFlag(const tinyxml2::XMLElement *element, const char *name, bool &out) {
    out = Attr(element, name) != nullptr;
}

// "%d": leading blanks, a sign and digits, whatever follows ignored; a value beyond int is clamped.
bool ParseCInt(const char *text, const char *&end, int &out) {
    char *stop = nullptr;
    const long value = std::strtol(text, &stop, 10);
    end = stop;
    if (stop == text)
        return false;
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
    return true;
}

void ReadInt(const tinyxml2::XMLElement *element, const char *name, int &out, int fallback) {
    out = fallback;
    const char *text = Attr(element, name);
    const char *end = nullptr;
    int value = 0;
    if (text && ParseCInt(text, end, value))
        out = value;
}

void ReadFloat(const tinyxml2::XMLElement *element, const char *name, float &out, float fallback) {
    out = fallback;
    const char *text = Attr(element, name);
    if (!text)
        return;
    char *stop = nullptr;
    const double value = std::strtod(text, &stop);
    if (stop != text)
        out = NarrowToFloat(value);
}

void ReadColor(const tinyxml2::XMLElement *element, const char *name, Color &out) {
    out = Color(0, 0, 0, 255);
    const char *text = Attr(element, name);
    if (!text)
        return;
    int rgb[3];
    for (int &channel : rgb)
        if (!ParseCInt(text, text, channel))
            return;
    out = Color(rgb[0], rgb[1], rgb[2], 255);
}

void ReadTextAlign(const tinyxml2::XMLElement *element, ObjectDesc &desc) {
    desc.mTextAlign = ObjectDesc::kAlignCenter;
    const char *text = Attr(element, "textAlign");
    if (!text)
        return;
    const std::string align = text;
    if (align == "left")
        desc.mTextAlign = ObjectDesc::kAlignLeft;
    else if (align == "right")
        desc.mTextAlign = ObjectDesc::kAlignRight;
    else if (align != "center")
        ShowSceneMessage(L"Error Xml scene text parser",
                         WidenString(FormatString("unknown text align %s by object %s", text, desc.mId.c_str())));
}

// The attribute that names an object's resource, and the resource when the attribute is absent.
struct ResourceAttribute {
    const char *mName;
    const char *mUnknown;
};

ResourceAttribute ResourceAttributeOf(const std::string &type) {
    if (type == "VertexAnimObj" || type == "VertexAnimObjLm")
        return {"animName", "UNKNOWN_ANIM"};
    if (type == "MovieObj")
        return {"movieName", "UNKNOWN_MOVIE"};
    if (type == "EmitterParticleObj")
        return {"ptcName", "UNKNOWN_PARTICLE"};
    return {"image", "UNKNOWN_IMAGE"};
}

}  // namespace

void XmlScene::ReadSceneText(const std::string &text, const std::string &name, std::list<ObjectDesc> &out) {
    tinyxml2::XMLDocument document;
    // A damaged description yields what the parser kept, which may be nothing.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        KitLog::write("XmlScene: %s: %s", name.c_str(), document.ErrorStr());
    const tinyxml2::XMLElement *root = document.FirstChildElement("SceneContent");
    if (!root)
        return;
    for (const tinyxml2::XMLElement *element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        ObjectDesc desc;
        ReadObjectDesc(element, desc);
        out.push_back(desc);
    }
}

// Two decimals separated by a space, each read with "," as the decimal point; no space keeps the default.
void XmlScene::ReadPoint(const tinyxml2::XMLElement *element, const char *name, float &x, float &y) {
    x = y = 0;
    const char *text = Attr(element, name);
    if (!text)
        return;
    const std::string value = text;
    const size_t space = value.find(' ');
    if (space == std::string::npos)
        return;
    StringToFloat(WidenString(value.substr(0, space)), x);
    StringToFloat(WidenString(value.substr(space + 1)), y);
}

void XmlScene::ReadObjectDesc(const tinyxml2::XMLElement *element, ObjectDesc &desc) {
    desc.mType = element->Name();
    ReadString(element, "id", desc.mId, "UNKNOWN_ID");
    const ResourceAttribute resource = ResourceAttributeOf(desc.mType);
    ReadString(element, resource.mName, desc.mResource, resource.mUnknown);
    ReadPoint(element, "pos", desc.mX, desc.mY);
    ReadPoint(element, "size", desc.mWidth, desc.mHeight);
    ReadInt(element, "layer", desc.mLayer, 0);
    ReadFlag(element, "forcedBlockMouse", desc.mForcedBlockMouse);
    ReadString(element, "poly", desc.mPoly, "");
    ReadPoint(element, "glintPoint", desc.mGlintX, desc.mGlintY);
    ReadFlag(element, "zoom", desc.mZoom);
    ReadFlag(element, "take", desc.mTake);
    ReadFlag(element, "goto", desc.mGoto);
    ReadFlag(element, "talk", desc.mTalk);
    ReadFlag(element, "hidden", desc.mHidden);
    ReadFlag(element, "noframe", desc.mNoframe);
    ReadInt(element, "teleportDirection", desc.mTeleportDirection, 2);
    ReadString(element, "sceneId", desc.mSceneId, "UNKNOWN_SCENE_ID");
    ReadString(element, "closeUpId", desc.mCloseUpId, "UNKNOWN_CLOSEUP_ID");
    ReadFlag(element, "transitToSceneActivator", desc.mTransitToSceneActivator);
    ReadFlag(element, "additiveMode", desc.mAdditiveMode);
    ReadString(element, "lmType", desc.mLmType, "lm2");
    ReadInt(element, "baseAlpha", desc.mBaseAlpha, 250);
    ReadInt(element, "flickedAlpha", desc.mFlickedAlpha, 20);
    ReadFloat(element, "time", desc.mTime, 1.3f);
    ReadFloat(element, "tickTime", desc.mTickTime, 0.5f);
    ReadFlag(element, "logic", desc.mLogic);
    ReadFlag(element, "locked", desc.mLocked);
    ReadFlag(element, "closeupNoBlockMouse", desc.mCloseupNoBlockMouse);
    ReadString(element, "frameType", desc.mFrameType, "square");
    ReadFlag(element, "hoIsInContainer", desc.mHoIsInContainer);
    ReadFlag(element, "isIndoorScene", desc.mIsIndoorScene);
    ReadFlag(element, "playAlways", desc.mPlayAlways);
    ReadString(element, "playType", desc.mPlayType, "none");
    ReadFlag(element, "looped", desc.mLooped);
    ReadFlag(element, "changeDefaultPos", desc.mChangeDefaultPos);
    ReadFloat(element, "minAlpha1", desc.mMinAlpha1, 20);
    ReadFloat(element, "maxAlpha1", desc.mMaxAlpha1, 250);
    ReadFloat(element, "minAlpha2", desc.mMinAlpha2, 20);
    ReadFloat(element, "maxAlpha2", desc.mMaxAlpha2, 250);
    ReadFloat(element, "minTime", desc.mMinTime, 1.3f);
    ReadFloat(element, "maxTime", desc.mMaxTime, 0.5f);
    ReadString(element, "textID", desc.mTextID, "");
    ReadString(element, "fontID", desc.mFontID, "FONT_DEFAULT");
    ReadString(element, "locFontID_jp", desc.mLocFontID_jp, "FONT_DEFAULT");
    ReadFloat(element, "rotateAngle", desc.mRotateAngle, 0);
    ReadFloat(element, "fontSize", desc.mFontSize, 16);
    ReadFloat(element, "kerning", desc.mKerning, 1);
    ReadFloat(element, "ySpacing", desc.mYSpacing, 1);
    ReadColor(element, "color", desc.mColor);
    ReadTextAlign(element, desc);
    ReadFloat(element, "scaling", desc.mScaling, -1);
    ReadFloat(element, "timeJump", desc.mTimeJump, 0);
    ReadString(element, "imageParamXml", desc.mImageParamXml, "UNKNOWN_IMAGE_PARAM_XML");
    ReadString(element, "animation", desc.mAnimation, "UNKNOWN_ANIMATION");
    ReadInt(element, "fps", desc.mFps, -1);
}

}  // namespace Vesk
