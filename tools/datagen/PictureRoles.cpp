#include "PictureRoles.h"

#include <cctype>
#include <set>
#include <vector>

#include "core/Strings.h"

namespace Vesk {

namespace {

// Head words of an overlay's name: what it shows is light, shade or air over the scene.
const std::set<std::string> kOverlayWords = {
    "cloud", "clouds", "shadow", "shadows", "glow", "glows",   "light",    "lights",    "lightmap",
    "smoke", "fog",    "mist",   "steam",   "ray",  "rays",    "caustic",  "glare",     "flare",
    "shine", "spark",  "sparks", "particle", "particles",
};
// Folders whose pictures are drawn over a scene.
const std::set<std::string> kOverlayFolders = {"particles", "clouds"};
// Marks at the end of a light map's name; "f" ends a plain picture's.
const std::set<std::string> kLightMapMarks = {"lm", "sma"};
const char kPlainMark[] = "f";
// Words of a picture the game writes its text on: a window's back ("difficulty-back"), a background, a panel, a
// page ("fon"), the credits' text box; and the ends of the words that join one to what it is for: a window's back
// ("infoback"), a page ("leftlist"), the form a name is entered on ("profileenter").
const std::set<std::string> kGroundWords = {"back", "background", "fon", "panel", "page", "textbox"};
const std::string kGroundEndings[] = {"back", "list", "enter"};
// Below it, a scene's own pictures: its art is looked at, not written on.
const char kScenes[] = "res/scenes/";

// The words of a name, lower-cased: split at anything but letters and digits, between letters and digits, and
// where a lower-case letter meets a capital ("FountainCupShadow").
std::vector<std::string> Words(const std::string &text) {
    std::vector<std::string> words(1);
    auto kind = [](unsigned char c) { return std::isalpha(c) ? 1 : std::isdigit(c) ? 2 : 0; };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool split = kind(c) == 0 ||
                           (i > 0 && kind(static_cast<unsigned char>(text[i - 1])) != kind(c)) ||
                           (i > 0 && std::islower(static_cast<unsigned char>(text[i - 1])) && std::isupper(c));
        if (split && !words.back().empty())
            words.emplace_back();
        if (kind(c) != 0)
            words.back() += char(std::tolower(c));
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// Its marks and numbers from the end, then its head word: "cloud" in "IMAGE_CH1-CLOUD_cloud0_f", "patch" in
// "IMAGE_LIGHT_BOX_patch_f" (a button's, whatever its group is called).
bool NamesOverlay(const std::string &name) {
    const std::vector<std::string> words = Words(name);
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (kLightMapMarks.count(*word))
            return true;
        if (*word != kPlainMark && !std::isdigit(static_cast<unsigned char>((*word)[0])))
            return kOverlayWords.count(*word) > 0;
    }
    return false;
}

bool NamesTextGround(const std::string &name) {
    for (const std::string &word : Words(name)) {
        if (kGroundWords.count(word))
            return true;
        for (const std::string &ending : kGroundEndings)
            if (word.size() > ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0)
                return true;
    }
    return false;
}

// The file's name without its folder and extension.
std::string Stem(const std::string &path) {
    const size_t slash = path.rfind('/');
    const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return file.substr(0, file.rfind('.'));
}

}  // namespace

bool PictureRoles::IsOverlay(const std::string &name, const std::string &path, unsigned uses) {
    if (uses & kClicked)
        return false;
    if (uses & kOverlaid)
        return true;
    if (NamesOverlay(name) || NamesOverlay(Stem(path)))
        return true;
    const size_t slash = path.rfind('/');
    size_t start = 0;
    for (size_t end; slash != std::string::npos && (end = path.find('/', start)) <= slash; start = end + 1)
        if (kOverlayFolders.count(ToLower(path.substr(start, end - start))))
            return true;
    return false;
}

bool PictureRoles::IsTextGround(const std::string &name, const std::string &path, unsigned uses) {
    if (uses & kClicked || ToLower(path).rfind(kScenes, 0) == 0)
        return false;
    return NamesTextGround(name) || NamesTextGround(Stem(path));
}

}  // namespace Vesk
