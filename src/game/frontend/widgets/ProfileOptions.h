// The custom-mode options over the game-mode window: nine check boxes for the flags and two sliders with three
// stops for the hint and skip recharge times. Every click is written at once; there is no cancel.
#pragma once

#include <array>

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class HardMode;
class Text;

class ProfileOptions : public AnimSprite {
public:
    // A knob on its track for one time value (seconds).
    class Slider : public AnimSprite, public ObjMouseListener {
    public:
        // The full-screen object that takes the drag from a press on the knob until the release.
        class SliderListener : public AnimSprite, public ObjMouseListener {
        public:
            SliderListener(VeskScene *scene, Slider *slider);
            void MouseDrag(BaseGameObj *sender, float x, float y) override;
            void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;

        private:
            Slider *mSlider;
        };

        Slider(VeskScene *scene, ProfileOptions *panel, int seconds, float y);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetSeconds() const { return mSeconds; }
        AnimSprite *GetTrack() const { return mTrack; }
        // The track fades out with the panel and ends 0.2 s later.
        void Close();

        // The stop a release at scene x snaps to: 15, 30 or 90 seconds.
        static int SecondsAt(float x);
        // The knob's x for 15, 30 or 90 seconds; any other value gives `otherwise`.
        static float StopX(int seconds, float otherwise);

    private:
        void DragTo(float x);
        void Release(float x);

        ProfileOptions *mPanel;
        AnimSprite *mTrack;
        int mSeconds;
    };

    // The scene owns the panel; it stays on the mode window's mouse layer 3.
    ProfileOptions(VeskScene *scene, HardMode *modeWindow);

    // Every box and both sliders from the flags.
    void RefreshChecks();
    // Writes both slider values and shows them.
    void UpdateTimeTexts();

    static constexpr int kOptionCount = 9;
    AnimSprite *GetBox(int option) const { return mBoxes[option]; }
    AnimSprite *GetOkButton() const { return mOkButton; }
    Slider *GetHintSlider() const { return mHintSlider; }
    Slider *GetSkipSlider() const { return mSkipSlider; }
    Text *GetHintText() const { return mHintText; }
    Text *GetSkipText() const { return mSkipText; }

private:
    class MyButtonListener : public ObjMouseListener {
    public:
        explicit MyButtonListener(ProfileOptions *panel) : mPanel(panel) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        ProfileOptions *mPanel;
    };

    AnimSprite *AddAttachedSprite(const wchar_t *imageId, float x, float y, float width, float height);
    Text *AddText(float x, float y, float width, float fontSize, const Color &color);
    void Close();

    HardMode *mModeWindow;
    AnimSprite *mOkButton = nullptr;
    std::array<AnimSprite *, kOptionCount> mBoxes{};
    Slider *mHintSlider = nullptr;
    Slider *mSkipSlider = nullptr;
    Text *mHintText = nullptr;
    Text *mSkipText = nullptr;
    MyButtonListener mButtonListener{this};
};

}  // namespace Vesk
