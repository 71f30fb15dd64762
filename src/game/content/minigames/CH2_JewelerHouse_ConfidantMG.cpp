/*
 * Runs the jeweler's confidant puzzle. Gems of four colours are swapped in pairs until each sits
 * on its own socket. Gem sprites are built from descriptors whose names give each gem's home id,
 * and ConfidantGemBoard keeps the socket of every gem, the current selection and which lights are
 * on. Before play the hotspot takes the three missing jewels, and after that two presses swap two
 * gems. mMoving counts the glides still running, and their last end finishes the swap, saves and
 * tests for a win. A win plays a light wave over timers 3–8, then enables the catcher that gives
 * the confidant and leaves.
 */
#include "game/content/minigames/CH2_JewelerHouse_ConfidantMG.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Timer ids kFirstWaveTimer through kLastWaveTimer are used in sequence by the light wave.
enum Timer { kTakenTimer = 0, kLeaveTimer = 2, kFirstWaveTimer = 3, kLastWaveTimer = 8 };
enum Task { kGarnetTask = 292, kAmethystTask = 293, kJadeTask = 294, kTakenTask = 295 };

// Swaps glide at kSwapSpeed; reset and skip glides use kReturnSpeed.
constexpr float kSwapSpeed = 6;   // scene units per tick
constexpr float kReturnSpeed = 5;
constexpr int kLayerLift = 5;     // a gliding gem draws this many layers higher up
const char kTakeCatcher[] = "CATCHER_TAKE";
// The colour index is the home id divided by 10.
const char *const kColours[] = {"green", "red", "blue", "violet"};

// The jewels that are brought, their gems, flags and tasks.
struct Jewel {
    const wchar_t *mItem;
    int mGem;
    bool (*mIsAdded)();
    void (*mSetAdded)();
    int mTask;
};
// By HomeIdOf, 12 is the third red gem, 30 the first violet one and 21 the second blue one.
const Jewel kJewels[] = {
    {L"CH2-RED-GRENADE", 12, &CH2_JewelerHouse_ConfidantMG::GetPm_isRedGrenadeAdded,
     &CH2_JewelerHouse_ConfidantMG::SetPm_isRedGrenadeAdded, kGarnetTask},
    {L"CH2-AMETHYST", 30, &CH2_JewelerHouse_ConfidantMG::GetPm_isAmethystAdded,
     &CH2_JewelerHouse_ConfidantMG::SetPm_isAmethystAdded, kAmethystTask},
    {L"CH2-GEM-JADE", 21, &CH2_JewelerHouse_ConfidantMG::GetPm_isGemJadeAdded,
     &CH2_JewelerHouse_ConfidantMG::SetPm_isGemJadeAdded, kJadeTask},
};

// The home id of a gem's description name ("..._green-jewel-01-base_f": the digit 8 from the end is k), or -1.
int HomeIdOf(const std::string &name) {
    // For "..._red-jewel-03-base_f" the digit is '3' and red is index 1, giving 10 × 1 + 2 = 12.
    // Colours are tried in kColours order, and the name must also contain "base".
    if (name.size() < 8)
        return -1;
    const char digit = name[name.size() - 8];
    if (digit < '1' || digit > '3')
        return -1;
    for (int colour = 0; colour < 4; ++colour)
        if (name.find(kColours[colour]) != std::string::npos && name.find("base") != std::string::npos)
            return 10 * colour + (digit - '1');
    return -1;
}

}  // namespace

CH2_JewelerHouse_ConfidantMG::CH2_JewelerHouse_ConfidantMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, true) {}

BaseGameObj *CH2_JewelerHouse_ConfidantMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    const int homeId = HomeIdOf(id);
    // Only the first descriptor with a given home id becomes a Gem; later ones and non-gems go to
    // the base class.
    if (homeId < 0 || FindGem(homeId))
        return MiniGameSceneBase::CreateObject(id, desc);
    auto *gem = new Gem(this, homeId, desc);
    mGems.push_back(gem);
    return gem;
}

