#include "kit/KitGraphic.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "kit/KitLog.h"
#include "kit/KitMemory.h"
#include "kit/KitRenderContext.h"
#include "kit/KitResource.h"

namespace {

SDL_BlendMode blendMode(int alphaMode) {
    switch (alphaMode) {
    case 0: return SDL_BLENDMODE_ADD;
    // MUL rather than MOD: a transparent texel leaves the destination as it is.
    case 5: return SDL_BLENDMODE_MUL;
    case -1: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
    }
}

// Pictures are made on the loading thread too.
std::atomic<size_t> gHeldDecoded{0};
std::atomic<size_t> gPeakDecoded{0};

}  // namespace

KitGraphic *KitGraphic::createGraphicForRenderer() { return new KitGraphic(); }

KitGraphic::~KitGraphic() {
    dropTexture();
    mImage.clear();
    countDecoded();
}

bool KitGraphic::loadImageMemory(const char *path, const unsigned char *bytes, size_t size, bool /*trueColor*/,
                               bool isPicture, int /*options*/, int mode, int /*flags*/) {
    // No bytes: the texture is made from the pixels held (decoded by mode 1, or kept by a texture that failed).
    if (!bytes && mode != 1 && !mImage.isEmpty())
        return finishLoad(mode);
    KitImage picture;
    if ((mode == 1 || !mDecodedOnly) && !picture.decode(path ? path : "", bytes, size))
        return false;
    return loadDecoded(picture, isPicture, mode);
}

bool KitGraphic::loadDecoded(KitImage &picture, bool isPicture, int mode) {
    if (mode == 1 || !mDecodedOnly) {
        if (!isPicture)
            picture.convertMaskToAlpha();
        adopt(picture);
    }
    return finishLoad(mode);
}

bool KitGraphic::loadImageMemoryWithMask(const char *path, const unsigned char *bytes, size_t size,
                                       const char *maskPath, const unsigned char *maskBytes, size_t maskSize,
                                       bool /*trueColor*/, int /*options*/, int mode, int /*flags*/) {
    if (mode == 1 || !mDecodedOnly) {
        KitImage picture;
        if (!picture.decode(path ? path : "", bytes, size))
            return false;
        KitImage mask;
        if (mask.decode(maskPath ? maskPath : "", maskBytes, maskSize))
            picture.applyMask(mask);
        adopt(picture);
    }
    return finishLoad(mode);
}

void KitGraphic::setSourceFiles(const std::string &path, const std::string &maskPath) {
    mSourcePath = path;
    mSourceMaskPath = path.empty() ? std::string() : maskPath;
    if (mTexture && textureCurrent())
        releaseSourcePixels();
}

bool KitGraphic::createFromPixels(const uint32_t *pixels, int width, int height, bool /*trueColor*/,
                                bool /*hasAlpha*/, int /*options*/, int /*flags*/) {
    mSourcePath.clear();
    mSourceMaskPath.clear();
    // Refilled at its own size (a video's next frame): the pixel buffer and the texture are kept.
    if (!mIsTarget && !mDecodedOnly && width == mWidth && height == mHeight && mTexture && textureCurrent() &&
        mImage.setPixels(pixels, width, height)) {
        mFlat = Look::kUnknown;
        mOpaque = mImage.isOpaque();
        countDecoded();
        return SDL_UpdateTexture(mTexture, nullptr, pixels, width * 4) == 0 || makeTexture();
    }
    KitImage picture;
    if (!picture.setPixels(pixels, width, height)) {
        KitLog::write("KitGraphic: no picture can be made from %dx%d pixels", width, height);
        return false;
    }
    adopt(picture);
    return finishLoad(2);
}

void KitGraphic::setTextureQuality(bool linear) { mLinear = linear; }

void KitGraphic::setTextureWrap(int mode) {
    if (mode >= 0 && mode <= 2)
        mWrapMode = mode;
}

bool KitGraphic::createRenderTarget(int width, int height, bool /*trueColor*/, bool withAlpha, int /*flags*/) {
    dropTexture();
    mImage.clear();
    mSourcePath.clear();
    mSourceMaskPath.clear();
    countDecoded();
    mDecodedOnly = false;
    mIsTarget = false;
    mWidth = mHeight = 0;
    if (width <= 0 || height <= 0 || width > KitImage::kMaxSide || height > KitImage::kMaxSide) {
        KitLog::write("KitGraphic: no render target of %dx%d", width, height);
        return false;
    }
    mIsTarget = true;
    mTargetHasAlpha = withAlpha;
    mWidth = width;
    mHeight = height;
    if (!KitRenderContext::renderer()) {
        KitLog::write("KitGraphic: no window to make a %dx%d render target for", width, height);
        return false;
    }
    return makeTexture();
}

