// The guards room's table: the notes that free the blind print, the pattern that wakes the crate's code lock, the
// four cells turned to the code, and the window opener in the opened crate.
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_GuardsRoom.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kTableCU[] = "CH2-GuardsRoom-TableCU";
const char kJournalCU[] = "CH2-GuardsRoom-TableCUjournal";

const wchar_t kNothing[] = L"NOTHING";
const wchar_t kPattern[] = L"CH2-PATTERN";

// Scene flags.
const wchar_t kNotesRead[] = L"Pm_isNotesReaded";
const wchar_t kPrintTaken[] = L"Pm_isPrintTaken";
const wchar_t kPatternSet[] = L"Pm_isPatternSet";
const wchar_t kOpenerTaken[] = L"Pm_isOpenerTaken";
// Set the first time the code is found entered, so the crate's opening plays once; later refreshes
// just hide the crate and the digits.
const wchar_t kLockOpeningShown[] = L"isItemPatch";

// Per cell: its saved digit (game-wide), its digit pictures' ids (the digit goes in) and its catcher.
const wchar_t *const kCellNumbers[CH2_GuardsRoom::kCells] = {L"isCellNum1", L"isCellNum2", L"isCellNum3",
                                                             L"isCellNum4"};
// %i takes the digit: cell index 1 with digit 7 gives "CH2-GuardsRoom-TableCU_nuber-072_f".
const wchar_t *const kDigitIds[CH2_GuardsRoom::kCells] = {
    L"CH2-GuardsRoom-TableCU_nuber-0%i1_f", L"CH2-GuardsRoom-TableCU_nuber-0%i2_f",
    L"CH2-GuardsRoom-TableCU_nuber-0%i3_f", L"CH2-GuardsRoom-TableCU_nuber-0%i4_f"};
const char *const kCellCatchers[CH2_GuardsRoom::kCells] = {"CATCHER_NUM1", "CATCHER_NUM2", "CATCHER_NUM3",
                                                           "CATCHER_NUM4"};
// What a cell shows when nothing (or nothing sensible) is saved.
constexpr int kDefaultDigit = 9;
// The task of the code turned in.
constexpr int kCodeTask = 117;

const char kCuCrate[] = "CH2-GuardsRoom-TableCU_table-crate_f";

}  // namespace

// Layer, position, size and image all come from the close-up's record; the resource name is
// widened for SetImage.
CH2_GuardsRoom::Key::Key(VeskScene *scene, const ObjectDesc &desc) : Sprite(scene) {
    SetLayer(desc.mLayer);
    SetPos(desc.mX, desc.mY);
    SetSize(desc.mWidth, desc.mHeight);
    SetImage(WidenString(desc.mResource), 0);
}

// Checks the record's id against all forty formatted ids. CellKey reads mKeys[cell][digit], so
// each cell's pictures must be created in digit order, 0 to 9.
BaseGameObj *CH2_GuardsRoom::CreateCloseUpObject(const std::string &id, const ObjectDesc &desc) {
    for (int digit = 0; digit < kDigits; ++digit) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (NarrowString(FormatWideString(kDigitIds[cell], digit)) != id)
                continue;
            auto *key = new Key(this, desc);
            key->SetDigit(digit);
            mKeys[cell].push_back(key);
            return key;
        }
    }
    return nullptr;
}

int CH2_GuardsRoom::GetCellDigit(int cell) {
    const int digit = GetGameInt(kCellNumbers[cell], kDefaultDigit);
    // An unsaved cell, or a saved 12 or -1, shows 9.
    return digit >= 0 && digit < kDigits ? digit : kDefaultDigit;
}

