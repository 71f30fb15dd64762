/*
 * The Villa Borghese square has four close-ups (flagpole, mailbox, entrance and stone cup), an
 * orange light to catch and a first-visit film. Progress lives only in scene flags. Each Update
 * method reads them and brings the room, and the close-up when it is the open one, into line.
 * Click handlers write a flag and a task and then either call the update or start a step that sets
 * mouse layer kBlockedLayer. These steps are a movie, a vertex animation or a timer, and their end
 * handlers (OnStoatBack, OnLanternOpen, OnSafeOpen, OnGateOpen, OnCupOpen) finish the change. Init
 * builds the gallery door, the light and the film's monologue before running every update with no
 * fade.
 */
#include "game/content/chapter3/CH3_Villa_Borghese.h"

#include <vector>

#include "game/achievements/AchievementsViewSistem.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kFlagpole[] = "CH3-Villa-Borghese-flagpoleCU";
const char kMailbox[] = "CH3-Villa-Borghese-MailboxCU";
const char kEntrance[] = "CH3-Villa-Borghese-EntranceCU";
const char kStoneCup[] = "CH3-Villa-Borghese-StoneCupCU";

// Items.
const wchar_t kStoat[] = L"CH1-STOAT";
const wchar_t kHandle[] = L"CH3-FLAGPOLE-HANDLE";
const wchar_t kSpecialKey[] = L"CH3-SECRET-BOX-OPENER";
const wchar_t kEagle1[] = L"CH3-EAGLE1";
const wchar_t kEagle2[] = L"CH3-EAGLE2";
const wchar_t kLegionSign[] = L"CH3-LEGIO-SIGN";

// Scene flags.
const wchar_t kStoatUsed[] = L"Pm_Flagpole_IsSoatUsed";
const wchar_t kHandleUsed[] = L"Pm_Flagpole_HandleUsed";
const wchar_t kMarbleTaken[] = L"Pm_Flagpole_IsMarbleTaken";
const wchar_t kMailboxOpen[] = L"Pm_Mailbox_OpenBox";
const wchar_t kDrawingTaken[] = L"Pm_Mailbox_TakeDrawing";
const wchar_t kKeyUsed[] = L"Pm_Mailbox_UseKey";
const wchar_t kKeyTurned[] = L"Pm_Mailbox_Turn_Key";
const wchar_t kSalamanderTaken[] = L"Pm_Mailbox_Take_Salamander";
const wchar_t kEagle1Used[] = L"Pm_Entrance_IsEagle1Used";
const wchar_t kEagle2Used[] = L"Pm_Entrance_IsEagle2Used";
const wchar_t kSignUsed[] = L"Pm_StoneCup_IsSingUsed";
const wchar_t kBagTaken[] = L"Pm_StoneCup_IsBagTaken";
const wchar_t kFirstVideoPlayed[] = L"Pm_IsFirstVideoPlayed";

// The light.
const char kOrange[] = "ORANGE";
// The light's catcher is registered with the light box in Init while the orange light is untaken,
// and is disabled on later visits once it is taken.
const char kLightCatcher[] = "CATHCER_LIGHT";
const char kLightParticles[] = "LIGHT_PTC";
const char kLightMap[] = "CH3-Villa-Borghese_blue-light_lm2";

