#include "kit/KitRenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

SDL_Renderer *gRenderer = nullptr;
SDL_Texture *gTarget = nullptr;
unsigned int gRendererSerial = 0;
unsigned int gTextureLosses = 0;
unsigned int gTargetLosses = 0;

float gMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
bool gIdentity = true;

bool gClipOn = false;
SDL_Rect gClip = {0, 0, 0, 0};

SDL_Texture *gWhite = nullptr;  // freed with its renderer
bool gSoftware = false;         // gRenderer draws into the window's pixels
bool gDiscardWindow = false;

// What is drawn now goes to the window while its draws are discarded.
bool Dropped() { return gDiscardWindow && !gTarget; }

// The part of the target drawing lands in: the viewport, narrowed by the clip when it is on.
SDL_FRect VisibleArea() {
    SDL_Rect view;
    SDL_RenderGetViewport(gRenderer, &view);
    SDL_Rect area = {0, 0, view.w, view.h};
    if (gClipOn && !SDL_IntersectRect(&area, &gClip, &area))
        area = {0, 0, 0, 0};
    return {float(area.x), float(area.y), float(area.w), float(area.h)};
}

// An axis-aligned quad of one colour with its texture laid straight, corners clockwise from the top-left: the
// shape of every picture's blit.
bool IsPlainQuad(const SDL_Vertex *v, int vertexCount, int indexCount) {
    if (vertexCount != 4 || indexCount != 6)
        return false;
    const auto sameColor = [](const SDL_Color &a, const SDL_Color &b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
           v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y &&
           v[0].tex_coord.x == v[3].tex_coord.x && v[1].tex_coord.x == v[2].tex_coord.x &&
           sameColor(v[0].color, v[1].color) && sameColor(v[0].color, v[2].color) &&
           sameColor(v[0].color, v[3].color);
}

// One side pair of a quad, ends a and b in either order, cut to lo..hi, their texture coordinates ta and tb
// following linearly; false when nothing of it is left. The cuts move out to the nearest whole texel of the
// `texels` the side spans, so that a renderer drawing the quad as a scaled blit of whole texels shows what the
// uncut quad shows.
bool CutSpan(float &a, float &b, float &ta, float &tb, float lo, float hi, int texels) {
    const float span = b - a;
    const float first = std::max(std::min(a, b), lo), last = std::min(std::max(a, b), hi);
    if (span == 0 || first >= last)
        return false;
    const auto texAt = [&](float x) { return ta + (x - a) / span * (tb - ta); };
    const auto placeOf = [&](float t) { return a + (t - ta) / (tb - ta) * span; };
    // Each end moved back towards the end of the quad it cuts, onto a texel edge, never past that end.
    const auto cut = [&](float x, float endTex) {
        float t = texAt(x);
        if (tb != ta && texels > 0) {
            const bool down = endTex < t;
            const float edge = (down ? std::floor(t * texels) : std::ceil(t * texels)) / texels;
            t = down ? std::max(edge, endTex) : std::min(edge, endTex);
            x = placeOf(t);
        }
        return std::pair(x, t);
    };
    const auto [na, nta] = cut(span > 0 ? first : last, ta);
    const auto [nb, ntb] = cut(span > 0 ? last : first, tb);
    a = na;
    b = nb;
    ta = nta;
    tb = ntb;
    return true;
}

// A plain quad cut to the visible area, so that the software renderer, which works on a surface the size of
// what it is given, never handles what cannot show; false when nothing shows.
bool CutToVisible(SDL_Vertex *v, SDL_Texture *texture) {
    const SDL_FRect area = VisibleArea();
    float left = v[0].position.x, right = v[1].position.x, top = v[0].position.y, bottom = v[3].position.y;
    if (std::min(left, right) >= area.x && std::max(left, right) <= area.x + area.w &&
        std::min(top, bottom) >= area.y && std::max(top, bottom) <= area.y + area.h)
        return true;
    int texWidth = 0, texHeight = 0;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &texWidth, &texHeight);
    float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t1 = v[3].tex_coord.y;
    if (!CutSpan(left, right, u0, u1, area.x, area.x + area.w, texWidth) ||
        !CutSpan(top, bottom, t0, t1, area.y, area.y + area.h, texHeight))
        return false;
    const float xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    const float us[4] = {u0, u1, u1, u0}, ts[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {xs[i], ys[i]};
        v[i].tex_coord = {us[i], ts[i]};
    }
    return true;
}

