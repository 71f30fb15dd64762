/*
 * Runs the arena scene. Init plays the looping town ambience; on the first visit it starts the
 * film monologue, and on later visits it writes the second-enter flag. It then rebuilds the
 * emblem, cart and agent from the scene flags. Clicks, taken items and opened close-ups write
 * flags and rerun the matching Update. Both monologues share mMonolog, which is cleared when
 * either ends. Callbacks keyed by monologue id switch movie and ambience for the film, and the
 * talking animation and voice for the agent.
 */
#include "game/content/chapter3/CH3_Coliseum.h"

#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/ObjMouseListener.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kEmblemCU[] = "CH3-Coliseum-MarcLiviyCU";
const char kCartCU[] = "CH3-Coliseum-cart";
const char kAgentCU[] = "CH3-Coliseum-PublicAgentCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kEmblem[] = L"CH3-NOBLE-EMBLEM";
const wchar_t kHorsemanSymbol[] = L"CH3-HORSEMAN-SYMBOL";
const wchar_t kCrystal[] = L"CH3-NECKLASE-CRYSTALL";

// Scene flags.
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kSecondEnter[] = L"Pm_isSecondEnterScene";
const wchar_t kFirstTalk[] = L"Pm_isFirstTalkToAgent";
const wchar_t kEmblemTaken[] = L"Pm_isNobleEmblemTaken";
const wchar_t kSymbolAdded[] = L"Pm_isHorsemanSymbolAdded";
const wchar_t kCrystalTaken[] = L"Pm_isNecklaseCrystallTaken";

// Objects.
const char kMovie[] = "firstEnterColiseum_MOVIE";
const char kAgent[] = "ColiseumPublicAgent_VAO";
const char kAgentIdle[] = "ColiseumAgentCuIdle_VAO";
const char kAgentTalks[] = "ColiseumAgentCuTalks_VAO";
const char kCartSymbol[] = "CH3-Coliseum-cart_symbol_f";
const char kCartCover[] = "CH3-Coliseum-cart_closed-diamond_f";
const char kAddSymbol[] = "CATHCER_ADD_HORSEMAN_SYMBOL";
const char kTakeCrystal[] = "CATHCER_TAKE_NECKLASE_CRYSTALL";
const char kAgentZone[] = "CATCHER_CU_PUBLIC_AGENT";
const char kFirstTalkZone[] = "CATHCER_FIRST_TALK_TO_PUBLIC_AGENT";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const wchar_t kTalkLine[] = L"BB_CH3_COLISEUM_PUBLIC_AGENT_CU_TALK";
const wchar_t kIdleLine[] = L"BB_CH3_COLISEUM_PUBLIC_AGENT_CU_IDLE";

constexpr int kVictimNote = 30, kPlansNote = 31;
constexpr int kTalkObjective = 19;
// Mouse layer set while the cart's symbol and cover animate; kInputTimer puts it back to 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// Passed as the line's cue. When the cue callback comes, OnCutSceneLineCue turns the agent back to
// his idle animation while the text stays up.
constexpr float kTalkCue = 8, kIdleCue = 3;  // seconds
constexpr float kCartFade = 0.25f;
constexpr float kCoverDelay = 1;
constexpr float kMovieEndFade = 0.5f;

}  // namespace

CH3_Coliseum::CH3_Coliseum(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CH3_Coliseum::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    if (!Flag(kFirstEnter)) {
        // Written before the film plays, so that a visit left during it never shows it again.
        SetFlag(kFirstEnter);
        SetBaseObjectsHidden(true);
        JournalSystem::AddNote(kVictimNote, this, false);
        StartMonolog(kFilmMonolog, L"", -1);
    } else {
        // Written only on visits after the first, so a talk held on visit 1 is followed by his
        // absence from visit 2 on. If the first talk happens on a later visit, this flag is
        // already set, and the UpdatePublicAgent run when that talk closes hides him at once.
        SetFlag(kSecondEnter);
    }
    // Runs after the flags above are written, so this visit's second-enter flag already counts for
    // the agent.
    UpdateMarcLiviy();
    UpdateCart();
    UpdatePublicAgent();
}

// Two-step chain after the symbol goes in. kCoverTimer fires 1 s later and fades the cover out
// over 0.25 s. kInputTimer follows 0.25 s after that, restores input and reruns UpdateCart.
// Because kSymbolAdded is set by then, UpdateCart swaps the cart's catchers.
void CH3_Coliseum::OnTimer(int id) {
    if (id == kCoverTimer) {
        if (CloseUpLoaderBase *cart = OpenCloseUpNamed(kCartCU))
            cart->HideObject(kCartCover, kCartFade);
        SetTimer(kInputTimer, kCartFade);
    } else if (id == kInputTimer) {
        SetMouseLayer(0);
        UpdateCart();
    }
}