// Ways, catchers and objects.
const char kGalleryWay[] = "CATHCER_TELEPORT_BORGHESE_GALLERY";
const char kUseStoat[] = "CATHCER_FLAGPOLE_USE_SOAT";
const char kUseHandle[] = "CATHCER_FLAGPOLE_USE_HANDLE";
const char kTakeMarble[] = "CATHCER_FLAGPOLE_TAKE_MARBLE";
const char kOpenDoor[] = "CATHCER_MAILBOX_OPEN_DOOR";
const char kTakeDrawing[] = "CATHCER_MAILBOX_TAKE_GRAPE_DRAWING";
const char kUseKey[] = "CATHCER_MAILBOX_USE_KEY";
const char kTakeSalamander[] = "CATHCER_MAILBOX_TAKE_SALAMANDER";
const char kEntranceOpener[] = "CATHCER_ENTRANCE_OPENER";
const char kUseSign[] = "CATHCER_STONE_CUP_USE_SING";
const char kTakeBag[] = "CATHCER_STONE_CUP_TAKE_BAG";
const char kStoatMovie[] = "STOAT";
const char kCoverVao[] = "BORGHESE_FLAGPOLE_COVER_VAO";
const char kHandleVao[] = "BORGHESE_FLAGPOLE_HANDLE_VAO";
const char kFilm[] = "VILLA_BORGHESE_FIRSTVIDEO_MOVIE";
const char kLever[] = "CH3-Villa-Borghese_lever_f";
const char kOpenLantern[] = "CH3-Villa-Borghese_open-lantern_f";
const char kMarble[] = "CH3-Villa-Borghese_marble_f";
const char kOpenPost[] = "CH3-Villa-Borghese_open-post_f";
const char kBlueprint[] = "CH3-Villa-Borghese_blueprint_f";
const char kSceneKey[] = "CH3-Villa-Borghese_key_f";
const char kOpenBox[] = "CH3-Villa-Borghese_open-box_f";
const char kSalamander[] = "CH3-Villa-Borghese_salamander_f";
const char kMailboxKey[] = "CH3-Villa-Borghese-MailboxCU_key_f";
const char kOpenSafe[] = "CH3-Villa-Borghese-MailboxCU_open-safe_f";
const char kEagle1Picture[] = "CH3-Villa-Borghese-EntranceCU_CH3-EAGLE1_f";
const char kEagle2Picture[] = "CH3-Villa-Borghese-EntranceCU_CH3-EAGLE2_f";
const char kOpenedGate[] = "CH3-Villa-Borghese-EntranceCU_opened-door_f";
const char kPlacedSign[] = "CH3-Villa-Borghese-StoneCupCU_CH3-LEGIO-SIGN_f";
const char kCoverOpen[] = "CH3-Villa-Borghese-StoneCupCU_cover-open_f";
const char kBag[] = "CH3-Villa-Borghese_bag_f";
const char kOpenVase[] = "CH3-Villa-Borghese_open-vase_f";

// Played looping in Init, and played again after the first-visit cut scene closes and when the
// stoat movie returns.
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";

// Ids given to SetTimer and dispatched by OnTimer. Each follows a step that set kBlockedLayer, and
// its handler sets mouse layer 0 again; the gate's handler does this after kGateDelay.
enum Timer { kSafeTimer = 0, kGateTimer = 1, kCupTimer = 2 };

// The mouse layer set for the length of each timed or animated step; the matching end handler
// resets it to 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kDoorRenderLayer = 22;
// The achievement id whose progress is reported from OnStoatBack.
constexpr int kStoatAchievement = 11;
// Fade used by every click-driven show and hide. The updates run with 0 on entry and on close-up
// opening, so a restored state appears without fading.
constexpr float kStepFade = 0.25f;  // seconds
// One delay shared by three things in OnGateOpen: the mouse-layer reset, the entrance close-up's
// close timer and the door opening.
constexpr float kGateDelay = 1.0f;  // seconds

// An unwritten flag reads false. SetFlag only ever writes true, so no step in this scene is
// undone.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

CH3_Villa_Borghese::CH3_Villa_Borghese(EngineAppBase *app, std::string backScene)
    : KeySceneBase(app, backScene, true) {}

