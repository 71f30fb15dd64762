// The statue's glue: the jar opened, the solvent plate and the powder bag set down beside it and poured in either
// order, the cover shut, the jar shaken and the glue taken away.
#include "game/content/chapter2/CH2_ColonnaSquare.h"

#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Must equal kStatueCU in the square's own file, which OnCloseUpOpened compares against.
const char kStatueCU[] = "CH2-ColonnaSquare-StatueCU";
// Turned off only once the glue is taken.
const char kStatueOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_STATUECU";

const wchar_t kNothing[] = L"NOTHING";
const wchar_t kPlate[] = L"CH2-SOLVENT-PLATE";
const wchar_t kPowder[] = L"CH2-GLUE-POWDER";

// Scene flags.
const wchar_t kJarOpened[] = L"Pm_Statue_IsBankOpened";
// Each ingredient has two steps, set down on the table and then poured into the open jar, and each
// step has its own flag.
const wchar_t kPlateSet[] = L"Pm_Statue_IsPlateUsed";
const wchar_t kPowderSet[] = L"Pm_Statue_IsPowderUsed";
const wchar_t kPlatePoured[] = L"Pm_Statue_IsPlateUsedFromTable";
const wchar_t kPowderPoured[] = L"Pm_Statue_IsPowderUsedFromTable";
// The closed flag is set by CloseJar before the shake, and the ready flag by OnJarClosed after the
// shake starts.
const wchar_t kJarClosed[] = L"Pm_Statue_IsBankClosed";
const wchar_t kGlueReady[] = L"Pm_Statue_IsGlueReady";
const wchar_t kGlueTaken[] = L"Pm_Statue_IsBankTaken";

// Catchers of the close-up.
const char kJar[] = "CATHCER_BANK";
// One table catcher takes either ingredient and goes off only when both are set down.
const char kTable[] = "CATHCER_STATUE_ACTIONS";
const char kPlateSpot[] = "CATHCER_PLATE";
const char kPowderSpot[] = "CATHCER_POWDER";
// Enabled in OnStatueMarker when the second ingredient pours; a click with an empty hand closes
// the jar.
const char kCover[] = "CATHCER_BANK_COVER";

// Objects.
const char kCoverVao[] = "BANK_COVER_VAO";
// After the glue is ready, the rebuild shows all three shake vaos at their last frame instead of
// playing them.
const char kShakeTopVao[] = "SHAKE_TOP_VAO";
const char kShakeDownVao[] = "SHAKE_DOWN_VAO";
const char kShakeGlueVao[] = "SHAKE_GLUE_VAO";
const char kParticlesPatch[] = "CH2-ColonnaSquare-StatueCU_particles-patch_f";
const char kWithSolvent[] = "CH2-ColonnaSquare-StatueCU_with-solvent_f";
const char kWithPowder[] = "CH2-ColonnaSquare-StatueCU_with-powder_f";
const char kSceneOpenCover[] = "CH2-ColonnaSquare_open-cover_f";

// Where the cover stops once open, and where its closing starts.
constexpr float kCoverOpenFrame = 16;
// Must equal the square file's marker id, or OnVaoMarkerOn never reaches OnStatueMarker.
constexpr int kStepMarker = -210;
constexpr int kBlockedLayer = 1;
constexpr float kStepFade = 0.25f;

// One of the two ingredients: what is held to set it down, and what it sets, shows and plays.
struct Ingredient {
    const wchar_t *mItem;
    const char *mSetSound;
    const wchar_t *mSetFlag;
    int mSetTask;
    const char *mSpot;
    const char *mPourSound;
    const wchar_t *mPouredFlag;
    int mPourTask;
    const char *mPourVao;
    const char *mParticles;
    // Shown in the close-up when this ingredient pours while the other is still out. The rebuild
    // hides it while unpoured and again once both are poured.
    const char *mInJar;
    const char *mWithout;
    const char *mSceneWithout;
    const char *mScene;
};
// The plate and the powder run through the same code with these two records; IngredientOf(true)
// gives this one.
const Ingredient kSolvent = {kPlate,
                             "CH2-ColonnaSquare/set_plate_wood",
                             kPlateSet,
                             143,
                             kPlateSpot,
                             "CH2-ColonnaSquare/pour_water_glue",
                             kPlatePoured,
                             145,
                             "OUTPOUR_SOLVENT_VAO",
                             "SOLVENT_PTC",
                             kWithSolvent,
                             "CH2-ColonnaSquare-StatueCU_without-bowl_f",
                             "CH2-ColonnaSquare_scene-without-solvent_f",
                             "CH2-ColonnaSquare_scene-solvent_f"};
