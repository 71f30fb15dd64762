// The objectives window: a dimmed screen with a panel that shows the text of the next objective; any click
// closes it. It takes the scene's mouse for itself (mouse layer 2) while open.
#pragma once

#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class TextML;

class TaskListWnd : public Sprite, public ObjMouseListener {
public:
    // Adds itself with its panel and text on mouse layer 2.
    explicit TaskListWnd(VeskScene *scene);

    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void Close();
    bool IsReady() const { return mReady; }
    TextML *GetText() const { return mText; }

private:
    enum Timer { kReadyTimer = 0, kGoneTimer = 1 };

    Sprite *mPanel;
    TextML *mText;
    int mSavedMouseLayer;
    bool mReady = false;
};

}  // namespace Vesk
