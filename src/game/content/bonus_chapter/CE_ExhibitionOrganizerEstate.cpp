/*
 * Runs the organizer's estate from scene flags and from the trap puzzle's game-wide int. Each of
 * the five Update functions rebuilds one part of the room from those values, and also rebuilds
 * that part's close-up when it is the open one. Clicks inside close-ups reach
 * OnCloseUpCatcherClick, which either gives an item through Take or begins a use through StartUse.
 * A use then waits on a timer or a vertex animation, and OnTimer or FinishAnimation writes the
 * flag, consumes the held item, refreshes the part and lowers the mouse layer back to 0. The
 * organizer's two monologues are kept in mMonolog until their cut scene ends.
 */
#include "game/content/bonus_chapter/CE_ExhibitionOrganizerEstate.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kOrganizerCU[] = "CE-ExhibitionOrganizerEstate-OrganizerCU";
const char kTableCU[] = "CE-ExhibitionOrganizerEstate-TableCU";
const char kMapCU[] = "CE-ExhibitionOrganizerEstate-map-DresdenCU";
const char kElephantsCU[] = "CE-ExhibitionOrganizerEstate-ElephantsTableCU";
const char kCupboardCU[] = "CE-ExhibitionOrganizerEstate-CupboardCU";

// Scene flags.
const wchar_t kFirstSpeakFinished[] = L"Pm_FirstSpeakFinished";
const wchar_t kKeyTaked[] = L"Pm_KeyFromOrganizerTaked";
const wchar_t kNoteReaded[] = L"Pm_TableNoteReaded";
const wchar_t kTurtlesUsed[] = L"Pm_TurtlesUsed";
const wchar_t kDiskTaked[] = L"Pm_DiskTaked";
const wchar_t kAppleTaked[] = L"Pm_AppleTaked";
const wchar_t kTradeSymbolTaked[] = L"Pm_TradeSymbolTaked";
const wchar_t kPencilUsed[] = L"Pm_PencilUsed";
const wchar_t kElephantUsed[] = L"Pm_ElephantUsed";
const wchar_t kSheepPartTaked[] = L"Pm_SheepPartTaked";
const wchar_t kElephantsUsed[] = L"Pm_ElephantsUsed";
const wchar_t kMedailTaked[] = L"Pm_MedailTaked";
const wchar_t kScrewdriverUsed[] = L"Pm_ScrewdriverUsed";
const wchar_t kHandleTaked[] = L"Pm_HandleTaked";

// This is a game-wide int, not one of the room's prefixed flags, so it is read with GetGameInt.
// Until something writes it, the default kTrapNotStarted applies and the organizer stays trapped.
const wchar_t kTrapState[] = L"CE-ExhibitionOrganizerEstate-TrapJewellerMG_GAME_STATE";
constexpr int kTrapNotStarted = 2, kTrapSolved = 1;

// Items.
const wchar_t kTurtle[] = L"CE-GOLDEN-TURTLE";
const wchar_t kPencil[] = L"CE-PENSIL";
const wchar_t kElephant[] = L"CE-ELEPHANT-FIGURINE";
const wchar_t kScrewdriver[] = L"CE-SCREWDRIVER";

// The organizer.
const char kTrapWay[] = "CATHCER_MG";
const char kOrganizerCatcher[] = "CATCHER_ORGANIZER_CU";
const char kTrapped[] = "OrganizerIdleMG_VAO";
const char kFreed[] = "OrganizerIdle_VAO";
const char kTrapUndone[] = "CE-ExhibitionOrganizerEstate_mg-finish_f";
const char kFirstTalk[] = "CATHCER_CLICK_FIRST_TALK";
const char kTakeKey[] = "CATHCER_CLICK_TAKE_KEY";
const char kIdleSpeak[] = "CATHCER_CLICK_IDLE_SPEAK";
const char kZoomIdle[] = "OrganizerZoomIdle_VAO";
const char kZoomTalk[] = "OrganizerZoomTalk_VAO";
const char kZoomGive[] = "OrganizerZoomHANDGive_VAO";