void CH3_Villa_Borghese::Init() {
    // The base init runs first, so the catchers and objects looked up below exist.
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    // The door needs its way as its hot area; the lookup reports a missing one and the square goes on without it.
    if (MotionCatcher *way = GetCatcher(kGalleryWay))
        mGalleryDoor =
            GameObjRef<VaoDoors>(new VaoDoors(this, L"BorgheseDoorOpens", kDoorRenderLayer, way, this));
    // The particles may be absent; both branches check for null before using them.
    EmitterParticleEffect_ext *particles = GetParticles(kLightParticles);
    // Untaken: the catcher object joins the light box and the emitter is placed. Taken: the
    // catcher is disabled, the particles stop and the light map is hidden at once.
    if (!LightBox::IsLightTaken(kOrange)) {
        LightBox::AddLight(FindObject(kLightCatcher), mLightBox, kOrange);
        if (particles)
            particles->SetEmitterPos(883.76f, 411);
    } else {
        DisableCatcher(kLightCatcher);
        if (particles)
            particles->Stop(true);
        HideObject(kLightMap, 0, 0);
    }
    // The flag is written only when the film ends: a visit left during it shows it again.
    if (!Flag(kFirstVideoPlayed)) {
        // One line whose end is driven from outside: OnMovieEnd, or a missing film in
        // OnCutSceneStart, calls FinishAfterCurrentLine on it.
        const std::vector<MonologLine> lines = {MonologLine(L"", 1000.0f, -1.0f, true, -1.0f)};
        mMonolog = GameObjRef<CutSceneMonolog>(new CutSceneMonolog(this, kMonologMouseLayer, kFirstVisitMonolog,
                                                                   lines, this, false, true, true, false, true));
        // The base objects stay hidden for the film and are shown again in OnCutSceneEnd.
        SetBaseObjectsHidden(true);
        mMonolog.Get()->AllowSkip();
    }
    // The updates run after the monologue is built, with fade 0, so a returning player sees
    // earlier steps already applied.
    UpdateFlagpole(0);
    UpdateMailbox(0);
    UpdateEntrance();
    UpdateStoneCup(0);
}

// An id outside the three timers is ignored.
void CH3_Villa_Borghese::OnTimer(int id) {
    if (id == kSafeTimer)
        OnSafeOpen();
    else if (id == kGateTimer)
        OnGateOpen();
    else if (id == kCupTimer)
        OnCupOpen();
}

// Updates touch a close-up only while it is open, so each one is refreshed here at the moment it
// opens, with no fade.
void CH3_Villa_Borghese::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kFlagpole)
        UpdateFlagpole(0);
    else if (closeUp == kMailbox)
        UpdateMailbox(0);
    else if (closeUp == kEntrance)
        UpdateEntrance();
    else if (closeUp == kStoneCup)
        UpdateStoneCup(0);
}

void CH3_Villa_Borghese::OnCatcherClick(const std::string &name, bool) {
    if (name == kLightCatcher)
        CatchLight();
}

void CH3_Villa_Borghese::OnCloseUpCatcherClick(const std::string &name, bool) {
    // The held item is read once and passed on; the catcher name picks which handler gets it.
    const std::wstring held = HeldItem();
    if (name == kUseStoat || name == kUseHandle || name == kTakeMarble)
        OnFlagpoleClick(name, held);
    else if (name == kOpenDoor || name == kTakeDrawing || name == kUseKey || name == kTakeSalamander)
        OnMailboxClick(name, held);
    else if (name == kEntranceOpener)
        OnEagle(held);
    else if (name == kUseSign || name == kTakeBag)
        OnStoneCupClick(name, held);
}

// Only the end of the handle animation, which UseHandle starts, leads anywhere.
void CH3_Villa_Borghese::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (anim && anim->GetName() == kHandleVao)
        OnLanternOpen();
}

// Any other movie, such as the first-visit film, ends the monologue if it still exists. After
// OnCutSceneEnd clears mMonolog, such ends do nothing.
void CH3_Villa_Borghese::OnMovieEnd(MovieObj *movie) {
    if (movie && movie->GetName() == kStoatMovie)
        OnStoatBack();
    else if (CutSceneMonolog *film = mMonolog.Get())
        film->FinishAfterCurrentLine();
}

void CH3_Villa_Borghese::OnCutSceneStart(int id) {
    // The base handler runs first; only the first-visit monologue gets the film and its
    // non-looping soundtrack.
    HoGameScene::OnCutSceneStart(id);
    if (id != kFirstVisitMonolog)
        return;
    ShowCutSceneMovie(kFilm, 0);
    PlayAmbience(L"Res/Sounds/Music/ambients_video/Villa_Borghese_FirstVideo.ogg", false);
    // The play reports a missing film; nothing else would end the cut scene.
    if (!GetMovie(kFilm))
        if (CutSceneMonolog *film = mMonolog.Get())
            film->FinishAfterCurrentLine();
}

// Closing brings back the looping town ambience in place of the film's soundtrack.
void CH3_Villa_Borghese::OnCutSceneClosing(int id) {
    if (id == kFirstVisitMonolog)
        PlayAmbience(kTownAmbience, true);
}

