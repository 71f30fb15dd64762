/*
 * Runs the jeweller's burning house. The first visit plays the fire monologue. The axe on the pipe
 * sprays water that stops the flames and smoke, and it opens the confidant board's teleport. The
 * notes close-up plays the Lucretia movie, which unlocks the dancer figure. The sofa gives two
 * items, then takes the handle and opens onto the hidden-object teleport. Scene flags record each
 * step, and Init with the Update and Restore methods rebuilds the house from them on every visit.
 * Timers, an animation marker and the cut-scene callbacks carry the steps that block the mouse.
 * mSmoke lists the smoke emitters that MakeSmoke creates.
 */
#include "game/content/chapter2/CH2_JewelerHouse.h"

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kNotesCU[] = "CH2-JewelerHouse-NotesCU";
const char kSofaCU[] = "CH2-JewelerHouse-SofaCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kAxe[] = L"CH2-AXE";
const wchar_t kHandle[] = L"CH3-SOFA-HANDLE";
const wchar_t kDancer[] = L"CH2-ROMAL-DANCER";

// Scene flags.
const wchar_t kFirstScenePlayed[] = L"Pm_Scene_IsFirstScenePlayed";
const wchar_t kSymbolTaken[] = L"Pm_Scene_BargainerSymbolTaken";
const wchar_t kAxeUsed[] = L"Pm_Scene_IsAxeUsed";
const wchar_t kMoviePlayed[] = L"Pm_Notes_IsMoviePlayed";
const wchar_t kFigureTaken[] = L"Pm_Notes_IsFigureTaken";
const wchar_t kPickTaken[] = L"Pm_Sofa_IsPickTaken";
const wchar_t kMaskTaken[] = L"Pm_Sofa_IsMaskTaken";
const wchar_t kHandleUsed[] = L"Pm_Sofa_IsHandleUsed";

// Game-wide entries.
const wchar_t kConfidantState[] = L"CH2-JewelerHouse-ConfidantMG_GAME_STATE";
const wchar_t kSofaHoComplete[] = L"CH2-JewelerHouse-SofaHO_complete_no_object_name";

// Scene objects.
const char kHack[] = "HACK_VAO";
const char kSpray[] = "SEQUENCE_SPRAY";
const char kWaterPressure[] = "SEQUENCE_WATER_PRESSURE";
const char kBlindFire[] = "BLIND_FIRE_IDLE_PTC";
const char kSofaFire[] = "SOFA_FIRE_IDLE_PTC";
// StopFire stops every effect listed here; one missing from the scene is skipped.
const char *const kFires[] = {kBlindFire, kSofaFire, "CARPET_FIRE_IDLE_PTC", "DROPS_PTC"};
const char kFireMovie[] = "FIRE";
const char kLucretiaMovie[] = "LUCRETIA";
const char *const kBoardPieces[] = {"CH2-JewelerHouse_mg-piece1_f", "CH2-JewelerHouse_mg-piece2_f",
                                    "CH2-JewelerHouse_mg-piece3_f"};

// The smoke rising over the flames: the fire effect it stands over and its offset from it.
struct Smoke {
    const char *mFire;
    float mDx, mDy;
};
// There are three puffs over the blind fire, 200 units apart, and one over the sofa fire. For
// example, a blind fire at (500, 400) gets puffs at (700, 280), (500, 280) and (300, 280).
const Smoke kSmoke[] = {
    {kBlindFire, 200, -120}, {kBlindFire, 0, -120}, {kBlindFire, -200, -120}, {kSofaFire, -50, -120}};

// Sounds.
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const char kFireLoop[] = "CH2-JewelerHouse/fire_int_loop";
constexpr float kFireLoopSpeed = 5.0f;

// The board's states as its mini-game leaves them.
enum ConfidantState { kBeingPlayed = 0, kSolved = 1, kWaitingForItem = 2, kSolvedAndOpen = 4 };

constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kStepFade = 0.25f;    // seconds
constexpr float kWaterSeconds = 1.0f;  // from the blow's marker to the water's end
// This is the delay in seconds from using the handle to OnSofaOpened.
constexpr float kSofaOpenDelay = 0.75f;
// After this many seconds the sofa close-up closes and the mouse comes back.
constexpr float kSofaCloseDelay = 0.5f;
// This id is given to the sofa close-up's timer in OnSofaOpened.
constexpr int kCloseUpCloseTimer = -2000;

}  // namespace

