/*
 * Runs the burned pavilion scene from scene flags. The hook pulls down the way, water puts out the
 * fire and opens the hidden-object way, the glove takes the hot crystal, reading the note frees
 * the knife, and the complete ring opens the secret door. Each click handler checks the held item,
 * writes its flag and task, and starts an animation with input blocked. The end handler, reached
 * from OnVaoAnimationEnd or at once when nothing can play, gives input back and calls an Update
 * function. Init calls every Update so a revisit rebuilds the room. Two skippable monologues wrap
 * films; the second ends with a change of scene.
 */
#include "game/content/bonus_chapter/CE_BurnedPavilion.h"

#include <cstdio>
#include <vector>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kCrystalCU[] = "CE-BurnedPavilion-HotGlowingCrystalCU";
const char kKnifeCU[] = "CE-BurnedPavilion-KnifeCU";
const char kNoteCU[] = "CE-BurnedPavilion-KnifeCU-NoteCU";
const char kDoorCU[] = "CE-BurnedPavilion-SecretPassageDoorCU";

// Items.
const wchar_t kBucket[] = L"CE-BUCKET";
const wchar_t kWaterBucket[] = L"CE-WATER-BUCKET";
const wchar_t kGlove[] = L"CE-GLOVE";
const wchar_t kCrystal[] = L"CE-HOT-CRYSTALL";
const wchar_t kKnife[] = L"CE-KNIFE";
const wchar_t kRopeWithHook[] = L"CE-ROPE-WITH-HOOK";
const wchar_t kRing[] = L"CE-GOLDEN-RING";

// Scene flags.
const wchar_t kFirstOpen[] = L"FIRST_OPEN_SCENE";
const wchar_t kWaterUsed[] = L"PM_USE_WATER";
const wchar_t kGloveUsed[] = L"PM_USE_GLOVER";
const wchar_t kNoteRead[] = L"PM_READ_NOTE";
const wchar_t kKnifeTaken[] = L"PM_TAKE_KNIFE";
const wchar_t kWayBlocked[] = L"PM_BLOCK_WAY";
const wchar_t kWayGone[] = L"PM_GO_WAY";
const wchar_t kRingUsed[] = L"PM_USE_RING";
const wchar_t kHoComplete[] = L"CE-BurnedPavilion-HO_complete_no_object_name";

// Catchers.
const char kKnifeCatcher[] = "CATCHER_KNIFECU";
const char kCrystalCatcher[] = "CATCHER_HOTGLOWINGCRYSTALCU";
const char kDoorCatcher[] = "CATCHER_SECRETPASSAGEDOORCU";
const char kBucketCatcher[] = "CATHCER_USE_BUCKET";
const char kOpenWay[] = "CATHCER_OPEN_WAY";
const char kGoWay[] = "CATHCER_GO_WAY";
const char kHoWay[] = "CATHCER_TELEPORT_HO";
const char kForwardWay[] = "CATHCER_TELEPORT_CH2_FOWARD";
const char kReadNote[] = "CATCHER_READ_NODE";
const char kTakeKnife[] = "CATHCER_TAKE_KNIFE";

// Animations, effects and pictures.
const char kWayVao[] = "PanBurnedPavilion_VAO";
const char kBucketVao[] = "PavilionBucketWork";
const char kGloveVao[] = "GLOVECRYSTAL_VAO";
const char kSplash[] = "PavilionBucketWater";
// Smoke starts on every visit. The fire effects run only while the fire burns.
const char *const kSmoke[] = {"BurnedPavilionSmoke01_ptr", "BurnedPavilionSmoke02_ptr"};
const char *const kFireEffects[] = {"BurnedPavilionSmoke03_ptr", "BurnedPavilionSmoke04_ptr",
                                    "BurnedPavilionSparks01_ptr", "BurnedPavilionSparks02_ptr"};
