// Placeholder pictures: flat, in a colour of their own, with their name written on them; overlays soft and
// translucent, their name small; pictures text is written on with their name small in a corner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vesk {

class Picture;
class TextPainter;

struct PictureSpec {
    std::string mName;  // written on it
    int mWidth = 64;
    int mHeight = 64;
    int mRows = 1;  // a grid of cels, each numbered
    int mCols = 1;
    std::optional<uint32_t> mColor;  // 0xAARRGGBB; without one, a colour of the name's
    bool mBlank = false;  // no name, no outline
    bool mOverlay = false;  // a soft translucent shape per cel with a small label, for pictures drawn over a scene
    bool mCornerLabel = false;  // the name small in each cel's bottom-left corner, for pictures text is written on
};

class PictureMaker {
public:
    static constexpr int kLargestText = 32;  // pixels
    static constexpr int kOverlayText = 12;  // an overlay's label: small, to leave the scene under it to be seen
    static constexpr int kCornerText = 12;   // a corner label: small, to leave the middle to the game's text
    static constexpr uint32_t kOverlayAlpha = 160;  // in the middle of an overlay's shape

    explicit PictureMaker(TextPainter &painter) : mPainter(painter) {}

    Picture Make(const PictureSpec &spec);
    // Writes the text centred in the rectangle as large as it fits (up to `largest` pixels), wrapped after "_",
    // "-", "/", "." and spaces when one line would be too small; nothing in a rectangle too small to read.
    void Label(Picture &picture, int x, int y, int width, int height, const std::string &text, uint32_t rgb,
               int largest = kLargestText);
    // Writes the text at `kCornerText` pixels (smaller when it does not fit) in the rectangle's bottom-left corner,
    // wrapped within a quarter of its width: a window's caption stands at its top, its message in its middle.
    void CornerLabel(Picture &picture, int x, int y, int width, int height, const std::string &text, uint32_t rgb);

    // An opaque colour for the name: its hue from the name, mid saturation and brightness.
    static uint32_t ColorOf(const std::string &name);

private:
    // The text's lines as large as they fit the room (up to `largest` pixels), the painter left at that size;
    // none when the room is too small to read.
    std::vector<std::u32string> Fit(const std::string &text, int roomX, int roomY, int largest);

    TextPainter &mPainter;
};

// The characters of a UTF-8 text; malformed bytes are left out.
std::u32string DecodeUtf8(const std::string &text);

}  // namespace Vesk
