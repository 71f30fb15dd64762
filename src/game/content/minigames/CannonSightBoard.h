// The cannon's sight without drawing: a see-through overlay of the city panned by four controls, a step per drawn
// frame while one is held, each pan sliding the view a fifth as far along the other axis, and zoomed by a valve a
// click at a time. The overlay covers the city when its centre lies within 1.41421 of the city's and the lengths
// of the two size vectors differ by less than that. Nothing of the view is saved.
#pragma once

#include "core/FPoint.h"

namespace Vesk {

class CannonSightBoard {
public:
    enum Control { kPanLeft = 0, kPanRight = 1, kPanUp = 2, kPanDown = 3, kZoomIn = 4, kZoomOut = 5 };
    static constexpr int kControls = 6;
    // The overlay starts this many zoom steps too large.
    static constexpr float kStartFactor = 1.728f;
    static constexpr float kZoomStep = 1.2f;
    static constexpr float kZoomDegrees = 17;     // the zoom valve's turn per click
    static constexpr float kZoomLimit = 51;       // degrees either way
    static constexpr float kPanStep = 0.5f;       // times the factor, per frame; the valve turns as many degrees
    static constexpr float kDriftStep = 0.1f;     // the same for the slide along the other axis
    static constexpr float kTolerance = 1.41421f;
    // The overlay's centre is moved only while inside these (tested before each step).
    static constexpr float kMinX = 534, kMaxX = 734, kMinY = 177, kMaxY = 277;

    // The city is the target; the overlay as the scene describes it starts at its centre / 1.2 and its size x
    // the start factor.
    CannonSightBoard(FPoint cityCentre, FPoint citySize, FPoint overlayCentre, FPoint overlaySize);

    // The overlay back to the city's centre / 1.2 at the city's size x the start factor, the zoom valve at 0; the
    // aiming valves keep their angles.
    void Reset();
    // The control's condition holds: a pan inside its bound, a zoom short of its limit.
    bool CanAct(int control) const;
    // One drawn frame of a held pan control, with its drift; false, moving nothing, when it cannot act.
    bool Pan(int control);
    // One click of a zoom control; false when it cannot act.
    bool Zoom(int control);
    bool IsOnTarget() const;
    // The overlay laid exactly over the city.
    void CoverTarget();

    FPoint GetCentre() const { return mCentre; }
    FPoint GetSize() const { return mSize; }
    FPoint GetCityCentre() const { return mCityCentre; }
    FPoint GetCitySize() const { return mCitySize; }
    // Degrees.
    float GetZoomRotation() const { return mZoomRotation; }
    float GetHorizontalValve() const { return mHorizontalValve; }
    float GetVerticalValve() const { return mVerticalValve; }

private:
    // The slide of a pan along the other axis, a quarter-turn clockwise from the pan's direction.
    void Drift(int control);

    FPoint mCityCentre, mCitySize;
    FPoint mCentre, mSize;
    float mFactor = kStartFactor;
    float mZoomRotation = 0;
    float mHorizontalValve = 0, mVerticalValve = 0;
};

}  // namespace Vesk
