/*
 * Runs the jeweller's workshop scene: it rebuilds the room from stored game and scene flags, sends
 * timers, close-up events, catcher clicks and animation, movie, cut-scene and image-player ends to
 * their handlers, and fires tutorial steps. UpdateWorkshop rebuilds the whole room on every call:
 * it first hides and disables everything that depends on a flag, then shows what the flags allow,
 * so a later block wins over an earlier one. The first visit runs in this order:
 * StartFirstVisitCutScene, then OnCutSceneStart plays the movie, the movie's end finishes the
 * monologue, OnCutSceneClosing restores the room and clears the first-load flag, and OnCutSceneEnd
 * sets a timer that fires the tutorial. Catching the blue light runs OnLightClicked, then the
 * SEQ_LIGHT end, then OnLightSequenceEnd, then the CrystalFliesGUI_VAO end, then
 * OnCrystalFlightEnd. The mouse stays on layer 1 from the click until the end of this chain.
 */
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"

#include "core/Interpolate.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop_TutorialListener.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"
#include "objects/SceneLightMap.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// A std::string, so Obj can append a suffix with +.
const std::string kPrefix = "CH1-Jewelry-Workshop";
const char kCorpseCU[] = "CH1-Jewelry-Workshop-CorpseCU";
const char kLetterCU[] = "CH1-Jewelry-Workshop-CorpseCU-CustomerNoteCU";
const char kTableCU[] = "CH1-Jewelry-Workshop-TableCU";
// Matched by exact comparison. This spelling does not start with kPrefix, so lamp objects are
// never built with Obj.
const char kLampCU[] = "CH1-JewelryWorkshop-LampCU";
const char kDoorCU[] = "CH1-Jewelry-Workshop-secret-room-doorCU";
const char kDeskCU[] = "CH1-Jewelry-Workshop-DesktopJewelerCU";
const char kPaperCU[] = "CH1-Jewelry-Workshop-PodskazkaDesktopJewelerCU";
// Game-int keys that hold a puzzle's state as one of the kMg values below.
const wchar_t kDoorMgState[] = L"CH1-Jewelry-Workshop-SecretDoorMG_GAME_STATE";
const wchar_t kTableMgState[] = L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE";
// The light's name as passed to LightBox. It is used both to check the light and to take it.
const char kBlueLight[] = "BLUE";
const char kLightMap[] = "CH1-Jewelry-Workshop_blue-light_lm2";
const char kStartMovie[] = "START_MOV_MOV";
const char kLetterMovie[] = "CORPSE_NOTE_MOV";
const wchar_t kInteriorAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const char kBurnerLoop[] = "CH1-Jewelry-Workshop/cerosin_burner_loop";
// The burner loop uses this value both when it starts and when it fades out on close.
constexpr float kBurnerSpeed = 5.0f;
// Puzzle states of the game-state store.
constexpr int kMgPlaying = 0, kMgSolved = 1, kMgNotStarted = 2;
// The mouse layer that blocks the scene during sequences. MoveToTopLayer renders objects into it
// so they stay visible above the blocked scene.
constexpr int kBlockedLayer = 1;

// The main scene's objects carry the scene key before their suffix.
std::string Obj(const char *suffix) { return kPrefix + suffix; }

// A scene flag that is missing reads as false unless the caller passes another default.
bool Flag(const wchar_t *key, bool defaultValue = false) { return GetSceneBool(key, defaultValue); }

// A puzzle that was never stored counts as not started, so the table reads as unsolved.
bool TableSolved() { return GetGameInt(kTableMgState, kMgNotStarted) == kMgSolved; }

}  // namespace

