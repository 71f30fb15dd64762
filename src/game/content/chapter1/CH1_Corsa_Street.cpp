/*
 * Runs the chapter 1 street scene. Clicking the crash site with an empty hand blocks the way and
 * plays a cut scene. The bundle of things holds a letter and a house key. At the entrance, the
 * bomb, then the powder horn, then a candle lead to an explosion cut scene that opens the
 * teleport. A complete toque unbolts the bakery door, and a key opens a trapdoor onto a
 * hidden-object area. Progress lives in scene flags, and each Update method rebuilds its area from
 * them. Multi-step actions run through animation-end callbacks, markers and timers while the mouse
 * layer is set to kBlockedLayer, and the layer goes back to 0 when each chain finishes.
 */
#include "game/content/chapter1/CH1_Corsa_Street.h"

#include <vector>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kEntrance[] = "CH1-Corsa-Street-PantheonEntranceCU";
const char kThings[] = "CH1-BundleOfThingsAntonioCU";
const char kLetter[] = "CH1-Corsa-Street-Bundle-Of-Things-AntonioCU-Letter";
const char kBakery[] = "CH1-Corsa-Street-Door-to-the-bakeryCU";
const char kTrapdoor[] = "CH1-Corsa-Street-Trapdoor-In-The-FloorCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kHouseKey[] = L"CH1-BRUNO-HOUSE-KEY";
const wchar_t kToque[] = L"CH1-TOQUE";
const wchar_t kBomb[] = L"CH2-BOMB";
const wchar_t kHorn[] = L"CH2-HORN-WITH-POWDER";
const wchar_t kCandle[] = L"CH2-BURNING-CANDLE";
const wchar_t kHatchKey[] = L"CH2-HATCH-KEY";

// Scene flags.
const wchar_t kWayBlocked[] = L"IS_WAY_BLOCKED";
// Read with Flag and written with SetFlag; every Update method rebuilds its area from these.
const wchar_t kKeyTaken[] = L"IS_HOUSE_KEY_TOKEN";
const wchar_t kNoteRead[] = L"IS_NOTE_READED";
const wchar_t kToqueAdded[] = L"IS_TOQUE_ADDED";
const wchar_t kBombAdded[] = L"IS_BOMB_ADDED";
const wchar_t kPowderAdded[] = L"IS_GUN_POWDER_ADDED";
const wchar_t kCandleAdded[] = L"IS_CANDLE_ADDED";
const wchar_t kHatchKeyAdded[] = L"IS_LUK_KEY_ADDED";
const wchar_t kHatchOpened[] = L"IS_LUK_OPENED";

const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
// A game int read only by UpdateTrapdoor; only the value 1 counts as done and marks task 304.
const wchar_t kManholeComplete[] = L"CH1-Via-del-Corso-Manhole-HO_complete_no_object_name";

// Scene objects.
const char kScaffolding[] = "CH1-Corsa-Street_scaffolding_f";
const char kScaffoldingDown[] = "CH1-Corsa-Street_scaffolding-down_f";
const char kPowder[] = "CH1-Corsa-Street_gun-powder_f";
const char kBombPicture[] = "CH1-Corsa-Street_bomb_f";
const char kHatchKeyPicture[] = "CH1-Corsa-Street_key_f-";
const char kCuPowder[] = "CH1-Corsa-Street-PantheonEntranceCU_gun-powder_a";
const char kCuBomb[] = "CH1-Corsa-Street-PantheonEntranceCU_bomb_f";
const char kCuKey1[] = "CH1-Corsa-Street-Trapdoor-In-The-FloorCU_key1_f";
const char kCuKey2[] = "CH1-Corsa-Street-Trapdoor-In-The-FloorCU_key2_f";
const char kCuLidClosed[] = "CH1-Corsa-Street-Trapdoor-In-The-FloorCU_manhole-close_f";
const char kCuHoleOpen[] = "CH1-Corsa-Street-Trapdoor-In-The-FloorCU_manhole-open_f";
const char kWayBlockMovie[] = "wayBlockMovie_MOV";
const char kExplosionMovie[] = "explosion_MOV";
const char kPowderHornVao[] = "PowderHorn_VAO";
const char kCandleVao[] = "CandlePowder_VAO";
const char kCapsVao[] = "vao_CapsDown";
const char kBoltsVao[] = "BoltsDoor_VAO";
const char kPowderParticles[] = "GunPowder_PTC";
const char kFireParticles[] = "CandleFire_PTC";

