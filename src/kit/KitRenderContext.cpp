#include "kit/KitRenderContext.h"

#include <SDL.h>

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

}  // namespace

SDL_Renderer *KitRenderContext::renderer() { return gRenderer; }

void KitRenderContext::bind(SDL_Renderer *renderer) {
    gRenderer = renderer;
    ++gRendererSerial;
    gTarget = nullptr;
    gWhite = nullptr;
    resetWorldMatrix();
    gClipOn = false;
}

void KitRenderContext::unbind() {
    gRenderer = nullptr;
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

void KitRenderContext::drawGeometry(SDL_Texture *texture, SDL_Vertex *vertices, int vertexCount,
                                  const int *indices, int indexCount) {
    if (!gRenderer || vertexCount <= 0)
        return;
    if (!gIdentity) {
        for (int i = 0; i < vertexCount; ++i)
            transform(vertices[i].position.x, vertices[i].position.y, vertices[i].position.x,
                      vertices[i].position.y);
    }
    SDL_RenderGeometry(gRenderer, texture, vertices, vertexCount, indices, indexCount);
}
