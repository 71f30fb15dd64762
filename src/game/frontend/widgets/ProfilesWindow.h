// The player list of the main menu: up to six players by name; a row selects, Add opens the name dialog,
// Delete asks first, OK makes the selected player current and Cancel gives back the player of the opening.
// Additions and deletions reach the profile store at once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/frontend/widgets/ListenerBaseButton.h"
#include "game/frontend/widgets/YesNoDlgListener.h"
#include "objects/AnimSprite.h"

namespace Vesk {

class ButtonWithText;
class ProfileWindowListener;
class Sprite;

class ProfilesWindow : public AnimSprite, public ListenerBaseButton, public YesNoDlgListener {
public:
    static constexpr int kMaxUsers = 6;
    static constexpr int kMouseLayer = 2;
    static constexpr int kOkButtonId = 20;
    static constexpr int kCancelButtonId = 21;
    static constexpr int kAddButtonId = 22;
    static constexpr int kDeleteButtonId = 23;
    static constexpr int kDeleteDialogId = 0;

    // The scene owns the window; the listener is not owned and may be null.
    ProfilesWindow(VeskScene *scene, ProfileWindowListener *listener);

    // Letter case ignored.
    bool NameExists(const std::wstring &name) const;
    // Creates the player and makes it current; a failure is shown in a message box. The list is built again.
    void AddProfile(const std::wstring &name);
    // The rows from the profile store; the current player is selected.
    void RebuildList();

    void OnButton(BaseGameObj *button) override;
    // The answer to the delete question.
    void OnYesNoAnswer(int dialogId, bool yes) override;
    void OnYesNoDlgClosed(int, bool) override {}

    int GetUserCount() const { return mUserCount; }
    int GetSelectedUser() const { return mSelectedUser; }
    // -1 once that player has been deleted.
    int GetUserAtOpen() const { return mUserAtOpen; }
    const std::vector<std::wstring> &GetUserNames() const { return mUserNames; }
    // Null past the players.
    ButtonWithText *GetRow(int userId) const;
    AnimSprite *GetHighlight() const { return mHighlight; }
    ButtonWithText *GetAddButton() const { return mAddButton; }
    ButtonWithText *GetDeleteButton() const { return mDeleteButton; }
    ButtonWithText *GetCancelButton() const { return mCancelButton; }
    ButtonWithText *GetOkButton() const { return mOkButton; }

private:
    ButtonWithText *AddCommand(const wchar_t *textKey, int id, float y, float labelY, float asianLabelY);
    void SelectRow(int userId);
    void DeleteSelected();
    void Close();

    int mUserCount = 0;
    int mSelectedUser = -1;
    int mUserAtOpen = -1;
    std::vector<std::wstring> mUserNames;  // in user-id order
    std::array<ButtonWithText *, kMaxUsers> mRows{};
    AnimSprite *mHighlight = nullptr;
    ButtonWithText *mAddButton = nullptr;
    ButtonWithText *mDeleteButton = nullptr;
    ButtonWithText *mCancelButton = nullptr;
    ButtonWithText *mOkButton = nullptr;
    Sprite *mBackdrop = nullptr;
    ProfileWindowListener *mListener;
};

}  // namespace Vesk
