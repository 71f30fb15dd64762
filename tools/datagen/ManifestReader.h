// The entries of a resource manifest, with their files' paths resolved as the game resolves them: the default
// path put in front and lower-cased, the language macros replaced for the language "en".
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Vesk {

struct ManifestEntry {
    std::string mKind;  // the element: "Image", "Sound", "Music", "Font", "Movie" or "Animation"
    std::string mId;
    std::string mPath;  // empty for an animation; starts with "!" for data the program supplies
    std::map<std::string, std::string> mAttributes;
};

class ManifestReader {
public:
    // Whether the text is a manifest (its root is "ResourceManifest").
    static bool IsManifest(const std::string &text);
    // Appends the entries. `defaultPath` is the folder relative paths start from ("" for a manifest the game
    // reads by its path, the folder and "/" for one read from a scene folder). False, with the reason, when
    // the text is not a manifest.
    static bool Read(const std::string &text, const std::string &defaultPath, std::vector<ManifestEntry> &entries,
                     std::string &error);
};

}  // namespace Vesk
