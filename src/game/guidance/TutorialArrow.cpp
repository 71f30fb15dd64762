/*
 * Builds the arrow on render layer 1 and aims it once at construction: Aim turns it along its line
 * and backs its centre off the target.
 */
#include "game/guidance/TutorialArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "objects/VeskScene.h"

namespace Vesk::Tutorial {

namespace {

constexpr float kWidth = 139.5f, kHeight = 65.25f;

}  // namespace

TutorialArrow::TutorialArrow(VeskScene *scene, float fromX, float fromY, float toX, float toY, float gap,
                             int mouseLayer)
    : VertexAnimObj(scene), mFromX(fromX), mFromY(fromY), mToX(toX), mToY(toY), mGap(gap) {
    scene->AddToRender(this, mouseLayer);
    SetLayer(1);
    SetLoop(true);
    PlayAnimation(L"arrow", 0);
    SetSize(kWidth, kHeight);
    SetAlpha(255);
    Aim();
}

void TutorialArrow::Aim() {
    float dx = mToX - mFromX, dy = mToY - mFromY;
    const float length = std::hypot(dx, dy);
    // A line of no length points the way the artwork does.
    if (length > 0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    // acos gives 0 to 180 degrees and the sign follows the vertical direction, so (0,10) to (0,0)
    // turns -90; the clamp keeps rounding from pushing dx past 1.
    float degrees = std::acos(std::clamp(dx, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    if (mFromY > mToY)
        degrees = -degrees;
    SetRotation(degrees);
    // With width 139.5 and gap 10 the centre sits 79.75 back, so from (0,0) to (100,0) it lands at
    // (20.25, 0).
    const float back = GetWidth() / 2 + mGap;
    SetPos(mToX - dx * back, mToY - dy * back);
}

}  // namespace Vesk::Tutorial
