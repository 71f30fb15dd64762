/*
 * Runs the code lock that leads to Colonna Square. CreateObject turns each description object
 * whose id contains the chip prefix into a Chip, numbering chips in the order they are created.
 * Init then sets the scene up by game state: before the start only the key hot spot is live, while
 * playing the cover is hidden and the saved symbols are loaded, and once solved the scene leaves
 * on its own. Using the key slides the cover halves apart and saves the board. Every chip press
 * goes through TurnChip, which has ColonnaLockBoard turn the symbol, redraws the chip, saves, and
 * ends the game when the code is right.
 */
#include "game/content/minigames/CH1_Spain_Square_ColonnaSquareEntranceMG.h"

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

// Task ids handed to the hint system: one when the key goes in, one when the lock is solved.
enum Task { kKeyTask = 354, kSolvedTask = 355 };

const char kChipPrefix[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_symbol";
const char kKey[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_key-to-Piazza-Colonna_f";
const char kRightCover[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_right-part-of-the-cover_f";
const char kLeftCover[] = "CH1-Spain-Square-ColonnaSquareEntranceMG_left-part-of-the-cover_f";

const char *const kSymbolImages[ColonnaLockBoard::kSymbols] = {
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-one_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-two_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-tree_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-four_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-five_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-six_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-seven_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-eight_f",
    "IMAGE_CH1-Spain-Square-ColonnaSquareEntranceMG_symbol-nine_f",
};

// The right half moves +kCoverTravel and the left half -kCoverTravel along x, each over
// kCoverSeconds with logistic easing.
constexpr float kCoverTravel = 800;  // scene units each half slides aside
constexpr float kCoverSeconds = 2.0f;

}  // namespace

CH1_Spain_Square_ColonnaSquareEntranceMG::CH1_Spain_Square_ColonnaSquareEntranceMG(EngineAppBase *app,
                                                                                   const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {
    // The board is dealt before any chip exists, because each Chip's constructor shows the board's
    // symbol for its index; Init reloads the saved board when the game is already under way.
    mBoard.Deal();
}

BaseGameObj *CH1_Spain_Square_ColonnaSquareEntranceMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    // The prefix may appear anywhere in the id, since this is a substring test; ids without it go
    // to the base.
    if (id.find(kChipPrefix) == std::string::npos)
        return HoGameScene::CreateObject(id, desc);
    // The index is the number of chips built so far, so the first chip is 0, the second 1, and so
    // on.
    const int index = int(mChips.size());
    if (index >= ColonnaLockBoard::kChips) {
        // The code has nine symbols: a further chip stays a picture.
        KitLog::write("CH1_Spain_Square_ColonnaSquareEntranceMG: chip \"%s\" beyond the code's nine, shown as it is",
                      id.c_str());
        return HoGameScene::CreateObject(id, desc);
    }
    auto *chip = new Chip(this, desc, index);
    mChips.push_back(chip);
    return chip;
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH1_Spain_Square_ColonnaSquareEntranceMG_INFO");
    // A count mismatch is only logged and play goes on; places on the board that have no chip are
    // simply never shown.
    if (mChips.size() != size_t(ColonnaLockBoard::kChips))
        KitLog::write("CH1_Spain_Square_ColonnaSquareEntranceMG: %d chips in the description, the code has %d",
                      int(mChips.size()), ColonnaLockBoard::kChips);
    // The key is hidden in every state, and only UseHeldItem shows it.
    HideObject(kKey, 0, 0);
    switch (GetGameState()) {
    case kNotStarted:
        // The hot spot exists only before the start, and a press on it calls UseHeldItem.
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        break;
    case kPlaying:
        HideObject(kRightCover, 0, 0);
        HideObject(kLeftCover, 0, 0);
        LoadChips();
        break;
    case kSolved:
        HideObject(kRightCover, 0, 0);
        HideObject(kLeftCover, 0, 0);
        // This is the same mouse layer TurnChip switches to on a win, so a solved lock takes no
        // more chip presses.
        SetMouseLayer(1);
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::OnTimer(int id) {
    // TurnChip has already set kSolved; the scene leaves one second after this, so two seconds
    // after the winning press.
    if (id == kSolvedTimer) {
        SetGameState(kSolved);
        SetTimer(kLeaveTimer, 1.0f);
    } else if (id == kLeaveTimer) {
        PressBackCatcher();
    }
}

// Skipping shows the solved symbols and marks only the solved task, not the key task, then leaves
// with no delay.
void CH1_Spain_Square_ColonnaSquareEntranceMG::SkipGame() {
    MiniGameSceneBase::SkipGame();
    ShowSolution();
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kSolvedTask);
    SetGameState(kSolved);
    SetMouseLayer(1);
    SetTimer(kLeaveTimer, 0);
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::ResetGame() { RestoreInitialSymbols(); }

void CH1_Spain_Square_ColonnaSquareEntranceMG::UseHeldItem() {
    // Without an inventory panel, the press counts as an empty hand.
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    if (item == L"NOTHING") {
        HoMsg::ShowRemark(L"CH1_Spain_Square_ColonnaSquareEntranceMG_USE_KEY", 0);
        return;
    }
    if (item != L"CH1-KEY-COLONNA-SQUARE") {
        ShowWrongItemBubble();
        return;
    }
    PlaySfx("CH1-Spain-Square/insert_colomna_key");
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kKeyTask);
    ShowObject(kKey, 0, 0);
    // This point is reached only when the key matched, which needs a panel, so mInventoryPanel is
    // not null here.
    mInventoryPanel->RemoveHeldItem();
    SetGameState(kPlaying);
    BaseGameObj *right = FindObject(kRightCover);
    // The key is attached to the right half at its current local offset, so it slides away with
    // that half.
    if (BaseGameObj *key = FindObject(kKey); key && right) {
        float x = 0, y = 0;
        right->ScreenToLocal(key->GetX(), key->GetY(), x, y);
        key->AttachTo(right, true, false, false, true, x, y);
    }
    if (right)
        right->MoveTo(kInterpolateLogistic, kCoverSeconds, right->GetX() + kCoverTravel, right->GetY());
    if (BaseGameObj *left = FindObject(kLeftCover))
        left->MoveTo(kInterpolateLogistic, kCoverSeconds, left->GetX() - kCoverTravel, left->GetY());
    // The board is saved right after the state becomes kPlaying, so reopening the scene loads the
    // dealt symbols.
    SaveChips();
    // Clearing the pointer marks the key as in, and GetApplyObj returns null from now on.
    mApplyObj->Kill();
    mApplyObj = nullptr;
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::TurnChip(int index) {
    // When the board refuses the turn, nothing is redrawn, played or saved.
    if (!mBoard.Turn(index))
        return;
    mChips[index]->ShowSymbol(mBoard.GetSymbol(index));
    PlaySfx("CH1-Spain-Square/mg_metal_button");
    SaveChips();
    if (!IsCodeRight())
        return;
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kSolvedTask);
    SetGameState(kSolved);
    SetMouseLayer(1);
    // The scene leaves through kSolvedTimer and then kLeaveTimer, one second each.
    SetTimer(kSolvedTimer, 1.0f);
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::LoadChips() {
    mBoard.Load();
    ShowBoard();
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::RestoreInitialSymbols() {
    mBoard.RestoreInitial();
    ShowBoard();
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::ShowSolution() {
    mBoard.ShowSolution();
    ShowBoard();
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::ShowBoard() {
    // Each chip shows the board's symbol at its own index, so a chip built past the board's range
    // is never among these.
    for (Chip *chip : mChips)
        chip->ShowSymbol(mBoard.GetSymbol(chip->GetIndex()));
}

CH1_Spain_Square_ColonnaSquareEntranceMG::Chip::Chip(CH1_Spain_Square_ColonnaSquareEntranceMG *scene,
                                                     const ObjectDesc &desc, int index)
    : AnimSprite(scene), mGame(scene), mIndex(index) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetMouseListener(this);
    SetMouseBlocker(true);
    ShowSymbol(scene->GetBoard().GetSymbol(index));
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::Chip::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click turns a chip; double clicks and other buttons are ignored.
    if (button == 0 && clicks == 1)
        mGame->TurnChip(mIndex);
}

void CH1_Spain_Square_ColonnaSquareEntranceMG::Chip::ShowSymbol(int symbol) {
    // A symbol outside 0 to kSymbols-1 leaves the current picture as it is.
    if (symbol >= 0 && symbol < ColonnaLockBoard::kSymbols)
        SetImage(std::string(kSymbolImages[symbol]));
}

}  // namespace Vesk
