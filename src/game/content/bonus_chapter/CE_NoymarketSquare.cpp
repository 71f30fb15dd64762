/*
 * Runs the market square. Scene flags decide the state of the boy, the treasury door, the estate
 * window, the port gate, the sea monument and the colour pavers. One Update per part rebuilds the
 * room and its open close-up on entry, when a close-up opens, and after each step. Catcher clicks
 * are routed by name to one handler per zone; the handler checks the held item and UseHeldItem
 * consumes it and blocks input. A timer or a vertex animation then ends the step, which restores
 * the mouse layer and refreshes the part. The first entry shows a skippable film monologue and the
 * boy talks in another; mMonolog holds whichever runs, and mDoor holds the treasury door's
 * animation.
 */
#include "game/content/bonus_chapter/CE_NoymarketSquare.h"

#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kBoyCU[] = "CE-NoymarketSquare-BoyWithNewspaperCU";
const char kTreasuryCU[] = "CE-NoymarketSquare-Gateway-treasuryCU";
const char kWindowCU[] = "CE-NoymarketSquare-Window-estateCU";
const char kPortCU[] = "CE-NoymarketSquare-Passage-portCU";
const char kMonumentCU[] = "CE-NoymarketSquare-Passage-SeaMonumentCU";
const char kPaversCU[] = "CE-NoymarketSquare-ColorPaversCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kKey[] = L"CE-TREASURY-KEY";
const wchar_t kHacksaw[] = L"CE-HACKSAW";
const wchar_t kCobble[] = L"CE-COBBLE";
const wchar_t kPortSymbol[] = L"CE-PORT-SYMBOL";
const wchar_t kAnchorSymbol[] = L"CE-ANCHOR-SYMBOL";
const wchar_t kShipFigurine[] = L"CE-SHIP-FIGURINE";
const wchar_t kMotleyStone[] = L"CE-MOTLEY-STONE";
const wchar_t kMap[] = L"CE-EXHIBITION-MAP";
const wchar_t kRing[] = L"CE-GOLDEN-RING";
const wchar_t kTurtle[] = L"CE-GOLDEN-TURTLE";
const wchar_t kCup[] = L"CE-SMALL-CUP";

// Scene flags.
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kFirstTalk[] = L"Pm_isFirstTalkToBoy";
const wchar_t kMapTaken[] = L"Pm_isExhibitionMapTaken";
const wchar_t kBoyGone[] = L"Pm_isEnterSceneAfterBoyLogic";
const wchar_t kKeyAdded[] = L"Pm_isKeyAdded";
const wchar_t kDoorOpen[] = L"Pm_isTreasuryDoorOpen";
const wchar_t kSawAdded[] = L"Pm_isSawAdded";
const wchar_t kCobbleAdded[] = L"Pm_isCobbleAdded";
const wchar_t kPortSymbolAdded[] = L"Pm_isPortSymbolAdded";
const wchar_t kRingTaken[] = L"Pm_isGoldenRingTaken";
const wchar_t kAnchorAdded[] = L"Pm_isAnchorSymbolAdded";
const wchar_t kShipAdded[] = L"Pm_isShipFigurineAdded";
const wchar_t kPortSymbolTaken[] = L"Pm_isPortSymbolTaken";
const wchar_t kTurtleTaken[] = L"Pm_isGoldenTurtleTaken";
const wchar_t kCupTaken[] = L"Pm_isCupTaken";
const wchar_t kStonesAdded[] = L"Pm_isStonesAdded";

// A game-wide int; any non-zero value counts as the hidden-object scene being done.
const wchar_t kHoComplete[] = L"CE-NoymarketSquare-HO_complete_no_object_name";

// Objects of the square.
const char kMovie[] = "firstEnterNoymarket_MOVIE";
const char kBoyIdle[] = "NojmarketBoyIdle_VAO";
const char kBoyGive[] = "NojmarketBoyGive_VAO";
const char kDoorWay[] = "CATHCER_TELEPORT_DRESDEN_TREASURY";
const char kDoorKey[] = "CE-NoymarketSquare_key_f";
const char kEstateWay[] = "TELEPORT_EXHIBITION_ORGANIZER_ESTATE";
const char kPortWay[] = "TELEPORT_PORT";
const char kHoWay[] = "CATCHER_HO";