void CH2_JewelerHouse_ConfidantMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH2_JewelerHouse_ConfidantMG_Description");
    // Every gem gets its light and its start socket before the state picks a saved layout.
    InitGems();
    DisableCatcher(kTakeCatcher);
    switch (GetGameState()) {
    case kNotStarted:
        // Jewels not yet brought stay invisible until UseHeldItem fades them in, and the start
        // layout is saved.
        for (const Jewel &jewel : kJewels)
            if (!jewel.mIsAdded())
                if (Gem *gem = FindGem(jewel.mGem))
                    gem->SetAlpha(0);
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        SaveGems();
        break;
    case kPlaying:
        LoadGems();
        break;
    case kSolved:
        SetMouseLayer(1);
        LoadGems();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    case kSolvedOpen:
        LoadGems();
        // Each gem is put on its own socket, and the confidant can be taken.
        for (Gem *gem : mGems)
            gem->PlaceAt(gem->GetHomeId());
        EnableCatcher(kTakeCatcher);
        break;
    default:
        break;
    }
}

void CH2_JewelerHouse_ConfidantMG::OnTimer(int id) {
    if (id == kTakenTimer) {
        // Runs on the tick after the take, marks the task, saves, and leaves after 1.5 s.
        SetGameState(kSolved);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kTakenTask);
        SaveGems();
        SetTimer(kLeaveTimer, 1.5f);
    } else if (id == kLeaveTimer) {
        PressBackCatcher();
    } else if (id >= kFirstWaveTimer && id <= kLastWaveTimer) {
        // Timer 3 applies wave step 1 and timer 8 step 6, since StartWin applies step 0. Each
        // step's mNext is the delay to the next timer, or to the mouse's return after the last.
        const ConfidantGemBoard::WaveStep &step = ConfidantGemBoard::LightWave()[size_t(id - kFirstWaveTimer + 1)];
        mBoard.ApplyWaveStep(step);
        for (Gem *gem : mGems)
            gem->ShowLight(step.mFade);
        if (id < kLastWaveTimer) {
            SetTimer(id + 1, step.mNext);
        } else {
            SetMouseLayerDelayed(0, step.mNext);
            EnableCatcher(kTakeCatcher);
        }
    }
}

void CH2_JewelerHouse_ConfidantMG::SkipGame() {
    if (GetGameState() != kPlaying)
        return;
    MiniGameSceneBase::SkipGame();
    SetGameState(kSolvedOpen);
    SetMouseLayer(1);
    // The counter restarts here and each GlideTo adds one. The glides end with skipped set, so
    // OnGemMoveEnd saves and starts the win wave without finishing a swap.
    mMoving = 0;
    for (Gem *gem : mGems)
        gem->MoveHome();
    mBoard.MoveAllHome();
}

void CH2_JewelerHouse_ConfidantMG::ResetGame() {
    if (GetGameState() != kPlaying)
        return;
    // The model goes to the start layout at once. The reset glides return the mouse and save on
    // the last arrival, without a win test.
    SetMouseLayer(1);
    mMoving = 0;
    for (Gem *gem : mGems)
        gem->MoveToStart();
    mBoard.MoveAllToStart();
}

void CH2_JewelerHouse_ConfidantMG::OnCatcherClick(const std::string &name, bool) {
    // Taking works only with an empty hand. The timer of 0 handles the rest on the next tick, and
    // the catcher is disabled so the item cannot be taken twice.
    if (name != kTakeCatcher || !IsHandEmpty())
        return;
    mInventoryPanel->AddItem(L"CH2-CONFIDANT", 0, 0, 0, 0, false);
    SetTimer(kTakenTimer, 0);
    DisableCatcher(kTakeCatcher);
}

// A linear search; returns null when no gem has that home id.
CH2_JewelerHouse_ConfidantMG::Gem *CH2_JewelerHouse_ConfidantMG::FindGem(int homeId) const {
    for (Gem *gem : mGems)
        if (gem->GetHomeId() == homeId)
            return gem;
    return nullptr;
}

bool CH2_JewelerHouse_ConfidantMG::GetPm_isRedGrenadeAdded() { return GetSceneBool(L"Pm_isRedGrenadeAdded", false); }
void CH2_JewelerHouse_ConfidantMG::SetPm_isRedGrenadeAdded() { SetSceneBool(L"Pm_isRedGrenadeAdded", true); }
bool CH2_JewelerHouse_ConfidantMG::GetPm_isAmethystAdded() { return GetSceneBool(L"Pm_isAmethystAdded", false); }
void CH2_JewelerHouse_ConfidantMG::SetPm_isAmethystAdded() { SetSceneBool(L"Pm_isAmethystAdded", true); }
bool CH2_JewelerHouse_ConfidantMG::GetPm_isGemJadeAdded() { return GetSceneBool(L"Pm_isGemJadeAdded", false); }
void CH2_JewelerHouse_ConfidantMG::SetPm_isGemJadeAdded() { SetSceneBool(L"Pm_isGemJadeAdded", true); }

