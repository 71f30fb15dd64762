// The base of the full-screen bonus screens over the main menu: one object that covers the 1280 x 768 design
// space on its own mouse layer, keeps clicks from what lies under it, fades in when made and fades out, with
// everything attached to it, when closed. For now a left click anywhere on a screen closes it.
#pragma once

#include <string>

#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class AnimSprite;

class CeContentDlgBase : public BaseGameObj, public ObjMouseListener {
public:
    // Joins the scene on the mouse layer; the scene owns the screen.
    CeContentDlgBase(VeskScene *scene, int mouseLayer);

    // First when the screen starts to close, and last, once its fade-out has started.
    virtual void OnClosing() {}
    virtual void OnClosed() {}

    // A picture attached to the screen at that scene place; the screen keeps no pointer to it.
    AnimSprite *AddImage(const std::string &imageId, float x, float y, float w, float h);
    // No input while it fades; then the screen's own mouse layer takes the mouse again.
    static void CloseDlg(CeContentDlgBase *screen);

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    bool IsClosing() const { return mClosing; }

private:
    bool mClosing = false;
};

}  // namespace Vesk
