/*
 * Runs the secret room of the bonus chapter. Each Init and each opening close-up rebuilds the room
 * and its jeweler-notes, pier-door and citizen close-ups from scene bools, and each click handler
 * sets a bool and a task, then calls the matching Update method, so progress lives only in those
 * flags. The notes go from reading the note to taking the wing, inserting the globe part and
 * taking the blueprint. The door goes from the wharf symbol through the latch animation to
 * unlocking, and the citizen from a first talk to handing over the letter. The graph puzzle's
 * stored state decides whether the citizen can be reached at all.
 */
#include "game/content/bonus_chapter/CE_SecretRoom.h"

#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kNotesCU[] = "CE-SecretRoom-JewelerNotesCU";
const char kNoteCU[] = "CE-SecretRoom-JewelerNotes-NoteCU";
const char kDoorCU[] = "CE-SecretRoom-PierDoorCU";
const char kCitizenCU[] = "CE-SecretRoom-CitizenCU";

// Items.
const wchar_t kGlobePart[] = L"CE-GLOBE-PART";
const wchar_t kWharfSymbol[] = L"CE-WHARF-SYMBOL";

// Scene flags.
const wchar_t kReadNote[] = L"PM_READ_NOTE";
const wchar_t kTakeWing[] = L"PM_TAKE_WING";
const wchar_t kUsePart[] = L"PM_USE_PART_GLOB";
const wchar_t kTakeMap[] = L"PM_TAKE_MAP";
const wchar_t kUseShip[] = L"PM_USE_SHIP";
const wchar_t kOpenDoor[] = L"PM_OPEN_DOOR";
const wchar_t kFirstTalk[] = L"PM_FIRST_TALK";
const wchar_t kTakeFlower[] = L"PM_TAKE_FLOWER";
const wchar_t kFirstOpen[] = L"IS_FIRST_OPEN";

// The graph puzzle's state as the room reads it.
const wchar_t kPuzzleState[] = L"CE-SecretRoomMG_GAME_STATE";
// Values of the stored game int; ShowMechanism reads a missing value as kNotStarted, and only
// kPinPulled frees the citizen.
enum PuzzleState { kPlaying = 0, kPinPulled = 1, kNotStarted = 2, kSkipped = 3, kSolved = 4 };

// Room objects.
const char kNotesCatcher[] = "CATCHER_JEWELERNOTES_CU";
const char kDoorCatcher[] = "CATCHER_PIERDOOR_CU";
const char kCitizenCatcher[] = "CATCHER_CITIZEN_CU";
const char kPuzzleWay[] = "CATHCER_TELEPORT_MG";
const char kPierWay[] = "CATHCER_TELEPORT_PIER";
const char kManCatcher[] = "CATHCER_CLICK_MAN";
const char kOpenDoorMi[] = "CE-SecretRoom_open-door-mi_f";
const char kPassedMi[] = "CE-SecretRoom_passed-mi_f";
const char kBrokenGlassMi[] = "CE-SecretRoom_broken-glass-mi_f";
const char kCutRopeMi[] = "CE-SecretRoom_cut-the-rope-mi_f";
const char kRopesVao[] = "SecretCitizenRopes_VAO";
const char kIdleVao[] = "SecretCitizenIdle_VAO";
const char kFirstMovie[] = "FIRST_CUT";

