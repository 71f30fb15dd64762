// Sister Mary: a first talk, then she waits for a bandage; given it, she talks, takes the crystal out (the stone)
// and holds it out until it is taken, and then she is gone from the room. Her idle line is wired as the room's
// data has it, though her close-up closes for good before its catcher could be pressed.
#include <vector>

#include "game/content/chapter3/CH3_Infirmary.h"
#include "game/guidance/JournalSystem.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kMaryCU[] = "CH3-Infirmary-CU-Mary";

const wchar_t kTalked[] = L"FIRST_TALK_MARY";
const wchar_t kBandageGiven[] = L"MARY_TALK_USE_BANDAGE";
const wchar_t kTookCrystal[] = L"TAKE_MARY";

const wchar_t kNothing[] = L"NOTHING";
const wchar_t kBandage[] = L"CH3-BANDAGE";
const wchar_t kCrystal[] = L"CH3-NECKLASE-CRYSTALL";

const char kCrystalCatcher[] = "CATHCER_TAKE_CH3_NECKLASE_CRYSTALL";
const char kIdleCU[] = "InfirmaryMaryIdleCU_VAO";
const char kTalksCU[] = "InfirmaryMaryTalks_VAO";
const char kGiveCU[] = "InfirmaryMaryGiveCU_VAO";
const char kStone[] = "InfirmaryMaryStone_VAO";
const char kRoomGive[] = "InfirmaryMaryGive_VAO";

constexpr int kMaryNote = 29;
constexpr int kMonologMouseLayer = 2;
constexpr float kHeldItemFade = 0.25f;  // seconds

}  // namespace

void CH3_Infirmary::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id == kFirstTalkMonolog) {
        PlayVoice(L"Res/Sounds/voices/mary_1.ogg");
    } else if (id == kBandageMonolog) {
        PlayVoice(L"Res/Sounds/voices/mary_3.ogg");
        // The bandage, out of sight since the click, is used up now.
        InventoryPanel *panel = GetInventoryPanel();
        if (panel && panel->GetHeldItem() == kBandage) {
            panel->ShowHeldItem(kHeldItemFade);
            panel->RemoveHeldItem();
        }
    } else if (id == kWaitMonolog) {
        PlayVoice(L"Res/Sounds/voices/mary_2.ogg");
    }
    MaryTalking(true);
}

void CH3_Infirmary::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    StopVoice();
    mMonolog = GameObjRef<CutSceneMonolog>();
    MaryTalking(false);
    if (id == kFirstTalkMonolog)
        JournalSystem::ReAddNote(kMaryNote, this, true);
    if (id != kBandageMonolog)
        UpdateMary();
    // After the bandage she takes the crystal out; without the stone's animation (the lookup reports it) she holds
    // it out at once.
    else if (!PlayCloseUpVao(kMaryCU, kStone))
        OnStoneShown();
}

void CH3_Infirmary::OnCutSceneLineCue(int, int) { MaryTalking(false); }

void CH3_Infirmary::UpdateMary() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kMaryCU);
    if (open)
        open->HideObject(kGiveCU, 0);
    if (Flag(kTalked)) {
        if (open) {
            open->DisableCatcher("CATHCER_TALK_MARY");
            open->EnableCatcher(kCrystalCatcher);
            open->HideObject(kTalksCU, 0);
        }
    } else if (open) {
        open->HideObject(kStone, 0);
        open->ShowObject(kIdleCU, 0);
        open->HideObject(kTalksCU, 0);
        open->DisableCatcher(kCrystalCatcher);
    }
    if (Flag(kBandageGiven)) {
        if (open) {
            open->SetCatcherCursor(kCrystalCatcher, kCursorTake);
            open->ShowObject(kGiveCU, 0);
        }
        ShowObject(kRoomGive, 0, 0);
    } else {
        HideObject(kRoomGive, 0, 0);
        if (open) {
            open->HideObject(kGiveCU, 0);
            open->SetCatcherCursor(kCrystalCatcher, kCursorWork);
        }
    }
    if (Flag(kTookCrystal)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_MARY");
        HideObject(kRoomGive, 0, 0);
    } else if (open) {
        open->DisableCatcher("CATHCER_IDLE_MARY");
    }
}

void CH3_Infirmary::OnMaryClick(const std::string &name, const std::wstring &held) {
    if (name == "CATHCER_TALK_MARY") {
        if (held != kNothing)
            return;
        SetFlag(kTalked);
        SetTaskDone(282);
        StartMonolog(kFirstTalkMonolog);
        JournalSystem::AddNote(kMaryNote, this, false);
    } else if (name == kCrystalCatcher) {
        if (held == kBandage) {
            SetFlag(kBandageGiven);
            SetTaskDone(283);
            if (InventoryPanel *panel = GetInventoryPanel())
                panel->HideHeldItem(kHeldItemFade);
            StartMonolog(kBandageMonolog);
        } else if (held != kNothing) {
            return;
        } else if (Flag(kBandageGiven)) {
            CountItemPartTaken(kCrystal);
            GiveItem(kCrystal);
            SetFlag(kTookCrystal);
            SetTaskDone(284);
            UpdateMary();
        } else {
            StartMonolog(kWaitMonolog);
        }
    } else if (name == "CATHCER_IDLE_MARY" && held == kNothing) {
        StartMonolog(kIdleMonolog);
    }
}

void CH3_Infirmary::StartMonolog(int id) {
    // By id: the line's text key and its cue (seconds; negative: just before the line ends).
    struct Talk {
        const wchar_t *key;
        float cue;
    };
    static const Talk kTalks[] = {
        {L"CUT_CH3_INFIRMARY_MARY_TALK", 21},
        {L"CUT_CH3_INFIRMARY_MARY_TALK_USE_BANDAGE", 8},
        {L"CUT_CH3_INFIRMARY_TALK_USE_BANDAGE_IDLE", 4},
        {L"CUT_CH3_INFIRMARY_MARY_IDLE", -1},
    };
    const Talk &talk = kTalks[id];
    const std::vector<MonologLine> lines = {MonologLine(talk.key, 1000, talk.cue, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, false, true, true, true));
}

void CH3_Infirmary::MaryTalking(bool talking) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kMaryCU);
    if (!open)
        return;
    if (talking) {
        open->HideObject(kIdleCU, 0);
        open->ShowObject(kTalksCU, 0);
    } else {
        open->ShowObject(kIdleCU, 0);
        open->HideObject(kTalksCU, 0);
    }
}

void CH3_Infirmary::OnStoneShown() {
    SetMouseLayer(0);
    UpdateMary();
}

}  // namespace Vesk
