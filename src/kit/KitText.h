// A bitmap face: every character a rectangle on one of up to eight page pictures, drawn in one batch per page.
#pragma once

#include <unordered_map>
#include <vector>

#include "kit/FontGlyph.h"
#include "kit/KitTextFace.h"

class KitText : public KitTextFace {
public:
    static constexpr int kPages = 8;

    // The picture the glyphs of `page` are cut from; not owned, and must outlive the face's drawing. Drawing
    // leaves the face's colour, blend and filtering set on it, as every draw of a picture sets its own.
    void setPage(int page, KitGraphic *picture);
    // Copies the records up to the end record (code 0). Records that name no page 0..7 or whose rectangle is upside
    // down are left out (logged). Of two records with one code, the first counts.
    void setGlyphTable(const FontGlyph *glyphs);
    // Added between every glyph of the page and the character after it.
    void setPageKerning(int page, float kerning);

    // The glyph's x offset.
    float getCharLeading(unsigned int codePoint) override;
    // The lowest bottom of any glyph below the line's top.
    float getHeight() override;

protected:
    float glyphAdvance(unsigned int codePoint) override;
    float glyphKerning(unsigned int codePoint, unsigned int next) override;
    bool glyphImage(unsigned int codePoint, GlyphImage &image) override;

private:
    static bool isPage(int page);
    const FontGlyph *find(unsigned int codePoint) const;

    KitGraphic *mPages[kPages] = {};
    float mPageKerning[kPages] = {};
    std::vector<FontGlyph> mGlyphs;
    std::unordered_map<unsigned int, size_t> mByCode;  // the first record of each code
    float mHeight = 0;
};
