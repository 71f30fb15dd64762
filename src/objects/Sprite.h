// A game object that draws one image, one cell of a multi-cell image or one atlas cell, stretched to its size,
// turned about its pivot, mirrored, tinted by its colour, optionally cropped to a part of the picture (the fills
// of progress bars and wipes) and drawn additively or with a glow pass.
#pragma once

#include <string>

#include "media/SharedItemRef.h"
#include "objects/BaseGameObj.h"

namespace Vesk {

class EngineImage;
class ResourceManager;

class Sprite : public BaseGameObj {
public:
    explicit Sprite(VeskScene *scene);
    ~Sprite() override;

    // Draws into the window rectangle (x, y, w, h) as Draw's image pass does, without the scene's placement.
    virtual void DrawInRect(Graphics &g, int x, int y, int w, int h);
    void Draw(Graphics &g) override;

    // An atlas cell first, else an image resource with `cell` shown. The same id again only changes the cell;
    // a missing image shows a box and changes nothing. Stops an animation.
    void SetImage(const std::wstring &imageId, int cell);
    static void SetImage(Sprite *sprite, const std::string &imageId, int cell);
    // False when the id names no atlas cell (or one without an atlas image).
    bool SetAtlasImage(const std::wstring &id);
    // Cells past the last one are ignored; ignored for an atlas cell.
    void SetCell(int cell);
    int GetCell() const { return mCell; }
    std::wstring GetImageId() const { return mImageId; }
    EngineImage *GetImage() const { return mImage.Get(); }
    // A picture loaded by the caller, not through the resources; the sprite deletes it. One cell.
    void SetOwnImage(EngineImage *image);
    // Shows nothing until an image is set again.
    void ClearImage();
    bool IsAtlasCell() const { return mAtlasCell; }

    // The crop, in fractions of the source rectangle: u0 or v0 outside 0..1 becomes 0, u1 or v1 below its
    // start or above 1 becomes 1.
    void SetUVRect(float u0, float v0, float u1, float v1);
    // Fills 0..1: the left, right, top or bottom part of the picture. The first three snap to whole pixels.
    void SetFillX(float fill);
    void SetFillXRight(float fill);
    void SetFillY(float fill);
    void SetFillYBottom(float fill);
    bool IsCropped() const { return mCropped; }
    void GetUVRect(float &u0, float &v0, float &u1, float &v1) const;
    // The rectangle of the picture drawn, in pixels.
    const FRect &GetSourceRect() const { return mSource; }

protected:
    // The picture through the object's transform, at its screen place.
    void DrawImagePass(Graphics &g);
    // The fill snapped down to whole pixels of a side of the picture.
    float SnapFill(float fill, bool horizontal) const;

    bool mAtlasCell = false;
    bool mCropped = false;
    bool mPlaying = false;  // an animation runs; SetImage clears it
    FRect mSource;          // picture pixels
    float mCellWidth = 0, mCellHeight = 0;
    float mU0 = 0, mV0 = 0, mU1 = 1, mV1 = 1;
    int mCell = 0;
    std::wstring mImageId;
    SharedItemRef<EngineImage> mImage;
    ResourceManager *mResourceManager;
};

}  // namespace Vesk