// Opening the trapdoor runs kLidTimer and then kHatchOpenTimer; kExplosionTimer follows the candle
// animation.
enum Timer { kExplosionTimer = 0, kLidTimer = 1, kHatchOpenTimer = 2 };
// Ids added to the horn and candle animations with AddMarker and matched in OnVaoMarkerOn and
// OnVaoMarkerOff.
enum Marker { kFirstMarker = -210, kSecondMarker = -220 };

// Set while an animation or timer chain runs, so clicks wait until the chain sets the mouse layer
// back to 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kBakeryDoorLayer = 16;

// A flag that was never set reads as false.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

CH1_Corsa_Street::CH1_Corsa_Street(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH1_Corsa_Street::Init() {
    KeySceneBase::Init();
    PlayAmbience(kTownAmbience, true);
    // Clouds on render layer 30, with centres between y 0 and 200; all seven kinds, five at a
    // time.
    CH1_Clouds::Start(this, 30, 200);
    SetGameBool(L"isCorsoStreet", true);
    // The door needs its hot area; a description without it keeps the street playable without the door.
    if (MotionCatcher *door = GetCatcher("TELEPORT_BAKERY"))
        mBakeryDoor = new VaoDoors(this, L"BakeryDoorOpens", kBakeryDoorLayer, door, nullptr);
    // Every area is rebuilt from the flags, so a street entered part-way shows its current state;
    // fade 0 and opened false mean no fade and no opening message.
    UpdateWayBlock();
    UpdatePantheonEntrance(0, false);
    UpdateAntonioThings(false);
    UpdateBakeryDoor(false);
    UpdateTrapdoor(0);
}

// Steps of the explosion and trapdoor chains that wait on time rather than on an animation.
void CH1_Corsa_Street::OnTimer(int id) {
    switch (id) {
    // Runs 0.7 s after the candle animation ends: input comes back and the skippable explosion cut
    // scene starts.
    case kExplosionTimer:
        SetMouseLayer(0);
        StartMonolog(kExplosionMonolog);
        break;
    // Runs half a second after the key turns. The lid slides onto the hole over 2 s, and the hatch
    // timer fires 0.3 s after it stops (2.3 - 2.0).
    case kLidTimer: {
        CloseUpLoaderBase *open = OpenCloseUpNamed(kTrapdoor);
        BaseGameObj *lid = open ? open->FindObject(kCuLidClosed) : nullptr;
        BaseGameObj *hole = open ? open->FindObject(kCuHoleOpen) : nullptr;
        if (lid && hole) {
            // The key rides on the lid from where it stands.
            if (BaseGameObj *key = open->FindObject(kCuKey2)) {
                float x = 0, y = 0;
                // The key's position is converted into the lid's local units, so attaching at that
                // offset leaves the key where it stands and then carries it with the lid.
                lid->ScreenToLocal(key->GetX(), key->GetY(), x, y);
                key->AttachTo(lid, false, true, false, true, x, y);
            }
            lid->MoveTo(kInterpolateLogistic, 2.0f, hole->GetX(), hole->GetY());
        }
        SetTimer(kHatchOpenTimer, 2.3f);
        break;
    }
    // Ends the trapdoor chain: input comes back, and UpdateTrapdoor closes the close-up and shows
    // the opened hatch.
    case kHatchOpenTimer:
        SetMouseLayer(0);
        UpdateTrapdoor(0);
        break;
    default:
        break;
    }
}

// For the entrance, things and bakery close-ups, opened true makes the Update method show that
// close-up's opening message; the trapdoor close-up is only rebuilt.
void CH1_Corsa_Street::OnCloseUpOpened(std::string closeUp) {
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (closeUp == kEntrance) {
        UpdatePantheonEntrance(0, true);
    } else if (closeUp == kThings) {
        // The light object is made click-through.
        if (BaseGameObj *sun = open ? open->FindObject("CH1-Corsa-Street-Bundle-Of-Things-AntonioCU_light-sun_lm2")
                                    : nullptr)
            sun->SetMouseEnabled(false);
        UpdateAntonioThings(true);
    } else if (closeUp == kBakery) {
        // The bolts animation is clipped to a fixed rectangle of the close-up.
        if (BaseGameObj *bolts = open ? open->FindObject(kBoltsVao) : nullptr)
            bolts->SetClipRect(568, 429, 52, 205);
        UpdateBakeryDoor(true);
    } else if (closeUp == kTrapdoor) {
        UpdateTrapdoor(0);
    }
}

// Only closing the letter counts: it marks the note read, completes task 6, adds journal note 16
// and hides the letter.
void CH1_Corsa_Street::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kLetter)
        return;
    SetFlag(kNoteRead);
    TaskList::Complete(6);
    JournalSystem::AddNote(16, this, true);
    UpdateAntonioThings(false);
}

