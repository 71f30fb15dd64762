#include "kit/KBatch.h"

#include <SDL.h>

#include "kit/KGraphic.h"
#include "kit/KLog.h"
#include "kit/KRenderContext.h"

namespace {

// Two triangles hold six vertices at most: room for a quad is room for two triangles.
const int kVerticesPerQuad = 6;
const int kIndicesPerQuad = 6;
const int kMaxQuads = 1 << 20;

}  // namespace

KBatch *KBatch::createBatchForRenderer() { return new KBatch(); }

KBatch::KBatch() = default;

KBatch::~KBatch() = default;

bool KBatch::allocate(int quads, int /*flags*/) {
    if (quads < 0 || quads > kMaxQuads) {
        KLog::write("KBatch: no room for %d quads", quads);
        return false;
    }
    flush();
    mVertices.resize(size_t(quads) * kVerticesPerQuad);
    mIndices.resize(size_t(quads) * kIndicesPerQuad);
    return true;
}

void KBatch::beginBatch(KGraphic *picture) {
    flush();
    mOpen = true;
    mDropLogged = false;
    mPicture = picture;
    const bool textured = picture && picture->mWidth > 0 && picture->mHeight > 0;
    mTexelU = textured ? 1.0f / picture->mWidth : 0;
    mTexelV = textured ? 1.0f / picture->mHeight : 0;
    mAlphaMode = 1;
    mLinear = false;
}

void KBatch::addTriangle(const float source[6], const float dest[6], const float colors[12]) {
    if (!makeRoom(3, 3))
        return;
    for (int i = 0; i < 3; ++i) {
        mIndices[mIndexCount++] = mVertexCount;
        pushVertex(source[2 * i], source[2 * i + 1], dest[2 * i], dest[2 * i + 1], vertexColor(colors + 4 * i));
    }
}

void KBatch::addQuad(const float source[8], const float dest[8]) {
    if (!makeRoom(4, 6))
        return;
    for (int index : KGraphic::kQuadIndices)
        mIndices[mIndexCount++] = mVertexCount + index;
    const SDL_Color color = vertexColor(KGraphic::kWhite);
    for (int i = 0; i < 4; ++i)
        pushVertex(source[2 * i], source[2 * i + 1], dest[2 * i], dest[2 * i + 1], color);
}

void KBatch::endBatch() {
    flush();
    mOpen = false;
    mPicture = nullptr;
}

bool KBatch::makeRoom(int vertices, int indices) {
    if (!mOpen) {
        logDrop("outside beginBatch and endBatch");
        return false;
    }
    // Triangles gathered in another blend or filter are drawn before the mode changes.
    if (mPicture && mVertexCount > 0 && (mPicture->mAlphaMode != mAlphaMode || mPicture->mLinear != mLinear))
        flush();
    if (mVertexCount + vertices > int(mVertices.size()) || mIndexCount + indices > int(mIndices.size()))
        flush();
    if (vertices > int(mVertices.size()) || indices > int(mIndices.size())) {
        logDrop("with no room allocated");
        return false;
    }
    if (mPicture && mVertexCount == 0) {
        mAlphaMode = mPicture->mAlphaMode;
        mLinear = mPicture->mLinear;
    }
    return true;
}

SDL_Color KBatch::vertexColor(const float rgba[4]) const {
    return mPicture ? mPicture->modulated(rgba) : KGraphic::toColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void KBatch::pushVertex(float sourceX, float sourceY, float destX, float destY, const SDL_Color &color) {
    float u = sourceX * mTexelU, v = sourceY * mTexelV;
    if (!mPicture) {
        // Untextured triangles may sample the white texture; they must span it, since the software
        // renderer takes a triangle whose texture coordinates all coincide for a plain fill and then
        // ignores its blend mode.
        u = float(mVertexCount & 1);
        v = float((mVertexCount >> 1) & 1);
    }
    KGraphic::setVertex(mVertices[mVertexCount++], destX, destY, u, v, color);
}

void KBatch::flush() {
    if (mVertexCount == 0)
        return;
    SDL_Texture *texture = nullptr;
    const bool drawable = mPicture ? (texture = mPicture->prepareTexture(mAlphaMode, mLinear)) != nullptr
                                   : KGraphic::prepareUntextured(mAlphaMode, texture);
    if (drawable)
        KRenderContext::drawGeometry(texture, mVertices.data(), mVertexCount, mIndices.data(), mIndexCount);
    mVertexCount = 0;
    mIndexCount = 0;
}

void KBatch::logDrop(const char *reason) {
    if (mDropLogged)
        return;
    mDropLogged = true;
    KLog::write("KBatch: triangles added %s are not drawn", reason);
}
