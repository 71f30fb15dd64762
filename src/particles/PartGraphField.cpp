/*
 * Implements the bounded key-framed curve: SetValueBounds fixes its span, range and default and
 * resets it to one key, and AddKey keeps the keys sorted by time. GetGraphValue reads the curve
 * with clamping, optional time-scaled wrapping and linear interpolation. The random helpers build
 * a particle's birth value from a base curve, a variation curve and optionally a scale curve,
 * clamped to the base curve's range.
 */
#include "particles/PartGraphField.h"

#include <algorithm>
#include <cmath>

#include "core/RandomBetween.h"

namespace Vesk {

namespace {

const double kTimeEpsilon = 1e-8;

}  // namespace

void PartGraphField::SetValueBounds(float maxTime, float minValue, float maxValue, float defaultValue) {
    mMaxTime = maxTime > 0 ? maxTime : 1;
    if (maxValue < minValue)
        std::swap(minValue, maxValue);
    if (maxValue == minValue)
        maxValue = minValue + 0.001f;
    mMinValue = minValue;
    mMaxValue = maxValue;
    // With bounds (1000, 100, 0, 150), the range becomes 0..100 and the default 150 falls outside
    // it, so the default becomes 0.
    mDefaultValue = defaultValue < minValue || defaultValue > maxValue ? minValue : defaultValue;
    ResetKeys();
}

void PartGraphField::ResetKeys() {
    mKeys.clear();
    mKeys.push_back({0, mDefaultValue});
}

int PartGraphField::AddKey(float time, float value) {
    if (time > mMaxTime)
        return -1;
    // Finds the first key at or after the time; inserting before it keeps the times ascending.
    // Only the upper end is checked, so a negative time goes in at the front.
    auto at = std::find_if(mKeys.begin(), mKeys.end(), [time](const CurveKey &key) { return key.mTime >= time; });
    if (at != mKeys.end() && at->mTime == time) {
        at->mValue = value;
        return int(at - mKeys.begin());
    }
    const auto index = at - mKeys.begin();
    mKeys.insert(at, {time, value});
    return int(index);
}

void PartGraphField::CopyTo(PartGraphField &other) const {
    other.mValueScale = mValueScale;
    other.mTimeScale = mTimeScale;
    other.mMaxTime = mMaxTime;
    other.mMinValue = mMinValue;
    other.mMaxValue = mMaxValue;
    other.mDefaultValue = mDefaultValue;
    // AddKey checks each key against the max time copied just above.
    for (const CurveKey &key : mKeys)
        other.AddKey(key.mTime, key.mValue);
}

float GetGraphValue(float time, const PartGraphField &curve) {
    const std::vector<CurveKey> &keys = curve.GetKeys();
    const float scale = curve.GetValueScale();
    if (keys.empty())
        return 0;
    if (std::fabs(time) < kTimeEpsilon || keys.size() < 2)
        return keys.front().mValue * scale;
    float t = std::clamp(time, 0.0f, curve.GetMaxTime());
    // At time scale 1 the wrap below gives the clamped time back as it is.
    if (curve.GetTimeScale() != 1) {
        // In double: the max time itself must not wrap to 0, and in float max time + 1e-8 is the max time.
        const double maxTime = curve.GetMaxTime();
        t = float(std::fmod(double(t) * curve.GetTimeScale(), maxTime + kTimeEpsilon));
    }
    if (t >= keys.back().mTime)
        return keys.back().mValue * scale;
    size_t i = 0;
    // Stops before the last key, since t is below its time here.
    while (t > keys[i].mTime)
        ++i;
    if (std::fabs(keys[i].mTime - t) < kTimeEpsilon || i == 0)
        return keys[i].mValue * scale;
    const float f = (t - keys[i - 1].mTime) / (keys[i].mTime - keys[i - 1].mTime);
    // Keys (0, 0) and (1, 10) at t 0.25 give f 0.25 and the value 2.5, times the value scale.
    return ((1 - f) * keys[i - 1].mValue + f * keys[i].mValue) * scale;
}

float RandomGraphValue(const PartGraphField &base, const PartGraphField &var, float time) {
    // A var of 4 around a base of 10 draws within 8..12 before the clamp.
    const float spread = GetGraphValue(time, var) / 2;
    return ClampToBounds(GetGraphValue(time, base) + RandomBetween(-spread, spread), base);
}

float ScaledRandomGraphValue(const PartGraphField &base, const PartGraphField &var, const PartGraphField &scale,
                             float time) {
    const float spread = GetGraphValue(time, var) / 2;
    // A base of 10 and a var of 4 at scale 1.5 give 12..18, which is then clamped to the base
    // curve's range.
    return ClampToBounds((GetGraphValue(time, base) + RandomBetween(-spread, spread)) * GetGraphValue(time, scale),
                         base);
}

}  // namespace Vesk
