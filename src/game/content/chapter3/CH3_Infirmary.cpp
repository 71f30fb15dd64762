/*
 * Runs the infirmary's dummy, toolbox and journal, and routes Mary's clicks and her stone's
 * animation end to her handlers. Each close-up click goes by catcher name to one handler, which
 * checks the held item, writes scene flags and task marks, and then calls that spot's Update
 * method. The Update methods read only the flags and set the room's pictures and catchers, and the
 * close-up's too when it is the open one, so Init and OnCloseUpOpened rebuild state with the same
 * calls. The heart is the one timed step: input is blocked, the heart's and then the cover's
 * animations play, and the cover's end gives input back.
 */
#include "game/content/chapter3/CH3_Infirmary.h"

#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kMaryCU[] = "CH3-Infirmary-CU-Mary";
const char kDummyCU[] = "CH3-Infirmary-Medical-dummyCU";
const char kToolboxCU[] = "CH3-Infirmary-Toolbox-medicalCU";
const char kJournalCU[] = "CH3-Infirmary-Journal-of-diseasedCU";

// Scene flags.
const wchar_t kUsedHeart[] = L"USE_HEARD";
// These strings are the stored keys; changing one makes saved progress read false, and
// kTookCrystal's key is also used by Mary's code.
const wchar_t kTookScarab[] = L"TAKE_SCARABEY";
const wchar_t kUsedSymbol[] = L"USE_SIMBOL";
const wchar_t kOpenedBox[] = L"OPEN_BOX";
const wchar_t kTookSaw[] = L"TAKE_SAW";
const wchar_t kOpenedBook[] = L"OPEN_BOOK";
const wchar_t kTookEagle[] = L"TAKE_SIMBOL";
const wchar_t kTookCrystal[] = L"TAKE_MARY";

const wchar_t kNothing[] = L"NOTHING";
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

// Animations.
const char kHeartVao[] = "InfirmaryDummysHeart_VAO";
const char kCoverVao[] = "InfirmaryDummysCover_VAO";
const char kMaryIdle[] = "InfirmaryMaryIdle_VAO";

// The dummy, the toolbox and the journal, their close-ups' pictures and catchers.
const char kToolboxSymbol[] = "CH3-Infirmary-Toolbox-medicalCU_medical-symvol_f";
const char kClosedLid[] = "CH3-Infirmary-Toolbox-medicalCU_box-up1_f";
const char kOpenLid[] = "CH3-Infirmary-Toolbox-medicalCU_box-up2_f";
const char kClosedBook[] = "CH3-Infirmary-Journal-of-diseasedCU_book_f";
const char kOpenBook[] = "CH3-Infirmary-Journal-of-diseasedCU_open-book_f";
const char kEagle[] = "CH3-Infirmary-Journal-of-diseasedCU_eagle1_o";
const char kRoomSymbol[] = "CH3-Infirmary_medical-symvol_f";
const char kRoomSaw[] = "CH3-Infirmary_medical-saw_f";
const char kRoomScarab[] = "CH3-Infirmary_scrabb_f";

// Mouse layer set while the heart goes in; OnCoverClosed returns it to 0.
constexpr int kBlockedLayer = 1;

}  // namespace

CH3_Infirmary::CH3_Infirmary(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CH3_Infirmary::Init() {
    KeySceneBase::Init();
    PlayAmbience(kAmbience, true);
    UpdateMary();
    UpdateDummy();
    // A fade of 0 makes the close-up pictures match the flags at once on entering.
    UpdateMedicalToolbox(0);
    UpdateDiseasedJournal(0);
    // Once the crystal is taken, Mary's idle animation in the room stays hidden.
    if (Flag(kTookCrystal))
        HideObject(kMaryIdle, 0, 0);
}

void CH3_Infirmary::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kMaryCU) {
        CloseUpLoaderBase *open = OpenCloseUpNamed(kMaryCU);
        // The stone's hand stays inside the close-up's frame.
        if (VertexAnimObj *stone = open ? open->GetVertexAnim("InfirmaryMaryStone_VAO") : nullptr)
            stone->SetClipRect(603, 308, 658, 568);
        UpdateMary();
    } else if (closeUp == kDummyCU) {
        UpdateDummy();
    } else if (closeUp == kToolboxCU) {
        UpdateMedicalToolbox(0);
    } else if (closeUp == kJournalCU) {
        UpdateDiseasedJournal(0);
    }
}

