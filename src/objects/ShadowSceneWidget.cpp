/*
 * A self-timed fade widget. UpdateFrame keeps it sized to the window and counts down the hold,
 * then counts up the elapsed time, both in milliseconds. Once elapsed reaches the duration, it
 * removes itself from the widget manager and queues itself for deletion. In the to-black mode it
 * then closes the scene and calls the callback. Draw turns progress into a black alpha for each
 * mode and, in resume mode, adds a pause or play mark.
 */
#include "objects/ShadowSceneWidget.h"

#include <algorithm>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Point.h"
#include "media/Graphics.h"
#include "objects/VeskScene.h"

namespace Vesk {

ShadowSceneWidget::ShadowSceneWidget(int mode, VeskScene *scene, void (*callback)(), int durationMs, int holdMs)
    : mMode(mode), mDuration(float(durationMs)), mHold(float(holdMs)), mScene(scene), mCallback(callback) {
    if (gEngineAppBase) {
        mKnownWidth = gEngineAppBase->GetWidth();
        mKnownHeight = gEngineAppBase->GetHeight();
    }
    Widget::Resize(0, 0, mKnownWidth, mKnownHeight);
    if (gEngineAppBase && gEngineAppBase->GetWidgetManager())
        gEngineAppBase->GetWidgetManager()->AddWidget(this);
}

ShadowSceneWidget::~ShadowSceneWidget() = default;

void ShadowSceneWidget::UpdateFrame(float ticks) {
    if (mFinished || !gEngineAppBase)
        return;
    if (gEngineAppBase->GetWidth() != mKnownWidth || gEngineAppBase->GetHeight() != mKnownHeight) {
        mKnownWidth = gEngineAppBase->GetWidth();
        mKnownHeight = gEngineAppBase->GetHeight();
        Widget::Resize(0, 0, mKnownWidth, mKnownHeight);
    }
    // Compares against elapsed truncated to whole milliseconds, so a duration of 0 finishes on the
    // first update.
    if (mDuration <= float(int(mElapsed))) {
        mFinished = true;
        if (mWidgetManager)
            mWidgetManager->RemoveWidget(this);
        gEngineAppBase->AddDeferredDelete(this);
        if (mMode == kToBlack) {
            if (mScene)
                mScene->SetClosing();
            if (mCallback)
                mCallback();
        }
        return;
    }
    // Counts one tick as 10 ms. The hold must run out before any fade progress accrues.
    if (mHold > 0)
        mHold -= ticks * 10;
    else
        mElapsed += ticks * 10;
    MarkDirty();
}

void ShadowSceneWidget::Draw(Graphics &g) {
    g.PushState();
    const float progress = mDuration > 0 ? mElapsed / mDuration : 1;
    int level = int(progress * 255);
    if (mMode == kFromBlack)
        level = 255 - level;
    else if (mMode == kResume)
        level = 200 - level;
    level = std::clamp(level, 0, 255);
    g.SetColor(Color(0, 0, 0, level));
    g.FillRect(0, 0, mWidth, mHeight);
    if (mMode == kResume) {
        const int w = mWidth, h = mHeight;
        const float grown = 2 - level / 200.0f;  // 1 on the full veil, 2 when it has cleared
        // The level exceeds 199 only while int(progress * 255) is 0. So the pause bars show during
        // the hold and the first 1/255 of the fade; after that the play triangle takes over.
        if (level > 199) {
            g.SetColor(Color(200, 200, 200, int(level * 0.5f)));
            const int barWidth = int(grown * 100) / 2, barHeight = int(grown * 150);
            g.FillRect(w / 2 - barWidth - 10, h / 2 - barHeight / 2, barWidth, barHeight);
            g.FillRect(w / 2 + 10, h / 2 - barHeight / 2, barWidth, barHeight);
        } else {
            g.SetColor(Color(255, 255, 255, level));
            const int c = int(grown * 100), half = c / 2, x0 = w / 2 - half;
            const Point triangle[3] = {{x0 - 10, h / 2 - half}, {x0 + c + 20, h / 2}, {x0 - 10, h / 2 + half}};
            g.PolyFill(triangle, 3);
        }
    }
    g.PopState();
}

}  // namespace Vesk
