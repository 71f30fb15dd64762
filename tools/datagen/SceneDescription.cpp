/*
 * Reads a SceneContent XML text into a list of its child elements' attributes and keeps the parsed
 * document so that Fill can add missing placement and size to both. Read must succeed before Fill.
 * Fill walks the document's child elements again and indexes the object list in step with them, so
 * both must hold the same elements in the same order. GetText prints the document with any
 * attributes Fill added.
 */
#include "SceneDescription.h"

#include <tinyxml2.h>


#include "core/Numbers.h"
#include "core/Strings.h"

namespace Vesk {

namespace {

// An absent attribute comes back as an empty string, so the object's string fields are never built
// from a null pointer.
const char *Attribute(const tinyxml2::XMLElement *element, const char *name) {
    const char *value = element->Attribute(name);
    return value ? value : "";
}

// Two numbers separated by a space, a comma serving as decimal point, as the game reads "pos" and "size".
bool ReadPair(const char *text, float &a, float &b) {
    const std::string value = text ? text : "";
    const size_t space = value.find(' ');
    // False only when there is no space; a and b are then left as they were, so the caller can
    // tell a missing pair from a present one.
    if (space == std::string::npos)
        return false;
    StringToFloat(WidenString(value.substr(0, space)), a);
    StringToFloat(WidenString(value.substr(space + 1)), b);
    return true;
}

tinyxml2::XMLElement *Root(tinyxml2::XMLDocument &document) { return document.FirstChildElement("SceneContent"); }

}  // namespace

SceneDescription::SceneDescription() : mDocument(std::make_unique<tinyxml2::XMLDocument>()) {}

SceneDescription::~SceneDescription() = default;

bool SceneDescription::Read(const std::string &text, std::string &error) {
    // Cleared first, so a failed read leaves no objects from an earlier call.
    mObjects.clear();
    if (mDocument->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = mDocument->ErrorStr();
        return false;
    }
    if (!Root(*mDocument)) {
        error = "no SceneContent";
        return false;
    }
    for (tinyxml2::XMLElement *element = Root(*mDocument)->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        Object object;
        object.mType = element->Name();
        object.mId = Attribute(element, "id");
        object.mImage = Attribute(element, "image");
        object.mAnimName = Attribute(element, "animName");
        object.mMovieName = Attribute(element, "movieName");
        object.mPtcName = Attribute(element, "ptcName");
        object.mAdditive = element->IntAttribute("additiveMode", 0) != 0;
        ReadPair(element->Attribute("pos"), object.mX, object.mY);
        ReadPair(element->Attribute("size"), object.mWidth, object.mHeight);
        mObjects.push_back(object);
    }
    return true;
}

void SceneDescription::Fill(const std::function<bool(const std::string &image, int &width, int &height)> &sizeOf) {
    // With a pitch of 128 the design area holds 8 columns and 6 rows, 48 cells in all.
    const int columns = kDesignWidth / kGridPitch, rows = kDesignHeight / kGridPitch;
    int next = 0;
    size_t index = 0;
    for (tinyxml2::XMLElement *element = Root(*mDocument)->FirstChildElement(); element;
         element = element->NextSiblingElement(), ++index) {
        Object &object = mObjects[index];
        float x, y;
        if (!ReadPair(element->Attribute("pos"), x, y)) {
            // Only objects lacking a pos advance the counter, which wraps after 48. The tenth such
            // object gets cell 9: x = 128 + 64 + 1 * 128 = 320, y = 64 + 1 * 128 = 192, the centre
            // of its cell.
            const int cell = next++ % (columns * rows);
            object.mX = float(kDesignLeft + kGridPitch / 2 + cell % columns * kGridPitch);
            object.mY = float(kGridPitch / 2 + cell / columns * kGridPitch);
            element->SetAttribute("pos", FormatString("%g %g", object.mX, object.mY).c_str());
        }
        if (!ReadPair(element->Attribute("size"), x, y)) {
            int width = kDefaultSize, height = kDefaultSize;
            if (object.mImage.empty() || !sizeOf(object.mImage, width, height))
                width = height = kDefaultSize;
            object.mWidth = float(width);
            object.mHeight = float(height);
            element->SetAttribute("size", FormatString("%d %d", width, height).c_str());
        }
    }
}

std::string SceneDescription::GetText() const {
    tinyxml2::XMLPrinter printer;
    mDocument->Print(&printer);
    return printer.CStr();
}

}  // namespace Vesk
