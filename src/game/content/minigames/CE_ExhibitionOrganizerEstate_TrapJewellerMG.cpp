/*
 * Runs a two-stage trap puzzle on a TrapJewellerBoard model. Using the deactivator item on the
 * hotspot starts play. In the first stage, clicked crystals move between nine slots, either
 * straight or round the ring through a mid point, and the board is checked after each move; once
 * they are right, the cover rises with the crystals fixed to it. In the second stage, ropes are
 * pulled: wrong pulls raise an error digit, and at the limit the trap springs with smoke and
 * brings the pulled ropes back. The board is saved after each change, and mouse layer kBlocked
 * holds input while animations run.
 */
#include "game/content/minigames/CE_ExhibitionOrganizerEstate_TrapJewellerMG.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "game/state/GameModes.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Scene timer ids, used as SetTimer(id, seconds).
enum Timer { kLeaveTimer = 0, kRingTimer = 1, kCheckTimer = 2, kFinishTimer = 3, kPlaceTimer = 4, kErrorsTimer = 5 };
// Ids of hint-system tasks marked done on inserting the deactivator and on finishing or skipping
// play.
enum Task { kDeactivatorTask = 454, kPlayTask = 455 };

const char kPrefix[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_";
const char kCover[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_cover_f";
const char kDeactivatorPatch[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_deactivator-patch_f";
const char kParticlePatch[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_particl-patch_f";
const char kDigit[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_number%d_f";
const char kRope[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_rope-%d_z";
const char kShadow[] = "CE-ExhibitionOrganizerEstate-TrapJewellerMG_rope-%d_s";
// Names of vertex animations. RopeName fills them with the rope kind plus 1.
const char kJerk[] = "TrapJewelerRopeError%d_VAO";
const char kLeave[] = "TrapJewelerRopeLeave%d_VAO";
const wchar_t kDeactivator[] = L"CE-TRAP-DEACTIVATOR";
const wchar_t kSkipFlag[] = L"Is_Skip_This_MG___ACHIEVE";

// The crystals' colours in kind order; each names its object.
const char *const kJewelKinds[] = {"orange", "yellow", "pink", "turquoise", "red", "blue", "violet", "green"};

// Screen points of the board's slots. SlotPoint and MidPoint use the kCentre entry for any index
// out of range.
const FPoint kSlots[TrapJewellerBoard::kSlots] = {{637, 518}, {491, 478}, {444, 340}, {492, 212}, {637, 160},
                                                  {781, 212}, {830, 340}, {787, 477}, {636, 339}};
// For each pair of ring neighbours, the point a jewel passes through on an along-ring move.
const FPoint kMidPoints[TrapJewellerBoard::kRingSlots] = {{584, 456}, {520, 389}, {522, 301}, {588, 228},
                                                          {681, 226}, {756, 303}, {752, 391}, {686, 458}};

// While the mouse layer is kBlocked, input waits; layer 0 takes clicks again.
constexpr int kBlocked = 1;
constexpr float kStepSeconds = 0.5f;
constexpr float kCoverSlide = 3.0f;
constexpr float kCoverRise = 1000;
constexpr int kPatchLayer = 18, kPatchTrapLayer = 4;
// There is one digit object for each error count from 1 to kMaxErrors.
constexpr int kDigits = TrapJewellerBoard::kMaxErrors;

}  // namespace

CE_ExhibitionOrganizerEstate_TrapJewellerMG::CE_ExhibitionOrganizerEstate_TrapJewellerMG(EngineAppBase *app,
                                                                                         const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

// The ring timer ends the second half of an along-ring move, sending the jewel from the mid point
// to the slot the model now gives it. Resetting mMovingJewel makes a late timer do nothing.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::OnTimer(int id) {
    switch (id) {
    case kLeaveTimer:
        PressBackCatcher();
        break;
    case kRingTimer:
        if (mMovingJewel >= 0) {
            const FPoint to = SlotPoint(mBoard.SlotOf(mMovingJewel));
            mJewels[mMovingJewel]->MoveTo(kInterpolateLinear, kStepSeconds, to.mX, to.mY);
            mMovingJewel = -1;
        }
        break;
    case kCheckTimer:
        CheckJewels();
        break;
    case kFinishTimer:
        FinishJewels(kCoverSlide);
        break;
    case kPlaceTimer:
        PlaceJewels();
        break;
    case kErrorsTimer:
        UpdateErrors(0.5f);
        break;
    default:
        break;
    }
}

// A jewel's index is its creation order, while its kind is its colour's position in kJewelKinds;
// it starts on the slot with that kind's number. Only the first object of each rope name becomes a
// Rope, and later ones go to the base class.
BaseGameObj *CE_ExhibitionOrganizerEstate_TrapJewellerMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    for (int kind = 0; kind < Board::kRingSlots; ++kind) {
        if (id != FormatString("%s%s-crystal_f", kPrefix, kJewelKinds[kind]))
            continue;
        auto *jewel = new Jewel(this, int(mJewels.size()));
        const FPoint at = SlotPoint(kind);
        jewel->Place(desc.mLayer, at.mX, at.mY, desc.mWidth, desc.mHeight);
        jewel->SetImage(desc.mResource);
        mJewels.push_back(jewel);
        mBoard.AddJewel(kind);
        return jewel;
    }
    for (int kind = 0; kind < Board::kRopes; ++kind) {
        if (id != RopeName(kRope, kind) || mRopes[kind])
            continue;
        mRopes[kind] = new Rope(this, kind);
        mRopes[kind]->Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
        mRopes[kind]->SetImage(desc.mResource);
        return mRopes[kind];
    }
    return MiniGameSceneBase::CreateObject(id, desc);
}

// A fresh game makes the hotspot and stores the fresh board, while a started or solved one loads
// its board.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CE_EXHIBITION_ORGANIZER_ESTATE_TRAP_JEWELLER_MG_INFO");
    switch (GetGameState()) {
    case kNotStarted:
        mApplyObj = new ApplyObj(this, [this] { UseItemOn(mApplyObj); });
        SaveBoard();
        break;
    case kPlaying:
    case kSolved:
        LoadState();
        break;
    default:
        break;
    }
    UpdateCover(0);
    // Solved already: the scene leaves again at once. Blocked last, so the cover's instant slide gives no input.
    if (GetGameState() == kSolved) {
        SetMouseLayer(kBlocked);
        SetTimer(kLeaveTimer, 0.2f);
    }
}

// Skip works only while playing with input free, and it runs in two stages. Before the jewels are
// finished, it only raises the cover and returns, with input back after kCoverSlide. A second skip
// then marks play done, lets every remaining rope go with its leave animation, and leaves after
// two seconds.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::SkipGame() {
    if (GetGameState() != kPlaying || GetMouseLayer() != 0)
        return;
    SetSceneBool(kSkipFlag, true);
    SetMouseLayer(kBlocked);
    if (!mBoard.AreJewelsFinished()) {
        FinishJewels(kCoverSlide);
        return;
    }
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kPlayTask);
    MiniGameSceneBase::SkipGame();
    SetTimer(kLeaveTimer, 2.0f);
    for (int kind : mBoard.PullRemainingRopes()) {
        PlayRopeVao(RopeName(kLeave, kind));
        HideObject(RopeName(kJerk, kind), 0, 0);
        HideObject(RopeName(kRope, kind), 0, 0);
    }
    SaveBoard();
}

// In the jewel stage, the jewels fade out and fade back in at 0.25 s, when kPlaceTimer puts them
// on the slots ResetJewels has just set. In the rope stage, each pulled rope's jerk animation is
// rewound and hidden, and its images come back.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::ResetGame() {
    if (GetGameState() != kPlaying)
        return;
    if (!mBoard.AreJewelsFinished()) {
        SetMouseLayer(kBlocked);
        SetMouseLayerDelayed(0, 0.5f);
        SetTimer(kPlaceTimer, 0.25f);
        for (Jewel *jewel : mJewels) {
            jewel->FadeTo(0, 0.25f, kInterpolateLinear);
            jewel->FadeToDelayed(0.25f, 255, 0.25f, kInterpolateLinear);
        }
        mBoard.ResetJewels();
        SaveBoard();
        return;
    }
    for (int kind : mBoard.PulledRopes()) {
        if (VertexAnimObj *jerk = GetVertexAnim(RopeName(kJerk, kind))) {
            jerk->SetFrame(0);
            jerk->SetAlpha(0);
        }
        BringRopeBack(kind);
    }
    mBoard.ResetRopes();
    UpdateErrors(0.5f);
    SaveBoard();
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::OnVaoAnimationEnd(VertexAnimObj *) { OnRopeAnimationEnd(); }

// The deactivator starts play and fades out its patch; an empty hand gets a hint except in
// hardcore mode, and any other item gets the wrong-item bubble.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::UseItemOn(ApplyObj *hotSpot) {
    if (HeldItem() == kDeactivator) {
        PlaySfx("CE-ExhibitionOrganizerEstate/insert_activator");
        SetMouseLayer(kBlocked);
        SetMouseLayerDelayed(0, 0.5f);
        mInventoryPanel->RemoveHeldItem();
        SetGameState(kPlaying);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kDeactivatorTask);
        if (hotSpot)
            hotSpot->Kill();
        mApplyObj = nullptr;
        UpdateCover(0.5f);
    } else if (IsHandEmpty()) {
        if (GetHardMode() != kModeHardcore)
            HoMsg::ShowRemark(L"CE_EXHIBITION_ORGANIZER_ESTATE_TRAP_JEWELLER_MG_INS_DEACTIVATOR", 0);
    } else {
        ShowWrongItemBubble();
    }
}

