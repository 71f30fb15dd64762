// The game-mode window: four check boxes (casual, advanced, hardcore, custom) and OK. A released box writes the
// mode at once; the custom box opens the custom options over the window. OK only closes it.
#pragma once

#include <array>

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class ButtonWithText;
class HardModeListener;

class HardMode : public AnimSprite {
public:
    // The scene owns the window and takes its mouse on layer 3. The listener must not be null.
    HardMode(VeskScene *scene, HardModeListener *listener);

    // The box of the current mode checked, the others not.
    void RefreshModeChecks();

    AnimSprite *GetModeBox(int mode) const { return mBoxes[mode]; }
    ButtonWithText *GetOkButton() const { return mOkButton; }

private:
    class ModeButtonListener : public ObjMouseListener {
    public:
        explicit ModeButtonListener(HardMode *window) : mWindow(window) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        HardMode *mWindow;
    };

    class MyButtonListener : public ObjMouseListener {
    public:
        explicit MyButtonListener(HardMode *window) : mWindow(window) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        HardMode *mWindow;
    };

    void AddTexts();
    void Close();

    std::array<AnimSprite *, 4> mBoxes{};
    ButtonWithText *mOkButton = nullptr;
    ModeButtonListener mModeListener{this};
    MyButtonListener mOkListener{this};
    HardModeListener *mListener;
    bool mClosing = false;
};

}  // namespace Vesk
