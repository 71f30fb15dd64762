/*
 * Builds the bonus menu dialog: a painted background, one Btn per row of kButtonRows, looping
 * decor and a pigeon that flies once at a time. Each Btn pushes itself onto mButtons as it is
 * built, and OnButton tells buttons apart by comparing against that vector, so the table's row
 * order must match ButtonIndex. A button shows its state only through its own alpha, wearing a
 * copy of its hover or pressed look, while the two look holders stay transparent. The pigeon's end
 * event arms a random timer, and that timer replays the animation.
 */
#include "game/frontend/app_screens/CeMain.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/MTRand.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/CeMaskRoom.h"
#include "game/frontend/screens/CeConcept.h"
#include "game/frontend/screens/CeMG.h"
#include "game/frontend/screens/CeMusic.h"
#include "game/frontend/screens/CeVideo.h"
#include "game/frontend/screens/CeWallpapers.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/guidance/AttachInPlace.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// The dialog's own mouse layer; the video button is moved onto it again after the decor is added.
constexpr int kMenuMouseLayer = 1;
constexpr float kLookFade = 0.1f;
// Out of 255, so a locked button shows about three fifths opaque from the start.
constexpr int kLockedAlpha = 150;
constexpr int kPigeonTimer = 0;
// The main menu's mouse layer 0 comes back only after the dialog's fade plus 0.3 s, so the menu
// beneath takes no input while the dialog is still fading out.
constexpr float kMouseBackSeconds = CeContentDlgBase::kFadeSeconds + 0.3f;

struct Picture {
    const char *mImage;
    float mX, mY, mW, mH;
};

struct ButtonRow {
    Picture mHover, mPressed;
    bool mLockedUntilWon;
};

// In CeMain::ButtonIndex order.
const ButtonRow kButtonRows[] = {
    {{"IMAGE_MenuCE_PlaySelect_f", 648, 105, 134, 78}, {"IMAGE_MenuCE_PlayPushed_f", 644, 100, 168, 122}, true},
    {{"IMAGE_MenuCE_WallpapersSelect_f", 639, 249, 210, 76}, {"IMAGE_MenuCE_Wallpapers_f", 640, 251, 200, 70}, false},
    {{"IMAGE_MenuCE_Music_f", 642, 308, 110, 48}, {"IMAGE_MenuCE_MusicSelect_f", 641, 307, 118, 56}, false},
    {{"IMAGE_MenuCE_ConceptArt_f", 643, 376, 212, 64}, {"IMAGE_MenuCE_ConceptArtSelect_f", 642, 373, 220, 70}, false},
    {{"IMAGE_MenuCE_MiniGames_f", 642, 437, 206, 62}, {"IMAGE_MenuCE_MiniGamesSelect_f", 642, 435, 212, 70}, true},
    {{"IMAGE_MenuCE_ExitSelect_f", 638, 659, 114, 48}, {"IMAGE_MenuCE_ExitPushed_f", 634, 659, 176, 90}, false},
    {{"IMAGE_MenuCE_MaskRoom_f", 642, 518, 208, 116}, {"IMAGE_MenuCE_MaskRoomSelect_f", 641, 548, 216, 62}, false},
    {{"IMAGE_MenuCE_Video_f", 640, 488, 122, 54}, {"IMAGE_MenuCE_VideoSelect_f", 639, 492, 130, 68}, true},
};

// The pigeon is picked out by comparing against this name in the constructor, so renaming it here
// means changing both of those comparisons too.
const wchar_t *const kDecor[] = {L"CeMenuDecor2", L"CeMenuDecor1", L"CeMenuDecor3", L"CeMenuPidgeon1"};

}  // namespace