// Called with 0 from Init, it shows the stored state at once, with the cover already up when the
// jewels are finished.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::UpdateCover(float fade) {
    if (BaseGameObj *cover = FindObject(kCover))
        cover->SetMouseBlocker(true);
    HideObject(kParticlePatch, fade, 0);
    UpdateErrors(0);
    if (GetGameState() == kPlaying)
        HideObject(kDeactivatorPatch, fade, 0);
    if (mBoard.AreJewelsFinished())
        FinishJewels(0);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::FinishGame() {
    SetMouseLayer(kBlocked);
    SetGameState(kSolved);
    SaveBoard();
    SetTimer(kLeaveTimer, 1.5f);
}

// An along-ring move takes two legs of kStepSeconds each, with input blocked for both. The check
// one second later comes once either kind of move has ended.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::OnJewelClick(Jewel *jewel) {
    PlaySfx("CE-ExhibitionOrganizerEstate/click_jewel");
    const int index = jewel->GetIndex();
    const Board::Move move = mBoard.ClickJewel(index);
    if (move.mStep == Board::Step::kNone)
        return;
    SetMouseLayer(kBlocked);
    if (move.mStep == Board::Step::kAlongRing) {
        // Round the ring through the pair's mid point, then on to the slot.
        SetMouseLayerDelayed(0, 2 * kStepSeconds);
        const FPoint mid = MidPoint(Board::MidPointOf(move.mFrom, move.mTo));
        jewel->MoveTo(kInterpolateLinear, kStepSeconds, mid.mX, mid.mY);
        mMovingJewel = index;
        SetTimer(kRingTimer, kStepSeconds);
    } else {
        SetMouseLayerDelayed(0, kStepSeconds);
        const FPoint to = SlotPoint(move.mTo);
        jewel->MoveTo(kInterpolateLinear, kStepSeconds, to.mX, to.mY);
    }
    SaveBoard();
    SetTimer(kCheckTimer, 1.0f);
}

