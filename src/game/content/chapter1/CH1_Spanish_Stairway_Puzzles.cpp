// The stairway's five item puzzles: the signpost with its two street signs and the Neptune figurine, the Mouth of
// Truth with the amber eye and the silver coin, the broken plate mended with the letters, and the grille and Trevi
// gates that open the two ways on.
#include "core/Interpolate.h"
#include "game/content/chapter1/CH1_Spanish_Stairway.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/VaoDoors.h"

namespace Vesk {

namespace {

// Close-up names; scene and close-up object names are built as one of these plus a suffix.
const std::string kSignpost = "CH1-Spanish-Stairway-SignpostCU";
const std::string kMouth = "CH1-Spanish-Stairway-MouthofTruthCU";
const std::string kPlate = "CH1-Spanish-Stairway-BrokenPlateCU";
const std::string kGrille = "CH1-Spanish-Stairway-Grille-gateCU";
const std::string kTrevi = "CH1-Spanish-Stairway-Trevi-gateCU";
const std::string kScene = "CH1-Spanish-Stairway";
// The two street sign items that the signpost accepts, in either order.
const wchar_t kPopulousSign[] = L"CH1-POPULOUS-SQUARE-SIGN";
const wchar_t kTreviSign[] = L"CH1-FOUNTAIN-TREVI-SIGN";
// Where the mouth slides aside and where the coin comes out.
constexpr float kMouthX = 408, kMouthY = 510, kCoinX = 410, kCoinY = 451;
constexpr float kMouthSpeed = 5;  // scene units per tick
// Seconds before the left and right gate doors open after the click.
constexpr float kGrilleOpenDelay = 1.0f, kTreviOpenDelay = 0.2f;
constexpr float kTreviOpening = 2.0f;  // seconds

// Showing fades in over fadeTime, but hiding is always instant, whatever the fade.
void ShowOrHide(CloseUpLoaderBase &closeUp, const std::string &name, bool show, float fadeTime) {
    if (show)
        closeUp.ShowObject(name, fadeTime);
    else
        closeUp.HideObject(name, 0);
}

}  // namespace

// Returns false for a name other than these five, so the caller can pass it on; for any of the
// five it returns true, whether or not the item fits.
bool CH1_Spanish_Stairway::OnPuzzleCatcherClick(const std::string &name) {
    if (name != "CU1_SIGN" && name != "CU2_MOUTH" && name != "CU3_BROKEN_SIGN" && name != "CU4_GRILLE_GATE" &&
        name != "CU5_TRVI_GATE")
        return false;
    const std::wstring held = HeldItem();
    const bool empty = held == L"NOTHING";

    if (name == "CU1_SIGN") {
        // Either sign can go in first. The open sound plays when the other sign is already in: a
        // Trevi sign first sets Sign2 only, so there is no sound, and the Populous sign next finds
        // Sign2 set and plays it.
        if (held == kTreviSign || held == kPopulousSign) {
            const bool populous = held == kPopulousSign;
            PlaySfx("CH1-Spanish-Stairway/insert_metal_in_metal");
            mInventoryPanel->RemoveHeldItem();
            if (populous)
                SetPM_isSign1Used();
            else
                SetPM_isSign2Used();
            if (populous ? GetPM_isSign2Used() : GetPM_isSign1Used())
                PlaySfx("CH1-Spanish-Stairway/open_metal_secret");
            // Populous Square completes task 67 and Trevi task 68.
            SetTaskDone(populous ? 67 : 68);
            UpdateSignpostCU(0.5f);
        } else if (empty) {
            // With an empty hand the remark depends only on Sign1: once the Populous Square sign
            // is in, the POPULOUS remark shows, otherwise the TREVI one.
            HoMsg::ShowRemark(GetPM_isSign1Used() ? L"BB_CH1_SPANISH_STAIRWAY_USE_POPULOUS_SQUAREI_SIGN"
                                                  : L"BB_CH1_SPANISH_STAIRWAY_USE_FOUNTAIN_TREVI_SIGN",
                              0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CU2_MOUTH") {
        // The amber eye is accepted only with all its parts in the inventory; a partial eye gets
        // the wrong-item bubble.
        if (held == L"CH1-AMBER-EYE" && IsHeldItemComplete()) {
            PlaySfx("CH1-Spanish-Stairway/insert_statue_eyes");
            mInventoryPanel->RemoveHeldItem();
            SetPM_isEyesUsed();
            SetTaskDone(70);
            UpdateMouthOfTruthCU(0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_USE_EYES", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CU3_BROKEN_SIGN") {
        if (held == L"CH1-LETTERS-SET") {
            PlaySfx("CH1-Spanish-Stairway/insert_gold_latch");
            mInventoryPanel->RemoveHeldItem();
            SetPM_isLettersUsed();
            SetTaskDone(72);
            UpdateBrokenPlateCU(0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_USE_LETTERS", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CU4_GRILLE_GATE") {
        CloseUpLoaderBase *grille = OpenCloseUpNamed(kGrille);
        // The plate part also needs the grille close-up to be found, because the rotation plays
        // inside it. Mouse layer 1 stays active until OnPlatePartRotated sets 0 again.
        if (held == L"CH1-PLATE-PART" && IsHeldItemComplete() && grille) {
            // The item stays held, unseen, until the plate part has turned into place.
            mInventoryPanel->HideHeldItem(0.25f);
            PlaySfx("CH1-Spanish-Stairway/insert_circle_detail");
            SetMouseLayer(1);
            grille->PlayVao("CU4_VAO_ROTATE", 0);
        } else if (empty && GetPM_isPlatePartUsed()) {
            PlaySfx("CH1-Spanish-Stairway/unlock_gate_2");
            SetPM_onGateClick();
            if (mLeftGatesDoor)
                mLeftGatesDoor->OpenAfter(kGrilleOpenDelay);
            SetTaskDone(75);
            UpdateGrilleGateCU(0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_USE_PALTE_PART", 0);
        } else {
            ShowWrongItemBubble();
        }
    } else {
        // Inserting the figurine opens the gate at once, completing both task 76 and task 77, so
        // no second click is needed.
        if (held == L"CH1-NEPTUNE-FIGURINE") {
            PlaySfx("CH1-Spanish-Stairway/open_metal_gate_latch");
            mInventoryPanel->RemoveHeldItem();
            SetPM_isNeptuneUsed();
            SetTaskDone(76);
            SetPM_onTriviaGateClick();
            if (mRightGatesDoor)
                mRightGatesDoor->OpenAfter(kTreviOpenDelay);
            SetTaskDone(77);
            UpdateTreviGateCU(0.5f);
        } else if (empty && GetPM_isNeptuneUsed()) {
            SetPM_onTriviaGateClick();
            SetTaskDone(77);
            UpdateTreviGateCU(0.5f);
        } else if (empty) {
            HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_USE_NEPTUN_FIGURINE", 0);
        } else {
            ShowWrongItemBubble();
        }
    }
    return true;
}

// Shows the held item that the grille click hid, then removes it, and frees the mouse that was
// held on layer 1 during the rotation.
void CH1_Spanish_Stairway::OnPlatePartRotated() {
    mInventoryPanel->ShowHeldItem(0.25f);
    mInventoryPanel->RemoveHeldItem();
    SetMouseLayer(0);
    SetPM_isPlatePartUsed();
    SetTaskDone(74);
    UpdateGrilleGateCU(0.5f);
}

void CH1_Spanish_Stairway::UpdateSignpostCU(float fadeTime) {
    // Refreshes the close-up when it is open, then always refreshes the scene copy from the same
    // two sign flags.
    const bool bothSigns = GetPM_isSign1Used() && GetPM_isSign2Used();
    if (CloseUpLoaderBase *signpost = OpenCloseUpNamed(kSignpost)) {
        ShowOrHide(*signpost, kSignpost + "_CH1-POPULOUS-SQUARE-SIGN_o", GetPM_isSign1Used(), fadeTime);
        ShowOrHide(*signpost, kSignpost + "_CH1-FOUNTAIN-TREVI-SIGN_o", GetPM_isSign2Used(), fadeTime);
        // A taken figurine is left alone here; one not yet taken stays hidden until both signs are
        // in.
        if (!GetPM_isNeptuneFigurineTaken())
            signpost->HideObject("CH1-NEPTUNE-FIGURINE", 0);
        signpost->HideObject(kSignpost + "_open_f", 0);
        if (bothSigns) {
            signpost->DisableCatcher("CU1_SIGN");
            // Once both signs are in and the figurine is taken, nothing is left to do, so the
            // close-up closes.
            if (!GetPM_isNeptuneFigurineTaken())
                signpost->ShowObject("CH1-NEPTUNE-FIGURINE", fadeTime);
            else
                signpost->Close();
            signpost->ShowObject(kSignpost + "_open_f", fadeTime);
        }
    }

    // All four scene sprites are hidden before they are shown again, so calling this repeatedly
    // gives the same result.
    for (const char *suffix : {"_CH1-NEPTUNE-FIGURINE_f", "_open_f", "_plate1_f", "_plate2_f"})
        HideObject(kScene + suffix, 0, 0);
    // The Populous Square sign shows as plate 2, the Trevi sign as plate 1.
    if (GetPM_isSign1Used())
        ShowObject(kScene + "_plate2_f", 0, 0);
    if (GetPM_isSign2Used())
        ShowObject(kScene + "_plate1_f", 0, 0);
    // The scene catcher stays active until both signs are in and the figurine is taken.
    if (bothSigns) {
        ShowObject(kScene + "_open_f", 0, 0);
        if (!GetPM_isNeptuneFigurineTaken())
            ShowObject(kScene + "_CH1-NEPTUNE-FIGURINE_f", 0, 0);
        else
            DisableCatcher("CATCHER_CU_SIGNPOST");
    }
}

void CH1_Spanish_Stairway::UpdateMouthOfTruthCU(float fadeTime) {
    if (CloseUpLoaderBase *mouth = OpenCloseUpNamed(kMouth)) {
        mouth->HideObject(kMouth + "_patchEyes_f", 0);
        // Until the eyes are used, the close-up shows nothing beyond the hidden eye patch.
        if (GetPM_isEyesUsed()) {
            mouth->DisableCatcher("CU2_MOUTH");
            mouth->ShowObject(kMouth + "_patchEyes_f", fadeTime);
            BaseGameObj *lip = mouth->FindObject(kMouth + "_Move_f");
            if (lip)
                lip->SetMouseBlocker(false);
            if (BaseGameObj *patch = mouth->FindObject(kMouth + "_patchMove_f"))
                patch->SetMouseBlocker(false);
            // The coin is looked up only while it is untaken; a null coin with the flag set is
            // what makes the close-up close further down.
            BaseGameObj *coin = GetPM_isSilverCoinTaken() ? nullptr : mouth->FindObject("CH1-SILVER-COIN");
            if (coin)
                coin->SetMouseEnabled(false);
            // On the first refresh after the eyes go in, the lip and coin slide at 5 units per
            // tick; later refreshes put them straight in place.
            if (!GetPM_isFTMoveMouth()) {
                SetPM_isFTMoveMouth();
                if (lip)
                    lip->MoveWithSpeed(kMouthSpeed, false, kMouthX, kMouthY);
                if (coin) {
                    coin->MoveWithSpeed(kMouthSpeed, false, kCoinX, kCoinY);
                    coin->SetMouseEnabled(true);
                }
            } else {
                if (lip)
                    lip->SetPos(kMouthX, kMouthY);
                if (coin) {
                    coin->SetPos(kCoinX, kCoinY);
                    coin->SetMouseEnabled(true);
                } else if (GetPM_isSilverCoinTaken()) {
                    mouth->Close();
                }
            }
        }
    }

    // The scene eyes sprite follows the eyes flag; once the coin is taken, the mouth patch and the
    // scene catcher go.
    HideObject(kScene + "_eyes_f", 0, 0);
    if (GetPM_isEyesUsed())
        ShowObject(kScene + "_eyes_f", 0, 0);
    if (GetPM_isSilverCoinTaken()) {
        HideObject(kScene + "_patch-mouth_f", 0, 0);
        DisableCatcher("CATCHER_CU_MOUTH_OF_TRUTH");
    }
}

void CH1_Spanish_Stairway::UpdateBrokenPlateCU(float fadeTime) {
    if (CloseUpLoaderBase *plate = OpenCloseUpNamed(kPlate)) {
        const std::string patch = kPlate + "_CH1-POPULOUS-SQUARE-SIGN-patch_f";
        plate->HideObject(patch, 0);
        if (BaseGameObj *obj = plate->FindObject(patch))
            obj->SetMouseBlocker(false);
        // The sign can be taken only after the letters mend the plate; until then its mouse is
        // disabled.
        BaseGameObj *sign = GetPM_isSignTaken() ? nullptr : plate->FindObject("CH1-POPULOUS-SQUARE-SIGN");
        if (sign)
            sign->SetMouseEnabled(false);
        if (GetPM_isLettersUsed()) {
            plate->DisableCatcher("CU3_BROKEN_SIGN");
            plate->ShowObject(patch, fadeTime);
            if (sign) {
                sign->SetMouseEnabled(true);
            } else if (GetPM_isSignTaken()) {
                plate->HideObject(patch, 0);
                plate->Close();
            }
        }
    }

    if (GetPM_isSignTaken()) {
        HideObject(kScene + "_plate3_f", 0, 0);
        DisableCatcher("CATCHER_CU_BROKEN_PLATE");
    }
}

void CH1_Spanish_Stairway::UpdateGrilleGateCU(float fadeTime) {
    if (CloseUpLoaderBase *grille = OpenCloseUpNamed(kGrille)) {
        // The last frame of the rotation stands for the fitted plate part; without it the
        // medallion parts are hidden.
        if (GetPM_isPlatePartUsed()) {
            grille->ShowVaoLastFrame("CU4_VAO_ROTATE", 0);
        } else {
            grille->HideObject(kGrille + "_medallion-part2_f", 0);
            grille->HideObject(kGrille + "_medallion-part3_f", 0);
        }
        if (GetPM_onGateClick()) {
            grille->DisableCatcher("CU4_GRILLE_GATE");
            grille->ShowObject(kGrille + "_gate-open_f", fadeTime);
            grille->HideObject(kGrille + "_gate-close_f", fadeTime);
            // Callers pass 0.5, so the close-up closes once the gate fade is done.
            CloseCloseUpAfter(*grille, fadeTime);
        } else {
            grille->HideObject(kGrille + "_gate-open_f", fadeTime);
        }
    }

    if (GetPM_isPlatePartUsed())
        HideObject(kScene + "_gate-patch_f", 0, 0);
    else
        ShowObject(kScene + "_gate-patch_f", 0, 0);
    // The left door's hot area and the right teleport catcher are active only after the gate
    // click, and are disabled again whenever the flag is unset.
    if (GetPM_onGateClick()) {
        if (mLeftGatesDoor)
            mLeftGatesDoor->SetHotAreaEnabled(true);
        EnableCatcher("CATHCER_TELEPORT_RIGHT");
        DisableCatcher("CATCHER_CU_GRILLE_GATE");
    } else {
        if (mLeftGatesDoor)
            mLeftGatesDoor->SetHotAreaEnabled(false);
        DisableCatcher("CATHCER_TELEPORT_RIGHT");
    }
}

void CH1_Spanish_Stairway::UpdateTreviGateCU(float fadeTime) {
    if (CloseUpLoaderBase *trevi = OpenCloseUpNamed(kTrevi)) {
        trevi->HideObject(kTrevi + "_gate-open_f", 0);
        trevi->HideObject(kTrevi + "_gate-intermediate_f", 0);
        if (GetPM_isNeptuneUsed())
            trevi->ShowObject(kTrevi + "_gate-intermediate_f", fadeTime);
        // This runs on each refresh while the flag is set. The mouse is held on layer 1 for
        // kTreviOpening, and the close-up closes after that time.
        if (GetPM_onTriviaGateClick()) {
            SetMouseLayer(1);
            SetMouseLayerDelayed(0, kTreviOpening);
            // The shutters go first, then the gate itself.
            for (const char *suffix : {"_shutter_f", "_shutter-shadow-mull_f", "_wheel-open_f"})
                if (BaseGameObj *obj = trevi->FindObject(kTrevi + suffix))
                    obj->FadeToDelayed(fadeTime, 0, fadeTime, kInterpolateLinear);
            // The gate sprites get twice the shutters' first argument: with the callers' 0.5 that
            // is 1.0 against 0.5, both well within the 2 s before the close-up closes.
            for (const char *suffix : {"_gate-open_f", "_gate-intermediate_f", "_gate-closed_f"})
                if (BaseGameObj *obj = trevi->FindObject(kTrevi + suffix))
                    obj->FadeToDelayed(2 * fadeTime, 0, fadeTime, kInterpolateLinear);
            trevi->DisableCatcher("CU5_TRVI_GATE");
            CloseCloseUpAfter(*trevi, kTreviOpening);
        }
    }

    // As with the grille, the right door's hot area and the left teleport catcher follow the gate
    // flag.
    if (GetPM_onTriviaGateClick()) {
        if (mRightGatesDoor)
            mRightGatesDoor->SetHotAreaEnabled(true);
        EnableCatcher("CATHCER_TELEPORT_LEFT");
        DisableCatcher("CATCHER_CU_TREVI_GATE");
    } else {
        DisableCatcher("CATHCER_TELEPORT_LEFT");
    }
}

}  // namespace Vesk
