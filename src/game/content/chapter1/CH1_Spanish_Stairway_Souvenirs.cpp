// The stairway's souvenir table: the hamster fed with nut kernels that runs its wheel and gives the toque, the
// stone pyramid rebuilt by dragging its medium and then its large piece onto it, which opens on the amber eye,
// and the chamomile extract lying there.
#include "game/content/chapter1/CH1_Spanish_Stairway.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"

namespace Vesk {

namespace {

// Every table object name is this close-up name plus a suffix, built by Table(). For example,
// Table("_nuts_f") gives "CH1-Spanish-Stairway-TableWithSouvenirsCU_nuts_f". OnCloseUpClosed
// compares against this same string.
const std::string kTable = "CH1-Spanish-Stairway-TableWithSouvenirsCU";
// This is the one table catcher that both dragged pieces are dropped on. It is enabled only while
// a piece is in hand (OnInteractiveTaken). It is disabled again on a drop or a return.
const char kDropTarget[] = "CU6_TABLE";
constexpr int kPieceLayer = 4;
// This is the fade for the opened pyramid and the amber eye. It is also the delay after which the
// mouse layer goes back from 1 to 0 when the large piece lands.
constexpr float kOpeningSeconds = 0.5f;

std::string Table(const char *suffix) { return kTable + suffix; }

}  // namespace

// The drag pieces are built from sprites of this close-up. When it closes, they are killed and the
// one-time guards are cleared. The next UpdateTableWithSouvenirsCU with the table open then builds
// fresh pieces.
void CH1_Spanish_Stairway::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kTable)
        return;
    SetOnly_one_time_use_large_pyramide(false);
    SetOnly_one_time_use_medium_pyramide(false);
    ReleasePyramids();
}

// The drop target is live only while one of the two pieces is being dragged, so a stray click on
// the table cannot reach it.
void CH1_Spanish_Stairway::OnInteractiveTaken(DreamInteractiveObj *obj) {
    if (!obj || (obj != mLargePyramid && obj != mMediumPyramid))
        return;
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTable))
        table->EnableCatcher(kDropTarget);
}

// The order is fixed: the medium piece first, then the large one. The catcher is switched off
// before the outcome is chosen, so it is off whether the drop succeeds or is refused.
void CH1_Spanish_Stairway::OnInteractiveDropped(DreamInteractiveObj *obj) {
    if (!obj || (obj != mLargePyramid && obj != mMediumPyramid))
        return;
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTable);
    if (table)
        table->DisableCatcher(kDropTarget);
    if (obj == mMediumPyramid) {
        PlaySfx("CH1-Spanish-Stairway/set_rock");
        obj->Hide(0);
        SetPM_isInteractiveMediumPiramidUsed();
        SetTaskDone(80);
        // The medium piece now counts as used. The refresh therefore fades in the two-stage stack
        // "_pyramida-2_f" over half a second.
        UpdateTableWithSouvenirsCU(0.5f);
    } else if (GetPM_isInteractiveMediumPiramidUsed()) {
        PlaySfx("CH1-Spanish-Stairway/piramid_open");
        obj->Hide(0);
        SetPM_isInteractiveLargePiramidUsed();
        SetTaskDone(79);
        // Layer 1 holds the input during the opening. The delayed call returns it to 0 after
        // kOpeningSeconds.
        SetMouseLayer(1);
        SetMouseLayerDelayed(0, kOpeningSeconds);
        if (table) {
            table->ShowObject(Table("_pyramida-3-2_f"), kOpeningSeconds);
            table->ShowObject("CH1-AMBER-EYE", kOpeningSeconds);
            // When this animation ends, OnTopPyramidEnd holds it at its last frame and rebuilds
            // the table.
            table->PlayVao("CU6_VAO_TOP_PYRAMIDE", 0);
        }
    } else {
        // The large piece goes on top of the medium one only.
        obj->CancelDrag();
    }
}