// True only for the toque in the bakery close-up; WidenString lets the narrow item name be
// compared with the wide id.
bool CH1_Corsa_Street::IsItemForCloseUp(std::string closeUp, std::string item) {
    return closeUp == kBakery && WidenString(item) == kToque;
}

// Taking the house key marks task 297, sets its flag and hides the key, its close-up and its
// catcher.
void CH1_Corsa_Street::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item != kHouseKey)
        return;
    SetTaskDone(297);
    SetFlag(kKeyTaken);
    UpdateAntonioThings(false);
}

void CH1_Corsa_Street::OnCatcherClick(const std::string &name, bool) {
    // Blocking the way needs an empty hand. It sets the flags, adds journal note 15 and starts the
    // cut scene, whose callbacks further down play the movie and restore the street.
    if (name == "CATCHER_CRASH") {
        if (!IsHandEmpty())
            return;
        SetFlag(kWayBlocked);
        SetGameBool(L"IS_2nd_CHAPTER_STARTED", true);
        JournalSystem::AddNote(15, this, false);
        StartMonolog(kWayBlockMonolog);
        SetTaskDone(296);
    } else if (name == "CATCHER_CLICK_LEFT_DOOR") {
        HoMsg::ShowRemark(L"BB_C1_CORSA_STREET_CLICK_LEFT_DOOR", 0);
    }
}