void CH2_GuardsRoom::UpdateTableCU(float fade) {
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU);
    const bool printTaken = Flag(kPrintTaken), openerTaken = Flag(kOpenerTaken);
    // The print can be taken only after the notes are read; reading them also clears the notes and
    // book and closes the journal's catcher.
    if (!Flag(kNotesRead)) {
        if (table)
            table->DisableCatcher("CATCHER_TAKE_PRINT");
    } else {
        if (table) {
            if (!printTaken)
                table->EnableCatcher("CATCHER_TAKE_PRINT");
            for (const char *name : {"TABLE_CU_NOTE1", "TABLE_CU_NOTE2", "CH2-GuardsRoom-TableCU_book_f"})
                table->HideObject(name, fade);
            table->DisableCatcher("CATCHER_JOURNAL");
        }
        HideObject("CH2-GuardsRoom_book_f", fade, 0);
    }
    if (printTaken) {
        if (table) {
            table->DisableCatcher("CATCHER_TAKE_PRINT");
            table->HideObject("CH2-GuardsRoom-TableCU_CH2-BLIND-PRINT_o", fade);
        }
        HideObject("CH2-GuardsRoom_blind-print_f", fade, 0);
    }
    // With the pattern in, the four cell catchers come on. The block below turns them off again
    // once the code is entered, so it must come after this one.
    if (Flag(kPatternSet)) {
        if (table)
            table->HideObject("CH2-GuardsRoom-TableCU_table-patch_f", fade);
        HideObject("CH2-GuardsRoom_scene-table-patch_f", fade, 0);
        if (table)
            for (const char *catcher : kCellCatchers)
                table->EnableCatcher(catcher);
    }
    if (IsCodeEntered()) {
        SetTaskDone(117);
        if (table) {
            for (const char *catcher : kCellCatchers)
                table->DisableCatcher(catcher);
            table->EnableCatcher("CATCHER_TAKE_OPENER");
        }
        HideObject("CH2-GuardsRoom_scene-table-crate_f", fade, 0);
        // The first time the code is seen entered while the table is open, the opening plays;
        // without the table open, it is skipped but still marked as shown.
        if (!Flag(kLockOpeningShown)) {
            if (table)
                ShowLockOpening(fade);
            SetFlag(kLockOpeningShown);
        } else if (table) {
            table->HideObject(kCuCrate, fade);
            for (const std::vector<Key *> &keys : mKeys)
                for (Key *key : keys)
                    key->FadeTo(0, fade, kInterpolateLinear);
        }
    } else if (table) {
        ShowCellDigits(fade);
    }
    if (openerTaken && table) {
        table->DisableCatcher("CATCHER_TAKE_OPENER");
        table->HideObject("CH2-GuardsRoom-TableCU_CH2-WINDOW-OPENER_o", fade);
    }
    // The table is done only when both the print and the opener are taken.
    if (!openerTaken || !printTaken)
        return;
    if (table)
        table->Close();
    DisableCatcher("CATCHER_TABLE");
}

void CH2_GuardsRoom::OnTableOpened() {
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU)) {
        // UpdateTableCU only ever enables these catchers, so they are turned off first, leaving on
        // only those the flags allow.
        table->DisableCatcher("CATCHER_TAKE_OPENER");
        for (const char *catcher : kCellCatchers)
            table->DisableCatcher(catcher);
    }
    UpdateTableCU(0);
}

void CH2_GuardsRoom::OnTableClosed(const std::string &closeUp) {
    // Closing the journal counts as reading the notes, just as clicking it does.
    if (closeUp == kJournalCU) {
        SetFlag(kNotesRead);
        SetTaskDone(114);
        UpdateTableCU(0);
    } else if (closeUp == kTableCU) {
        // The close-up destroys its objects, so the lists are emptied before anything reads them
        // again.
        for (std::vector<Key *> &keys : mKeys)
            keys.clear();
    }
}

// Returns true for every name the table owns, even when the click does nothing, and false to let
// the caller try its own catchers.
bool CH2_GuardsRoom::OnTableCatcherClick(const std::string &name, const std::wstring &held) {
    InventoryPanel *panel = GetInventoryPanel();
    if (name == "CATCHER_JOURNAL_ACTIVE") {
        if (held != kNothing) {
            ShowWrongItemBubble();
            return true;
        }
        // Clicking the journal has the same effect as closing it, and closes its close-up if it is
        // open.
        if (CloseUpLoaderBase *journal = OpenCloseUpNamed(kJournalCU))
            journal->Close();
        SetFlag(kNotesRead);
        SetTaskDone(114);
        UpdateTableCU(0);
    } else if (name == "CATCHER_TAKE_PRINT" || name == "CATCHER_TAKE_OPENER") {
        if (held != kNothing) {
            ShowWrongItemBubble();
            return true;
        }
        const bool print = name == "CATCHER_TAKE_PRINT";
        panel->AddItem(print ? L"CH2-BLIND-PRINT" : L"CH2-WINDOW-OPENER", 0, 0, 0, 0, false);
        SetFlag(print ? kPrintTaken : kOpenerTaken);
        SetTaskDone(print ? 115 : 118);
        UpdateTableCU(0.3f);
    } else if (name == "CATCHER_TABLE_ACTIVE") {
        // The pattern goes in only when complete; IsItemComplete is asked of the held item's name.
        if (held == kPattern && panel->IsItemComplete(kPattern)) {
            PlaySfx("CH2-GuardsRoom/insert_paper_wood_3");
            panel->RemoveHeldItem();
            SetFlag(kPatternSet);
            SetTaskDone(116);
            UpdateTableCU(0.3f);
        } else if (held == kPattern) {
            // A pattern a part short stays in the hand.
            panel->ConsumeClick();
            ShowWrongItemBubble();
        } else {
            RemarkOrWrongItem(L"BB_CH2_GUARDSROOM_TABLE_CU_USE_PATTERN_PARTS");
        }
    } else {
        for (int cell = 0; cell < kCells; ++cell) {
            if (name != kCellCatchers[cell])
                continue;
            // With an item in the hand, the click is swallowed and the cell stays as it is.
            if (held == kNothing)
                TurnCell(cell);
            return true;
        }
        return false;
    }
    return true;
}