// Objects of the close-ups.
const char kBoyIdleCU[] = "NojmarketBoyIdleCU_VAO";
const char kBoyTalks[] = "NojmarketBoyTalks_VAO";
const char kBoyGiveCU[] = "NojmarketBoyGiveCU_VAO";
const char kTalk[] = "CATHCER_TALK";
const char kTakeMap[] = "CATHCER_TAKE_EXHIBITION_MAP";
const char kKeyIn[] = "CE-NoymarketSquare-Gateway-treasuryCU_CE-TREASURY-KEY_f";
const char kKeyTurned[] = "CE-NoymarketSquare-Gateway-treasuryCU_open-KEY_f";
const char kOpenDoors[] = "CE-NoymarketSquare-Gateway-treasuryCU_open-doors_f";
const char kGlass[] = "CE-NoymarketSquare-Window-estateCU_glass_f";
const char kBrokenGlass[] = "CE-NoymarketSquare-Window-estateCU_broken-glass_f";
const char kWindowPatch[] = "CE-NoymarketSquare-Window-estateCU_window-patch_f";
const char kSawVao[] = "NojmarketWindowSaw_VAO";
const char kStoneVao[] = "NojmarketWindowStone_VAO";
const char kGlassVao[] = "NojmarketWindowGlass_VAO";
const char kAddAnchor[] = "CATHCER_ADD_ANCHOR_SYMBOL";
const char kAddShip[] = "CATHCER_ADD_SHIP_FIGURINE";
const char kMonumentAnchor[] = "CE-NoymarketSquare-Passage-SeaMonumentCU_anchor_f";
const char kMonumentRose[] = "CE-NoymarketSquare-Passage-SeaMonumentCU_wind-rose_f";
const char kPortSymbolPickUp[] = "inv_CE-PORT-SYMBOL_o";
const char kTurtlePickUp[] = "inv_CE-GOLDEN-TURTLE_o";
const char kAddStones[] = "CATHCER_ADD_STONES";
const char kStonesVao[] = "ColorPaveletsStonesWork_VAO";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const wchar_t kTalkLine[] = L"BB_CE_NOYMARKET_SQUARE_BOY_CU_TALK";
const wchar_t kIdleLine[] = L"BB_CE_NOYMARKET_SQUARE_BOY_CU_IDLE";

// The journal notes for arrival and for the boy, and the task-list objective completed on first
// entry.
constexpr int kArrivalNote = 35, kBoyNote = 36;
constexpr int kArrivalObjective = 23;
constexpr int kDoorRenderLayer = 12;
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// The times at which the boy's monologue reaches its cue, where OnCutSceneLineCue turns him back
// to idle: 15.5 s for the talk and 3 s for the idle line.
constexpr float kTalkCue = 15.5f, kIdleCue = 3.0f;  // seconds
constexpr float kStepFade = 0.25f;
constexpr float kMovieEndFade = 0.5f;

// Both helpers look the object up by name and do nothing when it is absent.
void Clip(CloseUpLoaderBase *closeUp, const char *name, float x, float y, float width, float height) {
    if (BaseGameObj *obj = closeUp->FindObject(name))
        obj->SetClipRect(x, y, width, height);
}

void MouseOff(CloseUpLoaderBase *closeUp, const char *name) {
    if (BaseGameObj *obj = closeUp->FindObject(name))
        obj->SetMouseEnabled(false);
}

}  // namespace

CE_NoymarketSquare::CE_NoymarketSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// The film monologue starts only on the first entry; every later visit only rebuilds the parts
// from the flags.
void CE_NoymarketSquare::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    if (!Flag(kFirstEnter)) {
        // Written before the film plays, so that a visit left during it never shows it again.
        SetFlag(kFirstEnter);
        SetBaseObjectsHidden(true);
        TaskList::Complete(kArrivalObjective);
        StartMonolog(kFilmMonolog, L"", -1);
        JournalSystem::AddNote(kArrivalNote, this, false);
    }
    // kBoyGone is written on the first entry after the map was taken. Example: if the map is taken
    // during a visit, the boy stays there as idle; on the next Init this flag is set and UpdateBoy
    // hides him and disables his catcher.
    if (Flag(kMapTaken) && !Flag(kBoyGone))
        SetFlag(kBoyGone);
    // The door is rebuilt on every Init. If the doorway catcher is missing, mDoor stays null, and
    // every use of it checks for that.
    mDoor = GameObjRef<VaoDoors>();
    if (MotionCatcher *way = GetCatcher(kDoorWay))
        mDoor = GameObjRef<VaoDoors>(new VaoDoors(this, L"NojmarketDoorOpens", kDoorRenderLayer, way, nullptr));
    UpdateBoy();
    UpdateTreasuryDoor(0);
    UpdateWindow(0);
    UpdatePortGate();
    UpdateSeaMonument(0);
    UpdateColorPavers();
}

