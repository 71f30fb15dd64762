// What a vertex-animated object reports to its scene. Every slot does nothing by default.
#pragma once

#include "objects/VertexAnimObj.h"

namespace Vesk {

class VertexAnimObjListener {
public:
    // Played to its end without looping.
    virtual void OnVaoAnimationEnd(VertexAnimObj *) {}
    // After every update of a playing object, with the frame position.
    virtual void OnVaoFrame(VertexAnimObj *, float) {}
    // A marker of the id was put on a track at the frame, or taken off.
    virtual void OnVaoMarkerOn(VertexAnimObj *, VertexAnimObj::Marker *, int, int) {}
    virtual void OnVaoMarkerOff(VertexAnimObj *, VertexAnimObj::Marker *, int, int) {}

protected:
    // Scenes are not deleted through their listener part.
    ~VertexAnimObjListener() = default;
};

}  // namespace Vesk
