// The stairway's people: the public agent with his talks, the identikit hand-over and the star ring, and Antonio.
#include "game/content/chapter1/CH1_Spanish_Stairway.h"

#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/CutSceneMonolog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kAgentCU[] = "CH1-Spanish-Stairway-PublicAgentCU";
const char kAntonioCU[] = "CH1-Spanish-Stairway-AntonioCU";
const char kAgentCatcher[] = "CU7_CATCHER_AGENT";
const char kAgentIdle[] = "CU7_VAO_AGENT_IDLE";
const char kAgentTalk[] = "CU7_VAO_AGENT_TALK";
const char kAgentGive[] = "CU7_VAO_AGENT_GIVE";
const char kAgentGiveRing[] = "CU7_VAO_AGENT_GIVE_RING";
const char kSceneAgent[] = "VAO_AGENT";
const char kSceneGivePlanchette[] = "VAO_AGENT_GIVE_PLANCHETE";
const char kSceneGiveRing[] = "VAO_AGENT_GIVE_RING";
const char kAntonioIdle[] = "VAO_AntonioIdle";
const char kAntonioTalk[] = "VAO_AntonioTalk";
const wchar_t kPuzzleWon[] = L"CH1_Spanish_Stairway_VillainPortraitMG_WIN";
const wchar_t kAntonioLine[] = L"BB_CH1_SPANISH_STAIRWAY_SPEAK_WITH_ANTONIO";
const wchar_t kVoiceFolder[] = L"Res/Sounds/voices/CH1_Spanish_Stairway/";

constexpr int kPlanchetteTask = 86;
constexpr int kRingTask = 87;
constexpr int kFirstTalkTask = 84;
constexpr int kFirstTalkNote = 11;
constexpr int kSecondTalkNote = 1;
constexpr int kAntonioObjective = 3;
constexpr int kIdentikitObjective = 4;

bool IsPuzzleWon() { return GetGameBool(kPuzzleWon, false); }

void PlayStairwayVoice(const wchar_t *file) { XmlScene::PlayVoice(kVoiceFolder + std::wstring(file)); }

}  // namespace

// Handles only these two scene catchers and ignores the ok flag; any other name does nothing. A
// held item of "NOTHING" counts as an empty hand.
void CH1_Spanish_Stairway::OnCatcherClick(const std::string &name, bool) {
    const bool empty = HeldItem() == L"NOTHING";
    if (name == "CATHCER_PLANCHETTE") {
        if (!empty)
            ShowWrongItemBubble();
        else
            HoMsg::ShowRemark(IsPuzzleWon() ? L"BB_CH1_SPANISH_STAIRWAY_BODY_CLICK_AFTER_WIN_MG"
                                            : L"BB_CH1_SPANISH_STAIRWAY_USE_PLANCHETTE",
                              0);
    } else if (name == "CATCHER_BIG_AGENT") {
        // Any held item gets the wrong-item bubble and leaves the big agent catcher enabled, so
        // the player can try again with an empty hand.
        if (!empty) {
            ShowWrongItemBubble();
            return;
        }
        // The order matters: the big catcher is switched off first, then the scene catcher opens
        // the agent close-up, and only once it is open can the close-up catcher be pressed. One
        // empty-hand click therefore both zooms in and acts as a click on the agent.
        DisableCatcher("CATCHER_BIG_AGENT");
        PressCatcher("CATCHER_CU_AGENT");
        PressCloseUpCatcher(kAgentCatcher);
    }
}

// The base handler runs first. The second and after-ring talks start their voice with the cut
// scene itself, while the first talk's voices are chosen per line in OnCutSceneLineStart.
void CH1_Spanish_Stairway::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id == kSecondTalkMonolog)
        PlayStairwayVoice(L"Public_agent_06.ogg");
    else if (id == kAfterRingMonolog)
        PlayStairwayVoice(L"Public_agent_07.ogg");
}

