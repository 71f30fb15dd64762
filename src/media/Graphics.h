// The drawing context every Draw receives: it draws lines, rectangles, polygons, strings and images through the
// kit into the screen or into an image made a render target, with the state of GraphicsState, which it saves
// and restores on a stack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/GraphicsState.h"

class KitBatch;
class KitGraphic;

namespace Vesk {

class Transform;
struct FRect;
struct Point;
struct TriVertex;

class Graphics : public GraphicsState {
public:
    // Draws into the destination image, or into the screen when there is none.
    explicit Graphics(EngineImage *destination = nullptr);
    virtual ~Graphics();
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    virtual void PushState();
    virtual void PopState();
    virtual void SetFont(EngineFont *font);
    virtual EngineFont *GetFont();
    virtual void SetColor(const Color &color);
    virtual Color GetColor();
    virtual void SetDrawMode(int mode);
    virtual int GetDrawMode();
    virtual void SetColorizeImages(bool colorize);
    virtual bool GetColorizeImages();
    virtual void SetColorCodes(bool colorCodes);
    virtual bool GetColorCodes();
    virtual void SetFiltered(bool filtered);
    virtual bool GetFiltered();
    // World matrices are 4 x 4, row-major, for row vectors; each pushed one acts before those below it.
    virtual void SetWorldMatrix(const float matrix[16]);
    virtual void ClearWorldMatrix();
    virtual void PushWorldMatrix(const float matrix[16]);
    virtual void PopWorldMatrix();
    virtual void Translate(int dx, int dy);
    virtual void TranslateF(float dx, float dy);
    virtual void ClearClipRect();
    virtual void SetClipRect(const Rect &rect);
    virtual void SetClipRect(int x, int y, int width, int height);
    virtual void ClipRect(const Rect &rect);
    virtual void ClipRect(int x, int y, int width, int height);
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawRect(const Rect &rect);
    virtual void DrawRect(int x, int y, int width, int height);
    virtual void FillRect(const Rect &rect);
    virtual void FillRect(int x, int y, int width, int height);
    virtual void ClearRect(const Rect &rect);
    virtual void ClearRect(int x, int y, int width, int height);
    // Any simple polygon, concave ones included, filled at the pixel centres it covers.
    virtual void PolyFill(const Point *points, int count);

    // Strings go through the font's text face. `oldColor` is 0xAARRGGBB; -1 stands for the current colour.
    virtual void DrawString(const std::wstring &text, int x, int y);
    virtual void DrawStringWithColorCodes(const std::wstring &text, int x, int y, int oldColor = -1);
    virtual void DrawStringBoxed(const std::wstring &text, int x, int y);
    virtual int WriteString(const std::wstring &text, int x, int y, int width = -1, int justification = -1,
                            bool draw = true, int offset = 0, int length = -1, int oldColor = -1);
    virtual int DrawStringWordWrappedFace(const std::wstring &text, int x, int y, int width, int lineSpacing = -1,
                                          int justification = -1, bool draw = true);
    virtual int WriteWordWrapped(const Rect &rect, const std::wstring &text, int lineSpacing = -1,
                                 int justification = -1, bool draw = true);
    virtual int GetWordWrappedHeight(const std::wstring &text, int width, int lineSpacing = -1,
                                     int justification = -1);
    virtual int GetWordWrappedHeight(const std::wstring &text, const Rect &rect, int lineSpacing = -1,
                                     int justification = -1);

