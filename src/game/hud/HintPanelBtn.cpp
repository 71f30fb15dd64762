/*
 * Drives the hint or skip button through four states. It charges while allowed and enabled, is
 * ready at full, is used by a click, then drains back to charging. State, fill, pulse, sine phases
 * and light are values keyed by the prefix and read at construction, so a button built already
 * ready starts its idle particles at once. Each UpdateFrame advances the states, then sets the
 * emitters, the eyes and light map by fill, the sphere frame, the progress bar and the labels. The
 * eleven part objects are attached to the button, so they move, slide, rise and die with it.
 */
#include "game/hud/HintPanelBtn.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Interpolate.h"
#include "game/guidance/HintParticleEffect.h"
#include "game/hud/HintPanelBtn_listener.h"
#include "game/hud/HudSlide.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The progress sprite starts at x 1104 and moves right by 90 at full fill. Its clip rect stays at
// the empty place, so only the part inside shows.
constexpr float kProgressEmptyX = 1104, kProgressTravel = 90;
constexpr float kLabelFadeSeconds = 0.3f;
// Per tick, over the recharge seconds: a full charge comes a little before the recharge time is out.
constexpr float kFillPerRechargeSecond = 3.7f;

// Alternating x and y values, read into the button's hit polygon.
constexpr const char *kHintHitPolygon =
    "-0.442, 0.737, -0.722, 0.582, -0.938, 0.052, -0.673, -0.368, -0.457, -0.707, -0.196, -0.899, 0.187, -0.891, "
    "0.511, -0.552, 0.702, -0.331, 0.938, 0.066, 0.673, 0.464, 0.393, 0.707, -0.044, 0.928";

}  // namespace

HintPanelBtn::HintPanelBtn(VeskScene *scene, const std::wstring &keyPrefix, bool hintMode,
                           HintPanelBtn_listener *listener)
    : AnimSprite(scene),
      mPulse(keyPrefix + L"HINT_HINT_ALPHA", 0),
      mState(keyPrefix + L"HINT_PANEL_BTN_STATE", kCharging),
      mFill(keyPrefix + L"HINT_PANEL_BTN_FILL", 0),
      mSin1(keyPrefix + L"HINT_PANEL_SIN1", 0),
      mSin2(keyPrefix + L"HINT_PANEL_SIN2", 0),
      mSin3(keyPrefix + L"HINT_PANEL_SIN3", 0),
      mLight(keyPrefix + L"HINT_LIGHT_ALPHA", 0),
      mListener(listener),
      mHintMode(hintMode) {
    Place(0, kHomeX, kHomeY, 138, 92);
    ParseHitPolygon(mHitPolygon, kHintHitPolygon);
    // Render layer 4; Attach puts every part on the same layer.
    scene->AddToRender(this, 4);
    SetMouseListener(this);

    mBackPlate = MakeAnimSprite(L"IMAGE_GameSceneGui_hint-backbutton_f", 1105, 749, 120, 38);
    mRedLight = MakeAnimSprite(L"IMAGE_GameSceneGui_hint-red_lm", 1067, 674, 50, 16);
    mRedLight->SetAdditive(true);
    mRedLight->SetAlpha(0);
    mProgress = MakeAnimSprite(L"IMAGE_GameSceneGui_hint-progress_f", kProgressEmptyX, 750, 90, 28);
    mProgress->SetClipRect(kProgressEmptyX, 750, 90, 28);
    mEyes = MakeSprite(L"IMAGE_HINT_EYES", 1072, 667, 78, 106);
    mEyes->SetAlpha(0);
    mLightMap = MakeSprite(L"IMAGE_HINT_LIGHTMAP", 1074, 667, 116, 140);
    mLightMap->SetAdditive(true);
    mLightMap->SetAlpha(0);
    mSphere = MakeAnimSprite(L"IMAGE_sphere_f", 1064, 672, 82, 82);
    mSkull = MakeAnimSprite(L"IMAGE_HINT_SKULL", kHomeX, kHomeY, 130, 38);
    mDarkLabel = MakeAnimSprite(hintMode ? L"IMAGE_GameSceneGui_hint-darkhint_f" : L"IMAGE_GameSceneGui_hint-skipblack",
                                kHomeX, kHomeY, 48, 16);
    mLitLabel = MakeAnimSprite(hintMode ? L"IMAGE_GameSceneGui_hint-hint_f" : L"IMAGE_GameSceneGui_hint-skip", kHomeX,
                               kHomeY, 50, 16);
    mReadyEmitter = MakeEmitter(L"gui/MenuHintOn", 0);
    mIdleEmitter = MakeEmitter(L"gui/MenuHintIdle", 1);
    // A restored ready state shows idle particles from the start.
    if (mState.value == kReady)
        mIdleEmitter->Start();

    mParticles = new HintParticleEffect(scene);
    mParticles->SetPos(kHomeX, kHomeY);
    mParticles->AttachTo(this, false, false, false, true, 0, 0);

    // Only a game scene with a hint backdrop has one to take over.
    if (auto *gameScene = dynamic_cast<HoGameScene *>(scene)) {
        if (AnimSprite *backdrop = gameScene->mHintBackdrop) {
            // A mini-game's new button takes it over from the one it replaces.
            backdrop->Detach();
            float x = 0, y = 0;
            // Converted to the button's local coordinates, so the backdrop keeps its screen place
            // once attached.
            ScreenToLocal(backdrop->GetX(), backdrop->GetY(), x, y);
            backdrop->AttachTo(this, false, true, true, false, x, y);
        }
    }
    // Uses the hint time in hint mode and the skip time otherwise.
    UpdateRechargeRate();
}