void CH1_Corsa_Street::OnCloseUpCatcherClick(const std::string &name, bool) {
    InventoryPanel *panel = GetInventoryPanel();
    // With no panel, the hand counts as empty. The panel is used only in branches that need a
    // particular held item, and a missing panel rules those out.
    const std::wstring held = panel ? panel->GetHeldItem() : kNothing;
    const bool empty = held == kNothing;
    if (name == "CATCHER_ADD_GUN_POWDER") {
        // The bomb can go in at any time; the 0.25 s delayed mouse layer matches the 0.25 s fade
        // of its close-up picture.
        if (held == kBomb) {
            PlaySfx("CH1-Corsa-Street/insert_bomb");
            panel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetMouseLayerDelayed(0, 0.25f);
            SetFlag(kBombAdded);
            SetTaskDone(299);
            UpdatePantheonEntrance(0.25f, false);
        } else if (held == kHorn) {
            PlaySfx("CH1-Corsa-Street/powder_pour_wood");
            // The horn needs the bomb first; until then it stays in the hand and the click is used
            // up.
            if (!Flag(kBombAdded)) {
                // The horn stays in the hand: the click counts as used.
                panel->ConsumeClick();
                ShowWrongItemBubble();
                return;
            }
            panel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetFlag(kPowderAdded);
            SetTaskDone(300);
            // Both markers are added before the animation plays, so OnVaoMarkerOn can pour powder
            // at each; input stays blocked until OnCloseUpVaoEnd sees the horn finish.
            CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance);
            if (VertexAnimObj *horn = open ? open->GetVertexAnim(kPowderHornVao) : nullptr) {
                horn->AddMarker(kFirstMarker);
                horn->AddMarker(kSecondMarker);
            }
            PlayCloseUpVao(kPowderHornVao);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_C1_CORSA_STREET_ENTRANCE_CU_ADD_ITEMS", 0);
            PlaySfx("CH1-Corsa-Street/click_wood_debris");
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_ADD_CANDLE") {
        // This catcher is enabled by UpdatePantheonEntrance only once bomb and powder are both in.
        if (held == kCandle) {
            PlaySfx("CH1-Corsa-Street/ignite_powder");
            panel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetFlag(kCandleAdded);
            SetTaskDone(301);
            CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance);
            if (VertexAnimObj *candle = open ? open->GetVertexAnim(kCandleVao) : nullptr) {
                candle->AddMarker(kFirstMarker);
                candle->AddMarker(kSecondMarker);
            }
            // The candle's second marker starts the explosion particles, and its end starts
            // kExplosionTimer.
            PlayCloseUpVao(kCandleVao);
        } else {
            RemarkOrWrongItem(L"BB_C1_CORSA_STREET_ENTRANCE_CU_ADD_CANDLE");
        }
    } else if (name == "CATCHER_ADD_LUK_KEY") {
        // The first click puts the key in. A later click with an empty hand opens the hatch.
        // Holding any item once the key is in does nothing.
        if (!Flag(kHatchKeyAdded)) {
            if (held != kHatchKey) {
                RemarkOrWrongItem(L"BB_C1_CORSA_STREET_ADD_HATCH_KEY");
                return;
            }
            PlaySfx("CH1-Corsa-Street/insert_lever_manhole");
            panel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetMouseLayerDelayed(0, 0.25f);
            SetFlag(kHatchKeyAdded);
            SetTaskDone(302);
            // Fades the key into the close-up over 0.25 s and shows it on the street.
            UpdateTrapdoor(0.25f);
        } else if (empty) {
            PlaySfx("CH1-Corsa-Street/open_manhole");
            SetTaskDone(303);
            SetFlag(kHatchOpened);
            SetMouseLayer(kBlockedLayer);
            if (CloseUpLoaderBase *open = OpenCloseUpNamed(kTrapdoor)) {
                // The two key pictures swap over 0.3 s; kLidTimer then moves the lid at 0.5 s.
                if (BaseGameObj *key1 = open->FindObject(kCuKey1))
                    key1->FadeTo(0, 0.3f, kInterpolateLinear);
                if (BaseGameObj *key2 = open->FindObject(kCuKey2))
                    key2->FadeTo(255, 0.3f, kInterpolateLinear);
            }
            SetTimer(kLidTimer, 0.5f);
        }
    } else if (name == "CATCHER_ADD_TOQUE") {
        // An incomplete toque gets the same answer as any other item.
        if (held == kToque && panel->IsItemComplete(kToque)) {
            PlaySfx("CH1-Corsa-Street/insert_povar_lock");
            panel->RemoveHeldItem();
            SetMouseLayer(kBlockedLayer);
            SetFlag(kToqueAdded);
            SetTaskDone(298);
            // The caps animation chains into the bolts animation in OnCloseUpVaoEnd, and the door
            // opens after that.
            PlayCloseUpVao(kCapsVao);
            if (CloseUpLoaderBase *open = OpenCloseUpNamed(kBakery))
                for (const char *die : {"CH1-Corsa-Street-Door-to-the-bakeryCU_die1_f",
                                        "CH1-Corsa-Street-Door-to-the-bakeryCU_die2_f",
                                        "CH1-Corsa-Street-Door-to-the-bakeryCU_die3_f"})
                    open->HideObject(die, 0);
        } else {
            RemarkOrWrongItem(L"BB_C1_CORSA_STREET_TRAPDOOR_CU_ADD_KEY");
        }
    } else if (name == "CATHCER_CLOSE_CU") {
        if (CloseUpLoaderBase *open = GetCurrentCloseUp())
            open->Close();
    }
}