// Each pull is saved before its animation plays, so that leaving mid-animation keeps the pull.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::OnRopeClick(Rope *rope) {
    SetMouseLayer(kBlocked);
    const int kind = rope->GetKind();
    // The trap going off lets every rope go on the board; these are the ones to bring back into sight.
    const std::vector<int> pulled = mBoard.PulledRopes();
    const Board::Pull pull = mBoard.PullRope(kind);
    switch (pull) {
    case Board::Pull::kIgnored:
        SetMouseLayer(0);
        return;
    case Board::Pull::kAway:
    case Board::Pull::kSolved:
        PlaySfx("CE-ExhibitionOrganizerEstate/rope_away");
        HideObject(RopeName(kJerk, kind), 0, 0);
        // The first rope goes when its animation has ended; the others at once.
        if (kind == 0)
            HideObject(RopeName(kShadow, kind), 0.25f, 0);
        else
            HideObject(RopeName(kRope, kind), 0, 0);
        SaveBoard();
        if (pull == Board::Pull::kSolved) {
            FinishGame();
            if (HintObjSystem *tasks = GetHintObjSystem())
                tasks->SetDone(kPlayTask);
        }
        // Without a leave animation, the step ends at once so input is not left blocked.
        if (!PlayRopeVao(RopeName(kLeave, kind)))
            OnRopeAnimationEnd();
        break;
    case Board::Pull::kError:
    case Board::Pull::kSprung:
        PlaySfx("CE-ExhibitionOrganizerEstate/rope_creak");
        SaveBoard();
        const bool playing = PlayRopeVao(RopeName(kJerk, kind));
        UpdateErrors(0.5f);
        if (pull == Board::Pull::kSprung)
            SpringTrap(pulled);
        if (!playing)
            OnRopeAnimationEnd();
        break;
    }
}

