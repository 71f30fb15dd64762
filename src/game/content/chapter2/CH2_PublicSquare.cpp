/*
 * The public square scene runs each puzzle as a chain of handlers. A use click blocks input, hides
 * the held item's picture and starts a timer or an animation. The animation's end, or a direct
 * call when the animation cannot be played, sets the scene flag, marks the task, uses up the held
 * item and calls the matching Update function. The four Update functions read nothing but the
 * scene flags, so Init calls them with no fade to rebuild a visit, and the live steps call them
 * with kStepFade. Close-up zones are switched on only by those updates, so each zone answers only
 * once the step before it has set its flag.
 */
#include "game/content/chapter2/CH2_PublicSquare.h"

#include "core/Interpolate.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/SceneLightMap.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups and the catchers that open them.
const char kDoorCU[] = "CH2-PublicSquare-JewelerDoorCU";
const char kObeliskCU[] = "CH2-PublicSquare-EgyptianObeliskCU";
const char kColumnCU[] = "CH2-PublicSquare-ColumnPartCU";
const char kArchCU[] = "CH2-PublicSquare-ArchCU";
const char kDoorOpener[] = "CATCHER_DOOR_CU";
const char kObeliskOpener[] = "CATCHER_OBELISK_CU";
const char kColumnOpener[] = "CATCHER_COLUMN_CU";
const char kArchOpener[] = "CATCHER_ARCH_CU";
const char kJewelerHouseWay[] = "CATCHER_JEWELER_HOUSE_UP";
const char kVillaWay[] = "CATCHER_VILLA_UP";
const char kLightCatcher[] = "CATCHER_CLICK_USE_LIGHT_CATCHER";

// The close-ups' zones.
const char kDoorZone[] = "CATHCER_CLICK__USE_PENDNT_EMERALD";
const char kAnkhZone[] = "CATHCER_USE_UNKH";
const char kIngotZone[] = "CATHCER_TAKE_INGOT";
const char kRemZone[] = "CATHCER_TAKE_RAM";
const char kUrnZone[] = "CATHCER_TAKE_URN";
const char kAmethystZone[] = "CATHCER_TAKE_AMETIST";
const char kPickZone[] = "CATHCER_USE_PICK";
const char kBucketZone[] = "CATHCER_USE_BUCKET";
const char kTubeZone[] = "CATHCER_USE_TUBE";

// Items.
const wchar_t kPendant[] = L"CH2-SQUIRREL-PENDANT";
const wchar_t kEmerald[] = L"CH2-EMERALD";
const wchar_t kAnkh[] = L"CH2-ANKH";
const wchar_t kPick[] = L"CH2-SMALL-PICK";
const wchar_t kBucket[] = L"CH3-BUCKET";
const wchar_t kTube[] = L"CH2-TUBE-PART";
const wchar_t kUrn[] = L"CH2-URN";

// Scene flags.
const wchar_t kPendantUsed[] = L"Pm_PedantUsed";
const wchar_t kEmeraldUsed[] = L"Pm_EmeraldUsed";
const wchar_t kAnkhUsed[] = L"Pm_AnkhUsed";
const wchar_t kIngotTaken[] = L"Pm_IgnotTaked";
const wchar_t kRemTaken[] = L"Pm_RamTaked";
const wchar_t kUrnTaken[] = L"Pm_UrnTaked";
const wchar_t kPickUsed[] = L"Pm_PickUsed";
const wchar_t kAmethystTaken[] = L"Pm_AmetistTaked";
const wchar_t kBucketUsed[] = L"Pm_BucketUsed";
const wchar_t kTubeUsed[] = L"Pm_TubeUsed";

