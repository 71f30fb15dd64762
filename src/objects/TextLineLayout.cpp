/*
 * Wraps a text into lines and builds one line as a row of objects on a mount. Both wrappers
 * measure through a LineMeasure, which MeasureOf makes either from the Text's own line width or
 * from a glyph-by-glyph sum with spacing. BuildTextLine first makes every text and image object,
 * placing each in the mount's layers through PlaceOnMount. It then sums their widths and gaps in
 * screen units and attaches each object at its centre, converted back to the mount's local units.
 * The objects must exist before the row is measured, because their widths are read from them.
 */
#include "objects/TextLineLayout.h"

#include "objects/AnimSprite.h"
#include "objects/AnimSpriteExt_mount.h"
#include "objects/CreateObjectToVectorCallBack.h"
#include "objects/Text.h"
#include "objects/TextLineItem.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// Characters a line never breaks next to.
bool KeepsTogether(wchar_t c) { return c == L'.' || c == 0x3002 || c == 0xFF01; }

// Removes at most one space, so "ab " gives "ab" but "ab  " keeps one space.
std::wstring WithoutTrailingSpace(const std::wstring &line) {
    return !line.empty() && line.back() == L' ' ? line.substr(0, line.size() - 1) : line;
}

// The lambdas hold the Text by reference, so it must outlive the returned measure; the wrappers
// use it only within their call.
LineMeasure MeasureOf(const Text &measure, bool byLetters, float spacing) {
    if (byLetters)
        return [&measure, spacing](const std::wstring &text) { return MeasureTextByLetters(measure, text, spacing); };
    return [&measure](const std::wstring &text) { return measure.MeasureTextWidth(text); };
}

// Puts the entry's object where the mount's row objects go.
void PlaceOnMount(BaseGameObj *obj, AnimSpriteExt_mount *mount) {
    obj->SetLayer(mount->GetLayer());
    if (mount->IsRunWhilePaused())
        obj->SetUpdateWhilePaused(true);
    obj->AddToScene(mount->GetMouseLayer());
}

}  // namespace

void WrapWords(std::vector<std::wstring> &lines, const std::wstring &text, float width, const LineMeasure &measure) {
    // The added space gives the last word a trailing space like every other word. For example "a
    // bc" becomes "a bc ", which splits into the words "a " and "bc ".
    const std::wstring spaced = text + L' ';
    std::wstring line;
    size_t start = 0;
    for (size_t space = spaced.find(L' '); space != std::wstring::npos; space = spaced.find(L' ', start)) {
        const std::wstring word = spaced.substr(start, space + 1 - start);  // with its space
        start = space + 1;
        // The candidate is measured without its trailing space, so a space never pushes a word
        // over. An empty line always takes the word, which is how an over-wide word stands alone.
        // For example, with width 10, line "ab " (measuring 8) and word "cd ", "ab cd" measures
        // 15, so "ab" is pushed and "cd " starts the next line.
        if (!line.empty() && measure(WithoutTrailingSpace(line + word)) > width) {
            lines.push_back(WithoutTrailingSpace(line));
            line = word;
        } else {
            line += word;
        }
    }
    // A text of spaces only, or an empty one, adds no line.
    const std::wstring last = WithoutTrailingSpace(line);
    if (!last.empty())
        lines.push_back(last);
}