// Four pixels a store: a plain loop is not vectorised at every optimisation level.
void FillRow(Uint32 *pixels, int count, Uint32 value) {
    typedef Uint32 Words4 __attribute__((vector_size(16)));
    const Words4 four = {value, value, value, value};
    int i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(pixels + i, &four, sizeof four);
    for (; i < count; ++i)
        pixels[i] = value;
}

// dst = dst * (255 - a) / 255 + c * a / 255 per channel, the unused byte left 0, as the software renderer
// blends a fill into a 32-bit RGB surface; 4 pixels at a time in 16-bit lanes ((x + 1 + (x >> 8)) >> 8 is
// x / 255 for every product of two bytes).
void BlendRow(Uint32 *pixels, int count, const SDL_Color &color) {
    typedef Uint8 Bytes16 __attribute__((vector_size(16)));
    typedef Uint16 Words16 __attribute__((vector_size(32)));
    const Uint16 inverse = Uint16(255 - color.a);
    const Uint8 r = Uint8(color.r * color.a / 255), g = Uint8(color.g * color.a / 255),
                b = Uint8(color.b * color.a / 255);
    const Bytes16 add = {b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0};
    const Bytes16 keep = {255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Bytes16 bytes;
        std::memcpy(&bytes, pixels + i, sizeof bytes);
        Words16 words = __builtin_convertvector(bytes, Words16) * inverse;
        words = (words + 1 + (words >> 8)) >> 8;
        bytes = (__builtin_convertvector(words, Bytes16) + add) & keep;
        std::memcpy(pixels + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i) {
        const Uint32 d = pixels[i];
        pixels[i] = (((d >> 16 & 255) * inverse / 255 + r) << 16) | (((d >> 8 & 255) * inverse / 255 + g) << 8) |
                    ((d & 255) * inverse / 255 + b);
    }
}

}  // namespace

SDL_Renderer *KitRenderContext::renderer() { return gRenderer; }

void KitRenderContext::bind(SDL_Renderer *renderer) {
    gRenderer = renderer;
    ++gRendererSerial;
    gTarget = nullptr;
    gWhite = nullptr;
    resetWorldMatrix();
    gClipOn = false;
    gDiscardWindow = false;
    SDL_RendererInfo info;
    gSoftware = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void KitRenderContext::unbind() {
    gRenderer = nullptr;
    gSoftware = false;
    ++gRendererSerial;
    gTarget = nullptr;
    gWhite = nullptr;
}

SDL_Texture *KitRenderContext::whiteTexture() {
    if (!gRenderer)
        return nullptr;
    if (!gWhite) {
        // Larger than one texel: the software renderer maps a triangle across width - 1 texels.
        const int kSide = 4;
        gWhite = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        const Uint32 white[kSide * kSide] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                            0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                            0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                            0xFFFFFFFF};
        if (gWhite)
            SDL_UpdateTexture(gWhite, nullptr, white, kSide * 4);
    }
    return gWhite;
}

unsigned int KitRenderContext::rendererSerial() { return gRendererSerial; }
unsigned int KitRenderContext::textureLosses() { return gTextureLosses; }
unsigned int KitRenderContext::targetLosses() { return gTargetLosses; }

void KitRenderContext::contentLost(bool allTextures) {
    ++gTargetLosses;
    if (allTextures) {
        ++gTextureLosses;
        gWhite = nullptr;
    }
}

