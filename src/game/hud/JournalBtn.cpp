/*
 * Builds the journal button and its two glows on the HUD layer, keeps the glows in step with the
 * journal's new-note state, and turns a click into the opening animation followed by the journal.
 * The constructor registers with JournalSystem before it calls OnJournalChanged. Both the
 * destructor and OnRemovedFromScene unregister, so the registry drops the button on either path. A
 * click raises the scene's mouse layer to the journal's. A timer set to the animation's duration
 * then resets the layer to 0 and creates the journal.
 */
#include "game/hud/JournalBtn.h"

#include <string>

#include "core/Interpolate.h"
#include "game/guidance/AttachInPlace.h"
#include "game/guidance/Journal.h"
#include "game/hud/HudSlide.h"
#include "game/hud/JournalBtn_LightMap.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kOpenTimer = 0;
constexpr int kHudLayer = 4;
constexpr int kJournalLayer = 1;
constexpr float kJournalFade = 0.3f;  // seconds

// A glow picture of the HUD layer, centred at the point.
JournalBtn::LightMap *MakeGlow(VeskScene *scene, const wchar_t *key, unsigned char minAlpha, unsigned char maxAlpha,
                               float speed, const char *imageId, float x, float y, float width, float height) {
    // LightMap starts with mOff set, so the glow stays transparent until OnJournalChanged turns it
    // on.
    auto *glow = new JournalBtn::LightMap(scene, key, minAlpha, maxAlpha, speed);
    scene->AddToRender(glow, kHudLayer);
    glow->SetImage(std::string(imageId));
    glow->SetPos(x, y);
    glow->SetSize(width, height);
    return glow;
}

}  // namespace

JournalBtn::JournalBtn(VeskScene *scene) : GhostItem(scene) {
    JournalSystem::AddListener(this);
    scene->AddToRender(this, kHudLayer);
    // Holds the frame the opening animation starts with.
    SetAnimation(std::string("ANIM_GAME_SCENE_LEFT"), true);
    StopAnimation();
    SetPos(kHomeX, kHomeY);
    SetSize(168, 146);
    SetMouseBlocker(true);

    mBack = new AnimSprite(scene);
    scene->AddToRender(mBack, kHudLayer);
    mBack->SetImage(std::string("IMAGE_BOOK_BACK"));
    mBack->SetPos(218, 680);
    mBack->SetSize(240, 176);
    AttachInPlace(mBack, this, false, false, false, false);

    mGlow1 = MakeGlow(scene, L"JOURNALLM1", 0, 255, 0.02f, "IMAGE_BOOK_LM", 231, 649, 104, 94);
    // Off the screen: it pulses but is never seen.
    mGlow2 = MakeGlow(scene, L"JOURNALLM2", 25, 75, 0.01f, "IMAGE_BOOK_LM2", -9002, 687, 44, 34);
    mGlow2->SetAdditive(true);
    for (LightMap *glow : {mGlow1, mGlow2})
        AttachInPlace(glow, this, false, true, true, true);
    // Sets the glows from the journal's current state, so a button created while a note is already
    // new glows from the start.
    OnJournalChanged();
}

JournalBtn::~JournalBtn() {
    // A scene deleted without closing never removes its objects; the registry must not keep a dead button.
    JournalSystem::RemoveListener(this);
}

void JournalBtn::OnTimer(int id) {
    // Only the opening timer is handled; any other id is ignored.
    if (id != kOpenTimer)
        return;
    // MouseDown raised the mouse layer to kJournalLayer; it goes back to 0 before the journal is
    // created.
    mScene->SetMouseLayer(0);
    new Journal(mScene, kJournalLayer, kJournalFade);
}

void JournalBtn::OnRemovedFromScene() { JournalSystem::RemoveListener(this); }

void JournalBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click acts, and only once the journal holds at least one note; otherwise
    // the click does nothing.
    if (button != 0 || clicks != 1 || JournalSystem::GetAddedNotesCount() == 0)
        return;
    PlaySfx("misc/click");
    PlaySfx("misc/journal_open_1");
    // Only the first glow is turned off here; the second stays as OnJournalChanged left it.
    mGlow1->TurnOff();
    mScene->SetMouseLayer(kJournalLayer);
    // Restarts the current animation from its first frame; mDuration then serves as the delay, so
    // the journal opens when the animation has played.
    SetAnimation(GetAnimationName(), true);
    SetTimer(mDuration, kOpenTimer);
}

void JournalBtn::MouseEnter(BaseGameObj *sender) {
    PlaySfx("misc/cursor");
    GhostItem::MouseEnter(sender);
}

void JournalBtn::OnJournalChanged() {
    const bool news = JournalSystem::HasNewNotes();
    for (LightMap *glow : {mGlow1, mGlow2})
        news ? glow->TurnOn() : glow->TurnOff();
}

void JournalBtn::SlideOut() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHiddenY); }

void JournalBtn::SlideIn() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHomeY); }

void JournalBtn::MoveToTop() {
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(this), static_cast<BaseGameObj *>(mGlow1),
                             static_cast<BaseGameObj *>(mGlow2)})
        mScene->MoveObjectToTop(obj);
}

}  // namespace Vesk
