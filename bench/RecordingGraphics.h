// The drawing context of the application: it draws as the engine's does and keeps what it was handed (pictures
// and fills, with the state they were drawn in), so that a frame can be drawn again through kit batches. It also
// notes where the rest (text, lines, polygons, textured triangles) was drawn among them, so that it can tell how
// opaque a cover of one colour over the whole window is when nothing is drawn above it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"

class RecordingGraphics : public Vesk::Graphics {
public:
    struct Piece {
        Vesk::EngineImage *mImage;  // null for a fill
        KitGraphic *mPicture;       // null for a fill
        float mSource[8];
        float mDest[8];
        float mColor[4];
        int mAlphaMode;
        bool mLinear;
    };

    void Clear() {
        mPieces.clear();
        mStrings = 0;
        mLastUnkept = -1;
    }
    // The pictures and fills kept since the last Clear, drawn again through kit batches and the kit's fill.
    void DrawThroughKit() {
        if (!mBatch) {
            mBatch.reset(KitBatch::createBatchForRenderer());
            mBatch->allocate(1, 0);
            mPen.reset(KitGraphic::createGraphicForRenderer());
        }
        for (const Piece &piece : mPieces) {
            const float *c = piece.mColor;
            if (!piece.mPicture) {
                mPen->setAlphaMode(piece.mAlphaMode);
                mPen->fillRect(piece.mDest[0], piece.mDest[1], piece.mDest[4], piece.mDest[5], c[0], c[1], c[2], c[3]);
                continue;
            }
            piece.mPicture->setBlitColor(c[0], c[1], c[2], c[3]);
            piece.mPicture->setAlphaMode(piece.mAlphaMode);
            piece.mPicture->setTextureQuality(piece.mLinear);
            mBatch->beginBatch(piece.mPicture);
            mBatch->addQuad(piece.mSource, piece.mDest);
            mBatch->endBatch();
        }
    }
    const std::vector<Piece> &Pieces() const { return mPieces; }
    int Strings() const { return mStrings; }

    // The opacity, 0 to 1, of what was drawn last when it is a cover of one colour over the whole window (a
    // fill, or `onePicture`, a picture of one colour, in any colour) blended as usual; 1 when nothing was drawn,
    // as the window is cleared to black before every frame; 0 otherwise.
    float LastCoverOpacity(int width, int height, const Vesk::EngineImage *onePicture) const {
        if (mPieces.empty())
            return mLastUnkept < 0 ? 1 : 0;
        const Piece &last = mPieces.back();
        if (mLastUnkept >= int(mPieces.size()) || last.mAlphaMode != 1 ||
            (last.mImage && last.mImage != onePicture))
            return 0;
        // An upright rectangle whose corners reach the window's: top left, top right, bottom right, bottom left.
        const float *d = last.mDest;
        const bool upright = d[1] == d[3] && d[2] == d[4] && d[5] == d[7] && d[6] == d[0];
        return upright && d[0] <= 0 && d[1] <= 0 && d[4] >= float(width) && d[5] >= float(height) ? last.mColor[3]
                                                                                                      : 0;
    }

    void FillRect(int x, int y, int width, int height) override {
        const Vesk::Rect area = Vesk::Rect(x + int(mTransX), y + int(mTransY), width, height).Intersection(mClipRect);
        if (mColor.mAlpha > 0 && area.mWidth > 0 && area.mHeight > 0) {
            const float x1 = float(area.mX), y1 = float(area.mY);
            const float x2 = x1 + float(area.mWidth), y2 = y1 + float(area.mHeight);
            const float corners[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
            mPieces.push_back(Made(nullptr, nullptr, corners, corners, true, false));
        }
        Graphics::FillRect(x, y, width, height);
    }
    void DrawString(const std::wstring &text, int x, int y) override {
        ++mStrings;
        NoteUnkept();
        Graphics::DrawString(text, x, y);
    }
    void DrawStringBoxed(const std::wstring &text, int x, int y) override {
        NoteUnkept();
        Graphics::DrawStringBoxed(text, x, y);
    }
    int DrawStringWordWrappedFace(const std::wstring &text, int x, int y, int width, int lineSpacing,
                                  int justification, bool draw) override {
        if (draw)
            NoteUnkept();
        return Graphics::DrawStringWordWrappedFace(text, x, y, width, lineSpacing, justification, draw);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override {
        NoteUnkept();
        Graphics::DrawLine(x1, y1, x2, y2);
    }
    void PolyFill(const Vesk::Point *points, int count) override {
        NoteUnkept();
        Graphics::PolyFill(points, count);
    }
    void DrawTrianglesTex(Vesk::EngineImage *image, const Vesk::TriVertex triangles[][3], int count) override {
        NoteUnkept();
        Graphics::DrawTrianglesTex(image, triangles, count);
    }

protected:
    void DrawPictureQuad(Vesk::EngineImage *image, KitGraphic *picture, const float source[8],
                         const float dest[8]) override {
        mPieces.push_back(Made(image, picture, source, dest, mColorizeImages, mFiltered && !image->GetNoBlend()));
        Graphics::DrawPictureQuad(image, picture, source, dest);
    }

private:
    // Drawn after the pieces kept so far.
    void NoteUnkept() { mLastUnkept = int(mPieces.size()); }
    // From the source corners onto the destination corners (unused for a fill), in the current colour when
    // `colored`, else in white.
    Piece Made(Vesk::EngineImage *image, KitGraphic *picture, const float source[8], const float dest[8], bool colored,
               bool linear) const {
        Piece piece{image, picture, {}, {},
                    {1, 1, 1, 1}, mDrawMode == kAdditive ? 0 : mDrawMode == kMultiply ? 5 : 1, linear};
        std::copy(source, source + 8, piece.mSource);
        std::copy(dest, dest + 8, piece.mDest);
        if (colored) {
            piece.mColor[0] = float(mColor.mRed) / 255;
            piece.mColor[1] = float(mColor.mGreen) / 255;
            piece.mColor[2] = float(mColor.mBlue) / 255;
            piece.mColor[3] = float(mColor.mAlpha) / 255;
        }
        return piece;
    }

    std::vector<Piece> mPieces;
    int mStrings = 0;  // drawn through the font's face; not drawn again
    int mLastUnkept = -1;  // the count of pieces kept when something not kept was last drawn; -1 for none
    std::unique_ptr<KitBatch> mBatch;
    std::unique_ptr<KitGraphic> mPen;
};
