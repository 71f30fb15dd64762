/*
 * Runs the Trevi fountain scene. Init rebuilds every area from scene flags and game-wide entries,
 * then starts exactly one of three openings: the arrival cut-scene, the final cut-scene or the
 * plain fountain loops. Clicks in the scene and its close-ups are sent by catcher name to
 * handlers. Each handler checks the held item, sets a flag and calls the matching Update method,
 * so one method serves both a fresh visit (fade 0) and a live change (short fade). Steps that play
 * an animation, movie or image player raise the mouse layer, and their end callbacks lower it
 * again. Where that media is absent, the finishing handler runs at once so input never stays
 * blocked.
 */
#include "game/content/chapter1/CH1_Fountain_Trevi.h"

#include <vector>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/content/chapter1/CH1_Fountain_Trevi_TutorialListener.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kFigureCU[] = "CH1-Fountain-FigureCU";
const char kBrunoHouseCU[] = "CH1-Fountain-Trevi-BrunoHouseCU";

// Items.
const wchar_t kKey[] = L"CH1-BRUNO-HOUSE-KEY";
const wchar_t kStoat[] = L"CH1-STOAT";
const wchar_t kMug[] = L"CH1-MUG";
const wchar_t kCup[] = L"CH2-CUP";

// Scene flags.
const wchar_t kArrivalEnded[] = L"PM_onEnterCutSceneEnded";
const wchar_t kKeyUsed[] = L"PM_isKeyUsed";
const wchar_t kDoorClicked[] = L"PM_onDoorClick";
const wchar_t kStoatUsed[] = L"PM_isStoatUsed";
const wchar_t kCupUsed[] = L"PM_isCupUsed";
const wchar_t kFinalPlayed[] = L"isFinalMoviePlayed";

// Game-wide entries.
const wchar_t kCubeTaken[] = L"isJeweleryCubeTaked";
const wchar_t kPuzzleState[] = L"CH1-Fountain-Trevi-FountainMG_GAME_STATE";
// The puzzle's game-wide states. Any other value counts as started but unsolved:
// UpdateFountainGame then hides the closed angel but keeps the way forward shut.
constexpr int kPuzzleSolved = 1, kPuzzleNotStarted = 2;

const char kLightMap[] = "CH1-Fountain-Trevi_blue-light_lm2";
const char kCrystalFlight[] = "CrystalFliesGUI2";
const char kStartMovie[] = "START_MOV";
const char kFinalMovie[] = "FINAL_MOV";
const char kStoatMovie[] = "MOV_STOAT_FIGURE";
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const char kFountainLoop[] = "CH1-Fountain-Trevi/fountain_loop";
const char kBurstLoop[] = "CH1-Fountain-Trevi/fountain_burst_loop";
const char kStreamLoop[] = "CH1-Fountain-Trevi/stream_closeup_loop";
constexpr float kLoopSpeed = 5;
// Mouse layer 0 is free play. Layer 1 takes input away while a step plays, and it is also the
// render layer that lifts cut-scene movies and the crystal's flight above the base objects.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kDoorLayer = 16;
constexpr int kStoatAchievement = 11;

// Reads the puzzle's game-wide state, and treats an absent entry as not started.
int PuzzleState() { return GetGameInt(kPuzzleState, kPuzzleNotStarted); }

}  // namespace

CH1_Fountain_Trevi::CH1_Fountain_Trevi(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {
    // Made before Init, so GetTutorialListener returns it from construction on.
    mTutorialListener = new TutorialListener(this);
}

void CH1_Fountain_Trevi::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    CH1_Clouds::Start(this, 28, 200);
    // Set on every visit. TriggerLightTutorial requires this entry, so the light step can trigger
    // from the first visit on.
    SetGameBool(kCubeTaken, true);
    // The lookup reports a missing hot area; the fountain then goes on without the door.
    if (BaseGameObj *doorArea = FindObject("CATHCER_TELEPORT_LEFT"))
        mDoor = new VaoDoors(this, L"FountainDoorOpens", kDoorLayer, doorArea, nullptr);
    // While the yellow light is uncaught, its catcher is registered with the light box. Once
    // caught, this branch rebuilds without animation the state that OnCrystalArrived leaves: task
    // done, catcher off, light map and particles gone.
    if (!LightBox::IsLightTaken(kYellow)) {
        LightBox::AddLight(FindObject("CATHCER_LIGHT"), mLightBox, kYellow);
    } else {
        SetTaskDone(95);
        DisableCatcher("CATHCER_LIGHT");
        HideObject(kLightMap, 0, 0);
        if (EmitterParticleEffect_ext *particles = GetParticles("LIGHT_PTC"))
            particles->Stop(true);
    }
    // Every area is rebuilt with fade 0, so the scene appears already in its saved state.
    UpdateFigure(0);
    UpdateBrunoHouse(0);
    UpdateGirl(0);
    UpdateGirlBag(0);
    // The arrival runs until it has ended once. After that, the final cut-scene runs once the
    // puzzle is solved and its movie is unplayed; otherwise only the loops start. The cut-scenes
    // start the loops from OnCutSceneEnd instead.
    if (!Flag(kArrivalEnded))
        StartArrival();
    else if (PuzzleState() == kPuzzleSolved && !Flag(kFinalPlayed))
        StartFinal();
    else
        StartFountainLoops();
    UpdateFountainGame();
}