// A piece that snaps back leaves the drop target off, matching the state before it was taken.
void CH1_Spanish_Stairway::OnInteractiveReturned(DreamInteractiveObj *obj) {
    if (!obj || (obj != mLargePyramid && obj != mMediumPyramid))
        return;
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTable))
        table->DisableCatcher(kDropTarget);
}

// The whole close-up is rebuilt from the flags. Every state-dependent sprite is hidden first, and
// each later block only shows what its flags allow. fadeTime applies only to the pyramid stage
// sprites. If the close-up is not open, only the street catcher check at the end runs.
void CH1_Spanish_Stairway::UpdateTableWithSouvenirsCU(float fadeTime) {
    // This is computed once, before any change. The close and the street catcher use the same
    // answer.
    const bool allTaken = GetPM_isAmberEyeTaken() && GetPM_isToqueTaken() && GetPM_isExtractBottleTaken();
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTable)) {
        // The light overlay must not swallow clicks meant for the objects below it.
        if (BaseGameObj *light = table->FindObject(Table("_light-on_lm2")))
            light->SetMouseBlocker(false);
        for (const char *suffix : {"_nuts_f", "_zaplatka-pyramida_f", "_pyramida-1_f", "_pyramida-2_f", "_pyramida-3-1_f",
                                   "_pyramida-3-2_f", "_zaplatka-palka-3_f", "_zaplatka-palka-4_f", "_toque-patch_f"})
            table->HideObject(Table(suffix), 0);
        table->HideObject("CH1-AMBER-EYE", 0);
        table->DisableCatcher("CU6_TAKE_TOQUE");

        // After the kernels, the hamster stays at the run's last frame with the cage and ropes
        // gone. The toque catcher stays live only until the toque is taken.
        if (GetPM_isNutsUsed()) {
            for (const char *suffix : {"_verevka-1_f", "_verevka-2_f", "_zaplatka-palka-1_f", "_hamster-sit_f"})
                table->HideObject(Table(suffix), 0);
            table->ShowObject(Table("_nuts_f"), 0);
            table->HideObject(Table("_kletka_f"), 0);
            table->DisableCatcher("CU6_NUTS");
            if (!GetPM_isToqueTaken()) {
                table->ShowVaoLastFrame("CU6_VAO_TAKE_ITEM", 0);
                table->EnableCatcher("CU6_TAKE_TOQUE");
            } else {
                table->HideObject("CU6_VAO_TAKE_ITEM", 0);
            }
            table->ShowVaoLastFrame("CU6_VAO_HAMSTER_RUN", 0);
            table->ShowImagePlayerLastFrame("hamster_run", 0);
            table->HideObject("CU6_VAO_HAMSTER_IDLE", 0);
        } else {
            table->HideObject("CU6_VAO_TAKE_ITEM", 0);
        }
        if (GetPM_isToqueTaken())
            table->ShowObject(Table("_toque-patch_f"), 0);

        // A used piece loses its sprite and shadow. An unused piece gets a drag object only once
        // per opening. The one-time flag guards this and is cleared in OnCloseUpClosed, so
        // repeated refreshes do not stack duplicate pieces.
        if (GetPM_isInteractiveLargePiramidUsed()) {
            table->HideObject(Table("_pyramida-1-move_a"), 0);
            table->HideObject(Table("_pyramida-1-move_s"), 0);
        } else if (!GetOnly_one_time_use_large_pyramide()) {
            SetOnly_one_time_use_large_pyramide(true);
            CreatePyramidDrag(Table("_pyramida-1-move_a"), kLargePyramid, Table("_pyramida-1-move_s"), kDropTarget);
        }
        if (GetPM_isInteractiveMediumPiramidUsed()) {
            table->HideObject(Table("_pyramida-2-move_a"), 0);
            table->HideObject(Table("_pyramida-2-move_s"), 0);
        } else if (!GetOnly_one_time_use_medium_pyramide()) {
            SetOnly_one_time_use_medium_pyramide(true);
            CreatePyramidDrag(Table("_pyramida-2-move_a"), kMediumPyramid, Table("_pyramida-2-move_s"), kDropTarget);
        }

        // Before the pyramid is down its pieces lie there deaf.
        if (!GetPM_isPiramidUsed()) {
            // Until the base pyramid is set down (CU6_TABLE clicked while holding CH1-PYRAMID),
            // neither piece reacts to the mouse.
            for (DreamInteractiveObjExt *piece : {mLargePyramid, mMediumPyramid})
                if (piece)
                    piece->SetMouseEnabled(false);
        } else {
            // With the base down, the drop target waits for a piece to be taken. Only pieces not
            // yet placed are made clickable again.
            table->DisableCatcher(kDropTarget);
            if (mLargePyramid && !GetPM_isInteractiveLargePiramidUsed())
                mLargePyramid->SetMouseEnabled(true);
            if (mMediumPyramid && !GetPM_isInteractiveMediumPiramidUsed())
                mMediumPyramid->SetMouseEnabled(true);
        }
        // Stage sprites: base only shows "_pyramida-1_f"; base plus medium shows "_pyramida-2_f";
        // with the large piece the block below shows "_pyramida-3-2_f".
        if (GetPM_isPiramidUsed() && !GetPM_isInteractiveMediumPiramidUsed())
            table->ShowObject(Table("_pyramida-1_f"), fadeTime);
        else if (GetPM_isInteractiveMediumPiramidUsed() && !GetPM_isInteractiveLargePiramidUsed())
            table->ShowObject(Table("_pyramida-2_f"), fadeTime);
        if (GetPM_isInteractiveLargePiramidUsed()) {
            table->DisableCatcher(kDropTarget);
            table->ShowObject(Table("_pyramida-3-2_f"), fadeTime);
            table->ShowVaoLastFrame("CU6_VAO_TOP_PYRAMIDE", 0);
            if (BaseGameObj *top = table->FindObject("CU6_VAO_TOP_PYRAMIDE"))
                top->SetMouseBlocker(false);
            if (!GetPM_isAmberEyeTaken())
                table->ShowObject("CH1-AMBER-EYE", 0);
        }
        // Once the eye, toque and extract are all taken, the close-up closes. The street catcher
        // below is disabled so it cannot be reopened.
        if (allTaken)
            table->Close();
    }

    if (allTaken)
        DisableCatcher("CATCHER_CU_TABLE_WITH_SOUVENIRS");
}