// Either cut-scene movie ending lets the running monolog finish after its current line. Nothing
// happens when mMonolog yields no monolog.
void CH1_Corsa_Street::OnMovieEnd(MovieObj *movie) {
    const std::string name = GetObjectName(movie);
    if (name != kWayBlockMovie && name != kExplosionMovie)
        return;
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CH1_Corsa_Street::OnVaoAnimationEnd(VertexAnimObj *anim) { OnCloseUpVaoEnd(anim->GetName()); }

// Horn markers pour powder particles at the marker and fade in the close-up powder over 2 s.
// Candle markers light fire particles, and the second one also starts the explosion particles.
void CH1_Corsa_Street::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    const std::string name = anim->GetName();
    if (name == kPowderHornVao && (id == kFirstMarker || id == kSecondMarker)) {
        AttachParticles(kPowderParticles, marker);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance))
            open->ShowObject(kCuPowder, 2.0f);
    } else if (name == kCandleVao && id == kFirstMarker) {
        AttachParticles(kFireParticles, marker);
    } else if (name == kCandleVao && id == kSecondMarker) {
        AttachParticles(kFireParticles, marker);
        if (EmitterParticleEffect_ext *explosion = GetParticles("Explotion01_PTC"))
            explosion->Start();
    }
}

// Only horn markers are handled here; the candle's fire keeps running.
void CH1_Corsa_Street::OnVaoMarkerOff(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    if (anim->GetName() != kPowderHornVao || (id != kFirstMarker && id != kSecondMarker))
        return;
    if (EmitterParticleEffect_ext *powder = GetParticles(kPowderParticles))
        powder->Stop(false);
}

// Each cut scene swaps the town ambience for its own sound when its first line shows, and starts
// its movie.
void CH1_Corsa_Street::OnCutSceneFirstLine(int id) {
    if (id == kWayBlockMonolog) {
        PlayMovie(kWayBlockMovie, 0.3f);
        PlayAmbience(L"Res/Sounds/video/corsa_street.ogg", false);
    } else if (id == kExplosionMonolog) {
        PlayAmbience(L"Res/Sounds/Music/ambients_video/Corca_Street_doski.ogg", false);
        PlayMovie(kExplosionMovie, 0);
    }
}

void CH1_Corsa_Street::OnCutSceneLineStart(int id, int line) {
    if (id == kWayBlockMonolog && line == 1)
        PlayVoice(L"Res/Sounds/voices/CH1_Corsa_Street/Maximillian_01.ogg");
}

// Closing restores the looping town ambience, fades out the movie and rebuilds the affected areas
// from the flags; the explosion also closes whatever close-up is open.
void CH1_Corsa_Street::OnCutSceneClosing(int id) {
    if (id == kWayBlockMonolog) {
        PlayAmbience(kTownAmbience, true);
        StopMovie(kWayBlockMovie);
        UpdateWayBlock();
        StartMusicTrack7();
    } else if (id == kExplosionMonolog) {
        PlayAmbience(kTownAmbience, true);
        if (CloseUpLoaderBase *open = GetCurrentCloseUp())
            open->Close();
        StopMovie(kExplosionMovie);
        UpdatePantheonEntrance(0, false);
        UpdateTrapdoor(0);
    }
}

// The base end handling runs first.
void CH1_Corsa_Street::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    if (id == kWayBlockMonolog) {
        JournalSystem::ReAddNote(15, this, true);
        UpdatePantheonEntrance(0, false);
    } else if (id == kExplosionMonolog) {
        HoMsg::ShowMessage(L"BB_C1_CORSA_STREET_AFTER_EXPLOTION", 0);
    }
}

// Starts from the unblocked look with the fallen scaffolding hidden. Once blocked, it swaps the
// scaffolding pictures and drops the crash catcher.
void CH1_Corsa_Street::UpdateWayBlock() {
    HideObject(kScaffoldingDown, 0, 0);
    if (!Flag(kWayBlocked))
        return;
    DisableCatcher("CATCHER_CRASH");
    ShowObject(kScaffoldingDown, 0, 0);
    HideObject(kScaffolding, 0, 0);
}

