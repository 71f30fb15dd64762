// Making images from files, and editing an image's pixels in place for the resource attributes that ask for it.
#pragma once

#include <string>

namespace Sexy {

class SexyImage;
struct Color;

namespace ImageManager {

// Null (and nothing logged) when no file is found under the path or its picture extensions.
SexyImage *CreateImage(const std::wstring &path, bool withMask);
SexyImage *CreateImage(const std::string &path, bool withMask);

// The edits leave a null image, or one whose pixels cannot be had, unchanged.
void ColorizeImage(const Color &color, SexyImage *image);
void MirrorImage(SexyImage *image);
void FlipImage(SexyImage *image);
// `delta` in 256ths of a full turn of the colour wheel.
void ShiftHue(SexyImage *image, int delta);
// 90 turns counter-clockwise as seen on screen, 270 clockwise, 180 half a turn; anything else is refused.
bool RotateImage(SexyImage *image, int degrees);
bool ScaleImage(SexyImage *image, float scaleX, float scaleY);

}  // namespace ImageManager

}  // namespace Sexy
