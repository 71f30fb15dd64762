// The base of a scene's tutorial listener: an object of the scene (drawing nothing) that hears the tutorial's
// steps while it is in the scene, and holds the box, arrow and cover it shows for them. It kills only what it
// holds, each once, and forgets what it killed.
#pragma once

#include <string>

#include "game/state/TutorialListener.h"
#include "objects/BaseGameObj.h"
#include "objects/GameObjRef.h"

namespace Vesk::Tutorial {

class TutorialArrow;
class TutorialInfoDlg;
class TutorialReCover;

class TutorialListenerObj : public BaseGameObj, public TutorialListener {
public:
    // Joins the scene on mouse layer 4 and the tutorial's listeners.
    explicit TutorialListenerObj(VeskScene *scene);
    // Leaves the listeners also when the scene goes without removing it first.
    ~TutorialListenerObj() override;

    void OnRemovedFromScene() override;

    // Null when none is held or it was killed by someone else.
    TutorialInfoDlg *GetInfoDlg() const { return mInfoDlg.Get(); }
    TutorialArrow *GetArrow() const { return mArrow.Get(); }
    TutorialArrow *GetSecondArrow() const { return mSecondArrow.Get(); }
    TutorialReCover *GetCover() const { return mCover.Get(); }

protected:
    // Each replaces the one of its kind held before. The box carries the tutorial's caption.
    TutorialInfoDlg *ShowInfoDlg(float x, float y, const std::wstring &textKey, int mouseLayer, int renderLayer);
    TutorialArrow *ShowArrow(float fromX, float fromY, float toX, float toY, float gap, int mouseLayer);
    TutorialArrow *ShowSecondArrow(float fromX, float fromY, float toX, float toY, float gap, int mouseLayer);
    // Covers the scene on the layers but for a hole over the target, which is lifted above the scene. On one mouse
    // layer only what joins it later lies over the cover: cover first, then the box.
    TutorialReCover *CoverAllBut(BaseGameObj *target, int mouseLayer, int renderLayer);
    // A cover without hole or target; the step gives it what it needs.
    TutorialReCover *ShowCover(int mouseLayer, int renderLayer);
    void CloseInfoDlg();
    void CloseArrow();
    void CloseCover();
    // All of them.
    void CloseTutorialObjects();
    // The step's end: what is held goes (a lifted target gets its layer back first) and the step is switched off
    // for good, whether or not this listener showed it.
    void FinishStep(int step);

private:
    GameObjRef<TutorialInfoDlg> mInfoDlg;
    GameObjRef<TutorialArrow> mArrow;
    GameObjRef<TutorialArrow> mSecondArrow;
    GameObjRef<TutorialReCover> mCover;
};

}  // namespace Vesk::Tutorial
