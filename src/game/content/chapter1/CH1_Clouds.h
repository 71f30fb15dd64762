// The sky of chapter 1's outdoor locations: the seven cloud kinds of Rome drifting at the chapter's pace.
#pragma once

namespace Vesk {

class VeskScene;
class cHeavenClouds;

class CH1_Clouds {
public:
    // A started spawner of the scene; clouds on the render layer, their centres between y 0 and maxY. A location
    // whose sky lacks one kind names it in missingKind (-1: none); a wider sky asks for more clouds at a time.
    static cHeavenClouds *Start(VeskScene *scene, int renderLayer, float maxY, int missingKind = -1, int count = 5);
};

}  // namespace Vesk