CH1_Jewelry_Workshop::CH1_Jewelry_Workshop(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {
    // Built in the constructor, so the listener exists before Init fires any tutorial step.
    mTutorialListener = new TutorialListener(this);
}

CH1_Jewelry_Workshop::~CH1_Jewelry_Workshop() = default;

void CH1_Jewelry_Workshop::Init() {
    // The base scene is set up first, so the lookups below can find their objects and catchers.
    HoGameScene::Init();
    mFirstInstructionPage = true;
    PlayAmbience(kInteriorAmbience, true);

    // The lookup reports a missing hot area; the workshop then goes on without the door.
    if (BaseGameObj *doorArea = FindObject("CATHCER_SECRET_ROOM")) {
        // Created with its hot area off. UpdateWorkshop turns the hot area on, or plays the
        // opening, only once the door puzzle is solved.
        mSecretDoor = new VaoDoors(this, L"WorkshopDoorOpens", 29, doorArea, nullptr);
        mSecretDoor->SetHotAreaEnabled(false);
    }
    // On the first load after the door puzzle is won, the flag reads true by default, so
    // mDoorSeenOpen is false and UpdateWorkshop plays the opening after 0.5 s. The flag is cleared
    // here, so every later load enables the hot area with no animation.
    if (GetGameInt(kDoorMgState, kMgNotStarted) == kMgSolved) {
        mDoorSeenOpen = !Flag(L"isFirstLoadAfterMg", true);
        SetSceneBool(L"isFirstLoadAfterMg", false);
    }
    // Only on the first load after the table puzzle is won, the code sends a press to the table
    // close-up catcher at (584.47, 251). The flag is then cleared, so later loads skip this.
    if (TableSolved() && Flag(L"isFirstLoadAfterMgWin", true)) {
        if (MotionCatcher *catcher = GetCatcher("CATCHER_TABLE_CU"))
            catcher->GetMouseListener()->MouseDown(catcher, 584.47f, 251.0f, 0, 1);
        SetSceneBool(L"isFirstLoadAfterMgWin", false);
    }
    SetGameInt(L"isWorkshopPlaced", 1);

    // If the light is still free, its catcher is registered with the light box. If it was taken
    // earlier, the code sets the state that OnLightClicked and OnCrystalFlightEnd leave behind,
    // with no animation: task 30 done, catcher off, particles stopped and the light map faded out
    // in 0 s.
    if (!LightBox::IsLightTaken(kBlueLight)) {
        LightBox::AddLight(FindObject("CATHCER_LIGHT"), mLightBox, kBlueLight);
    } else {
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(30);
        DisableCatcher("CATHCER_LIGHT");
        if (EmitterParticleEffect_ext *particles = GetParticles("LIGHT_PTC"))
            particles->Stop(true);
        if (auto *light = dynamic_cast<SceneLightMap *>(FindObject(kLightMap))) {
            light->StopFlicker();
            light->FadeTo(0, 0, kInterpolateLinear);
        }
    }
    SetGameBool(L"PM_firstTimeInWorkshop", true);

    // The flag reads true until OnCutSceneClosing clears it. On the first visit the tutorial is
    // fired later by kTutorialTimer instead of here.
    if (Flag(L"isFirstScenLoad", true))
        StartFirstVisitCutScene();
    else
        UpdateTutorial();

    // These stay hidden until the light is clicked.
    for (const char *name : {"CRYSTALL", "SEQ_LIGHT", "SEQ_SHADOW"})
        HideObject(name, 0, 0);
    // Five points in the same order as the desk's crystals. kCorrectCrystal is index 4, which is
    // the point (710, 525).
    mCrystalPoints = {{430, 440}, {440, 570}, {570, 460}, {580, 600}, {710, 525}};
    mCorrectJewel = false;
    mGadget = nullptr;
    // Runs last with no fade, so the door and table flags set above are already in effect.
    UpdateWorkshop(0);
}

void CH1_Jewelry_Workshop::OnTimer(int id) {
    // The base scene handles each timer before the workshop does.
    KeySceneBase::OnTimer(id);
    switch (id) {
    case kCrystalFoundTimer:
        OnCrystalFound();
        break;
    case kGadgetPulseTimer:
        OnGadgetPulse();
        break;
    case kGadgetVerdictTimer:
        OnGadgetVerdict();
        break;
    // Set by OnCutSceneEnd while the mouse is on kBlockedLayer. This case gives input back to
    // layer 0.
    case kTutorialTimer:
        UpdateTutorial();
        SetMouseLayer(0);
        break;
    // All three timers of the box flight go to one handler, which tells them apart by id.
    case kBoxFlyTimer:
    case kBoxFadeTimer:
    case kBoxDoneTimer:
        OnBoxFlightTimer(id);
        break;
    // Set 3 s after the confidant is used in the door close-up.
    case kSecretDoorMgTimer:
        SceneManager::ChangeScene("CH1-Jewelry-Workshop-SecretDoorMG", 0.35f);
        break;
    case kPlankSlideTimer:
        SlidePlankAway();
        break;
    case kProtractorTimer:
        StartProtractorWork();
        break;
    default:
        break;
    }
}

void CH1_Jewelry_Workshop::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kCorpseCU) {
        UpdateCorpseCU(0);
    } else if (closeUp == kLetterCU) {
        OnLetterOpened();
    } else if (closeUp == kTableCU) {
        UpdateTableCU(0);
    } else if (closeUp == kDeskCU) {
        // The gadget is created before the desk refresh.
        CreateGadget();
        UpdateDesktopJewelerCU(0);
    } else if (closeUp == kPaperCU) {
        OnInstructionPaperOpened();
    } else if (closeUp == kLampCU) {
        // The burner only sounds while the ring has not been clicked. Clicking the ring or closing
        // this close-up fades the loop out at the same speed.
        if (!Flag(L"isRingClicked"))
            LoopSfx(kBurnerLoop, kBurnerSpeed);
        UpdateLampCU(0);
    } else if (closeUp == kDoorCU) {
        UpdateSecretRoomDoorCU(0);
    }
}

