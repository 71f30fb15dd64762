/*
 * Turns per-frame vertex positions, faces and materials into textured triangles drawn through the
 * active KitStage. build validates its input and copies it into flat arrays. It keeps only faces
 * whose vertex and material indices exist, with draw-last materials moved to the end. drawFrame
 * re-projects every kept face on each call, colours it by material times the stage light and culls
 * it by on-screen winding. It then hands the collected corners to KitRenderContext. Until a build
 * succeeds, mFrameCount is 0, so every frame is out of range and nothing draws.
 */
#include "kit/KitModel.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitRenderContext.h"
#include "kit/KitStage.h"

static_assert(sizeof(KitModel::Face) == 44, "faces are copied from file records as they are");

namespace {

// Screen y points down, so a positive cross product means the corners run clockwise as seen.
bool culled(const SDL_Vertex corners[3], int cullMode) {
    // KIT_CULL_NONE, or any unknown value, culls nothing.
    if (cullMode != KitModel::KIT_CULL_CLOCKWISE && cullMode != KitModel::KIT_CULL_COUNTERCLOCKWISE)
        return false;
    const SDL_FPoint &a = corners[0].position, &b = corners[1].position, &c = corners[2].position;
    // Example: a=(0,0), b=(1,0), c=(0,1) gives turn = 1*1 - 0*0 = 1 > 0. Right then down on a
    // y-down screen runs clockwise, so KIT_CULL_CLOCKWISE drops it.
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cullMode == KitModel::KIT_CULL_CLOCKWISE ? turn > 0 : turn < 0;
}

}  // namespace

KitModel::KitModel() = default;

KitModel::~KitModel() = default;

bool KitModel::build(int frameCount, int vertexCount, const float *const *frames, int faceCount, const Face *faces,
                   int materialCount, const Material *materials) {
    // Clearing first means a failed build leaves an empty model rather than the previous one.
    clear();
    if (frameCount <= 0 || vertexCount <= 0 || !frames || faceCount <= 0 || !faces || materialCount < 0 ||
        (materialCount > 0 && !materials)) {
        KitLog::write("KitModel: nothing to build from %d frames of %d vertices, %d faces and %d materials",
                    frameCount, vertexCount, faceCount, materialCount);
        return false;
    }
    for (int frame = 0; frame < frameCount; ++frame) {
        if (!frames[frame]) {
            KitLog::write("KitModel: frame %d of %d has no vertices", frame, frameCount);
            clear();
            return false;
        }
        // Frames are appended whole, so frame f starts at f*vertexCount*3. For example, 2 frames
        // of 10 vertices give 60 floats, with frame 1 starting at 30.
        mPositions.insert(mPositions.end(), frames[frame], frames[frame] + size_t(vertexCount) * 3);
    }
    mFrameCount = frameCount;
    // validFace reads mVertexCount, so it must be set before the face loop.
    mVertexCount = vertexCount;
    mMaterials.assign(materials, materials + materialCount);

    int badFaces = 0, firstBad = -1;
    for (int i = 0; i < faceCount; ++i) {
        if (validFace(faces[i], materialCount))
            mFaces.push_back(faces[i]);
        else if (badFaces++ == 0)
            firstBad = i;
    }
    // The partition is stable, so file order is kept within the normal and draw-last groups.
    // Indexing mMaterials is within range because validFace has already checked every kept face.
    std::stable_partition(mFaces.begin(), mFaces.end(),
                          [this](const Face &face) { return !mMaterials[face.material].drawLast; });
    if (badFaces > 0)
        KitLog::write("KitModel: %d of %d faces name a vertex or material that does not exist (the first is face %d); "
                    "left out", badFaces, faceCount, firstBad);
    // If every face was rejected, build fails even though frames were copied.
    if (mFaces.empty()) {
        KitLog::write("KitModel: no face left to draw");
        clear();
        return false;
    }
    return true;
}

void KitModel::drawFrame(KitGraphic *texture, int frame, float alpha, int cullMode) {
    const KitStage *stage = KitStage::active();
    if (!stage) {
        KitLog::write("KitModel: drawn outside a begun KitStage; not drawn");
        return;
    }
    if (frame < 0 || frame >= mFrameCount) {
        KitLog::write("KitModel: no frame %d among %d; not drawn", frame, mFrameCount);
        return;
    }
    if (!texture)
        return;
    SDL_Texture *sdlTexture = texture->prepareTexture(texture->mAlphaMode, texture->mLinear);
    if (!sdlTexture)
        return;

    // The frame check above keeps this offset inside mPositions.
    const float *positions = &mPositions[size_t(frame) * mVertexCount * 3];
    const float *light = stage->lightColor();
    // mVertices is reused between calls and only refilled here, which avoids a fresh allocation
    // per draw.
    mVertices.clear();
    for (const Face &face : mFaces) {
        const Material &material = mMaterials[face.material];
        const SDL_Color color = KitGraphic::toColor(material.red * light[0], material.green * light[1],
                                                  material.blue * light[2], alpha);
        SDL_Vertex corners[3];
        for (int i = 0; i < 3; ++i) {
            float x, y;
            stage->toPixels(positions + size_t(face.vertex[i]) * 3, x, y);
            KitGraphic::setVertex(corners[i], x, y, face.uv[2 * i], face.uv[2 * i + 1], color);
        }
        // Culling tests the projected pixel corners, so winding is judged after the stage's
        // projection.
        if (!material.twoSided && culled(corners, cullMode))
            continue;
        mVertices.insert(mVertices.end(), corners, corners + 3);
    }

    // The stage carries vertices all the way to pixels: the window's 2D world matrix must stay out of it.
    float world2D[16];
    // The caller's 2D matrix is saved and put back after the draw. When every face was culled,
    // drawGeometry gets zero vertices and returns without drawing.
    std::memcpy(world2D, KitRenderContext::worldMatrix(), sizeof world2D);
    KitRenderContext::resetWorldMatrix();
    KitRenderContext::drawGeometry(sdlTexture, mVertices.data(), int(mVertices.size()), nullptr, 0);
    KitRenderContext::setWorldMatrix(world2D);
}

void KitModel::clear() {
    mFrameCount = 0;
    mVertexCount = 0;
    mPositions.clear();
    mFaces.clear();
    mMaterials.clear();
}

bool KitModel::validFace(const Face &face, int materialCount) const {
    for (int vertex : face.vertex)
        if (vertex < 0 || vertex >= mVertexCount)
            return false;
    return face.material >= 0 && face.material < materialCount;
}