void CH3_Villa_Borghese::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kFirstVisitMonolog)
        return;
    // The reference is cleared first, so a later movie end can no longer reach the finished
    // monologue.
    mMonolog = GameObjRef<CutSceneMonolog>();
    EndCutSceneMovie(kFilm, 0);
    SetFlag(kFirstVideoPlayed);
    HoMsg::ShowMessage(L"BB_CH3_VILLA_BORGHESE_FIRST_VIDEO_SOME_BBT", 0);
    SetBaseObjectsHidden(false);
}

void CH3_Villa_Borghese::UpdateFlagpole(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole);
    // Read once and used by both the stoat branch and the handle branch.
    const bool marbleTaken = Flag(kMarbleTaken);
    // The flagpole close-up's catcher in the room is disabled only when both the dove and the
    // marble are done. OnStoatBack and the marble taking each run this update, so whichever comes
    // second disables it.
    if (Flag(kStoatUsed)) {
        if (open) {
            open->HideObject("CH3-Villa-Borghese-flagpoleCU_CH3-DOVE-SYMBOL_o", fade);
            open->DisableCatcher(kUseStoat);
        }
        HideObject("CH3-Villa-Borghese_dove_f", 0, 0);
        if (marbleTaken)
            DisableCatcher("CATCHER_CU_FLAGPOLE");
    }
    if (Flag(kHandleUsed)) {
        if (open) {
            // The handle's last frame and the hidden cover are set without fade, so a reopened
            // close-up shows the finished lantern rather than replaying it.
            open->ShowVaoLastFrame(kHandleVao, 0);
            open->HideObject(kCoverVao, 0);
            open->DisableCatcher(kUseHandle);
        }
        if (marbleTaken) {
            if (open) {
                open->HideObject("CH3-Villa-Borghese-flagpoleCU_CH3-PIECE-OF-MARBLE_o", fade);
                open->DisableCatcher(kTakeMarble);
            }
            HideObject(kMarble, 0, 0);
        }
    } else {
        // Until the handle is used, the marble cannot be taken, and the lever, open lantern and
        // marble stay hidden in the room.
        if (open)
            open->DisableCatcher(kTakeMarble);
        for (const char *name : {kLever, kOpenLantern, kMarble})
            HideObject(name, 0, 0);
    }
}

void CH3_Villa_Borghese::UpdateMailbox(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kMailbox);
    // The mailbox has two chains: opening the door leads to the drawing, and inserting the key
    // leads to turning it and then the salamander.
    if (Flag(kMailboxOpen)) {
        if (open) {
            open->DisableCatcher(kOpenDoor);
            open->HideObject("CH3-Villa-Borghese-MailboxCU_closed-door_f", fade);
        }
    } else {
        HideObject(kOpenPost, 0, 0);
        HideObject(kBlueprint, 0, 0);
    }
    if (Flag(kDrawingTaken)) {
        HideObject(kBlueprint, 0, 0);
        if (open) {
            open->HideObject("CH3-Villa-Borghese-MailboxCU_CH3-GRAPE-DRAWING_o", fade);
            open->DisableCatcher(kTakeDrawing);
        }
    }
    // The room's key is visible only between inserting and turning. For example, with the key used
    // but not turned, kSceneKey stays shown while the open safe, box and salamander are hidden.
    if (Flag(kKeyUsed)) {
        if (open)
            open->HideObject("CH3-Villa-Borghese-MailboxCU_closed-lock_f", fade);
    } else {
        HideObject(kSceneKey, 0, 0);
    }
    if (Flag(kKeyTurned)) {
        if (open) {
            open->HideObject(kMailboxKey, fade);
            open->HideObject("CH3-Villa-Borghese-MailboxCU_key-open_f", fade);
            open->DisableCatcher(kUseKey);
        }
        HideObject(kSceneKey, 0, 0);
    } else {
        if (open)
            open->HideObject(kOpenSafe, 0);
        HideObject(kOpenBox, 0, 0);
        HideObject(kSalamander, 0, 0);
    }
    // The room catcher is disabled only when the salamander and the drawing are both taken. The
    // drawing branch reaches this through the update it calls, which sees the salamander flag.
    if (Flag(kSalamanderTaken)) {
        if (open) {
            open->HideObject("CH3-Villa-Borghese-MailboxCU_CH3-SALAMANDER-SYMBOL_o", fade);
            open->DisableCatcher(kTakeSalamander);
        }
        HideObject(kSalamander, 0, 0);
        if (Flag(kDrawingTaken))
            DisableCatcher("CATCHER_CU_MAILBOX");
    }
}