// Animations and sequences.
const char kLockVao[] = "LockMechanism01_VAO";
const char kDamperVao[] = "Damper_VAO";
const char kPlateVao[] = "Plate_VAO";
const char kPickVao[] = "Pick_VAO";
const char kBucketVao[] = "Bucket_VAO";
const char kChainVao[] = "Chain_VAO";
const char kBasketVao[] = "SceneBasket_VAO";
const char kGratingVao[] = "Grating_VAO";
const char kFlightVao[] = "CrystalFliesGUI_VAO";
const char kSpray[] = "arch_spray_SEQ";
const char kArchWater[] = "arch_water_SEQ";
const char kFirstGlow[] = "CH2-PublicSquare-ColumnPartCU_amethyst-light-01_lm2";
const char kSecondGlow[] = "CH2-PublicSquare-ColumnPartCU_amethyst-light-02_lm2";

const char kViolet[] = "VIOLET";
const wchar_t kAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const char kFountainLoop[] = "CH2-PublicSquare/fountain_distant_loop";
const char kStreamLoop[] = "CH2-PublicSquare/water_small_roof_stream_loop";
// The arch stream is faded out with the same value it was started with.
constexpr float kLoopSpeed = 5.0f;

enum Timer {
    kLocksTimer = 0,
    kPlateTimer = 1,
    kWaterTimer = 2,
    kSpray1 = 3,
    kSpray2 = 4,
    kSpray3 = 5,
    kLatchTimer = 6,
};

// Added as markers to several animations, but OnVaoMarkerOn acts on them only for the lock and the
// pick, told apart by the animation's name and this id.
constexpr int kFirstMarker = -210, kSecondMarker = -220;
// Set as the mouse layer while a sequence plays; layer 0 gives the input back.
constexpr int kBlockedLayer = 1;
constexpr float kStepFade = 0.5f;
constexpr float kHeldItemFade = 0.25f;
// Each spray timer shifts the spray's frames by this much in y, so after the third it sits 45 away
// from where it started.
constexpr float kSprayDrop = 15;  // pixels per step

constexpr int kCloudLayer = 30;
constexpr float kCloudsLowest = 200;

// A scene flag, read with default false; set to true, never cleared.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }
void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

CH2_PublicSquare::CH2_PublicSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH2_PublicSquare::Init() {
    HoGameScene::Init();
    LoopSfx(kFountainLoop, kLoopSpeed);
    PlayAmbience(kAmbience, true);
    // The gate counts its emerald as in: the pendant alone opens it.
    SetTaskDone(171);
    SetFlag(kEmeraldUsed);
    CH1_Clouds::Start(this, kCloudLayer, kCloudsLowest);
    HideObject("CRYSTALL", 0, 0);
    // A light not yet taken is registered with the light box at its catcher; a taken one is marked
    // done again and leaves no catcher or particles behind.
    if (!LightBox::IsLightTaken(kViolet)) {
        LightBox::AddLight(FindObject(kLightCatcher), mLightBox, kViolet);
    } else {
        SetTaskDone(180);
        DisableCatcher(kLightCatcher);
        if (EmitterParticleEffect_ext *particles = GetParticles("LIGHT_PTC"))
            particles->Stop(true);
    }
    // The three fountain sprays are placed at fixed positions on every visit; a spray not found is
    // skipped.
    static const struct {
        const char *name;
        float x, y;
    } kSprays[] = {{"fontain_center_spray_SEQ", 714, 599},
                   {"fontain_left_spray_SEQ", 495, 581},
                   {"fontain_right_spray_SEQ", 1006, 582}};
    for (const auto &spray : kSprays)
        if (BaseGameObj *obj = FindObject(spray.name))
            obj->SetPos(spray.x, spray.y);
    // With fade 0 every trace of a solved step disappears at once; when a close-up is not open,
    // only the square's own pictures and catchers change.
    UpdateJewelerDoorCU(0);
    UpdateEgyptianObeliskCU(0);
    UpdateArchCU(0);
    UpdateColumnPartCU(0);
}

void CH2_PublicSquare::OnTimer(int id) {
    switch (id) {
    case kLocksTimer:
        OnLocksTurning();
        break;
    case kPlateTimer:
        OnPlateLifting();
        break;
    case kWaterTimer:
        OnWaterPouring();
        break;
    // All three spray timers do the same step, and each is skipped when no arch close-up is found
    // by then.
    case kSpray1:
    case kSpray2:
    case kSpray3:
        if (CloseUpLoaderBase *arch = OpenCloseUpNamed(kArchCU))
            if (ImagePlayer *spray = arch->GetImagePlayer(kSpray))
                spray->OffsetFrames(0, kSprayDrop);
        break;
    case kLatchTimer:
        PlaySfx("CH2-PublicSquare/open_metal_gate_latch_3");
        break;
    default:
        break;
    }
}

