/*
 * Implements the light box: the constructor builds the stone and its pictures and starts a poll
 * that repeats itself. Scenes register lights with AddLight. A first click lifts the stone (Open),
 * after which FakeMoveObj moves the drag copy with the mouse and forwards its next left press back
 * as a click. That click tries the copy's position (TryAt), pressing every uncaught light under
 * it. The scene then calls TakeLight, which sets the colour's flag, runs the optional particle
 * flight, and through two timers fades the sequence in and out before creating
 * LightCongratulation.
 */
#include "game/hud/LightBox.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/AttachInPlace.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/CorvamereBox.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/LightCongratulation.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/CursorHotSpot.h"
#include "game/scenes/GameMouseLayers.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/LeftClickListener.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The layer the scene's mouse is switched to while the stone is lifted or a light is arriving; the
// drag copy and the follower live on it.
constexpr int kLiftedMouseLayer = 1;
constexpr float kPollSeconds = 0.3f;
constexpr float kGlowInSeconds = 1.0f, kGlowOutSeconds = 0.3f;
constexpr float kFillInSeconds = 0.3f, kFillOutSeconds = 1.5f;
constexpr float kLensLiftSeconds = 0.1f, kPutBackSeconds = 0.25f;
constexpr float kSequenceInSeconds = 2.0f, kSequenceOutSeconds = 1.0f;
constexpr float kParticleAfterlife = 2.0f;
const wchar_t kTakenKey[] = L"LIGHT_BOX_IS_TAKEN";
const wchar_t kStoneImage[] = L"IMAGE_LIGHT_BOX_lightstone_f";

// Centre and size in scene units.
struct Picture {
    const wchar_t *image;
    float x, y, width, height;
};

// Poll lights these one at a time; the index is incremented before use, so the first pulse uses
// index 1 and the sixth wraps to 0.
const Picture kFills[LightBox::kFillCount] = {
    {L"IMAGE_MenuInventory_light1-6_f", 1001, 661, 42, 40}, {L"IMAGE_MenuInventory_light1-5_f", 968, 661, 50, 52},
    {L"IMAGE_MenuInventory_light1-4_f", 972, 674, 132, 128}, {L"IMAGE_MenuInventory_light1-3_f", 976, 690, 78, 50},
    {L"IMAGE_MenuInventory_light1-2_f", 980, 661, 74, 70},   {L"IMAGE_MenuInventory_light1-1_f", 990, 707, 152, 122},
};

// Faded in by OnLightArrived in array order, 0.2 s per step, and out by OnSequenceEnd, 0.1 s per
// step.
const Picture kSequence[LightBox::kSequenceCount] = {
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone2-3_lm2", 984, 628, 234, 280},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone3-3_f", 947, 726, 150, 84},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone5-3_f", 999, 729, 150, 76},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone4-3_f", 984, 628, 234, 280},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone-1_lm2", 981, 645, 74, 84},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone2-1_lm2", 983, 657, 180, 188},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone3-1_f", 953, 726, 108, 80},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone4-1_f", 984, 628, 234, 280},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone5-1_f", 997, 729, 112, 76},
    {L"IMAGE_LIGHT_BOX_sequence-light-lightstone-3_lm2", 981, 621, 94, 130},
};

// On mouse layer 4; a light is drawn additively and starts transparent.
Sprite *AddPicture(VeskScene *scene, const Picture &picture, bool light) {
    auto *sprite = new Sprite(scene);
    scene->AddToRender(sprite, kHudMouseLayer);
    sprite->Place(0, picture.x, picture.y, picture.width, picture.height);
    sprite->SetImage(picture.image, 0);
    if (light) {
        sprite->SetAdditive(true);
        sprite->SetAlpha(0);
    }
    return sprite;
}

}  // namespace

LightBox::FakeMoveObj::FakeMoveObj(VeskScene *scene, LightBox *box) : BaseGameObj(scene), mBox(box) {
    scene->AddToRender(this, kLiftedMouseLayer);
    // Centred at 512,384 with a size of 102400 by 76800 so it covers any point of the scene; its
    // mouse input stays off until Follow turns it on.
    Place(0, 512, 384, 102400, 76800);
    SetMouseListener(this);
    SetMouseBlocker(true);
    SetMouseEnabled(false);
}

void LightBox::FakeMoveObj::Follow(bool on, Sprite *target) {
    SetMouseEnabled(on);
    mTarget = target;
}

