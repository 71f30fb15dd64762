// The market-square container of the rusted hacksaw that the solvent frees.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

// Its behaviour is wholly inherited: there are no overrides, so UpdateState, the drop handling and
// the hint points are those of the base class.
class CE_NoymarketSquareHO::HacksawInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    // Has the base constructor's parameters in the same order. Picture names are short, and vao or
    // particles may be null.
    HacksawInteractiveContainer(HidenSceneBase *scene, AnimSprite *tool, BaseGameObj *spot, BaseGameObj *hiddenObject,
                                const std::wstring &name, const std::wstring &remarkKey,
                                const std::string &waitingImage, const std::string &coverImage, VertexAnimObj *vao,
                                EmitterParticleEffect *particles, const std::string &sound);
};

}  // namespace Vesk