void CH3_Infirmary::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    // Names not listed here, Mary's among them, go to OnMaryClick, which ignores any it does not
    // know.
    if (name == "CATHCER_USE_HEART" || name == "CATHCER_TAKE_SCARABEY")
        OnDummyClick(name, held);
    else if (name == "CATHCER_USE_SIMBOL" || name == "CATHCER_OPEN_BOX" || name == "CATHCER_TAKE_SAW")
        OnToolboxClick(name, held);
    else if (name == "CATHCER_OPEN_BOOK" || name == "CATHCER_TAKE_SIMBOL")
        OnJournalClick(name, held);
    else
        OnMaryClick(name, held);
}

void CH3_Infirmary::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation gives an empty name, which matches none.
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == kHeartVao)
        OnHeartIn();
    else if (name == kCoverVao)
        OnCoverClosed();
    else if (name == "InfirmaryMaryStone_VAO")
        OnStoneShown();
}

void CH3_Infirmary::UpdateDummy() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kDummyCU);
    if (Flag(kUsedHeart)) {
        if (open) {
            open->DisableCatcher("CATHCER_USE_HEART");
            open->EnableCatcher("CATHCER_TAKE_SCARABEY");
            // Reopening after the heart shows both animations finished rather than replaying them.
            open->ShowVaoLastFrame(kCoverVao, 0);
            open->ShowVaoLastFrame(kHeartVao, 0);
        }
        ShowObject("CH3-Infirmary_medical-dummy_f", 0, 0);
        ShowObject(kRoomScarab, 0, 0);
    } else {
        HideObject("CH3-Infirmary_medical-dummy_f", 0, 0);
        HideObject(kRoomScarab, 0, 0);
        if (open)
            open->DisableCatcher("CATHCER_TAKE_SCARABEY");
    }
    // Checked after the heart block so it overrides it: with both flags set, the room scarab shown
    // above is hidden again, the close-up closes and the room's dummy catcher goes off.
    if (Flag(kTookScarab)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_DUMMY");
        HideObject(kRoomScarab, 0, 0);
    }
}

void CH3_Infirmary::UpdateMedicalToolbox(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kToolboxCU);
    if (Flag(kUsedSymbol)) {
        if (open) {
            open->DisableCatcher("CATHCER_USE_SIMBOL");
            open->EnableCatcher("CATHCER_OPEN_BOX");
            // Only the close-up's pictures use the fade; room pictures always change at once.
            open->ShowObject(kToolboxSymbol, fade);
        }
        ShowObject(kRoomSymbol, 0, 0);
    } else {
        if (open) {
            open->HideObject(kToolboxSymbol, fade);
            open->DisableCatcher("CATHCER_OPEN_BOX");
        }
        HideObject(kRoomSymbol, 0, 0);
    }
    // Comes after the symbol block, so with both flags set it turns off the open-box catcher the
    // symbol block just turned on and offers the saw instead.
    if (Flag(kOpenedBox)) {
        HideObject("CH3-Infirmary_Toolbox-close_f", 0, 0);
        ShowObject("CH3-Infirmary_Toolbox-open_f", 0, 0);
        if (open) {
            open->HideObject(kClosedLid, fade);
            open->ShowObject(kOpenLid, fade);
            open->DisableCatcher("CATHCER_OPEN_BOX");
            open->EnableCatcher("CATHCER_TAKE_SAW");
        }
        ShowObject(kRoomSaw, 0, 0);
    } else {
        HideObject(kRoomSaw, 0, 0);
        HideObject("CH3-Infirmary_Toolbox-open_f", 0, 0);
        if (open) {
            open->HideObject(kOpenLid, 0);
            open->DisableCatcher("CATHCER_TAKE_SAW");
        }
    }
    // The last step: the close-up closes and the room's toolbox catcher goes off for good.
    if (Flag(kTookSaw)) {
        HideObject(kRoomSaw, 0, 0);
        DisableCatcher("CATCHER_MEDICAL");
        if (open)
            open->Close();
    }
}

