// Bitmap fonts for the placeholder tree: a KitFont description and one glyph page rendered from a TrueType face.
#pragma once

#include <string>

namespace Vesk {

class Picture;
class TextPainter;

class FontMaker {
public:
    explicit FontMaker(TextPainter &painter) : mPainter(painter) {}

    // The description of `characters` (UTF-16 units; others are left out) rendered `pixels` high, and their
    // page: white glyphs whose coverage is their alpha. `pagePath` is the page as the description names it.
    std::string Make(const std::string &name, int pixels, const std::u32string &characters,
                     const std::string &pagePath, Picture &page);

private:
    TextPainter &mPainter;
};

}  // namespace Vesk