void LightBox::FakeMoveObj::MouseMove(BaseGameObj *, float x, float y) {
    if (mTarget)
        mTarget->SetPos(x, y);
}

void LightBox::FakeMoveObj::MouseDown(BaseGameObj *, float, float, int button, int) {
    if (button != 0)
        return;
    // Passes the follower's sprite position rather than the raw press point; with no target it
    // passes 0,0.
    const float x = mTarget ? mTarget->GetX() : 0, y = mTarget ? mTarget->GetY() : 0;
    // Re-enters the box as a single left click; with the stone lifted this reaches TryAt unless
    // MouseDown's scene or light checks return first. Following stops only afterwards.
    mBox->MouseDown(mBox, x, y, 0, 1);
    Follow(false, nullptr);
}

LightBox::LightBox(VeskScene *scene) : Sprite(scene), mTaken(kTakenKey, 0) {
    scene->AddToRender(this, kHudMouseLayer);
    Place(0, 993, 711, 106, 114);
    SetImage(kStoneImage, 0);
    SetMouseListener(this);
    SetMouseBlocker(true);
    mGlow = AddPicture(scene, {L"IMAGE_MenuInventory_light2_f", 986, 686, 160, 164}, true);
    AttachInPlace(mGlow, this, false, false, false, true);
    for (int i = 0; i < kFillCount; ++i) {
        mFills[i] = AddPicture(scene, kFills[i], true);
        AttachInPlace(mFills[i], this, false, false, false, true);
    }
    mPatch = AddPicture(scene, {L"IMAGE_LIGHT_BOX_patch_f", 968, 749, 94, 38}, false);
    // The copy that rides on the cursor while the stone is lifted: on the lifted layer,
    // transparent, near the stone.
    mDragCopy = new Sprite(scene);
    scene->AddToRender(mDragCopy, kLiftedMouseLayer);
    mDragCopy->Place(0, 983, 711, 106, 114);
    mDragCopy->SetImage(kStoneImage, 0);
    mDragCopy->SetAlpha(0);
    for (int i = 0; i < kSequenceCount; ++i)
        mSequence[i] = AddPicture(scene, kSequence[i], true);
    mFollower = new FakeMoveObj(scene, this);
    // In a hidden-object game scene with a menu button, the stone and patch are attached to that
    // button; elsewhere they stay unattached.
    if (auto *game = dynamic_cast<HoGameScene *>(scene); game && game->mGameMenuBtn) {
        AttachInPlace(this, game->mGameMenuBtn, false, false, false, false);
        AttachInPlace(mPatch, game->mGameMenuBtn, false, false, false, false);
    }
    // A player without the box neither sees nor can click it; SetTaken later fades it in and
    // enables the mouse.
    SetAlpha(IsTaken() ? 255 : 0);
    SetMouseEnabled(IsTaken());
    // Runs the first poll now, which also schedules the next one 0.3 s later.
    OnTimer(kPollTimer);
}

bool LightBox::IsLightTaken(const std::string &colour) {
    // The key holds only the colour, so a colour caught in one scene counts as caught in every
    // scene that registers it.
    return GetGameBool(L"LIGHT_BOX_LIGHT_STATE_" + WidenString(colour), false);
}

void LightBox::AddLight(BaseGameObj *owner, LightBox *box, const std::string &colour) {
    // A null box is logged and the light is dropped.
    if (!box) {
        KitLog::write("LightBox: no light box for the light \"%s\"", colour.c_str());
        return;
    }
    // No duplicate check: registering the same owner and colour twice adds two entries.
    box->mLights.push_back(LightEntry{GameObjRef<BaseGameObj>(owner), colour});
}

bool LightBox::IsActive() const { return mOpened && IsTaken(); }

