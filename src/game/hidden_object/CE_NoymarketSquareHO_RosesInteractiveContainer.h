// The market-square container of the rose added to the bouquet.
#pragma once

#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

namespace Vesk {

// Its behaviour is wholly inherited: there are no overrides, so every callback and UpdateState are
// those of DreamInteractiveContainer.
class CE_NoymarketSquareHO::RosesInteractiveContainer : public CE_NoymarketSquareHO::DreamInteractiveContainer {
public:
    // Has the same parameters as the base constructor, in the same order. Picture names are short,
    // and vao or particles may be null.
    RosesInteractiveContainer(HidenSceneBase *scene, AnimSprite *tool, BaseGameObj *spot, BaseGameObj *hiddenObject,
                              const std::wstring &name, const std::wstring &remarkKey, const std::string &waitingImage,
                              const std::string &coverImage, VertexAnimObj *vao, EmitterParticleEffect *particles,
                              const std::string &sound);
};

}  // namespace Vesk
