// A light or glow played as a vertex animation and drawn additively, whose alpha glows and flickers by itself:
// in pulse mode a slow glow of 4-12 s and a short flicker in turn, in regular mode fades between two alphas.
#pragma once

#include "objects/VertexAnimObj.h"

namespace Vesk {

class VertexAnimObjLightMap : public VertexAnimObj {
public:
    explicit VertexAnimObjLightMap(VeskScene *scene);

    // Regular mode: fades between the alphas over base + a random 0..extra seconds each. Stops the pulse.
    void SetFlicker(unsigned char alphaA, unsigned char alphaB, float baseSeconds, float extraSeconds);

    void OnTimer(int id) override;
    void OnAddedToScene() override;

private:
    bool mPhase = false;
    bool mRegular = false;
    unsigned char mAlphaA = 30;
    unsigned char mAlphaB = 8;
    float mBaseSeconds = 0;
    float mExtraSeconds = 0;
};

}  // namespace Vesk