const char kSizzle[] = "CE-BurnedPavilion/sizzle_loop";
const char kFirstMovie[] = "CUT_FIRST";
const char kWayMovie[] = "CUT_TELEPORT";
const char kPallet[] = "CE-BurnedPavilion_pallet_f";

// The door close-up: the lions, the shadows and the rings, which turn about the lions' centres.
const char kLion1[] = "CE-BurnedPavilion-SecretPassageDoorCU_lion-1_f";
const char kLion2[] = "CE-BurnedPavilion-SecretPassageDoorCU_lion-2_f";
const char kShadow1[] = "CE-BurnedPavilion-SecretPassageDoorCU_shadow-1_f";
const char kShadow2[] = "CE-BurnedPavilion-SecretPassageDoorCU_shadow-2_f";
const char kRing1[] = "CE-BurnedPavilion-SecretPassageDoorCU_ring-1_f";
const char kRing2[] = "CE-BurnedPavilion-SecretPassageDoorCU_ring-2_f";
const char kLockOpen[] = "CE-BurnedPavilion-SecretPassageDoorCU_lock-open_f";
const char kDoorOpen[] = "CE-BurnedPavilion-SecretPassageDoorCU_door-open_f";
// These six are shown and turned together by PutRingsIn and all hidden once the door is open.
const char *const kTurning[] = {kLion1, kLion2, kShadow1, kShadow2, kRing1, kRing2};
// Screen positions; PutRingsIn converts them into each ring's and shadow's own space.
constexpr float kLion1X = 544, kLion2X = 830, kLionsY = 328;

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
// UpdateFire hides the light maps numbered 1 to 14 once the fire is out.
constexpr int kLightMapCount = 14;
// Marker on the bucket animation at which the splash starts.
constexpr int kSplashMarker = -210;
enum { kDoorTimer = 0 };
constexpr int kDoorRenderLayer = 16;
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kFireFade = 0.25f;
constexpr float kMovieEndFade = 0.2f;
constexpr float kRingsTurn = 2.0f;
// Slightly longer than kRingsTurn (2.2 against 2.0 seconds), so the door opens after the rings
// finish turning.
constexpr float kDoorDelay = 2.2f;
constexpr float kInputBackAfterDoor = 0.5f;
constexpr float kDoorOpensAfter = 0.2f;
constexpr float kCloseUpClosesAfter = 0.3f;
constexpr float kSceneChangeDelay = 0.35f;
// The first visit's film waits for its end; the way down a little longer, by the same rule.
constexpr float kFirstMovieLine = 1000, kWayMovieLine = 10002;

}  // namespace

CE_BurnedPavilion::CE_BurnedPavilion(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CE_BurnedPavilion::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // The door's hot area is the way on; the lookup reports a missing one and the room goes on without the door.
    if (MotionCatcher *way = GetCatcher(kForwardWay)) {
        // Created with its hot area off; UpdateSecretDoor switches it on once the ring is used.
        // mDoor stays null without the catcher, and every use checks it.
        mDoor = new VaoDoors(this, L"DoorBurnedPavilion", kDoorRenderLayer, way, nullptr);
        mDoor->SetHotAreaEnabled(false);
    }
    UpdateCrystalCU();
    UpdateKnifeCU();
    // UpdateWay always disables kForwardWay and may enable kDoorCatcher. UpdateSecretDoor must run
    // after it so that an opened door reverses both.
    UpdateWay();
    UpdateFire(0);
    UpdateSecretDoor();
    for (const char *name : kSmoke)
        if (EmitterParticleEffect_ext *smoke = GetParticles(name))
            smoke->Start();
    // OnFireOut stops the fire effects and PourWater fades the sizzle, so these start only while
    // the fire is still burning.
    if (!Flag(kWaterUsed)) {
        SetFireEffects(true);
        LoopSfx(kSizzle, 5.0f);
    }
    // Written before the film plays: a visit left during it does not show it again.
    if (!Flag(kFirstOpen)) {
        SetFlag(kFirstOpen);
        SetBaseObjectsHidden(true);
        StartMonolog(kFirstVisitMonolog);
    }
}

