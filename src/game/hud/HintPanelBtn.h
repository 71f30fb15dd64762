// The skull in the lower right corner of every game scene: it charges slowly, glows when ready and, pressed, asks
// its scene where to point and flies a trail of particles there. In a mini-game it can be the skip button
// instead, with its own charge. The charge lives in the game-state store, so it outlasts the scene.
#pragma once

#include <array>
#include <string>

#include "game/state/SavedFloat.h"
#include "game/state/SavedInt.h"
#include "objects/AnimSprite.h"
#include "objects/LeftClickListener.h"

namespace Vesk {

class EmitterParticleEffect;
class HintPanelBtn_listener;
class HintParticleEffect;
class Sprite;

class HintPanelBtn : public AnimSprite, public LeftClickListener {
public:
    enum State { kCharging = 0, kReady = 1, kUsed = 2, kDraining = 3 };

    static constexpr float kHomeX = 1065, kHomeY = 676;
    static constexpr float kHiddenY = kHomeY + 300;
    static constexpr float kFullFill = 360;

    // keyPrefix goes before every saved key: empty for the shared hint charge, "<scene key>_" for a mini-game's
    // skip charge. Adds itself to the scene on mouse layer 4; the listener is not owned and may be null.
    HintPanelBtn(VeskScene *scene, const std::wstring &keyPrefix, bool hintMode, HintPanelBtn_listener *listener);

    bool IsHintMode() const { return mHintMode; }
    // The two charge gates: the scene's activity and the mini-game's skip flag.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    void SetSkipFlag(bool allowed) { mChargeAllowed = allowed; }
    bool IsEnabled() const { return mEnabled; }
    bool IsSkipFlag() const { return mChargeAllowed; }
    void UpdateRechargeRate();
    void ResetRecharge();
    void MoveToTop();
    // A self-destroying trail from the button to (x, y).
    void FlyHintTo(float x, float y);

    virtual void SlideOut();
    virtual void SlideIn();

    void UpdateFrame(float ticks) override;
    void Kill() override;
    void OnTimer(int id) override;

    void MouseMove(BaseGameObj *sender, float x, float y) override;
    void MouseLeave(BaseGameObj *sender) override;
    void LeftDown(BaseGameObj *sender, float x, float y) override;

    int GetState() const { return mState.value; }
    float GetFill() const { return mFill.value; }
    float GetLightLevel() const { return mLight.value; }
    float GetFillStep() const { return mFillStep; }
    HintParticleEffect *GetParticleEffect() const { return mParticles; }
    AnimSprite *GetDarkLabel() const { return mDarkLabel; }
    AnimSprite *GetLitLabel() const { return mLitLabel; }

private:
    // Back to front.
    std::array<BaseGameObj *, 11> Parts() const;
    void UpdateDisplay(float ticks);
    void UpdateEmitters();
    // Added on mouse layer 4, render layer 0, attached to the button and removed with it; inheritLook: its
    // colour, mirroring and visibility follow the button.
    void Attach(BaseGameObj *part, bool inheritLook);
    AnimSprite *MakeAnimSprite(const std::wstring &imageId, float x, float y, float width, float height);
    Sprite *MakeSprite(const std::wstring &imageId, float x, float y, float width, float height);
    EmitterParticleEffect *MakeEmitter(const std::wstring &effect, int loopMode);

    // Back to front: the order MoveToTop restores.
    AnimSprite *mBackPlate = nullptr;
    AnimSprite *mRedLight = nullptr;
    AnimSprite *mProgress = nullptr;
    Sprite *mEyes = nullptr;
    Sprite *mLightMap = nullptr;
    AnimSprite *mSphere = nullptr;
    AnimSprite *mSkull = nullptr;
    AnimSprite *mDarkLabel = nullptr;
    AnimSprite *mLitLabel = nullptr;
    EmitterParticleEffect *mReadyEmitter = nullptr;
    EmitterParticleEffect *mIdleEmitter = nullptr;
    HintParticleEffect *mParticles = nullptr;

    SavedFloat mPulse;  // radians
    SavedInt mState;
    SavedFloat mFill;   // 0..360
    SavedFloat mSin1, mSin2, mSin3;  // radians
    SavedFloat mLight;  // 0..255

    HintPanelBtn_listener *mListener;
    bool mHintMode;
    float mFillStep = 0;  // per 10-ms tick
    bool mChargeAllowed = true;
    bool mEnabled = true;
    bool mHovered = false;
    bool mEmittersRunning = false;
    int mLabelState = 0;  // 0 not yet shown, 1 dim, 2 lit
};

}  // namespace Vesk