void CE_NoymarketSquare::OnTimer(int id) {
    switch (id) {
    // The door sequence: the key turns on the click, this timer fires 1 s later and swaps in the
    // open doors, and the next timer fires 0.5 s after that.
    case kKeyTurnedTimer:
        if (CloseUpLoaderBase *door = OpenCloseUpNamed(kTreasuryCU)) {
            door->HideObject(kKeyTurned, kStepFade);
            door->ShowObject(kOpenDoors, kStepFade);
        }
        SetTimer(kDoorOpenTimer, 0.5f);
        break;
    // Input comes back and the door animation opens; UpdateTreasuryDoor then enables the doorway,
    // because kDoorOpen was already written on the click.
    case kDoorOpenTimer:
        SetMouseLayer(0);
        if (VaoDoors *door = mDoor.Get())
            door->OpenAfter(0);
        UpdateTreasuryDoor(0);
        break;
    // The port gate: the symbol fades, and 0.5 s later the gate's refresh opens the way to the
    // port.
    case kGateSymbolTimer:
        if (CloseUpLoaderBase *gate = OpenCloseUpNamed(kPortCU))
            gate->HideObject("CE-NoymarketSquare-Passage-portCU_CE-PORT-SYMBOL_f", kStepFade);
        SetTimer(kGateOpenTimer, 0.5f);
        break;
    case kGateOpenTimer:
        SetMouseLayer(0);
        UpdatePortGate();
        break;
    // Input comes back after the fade the refresh uses.
    case kMonumentTimer:
        SetMouseLayerDelayed(0, kStepFade);
        UpdateSeaMonument(kStepFade);
        break;
    // The pavers: if the stones' animation cannot play, the step ends at once.
    case kStonesTimer:
        if (!PlayCloseUpVao(kPaversCU, kStonesVao))
            OnStonesSet();
        break;
    default:
        break;
    }
}

// The glass animation's clip and the turned-off mouse on the light objects are applied every time
// the close-up opens, before the refresh.
void CE_NoymarketSquare::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kBoyCU) {
        UpdateBoy();
    } else if (closeUp == kTreasuryCU) {
        UpdateTreasuryDoor(0);
    } else if (closeUp == kWindowCU) {
        if (CloseUpLoaderBase *window = OpenCloseUpNamed(kWindowCU))
            Clip(window, kGlassVao, 968, 345, 290, 295);
        UpdateWindow(0);
    } else if (closeUp == kPortCU) {
        UpdatePortGate();
    } else if (closeUp == kMonumentCU) {
        if (CloseUpLoaderBase *monument = OpenCloseUpNamed(kMonumentCU))
            MouseOff(monument, "CE-NoymarketSquare-Passage-SeaMonumentCU_light_lm2");
        UpdateSeaMonument(0);
    } else if (closeUp == kPaversCU) {
        if (CloseUpLoaderBase *pavers = OpenCloseUpNamed(kPaversCU)) {
            MouseOff(pavers, "CE-NoymarketSquare-ColorPaversCU_light_lm2");
            Clip(pavers, kStonesVao, 761, 444, 384, 338);
        }
        UpdateColorPavers();
    }
}

// Taking the ring enables the monument's add catchers. The port symbol and the turtle count toward
// closing the monument. The cup enables adding the stones.
void CE_NoymarketSquare::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item == kRing) {
        SetTaskDone(387);
        SetFlag(kRingTaken);
        UpdateSeaMonument(0);
    } else if (item == kPortSymbol) {
        SetTaskDone(391);
        SetFlag(kPortSymbolTaken);
        UpdateSeaMonument(0);
    } else if (item == kTurtle) {
        SetTaskDone(389);
        SetFlag(kTurtleTaken);
        UpdateSeaMonument(0);
    } else if (item == kCup) {
        SetTaskDone(392);
        SetFlag(kCupTaken);
        UpdateColorPavers();
    }
}