CH2_JewelerHouse::CH2_JewelerHouse(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// Only the pointer list is released here. The emitters were given to the render list through
// AddToRender and are not deleted here.
CH2_JewelerHouse::~CH2_JewelerHouse() { std::vector<EmitterParticleEffect *>().swap(mSmoke); }

void CH2_JewelerHouse::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    TaskList::Complete(14);
    // The first visit plays the fire monologue, and its end starts the fire loop. Later visits
    // with the fire still burning start the loop directly.
    if (!Flag(kFirstScenePlayed))
        StartMonolog(kFireMonolog);
    else if (!Flag(kAxeUsed))
        LoopSfx(kFireLoop, kFireLoopSpeed);
    // The spray and the water are shown only between the blow and the water timer, so every visit
    // starts with them hidden.
    HideObject(kSpray, 0, 0);
    HideObject(kWaterPressure, 0, 0);
    RestoreFire();
    if (Flag(kSymbolTaken)) {
        DisableCatcher("CATHCER_BARGAINER_SYMBOL");
        HideObject("CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o", 0, 0);
    }
    RestoreConfidantBoard();
    // A nonzero entry means the sofa's hidden-object scene is done, so its teleport is disabled.
    if (GetGameInt(kSofaHoComplete, 0) != 0) {
        DisableCatcher("CATHCER_TELEPORT_HO");
        SetTaskDone(262);
    }
    UpdateNotesCU(0);
    UpdateSofaCU(0);
}

void CH2_JewelerHouse::OnTimer(int id) {
    // The water timer fires kWaterSeconds after the blow. It gives the mouse back, disables the
    // axe and fire zones, fades the water and lets the smoke die out.
    if (id == kWaterTimer) {
        SetMouseLayer(0);
        DisableCatcher("CATHCER_AXE");
        DisableCatcher("CATHCER_FIRE");
        HideObject(kSpray, kWaterSeconds, 0);
        HideObject(kWaterPressure, kWaterSeconds, 0);
        for (EmitterParticleEffect *smoke : mSmoke)
            smoke->Stop(false);
    } else if (id == kSofaTimer) {
        OnSofaOpened();
    }
}

void CH2_JewelerHouse::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kNotesCU)
        UpdateNotesCU(0);
    else if (closeUp == kSofaCU)
        UpdateSofaCU(0);
}

void CH2_JewelerHouse::OnCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == "CATHCER_BARGAINER_SYMBOL") {
        if (held == kNothing)
            TakeSymbol();
        else
            ShowItemOnItemBubble();
    } else if (name == "CATHCER_FIRE") {
        // A held item on the fire does nothing; only an empty hand gets the remark.
        if (held == kNothing)
            HoMsg::ShowRemark(L"BB_CH2_JEWELERHOUSE_FIRE", 0);
    } else if (name == "CATHCER_AXE") {
        if (held == kAxe) {
            UseAxe();
        } else if (held == kNothing) {
            PlaySfx("CH2-JewelerHouse/click_metal");
            HoMsg::ShowRemark(L"BB_CH2_JEWELERHOUSE_AXE_MUST_BE_USED_HERE", 0);
        } else {
            ShowWrongItemBubble();
        }
    }
}

void CH2_JewelerHouse::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == "CATHCER_NOTES_VIDEO") {
        // The movie starts only with an empty hand; a held item does nothing.
        if (held == kNothing)
            StartMonolog(kLucretiaMonolog);
        return;
    }
    if (name == "CATHCER_SOFA_HANDLE") {
        if (held == kHandle)
            UseHandle();
        else
            RemarkOrWrongItem(L"BB_CH2_JEWELERHOUSE_SOFA_HANDLE_MUST_BE_USED_HERE");
        return;
    }
    if (name == "CATHCER_NOTES_FIGURE") {
        if (held == kNothing)
            TakeFigure();
        else
            ShowItemOnItemBubble();
        return;
    }
    // The things on the sofa's seat: an item held on one gets the item-on-item bubble.
    struct Take {
        const char *mCatcher;
        const wchar_t *mItem;
        int mTask;
        const wchar_t *mFlag;
    };
    // The two items on the seat are taken the same way. A zone name not in this table is ignored.
    static const Take kTakes[] = {
        {"CATHCER_SMALL_PICK", L"CH2-SMALL-PICK", 265, kPickTaken},
        {"CATHCER_CARNAVAL_MASK", L"CH2-CARNAVAL-MASK", 266, kMaskTaken},
    };
    for (const Take &take : kTakes) {
        if (name != take.mCatcher)
            continue;
        // With an item held, the item-on-item bubble shows and nothing is taken.
        if (held != kNothing) {
            ShowItemOnItemBubble();
            return;
        }
        GiveItem(take.mItem);
        SetFlag(take.mFlag);
        SetTaskDone(take.mTask);
        UpdateSofaCU(kStepFade);
        return;
    }
}

