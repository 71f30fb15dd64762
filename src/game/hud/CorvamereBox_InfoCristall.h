// The empty resting place of a crystal not yet won, named "CRISTALL_EMPTY_<colour>"; a click says so.
#pragma once

#include <string>

#include "game/hud/CorvamereBox.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class CorvamereBox::InfoCristall : public Sprite, public ObjMouseListener {
public:
    InfoCristall(CorvamereBox *box, const ObjectDesc &desc);

    void Show(float seconds);
    void Hide(float seconds);
    bool IsShown() const { return mShown; }

    // Either the left button or a single click, while shown.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

private:
    bool mShown = true;
};

}  // namespace Vesk