// Each close-up accepts only the items listed here, and every other close-up returns false for any
// item. The magnifying glass counts for the table only after isLupaBroked is set.
bool CH1_Jewelry_Workshop::IsItemForCloseUp(std::string closeUp, std::string item) {
    if (closeUp == kLampCU)
        return item == "CH1-STAR-RING";
    if (closeUp == kTableCU)
        return item == "CH1-MAGNIFYING-GLASS" && Flag(L"isLupaBroked");
    if (closeUp == kDeskCU)
        return item == "CH1-MAGNIFIER" || item == "CH1-CRYSTALL";
    return false;
}

void CH1_Jewelry_Workshop::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kCorpseCU || closeUp == kDoorCU) {
        UpdateWorkshop(0);
    } else if (closeUp == kTableCU) {
        // The tutorial is refreshed only once the cross drawing has been taken.
        if (Flag(L"isCrossDrawingTaked"))
            UpdateTutorial();
        UpdateWorkshop(0);
    } else if (closeUp == kDeskCU) {
        UpdateTutorial();
        // The gadget exists only while the desk is open, so it is released when the desk closes.
        ReleaseGadget();
        UpdateWorkshop(0);
    } else if (closeUp == kPaperCU) {
        // Reading the paper completes task 21, and both the room and the desk refresh with 0.5 s
        // fades.
        SetSceneBool(L"isWorkTableNoteReaded", true);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(21);
        UpdateWorkshop(0.5f);
        UpdateDesktopJewelerCU(0.5f);
    } else if (closeUp == kLampCU) {
        FadeOutLoopingSfx(kBurnerLoop, kBurnerSpeed);
        UpdateWorkshop(0);
    }
}

void CH1_Jewelry_Workshop::OnLightCongratulationClosed() {
    // The step is enabled first, so the UpdateTutorial call below can fire it, because the blue
    // light is taken by this point.
    Tutorial::EnableStep(TutorialListener::kCraftingBoxStep);
    UpdateTutorial();
}

void CH1_Jewelry_Workshop::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_LIGHT") {
        OnLightClicked();
    } else if (name == "CATHCER_CLICK_CORPSE_END") {
        HoMsg::ShowRemark(L"BB_CH1_JEWELRY_WORKSHOP_CORPSE_END_BB", 0);
    } else if (name == "CATHCER_CLICK_TABLE") {
        // The table remark shows only when the hand is empty. A held item gets no response here.
        if (IsHandEmpty())
            HoMsg::ShowMessage(L"BB_CH1_JEWELRY_WORKSHOP_TABLE", 0);
    }
}