void CE_NoymarketSquare::OnItemPickUp(PickUpObject *, std::wstring item) {
    // The parts are written down before the bar shows them.
    if (item == kRing)
        CountItemPartTaken(kRing);
    else if (item == kTurtle)
        RecordItemPartTaken(kTurtle, L"RED");
}

// The held item is read once and passed to the zone's handler. The ok argument is unused.
void CE_NoymarketSquare::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kTalk)
        OnTalkClick(held);
    else if (name == kTakeMap)
        OnTakeMapClick(held);
    else if (name == "CATHCER_ADD_KEY")
        OnKeyClick(held);
    else if (name == "CATHCER_ADD_SAW_STONE")
        OnWindowClick(held);
    else if (name == "CATHCER_ADD_PORT_SYMBOL")
        OnPortSymbolClick(held);
    else if (name == kAddAnchor)
        OnMonumentClick(held, kAnchorSymbol, kAnchorAdded, 388, kMonumentAnchor,
                        L"BB_CE_NOYMARKET_SQUARE_MONUMENT_CU_ADD_ANCHOR_SYMBOL");
    else if (name == kAddShip)
        OnMonumentClick(held, kShipFigurine, kShipAdded, 390, kMonumentRose,
                        L"BB_CE_NOYMARKET_SQUARE_MONUMENT_CU_ADD_SHIP_FIGURINE");
    else if (name == kAddStones)
        OnStonesClick(held);
}

// A null animation is ignored. Names other than the four step animations change nothing.
void CE_NoymarketSquare::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    const std::string name = anim->GetName();
    if (name == kSawVao)
        OnGrilleSawn();
    else if (name == kStoneVao)
        OnStoneThrown();
    else if (name == kGlassVao)
        OnGlassBroken();
    else if (name == kStonesVao)
        OnStonesSet();
}

void CE_NoymarketSquare::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// Only the film monologue starts the film. If the movie is missing, the monologue is ended through
// OnMovieEnd.
void CE_NoymarketSquare::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id != kFilmMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/firstEnterNoymarket.ogg", false);
    if (GetMovie(kMovie)) {
        ShowCutSceneMovie(kMovie, 0);
        return;
    }
    // The lookup has reported the missing film; its monologue must not wait for an end that never comes.
    KitLog::write("%s: the movie \"%s\" cannot play; its cut scene ends at once", GetSceneName().c_str(), kMovie);
    OnMovieEnd(nullptr);
}

// When the film closes, the objects hidden in Init reappear and the looping town ambience replaces
// the film's one-shot track. When the boy's talk closes, he goes back to idle and his voice stops.
void CE_NoymarketSquare::OnCutSceneClosing(int id) {
    if (id == kFilmMonolog) {
        EndCutSceneMovie(kMovie, kMovieEndFade);
        SetBaseObjectsHidden(false);
        PlayAmbience(kAmbience, true);
    } else if (id == kBoyMonolog) {
        BoyTalks(false);
        UpdateBoy();
        StopVoice();
    }
}

// The reference is dropped for any cut scene. Only the film's end re-adds the arrival note and
// shows the first-entry message.
void CE_NoymarketSquare::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id != kFilmMonolog)
        return;
    JournalSystem::ReAddNote(kArrivalNote, this, true);
    HoMsg::ShowMessage(L"BB_CE_NOYMARKET_SQUARE_FIRST_ENTER", 0);
}

// Only the first talk's line re-adds the boy's note; the idle line does not.
void CE_NoymarketSquare::OnCutSceneLineEnd(int id, int) {
    if (id == kBoyMonolog && CurrentLineKey() == kTalkLine)
        JournalSystem::ReAddNote(kBoyNote, this, true);
}

void CE_NoymarketSquare::OnCutSceneLineCue(int id, int) {
    // He stops talking while his words stay on the panel.
    if (id == kBoyMonolog)
        BoyTalks(false);
}

// The voice is chosen by the key of the line that starts, so the talk and the idle line each get
// their own recording.
void CE_NoymarketSquare::OnCutSceneFirstLine(int id) {
    if (id != kBoyMonolog)
        return;
    BoyTalks(true);
    PlayVoice(CurrentLineKey() == kTalkLine ? L"Res/Sounds/voices/boy_1.ogg" : L"Res/Sounds/voices/boy_2.ogg");
}

