// Text layout for rows of separate objects: wrapping a text into lines (by words, or anywhere for Japanese) and
// building one line as a row of text and image objects centred on a point of a mount.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vesk {

class AnimSprite;
class AnimSpriteExt_mount;
class CreateObjectToVectorCallBack;
class Text;
struct TextLineItem;

// The width of a candidate line, in the caller's units.
using LineMeasure = std::function<float(const std::wstring &)>;

// Lines are cut at spaces: a word that would make the line wider than `width` starts the next line, and no line
// keeps its trailing space. A single word wider than `width` stands on a line of its own.
void WrapWords(std::vector<std::wstring> &lines, const std::wstring &text, float width, const LineMeasure &measure);
// Lines are cut before any character once the line is wider than `width`, but never next to ".", U+3002 or
// U+FF01; a newline always ends a line.
void WrapAnywhere(std::vector<std::wstring> &lines, const std::wstring &text, float width,
                  const LineMeasure &measure);

// The glyphs measured one by one, with `spacing` between consecutive glyphs; scene units.
float MeasureTextByLetters(const Text &measure, const std::wstring &text, float spacing);
// "jp" wraps anywhere, every other language by words; widths by the measuring text, or glyph by glyph.
void WrapTextToLines(std::vector<std::wstring> &lines, const Text &measure, const std::wstring &text,
                     const std::wstring &language, float width, bool byLetters, float spacing);
void WrapTextWords(std::vector<std::wstring> &lines, const Text &measure, const std::wstring &text, float width,
                   bool byLetters, float spacing);
void WrapTextAnywhere(std::vector<std::wstring> &lines, const Text &measure, const std::wstring &text, float width,
                      bool byLetters, float spacing);

// The entry's object, in the mount's scene, render layer and mouse layer; the callback (or a plain Text or
// AnimSprite) makes it.
Text *CreateTextItemObject(const TextLineItem &item, AnimSpriteExt_mount *mount,
                           CreateObjectToVectorCallBack *callback);
AnimSprite *CreateImageItemObject(const TextLineItem &item, AnimSpriteExt_mount *mount,
                                  CreateObjectToVectorCallBack *callback);
// One object per text or image entry, in a row centred on the mount's local point (x, 0), `spacing` scene units
// apart, each attached to the mount at its entry's vertical offset. Returns the row's width in scene units; 0,
// building nothing, for no entries.
float BuildTextLine(const std::vector<TextLineItem> &items, AnimSpriteExt_mount *mount, float x, float spacing,
                    CreateObjectToVectorCallBack *callback);

}  // namespace Vesk
