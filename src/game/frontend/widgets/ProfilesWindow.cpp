/*
 * Runs the window for choosing, adding and deleting player profiles. The constructor takes mouse
 * layer kMouseLayer and adds the backdrop, the caption, the highlight and four command buttons. It
 * remembers which player was current and builds up to six rows. Rows and commands all call
 * OnButton with their tag: tags 0 to 5 select a row, and the other tags run a command. Add opens a
 * UserNameDlg with this window as its listener. Delete asks through a YesNoDlg and acts in
 * OnYesNoAnswer. OK makes the selected player current; Cancel brings back the player of the
 * opening. Both then close the window.
 */
#include "game/frontend/widgets/ProfilesWindow.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/ProfileWindowListener.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/state/LanguageCode.h"
#include "objects/ErrorBox.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// Mouse layer for the name and confirmation dialogs this window opens.
constexpr int kDialogMouseLayer = 3;
// Button kinds passed to CreateDialogButton for player rows and for command buttons.
constexpr int kRowKind = 3, kCommandKind = 1;
constexpr float kRowX = 561.5f;
// One height per row place, so kMaxUsers is 6 here.
constexpr float kRowY[ProfilesWindow::kMaxUsers] = {343, 391, 436, 482, 530, 580};
constexpr float kCommandX = 775, kCommandLabelX = 773.5f;
// Fade-out length and the delay before the mouse layer returns to 0.
constexpr float kCloseSeconds = 0.3f;

}  // namespace

ProfilesWindow::ProfilesWindow(VeskScene *scene, ProfileWindowListener *listener)
    : AnimSprite(scene), mListener(listener) {
    scene->SetMouseLayer(kMouseLayer);
    mBackdrop = CreateDialogBackdrop(scene, kMouseLayer, 1280, 768, 1.0f);
    scene->AddToRender(this, kMouseLayer);
    SetImage(std::string("IMAGE_options_profileback"));
    Place(0, 640, 384, 469, 524);
    SetAlpha(0);
    FadeTo(255, 0.3f, kInterpolateLinear);

    float x = 0, y = 0;
    ScreenToLocal(640, IsAsianOrRussianLayout() ? 261 : 246, x, y);
    CreateDialogCaption(scene, kMouseLayer, this, x, y, L"TT_CHANGE_PLAYER");
    // Out of sight above the window until a row is selected.
    mHighlight = new AnimSprite(scene);
    scene->AddToRender(mHighlight, kMouseLayer);
    mHighlight->SetImage(std::string("IMAGE_options_nameon"));
    mHighlight->SetSize(231, 46);
    // Attached 100 above the window's centre until SelectRow moves it onto a row.
    mHighlight->AttachTo(this, false, true, true, true, 0, -100);

    mAddButton = AddCommand(L"TT_ADD", kAddButtonId, 346.444f, 335, 345);
    mDeleteButton = AddCommand(L"TT_DELETE", kDeleteButtonId, 405.444f, 392, 402);
    mCancelButton = AddCommand(L"TT_CANCEL", kCancelButtonId, 518.444f, 506, 516);
    mOkButton = AddCommand(L"TT_OK", kOkButtonId, 577.444f, 563, 573);
    // Russian gets a narrower OK label than the 85.29 set by AddCommand.
    if (gLanguageCode == L"ru")
        mOkButton->GetLabel()->SetSize(50.29f, 30);

    // Read before RebuildList, so Cancel can restore this player later.
    mUserAtOpen = CurrentUserId;
    RebuildList();
}

bool ProfilesWindow::NameExists(const std::wstring &name) const {
    // Compared in upper case, so "anna" matches an existing "Anna".
    const std::wstring upper = ToUpper(name);
    return std::any_of(mUserNames.begin(), mUserNames.end(),
                       [&upper](const std::wstring &existing) { return ToUpper(existing) == upper; });
}

void ProfilesWindow::AddProfile(const std::wstring &name) {
    // On failure the error is shown, but the list is rebuilt anyway.
    if (!AddUser(name))
        ShowSceneMessage(L"error", L"while add new user profile file");
    RebuildList();
}

void ProfilesWindow::RebuildList() {
    // Old rows are killed and cleared, so no row outlives its name list.
    for (ButtonWithText *&row : mRows) {
        if (row)
            row->Kill();
        row = nullptr;
    }
    mUserCount = Vesk::GetUserCount();
    // Each rebuild resets the selection to the current player.
    mSelectedUser = CurrentUserId;
    mUserNames.clear();
    Vesk::GetUserNames(mUserNames);

    // Six row places; a store holding more shows the first six.
    const int shown = std::min<int>(int(mUserNames.size()), kMaxUsers);
    // The row labels drop 10 points for Japanese and 6 for Russian.
    const float labelDrop = gLanguageCode == L"jp" ? 10 : gLanguageCode == L"ru" ? 6 : 0;
    for (int user = 0; user < shown; ++user) {
        float x = 0, y = 0;
        ScreenToLocal(kRowX, kRowY[user], x, y);
        // The tag is the user index, which is how OnButton tells rows from commands.
        ButtonWithText *row = CreateDialogButton(this, x, y, std::wstring(), this, user, kMouseLayer, kRowKind);
        row->GetLabel()->SetText(mUserNames[user]);
        if (labelDrop != 0)
            row->ShiftLabel(0, labelDrop);
        mRows[user] = row;
    }
    // If the current player has no row, for example id -1 or 6 and up, GetRow gives null and the
    // highlight stays where it was.
    SelectRow(mSelectedUser);

    // Delete needs at least two players, so the last player cannot be deleted.
    if (mUserCount >= 2)
        EnableButton(mDeleteButton);
    else
        DisableButton(mDeleteButton);
    // At 6 players there is no free row place, so Add is disabled.
    if (mUserCount >= kMaxUsers)
        DisableButton(mAddButton);
    else
        EnableButton(mAddButton);
}