void CH1_Fountain_Trevi::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_FORWARD") {
        // The forward catcher stays live until the solved puzzle disables it in
        // UpdateFountainGame. An empty hand gets the remark and any held item gets the wrong-item
        // bubble.
        if (IsHandEmpty())
            HoMsg::ShowRemark(L"BB_CH1_FOUNTAIN_TREVI_CANT_GO_FORWARD", 0);
        else
            ShowWrongItemBubble();
    } else if (name == "CATHCER_LIGHT") {
        OnLightClicked();
    }
}

void CH1_Fountain_Trevi::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Read once and passed to each handler, which compares it with item ids or kNothing.
    const std::wstring held = GetInventoryPanel()->GetHeldItem();
    if (name == "CU1_CATCHER_DOOR")
        OnLockClicked(held);
    else if (name == "CU3_CATCHER_FONTAIN")
        OnFountainClicked(held);
    else
        OnGirlCatcherClick(name, held);
}

void CH1_Fountain_Trevi::OnMovieEnd(MovieObj *movie) {
    // Only the stoat's movie is handled apart. Any other end, including a null movie, counts as
    // the end of a cut-scene video and lets the current monologue finish after its shown line.
    if (!movie || movie->GetName() != kStoatMovie) {
        // The cut-scene's video is over: its monologue ends with the line it shows.
        if (CutSceneMonolog *monolog = mMonolog.Get())
            monolog->FinishAfterCurrentLine();
        return;
    }
    OnStoatBack();
}

// Finishes the stoat's dive, either from the movie's end or at once when the movie is missing. It
// restores the town ambience, fades the movie out, frees input and adds the pyramid. UpdateFigure
// then hides the pyramid in the close-up and the scene.
void CH1_Fountain_Trevi::OnStoatBack() {
    PlayAmbience(kTownAmbience, true);
    if (CloseUpLoaderBase *figure = OpenCloseUpNamed(kFigureCU))
        figure->HideObject(kStoatMovie, 0.5f);
    SetMouseLayer(0);
    SetFlag(kStoatUsed);
    SetTaskDone(93);
    GetInventoryPanel()->AddItem(L"CH1-PYRAMID", 0, 0, 0, 0, false);
    UpdateFigure(0.5f);
}

void CH1_Fountain_Trevi::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null anim gives an empty name, which matches neither case.
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == "CU3_VAO_CUP1")
        OnCupFilled();
    else if (name == kCrystalFlight)
        OnCrystalArrived();
}

void CH1_Fountain_Trevi::OnImagePlayerEnd(ImagePlayer *player) {
    // Only the crystal's image player matters here; at its end, the flight animation takes over.
    if (!player || player->GetName() != "cristall")
        return;
    if (BaseGameObj *flight = FindObject(kCrystalFlight)) {
        // Above the base layer, as the light box's crystal flies over the HUD.
        QueueRemoveFromRender(flight);
        AddToRender(flight, kBlockedLayer);
    }
    // Without its animation nothing would give the input back: the crystal arrives at once.
    if (PlayVao(kCrystalFlight, 0) < 0)
        OnCrystalArrived();
    // The crystal's two pictures fade over half a second while the flight plays.
    HideObject("cristall", 0.5f, 0);
    HideObject("cristall_light", 0.5f, 0);
}

void CH1_Fountain_Trevi::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kFigureCU) {
        // The stream loop plays only while the figure close-up is open, and OnCloseUpClosed fades
        // it out. Each close-up is also brought in line with the flags as it opens.
        LoopSfx(kStreamLoop, kLoopSpeed);
        UpdateFigure(0);
    } else if (closeUp == kBrunoHouseCU) {
        UpdateBrunoHouse(0);
    } else if (closeUp == kGirlCU) {
        UpdateGirl(0);
        JournalSystem::AddNote(0, this, true);
    } else if (closeUp == kBagCU || closeUp == kLetterCU) {
        UpdateGirlBag(0);
    }
}