// Fires kDoorDelay after the rings are put in. The door opens 0.2 seconds later, the close-up
// closes after 0.3, and input returns after 0.5.
void CE_BurnedPavilion::OnTimer(int id) {
    if (id != kDoorTimer)
        return;
    SetMouseLayerDelayed(0, kInputBackAfterDoor);
    UpdateSecretDoor();
    if (mDoor)
        mDoor->OpenAfter(kDoorOpensAfter);
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU)) {
        door->SetTimer(kCloseUpClosesAfter, CloseUpLoaderBase::kCloseTimer);
        CloseUpLoaderBase::PopCloseUp(door);
    }
}

void CE_BurnedPavilion::OnCatcherClick(const std::string &name, bool) {
    if (name == kGoWay) {
        // An item held on the way down is ignored without a remark.
        if (IsHandEmpty())
            StartMonolog(kWayDownMonolog);
    } else if (name == kOpenWay) {
        // Returns early so that the shared remark below is not shown after a throw.
        if (HeldItem() == kRopeWithHook) {
            ThrowHook();
            return;
        }
        if (IsHandEmpty())
            PlaySfx("CE-BurnedPavilion/click_cloth_2");
        RemarkOrWrongItem(L"BB_CE_BURNEDPAVILION_USE_ROPE_WITH_HOOK");
    } else if (name == kBucketCatcher) {
        if (HeldItem() == kWaterBucket) {
            PourWater();
            return;
        }
        if (IsHandEmpty())
            PlaySfx("CE-BurnedPavilion/click_sizzle");
        RemarkOrWrongItem(L"BB_CE_BURNEDPAVILION_USE_WATER_BUCKET");
    }
}

void CE_BurnedPavilion::OnCloseUpCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_USE_GLOVER") {
        if (HeldItem() == kGlove)
            UseGlove();
        else
            RemarkOrWrongItem(L"BB_CE_BURNEDPAVILION_USE_GLOVER");
    } else if (name == "CATHCER_CLOUSE_NOTE") {
        // Closing the note counts as reading it; OnCloseUpClosed records that.
        if (IsHandEmpty())
            if (CloseUpLoaderBase *note = OpenCloseUpNamed(kNoteCU))
                note->Close();
    } else if (name == kTakeKnife) {
        if (IsHandEmpty())
            TakeKnife();
    } else if (name == "CATHCER_USE_RING") {
        // The ring counts only with all its parts.
        if (HeldItem() == kRing && GetInventoryPanel()->IsItemComplete(kRing))
            PutRingsIn();
        else
            RemarkOrWrongItem(L"BB_CE_BURNEDPAVILION_USE_GOLDEN_RING");
    }
}

void CE_BurnedPavilion::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    // Copied, so that the comparisons below do not rely on a reference into the animation.
    const std::string name = anim->GetName();
    if (name == kWayVao)
        OnWayPulledDown();
    else if (name == kGloveVao)
        OnCrystalTaken();
    else if (name == kBucketVao)
        OnFireOut();
}

void CE_BurnedPavilion::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    if (anim && anim->GetName() == kBucketVao && id == kSplashMarker)
        if (EmitterParticleEffect_ext *splash = GetParticles(kSplash))
            splash->Start();
}

void CE_BurnedPavilion::OnItemTaken(PickUpObject *obj, std::wstring item) {
    // The base handling runs first; only the bucket adds a task.
    KeySceneBase::OnItemTaken(obj, item);
    if (item == kBucket)
        SetTaskDone(403);
}

void CE_BurnedPavilion::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kKnifeCU)
        UpdateKnifeCU();
    else if (closeUp == kDoorCU)
        UpdateSecretDoor();
}

void CE_BurnedPavilion::OnCloseUpClosed(std::string closeUp) {
    // Only the note's closing has an effect here.
    if (closeUp != kNoteCU)
        return;
    SetTaskDone(397);
    SetFlag(kNoteRead);
    // The note's close-up has left the stack: the knife's is the open one again.
    UpdateKnifeCU();
}