// The table.
const char kUseTurtles[] = "CATHCER_CLICK_USE_TORTULES";
const char kTakeDisk[] = "CATHCER_CLICK_TAKE_DISK";
const char kTakeApple[] = "CATHCER_CLICK_TAKE_APPLE";
const char kTakeTradeSymbol[] = "CATHCER_CLICK_TAKE_TRADE_SYMBOL";
const char kBoxOpen[] = "CE-ExhibitionOrganizerEstate-TableCU_open_f";
const char kDiskCU[] = "CE-ExhibitionOrganizerEstate-TableCU_CE-SAFE-DISK_o";
const char kTurtle1CU[] = "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-TURTLE1_o";
const char kTurtle2CU[] = "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-TURTLE2_o";

// The map.
const char kUsePencil[] = "CATHCER_USE_PENCIL";
const char kTakeElephant[] = "CATHCER_TAKE_ELEPHANT";
const char kPlateMap[] = "CE-ExhibitionOrganizerEstate-map-DresdenCU_plate-map_f";
const char kMapLeft[] = "CE-ExhibitionOrganizerEstate-map-DresdenCU_map-left_f";
const char kMapRight[] = "CE-ExhibitionOrganizerEstate-map-DresdenCU_map-right_f";
const char kPencilVao[] = "MapPencilEstate_VAO";

// The elephants' table.
const char kUseElephants[] = "CATHCER_USE_ELEPHANTS";
const char kTakeMedail[] = "CATHCER_TAKE_MEDAIL";
const char kTakeShipPart[] = "CATHCER_TAKE_SHIP_PART";
// The close-up's three elephants and the room's three are always shown or hidden as whole sets; no
// single elephant is addressed by its index.
const char *const kElephantsInCU[] = {"CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-1_f",
                                      "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-2_f",
                                      "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-3_f"};
const char *const kElephantsInRoom[] = {"CE-ExhibitionOrganizerEstate_slon-1_f",
                                        "CE-ExhibitionOrganizerEstate_slon-2_f",
                                        "CE-ExhibitionOrganizerEstate_slon-3_f"};
const char kMedalCU[] = "CE-ExhibitionOrganizerEstate-ElephantsTableCU_CE-MEDAL_o";
const char kMedalInRoom[] = "CE-ExhibitionOrganizerEstate_znak_f";
const char kCoverVao[] = "CoverElephantEstate_VAO";

// The cupboard.
const char kUseScrewdriver[] = "CATHCER_USE_SCREWDRIVER";
const char kTakeHandle[] = "CATHCER_TAKE_HANDLE";
const char kScrewdriverVao[] = "ScrewdriverCupboardEstate_VAO";

// One timer for each timed step: the turtle box opening, the map finishing after the pencil, and
// the cover lifting after the elephants go in.
enum Timer { kTurtlesTimer = 0, kPencilTimer = 1, kElephantsTimer = 2 };
constexpr int kOrganizerNote = 37;
// A use raises the mouse layer to 1 so that no click lands while a step plays; the step's end sets
// it back to 0.
constexpr int kBlockedLayer = 1;
// The mouse layer handed to each CutSceneMonolog this room creates.
constexpr int kMonologMouseLayer = 2;
// kStepFade is the close-up fade used after a step, kHeldItemFade is how long the used item takes
// to reappear on the cursor, and kClockFadeIn is the fade-in of the ticking loop.
constexpr float kStepFade = 0.5f;      // seconds
constexpr float kHeldItemFade = 0.25f;
constexpr float kClockFadeIn = 5.0f;

}  // namespace