void KitRenderContext::setTarget(SDL_Texture *target) {
    if (!gRenderer || target == gTarget)
        return;
    gTarget = target;
    SDL_SetRenderTarget(gRenderer, target);
    applyClip();
}

SDL_Texture *KitRenderContext::target() { return gTarget; }

void KitRenderContext::setWindowDrawsDiscarded(bool on) { gDiscardWindow = on; }

bool KitRenderContext::windowDrawsDiscarded() { return gDiscardWindow; }

void KitRenderContext::setWorldMatrix(const float m[16]) {
    for (int i = 0; i < 16; ++i)
        gMatrix[i] = m[i];
    gIdentity = m[0] == 1 && m[1] == 0 && m[4] == 0 && m[5] == 1 && m[12] == 0 && m[13] == 0;
}

const float *KitRenderContext::worldMatrix() { return gMatrix; }

void KitRenderContext::resetWorldMatrix() {
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    setWorldMatrix(kIdentity);
}

void KitRenderContext::transform(float x, float y, float &outX, float &outY) {
    if (gIdentity) {
        outX = x;
        outY = y;
        return;
    }
    outX = x * gMatrix[0] + y * gMatrix[4] + gMatrix[12];
    outY = x * gMatrix[1] + y * gMatrix[5] + gMatrix[13];
}

void KitRenderContext::setClip(bool on, int x1, int y1, int x2, int y2) {
    gClipOn = on;
    gClip = {x1, y1, x2 - x1, y2 - y1};
    applyClip();
}

void KitRenderContext::applyClip() {
    if (!gRenderer)
        return;
    if (!gClipOn) {
        SDL_RenderSetClipRect(gRenderer, nullptr);
        return;
    }
    // SDL treats an empty rectangle as "no clip"; an empty clip must hide everything instead.
    SDL_Rect r = gClip;
    if (r.w <= 0 || r.h <= 0)
        r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(gRenderer, &r);
}

bool KitRenderContext::isIdentity() { return gIdentity; }

bool KitRenderContext::fillWindowRect(const SDL_Rect &rect, const SDL_Color &color) {
    if (Dropped())
        return true;
    if (!gSoftware || gTarget)
        return false;
    float scaleX = 0, scaleY = 0;
    SDL_Rect view;
    SDL_RenderGetScale(gRenderer, &scaleX, &scaleY);
    SDL_RenderGetViewport(gRenderer, &view);
    SDL_Surface *surface = SDL_GetWindowSurface(SDL_RenderGetWindow(gRenderer));
    if (scaleX != 1 || scaleY != 1 || view.x != 0 || view.y != 0 || !surface || SDL_MUSTLOCK(surface) ||
        surface->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    SDL_Rect area;
    const SDL_Rect bounds = {0, 0, std::min(view.w, surface->w), std::min(view.h, surface->h)};
    if (!SDL_IntersectRect(&rect, &bounds, &area) || (gClipOn && !SDL_IntersectRect(&area, &gClip, &area)))
        return true;
    // What is queued lands first; what is queued later lands over this.
    SDL_RenderFlush(gRenderer);
    const Uint32 opaque = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32 *row = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(surface->pixels) + size_t(y) * surface->pitch) +
                      area.x;
        if (color.a == 255)
            FillRow(row, area.w, opaque);
        else
            BlendRow(row, area.w, color);
    }
    return true;
}

void KitRenderContext::drawGeometry(SDL_Texture *texture, SDL_Vertex *vertices, int vertexCount,
                                  const int *indices, int indexCount) {
    if (!gRenderer || vertexCount <= 0 || Dropped())
        return;
    if (!gIdentity) {
        for (int i = 0; i < vertexCount; ++i)
            transform(vertices[i].position.x, vertices[i].position.y, vertices[i].position.x,
                      vertices[i].position.y);
    }
    if (IsPlainQuad(vertices, vertexCount, indexCount) && !CutToVisible(vertices, texture))
        return;
    SDL_RenderGeometry(gRenderer, texture, vertices, vertexCount, indices, indexCount);
}
