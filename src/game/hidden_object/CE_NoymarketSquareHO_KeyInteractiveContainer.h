// The market-square container of the frog holds the key: the feather makes it let go, and its idle animation changes.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

class CE_NoymarketSquareHO::KeyInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    using DreamInteractiveContainer::DreamInteractiveContainer;

    void UpdateState(float fadeTime) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
};

}  // namespace Vesk