// A close-up is brought in line with the flags when it opens, because updates run while it was
// shut changed only the square. The arch also starts the stream loop that OnCloseUpClosed fades
// out.
void CH2_PublicSquare::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kDoorCU) {
        UpdateJewelerDoorCU(0);
    } else if (closeUp == kObeliskCU) {
        UpdateEgyptianObeliskCU(0);
    } else if (closeUp == kColumnCU) {
        UpdateColumnPartCU(0);
    } else if (closeUp == kArchCU) {
        LoopSfx(kStreamLoop, kLoopSpeed);
        UpdateArchCU(0);
    }
}

void CH2_PublicSquare::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kArchCU)
        FadeOutLoopingSfx(kStreamLoop, kLoopSpeed);
}

// Only the violet light's catcher is handled on the square itself.
void CH2_PublicSquare::OnCatcherClick(const std::string &name, bool) {
    if (name == kLightCatcher)
        CatchLight();
}

void CH2_PublicSquare::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kDoorZone) {
        if (held == kPendant) {
            UsePendant();
        } else if (held == kEmerald) {
            // Counted as in from the first visit; the squirrel pendant needs this very stone, so it stays held.
            GetInventoryPanel()->ConsumeClick();
            ShowWrongItemBubble();
        } else {
            RemarkOrWrongItem(L"BB_CH2_PUBLICSQUARE_DOOR_CU_USE_PENDANT");
        }
    } else if (name == kAnkhZone) {
        if (held == kAnkh)
            UseAnkh();
        else
            RemarkOrWrongItem(L"BB_CH2_PUBLICSQUARE_OBELISK_CU_USE_ANKH");
    } else if (name == kIngotZone || name == kRemZone || name == kUrnZone || name == kAmethystZone) {
        if (!IsHandEmpty())
            ShowItemOnItemBubble();
        else if (name == kIngotZone || name == kRemZone)
            TakeFromObelisk(name == kIngotZone);
        else
            TakeFromColumn(name == kUrnZone);
    } else if (name == kPickZone) {
        if (held == kPick) {
            UsePick();
        } else {
            RemarkOrWrongItem(L"BB_CH2_PUBLICSQUARE_COLUMN_CU_USE_PICK");
            // The stone sound follows the remark only for an empty hand.
            if (IsHandEmpty())
                PlaySfx("CH2-PublicSquare/click_stones");
        }
    } else if (name == kBucketZone) {
        if (held == kBucket)
            HangBucket();
        else if (held == kTube)
            HoMsg::ShowMessage(L"BB_CH2_PUBLICSQUARE_INCORRECT_INSERT_TUBE", 0);
        else
            RemarkOrWrongItem(L"BB_CH2_PUBLICSQUARE_GATES_CU_USE_BUCKET");
    } else if (name == kTubeZone) {
        if (held == kTube)
            UseTube();
        else
            RemarkOrWrongItem(L"BB_CH2_PUBLICSQUARE_GATES_CU_USE_TUBE");
    }
}

void CH2_PublicSquare::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation yields an empty name, which matches no case.
    const std::string name = anim ? anim->GetName() : std::string();
    // Each listed end leads to the next step of its chain. The lock's end and the bucket's end are
    // not listed, so those chains go on through markers or through other animations.
    if (name == kDamperVao)
        OnDamperUp();
    else if (name == kPlateVao)
        OnPlateUp();
    else if (name == kPickVao)
        OnStonesBroken();
    else if (name == kChainVao)
        OnChainPulled();
    else if (name == kBasketVao)
        OnBasketDown();
    else if (name == kGratingVao)
        OnGratingUp();
    else if (name == kFlightVao)
        OnCrystalFlightEnd();
}