CeMain::Btn::Btn(CeMain *owner, int mouseLayer, bool lockedUntilWon, Sprite *pressedLook, Sprite *hoverLook)
    : Sprite(owner->GetScene()), mOwner(owner), mHoverLook(hoverLook), mPressedLook(pressedLook) {
    mScene->AddToRender(this, mouseLayer);
    SetMouseListener(this);
    // The looks of neighbouring buttons overlap: only the one on top takes a press.
    SetMouseBlocker(true);
    mHoverLook->SetAlpha(0);
    mPressedLook->SetAlpha(0);
    // At rest the button holds the hover look's image, place and size at alpha 0, so hovering only
    // has to fade in its own alpha.
    CopyLook(mHoverLook);
    SetAlpha(0);
    // Their alpha is their state, so the menu's fades must not overwrite it.
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(this), static_cast<BaseGameObj *>(hoverLook),
                             static_cast<BaseGameObj *>(pressedLook)})
        AttachInPlace(obj, owner, true, true, false, true);
    if (lockedUntilWon) {
        // The main story's win is kept in the player's records; the menu then works in the main story's slot.
        SetCurrentSlot(2);
        // A missing record reads as 0, and only exactly 1 counts as won.
        const int won = GetGameInt(L"IS_GAME_WIN_113", 0);
        // Slot 0 is restored right after the read, so the rest of the menu never works in slot 2.
        SetCurrentSlot(0);
        if (won != 1) {
            // A duration of 0 sets the alpha at once.
            FadeTo(kLockedAlpha, 0, kInterpolateLinear);
            mLocked = true;
        }
    }
    owner->mButtons.push_back(this);
}

void CeMain::Btn::MouseEnter(BaseGameObj *) {
    if (!mLocked) {
        // Any fade still running on the button is stopped before the 0.1 s fade in starts.
        KillAllTimers();
        FadeTo(255, kLookFade, kInterpolateLinear);
    }
    // The cursor sound also plays over locked buttons, which never light up.
    PlaySfx("misc/cursor");
}

void CeMain::Btn::MouseLeave(BaseGameObj *) {
    SetGlow(false);
    KillAllTimers();
    // Leaving hides the look at once, and every button's glow is cleared, not only this one's.
    FadeTo(0, 0, kInterpolateLinear);
    for (Btn *button : mOwner->mButtons)
        button->SetGlow(false);
}

void CeMain::Btn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click counts; double clicks and other buttons are ignored.
    if (button != kLeftButton || clicks != 1)
        return;
    PlaySfx("misc/click");
    SetGlow(false);
    CopyLook(mPressedLook);
    KillAllTimers();
    FadeTo(255, kLookFade, kInterpolateLinear);
    // A locked button still shows its pressed look, but it answers with the info dialog and never
    // reaches OnButton.
    if (mLocked)
        new InfoDlg(mScene, 3, 0, nullptr, L"EXTRA_OPEN_CAPTION", L"EXTRA_OPEN_TEXT", L"TT_OK", true, false, false);
    else
        mOwner->OnButton(this);
}

void CeMain::Btn::CopyLook(const Sprite *look) {
    SetImage(look->GetImageId(), 0);
    SetPos(look->GetX(), look->GetY());
    SetSize(look->GetWidth(), look->GetHeight());
    float x = 0, y = 0;
    // The screen position is turned into an offset local to the dialog, so the attachment keeps
    // the copied look in place when the dialog moves.
    mOwner->ScreenToLocal(GetX(), GetY(), x, y);
    SetAttachOffset(x, y);
}

