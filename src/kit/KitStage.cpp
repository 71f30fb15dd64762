/*
 * Holds four 4x4 matrices in row-vector layout: world, view, projection and viewport. After each
 * setter it multiplies them into mToPixels, which toPixels applies to a model-space point to get
 * window pixels. gActive records the stage between beginStage and endStage for models to draw
 * through; the light colour is only stored for them to read. Setters given a degenerate size or
 * direction log and keep the previous matrix.
 */
#include "kit/KitStage.h"

#include <cmath>
#include <cstring>

#include "kit/KitLog.h"
#include "kit/KitWindow.h"

namespace {

// The stage whose pass is begun; one at a time.
const KitStage *gActive = nullptr;

struct Vector {
    float x, y, z;
};

Vector difference(const Vector &a, const Vector &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector cross(const Vector &a, const Vector &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(const Vector &a, const Vector &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// False for a vector too short to give a direction.
bool normalize(Vector &v) {
    const float length = std::sqrt(dot(v, v));
    // Written as !(length > 0) so that a NaN length also fails.
    if (!(length > 0))
        return false;
    v = {v.x / length, v.y / length, v.z / length};
    return true;
}

void setIdentity(float m[16]) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1;
}

// out = a x b; out may be a or b.
void multiply(float out[16], const float a[16], const float b[16]) {
    // Built in a local so that out may alias a or b.
    float result[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            result[row * 4 + column] = sum;
        }
    std::memcpy(out, result, sizeof result);
}

}  // namespace

KitStage::KitStage(KitWindow *window) {
    setIdentity(mWorld);
    setIdentity(mView);
    setIdentity(mProjection);
    setIdentity(mViewport);
    // Without a window the size is 0 x 0: setOrthographic logs and keeps the identity projection.
    const float width = window ? float(window->getWidth()) : 0, height = window ? float(window->getHeight()) : 0;
    setOrthographic(width, height);
    setLookAt(0, 0, -200, 0, 0, 0, 0, 1, 0);
    setViewport(0, 0, width, height);
}

KitStage::~KitStage() { endStage(); }

void KitStage::setOrthographic(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        KitLog::write("KitStage: no orthographic projection of %g x %g", width, height);
        return;
    }
    setIdentity(mProjection);
    // With width 800, x = 400 maps to 400 x 2 / 800 = 1, the right edge of the clip space.
    mProjection[0] = 2 / width;
    mProjection[5] = 2 / height;
    mProjection[10] = 0;  // depth is dropped
    combine();
}

void KitStage::setLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                       float upY, float upZ) {
    const Vector eye = {eyeX, eyeY, eyeZ};
    Vector z = difference({targetX, targetY, targetZ}, eye);
    const bool looks = normalize(z);
    // Left-handed: x = up x forward and y = forward x x. The default view gives z (0,0,1), x
    // (1,0,0) and y (0,1,0).
    Vector x = cross({upX, upY, upZ}, z);
    // Also fails when up is parallel to the view direction, since the cross product is then zero.
    if (!looks || !normalize(x)) {
        KitLog::write("KitStage: no view from (%g, %g, %g) towards (%g, %g, %g) with up (%g, %g, %g)", eyeX, eyeY,
                    eyeZ, targetX, targetY, targetZ, upX, upY, upZ);
        return;
    }
    const Vector y = cross(z, x);
    const Vector axes[3] = {x, y, z};
    setIdentity(mView);
    // The axes become columns, so a row vector times mView takes its dot with each axis; the last
    // row moves the eye to the origin, giving 200 on z for the default eye (0,0,-200).
    for (int column = 0; column < 3; ++column) {
        mView[column] = axes[column].x;
        mView[4 + column] = axes[column].y;
        mView[8 + column] = axes[column].z;
        mView[12 + column] = -dot(axes[column], eye);
    }
    combine();
}

void KitStage::setWorldMatrix(const float matrix[16]) {
    std::memcpy(mWorld, matrix, sizeof mWorld);
    combine();
}

void KitStage::setViewport(float x, float y, float width, float height) {
    // From -1..1 with y up to the rectangle's pixels with y down.
    setIdentity(mViewport);
    // For viewport 0, 0, 800, 600, clip x = 1 gives 400 + 400 = 800 and clip y = 1 gives -300 +
    // 300 = 0, the top row.
    mViewport[0] = width / 2;
    mViewport[5] = -height / 2;
    mViewport[12] = x + width / 2;
    mViewport[13] = y + height / 2;
    combine();
}

void KitStage::setLightColor(float r, float g, float b) {
    mLight[0] = r;
    mLight[1] = g;
    mLight[2] = b;
}

void KitStage::beginStage() { gActive = this; }

void KitStage::endStage() {
    // Ending a stage that a later beginStage replaced leaves that other stage active.
    if (gActive == this)
        gActive = nullptr;
}

const KitStage *KitStage::active() { return gActive; }

// Projections here are affine, so w stays 1 and needs no divide.
void KitStage::toPixels(const float position[3], float &outX, float &outY) const {
    const float x = position[0], y = position[1], z = position[2];
    // Only columns 0 and 1 are needed, since depth is dropped.
    outX = x * mToPixels[0] + y * mToPixels[4] + z * mToPixels[8] + mToPixels[12];
    outY = x * mToPixels[1] + y * mToPixels[5] + z * mToPixels[9] + mToPixels[13];
}

void KitStage::combine() {
    // Row vectors multiply on the left, so the order is world, view, projection, viewport. By
    // default, model (100, 0, 0) at width 800 becomes 0.25 in clip space, then pixel 0.25 x 400 +
    // 400 = 500.
    multiply(mToPixels, mWorld, mView);
    multiply(mToPixels, mToPixels, mProjection);
    multiply(mToPixels, mToPixels, mViewport);
}