// Sets the flags that UpdatePublicAgentCU, UpdateAgentCatchers and OnAgentClick read next. The
// journal notes added here with false are re-added with true in OnCutSceneEnd.
void CH1_Spanish_Stairway::OnCutSceneClosing(int id) {
    if (id == kFirstTalkMonolog) {
        SetPM_isFirstTalkEnded();
        SetTaskDone(kFirstTalkTask);
        JournalSystem::AddNote(kFirstTalkNote, this, false);
        // The zoom cursor marks the next click as the firstTalk && !planchette branch of
        // OnAgentClick, which starts the puzzle.
        if (CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU)) {
            agent->ShowObject(kAgentIdle, 0);
            agent->ShowObject(kAgentGive, 0);
            agent->HideObject(kAgentTalk, 0);
            SetAgentCursor(kCursorZoom);
        }
        // Reopened at once, the close-up shows him holding out the identikit.
        if (CloseUpLoaderBase *open = GetCurrentCloseUp())
            open->Close();
        // UpdateAgentCatchers then enables CATCHER_MG, because the first talk has ended and the
        // planchette is not yet taken.
        PressCatcher("CATCHER_CU_AGENT");
        UpdateAgentCatchers();
        // Matches the firstTalk && !planchette case of UpdatePublicAgentCU, so the scene stays the
        // same when that refresh runs later.
        ShowObject(kSceneGivePlanchette, 0, 0);
        HideObject(kSceneAgent, 0, 0);
    } else if (id == kSecondTalkMonolog) {
        // The ring pose and the take cursor lead the next click into the secondTalk && !ring
        // branch of OnAgentClick, which hands over the star ring.
        if (CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU)) {
            agent->HideObject(kAgentIdle, 0);
            agent->HideObject(kAgentTalk, 0);
            agent->ShowObject(kAgentGiveRing, 0);
            SetAgentCursor(kCursorTake);
        }
        SetPM_isSecondTalkEnded();
        JournalSystem::AddNote(kSecondTalkNote, this, false);
        HideObject(kSceneAgent, 0, 0);
        ShowObject(kSceneGiveRing, 0, 0);
    } else if (id == kAfterRingMonolog) {
        // After the closing talk the agent stays idle with the talk cursor, so each further click
        // replays the after-ring monologue.
        ShowAgentTalking(false);
        SetAgentCursor(kCursorTalk);
    }
}

// The base handler runs first, so the dead monologue can be dropped before any code reads
// mCurrentMonolog again.
void CH1_Spanish_Stairway::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // The ending monologue is dead already and deleted at the frame's end.
    if (mCurrentMonolog && mCurrentMonolog->IsDead())
        mCurrentMonolog = nullptr;
    if (id == kFirstTalkMonolog) {
        JournalSystem::ReAddNote(kFirstTalkNote, this, true);
    } else if (id == kSecondTalkMonolog) {
        JournalSystem::ReAddNote(kSecondTalkNote, this, true);
    } else if (id == kAntonioMonolog) {
        // The flag is set only here. Until an Antonio monologue has ended, OnAntonioCUOpened
        // starts the talk again on every opening.
        SetPM_isSpeakWithAntonio();
        TaskList::Complete(kAntonioObjective);
    }
}

void CH1_Spanish_Stairway::OnCutSceneLineStart(int id, int line) {
    if (id == kFirstTalkMonolog || id == kSecondTalkMonolog || id == kAfterRingMonolog) {
        if (id == kFirstTalkMonolog && (line == 0 || line == 1))
            PlayStairwayVoice(line == 0 ? L"Public_agent_04.ogg" : L"Public_agent_05.ogg");
        ShowAgentTalking(true);
    } else if (id == kAntonioMonolog && mCurrentMonolog && mCurrentMonolog->GetCurrentLineKey() == kAntonioLine) {
        PlayStairwayVoice(L"Antonio_01.ogg");
        if (CloseUpLoaderBase *antonio = OpenCloseUpNamed(kAntonioCU)) {
            antonio->HideObject(kAntonioIdle, 0);
            antonio->PlayVao(kAntonioTalk, 0);
        }
    }
}

// Only Antonio's line ends matter here; the agent goes back to idle on the line cue instead.
void CH1_Spanish_Stairway::OnCutSceneLineEnd(int id, int) {
    if (id != kAntonioMonolog)
        return;
    if (CloseUpLoaderBase *antonio = OpenCloseUpNamed(kAntonioCU)) {
        antonio->PlayVao(kAntonioIdle, 0);
        antonio->HideObject(kAntonioTalk, 0);
    }
}

// The cue returns the speaker to idle. For Antonio, the talk animation is also hidden, as at the
// line end.
void CH1_Spanish_Stairway::OnCutSceneLineCue(int id, int) {
    if (id == kFirstTalkMonolog || id == kSecondTalkMonolog || id == kAfterRingMonolog) {
        ShowAgentTalking(false);
    } else if (id == kAntonioMonolog) {
        if (CloseUpLoaderBase *antonio = OpenCloseUpNamed(kAntonioCU)) {
            antonio->ShowObject(kAntonioIdle, 0);
            antonio->HideObject(kAntonioTalk, 0);
        }
    }
}