CE_ExhibitionOrganizerEstate::CE_ExhibitionOrganizerEstate(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// Every part is rebuilt with zero fade, so a return visit shows the saved state at once. A part
// whose close-up is not open only changes the room's objects.
void CE_ExhibitionOrganizerEstate::Init() {
    HoGameScene::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    UpdateCupboard(0);
    UpdateElephantsTable(0);
    UpdateMap(0);
    UpdateOrganizer(0);
    UpdateTable(0);
    // Once he has handed the key over, the organizer is gone from the room on every later visit.
    if (Flag(kKeyTaked)) {
        // This runs after UpdateOrganizer because, with the trap solved, that call shows kFreed
        // and enables the organizer's catcher; this block undoes both once the key is taken.
        DisableCatcher(kOrganizerCatcher);
        HideObject(kFreed, 0, 0);
        HideObject(kTrapped, 0, 0);
    }
}

// The turtles step ends 1 s after the turtles go in. The refresh then shows the open box and the
// disk, and input is released.
void CE_ExhibitionOrganizerEstate::OnTimer(int id) {
    if (id == kTurtlesTimer) {
        SetFlag(kTurtlesUsed);
        SetTaskDone(430);
        UseUpHeldItem();
        UpdateTable(kStepFade);
        SetMouseLayer(0);
    } else if (id == kPencilTimer) {
        // This fires 2 s after the pencil's animation ends, once the map halves have faded.
        // UpdateMap then hides the plate and both halves and enables the elephant's take catcher.
        UpdateMap(kStepFade);
        SetMouseLayer(0);
    } else if (id == kElephantsTimer) {
        // Without the cover's animation (reported) the cover is lifted at once: input must not stay blocked.
        if (!PlayCloseUpVao(kElephantsCU, kCoverVao))
            FinishAnimation(kCoverVao);
    }
}

// A close-up is brought in line with the flags the moment it opens, with zero fade. The Update
// functions change close-up objects only while OpenCloseUpNamed finds that close-up open.
void CE_ExhibitionOrganizerEstate::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kCupboardCU)
        UpdateCupboard(0);
    else if (closeUp == kElephantsCU)
        UpdateElephantsTable(0);
    else if (closeUp == kMapCU)
        UpdateMap(0);
    else if (closeUp == kOrganizerCU)
        UpdateOrganizer(0);
    else if (closeUp == kTableCU)
        UpdateTable(0);
}

// The ok argument is unused. Talking and reading need an empty hand, take rows go through Take,
// and use rows go through StartUse.
void CE_ExhibitionOrganizerEstate::OnCloseUpCatcherClick(const std::string &name, bool) {
    using Self = CE_ExhibitionOrganizerEstate;
    if (name == kFirstTalk || name == kIdleSpeak) {
        if (!IsHandEmpty()) {
            ShowWrongItemBubble();
        } else if (name == kFirstTalk) {
            // The note is added without the flag the cue later passes to ReAddNote.
            JournalSystem::AddNote(kOrganizerNote, this, false);
            StartMonolog(kFirstTalkMonolog);
        } else {
            StartMonolog(kIdleSpeakMonolog);
        }
    } else if (name == "CATHCER_CLICK_READ_NOTE") {
        if (!IsHandEmpty()) {
            ShowWrongItemBubble();
            return;
        }
        // The flag and task are written before the close-up closes, so the refresh that follows
        // already sees the note as read.
        SetFlag(kNoteReaded);
        SetTaskDone(427);
        CloseOpenCloseUp();
        UpdateTable(kStepFade);
    } else if (name == kTakeKey) {
        // Each take row names its item, its flag, its task and the Update that hides what was
        // taken.
        Take(L"CE-TREASURY-KEY", kKeyTaked, 426, &Self::UpdateOrganizer);
    } else if (name == kTakeDisk) {
        Take(L"CE-SAFE-DISK", kDiskTaked, 431, &Self::UpdateTable);
    } else if (name == kTakeApple) {
        Take(L"CE-GOLDEN-APPLE", kAppleTaked, 428, &Self::UpdateTable);
    } else if (name == kTakeTradeSymbol) {
        Take(L"CE-TRADE-SYMBOL", kTradeSymbolTaked, 429, &Self::UpdateTable);
    } else if (name == kTakeElephant) {
        // Taking the figurine from the map writes kElephantUsed. UpdateMap reads that flag as
        // "figurine gone" and closes the map for good.
        Take(kElephant, kElephantUsed, 433, &Self::UpdateMap);
    } else if (name == kTakeShipPart) {
        Take(L"CE-SHIP-FIGURINE", kSheepPartTaked, 434, &Self::UpdateElephantsTable);
    } else if (name == kTakeMedail) {
        Take(L"CE-MEDAL", kMedailTaked, 436, &Self::UpdateElephantsTable);
    } else if (name == kTakeHandle) {
        Take(L"CE-POMP-HANDLE", kHandleTaked, 438, &Self::UpdateCupboard);
    } else if (name == kUseTurtles) {
        // When StartUse rejects the held item, it has already shown the remark and nothing else
        // happens. The same holds for every use row below.
        if (!StartUse(kTurtle, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_TURTLES",
                      "CE-ExhibitionOrganizerEstate/insert_turtles"))
            return;
        // The turtles appear in the box at once; the kTurtlesTimer step finishes the use 1 s
        // later.
        if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU)) {
            table->ShowObject(kTurtle1CU, kStepFade);
            table->ShowObject(kTurtle2CU, kStepFade);
        }
        SetTimer(kTurtlesTimer, 1.0f);
    } else if (name == kUsePencil) {
        if (!StartUse(kPencil, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_PENCIL",
                      "CE-ExhibitionOrganizerEstate/pencil_write"))
            return;
        // The plate under the map begins its fade while the pencil's animation plays.
        if (CloseUpLoaderBase *map = OpenCloseUpNamed(kMapCU))
            if (BaseGameObj *plate = map->FindObject(kPlateMap))
                plate->FadeToDelayed(1.5f, 0, 1.5f, kInterpolateLinear);
        // If the animation cannot play, its end step runs at once, so the flag is still written
        // and input is not left blocked.
        if (!PlayCloseUpVao(kMapCU, kPencilVao))
            FinishAnimation(kPencilVao);
    } else if (name == kUseElephants) {
        if (!StartUse(kElephant, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_ELEPHANT",
                      "CE-ExhibitionOrganizerEstate/elephant_insert"))
            return;
        if (CloseUpLoaderBase *table = OpenCloseUpNamed(kElephantsCU))
            for (const char *elephant : kElephantsInCU)
                table->ShowObject(elephant, kStepFade);
        SetTimer(kElephantsTimer, 1.0f);
    } else if (name == kUseScrewdriver) {
        if (!StartUse(kScrewdriver, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_SCREWDRIVER",
                      "CE-ExhibitionOrganizerEstate/screw_bolts"))
            return;
        // The cupboard close-up may not be open, in which case the clip is skipped but the
        // animation is still tried.
        CloseUpLoaderBase *cupboard = OpenCloseUpNamed(kCupboardCU);
        // The bolts turn inside the close-up's picture frame only.
        if (BaseGameObj *vao = cupboard ? cupboard->FindObject(kScrewdriverVao) : nullptr) {
            const FPoint center = cupboard->GetFrameCenter(), size = cupboard->GetFrameSize();
            vao->SetClipRect(center.mX, center.mY, size.mX, size.mY);
        }
        if (!PlayCloseUpVao(kCupboardCU, kScrewdriverVao))
            FinishAnimation(kScrewdriverVao);
    }
}

