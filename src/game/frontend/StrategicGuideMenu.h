// The strategy-guide viewer, a full-screen overlay on mouse layer 1 of the scene that opens it; the scene is
// paused meanwhile. For now its background and its close button; the pages come later.
#pragma once

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class StrategicGuideMenu : public AnimSprite, public ObjMouseListener {
public:
    // A button picture with its label attached; the menu hears its clicks.
    class GuideBtn : public AnimSprite {
    public:
        struct Picture {
            const char *mImage;
            float mX, mY, mW, mH;
        };
        GuideBtn(VeskScene *scene, StrategicGuideMenu *menu, const Picture &button, const Picture &label);

    private:
        StrategicGuideMenu *mMenu;
    };

    // The scene owns the viewer.
    explicit StrategicGuideMenu(VeskScene *scene);

    // The buttons' hover and clicks.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    GuideBtn *GetCloseButton() const { return mCloseButton; }

private:
    void Close();

    GuideBtn *mCloseButton = nullptr;
    bool mClosing = false;
};

}  // namespace Vesk
