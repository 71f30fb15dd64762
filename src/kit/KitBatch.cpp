/*
 * Gathers triangles between beginBatch and endBatch into vertex and index arrays sized by
 * allocate, and draws each run with one geometry call. Every add goes through makeRoom, which
 * drops triangles outside a batch or without room. makeRoom draws early when the arrays fill, or
 * when the picture's blend or filter differs from the run's. pushVertex turns source pixels into
 * texture coordinates through the reciprocals that beginBatch sets.
 */
#include "kit/KitBatch.h"

#include <SDL.h>

#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitRenderContext.h"

namespace {

// Two triangles hold six vertices at most: room for a quad is room for two triangles.
const int kVerticesPerQuad = 6;
const int kIndicesPerQuad = 6;
const int kMaxQuads = 1 << 20;

}  // namespace

KitBatch *KitBatch::createBatchForRenderer() { return new KitBatch(); }

KitBatch::KitBatch() : mRendererSerial(KitRenderContext::rendererSerial()) {}

KitBatch::~KitBatch() = default;

bool KitBatch::allocate(int quads, int /*flags*/) {
    if (quads < 0 || quads > kMaxQuads) {
        KitLog::write("KitBatch: no room for %d quads", quads);
        return false;
    }
    // The gathered run is drawn first, because a smaller size would leave the counts past the end
    // of the arrays.
    flush();
    mVertices.resize(size_t(quads) * kVerticesPerQuad);
    mIndices.resize(size_t(quads) * kIndicesPerQuad);
    return true;
}

void KitBatch::beginBatch(KitGraphic *picture) {
    flush();
    mOpen = true;
    mDropLogged = false;
    mPicture = picture;
    const bool textured = picture && picture->mWidth > 0 && picture->mHeight > 0;
    // A picture with no width or height draws every vertex at texture coordinate zero.
    mTexelU = textured ? 1.0f / picture->mWidth : 0;
    mTexelV = textured ? 1.0f / picture->mHeight : 0;
    mAlphaMode = 1;
    mLinear = false;
}

void KitBatch::addTriangle(const float source[6], const float dest[6], const float colors[12]) {
    if (!makeRoom(3, 3))
        return;
    for (int i = 0; i < 3; ++i) {
        // Each index is taken before pushVertex moves mVertexCount on, so it points at the vertex
        // written next.
        mIndices[mIndexCount++] = mVertexCount;
        pushVertex(source[2 * i], source[2 * i + 1], dest[2 * i], dest[2 * i + 1], vertexColor(colors + 4 * i));
    }
}

void KitBatch::addQuad(const float source[8], const float dest[8]) {
    if (!makeRoom(4, 6))
        return;
    // The quad's indices are offsets from the current vertex count, written before its four
    // vertices are pushed.
    for (int index : KitGraphic::kQuadIndices)
        mIndices[mIndexCount++] = mVertexCount + index;
    const SDL_Color color = vertexColor(KitGraphic::kWhite);
    for (int i = 0; i < 4; ++i)
        pushVertex(source[2 * i], source[2 * i + 1], dest[2 * i], dest[2 * i + 1], color);
}

void KitBatch::endBatch() {
    flush();
    mOpen = false;
    mPicture = nullptr;
}

bool KitBatch::isForCurrentRenderer() const { return mRendererSerial == KitRenderContext::rendererSerial(); }

bool KitBatch::makeRoom(int vertices, int indices) {
    if (!mOpen) {
        logDrop("outside beginBatch and endBatch");
        return false;
    }
    // Triangles gathered in another blend or filter are drawn before the mode changes.
    if (mPicture && mVertexCount > 0 && (mPicture->mAlphaMode != mAlphaMode || mPicture->mLinear != mLinear))
        flush();
    // With allocate(1) there are six vertices and six indices, so two triangles fill the arrays
    // and a third draws them first.
    if (mVertexCount + vertices > int(mVertices.size()) || mIndexCount + indices > int(mIndices.size()))
        flush();
    // This test only fails when the request exceeds the whole capacity, as after allocate(0) or
    // with no allocate.
    if (vertices > int(mVertices.size()) || indices > int(mIndices.size())) {
        logDrop("with no room allocated");
        return false;
    }
    // The first vertex of a run fixes the blend and filter that flush draws the whole run with.
    if (mPicture && mVertexCount == 0) {
        mAlphaMode = mPicture->mAlphaMode;
        mLinear = mPicture->mLinear;
    }
    return true;
}

SDL_Color KitBatch::vertexColor(const float rgba[4]) const {
    return mPicture ? mPicture->modulated(rgba) : KitGraphic::toColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void KitBatch::pushVertex(float sourceX, float sourceY, float destX, float destY, const SDL_Color &color) {
    float u = sourceX * mTexelU, v = sourceY * mTexelV;
    if (!mPicture) {
        // Untextured triangles may sample the white texture; they must span it, since the software
        // renderer takes a triangle whose texture coordinates all coincide for a plain fill and then
        // ignores its blend mode.
        u = float(mVertexCount & 1);
        // Vertex counts 0, 1, 2 and 3 give (0,0), (1,0), (0,1) and (1,1), so any three consecutive
        // vertices differ.
        v = float((mVertexCount >> 1) & 1);
    }
    KitGraphic::setVertex(mVertices[mVertexCount++], destX, destY, u, v, color);
}

void KitBatch::flush() {
    if (mVertexCount == 0)
        return;
    SDL_Texture *texture = nullptr;
    const bool drawable = mPicture ? (texture = mPicture->prepareTexture(mAlphaMode, mLinear)) != nullptr
                                   : KitGraphic::prepareUntextured(mAlphaMode, texture);
    if (drawable)
        KitRenderContext::drawGeometry(texture, mVertices.data(), mVertexCount, mIndices.data(), mIndexCount);
    // The counts are reset even when nothing could be drawn, so a run without a texture or window
    // is dropped.
    mVertexCount = 0;
    mIndexCount = 0;
}

void KitBatch::logDrop(const char *reason) {
    if (mDropLogged)
        return;
    // This is reset only by beginBatch, so each batch logs at most one line.
    mDropLogged = true;
    KitLog::write("KitBatch: triangles added %s are not drawn", reason);
}