bool KitGraphic::beginRenderToTarget() {
    if (!mIsTarget) {
        KitLog::write("KitGraphic: a picture that is no render target cannot be drawn into");
        return false;
    }
    SDL_Texture *texture = prepareTexture(mAlphaMode, mLinear);
    if (!texture)
        return false;
    KitRenderContext::setTarget(texture);
    if (mClearOnBegin) {
        clearTarget();
        mClearOnBegin = false;
    }
    return true;
}

void KitGraphic::endRenderToTarget() {
    if (mTexture && KitRenderContext::target() == mTexture)
        KitRenderContext::setTarget(nullptr);
}

bool KitGraphic::targetContentLost() const { return mIsTarget && (!mTexture || !textureCurrent()); }

void KitGraphic::setBlitColor(float r, float g, float b, float a) {
    mBlitColor[0] = r;
    mBlitColor[1] = g;
    mBlitColor[2] = b;
    mBlitColor[3] = a;
}

void KitGraphic::setAlphaMode(int mode) { mAlphaMode = mode; }

size_t KitGraphic::heldDecodedBytes() { return gHeldDecoded; }

size_t KitGraphic::peakDecodedBytes() { return gPeakDecoded; }

void KitGraphic::resetPeakDecodedBytes() { gPeakDecoded = gHeldDecoded.load(); }

void KitGraphic::drawImageQuad(const float source[8], const float dest[8]) {
    const SDL_Color color = modulated(kWhite);
    // A flat picture is a fill of its colour times the blit colour, the way the renderer modulates texels; it
    // needs no texture.
    uint32_t pixel = 0;
    SDL_Texture *white = nullptr;
    if (mAlphaMode == 1 && isFlat(pixel) && prepareUntextured(mAlphaMode, white)) {
        auto times = [](uint32_t texel, Uint8 factor) { return Uint8((texel & 255) * factor / 255); };
        const SDL_Color fill = {times(pixel >> 16, color.r), times(pixel >> 8, color.g), times(pixel, color.b),
                                times(pixel >> 24, color.a)};
        if (fillWholePixels(dest, fill))
            return;
    }
    const bool cover = mAlphaMode == 1 && color.a == 255 && isOpaque();
    SDL_Texture *texture = prepareTexture(cover ? kCopyMode : mAlphaMode, mLinear);
    if (!texture)
        return;
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        setVertex(vertices[i], dest[2 * i], dest[2 * i + 1], source[2 * i] / mWidth, source[2 * i + 1] / mHeight,
                  color);
    KitRenderContext::drawGeometry(texture, vertices, 4, kQuadIndices, 6);
}

void KitGraphic::drawSubImage(float x1, float y1, float x2, float y2, float destX1, float destY1, float destX2,
                            float destY2) {
    const float source[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    const float dest[8] = {destX1, destY1, destX2, destY1, destX2, destY2, destX1, destY2};
    drawImageQuad(source, dest);
}

void KitGraphic::blitAlphaRect(float x1, float y1, float x2, float y2, float destX, float destY) {
    drawSubImage(x1, y1, x2, y2, destX, destY, destX + (x2 - x1), destY + (y2 - y1));
}

void KitGraphic::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float corners[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    drawUntextured(corners, r, g, b, a);
}

void KitGraphic::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0))
        return;
    // A strip one pixel wide through the pixel centres, moved back by half a pixel along the line so that
    // the centre of the first pixel is inside and the centre of the last one is not.
    const float halfX = 0.5f * dx / length, halfY = 0.5f * dy / length;
    const float ax = x1 + 0.5f - halfX, ay = y1 + 0.5f - halfY;
    const float bx = x2 + 0.5f - halfX, by = y2 + 0.5f - halfY;
    const float corners[8] = {ax - halfY, ay + halfX, bx - halfY, by + halfX,
                              bx + halfY, by - halfX, ax + halfY, ay - halfX};
    drawUntextured(corners, r, g, b, a);
}

void KitGraphic::adopt(KitImage &picture) {
    dropTexture();
    mImage = std::move(picture);
    mSourcePath.clear();
    mSourceMaskPath.clear();
    mFlat = Look::kUnknown;
    mOpaque = mImage.isOpaque();
    mWidth = mImage.getWidth();
    mHeight = mImage.getHeight();
    mIsTarget = false;
    mClearOnBegin = false;
    countDecoded();
}

void KitGraphic::countDecoded() {
    const bool holds = !mIsTarget && (!mImage.isEmpty() || mTexture);
    const size_t bytes = holds ? size_t(mWidth) * mHeight * sizeof(uint32_t) : 0;
    if (bytes == mCountedBytes)
        return;
    // Unsigned wrap-around makes the difference right when the picture shrank.
    const size_t held = gHeldDecoded += bytes - mCountedBytes;
    mCountedBytes = bytes;
    size_t peak = gPeakDecoded;
    while (held > peak && !gPeakDecoded.compare_exchange_weak(peak, held)) {
    }
}