CeMain::CeMain(VeskScene *scene) : CeContentDlgBase(scene, kMenuMouseLayer) {
    // The ambience is stopped here, and only the Exit branch of OnButton starts the menu ambience
    // again.
    XmlScene::StopAmbience();
    AddImage("IMAGE_MenuCE_background_f", 640, 384, 1280, 768);
    AddImage("IMAGE_MenuCE_patch_f", 631, 90, 1012, 180);
    AddImage("IMAGE_MenuCE_patch-for-bush1_f", 1072, 699, 416, 138);
    AddImage("IMAGE_MenuCE_patch-for-bush2_f", 233, 679, 466, 178);
    for (const ButtonRow &row : kButtonRows) {
        AnimSprite *hover = scene->CreateSprite(row.mHover.mImage, 0, row.mHover.mX, row.mHover.mY, row.mHover.mW,
                                                row.mHover.mH, 0);
        AnimSprite *pressed = scene->CreateSprite(row.mPressed.mImage, 0, row.mPressed.mX, row.mPressed.mY,
                                                  row.mPressed.mW, row.mPressed.mH, 0);
        // The hover and pressed holders are created per row and handed to the Btn, which copies
        // from them but never shows them.
        new Btn(this, GetMouseLayer(), row.mLockedUntilWon, pressed, hover);
    }
    for (const wchar_t *name : kDecor) {
        auto *decor = new VertexAnimObj(scene);
        scene->AddToRender(decor, GetMouseLayer());
        decor->PlayAnimation(name, 0);
        decor->ApplyWorldCenter();
        // Only the pigeon plays once. Its end event is what schedules the next flight.
        decor->SetLoop(std::wstring(name) != L"CeMenuPidgeon1");
        AttachInPlace(decor, this, true, true, true, true);
        decor->SetLayer(0);
        if (std::wstring(name) == L"CeMenuPidgeon1") {
            mPigeon = decor;
            // Makes OnVaoAnimationEnd fire for the pigeon.
            decor->SetListener(this);
        }
    }
    // Above the decor, for drawing and for the mouse.
    Btn *video = mButtons[kVideo];
    scene->QueueRemoveFromRender(video);
    scene->AddToRender(video, kMenuMouseLayer);
}

void CeMain::OnButton(Btn *button) {
    // When the app is not a CorvamereApp, the Play branch only switches the slot.
    auto *app = dynamic_cast<CorvamereApp *>(mScene->GetApp());
    auto *menu = app ? app->GetMainMenuScene() : nullptr;
    const int layer = GetMouseLayer();
    if (button == mButtons[kExit]) {
        // The base objects are shown again before the dialog closes, so the main menu is visible
        // under the fade.
        mScene->SetBaseObjectsHidden(false);
        CloseDlg(this);
        if (auto *xmlScene = dynamic_cast<XmlScene *>(mScene))
            xmlScene->PlayAmbience(L"Res/Sounds/Music/Main_Menu_amb.ogg", true);
        mScene->SetMouseLayerDelayed(0, kMouseBackSeconds);
    } else if (button == mButtons[kPlay]) {
        // The bonus chapter uses slot 1. The click is then forwarded to the main menu's own Play
        // button, but only when this dialog sits in that menu scene.
        SetCurrentSlot(1);
        if (menu && menu == mScene)
            menu->OnButtonClicked(menu->GetButton(MainMenuScene::kPlay));
    } else if (button == mButtons[kWallpapers]) {
        // Each sub-screen opens over this dialog on the same mouse layer. CeMG and CeVideo take
        // the layer before the scene.
        new CeWallpapers(mScene, layer);
    } else if (button == mButtons[kMusic]) {
        new CeMusic(mScene, layer);
    } else if (button == mButtons[kConcept]) {
        new CeConcept(mScene, layer);
    } else if (button == mButtons[kMiniGames]) {
        new CeMG(layer, mScene);
    } else if (button == mButtons[kVideo]) {
        new CeVideo(layer, mScene);
    } else if (button == mButtons[kMaskRoom]) {
        new CeMaskRoom(mScene, layer);
    }
}

void CeMain::OnVaoAnimationEnd(VertexAnimObj *animation) {
    if (animation == mPigeon)
        SetTimer(1.5f + 3.0f * float(Random()) / 2147483647.0f, kPigeonTimer);
}

void CeMain::OnNamedTimer(int id, const std::string &) {
    // The guard covers a timer that fires while no pigeon was found. The replay starts from frame
    // 0.
    if (id == kPigeonTimer && mPigeon)
        mPigeon->PlayAnimation(0);
}

}  // namespace Vesk
