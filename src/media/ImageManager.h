// Making images from files, and editing an image's pixels in place for the resource attributes that ask for it.
#pragma once

#include <string>

namespace Vesk {

class EngineImage;
struct Color;

namespace ImageManager {

// Null (and nothing logged) when no file is found under the path or its picture extensions.
EngineImage *CreateImage(const std::wstring &path, bool withMask);
EngineImage *CreateImage(const std::string &path, bool withMask);

// The edits leave a null image, or one whose pixels cannot be had, unchanged.
void ColorizeImage(const Color &color, EngineImage *image);
void MirrorImage(EngineImage *image);
void FlipImage(EngineImage *image);
// `delta` in 256ths of a full turn of the colour wheel.
void ShiftHue(EngineImage *image, int delta);
// 90 turns counter-clockwise as seen on screen, 270 clockwise, 180 half a turn; anything else is refused.
bool RotateImage(EngineImage *image, int degrees);
bool ScaleImage(EngineImage *image, float scaleX, float scaleY);

}  // namespace ImageManager

}  // namespace Vesk