void CH3_Coliseum::OnCatcherClick(const std::string &name, bool) {
    // Only a press with an empty hand on the first-talk zone is forwarded; every other scene zone
    // is ignored here.
    if (name != kFirstTalkZone || !IsHandEmpty())
        return;
    // The agent's own zone lies under this one: the press is handed on to it, as if the player had made it there.
    MotionCatcher *agent = GetCatcher(kAgentZone);
    if (agent && agent->GetMouseListener())
        agent->GetMouseListener()->MouseDown(agent, 0, 0, 0, 1);
}

void CH3_Coliseum::OnCloseUpCatcherClick(const std::string &name, bool) {
    // The held item is read once and handed to the handler, so every branch compares the same
    // value.
    const std::wstring held = HeldItem();
    if (name == kAddSymbol)
        OnAddHorsemanSymbol(held);
    else if (name == kTakeCrystal)
        OnTakeCrystal(held);
    else if (name == "CATHCER_AGENT_CLICK" && held == kNothing)
        StartMonolog(kAgentMonolog, kIdleLine, kIdleCue);
}

void CH3_Coliseum::OnItemTaken(PickUpObject *, std::wstring item) {
    // Only the noble emblem matters here. UpdateMarcLiviy then closes its close-up if open and
    // removes the wall emblem from the scene.
    if (item != kEmblem)
        return;
    SetTaskDone(306);
    SetFlag(kEmblemTaken);
    UpdateMarcLiviy();
}

// The Update methods touch a close-up only while it is open, so each close-up is brought in line
// with the flags as it opens.
void CH3_Coliseum::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kEmblemCU) {
        UpdateMarcLiviy();
    } else if (closeUp == kCartCU) {
        UpdateCart();
    } else if (closeUp == kAgentCU) {
        // Runs before kFirstTalk is written, so the first-talk zone stays enabled until the talk
        // closes and OnCutSceneClosing reruns this.
        UpdatePublicAgent();
        if (Flag(kFirstTalk))
            return;
        SetTaskDone(305);
        SetFlag(kFirstTalk);
        TaskList::Complete(kTalkObjective);
        StartMonolog(kAgentMonolog, kTalkLine, kTalkCue);
        JournalSystem::AddNote(kPlansNote, this, false);
    }
}

void CH3_Coliseum::OnMovieEnd(MovieObj *) {
    // Only the monologue still held is finished; once the film has ended, mMonolog is empty and a
    // late movie end does nothing.
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CH3_Coliseum::OnCutSceneFirstLine(int id) {
    if (id == kFilmMonolog) {
        PlayAmbience(L"Res/Sounds/Music/ambients_video/Max_livy_Post_960.ogg", false);
        // Without its movie (the lookup reports it) the film ends at once.
        if (GetMovie(kMovie))
            ShowCutSceneMovie(kMovie, 0);
        else
            OnMovieEnd(nullptr);
    } else if (id == kAgentMonolog) {
        AgentTalks(true);
        // The voice follows the line key: the talk line plays public_agent_4, and the idle line,
        // or an empty key, plays public_agent_5.
        PlayVoice(CurrentLineKey() == kTalkLine ? L"Res/Sounds/voices/public_agent_4.ogg"
                                                : L"Res/Sounds/voices/public_agent_5.ogg");
    }
}

void CH3_Coliseum::OnCutSceneClosing(int id) {
    // Undoes the film's first-line setup: the looping ambience returns, the movie fades out over
    // 0.5 s and the base objects reappear.
    if (id == kFilmMonolog) {
        PlayAmbience(kAmbience, true);
        EndCutSceneMovie(kMovie, kMovieEndFade);
        SetBaseObjectsHidden(false);
    } else if (id == kAgentMonolog) {
        AgentTalks(false);
        // May hide the agent for good; see the second-enter note in Init.
        UpdatePublicAgent();
        StopVoice();
    }
}

void CH3_Coliseum::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // Cleared after the base handler, so CurrentLineKey returns empty and GetMonolog returns null
    // until a new monologue starts.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id != kFilmMonolog)
        return;
    HoMsg::ShowMessage(L"BB_CH3_COLISEUM_CART_AFTER_ENTER_MOVIE", 0);
    JournalSystem::ReAddNote(kVictimNote, this, true);
}

void CH3_Coliseum::OnCutSceneLineEnd(int id, int) {
    // Only the talk line re-adds the plans note; the idle line leaves the journal alone.
    if (id == kAgentMonolog && CurrentLineKey() == kTalkLine)
        JournalSystem::ReAddNote(kPlansNote, this, true);
}

void CH3_Coliseum::OnCutSceneLineCue(int id, int) {
    // He stops talking while his words stay on the panel.
    if (id == kAgentMonolog)
        AgentTalks(false);
}