// Rebuilds the entrance from the bomb, powder and candle flags. With the bomb only, the bomb
// pictures show and the powder catcher stays. With bomb and powder, the close-up swaps the powder
// catcher for the candle catcher. Once the candle is in, the close-up closes, both pictures and
// the fallen scaffolding hide, and TELEPORT_PANTEON replaces the entrance catcher.
void CH1_Corsa_Street::UpdatePantheonEntrance(float fade, bool opened) {
    if (opened)
        HoMsg::ShowMessage(L"BB_C1_CORSA_STREET_ENTRANCE_CU_OPEN", 0);
    CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance);
    // Catchers start disabled and the flags enable what applies, so repeated calls give the same
    // result.
    DisableCatcher("TELEPORT_PANTEON");
    DisableCatcher("CATCHER_PANTHEON_ENTRANCE");
    if (Flag(kWayBlocked))
        EnableCatcher("CATCHER_PANTHEON_ENTRANCE");
    if (open)
        open->DisableCatcher("CATCHER_ADD_CANDLE");
    const bool powder = Flag(kPowderAdded), bomb = Flag(kBombAdded);
    // Shows or hides a street picture together with its close-up twin; only showing uses the fade.
    const auto showBoth = [this, open, fade](bool show, const char *scenePicture, const char *closeUpPicture) {
        if (show) {
            ShowObject(scenePicture, 0, 0);
            if (open)
                open->ShowObject(closeUpPicture, fade);
        } else {
            HideObject(scenePicture, 0, 0);
            if (open)
                open->HideObject(closeUpPicture, 0);
        }
    };
    showBoth(powder, kPowder, kCuPowder);
    showBoth(bomb, kBombPicture, kCuBomb);
    if (powder && bomb && open) {
        open->DisableCatcher("CATCHER_ADD_GUN_POWDER");
        open->EnableCatcher("CATCHER_ADD_CANDLE");
    }
    if (!Flag(kCandleAdded))
        return;
    if (open)
        open->Close();
    HideObject(kPowder, 0, 0);
    HideObject(kBombPicture, 0, 0);
    DisableCatcher("CATCHER_PANTHEON_ENTRANCE");
    EnableCatcher("TELEPORT_PANTEON");
    HideObject(kScaffoldingDown, 0, 0);
}

// A read letter hides the note in both views. A taken key hides the key, closes the close-up and
// drops CATCHER_THINGS.
void CH1_Corsa_Street::UpdateAntonioThings(bool opened) {
    if (opened)
        HoMsg::ShowMessage(L"BB_C1_CORSA_ANTONIO_THINGS_CU_OPEN", 0);
    CloseUpLoaderBase *open = OpenCloseUpNamed(kThings);
    HideObject("CH1-Corsa-Street_cu-patch_f", 0, 0);
    if (Flag(kNoteRead)) {
        if (open) {
            open->DisableCatcher("CATCHER_CU_LETTER");
            open->HideObject("CH1-Corsa-Street-Bundle-Of-Things-AntonioCU_zapiska_f", 0);
        }
        HideObject("CH1-Corsa-Street_zapiska_f", 0, 0);
    }
    if (Flag(kKeyTaken)) {
        HideObject("CH1-Corsa-Street_CH1-BRUNO-HOUSE-KEY_f", 0, 0);
        if (open)
            open->Close();
        DisableCatcher("CATCHER_THINGS");
    }
}

// The teleport stays off until the toque is in. Then the door catcher gives way to the teleport
// and to the hot area of the door animation.
void CH1_Corsa_Street::UpdateBakeryDoor(bool opened) {
    if (opened)
        HoMsg::ShowRemark(L"BB_C1_CORSA_ANTONIO_DOOR_CU_OPEN", 0);
    DisableCatcher("TELEPORT_BAKERY");
    if (!Flag(kToqueAdded))
        return;
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kBakery))
        open->Close();
    DisableCatcher("CATCHER_DOOR");
    EnableCatcher("TELEPORT_BAKERY");
    if (mBakeryDoor)
        mBakeryDoor->SetHotAreaEnabled(true);
    HideObject("CH1-Corsa-Street_die1_f", 0, 0);
    HideObject("CH1-Corsa-Street_lock-patch_f", 0, 0);
}

