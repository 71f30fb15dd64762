// The tutorial's click cover: an invisible blocker far larger than the screen that swallows every press but those
// on its hole, which it hands to the target's listener as if the target were pressed. The target it protects may
// be lifted above the scene for the time of the cover.
#pragma once

#include "objects/BaseGameObj.h"
#include "objects/GameObjRef.h"
#include "objects/ObjMouseListener.h"

namespace Vesk::Tutorial {

class TutorialReCover : public BaseGameObj, public ObjMouseListener {
public:
    // The scene owns the cover.
    TutorialReCover(VeskScene *scene, int mouseLayer, int renderLayer);

    // A hole over the target (its place, size, turn and hit polygon), following it while it moves; one at a time.
    void AddHole(BaseGameObj *target, int mouseLayer, int renderLayer);
    void RemoveHole();
    // A target of mouse layer 0 is drawn on render layer 0 until the cover goes.
    void SetTarget(BaseGameObj *target);
    // Gives the target its layer back and goes, with the hole.
    void Close();
    void Kill() override;

    // Null when there is none.
    BaseGameObj *GetHole() const;

private:
    class Hole;

    // A lifted target gets its render layer back.
    void DropTarget();

    GameObjRef<Hole> mHole;
    GameObjRef<BaseGameObj> mTarget;
    int mTargetLayer = -1;  // the target's own render layer while lifted; -1 when not lifted
};

}  // namespace Vesk::Tutorial
