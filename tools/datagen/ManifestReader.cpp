/*
 * Turns a resource manifest's XML into ManifestEntry records. Read walks every "Resources" group
 * in document order; a "SetDefaults" element sets the folder and id prefix for every element after
 * it, in later groups too. Each other element becomes one entry holding all of its attributes, a
 * resolved path and a prefixed id. IsManifest parses the text the same way but only checks for the
 * root element.
 */
#include "ManifestReader.h"

#include <tinyxml2.h>

#include "core/Paths.h"
#include "core/Strings.h"

namespace Vesk {

namespace {

const char kLanguage[] = "en";
const char kLanguagePrefix[] = "";  // only Japanese has one

// Drops at most one trailing separator so that SetDefaults can append exactly one "/": "images/"
// and "images" both end up as "images/", and "" stays "".
std::string WithoutTrailingSlash(std::string text) {
    if (!text.empty() && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

// Only the first occurrence is replaced, so a path naming the macro twice keeps the second.
void ReplaceFirst(std::string &text, const std::string &macro, const std::string &value) {
    const size_t at = text.find(macro);
    if (at != std::string::npos)
        text.replace(at, macro.size(), value);
}

}  // namespace

bool ManifestReader::IsManifest(const std::string &text) {
    tinyxml2::XMLDocument document;
    return document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS &&
           document.FirstChildElement("ResourceManifest");
}

bool ManifestReader::Read(const std::string &text, const std::string &defaultPath,
                          std::vector<ManifestEntry> &entries, std::string &error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement *root = document.FirstChildElement("ResourceManifest");
    if (!root) {
        error = "no ResourceManifest";
        return false;
    }
    // These start from the caller's default and an empty prefix, and carry over between elements
    // and between groups until the next SetDefaults.
    std::string folder = defaultPath, idPrefix;
    for (const tinyxml2::XMLElement *group = root->FirstChildElement("Resources"); group;
         group = group->NextSiblingElement("Resources"))
        for (const tinyxml2::XMLElement *element = group->FirstChildElement(); element;
             element = element->NextSiblingElement()) {
            const std::string kind = element->Name();
            if (kind == "SetDefaults") {
                if (const char *path = element->Attribute("path"))
                    folder = WithoutTrailingSlash(path) + "/";
                if (const char *prefix = element->Attribute("idprefix"))
                    idPrefix = WithoutTrailingSlash(prefix);
                continue;
            }
            ManifestEntry entry;
            entry.mKind = kind;
            // Every attribute is copied, "id" and "path" included, so callers can read any of them
            // by name.
            for (const tinyxml2::XMLAttribute *a = element->FirstAttribute(); a; a = a->Next())
                entry.mAttributes[a->Name()] = a->Value();
            const char *id = element->Attribute("id");
            // An animation has no file of its own, so only its id is resolved; without an "id" it
            // gets the prefix alone.
            if (kind != "Animation") {
                const std::string path = entry.mAttributes["path"];
                // An empty path stays empty and one starting with "!" is kept as written; any
                // other is joined to the folder and lower-cased as a whole, e.g. folder "Res/" and
                // "Bg.JPG" give "res/bg.jpg".
                entry.mPath = path.empty() || path[0] == '!' ? path : ToLower(folder + path);
                // The macros are replaced after lower-casing, so the language text goes in exactly
                // as the constants spell it.
                ReplaceFirst(entry.mPath, "($lg)", kLanguagePrefix);
                ReplaceFirst(entry.mPath, "($l)", kLanguage);
                // Without an "id", the id is taken from the resolved path through GetFileName.
                entry.mId = idPrefix + (id ? id : GetFileName(entry.mPath, true));
            } else {
                entry.mId = idPrefix + (id ? id : "");
            }
            entries.push_back(std::move(entry));
        }
    return true;
}

}  // namespace Vesk
