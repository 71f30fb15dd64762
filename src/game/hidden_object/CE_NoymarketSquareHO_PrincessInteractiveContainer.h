// The market-square container of the boy figure put in its place, after which the princess shows.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::PrincessInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
};

}  // namespace Vesk
