// A picture: 32-bit pixels and the texture that draws them, or a render target to draw into. Everything it
// draws goes to the current render target through the world matrix and the clip of the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/KitImage.h"

struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

class KitGraphic {
public:
    // A new, empty picture for the window's renderer (one may be opened later).
    static KitGraphic *createGraphicForRenderer();
    ~KitGraphic();
    KitGraphic(const KitGraphic &) = delete;
    KitGraphic &operator=(const KitGraphic &) = delete;

    // Pictures from file bytes; the path's extension picks the decoder (failures are logged). With `isPicture`
    // false the bytes are a grey mask alone: white, with the grey level as alpha. Mode 1 decodes and records the
    // size only; any other mode makes the texture too, from what mode 1 decoded when it came first (then, as
    // with any pixels the picture holds, the bytes may be null). Without a window the texture is made on the
    // first draw after one opens. Pixels are always 32-bit with alpha, so the true-colour, alpha, option and
    // flag arguments change nothing.
    bool loadImageMemory(const char *path, const unsigned char *bytes, size_t size, bool trueColor,
                         bool isPicture, int options, int mode, int flags);
    // The mask's grey level becomes the picture's alpha; a damaged mask or one of another size is left out.
    bool loadImageMemoryWithMask(const char *path, const unsigned char *bytes, size_t size, const char *maskPath,
                                 const unsigned char *maskBytes, size_t maskSize, bool trueColor, int options,
                                 int mode, int flags);
    // As loadImageMemory, from a picture decoded beforehand (taken over, left empty).
    bool loadDecoded(KitImage &picture, bool isPicture, int mode);
    // The files the picture just loaded was read from (no mask: empty). From then on its pixels live in its
    // texture alone once that is made, and a lost texture is decoded again from the files. Pictures made from
    // pixels, render targets, and pictures loaded without this keep their pixels.
    void setSourceFiles(const std::string &path, const std::string &maskPath);
    // 0xAARRGGBB words, row by row from the top.
    bool createFromPixels(const uint32_t *pixels, int width, int height, bool trueColor, bool hasAlpha,
                          int options, int flags);

    // Linear filtering when true, nearest texel when false (the default).
    void setTextureQuality(bool linear);
    // 0 clamp, 1 repeat, 2 mirror. Stored only: SDL2's renderers cannot repeat or mirror a texture, so modes
    // other than clamp are not drawn as such.
    void setTextureWrap(int mode);
    int getTextureWrap() const { return mWrapMode; }
    float getWidth() const { return float(mWidth); }
    float getHeight() const { return float(mHeight); }

    // Render targets. A new target is cleared: transparent with `withAlpha`, opaque black without.
    // `trueColor` and `flags` change nothing. Needs an open window.
    bool createRenderTarget(int width, int height, bool trueColor, bool withAlpha, int flags);
    void clearTargetOnNextBegin() { mClearOnBegin = true; }
    // Drawing goes into this picture until endRenderToTarget. A target whose content was lost is remade empty.
    bool beginRenderToTarget();
    void endRenderToTarget();
    // True when the renderer dropped what the target held (a new window, a device or target reset) since it was
    // made; createRenderTarget makes it anew.
    bool targetContentLost() const;

    // Multiplies the texels; components 0..1.
    void setBlitColor(float r, float g, float b, float a);
    // 1 normal alpha blending, 0 additive (source times its alpha plus destination), 5 multiply with the
    // destination. Applies to this picture's quads and batches, and to its lines and fills.
    void setAlphaMode(int mode);
    // Batches draw every picture here, with vertex colours; no picture needs a triangle path of its own.
    bool hasTextures() const { return false; }

    // Bytes of decoded pixels that all pictures hold now, in a buffer or in a texture (render targets hold
    // none), and the most held at once since the last reset of the peak, which sets it to what is held now.
    static size_t heldDecodedBytes();
    static size_t peakDecodedBytes();
    static void resetPeakDecodedBytes();

