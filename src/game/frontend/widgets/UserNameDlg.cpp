/*
 * Builds the name dialog over a backdrop on the given mouse layer and sends Enter, Escape and
 * button clicks to PressOk and PressCancel. PressOk trims the text. With a profiles window it
 * first refuses a name that already exists: the field is hidden behind a notice, and acknowledging
 * the notice brings editing back. Otherwise the name goes to the window or, failing that, to the
 * listener. Both ways out give the scene its saved mouse layer back after a short delay and call
 * Close. Close sets mClosing, so later presses are ignored while the dialog and its backdrop fade
 * out and end.
 */
#include "game/frontend/widgets/UserNameDlg.h"

#include <string>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Interpolate.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/ProfilesWindow.h"
#include "game/frontend/widgets/UserNameDlgListener.h"
#include "game/state/LanguageCode.h"
#include "kit/WindowEvent.h"
#include "objects/SimpleTextEdit.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kNameExistsDialogId = 1;
constexpr float kLayerBackDelay = 0.3f;

// Spaces only: every other character, inner spaces too, belongs to the name.
std::wstring TrimSpaces(const std::wstring &text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return std::wstring();
    // For "  Ann Lee  ", first is 2 and the last non-space index is 8, so 8 - 2 + 1 = 7 characters
    // give "Ann Lee". A text made only of spaces gives an empty string.
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

void SetKeyboardFocus(Widget *widget) {
    // Does nothing while no global engine app exists.
    if (gEngineAppBase)
        gEngineAppBase->GetWidgetManager()->SetFocus(widget);
}

}  // namespace

UserNameDlg::UserNameDlg(VeskScene *scene, int mouseLayer, ProfilesWindow *profilesWindow,
                         UserNameDlgListener *listener, bool petForm)
    : AnimSprite(scene), mProfilesWindow(profilesWindow), mListener(listener) {
    // As a key listener the dialog gets KeyDown, which turns Enter and Escape into OK and Cancel.
    scene->AddKeyListener(this);
    // Saved before the switch below so that both ways out can restore it.
    mSavedMouseLayer = scene->GetMouseLayer();
    mBackdrop = CreateDialogBackdrop(scene, mouseLayer, 10200, 7680, 1.0f);
    scene->SetMouseLayer(mouseLayer);

    // The pet form has its own picture and place. It gets only an OK button, so mCancelButton
    // stays null.
    if (petForm) {
        SetImage(std::string("IMAGE_Enter-Animal_name_background_f"));
        Place(0, 841, 209, 476, 240);
    } else {
        SetImage(std::string("IMAGE_options_profileenter"));
        Place(0, 636, 370, 468, 200);
    }
    // Starts invisible and fades in over 0.3 s.
    SetAlpha(0);
    FadeTo(255, 0.3f, kInterpolateLinear);
    // The picture goes in first so that the buttons are drawn over it.
    scene->AddToRender(this, mouseLayer);

    const bool russian = gLanguageCode == L"ru";
    float x = 0, y = 0;
    if (petForm) {
        ScreenToLocal(841, 301, x, y);
        mOkButton = CreateDialogButton(this, x, y, L"", this, kOkButtonId, mouseLayer, 0);
        mOkButton->SetImage(std::string("IMAGE_Enter-Animal_name_buttom-active_f"));
        mOkButton->SetSize(114, 52);
    } else {
        // Button and caption positions are given on the screen and converted into the dialog's
        // local coordinates.
        ScreenToLocal(587.417f, 475.494f, x, y);
        mOkButton = CreateDialogButton(this, x, y, L"TT_OK", this, kOkButtonId, mouseLayer, 1);
        ScreenToLocal(691.417f, 475.494f, x, y);
        mCancelButton = CreateDialogButton(this, x, y, L"TT_CANCEL", this, kCancelButtonId, mouseLayer, 2);
        Text *okLabel = mOkButton->GetLabel();
        Text *cancelLabel = mCancelButton->GetLabel();
        // Russian labels are narrowed: OK to 30 wide, and Cancel to the button width minus 40
        // instead of minus 10.
        if (russian)
            okLabel->SetSize(30, okLabel->GetHeight());
        cancelLabel->SetSize(mCancelButton->GetWidth() - (russian ? 40 : 10), cancelLabel->GetHeight());
        // In Asian or Russian layouts the labels move down 14 and the caption sits at 317.368
        // instead of 300.368.
        if (IsAsianOrRussianLayout()) {
            mOkButton->ShiftLabel(0, 14);
            mCancelButton->ShiftLabel(0, 14);
        }
        ScreenToLocal(640, IsAsianOrRussianLayout() ? 317.368f : 300.368f, x, y);
        CreateDialogCaption(scene, mouseLayer, this, x, y, L"TT_NEW_PLAYER");
    }

    // The text field starts empty and uses its own font and colour.
    mEdit = new SimpleTextEdit(scene, mouseLayer, L"FONT_MINION24_ONLY_USER_NAME", 20, 12, kMostCharacters, L"");
    mEdit->SetColor(Color(62, 42, 15, 255));
    if (petForm)
        mEdit->Place(0, 761.18f, 228, 240, 60);
    else
        mEdit->Place(0, 640, 405, 240, 60);
    mEdit->UpdateLayout();
}

