/*
 * Runs the dovecote hidden-object scene by keeping its look in step with three persisted flags. A
 * click on the leaves catcher and the finding of two named balls each set one flag and then call
 * UpdateRoof, which hides whatever the set flags say is gone. Init calls UpdateRoof with zero
 * fade, so a revisit shows the saved state at once, while live events fade over half a second.
 */
#include "game/hidden_object/CH2_CastleRoof_DovecoteHO.h"

#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "media/SoundEffects.h"

namespace Vesk {

bool CH2_CastleRoof_DovecoteHO::GetPm_LeafsRemoved() { return GetPmFlag("Pm_LeafsRemoved"); }
void CH2_CastleRoof_DovecoteHO::SetPm_LeafsRemoved() { SetPmFlag("Pm_LeafsRemoved"); }
bool CH2_CastleRoof_DovecoteHO::GetPm_thirdBallTaked() { return GetPmFlag("Pm_thirdBallTaked"); }
void CH2_CastleRoof_DovecoteHO::SetPm_thirdBallTaked() { SetPmFlag("Pm_thirdBallTaked"); }
bool CH2_CastleRoof_DovecoteHO::GetPm_ThenthBallTaked() { return GetPmFlag("Pm_ThenthBallTaked"); }
void CH2_CastleRoof_DovecoteHO::SetPm_ThenthBallTaked() { SetPmFlag("Pm_ThenthBallTaked"); }

CH2_CastleRoof_DovecoteHO::CH2_CastleRoof_DovecoteHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CH2-MARBLE-BALL");
}

void CH2_CastleRoof_DovecoteHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    LoopSfx("CH2-CastleRoof/dove_cat_loop", 5.0f);
    UpdateRoof(0);
}

void CH2_CastleRoof_DovecoteHO::OnCatcherClick(const std::string &name, bool) {
    if (name != "CATCHER_REMOVE_LEAFS")
        return;
    PlaySfx("CH2-CastleRoof/leaves_away");
    SetPm_LeafsRemoved();
    UpdateRoof(0.5f);
}

void CH2_CastleRoof_DovecoteHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    // Only these two object names change a flag; any other found object returns before the
    // refresh.
    if (name == "CH2-CastleRoof-DovecoteHO_ball3_1_o")
        SetPm_thirdBallTaked();
    else if (name == "CH2-CastleRoof-DovecoteHO_ball10_1_o")
        SetPm_ThenthBallTaked();
    else
        return;
    UpdateRoof(0.5f);
}

void CH2_CastleRoof_DovecoteHO::UpdateRoof(float fadeTime) {
    // Each flag is checked on its own, so any mix of set flags is drawn correctly whatever order
    // the events came in.
    if (GetPm_LeafsRemoved()) {
        DisableCatcher("CATCHER_REMOVE_LEAFS");
        HideObject("CH2-CastleRoof-DovecoteHO_leaves_f", fadeTime, 0);
    }
    if (GetPm_thirdBallTaked())
        HideObject("Ball02Idle_VAO", fadeTime, 0);
    if (GetPm_ThenthBallTaked())
        HideObject("Ball01Idle_VAO", fadeTime, 0);
}

}  // namespace Vesk