// The name goes to FinishAnimation; names other than the three step animations fall through it and
// change nothing.
void CE_ExhibitionOrganizerEstate::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (anim)
        FinishAnimation(anim->GetName());
}

// The pencil step consumes the item and fades the map halves. Input stays blocked for the 2 s
// until kPencilTimer refreshes the map.
void CE_ExhibitionOrganizerEstate::FinishAnimation(const std::string &name) {
    if (name == kPencilVao) {
        SetFlag(kPencilUsed);
        SetTaskDone(432);
        UseUpHeldItem();
        if (CloseUpLoaderBase *map = OpenCloseUpNamed(kMapCU))
            for (const char *half : {kMapLeft, kMapRight})
                if (BaseGameObj *obj = map->FindObject(half))
                    obj->FadeToDelayed(1.0f, 0, 0.5f, kInterpolateLinear);
        SetTimer(kPencilTimer, 2.0f);
    } else if (name == kCoverVao) {
        SetFlag(kElephantsUsed);
        SetTaskDone(435);
        UseUpHeldItem();
        UpdateElephantsTable(kStepFade);
        SetMouseLayerDelayed(0, 0.5f);
    } else if (name == kScrewdriverVao) {
        SetFlag(kScrewdriverUsed);
        SetTaskDone(437);
        UseUpHeldItem();
        UpdateCupboard(kStepFade);
        SetMouseLayer(0);
    }
}

void CE_ExhibitionOrganizerEstate::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// The base handler runs first; after that the reference is dropped, so GetMonolog returns null for
// any cut scene that has ended.
void CE_ExhibitionOrganizerEstate::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    mMonolog = GameObjRef<CutSceneMonolog>();
}

