// The sprite that rows of texts and images are built on (BuildTextLine): the objects hang on it and leave with
// it. OnMount runs once, on the third drawing, when the row has been placed and drawn.
#pragma once

#include "objects/AnimSpriteExt.h"

namespace Vesk {

class AnimSpriteExt_mount : public AnimSpriteExt {
public:
    explicit AnimSpriteExt_mount(VeskScene *scene);

    void Draw(Graphics &g) override;
    virtual void OnMount() {}

    // Objects built on the mount then update while the scene is paused.
    void SetRunWhilePaused(bool on) { mRunWhilePaused = on; }
    bool IsRunWhilePaused() const { return mRunWhilePaused; }

private:
    int mDrawCountdown = 2;  // -1 once OnMount has run
    bool mRunWhilePaused = false;
};

}  // namespace Vesk