// The giving pictures and the map catcher start hidden and disabled. The first talk shows them
// until the map is taken, after which the idle picture and the talk catcher return. Once kBoyGone
// is set, he leaves the square.
void CE_NoymarketSquare::UpdateBoy() {
    CloseUpLoaderBase *boy = OpenCloseUpNamed(kBoyCU);
    HideObject(kBoyGive, 0, 0);
    if (boy) {
        boy->HideObject(kBoyTalks, 0);
        boy->HideObject(kBoyGiveCU, 0);
        boy->DisableCatcher(kTakeMap);
    }
    if (Flag(kFirstTalk) && !Flag(kMapTaken)) {
        if (boy) {
            boy->HideObject(kBoyIdleCU, 0);
            boy->ShowObject(kBoyGiveCU, 0);
            boy->EnableCatcher(kTakeMap);
            boy->DisableCatcher(kTalk);
        }
        ShowObject(kBoyGive, 0, 0);
        HideObject(kBoyIdle, 0, 0);
    }
    if (Flag(kMapTaken)) {
        if (boy) {
            boy->ShowObject(kBoyIdleCU, 0);
            boy->HideObject(kBoyGiveCU, 0);
            boy->DisableCatcher(kTakeMap);
            boy->EnableCatcher(kTalk);
        }
        HideObject(kBoyGive, 0, 0);
        ShowObject(kBoyIdle, 0, 0);
    }
    if (Flag(kBoyGone)) {
        HideObject(kBoyIdle, 0, 0);
        DisableCatcher("CATCHER_CU_BOY");
    }
}

// The doorway, the key and the close-up's door pictures are reset first. The key shows once it is
// inserted; once the door is open, the close-up is closed for good, the doorway is enabled and the
// key hides again.
void CE_NoymarketSquare::UpdateTreasuryDoor(float fade) {
    CloseUpLoaderBase *door = OpenCloseUpNamed(kTreasuryCU);
    DisableCatcher(kDoorWay);
    HideObject(kDoorKey, 0, 0);
    if (door) {
        door->HideObject(kOpenDoors, 0);
        door->HideObject(kKeyTurned, 0);
        door->HideObject(kKeyIn, 0);
    }
    if (Flag(kKeyAdded)) {
        if (door)
            door->ShowObject(kKeyIn, fade);
        ShowObject(kDoorKey, 0, 0);
    }
    if (Flag(kDoorOpen)) {
        if (door)
            door->Close();
        DisableCatcher("CATCHER_CU_TREASURY");
        EnableCatcher(kDoorWay);
        // The door swings open while the mouse is over the doorway.
        if (VaoDoors *doors = mDoor.Get())
            doors->SetHotAreaEnabled(true);
        HideObject(kDoorKey, 0, 0);
    }
}

// The way to the estate is enabled only after the cobble breaks the glass. The saw alone removes
// only the grille.
void CE_NoymarketSquare::UpdateWindow(float fade) {
    CloseUpLoaderBase *window = OpenCloseUpNamed(kWindowCU);
    if (window)
        window->HideObject(kBrokenGlass, 0);
    DisableCatcher(kEstateWay);
    HideObject("CE-NoymarketSquare_broken-glass_f", 0, 0);
    if (window)
        window->HideObject(kWindowPatch, 0);
    if (Flag(kSawAdded)) {
        if (window)
            window->HideObject("CE-NoymarketSquare-Window-estateCU_grille2_f", fade);
        HideObject("CE-NoymarketSquare_gate-part_f", 0, 0);
    }
    if (Flag(kCobbleAdded)) {
        if (window)
            window->Close();
        DisableCatcher("CATCHER_CU_WINDOW");
        EnableCatcher(kEstateWay);
        ShowObject("CE-NoymarketSquare_broken-glass_f", 0, 0);
    }
}

// With the symbol in place, the gate close-up closes for good, the fence goes and the way to the
// port opens.
void CE_NoymarketSquare::UpdatePortGate() {
    DisableCatcher(kPortWay);
    if (!Flag(kPortSymbolAdded))
        return;
    if (CloseUpLoaderBase *gate = OpenCloseUpNamed(kPortCU))
        gate->Close();
    DisableCatcher("CATCHER_CU_PORT");
    EnableCatcher(kPortWay);
    HideObject("CE-NoymarketSquare_fence_f", 0, 0);
}