FPoint CE_ExhibitionOrganizerEstate_TrapJewellerMG::SlotPoint(int slot) {
    return slot >= 0 && slot < Board::kSlots ? kSlots[slot] : kSlots[Board::kCentre];
}

FPoint CE_ExhibitionOrganizerEstate_TrapJewellerMG::MidPoint(int pair) {
    return pair >= 0 && pair < Board::kRingSlots ? kMidPoints[pair] : kSlots[Board::kCentre];
}

// Ropes pulled in an earlier visit stay hidden, but only once the jewels are finished.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::LoadState() {
    // A refused board is replaced in the store by the fresh one.
    if (!mBoard.Load())
        SaveBoard();
    PlaceJewels();
    if (mBoard.AreJewelsFinished())
        HideRemovedRopes();
}

// mCoverAway makes the cover rise once. Each jewel is fixed to it at its offset from the cover's
// centre over half the cover's size; a jewel 100 right of the centre of a 400-wide cover sits at
// 0.5. Input returns after the given seconds even if there is no cover.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::FinishJewels(float seconds) {
    SetMouseLayerDelayed(0, seconds);
    mBoard.FinishJewels();
    SaveBoard();
    BaseGameObj *cover = FindObject(kCover);
    if (!cover || mCoverAway)
        return;
    mCoverAway = true;
    for (Jewel *jewel : mJewels)
        jewel->AttachTo(cover, false, true, true, false, (jewel->GetX() - cover->GetX()) / (cover->GetWidth() / 2),
                        (jewel->GetY() - cover->GetY()) / (cover->GetHeight() / 2));
    cover->MoveTo(kInterpolateLinear, seconds, cover->GetX(), cover->GetY() - kCoverRise);
}

// The check runs only until the jewels are finished, so a right board triggers the finish once.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::CheckJewels() {
    if (mBoard.AreJewelsFinished() || !mBoard.AreJewelsRight())
        return;
    SetMouseLayer(kBlocked);
    SetTimer(kFinishTimer, 1.0f);
    PlaySfx("CE-ExhibitionOrganizerEstate/open_wood_secret");
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::PlaceJewels() {
    for (Jewel *jewel : mJewels) {
        const FPoint at = SlotPoint(mBoard.SlotOf(jewel->GetIndex()));
        jewel->SetPos(at.mX, at.mY);
    }
}

// All digits are hidden first and then only one is shown; an error count above kDigits shows the
// last digit.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::UpdateErrors(float fade) {
    HideObject(kParticlePatch, fade, 0);
    for (int digit = 1; digit <= kDigits; ++digit)
        HideObject(FormatString(kDigit, digit), fade, 0);
    const int errors = mBoard.GetErrorCount();
    if (errors <= 0)
        return;
    ShowObject(kParticlePatch, fade, 0);
    ShowObject(FormatString(kDigit, std::min(errors, kDigits)), fade, 0);
    if (BaseGameObj *patch = FindObject(kParticlePatch))
        patch->SetLayer(kPatchLayer);
}

