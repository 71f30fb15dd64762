// The jeweller's desk close-up: the magnifier laid down, the client's letter with its cut-scene, the two-page
// instruction paper, the crystal set into the box, the box's flight into the HUD and the apple.
#include <vector>

#include "core/Interpolate.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/CrossFadeLightMap.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/Sprite.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const std::string kDesk = "CH1-Jewelry-Workshop-DesktopJewelerCU";
const std::string kLetter = "CH1-Jewelry-Workshop-CorpseCU-CustomerNoteCU";
const std::string kPaper = "CH1-Jewelry-Workshop-PodskazkaDesktopJewelerCU";
const std::string kPaperPage1 = kPaper + "_paper-1_f";
const std::string kPaperPage2 = kPaper + "_paper-2_f";
const wchar_t kInteriorAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
// Where the flying box ends: the light box's place in the HUD.
constexpr float kBoxTargetX = 1017.41f, kBoxTargetY = 727;

// The catcher acts as if the player clicked it.
void Press(MotionCatcher *catcher) {
    if (catcher && catcher->GetMouseListener())
        catcher->GetMouseListener()->MouseDown(catcher, catcher->GetX(), catcher->GetY(), 0, 1);
}

}  // namespace

// Rebuilds the desk close-up from the saved flags. It first sets every object and catcher to a
// base state with zero fade, then applies the flags in a fixed order, and later blocks override
// earlier ones. For example, with the magnifier used, the jewel found and the note read, BOXIES is
// enabled at the note block but disabled again at the end. Likewise TAKE_APPLE is disabled by the
// magnifier block, re-enabled by the jewel block and disabled for good once the apple is taken.
void CH1_Jewelry_Workshop::UpdateDesktopJewelerCU(float fadeTime) {
    // Nothing is updated when the desk close-up cannot be opened.
    CloseUpLoaderBase *desk = OpenCloseUpNamed(kDesk);
    if (!desk)
        return;
    CrossFadeLightMap *deskLight = desk->GetCrossFadeLightMap(kDesk + "_light");
    // Apple, jewel and note live in scene flags, while the cube flag is game-wide.
    const bool appleTaken = GetSceneBool(L"isAppleTaked", false);
    const bool jewelFound = GetSceneBool(L"isJewelFounded", false);
    const bool noteRead = GetSceneBool(L"isCorpseNoteReaded", false);
    const bool cubeTaken = GetGameBool(L"isJeweleryCubeTaked", false);
    HintObjSystem *tasks = GetHintObjSystem();

    // Zero-fade resets, so every call starts from the same state whatever the last one left.
    desk->HideObject(kDesk + "_CH1-MAGNIFIER_a", 0);
    desk->DisableCatcher("CATCHER_CLICK_FIND_JEWEL");
    desk->HideObject(kDesk + "_CH1-CRYSTALL_f", 0);
    desk->DisableCatcher("CATCHER_CLICK_USE_JEWEL_ON_BOX");
    desk->DisableCatcher("CATCHER_CLICK_TAKE_BOX");
    desk->DisableCatcher("CATCHER_CLICK_TAKE_CUBE");
    desk->HideObject(kDesk + "_light-box_lm2", 0);
    desk->HideObject(kDesk + "_light-03_lm2", 0);
    for (const char *suffix : {"_CH1-APPLE_o", "_lightstone_o", "_GUI-CUBE_o"})
        if (BaseGameObj *obj = desk->FindObject(kDesk + suffix))
            obj->SetMouseEnabled(false);
    if (deskLight)
        deskLight->Stop();
    desk->HideObject(kDesk + "_light-2_sma", 0);
    desk->HideObject(kDesk + "_light-1_sma", 0);
    desk->DisableCatcher("CATCHER_CLICK_CLICK_ON_BOXIES");

    // Fades out the taken apple here; the catcher is disabled again further down, after the jewel
    // block has re-enabled it.
    if (appleTaken) {
        desk->DisableCatcher("CATCHER_CLICK_TAKE_APPLE");
        desk->HideObject(kDesk + "_CH1-APPLE_o", fadeTime);
    }
    // While the magnifier search runs the apple counts as taken, so that the hint keeps to the search.
    if (GetSceneBool(L"isLupaUsed", false)) {
        desk->DisableCatcher("CATCHER_CLICK_USE_LUPA_FROM_INVENORY");
        desk->EnableCatcher("CATCHER_CLICK_FIND_JEWEL");
        desk->DisableCatcher("CATCHER_CLICK_TAKE_APPLE");
        if (tasks)
            tasks->SetDone(20);
        if (mGadget)
            mGadget->Show(fadeTime);
    }
    // A found jewel ends the search: the gadget is hidden and then killed, the crystal and its
    // light effects fade out, and task 21 is marked done.
    if (jewelFound) {
        if (mGadget)
            mGadget->Hide(fadeTime);
        if (tasks) {
            tasks->ReopenTakeApple();
            tasks->SetDone(21);
        }
        desk->DisableCatcher("CATCHER_CLICK_CLICK_ON_BOXIES");
        desk->EnableCatcher("CATCHER_CLICK_TAKE_APPLE");
        desk->HideObject(kDesk + "_crystall04_a", fadeTime);
        desk->DisableCatcher("CATCHER_CLICK_FIND_JEWEL");
        desk->HideObject(kDesk + "_light-crystall04_lm2", fadeTime);
        desk->HideObject(kDesk + "_shadow04_f", fadeTime);
        desk->HideObject(kDesk + "_caustic04_lm2", fadeTime);
        if (deskLight)
            deskLight->Stop();
        desk->DisableCatcher("CATCHER_NOTE_WORKTABLE_NOTE_CU");
        desk->HideObject(kDesk + "_paper-hint_f", 0);
        // Cleared after Kill, so UpdateScene and the pulse handlers stop touching the gadget.
        if (mGadget) {
            mGadget->Kill();
            mGadget = nullptr;
        }
    }
    if (cubeTaken)
        desk->HideObject(kDesk + "_GUI-CUBE_o", 0);
    if (noteRead) {
        desk->DisableCatcher("CATCHER_CORPSE_NOTE_CU");
        desk->HideObject(kDesk + "_Customer-note_f", fadeTime);
        desk->EnableCatcher("CATCHER_CLICK_CLICK_ON_BOXIES");
    }
    // Using the jewel on the box needs both the found jewel and the read letter.
    if (jewelFound && noteRead)
        desk->EnableCatcher("CATCHER_CLICK_USE_JEWEL_ON_BOX");
    if (appleTaken) {
        if (tasks)
            tasks->SetDone(20);
        desk->DisableCatcher("CATCHER_CLICK_TAKE_APPLE");
    }
    if (GetSceneBool(L"isJewelOnBoxUsed", false)) {
        desk->DisableCatcher("CATCHER_CLICK_USE_JEWEL_ON_BOX");
        desk->DisableCatcher("CATCHER_CLICK_CLICK_ON_BOXIES");
        desk->EnableCatcher("CATCHER_CLICK_TAKE_BOX");
        // The box light is set fully transparent at once before it is shown with the crystal.
        if (BaseGameObj *light = desk->FindObject(kDesk + "_light-box_lm2"))
            light->FadeTo(0, 0, kInterpolateLinear);
        // isFirstJewelShow defaults to true, so the first rebuild fades the crystal in and every
        // later rebuild shows it at once.
        const float jewelFade = GetSceneBool(L"isFirstJewelShow", true) ? fadeTime : 0;
        desk->ShowObject(kDesk + "_CH1-CRYSTALL_f", jewelFade);
        desk->ShowObject(kDesk + "_light-box_lm2", jewelFade);
        SetSceneBool(L"isFirstJewelShow", false);
    }
    const bool boxTaken = GetSceneBool(L"isBoxFromWorkTableTaked", false);
    if (boxTaken) {
        desk->DisableCatcher("CATCHER_CLICK_TAKE_BOX");
        desk->HideObject(kDesk + "_light-box_lm2", 0);
        desk->HideObject(kDesk + "_CH1-CRYSTALL_f", fadeTime);
        desk->HideObject(kDesk + "_lightstone_o", fadeTime);
    }
    // With box, apple and cube all taken, nothing on the desk is left to do, so the close-up
    // closes and the last step is skipped.
    if (boxTaken && appleTaken && cubeTaken) {
        desk->Close();
        return;
    }
    // Overrides the enable from the read-note block, so BOXIES stays off once the jewel is found.
    if (jewelFound)
        desk->DisableCatcher("CATCHER_CLICK_CLICK_ON_BOXIES");
}

