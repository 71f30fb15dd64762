// The tutorial's text box: a caption, the step's text and two buttons, skip (the whole tutorial off) and continue
// (the smallest running step done). The listener that opened it closes it when its step ends.
#pragma once

#include <string>

#include "game/frontend/widgets/ListenerBaseButton.h"
#include "objects/AnimSpriteExt_mount.h"

namespace Vesk {
class ButtonWithText;
class Text;
class TextML;
}  // namespace Vesk

namespace Vesk::Tutorial {

class TutorialInfoDlg : public AnimSpriteExt_mount, public ListenerBaseButton {
public:
    // Button kinds, kept as their tags.
    static constexpr int kSkipButton = 6, kContinueButton = 7;

    // The scene owns the box; (x, y) is its centre.
    TutorialInfoDlg(VeskScene *scene, float x, float y, std::wstring textKey, std::wstring captionKey, int mouseLayer,
                    int renderLayer);

    void OnMount() override { FitText(); }
    // The text takes its laid-out height and shows.
    void FitText();
    void OnButton(BaseGameObj *button) override;

    ButtonWithText *GetSkipButton() const { return mSkipButton; }
    ButtonWithText *GetContinueButton() const { return mContinueButton; }
    Text *GetCaption() const { return mCaption; }
    TextML *GetText() const { return mText; }

private:
    ButtonWithText *AddButton(int kind, float x, float y, const std::wstring &labelKey, int mouseLayer,
                              int renderLayer);

    ButtonWithText *mSkipButton = nullptr;
    ButtonWithText *mContinueButton = nullptr;
    Text *mCaption = nullptr;
    TextML *mText = nullptr;
};

}  // namespace Vesk::Tutorial
