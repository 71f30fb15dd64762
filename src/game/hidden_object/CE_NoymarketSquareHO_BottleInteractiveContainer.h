// The market-square container of the cork that the corkscrew draws from the wine bottle, which then wakes the wine
// container.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::BottleInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
};

}  // namespace Vesk