void CH2_PublicSquare::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == kLockVao) {
        // On the lock wheel, the first marker hides the closed locks, and the second starts the
        // damper. If the damper cannot play, its end is run directly so the chain still finishes.
        if (id == kFirstMarker) {
            if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU))
                door->HideObject("CH2-PublicSquare-JewelerDoorCU_close-locks_f", kStepFade);
        } else if (id == kSecondMarker && !PlayCloseUpVao(kDoorCU, kDamperVao)) {
            OnDamperUp();
        }
    } else if (name == kPickVao) {
        OnPickMarker(id);
    }
}

void CH2_PublicSquare::OnImagePlayerEnd(ImagePlayer *player) {
    // The name is read before the player is passed on. Only a "SEQ_LIGHT" end, and only when no
    // flight animation exists, completes the light here.
    const bool light = player && player->GetName() == "SEQ_LIGHT";
    CH2_Frame::OnLightSequenceEnd(*this, player);
    // Without the flight nothing would give the input back: the crystal arrives at once.
    if (light && !GetVertexAnim(kFlightVao))
        OnCrystalFlightEnd();
}

void CH2_PublicSquare::UpdateJewelerDoorCU(float fade) {
    // The way into the house is shut and the open-gate picture hidden first. Both are restored
    // only when both flags hold, so a partial state never leaves the way on.
    CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU);
    DisableCatcher(kJewelerHouseWay);
    if (door)
        door->HideObject("CH2-PublicSquare-JewelerDoorCU_gate-open_f", fade);
    // Because Init sets kEmeraldUsed on every visit, kPendantUsed alone decides whether the gate
    // opens.
    const bool pendantIn = Flag(kPendantUsed), emeraldIn = Flag(kEmeraldUsed);
    if (pendantIn) {
        if (door)
            door->HideObject("CH2-PublicSquare-JewelerDoorCU_without-squirrel_f", fade);
        HideObject("CH2-PublicSquare_scene-without-squirrel_f", fade, 0);
    }
    if (emeraldIn) {
        if (door)
            door->HideObject("CH2-PublicSquare-JewelerDoorCU_without-nut_f", fade);
        HideObject("CH2-PublicSquare_scene-without-nut_f", fade, 0);
    }
    if (!pendantIn || !emeraldIn)
        return;
    // Both flags set: the close-up hides its locks, turns its zone off and is set to close after
    // the fade. The door opener goes off, the square's closed gate fades and the way into the
    // house opens. At Init on a later visit no close-up is open, so only the square's part runs.
    if (door) {
        door->HideObject("CH2-PublicSquare-JewelerDoorCU_close-locks_f", fade);
        door->HideObject("CH2-PublicSquare-JewelerDoorCU_gate-open_f", fade);
        door->DisableCatcher(kDoorZone);
        door->SetTimer(fade, CloseUpLoaderBase::kCloseTimer);
        CloseUpLoaderBase::PopCloseUp(door);
    }
    DisableCatcher(kDoorOpener);
    if (BaseGameObj *gate = FindObject("CH2-PublicSquare_jeweler-close-door_f"))
        gate->FadeToDelayed(fade, 0, fade, kInterpolateLinear);
    EnableCatcher(kJewelerHouseWay);
}

