// A mesh of textured triangles whose vertices take a new position in every frame, drawn one whole frame at a
// time through the begun KitStage, in the order of its faces: depth orders nothing.
#pragma once

#include <vector>

class KitGraphic;
struct SDL_Vertex;

class KitModel {
public:
    // A triangle: three vertex indices, its material and the texture coordinates (u, v) of its three corners,
    // 0..1 across the texture. The same 44 bytes as the model files' face records.
    struct Face {
        int vertex[3];
        int reserved;
        int material;
        float uv[6];
    };
    // Components 0..1. Two-sided faces are never culled; draw-last faces follow all the others.
    struct Material {
        float red, green, blue;
        bool twoSided;
        bool drawLast;
    };
    // Which faces culling drops, by how their corners run on screen.
    enum { KIT_CULL_NONE = 1, KIT_CULL_CLOCKWISE = 2, KIT_CULL_COUNTERCLOCKWISE = 3 };

    KitModel();
    ~KitModel();
    KitModel(const KitModel &) = delete;
    KitModel &operator=(const KitModel &) = delete;

    // Copies `frameCount` arrays of `vertexCount` positions (x, y, z), the faces and the materials. Faces that
    // name a vertex or a material that does not exist are left out and logged; without frames, vertices or
    // faces to draw the model is left empty and the result is false.
    bool build(int frameCount, int vertexCount, const float *const *frames, int faceCount, const Face *faces,
               int materialCount, const Material *materials);
    int getFrameCount() const { return mFrameCount; }

    // Draws the frame's faces with the texture in its alpha mode and quality, coloured by material times the
    // stage's light, with the given alpha (0..1). Nothing without a texture; a frame that does not exist or a
    // draw outside a begun stage is logged and skipped.
    void drawFrame(KitGraphic *texture, int frame, float alpha, int cullMode);

private:
    void clear();
    bool validFace(const Face &face, int materialCount) const;

    int mFrameCount = 0;
    int mVertexCount = 0;
    std::vector<float> mPositions;  // frame after frame, vertex after vertex, x y z
    std::vector<Face> mFaces;       // in drawing order
    std::vector<Material> mMaterials;
    std::vector<SDL_Vertex> mVertices;  // the frame being drawn, three per face
};
