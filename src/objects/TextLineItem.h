// One entry of a line description for BuildTextLine: a text, an image (or animation) or a gap.
#pragma once

#include <string>

namespace Vesk {

struct TextLineItem {
    enum Kind { kText = 0, kImage = 1, kGap = 2 };

    TextLineItem() = default;
    // A text entry.
    TextLineItem(const std::wstring &text, bool textIsKey, const std::wstring &fontName, float fontSize, float height,
                 float kerning, float verticalOffset)
        : mVerticalOffset(verticalOffset), mTextIsKey(textIsKey), mText(text), mFontName(fontName),
          mFontSize(fontSize), mHeight(height), mKerning(kerning) {}

    // Empty strings, zero numbers.
    void Clear() { *this = TextLineItem(); }

    int mKind = kText;
    float mVerticalOffset = 0;  // the mount's local units: -1..1 spans the mount
    std::string mImageId;
    float mImageWidth = 0, mImageHeight = 0;
    bool mAnimation = false;  // the image id names an animation
    int mCell = 0;            // of a still image
    bool mTextIsKey = false;
    std::wstring mText;
    std::wstring mFontName;
    float mFontSize = 0;
    float mHeight = 0;  // of the text object
    float mKerning = 0;
    float mGapWidth = 0;  // a gap's width, and that of an entry that made no object
    std::string mTypeName;  // handed to the factory
};

}  // namespace Vesk