void CH2_PublicSquare::UpdateEgyptianObeliskCU(float fade) {
    CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU);
    // Both take zones start off and are switched back on only by the ankh flag, so nothing can be
    // taken before the plate has lifted.
    if (obelisk) {
        obelisk->DisableCatcher(kIngotZone);
        obelisk->DisableCatcher(kRemZone);
        ClipToFrame(obelisk, kPlateVao);
    }
    if (Flag(kAnkhUsed)) {
        if (obelisk) {
            obelisk->ShowVaoLastFrame(kPlateVao, 0);
            obelisk->DisableCatcher(kAnkhZone);
            obelisk->EnableCatcher(kIngotZone);
            obelisk->EnableCatcher(kRemZone);
            obelisk->HideObject("CH2-PublicSquare-EgyptianObeliskCU_without-ankh_f", 0);
            obelisk->HideObject("CH2-PublicSquare-EgyptianObeliskCU_close-cover_f", 0);
        }
        HideObject("CH2-PublicSquare_scene-without-ankh_f", fade, 0);
    }
    // Each taken item turns its own zone off again, even after the ankh block switched it on. With
    // both taken, the close-up closes and its opener goes off, so the obelisk cannot be opened
    // again.
    const bool ingotTaken = Flag(kIngotTaken), remTaken = Flag(kRemTaken);
    if (ingotTaken) {
        if (obelisk) {
            obelisk->DisableCatcher(kIngotZone);
            obelisk->HideObject("CH2-PublicSquare-EgyptianObeliskCU_CH2-COPPER-INGOT_o", fade);
        }
        HideObject("CH2-PublicSquare_copper-ingot_f", 0, 0);
    }
    if (remTaken) {
        if (obelisk) {
            obelisk->DisableCatcher(kRemZone);
            obelisk->HideObject("CH2-PublicSquare-EgyptianObeliskCU_CH2-REM_o", fade);
        }
        HideObject("CH2-PublicSquare_rem_f", 0, 0);
    }
    if (ingotTaken && remTaken) {
        if (obelisk)
            obelisk->Close();
        DisableCatcher(kObeliskOpener);
    }
}

void CH2_PublicSquare::UpdateColumnPartCU(float fade) {
    CloseUpLoaderBase *column = OpenCloseUpNamed(kColumnCU);
    // Glows and the pick and amethyst zones start off. The urn zone is never switched off up
    // front, so it stays live until the urn is taken.
    if (column) {
        SetAmethystGlow(kFirstGlow, false, fade);
        SetAmethystGlow(kSecondGlow, false, fade);
        column->DisableCatcher(kPickZone);
        column->DisableCatcher(kAmethystZone);
    }
    // The chain runs urn, then pick, then amethyst. For example, with the urn taken and the pick
    // used, the pick zone is switched on and then off by the next block, leaving only the amethyst
    // zone on and both glows lit.
    if (Flag(kUrnTaken)) {
        if (column) {
            column->DisableCatcher(kUrnZone);
            column->EnableCatcher(kPickZone);
            column->HideObject("CH2-PublicSquare-ColumnPartCU_CH2-URN_o", fade);
        }
        HideObject("CH2-PublicSquare_urn_f", 0, 0);
    }
    if (Flag(kPickUsed)) {
        if (column) {
            column->DisableCatcher(kPickZone);
            column->EnableCatcher(kAmethystZone);
            column->ShowVaoLastFrame(kPickVao, 0);
            SetAmethystGlow(kFirstGlow, true, fade);
            SetAmethystGlow(kSecondGlow, true, fade);
        }
        HideObject("CH2-PublicSquare_amethyst-patch_f", 0, 0);
    }
    // Taking the amethyst ends the column: the close-up closes and its opener goes off.
    if (Flag(kAmethystTaken)) {
        if (column) {
            column->DisableCatcher(kAmethystZone);
            column->HideObject("CH2-PublicSquare-ColumnPartCU_CH2-AMETHYST_o", fade);
            column->Close();
        }
        HideObject("CH2-PublicSquare_amethyst_f", 0, 0);
        DisableCatcher(kColumnOpener);
    }
}

void CH2_PublicSquare::UpdateArchCU(float fade) {
    CloseUpLoaderBase *arch = OpenCloseUpNamed(kArchCU);
    // The pipe picture is hidden and the tube zone is off unless the bucket flag switches the zone
    // back on.
    if (arch) {
        arch->HideObject("CH2-PublicSquare-ArchCU_with-pipe_f", fade);
        arch->DisableCatcher(kTubeZone);
    }
    DisableCatcher(kVillaWay);
    if (Flag(kBucketUsed)) {
        if (arch) {
            arch->DisableCatcher(kBucketZone);
            arch->EnableCatcher(kTubeZone);
            arch->HideObject("CH2-PublicSquare-ArchCU_bucket-patch_f", fade);
        }
        HideObject("CH2-PublicSquare_without-basket_f", 0, 0);
    }
    // This block touches only the square, since OnChainPulled has already closed the arch
    // close-up. The grating and basket are shown at their last frames and the water flows, so a
    // later visit shows the way to the villa open.
    if (Flag(kTubeUsed)) {
        DisableCatcher(kArchOpener);
        EnableCatcher(kVillaWay);
        ShowVaoLastFrame(kGratingVao, 0);
        ShowVaoLastFrame(kBasketVao, 0);
        PlayImagePlayer(kArchWater, 0);
    }
}