void LightBox::TakeLight(LightBox *box, const std::string &colour, const std::string &particle, float delay,
                         float interval) {
    if (!box) {
        KitLog::write("LightBox: no light box to take the light \"%s\"", colour.c_str());
        return;
    }
    VeskScene *scene = box->GetScene();
    // Set first, so HasLightsToCatch and Poll treat the light as caught at once, even while its
    // particles fly.
    SetGameBool(L"LIGHT_BOX_LIGHT_STATE_" + WidenString(colour), true);
    // Input stays on the lifted layer until OnSequenceEnd returns it to 0.
    scene->SetMouseLayer(kLiftedMouseLayer);
    box->mCurrentColour = colour;
    // With a particle effect the arrival waits the delay on the arrival timer; with an empty name
    // it runs at once, before the crystal is given.
    if (!particle.empty()) {
        box->mParticles = new EmitterParticleEffect_ext(scene, WidenString(particle));
        scene->AddToRender(box->mParticles, kHudMouseLayer);
        box->mParticles->SetInterval1(interval);
        box->mParticles->SetLoopMode(0);
        box->mParticles->Start();
        box->mParticles->SetupEmitterModes(0);
        box->mBusy = true;
        box->SetTimer(delay, kArrivalTimer);
    } else {
        box->OnTimer(kArrivalTimer);
    }
    CorvamereBox::GiveCrystal(colour);
    if (auto *game = dynamic_cast<HoGameScene *>(scene))
        game->UpdateCorvamereBoxBtn(0.25f);
}

bool LightBox::MayCatch(const LightBox *box, const std::string &colour) {
    // A missing or inactive box and an already caught light share one message.
    if (!box || !box->IsActive() || IsLightTaken(colour)) {
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE", 0);
        return false;
    }
    if (!CorvamereBoxBtn::IsBoxEnabled()) {
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_I_CAN_NOT_USE_LIGHT_BOX_BEFORE_TAKE_CORVAMEREBOX", 0);
        return false;
    }
    return true;
}

void LightBox::SetTaken(float seconds) {
    mTaken.Set(1);
    FadeTo(255, seconds, kInterpolateLinear);
    SetMouseEnabled(true);
}

void LightBox::MoveToTop() {
    // Each call lifts its object above the previous, so the front-most ends up the patch, then the
    // fills, the sequence, the particles and the stone.
    mScene->MoveObjectToTop(this);
    if (mParticles)
        mScene->MoveObjectToTop(mParticles);
    for (Sprite *step : mSequence)
        mScene->MoveObjectToTop(step);
    for (Sprite *fill : mFills)
        mScene->MoveObjectToTop(fill);
    mScene->MoveObjectToTop(mPatch);
}

void LightBox::OnTimer(int id) {
    switch (id) {
    case kPollTimer:
        Poll();
        // Rescheduled on each run, so the poll repeats every 0.3 s.
        SetTimer(kPollSeconds, kPollTimer);
        break;
    case kArrivalTimer:
        OnLightArrived();
        break;
    case kSequenceEndTimer:
        OnSequenceEnd();
        break;
    default:
        break;
    }
}

void LightBox::MouseDown(BaseGameObj *, float x, float y, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    // Mini-games and scenes based on HidenSceneBase refuse the box with a message.
    if (dynamic_cast<MiniGameSceneBase *>(mScene) || dynamic_cast<HidenSceneBase *>(mScene)) {
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_THIS_LOCATION_CANT_USE_LIGHT_BOX", 0);
        return;
    }
    if (!HasLightsToCatch()) {
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_IN_THIS_SCENE_NO_LIGHTS", 0);
        return;
    }
    // The same left click lifts the stone when it is down and tries it when lifted.
    if (mOpened)
        TryAt(x, y);
    else
        Open();
}

void LightBox::MouseEnter(BaseGameObj *) {
    mScene->SetCursorByName(L"ANIM_CURSOR_WORK", kCursorHotX, kCursorHotY);
    SetGlow(true);
}

void LightBox::MouseLeave(BaseGameObj *) {
    mScene->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
    SetGlow(false);
}

bool LightBox::HasLightsToCatch() const {
    for (const LightEntry &light : mLights)
        if (!IsLightTaken(light.colour))
            return true;
    return false;
}