// Rebuilds the agent close-up and the scene agent from the four flags and the puzzle result. All
// flags are read first so that every branch sees the same state.
void CH1_Spanish_Stairway::UpdatePublicAgentCU() {
    const bool firstTalk = GetPM_isFirstTalkEnded();
    const bool planchette = GetPM_isPlanchetteTaken();
    const bool secondTalk = GetPM_isSecondTalkEnded();
    const bool ring = GetPM_isStarRingTaken();
    const bool won = IsPuzzleWon();
    if (CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU)) {
        BaseGameObj *idle = agent->FindObject(kAgentIdle);
        // The idle sprite is clipped to the background's rectangle, and only when both objects
        // exist.
        if (BaseGameObj *background = agent->FindObject("CH1-Spanish-Stairway-PublicAgentCU_background_jpg");
            idle && background)
            idle->SetClipRect(background->GetX(), background->GetY(), background->GetWidth(),
                              background->GetHeight());
        if (idle)
            idle->SetMouseBlocker(false);
        // Every optional sprite is hidden first so that exactly one state can be shown below. With
        // no talk ended none of the branches match, and only the idle sprite stays.
        for (const char *name : {"CH1-PLANCHETTE", kAgentTalk, kAgentGive, kAgentGiveRing})
            agent->HideObject(name, 0);
        if (firstTalk && !planchette) {
            agent->ShowObject(kAgentGive, 0);
            SetAgentCursor(kCursorZoom);
        } else if (firstTalk && planchette && !won) {
            SetAgentCursor(kCursorTalk);
            agent->DisableCatcher(kAgentCatcher);
            CloseCloseUpAfter(*agent, 0.5f);
        } else if (won && secondTalk && !ring) {
            agent->HideObject(kAgentIdle, 0);
            agent->ShowObject(kAgentGiveRing, 0);
            SetAgentCursor(kCursorTake);
        } else if (won && secondTalk && ring) {
            agent->ShowObject(kAgentIdle, 0);
            agent->HideObject(kAgentGiveRing, 0);
            SetAgentCursor(kCursorTalk);
        }
    }

    // Once the first talk is over, the big agent is never clickable again; every later click comes
    // through CATCHER_CU_AGENT.
    if (firstTalk)
        DisableCatcher("CATCHER_BIG_AGENT");
    HideObject(kSceneGivePlanchette, 0, 0);
    HideObject(kSceneGiveRing, 0, 0);
    if (firstTalk && !planchette) {
        ShowObject(kSceneGivePlanchette, 0, 0);
        HideObject(kSceneAgent, 0, 0);
    } else if (won && secondTalk && !ring) {
        ShowObject(kSceneGiveRing, 0, 0);
        HideObject(kSceneAgent, 0, 0);
    } else {
        HideObject(kSceneGiveRing, 0, 0);
        ShowObject(kSceneAgent, 0, 0);
    }
    if (planchette && !won)
        DisableCatcher("CATCHER_CU_AGENT");
    // This runs last, so in chapter 2 it wins over everything above: the agent is hidden and
    // cannot be opened, whatever the flags say.
    if (GetGameBool(L"IS_2nd_CHAPTER_STARTED", false)) {
        DisableCatcher("CATCHER_CU_AGENT");
        HideObject(kSceneAgent, 0, 0);
    }
}

void CH1_Spanish_Stairway::UpdateAntonioCU() {
    if (GetPM_isLegionareFigurineTaken()) {
        DisableCatcher("CATCHER_CU_ANTONIO");
        HideObject("CH1-Spanish-Stairway_CH1-LEGIONARE-FIGURINE_f", 0, 0);
    }
    if (CloseUpLoaderBase *antonio = OpenCloseUpNamed(kAntonioCU))
        antonio->HideObject(kAntonioTalk, 0);
}

void CH1_Spanish_Stairway::UpdateAgentCatchers() {
    // This test reads the planchette flag before the win sets it. On the first call after a win,
    // CATCHER_MG is enabled here and then disabled again in the block below.
    if (GetPM_isFirstTalkEnded() && !GetPM_isPlanchetteTaken())
        EnableCatcher("CATCHER_MG");
    else
        DisableCatcher("CATCHER_MG");
    const bool won = IsPuzzleWon();
    // A won puzzle counts as a taken planchette. This has to come before the block below, so that
    // the simulated agent click lands in OnAgentClick's firstTalk && planchette && !secondTalk
    // branch and starts the second talk.
    if (won)
        SetPM_isPlanchetteTaken();
    // Back from the solved identikit: the agent speaks at once.
    if (!GetPM_isSecondTalkEnded() && won) {
        PressCatcher("CATCHER_CU_AGENT");
        // The agent inside the close-up is clicked only when his close-up is the one open;
        // otherwise only the scene catcher is pressed.
        if (GetOpenCloseUp() == kAgentCU)
            PressCloseUpCatcher(kAgentCatcher);
    }
    if (won) {
        EnableCatcher("CATHCER_PLANCHETTE");
        DisableCatcher("CATCHER_MG");
        TaskList::Complete(kIdentikitObjective);
    }
}

