// The bakery's order board: three things to pick up, the recipe pinned up, the two extracts put on the table and
// dragged into the mortar, the pounder dragged onto it to grind them into the cure, and the cure taken.
#include <algorithm>
#include <iterator>

#include "game/content/chapter2/CH2_Bakery.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Looked up through OpenCloseUpNamed; every board method checks the result for null and, without
// it, changes only the room.
const char kBoardCU[] = "CH2-Bakery-BoardOrdersCU";

// Held items that the board's catchers accept: the recipe for CATCHER_ADD_PAPER and the two
// extracts for CATCHER_ADD_FLOWERS.
const wchar_t kRecipe[] = L"CH2-CURE-RECIPE";
const wchar_t kChamomile[] = L"CH1-CHAMOMILE-EXTRACT";
const wchar_t kGinseng[] = L"CH2-GINSENG-EXTRACT";
const wchar_t kFigurine[] = L"CH1-LEGIONARE-FIGURINE";

// Scene flags, read through Flag and set through SetFlag; UpdateBoardOrdersCU rebuilds the board
// from all of them.
const wchar_t kSliceTaken[] = L"Pm_IsSliceTaken";
const wchar_t kOpenerTaken[] = L"Pm_IsBrunoHiddenOpenerTaken";
const wchar_t kFigurineTaken[] = L"Pm_IsLegionareFigurineTaken";
const wchar_t kRecipeAdded[] = L"Pm_IsRecipeAdded";
const wchar_t kChamomileAdded[] = L"Pm_IsChamomileAdded";
const wchar_t kGinsengAdded[] = L"Pm_IsGinsengAdded";
const wchar_t kChamomileUsed[] = L"Pm_IsChamomileUsed";
const wchar_t kGinsengUsed[] = L"Pm_IsGinsengUsed";
const wchar_t kPounderUsed[] = L"Pm_IsPounderUsed";
const wchar_t kCureTaken[] = L"Pm_IsCureTaken";

// Drop targets of the dragged pieces: both extracts share kUseFlowers, the pounder has
// kUsePounder.
const char kUseFlowers[] = "CATCHER_USE_FLOWERS";
const char kUsePounder[] = "CATCHER_USE_POUNDER";
const char kCure[] = "inv_CH2-CURE_o";
const char kGrindVao[] = "Grind_VAO";
const char kLiquidVao[] = "Liquid_VAO";
const char kMortarShadow[] = "CH2-Bakery-BoardOrdersCU_mortar-shadow_f";

// Marker ids that OnBoardDropped adds to Grind_VAO before playing it; OnGrindMarker dispatches on
// them.
enum GrindMarker { kShadowMarker = -210, kMedicineMarker = -220, kLiquidMarker = -230 };
// Timer id set after an extract reaches the table or the mortar, for the fade's length.
constexpr int kBoardTimer = 0;
// Input layer set while an action plays; SetMouseLayer(0) gives input back.
constexpr int kBlockedLayer = 1;
// Seconds, used as the fade of the pictures and as the delay before input returns or the timer
// fires.
constexpr float kActionFade = 0.25f;

// The board's pick-ups: the item, the flag it sets once taken and its task.
struct PickUp {
    const wchar_t *mItem;
    const wchar_t *mFlag;
    int mTask;
};
// OnItemTaken finds the entry by item; once all four flags are set, UpdateBoardOrdersCU closes the
// board for good, so the cure must be taken as well as the three orders.
const PickUp kPickUps[] = {
    {L"CH2-CAKE-SLICE", kSliceTaken, 215},
    {L"CH2-BRUNO-HIDDEN-OPENER", kOpenerTaken, 216},
    {kFigurine, kFigurineTaken, 217},
    {L"CH2-CURE", kCureTaken, 224},
};

// An extract on the table and in the mortar: its item, flags, tasks and pictures.
struct Extract {
    const wchar_t *mItem;
    const wchar_t *mAdded;
    const wchar_t *mUsed;
    // mAddTask is completed when the extract is put on the table, mUseTask when it is dropped into
    // the mortar.
    int mAddTask, mUseTask;
    // Pictures that cover the empty spot on the table and in the mortar; hiding them shows the
    // extract there.
    const char *mEmptyTable, *mEmptyMortar;
};
const Extract kChamomileExtract = {kChamomile, kChamomileAdded, kChamomileUsed, 219, 221,
                                   "CH2-Bakery-BoardOrdersCU_empty-table-01_f",
                                   "CH2-Bakery-BoardOrdersCU_empty-mortar-01_f"};
const Extract kGinsengExtract = {kGinseng, kGinsengAdded, kGinsengUsed, 220, 222,
                                 "CH2-Bakery-BoardOrdersCU_empty-table-02_f",
                                 "CH2-Bakery-BoardOrdersCU_empty-mortar-02_f"};

