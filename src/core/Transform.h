// The 2-D transform every object rebuilds before it draws. Operations act in the order they are called.
// The common cases (translations around one scale or one rotation) stay in a simple form that needs no
// matrix products; anything else is multiplied into the matrix directly.
#pragma once

namespace Vesk {

class Transform {
public:
    Transform();
    virtual ~Transform() = default;

    virtual void ToMatrixForm();
    virtual void UpdateMatrix();
    virtual void Reset();
    virtual void Translate(float x, float y);
    virtual void Rotate(float radians);
    virtual void RotateDeg(float degrees);
    virtual void Scale(float sx, float sy);

    // 3 x 3, row-major, for column vectors (x, y, 1); current after UpdateMatrix.
    const float *GetMatrix() const { return mMatrix; }
    bool IsMatrixForm() const { return mMatrixForm; }

private:
    bool HasSecondTranslation() const { return mTransX2 != 0 || mTransY2 != 0; }

    float mMatrix[9];
    bool mDirty;
    bool mMatrixForm;
    bool mHasRotation;
    bool mHasScale;
    float mTransX1, mTransY1;  // applied first
    float mTransX2, mTransY2;  // applied after the scale or rotation
    float mScaleX, mScaleY;
    float mRot;  // radians
};

}  // namespace Vesk
