/*
 * Draws a picture taken from an atlas cell, a cell of a multi-cell image or an image the caller
 * hands over, through a transform rebuilt at each draw. SetImage and SetAtlasImage choose the
 * picture and set mSource, the source rectangle in picture pixels. SetCell moves mSource over the
 * grid, and the UV and fill setters mark a crop inside it. DrawImagePass scales mSource to the
 * screen size, offsets a crop, turns about the pivot and moves to the screen centre. Draw runs it
 * with the object's colour and blend, and again for the glow.
 */
#include "objects/Sprite.h"

#include <algorithm>

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/ErrorBox.h"
#include "objects/FloatCompare.h"

namespace Vesk {

namespace {

// An empty mask leaves the object's alpha mask as it was.
void PointAtMask(BaseGameObj &obj, const ResourceManager::CollisionMask &mask) {
    if (!mask.mBytes.empty())
        obj.SetAlphaMask(mask.mBytes.data(), mask.mWidth, mask.mHeight);
}

}  // namespace

Sprite::Sprite(VeskScene *scene)
    : BaseGameObj(scene), mResourceManager(gEngineAppBase ? gEngineAppBase->GetResourceManager() : nullptr) {
    mTypeName = L"Sprite";
    mClipMode = false;
}

Sprite::~Sprite() = default;

void Sprite::DrawInRect(Graphics &g, int x, int y, int w, int h) {
    // The rectangle replaces the screen placement: x 10 and w 100 give centre 60 and half width
    // 50.
    mScreenX = x + w / 2.0f;
    mScreenY = y + h / 2.0f;
    mScreenWidth = float(w);
    mScreenHeight = float(h);
    mScreenHalfWidth = w / 2.0f;
    mScreenHalfHeight = h / 2.0f;
    DrawImagePass(g);
}

void Sprite::Draw(Graphics &g) {
    if (!mImage.Get() || !mVisible || mColor.mAlpha == 0)
        return;
    g.SetColorizeImages(true);
    g.SetColor(mColor);
    // Additive wins over mode 2; any mode set is put back to 0 afterwards.
    const int mode = mAdditive ? 1 : mDrawMode2 ? 2 : 0;
    if (mode != 0)
        g.SetDrawMode(mode);
    DrawImagePass(g);
    if (mode != 0)
        g.SetDrawMode(0);
    g.SetColorizeImages(false);
    if (mGlow) {
        g.SetDrawMode(1);
        g.SetColorizeImages(true);
        // The glow is a second additive pass in white: alpha 200 with strength 128 gives about
        // 100.
        g.SetColor(Color(255, 255, 255, mColor.mAlpha * mGlowStrength / 255));
        DrawImagePass(g);
        g.SetColorizeImages(false);
        g.SetDrawMode(0);
    }
}

void Sprite::SetImage(const std::wstring &imageId, int cell) {
    mPlaying = false;
    // The same id with a loaded picture only reselects the cell, without fetching the image again.
    if (imageId == mImageId && mImage.Get()) {
        SetCell(cell);
        return;
    }
    if (SetAtlasImage(imageId)) {
        mImageId = imageId;
        return;
    }
    if (!mResourceManager)
        return;
    Polygon polygon;
    SharedItemRef<EngineImage> image = mResourceManager->GetImage(imageId, &polygon);
    if (!image.Get()) {
        ShowErrorBoxW(L"Image - [" + imageId + L"] - not found!!!");
        return;
    }
    mImage = image;
    mAtlasCell = false;
    if (!polygon.empty())
        mHitPolygon = polygon;
    // Cell size from the grid: 256x128 split into 4 columns and 2 rows gives 64x64 cells.
    mCellWidth = float(image.Get()->GetWidth()) / image.Get()->GetNumCols();
    mCellHeight = float(image.Get()->GetHeight()) / image.Get()->GetNumRows();
    if (const ResourceManager::ImageRes *res = mResourceManager->GetImageRes(imageId))
        PointAtMask(*this, res->mCollisionMask);
    mImageId = imageId;
    // mAtlasCell is already false here, which SetCell needs before it computes mSource.
    SetCell(cell);
}

void Sprite::SetImage(Sprite *sprite, const std::string &imageId, int cell) {
    sprite->SetImage(WidenString(imageId), cell);
}

bool Sprite::SetAtlasImage(const std::wstring &id) {
    const ResourceManager::AtlasCellRes *cell = mResourceManager ? mResourceManager->GetAtlasCell(id) : nullptr;
    if (!cell || cell->mAtlasImageId.empty())
        return false;
    mAtlasCell = true;
    mImage = mResourceManager->GetImage(cell->mAtlasImageId);
    EngineImage *atlas = mImage.Get();
    // A missing atlas picture still returns true after the box, so SetImage does not look for a
    // plain image; with no picture nothing draws.
    if (!atlas) {
        ShowErrorBoxW(L"!!!ATLAS!!! Image - [" + id + L"] - not found!!!");
        return true;
    }
    // The cell's pixels as they stand: the same rectangle as (W - 1) u, (H - 1) v, W uw, H vh with the
    // fractions u = x / (W - 1), v = y / (H - 1), uw = w / W and vh = h / H, without their rounding.
    mSource = FRect(cell->mX, cell->mY, cell->mWidth, cell->mHeight);
    if (!cell->mPoly.empty())
        ParseHitPolygon(mHitPolygon, NarrowString(cell->mPoly));
    PointAtMask(*this, cell->mCollisionMask);
    return true;
}

void Sprite::SetCell(int cell) {
    EngineImage *image = mImage.Get();
    if (!image || mAtlasCell)
        return;
    // Grid counts below 1 count as 1. With 4 columns and 2 rows the last cell is 7: cell 5 takes
    // its source at (64, 64) for 64x64 cells. Cell 9 or -1 keeps the current cell, unless that
    // lies past 7, when it falls back to 0.
    const int columns = std::max(image->GetNumCols(), 1), last = columns * std::max(image->GetNumRows(), 1) - 1;
    if (cell >= 0 && cell <= last)
        mCell = cell;
    else if (mCell > last)
        mCell = 0;
    mSource = FRect(float(mCell % columns) * mCellWidth, float(mCell / columns) * mCellHeight, mCellWidth,
                    mCellHeight);
}

void Sprite::SetOwnImage(EngineImage *image) {
    mPlaying = false;
    mImage.SetDirect(image, true);
    mImageId.clear();
    mAtlasCell = false;
    mCell = 0;
    // A null image leaves a zero source rectangle, which DrawImagePass skips.
    mCellWidth = image ? float(image->GetWidth()) : 0;
    mCellHeight = image ? float(image->GetHeight()) : 0;
    mSource = FRect(0, 0, mCellWidth, mCellHeight);
}

void Sprite::ClearImage() {
    mImage.Release();
    mImageId.clear();
    mAtlasCell = false;
}

void Sprite::SetUVRect(float u0, float v0, float u1, float v1) {
    // For example, (-0.2, 0.3, 0.1, 2) becomes (0, 0.3, 0.1, 1); u1 equal to u0 is kept and gives
    // an empty crop.
    mU0 = u0 < 0 || u0 > 1 ? 0 : u0;
    mV0 = v0 < 0 || v0 > 1 ? 0 : v0;
    mU1 = u1 < mU0 || u1 > 1 ? 1 : u1;
    mV1 = v1 < mV0 || v1 > 1 ? 1 : v1;
    mCropped = true;
}

void Sprite::SetFillX(float fill) {
    const float f = SnapFill(fill, true);
    SetUVRect(0, 0, f, 1);
}

void Sprite::SetFillXRight(float fill) {
    const float f = SnapFill(fill, true);
    SetUVRect(1 - f, 0, 1, 1);
}

void Sprite::SetFillY(float fill) {
    const float f = SnapFill(fill, false);
    SetUVRect(0, 0, 1, f);
}

void Sprite::SetFillYBottom(float fill) {
    // Clamped only, without the whole-pixel snap of the other three fills.
    const float f = std::clamp(fill, 0.0f, 1.0f);
    SetUVRect(0, 1 - f, 1, 1);
}

void Sprite::GetUVRect(float &u0, float &v0, float &u1, float &v1) const {
    u0 = mU0;
    v0 = mV0;
    u1 = mU1;
    v1 = mV1;
}

void Sprite::DrawImagePass(Graphics &g) {
    EngineImage *image = mImage.Get();
    if (!image || mSource.mWidth <= 0 || mSource.mHeight <= 0)
        return;
    // A negative scale mirrors. The scale uses the whole mSource even when cropped, so the crop
    // keeps the pixel size of the uncropped picture instead of stretching over the object.
    const float sx = (mMirrorX ? -1 : 1) * mScreenWidth / mSource.mWidth;
    const float sy = (mMirrorY ? -1 : 1) * mScreenHeight / mSource.mHeight;
    FRect source = mSource;
    float cropX = 0, cropY = 0;  // where the crop's centre lies from the object's, window pixels
    if (mCropped) {
        source = FRect(mSource.mX + mU0 * mSource.mWidth, mSource.mY + mV0 * mSource.mHeight,
                       (mU1 - mU0) * mSource.mWidth, (mV1 - mV0) * mSource.mHeight);
        // A mirrored sprite shows its crop on the mirrored side too.
        cropX = (mMirrorX ? -1 : 1) * ((mU0 + mU1) - 1) * mScreenHalfWidth;
        cropY = (mMirrorY ? -1 : 1) * ((mV0 + mV1) - 1) * mScreenHalfHeight;
    }
    // Scaled to the screen before it turns, so that a stretched picture turns as a rectangle and the pivot is
    // in window pixels: the same placement as LocalToScreen's, which the hit test uses.
    mTransform.Reset();
    mTransform.Scale(sx, sy);
    if (mCropped)
        mTransform.Translate(cropX, cropY);
    // The pivot is in window pixels from the centre unless mUseCentre is set.
    if (!IsNearZero(mAngle)) {
        const float px = mUseCentre ? 0 : mPivotX * mScreenHalfWidth;
        const float py = mUseCentre ? 0 : mPivotY * mScreenHalfHeight;
        mTransform.Translate(-px, -py);
        mTransform.RotateDeg(-mAngle);
        mTransform.Translate(px, py);
    }
    mTransform.Translate(mScreenX, mScreenY);
    g.DrawImageTransformF(image, mTransform, source, 0, 0);
}

float Sprite::SnapFill(float fill, bool horizontal) const {
    const float f = std::clamp(fill, 0.0f, 1.0f);
    const float side = horizontal ? mSource.mWidth : mSource.mHeight;
    if (!mImage.Get() || side < 1)
        return f;
    // Snaps down: side 100 and fill 0.337 give 33 pixels, so 0.33. Without an image, or with a
    // side under one pixel, the clamped fill is returned.
    return float(int(side * f)) / side;
}

}  // namespace Vesk
