/*
 * Shows the count of found collectibles in a window that starts above the screen and slides to y
 * 71. It waits four seconds on the shown timer, then slides back and ends its life as the slide
 * ends. The text is attached to the window, so it follows both slides.
 */
#include "game/hud/LilyCongratulationCounter.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/menus/CeMaskRoom.h"
#include "game/hud/HudSlide.h"
#include "game/hud/Lily.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kWidth = 280, kHeight = 142;
constexpr float kX = 982;
constexpr float kHiddenY = -142, kShownY = 71;  // the window's centre, above the screen and against its top
constexpr float kShowSeconds = 4.0f;
constexpr float kTextDx = -69, kTextDy = 4;  // the text's centre from the window's
const Color kCounterTextColor(24, 14, 2, 255);

}  // namespace

LilyCongratulationCounter::LilyCongratulationCounter(VeskScene *scene, int found) : AnimSprite(scene) {
    scene->AddToRender(this, 0);
    Place(0, kX, kHiddenY, kWidth, kHeight);
    SetImage(std::string("IMAGE_HIDDEN-OBJECT_hidden-object-score-window_f"));
    SetMouseListener(this);

    mText = new Text(scene);
    scene->AddToRender(mText, 0);
    mText->SetLayer(0);
    mText->SetSize(74, 6);
    mText->SetFont(L"FONT_GEORGIA18", 22);
    mText->SetAlignment(Text::kCentre);
    mText->SetColor(kCounterTextColor);
    mText->SetText(FormatWideString(L"%d/%d", found, Lily::kTotal));
    float x = 0, y = 0;
    // The text's spot is taken at the hidden position, screen (913, -138), and converted to window
    // coordinates, so it stays 69 left of and 4 below the window's centre.
    ScreenToLocal(kX + kTextDx, kHiddenY + kTextDy, x, y);
    mText->AttachTo(this, false, true, true, true, x, y);

    MoveTo(kInterpolateLinear, kSlideSeconds, kX, kShownY);
    SetTimer(kSlideSeconds, kShownTimer);
}

void LilyCongratulationCounter::OnTimer(int id) {
    if (id == kShownTimer) {
        SetTimer(kShowSeconds, kLeaveTimer);
    } else if (id == kLeaveTimer) {
        MoveTo(kInterpolateLinear, kSlideSeconds, kX, kHiddenY);
        // The life end matches the slide back, so the window goes just as it leaves the screen.
        SetLifeEnd(GetTime() + kSlideSeconds);
    }
}

void LilyCongratulationCounter::MouseDown(BaseGameObj *, float, float, int, int) {
    GetScene()->SetMouseLayer(1);
    new CeMaskRoom(GetScene(), 1);
}

}  // namespace Vesk