void CH1_Fountain_Trevi::OnCloseUpClosed(std::string closeUp) {
    // The letter counts as read only once the thread is taken. Closing it then sets the note flag,
    // which UpdateGirlBag uses to hide the note and, together with the thread, to disable the
    // bag's note catcher.
    if (closeUp == kLetterCU) {
        if (Flag(kGirlTookRope)) {
            SetFlag(kGirlTookNote);
            SetTaskDone(98);
            JournalSystem::AddNote(12, this, true);
        }
        UpdateGirl(0);
        UpdateGirlBag(0);
    } else if (closeUp == kBagCU) {
        UpdateGirl(0);
        UpdateGirlBag(0);
    } else if (closeUp == kGirlCU) {
        // Closing the girl's close-up after the first talk offers the light tutorial.
        if (Flag(kGirlSpoke))
            TriggerLightTutorial();
    } else if (closeUp == kFigureCU) {
        FadeOutLoopingSfx(kStreamLoop, kLoopSpeed);
    }
}

bool CH1_Fountain_Trevi::IsItemForCloseUp(std::string closeUp, std::string item) {
    const std::wstring held = WidenString(item);
    // Item ids arrive narrow and are widened to compare with the wide constants. Example: CH1-MUG
    // with kFigureCU gives true, while the same item with kBrunoHouseCU gives false.
    return (closeUp == kBrunoHouseCU && held == kKey) || (closeUp == kFigureCU && (held == kStoat || held == kMug));
}

void CH1_Fountain_Trevi::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    // Each video cut-scene lifts its movie above the hidden base layer and replaces the town
    // ambience with the video's sound, played without looping.
    if (id == kArrivalMonolog) {
        PlayAmbience(L"Res/Sounds/video/fountain.ogg", false);
        ShowCutSceneMovie(kStartMovie);
    } else if (id == kFinalMonolog) {
        ShowCutSceneMovie(kFinalMovie);
        PlayAmbience(L"Res/Sounds/Music/ambients_video/fountain_off.ogg", false);
    }
}

void CH1_Fountain_Trevi::OnCutSceneClosing(int id) {
    // Closing undoes the start: base objects are shown again and the movie fades out. The
    // arrival's flag stops Init from replaying it. The first talk unlocks the light tutorial step
    // and wakes the girl.
    if (id == kArrivalMonolog) {
        SetFlag(kArrivalEnded);
        TaskList::Complete(5);
        SetGameBool(L"isBabaMonologEnd", true);
        SetBaseObjectsHidden(false);
        EndCutSceneMovie(kStartMovie);
        SetTaskDone(90);
        JournalSystem::AddNote(9, this, true);
        StartMusicTrack7();
    } else if (id == kFinalMonolog) {
        SetFlag(kFinalPlayed);
        SetBaseObjectsHidden(false);
        EndCutSceneMovie(kFinalMovie);
    } else if (id == kFirstTalk) {
        SetFlag(kGirlSpoke);
        Tutorial::EnableStep(kLightStep);
        UpdateGirl(0.25f);
    }
}

void CH1_Fountain_Trevi::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // Both video cut-scenes bring back the town ambience. Every cut-scene end, talks included,
    // restarts the loops and reapplies the puzzle state, so a solved puzzle fades the burst loop
    // out right after it starts.
    if (id == kArrivalMonolog) {
        HoMsg::ShowMessage(L"BB_CH1_FOUNTAIN_TREVI_AFTER_ON_ENTER_CS", 0);
        PlayAmbience(kTownAmbience, true);
    } else if (id == kFinalMonolog) {
        PlayAmbience(kTownAmbience, true);
    }
    StartFountainLoops();
    UpdateFountainGame();
}

void CH1_Fountain_Trevi::OnCutSceneLineStart(int id, int) {
    CutSceneMonolog *monolog = mMonolog.Get();
    if (id == kArrivalMonolog) {
        // The voice plays only on the girl's speech line; the silent lines with empty keys play
        // nothing.
        if (monolog && monolog->GetCurrentLineKey() == L"BB_CH1_FOUNTAIN_TREVI_FIRST_VIDEO_GIRL_SPEACH")
            PlayVoice(L"Res/Sounds/voices/juliet_1.ogg");
    } else if (id == kFirstTalk || id == kSecondTalk) {
        OnTalkLineStart(id);
    }
}