// Taking the ring enables both add catchers. Each piece added disables its own catcher, shows its
// picture and cover, and shows its pick-up until that item is taken. Taking both the port symbol
// and the turtle closes the monument.
void CE_NoymarketSquare::UpdateSeaMonument(float fade) {
    CloseUpLoaderBase *monument = OpenCloseUpNamed(kMonumentCU);
    if (monument) {
        monument->HideObject(kMonumentRose, 0);
        monument->HideObject(kMonumentAnchor, 0);
        monument->DisableCatcher(kAddAnchor);
        monument->DisableCatcher(kAddShip);
    }
    for (const char *name :
         {"CE-NoymarketSquare_coat-of-arms_f", "CE-NoymarketSquare_turtle_f", "CE-NoymarketSquare_open-right_f",
          "CE-NoymarketSquare_open-left_f", "CE-NoymarketSquare_anchor_f", "CE-NoymarketSquare_rose-wind_f"})
        HideObject(name, 0, 0);
    if (Flag(kRingTaken)) {
        if (monument) {
            monument->EnableCatcher(kAddAnchor);
            monument->EnableCatcher(kAddShip);
        }
        HideObject("CE-NoymarketSquare_ring_f", 0, 0);
    }
    const char kAnchorCover[] = "CE-NoymarketSquare-Passage-SeaMonumentCU_avchor-cover_f";
    if (Flag(kAnchorAdded)) {
        if (monument) {
            monument->DisableCatcher(kAddAnchor);
            monument->ShowObject(kMonumentAnchor, 0);
            monument->ShowObject(kAnchorCover, fade);
            if (!Flag(kPortSymbolTaken))
                monument->ShowObject(kPortSymbolPickUp, fade);
        }
        ShowObject("CE-NoymarketSquare_open-right_f", 0, 0);
        ShowObject("CE-NoymarketSquare_coat-of-arms_f", 0, 0);
        ShowObject("CE-NoymarketSquare_anchor_f", 0, 0);
    } else if (monument) {
        monument->HideObject(kAnchorCover, 0);
        monument->HideObject(kPortSymbolPickUp, 0);
    }
    const char kRoseCover[] = "CE-NoymarketSquare-Passage-SeaMonumentCU_wind-rose-cover_f";
    if (Flag(kShipAdded)) {
        if (monument) {
            monument->DisableCatcher(kAddShip);
            monument->ShowObject(kMonumentRose, 0);
            monument->ShowObject(kRoseCover, fade);
            if (!Flag(kTurtleTaken))
                monument->ShowObject(kTurtlePickUp, fade);
        }
        ShowObject("CE-NoymarketSquare_open-left_f", 0, 0);
        ShowObject("CE-NoymarketSquare_turtle_f", 0, 0);
        ShowObject("CE-NoymarketSquare_rose-wind_f", 0, 0);
    } else if (monument) {
        monument->HideObject(kRoseCover, 0);
        monument->HideObject(kTurtlePickUp, 0);
    }
    if (Flag(kPortSymbolTaken))
        HideObject("CE-NoymarketSquare_coat-of-arms_f", 0, 0);
    if (Flag(kTurtleTaken))
        HideObject("CE-NoymarketSquare_turtle_f", 0, 0);
    if (Flag(kPortSymbolTaken) && Flag(kTurtleTaken)) {
        if (monument)
            monument->Close();
        DisableCatcher("CATCHER_CU_SEAMONUMENT");
    }
}

// Taking the cup enables adding the stones. The stones open the hidden-object way. Once the
// hidden-object int is non-zero, the way is disabled again and the task is marked on each refresh.
void CE_NoymarketSquare::UpdateColorPavers() {
    CloseUpLoaderBase *pavers = OpenCloseUpNamed(kPaversCU);
    if (pavers)
        pavers->DisableCatcher(kAddStones);
    DisableCatcher(kHoWay);
    if (Flag(kCupTaken)) {
        if (pavers)
            pavers->EnableCatcher(kAddStones);
        HideObject("CE-NoymarketSquare_goblet_f", 0, 0);
    }
    if (Flag(kStonesAdded)) {
        if (pavers)
            pavers->Close();
        EnableCatcher(kHoWay);
        DisableCatcher("CATCHER_CU_COLOR_PAVERS");
        for (const char *name :
             {"CE-NoymarketSquare_no-stone_f", "CE-NoymarketSquare_no-stone-2_f", "CE-NoymarketSquare_patch-ho_f"})
            HideObject(name, 0, 0);
    }
    if (GetGameInt(kHoComplete, 0) != 0) {
        DisableCatcher(kHoWay);
        SetTaskDone(394);
    }
}

