/*
 * Keeps the transform in a simple form of first translation, then one scale or one summed
 * rotation, then second translation. Once a call would break that form, it switches to multiplying
 * into mMatrix. UpdateMatrix rebuilds the matrix from the simple fields only when they changed. In
 * matrix form nothing sets mDirty, so the directly multiplied matrix is never rebuilt until Reset.
 */
#include "core/Transform.h"

#include "core/Matrix3.h"

namespace Vesk {

Transform::Transform() {
    Reset();
}

void Transform::ToMatrixForm() {
    if (mMatrixForm)
        return;
    mMatrixForm = true;
    UpdateMatrix();
}

void Transform::UpdateMatrix() {
    if (!mDirty)
        return;
    mDirty = false;
    Matrix3::SetIdentity(mMatrix);
    mMatrix[2] = mTransX1;
    mMatrix[5] = mTransY1;
    // Scale and rotation never both hold in simple form: Scale leaves it after any rotation, and
    // Rotate leaves it after any scale.
    if (mHasScale) {
        mMatrix[0] = mScaleX;
        mMatrix[4] = mScaleY;
    } else if (mHasRotation) {
        Matrix3::Rotate(mMatrix, mRot);
    }
    if (HasSecondTranslation())
        Matrix3::Translate(mMatrix, mTransX2, mTransY2);
}

void Transform::Reset() {
    Matrix3::SetIdentity(mMatrix);
    mDirty = true;
    mMatrixForm = false;
    mHasRotation = false;
    mHasScale = false;
    mTransX1 = mTransY1 = 0;
    mTransX2 = mTransY2 = 0;
    mScaleX = mScaleY = 1;
    mRot = 0;
}

void Transform::Translate(float x, float y) {
    if (mMatrixForm) {
        Matrix3::Translate(mMatrix, x, y);
    } else if (mHasRotation || mHasScale) {
        mTransX2 += x;
        mTransY2 += y;
        mDirty = true;
    } else {
        mTransX1 += x;
        mTransY1 += y;
        mDirty = true;
    }
}

void Transform::Rotate(float radians) {
    // A translation already made after the rotation would have to turn too: the simple form cannot say that.
    if (!mMatrixForm && (mHasScale || HasSecondTranslation()))
        ToMatrixForm();
    if (mMatrixForm) {
        Matrix3::Rotate(mMatrix, radians);
        return;
    }
    mRot += radians;
    mHasRotation = true;
    mDirty = true;
}

void Transform::RotateDeg(float degrees) {
    Rotate(degrees * 3.1415927f / 180);
}

void Transform::Scale(float sx, float sy) {
    // A negative sx stays simple only when the product becomes exactly -1, as Scale(-1, 1) does
    // from the start. Any translation already made also forces the matrix.
    bool simple = !mMatrixForm && !mHasRotation && mTransX1 == 0 && mTransY1 == 0 && !HasSecondTranslation() &&
                  sy >= 0 && (sx >= 0 || sx * mScaleX == -1);
    if (!simple) {
        ToMatrixForm();
        Matrix3::Scale(mMatrix, sx, sy);
        return;
    }
    mScaleX *= sx;
    mScaleY *= sy;
    mHasScale = true;
    mDirty = true;
}

}  // namespace Vesk