void CH1_Jewelry_Workshop::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation gives an empty name, which matches none of the cases.
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == "GlassSrards_VAO")
        OnGlassShardsEnd();
    else if (name == "SecretRoomKnife_VAO")
        OnSecretRoomKnifeEnd();
    else if (name == "JewelryTableProtractorWork_VAO")
        OnProtractorWorkEnd();
    else if (name == "JewelryTableProtractorWork1_VAO")
        OnProtractorWork1End();
    else if (name == "CrystalFliesGUI_VAO")
        OnCrystalFlightEnd();
}

void CH1_Jewelry_Workshop::OnMovieEnd(MovieObj *movie) {
    const std::string name = movie ? movie->GetName() : std::string();
    // When either monologue's movie ends, the running monologue finishes after its current line.
    // If no monologue is running, nothing happens.
    if ((name == kStartMovie || name == kLetterMovie) && mCurrentMonolog)
        mCurrentMonolog->FinishAfterCurrentLine();
}

void CH1_Jewelry_Workshop::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id == kFirstVisitMonolog) {
        if (MovieObj *movie = GetMovie(kStartMovie))
            MoveToTopLayer(movie);
        // The movie is raised to layer 1 before it plays, and its own sound replaces the interior
        // loop for the length of the cut scene.
        PlayMovie(kStartMovie, 0);
        PlayAmbience(L"Res/Sounds/video/workshop.ogg", false);
    } else if (id == kLetterMonolog) {
        OnLetterCutSceneStart();
    }
}

void CH1_Jewelry_Workshop::OnCutSceneClosing(int id) {
    if (id == kFirstVisitMonolog) {
        // Shows again the room objects that StartFirstVisitCutScene hid.
        SetBaseObjectsHidden(false);
        if (MovieObj *movie = GetMovie(kStartMovie))
            movie->Stop(-1);
        HideObject(kStartMovie, 0.5f, 0);
        // After this, later loads of Init go to UpdateTutorial instead of the cut scene.
        SetSceneBool(L"isFirstScenLoad", false);
        JournalSystem::AddNote(3, this, false);
        TaskList::Complete(0);
    } else if (id == kLetterMonolog) {
        OnLetterCutSceneClosing();
    }
}

void CH1_Jewelry_Workshop::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id == kFirstVisitMonolog) {
        // The mouse is blocked for the 1 s before kTutorialTimer fires the tutorial and gives
        // input back.
        SetMouseLayer(kBlockedLayer);
        SetTimer(kTutorialTimer, 1.0f);
        HoMsg::ShowMessage(L"BB_AFTER_FIRST_CUT_SCENE", 0);
        JournalSystem::ReAddNote(3, this, false);
        // Goes back to the looping interior sound after the movie's one-shot sound.
        PlayAmbience(kInteriorAmbience, true);
    } else if (id == kLetterMonolog) {
        OnLetterCutSceneEnd();
    }
    // The monologue is gone: a movie that ends later has nothing to finish.
    mCurrentMonolog = nullptr;
}

void CH1_Jewelry_Workshop::OnImagePlayerEnd(ImagePlayer *player) {
    if (player && player->GetName() == "SEQ_LIGHT")
        OnLightSequenceEnd();
}