void HintPanelBtn::UpdateRechargeRate() {
    const int seconds = mHintMode ? GetHintTime() : GetSkipTime();
    // The step is inversely proportional to the time: doubling the seconds halves the fill added
    // per tick.
    mFillStep = kFillPerRechargeSecond / float(seconds);
}

void HintPanelBtn::ResetRecharge() {
    // Straight back to charging from empty, skipping the used and draining stages.
    mState.Set(kCharging);
    mFill.Set(0);
}

void HintPanelBtn::MoveToTop() {
    // Each part is raised before the button itself.
    for (BaseGameObj *part : Parts())
        mScene->MoveObjectToTop(part);
    mScene->MoveObjectToTop(this);
}

void HintPanelBtn::FlyHintTo(float x, float y) {
    auto *effect = new HintParticleEffect(mScene);
    effect->SetPos(mX, mY);
    effect->AttachTo(this, false, false, false, true, 0, 0);
    effect->FlyTo(true, x, y);
}

void HintPanelBtn::SlideOut() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHiddenY); }

void HintPanelBtn::SlideIn() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHomeY); }

void HintPanelBtn::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    if (mState.value == kCharging) {
        // The fill grows only while charging is allowed, the button is enabled and the game allows
        // hints (or skips). Otherwise it holds.
        if (mChargeAllowed && mEnabled && (mHintMode ? IsHintEnabled() : IsSkipEnabled()))
            mFill.Set(mFill.value + mFillStep * ticks);
        // The fill must pass full, not just reach it: a fill equal to kFullFill stays charging.
        if (mFill.value > kFullFill) {
            PlaySfx("misc/hint_ready");
            mFill.Set(kFullFill);
            mState.Set(kReady);
            // A pointer already over the button gets the glow at once, without moving.
            if (mHovered)
                SetGlow(true);
            // The phases restart, so the light pulse begins at the same point every time the
            // button is ready.
            mSin1.Set(0);
            mSin2.Set(0);
            mSin3.Set(0);
        }
    }
    if (mState.value == kReady) {
        mSin1.Set(mSin1.value + 0.01f * ticks);
        mSin2.Set(mSin2.value + 0.03f * ticks);
        mSin3.Set(mSin3.value + 0.005f * ticks);
        // The light ranges from 85 with all sines at 0 up to at most 85 + 100 + 20 + 50 = 255.
        const float light = 85 + 100 * std::fabs(std::sin(mSin1.value)) + 20 * std::fabs(std::sin(mSin2.value)) +
                            50 * std::fabs(std::sin(mSin3.value));
        mLight.Set(std::min(light, 255.0f));
    }
    if (mState.value == kUsed) {
        // Falling 10 per tick, a light at 255 drops below 0 on the 26th tick, and draining begins.
        mLight.Set(mLight.value - 10 * ticks);
        if (mLight.value < 0) {
            mLight.Set(0);
            mState.Set(kDraining);
        }
    }
    if (mState.value == kDraining) {
        // Drains 5 per tick; once below 0, charging starts again.
        mFill.Set(mFill.value - 5 * ticks);
        if (mFill.value < 0) {
            // Not 0: the next charge starts just above empty.
            mFill.Set(0.1f);
            mState.Set(kCharging);
        }
    }
    UpdateEmitters();
    // The fill is truncated to an int before scaling. The light map gets half the eyes' alpha.
    const int fillAlpha = int(mFill.value) * 255 / int(kFullFill);
    mEyes->SetAlpha(fillAlpha);
    mLightMap->SetAlpha(int(fillAlpha * 0.5f));
    // 15 times the fill fraction: frames 0 to 15, with frame 15 only at full, since the fill is
    // clamped there.
    mSphere->SetCell(int(mFill.value / kFullFill * 15));
    UpdateDisplay(ticks);
}