// The held item is only hidden here; it is used up in OnDamperUp through EndItemSequence. The
// locks start turning 1 second later through kLocksTimer.
void CH2_PublicSquare::UsePendant() {
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU))
        door->HideObject("CH2-PublicSquare-JewelerDoorCU_without-squirrel_f", kStepFade);
    GetInventoryPanel()->HideHeldItem(0);
    SetTimer(kLocksTimer, 1.0f);
    PlaySfx("CH2-PublicSquare/insert_squirrel");
}

void CH2_PublicSquare::OnLocksTurning() {
    CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU);
    // Markers are added to the first wheel before it plays, since OnVaoMarkerOn drives the locks
    // and the damper from them.
    if (VertexAnimObj *lock = door ? door->GetVertexAnim(kLockVao) : nullptr) {
        lock->AddMarker(kFirstMarker);
        lock->AddMarker(kSecondMarker);
        ClipToFrame(door, kLockVao);
    }
    // All three wheels turn, but only the first one's result and markers carry the chain on.
    const bool turning = PlayCloseUpVao(kDoorCU, kLockVao);
    PlayCloseUpVao(kDoorCU, "LockMechanism02_VAO");
    PlayCloseUpVao(kDoorCU, "LockMechanism03_VAO");
    if (turning)
        return;
    // Without the first wheel its markers never come: the damper goes up at once.
    if (door)
        door->HideObject("CH2-PublicSquare-JewelerDoorCU_close-locks_f", kStepFade);
    if (!PlayCloseUpVao(kDoorCU, kDamperVao))
        OnDamperUp();
}

// The flag is set before the update, so UpdateJewelerDoorCU sees both flags and opens the gate.
// The latch sound plays half a second later.
void CH2_PublicSquare::OnDamperUp() {
    SetTaskDone(170);
    SetFlag(kPendantUsed);
    EndItemSequence(kHeldItemFade);
    UpdateJewelerDoorCU(kStepFade);
    SetTimer(kLatchTimer, 0.5f);
}

// The empty socket fades out at once, and the cover fades after a delay. The plate starts lifting
// 2 seconds later through kPlateTimer.
void CH2_PublicSquare::UseAnkh() {
    PlaySfx("CH2-PublicSquare/insert_cross");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    if (CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU)) {
        if (BaseGameObj *socket = obelisk->FindObject("CH2-PublicSquare-EgyptianObeliskCU_without-ankh_f"))
            socket->FadeTo(0, kStepFade, kInterpolateLinear);
        if (BaseGameObj *cover = obelisk->FindObject("CH2-PublicSquare-EgyptianObeliskCU_close-cover_f"))
            cover->FadeToDelayed(1.0f, 0, kStepFade, kInterpolateLinear);
    }
    SetTimer(kPlateTimer, 2.0f);
}

void CH2_PublicSquare::OnPlateLifting() {
    // If the plate cannot play, the step ends at once and no dust starts.
    if (!PlayCloseUpVao(kObeliskCU, kPlateVao)) {
        OnPlateUp();
        return;
    }
    if (EmitterParticleEffect_ext *dust = OpenCloseUpNamed(kObeliskCU)->GetParticles("OBELISK_DUST_PTC"))
        dust->Start();
}

// The update runs with no fade because the plate is already at its last frame, and it switches the
// take zones on.
void CH2_PublicSquare::OnPlateUp() {
    SetFlag(kAnkhUsed);
    SetTaskDone(172);
    EndItemSequence(kHeldItemFade);
    UpdateEgyptianObeliskCU(0);
}