bool KitGraphic::readSourceFiles() {
    const auto read = [](const std::string &path, KitImage &image) {
        unsigned char *bytes = nullptr;
        size_t size = 0;
        if (!KitResource::loadResource(path.c_str(), bytes, size)) {
            KitLog::write("KitGraphic: cannot read %s again for its lost texture", path.c_str());
            return false;
        }
        const std::unique_ptr<unsigned char[]> held(bytes);
        return image.decode(path, bytes, size);
    };
    KitImage picture, mask;
    if (!read(mSourcePath, picture))
        return false;
    if (!mSourceMaskPath.empty() && read(mSourceMaskPath, mask))
        picture.applyMask(mask);
    if (picture.getWidth() != mWidth || picture.getHeight() != mHeight) {
        KitLog::write("KitGraphic: %s is %dx%d now, no longer %dx%d", mSourcePath.c_str(), picture.getWidth(),
                    picture.getHeight(), mWidth, mHeight);
        return false;
    }
    mImage = std::move(picture);
    countDecoded();
    return true;
}

void KitGraphic::releaseSourcePixels() {
    if (mSourcePath.empty() || mIsTarget || mImage.isEmpty())
        return;
    // Settled while the pixels are here: a flat picture draws as a fill.
    uint32_t pixel = 0;
    isFlat(pixel);
    mImage.clear();
    countDecoded();
}

bool KitGraphic::finishLoad(int mode) {
    mDecodedOnly = mode == 1;
    // Without a window the texture waits for the first draw after one opens.
    if (mDecodedOnly || !KitRenderContext::renderer())
        return true;
    return makeTexture();
}

bool KitGraphic::textureCurrent() const {
    return mTextureTried && mRendererSerial == KitRenderContext::rendererSerial() &&
           mTextureLosses == KitRenderContext::textureLosses() &&
           (!mIsTarget || mTargetLosses == KitRenderContext::targetLosses());
}

bool KitGraphic::makeTexture() {
    dropTexture();
    SDL_Renderer *renderer = KitRenderContext::renderer();
    if (!renderer || mWidth <= 0 || mHeight <= 0)
        return false;
    mTextureTried = true;
    mRendererSerial = KitRenderContext::rendererSerial();
    mTextureLosses = KitRenderContext::textureLosses();
    mTargetLosses = KitRenderContext::targetLosses();
    if (!mIsTarget && mImage.isEmpty() && (mSourcePath.empty() || !readSourceFiles()))
        return false;
    const int access = mIsTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    {
        // A software renderer's texture is a block of pixels as large as the picture's.
        const KitMemory::PictureScope pictures;
        mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, mWidth, mHeight);
    }
    if (!mTexture) {
        KitLog::write("KitGraphic: cannot make a %dx%d %s: %s", mWidth, mHeight,
                    mIsTarget ? "render target" : "texture", SDL_GetError());
        return false;
    }
    if (mIsTarget) {
        clearTarget();
        return true;
    }
    if (SDL_UpdateTexture(mTexture, nullptr, mImage.getPixels(), mWidth * 4) != 0) {
        KitLog::write("KitGraphic: cannot fill a %dx%d texture: %s", mWidth, mHeight, SDL_GetError());
        SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
        return false;
    }
    releaseSourcePixels();
    countDecoded();
    return true;
}

void KitGraphic::dropTexture() {
    // A texture of a renderer that is gone was freed with it.
    if (mTexture && KitRenderContext::renderer() && mRendererSerial == KitRenderContext::rendererSerial()) {
        if (KitRenderContext::target() == mTexture)
            KitRenderContext::setTarget(nullptr);
        SDL_DestroyTexture(mTexture);
    }
    mTexture = nullptr;
    mTextureTried = false;
    countDecoded();
}

void KitGraphic::clearTarget() {
    SDL_Renderer *renderer = KitRenderContext::renderer();
    SDL_Texture *previous = KitRenderContext::target();
    KitRenderContext::setTarget(mTexture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, mTargetHasAlpha ? 0 : 255);
    SDL_RenderClear(renderer);
    KitRenderContext::setTarget(previous);
}

SDL_Texture *KitGraphic::prepareTexture(int alphaMode, bool linear) {
    if (!KitRenderContext::renderer())
        return nullptr;
    if (!textureCurrent())
        makeTexture();
    if (!mTexture)
        return nullptr;
    setTextureState(mTexture, alphaMode, linear);
    return mTexture;
}