void HintPanelBtn::Kill() {
    // A second Kill returns here, so the parts are not killed twice.
    if (IsDead())
        return;
    for (BaseGameObj *part : Parts())
        part->Kill();
    // The rest that goes with the button (its trails) dies with the base's kill.
    AnimSprite::Kill();
}

void HintPanelBtn::OnTimer(int id) {
    // Only timer 0, armed in UpdateEmitters half a second after the ready burst starts.
    if (id != 0)
        return;
    mIdleEmitter->Start();
    mIdleEmitter->SetAlpha(0);
}

void HintPanelBtn::MouseMove(BaseGameObj *, float, float) {
    // Remembered so that a charge finishing under the pointer turns the glow on.
    mHovered = true;
    if (mState.value == kReady)
        SetGlow(true);
}

void HintPanelBtn::MouseLeave(BaseGameObj *) {
    mHovered = false;
    SetGlow(false);
}

void HintPanelBtn::LeftDown(BaseGameObj *, float, float) {
    // No use during a tutorial or before the charge is ready. The sound plays even when there is
    // no listener.
    if (Tutorial::IsActive() || mState.value != kReady)
        return;
    PlaySfx("misc/use_hint_1");
    if (!mListener)
        return;
    bool hasTarget = false;
    FPoint target;
    // The listener says whether a hint was spent and may set a target point.
    const bool used = mListener->GetHintTarget(hasTarget, target);
    if (used) {
        // kUsed starts the light fade, and then the drain, in UpdateFrame.
        mState.Set(kUsed);
        SetGlow(false);
    }
    // A spent hint in hint mode marks the flag, and so does any particle flight to a target. A
    // skip spent without a flight does not.
    bool spoilsAchievement = mHintMode && used;
    // A flight starts only when the button's own particles are idle. FlyHintTo makes a new effect
    // instead.
    if (hasTarget && mParticles->IsIdle()) {
        mParticles->FlyTo(false, target.mX, target.mY);
        spoilsAchievement = true;
    }
    // Written only once; later uses find it already true.
    if (spoilsAchievement && !GetGameBool(L"IsHinteUsedAndAchiveFailed", false))
        SetGameBool(L"IsHinteUsedAndAchiveFailed", true);
}

std::array<BaseGameObj *, 11> HintPanelBtn::Parts() const {
    // The same order serves Kill and MoveToTop.
    return {mBackPlate, mRedLight, mProgress, mEyes, mLightMap, mSphere, mSkull, mDarkLabel, mLitLabel,
            mReadyEmitter, mIdleEmitter};
}

