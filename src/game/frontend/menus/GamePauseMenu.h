// The pause menu of a game scene: continue, options, help and exit (after a question, to the main menu). It
// pauses the scene while it is open.
#pragma once

#include "game/frontend/menus/SettingsListener.h"
#include "game/frontend/widgets/ListenerBaseButton.h"
#include "game/frontend/widgets/YesNoDlgListener.h"
#include "objects/AnimSprite.h"

namespace Vesk {

class ButtonWithText;
class Sprite;
class Text;

class GamePauseMenu : public AnimSprite, public ListenerBaseButton, public SettingsListener, public YesNoDlgListener {
public:
    static constexpr int kMouseLayer = 1;
    static constexpr int kExitDialogId = 1;

    // The scene owns the menu; nobody keeps the pointer.
    explicit GamePauseMenu(VeskScene *scene);

    void OnButton(BaseGameObj *button) override;
    void OnSettingsClosed() override;
    void OnYesNoAnswer(int dialogId, bool yes) override;
    void OnYesNoDlgClosed(int, bool) override {}

    ButtonWithText *GetContinueButton() const { return mContinueButton; }
    ButtonWithText *GetOptionsButton() const { return mOptionsButton; }
    ButtonWithText *GetHelpButton() const { return mHelpButton; }
    ButtonWithText *GetExitButton() const { return mExitButton; }

private:
    ButtonWithText *AddEntry(const wchar_t *textKey, float y, float labelX, float labelY, float labelHeight,
                             float russianLabelWidth);
    void Close();

    VeskScene *mGameScene;
    int mSavedMouseLayer;
    Sprite *mBackdrop = nullptr;
    Text *mCaption = nullptr;
    ButtonWithText *mContinueButton = nullptr;
    ButtonWithText *mOptionsButton = nullptr;
    ButtonWithText *mHelpButton = nullptr;
    ButtonWithText *mExitButton = nullptr;
};

}  // namespace Vesk
