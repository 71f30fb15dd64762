// How a drag-and-drop object reports to its owner; every operation does nothing by default.
#pragma once

namespace Vesk {

class BaseGameObj;
class DreamInteractiveObj;

class DreamInteractiveObjListener {
public:
    virtual void OnInteractiveTaken(DreamInteractiveObj *) {}
    // Dropped on that target, when the object has more than one.
    virtual void OnInteractiveDroppedOn(DreamInteractiveObj *, BaseGameObj *) {}
    // Dropped on its only target.
    virtual void OnInteractiveDropped(DreamInteractiveObj *) {}
    // Back home after a miss or a cancel.
    virtual void OnInteractiveReturned(DreamInteractiveObj *) {}
    // Starts going home.
    virtual void OnInteractiveReturning(DreamInteractiveObj *) {}
    // The mouse entered the idle object.
    virtual void OnInteractiveHoverIn(DreamInteractiveObj *) {}
    // The mouse left, or a press started.
    virtual void OnInteractiveHoverOut(DreamInteractiveObj *) {}

protected:
    ~DreamInteractiveObjListener() = default;
};

}  // namespace Vesk