    // Images. Positions are of the top-left corner unless a matrix or transform places the image: then the
    // matrix acts on the image centred on the origin, and the result is moved by (x, y).
    virtual void DrawImage(EngineImage *image, int x, int y, int width, int height);
    virtual void DrawImage(EngineImage *image, const Rect &dest, const Rect &src);
    virtual void DrawImage(EngineImage *image, int x, int y, const Rect &src);
    virtual void DrawImage(EngineImage *image, int x, int y);
    virtual void DrawImageF(EngineImage *image, float x, float y, const Rect &src);
    virtual void DrawImageF(EngineImage *image, float x, float y);
    // Nine cells: the corners (a third of the source each way) keep their size, the edges and centre stretch.
    virtual void DrawImageBox(const Rect &src, const Rect &dest, EngineImage *image);
    virtual void DrawImageBox(const Rect &dest, EngineImage *image);
    virtual void DrawImageCel(EngineImage *image, int x, int y, int cel);
    virtual void DrawImageCel(EngineImage *image, const Rect &dest, int col, int row);
    virtual void DrawImageCel(EngineImage *image, int x, int y, int col, int row);
    virtual void DrawImageAnim(EngineImage *image, int x, int y, int timeMs);
    // Mirrored left to right within the same rectangle.
    virtual void DrawImageMirror(EngineImage *image, const Rect &dest, const Rect &src, bool mirror = true);
    virtual void DrawImageMirror(EngineImage *image, int x, int y, const Rect &src, bool mirror = true);
    virtual void DrawImageMirror(EngineImage *image, int x, int y, bool mirror = true);
    // Turned about the centre of the source, whose unturned top-left corner is at (x, y); the centre arguments
    // do not move the pivot.
    virtual void DrawImageRotated(EngineImage *image, int x, int y, float degrees, int cx, int cy,
                                  const Rect *src = nullptr);
    virtual void DrawImageRotated(EngineImage *image, int x, int y, float degrees, const Rect *src = nullptr);
    virtual void DrawImageRotatedF(EngineImage *image, float x, float y, float degrees, float cx, float cy,
                                   const Rect *src = nullptr);
    virtual void DrawImageRotatedF(EngineImage *image, float x, float y, float degrees, const Rect *src = nullptr);
    virtual void DrawImageTransform(EngineImage *image, Transform &transform, const Rect &src, float x, float y);
    virtual void DrawImageTransform(EngineImage *image, Transform &transform, float x, float y);
    virtual void DrawImageTransformF(EngineImage *image, Transform &transform, const FRect &src, float x, float y);
    virtual void DrawTriangleTex(EngineImage *image, const TriVertex &a, const TriVertex &b, const TriVertex &c);
    virtual void DrawTrianglesTex(EngineImage *image, const TriVertex triangles[][3], int count);
    // `m` is 3 x 3, row-major, for column vectors (x, y, 1). `dest` is not used.
    virtual void DrawImageMatrix(EngineImage *image, const float m[9], const Rect &src, const Rect &dest, float x,
                                 float y);
    virtual void DrawImageMatrix(EngineImage *image, const float m[9], const Rect &src, float x, float y);
    virtual void DrawImageMatrix(EngineImage *image, const float m[9], float x, float y);
    virtual void DrawImageMatrixF(EngineImage *image, const float m[9], const FRect &src, const Rect &dest, float x,
                                  float y);

    // Puts this context's render target, world matrix and clip in place; whatever draws into the target by
    // other means calls it first.
    virtual void PrepareDraw();

    // An image about to be deleted stops being the current render target.
    static void TargetDeleted(EngineImage *image);

protected:
    // Where every image blit ends: the picture, its colour, blend and filter set, drawn from the four source
    // corners onto the four destination corners (clockwise from the top-left, as x, y pairs).
    virtual void DrawPictureQuad(EngineImage *image, KitGraphic *picture, const float source[8], const float dest[8]);

private:
    struct Edge {
        float mX;   // at the centre of the current row
        float mDx;  // per row
        int mIndex;  // of the vertex the edge starts at
    };
    struct Span {
        int mX1, mX2, mY;  // inclusive
    };

    Rect DestinationRect() const;
    int KitAlphaMode() const;
    // Colour, blend and filtering of an image blit, on the image's picture.
    void PrepareImage(EngineImage *image, KitGraphic *picture);
    // The source (cut to the image) centred on the origin, through m, moved by (x, y) and the translation.
    void DrawSourceQuad(EngineImage *image, const float m[9], float srcX, float srcY, float srcWidth,
                        float srcHeight, float x, float y);
    // The source (cut to the image) stretched to dest, optionally mirrored left to right.
    void DrawScaledImage(EngineImage *image, const Rect &dest, const Rect &src, bool mirror);
    // The source (cut to the image) with its top-left corner at (x, y), turned about its centre.
    void DrawImageCentred(EngineImage *image, float x, float y, const Rect &src, float radians);
    void InsertEdge(const std::vector<float> &xs, const std::vector<float> &ys, int index, int row);
    void RemoveEdge(int index);

    std::vector<GraphicsState> mStateStack;
    std::unique_ptr<EngineImage> mOwnImage;  // the draw image when drawing to the screen
    std::unique_ptr<KitBatch> mBatch;
    std::vector<Edge> mActiveEdges;
    std::vector<int> mSortedVertices;
    std::vector<Span> mSpans;
};

}  // namespace Vesk
