// The objectives button of the HUD: a scroll beside the journal button that opens the window with the current
// objective.
#pragma once

#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class TaskListBtn : public Sprite, public ObjMouseListener {
public:
    // Adds itself and its caption to the scene on mouse layer 4.
    explicit TaskListBtn(VeskScene *scene);

    void Update(float clock) override;
    virtual void OpenWindow();

    static bool LoadEnabled();
    void SaveEnabled(bool enabled);
    // Mouse on, fading in over the seconds.
    void Enable(float fadeSeconds);
    bool IsEnabled() const { return mEnabled; }
    Sprite *GetCaption() const { return mCaption; }

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    bool mEnabled;
    Sprite *mCaption;  // attached, removed with the button
};

}  // namespace Vesk
