// The options window, a game object of the current scene: three volume sliders (sound, music, voice), the
// full-screen and custom-cursor checks, the game-mode window and the credits. Changes take effect at once and
// belong to the application's settings; there is no cancel.
#pragma once

#include <array>

#include "game/frontend/widgets/HardModeListener.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class ButtonWithText;
class HardMode;
class SettingsListener;
class Sprite;

class SettingsScene : public AnimSprite, public ObjMouseListener, public HardModeListener {
public:
    enum Slider { kNoSlider = 0, kSoundSlider = 1, kMusicSlider = 2, kVoiceSlider = 3 };
    static constexpr int kCloseButtonId = 0;
    static constexpr int kModeButtonId = 1;
    static constexpr int kCreditsButtonId = 13;
    // The knobs' track, scene x.
    static constexpr float kTrackLeft = 518;
    static constexpr float kTrackLength = 241;

    // The scene owns the window. The pause menu passes layer 2, no darkening and itself; the main menu layer
    // 2, darkening and no listener.
    SettingsScene(VeskScene *scene, int mouseLayer, bool darken, SettingsListener *listener);

    // The volume of a knob at scene x: clamped to the track, 0..100.
    static int VolumeAtX(float x);
    // The knob's scene x for a volume.
    static float KnobXForVolume(int volume);

    // Events of the slider area.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseMove(BaseGameObj *sender, float x, float y) override;
    void MouseDrag(BaseGameObj *sender, float x, float y) override;
    void MouseLeave(BaseGameObj *sender) override;
    void OnHardModeClosed() override;
    // The full-screen check follows the window mode, also when it changes elsewhere.
    void UpdateFrame(float ticks) override;
    // The knobs and the slider area go with the window.
    void OnRemovedFromScene() override;

    AnimSprite *GetKnob(int slider) const { return mKnobs[slider - 1]; }
    AnimSprite *GetBar(int slider) const { return mBars[slider - 1]; }
    AnimSprite *GetFullScreenCheck() const { return mFullScreenCheck; }
    AnimSprite *GetCustomCursorCheck() const { return mCustomCursorCheck; }
    ButtonWithText *GetCloseButton() const { return mCloseButton; }
    ButtonWithText *GetModeButton() const { return mModeButton; }
    ButtonWithText *GetCreditsButton() const { return mCreditsButton; }
    BaseGameObj *GetSliderArea() const { return mSliderArea; }
    HardMode *GetHardModeWindow() const { return mHardModeWindow; }
    int GetDraggedSlider() const { return mDraggedSlider; }
    bool IsClosing() const { return mClosing; }

private:
    // The mouse listener of the buttons and check boxes.
    class MyButtonListener : public ObjMouseListener {
    public:
        explicit MyButtonListener(SettingsScene *window) : mWindow(window) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        SettingsScene *mWindow;
        bool mPressed = false;  // the close button is held down
    };

    void AddLabels();
    void AddSliders();
    void AddButtons();
    void SetVolume(int slider, float x);
    void ToggleFullScreen();
    void ToggleCustomCursors();
    void StartCredits();
    void OpenHardMode();
    void Close();

    SettingsListener *mListener;
    bool mClosing = false;
    int mMouseLayer;
    int mSavedMouseLayer;
    Sprite *mBackdrop = nullptr;
    std::array<AnimSprite *, 3> mKnobs{};  // sound, music, voice; not attached
    std::array<AnimSprite *, 3> mBars{};
    BaseGameObj *mSliderArea = nullptr;
    AnimSprite *mFullScreenCheck = nullptr;
    AnimSprite *mCustomCursorCheck = nullptr;
    ButtonWithText *mCloseButton = nullptr;
    ButtonWithText *mModeButton = nullptr;
    ButtonWithText *mCreditsButton = nullptr;
    int mDraggedSlider = kNoSlider;
    HardMode *mHardModeWindow = nullptr;
    MyButtonListener mButtonListener{this};
};

}  // namespace Vesk
