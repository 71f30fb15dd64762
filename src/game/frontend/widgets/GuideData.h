// The strategy guide in memory: a contents page whose lines lead to the chapters, then the chapters with their
// pages of screenshots and text lines. Filled once a run by LoadGuide (the loading screen) and read by the
// guide viewer.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

struct GuideImage {
    std::wstring src;   // a file of "Res/guide/screens/"
    int position = -1;  // kept, not used
};

struct GuidePage {
    std::vector<GuideImage> images;
    std::vector<std::wstring> lines;
};

struct GuideChapter {
    std::wstring title;
    std::vector<GuidePage> pages;
};

class GuideData {
public:
    // The one guide of the program.
    static GuideData &Instance();

    // Pages of the chapters before `chapter`; 0 for the first chapter and below.
    int PagesBefore(int chapter) const;

    GuideChapter contents;  // line i of its first page leads to chapter i
    std::vector<GuideChapter> chapters;
};

// Empties the guide and reads the file into it; a file that cannot be read leaves it empty, a parse error keeps
// what was read before it.
void LoadGuide(const std::wstring &path);

}  // namespace Vesk