    // Four source corners in picture pixels and four destination corners, both clockwise from the top-left
    // as (x, y) pairs; the source quad is mapped onto the destination quad.
    void drawImageQuad(const float source[8], const float dest[8]);
    // The source rectangle (x1, y1)-(x2, y2) stretched onto the destination rectangle.
    void drawSubImage(float x1, float y1, float x2, float y2, float destX1, float destY1, float destX2,
                      float destY2);
    // The source rectangle at its own size with its top-left corner at (destX, destY).
    void blitAlphaRect(float x1, float y1, float x2, float y2, float destX, float destY);
    // Untextured, in colour r, g, b, a (0..1). The rectangle covers x1..x2 and y1..y2 with x2 and y2 outside;
    // a line covers the pixels from (x1, y1) up to, but not including, (x2, y2).
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

private:
    friend class KitBatch;
    friend class KitModel;

    // Two triangles over corners given clockwise from the top-left.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    static constexpr float kWhite[4] = {1, 1, 1, 1};
    // The blend of an opaque picture drawn in normal blending at full alpha: a copy.
    static constexpr int kCopyMode = -1;

    KitGraphic() = default;
    void adopt(KitImage &picture);
    // Brings the count of held decoded bytes in line with mImage and the texture.
    void countDecoded();
    // The pixels of a picture with source files, decoded again from them.
    bool readSourceFiles();
    // Drops the pixels of a picture with source files once its texture holds them.
    void releaseSourcePixels();
    bool finishLoad(int mode);
    bool textureCurrent() const;
    bool makeTexture();
    void dropTexture();
    void clearTarget();
    // The texture ready to draw in the given blend and filter; null when there is none or no window.
    SDL_Texture *prepareTexture(int alphaMode, bool linear);
    // Sets the blend for untextured drawing and gives the texture it goes through (null: none); false without
    // a window.
    static bool prepareUntextured(int alphaMode, SDL_Texture *&texture);
    static void setTextureState(SDL_Texture *texture, int alphaMode, bool linear);
    void drawUntextured(const float corners[8], float r, float g, float b, float a);
    static bool fillWholePixels(const float corners[8], const SDL_Color &color);
    // True, with that colour, when every pixel is the same (a fader, a plain panel); looked at once per content.
    bool isFlat(uint32_t &pixel);
    // True when no pixel lets anything through.
    bool isOpaque() const { return !mIsTarget && mOpaque; }
    // (u, v) span 0..1 across the texture.
    static void setVertex(SDL_Vertex &vertex, float x, float y, float u, float v, const SDL_Color &color);
    // Components 0..1 times the blit colour, as a vertex colour.
    SDL_Color modulated(const float rgba[4]) const;
    static SDL_Color toColor(float r, float g, float b, float a);

    // Kept so that the texture can be made for a window opened later, or made again; empty while the texture
    // holds the pixels of a picture with source files.
    KitImage mImage;
    std::string mSourcePath;
    std::string mSourceMaskPath;
    bool mOpaque = false;
    size_t mCountedBytes = 0;  // mImage's share of the held decoded bytes
    bool mDecodedOnly = false;  // mImage holds what a mode-1 load decoded
    // Whether every pixel is the same, until the pixels change.
    enum class Look : unsigned char { kUnknown, kYes, kNo };
    Look mFlat = Look::kUnknown;
    uint32_t mFlatPixel = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mIsTarget = false;
    bool mTargetHasAlpha = true;
    bool mClearOnBegin = false;

    // The texture, and the renderer and losses it was made under (a failed try counts as made).
    SDL_Texture *mTexture = nullptr;
    bool mTextureTried = false;
    unsigned int mRendererSerial = 0;
    unsigned int mTextureLosses = 0;
    unsigned int mTargetLosses = 0;

    float mBlitColor[4] = {1, 1, 1, 1};
    int mAlphaMode = 1;
    bool mLinear = false;
    int mWrapMode = 0;
};
