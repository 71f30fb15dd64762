// The market-square container of the ribbon cut loose with the scissors.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::RibbonInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
};

}  // namespace Vesk
