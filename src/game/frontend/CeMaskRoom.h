// The trophy room of the hidden collectibles, opened over a scene in a mouse layer. For now a dark cover over
// the scene that a click closes; a game scene then takes the mouse again.
#pragma once

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CeMaskRoom : public AnimSprite, public ObjMouseListener {
public:
    CeMaskRoom(VeskScene *scene, int mouseLayer);

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    // A game scene takes the mouse again in layer 0.
    void OnClosed();
};

}  // namespace Vesk
