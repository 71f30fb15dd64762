// A short-lived black veil over the whole window: it fades a screen out to black (and then closes its scene),
// fades one in from black, or dims a resumed screen with a pause mark that turns into a play mark as the veil
// clears. It adds itself to the widget manager and releases itself when done; nobody keeps a pointer to it.
#pragma once

#include "app/Widget.h"

namespace Vesk {

class VeskScene;

class ShadowSceneWidget : public Widget {
public:
    enum FadeMode { kFromBlack = 0, kToBlack = 1, kResume = 2 };

    // The caller allocates it with new and forgets it. The scene (closed) and the callback (called) serve
    // mode 1 only; either may be null.
    ShadowSceneWidget(int mode, VeskScene *scene, void (*callback)(), int durationMs, int holdMs);
    ~ShadowSceneWidget() override;

    void UpdateFrame(float ticks) override;
    void Draw(Graphics &g) override;

private:
    int mKnownWidth = 0;
    int mKnownHeight = 0;
    int mMode;
    float mDuration;  // ms
    float mHold;      // ms still to wait before the fade starts
    float mElapsed = 0;  // ms since the fade started
    VeskScene *mScene;
    bool mFinished = false;
    void (*mCallback)();
};

}  // namespace Vesk