// Ids of other cut scenes return before ShowTalking, so the organizer's close-up picture stays as
// it was.
void CE_ExhibitionOrganizerEstate::OnCutSceneLineStart(int id, int) {
    if (id == kFirstTalkMonolog)
        PlayVoice(L"Res/Sounds/voices/exhibition_organizer_1.ogg");
    else if (id == kIdleSpeakMonolog)
        PlayVoice(L"Res/Sounds/voices/exhibition_organizer_2.ogg");
    else
        return;
    ShowTalking(true);
}

// At the first talk's cue, the flag makes UpdateOrganizer show the hand holding out the key and
// enable its take catcher. UpdateOrganizer also switches the close-up back to the listening
// picture.
void CE_ExhibitionOrganizerEstate::OnCutSceneLineCue(int id, int) {
    if (id == kFirstTalkMonolog) {
        JournalSystem::ReAddNote(kOrganizerNote, this, true);
        SetFlag(kFirstSpeakFinished);
        UpdateOrganizer(kStepFade);
    } else if (id == kIdleSpeakMonolog) {
        UpdateOrganizer(kStepFade);
    }
}

// The handle's catcher starts disabled and is enabled only once the screwdriver has been used.
void CE_ExhibitionOrganizerEstate::UpdateCupboard(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kCupboardCU);
    if (open)
        open->DisableCatcher(kTakeHandle);
    if (Flag(kScrewdriverUsed)) {
        if (open) {
            open->DisableCatcher(kUseScrewdriver);
            open->EnableCatcher(kTakeHandle);
            open->HideObject(kScrewdriverVao, fade);
            open->HideObject("CE-ExhibitionOrganizerEstate-CupboardCU_closed-box_f", fade);
        }
        HideObject("CE-ExhibitionOrganizerEstate_cupboard-patch_f", 0, 0);
    }
    // This block comes after the screwdriver block, so its disable wins. With the handle taken,
    // the close-up closes and the room's catcher is off, so the cupboard cannot be reopened.
    if (Flag(kHandleTaked)) {
        if (open) {
            open->DisableCatcher(kTakeHandle);
            open->HideObject("CE-ExhibitionOrganizerEstate-CupboardCU_CE-POMP-HANDLE_o", fade);
            open->Close();
        }
        DisableCatcher("CATCHER_CUPBOARD_CU");
        HideObject("CE-ExhibitionOrganizerEstate_CE-POMP-HANDLE_f", 0, 0);
    }
}

// Everything flag-driven is hidden first and then shown again by the flags, so repeated calls give
// the same picture.
void CE_ExhibitionOrganizerEstate::UpdateElephantsTable(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kElephantsCU);
    if (open) {
        for (const char *elephant : kElephantsInCU)
            open->HideObject(elephant, fade);
        open->HideObject(kMedalCU, fade);
    }
    for (const char *elephant : kElephantsInRoom)
        HideObject(elephant, 0, 0);
    HideObject(kMedalInRoom, 0, 0);
    if (open)
        open->DisableCatcher(kTakeMedail);
    if (Flag(kSheepPartTaked)) {
        if (open) {
            open->DisableCatcher(kTakeShipPart);
            open->HideObject("CE-ExhibitionOrganizerEstate-ElephantsTableCU_CE-SHIP-FIGURINE_o", fade);
        }
        HideObject("CE-ExhibitionOrganizerEstate_CE-SHIP-FIGURINE_f", 0, 0);
    }
    // Example: with the elephants used and the medal still in place, the elephants and the medal
    // show and the medal's take catcher is enabled.
    if (Flag(kElephantsUsed)) {
        if (open) {
            open->DisableCatcher(kUseElephants);
            open->EnableCatcher(kTakeMedail);
            for (const char *elephant : kElephantsInCU)
                open->ShowObject(elephant, fade);
            open->HideObject(kCoverVao, fade);
            open->ShowObject(kMedalCU, fade);
        }
        for (const char *elephant : kElephantsInRoom)
            ShowObject(elephant, 0, 0);
        ShowObject(kMedalInRoom, 0, 0);
    }
    // This block runs after the elephants block, so a taken medal stays hidden even though the
    // block above showed it.
    if (Flag(kMedailTaked)) {
        if (open) {
            open->DisableCatcher(kTakeMedail);
            open->HideObject(kMedalCU, fade);
        }
        HideObject(kMedalInRoom, 0, 0);
    }
    // The table closes for good only when both the ship figurine and the medal are gone.
    if (Flag(kMedailTaked) && Flag(kSheepPartTaked)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_ELEPHANT_TABLE_CU");
    }
}