void CH3_Villa_Borghese::UpdateEntrance() {
    VaoDoors *door = mGalleryDoor.Get();
    const bool eagle1 = Flag(kEagle1Used), eagle2 = Flag(kEagle2Used);
    // With both eagles placed the close-up catcher goes and the door's hot area is enabled. The
    // early return leaves the close-up untouched.
    if (eagle1 && eagle2) {
        DisableCatcher("CATCHER_CU_ENTRANCE");
        HideObject("CH3-Villa-Borghese_eagle1_f", 0, 0);
        HideObject("CH3-Villa-Borghese_eagle2_f", 0, 0);
        // From now on the door opens while the mouse is over the way.
        if (door)
            door->SetHotAreaEnabled(true);
        return;
    }
    if (door)
        door->SetHotAreaEnabled(false);
    // While an eagle is missing, the way to the gallery and the door's hot area stay off. The open
    // close-up hides the opened gate and each eagle not yet placed, without fade.
    DisableCatcher(kGalleryWay);
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance)) {
        open->HideObject(kOpenedGate, 0);
        if (!eagle1)
            open->HideObject(kEagle1Picture, 0);
        if (!eagle2)
            open->HideObject(kEagle2Picture, 0);
    }
}

void CH3_Villa_Borghese::UpdateStoneCup(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kStoneCup);
    // The placed sign is hidden on every update, so it shows only between its placing in
    // OnStoneCupClick and the fade started by OnCupOpen.
    if (open)
        open->HideObject(kPlacedSign, fade);
    if (Flag(kSignUsed)) {
        if (open) {
            open->DisableCatcher(kUseSign);
            open->HideObject("CH3-Villa-Borghese-StoneCupCU_cover-close_f", fade);
        }
    } else {
        // Until the sign is used, the bag cannot be taken, and the open cover, bag and open vase
        // stay hidden.
        if (open) {
            open->DisableCatcher(kTakeBag);
            open->HideObject(kCoverOpen, 0);
        }
        HideObject(kBag, 0, 0);
        HideObject(kOpenVase, 0, 0);
    }
    if (Flag(kBagTaken)) {
        HideObject(kBag, 0, 0);
        DisableCatcher("CATCHER_CU_STONE_CUP");
    }
}

// The stoat and handle catchers check the held item; the remaining name is the marble, which needs
// an empty hand.
void CH3_Villa_Borghese::OnFlagpoleClick(const std::string &name, const std::wstring &held) {
    if (name == kUseStoat) {
        if (held == kStoat)
            UseStoat();
        else
            RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_SOAT_MUST_BE_USED_HERE");
    } else if (name == kUseHandle) {
        if (held == kHandle)
            UseHandle();
        else
            RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_FLAGPOLE_HANDLE_MUST_BE_USED_HERE");
    } else if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
    } else {
        GiveItem(L"CH3-PIECE-OF-MARBLE");
        SetFlag(kMarbleTaken);
        SetTaskDone(342);
        UpdateFlagpole(kStepFade);
        // The close-up closes on the marble taking only if the dove is already done; OnStoatBack
        // does the same in the other order.
        if (Flag(kStoatUsed))
            if (CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole))
                open->Close();
    }
}

