// A modal message box with one OK button: it takes the scene's mouse input on its own mouse layer, fades in,
// and on OK fades out, reports and gives the scene its previous mouse layer back once it is gone.
#pragma once

#include <string>

#include "game/frontend/widgets/ListenerBaseButton.h"
#include "objects/AnimSpriteExt_mount.h"

namespace Vesk {

class ButtonWithText;
class InfoDlgListener;
class Sprite;
class TextML;

class InfoDlg : public AnimSpriteExt_mount, public ListenerBaseButton {
public:
    // The scene owns the box. Empty keys leave out the caption or the body text; the button key labels only the
    // labelled button (icon button false). Without darkening the backdrop is an empty sprite.
    InfoDlg(VeskScene *scene, int mouseLayer, int dialogId, InfoDlgListener *listener, const std::wstring &captionKey,
            const std::wstring &textKey, const std::wstring &buttonKey, bool darken, bool blocker, bool iconButton);

    void OnButton(BaseGameObj *button) override;
    // Timer 0: the fade-out is over.
    void OnTimer(int id) override;
    void OnMount() override;
    // The body takes its text's height and shows, now that the box is laid out.
    void FitText();

    ButtonWithText *GetOkButton() const { return mOkButton; }
    TextML *GetBody() const { return mBody; }
    int GetDialogId() const { return mDialogId; }

protected:
    int mDialogId;
    InfoDlgListener *mListener;
    int mSavedMouseLayer;
    Sprite *mBackdrop = nullptr;
    ButtonWithText *mOkButton = nullptr;
    TextML *mBody = nullptr;
    bool mIsMainMenu;
};

}  // namespace Vesk
