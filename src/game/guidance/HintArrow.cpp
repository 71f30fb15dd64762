#include "game/guidance/HintArrow.h"

#include <cmath>
#include <string>

#include "core/Interpolate.h"
#include "objects/VeskScene.h"

namespace Vesk {

// Raised by each constructor and lowered by each destructor, so GetCount gives the live arrows.
int HintArrow::sCount = 0;

namespace {

constexpr float kSize = 64;
constexpr float kLifeSeconds = 3.6f;

}  // namespace

HintArrow::HintArrow(VeskScene *scene, float x, float y, int direction) : AnimSprite(scene) {
    ++sCount;
    scene->AddToRender(this, 4);
    Place(0, x, y, kSize, kSize);
    SetMouseEnabled(false);
    SetAlpha(0);
    // Invisible for 1 s, then fades in over 0.6 s, fades out from 3 s over 0.6 s, and ends at 3.6
    // s.
    FadeToDelayed(1.0f, 255, 0.6f, kInterpolateLinear);
    FadeToDelayed(3.0f, 0, 0.6f, kInterpolateLinear);
    SetLifeEnd(GetTime() + kLifeSeconds);
    // 5 is the keypad centre and has no arrow, so the sprite shows no animation.
    if (direction >= 1 && direction <= 9 && direction != 5)
        SetAnimation("ANIM_CURSOR_WALK_" + std::to_string(direction), true);
}

HintArrow::~HintArrow() { --sCount; }

int HintArrow::GetCount() { return sCount; }

void HintArrow::Update(float clock) {
    AnimSprite::Update(clock);
    // The phase grows per update rather than per second. The size swings between 64 × 0.9 = 57.6
    // and 64 × 1.1 = 70.4.
    mPhase += 0.01f;
    const float size = kSize * (1 + 0.1f * std::cos(mPhase));
    SetSize(size, size);
}

}  // namespace Vesk