void CH2_GuardsRoom::TurnCell(int cell) {
    // Cells count down and wrap around: 9 becomes 8, and 0 becomes 9.
    int digit = GetCellDigit(cell) - 1;
    if (digit < 0)
        digit = kDigits - 1;
    SetGameInt(kCellNumbers[cell], digit);
    // The code is checked 0.1 s later in OnTimer, not here.
    SetTimer(kCodeCheckTimer, 0.1f);
    PlaySfx("CH2-GuardsRoom/code_lock_button");
}

// Fading everything out first leaves, after the fade, only each cell's current digit lit.
void CH2_GuardsRoom::ShowCellDigits(float fade) {
    for (const std::vector<Key *> &keys : mKeys)
        for (Key *key : keys)
            key->FadeTo(0, fade, kInterpolateLinear);
    for (int cell = 0; cell < kCells; ++cell)
        if (Key *key = CellKey(cell, GetCellDigit(cell)))
            key->FadeTo(255, fade, kInterpolateLinear);
}

void CH2_GuardsRoom::ShowLockOpening(float fade) {
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU);
    if (BaseGameObj *crate = table ? table->FindObject(kCuCrate) : nullptr)
        crate->FadeToDelayed(2 * fade, 0, fade, kInterpolateLinear);
    for (const std::vector<Key *> &keys : mKeys)
        for (Key *key : keys)
            key->FadeTo(0, fade, kInterpolateLinear);
    // The code stays lit a while before it goes with the lid; a fade of 0 shows it at once and stops the one above.
    for (int cell = 0; cell < kCells; ++cell) {
        if (Key *key = CellKey(cell, kCode[cell])) {
            key->FadeTo(255, 0, kInterpolateLinear);
            key->FadeToDelayed(2 * fade, 0, fade, kInterpolateLinear);
        }
    }
}

CH2_GuardsRoom::Key *CH2_GuardsRoom::CellKey(int cell, int digit) const {
    // Casting to size_t turns a negative digit into a huge index, so it fails this check too.
    if (size_t(digit) < mKeys[cell].size())
        return mKeys[cell][digit];
    KitLog::write("CH2_GuardsRoom: cell %d of the code lock has no picture of digit %d; it shows none", cell + 1,
                  digit);
    return nullptr;
}

bool CH2_GuardsRoom::IsCodeEntered() {
    for (int cell = 0; cell < kCells; ++cell)
        if (GetCellDigit(cell) != kCode[cell])
            return false;
    return true;
}

bool CH2_GuardsRoom::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool inScene = KeySceneBase::GetHintTarget(hasTarget, target);
    HintObjSystem *tasks = GetHintObjSystem();
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU);
    // The hint is redirected only when the base found a target, the last hint is the code's task
    // and the table close-up is open.
    if (!inScene || !tasks || tasks->GetLastHintId() != kCodeTask || !table)
        return inScene;
    // For example, with the cells at 5, 7, 9, 9, the hint points at cell index 2's catcher. If
    // that catcher is missing, the base's target stays and no later cell is tried.
    for (int cell = 0; cell < kCells; ++cell) {
        if (GetCellDigit(cell) == kCode[cell])
            continue;
        if (const BaseGameObj *catcher = table->GetCatcher(kCellCatchers[cell]))
            target = FPoint(catcher->GetX(), catcher->GetY());
        break;
    }
    return inScene;
}

}  // namespace Vesk