void CH3_Infirmary::UpdateDiseasedJournal(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kJournalCU);
    if (Flag(kOpenedBook)) {
        ShowObject("CH3-Infirmary_open-book_f", 0, 0);
        ShowObject("CH3-Infirmary_eagle1_f", 0, 0);
        if (open) {
            open->DisableCatcher("CATHCER_OPEN_BOOK");
            open->EnableCatcher("CATHCER_TAKE_SIMBOL");
            open->ShowObject(kOpenBook, fade);
            open->HideObject(kClosedBook, fade);
            open->ShowObject(kEagle, fade);
        }
    } else {
        HideObject("CH3-Infirmary_open-book_f", 0, 0);
        HideObject("CH3-Infirmary_eagle1_f", 0, 0);
        if (open) {
            open->HideObject(kEagle, fade);
            open->HideObject(kOpenBook, fade);
            open->DisableCatcher("CATHCER_TAKE_SIMBOL");
        }
    }
    // Taking the eagle hides its room picture, closes the close-up and turns off the room catcher.
    if (Flag(kTookEagle)) {
        HideObject("CH3-Infirmary_eagle1_f", 0, 0);
        if (open)
            open->Close();
        DisableCatcher("CATCHER_DISEASED");
    }
}

// Unset flags read as false, so a new game starts with every spot at its first step.
bool CH3_Infirmary::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CH3_Infirmary::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

void CH3_Infirmary::UseHeldItem() {
    // Without a panel the item stays held.
    if (InventoryPanel *panel = GetInventoryPanel())
        panel->RemoveHeldItem();
}

void CH3_Infirmary::OnDummyClick(const std::string &name, const std::wstring &held) {
    if (name == "CATHCER_USE_HEART") {
        if (held != L"CH3-MANEKEN-HEART")
            return RemarkOrWrongItem(L"CH3_INFIRMARY_USE_MANEKEN_HEART");
        PlaySfx("CH3-Infirmary/insert_heart");
        // Input is blocked before the animation starts so no click lands while the heart goes in.
        SetMouseLayer(kBlockedLayer);
        UseHeldItem();
        const bool playing = PlayCloseUpVao(kDummyCU, kHeartVao);
        // Set before the fallback below, since OnHeartIn can reach UpdateDummy at once, and
        // UpdateDummy must already see the heart used.
        SetFlag(kUsedHeart);
        SetTaskDone(285);
        if (!playing)
            OnHeartIn();
    } else if (held == kNothing) {
        GiveItem(L"CH3-SCARAB");
        SetFlag(kTookScarab);
        SetTaskDone(286);
        UpdateDummy();
    }
}

void CH3_Infirmary::OnToolboxClick(const std::string &name, const std::wstring &held) {
    if (name == "CATHCER_USE_SIMBOL") {
        if (held == L"CH3-MEDICAL-SYMBOL") {
            PlaySfx("CH3-Infirmary/insert_medicine_symbol");
            UseHeldItem();
            SetFlag(kUsedSymbol);
            SetTaskDone(287);
            UpdateMedicalToolbox(0);
            return;
        }
        // An empty hand also plays the locked-box sound; a wrong item gets only the remark.
        if (held == kNothing)
            PlaySfx("CH3-Infirmary/click_closed_box");
        return RemarkOrWrongItem(L"CH3_INFIRMARY_USE_MEDICAL_SYMBOL");
    }
    // Opening the box and taking the saw need an empty hand; a held item is ignored.
    if (held != kNothing)
        return;
    if (name == "CATHCER_OPEN_BOX") {
        PlaySfx("CH3-Infirmary/open_box");
        SetTaskDone(288);
        SetFlag(kOpenedBox);
    } else {
        GiveItem(L"CH3-MEDICAL-SAW");
        SetTaskDone(289);
        SetFlag(kTookSaw);
    }
    UpdateMedicalToolbox(0);
}

void CH3_Infirmary::OnJournalClick(const std::string &name, const std::wstring &held) {
    // The same two steps as the toolbox, open the book and then take the eagle, both only with an
    // empty hand.
    if (held != kNothing)
        return;
    if (name == "CATHCER_OPEN_BOOK") {
        PlaySfx("CH3-Infirmary/book_open");
        SetTaskDone(290);
        SetFlag(kOpenedBook);
    } else {
        GiveItem(L"CH3-EAGLE1");
        SetTaskDone(291);
        SetFlag(kTookEagle);
    }
    UpdateDiseasedJournal(0);
}

void CH3_Infirmary::OnHeartIn() {
    // Without the cover's animation (the lookup reports it) the dummy is closed at once.
    if (!PlayCloseUpVao(kDummyCU, kCoverVao))
        OnCoverClosed();
}

void CH3_Infirmary::OnCoverClosed() {
    // Releases the layer set when the heart was used, on the animation path and on the fallback
    // alike.
    SetMouseLayer(0);
    UpdateDummy();
}

}  // namespace Vesk
