/*
 * Holds the program's single guide and fills it from an XML file. LoadGuide walks the parser's
 * elements in order and routes each by its section path. Start elements for a chapter, page or img
 * open new entries, and text elements fill the title and lines of the newest chapter or page. The
 * contents chapter gets one page for each h2 title, and its lines always go to the first of those
 * pages.
 */
#include "game/frontend/widgets/GuideData.h"

#include <memory>

#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"

namespace Vesk {

GuideData &GuideData::Instance() {
    // A function-local static, built on the first call and shared by every caller.
    static GuideData guide;
    return guide;
}

int GuideData::PagesBefore(int chapter) const {
    int pages = 0;
    // A chapter past the end counts every page: with chapters of 3, 2 and 4 pages, PagesBefore(2)
    // is 5 and PagesBefore(9) is 9.
    for (int i = 0; i < chapter && i < int(chapters.size()); ++i)
        pages += int(chapters[size_t(i)].pages.size());
    return pages;
}

void LoadGuide(const std::wstring &path) {
    GuideData &guide = GuideData::Instance();
    // Emptied before the file is opened, so a failed open leaves an empty guide.
    guide.contents = GuideChapter();
    guide.chapters.clear();
    auto parser = std::make_unique<XMLParser>();
    if (!parser->OpenFile(path))
        return;
    // Sections match exactly: text nested deeper (a "b" inside an "li") is left out.
    XMLElement element;
    while (parser->NextElement(element)) {
        const std::wstring &section = element.mSection;
        if (element.mType == XMLElement::kTypeText) {
            if (section == L"xml/toc/h2") {
                // Each contents title adds a page and overwrites the title, so after two titles
                // only the later one is kept, while lines still go to the first page.
                guide.contents.pages.emplace_back();
                guide.contents.title = element.mValue;
            } else if (section == L"xml/toc/ul/li") {
                // A line before any contents title has no page to go to.
                if (!guide.contents.pages.empty())
                    guide.contents.pages.front().lines.push_back(element.mValue);
                else
                    KitLog::write("LoadGuide: \"%s\": a contents line before the contents title is dropped",
                                  NarrowString(path).c_str());
            } else if (section == L"xml/guide/chapter/h2" && !guide.chapters.empty()) {
                // A chapter title that comes before any chapter start is dropped without a log.
                guide.chapters.back().title = element.mValue;
            } else if (section == L"xml/guide/chapter/page/ul/li" && !guide.chapters.empty() &&
                       !guide.chapters.back().pages.empty()) {
                // Lines go to the newest page of the newest chapter; without one they are dropped
                // silently.
                guide.chapters.back().pages.back().lines.push_back(element.mValue);
            }
        } else if (element.mType == XMLElement::kTypeStart) {
            // Chapters and pages are opened by start elements in their parent's section, which is
            // why text always lands in the last entry.
            if (section == L"xml/guide" && element.mValue == L"chapter") {
                guide.chapters.emplace_back();
            } else if (section == L"xml/guide/chapter" && element.mValue == L"page" && !guide.chapters.empty()) {
                guide.chapters.back().pages.emplace_back();
            } else if (section == L"xml/guide/chapter/page" && element.mValue == L"img" && !guide.chapters.empty() &&
                       !guide.chapters.back().pages.empty()) {
                // Missing attributes fall back to the defaults given here: the fixed src text and
                // position -1.
                guide.chapters.back().pages.back().images.push_back(
                    GuideImage{element.GetAttribute(L"src", L"wrong file path"),
                               element.GetAttributeInt(L"position", -1)});
            }
        }
    }
}

}  // namespace Vesk
