/*
 * Builds the hacksaw container by passing every argument unchanged to DreamInteractiveContainer.
 * The class overrides nothing, so its pictures, flags, drops and hints all come from the base.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_HacksawInteractiveContainer.h"

namespace Vesk {

CE_NoymarketSquareHO::HacksawInteractiveContainer::HacksawInteractiveContainer(
    HidenSceneBase *scene, AnimSprite *tool, BaseGameObj *spot, BaseGameObj *hiddenObject, const std::wstring &name,
    const std::wstring &remarkKey, const std::string &waitingImage, const std::string &coverImage, VertexAnimObj *vao,
    EmitterParticleEffect *particles, const std::string &sound)
    : DreamInteractiveContainer(scene, tool, spot, hiddenObject, name, remarkKey, waitingImage, coverImage, vao,
                                particles, sound) {}

}  // namespace Vesk
