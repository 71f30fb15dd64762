// A reference to a game object that someone else may kill: it reads null from the kill on, and never reaches the
// object once the scene has deleted it.
#pragma once

#include <memory>

#include "objects/BaseGameObj.h"

namespace Vesk {

template <typename T>
class GameObjRef {
public:
    GameObjRef() = default;
    explicit GameObjRef(T *obj) : mObj(obj), mLife(obj ? obj->GetLifeToken() : std::weak_ptr<void>()) {}

    // Null when none was given, or when the object is killed or deleted.
    T *Get() const { return mObj && !mLife.expired() && !mObj->IsDead() ? mObj : nullptr; }

private:
    T *mObj = nullptr;
    std::weak_ptr<void> mLife;
};

}  // namespace Vesk
