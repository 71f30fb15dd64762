// A scene picture that the player picks up with a click, carries with the mouse and drops with a second click on
// a drop target; a drop elsewhere makes it shake and go home. While it is carried a full-scene blocker takes
// every mouse event, so nothing else in the scene reacts.
#pragma once

#include <vector>

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class DreamInteractiveObjListener;
class Sprite;

class DreamInteractiveObj : public AnimSprite, public ObjMouseListener {
public:
    enum State { kIdle = 0, kCarried = 1, kReturning = 2 };

    // Ten screens each way in layer 0, in front of everything there; takes the mouse only while its owner is
    // carried.
    class ReCover : public BaseGameObj {
    public:
        ReCover(VeskScene *scene, DreamInteractiveObj *owner);
    };

    // The object takes the source's place; the source is hidden and deaf.
    DreamInteractiveObj(VeskScene *scene, AnimSprite *source, BaseGameObj *dropTarget,
                        DreamInteractiveObjListener *listener);
    // Kills the blocker too.
    void Kill() override;
    // 0..3: the return sequence.
    void OnTimer(int id) override;

    virtual void OnTaken() {}
    virtual void OnDropped() {}
    virtual void OnReturned() {}
    // A locked object cannot be pressed.
    virtual bool IsLocked() { return false; }
    virtual void Show(float fadeTime);
    virtual void Hide(float fadeTime);
    // Home with the shake.
    virtual void CancelDrag();

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseMove(BaseGameObj *sender, float x, float y) override;
    void MouseDrag(BaseGameObj *sender, float x, float y) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // Kills the current shadow and keeps the new one.
    void SetShadow(BaseGameObj *shadow);
    BaseGameObj *GetShadow() const { return mShadow; }
    void AddDropTarget(BaseGameObj *target);
    // Its first occurrence.
    void RemoveDropTarget(BaseGameObj *target);
    const std::vector<BaseGameObj *> &GetDropTargets() const { return mDropTargets; }
    // Idle again; for an owner that takes the object over after a drop.
    void ResetState() { mState = kIdle; }
    int GetState() const { return mState; }
    AnimSprite *GetSource() const { return mSource; }
    ReCover *GetBlocker() const { return mBlocker; }
    void SetGrabOffset(float x, float y) { mGrabX = x; mGrabY = y; }
    // Shown while carried; not owned.
    void SetDragImage(Sprite *image) { mDragImage = image; }
    void SetListener(DreamInteractiveObjListener *listener) { mListener = listener; }
    float GetHomeX() const { return mHomeX; }
    float GetHomeY() const { return mHomeY; }

protected:
    void StartReturn();
    void SetBlockerActive(bool active);
    // A source that a description lacks has no picture: there is nothing to copy and nothing to report again.
    void ShowSourcePicture();

    AnimSprite *mSource;  // owned by the render lists
    ReCover *mBlocker = nullptr;
    BaseGameObj *mShadow = nullptr;
    float mHomeX = 0, mHomeY = 0;
    float mGrabX = 0, mGrabY = 0;
    Sprite *mDragImage = nullptr;
    int mState = kIdle;
    DreamInteractiveObjListener *mListener;
    std::vector<BaseGameObj *> mDropTargets;
};

}  // namespace Vesk