// The base handler runs for every id. The way down also hides the scene objects, which the first
// visit already hid in Init.
void CE_BurnedPavilion::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id == kFirstVisitMonolog) {
        PlayAmbience(L"Res/Sounds/Music/ambients_video/CUT_FIRST.ogg", false);
        StartMovie(kFirstMovie);
    } else if (id == kWayDownMonolog) {
        SetBaseObjectsHidden(true);
        StartMovie(kWayMovie);
        PlayAmbience(L"Res/Sounds/Music/ambients_video/CUT_TELEPORT.ogg", false);
    }
}

// Every branch ends with the room's ambience playing again.
void CE_BurnedPavilion::OnCutSceneClosing(int id) {
    if (id == kFirstVisitMonolog) {
        PlayAmbience(kAmbience, true);
        SetBaseObjectsHidden(false);
        EndCutSceneMovie(kFirstMovie, kMovieEndFade);
        StartMusicTrack7();
        PlayAmbience(kAmbience, true);
    } else if (id == kWayDownMonolog) {
        SetBaseObjectsHidden(false);
        EndCutSceneMovie(kWayMovie, kMovieEndFade);
        PlayAmbience(kAmbience, true);
    } else {
        PlayAmbience(kAmbience, true);
    }
}

void CE_BurnedPavilion::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // Cleared for every id, so a later movie end finds no monologue.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kFirstVisitMonolog) {
        HoMsg::ShowRemark(L"BB_CE_BURNEDPAVILION_FIRST_OPEN", 0);
    } else if (id == kWayDownMonolog) {
        SetTaskDone(400);
        // Set before the scene change, so a later visit takes UpdateWay's gone branch.
        SetFlag(kWayGone);
        // Hidden again for the fade out to the cellar.
        SetBaseObjectsHidden(true);
        SceneManager::ChangeScene("CE-PavilionCellar", kSceneChangeDelay);
    }
}

void CE_BurnedPavilion::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CE_BurnedPavilion::UpdateCrystalCU() {
    // Acts only once the glove has been used. Then the crystal picture goes, an open crystal
    // close-up closes, and its catcher is disabled.
    if (!Flag(kGloveUsed))
        return;
    HideObject("CE-BurnedPavilion_CE-HOT-CRYSTALL_f", 0, 0);
    if (CloseUpLoaderBase *crystal = OpenCloseUpNamed(kCrystalCU))
        crystal->Close();
    DisableCatcher(kCrystalCatcher);
}

void CE_BurnedPavilion::UpdateKnifeCU() {
    CloseUpLoaderBase *knife = OpenCloseUpNamed(kKnifeCU);
    // Note read: its picture and catcher go and taking the knife is allowed. Not read: the knife
    // cannot be taken.
    if (Flag(kNoteRead)) {
        HideObject("CE-BurnedPavilion_buklet_f", 0, 0);
        if (knife) {
            knife->HideObject("CE-BurnedPavilion-KnifeCU_note_f", 0);
            knife->DisableCatcher(kReadNote);
            knife->EnableCatcher(kTakeKnife);
        }
    } else if (knife) {
        knife->DisableCatcher(kTakeKnife);
    }
    // Knife taken: its picture goes, an open knife close-up closes, and the close-up's catcher is
    // disabled.
    if (!Flag(kKnifeTaken))
        return;
    HideObject("CE-BurnedPavilion_CE-KNIFE_f", 0, 0);
    if (knife)
        knife->Close();
    DisableCatcher(kKnifeCatcher);
}

