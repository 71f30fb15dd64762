// The bakery's oven: wax and thread into the form, the poker dropped on the oven to push the form into the fire and
// again to pull it out, the candle dropped on its place and lit, then taken burning.
#include "game/content/chapter2/CH2_Bakery.h"

#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"

namespace Vesk {

namespace {

// Looked up through OpenCloseUpNamed; oven methods check the result for null and otherwise change
// only the room.
const char kOvenCU[] = "CH2-Bakery-OvenCU";

// Either is accepted by CATCHER_ADD_ITEMS, in either order.
const wchar_t kWax[] = L"CH2-WAX";
const wchar_t kThread[] = L"CH1-THREAD";

// Scene flags in step order: wax and thread, the poker's first and second drop, the candle put
// down, the candle taken.
const wchar_t kWaxAdded[] = L"Pm_IsWaxAdded";
const wchar_t kThreadAdded[] = L"Pm_IsTreadAdded";
const wchar_t kPokerUsed[] = L"Pm_IsPokerUsed";
const wchar_t kPokerUsed2[] = L"Pm_IsPokerUsed2";
const wchar_t kCandleUsed[] = L"Pm_IsCandleUsed";
const wchar_t kCandleTaken[] = L"Pm_IsCandleTaken";

// Played on the first poker drop, on the second, and on the candle's drop.
const char kInOvenVao[] = "InOven_VAO";
const char kFromOvenVao[] = "FromOven_VAO";
const char kCandleVao[] = "CandleBakery_VAO";
// The candle's flame, carried by the candle animation's marker while it plays and set at kFlameX,
// kFlameY when the oven is rebuilt.
const char kFlame[] = "part_CandleFireIdle";
// The poker's first and second drop targets; UpdateOvenCU swaps one for the other after the first
// drop.
const char kPoker[] = "CATCHER_ADD_POKER";
const char kPoker2[] = "CATCHER_ADD_POKER2";
// Looped from the oven's opening, with kLoopFadeIn seconds of fade-in.
const char kCloseUpFireLoop[] = "CH2-Bakery/fireplace_loop_closeup";
// The poker's hit area: a diagonal band across its picture, in half-size units.
const char kPokerHitPolygon[] = "-1.000, -1.000, -0.637, -1.000, 1.000, 1.000, 0.408, 1.000, -1.000, -0.692";
// Where the flame burns on the candle that stands lit.
constexpr float kFlameX = 377.41f, kFlameY = 372.0f;
// Added to the candle animation on each opening; OnCandleMarker ignores any other id.
constexpr int kFlameMarker = -210;
// Input layer set while an action plays; SetMouseLayer(0) gives input back.
constexpr int kBlockedLayer = 1;
constexpr float kLoopFadeIn = 5.0f;
constexpr float kActionFade = 0.25f;

}  // namespace

// Old pieces are killed before new ones are made; each piece is null when its sprite is missing.
// The rebuild at the end sets their state from the flags.
void CH2_Bakery::OnOvenOpened(CloseUpLoaderBase &oven) {
    LoopSfx(kCloseUpFireLoop, kLoopFadeIn);
    if (VertexAnimObj *candle = oven.GetVertexAnim(kCandleVao))
        candle->AddMarker(kFlameMarker);
    KillOvenPieces();
    if (AnimSprite *poker = oven.GetAnimSprite("CH2-Bakery-OvenCU_poker_a")) {
        mPokerPiece = new DreamInteractiveObjExt(this, poker, oven.GetCatcher(kPoker), this);
        ParseHitPolygon(mPokerPiece->GetHitPolygon(), kPokerHitPolygon);
    }
    if (AnimSprite *candle = oven.GetAnimSprite("CH2-Bakery-OvenCU_candle_a")) {
        mCandlePiece = new DreamInteractiveObjExt(this, candle, oven.GetCatcher("CATCHER_ADD_CANDLE"), this);
        mCandlePiece->SetShadow(oven.FindObject("CH2-Bakery-OvenCU_candle_s"));
    }
    UpdateOvenCU(0);
}

// Each pointer is reset even when already null, so a second call kills nothing twice.
void CH2_Bakery::KillOvenPieces() {
    for (DreamInteractiveObjExt **piece : {&mPokerPiece, &mCandlePiece}) {
        if (*piece)
            (*piece)->Kill();
        *piece = nullptr;
    }
}

// Starts by hiding the candle, its shadow, the pull-out animation and the room's candle, and by
// switching off all four catchers; the flags then turn back on only what their step allows.
void CH2_Bakery::UpdateOvenCU(float fade) {
    CloseUpLoaderBase *oven = OpenCloseUpNamed(kOvenCU);
    if (oven) {
        for (const char *name : {"CH2-Bakery-OvenCU_candle_a", "CH2-Bakery-OvenCU_candle_s", kFromOvenVao})
            oven->HideObject(name, 0);
        for (const char *name : {kPoker, kPoker2, "CATCHER_TAKE_CANDLE", "CATCHER_ADD_CANDLE"})
            oven->DisableCatcher(name);
    }
    HideObject("ANIMCANDLE_1", 0, 0);
    if (mCandlePiece)
        mCandlePiece->Hide(0);
    const bool waxAdded = Flag(kWaxAdded), threadAdded = Flag(kThreadAdded);
    // Wax and thread are handled apart, so either may go in first.
    if (waxAdded) {
        if (oven)
            oven->HideObject("CH2-Bakery-OvenCU_without-wax_f", fade);
        HideObject("CH2-Bakery_form-patch-02_f", 0, 0);
    }
    if (threadAdded) {
        if (oven)
            oven->HideObject("CH2-Bakery-OvenCU_without-thread_f", fade);
        HideObject("CH2-Bakery_form-patch-01_f", 0, 0);
    }
    // The poker takes the mouse only once the form is filled: a drop on the target would push an empty form.
    if (mPokerPiece)
        mPokerPiece->SetMouseEnabled(waxAdded && threadAdded);
    // Form filled: no more items, and the poker's first target opens.
    if (waxAdded && threadAdded && oven) {
        oven->DisableCatcher("CATCHER_ADD_ITEMS");
        oven->EnableCatcher(kPoker);
    }
    // The target swap makes the next drop count as pulling the form out, since OnOvenDropped
    // decides by kPokerUsed.
    if (Flag(kPokerUsed)) {
        if (oven) {
            oven->HideObject(kInOvenVao, fade);
            oven->ShowObject(kFromOvenVao, fade);
            oven->DisableCatcher(kPoker);
            oven->EnableCatcher(kPoker2);
            if (mPokerPiece) {
                mPokerPiece->RemoveDropTarget(oven->GetCatcher(kPoker));
                mPokerPiece->AddDropTarget(oven->GetCatcher(kPoker2));
            }
        }
        HideObject("CH2-Bakery_form_f", 0, 0);
        HideObject("CH2-Bakery_without-hot-form_f", 0, 0);
    }
    // The poker is done; the candle piece appears and its place takes a drop.
    if (Flag(kPokerUsed2)) {
        if (mPokerPiece)
            mPokerPiece->Hide(0);
        if (mCandlePiece)
            mCandlePiece->Show(0);
        if (oven) {
            oven->HideObject(kFromOvenVao, 0);
            oven->EnableCatcher("CATCHER_ADD_CANDLE");
            oven->DisableCatcher(kPoker2);
        }
        for (const char *name : {"CH2-Bakery_hot-form_f", "CH2-Bakery_without-candle_f", "CH2-Bakery_poker_f"})
            HideObject(name, 0, 0);
    }
    // No animation plays on a rebuild, so the flame is detached from the marker and put at the
    // fixed point on the lit candle.
    if (Flag(kCandleUsed)) {
        if (oven) {
            oven->ShowVaoLastFrame(kCandleVao, 0);
            oven->DisableCatcher("CATCHER_ADD_CANDLE");
            oven->EnableCatcher("CATCHER_TAKE_CANDLE");
        }
        ShowObject("ANIMCANDLE_1", 0, 0);
        if (EmitterParticleEffect_ext *flame = oven ? oven->GetParticles(kFlame) : nullptr) {
            flame->Start();
            flame->Detach();
            flame->SetPos(kFlameX, kFlameY);
        }
        if (mCandlePiece)
            mCandlePiece->Hide(0);
    }
    // The oven closes and cannot be reopened; the room's candle goes with it.
    if (Flag(kCandleTaken)) {
        if (oven)
            oven->Close();
        DisableCatcher("CATCHER_OVEN_CU");
        HideObject("CH2-Bakery_candle_f", 0, 0);
        HideObject("ANIMCANDLE_1", 0, 0);
    }
}

void CH2_Bakery::OnCandleMarker(CloseUpLoaderBase &oven, VertexAnimObj::Marker *marker, int id) {
    if (id != kFlameMarker)
        return;
    if (EmitterParticleEffect_ext *flame = oven.GetParticles(kFlame)) {
        flame->AttachTo(marker, false, true, false, true, 0, 0);
        flame->Start();
    }
}

// False when the oven is not open or the name is not the oven's.
bool CH2_Bakery::OnOvenCatcherClick(const std::string &name) {
    if (!OpenCloseUpNamed(kOvenCU))
        return false;
    const std::wstring held = HeldItem();
    if (name == "CATCHER_ADD_ITEMS") {
        const bool wax = held == kWax;
        // The remark depends only on the wax flag: holding nothing after the wax went in asks for
        // the thread, otherwise for both items.
        if (!wax && held != kThread) {
            RemarkOrWrongItem(Flag(kWaxAdded) ? L"BB_C2_BAKERY_OVEN_CU_ADD_THREAD" : L"BB_C2_BAKERY_OVEN_CU_ADD_ITEMS");
            return true;
        }
        PlaySfx(wax ? "CH2-Bakery/insert_wax" : "CH2-Bakery/insert_thread");
        SetTaskDone(wax ? 227 : 228);
        GetInventoryPanel()->RemoveHeldItem();
        SetMouseLayer(kBlockedLayer);
        SetMouseLayerDelayed(0, kActionFade);
        SetFlag(wax ? kWaxAdded : kThreadAdded);
        UpdateOvenCU(kActionFade);
    } else if (name == kPoker || name == kPoker2) {
        HoMsg::ShowRemark(L"BB_C2_BAKERY_OVEN_CU_ADD_POKER", 0);
    } else if (name == "CATCHER_ADD_CANDLE") {
        HoMsg::ShowRemark(L"BB_C2_BAKERY_OVEN_CU_ADD_CANDLE", 0);
    } else if (name == "CATCHER_TAKE_CANDLE") {
        // With an item held, the click is taken but does nothing.
        if (!IsHandEmpty())
            return true;
        SetTaskDone(232);
        SetFlag(kCandleTaken);
        // The burning candle goes to the inventory; the rebuild then closes the oven.
        GetInventoryPanel()->AddItem(L"CH2-BURNING-CANDLE", 0, 0, 0, 0, false);
        UpdateOvenCU(0);
    } else {
        return false;
    }
    return true;
}

// Which poker drop this is comes from kPokerUsed alone.
bool CH2_Bakery::OnOvenDropped(DreamInteractiveObj *piece) {
    if (!piece || (piece != mPokerPiece && piece != mCandlePiece))
        return false;
    if (piece == mCandlePiece) {
        SetTaskDone(231);
        SetFlag(kCandleUsed);
        mCandlePiece->Hide(0);
        SetMouseLayer(kBlockedLayer);
        // When the animation cannot play, its end handler runs at once so input is not left
        // blocked.
        const bool playing = PlayCloseUpVao(kOvenCU, kCandleVao);
        if (CloseUpLoaderBase *oven = OpenCloseUpNamed(kOvenCU)) {
            oven->EnableCatcher("CATCHER_TAKE_CANDLE");
            oven->DisableCatcher(kPoker2);
        }
        if (!playing)
            OnOvenVaoEnd(kCandleVao);
    } else if (!Flag(kPokerUsed)) {
        SetTaskDone(229);
        SetFlag(kPokerUsed);
        SetMouseLayer(kBlockedLayer);
        mPokerPiece->Hide(0);
        const bool playing = PlayCloseUpVao(kOvenCU, kInOvenVao);
        PlaySfx("CH2-Bakery/poker_use_in");
        if (!playing)
            OnOvenVaoEnd(kInOvenVao);
    } else {
        PlaySfx("CH2-Bakery/poker_off");
        SetTaskDone(230);
        SetFlag(kPokerUsed2);
        SetMouseLayer(kBlockedLayer);
        const bool playing = PlayCloseUpVao(kOvenCU, kFromOvenVao);
        mPokerPiece->Hide(0);
        if (!playing)
            OnOvenVaoEnd(kFromOvenVao);
    }
    return true;
}

// After pushing in, the rebuild swaps the poker's target before the poker is shown again and its
// drag cancelled, ready for the second drop; this is skipped when the oven has closed meanwhile.
bool CH2_Bakery::OnOvenVaoEnd(const std::string &name) {
    if (name == kInOvenVao) {
        UpdateOvenCU(kActionFade);
        SetMouseLayer(0);
        if (mPokerPiece && OpenCloseUpNamed(kOvenCU)) {
            mPokerPiece->Show(0);
            mPokerPiece->CancelDrag();
        }
    } else if (name == kFromOvenVao || name == kCandleVao) {
        SetMouseLayer(0);
        UpdateOvenCU(0);
    } else {
        return false;
    }
    return true;
}

}  // namespace Vesk
