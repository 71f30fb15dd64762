// A small bitmap font written into a temporary folder, and the image and font caches the fonts reach through
// the media services.
#pragma once

#include <string>

#include "MediaFixtures.h"
#include "media/FontCache.h"
#include "media/ImageCache.h"
#include "support/TestFiles.h"

namespace FontFixtures {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The page is 12 x 6, all white: "A", "B" and "^" are solid 4 x 6 blocks side by side, each advancing 5; a
// space advances 3. The table also holds a second "A" that must not count, a "code" of two characters and an
// advance written with a decimal comma.
const int kAdvance = 5;
const int kSpaceAdvance = 3;
const int kGlyphWidth = 4;
const int kGlyphHeight = 6;

inline std::string bitmapFontXml(int planeId = 0, const std::string &planePath = "Pages/Page.PNG") {
    return "<KitFont name=\"Test\" style=\"Bold\" size=\"10\" ascent=\"20\" descent=\"5\" height=\"30\" "
           "kerning=\"0\"/>\n"
           "<ImagePlanes>\n"
           "  <Plane id=\"" + std::to_string(planeId) + "\" path=\"" + planePath + "\"/>\n"
           "</ImagePlanes>\n"
           "<FontTable>\n"
           "  <Char code=\"A\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"4\" sy2=\"6\" advance=\"5,0\"/>\n"
           "  <Char code=\"By\" graphic_id=\"0\" sx1=\"4\" sy1=\"0\" sx2=\"8\" sy2=\"6\" advance=\"5\"/>\n"
           "  <Char code=\"^\" graphic_id=\"0\" sx1=\"8\" sy1=\"0\" sx2=\"12\" sy2=\"6\" advance=\"5\"/>\n"
           "  <Char code=\" \" graphic_id=\"0\" advance=\"3\"/>\n"
           "  <Char code=\"A\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"4\" sy2=\"6\" advance=\"9\"/>\n"
           "</FontTable>\n";
}

// Writes the description as `name` and the page as pages/page.png beside it; returns the description's path.
inline std::string writeBitmapFont(const TestFiles::TempDir &dir, const std::string &name = "font.xml",
                                   const std::string &xml = bitmapFontXml()) {
    MediaFixtures::writePng(dir.file("pages/page.png"), 12, 6, [](int, int) { return 0xFFFFFFFFu; });
    TestFiles::writeFile(dir.file(name), xml);
    return dir.file(name);
}

class FontServices : public MediaFixtures::TestServices {
public:
    FontServices(KitWindow *window, int width, int height) : TestServices(window, width, height) {
        mImageCache = &mImages;
        mFontCache = &mFonts;
    }

    Vesk::ImageCache mImages;  // before the fonts, which hold handles on its pages
    Vesk::FontCache mFonts;
};

}  // namespace FontFixtures
