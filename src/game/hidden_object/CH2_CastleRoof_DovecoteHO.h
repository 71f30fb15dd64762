// The dovecote hidden-object scene "CH2-CastleRoof-DovecoteHO" on the castle roof: marble balls gathered on one
// panel line, a heap of leaves to sweep away first, two balls lying in idle animations.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class CH2_CastleRoof_DovecoteHO : public HidenSceneBase {
public:
    CH2_CastleRoof_DovecoteHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnObjectFound(HidenObj *object) override;
    // The leaves and the two idle animations from the flags; fadeTime in seconds.
    void UpdateRoof(float fadeTime);

    // The scene's "Pm_" flags: false until set.
    static bool GetPm_LeafsRemoved();
    static void SetPm_LeafsRemoved();
    static bool GetPm_thirdBallTaked();
    static void SetPm_thirdBallTaked();
    static bool GetPm_ThenthBallTaked();
    static void SetPm_ThenthBallTaked();
};

}  // namespace Vesk