void KitGraphic::setTextureState(SDL_Texture *texture, int alphaMode, bool linear) {
    // Renderers read a texture's modes when their queue runs, not when a draw is queued: what was queued
    // with the old modes must be drawn before they change.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    const SDL_BlendMode wantedBlend = blendMode(alphaMode);
    const SDL_ScaleMode wantedScale = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureScaleMode(texture, &scale);
    if (blend == wantedBlend && scale == wantedScale)
        return;
    SDL_RenderFlush(KitRenderContext::renderer());
    SDL_SetTextureBlendMode(texture, wantedBlend);
    SDL_SetTextureScaleMode(texture, wantedScale);
}

bool KitGraphic::prepareUntextured(int alphaMode, SDL_Texture *&texture) {
    texture = nullptr;
    SDL_Renderer *renderer = KitRenderContext::renderer();
    if (!renderer)
        return false;
    SDL_SetRenderDrawBlendMode(renderer, blendMode(alphaMode));
    // The software renderer blends untextured geometry normally whatever the mode: other modes go through a
    // white texture. Normal fills stay untextured, which that renderer clips exactly.
    if (alphaMode != 1) {
        texture = KitRenderContext::whiteTexture();
        if (texture)
            setTextureState(texture, alphaMode, false);
    }
    return true;
}

void KitGraphic::drawUntextured(const float corners[8], float r, float g, float b, float a) {
    SDL_Texture *white = nullptr;
    if (!prepareUntextured(mAlphaMode, white))
        return;
    const SDL_Color color = toColor(r, g, b, a);
    if (!white && fillWholePixels(corners, color))
        return;
    // Texture coordinates that span the white texture: the software renderer takes coinciding ones for a
    // plain fill and then ignores the blend mode again.
    static const float kSpan[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        setVertex(vertices[i], corners[2 * i], corners[2 * i + 1], kSpan[2 * i], kSpan[2 * i + 1], color);
    KitRenderContext::drawGeometry(white, vertices, 4, kQuadIndices, 6);
}

// An upright rectangle on whole pixels, in normal blending and untransformed, covers the same pixels as its
// two triangles; the renderer's rectangle fill is many times cheaper (every scene clears the screen this way).
bool KitGraphic::fillWholePixels(const float corners[8], const SDL_Color &color) {
    const float x1 = corners[0], y1 = corners[1], x2 = corners[4], y2 = corners[5];
    const bool upright = corners[2] == x2 && corners[3] == y1 && corners[6] == x1 && corners[7] == y2;
    auto whole = [](float v) { return v == std::floor(v) && std::fabs(v) < 1e7f; };
    if (!upright || !KitRenderContext::isIdentity() || !(x2 > x1) || !(y2 > y1) || !whole(x1) || !whole(y1) ||
        !whole(x2) || !whole(y2))
        return false;
    // Nothing shows through a clear colour (a fader at rest).
    if (color.a == 0)
        return true;
    SDL_Renderer *renderer = KitRenderContext::renderer();
    const SDL_Rect rect{int(x1), int(y1), int(x2 - x1), int(y2 - y1)};
    // The software renderer's own fills are slower than ours: blended ones several times.
    if (KitRenderContext::fillWindowRect(rect, color))
        return true;
    // Opaque colour in normal blending is a plain copy.
    if (color.a == 255)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
    return true;
}

bool KitGraphic::isFlat(uint32_t &pixel) {
    if (mIsTarget)
        return false;
    if (mFlat == Look::kUnknown) {
        if (mImage.isEmpty())
            return false;
        const uint32_t *pixels = mImage.getPixels();
        // The first row pixel by pixel, then every other row against it: most pictures differ early.
        const size_t width = size_t(mImage.getWidth());
        bool flat = std::all_of(pixels, pixels + width, [&](uint32_t p) { return p == pixels[0]; });
        for (int row = 1; flat && row < mImage.getHeight(); ++row)
            flat = std::memcmp(pixels, pixels + row * width, width * sizeof *pixels) == 0;
        mFlat = flat ? Look::kYes : Look::kNo;
        mFlatPixel = pixels[0];
    }
    pixel = mFlatPixel;
    return mFlat == Look::kYes;
}

void KitGraphic::setVertex(SDL_Vertex &vertex, float x, float y, float u, float v, const SDL_Color &color) {
    vertex.position = {x, y};
    vertex.color = color;
    vertex.tex_coord = {u, v};
}

SDL_Color KitGraphic::modulated(const float rgba[4]) const {
    return toColor(rgba[0] * mBlitColor[0], rgba[1] * mBlitColor[1], rgba[2] * mBlitColor[2],
                   rgba[3] * mBlitColor[3]);
}

SDL_Color KitGraphic::toColor(float r, float g, float b, float a) {
    auto byte = [](float c) { return Uint8(!(c > 0) ? 0 : c >= 1 ? 255 : c * 255 + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
}