void CH3_Coliseum::UpdateMarcLiviy() {
    // Nothing changes until the emblem is taken; after that the close-up is closed if open, and
    // the catcher and wall emblem are gone.
    if (!Flag(kEmblemTaken))
        return;
    if (CloseUpLoaderBase *emblem = OpenCloseUpNamed(kEmblemCU))
        emblem->Close();
    DisableCatcher("CATCHER_CU_MARC_LIVIY");
    HideObject("CH3-Coliseum_noble-emblem_f", 0, 0);
}

// Starts from the locked look, then layers each flag on top. Example: symbol added, crystal not
// taken. In the scene, latch-2 and the symbol show and latch-1 hides. In the open close-up, the
// symbol shows, the cover hides, take-crystal is enabled and add-symbol is disabled. Once the
// crystal is taken, the close-up closes and the cart catcher and emerald go.
void CH3_Coliseum::UpdateCart() {
    CloseUpLoaderBase *cart = OpenCloseUpNamed(kCartCU);
    if (cart) {
        cart->HideObject(kCartSymbol, 0);
        cart->DisableCatcher(kTakeCrystal);
    }
    HideObject("CH3-Coliseum_latch-2_f", 0, 0);
    HideObject("CH3-Coliseum_symbol_f", 0, 0);
    if (Flag(kSymbolAdded)) {
        if (cart) {
            cart->EnableCatcher(kTakeCrystal);
            cart->DisableCatcher(kAddSymbol);
        }
        ShowObject("CH3-Coliseum_latch-2_f", 0, 0);
        HideObject("CH3-Coliseum_latch-1_f", 0, 0);
        if (cart) {
            cart->ShowObject(kCartSymbol, 0);
            cart->HideObject(kCartCover, 0);
        }
        ShowObject("CH3-Coliseum_symbol_f", 0, 0);
    }
    if (!Flag(kCrystalTaken))
        return;
    if (cart)
        cart->Close();
    DisableCatcher("CATCHER_CU_COLISEUM_CART");
    HideObject("CH3-Coliseum_emerald_f", 0, 0);
}

void CH3_Coliseum::UpdatePublicAgent() {
    // His talking animation is always hidden here, so a rebuild never leaves him mid-talk.
    if (CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU))
        agent->HideObject(kAgentTalks, 0);
    if (!Flag(kFirstTalk))
        return;
    DisableCatcher(kFirstTalkZone);
    if (!Flag(kSecondEnter))
        return;
    // Talked to, and seen again on a later visit: he has gone.
    DisableCatcher(kAgentZone);
    HideObject(kAgent, 0, 0);
}

void CH3_Coliseum::OnAddHorsemanSymbol(const std::wstring &held) {
    // A wrong item, or an empty hand, gets the remark and changes nothing.
    if (held != kHorsemanSymbol)
        return RemarkOrWrongItem(L"BB_CH3_COLISEUM_CART_CU_ADD_HORSEMAN_SYMBOL");
    PlaySfx("CH3-Coliseum/insert_rider");
    SetTaskDone(307);
    // Written before the animation, so leaving the scene mid-way rebuilds the finished cart next
    // visit; UpdateCart itself waits for kInputTimer.
    SetFlag(kSymbolAdded);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *cart = OpenCloseUpNamed(kCartCU))
        cart->ShowObject(kCartSymbol, kCartFade);
    SetTimer(kCoverTimer, kCoverDelay);
}

void CH3_Coliseum::OnTakeCrystal(const std::wstring &held) {
    // Only an empty hand takes the crystal; any held item is silently ignored.
    if (held != kNothing)
        return;
    SetTaskDone(308);
    CountItemPartTaken(kCrystal);
    GiveItem(kCrystal);
    SetFlag(kCrystalTaken);
    // Closes the cart close-up and removes the catcher and emerald, since kCrystalTaken is now
    // set.
    UpdateCart();
}

void CH3_Coliseum::StartMonolog(int id, const wchar_t *line, float cue) {
    const std::vector<MonologLine> lines = {MonologLine(line, 1000, cue, true, -1)};
    // The film runs between the cinematic bars and may be skipped; the agent talks on the bottom text panel.
    const bool panel = id == kAgentMonolog;
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, panel, true);
    if (id == kFilmMonolog)
        monolog->AllowSkip();
    // Replaces any monologue still held; only the newest is reached through mMonolog.
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

void CH3_Coliseum::AgentTalks(bool talking) {
    CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU);
    // Without the open agent close-up there is nothing to swap, so the call does nothing.
    if (!agent)
        return;
    agent->HideObject(talking ? kAgentIdle : kAgentTalks, 0);
    agent->ShowObject(talking ? kAgentTalks : kAgentIdle, 0);
}

std::wstring CH3_Coliseum::CurrentLineKey() const {
    const CutSceneMonolog *monolog = mMonolog.Get();
    // Empty with no monologue, so comparisons against kTalkLine then fail.
    return monolog ? monolog->GetCurrentLineKey() : std::wstring();
}

bool CH3_Coliseum::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CH3_Coliseum::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
