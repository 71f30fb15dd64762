// The market-square container of the glass filled from the wine bottle, which can be taken only once the corkscrew has
// opened it.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::GlassOfWineInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
    void GetHintPoints(FPoint &source, FPoint &target) override;
};

}  // namespace Vesk