// Tolerates null, since a piece is null when its sprite was not found.
void SetMouse(BaseGameObj *obj, bool on) {
    if (obj)
        obj->SetMouseEnabled(on);
}

}  // namespace

// A linear search over kPickUps; an item not listed is ignored. Example: taking CH2-CAKE-SLICE
// sets Pm_IsSliceTaken first, so the rebuild hides the cake slice in the room, then completes task
// 215.
void CH2_Bakery::OnItemTaken(PickUpObject *, std::wstring item) {
    const auto taken = std::find_if(std::begin(kPickUps), std::end(kPickUps),
                                    [&item](const PickUp &thing) { return item == thing.mItem; });
    if (taken == std::end(kPickUps))
        return;
    SetFlag(taken->mFlag);
    UpdateBoardOrdersCU(0);
    SetTaskDone(taken->mTask);
}

// Only the figurine counts as a part taken; every other item returns here.
void CH2_Bakery::OnItemPickUp(PickUpObject *, std::wstring item) {
    if (item != kFigurine)
        return;
    RecordItemPartTaken(L"CH1-LEGIONARE-FIGURINE", L"ONE");
}

// The particle effect, the two animations and the bank patch stop taking the mouse so clicks reach
// the catchers behind them.
void CH2_Bakery::OnBoardOpened(CloseUpLoaderBase &board) {
    for (const char *name : {"PTC_Medicine", kLiquidVao, kGrindVao, "CH2-Bakery-BoardOrdersCU_bank-patch_f"})
        SetMouse(board.FindObject(name), false);
    // Pieces left from an earlier opening are killed before new ones are made.
    KillBoardPieces();
    // Makes a draggable piece from a sprite and its drop target; null when the sprite is missing.
    // KillBoardPieces frees it through Kill.
    const auto piece = [&](const char *sprite, const char *target) -> DreamInteractiveObjExt * {
        AnimSprite *source = board.GetAnimSprite(sprite);
        return source ? new DreamInteractiveObjExt(this, source, board.GetCatcher(target), this) : nullptr;
    };
    mChamomilePiece = piece("CH2-Bakery-BoardOrdersCU_chamomile_a", kUseFlowers);
    mGinsengPiece = piece("CH2-Bakery-BoardOrdersCU_ginseng_a", kUseFlowers);
    mPounderPiece = piece("CH2-Bakery-BoardOrdersCU_pounder_a", kUsePounder);
    if (mPounderPiece)
        mPounderPiece->SetShadow(board.FindObject("CH2-Bakery-BoardOrdersCU_pounder_s"));
    // Runs after the pieces exist, so their mouse state and visibility follow the flags.
    UpdateBoardOrdersCU(0);
}

// Each pointer is reset even when already null, so a second call kills nothing twice.
void CH2_Bakery::KillBoardPieces() {
    for (DreamInteractiveObjExt **piece : {&mChamomilePiece, &mGinsengPiece, &mPounderPiece}) {
        if (*piece)
            (*piece)->Kill();
        *piece = nullptr;
    }
}

