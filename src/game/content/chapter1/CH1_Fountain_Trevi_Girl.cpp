// The unconscious girl of the Trevi fountain: her two talks, the broken chain she holds out, her bag with the
// thread, the letter and the angel statue drawing, and the light tutorial that the first talk unlocks.
#include <vector>

#include "game/content/chapter1/CH1_Fountain_Trevi.h"
#include "game/guidance/HintObjSystem.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-up animations: the head that plays while a talk line starts, the hand holding out the
// chain (shown after the first talk, hidden once the chain is taken), and the two idle heads that
// UpdateGirl and the cue swap.
const char kTalk[] = "GiglUnconsciousCUHeadTalk";
const char kHandGiveUs[] = "GiglUnconsciousCUHandGiveUs";
const char kAwakeHead[] = "GiglUnconsciousCUTupitHeadIdle";
const char kSleepyHead[] = "GiglUnconsciousCUSleepyHeadIdle";
const char kThread[] = "CH1-Fountain-Trevi-GiglUnconsciousBagCU_CH1-THREAD_o";
const char kNote[] = "CH1-Fountain-Trevi-GiglUnconsciousBagCU_podskazka_o";
const char kDrawing[] = "CH1-Fountain-Trevi-GiglUnconsciousBagCU_drawing_o";
// The bag's pictures once open, in the order they are shown and hidden.
const char *const kBagObjects[] = {"CH1-Fountain-Trevi-GiglUnconsciousBagCU_open-bag-2_f", kThread, kNote, kDrawing,
                                   "CH1-Fountain-Trevi-GiglUnconsciousBagCU_open-bag-1_f"};
// Each talk's only line; OnTalkLineStart checks the current line against these before voicing.
const wchar_t kFirstTalkLine[] = L"BB_CH1_FOUNTAIN_TREVI_CUT_SCENE_WITH_GIRL";
const wchar_t kSecondTalkLine[] = L"BB_CH1_FOUNTAIN_TREVI_SECOND_CUT_SCENE_WITH_GIRL";
// Same layer value as the fountain's monologues.
constexpr int kTalkMouseLayer = 2;

}  // namespace

void CH1_Fountain_Trevi::OnItemTaken(PickUpObject *, std::wstring item) {
    // Only the thread counts. Its flag hides it in the bag and enables the letter's close catcher.
    if (item != L"CH1-THREAD")
        return;
    SetTaskDone(99);
    SetFlag(kGirlTookRope);
    UpdateGirl(0.25f);
    UpdateGirlBag(0.25f);
}

bool CH1_Fountain_Trevi::OnGirlCatcherClick(const std::string &name, const std::wstring &held) {
    // The five catchers handled here; any other name returns false without effect.
    const bool known = name == "CU2_CATCHER_TALK_WITH_GIRL" || name == "CU_GIRL_TAKE_GOLD" ||
                       name == "CATHCER_CLICK_OPEN_BAG" || name == "CATHCER_CLICK_TAKE_BLUEPRINT" ||
                       name == "CU2_CATCHER_CLOSE_NOTE";
    if (!known)
        return false;
    // A known catcher clicked with an item in hand gets only the wrong-item bubble.
    if (held != kNothing) {
        ShowWrongItemBubble();
        return true;
    }
    if (name == "CU2_CATCHER_TALK_WITH_GIRL") {
        // The first talk sets the spoke flag when it closes, so every later click starts the
        // second talk.
        StartTalk(Flag(kGirlSpoke) ? kSecondTalk : kFirstTalk);
    } else if (name == "CU_GIRL_TAKE_GOLD") {
        SetTaskDone(96);
        GetInventoryPanel()->AddItem(L"CH1-BROKEN-GOLDEN-CHAIN", 0, 0, 0, 0, false);
        SetFlag(kGirlTookGold);
        UpdateGirl(0.25f);
    } else if (name == "CATHCER_CLICK_OPEN_BAG") {
        PlaySfx("CH1-Fountain-Trevi/open_purse");
        SetTaskDone(97);
        SetFlag(kGirlBagOpen);
        UpdateGirl(0.25f);
        UpdateGirlBag(0.25f);
    } else if (name == "CATHCER_CLICK_TAKE_BLUEPRINT") {
        SetTaskDone(100);
        GetInventoryPanel()->AddItem(L"CH1-ANGEL-STATUE-DRAWING", 0, 0, 0, 0, false);
        SetFlag(kGirlTookBlueprint);
        UpdateGirl(0.25f);
        UpdateGirlBag(0.25f);
    } else if (CloseUpLoaderBase *open = GetCurrentCloseUp()) {
        open->Close();
    }
    return true;
}

void CH1_Fountain_Trevi::StartTalk(int id) {
    // Replaces mMonolog. The talk's id brings the line start and cue callbacks back to
    // OnTalkLineStart and OnTalkLineCue.
    const bool first = id == kFirstTalk;
    const std::vector<MonologLine> lines = {
        MonologLine(first ? kFirstTalkLine : kSecondTalkLine, 10000, first ? 15.0f : 4.0f, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kTalkMouseLayer, id, lines, this, false, false, true, true, true));
}

void CH1_Fountain_Trevi::OnTalkLineStart(int id) {
    CutSceneMonolog *monolog = mMonolog.Get();
    const bool first = id == kFirstTalk;
    // Only the talk's own line switches the head. The first talk hides the sleepy head and the
    // second the awake one, and then the talking animation plays.
    if (!monolog || monolog->GetCurrentLineKey() != (first ? kFirstTalkLine : kSecondTalkLine))
        return;
    PlayVoice(first ? L"Res/Sounds/voices/CH1_Fountain_Trevi/Juliet_01.ogg"
                    : L"Res/Sounds/voices/CH1_Fountain_Trevi/Juliet_02.ogg");
    if (CloseUpLoaderBase *girl = OpenCloseUpNamed(kGirlCU)) {
        girl->HideObject(first ? kSleepyHead : kAwakeHead, 0);
        girl->PlayVao(kTalk, 0);
    }
}