const Ingredient kGluePowder = {kPowder,
                                "CH2-ColonnaSquare/set_small_bag",
                                kPowderSet,
                                144,
                                kPowderSpot,
                                "CH2-ColonnaSquare/pour_glue_powder",
                                kPowderPoured,
                                146,
                                "OUTPOUR_POWDER_VAO",
                                "POWDER_PTC",
                                kWithPowder,
                                "CH2-ColonnaSquare-StatueCU_without-powder_f",
                                "CH2-ColonnaSquare_scene-without-powder_f",
                                "CH2-ColonnaSquare_scene-powder_f"};

const Ingredient &IngredientOf(bool plate) { return plate ? kSolvent : kGluePowder; }

}  // namespace

void CH2_ColonnaSquare::UpdateStatueCU(float fade) {
    CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU);
    const bool opened = Flag(kJarOpened), closed = Flag(kJarClosed);
    // Opened and closed: the cover and its catcher go, and the jar shows the take cursor.
    if (opened && closed) {
        if (statue) {
            statue->DisableCatcher(kCover);
            statue->HideObject(kCoverVao, fade);
            if (MotionCatcher *jar = statue->GetCatcher(kJar))
                jar->SetCursorKind(kCursorTake);
        }
        HideObject(kSceneOpenCover, fade, 0);
    } else if (opened) {
        if (statue) {
            if (VertexAnimObj *cover = statue->GetVertexAnim(kCoverVao)) {
                cover->PlayAnimation(kCoverOpenFrame);
                cover->Stop();
            }
            statue->DisableCatcher(kJar);
        }
    } else {
        if (statue)
            statue->HideObject(kParticlesPatch, fade);
        HideObject(kSceneOpenCover, fade, 0);
    }
    // The table image of an ingredient goes once it is set down, and its spot stays off until
    // then, so nothing can be poured before it is set down.
    for (const Ingredient *ingredient : {&kSolvent, &kGluePowder}) {
        if (Flag(ingredient->mSetFlag)) {
            if (statue)
                statue->HideObject(ingredient->mWithout, fade);
            HideObject(ingredient->mSceneWithout, fade, 0);
        } else if (statue) {
            statue->DisableCatcher(ingredient->mSpot);
        }
    }
    if (Flag(kPlateSet) && Flag(kPowderSet) && statue)
        statue->DisableCatcher(kTable);
    // A poured ingredient loses its spot, its pour vao and its scene image.
    for (const Ingredient *ingredient : {&kSolvent, &kGluePowder}) {
        if (Flag(ingredient->mPouredFlag)) {
            if (statue) {
                statue->DisableCatcher(ingredient->mSpot);
                statue->HideObject(ingredient->mPourVao, fade);
            }
            HideObject(ingredient->mScene, fade, 0);
        } else if (statue) {
            statue->HideObject(ingredient->mInJar, fade);
        }
    }
    if (statue) {
        // Both poured: the jar images and the particles patch give way to the shake. Otherwise the
        // cover catcher stays off and the shake vao stays hidden.
        if (Flag(kPlatePoured) && Flag(kPowderPoured)) {
            for (const char *name : {kWithPowder, kWithSolvent, kParticlesPatch})
                statue->HideObject(name, fade);
        } else {
            statue->DisableCatcher(kCover);
            statue->HideObject(kShakeGlueVao, fade);
        }
        if (Flag(kGlueReady))
            for (const char *name : {kShakeTopVao, kShakeDownVao, kShakeGlueVao})
                statue->ShowVaoLastFrame(name, 0);
    }
    if (Flag(kGlueTaken)) {
        DisableCatcher(kStatueOpener);
        HideObject("CH2-ColonnaSquare_glue_f", 0, 0);
    }
}