// Order matters here. For example, isLupaTaked hides the glass that isLinseUsed showed, a puzzle
// in play hides the roses the put flags showed, and isSaphyrTaked hides the sapphire that
// isProtractorUsed showed. Objects outside the reset list, such as the customer note or the apple,
// are only hidden here and never shown again.
void CH1_Jewelry_Workshop::UpdateWorkshop(float fadeTime) {
    for (const char *suffix :
         {"_CH1-MAGNIFYING-GLASS_f", "_opengame_f", "_CH1-MALTESE-CROSS-DRAWING_f", "_minigame_f", "_CH1-SILVER-ROSE_f",
          "_CH1-GOLDEN-ROSE_f", "_CH1-CRYSTALL2_f", "_key_f", "_zaplata-body_f", "_CH1-MAGNIFIER_f",
          "_CH1-MAGNIFYING-GLASS-broken_f", "_CH1-MAGNIFYING-GLASS_f", "_plank_f", "_plashka_f", "_transportir_f",
          "_CH1-YELLOW-SAPPHIRE_f", "_ruchka_f"})
        HideObject(Obj(suffix), 0, 0);
    for (const char *catcher : {"CATHCER_CLICK_CORPSE_END", "CATHCER_SECRET_ROOM_MG", "CATHCER_SECRET_ROOM"})
        DisableCatcher(catcher);

    HintObjSystem *tasks = GetHintObjSystem();
    // A puzzle that was never stored reads as not started, so neither the playing block nor the
    // solved block applies.
    const int tableState = GetGameInt(kTableMgState, kMgNotStarted);
    if (tableState == kMgSolved)
        for (const char *suffix : {"_plashka_f", "_CH1-MAGNIFIER_f", "_CH1-MAGNIFYING-GLASS-broken_f"})
            ShowObject(Obj(suffix), 0, 0);
    // This catcher stays off unless the table is solved. Even then, a taken sapphire turns it off
    // again further down.
    DisableCatcher("CATCHER_TABLE_CU");
    if (Flag(L"isLupaBroked"))
        HideObject(Obj("_CH1-MAGNIFYING-GLASS-broken_f"), fadeTime, 0);
    if (Flag(L"isLinseUsed"))
        ShowObject(Obj("_CH1-MAGNIFYING-GLASS_f"), fadeTime, 0);
    if (Flag(L"isLupaTaked")) {
        HideObject(Obj("_CH1-MAGNIFYING-GLASS_f"), fadeTime, 0);
        HideObject(Obj("_CH1-MAGNIFIER_f"), fadeTime, 0);
    }
    if (Flag(L"isSaphyrTaked"))
        DisableCatcher("CATCHER_TABLE_CU");
    if (Flag(L"isCorpseNoteReaded"))
        HideObject(Obj("_Customer-note_f"), fadeTime, 0);
    if (Flag(L"isRoseTaked")) {
        HideObject(Obj("_CH1-GOLDEN-ROSE2_f"), fadeTime, 0);
        DisableCatcher("CATCHER_CORPSE_CU");
        // The corpse-end remark replaces the close-up once the rose is taken. isCorsoStreet turns
        // it off again further down.
        EnableCatcher("CATHCER_CLICK_CORPSE_END");
    }
    if (GetGameBool(L"IS_GOLDEN_ROSE_PUT", false))
        ShowObject(Obj("_CH1-GOLDEN-ROSE_f"), 0, 0);
    if (GetGameBool(L"IS_SILVER_ROSE_PUT", false))
        ShowObject(Obj("_CH1-SILVER-ROSE_f"), 0, 0);
    if (tableState == kMgPlaying) {
        HideObject(Obj("_CH1-SILVER-ROSE_f"), 0, 0);
        HideObject(Obj("_CH1-GOLDEN-ROSE_f"), 0, 0);
        ShowObject(Obj("_minigame_f"), 0, 0);
    }
    if (tableState == kMgSolved) {
        HideObject(Obj("_minigame_f"), 0, 0);
        ShowObject(Obj("_opengame_f"), 0, 0);
        // The drawing is the player's once taken from the table.
        if (!Flag(L"isCrossDrawingTaked"))
            ShowObject(Obj("_CH1-MALTESE-CROSS-DRAWING_f"), 0, 0);
        DisableCatcher("CATHCER_TABLE_MG");
        EnableCatcher("CATCHER_TABLE_CU");
    }
    const bool cubeTaken = GetGameBool(L"isJeweleryCubeTaked", false);
    if (cubeTaken) {
        if (tasks)
            tasks->SetDone(25);
        // The cube fades only on the first hide. Every later refresh hides it at once.
        HideObject(Obj("_GUI-CUBE_f"), Flag(L"isFirstCubeHide", true) ? fadeTime : 0, 0);
        SetSceneBool(L"isFirstCubeHide", false);
    }
    if (Flag(L"isProtractorUsed")) {
        HideObject(Obj("_plashka_f"), 0, 0);
        ShowObject(Obj("_CH1-YELLOW-SAPPHIRE_f"), 0, 0);
    }
    if (Flag(L"isSaphyrTaked")) {
        HideObject(Obj("_CH1-YELLOW-SAPPHIRE_f"), 0, 0);
        DisableCatcher("CATCHER_TABLE_CU");
    }
    if (Flag(L"isAppleTaked"))
        HideObject(Obj("_apple_f"), 0, 0);
    if (Flag(L"isJewelFounded")) {
        HideObject(Obj("_paper-hint_f"), 0, 0);
        HideObject(Obj("_CH1-CRYSTALL_f"), 0, 0);
    }
    if (Flag(L"isJewelOnBoxUsed"))
        ShowObject(Obj("_CH1-CRYSTALL2_f"), 0, 0);
    if (Flag(L"isBoxFromWorkTableTaked")) {
        HideObject(Obj("_CH1-CRYSTALL2_f"), 0, 0);
        HideObject(Obj("_cube_f"), 0, 0);
    }
    // The work-table close-up closes only when the box, the apple and the cube are all taken.
    if (Flag(L"isBoxFromWorkTableTaked") && Flag(L"isAppleTaked") && cubeTaken)
        DisableCatcher("CATCHER_WORK_TABLE_CU");
    if (Flag(L"isRingUsed"))
        ShowObject(Obj("_key_f"), 0, 0);
    if (Flag(L"isRingClicked")) {
        HideObject(Obj("_light_lm2"), 0, 0);
        HideObject("ANIMCANDLE_1", 0, 0);
    }
    if (Flag(L"isgearTaked")) {
        DisableCatcher("CATCHER_LAMP_CU");
        HideObject(Obj("_CH1-GEAR_f"), 0, 0);
    }
    // Any nonzero completion value of the cabinet search marks task 29 and turns off its catcher.
    if (GetGameInt(L"CH1-Jewelry-WorkshopHO_complete_no_object_name", 0) != 0) {
        if (tasks)
            tasks->SetDone(29);
        DisableCatcher("CATHCER_CABINET_HO");
    }
    if (GetGameBool(L"isCorsoStreet", false)) {
        DisableCatcher("CATHCER_CLICK_CORPSE_END");
        ShowObject(Obj("_zaplata-body_f"), 0, 0);
    }
    if (Flag(L"isKnifeUsed"))
        HideObject(Obj("_door-patch_f"), fadeTime, 0);
    // Using the confidant swaps the door close-up catcher for the door puzzle catcher.
    if (Flag(L"isConfidentUsed")) {
        HideObject(Obj("_cover_f"), 0, 0);
        DisableCatcher("CATCHER_SECRET_ROOM_CU");
        EnableCatcher("CATHCER_SECRET_ROOM_MG");
    }
    // This is the last block, so the early return for a missing door skips nothing else.
    if (GetGameInt(kDoorMgState, kMgNotStarted) == kMgSolved) {
        DisableCatcher("CATHCER_SECRET_ROOM_MG");
        EnableCatcher("CATHCER_SECRET_ROOM");
        if (!mSecretDoor)
            return;
        // mDoorSeenOpen is false only when the scene was loaded right after the puzzle win. In
        // that case the door plays its opening 0.5 s later instead of simply becoming clickable.
        if (mDoorSeenOpen)
            mSecretDoor->SetHotAreaEnabled(true);
        else
            mSecretDoor->OpenAfter(0.5f);
    }
}

