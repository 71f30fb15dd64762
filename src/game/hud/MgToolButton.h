// A button of a scene description with a press animation: a release over it (any button) plays the press look
// (turn, move, resize and/or a fade swap with a press picture), the listener hears the click after the click
// delay, and the button ignores the mouse until the animation is over.
#pragma once

#include <string>

#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class MgToolButtonListener;
struct ObjectDesc;

class MgToolButton : public Sprite, public ObjMouseListener {
public:
    // Press looks, combined as bits.
    static constexpr int kPressRotate = 1, kPressMove = 2, kPressResize = 4, kPressFade = 8;

    // Placed and pictured as the record says, named; its rest look is the one it is made with. The scene's
    // description loader adds it to the scene. The listener is not owned and may be null.
    MgToolButton(VeskScene *scene, MgToolButtonListener *listener, std::string name, const ObjectDesc &desc);

    // Tool id 0; -1 until then.
    void SetToolId() { mToolId = 0; }
    int GetToolId() const { return mToolId; }
    // A disabled button ignores the mouse.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    // The press animation runs.
    bool IsBusy() const { return mBusy; }

    // The press look: kPress* bits (kPressFade by default) and its targets. Seconds.
    void SetPressFlags(int flags) { mPressFlags = flags; }
    void SetPressPos(float x, float y) { mPressX = x; mPressY = y; }
    void SetPressSize(float width, float height) { mPressWidth = width; mPressHeight = height; }
    void SetPressAngle(float degrees) { mPressAngle = degrees; }
    // Shown in the button's place while it fades out; null for none. Not owned.
    void SetPressImage(BaseGameObj *image) { mPressImage = image; }
    void SetPressTime(float seconds) { mPressTime = seconds; }
    void SetClickDelay(float seconds) { mClickDelay = seconds; }

    void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;
    void OnTimer(int id) override;

private:
    enum Timer { kReturnTimer = 0, kIdleTimer = 1, kClickTimer = 2 };

    // The press look (true) or the way back to the rest look, over half the press time.
    void Animate(bool pressed);
    bool Reacts() const { return mEnabled && !mBusy; }

    int mPressFlags = kPressFade;
    MgToolButtonListener *mListener;
    float mHomeX, mHomeY, mPressX = 0, mPressY = 0;
    float mHomeWidth, mHomeHeight, mPressWidth = 0, mPressHeight = 0;
    float mHomeAngle, mPressAngle = 0;  // degrees
    BaseGameObj *mPressImage = nullptr;
    float mPressTime = 1.0f;   // seconds
    float mClickDelay = 0;     // seconds
    int mToolId = -1;
    bool mBusy = false;
    bool mEnabled = true;
};

}  // namespace Vesk