// The ingot marks task 173 and the rem task 174. The update hides the taken item and closes the
// obelisk once both have been taken.
void CH2_PublicSquare::TakeFromObelisk(bool ingot) {
    SetTaskDone(ingot ? 173 : 174);
    SetFlag(ingot ? kIngotTaken : kRemTaken);
    GiveItem(ingot ? L"CH2-COPPER-INGOT" : L"CH2-REM");
    UpdateEgyptianObeliskCU(kStepFade);
}

void CH2_PublicSquare::TakeFromColumn(bool urn) {
    if (urn) {
        SetTaskDone(175);
        SetFlag(kUrnTaken);
        // The urn part is recorded before the urn is given.
        RecordItemPartTaken(kUrn, L"THREE");
        GiveItem(kUrn);
    } else {
        SetTaskDone(177);
        SetFlag(kAmethystTaken);
        GiveItem(L"CH2-AMETHYST");
    }
    UpdateColumnPartCU(kStepFade);
}

void CH2_PublicSquare::UsePick() {
    PlaySfx("CH2-PublicSquare/pick_rock");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    CloseUpLoaderBase *column = OpenCloseUpNamed(kColumnCU);
    // The markers let the two glows come on at the pick's strokes.
    if (VertexAnimObj *pick = column ? column->GetVertexAnim(kPickVao) : nullptr) {
        pick->AddMarker(kFirstMarker);
        pick->AddMarker(kSecondMarker);
    }
    // If the pick cannot play, both marker steps and the end run at once, so the column ends in
    // the same state.
    if (PlayCloseUpVao(kColumnCU, kPickVao))
        return;
    OnPickMarker(kFirstMarker);
    OnPickMarker(kSecondMarker);
    OnStonesBroken();
}

// The first marker lights the first glow and the second lights the second; any other id does
// nothing.
void CH2_PublicSquare::OnPickMarker(int id) {
    if (id == kFirstMarker)
        SetAmethystGlow(kFirstGlow, true, kStepFade);
    else if (id == kSecondMarker)
        SetAmethystGlow(kSecondGlow, true, kStepFade);
}

// The pick is used up with no show fade. The update then opens the amethyst zone and turns on
// glows that are already lit.
void CH2_PublicSquare::OnStonesBroken() {
    SetFlag(kPickUsed);
    SetTaskDone(176);
    EndItemSequence(0);
    UpdateColumnPartCU(kStepFade);
}

// There is no animation or input block here: the bucket is used up at once and the update swaps
// the bucket zone for the tube zone.
void CH2_PublicSquare::HangBucket() {
    PlaySfx("CH2-PublicSquare/hang_bucket");
    SetTaskDone(178);
    SetFlag(kBucketUsed);
    GetInventoryPanel()->RemoveHeldItem();
    UpdateArchCU(kStepFade);
}

// The pipe is shown and the pipe and spray sequences start. The water follows 1 second later
// through kWaterTimer.
void CH2_PublicSquare::UseTube() {
    PlaySfx("CH2-PublicSquare/insert_water_pipe");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    if (CloseUpLoaderBase *arch = OpenCloseUpNamed(kArchCU)) {
        arch->ShowObject("CH2-PublicSquare-ArchCU_with-pipe_f", kHeldItemFade);
        arch->PlayImagePlayer("arch_pipe_SEQ", 0);
        arch->PlayImagePlayer(kSpray, 0);
    }
    SetTimer(kWaterTimer, 1.0f);
}

void CH2_PublicSquare::OnWaterPouring() {
    PlaySfx("CH2-PublicSquare/water_pour_gate_open");
    CloseUpLoaderBase *arch = OpenCloseUpNamed(kArchCU);
    if (VertexAnimObj *bucket = arch ? arch->GetVertexAnim(kBucketVao) : nullptr) {
        bucket->AddMarker(kFirstMarker);
        ClipToFrame(arch, kBucketVao);
    }
    // The bucket's end and marker lead nowhere: only the chain's end goes on.
    PlayCloseUpVao(kArchCU, kBucketVao);
    const bool pulling = PlayCloseUpVao(kArchCU, kChainVao);
    SetTimer(kSpray1, 0.5f);
    SetTimer(kSpray2, 1.0f);
    SetTimer(kSpray3, 1.5f);
    // If the chain cannot play, the step ends at once.
    if (!pulling)
        OnChainPulled();
}