// Close-up objects.
const char kNoteCatcher[] = "CATCHER_JEWELERNOTES_NOTE_CU";
const char kWingCatcher[] = "CATHCER_WING";
const char kPartCatcher[] = "CATHCER_USE_PART";
const char kMapCatcher[] = "CATHCER_TAKE_MAP";
const char kShipCatcher[] = "CATHCER_USE_SIMBOL_SHIP";
const char kUnlockCatcher[] = "CATHCER_CLOSE_DOOR";
const char kFirstTalkCatcher[] = "CATHCER_FIRST_TALK";
const char kFlowerCatcher[] = "CATHCER_TAKE_FLOWER";
const char kIdleCatcher[] = "CATHCER_IDLE";
const char kNotesNote[] = "CE-SecretRoom-JewelerNotesCU_note_f";
const char kNotesGlobe[] = "CE-SecretRoom-JewelerNotesCU_CE-GLOBE-PART_o";
const char kNotesOpen[] = "CE-SecretRoom-JewelerNotesCU_open_f";
const char kNotesBlueprint[] = "CE-SecretRoom-JewelerNotesCU_CE-CANNON-SIGHT-BLUEPRINT_o";
const char kGlobeVao[] = "SECRETGLOBEAMERICA_VAO";
const char kLatchesVao[] = "SECRETROOMDOORLATCHES_VAO";
const char kTalkVao[] = "SecretCitizenZoomTalk_VAO";
const char kHeadIdleVao[] = "SecretCitizenZoomHeadIdle_VAO";
const char kGiveVao[] = "SecretCitizenZoomGive_VAO";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

// Journal note ids: the first goes in on the first entry and again when that cut scene closes, the
// second when the note close-up is closed.
constexpr int kFirstNote = 40, kJewelerNote = 41;
// Mouse layer held while an insert or unlock step runs; OnVaoAnimationEnd, the no-animation path
// or the delayed reset returns it to 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// Fade used for changes the player has just caused; rebuilds on entry or on opening a close-up use
// 0 so they show the saved state at once.
constexpr float kStepFade = 0.2f;  // seconds
// Seconds before OnUnlockDoor's input block lifts.
constexpr float kDoorInputDelay = 1.0f;

}  // namespace

CE_SecretRoom::CE_SecretRoom(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

// The first-entry branch runs once only, because kFirstOpen is stored before the monologue starts.
void CE_SecretRoom::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    UpdatePierDoorCU(0);
    UpdateJewelerNotesCU(0);
    if (!GetSceneBool(kFirstOpen, false)) {
        SetBaseObjectsHidden(true);
        JournalSystem::AddNote(kFirstNote, this, false);
        SetSceneBool(kFirstOpen, true);
        // The line's 7 s end the scene even when the movie runs on: a longer film is cut there.
        StartMonolog(kFirstEntryMonolog, L"CE_SECRETROOM_IS_FIRST_OPEN", 7.0f, -1.0f);
    }
    // The flower check must come after ShowMechanism: for kPinPulled that enables the citizen
    // catcher, and once the letter is taken the citizen is removed and the catcher switched off
    // again.
    ShowMechanism();
    if (Flag(kTakeFlower)) {
        HideObject(kIdleVao, 0, 0);
        HideObject("CE-SecretRoom_shadow-man_f", 0, 0);
        DisableCatcher(kCitizenCatcher);
    }
}

// Each close-up is rebuilt as it opens, because the Update methods skip close-up objects while
// OpenCloseUpNamed returns none.
void CE_SecretRoom::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kNotesCU)
        UpdateJewelerNotesCU(0);
    else if (closeUp == kDoorCU)
        UpdatePierDoorCU(0);
    else if (closeUp == kCitizenCU)
        UpdateCitizenCU();
}

// Closing the note close-up counts as reading it: journal note, task, kReadNote, and the rebuild
// then frees the wing catcher in the notes close-up.
void CE_SecretRoom::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kNoteCU)
        return;
    JournalSystem::AddNote(kJewelerNote, this, true);
    SetTaskDone(418);
    SetFlag(kReadNote);
    UpdateJewelerNotesCU(0);
}

// Runs the base handling first, so the shovel is taken as usual before its task is marked done.
void CE_SecretRoom::OnItemTaken(PickUpObject *obj, std::wstring item) {
    KeySceneBase::OnItemTaken(obj, item);
    if (item == L"CE-SHOVEL")
        SetTaskDone(417);
}

// Only an empty hand gets the remark; a held item on the man does nothing here.
void CE_SecretRoom::OnCatcherClick(const std::string &name, bool) {
    if (name == kManCatcher && IsHandEmpty())
        HoMsg::ShowRemark(L"BB_CE_SECRETROOM_CLICK_MAN", 0);
}