void CE_BurnedPavilion::UpdateWay() {
    // Neither flag: only the hook catcher is live. Blocked: the way rests on its last frame and
    // the go-down catcher is on. Gone: the board is shown, the way hidden, and the door catcher
    // on.
    if (Flag(kWayBlocked)) {
        // The throw hides the pallet; a later visit must not bring it back over the pulled-down way.
        HideObject(kPallet, 0, 0);
        DisableCatcher(kOpenWay);
        ShowVaoLastFrame(kWayVao, 0);
        EnableCatcher(kGoWay);
    } else {
        DisableCatcher(kGoWay);
    }
    if (Flag(kWayGone)) {
        DisableCatcher(kGoWay);
        EnableCatcher(kDoorCatcher);
        HideObject(kWayVao, 0, 0);
        ShowObject("CE-BurnedPavilion_board_f", 0, 0);
    } else {
        HideObject("CE-BurnedPavilion_board_f", 0, 0);
        DisableCatcher(kDoorCatcher);
    }
    // Shut on every call; only UpdateSecretDoor opens it.
    DisableCatcher(kForwardWay);
}

void CE_BurnedPavilion::UpdateSecretDoor() {
    CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU);
    // Ring used: lock and door shown open, turning parts hidden, door hot area and way forward on.
    // Otherwise only the lions stay visible and the way stays shut.
    if (Flag(kRingUsed)) {
        if (door) {
            door->ShowObject(kLockOpen, 0);
            door->ShowObject(kDoorOpen, 0);
            for (const char *name : kTurning)
                door->HideObject(name, 0);
        }
        if (mDoor)
            mDoor->SetHotAreaEnabled(true);
        DisableCatcher(kDoorCatcher);
        EnableCatcher(kForwardWay);
    } else {
        if (door)
            for (const char *name : {kShadow1, kShadow2, kRing1, kRing2, kLockOpen, kDoorOpen})
                door->HideObject(name, 0);
        if (mDoor)
            mDoor->SetHotAreaEnabled(false);
        DisableCatcher(kForwardWay);
    }
}

void CE_BurnedPavilion::UpdateFire(float fade) {
    if (Flag(kWaterUsed)) {
        // Builds the names from ..._1_lm2 up to ..._14_lm2, bounded by the 64-byte buffer.
        for (int number = 1; number <= kLightMapCount; ++number) {
            char name[64];
            std::snprintf(name, sizeof name, "CE-BurnedPavilion_wardrobe-light-%d_lm2", number);
            HideObject(name, fade, 0);
        }
        DisableCatcher(kBucketCatcher);
        EnableCatcher(kHoWay);
    } else {
        DisableCatcher(kHoWay);
    }
    // A completed hidden-object scene shuts its way even when the water branch has just opened it.
    if (GetGameInt(kHoComplete, 0) != 0) {
        SetTaskDone(402);
        HideObject("CE-BurnedPavilion_HO-start_f", fade, 0);
        DisableCatcher(kHoWay);
    }
}

void CE_BurnedPavilion::ThrowHook() {
    PlaySfx("CE-BurnedPavilion/hook_throw");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    HideObject(kPallet, 0, 0);
    // Started before the flag is written. A length of zero or less means nothing plays, and the
    // step ends below.
    const float length = PlayVao(kWayVao, 0);
    SetFlag(kWayBlocked);
    SetTaskDone(395);
    if (length <= 0) {
        KitLog::write("CE_BurnedPavilion: the animation \"%s\" cannot play; its step ends at once", kWayVao);
        OnWayPulledDown();
    }
}

void CE_BurnedPavilion::PourWater() {
    FadeOutLoopingSfx(kSizzle, 5.0f);
    PlaySfx("CE-BurnedPavilion/pour_water_on_fire");
    // Only hidden for now; OnFireOut shows it again and then removes it.
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    const float length = PlayVao(kBucketVao, 0);
    // The splash marker is added after the bucket animation has started.
    if (VertexAnimObj *bucket = GetVertexAnim(kBucketVao))
        bucket->AddMarker(kSplashMarker);
    if (length <= 0) {
        KitLog::write("CE_BurnedPavilion: the animation \"%s\" cannot play; its step ends at once", kBucketVao);
        OnFireOut();
    }
}

