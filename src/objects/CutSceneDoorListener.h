// What a vertex-animated door reports to its location scene. Every slot does nothing by default.
#pragma once

namespace Vesk {

class CutSceneDoorListener {
public:
    virtual void OnDoorOpening() {}
    virtual void OnDoorClosing() {}
    // Seconds the motion just started still takes.
    virtual void OnDoorOpenTimeLeft(float) {}
    virtual void OnDoorCloseTimeLeft(float) {}
    virtual void OnDoorOpened() {}
    virtual void OnDoorClosed() {}

protected:
    // Not deleted through this part.
    ~CutSceneDoorListener() = default;
};

}  // namespace Vesk