// Starts with everything hidden and the HO catcher off, then adds the trapdoor catcher after the
// candle, the key pictures after the key, and the open hatch after opening. Opening also removes
// the key and the trapdoor catcher again.
void CH1_Corsa_Street::UpdateTrapdoor(float fade) {
    DisableCatcher("CATHCER_HO");
    HideObject("CH1-Corsa-Street_hidden-open_f", 0, 0);
    if (Flag(kCandleAdded))
        EnableCatcher("CATCHER_TRAPDOOR");
    else
        DisableCatcher("CATCHER_TRAPDOOR");
    HideObject(kHatchKeyPicture, 0, 0);
    CloseUpLoaderBase *open = OpenCloseUpNamed(kTrapdoor);
    if (open)
        for (const char *name : {kCuKey1, kCuKey2, kCuHoleOpen})
            open->HideObject(name, 0);
    if (Flag(kHatchKeyAdded)) {
        if (open)
            open->ShowObject(kCuKey1, fade);
        ShowObject(kHatchKeyPicture, 0, 0);
    }
    if (!Flag(kHatchOpened))
        return;
    HideObject(kHatchKeyPicture, 0, 0);
    if (open)
        open->Close();
    DisableCatcher("CATCHER_TRAPDOOR");
    ShowObject("CH1-Corsa-Street_hidden-open_f", 0, 0);
    // Task 304 and a disabled HO catcher come only when the game int reads 1; any other value
    // leaves the catcher on.
    if (GetGameInt(kManholeComplete, 0) == 1) {
        DisableCatcher("CATHCER_HO");
        SetTaskDone(304);
    } else {
        EnableCatcher("CATHCER_HO");
    }
}

// The way-block cut scene has an empty line of 7.6 before its text line. The explosion has a
// single empty line and can be skipped.
void CH1_Corsa_Street::StartMonolog(int id) {
    std::vector<MonologLine> lines;
    if (id == kWayBlockMonolog)
        lines = {MonologLine(L"", 7.6f, -1, true, -1), MonologLine(L"CH1_CORSA_STREET_CUT_WAY_BLOCK", 1000, -1, true, -1)};
    else
        lines = {MonologLine(L"", 1000, -1, true, -1)};
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, false, true);
    if (id == kExplosionMonolog)
        monolog->AllowSkip();
    // Kept so OnMovieEnd can reach the monolog.
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

// When the current close-up lacks the animation, its end is handled at once. A chain such as caps
// then bolts still finishes that way, and the mouse layer is restored.
void CH1_Corsa_Street::PlayCloseUpVao(const std::string &name) {
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    if (open && open->GetVertexAnim(name))
        open->PlayVao(name, 0);
    else
        OnCloseUpVaoEnd(name);  // nothing else would give the input back
}

void CH1_Corsa_Street::OnCloseUpVaoEnd(const std::string &name) {
    if (name == kPowderHornVao) {
        SetMouseLayer(0);
        UpdatePantheonEntrance(0, false);
    } else if (name == kCandleVao) {
        SetTimer(kExplosionTimer, 0.7f);
    } else if (name == kCapsVao) {
        PlayCloseUpVao(kBoltsVao);
    } else if (name == kBoltsVao) {
        SetMouseLayer(0);
        if (mBakeryDoor)
            mBakeryDoor->OpenAfter(0);
        UpdateBakeryDoor(false);
    }
}

// Moves the named particles onto the marker at offset 0, then starts them; a missing effect or
// marker does nothing.
void CH1_Corsa_Street::AttachParticles(const char *name, VertexAnimObj::Marker *marker) {
    EmitterParticleEffect_ext *particles = GetParticles(name);
    if (!particles || !marker)
        return;
    particles->Detach();
    particles->AttachTo(marker, false, true, false, true, 0, 0);
    particles->Start();
}

// Fades out over 0.5 s and stops at the same time.
void CH1_Corsa_Street::StopMovie(const char *name) {
    MovieObj *movie = GetMovie(name);
    if (!movie)
        return;
    movie->FadeTo(0, 0.5f, kInterpolateLinear);
    movie->Stop(0.5f);
}

}  // namespace Vesk