void CH1_Fountain_Trevi::OnCutSceneLineCue(int id, int) {
    if (id == kFirstTalk || id == kSecondTalk)
        OnTalkLineCue();
}

CutSceneMonolog *CH1_Fountain_Trevi::GetMonolog() const { return mMonolog.Get(); }

void CH1_Fountain_Trevi::UpdateFigure(float fade) {
    // The figure counts as watered only when both the stoat and cup flags are set. Watering
    // disables the fountain catchers in the close-up and the scene, and closes the close-up. The
    // close-up is changed only when it is returned; the scene's own objects are updated either
    // way.
    const bool stoatUsed = Flag(kStoatUsed), watered = Flag(kCupUsed) && stoatUsed;
    if (CloseUpLoaderBase *figure = OpenCloseUpNamed(kFigureCU)) {
        if (stoatUsed)
            figure->HideObject("CH1-PYRAMID", fade);
        if (watered) {
            figure->DisableCatcher("CU3_CATCHER_FONTAIN");
            figure->Close();
        }
    }
    if (stoatUsed)
        HideObject("CH1-Fountain-Trevi_piramid_f", 0, 0);
    if (watered)
        DisableCatcher("CATCHER_CU_FONTAIN");
}

void CH1_Fountain_Trevi::UpdateBrunoHouse(float fade) {
    const bool doorClicked = Flag(kDoorClicked);
    if (CloseUpLoaderBase *house = OpenCloseUpNamed(kBrunoHouseCU)) {
        BaseGameObj *keyIn = house->FindObject("CH1-Fountain-Trevi-BrunoHouseCU_kei-in_f");
        BaseGameObj *keyOpen = house->FindObject("CH1-Fountain-Trevi-BrunoHouseCU_key-open_f");
        // Both key pictures start transparent, and only the turned key is restored once the key is
        // used. This way the inserted key from OnLockClicked's fade is never rebuilt.
        for (BaseGameObj *key : {keyIn, keyOpen})
            if (key)
                key->SetAlpha(0);
        house->HideObject("CH1-Fountain-Trevi-BrunoHouseCU_opendoor_f", 0);
        if (Flag(kKeyUsed) && keyOpen)
            keyOpen->SetAlpha(255);
        if (doorClicked) {
            house->DisableCatcher("CU1_CATCHER_DOOR");
            house->ShowObject("CH1-Fountain-Trevi-BrunoHouseCU_opendoor_f", fade);
            // The close-up closes after twice the fade: 0.5 s from the click gives a 1 s timer,
            // and a rebuild at fade 0 gives 0 s.
            house->SetTimer(2 * fade, CloseUpLoaderBase::kCloseTimer);
            CloseUpLoaderBase::PopCloseUp(house);
        }
    }
    // The left teleport opens only after the door is clicked, and the door's hot area, when the
    // door exists, is enabled with it.
    if (doorClicked) {
        if (mDoor)
            mDoor->SetHotAreaEnabled(true);
        DisableCatcher("CATCHER_CU_BRUNO_HOUSE");
        EnableCatcher("CATHCER_TELEPORT_LEFT");
    } else {
        DisableCatcher("CATHCER_TELEPORT_LEFT");
    }
}

void CH1_Fountain_Trevi::UpdateFountainGame() {
    const int state = PuzzleState();
    // Disabled first and re-enabled only for a solved puzzle, so every other state leaves the
    // forward teleport off.
    DisableCatcher("CATHCER_TELEPORT_FORWARD");
    if (state != kPuzzleNotStarted)
        HideObject("CH1-Fountain-Trevi_mgGoldAngal-close_f", 0, 0);
    if (state != kPuzzleSolved)
        return;
    HideObject("spill_water_spring", 0, 0);
    HideObject("springs_water2", 0, 0);
    DisableCatcher("CATCHER_MG");
    DisableCatcher("CATCHER_FORWARD");
    EnableCatcher("CATHCER_TELEPORT_FORWARD");
    FadeOutLoopingSfx(kBurstLoop, kLoopSpeed);
}