// Input comes back after 3 s and the error display refreshes at 2 s, when the counts may already
// have been cleared. The patch goes under the ropes here, and UpdateErrors lifts it back when
// errors are shown.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::SpringTrap(const std::vector<int> &pulled) {
    SetMouseLayerDelayed(0, 3.0f);
    SetTimer(kErrorsTimer, 2.0f);
    if (EmitterParticleEffect_ext *smoke = GetParticles("TRAPJEWELERSMOKE_PTC"))
        smoke->Start();
    PlaySfx("CE-ExhibitionOrganizerEstate/mistake");
    if (BaseGameObj *patch = FindObject(kParticlePatch))
        patch->SetLayer(kPatchTrapLayer);
    for (int kind : pulled)
        BringRopeBack(kind);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::BringRopeBack(int kind) {
    ShowObject(RopeName(kJerk, kind), 0.5f, 0);
    ShowObject(RopeName(kRope, kind), 0.5f, 0);
    // Showing the rope takes its shadow down with it; the last rope has none.
    if (kind + 1 < Board::kRopes)
        ShowObject(RopeName(kShadow, kind), 0.5f, 0);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::HideRemovedRopes() {
    for (int kind = 0; kind < Board::kRopes; ++kind) {
        if (!mBoard.IsRopePulled(kind))
            continue;
        HideObject(RopeName(kJerk, kind), 0, 0);
        HideObject(RopeName(kRope, kind), 0, 0);
    }
}

// After the trap has sprung or the game is solved, the errors are cleared and input stays blocked:
// SpringTrap's delayed unblock or the leave timer ends it. Otherwise input returns here.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::OnRopeAnimationEnd() {
    if (mBoard.GetErrorCount() >= Board::kMaxErrors || GetGameState() == kSolved)
        mBoard.ClearErrorsAfterTrap();
    else
        SetMouseLayer(0);
    HideRemovedRopes();
    SaveBoard();
}

// True only when the animation exists, starts and is playing. Otherwise the caller must end the
// step itself.
bool CE_ExhibitionOrganizerEstate_TrapJewellerMG::PlayRopeVao(const std::string &name) {
    VertexAnimObj *vao = GetVertexAnim(name);
    if (vao && PlayVao(name, 0) >= 0 && vao->IsPlaying())
        return true;
    KitLog::write("%s: the animation \"%s\" cannot play; its step ends at once", GetSceneName().c_str(), name.c_str());
    return false;
}

// Kinds count from 0 and names from 1, so kind 0 with kRope gives "…rope-1_z".
std::string CE_ExhibitionOrganizerEstate_TrapJewellerMG::RopeName(const char *format, int kind) const {
    return FormatString(format, kind + 1);
}

CE_ExhibitionOrganizerEstate_TrapJewellerMG::Jewel::Jewel(CE_ExhibitionOrganizerEstate_TrapJewellerMG *scene,
                                                          int index)
    : AnimSprite(scene), mGame(scene), mIndex(index) {
    SetMouseListener(this);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Jewel::MouseDown(BaseGameObj *, float, float, int button,
                                                                   int clicks) {
    // Only a single left click moves a jewel.
    if (button == 0 && clicks == 1)
        mGame->OnJewelClick(this);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Jewel::MouseEnter(BaseGameObj *) { SetGlow(true); }

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Jewel::MouseLeave(BaseGameObj *) { SetGlow(false); }

CE_ExhibitionOrganizerEstate_TrapJewellerMG::Rope::Rope(CE_ExhibitionOrganizerEstate_TrapJewellerMG *scene, int kind)
    : AnimSprite(scene), mGame(scene), mKind(kind) {
    SetMouseListener(this);
    // The rope stops clicks from reaching what lies under it.
    SetMouseBlocker(true);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Rope::MouseDown(BaseGameObj *, float, float, int button,
                                                                  int clicks) {
    if (button == 0 && clicks == 1)
        mGame->OnRopeClick(this);
}

// The hover glow goes on the rope's jerk animation object, not on the rope sprite.
void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Rope::MouseEnter(BaseGameObj *) {
    if (BaseGameObj *jerk = mGame->FindObject(FormatString(kJerk, mKind + 1)))
        jerk->SetGlow(true);
}

void CE_ExhibitionOrganizerEstate_TrapJewellerMG::Rope::MouseLeave(BaseGameObj *) {
    if (BaseGameObj *jerk = mGame->FindObject(FormatString(kJerk, mKind + 1)))
        jerk->SetGlow(false);
}

}  // namespace Vesk