// Starts by switching off both drag targets, the cure and every piece, then switches back on only
// what the flags allow, so any call leaves the same state for the same flags. Only the instruction
// and the actions use the fade; other hides are instant.
void CH2_Bakery::UpdateBoardOrdersCU(float fade) {
    CloseUpLoaderBase *board = OpenCloseUpNamed(kBoardCU);
    if (board) {
        board->DisableCatcher(kUseFlowers);
        board->DisableCatcher(kUsePounder);
        for (BaseGameObj *obj : {static_cast<BaseGameObj *>(board->FindObject(kCure)),
                                 static_cast<BaseGameObj *>(mChamomilePiece), static_cast<BaseGameObj *>(mGinsengPiece),
                                 static_cast<BaseGameObj *>(mPounderPiece)})
            SetMouse(obj, false);
    }
    // The three orders vanish from the room once taken.
    if (Flag(kSliceTaken))
        HideObject("CH2-Bakery_cake-slice_f", 0, 0);
    if (Flag(kOpenerTaken))
        HideObject("CH2-Bakery_opener_f", 0, 0);
    if (Flag(kFigurineTaken))
        HideObject("CH2-Bakery_legionare_f", 0, 0);
    const bool recipe = Flag(kRecipeAdded);
    if (recipe) {
        if (board) {
            board->ShowObject("CH2-Bakery-BoardOrdersCU_instruction_f", fade);
            board->DisableCatcher("CATCHER_ADD_PAPER");
        }
        HideObject("CH2-Bakery_without-recipe_f", 0, 0);
    } else if (board) {
        board->HideObject("CH2-Bakery-BoardOrdersCU_instruction_f", 0);
    }
    const bool chamomileAdded = Flag(kChamomileAdded), ginsengAdded = Flag(kGinsengAdded);
    if (chamomileAdded) {
        if (board)
            board->HideObject(kChamomileExtract.mEmptyTable, 0);
        HideObject("CH2-Bakery_scene-without-camomile_f", 0, 0);
    }
    if (ginsengAdded) {
        if (board)
            board->HideObject(kGinsengExtract.mEmptyTable, 0);
        HideObject("CH2-Bakery_scene-without-ginseng_f", 0, 0);
    }
    // Both extracts on the table: nothing more can be put there.
    if (chamomileAdded && ginsengAdded && board)
        board->DisableCatcher("CATCHER_ADD_FLOWERS");
    // The extracts become draggable only with both on the table and the recipe pinned up. Example:
    // recipe and chamomile added, ginseng not: kUseFlowers stays disabled from the start of this
    // method.
    if (chamomileAdded && ginsengAdded && recipe && board) {
        board->EnableCatcher(kUseFlowers);
        SetMouse(mChamomilePiece, true);
        SetMouse(mGinsengPiece, true);
    }
    // An extract in the mortar leaves the table in the close-up and in the room.
    const bool chamomileUsed = Flag(kChamomileUsed), ginsengUsed = Flag(kGinsengUsed);
    if (chamomileUsed) {
        if (board)
            board->HideObject(kChamomileExtract.mEmptyMortar, 0);
        if (mChamomilePiece)
            mChamomilePiece->Hide(0);
        HideObject("CH2-Bakery_scene-camomile_f", 0, 0);
        HideObject("CH2-Bakery_camomile-in-mortar_f", 0, 0);
    }
    if (ginsengUsed) {
        if (board)
            board->HideObject(kGinsengExtract.mEmptyMortar, 0);
        if (mGinsengPiece)
            mGinsengPiece->Hide(0);
        HideObject("CH2-Bakery_scene-ginseng_f", 0, 0);
        HideObject("CH2-Bakery_ginseng-in-mortar_f", 0, 0);
    }
    // The pounder takes over only once both extracts are in the mortar; the flowers' target is
    // switched off again.
    if (chamomileUsed && ginsengUsed && board) {
        board->DisableCatcher(kUseFlowers);
        board->EnableCatcher(kUsePounder);
        SetMouse(mPounderPiece, true);
    }
    const bool cureTaken = Flag(kCureTaken);
    // After grinding, both animations are shown at their last frame so a reopened board looks
    // finished; the cure takes clicks only until it is taken.
    if (Flag(kPounderUsed)) {
        if (board) {
            board->DisableCatcher(kUsePounder);
            board->HideObject(kMortarShadow, 0);
        }
        if (mPounderPiece)
            mPounderPiece->Hide(0);
        HideObject("CH2-Bakery_mortar_f", 0, 0);
        if (board) {
            board->ShowVaoLastFrame(kGrindVao, 0);
            board->ShowVaoLastFrame(kLiquidVao, 0);
            if (!cureTaken)
                SetMouse(board->FindObject(kCure), true);
        }
    }
    // Taking the cure empties the mortar of its liquid and the room of its jar.
    if (cureTaken) {
        HideObject("CH2-Bakery_bank_f", 0, 0);
        if (board) {
            board->HideObject(kLiquidVao, 0);
            board->HideObject("CH2-Bakery-BoardOrdersCU_bank-patch_f", 0);
        }
    }
    // All four pick-ups taken: the board is closed and its room catcher switched off so it cannot
    // open again.
    const bool allTaken = std::all_of(std::begin(kPickUps), std::end(kPickUps),
                                      [](const PickUp &thing) { return Flag(thing.mFlag); });
    if (!allTaken)
        return;
    if (board)
        board->Close();
    DisableCatcher("CATCHER_BOARD_ORDERS_CU");
}