void CH1_Fountain_Trevi::StartArrival() {
    SetBaseObjectsHidden(true);
    // The lines are a silent 2.8 s opening, the girl's speech that OnCutSceneLineStart voices, and
    // a long silent line. That last line holds the monologue until the video's end calls
    // FinishAfterCurrentLine in OnMovieEnd.
    const std::vector<MonologLine> lines = {
        MonologLine(L"", 2.8f, -1, true, -1),
        MonologLine(L"BB_CH1_FOUNTAIN_TREVI_FIRST_VIDEO_GIRL_SPEACH", 10, 10, true, -1),
        MonologLine(L"", 10000, -1, true, -1),
    };
    auto *monolog =
        new CutSceneMonolog(this, kMonologMouseLayer, kArrivalMonolog, lines, this, false, true, true, false, true);
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    monolog->AllowSkip();
}

void CH1_Fountain_Trevi::StartFinal() {
    SetBaseObjectsHidden(true);
    // A single long silent line, which the final movie's end finishes through OnMovieEnd.
    const std::vector<MonologLine> lines = {MonologLine(L"", 10000, -1, true, -1)};
    auto *monolog =
        new CutSceneMonolog(this, kMonologMouseLayer, kFinalMonolog, lines, this, false, false, true, false, true);
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    monolog->AllowSkip();
}

// UpdateFountainGame fades the burst loop out again when the puzzle is solved.
void CH1_Fountain_Trevi::StartFountainLoops() {
    LoopSfx(kFountainLoop, kLoopSpeed);
    LoopSfx(kBurstLoop, kLoopSpeed);
}

void CH1_Fountain_Trevi::OnLightClicked() {
    // The tutorial step completes on any click, even when the light box refuses the catch. With
    // the image player present, input is blocked and the crystal plays; OnImagePlayerEnd then
    // starts the flight, whose end calls OnCrystalArrived.
    Tutorial::Complete(kLightStep);
    if (!LightBox::MayCatch(mLightBox, kYellow))
        return;
    PlaySfx("CorvamereBox/catch_light");
    if (!GetImagePlayer("cristall")) {
        // Its end starts the flight; without it the crystal arrives at once.
        OnCrystalArrived();
        return;
    }
    SetMouseLayer(kBlockedLayer);
    PlayImagePlayer("cristall", 0);
    PlayImagePlayer("cristall_light", 0);
}

// Frees the input taken by OnLightClicked and gives the light to the light box. It leaves the same
// state that Init rebuilds for a caught light, but with a half-second fade of the light map.
void CH1_Fountain_Trevi::OnCrystalArrived() {
    SetMouseLayer(0);
    LightBox::TakeLight(mLightBox, kYellow, "", 0, 0);
    DisableCatcher("CATHCER_LIGHT");
    HideObject(kLightMap, 0.5f, 0);
    if (EmitterParticleEffect_ext *particles = GetParticles("LIGHT_PTC"))
        particles->Stop(true);
    SetTaskDone(95);
}

// The lock has three stages. The held key is inserted. An empty hand before that gets a remark. An
// empty hand after the key is used opens the door.
void CH1_Fountain_Trevi::OnLockClicked(const std::wstring &held) {
    if (held == kKey) {
        GetInventoryPanel()->RemoveHeldItem();
        SetFlag(kKeyUsed);
        PlaySfx("CH1-Fountain-Trevi/insert_key_ext");
        SetTaskDone(91);
        // Example: keyIn fades to 255 over 0.5 s, then after 0.5 s fades to 0 while keyOpen fades
        // to 255, so input returns after the full 1.0 s.
        SetMouseLayer(kBlockedLayer);
        SetMouseLayerDelayed(0, 1.0f);
        if (CloseUpLoaderBase *house = OpenCloseUpNamed(kBrunoHouseCU)) {
            if (BaseGameObj *keyIn = house->FindObject("CH1-Fountain-Trevi-BrunoHouseCU_kei-in_f")) {
                keyIn->FadeTo(255, 0.5f, kInterpolateSineOut);
                keyIn->FadeToDelayed(0.5f, 0, 0.5f, kInterpolateSineOut);
            }
            if (BaseGameObj *keyOpen = house->FindObject("CH1-Fountain-Trevi-BrunoHouseCU_key-open_f"))
                keyOpen->FadeToDelayed(0.5f, 255, 0.5f, kInterpolateSineOut);
        }
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kKeyUsed)) {
        HoMsg::ShowRemark(L"BB_CH1_FOUNTAIN_TREVI_USE_KEY", 0);
    } else {
        // The door flag drives UpdateBrunoHouse, and the scene door, when present, opens one
        // second later.
        SetFlag(kDoorClicked);
        PlaySfx("CH1-Fountain-Trevi/handle_turn_ext");
        SetTaskDone(92);
        UpdateBrunoHouse(0.5f);
        if (mDoor)
            mDoor->OpenAfter(1.0f);
    }
}