void WrapAnywhere(std::vector<std::wstring> &lines, const std::wstring &text, float width,
                  const LineMeasure &measure) {
    // The loop stops one short of the end, so spaced[i + 1] is always valid. The first of the two
    // added spaces still passes through as a character of the last line.
    const std::wstring spaced = text + L"  ";
    std::wstring line;
    for (size_t i = 0; i + 1 < spaced.size(); ++i) {
        const wchar_t c = spaced[i];
        if (c == L'\n') {
            // A newline is not kept, and it pushes even an empty line, so blank lines survive.
            lines.push_back(line);
            line.clear();
            continue;
        }
        // The line is measured before c joins it, so a cut comes only once the line already
        // exceeds the width. For example, with width 10 and glyphs of 4, "abc" (12) is cut before
        // "d". No cut falls before a keep-together character or before the character that precedes
        // one, so the pair stays on the current line.
        if (measure(line) > width && !KeepsTogether(c) && !KeepsTogether(spaced[i + 1])) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(line);
}

// n glyphs get n - 1 spacings. For example, glyphs of 5, 6 and 7 with spacing 1 give 5 + 1 + 6 + 1
// + 7 = 20.
float MeasureTextByLetters(const Text &measure, const std::wstring &text, float spacing) {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += measure.MeasureTextWidth(text.substr(i, 1)) + (i > 0 ? spacing : 0);
    return width;
}

void WrapTextToLines(std::vector<std::wstring> &lines, const Text &measure, const std::wstring &text,
                     const std::wstring &language, float width, bool byLetters, float spacing) {
    // Only the exact string "jp" wraps anywhere.
    if (language == L"jp")
        WrapTextAnywhere(lines, measure, text, width, byLetters, spacing);
    else
        WrapTextWords(lines, measure, text, width, byLetters, spacing);
}

void WrapTextWords(std::vector<std::wstring> &lines, const Text &measure, const std::wstring &text, float width,
                   bool byLetters, float spacing) {
    WrapWords(lines, text, width, MeasureOf(measure, byLetters, spacing));
}

void WrapTextAnywhere(std::vector<std::wstring> &lines, const Text &measure, const std::wstring &text, float width,
                      bool byLetters, float spacing) {
    WrapAnywhere(lines, text, width, MeasureOf(measure, byLetters, spacing));
}

Text *CreateTextItemObject(const TextLineItem &item, AnimSpriteExt_mount *mount,
                           CreateObjectToVectorCallBack *callback) {
    VeskScene *scene = mount->GetScene();
    Text *text = callback ? callback->CreateTextObject(scene, item.mTypeName) : new Text(scene);
    PlaceOnMount(text, mount);
    text->SetFont(item.mFontName, item.mFontSize);
    text->SetSpacing(item.mKerning);
    text->SetAlignment(Text::kLeft);
    if (item.mTextIsKey)
        text->SetTextId(item.mText);
    else
        text->SetText(item.mText);
    // The width is measured after the font, spacing and text are all set, so it reflects the final
    // string at the chosen size. The row later reads this width back.
    text->SetSize(text->MeasureTextWidth(text->GetText()), item.mHeight);
    return text;
}

AnimSprite *CreateImageItemObject(const TextLineItem &item, AnimSpriteExt_mount *mount,
                                  CreateObjectToVectorCallBack *callback) {
    VeskScene *scene = mount->GetScene();
    AnimSprite *sprite = callback ? callback->CreateImageObject(scene, item.mTypeName) : new AnimSprite(scene);
    PlaceOnMount(sprite, mount);
    // mCell applies only to still images.
    if (item.mAnimation) {
        // The animation shows its starting cell.
        sprite->SetAnimation(item.mImageId, true);
        sprite->StopAnimation();
    } else {
        sprite->SetImage(item.mImageId);
        sprite->SetCell(item.mCell);
    }
    sprite->SetSize(item.mImageWidth, item.mImageHeight);
    return sprite;
}

float BuildTextLine(const std::vector<TextLineItem> &items, AnimSpriteExt_mount *mount, float x, float spacing,
                    CreateObjectToVectorCallBack *callback) {
    // Besides building nothing, this keeps places.size() - 1 below from wrapping around as a
    // size_t.
    if (items.empty())
        return 0;
    std::vector<BaseGameObj *> places;  // null for a gap
    for (const TextLineItem &item : items) {
        if (item.mKind == TextLineItem::kText)
            places.push_back(CreateTextItemObject(item, mount, callback));
        else if (item.mKind == TextLineItem::kImage)
            places.push_back(CreateImageItemObject(item, mount, callback));
        else
            places.push_back(nullptr);
    }
    // A gap has no object, so its width comes from its entry.
    const auto widthOf = [&](size_t i) { return places[i] ? places[i]->GetWidth() : items[i].mGapWidth; };
    float sx = 0, sy = 0;
    // The row is laid out in screen units from the screen point of the mount's local (x, 0).
    mount->LocalToScreen(x, 0, sx, sy);
    // n entries have n - 1 spacings. For example, widths 20, 10 (a gap) and 30 with spacing 5 give
    // 60 + 10 = 70.
    float total = spacing * float(places.size() - 1);
    for (size_t i = 0; i < places.size(); ++i)
        total += widthOf(i);
    // The first centre is the row's left end plus half the first width: 100 - 35 + 10 = 75 for the
    // example above, with sx = 100.
    float centre = sx - total / 2 + widthOf(0) / 2;
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0)
            centre += spacing + widthOf(i - 1) / 2 + widthOf(i) / 2;
        if (!places[i])
            continue;
        float localX = 0, localY = 0;
        // Only the x of the converted point is used. The vertical place is the entry's own offset
        // in local units.
        mount->ScreenToLocal(centre, sy, localX, localY);
        places[i]->AttachTo(mount, false, false, true, true, localX, items[i].mVerticalOffset);
    }
    return total;
}

}  // namespace Vesk