void CH1_Fountain_Trevi::OnTalkLineCue() {
    // At the cue, the talking head gives way to the awake idle.
    if (CloseUpLoaderBase *girl = OpenCloseUpNamed(kGirlCU)) {
        girl->HideObject(kTalk, 0);
        girl->PlayVao(kAwakeHead, 0);
    }
}

void CH1_Fountain_Trevi::UpdateGirl(float fade) {
    // Starts from the unconscious state, with the animations hidden and both close-up catchers
    // off, then layers the flags in order. Spoke wakes her and offers the chain, and gold then
    // hides the chain again. The order matters, because gold runs after spoke so its hides win.
    const bool spoke = Flag(kGirlSpoke), gold = Flag(kGirlTookGold);
    const bool bagEmpty = Flag(kGirlTookRope) && Flag(kGirlTookNote) && Flag(kGirlTookBlueprint);
    CloseUpLoaderBase *girl = OpenCloseUpNamed(kGirlCU);
    if (girl) {
        for (const char *name : {kTalk, kHandGiveUs, kAwakeHead})
            girl->HideObject(name, fade);
        girl->DisableCatcher("CU_GIRL_BAG");
        girl->DisableCatcher("CU_GIRL_TAKE_GOLD");
    }
    HideObject("GirlIdle", fade, 0);
    HideObject("GirlChainIdle", fade, 0);
    if (spoke) {
        if (girl) {
            girl->HideObject(kSleepyHead, fade);
            girl->ShowObject(kAwakeHead, fade);
            girl->ShowObject(kHandGiveUs, fade);
            girl->EnableCatcher("CU_GIRL_BAG");
            girl->EnableCatcher("CU_GIRL_TAKE_GOLD");
        }
        ShowObject("GirlChainIdle", fade, 0);
        HideObject("GirlUnconsciousIdle", fade, 0);
    }
    if (gold) {
        if (girl) {
            girl->HideObject(kHandGiveUs, fade);
            girl->DisableCatcher("CU_GIRL_TAKE_GOLD");
        }
        HideObject("GirlChainIdle", fade, 0);
        ShowObject("GirlIdle", fade, 0);
    }
    if (bagEmpty && girl)
        girl->DisableCatcher("CU_GIRL_BAG");
    // An emptied bag plus the taken chain ends the girl's close-up for good. Once the chapter 2
    // entry is set, her idle figure is hidden too.
    if (bagEmpty && gold) {
        DisableCatcher("CATCHER_CU_GIRL");
        if (girl)
            girl->Close();
        if (GetGameBool(L"IS_2nd_CHAPTER_STARTED", false))
            HideObject("GirlIdle", 0, 0);
    }
}

void CH1_Fountain_Trevi::UpdateGirlBag(float fade) {
    // Hides every bag picture and turns the take catchers off, shows them all again if the bag is
    // open, then hides each item already taken. Example: with the rope and note taken but not the
    // blueprint, the thread and note are hidden and the note catcher is off, while the drawing
    // stays takeable.
    const bool rope = Flag(kGirlTookRope), note = Flag(kGirlTookNote), blueprint = Flag(kGirlTookBlueprint);
    CloseUpLoaderBase *bag = OpenCloseUpNamed(kBagCU);
    CloseUpLoaderBase *letter = OpenCloseUpNamed(kLetterCU);
    if (bag) {
        bag->DisableCatcher("CATCHER_CLOSEUP_BAG_NOTE");
        bag->DisableCatcher("CATHCER_CLICK_TAKE_BLUEPRINT");
        for (const char *name : kBagObjects)
            bag->HideObject(name, fade);
        if (Flag(kGirlBagOpen)) {
            bag->EnableCatcher("CATCHER_CLOSEUP_BAG_NOTE");
            bag->EnableCatcher("CATHCER_CLICK_TAKE_BLUEPRINT");
            bag->DisableCatcher("CATHCER_CLICK_OPEN_BAG");
            for (const char *name : kBagObjects)
                bag->ShowObject(name, fade);
        }
        if (rope)
            bag->HideObject(kThread, fade);
        if (note)
            bag->HideObject(kNote, fade);
        if (rope && note)
            bag->DisableCatcher("CATCHER_CLOSEUP_BAG_NOTE");
        if (blueprint) {
            bag->DisableCatcher("CATHCER_CLICK_TAKE_BLUEPRINT");
            bag->HideObject(kDrawing, fade);
        }
        if (rope && note && blueprint)
            bag->Close();
    }
    if (letter) {
        // The letter's close catcher works only after the thread is taken, matching the check in
        // OnCloseUpClosed.
        if (rope)
            letter->EnableCatcher("CU2_CATCHER_CLOSE_NOTE");
        else
            letter->DisableCatcher("CU2_CATCHER_CLOSE_NOTE");
    }
}

// Called when the girl's close-up closes after the first talk.
void CH1_Fountain_Trevi::TriggerLightTutorial() {
    // A light already caught has nothing left to teach: its catcher is off, and the step's cover would wait on it.
    if (!Tutorial::IsStepDisabled(kLightStep) && GetGameBool(L"isJeweleryCubeTaked", false) &&
        !LightBox::IsLightTaken(kYellow))
        Tutorial::Trigger(kLightStep, "");
}

}  // namespace Vesk