// The held item is read once; the part and ship zones get it whatever it is, so they can answer
// wrong items themselves.
void CE_SecretRoom::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kPartCatcher) {
        OnUsePart(held);
        return;
    }
    if (name == kShipCatcher) {
        OnUseShip(held);
        return;
    }
    // Every other zone answers the empty hand only.
    if (held != L"NOTHING")
        return;
    // Closes the note close-up; the reading step itself lives in OnCloseUpClosed.
    if (name == "CATHCER_CLOSE_NOTE") {
        if (CloseUpLoaderBase *note = OpenCloseUpNamed(kNoteCU))
            note->Close();
    } else if (name == kWingCatcher) {
        CountItemPartTaken(L"CE-BIRD-WING");
        GiveItem(L"CE-BIRD-WING");
        SetFlag(kTakeWing);
        SetTaskDone(419);
        // The rebuild hides the wing in room and close-up and closes the notes if the blueprint is
        // also taken.
        UpdateJewelerNotesCU(kStepFade);
    } else if (name == kMapCatcher) {
        SetTaskDone(421);
        GiveItem(L"CE-CANNON-SIGHT-BLUEPRINT");
        SetFlag(kTakeMap);
        UpdateJewelerNotesCU(kStepFade);
    } else if (name == kUnlockCatcher) {
        OnUnlockDoor();
    } else if (name == kFirstTalkCatcher) {
        SetTaskDone(424);
        SetFlag(kFirstTalk);
        // Display time 1000 s with a cue at 16 s: the line stays until clicked, while
        // OnCutSceneLineCue stops the talking animation at 16 s.
        StartMonolog(kFirstTalkMonolog, L"CUT_CE_SECRETROOM_FIRST_TALK_CU", 1000.0f, 16.0f);
    } else if (name == kFlowerCatcher) {
        SetTaskDone(425);
        GiveItem(L"CE-SIGN-LETTER");
        SetFlag(kTakeFlower);
        UpdateCitizenCU();
    } else if (name == kIdleCatcher) {
        SetFlag(kFirstTalk);
        // Same pattern as the first talk with a 4 s cue; setting kFirstTalk again here changes
        // nothing.
        StartMonolog(kIdleTalkMonolog, L"CUT_CE_SECRETROOM_IDLE", 1000.0f, 4.0f);
    }
}

// The end of the latch or globe animation lifts the input block set in OnUseShip or OnUsePart and
// rebuilds that close-up with a fade.
void CE_SecretRoom::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    if (anim->GetName() == kLatchesVao) {
        SetMouseLayer(0);
        UpdatePierDoorCU(kStepFade);
    } else if (anim->GetName() == kGlobeVao) {
        SetMouseLayer(0);
        UpdateJewelerNotesCU(kStepFade);
    }
}

// The first entry plays a voice and a one-shot music track over the movie; its cut scene then
// waits for OnMovieEnd to finish the line early.
void CE_SecretRoom::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id == kFirstEntryMonolog) {
        PlayVoice(L"Res/Sounds/voices/max_5.ogg");
        PlayAmbience(L"Res/Sounds/Music/ambients_video/FIRST_CUT.ogg", false);
        if (GetMovie(kFirstMovie)) {
            ShowCutSceneMovie(kFirstMovie, 0);
            return;
        }
        // The lookup has reported the missing movie; its monologue must not wait for an end that never comes.
        KitLog::write("%s: the movie \"%s\" cannot play; its cut scene ends at once", GetSceneName().c_str(),
                      kFirstMovie);
        if (CutSceneMonolog *monolog = mMonolog.Get())
            monolog->FinishAfterCurrentLine();
    } else if (id == kFirstTalkMonolog) {
        PlayVoice(L"Res/Sounds/voices/local_citizen_3.ogg");
        ShowTalking(true);
    } else if (id == kIdleTalkMonolog) {
        PlayVoice(L"Res/Sounds/voices/local_citizen_4.ogg");
        ShowTalking(true);
    }
}