void CH2_JewelerHouse_ConfidantMG::InitGems() {
    for (Gem *gem : mGems) {
        gem->CreateLight();
        gem->PlaceAt(ConfidantGemBoard::StartOf(gem->GetHomeId()));
    }
}

void CH2_JewelerHouse_ConfidantMG::LoadGems() {
    // Each gem is placed on its saved socket, which also writes it back into the model through
    // Gem::PlaceAt.
    mBoard.Load();
    for (Gem *gem : mGems)
        gem->PlaceAt(mBoard.GetSocket(gem->GetHomeId()));
}

void CH2_JewelerHouse_ConfidantMG::StartWin() {
    SetMouseLayer(1);
    // Step 0 is applied here; the timers apply the rest.
    const ConfidantGemBoard::WaveStep &step = ConfidantGemBoard::LightWave().front();
    mBoard.ApplyWaveStep(step);
    for (Gem *gem : mGems)
        gem->ShowLight(step.mFade);
    SetTimer(kFirstWaveTimer, step.mNext);
    SetGameState(kSolvedOpen);
}

void CH2_JewelerHouse_ConfidantMG::UseHeldItem() {
    const std::wstring item = mInventoryPanel->GetHeldItem();
    // The first jewel matching the held item is consumed, its gem fades in over 0.25 s, and its
    // flag and task are set.
    for (const Jewel &jewel : kJewels) {
        if (item != jewel.mItem)
            continue;
        PlaySfx("CH2-JewelerHouse/insert_jewel_in_gold");
        mInventoryPanel->RemoveHeldItem();
        if (Gem *gem = FindGem(jewel.mGem))
            gem->FadeTo(255, 0.25f, kInterpolateLinear);
        jewel.mSetAdded();
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(jewel.mTask);
        break;
    }
    // With all three flags set the hotspot is removed and play begins; otherwise an empty hand
    // gets the remark and any other item the wrong-item bubble.
    if (GetPm_isRedGrenadeAdded() && GetPm_isAmethystAdded() && GetPm_isGemJadeAdded()) {
        mApplyObj->Kill();
        mApplyObj = nullptr;
        SetGameState(kPlaying);
    } else if (IsHandEmpty()) {
        HoMsg::ShowRemark(L"BB_CH2_JewelerHouse_ConfidantMG_JADE_AND_AMETHYST_MUST_BE_USED_HERE", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CH2_JewelerHouse_ConfidantMG::OnGemPressed(Gem *gem) {
    // The model decides: a press it ignores does nothing, and a first press only clicks. A second
    // press swaps the two selected gems.
    const ConfidantGemBoard::Press press = mBoard.PressGem(gem->GetHomeId());
    if (press == ConfidantGemBoard::Press::kIgnored)
        return;
    PlaySfx("CH2-JewelerHouse/mg_click");
    if (press == ConfidantGemBoard::Press::kFirst)
        return;
    Gem *first = FindGem(mBoard.GetFirst());
    if (!first)
        return;
    SetMouseLayer(1);
    float firstX = 0, firstY = 0, secondX = 0, secondY = 0;
    // Sockets are named by home ids, so each target is the home position of the gem that owns that
    // socket.
    SocketPos(mBoard.GetSocket(first->GetHomeId()), firstX, firstY);
    SocketPos(mBoard.GetSocket(gem->GetHomeId()), secondX, secondY);
    first->MoveWithSpeed(kSwapSpeed, true, secondX, secondY);
    gem->MoveWithSpeed(kSwapSpeed, true, firstX, firstY);
    // Both gems take the second gem's layer minus the lift, and OnGemMoveEnd adds it back on
    // arrival.
    const int layer = gem->GetLayer() - kLayerLift;
    for (Gem *moving : {first, gem}) {
        moving->SetLayer(layer);
        moving->ShowLight(0);
    }
    mMoving = 2;
}

void CH2_JewelerHouse_ConfidantMG::OnGemMoveEnd(Gem *gem) {
    --mMoving;
    // Every glide began kLayerLift layers up, so the lift is undone here first.
    gem->SetLayer(gem->GetLayer() + kLayerLift);
    if (gem->mResetMoving) {
        gem->mResetMoving = false;
        if (mMoving <= 0) {
            SetMouseLayer(0);
            SaveGems();
        }
        return;
    }
    // A skip glide counts once: a later swap of a solved case is a swap again.
    const bool skipped = gem->mSkipMoving;
    gem->mSkipMoving = false;
    if (mMoving > 0)
        return;
    if (!skipped) {
        PlaySfx("CH2-JewelerHouse/mg_rock_end_move");
        SetMouseLayer(0);
        // First and second are read before FinishSwap so the two swapped gems' lights can be
        // refreshed after it.
        const int first = mBoard.GetFirst(), second = mBoard.GetSecond();
        mBoard.FinishSwap();
        for (int homeId : {first, second})
            if (Gem *swapped = FindGem(homeId))
                swapped->ShowLight(0);
    }
    SaveGems();
    // Tested after every finished batch of glides, including a skip's, so both a last swap and a
    // skip start the wave.
    if (mBoard.AllHome()) {
        SetMouseLayer(1);
        StartWin();
    }
}

bool CH2_JewelerHouse_ConfidantMG::SocketPos(int socket, float &x, float &y) const {
    // Returns false and leaves x and y untouched when no gem owns the socket.
    const Gem *owner = FindGem(socket);
    if (!owner)
        return false;
    x = owner->GetHomeX();
    y = owner->GetHomeY();
    return true;
}

CH2_JewelerHouse_ConfidantMG::Gem::Gem(CH2_JewelerHouse_ConfidantMG *owner, int homeId, const ObjectDesc &desc)
    : Sprite(owner), mOwner(owner), mHomeId(homeId), mHomeX(desc.mX), mHomeY(desc.mY) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(WidenString(desc.mResource), 0);
    SetMouseListener(this);
}

void CH2_JewelerHouse_ConfidantMG::Gem::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1)
        mOwner->OnGemPressed(this);
}

