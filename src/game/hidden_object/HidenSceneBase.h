// The base of the hidden-object scenes: it keeps the names that its find panel takes first.
#pragma once

#include <string>
#include <vector>

#include "game/scenes/HoGameScene.h"

namespace Vesk {

class HidenSceneBase : public HoGameScene {
public:
    HidenSceneBase(EngineAppBase *app, const std::string &backScene);

    // Object names of the scene's description; the registry's factory assigns them before the scene loads.
    void SetFindList(const std::vector<std::string> &names) { mFindList = names; }
    const std::vector<std::string> &GetFindList() const { return mFindList; }

    // The current click hit an object: it is no miss click.
    void MarkClickHit() { mClickHit = true; }
    bool IsClickHit() const { return mClickHit; }
    // The click reached an interactive object after all: the pending miss click is dropped and one taken off
    // the count.
    void CancelMissClick();
    bool IsMissClickPending() const { return mMissClickPending; }
    int GetMissClicks() const { return mMissClicks; }

protected:
    std::vector<std::string> mFindList;
    bool mClickHit = false;
    bool mMissClickPending = false;
    int mMissClicks = 0;
};

}  // namespace Vesk