void CH1_Jewelry_Workshop::UpdateTutorial() {
    using TL = TutorialListener;
    // The cabinet step comes first. The map step waits until the cabinet has been seen, the map
    // flag is unset and interactive mode is on.
    if (IsTutorialEnabled()) {
        const bool cabinetSeen = GetGameBool(L"isWorckshopHO", false);
        if (!Tutorial::IsStepDisabled(TL::kCabinetStep) && !cabinetSeen)
            Tutorial::Trigger(TL::kCabinetStep, "");
        else if (!Tutorial::IsStepDisabled(TL::kMapStep) && cabinetSeen && !GetGameBool(L"ISmAP", false) &&
                 IsInteractiveModeEnabled())
            Tutorial::Trigger(TL::kMapStep, "");
    }
    // The light steps are checked whether or not the tutorial is enabled, so one call can fire a
    // step from each group. The light step needs the cube and the box taken with the light still
    // free, and the crafting step needs the light taken.
    const bool lightTaken = LightBox::IsLightTaken(kBlueLight);
    if (!Tutorial::IsStepDisabled(TL::kLightStep) && GetGameBool(L"isJeweleryCubeTaked", false) &&
        Flag(L"isBoxFromWorkTableTaked") && !lightTaken)
        Tutorial::Trigger(TL::kLightStep, "");
    else if (!Tutorial::IsStepDisabled(TL::kCraftingBoxStep) && lightTaken)
        Tutorial::Trigger(TL::kCraftingBoxStep, "");
}