// False when the board is not open or the name is not the board's, so the caller can try others;
// true means handled, even when the held item is wrong.
bool CH2_Bakery::OnBoardCatcherClick(const std::string &name) {
    CloseUpLoaderBase *board = OpenCloseUpNamed(kBoardCU);
    if (!board)
        return false;
    const std::wstring held = HeldItem();
    if (name == "CATCHER_ADD_PAPER") {
        // With the wrong item or none, a remark is shown and the held item stays in the hand.
        if (held != kRecipe) {
            RemarkOrWrongItem(L"BB_C2_BAKERY_BOARD_ORDERS_CU_ADD_RECIPE");
            return true;
        }
        PlaySfx("CH2-Bakery/insert_paper");
        SetTaskDone(218);
        GetInventoryPanel()->RemoveHeldItem();
        // Input is blocked and returns after the same 0.25 s as the instruction's fade.
        SetMouseLayer(kBlockedLayer);
        SetMouseLayerDelayed(0, kActionFade);
        // The flag is set before the rebuild so the rebuild shows the recipe.
        SetFlag(kRecipeAdded);
        UpdateBoardOrdersCU(kActionFade);
    } else if (name == "CATCHER_ADD_FLOWERS") {
        // The held item picks the extract; anything else gets the remark.
        const Extract *extract = held == kChamomile ? &kChamomileExtract
                                 : held == kGinseng ? &kGinsengExtract
                                                    : nullptr;
        if (!extract) {
            RemarkOrWrongItem(L"BB_C2_BAKERY_BOARD_ORDERS_CU_ADD_EXTRACT");
            return true;
        }
        SetTaskDone(extract->mAddTask);
        GetInventoryPanel()->RemoveHeldItem();
        SetMouseLayer(kBlockedLayer);
        // Only this picture fades here; unlike the recipe step, no delayed release is set, so
        // input stays on kBlockedLayer until something resets it after kBoardTimer.
        board->HideObject(extract->mEmptyTable, kActionFade);
        SetFlag(extract->mAdded);
        SetTimer(kBoardTimer, kActionFade);
        PlaySfx("CH2-Bakery/put_flower");
    } else if (name == kUseFlowers || name == kUsePounder) {
        // The drag targets answer a click only with a hint on an empty hand; with an item held
        // nothing happens.
        if (IsHandEmpty())
            HoMsg::ShowRemark(name == kUseFlowers ? L"BB_C2_BAKERY_BOARD_ORDERS_CU_USE_EXTRACT"
                                                  : L"BB_C2_BAKERY_BOARD_ORDERS_CU_USE_POUNDER",
                              0);
    } else {
        return false;
    }
    return true;
}

// Pieces are matched by pointer; null or a piece of another close-up returns false.
bool CH2_Bakery::OnBoardDropped(DreamInteractiveObj *piece) {
    if (!piece)
        return false;
    if (piece == mChamomilePiece || piece == mGinsengPiece) {
        const Extract &extract = piece == mChamomilePiece ? kChamomileExtract : kGinsengExtract;
        SetTaskDone(extract.mUseTask);
        piece->Hide(0);
        SetFlag(extract.mUsed);
        SetMouseLayer(kBlockedLayer);
        // The flag is set even when the board is no longer open; the picture is hidden only when
        // it is.
        if (CloseUpLoaderBase *board = OpenCloseUpNamed(kBoardCU))
            board->HideObject(extract.mEmptyMortar, kActionFade);
        SetTimer(kBoardTimer, kActionFade);
        PlaySfx("CH2-Bakery/put_flower");
    } else if (piece == mPounderPiece) {
        PlaySfx("CH2-Bakery/use_mortar");
        SetTaskDone(223);
        mPounderPiece->Hide(0);
        SetFlag(kPounderUsed);
        SetMouseLayer(kBlockedLayer);
        CloseUpLoaderBase *board = OpenCloseUpNamed(kBoardCU);
        VertexAnimObj *grind = board ? board->GetVertexAnim(kGrindVao) : nullptr;
        // The three markers are added just before playing, so OnGrindMarker hides the shadow,
        // starts the particles and starts the liquid as the grind goes on.
        if (grind) {
            for (int marker : {kShadowMarker, kMedicineMarker, kLiquidMarker})
                grind->AddMarker(marker);
            grind->PlayAnimation(0);
        }
        // A missing or non-starting animation ends the step at once: input returns and the rebuild
        // hides the shadow and shows both animations' last frames, which the markers would
        // otherwise have done.
        if (!grind || !grind->IsPlaying()) {
            KitLog::write("CH2_Bakery: the animation \"%s\" cannot play; its step ends at once", kGrindVao);
            OnBoardVaoEnd(kGrindVao);
        }
    } else {
        return false;
    }
    return true;
}

// Only the grind's end is the board's; the liquid's end returns false.
bool CH2_Bakery::OnBoardVaoEnd(const std::string &name) {
    if (name != kGrindVao)
        return false;
    SetMouseLayer(0);
    UpdateBoardOrdersCU(0);
    return true;
}

// The particles are detached and restarted before being attached to the marker, so each grind
// starts them afresh at the marker.
void CH2_Bakery::OnGrindMarker(CloseUpLoaderBase &board, VertexAnimObj::Marker *marker, int id) {
    if (id == kShadowMarker) {
        board.HideObject(kMortarShadow, kActionFade);
    } else if (id == kMedicineMarker) {
        if (EmitterParticleEffect_ext *medicine = board.GetParticles("PTC_Medicine")) {
            medicine->Detach();
            medicine->Start();
            medicine->AttachTo(marker, false, true, false, true, 0, 0);
        }
    } else if (id == kLiquidMarker) {
        board.PlayVao(kLiquidVao, 0);
    }
}

}  // namespace Vesk
