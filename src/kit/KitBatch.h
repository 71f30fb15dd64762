// Gathers the triangles of one picture, or plain coloured ones, and draws them together: particles, nine-cell
// boxes, meshes. Drawn into the current render target through the world matrix and the clip of the window.
#pragma once

#include <vector>

class KitGraphic;
struct SDL_Vertex;
struct SDL_Color;

class KitBatch {
public:
    // A new batch without room for the window's renderer (one may be opened later).
    static KitBatch *createBatchForRenderer();
    ~KitBatch();
    KitBatch(const KitBatch &) = delete;
    KitBatch &operator=(const KitBatch &) = delete;

    // Room for `quads` quads or twice as many triangles; when it is full, what was gathered is drawn early.
    // `flags` change nothing.
    bool allocate(int quads, int flags);

    // Starts gathering for the picture; null gathers untextured triangles in their vertex colours. The
    // picture's blit colour, alpha mode and quality apply as each triangle is added.
    void beginBatch(KitGraphic *picture);
    // Three source points in picture pixels, three destination points, both as (x, y) pairs, and three
    // colours r, g, b, a in 0..1.
    void addTriangle(const float source[6], const float dest[6], const float colors[12]);
    // Four source and four destination corners, clockwise from the top-left, in the picture's blit colour.
    void addQuad(const float source[8], const float dest[8]);
    // Draws what was gathered, in one call.
    void endBatch();

    // Whether the window's renderer is still the one the batch was made for (a reopened window has another).
    bool isForCurrentRenderer() const;

private:
    KitBatch();
    bool makeRoom(int vertices, int indices);
    SDL_Color vertexColor(const float rgba[4]) const;
    void pushVertex(float sourceX, float sourceY, float destX, float destY, const SDL_Color &color);
    void flush();
    void logDrop(const char *reason);

    unsigned int mRendererSerial;  // the render context's serial when made
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    int mVertexCount = 0;
    int mIndexCount = 0;

    bool mOpen = false;
    bool mDropLogged = false;  // one line per batch for triangles that find no room
    KitGraphic *mPicture = nullptr;
    float mTexelU = 0;  // 1 / picture width, 1 / picture height
    float mTexelV = 0;
    // Blend and filter of the triangles gathered so far.
    int mAlphaMode = 1;
    bool mLinear = false;
};
