/*
 * Reads "placeholders.txt" line by line into two maps, one keyed by resource id and one by
 * lower-cased path. ForId and ForPath look entries up in those maps. When a name repeats, the
 * later line replaces the earlier one, and the first unreadable word stops the parse.
 */
#include "Placeholders.h"

#include <cstdio>
#include <sstream>

#include "core/Strings.h"

namespace Vesk {

namespace {

bool ReadOption(const std::string &word, PlaceholderOptions &options) {
    char end = 0;
    if (word == "blank") {
        options.mBlank = true;
        return true;
    }
    // A "#" with 6 or 8 following characters is a colour; the trailing %c makes any non-hex tail,
    // as in "#12345z", fail.
    if (word[0] == '#' && (word.size() == 7 || word.size() == 9)) {
        unsigned int value = 0;
        if (std::sscanf(word.c_str() + 1, "%x%c", &value, &end) != 1)
            return false;
        // "#RRGGBBAA" is rotated to 0xAARRGGBB: "#FF800080" gives 0x80FF8000, and "#FF8000"
        // becomes opaque, 0xFFFF8000.
        options.mColor = word.size() == 7 ? 0xFF000000 | value : (value << 24) | (value >> 8);
        return true;
    }
    if (word.back() == 's')
        return std::sscanf(word.c_str(), "%fs%c", &options.mSeconds, &end) == 1 && options.mSeconds > 0;
    // Anything else must be "WxH" with both sides positive and nothing after, so "64x32px" fails.
    return std::sscanf(word.c_str(), "%dx%d%c", &options.mWidth, &options.mHeight, &end) == 2 &&
           options.mWidth > 0 && options.mHeight > 0;
}

}  // namespace

bool Placeholders::Parse(const std::string &text, std::string &error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string name, word;
        // Skips blank lines and lines whose first word starts with "#".
        if (!(words >> name) || name[0] == '#')
            continue;
        PlaceholderOptions options;
        while (words >> word)
            if (!ReadOption(word, options)) {
                error = FormatString("line %d: \"%s\" is not a size, a colour, \"blank\" or a length", number,
                                     word.c_str());
                return false;
            }
        if (name.find('/') != std::string::npos) {
            // The original spelling is kept in mPath, while the map key is lower-cased so that
            // lookups ignore letter case.
            options.mPath = name;
            mPaths[ToLower(name)] = options;
        }
        else {
            mIds[name] = options;
        }
    }
    return true;
}

const PlaceholderOptions *Placeholders::ForId(const std::string &id) const {
    auto found = mIds.find(id);
    return found == mIds.end() ? nullptr : &found->second;
}

const PlaceholderOptions *Placeholders::ForPath(const std::string &path) const {
    // Lower-cased like the keys, so "Res/A.png" finds an entry written "res/a.png".
    auto found = mPaths.find(ToLower(path));
    return found == mPaths.end() ? nullptr : &found->second;
}

}  // namespace Vesk