// The branches follow the talk order: first talk, puzzle, second talk, ring, then the repeat talk.
// A state that fits no branch makes the click do nothing.
void CH1_Spanish_Stairway::OnAgentClick() {
    const bool firstTalk = GetPM_isFirstTalkEnded();
    const bool planchette = GetPM_isPlanchetteTaken();
    const bool secondTalk = GetPM_isSecondTalkEnded();
    const bool ring = GetPM_isStarRingTaken();
    if (!firstTalk && !planchette) {
        StartTalk(kFirstTalkMonolog);
    } else if (firstTalk && !planchette) {
        // CATCHER_MG has to be enabled for this press to act; UpdateAgentCatchers enables it in
        // exactly this state.
        SetTaskDone(kPlanchetteTask);
        PressCatcher("CATCHER_MG");
        UpdatePublicAgentCU();
    } else if (firstTalk && planchette && !secondTalk) {
        StartTalk(kSecondTalkMonolog);
    } else if (secondTalk && !ring) {
        // The flag and the task are set even without an inventory panel, so then the ring is
        // marked as taken but never added.
        if (mInventoryPanel)
            mInventoryPanel->AddItem(L"CH1-STAR-RING", 0, 0, 0, 0, false);
        SetPM_isStarRingTaken();
        SetTaskDone(kRingTask);
        UpdatePublicAgentCU();
    } else if (secondTalk && ring) {
        StartTalk(kAfterRingMonolog);
    }
}

// The talk starts before the refresh, so Antonio's close-up is reset while the monologue is
// already running.
void CH1_Spanish_Stairway::OnAntonioCUOpened() {
    if (!GetPM_isSpeakWithAntonio())
        StartTalk(kAntonioMonolog);
    UpdateAntonioCU();
}

// An unknown id returns before any monologue is made and leaves mCurrentMonolog unchanged.
void CH1_Spanish_Stairway::StartTalk(int id) {
    std::vector<MonologLine> lines;
    switch (id) {
    case kFirstTalkMonolog:
        lines = {MonologLine(L"BB_CH1_SPANISH_STAIRWAY_FIRST_TALK", 10, 5, true, -1),
                 MonologLine(L"BB_CH1_SPANISH_STAIRWAY_FIRST_TALK_1", 10, 7, true, -1)};
        break;
    case kSecondTalkMonolog:
        lines = {MonologLine(L"BB_CH1_SPANISH_STAIRWAY_SECOND_TALK", 10, 11, true, -1)};
        break;
    case kAfterRingMonolog:
        lines = {MonologLine(L"BB_CH1_SPANISH_STAIRWAY_SECOND_TALK_AFTER_TAKE_ITEMS", 10, 3.5f, true, -1)};
        break;
    case kAntonioMonolog:
        lines = {MonologLine(kAntonioLine, 1000, 13, true, -1)};
        break;
    default:
        return;
    }
    // The lines wait for the player's click.
    mCurrentMonolog = new CutSceneMonolog(this, 2, id, lines, this, true, false, true, true, true);
}

// Does nothing unless the agent close-up is open, so the scene is never touched.
void CH1_Spanish_Stairway::ShowAgentTalking(bool talking) {
    if (CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU)) {
        if (talking) {
            agent->HideObject(kAgentIdle, 0);
            agent->ShowObject(kAgentTalk, 0);
        } else {
            agent->ShowObject(kAgentIdle, 0);
            agent->HideObject(kAgentTalk, 0);
        }
    }
}

// Silently does nothing when the agent close-up is not open or has no such catcher.
void CH1_Spanish_Stairway::SetAgentCursor(int kind) {
    if (CloseUpLoaderBase *agent = OpenCloseUpNamed(kAgentCU))
        if (MotionCatcher *catcher = agent->GetCatcher(kAgentCatcher))
            catcher->SetCursorKind(kind);
}

}  // namespace Vesk