void CH3_Villa_Borghese::OnMailboxClick(const std::string &name, const std::wstring &held) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kMailbox);
    // Branch order matters. Key insertion is tested before the empty-hand check because it needs a
    // held item; once the key is in, the same catcher turns it, but only with an empty hand.
    if (name == kOpenDoor) {
        // An item held over the door does nothing.
        if (!IsHandEmpty())
            return;
        PlaySfx("CH3-Villa-Borghese/open_mail_box");
        ShowObject(kOpenPost, 0, 0);
        ShowObject(kBlueprint, 0, 0);
        SetFlag(kMailboxOpen);
        SetTaskDone(343);
        UpdateMailbox(kStepFade);
    } else if (name == kUseKey && !Flag(kKeyUsed)) {
        // A wrong or missing item gets the hint and leaves the flags as they are.
        if (held != kSpecialKey)
            return RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_SPECIAL_KEY_MUST_BE_USED_HERE");
        PlaySfx("CH3-Villa-Borghese/insert_ext_key");
        SetFlag(kKeyUsed);
        SetTaskDone(345);
        GetInventoryPanel()->RemoveHeldItem();
        ShowObject(kSceneKey, 0, 0);
        UpdateMailbox(kStepFade);
    } else if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
    } else if (name == kUseKey) {
        PlaySfx("CH3-Villa-Borghese/turn_key");
        // Input stays blocked until OnSafeOpen runs from the timer 1.5 seconds later. The flag is
        // written now, so an update in between already treats the key as turned.
        SetMouseLayer(kBlockedLayer);
        SetFlag(kKeyTurned);
        SetTaskDone(346);
        if (open)
            open->HideObject(kMailboxKey, kStepFade);
        SetTimer(kSafeTimer, 1.5f);
    } else if (name == kTakeDrawing) {
        HideObject(kBlueprint, 0, 0);
        GiveItem(L"CH3-GRAPE-DRAWING");
        SetFlag(kDrawingTaken);
        SetTaskDone(344);
        UpdateMailbox(kStepFade);
        // The later of the two takings closes the mailbox.
        if (open && Flag(kSalamanderTaken))
            open->Close();
    } else {
        // The only name left to reach this branch is the salamander catcher.
        SetFlag(kSalamanderTaken);
        SetTaskDone(347);
        GiveItem(L"CH3-SALAMANDER-SYMBOL");
        UpdateMailbox(kStepFade);
        if (open && Flag(kDrawingTaken))
            open->Close();
    }
}

void CH3_Villa_Borghese::OnEagle(const std::wstring &held) {
    // The eagles go in in either order. For example, eagle 2 first sets task 349; eagle 1 then
    // sets task 348, finds kEagle2Used, and the second placing starts the gate timer.
    if (held != kEagle1 && held != kEagle2)
        return RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_EAGLES_MUST_BE_USED_HERE");
    const bool first = held == kEagle1;
    PlaySfx("CH3-Villa-Borghese/insert_eagles");
    SetFlag(first ? kEagle1Used : kEagle2Used);
    SetTaskDone(first ? 348 : 349);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance))
        open->ShowObject(first ? kEagle1Picture : kEagle2Picture, kStepFade);
    if (Flag(first ? kEagle2Used : kEagle1Used)) {
        SetMouseLayer(kBlockedLayer);
        SetTimer(kGateTimer, 1.0f);
    }
}

void CH3_Villa_Borghese::OnStoneCupClick(const std::string &name, const std::wstring &held) {
    if (name == kUseSign) {
        // Any other item, or none, gets the hint; the sign alone starts the one-second timer to
        // OnCupOpen.
        if (held != kLegionSign)
            return RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_LEGIO_SYMBOL_MUST_BE_USED_HERE");
        PlaySfx("CH3-Villa-Borghese/insert_legion_symbol");
        SetFlag(kSignUsed);
        SetTaskDone(350);
        GetInventoryPanel()->RemoveHeldItem();
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kStoneCup))
            open->ShowObject(kPlacedSign, kStepFade);
        SetMouseLayer(kBlockedLayer);
        SetTimer(kCupTimer, 1.0f);
    } else if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
    } else {
        GiveItem(L"CH3-BAG-WITH-STONES");
        SetFlag(kBagTaken);
        SetTaskDone(351);
        // Refreshed with no fade just before the close-up closes.
        UpdateStoneCup(0);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kStoneCup))
            open->Close();
    }
}

void CH3_Villa_Borghese::CatchLight() {
    // A failed catch changes nothing; a success marks task 335 and fades out the light map.
    if (!CatchSceneLight(kOrange, kLightCatcher, kLightParticles, "Lights/CH3-Coliseum-exterior_fly"))
        return;
    SetTaskDone(335);
    HideObject(kLightMap, kStepFade, 0);
}

