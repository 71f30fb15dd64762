/*
 * Reads atlas cells from an XML description or from its binary form, and sends every cell through
 * AddCell, which checks it and appends it to the caller's vector. Parse picks the form: binary
 * opens the ".btl" beside the path through BTLParser and walks its records, and text loads the
 * resource and hands it to ParseXml, which walks the Cell elements under the Atlas root. Parse
 * only appends and never clears `out`.
 */
#include "media/AtlasParser.h"

#include <tuple>

#include <tinyxml2.h>

#include "core/Numbers.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "media/BTLParser.h"

namespace Vesk {

bool gBinaryAtlasDescriptions = false;

namespace {

// Attribute ids of the binary records; ReadBinaryCells looks each one up by this number.
enum BinaryAttribute { kId = 0, kPosition = 1, kSize = 2, kCollisionImage = 3, kPoly = 4 };

// "12 34": two numbers split at the first space. Anything else leaves the pair as it was.
void ReadPair(const char *text, float &first, float &second) {
    if (!text)
        return;
    const std::wstring value = WidenString(text);
    const size_t space = value.find(L' ');
    if (space == std::wstring::npos)
        return;
    StringToFloat(value.substr(0, space), first);
    StringToFloat(value.substr(space + 1), second);
}

std::wstring AttributeOf(const tinyxml2::XMLElement &element, const char *name, const std::wstring &fallback) {
    const char *value = element.Attribute(name);
    return value ? WidenString(value) : fallback;
}

// Accepts 0 through kMaxAtlasSide inclusive; a NaN fails both comparisons, so it is rejected too.
bool InPicture(float value) { return value >= 0 && value <= AtlasParser::kMaxAtlasSide; }

// The binary form lies beside the XML under the same name.
std::wstring BinaryPath(const std::wstring &path) {
    const size_t dot = path.rfind(L'.');
    const size_t separator = path.find_last_of(L"\\/");
    // Only a dot after the last slash or backslash counts as an extension: "a.b/atlas.xml" and
    // "a.b/atlas" both give "a.b/atlas.btl".
    const bool hasExtension = dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator);
    return (hasExtension ? path.substr(0, dot) : path) + L".btl";
}

}  // namespace

bool AtlasParser::Parse(std::wstring path, std::vector<AtlasCellInfo> &out, bool binary) {
    if (binary) {
        const std::wstring binaryPath = BinaryPath(path);
        BTLParser parser;
        if (!parser.OpenFile(NarrowString(binaryPath))) {
            ShowCantOpen(binaryPath);
            return false;
        }
        // Once opened, the binary form counts as read, even if it yields no records.
        ReadBinaryCells(parser, binaryPath, out);
        return true;
    }
    std::string text;
    if (!KitResource::loadResource(NarrowString(path), text)) {
        ShowCantOpen(path);
        return false;
    }
    return ParseXml(text, path, out);
}

bool AtlasParser::ParseXml(const std::string &text, const std::wstring &path, std::vector<AtlasCellInfo> &out) {
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement *atlas = nullptr;
    // atlas stays null when the text is not XML and also when there is no Atlas element; the log
    // tells the two apart through document.Error().
    if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS)
        atlas = document.FirstChildElement("Atlas");
    if (!atlas) {
        KitLog::write("AtlasParser: %s is not an atlas description: %s", NarrowString(path).c_str(),
                    document.Error() ? document.ErrorStr() : "no Atlas element");
        ShowCantOpen(path);
        return false;
    }
    for (const tinyxml2::XMLElement *cell = atlas->FirstChildElement("Cell"); cell;
         cell = cell->NextSiblingElement("Cell")) {
        AtlasCellInfo info;
        // Absent attributes keep the AtlasCellInfo defaults: id UNKNOWN_ID, position 0,0 and size
        // 10 by 10.
        info.mId = AttributeOf(*cell, "id", info.mId);
        ReadPair(cell->Attribute("leftTopPos"), info.mX, info.mY);
        ReadPair(cell->Attribute("size"), info.mWidth, info.mHeight);
        info.mPoly = AttributeOf(*cell, "poly", L"");
        info.mCollisionImage = AttributeOf(*cell, "colisionImage", L"");
        AddCell(info, path, out);
    }
    return true;
}

void AtlasParser::ReadBinaryCells(BTLParser &parser, const std::wstring &path, std::vector<AtlasCellInfo> &out) {
    parser.ParseFile();
    const int count = parser.GetNodesCount();
    for (int i = 0; i < count; ++i) {
        AtlasCellInfo info;
        info.mId = WidenString(parser.GetAtributeS(i, kId, "UNKNOWN_ID"));
        // The fallbacks given here match the AtlasCellInfo defaults, so both forms agree when an
        // attribute is absent.
        std::tie(info.mX, info.mY) = parser.GetAtributeSV2(i, kPosition, 0, 0);
        std::tie(info.mWidth, info.mHeight) = parser.GetAtributeSV2(i, kSize, 10, 10);
        info.mPoly = WidenString(parser.GetAtributeS(i, kPoly, ""));
        info.mCollisionImage = WidenString(parser.GetAtributeS(i, kCollisionImage, ""));
        AddCell(info, path, out);
    }
}

void AtlasParser::AddCell(AtlasCellInfo &cell, const std::wstring &path, std::vector<AtlasCellInfo> &out) {
    // Having both is only reported; the cell is still kept with both values.
    if (!cell.mPoly.empty() && !cell.mCollisionImage.empty())
        KitMiscTools::messageBox(L"AtlasParser::Error", L"colizion poly and colizion image same time using [file=" +
                                                          path + L" :: Id=" + cell.mId + L"]");
    // A rectangle no picture can hold would reach the drawing code as a huge or undefined size.
    const AtlasCellInfo defaults;
    // Example: an x of -5 or 20000 is logged and the position becomes 0,0; X and Y reset together
    // even when only one of them is out of range.
    if (!InPicture(cell.mX) || !InPicture(cell.mY)) {
        KitLog::write("AtlasParser: position of %s out of range in %s", NarrowString(cell.mId).c_str(),
                    NarrowString(path).c_str());
        cell.mX = defaults.mX;
        cell.mY = defaults.mY;
    }
    if (!InPicture(cell.mWidth) || !InPicture(cell.mHeight)) {
        KitLog::write("AtlasParser: size of %s out of range in %s", NarrowString(cell.mId).c_str(),
                    NarrowString(path).c_str());
        cell.mWidth = defaults.mWidth;
        cell.mHeight = defaults.mHeight;
    }
    out.push_back(cell);
}

void AtlasParser::ShowCantOpen(const std::wstring &path) {
    KitMiscTools::messageBox(L"Err", FormatWideString(L"Can't open atlas %s", path.c_str()));
}

}  // namespace Vesk