// Clicks with anything held are ignored. The first talk writes its flag before the monologue
// starts, so every later click gets the idle line.
void CE_NoymarketSquare::OnTalkClick(const std::wstring &held) {
    if (held != kNothing)
        return;
    if (!Flag(kFirstTalk)) {
        SetFlag(kFirstTalk);
        StartMonolog(kBoyMonolog, kTalkLine, kTalkCue);
        JournalSystem::AddNote(kBoyNote, this, false);
    } else {
        StartMonolog(kBoyMonolog, kIdleLine, kIdleCue);
    }
}

// Only reachable while the take catcher is enabled, which is between the first talk and the map
// being taken.
void CE_NoymarketSquare::OnTakeMapClick(const std::wstring &held) {
    if (held != kNothing)
        return;
    SetTaskDone(381);
    GiveItem(kMap);
    SetFlag(kMapTaken);
    UpdateBoy();
}

// The first click with the key inserts it. A later click with an empty hand turns it, once only;
// after kDoorOpen is set, further clicks do nothing.
void CE_NoymarketSquare::OnKeyClick(const std::wstring &held) {
    if (!Flag(kKeyAdded)) {
        if (held != kKey) {
            RemarkOrWrongItem(L"BB_CE_NOYMARKET_SQUARE_TREASURY_DOOR_CU_ADD_KEY");
            return;
        }
        UseHeldItem("CE-NoymarketSquare/insert_key", 382, kKeyAdded);
        SetMouseLayerDelayed(0, kStepFade);
        UpdateTreasuryDoor(kStepFade);
        return;
    }
    if (held != kNothing || Flag(kDoorOpen))
        return;
    SetTaskDone(383);
    SetFlag(kDoorOpen);
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kTreasuryCU)) {
        door->HideObject(kKeyIn, kStepFade);
        door->ShowObject(kKeyTurned, kStepFade);
        for (const char *latch :
             {"CE-NoymarketSquare-Gateway-treasuryCU_latch1_f", "CE-NoymarketSquare-Gateway-treasuryCU_latch2_f",
              "CE-NoymarketSquare-Gateway-treasuryCU_latch3_f"})
            door->HideObject(latch, kStepFade);
    }
    SetTimer(kKeyTurnedTimer, 1.0f);
    PlaySfx("CE-NoymarketSquare/turn_key");
}

// The saw comes first and then the cobble. With an empty hand after sawing, the dull click sounds
// and the cobble remark follows, because nothing held is not the cobble.
void CE_NoymarketSquare::OnWindowClick(const std::wstring &held) {
    if (!Flag(kSawAdded)) {
        if (held != kHacksaw) {
            RemarkOrWrongItem(L"BB_CE_NOYMARKET_SQUARE_WINDOW_CU_ADD_SAW");
            return;
        }
        UseHeldItem("CE-NoymarketSquare/saw_metal", 384, kSawAdded);
        if (!PlayCloseUpVao(kWindowCU, kSawVao))
            OnGrilleSawn();
        return;
    }
    if (held == kNothing)
        PlaySfx("CE-NoymarketSquare/window_dull_click");
    if (held != kCobble) {
        RemarkOrWrongItem(L"BB_CE_NOYMARKET_SQUARE_WINDOW_CU_ADD_COBBLE");
        return;
    }
    UseHeldItem("CE-NoymarketSquare/break_glass", 385, kCobbleAdded);
    if (!PlayCloseUpVao(kWindowCU, kStoneVao))
        OnStoneThrown();
}

void CE_NoymarketSquare::OnPortSymbolClick(const std::wstring &held) {
    if (held != kPortSymbol) {
        RemarkOrWrongItem(L"BB_CE_NOYMARKET_SQUARE_PORT_GATES_CU_ADD_PORT_SYMBOL");
        return;
    }
    UseHeldItem("CE-NoymarketSquare/insert_in_gate", 386, kPortSymbolAdded);
    if (CloseUpLoaderBase *gate = OpenCloseUpNamed(kPortCU))
        gate->HideObject("CE-NoymarketSquare-Passage-portCU_Passage-port_f", kStepFade);
    SetTimer(kGateSymbolTimer, 0.5f);
}