void CH1_Fountain_Trevi::OnFountainClicked(const std::wstring &held) {
    // Before the stoat is used, the fountain accepts the stoat or the mug; after, it accepts the
    // cup. An empty hand gets a remark chosen by the stoat flag, and any other item gets the
    // wrong-item bubble.
    const bool stoatUsed = Flag(kStoatUsed);
    if (!stoatUsed && held == kStoat) {
        GetInventoryPanel()->ReturnHeldItem();
        if (CloseUpLoaderBase *figure = OpenCloseUpNamed(kFigureCU)) {
            if (figure->GetMovie(kStoatMovie)) {
                SetMouseLayer(kBlockedLayer);
                figure->PlayMovie(kStoatMovie, 0);
                PlayAmbience(L"Res/Sounds/Music/ambients_video/stoat_figure.ogg", false);
            } else {
                // Its end brings the pyramid; without it the stoat is back at once.
                OnStoatBack();
            }
        }
        // Progress is reported on each stoat use here, whether or not the figure close-up is open.
        GetAchievementsView().OnProgress(kStoatAchievement, AchievementsViewSistem::kShowAnywhere);
    } else if (!stoatUsed && held == kMug) {
        GetInventoryPanel()->HideHeldItem(0.25f);
        StartCupSequence();
    } else if (stoatUsed && held == kCup) {
        GetInventoryPanel()->HideHeldItem(0.25f);
        PlaySfx("CH1-Fountain-Trevi/water_collect_cup");
        StartCupSequence();
    } else if (held == kNothing) {
        HoMsg::ShowRemark(stoatUsed ? L"BB_CH1_FOUNTAIN_TREVI_USE_MUG" : L"BB_CH1_FOUNTAIN_TREVI_USE_STOAT", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CH1_Fountain_Trevi::StartCupSequence() {
    // Plays the three cup animations with the splash hidden. OnVaoAnimationEnd answers only to
    // CU3_VAO_CUP1's end, so that animation alone finishes the sequence.
    CloseUpLoaderBase *figure = OpenCloseUpNamed(kFigureCU);
    if (!figure)
        return;
    if (!figure->GetVertexAnim("CU3_VAO_CUP1")) {
        // Its end fills the cup; without it the water is taken at once.
        OnCupFilled();
        return;
    }
    SetMouseLayer(kBlockedLayer);
    figure->HideObject("CU_DOWN_SPLASH", 0.5f);
    for (const char *cup : {"CU3_VAO_CUP1", "CU3_VAO_CUP2", "CU3_VAO_CUP_SHADOW"})
        figure->PlayVao(cup, 0);
}

// Shows the held item again to undo the hide made before the sequence, then swaps it for the
// filled cup. Both the mug and the cup end as the same item.
void CH1_Fountain_Trevi::OnCupFilled() {
    if (CloseUpLoaderBase *figure = OpenCloseUpNamed(kFigureCU)) {
        figure->ShowObject("CU_DOWN_SPLASH", 0.5f);
        for (const char *cup : {"CU3_VAO_CUP1", "CU3_VAO_CUP2", "CU3_VAO_CUP_SHADOW"})
            figure->HideObject(cup, 0);
    }
    SetTaskDone(94);
    SetFlag(kCupUsed);
    SetMouseLayer(0);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(0.25f);
    panel->RemoveHeldItem();
    panel->AddItem(L"CH2-CUP-WITH-WATER", 0, 0, 0, 0, false);
    UpdateFigure(0.5f);
}

void CH1_Fountain_Trevi::ShowCutSceneMovie(const std::string &name) {
    // Re-adding the movie on the blocked layer lifts it above the base objects hidden by
    // SetBaseObjectsHidden, before it plays.
    if (MovieObj *movie = GetMovie(name)) {
        QueueRemoveFromRender(movie);
        AddToRender(movie, kBlockedLayer);
    }
    PlayMovie(name, 0.25f);
}

void CH1_Fountain_Trevi::EndCutSceneMovie(const std::string &name) {
    if (MovieObj *movie = GetMovie(name)) {
        // The fade and the stop both take 0.25 s, so the movie vanishes as it halts.
        movie->FadeTo(0, 0.25f, kInterpolateLinear);
        movie->Stop(0.25f);
    }
}

// Stored per scene, unlike the Get/SetGameBool entries that this scene also reads.
bool CH1_Fountain_Trevi::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH1_Fountain_Trevi::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
