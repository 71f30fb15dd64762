/*
 * Shows the objectives button with its caption attached. A single button-0 click opens the task
 * list window, and the button glows while hovered. Its enabled flag is a stored game bool read at
 * construction. A disabled button starts transparent without mouse input, and Update turns it back
 * on with a short fade.
 */
#include "game/hud/TaskListBtn.h"

#include "core/Interpolate.h"
#include "game/guidance/TaskListWnd.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

constexpr const char *kTaskListHitPolygon =
    "0.000, -0.763, 0.525, -0.866, 0.830, -0.736, 0.928, -0.455, 0.810, -0.141, -0.339, 0.845, -0.737, 0.693, "
    "-0.913, 0.179, -0.501, -0.498";
constexpr float kSelfEnableSeconds = 0.25f;

}  // namespace

TaskListBtn::TaskListBtn(VeskScene *scene) : Sprite(scene), mEnabled(LoadEnabled()), mCaption(new Sprite(scene)) {
    scene->AddToRender(this, 4);
    SetPos(1035, 621);
    SetSize(86, 78);
    SetImage(L"IMAGE_AchievementMenu_button-task_f", 0);
    ParseHitPolygon(mHitPolygon, kTaskListHitPolygon);
    SetMouseListener(this);

    scene->AddToRender(mCaption, 4);
    mCaption->SetPos(1033, 619);
    mCaption->SetSize(50, 38);
    mCaption->SetImage(L"IMAGE_AchievementMenu_text-task_f", 0);
    mCaption->SetMouseEnabled(false);
    float x = 0, y = 0;
    // The caption sits 2 left of and 2 above the button (1033,619 against 1035,621); that offset
    // is converted to local coordinates so AttachTo keeps it there.
    ScreenToLocal(mCaption->GetX(), mCaption->GetY(), x, y);
    mCaption->AttachTo(this, false, true, false, true, x, y);

    if (!mEnabled) {
        SetAlpha(0);
        SetMouseEnabled(false);
    }
}

void TaskListBtn::Update(float clock) {
    Sprite::Update(clock);
    // Nothing stores false any more; a button found disabled shows itself.
    if (!mEnabled) {
        SaveEnabled(true);
        // Enable sets mEnabled through SaveEnabled, so this branch runs only on the first Update
        // after a disabled start.
        Enable(kSelfEnableSeconds);
    }
}

void TaskListBtn::OpenWindow() {
    PlaySfx("misc/click");
    new TaskListWnd(mScene);
}

bool TaskListBtn::LoadEnabled() { return GetGameBool(L"TaskListBtn_is_enable", true); }

void TaskListBtn::SaveEnabled(bool enabled) {
    mEnabled = enabled;
    SetGameBool(L"TaskListBtn_is_enable", enabled);
}

void TaskListBtn::Enable(float fadeSeconds) {
    SetMouseEnabled(true);
    SaveEnabled(true);
    FadeTo(255, fadeSeconds, kInterpolateLinear);
}

void TaskListBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // A disabled button ignores clicks even if its mouse input is on.
    if (!mEnabled || button != 0 || clicks != 1)
        return;
    SetGlow(false);
    OpenWindow();
}

void TaskListBtn::MouseEnter(BaseGameObj *) {
    if (mEnabled)
        SetGlow(true);
}

void TaskListBtn::MouseLeave(BaseGameObj *) {
    if (mEnabled)
        SetGlow(false);
}

}  // namespace Vesk