// Works on the current close-up, not one looked up by name. Index values other than kLargePyramid
// and kMediumPyramid are ignored. A new piece overwrites the member pointer for its index.
void CH1_Spanish_Stairway::CreatePyramidDrag(const std::string &sprite, int index, const std::string &shadow,
                                             const std::string &dropTarget) {
    CloseUpLoaderBase *table = GetCurrentCloseUp();
    if (!table || (index != kLargePyramid && index != kMediumPyramid))
        return;
    // The lookups report a missing object; the table then plays without that piece.
    AnimSprite *source = table->GetAnimSprite(sprite);
    MotionCatcher *target = table->GetCatcher(dropTarget);
    if (!source || !target)
        return;
    // The drop handlers recognise this object only through mLargePyramid or mMediumPyramid, which
    // are assigned at the end of this method.
    auto *piece = new DreamInteractiveObjExt(this, source, target, this);
    piece->SetMouseBlocker(true);
    if (BaseGameObj *shadowSprite = table->FindObject(shadow))
        piece->SetShadow(shadowSprite);
    // kPieceLayer keeps the dragged piece drawn on layer 4.
    piece->SetLayer(kPieceLayer);
    (index == kLargePyramid ? mLargePyramid : mMediumPyramid) = piece;
}

// Returns false only for catcher names it does not own, so the caller can route those elsewhere.
// For its own three names it returns true, even when the click only shows a remark.
bool CH1_Spanish_Stairway::OnSouvenirCatcherClick(const std::string &name) {
    if (name != "CU6_NUTS" && name != "CU6_TABLE" && name != "CU6_TAKE_TOQUE")
        return false;
    const std::wstring held = HeldItem();
    const bool empty = held == L"NOTHING";
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTable);
    if (name == "CU6_NUTS") {
        // The kernels only work with the table close-up found, because every step of the hamster
        // run is played on it.
        if (held == L"CH2-NUT-KERNELS" && table) {
            PlaySfx("CH1-Spanish-Stairway/use_nut");
            // The kernels stay held, unseen, until the hamster has run.
            mInventoryPanel->HideHeldItem(0.25f);
            // Input stays blocked until OnHamsterRunEnd sets layer 0.
            SetMouseLayer(1);
            table->HideObject("CU6_VAO_HAMSTER_IDLE", 0);
            table->HideObject(Table("_zaplatka-palka-1_f"), 0);
            table->HideObject(Table("_hamster-sit_f"), 0);
            table->ShowObject(Table("_nuts_f"), 0.5f);
            for (const char *suffix : {"_kletka_f", "_verevka-1_f", "_verevka-2_f"})
                table->HideObject(Table(suffix), 0);
            table->PlayImagePlayer("hamster_run", 0);
            table->PlayVao("CU6_VAO_HAMSTER_RUN", 0);
            // The toque animation plays together with the run. Later refreshes show it at its last
            // frame.
            table->PlayVao("CU6_VAO_TAKE_ITEM", 0);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_USE_NUTS", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CU6_TABLE") {
        // The base pyramid is consumed from the hand. The refresh then enables the two pieces.
        if (held == L"CH1-PYRAMID") {
            PlaySfx("CH1-Spanish-Stairway/set_rock");
            mInventoryPanel->RemoveHeldItem();
            SetPM_isPiramidUsed();
            SetTaskDone(78);
            UpdateTableWithSouvenirsCU(0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_USE_PYRAMID", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (empty) {
        mInventoryPanel->AddItem(L"CH1-TOQUE", 0, 0, 0, 0, false);
        SetTaskDone(83);
        SetPM_isToqueTaken();
        UpdateTableWithSouvenirsCU(0);
    } else {
        ShowWrongItemBubble();
    }
    return true;
}

// The kernels were held but hidden during the run. Here they are shown, then removed from the
// hand. Then the nuts flag is set, which UpdateTableWithSouvenirsCU reads to draw the hamster
// running and offer the toque.
void CH1_Spanish_Stairway::OnHamsterRunEnd() {
    mInventoryPanel->ShowHeldItem(0.25f);
    mInventoryPanel->RemoveHeldItem();
    SetMouseLayer(0);
    SetPM_isNutsUsed();
    SetTaskDone(82);
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTable))
        table->ShowVaoLastFrame("CU6_VAO_HAMSTER_RUN", 0);
    UpdateTableWithSouvenirsCU(0);
}

// Holds the opened pyramid on its last frame. The refresh then shows the amber eye if it has not
// been taken.
void CH1_Spanish_Stairway::OnTopPyramidEnd() {
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTable))
        table->ShowVaoLastFrame("CU6_VAO_TOP_PYRAMIDE", 0);
    UpdateTableWithSouvenirsCU(0);
}

// Kills both drag pieces and clears the pointers. The drop handlers then ignore the dead objects,
// and CreatePyramidDrag starts from empty.
void CH1_Spanish_Stairway::ReleasePyramids() {
    for (DreamInteractiveObjExt *piece : {mLargePyramid, mMediumPyramid})
        if (piece)
            piece->Kill();
    mLargePyramid = nullptr;
    mMediumPyramid = nullptr;
}

}  // namespace Vesk