// A second press while closing, or a press on a blank field, does nothing.
void UserNameDlg::PressOk() {
    if (mClosing || mEdit->IsBlank())
        return;
    const std::wstring name = TrimSpaces(mEdit->GetText());
    // Names are checked against existing players only when a profiles window is given; a listener
    // receives any non-blank name.
    if (mProfilesWindow && mProfilesWindow->NameExists(name)) {
        // The field is hidden and loses keyboard focus, and the dialog fades out. The notice opens
        // one mouse layer higher so that it takes the clicks. Returning here leaves the dialog
        // open, and OnInfoDlgOk undoes these steps.
        mEdit->SetVisible(false);
        SetKeyboardFocus(nullptr);
        FadeTo(0, 0.22f, kInterpolateLinear);
        new InfoDlg(GetScene(), GetMouseLayer() + 1, kNameExistsDialogId, this, L"TT_NEW_PLAYER", L"TT_NAME_EXISTS",
                    L"TT_OK", false, false, false);
        return;
    }
    // The mouse layer is scheduled back before the name is handed on. The window takes precedence
    // over the listener.
    GetScene()->SetMouseLayerDelayed(mSavedMouseLayer, kLayerBackDelay);
    if (mProfilesWindow)
        mProfilesWindow->AddProfile(name);
    else if (mListener)
        mListener->OnUserNameEntered(name);
    Close();
}

void UserNameDlg::KeyDown(int key) {
    if (key == KIT_VK_RETURN)
        PressOk();
    else if (key == KIT_VK_ESCAPE)
        PressCancel();
}

void UserNameDlg::OnButton(BaseGameObj *button) {
    // Buttons are told apart by pointer; in the pet form only OK can match.
    if (button == mOkButton)
        PressOk();
    else if (button == mCancelButton)
        PressCancel();
}

void UserNameDlg::OnInfoDlgOk(int) {
    // Undoes what PressOk did for a name that exists: the field shows again, the scene gets the
    // focus back and the dialog fades back in over the same 0.22 s.
    mEdit->SetVisible(true);
    SetKeyboardFocus(GetScene());
    FadeTo(255, 0.22f, kInterpolateLinear);
}

void UserNameDlg::PressCancel() {
    // Without a profiles window (the first player of the main menu) only a name leaves the dialog.
    if (mClosing || !mCancelButton || !mProfilesWindow)
        return;
    // The same restore as PressOk, but no name is handed on.
    GetScene()->SetMouseLayerDelayed(mSavedMouseLayer, kLayerBackDelay);
    Close();
}

void UserNameDlg::Close() {
    // The text field is killed at once so that typing stops. The dialog and the backdrop fade over
    // 0.2 s and end 0.25 s later, after their fades are over.
    mEdit->Kill();
    mClosing = true;
    FadeTo(0, 0.2f, kInterpolateLinear);
    SetLifeEnd(GetTime() + 0.25f);
    mBackdrop->FadeTo(0, 0.2f, kInterpolateSineIn);
    mBackdrop->SetLifeEnd(mBackdrop->GetTime() + 0.25f);
}

}  // namespace Vesk
