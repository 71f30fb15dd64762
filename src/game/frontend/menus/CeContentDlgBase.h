// The base of the full-screen bonus screens over the main menu: one object that covers the 1280 x 768 design
// space on its own mouse layer, keeps clicks from what lies under it, fades in when made and fades out, with
// everything attached to it, when closed.
#pragma once

#include <string>

#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CeContentDlgBase : public BaseGameObj {
public:
    // The common exit: a press shows the pressed picture and closes the screen 0.2 s later. An empty image id
    // shows no picture.
    class ExitBtn : public AnimSprite, public ObjMouseListener {
    public:
        ExitBtn(CeContentDlgBase *owner, const std::string &normalImage, const std::string &hoverImage,
                const std::string &pressedImage);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // Timer 0: the press is over.
        void OnTimer(int id) override;
        // Moves the button to that scene place and size; it stays attached there.
        void PlaceOnOwner(float x, float y, float w, float h);

    protected:
        // Shows the picture, or none for an empty id.
        void ShowImage(const std::string &imageId);

        CeContentDlgBase *mOwner;
        std::string mNormalImage, mHoverImage, mPressedImage;
    };

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPressSeconds = 0.2f;  // a pressed button shown before it acts

    // Joins the scene on the mouse layer; the scene owns the screen.
    CeContentDlgBase(VeskScene *scene, int mouseLayer);

    // First when the screen starts to close, and last, once its fade-out has started.
    virtual void OnClosing() {}
    virtual void OnClosed() {}

    // A picture attached to the screen at that scene place; the screen keeps no pointer to it.
    AnimSprite *AddImage(const std::string &imageId, float x, float y, float w, float h);
    // No input while it fades; then the screen's own mouse layer takes the mouse again.
    static void CloseDlg(CeContentDlgBase *screen);

    bool IsClosing() const { return mClosing; }

private:
    bool mClosing = false;
};

}  // namespace Vesk