// The anchor and the ship share this handler and differ only in item, flag, task, picture and
// remark.
void CE_NoymarketSquare::OnMonumentClick(const std::wstring &held, const wchar_t *item, const wchar_t *flag, int task,
                                         const char *picture, const wchar_t *remark) {
    if (held != item) {
        RemarkOrWrongItem(remark);
        return;
    }
    UseHeldItem("CE-NoymarketSquare/insert_in_statue", task, flag);
    if (CloseUpLoaderBase *monument = OpenCloseUpNamed(kMonumentCU))
        monument->ShowObject(picture, kStepFade);
    SetTimer(kMonumentTimer, 0.5f);
}

void CE_NoymarketSquare::OnStonesClick(const std::wstring &held) {
    // The stone counts only with both its parts.
    if (held != kMotleyStone || !GetInventoryPanel()->IsItemComplete(kMotleyStone)) {
        RemarkOrWrongItem(L"BB_CE_NOYMARKET_SQUARE_COLOR_PAVERS_CU_ADD_STONES");
        return;
    }
    UseHeldItem("CE-NoymarketSquare/isnert_jewel_in_stone", 393, kStonesAdded);
    if (CloseUpLoaderBase *pavers = OpenCloseUpNamed(kPaversCU))
        pavers->HideObject("CE-NoymarketSquare-ColorPaversCU_zaplatka-purple-stone_f", kStepFade);
    SetTimer(kStonesTimer, 0.5f);
}

// This plays the sound, writes the task and the flag, removes the held item from the bar and
// blocks input until the step's end lowers the layer.
void CE_NoymarketSquare::UseHeldItem(const char *sound, int task, const wchar_t *flag) {
    PlaySfx(sound);
    SetTaskDone(task);
    SetFlag(flag);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
}

// Input comes back after the same fade the window's refresh uses.
void CE_NoymarketSquare::OnGrilleSawn() {
    SetMouseLayerDelayed(0, kStepFade);
    UpdateWindow(kStepFade);
}

// The patch shows whether or not the glass animation plays. If the close-up is closed or the
// animation cannot play, the step ends at once.
void CE_NoymarketSquare::OnStoneThrown() {
    if (CloseUpLoaderBase *window = OpenCloseUpNamed(kWindowCU)) {
        window->HideObject(kGlass, 0);
        window->ShowObject(kBrokenGlass, 0);
        const bool playing = PlayCloseUpVao(kWindowCU, kGlassVao);
        window->ShowObject(kWindowPatch, 0);
        if (playing)
            return;
    }
    OnGlassBroken();
}

void CE_NoymarketSquare::OnGlassBroken() {
    SetMouseLayer(0);
    UpdateWindow(0);
}

void CE_NoymarketSquare::OnStonesSet() {
    SetMouseLayer(0);
    UpdateColorPavers();
}

// One line per monologue, with the cue passed in. Only the film allows skipping, and only the
// boy's talk uses the text panel. Assigning mMonolog drops any earlier monologue.
void CE_NoymarketSquare::StartMonolog(int id, const wchar_t *line, float cue) {
    const std::vector<MonologLine> lines = {MonologLine(line, 1000, cue, true, -1)};
    // The film runs between the cinematic bars and may be skipped; the boy talks on the bottom text panel.
    const bool panel = id == kBoyMonolog;
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, panel, true);
    if (id == kFilmMonolog)
        monolog->AllowSkip();
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

// Does nothing unless the boy's close-up is the open one.
void CE_NoymarketSquare::BoyTalks(bool talking) {
    CloseUpLoaderBase *boy = OpenCloseUpNamed(kBoyCU);
    if (!boy)
        return;
    boy->HideObject(talking ? kBoyIdleCU : kBoyTalks, 0);
    boy->ShowObject(talking ? kBoyTalks : kBoyIdleCU, 0);
}

// Empty when no monologue runs, so a comparison with kTalkLine is then false.
std::wstring CE_NoymarketSquare::CurrentLineKey() const {
    const CutSceneMonolog *monolog = mMonolog.Get();
    return monolog ? monolog->GetCurrentLineKey() : std::wstring();
}

bool CE_NoymarketSquare::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CE_NoymarketSquare::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
