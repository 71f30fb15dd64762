// The live objects of a scene by class: on one mouse layer (0 the scene's own objects) or on any. Objects killed but
// not yet taken out of their list are passed over.
#pragma once

#include <functional>
#include <vector>

#include "objects/BaseGameObj.h"
#include "objects/VeskScene.h"

namespace Live {

inline const std::vector<Vesk::BaseGameObj *> &LayerList(const Vesk::VeskScene &scene, int layer) {
    return layer == 0 ? scene.GetBaseObjects() : scene.GetMouseLayerList(layer);
}

// Those of that class on the layer, in the layer's order.
template <class T>
std::vector<T *> OnLayer(const Vesk::VeskScene &scene, int layer) {
    std::vector<T *> found;
    for (Vesk::BaseGameObj *obj : LayerList(scene, layer))
        if (auto *one = dynamic_cast<T *>(obj); one && !obj->IsDead())
            found.push_back(one);
    return found;
}

// The first of that class on the layer; null when none.
template <class T>
T *First(const Vesk::VeskScene &scene, int layer) {
    const std::vector<T *> found = OnLayer<T>(scene, layer);
    return found.empty() ? nullptr : found.front();
}

// The first of that class that passes the test, layer 0 first; null when none.
template <class T>
T *Find(const Vesk::VeskScene &scene, const std::function<bool(T &)> &test = nullptr) {
    for (int layer = 0; layer < Vesk::VeskScene::kMouseLayers; ++layer)
        for (T *one : OnLayer<T>(scene, layer))
            if (!test || test(*one))
                return one;
    return nullptr;
}

}  // namespace Live
