/*
 * Keeps the model of a cannon sight over a city target: a centre and a size to be matched to the
 * city's. Pans move the centre by a step scaled by mFactor, and each pan adds a sideways drift.
 * Zooms scale the size and turn a rotation that is bounded to plus or minus kZoomLimit. IsOnTarget
 * compares both with kTolerance, and CoverTarget snaps them.
 */
#include "game/content/minigames/CannonSightBoard.h"

#include <cmath>

namespace Vesk {

namespace {

float Length(FPoint p) { return std::hypot(p.mX, p.mY); }

}  // namespace

CannonSightBoard::CannonSightBoard(FPoint cityCentre, FPoint citySize, FPoint overlayCentre, FPoint overlaySize)
    : mCityCentre(cityCentre),
      mCitySize(citySize),
      mCentre(overlayCentre.mX / kZoomStep, overlayCentre.mY / kZoomStep),
      mSize(overlaySize.mX * kStartFactor, overlaySize.mY * kStartFactor) {}

void CannonSightBoard::Reset() {
    mFactor = kStartFactor;
    mZoomRotation = 0;
    mCentre = FPoint(mCityCentre.mX / kZoomStep, mCityCentre.mY / kZoomStep);
    mSize = FPoint(mCitySize.mX * kStartFactor, mCitySize.mY * kStartFactor);
}

bool CannonSightBoard::CanAct(int control) const {
    switch (control) {
    // Limits are checked before the step, so the centre can end up to one step past a bound.
    case kPanLeft: return mCentre.mX > kMinX;
    case kPanRight: return mCentre.mX < kMaxX;
    case kPanUp: return mCentre.mY > kMinY;
    case kPanDown: return mCentre.mY < kMaxY;
    case kZoomIn: return mZoomRotation < kZoomLimit;
    case kZoomOut: return mZoomRotation > -kZoomLimit;
    default: return false;
    }
}

bool CannonSightBoard::Pan(int control) {
    // Controls up to kPanDown are pans; the rest are refused here.
    if (control > kPanDown || !CanAct(control))
        return false;
    const float sign = control == kPanLeft || control == kPanUp ? -1.0f : 1.0f;
    const float step = sign * kPanStep * mFactor;
    if (control == kPanLeft || control == kPanRight) {
        mCentre.mX += step;
        // The valves count unscaled steps, while the centre moves by mFactor times as much.
        mHorizontalValve += sign * kPanStep;
    } else {
        mCentre.mY += step;
        mVerticalValve += sign * kPanStep;
    }
    Drift(control);
    return true;
}

bool CannonSightBoard::Zoom(int control) {
    if (control < kZoomIn || !CanAct(control))
        return false;
    const bool in = control == kZoomIn;
    mZoomRotation += in ? kZoomDegrees : -kZoomDegrees;
    // Zooming in multiplies the size by kZoomStep, and zooming out divides it, so an in followed
    // by an out restores it.
    const float scale = in ? kZoomStep : 1 / kZoomStep;
    mSize = FPoint(mSize.mX * scale, mSize.mY * scale);
    return true;
}

bool CannonSightBoard::IsOnTarget() const {
    const FPoint gap(mCentre.mX - mCityCentre.mX, mCentre.mY - mCityCentre.mY);
    // The size is judged by the length of its diagonal, not by width and height apart.
    return Length(gap) < kTolerance && std::fabs(Length(mSize) - Length(mCitySize)) < kTolerance;
}

void CannonSightBoard::CoverTarget() {
    mCentre = mCityCentre;
    mSize = mCitySize;
}

void CannonSightBoard::Drift(int control) {
    // Each pan also pushes the centre along the other axis: left pushes it up, right down, up
    // right and down left, unless that axis is at its limit.
    const float step = kDriftStep * mFactor;
    switch (control) {
    case kPanLeft:
        if (mCentre.mY > kMinY) {
            mCentre.mY -= step;
            mVerticalValve -= kDriftStep;
        }
        break;
    case kPanRight:
        if (mCentre.mY < kMaxY) {
            mCentre.mY += step;
            mVerticalValve += kDriftStep;
        }
        break;
    case kPanUp:
        if (mCentre.mX < kMaxX) {
            mCentre.mX += step;
            mHorizontalValve += kDriftStep;
        }
        break;
    case kPanDown:
        if (mCentre.mX > kMinX) {
            mCentre.mX -= step;
            mHorizontalValve -= kDriftStep;
        }
        break;
    default: break;
    }
}

}  // namespace Vesk
