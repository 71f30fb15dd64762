/*
 * Opens a modal dimmed screen with the next objective's text. The constructor takes over the
 * scene's mouse layer, fades everything in over 0.25 s and arms a ready timer. A click after that
 * starts Close, which fades out and arms a second timer. That timer gives the mouse layer back and
 * kills the window. The panel and text are attached to the backdrop and fade with it.
 */
#include "game/guidance/TaskListWnd.h"

#include "core/Interpolate.h"
#include "game/guidance/TaskList.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kMouseLayer = 2;
constexpr float kFadeSeconds = 0.25f;
constexpr int kBackdropAlpha = 128;

}  // namespace

TaskListWnd::TaskListWnd(VeskScene *scene)
    : Sprite(scene), mPanel(new Sprite(scene)), mText(new TextML(scene)), mSavedMouseLayer(scene->GetMouseLayer()) {
    scene->SetMouseLayer(kMouseLayer);

    scene->AddToRender(this, kMouseLayer);
    SetPos(640, 384);
    SetSize(1280, 768);
    SetImage(L"IMAGE_backBlack", 0);
    SetAlpha(0);
    SetMouseListener(this);

    scene->AddToRender(mPanel, kMouseLayer);
    mPanel->SetPos(635, 331);
    mPanel->SetSize(506, 642);
    mPanel->SetImage(L"IMAGE_AchievementMenu_background_f", 0);
    float x = 0, y = 0;
    ScreenToLocal(mPanel->GetX(), mPanel->GetY(), x, y);
    mPanel->AttachTo(this, false, true, false, true, x, y);
    mPanel->SetAlpha(0);

    scene->AddToRender(mText, kMouseLayer);
    // The height of 2 is provisional; once the text is set and centred, the box is resized to the
    // laid-out height.
    mText->SetSize(354, 2);
    mText->AttachTo(this, 0, 0, false, false, false);
    mText->SetFont(L"FONT_GABRIOLA60", 30);
    mText->SetColor(Color(62, 42, 15, 255));
    mText->SetLineSpacingFactor(0.8f);
    mText->SetTextId(TaskList::GetTaskTextKey(TaskList::GetProgress()));
    mText->SetAlignment(Text::kCentre);
    mText->SetSize(mText->GetWidth(), mText->GetTextHeight());
    mText->SetAlpha(0);

    FadeTo(kBackdropAlpha, kFadeSeconds, kInterpolateLinear);
    mPanel->FadeTo(255, kFadeSeconds, kInterpolateLinear);
    mText->FadeTo(255, kFadeSeconds, kInterpolateLinear);
    SetTimer(kFadeSeconds, kReadyTimer);
}

void TaskListWnd::OnTimer(int id) {
    if (id == kReadyTimer) {
        mReady = true;
    } else if (id == kGoneTimer) {
        mScene->SetMouseLayer(mSavedMouseLayer);
        Kill();
    }
}

void TaskListWnd::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (mReady && button == 0 && clicks == 1)
        Close();
}

void TaskListWnd::Close() {
    // Clearing ready first keeps a second click during the fade-out from starting Close again.
    mReady = false;
    SetTimer(kFadeSeconds, kGoneTimer);
    FadeTo(0, kFadeSeconds, kInterpolateLinear);
    mPanel->FadeTo(0, kFadeSeconds, kInterpolateLinear);
    mText->FadeTo(0, kFadeSeconds, kInterpolateLinear);
}

}  // namespace Vesk
