// A vertex-animated door that opens while the mouse is over its hot area and closes when the mouse leaves,
// reversing from the frame it reached; or opens after a delay, locked meanwhile.
#pragma once

#include <string>

#include "objects/CutSceneDoorListener.h"
#include "objects/GameObjRef.h"
#include "objects/ObjMouseListener.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

class VaoDoors : public VertexAnimObj, public ObjMouseListener, public CutSceneDoorListener {
public:
    // Joins the scene at once, shown closed (frame 0) at the animation's placement; the hot area, made at the
    // place, size and render layer of `hotArea`, starts mouse-disabled.
    VaoDoors(VeskScene *scene, const std::wstring &animationName, int renderLayer, BaseGameObj *hotArea,
             CutSceneDoorListener *listener);
    ~VaoDoors() override;

    void SetHotAreaEnabled(bool enabled);
    // Locked (hovering does nothing) until the door opens by itself after the delay.
    void OpenAfter(float seconds);
    void Unlock();
    void SetOpenSound(const std::string &sound) { mOpenSound = sound; }
    // Null once killed.
    BaseGameObj *GetHotArea() const { return mHotArea.Get(); }
    bool IsLocked() const { return mLocked; }

    // Timer 0 opens, timer 1 closes.
    void OnTimer(int id) override;
    void OnAnimationEnd() override;
    void MouseEnter(BaseGameObj *) override;
    void MouseLeave(BaseGameObj *) override;
    // The hot area goes with the door: it would call a deleted listener.
    void OnRemovedFromScene() override;

private:
    // By hover, the listener also hears that the motion starts.
    void Open(bool byHover);
    void Close(bool byHover);
    // Seconds for `frames` frames.
    float Seconds(float frames) const;

    GameObjRef<BaseGameObj> mHotArea;
    std::string mOpenSound = "misc/door_open";
    CutSceneDoorListener *mDoorListener;
    bool mSoundOn = true;
    bool mLocked = false;
};

}  // namespace Vesk