// Runs when the held magnifier is used on one of the desk catchers. It clears it from the hand and
// rebuilds the room and the desk with a half-second fade, and the desk rebuild shows the gadget.
void CH1_Jewelry_Workshop::UseMagnifierOnDesk() {
    PlaySfx("CH1-Jewelry-Workshop/insert_magn_glass");
    SetSceneBool(L"isLupaUsed", true);
    SetTaskDone(22);
    mInventoryPanel->RemoveHeldItem();
    UpdateWorkshop(0.5f);
    UpdateDesktopJewelerCU(0.5f);
}

// Returns false when no close-up is open or the catcher name is not handled here, so another
// handler can take it. A held item of L"NOTHING" means an empty hand.
bool CH1_Jewelry_Workshop::OnDesktopCatcherClick(const std::string &name) {
    CloseUpLoaderBase *closeUp = GetCurrentCloseUp();
    if (!closeUp)
        return false;
    const std::wstring held = mInventoryPanel->GetHeldItem();
    const bool empty = held == L"NOTHING";
    if (name == "CATCHER_CLICK_USE_LUPA_FROM_INVENORY" || name == "CATCHER_NOTE_WORKTABLE_NOTE_CU" ||
        name == "CATCHER_CORPSE_NOTE_CU") {
        // The magnifier works on any of these three catchers. With an empty hand, the two note
        // catchers forward a click to their _FAKE twins, and only the bare lupa catcher gives a
        // remark.
        if (held == L"CH1-MAGNIFIER")
            UseMagnifierOnDesk();
        else if (!empty)
            ShowWrongItemBubble();
        else if (name == "CATCHER_NOTE_WORKTABLE_NOTE_CU")
            Press(closeUp->GetCatcher("CATCHER_NOTE_WORKTABLE_NOTE_CU_FAKE"));
        else if (name == "CATCHER_CORPSE_NOTE_CU")
            Press(closeUp->GetCatcher("CATCHER_CORPSE_NOTE_CU_FAKE"));
        else
            HoMsg::ShowRemark(L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_SET_LUPA_ON_TABLE", 0);
    } else if (name == "CATCHER_CLICK_FIND_JEWEL") {
        if (empty)
            HoMsg::ShowRemark(L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_FIND_THE_CORRECT_JEWEL", 0);
        else
            ShowWrongItemBubble();
    } else if (name == "CATCHER_CLICK_USE_JEWEL_ON_BOX") {
        if (held == L"CH1-CRYSTALL") {
            PlaySfx("CH1-Jewelry-Workshop/insert_diamond");
            SetSceneBool(L"isJewelOnBoxUsed", true);
            SetTaskDone(24);
            mInventoryPanel->RemoveHeldItem();
            UpdateDesktopJewelerCU(0.5f);
            UpdateWorkshop(0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_USE_JEWEL_ON_CUBE", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_CLICK_TAKE_BOX") {
        // The tutorial refresh happens before the hand check, so it also runs when the wrong item
        // is held.
        if (GetSceneBool(L"isCrossDrawingTaked", false))
            UpdateTutorial();
        if (empty)
            StartBoxFlight();
        else
            ShowWrongItemBubble();
    } else if (name == "CATCHER_CLICK_TAKE_APPLE") {
        if (empty) {
            // The apple goes straight into the inventory. The flag and task 20 follow, and the
            // rebuild then hides the apple and disables its catcher.
            mInventoryPanel->AddItem(L"CH1-APPLE", 0, 0, 0, 0, false);
            SetSceneBool(L"isAppleTaked", true);
            SetTaskDone(20);
            UpdateDesktopJewelerCU(0.5f);
            UpdateWorkshop(0.5f);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_CLICK_CLICK_ON_BOXIES") {
        if (empty)
            HoMsg::ShowRemark(L"BB_CLICK_ON_BOXIES", 0);
        else
            ShowWrongItemBubble();
    } else if (name == "CATCHER_CLICK_READ_WORKTABLE_NOTE") {
        if (empty)
            TurnInstructionPage(*closeUp);
        else
            ShowWrongItemBubble();
    } else if (name == "CATCHER_READ_CORPSE_NOTE") {
        if (empty) {
            // Adds journal note 2 and marks task 17, then closes the letter close-up before the
            // desk rebuild; that rebuild enables BOXIES and hides the letter.
            JournalSystem::AddNote(2, this, true);
            SetSceneBool(L"isCorpseNoteReaded", true);
            SetTaskDone(17);
            closeUp->Close();
            UpdateDesktopJewelerCU(0.5f);
            UpdateWorkshop(0.5f);
        } else {
            ShowWrongItemBubble();
        }
    } else {
        return false;
    }
    return true;
}

void CH1_Jewelry_Workshop::OnLetterOpened() {
    // isFirstCopseCuLoaded starts true and is cleared in OnLetterCutSceneClosing, so the monolog
    // starts only on the first opening.
    if (!GetSceneBool(L"isFirstCopseCuLoaded", true))
        return;
    const std::vector<MonologLine> lines = {MonologLine(L"TT_START_CORPSE_NOTE_CUT_SCENE_TEXT", 1000, -1, true, -1)};
    mCurrentMonolog = new CutSceneMonolog(this, 2, kLetterMonolog, lines, this, true, false, true, false, true);
}

void CH1_Jewelry_Workshop::OnInstructionPaperOpened() {
    CloseUpLoaderBase *paper = OpenCloseUpNamed(kPaper);
    if (!paper)
        return;
    // Each of the three texts is fitted to width when it exists.
    for (const char *text : {"TEXT1", "TEXT2", "TEXT3"})
        if (TextML *obj = paper->GetTextML(text))
            obj->SetFitToWidth(true);
    JournalSystem::AddNote(13, this, true);
    // mFirstInstructionPage picks the page shown on opening. Page one appears at once, and page
    // two fades its image in over half a second.
    if (mFirstInstructionPage) {
        paper->ShowObject(kPaperPage1, 0);
        paper->ShowObject("TEXT1", 0);
        paper->HideObject(kPaperPage2, 0);
        paper->HideObject("TEXT2", 0);
        paper->HideObject("TEXT3", 0);
    } else {
        paper->HideObject(kPaperPage1, 0);
        paper->HideObject("TEXT1", 0);
        paper->ShowObject(kPaperPage2, 0.5f);
        paper->ShowObject("TEXT2", 0);
        paper->ShowObject("TEXT3", 0);
    }
    // A held item goes back to the inventory while the paper is read.
    if (!IsHandEmpty())
        mInventoryPanel->ReturnHeldItem();
}

void CH1_Jewelry_Workshop::OnLetterCutSceneStart() {
    // The held item is hidden and put back before the movie, and it is shown again in the closing
    // handler.
    if (!IsHandEmpty()) {
        mInventoryPanel->HideHeldItem(0);
        mInventoryPanel->ReturnHeldItem();
    }
    PlayMovie("CORPSE_NOTE_MOV", 0);
    PlayVoice(L"Res/Sounds/voices/CH1_Jewelry_Workshop/MC_02.ogg");
    // Plays the cut-scene ambience; OnLetterCutSceneEnd switches back to the interior ambience.
    PlayAmbience(L"Res/Sounds/Music/ambients_video/CORPSE_NOTE.ogg", false);
}

void CH1_Jewelry_Workshop::OnLetterCutSceneClosing() {
    mInventoryPanel->ShowHeldItem(0.25f);
    if (MovieObj *movie = GetMovie("CORPSE_NOTE_MOV"))
        movie->Stop(-1);
    HideObject("CORPSE_NOTE_MOV", 0.5f, 0);
    // Clearing the flag here keeps OnLetterOpened from starting the cut-scene again.
    SetSceneBool(L"isFirstCopseCuLoaded", false);
    TaskList::Complete(1);
}

void CH1_Jewelry_Workshop::OnLetterCutSceneEnd() {
    PlayAmbience(kInteriorAmbience, true);
    HoMsg::ShowMessage(L"BB_CH1-JEWELRY-WORKSHOP-after_note_cut_scene", 0);
}

// Starts the box's flight into the HUD. The sequence has three timed steps: a one-second grow, a
// one-second flight handled in OnBoxFlightTimer, and then a fade with a cleanup half a second
// later.
void CH1_Jewelry_Workshop::StartBoxFlight() {
    CloseUpLoaderBase *desk = OpenCloseUpNamed(kDesk);
    // The flight copies the desk's device sprite. Without the desk or that sprite, nothing
    // happens.
    auto *device = desk ? dynamic_cast<Sprite *>(desk->FindObject(kDesk + "_full-device_f")) : nullptr;
    if (!device)
        return;
    // Mouse layer 1 is held for the whole flight and set back to 0 only by kBoxDoneTimer.
    SetMouseLayer(1);
    // Kills a copy left from an earlier flight, so only one copy flies.
    if (mBoxCopy)
        mBoxCopy->Kill();
    mBoxCopy = new Sprite(this);
    mBoxCopy->SetPos(device->GetX(), device->GetY());
    mBoxCopy->SetSize(device->GetWidth(), device->GetHeight());
    mBoxCopy->SetImage(device->GetImageId(), 0);
    mBoxCopy->AddToScene(1);
    // Grows to 130% over one second. For example, a 200×100 device becomes 260×130.
    mBoxCopy->ResizeTo(1.0f, kInterpolateSineIn, device->GetWidth() * 1.3f, device->GetHeight() * 1.3f);
    SetTimer(kBoxFlyTimer, 1.0f);
    // The desk closes while the copy stays in the scene's own layer 1.
    desk->Close();
}

void CH1_Jewelry_Workshop::OnBoxFlightTimer(int id) {
    if (id == kBoxFlyTimer && mBoxCopy) {
        // Shrinks to 30% of the grown size, so 260×130 becomes 78×39, while moving to the HUD
        // light box over one second.
        mBoxCopy->ResizeTo(1.0f, kInterpolateSineOut, mBoxCopy->GetWidth() * 0.3f, mBoxCopy->GetHeight() * 0.3f);
        mBoxCopy->MoveTo(kInterpolateSineOut, 1.0f, kBoxTargetX, kBoxTargetY);
        SetTimer(kBoxFadeTimer, 1.0f);
    } else if (id == kBoxFadeTimer) {
        if (mBoxCopy)
            mBoxCopy->FadeTo(0, 0.5f, kInterpolateLinear);
        SetTaskDone(25);
        SetSceneBool(L"isBoxFromWorkTableTaked", true);
        SetGameBool(L"isJeweleryCubeTaked", true);
        UpdateWorkshop(0.5f);
        if (mLightBox)
            mLightBox->SetTaken(0.5f);
        if (mCorvamereBoxBtn)
            mCorvamereBoxBtn->Enable(0.5f);
        SetTimer(kBoxDoneTimer, 0.5f);
        Tutorial::EnableStep(13);
        Tutorial::EnableStep(14);
    } else if (id == kBoxDoneTimer) {
        // Last step: gives input back, removes the copy and refreshes the tutorial.
        SetMouseLayer(0);
        if (mBoxCopy) {
            mBoxCopy->Kill();
            mBoxCopy = nullptr;
        }
        UpdateTutorial();
    }
}

// Flips the two-page instruction paper in either direction. Each turn records the paper as read
// and marks task 21, and input is blocked for the half-second cross-fade.
void CH1_Jewelry_Workshop::TurnInstructionPage(CloseUpLoaderBase &paper) {
    SetSceneBool(L"isWorkTableNoteReaded", true);
    SetTaskDone(21);
    PlaySfx("misc/journal_page_1");
    SetMouseLayer(1);
    SetMouseLayerDelayed(0, 0.5f);
    // The old page state is captured before the flip, because both loops must use it.
    const bool toSecond = mFirstInstructionPage;
    for (const std::string &name : {kPaperPage1, std::string("TEXT1")}) {
        if (toSecond)
            paper.HideObject(name, 0.5f);
        else
            paper.ShowObject(name, 0.5f);
    }
    for (const std::string &name : {kPaperPage2, std::string("TEXT2"), std::string("TEXT3")}) {
        if (toSecond)
            paper.ShowObject(name, 0.5f);
        else
            paper.HideObject(name, 0.5f);
    }
    // Flipped only after the fades, so the next turn goes the other way and a reopened paper shows
    // the last page.
    mFirstInstructionPage = !mFirstInstructionPage;
    UpdateWorkshop(0.5f);
    UpdateDesktopJewelerCU(0.5f);
}

}  // namespace Vesk