void CH2_JewelerHouse_ConfidantMG::Gem::OnMoveEnd() { mOwner->OnGemMoveEnd(this); }

void CH2_JewelerHouse_ConfidantMG::Gem::CreateLight() {
    // Home id 12, for example, looks up "red-jewel-03-light". A missing light leaves mLight null,
    // and ShowLight and GlideTo check for that.
    const std::string name = FormatString("CH2-JewelerHouse-ConfidantMG_%s-jewel-0%d-light_f", kColours[mHomeId / 10],
                                          mHomeId % 10 + 1);
    mLight = mOwner->GetAnimSprite(name);
    if (!mLight)
        return;
    mLight->SetAlpha(0);
    float x = 0, y = 0;
    ScreenToLocal(mLight->GetX(), mLight->GetY(), x, y);
    // The light is attached at its local offset so that it follows the gem.
    mLight->AttachTo(this, false, true, false, true, x, y);
}

void CH2_JewelerHouse_ConfidantMG::Gem::PlaceAt(int socket) {
    float x = 0, y = 0;
    // Nothing changes unless the socket exists and the model accepts the placement.
    if (!mOwner->SocketPos(socket, x, y) || !mOwner->mBoard.PlaceAt(mHomeId, socket))
        return;
    SetPos(x, y);
    ShowLight(0);
}

void CH2_JewelerHouse_ConfidantMG::Gem::MoveToStart() {
    // The flag sends the arrival down OnGemMoveEnd's reset path.
    mResetMoving = true;
    GlideTo(ConfidantGemBoard::StartOf(mHomeId));
}

void CH2_JewelerHouse_ConfidantMG::Gem::MoveHome() {
    mSkipMoving = true;
    GlideTo(mHomeId);
}

void CH2_JewelerHouse_ConfidantMG::Gem::ShowLight(float fade) {
    if (mLight)
        mLight->FadeTo(mOwner->mBoard.IsLit(mHomeId) ? 255 : 0, fade, kInterpolateLinear);
}

void CH2_JewelerHouse_ConfidantMG::Gem::GlideTo(int socket) {
    if (mLight)
        mLight->SetAlpha(0);
    SetLayer(GetLayer() - kLayerLift);
    // Starts from the current position, so an unknown socket makes a glide that goes nowhere but
    // still counts in mMoving.
    float x = GetX(), y = GetY();
    mOwner->SocketPos(socket, x, y);
    MoveWithSpeed(kReturnSpeed, true, x, y);
    ++mOwner->mMoving;
}

}  // namespace Vesk