void CE_ExhibitionOrganizerEstate::UpdateMap(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kMapCU);
    if (open)
        open->DisableCatcher(kTakeElephant);
    // After the pencil step, the plate and both map halves go, and the figurine becomes takeable.
    if (Flag(kPencilUsed)) {
        if (open) {
            for (const char *name : {kPlateMap, kMapLeft, kMapRight})
                open->HideObject(name, fade);
            open->DisableCatcher(kUsePencil);
            open->EnableCatcher(kTakeElephant);
        }
        HideObject("CE-ExhibitionOrganizerEstate_map-patch_f", 0, 0);
        HideObject("CE-ExhibitionOrganizerEstate_map_f", 0, 0);
    }
    if (Flag(kElephantUsed)) {
        if (open) {
            open->DisableCatcher(kTakeElephant);
            open->Close();
        }
        DisableCatcher("CATCHER_MAP_CU");
        HideObject("CE-ExhibitionOrganizerEstate_elephant_f", 0, 0);
    }
}

// Every call starts from the trapped, silent state and then applies the trap, the talk and the key
// in that order. A later step overrides an earlier one.
void CE_ExhibitionOrganizerEstate::UpdateOrganizer(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kOrganizerCU);
    HideObject(kFreed, 0, 0);
    HideObject(kTrapUndone, 0, 0);
    DisableCatcher(kOrganizerCatcher);
    if (open) {
        open->DisableCatcher(kTakeKey);
        open->DisableCatcher(kIdleSpeak);
        open->HideObject(kZoomGive, 0);
        ShowTalking(false);
    }
    // While the trap is unsolved, the ticking loop is started with a 5 s fade-in on each call.
    if (IsTrapSolved()) {
        HideObject(kTrapped, 0, 0);
        ShowObject(kFreed, 0, 0);
        DisableCatcher(kTrapWay);
        EnableCatcher(kOrganizerCatcher);
        ShowObject(kTrapUndone, 0, 0);
    } else {
        LoopSfx("CE-ExhibitionOrganizerEstate/timer_clock_ticking_loop", kClockFadeIn);
    }
    if (Flag(kFirstSpeakFinished) && open) {
        open->ShowObject(kZoomGive, fade);
        open->DisableCatcher(kFirstTalk);
        open->EnableCatcher(kTakeKey);
    }
    // Example: with the talk finished and the key taken, the first block enables the key catcher
    // and this block disables it again, leaving only the idle speech catcher.
    if (Flag(kKeyTaked) && open) {
        open->HideObject(kZoomGive, fade);
        open->DisableCatcher(kTakeKey);
        open->EnableCatcher(kIdleSpeak);
    }
}

