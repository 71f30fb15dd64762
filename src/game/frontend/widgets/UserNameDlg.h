// Asks for one line of text: a new player's name (caption, OK and Cancel) or a pet's name (its own picture and
// one OK). Opened from the profiles window it refuses names that exist and creates the player itself;
// otherwise it hands the name to its listener.
#pragma once

#include "game/frontend/widgets/InfoDlgListener.h"
#include "game/frontend/widgets/ListenerBaseButton.h"
#include "objects/AnimSprite.h"

namespace Vesk {

class ButtonWithText;
class ProfilesWindow;
class SimpleTextEdit;
class UserNameDlgListener;

class UserNameDlg : public AnimSprite, public ListenerBaseButton, public InfoDlgListener {
public:
    static constexpr int kOkButtonId = 100;
    static constexpr int kCancelButtonId = 101;
    static constexpr int kMostCharacters = 10;

    // The scene owns the dialog; window and listener are not owned and may be null.
    UserNameDlg(VeskScene *scene, int mouseLayer, ProfilesWindow *profilesWindow, UserNameDlgListener *listener,
                bool petForm);

    // The same as a click on OK.
    void PressOk();
    // Enter presses OK, Escape Cancel; other keys belong to the text field.
    void KeyDown(int key) override;
    void OnButton(BaseGameObj *button) override;
    // The notice that the name exists was acknowledged: editing goes on.
    void OnInfoDlgOk(int dialogId) override;
    void OnInfoDlgClosed(int) override {}

    SimpleTextEdit *GetEdit() const { return mEdit; }
    ButtonWithText *GetOkButton() const { return mOkButton; }
    // Null in the pet form.
    ButtonWithText *GetCancelButton() const { return mCancelButton; }
    bool IsClosing() const { return mClosing; }

private:
    void PressCancel();
    void Close();

    ProfilesWindow *mProfilesWindow;
    UserNameDlgListener *mListener;
    int mSavedMouseLayer;
    Sprite *mBackdrop = nullptr;
    SimpleTextEdit *mEdit = nullptr;
    ButtonWithText *mOkButton = nullptr;
    ButtonWithText *mCancelButton = nullptr;
    bool mClosing = false;
};

}  // namespace Vesk
