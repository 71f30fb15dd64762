// What every text face offers: colour and blend, one line drawn or measured, and text laid out in a column.
// Wide text carries one code unit of the process-wide encoding per element (see setEncoding).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class KitBatch;
class KitGraphic;

class KitTextFace {
public:
    virtual ~KitTextFace();
    KitTextFace(const KitTextFace &) = delete;
    KitTextFace &operator=(const KitTextFace &) = delete;

    // How the elements of wide text make characters, numbered as TextEncoding: 2, the default, reads each
    // element as a UTF-16 unit (a surrogate pair takes two elements, as std::wstring holds the program's
    // 16-bit strings); 5 as a code point; 0 and 1 as a byte of single-byte or UTF-8 text.
    static void setEncoding(int encoding);
    static int getEncoding();

    // Components 0..1; white glyphs take this colour.
    void setColor(float r, float g, float b, float a);
    // 1 normal alpha blending, 0 additive, 5 multiply with the destination.
    void setBlend(int mode);

    // One line with its top-left at (x, y). `spacing` goes between characters; glyphs, advances and spacing
    // are multiplied by `scale` (filtered smoothly when it is not 1).
    void drawString(const std::wstring &text, float x, float y, float spacing = 0, float scale = 1);
    virtual void drawCodePoints(std::u32string_view text, float x, float y, float spacing = 0, float scale = 1);
    // The distance from the line's start to the end of the last advance, as drawn.
    float getStringWidth(const std::wstring &text, float spacing = 0, float scale = 1);
    float getCodePointsWidth(std::u32string_view text, float spacing = 0, float scale = 1);
    // Centred in the box (x1, y1)-(x2, y2): across by the string's width, down by the face's height.
    void drawStringInBox(const std::wstring &text, float x1, float y1, float x2, float y2, float spacing = 0);

    // The glyph's advance plus `spacing`, with the kerning towards `next` when a character follows (0: none).
    float getCharAdvance(unsigned int codePoint, float spacing = 0, unsigned int next = 0);
    // How far right of the pen the glyph's picture starts.
    virtual float getCharLeading(unsigned int codePoint);
    // From a line's top to the lowest ink a character may reach.
    virtual float getHeight() = 0;

    // Added between the lines of a column, beyond the line height.
    void setLineSpacing(float spacing) { mLineSpacing = spacing; }
    float getLineSpacing() const { return mLineSpacing; }
    // The line height the column operations use when they are given a negative one; negative here too means
    // the face's height.
    void setLineHeight(float height) { mLineHeight = height; }
    float getLineHeight() const { return mLineHeight; }
    // Added after every space; justified lines stretch through it.
    void setSpaceExtraWidth(float width) { mSpaceExtraWidth = width; }

    // Text in the column x1..x2 with its first line's top at y. Alignments: 0 left, 1 right, 2 centred,
    // 3 justified, 4 justified with a break allowed after every character, 5 like 4 keeping spaces at line
    // ends. A negative line height means the face's line height.
    void drawMultiline(const std::wstring &text, float x1, float x2, float y, int alignment, float spacing = 0,
                       float lineHeight = -1);
    // From the first line's top to the last line's bottom.
    float getMultilineHeight(const std::wstring &text, float x1, float x2, float y, int alignment,
                             float spacing = 0, float lineHeight = -1);
    float getMultilineWidth(const std::wstring &text, float x1, float x2, float y, int alignment,
                            float spacing = 0, float lineHeight = -1);

protected:
    KitTextFace();

    // A glyph's rectangle on a picture and where it goes relative to the pen and the line's top.
    struct GlyphImage {
        KitGraphic *mPicture = nullptr;
        float mSourceX1 = 0;
        float mSourceY1 = 0;
        float mSourceX2 = 0;
        float mSourceY2 = 0;
        float mOffsetX = 0;
        float mOffsetY = 0;
    };

    // 0 for a character without a glyph.
    virtual float glyphAdvance(unsigned int codePoint) = 0;
    virtual float glyphKerning(unsigned int codePoint, unsigned int next) = 0;
    // False when nothing is drawn for the character.
    virtual bool glyphImage(unsigned int codePoint, GlyphImage &image) = 0;
    // The pictures named by glyphImage made ready to draw.
    virtual void commitGlyphs() {}

    // Wide text in the current encoding as code points.
    static std::u32string decodeText(const std::wstring &text);

    float mSpaceExtraWidth = 0;

private:
    // The pen's step from one character to the next one (0: none).
    float step(unsigned int codePoint, unsigned int next, float spacing);
    float layout(const std::wstring &text, float x1, float x2, float y, int alignment, float spacing,
                 float lineHeight, int operation);

    float mColor[4] = {1, 1, 1, 1};
    int mBlend = 1;
    float mLineSpacing = 0;
    float mLineHeight = -1;
    std::unique_ptr<KitBatch> mBatch;
};