void CH2_PublicSquare::OnChainPulled() {
    // The flag is set first, so the later UpdateArchCU in OnGratingUp opens the way to the villa.
    SetFlag(kTubeUsed);
    SetTaskDone(179);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    if (CloseUpLoaderBase *arch = OpenCloseUpNamed(kArchCU))
        arch->Close();
    if (VertexAnimObj *basket = GetVertexAnim(kBasketVao))
        basket->AddMarker(kFirstMarker);
    // PlayVao returns a negative value when the animation does not start; then the basket's end is
    // run directly.
    const bool lowering = PlayVao(kBasketVao, 0) >= 0;
    PlayImagePlayer(kArchWater, 0);
    if (!lowering)
        OnBasketDown();
}

void CH2_PublicSquare::OnBasketDown() {
    // The grating follows the basket, or its end runs at once if the grating cannot play.
    if (PlayVao(kGratingVao, 0) < 0)
        OnGratingUp();
}

// This is the last link of the water chain: input comes back and the arch update opens the way to
// the villa.
void CH2_PublicSquare::OnGratingUp() {
    SetMouseLayer(0);
    UpdateArchCU(0);
}

void CH2_PublicSquare::CatchLight() {
    // If the light box will not take the violet light now, nothing happens.
    if (!LightBox::MayCatch(mLightBox, kViolet))
        return;
    PlaySfx("CorvamereBox/catch_light");
    const bool sequence = CH2_Frame::StartLightSequence(*this, kStepFade);
    DisableCatcher(kLightCatcher);
    if (EmitterParticleEffect_ext *particles = GetParticles("LIGHT_PTC"))
        particles->Stop(true);
    // Its end starts the flight; without it the crystal arrives at once.
    if (!sequence)
        OnCrystalFlightEnd();
}

// Input comes back after 3 seconds rather than at once. Task 180 is also marked again in Init on
// later visits.
void CH2_PublicSquare::OnCrystalFlightEnd() {
    HideObject(kFlightVao, kStepFade, 0);
    SetMouseLayerDelayed(0, 3.0f);
    LightBox::TakeLight(mLightBox, kViolet, "", 8.0f, 0);
    SetTaskDone(180);
}

// The item is shown again before it is removed, so the cursor does not keep a hidden held item.
void CH2_PublicSquare::EndItemSequence(float showFade) {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(showFade);
    panel->RemoveHeldItem();
    SetMouseLayer(0);
}

void CH2_PublicSquare::SetAmethystGlow(const char *light, bool on, float fade) {
    CloseUpLoaderBase *column = OpenCloseUpNamed(kColumnCU);
    // Only a SceneLightMap in the open column close-up is affected; anything else, or a shut
    // column, is skipped.
    auto *glow = column ? dynamic_cast<SceneLightMap *>(column->FindObject(light)) : nullptr;
    if (!glow)
        return;
    if (on)
        glow->StartFlicker();
    else
        glow->StopFlicker();
    // A lit glow fades to full alpha 255 and an unlit one to 0, over the fade seconds.
    glow->FadeTo(on ? 255 : 0, fade, kInterpolateLinear);
}

void CH2_PublicSquare::ClipToFrame(CloseUpLoaderBase *closeUp, const std::string &name) {
    BaseGameObj *obj = closeUp->FindObject(name);
    if (!obj)
        return;
    // The clip rectangle is taken from the close-up's frame centre and size, so the named object
    // is clipped to that area.
    const FPoint centre = closeUp->GetFrameCenter(), size = closeUp->GetFrameSize();
    obj->SetClipRect(centre.mX, centre.mY, size.mX, size.mY);
}

}  // namespace Vesk