bool CH2_ColonnaSquare::OnStatueCatcherClick(const std::string &name, const std::wstring &held) {
    const bool opened = Flag(kJarOpened);
    // After the jar opens, the take branch works only once OnGlueShaken enables the jar catcher
    // again.
    if (name == kJar) {
        if (!opened) {
            // The jar opens whatever the hand holds; the item stays in it.
            if (held != kNothing)
                GetInventoryPanel()->ConsumeClick();
            OpenJar();
        } else if (held == kNothing) {
            TakeGlue();
        } else {
            ShowItemOnItemBubble();
        }
    } else if (name == kTable) {
        if (held == kPlate || held == kPowder)
            SetDown(held == kPlate);
        else
            RemarkOrWrongItem(L"BB_CH2_COLONNASQUARE_GLUE_POWDER_AND_SOLVENT_PLATE_MUST_BE_USED_HERE");
    } else if (name == kPlateSpot || name == kPowderSpot) {
        // A spot exists only after SetDown enables it, and pouring also needs the open jar.
        if (held != kNothing)
            ShowItemOnItemBubble();
        else if (opened)
            Pour(name == kPlateSpot);
        else
            HoMsg::ShowRemark(L"BB_CH2_COLONNASQUARE_BANK_MUST_BE_OPENED", 0);
    } else if (name == kCover) {
        if (held == kNothing)
            CloseJar();
        else
            ShowItemOnItemBubble();
    } else {
        return false;
    }
    return true;
}

// The cover vao carries the step marker, and at that marker OnStatueMarker calls OnJarOpened. If
// the vao cannot play, OnJarOpened runs at once.
void CH2_ColonnaSquare::OpenJar() {
    PlaySfx("CH2-ColonnaSquare/open_bottle_glue");
    SetFlag(kJarOpened);
    SetTaskDone(142);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU);
    VertexAnimObj *cover = statue ? statue->GetVertexAnim(kCoverVao) : nullptr;
    if (!PlayCloseUpVao(kStatueCU, kCoverVao)) {
        OnJarOpened();
        return;
    }
    cover->AddMarker(kStepMarker);
}

// The held item is consumed, and this ingredient's spot is enabled before the rebuild hides its
// table image.
void CH2_ColonnaSquare::SetDown(bool plate) {
    const Ingredient &ingredient = IngredientOf(plate);
    PlaySfx(ingredient.mSetSound);
    SetFlag(ingredient.mSetFlag);
    SetTaskDone(ingredient.mSetTask);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU))
        statue->EnableCatcher(ingredient.mSpot);
    UpdateStatueCU(kStepFade);
}

void CH2_ColonnaSquare::Pour(bool plate) {
    const Ingredient &ingredient = IngredientOf(plate);
    PlaySfx(ingredient.mPourSound);
    SetFlag(ingredient.mPouredFlag);
    SetTaskDone(ingredient.mPourTask);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU);
    VertexAnimObj *pour = statue ? statue->GetVertexAnim(ingredient.mPourVao) : nullptr;
    if (!PlayCloseUpVao(kStatueCU, ingredient.mPourVao)) {
        // Without the pour its marker and its end never come: both follow at once.
        OnStatueMarker(ingredient.mPourVao);
        OnPoured();
        return;
    }
    // At the marker, the particles start and the jar image or the shake vao appears
    // (OnStatueMarker); at the vao's end, OnPoured releases input.
    pour->SetClipRect(677, 344, 466, 396);
    pour->AddMarker(kStepMarker);
}

