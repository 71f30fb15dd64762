/*
 * Builds the mini-game replay screen and starts a chosen mini-game from it. The constructor places
 * one MgBtn per kGameRows entry. It reads the bonus-chapter win flag from save slot 2 and then
 * restores the current slot. Unless that flag is 1, rows from index 6 on get a locked picture, a
 * padlock and no mouse input. A single left click on a button calls the static StartReplay, which
 * moves to slot 3, clears its progress, writes the scene key and its state, continues the saved
 * scene and fades to black. UpdateFrame passes each tick on to the jewel twinkle.
 */
#include "game/frontend/screens/CeMG.h"

#include "app/MouseButtons.h"
#include "core/Strings.h"
#include "game/scenes/GameServices.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// Fade timing handed to the ShadowSceneWidget at the end of StartReplay, in milliseconds.
constexpr int kFadeMs = 600, kFadeHoldMs = 100;
constexpr int kFirstLockedGame = 6;  // the bonus chapter's mini-games

// One mini-game: the scene key written into slot 3, the button centre, and the padlock centre,
// which only locked rows read (the first six rows leave it at zero).
struct GameRow {
    const char *mSceneKey;
    float mX, mY;
    float mLockX, mLockY;
};

const GameRow kGameRows[CeMG::kGames] = {
    {"CH1-Jewelry-Workshop-Table-JewelerMG", 335, 153, 0, 0},
    {"CH1-Fountain-Trevi-FountainMG", 335, 475, 0, 0},
    {"CH2-InnerSantAngelo-CommodeMG", 335, 309, 0, 0},
    {"CH2-PantheonExterior-EntryMG", 642, 153, 0, 0},
    {"CH3-Secret-room-DiamondTrapMG", 642, 475, 0, 0},
    {"CH3-Secret-room-necklaceMG", 642, 309, 0, 0},
    {"CE-DresdenTreasury-boxMG", 946, 153, 947, 147},
    {"CE-PavilionCellar-HatchMG", 946, 475, 947, 471},
    {"CE-SecretRoomMG", 946, 309, 947, 311},
};

}  // namespace

// The button is registered on the owner's mouse layer, then attached at its screen position
// converted into the owner's local coordinates, so it keeps its place and moves with the screen.
CeMG::MgBtn::MgBtn(CeMG *owner, VeskScene *scene, int index, const std::string &imageId, float x, float y, float w,
                   float h)
    : AnimSprite(scene), mOwner(owner), mIndex(index) {
    scene->AddToRender(this, owner->GetMouseLayer());
    SetImage(imageId);
    SetPos(x, y);
    SetSize(w, h);
    float localX = 0, localY = 0;
    owner->ScreenToLocal(x, y, localX, localY);
    AttachTo(owner, false, false, true, true, localX, localY);
    SetMouseListener(this);
    SetMouseBlocker(true);
}

// Only a single left click starts a replay; double clicks and other buttons are ignored.
void CeMG::MgBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    SetGlow(false);
    StartReplay(mIndex, mOwner);
}

CeMG::CeMG(int mouseLayer, VeskScene *scene) : CeContentDlgBase(scene, mouseLayer) {
    AddImage("IMAGE_TSN-MenuMiniGame_background_f", 640, 384, 1280, 768);
    const std::string exitImage = "IMAGE_TSN-MenuVideo_exit-pressed_a";
    (new ExitBtn(this, exitImage, exitImage, exitImage))->PlaceOnOwner(642, 659, 174, 54);
    mJewels.Create(this, "IMAGE_TSN-MenuVideo_light-diamond-");
    // The win flag lives in slot 2, so the slot is switched only for this read and put back at
    // once; without the restore, later game reads and writes would go to slot 2.
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    const bool collectorWon = GetGameInt(L"IS_GAME_WIN_113_COLLECTOR", 0) == 1;
    SetCurrentSlot(slot);
    for (int i = 0; i < kGames; ++i) {
        const GameRow &row = kGameRows[i];
        const std::string number = std::to_string(i + 1);
        auto *button = new MgBtn(this, scene, i, "IMAGE_TSN-MenuMiniGame_mg-" + number + "_f", row.mX, row.mY, 192,
                                 124);
        // Example: i = 7 without the win flag shows "IMAGE_TSN-MenuMiniGame_locked-mg-8_f", takes
        // no clicks and gets a padlock at (947, 471).
        if (i >= kFirstLockedGame && !collectorWon) {
            button->SetImage("IMAGE_TSN-MenuMiniGame_locked-mg-" + number + "_f");
            button->SetMouseEnabled(false);
            AddImage("IMAGE_TSN-MenuMiniGame_lock-1_f", row.mLockX, row.mLockY, 72, 92);
        }
    }
}

void CeMG::UpdateFrame(float ticks) {
    CeContentDlgBase::UpdateFrame(ticks);
    mJewels.Step(ticks);
}

// Out-of-range indices do nothing. Slot 3 is selected before the reset and the writes, so all of
// them land in slot 3. Example: index 0 sets CURENT_SCENE to
// "CH1-Jewelry-Workshop-Table-JewelerMG" and "CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE" to
// 0.
void CeMG::StartReplay(int index, CeMG *screen) {
    if (index < 0 || index >= kGames)
        return;
    const std::string key = kGameRows[index].mSceneKey;
    SetCurrentSlot(3);
    ResetCurrentSlotProgress();
    SetGameString(L"CURENT_SCENE", WidenString(key));
    SetGameInt(WidenString(key + "_GAME_STATE"), 0);
    if (index == 5)
        SetGameBool(L"isPaperRemoved_MG", true);
    VeskScene *scene = screen->GetScene();
    // The saved scene is continued only when the scene has an app and game services exist; the
    // mouse layer switch and the fade to black happen either way.
    if (scene->GetApp() && gGameServices)
        gGameServices->ContinueSavedScene();
    scene->SetMouseLayer(3);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, scene, nullptr, kFadeMs, kFadeHoldMs);
}

// An out-of-range index yields an empty string, not null.
const char *CeMG::GetSceneKey(int index) {
    return index >= 0 && index < kGames ? kGameRows[index].mSceneKey : "";
}

}  // namespace Vesk
