// The tutorial's pointing arrow: a looping vertex animation laid along a line, its tip a gap short of the target.
#pragma once

#include "objects/VertexAnimObj.h"

namespace Vesk::Tutorial {

class TutorialArrow : public VertexAnimObj {
public:
    // The scene owns the arrow; it points from (fromX, fromY) toward (toX, toY).
    TutorialArrow(VeskScene *scene, float fromX, float fromY, float toX, float toY, float gap, int mouseLayer);

    // Turns and places the arrow along its line.
    void Aim();

private:
    float mFromX, mFromY, mToX, mToY;
    float mGap;  // scene units between the tip and the target
};

}  // namespace Vesk::Tutorial
