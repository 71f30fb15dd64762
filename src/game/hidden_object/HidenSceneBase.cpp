/*
 * Forwards construction to HoGameScene and drops a pending miss click, never taking the count
 * below zero.
 */
#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

HidenSceneBase::HidenSceneBase(EngineAppBase *app, const std::string &backScene) : HoGameScene(app, backScene) {}

void HidenSceneBase::CancelMissClick() {
    mMissClickPending = false;
    if (mMissClicks > 0)
        --mMissClicks;
}

}  // namespace Vesk