void CH2_ColonnaSquare::CloseJar() {
    PlaySfx("CH2-ColonnaSquare/shake_glue");
    SetMouseLayer(kBlockedLayer);
    SetFlag(kJarClosed);
    SetTaskDone(147);
    CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU);
    VertexAnimObj *cover = statue ? statue->GetVertexAnim(kCoverVao) : nullptr;
    if (cover)
        cover->PlayAnimation(kCoverOpenFrame);
    // With no cover or no playback, the closing finishes at once; otherwise the cover vao's end
    // reaches OnJarClosed through OnStatueVaoEnd.
    if (!cover || !cover->IsPlaying())
        OnJarClosed();
}

// Taking the glue ends the statue: the rebuild turns off its opener and the close-up closes.
void CH2_ColonnaSquare::TakeGlue() {
    GetInventoryPanel()->AddItem(L"CH2-GLUE", 0, 0, 0, 0, false);
    SetFlag(kGlueTaken);
    SetTaskDone(148);
    UpdateStatueCU(kStepFade);
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU))
        statue->Close();
}

void CH2_ColonnaSquare::OnStatueMarker(const std::string &name) {
    CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU);
    if (name == kCoverVao) {
        OnJarOpened();
        return;
    }
    // Example: the plate pours after the powder, so SOLVENT_PTC starts, and because the powder's
    // poured flag is set, the cover catcher and the shake vao appear. Poured first, the plate
    // would instead show its jar image. With no open statue close-up, nothing is shown.
    for (const bool plate : {true, false}) {
        const Ingredient &ingredient = IngredientOf(plate);
        if (name != ingredient.mPourVao)
            continue;
        if (!statue)
            return;
        statue->StartParticles(ingredient.mParticles, -1);
        if (Flag(IngredientOf(!plate).mPouredFlag)) {
            statue->EnableCatcher(kCover);
            statue->ShowObject(kShakeGlueVao, kStepFade);
        } else {
            statue->ShowObject(ingredient.mInJar, kStepFade);
        }
    }
}

bool CH2_ColonnaSquare::OnStatueVaoEnd(const std::string &name) {
    // The ends of the top and bottom shake vaos are claimed and do nothing; only the glue's shake
    // ends the step.
    if (name == kSolvent.mPourVao || name == kGluePowder.mPourVao)
        OnPoured();
    else if (name == kCoverVao)
        OnJarClosed();
    else if (name == kShakeGlueVao)
        OnGlueShaken();
    else
        return name == kShakeTopVao || name == kShakeDownVao;
    return true;
}

// The rebuild takes the opened-only branch, which stops the cover at its open frame and turns the
// jar catcher off.
void CH2_ColonnaSquare::OnJarOpened() {
    SetMouseLayer(0);
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU))
        statue->ShowObject(kParticlesPatch, kStepFade);
    ShowObject(kSceneOpenCover, kStepFade, 0);
    UpdateStatueCU(kStepFade);
}

void CH2_ColonnaSquare::OnPoured() {
    SetMouseLayer(0);
    UpdateStatueCU(kStepFade);
}

// The rebuild runs first so the cover goes and the jar gets its take cursor. The ready flag is set
// before any immediate OnGlueShaken, so that rebuild shows the last frames.
void CH2_ColonnaSquare::OnJarClosed() {
    UpdateStatueCU(kStepFade);
    // The shaking holds the input until the glue's own animation ends.
    const bool shaking = PlayCloseUpVao(kStatueCU, kShakeGlueVao);
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU))
        for (const char *name : {kShakeTopVao, kShakeDownVao})
            statue->PlayVao(name, 0);
    SetFlag(kGlueReady);
    if (!shaking)
        OnGlueShaken();
}

// Enables the jar catcher, off since the jar was opened, so that a click on it with an empty hand
// now takes the glue.
void CH2_ColonnaSquare::OnGlueShaken() {
    SetMouseLayer(0);
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU))
        statue->EnableCatcher(kJar);
    UpdateStatueCU(kStepFade);
}

}  // namespace Vesk