void CH1_Jewelry_Workshop::StartFirstVisitCutScene() {
    // The room objects stay hidden until OnCutSceneClosing shows them again.
    SetBaseObjectsHidden(true);
    // A single line with no text. The start movie's end calls FinishAfterCurrentLine to end it.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000.0f, -1.0f, true, -1.0f)};
    mCurrentMonolog = new CutSceneMonolog(this, 2, kFirstVisitMonolog, lines, this, true, false, true, false, true);
}

void CH1_Jewelry_Workshop::OnLightClicked() {
    // Any click is refused with the same remark when there is no light box, the box is inactive,
    // or the light is already taken.
    if (!mLightBox || !mLightBox->IsActive() || LightBox::IsLightTaken(kBlueLight)) {
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE", 0);
        return;
    }
    // The tutorial step completes before the box check, so it completes even when the next check
    // refuses the click.
    Tutorial::Complete(TutorialListener::kLightStep);
    if (!CorvamereBoxBtn::IsBoxEnabled()) {
        HoMsg::ShowMessage(L"BB_LIGHT_BOX_I_CAN_NOT_USE_LIGHT_BOX_BEFORE_TAKE_CORVAMEREBOX", 0);
        return;
    }
    PlaySfx("CorvamereBox/catch_light");
    if (auto *light = dynamic_cast<SceneLightMap *>(FindObject(kLightMap))) {
        light->StopFlicker();
        light->FadeTo(0, 0.5f, kInterpolateLinear);
    }
    // The mouse stays blocked until OnCrystalFlightEnd gives it back after 3 s.
    SetMouseLayer(kBlockedLayer);
    // The sequence objects are lifted above the blocked layer and drawn additively.
    for (const char *name : {"SEQ_SHADOW", "SEQ_LIGHT", "CRYSTALL"})
        MoveToTopLayer(FindObject(name));
    for (const char *name : {"SEQ_SHADOW", "SEQ_LIGHT"})
        if (BaseGameObj *obj = FindObject(name))
            obj->SetAdditive(true);
    ShowObject("CRYSTALL", 0.5f, 0);
    PlayImagePlayer("SEQ_LIGHT", 0);
    PlayImagePlayer("SEQ_SHADOW", 0);
    // The catcher is turned off so the light cannot be clicked a second time while the sequence
    // plays.
    DisableCatcher("CATHCER_LIGHT");
    if (EmitterParticleEffect_ext *particles = GetParticles("LIGHT_PTC"))
        particles->Stop(true);
    // Its end starts the flight; without it the crystal flies at once.
    if (!GetImagePlayer("SEQ_LIGHT"))
        OnLightSequenceEnd();
}

void CH1_Jewelry_Workshop::OnLightSequenceEnd() {
    // Without the flight nothing would give the input back: the crystal arrives at once.
    if (PlayVao("CrystalFliesGUI_VAO", 0) < 0)
        OnCrystalFlightEnd();
    // The sequence objects fade out over 0.5 s while the flight starts.
    for (const char *name : {"SEQ_LIGHT", "SEQ_SHADOW", "CRYSTALL"})
        HideObject(name, 0.5f, 0);
}

void CH1_Jewelry_Workshop::OnCrystalFlightEnd() {
    // Input comes back 3 s after the crystal arrives.
    SetMouseLayerDelayed(0, 3.0f);
    LightBox::TakeLight(mLightBox, kBlueLight, "", 8.0f, 0.0f);
    // Sets task 30 as done, the same task Init marks when the light was taken on an earlier load.
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(30);
}

void CH1_Jewelry_Workshop::MoveToTopLayer(BaseGameObj *obj) {
    // A null object is ignored.
    if (!obj)
        return;
    // The removal is only queued, and the object is then added again into kBlockedLayer, which is
    // layer 1.
    QueueRemoveFromRender(obj);
    AddToRender(obj, kBlockedLayer);
}

}  // namespace Vesk