void ProfilesWindow::OnButton(BaseGameObj *button) {
    const int id = button->GetTag();
    // Any tag from 0 to 5 is taken as a row.
    if (id >= 0 && id < kMaxUsers) {
        SelectRow(id);
        return;
    }
    switch (id) {
    case kOkButtonId:
        SelectUser(mSelectedUser);
        Close();
        break;
    case kCancelButtonId:
        // -1 means the player of the opening was deleted, so the current player stays as it is.
        if (mUserAtOpen != -1)
            SelectUser(mUserAtOpen);
        Close();
        break;
    case kAddButtonId: new UserNameDlg(mScene, kDialogMouseLayer, this, nullptr, false); break;
    case kDeleteButtonId:
        new YesNoDlg(mScene, kDialogMouseLayer, kDeleteDialogId, this, L"TT_DELETE_PLAYER", L"TT_DEL_PLAYER_CONFRM",
                     L"TT_OK", L"TT_CANCEL");
        break;
    default: break;
    }
}

void ProfilesWindow::OnYesNoAnswer(int dialogId, bool yes) {
    if (dialogId == kDeleteDialogId && yes)
        DeleteSelected();
}

ButtonWithText *ProfilesWindow::GetRow(int userId) const {
    // Ids outside 0 to 5 give null, so callers can pass -1 safely.
    return userId >= 0 && userId < kMaxUsers ? mRows[userId] : nullptr;
}

ButtonWithText *ProfilesWindow::AddCommand(const wchar_t *textKey, int id, float y, float labelY, float asianLabelY) {
    float x = 0, localY = 0;
    ScreenToLocal(kCommandX, y, x, localY);
    ButtonWithText *button = CreateDialogButton(this, x, localY, textKey, this, id, kMouseLayer, kCommandKind);
    // The label is placed in screen coordinates; in the Asian or Russian layout it sits 10 points
    // lower in every call.
    PlaceDialogLabel(button->GetLabel(), kCommandLabelX, IsAsianOrRussianLayout() ? asianLabelY : labelY, 85.29f,
                     30);
    return button;
}

void ProfilesWindow::SelectRow(int userId) {
    // The previously selected row takes clicks again; the new one is mouse-disabled, so pressing
    // it again does nothing.
    if (ButtonWithText *previous = GetRow(mSelectedUser))
        previous->SetMouseEnabled(true);
    ButtonWithText *row = GetRow(userId);
    if (!row)
        return;
    row->SetMouseEnabled(false);
    // Cell 0 replaces the pressed cell its click left on it.
    row->SetCell(0);
    float x = 0, y = 0;
    ScreenToLocal(row->GetX(), row->GetY(), x, y);
    // The highlight's offset is the row's position in window coordinates.
    mHighlight->SetAttachOffset(x, y);
    PlaceAttached(this, mHighlight);
    mSelectedUser = userId;
}

void ProfilesWindow::DeleteSelected() {
    // Deleting goes through the current player: when the chosen one cannot be made current, the player that is
    // current must not be deleted in its place.
    if (!SelectUser(mSelectedUser)) {
        ShowSceneMessage(L"error", L"while delete user profile file");
        RebuildList();
        return;
    }
    // The player of the opening either goes, or moves down one number when a player before it goes.
    if (mSelectedUser == mUserAtOpen)
        mUserAtOpen = -1;
    else if (mUserAtOpen > mSelectedUser)
        --mUserAtOpen;
    if (!DeleteCurrentUser())
        ShowSceneMessage(L"error", L"while delete user profile file");
    RebuildList();
}

void ProfilesWindow::Close() {
    // Locked first, so no command can run during the fade.
    LockButtons();
    FadeTo(0, kCloseSeconds, kInterpolateLinear);
    // The window ends at 0.28 s, just before its 0.3 s fade would finish.
    SetLifeEnd(GetTime() + 0.28f);
    // The mouse returns to layer 0 only after the window has gone.
    mScene->SetMouseLayerDelayed(0, kCloseSeconds);
    mBackdrop->FadeTo(0, 0.2f, kInterpolateSineOut);
    mBackdrop->SetLifeEnd(mBackdrop->GetTime() + 0.2f);
    // The listener hears of the close when it starts, not when the window is gone.
    if (mListener)
        mListener->OnProfileWindowClosed();
}

}  // namespace Vesk