// Restores what the first entry hid and re-adds its journal note; for every id the looping room
// ambience replaces the cut-scene music.
void CE_SecretRoom::OnCutSceneClosing(int id) {
    if (id == kFirstEntryMonolog) {
        SetBaseObjectsHidden(false);
        JournalSystem::ReAddNote(kFirstNote, this, true);
        EndCutSceneMovie(kFirstMovie, kStepFade);
        StopVoice();
    } else if (id == kFirstTalkMonolog) {
        ShowTalking(false);
    }
    PlayAmbience(kAmbience, true);
}

// Clearing mMonolog here keeps OnMovieEnd and OnCutSceneStart from reaching a finished monologue.
void CE_SecretRoom::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    StopVoice();
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kFirstTalkMonolog) {
        // After the first talk the talking animation is hidden and the rebuild shows the give and
        // head-idle animations with the flower catcher live.
        if (CloseUpLoaderBase *citizen = OpenCloseUpNamed(kCitizenCU))
            citizen->HideObject(kTalkVao, 0);
        UpdateCitizenCU();
    } else if (id == kIdleTalkMonolog) {
        ShowTalking(false);
    }
}

void CE_SecretRoom::OnCutSceneLineCue(int id, int) {
    // The talking stops at the cue while the line stays on screen.
    if (id == kFirstTalkMonolog || id == kIdleTalkMonolog)
        ShowTalking(false);
}

// When the movie ends first, the entry line stops after it; when the monologue ended first,
// mMonolog is empty and nothing happens.
void CE_SecretRoom::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// Room objects are always updated; close-up objects only while the notes are open. Later flags
// override earlier ones, e.g. with kReadNote, kUsePart and kTakeMap set: the wing catcher is
// enabled, the globe parts shown and the map catcher enabled, then kTakeMap disables it again and
// hides the drawing, globe plate and blueprint, leaving the globe piece.
void CE_SecretRoom::UpdateJewelerNotesCU(float fade) {
    CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU);
    if (Flag(kReadNote)) {
        HideObject("CE-SecretRoom_note_f", 0, 0);
        if (notes) {
            notes->HideObject(kNotesNote, 0);
            notes->DisableCatcher(kNoteCatcher);
            notes->EnableCatcher(kWingCatcher);
        }
    } else if (notes) {
        // The wing comes free only once the note has been read.
        notes->DisableCatcher(kWingCatcher);
    }
    if (Flag(kTakeWing)) {
        HideObject("CE-SecretRoom_wing_f", 0, 0);
        if (notes) {
            notes->HideObject("CE-SecretRoom-JewelerNotesCU_CE-BIRD-WING_o", 0);
            notes->DisableCatcher(kWingCatcher);
        }
    }
    // Room pictures and their close-up counterparts for the inserted globe part.
    const char *globe[] = {"CE-SecretRoom_plate-drawing_f", "CE-SecretRoom_piece-globe_f",
                           "CE-SecretRoom_plate-globe_f"};
    const char *globeCU[] = {kNotesGlobe, kNotesOpen, kNotesBlueprint};
    if (Flag(kUsePart)) {
        for (const char *name : globe)
            ShowObject(name, 0, 0);
        if (notes) {
            notes->EnableCatcher(kMapCatcher);
            notes->DisableCatcher(kPartCatcher);
            for (const char *name : globeCU)
                notes->ShowObject(name, fade);
        }
    } else {
        for (const char *name : globe)
            HideObject(name, 0, 0);
        if (notes) {
            for (const char *name : globeCU)
                notes->HideObject(name, 0);
            notes->DisableCatcher(kMapCatcher);
        }
    }
    if (Flag(kTakeMap)) {
        HideObject("CE-SecretRoom_plate-drawing_f", 0, 0);
        HideObject("CE-SecretRoom_plate-globe_f", 0, 0);
        if (notes) {
            notes->DisableCatcher(kMapCatcher);
            notes->HideObject(kNotesBlueprint, fade);
        }
    }
    // With both things taken the notes hold nothing more, so the close-up closes and the room spot
    // stops opening it.
    if (Flag(kTakeWing) && Flag(kTakeMap)) {
        if (notes)
            notes->Close();
        DisableCatcher(kNotesCatcher);
    }
}

