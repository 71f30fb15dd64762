// The market-square container of the hammer that cracks the knife free, the cracks showing at the animation's marker.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::KnifeInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
};

}  // namespace Vesk