void CH3_Villa_Borghese::UseStoat() {
    // The stoat is only hidden, not removed; OnStoatBack shows it and returns it to the bar.
    PlayAmbience(L"Res/Sounds/Music/ambients_video/STOAT.ogg", false);
    GetInventoryPanel()->HideHeldItem(kStepFade);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole);
    // The movie plays inside the close-up, and its end reaches OnStoatBack through OnMovieEnd. If
    // the close-up is not open or the movie is missing, the step ends at once.
    if (open && open->GetMovie(kStoatMovie)) {
        open->PlayMovie(kStoatMovie, 0);
        return;
    }
    KitLog::write("%s: the movie \"%s\" of \"%s\" cannot play; its step ends at once", GetSceneName().c_str(),
                  kStoatMovie, kFlagpole);
    OnStoatBack();
}

void CH3_Villa_Borghese::UseHandle() {
    PlaySfx("CH3-Villa-Borghese/insert_lever_flag");
    SetFlag(kHandleUsed);
    SetTaskDone(341);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    // The cover animation plays only in an open close-up, and its end is not handled.
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole))
        open->PlayVao(kCoverVao, 0);
    // Its end opens the lantern; without it the lantern is open at once.
    if (!PlayCloseUpVao(kFlagpole, kHandleVao))
        OnLanternOpen();
}

void CH3_Villa_Borghese::OnStoatBack() {
    // The stoat movie's object is faded out, and the held item is shown again before being
    // returned to the bar.
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole))
        open->HideObject(kStoatMovie, kStepFade);
    PlayAmbience(kTownAmbience, true);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kStepFade);
    panel->ReturnHeldItem();
    // The dove's flight into the bar gives the input back.
    GiveItem(L"CH3-DOVE-SYMBOL");
    SetFlag(kStoatUsed);
    SetTaskDone(340);
    UpdateFlagpole(kStepFade);
    if (Flag(kMarbleTaken))
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole))
            open->Close();
    // Progress is reported on each completed stoat step, after the close-up may already have
    // closed.
    GetAchievementsView().OnProgress(kStoatAchievement, AchievementsViewSistem::kShowAnywhere);
}

void CH3_Villa_Borghese::OnLanternOpen() {
    // Input comes back first; the marble catcher is enabled and the room's lever, lantern and
    // marble appear before the update fades the close-up into line.
    SetMouseLayer(0);
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kFlagpole))
        open->EnableCatcher(kTakeMarble);
    for (const char *name : {kLever, kOpenLantern, kMarble})
        ShowObject(name, 0, 0);
    UpdateFlagpole(kStepFade);
}

void CH3_Villa_Borghese::OnSafeOpen() {
    // The room's box and salamander appear, and the close-up's open safe fades in. The update then
    // applies the turned-key state, and the unlock sound plays last.
    ShowObject(kOpenBox, 0, 0);
    ShowObject(kSalamander, 0, 0);
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kMailbox))
        open->ShowObject(kOpenSafe, kStepFade);
    SetMouseLayer(0);
    UpdateMailbox(kStepFade);
    PlaySfx("CH3-Villa-Borghese/unlock_door");
}

void CH3_Villa_Borghese::OnGateOpen() {
    // Both eagle flags are set when this runs, so UpdateEntrance enables the door's hot area.
    CloseUpLoaderBase *open = OpenCloseUpNamed(kEntrance);
    if (open)
        open->ShowObject(kOpenedGate, kStepFade);
    SetMouseLayerDelayed(0, kGateDelay);
    UpdateEntrance();
    if (open) {
        // The close-up's own close timer is set with the same delay that the door and the mouse
        // layer wait for.
        open->SetTimer(kGateDelay, CloseUpLoaderBase::kCloseTimer);
        CloseUpLoaderBase::PopCloseUp(open);
    }
    if (VaoDoors *door = mGalleryDoor.Get())
        door->OpenAfter(kGateDelay);
    // The way to the gallery is enabled here, once the gate has opened.
    EnableCatcher(kGalleryWay);
}

void CH3_Villa_Borghese::OnCupOpen() {
    // Input comes back, the bag becomes takeable and the cover shows open at once. The update then
    // fades out the placed sign.
    SetMouseLayer(0);
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kStoneCup)) {
        open->EnableCatcher(kTakeBag);
        open->ShowObject(kCoverOpen, 0);
    }
    ShowObject(kBag, 0, 0);
    ShowObject(kOpenVase, 0, 0);
    UpdateStoneCup(kStepFade);
}

}  // namespace Vesk