// kUseShip shows the latches on their last frame, so a reopened close-up shows them already moved;
// kOpenDoor frees the way to the pier and stops the door close-up opening.
void CE_SecretRoom::UpdatePierDoorCU(float fade) {
    CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU);
    if (Flag(kUseShip)) {
        if (door) {
            door->EnableCatcher(kUnlockCatcher);
            door->DisableCatcher(kShipCatcher);
            door->HideObject("CE-SecretRoom-PierDoorCU_patch_f", 0);
            door->ShowVaoLastFrame(kLatchesVao, 0);
        }
    } else if (door) {
        door->DisableCatcher(kUnlockCatcher);
    }
    if (Flag(kOpenDoor)) {
        EnableCatcher(kPierWay);
        DisableCatcher(kDoorCatcher);
        if (door) {
            door->HideObject("CE-SecretRoom-PierDoorCU_lock-patch_f", 0);
            door->ShowObject("CE-SecretRoom-PierDoorCU_open-patch_f", fade);
            // Off the stack at once, so the room takes its clicks; the picture fades out a little later.
            door->SetTimer(5 * fade, CloseUpLoaderBase::kCloseTimer);
            CloseUpLoaderBase::PopCloseUp(door);
        }
        ShowObject("CE-SecretRoom_open-door-to-berth_f", 0, 0);
    } else {
        DisableCatcher(kPierWay);
        if (door)
            door->HideObject("CE-SecretRoom-PierDoorCU_open-patch_f", 0);
        HideObject("CE-SecretRoom_open-door-to-berth_f", 0, 0);
    }
}

// The talking animation is always hidden here; ShowTalking switches it on only while a talk runs.
// Once the flower is taken the idle catcher replaces the flower catcher.
void CE_SecretRoom::UpdateCitizenCU() {
    CloseUpLoaderBase *citizen = OpenCloseUpNamed(kCitizenCU);
    if (!citizen)
        return;
    if (Flag(kFirstTalk)) {
        citizen->DisableCatcher(kFirstTalkCatcher);
        citizen->EnableCatcher(kFlowerCatcher);
        citizen->ShowObject(kGiveVao, 0);
        citizen->ShowObject(kHeadIdleVao, 0);
    } else {
        citizen->DisableCatcher(kFlowerCatcher);
        citizen->HideObject(kGiveVao, 0);
    }
    citizen->HideObject(kTalkVao, 0);
    if (Flag(kTakeFlower)) {
        citizen->DisableCatcher(kFlowerCatcher);
        citizen->EnableCatcher(kIdleCatcher);
        citizen->HideObject(kGiveVao, 0);
    } else {
        citizen->DisableCatcher(kIdleCatcher);
    }
}

// The three marks are hidden first, so at most one of them is visible after the state check.
void CE_SecretRoom::ShowMechanism() {
    for (const char *name : {kPassedMi, kBrokenGlassMi, kCutRopeMi})
        HideObject(name, 0, 0);
    const int state = GetGameInt(kPuzzleState, kNotStarted);
    // With the pin pulled the citizen is free: ropes gone, puzzle way and man remark off, citizen
    // close-up reachable, and no rope sound.
    if (state == kPinPulled) {
        HideObject(kRopesVao, 0, 0);
        DisableCatcher(kPuzzleWay);
        EnableCatcher(kCitizenCatcher);
        ShowObject(kOpenDoorMi, 0, 0);
        DisableCatcher(kManCatcher);
        ShowObject(kCutRopeMi, 0, 0);
        return;
    }
    // The open-door picture shows for every state but kNotStarted.
    if (state == kPlaying || state == kSkipped || state == kSolved)
        ShowObject(kOpenDoorMi, 0, 0);
    else
        HideObject(kOpenDoorMi, 0, 0);
    if (state == kSkipped)
        ShowObject(kPassedMi, 0, 0);
    else if (state == kSolved)
        ShowObject(kBrokenGlassMi, 0, 0);
    // Still bound.
    LoopSfx("CE-SecretRoom/creak_rope_loop", 5.0f);
    HideObject(kIdleVao, 0, 0);
    HideObject(kCutRopeMi, 0, 0);
    DisableCatcher(kCitizenCatcher);
}

