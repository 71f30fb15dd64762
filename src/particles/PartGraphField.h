// A key-framed curve of the particle systems: keys (time, value) read with linear interpolation between them,
// and the bounds that clamp the values derived from it.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

struct CurveKey {
    float mTime;
    float mValue;
};

class PartGraphField {
public:
    PartGraphField() = default;
    virtual ~PartGraphField() = default;
    PartGraphField(const PartGraphField &) = delete;
    PartGraphField &operator=(const PartGraphField &) = delete;

    // A max time of 0 or below becomes 1; min and max are put in order, and equal ones 0.001 apart; a default
    // outside them becomes min. Leaves the single key (0, default).
    void SetValueBounds(float maxTime, float minValue, float maxValue, float defaultValue);
    void ResetKeys();
    // The key's index; -1, changing nothing, for a time beyond max time. A key of the same time takes the value.
    int AddKey(float time, float value);
    // Scales, bounds and default, then every key added (the other curve's own keys stay unless overwritten).
    virtual void CopyTo(PartGraphField &other) const;

    const std::vector<CurveKey> &GetKeys() const { return mKeys; }
    float GetMaxTime() const { return mMaxTime; }
    float GetMinValue() const { return mMinValue; }
    float GetMaxValue() const { return mMaxValue; }
    float GetDefaultValue() const { return mDefaultValue; }
    float GetValueScale() const { return mValueScale; }
    float GetTimeScale() const { return mTimeScale; }

private:
    std::vector<CurveKey> mKeys;  // ascending times, none equal
    float mValueScale = 1;
    float mTimeScale = 1;
    float mMaxTime = 1;
    float mMinValue = 0;
    float mMaxValue = 1;
    float mDefaultValue = 0;
};

// A curve of an emitter's or an effect's table, found by name.
struct GraphEntry {
    std::string mName;
    PartGraphField *mField;  // a member of the table's owner
};

// The curve at the time (clamped to 0..max time).
float GetGraphValue(float time, const PartGraphField &curve);
// base(t) plus a uniform draw within +-var(t)/2, clamped to the base curve's bounds.
float RandomGraphValue(const PartGraphField &base, const PartGraphField &var, float time);
// As RandomGraphValue, multiplied by scale(t) before the clamp.
float ScaledRandomGraphValue(const PartGraphField &base, const PartGraphField &var, const PartGraphField &scale,
                             float time);
// The value kept within the curve's bounds (as std::clamp: a NaN stays NaN). Inline: the particle step calls it
// for every value of every particle.
inline float ClampToBounds(float value, const PartGraphField &curve) {
    const float min = curve.GetMinValue(), max = curve.GetMaxValue();
    return value < min ? min : max < value ? max : value;
}

}  // namespace Vesk