void LightBox::Poll() {
    // Pulses while the player has the box, a light waits and the stone is down. Example: every 0.3
    // s the next fill fades in over 0.3 s and out over 1.5 s; each lasts 1.8 s, so all six overlap
    // and a fill restarts as its fade ends.
    if (IsTaken() && HasLightsToCatch() && !IsActive()) {
        if (!mGlowOn) {
            mGlowOn = true;
            mGlow->FadeTo(255, kGlowInSeconds, kInterpolateLinear);
        }
        mPulseIndex = (mPulseIndex + 1) % kFillCount;
        Sprite *fill = mFills[mPulseIndex];
        fill->FadeTo(255, kFillInSeconds, kInterpolateLinear);
        fill->FadeToDelayed(kFillInSeconds, 0, kFillOutSeconds, kInterpolateLinear);
        return;
    }
    // Already dim: nothing to do. Otherwise the glow and every fill fade out over 0.3 s.
    if (!mGlowOn)
        return;
    mGlowOn = false;
    mGlow->FadeTo(0, kGlowOutSeconds, kInterpolateLinear);
    // Reset, so the next pulse starts again at fill 1.
    mPulseIndex = 0;
    for (Sprite *fill : mFills) {
        // Pending delayed fades are cancelled first, so only the 0.3 s fade remains.
        fill->CancelDelayedFades();
        fill->FadeTo(0, kGlowOutSeconds, kInterpolateLinear);
    }
}

void LightBox::OnLightArrived() {
    mBusy = false;
    if (mParticles) {
        // The effect is stopped, its life set to end 2 s after its current time, and the pointer
        // cleared.
        mParticles->Stop(true);
        mParticles->SetLifeEnd(mParticles->GetTime() + kParticleAfterlife);
        mParticles = nullptr;
    }
    // Example: 2.0 s over 10 steps gives 0.2 s; step i starts at i·0.2 s, so the last ends at 2.0
    // s, when the end timer fires.
    const float step = kSequenceInSeconds / kSequenceCount;
    for (int i = 0; i < kSequenceCount; ++i)
        mSequence[i]->FadeToDelayed(float(i) * step, 255, step, kInterpolateLinear);
    SetTimer(kSequenceInSeconds, kSequenceEndTimer);
}

void LightBox::OnSequenceEnd() {
    const float step = kSequenceOutSeconds / kSequenceCount;
    // The loop counts down, but each delay still rises with the index, so index 0 fades first, 0.1
    // s per step.
    for (int i = kSequenceCount - 1; i >= 0; --i)
        mSequence[i]->FadeToDelayed(float(i) * step, 0, step, kInterpolateLinear);
    // Returns input to layer 0, not the remembered layer, then opens the crystal window for the
    // caught colour.
    mScene->SetMouseLayer(0);
    new LightCongratulation(mScene, mCurrentColour);
}

void LightBox::Open() {
    PlaySfx("CorvamereBox/use_box");
    // Kept so TryAt can restore it.
    mRememberedMouseLayer = mScene->GetMouseLayer();
    mScene->SetMouseLayer(kLiftedMouseLayer);
    mDragCopy->FadeTo(255, kLensLiftSeconds, kInterpolateLinear);
    // The stone fades and stops taking the mouse while its copy follows the cursor. The follower's
    // press reaches MouseDown by a direct call.
    mFollower->Follow(true, mDragCopy);
    mOpened = true;
    FadeTo(0, kLensLiftSeconds, kInterpolateLinear);
    SetMouseEnabled(false);
}

void LightBox::TryAt(float x, float y) {
    // Restored before the lights are pressed, so a scene's handler such as TakeLight can switch
    // the layer again.
    mScene->SetMouseLayer(mRememberedMouseLayer);
    bool hit = false;
    // A copy: a scene's handler may register further lights.
    const std::vector<LightEntry> lights = mLights;
    for (const LightEntry &light : lights) {
        BaseGameObj *owner = light.owner.Get();
        // Skips lights whose owner is gone, lights already caught and owners not under the copy;
        // several lights under the point each get a press.
        if (!owner || IsLightTaken(light.colour) || !owner->ContainsPoint(mDragCopy->GetX(), mDragCopy->GetY()))
            continue;
        hit = true;
        // Any owner under the copy counts as a hit, but only one whose mouse listener is a
        // LeftClickListener receives the press.
        if (auto *listener = dynamic_cast<LeftClickListener *>(owner->GetMouseListener()))
            listener->LeftDown(owner, x, y);
    }
    mOpened = false;
    // The copy jumps back near the stone and fades out while the stone fades in over 0.25 s.
    mDragCopy->SetPos(986, 708);
    mDragCopy->FadeTo(0, kPutBackSeconds, kInterpolateLinear);
    FadeTo(255, kPutBackSeconds, kInterpolateLinear);
    // The stone takes the mouse again only if the player has the box.
    if (IsTaken())
        SetMouseEnabled(true);
    if (!hit)
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_IN_THE_LIGHT", 0);
}

}  // namespace Vesk