// The flag and task are stored before the animation, so a rebuild during it already shows the used
// state.
void CE_SecretRoom::OnUsePart(const std::wstring &held) {
    if (held != kGlobePart) {
        RemarkOrWrongItem(L"BB_CE_SECRETROOM_USE_GLOBE_PART");
        return;
    }
    PlaySfx("CE-SecretRoom/insert_globus_detail");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    SetFlag(kUsePart);
    SetTaskDone(420);
    CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU);
    if (notes)
        notes->HideObject(kNotesNote, 0);
    // The close-up objects are shown at once while the globe animation plays; its end runs the
    // full rebuild.
    const bool playing = PlayCloseUpVao(kNotesCU, kGlobeVao);
    if (notes)
        for (const char *name : {kNotesGlobe, kNotesOpen, kNotesBlueprint})
            notes->ShowObject(name, 0);
    // Without its animation the step ends at once.
    if (!playing) {
        SetMouseLayer(0);
        UpdateJewelerNotesCU(kStepFade);
    }
}

// Same steps as OnUsePart for the pier door; a wrong or empty hand only gets the remark or the
// wrong-item bubble.
void CE_SecretRoom::OnUseShip(const std::wstring &held) {
    if (held != kWharfSymbol) {
        RemarkOrWrongItem(L"BB_CE_SECRETROOM_USE_WHARF_SYMBOL");
        return;
    }
    PlaySfx("CE-SecretRoom/insert_ship");
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    SetTaskDone(422);
    SetFlag(kUseShip);
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU))
        door->HideObject("CE-SecretRoom-PierDoorCU_patch_f", 0);
    // Without its animation the step ends at once.
    if (!PlayCloseUpVao(kDoorCU, kLatchesVao)) {
        SetMouseLayer(0);
        UpdatePierDoorCU(kStepFade);
    }
}

// Input is blocked for kDoorInputDelay seconds while the door opens and the close-up leaves the
// stack.
void CE_SecretRoom::OnUnlockDoor() {
    PlaySfx("CE-SecretRoom/unlock_door");
    SetMouseLayer(kBlockedLayer);
    SetMouseLayerDelayed(0, kDoorInputDelay);
    SetTaskDone(423);
    SetFlag(kOpenDoor);
    UpdatePierDoorCU(kStepFade);
}

// Builds a one-line monologue from the text key and its display and cue times; mMonolog holds it
// until OnCutSceneEnd clears it.
void CE_SecretRoom::StartMonolog(int id, const wchar_t *text, float displayTime, float cueTime) {
    const std::vector<MonologLine> lines = {MonologLine(text, displayTime, cueTime, true, -1.0f)};
    // The first entry's line runs on its own time; the talks wait for a click.
    const bool entry = id == kFirstEntryMonolog;
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, entry, true, !entry, true));
}

// Swaps the talking and head-idle animations; does nothing while the citizen close-up is not open.
void CE_SecretRoom::ShowTalking(bool talking) {
    CloseUpLoaderBase *citizen = OpenCloseUpNamed(kCitizenCU);
    if (!citizen)
        return;
    if (talking) {
        citizen->ShowObject(kTalkVao, 0);
        citizen->HideObject(kHeadIdleVao, 0);
    } else {
        citizen->HideObject(kTalkVao, 0);
        citizen->ShowObject(kHeadIdleVao, 0);
    }
}

// A flag never stored reads as false.
bool CE_SecretRoom::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CE_SecretRoom::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