void HintPanelBtn::UpdateDisplay(float ticks) {
    mProgress->SetX(kProgressEmptyX + kProgressTravel * mFill.value / kFullFill);
    const bool ready = mState.value == kReady;
    // Label state 0 is the first frame, 1 is dim and 2 is lit. Moving between 1 and 2 fades the
    // label over 0.3 s.
    switch (mLabelState) {
    case 0:
        mLitLabel->SetAlpha(ready ? 255 : 0);
        // The first frame snaps the label to the current state without fading.
        mLabelState = ready ? 2 : 1;
        break;
    case 1:
        if (ready) {
            mLitLabel->FadeTo(255, kLabelFadeSeconds, kInterpolateLinear);
            mLabelState = 2;
        }
        break;
    default:
        if (!ready) {
            mLitLabel->FadeTo(0, kLabelFadeSeconds, kInterpolateLinear);
            // The pulse phase restarts at 0, so the red light's next pulse starts dark.
            mPulse.Set(0);
            mRedLight->FadeTo(0, kLabelFadeSeconds, kInterpolateLinear);
            mLabelState = 1;
        }
        break;
    }
    if (mLabelState == 2) {
        mPulse.Set(mPulse.value + 0.01f * ticks);
        // The red light pulses between 0 and 100. The phase grows 0.01 per tick, so one pulse, pi
        // long, takes about 314 ticks.
        mRedLight->SetAlpha(int(std::fabs(std::sin(mPulse.value)) * 100));
    }
}

void HintPanelBtn::UpdateEmitters() {
    if (mState.value == kReady) {
        // Started once per ready state, not on every frame.
        if (mEmittersRunning)
            return;
        mReadyEmitter->SetInterval1(0);
        mReadyEmitter->Start();
        // Half a second later, OnTimer starts the idle emitter.
        SetTimer(0.5f, 0);
        mEmittersRunning = true;
    } else if (mEmittersRunning) {
        mReadyEmitter->Stop(true);
        mIdleEmitter->Stop(false);
        // The timer is killed, so leaving the ready state before the half second is up does not
        // start the idle emitter.
        KillTimer(0);
        mEmittersRunning = false;
    }
}

void HintPanelBtn::Attach(BaseGameObj *part, bool inheritLook) {
    // Render layer 0 within render layer 4, the button's own layer.
    part->SetLayer(0);
    mScene->AddToRender(part, 4);
    float x = 0, y = 0;
    // The offset comes from the part's current screen place, so the part keeps the place it was
    // given before attaching.
    ScreenToLocal(part->GetX(), part->GetY(), x, y);
    // Emitters pass true for the two look flags; sprites pass false.
    part->AttachTo(this, false, inheritLook, inheritLook, true, x, y);
}

AnimSprite *HintPanelBtn::MakeAnimSprite(const std::wstring &imageId, float x, float y, float width, float height) {
    auto *sprite = new AnimSprite(mScene);
    sprite->Place(0, x, y, width, height);
    sprite->SetImage(imageId);
    Attach(sprite, false);
    return sprite;
}

Sprite *HintPanelBtn::MakeSprite(const std::wstring &imageId, float x, float y, float width, float height) {
    auto *sprite = new Sprite(mScene);
    sprite->Place(0, x, y, width, height);
    sprite->SetImage(imageId, 0);
    Attach(sprite, false);
    return sprite;
}

EmitterParticleEffect *HintPanelBtn::MakeEmitter(const std::wstring &effect, int loopMode) {
    auto *emitter = new EmitterParticleEffect(mScene, effect);
    emitter->SetPos(kHomeX, kHomeY);
    emitter->SetLoopMode(loopMode);
    // Stopped at once. UpdateEmitters starts the ready emitter when the button turns ready, and
    // OnTimer starts the idle one.
    emitter->Stop(true);
    Attach(emitter, true);
    return emitter;
}

}  // namespace Vesk
