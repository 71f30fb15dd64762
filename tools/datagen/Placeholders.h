// The generator's own directives, "placeholders.txt" at the top of the data sources: how particular pictures,
// sounds and videos are made, and the files that the program opens by path (which no manifest names). One
// entry a line: a name, then any of a size "WxH", a colour "#RRGGBB" or "#RRGGBBAA", the word "blank" (no
// name written on it) and a length "Ns" in seconds. A name with a "/" is a path below the tree, made whether
// or not anything else names it; any other name is a resource id. "#" starts a comment line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vesk {

struct PlaceholderOptions {
    std::string mPath;  // a path entry's spelling
    int mWidth = 0;  // 0: not given
    int mHeight = 0;
    std::optional<uint32_t> mColor;  // 0xAARRGGBB
    bool mBlank = false;
    float mSeconds = 0;  // 0: not given
};

class Placeholders {
public:
    // False, with the line and the reason, for a line it cannot read.
    bool Parse(const std::string &text, std::string &error);

    // Null when the id or path has no entry; paths compare without regard to letter case.
    const PlaceholderOptions *ForId(const std::string &id) const;
    const PlaceholderOptions *ForPath(const std::string &path) const;
    const std::map<std::string, PlaceholderOptions> &GetPaths() const { return mPaths; }

private:
    std::map<std::string, PlaceholderOptions> mIds;
    std::map<std::string, PlaceholderOptions> mPaths;  // by lower-cased path
};

}  // namespace Vesk