void CH2_JewelerHouse::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // UseAxe adds this marker before the hack plays, so the water bursts at the blow, not at the
    // animation's end.
    if (anim && id == kBlowMarker && anim->GetName() == kHack)
        OnBlow();
}

void CH2_JewelerHouse::OnMovieEnd(MovieObj *) { CH2_Frame::OnMovieEnd(mMonolog.Get()); }

void CH2_JewelerHouse::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    const char *movie = nullptr;
    if (id == kFireMonolog) {
        movie = kFireMovie;
        PlayAmbience(L"Res/Sounds/Music/ambients_video/FIRE.ogg", false);
    } else if (id == kLucretiaMonolog) {
        movie = kLucretiaMovie;
        PlayAmbience(L"Res/Sounds/Music/ambients_video/LUCRETIA.ogg", false);
        PlayVoice(L"Res/Sounds/voices/mc_1.ogg");
    } else {
        return;
    }
    // Its end closes the talk; without the movie (the lookup reports it) the talk closes at once.
    if (GetMovie(movie))
        ShowCutSceneMovie(movie, 0);
    else
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

// Runs for any monologue. The voice and the looping house ambience are reset before the scene
// comes back.
void CH2_JewelerHouse::OnCutSceneClosing(int) {
    StopVoice();
    PlayAmbience(kAmbience, true);
}

void CH2_JewelerHouse::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    // The monologue removes itself when it ends, so the reference is cleared.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kFireMonolog) {
        LoopSfx(kFireLoop, kFireLoopSpeed);
        EndCutSceneMovie(kFireMovie, 0);
        SetFlag(kFirstScenePlayed);
        JournalSystem::AddNote(25, this, true);
        HoMsg::ShowMessage(L"BB_CH2_JEWELERHOUSE_START_VIDEO_SOME_BBT", 0);
    } else if (id == kLucretiaMonolog) {
        EndCutSceneMovie(kLucretiaMovie, 0);
        SetFlag(kMoviePlayed);
        // Ending the Lucretia monologue completes objective 15, enables the figure zone and
        // refreshes the notes.
        TaskList::Complete(15);
        JournalSystem::AddNote(26, this, true);
        SetTaskDone(263);
        if (CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU))
            notes->EnableCatcher("CATHCER_NOTES_FIGURE");
        UpdateNotesCU(kStepFade);
    }
}

void CH2_JewelerHouse::OnCutSceneLineStart(int id, int line) {
    // The fire monologue's first line has an empty key; the voice comes with its second line,
    // index 1.
    if (id == kFireMonolog && line == 1)
        PlayVoice(L"Res/Sounds/voices/max_2.ogg");
}

void CH2_JewelerHouse::UpdateNotesCU(float fade) {
    CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU);
    // After the movie, the scroll and the hall roll are hidden. Before it, the figure cannot be
    // clicked; only the end of the Lucretia monologue enables it.
    if (Flag(kMoviePlayed)) {
        if (notes) {
            notes->DisableCatcher("CATHCER_NOTES_VIDEO");
            notes->HideObject("CH2-JewelerHouse-NotesCU_scroll_f", fade);
        }
        HideObject("CH2-JewelerHouse_roll_f", 0, 0);
    } else if (notes) {
        notes->DisableCatcher("CATHCER_NOTES_FIGURE");
    }
    if (Flag(kFigureTaken)) {
        DisableCatcher("CATCHER_CU_NOTES");
        HideObject("CH2-JewelerHouse_dancer_f", 0, 0);
    }
}

