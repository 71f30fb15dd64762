// A modal question with a yes and a no button: it darkens the scene, takes its mouse input on its own mouse
// layer, and on either button reports the answer once, fades out and gives the scene its previous mouse layer
// back once it is gone.
#pragma once

#include <string>

#include "game/frontend/widgets/ListenerBaseButton.h"
#include "objects/AnimSpriteExt_mount.h"

namespace Vesk {

class ButtonWithText;
class Sprite;
class TextML;
class YesNoDlgListener;

class YesNoDlg : public AnimSpriteExt_mount, public ListenerBaseButton {
public:
    // The scene owns the box. Callers pass "TT_YES"/"TT_NO" or "TT_OK"/"TT_CANCEL".
    YesNoDlg(VeskScene *scene, int mouseLayer, int dialogId, YesNoDlgListener *listener,
             const std::wstring &captionKey, const std::wstring &textKey, const std::wstring &yesKey,
             const std::wstring &noKey);

    // The yes button has id 0, the no button id 1.
    void OnButton(BaseGameObj *button) override;
    // Timer 0: the fade-out is over.
    void OnTimer(int id) override;
    void OnMount() override;
    // The body takes its text's height and shows, now that the box is laid out.
    void FitText();

    ButtonWithText *GetYesButton() const { return mYesButton; }
    ButtonWithText *GetNoButton() const { return mNoButton; }
    TextML *GetBody() const { return mBody; }

private:
    int mDialogId;
    YesNoDlgListener *mListener;
    int mSavedMouseLayer;
    Sprite *mBackdrop = nullptr;
    ButtonWithText *mYesButton = nullptr;
    ButtonWithText *mNoButton = nullptr;
    TextML *mBody = nullptr;
    bool mIsMainMenu;
    bool mAnswer = false;
};

}  // namespace Vesk
