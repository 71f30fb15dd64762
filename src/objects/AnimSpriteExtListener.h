// What an extended animated sprite tells its owner: its animation or one of its wipes has ended.
#pragma once

namespace Vesk {

class AnimSpriteExt;

class AnimSpriteExtListener {
public:
    virtual void OnAnimationEnd(AnimSpriteExt *) {}
    virtual void OnWipeEnd(AnimSpriteExt *) {}

protected:
    ~AnimSpriteExtListener() = default;
};

}  // namespace Vesk