void CH2_JewelerHouse::UpdateSofaCU(float fade) {
    CloseUpLoaderBase *sofa = OpenCloseUpNamed(kSofaCU);
    // The things on the seat: the flag, the close-up's picture and zone, the picture in the house.
    struct Thing {
        const wchar_t *mFlag;
        const char *mPicture, *mCatcher, *mScenePicture;
    };
    static const Thing kThings[] = {
        {kPickTaken, "CH2-JewelerHouse-SofaCU_CH2-SMALL-PICK_o", "CATHCER_SMALL_PICK", "CH2-JewelerHouse_pick_f"},
        {kMaskTaken, "CH2-JewelerHouse-SofaCU_CH2-CARNAVAL-MASK_o", "CATHCER_CARNAVAL_MASK",
         "CH2-JewelerHouse_mask_f"},
    };
    // This stays true only if every item on the seat has been taken. For example, with the pick
    // taken and the mask not, the handle zone stays disabled.
    bool cleared = true;
    for (const Thing &thing : kThings) {
        if (!Flag(thing.mFlag)) {
            cleared = false;
            continue;
        }
        if (sofa)
            sofa->HideObject(thing.mPicture, fade);
        HideObject(thing.mScenePicture, 0, 0);
        if (sofa)
            sofa->DisableCatcher(thing.mCatcher);
    }
    if (sofa) {
        if (cleared)
            sofa->EnableCatcher("CATHCER_SOFA_HANDLE");
        else
            sofa->DisableCatcher("CATHCER_SOFA_HANDLE");
    }
    // Until the handle is used, the hidden-object teleport stays disabled. OnSofaOpened enables
    // it.
    if (Flag(kHandleUsed)) {
        HideObject("CH2-JewelerHouse_ho-patch_f", fade, 0);
        DisableCatcher("CATCHER_CU_SOFA");
    } else {
        DisableCatcher("CATHCER_TELEPORT_HO");
    }
}

void CH2_JewelerHouse::RestoreFire() {
    // When the fire is already out, it stops at once and no smoke is made. The board's teleport
    // stays disabled while the fire burns, until UseAxe enables it.
    if (Flag(kAxeUsed)) {
        FadeOutLoopingSfx(kFireLoop, kFireLoopSpeed);
        StopFire(true);
        HideObject(kHack, 0, 0);
        DisableCatcher("CATHCER_AXE");
        DisableCatcher("CATHCER_FIRE");
        return;
    }
    MakeSmoke();
    DisableCatcher("CATHCER_TELEPORT_MG");
}

void CH2_JewelerHouse::RestoreConfidantBoard() {
    // Both overlays are hidden first, and each state shows at most one of them. A value outside
    // the enum leaves the board with both hidden.
    HideObject("CH2-JewelerHouse_mg-final_f", 0, 0);
    HideObject("CH2-JewelerHouse_MG-1_f", 0, 0);
    switch (GetGameInt(kConfidantState, kWaitingForItem)) {
    case kWaitingForItem:
        for (const char *piece : kBoardPieces)
            HideObject(piece, 0, 0);
        break;
    case kBeingPlayed:
        ShowObject("CH2-JewelerHouse_MG-1_f", 0, 0);
        break;
    case kSolvedAndOpen:
        ShowObject("CH2-JewelerHouse_mg-final_f", 0, 0);
        break;
    case kSolved:
        DisableCatcher("CATHCER_TELEPORT_MG");
        for (const char *piece : kBoardPieces)
            HideObject(piece, 0, 0);
        break;
    default:
        break;
    }
}

void CH2_JewelerHouse::MakeSmoke() {
    for (const Smoke &spot : kSmoke) {
        // A fire effect the description lacks is reported by the lookup; no smoke stands over it.
        EmitterParticleEffect_ext *fire = GetParticles(spot.mFire);
        if (!fire)
            continue;
        // Each puff is a new emitter. It is recorded in mSmoke so the water timer can stop it, and
        // it loops until then.
        auto *smoke = new EmitterParticleEffect(this, L"CH2-JewelerHouse/SmokeIdle");
        mSmoke.push_back(smoke);
        AddToRender(smoke, 0);
        smoke->SetEmitterPos(fire->GetX() + spot.mDx, fire->GetY() + spot.mDy);
        smoke->SetLoopMode(1);
        smoke->Start();
    }
}

