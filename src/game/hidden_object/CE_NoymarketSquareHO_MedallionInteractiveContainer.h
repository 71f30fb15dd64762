// The market-square container of the yin-yang medallion completed by its missing part.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::MedallionInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
};

}  // namespace Vesk
