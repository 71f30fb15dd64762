// The window that shows a completed hunt's reward. In the hidden-object scene a click on it (after a second)
// leads back to the location; there it shows once more for a moment while the item flies into the inventory.
// Its state lives in the game-state store, so a window pending when the player left shows at the next scene.
#pragma once

#include <string>

#include "objects/AnimSprite.h"
#include "objects/LeftClickListener.h"

namespace Vesk {

class Text;
class VeskScene;

class HidenCompleteWindow : public AnimSprite {
public:
    // Window timers: clicks taken from now (hidden-object scene); the hand-over (location).
    static constexpr int kUnlockTimer = 0;
    static constexpr int kHandOverTimer = 1;

    // The click catcher over the whole screen, in mouse layer 2.
    class ReCover : public BaseGameObj, public LeftClickListener {
    public:
        ReCover(VeskScene *scene, HidenCompleteWindow *window);
        void LeftDown(BaseGameObj *sender, float x, float y) override;

    private:
        HidenCompleteWindow *mWindow;
    };

    HidenCompleteWindow(VeskScene *scene, bool fromHiddenObjectScene);

    // Stores the pending window with its item and opens it.
    static void Show(VeskScene *scene, const std::wstring &item);
    // Re-creates a pending window ("HIDEN_COMPLETE_WINDOW" not 0); false when none is.
    static bool RestoreIfPending(VeskScene *scene, bool fromHiddenObjectScene);

    void OnTimer(int id) override;

    bool IsClickLocked() const { return mClicksLocked != 0; }
    bool IsFromHiddenObjectScene() const { return mFromHiddenObjectScene; }
    AnimSprite *GetIcon() const { return mIcon; }

private:
    friend class ReCover;
    void OnClick();

    int mClicksLocked = 1;  // 1 while clicks are ignored
    bool mFromHiddenObjectScene;
    AnimSprite *mIcon = nullptr;  // owned by the render lists
};

// The handwritten-note look of a text (journal, guide viewer).
void SetNoteTextStyle(Text &text);

}  // namespace Vesk