void CH2_JewelerHouse::StartMonolog(int id) {
    std::vector<MonologLine> lines;
    // Any id other than the fire monologue gets the Lucretia lines.
    if (id == kFireMonolog) {
        lines = {MonologLine(L"", 5, -1, true, -1),
                 MonologLine(L"BB_CH2_JEWELERHOUSE_START_VIDEO_SOME_BBT2", 1000, -1, true, -1)};
    } else {
        lines = {MonologLine(L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE", 15, -1, true, -1),
                 MonologLine(L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE_2", 1000, -1, true, -1)};
    }
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, true, true, true, false, true);
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    // The Lucretia voice is played when the cut scene starts, and KeepVoice is called for this
    // monologue only.
    if (id == kLucretiaMonolog)
        monolog->KeepVoice();
    monolog->AllowSkip();
}

// RestoreFire passes true when the fire is already out; OnBlow passes false.
void CH2_JewelerHouse::StopFire(bool atOnce) {
    for (const char *name : kFires)
        if (EmitterParticleEffect_ext *fire = GetParticles(name))
            fire->Stop(atOnce);
}

void CH2_JewelerHouse::TakeSymbol() {
    GiveItem(L"CH2-BARGAINER-SYMBOL");
    SetFlag(kSymbolTaken);
    SetTaskDone(260);
    DisableCatcher("CATHCER_BARGAINER_SYMBOL");
    HideObject("CH2-JewelerHouse_CH2-BARGAINER-SYMBOL_o", 0, 0);
}

void CH2_JewelerHouse::UseAxe() {
    // The mouse stays blocked until the water timer fires.
    SetMouseLayer(kBlockedLayer);
    SetFlag(kAxeUsed);
    EnableCatcher("CATHCER_TELEPORT_MG");
    SetTaskDone(261);
    GetInventoryPanel()->RemoveHeldItem();
    // The hack is looked up first. Without it no marker can fire, so OnBlow runs in this call.
    VertexAnimObj *hack = GetVertexAnim(kHack);
    if (hack)
        hack->AddMarker(kBlowMarker);
    PlayVao(kHack, 0);  // reports a missing animation
    PlaySfx("CH2-JewelerHouse/axe_break_pipe");
    FadeOutLoopingSfx(kFireLoop, kFireLoopSpeed);
    // Without the blow the pipe breaks at once.
    if (!hack)
        OnBlow();
}

void CH2_JewelerHouse::OnBlow() {
    ShowObject(kSpray, 0, 0);
    ShowObject(kWaterPressure, 0, 0);
    StopFire(false);
    SetTimer(kWaterTimer, kWaterSeconds);
}

void CH2_JewelerHouse::TakeFigure() {
    // The dancer is recorded as taken for this part before it is given.
    RecordItemPartTaken(kDancer, L"ONE");
    GiveItem(kDancer);
    SetFlag(kFigureTaken);
    SetTaskDone(264);
    UpdateNotesCU(0);
    if (CloseUpLoaderBase *notes = OpenCloseUpNamed(kNotesCU))
        notes->Close();
}

void CH2_JewelerHouse::UseHandle() {
    PlaySfx("CH2-JewelerHouse/insert_handle_open_sofa");
    SetFlag(kHandleUsed);
    SetTaskDone(267);
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *sofa = OpenCloseUpNamed(kSofaCU))
        sofa->HideObject("CH2-JewelerHouse-SofaCU_sofa-handle-patch_f", kStepFade);
    // OnSofaOpened runs after kSofaOpenDelay, once the handle patch has faded.
    SetTimer(kSofaTimer, kSofaOpenDelay);
}

void CH2_JewelerHouse::OnSofaOpened() {
    CloseUpLoaderBase *sofa = OpenCloseUpNamed(kSofaCU);
    if (sofa)
        sofa->HideObject("CH2-JewelerHouse-SofaCU_sofa-door_f", kStepFade);
    UpdateSofaCU(kStepFade);
    EnableCatcher("CATHCER_TELEPORT_HO");
    if (sofa) {
        // It closes half a second later, as the input comes back.
        sofa->SetTimer(kSofaCloseDelay, kCloseUpCloseTimer);
        CloseUpLoaderBase::PopCloseUp(sofa);
    }
    SetMouseLayerDelayed(0, kSofaCloseDelay);
}

bool CH2_JewelerHouse::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CH2_JewelerHouse::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