// The disk and its take catcher appear only after the turtles are used. The apple and the trade
// symbol become takeable only once the note is read.
void CE_ExhibitionOrganizerEstate::UpdateTable(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kTableCU);
    if (open) {
        for (const char *name : {kBoxOpen, kDiskCU, kTurtle1CU, kTurtle2CU})
            open->HideObject(name, fade);
        for (const char *name : {kTakeDisk, kTakeApple, kTakeTradeSymbol})
            open->DisableCatcher(name);
    }
    if (Flag(kNoteReaded)) {
        if (open) {
            open->DisableCatcher("CATCHER_TABLE_NOTE_CU");
            open->EnableCatcher(kTakeApple);
            open->EnableCatcher(kTakeTradeSymbol);
            open->HideObject("CE-ExhibitionOrganizerEstate-TableCU_paper_f", fade);
        }
        HideObject("CE-ExhibitionOrganizerEstate_paper_f", 0, 0);
    }
    if (Flag(kTurtlesUsed)) {
        if (open) {
            open->ShowObject(kBoxOpen, fade);
            open->ShowObject(kDiskCU, fade);
            open->DisableCatcher(kUseTurtles);
            open->EnableCatcher(kTakeDisk);
        }
        for (const char *name : {"CE-ExhibitionOrganizerEstate_box-closed_f",
                                 "CE-ExhibitionOrganizerEstate_no-green-turtle_f",
                                 "CE-ExhibitionOrganizerEstate_no-red-turtle_f"})
            HideObject(name, 0, 0);
        ShowObject("CE-ExhibitionOrganizerEstate_CE-SAFE-DISK_f", 0, 0);
    }
    if (Flag(kDiskTaked)) {
        if (open) {
            open->DisableCatcher(kTakeDisk);
            open->HideObject(kDiskCU, fade);
        }
        HideObject("CE-ExhibitionOrganizerEstate_CE-SAFE-DISK_f", 0, 0);
    }
    if (Flag(kAppleTaked)) {
        if (open) {
            open->DisableCatcher(kTakeApple);
            open->HideObject("CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-APPLE_o", fade);
        }
        HideObject("CE-ExhibitionOrganizerEstate_CE-GOLDEN-APPLE_f", 0, 0);
    }
    if (Flag(kTradeSymbolTaked)) {
        if (open) {
            open->DisableCatcher(kTakeTradeSymbol);
            open->HideObject("CE-ExhibitionOrganizerEstate-TableCU_CE-TRADE-SYMBOL_o", fade);
        }
        HideObject("CE-ExhibitionOrganizerEstate_CE-TRADE-SYMBOL_f", 0, 0);
    }
    // The table closes for good only when all three of the disk, the apple and the trade symbol
    // are taken.
    if (Flag(kAppleTaked) && Flag(kDiskTaked) && Flag(kTradeSymbolTaked)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_TABLE_CU");
    }
}

// With anything held, nothing is written. Otherwise the flag and task are written before the item
// is given, and the part is refreshed with kStepFade through the member pointer.
void CE_ExhibitionOrganizerEstate::Take(const wchar_t *item, const wchar_t *flag, int task,
                                        void (CE_ExhibitionOrganizerEstate::*update)(float)) {
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return;
    }
    SetFlag(flag);
    SetTaskDone(task);
    // The elephant figurine's part is counted before the bar shows it.
    CountItemPartTaken(item);
    GiveItem(item);
    (this->*update)(kStepFade);
}

// The held item must match item exactly. On success the item's sound plays, input is blocked, and
// the item is hidden from the cursor; UseUpHeldItem later consumes it.
bool CE_ExhibitionOrganizerEstate::StartUse(const wchar_t *item, const wchar_t *remark, const char *sound) {
    InventoryPanel *panel = GetInventoryPanel();
    // An item of parts counts only with all of them.
    if (HeldItem() != item || !panel->IsItemComplete(item)) {
        RemarkOrWrongItem(remark);
        return false;
    }
    PlaySfx(sound);
    SetMouseLayer(kBlockedLayer);
    panel->HideHeldItem(0);
    return true;
}

void CE_ExhibitionOrganizerEstate::UseUpHeldItem() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
}

// The first talk cues at 21 s and the idle speech at 3 s. At that cue OnCutSceneLineCue refreshes
// the organizer. Assigning mMonolog drops the reference to any earlier monologue.
void CE_ExhibitionOrganizerEstate::StartMonolog(int id) {
    const bool first = id == kFirstTalkMonolog;
    const std::vector<MonologLine> lines = {
        MonologLine(first ? L"TT_CE_EXHIBITIONORGANIZERESTATE_FIRST_TALK_TEXT"
                          : L"TT_CE_EXHIBITIONORGANIZERESTATE_IDLE_SPEAK_TEXT",
                    10000, first ? 21.0f : 3.0f, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, true, false, true, true, true));
}

// Does nothing unless the organizer close-up is the open one.
void CE_ExhibitionOrganizerEstate::ShowTalking(bool talking) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kOrganizerCU);
    if (!open)
        return;
    open->HideObject(talking ? kZoomIdle : kZoomTalk, 0);
    open->ShowObject(talking ? kZoomTalk : kZoomIdle, 0);
}

bool CE_ExhibitionOrganizerEstate::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CE_ExhibitionOrganizerEstate::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

bool CE_ExhibitionOrganizerEstate::IsTrapSolved() { return GetGameInt(kTrapState, kTrapNotStarted) == kTrapSolved; }

}  // namespace Vesk