void CE_BurnedPavilion::UseGlove() {
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    const bool playing = PlayCloseUpVao(kCrystalCU, kGloveVao);
    // The sound plays whether or not the animation could start.
    PlaySfx("CE-BurnedPavilion/pick_crystal");
    if (!playing)
        OnCrystalTaken();
}

void CE_BurnedPavilion::TakeKnife() {
    GiveItem(kKnife);
    SetFlag(kKnifeTaken);
    SetTaskDone(398);
    UpdateKnifeCU();
}

void CE_BurnedPavilion::PutRingsIn() {
    PlaySfx("CE-BurnedPavilion/insert_rings");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    // The flag and the door timer are set before the close-up check, so the door still opens when
    // the close-up is not open.
    SetTaskDone(399);
    SetFlag(kRingUsed);
    SetTimer(kDoorTimer, kDoorDelay);
    CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU);
    if (!door)
        return;
    for (const char *name : kTurning)
        door->ShowObject(name, 0);
    // Each ring and its shadow turn about their lion's centre, given in the object's own half-size units.
    const struct {
        const char *name;
        float x;
    } pivots[] = {{kRing1, kLion1X}, {kShadow1, kLion1X}, {kRing2, kLion2X}, {kShadow2, kLion2X}};
    for (const auto &pivot : pivots)
        if (BaseGameObj *obj = door->FindObject(pivot.name)) {
            // Converts the lion's screen centre into the object's local space before setting it as
            // the pivot.
            float localX = 0, localY = 0;
            obj->ScreenToLocal(pivot.x, kLionsY, localX, localY);
            obj->SetPivot(localX, localY);
        }
    // All six turn to 359 over kRingsTurn with logistic easing; the lions have no pivot set here.
    for (const char *name : kTurning)
        if (BaseGameObj *obj = door->FindObject(name))
            obj->RotateTo(359, kRingsTurn, kInterpolateLogistic);
}

void CE_BurnedPavilion::OnWayPulledDown() {
    SetMouseLayer(0);
    UpdateWay();
}

void CE_BurnedPavilion::OnCrystalTaken() {
    SetMouseLayer(0);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    GiveItem(kCrystal);
    SetFlag(kGloveUsed);
    SetTaskDone(396);
    UpdateCrystalCU();
}

void CE_BurnedPavilion::OnFireOut() {
    SetMouseLayer(0);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    SetTaskDone(401);
    SetFlag(kWaterUsed);
    SetFireEffects(false);
    UpdateFire(kFireFade);
}

void CE_BurnedPavilion::StartMonolog(int id) {
    // No text: the monologue only takes the input and offers its skip button while the movie runs.
    const float display = id == kFirstVisitMonolog ? kFirstMovieLine : kWayMovieLine;
    // The one empty line lasts kFirstMovieLine or kWayMovieLine; OnMovieEnd or StartMovie finishes
    // it early.
    const std::vector<MonologLine> lines = {MonologLine(L"", display, -1, true, -1)};
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, false, true);
    monolog->AllowSkip();
    // Stored so that OnMovieEnd and StartMovie can finish it; OnCutSceneEnd clears it.
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

void CE_BurnedPavilion::StartMovie(const char *movie) {
    // A movie that is found is shown at once; the monologue waits for OnMovieEnd.
    if (GetMovie(movie)) {
        ShowCutSceneMovie(movie, 0);
        return;
    }
    // The lookup has reported the missing movie; its monologue must not wait for an end that never comes.
    KitLog::write("CE_BurnedPavilion: the movie \"%s\" cannot play; its cut scene ends at once", movie);
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CE_BurnedPavilion::SetFireEffects(bool on) {
    // Effects that are missing are skipped; the rest start or stop together.
    for (const char *name : kFireEffects)
        if (EmitterParticleEffect_ext *effect = GetParticles(name)) {
            if (on)
                effect->Start();
            else
                effect->Stop(false);
        }
}

// An unset flag reads as false; flags are only ever set to true.
bool CE_BurnedPavilion::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CE_BurnedPavilion::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
