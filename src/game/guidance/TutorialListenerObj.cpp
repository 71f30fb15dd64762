/*
 * Holds at most one box, one main arrow, one second arrow and one cover through object references,
 * so an object killed elsewhere reads as null. Each Show call kills the held object of its kind
 * before creating the new one. Each Close kills through KillHeld. FinishStep clears everything and
 * then disables the step in the game state.
 */
#include "game/guidance/TutorialListenerObj.h"

#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/state/Tutorial.h"

namespace Vesk::Tutorial {

namespace {

template <typename T>
void KillHeld(GameObjRef<T> &held) {
    if (T *obj = held.Get())
        obj->Kill();
    held = GameObjRef<T>();
}

}  // namespace

TutorialListenerObj::TutorialListenerObj(VeskScene *scene) : BaseGameObj(scene) {
    AddToScene(4);
    AddListener(this);
}

// The destructor and OnRemovedFromScene both remove it from the listeners, so it leaves the list
// whichever way the object goes.
TutorialListenerObj::~TutorialListenerObj() { RemoveListener(this); }

void TutorialListenerObj::OnRemovedFromScene() { RemoveListener(this); }

TutorialInfoDlg *TutorialListenerObj::ShowInfoDlg(float x, float y, const std::wstring &textKey, int mouseLayer,
                                                  int renderLayer) {
    CloseInfoDlg();
    auto *dlg = new TutorialInfoDlg(GetScene(), x, y, textKey, L"TT_TUTORIAL_DLG_CAPTION", mouseLayer, renderLayer);
    mInfoDlg = GameObjRef<TutorialInfoDlg>(dlg);
    return dlg;
}

TutorialArrow *TutorialListenerObj::ShowArrow(float fromX, float fromY, float toX, float toY, float gap,
                                              int mouseLayer) {
    CloseArrow();
    auto *arrow = new TutorialArrow(GetScene(), fromX, fromY, toX, toY, gap, mouseLayer);
    mArrow = GameObjRef<TutorialArrow>(arrow);
    return arrow;
}

TutorialArrow *TutorialListenerObj::ShowSecondArrow(float fromX, float fromY, float toX, float toY, float gap,
                                                    int mouseLayer) {
    KillHeld(mSecondArrow);
    auto *arrow = new TutorialArrow(GetScene(), fromX, fromY, toX, toY, gap, mouseLayer);
    mSecondArrow = GameObjRef<TutorialArrow>(arrow);
    return arrow;
}

TutorialReCover *TutorialListenerObj::CoverAllBut(BaseGameObj *target, int mouseLayer, int renderLayer) {
    // ShowCover first kills the old cover, which restores its own target's layer before the new
    // target is taken.
    TutorialReCover *cover = ShowCover(mouseLayer, renderLayer);
    cover->SetTarget(target);
    cover->AddHole(target, mouseLayer, renderLayer);
    return cover;
}

TutorialReCover *TutorialListenerObj::ShowCover(int mouseLayer, int renderLayer) {
    CloseCover();
    auto *cover = new TutorialReCover(GetScene(), mouseLayer, renderLayer);
    mCover = GameObjRef<TutorialReCover>(cover);
    return cover;
}

void TutorialListenerObj::CloseInfoDlg() { KillHeld(mInfoDlg); }

void TutorialListenerObj::CloseArrow() { KillHeld(mArrow); }

// The cover's kill gives the target its layer back and takes the hole along.
void TutorialListenerObj::CloseCover() { KillHeld(mCover); }

void TutorialListenerObj::CloseTutorialObjects() {
    CloseInfoDlg();
    CloseArrow();
    KillHeld(mSecondArrow);
    CloseCover();
}

void TutorialListenerObj::FinishStep(int step) {
    CloseTutorialObjects();
    DisableStep(step);
}

}  // namespace Vesk::Tutorial
