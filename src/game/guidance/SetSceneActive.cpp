#include "game/guidance/SetSceneActive.h"

#include "game/hud/HintPanelBtn.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The scene's hint button, or a mini-game's hint or skip button; null when it has none.
HintPanelBtn *ButtonOf(VeskScene *scene) {
    if (auto *miniGame = dynamic_cast<MiniGameSceneBase *>(scene))
        return miniGame->GetGameButton();
    if (auto *location = dynamic_cast<KeySceneBase *>(scene))
        return location->GetHintButton();
    return nullptr;
}

}  // namespace

void SetSceneActive(VeskScene *scene, bool active) {
    if (!scene)
        return;
    const bool wasPaused = scene->mPaused;
    scene->mPaused = !active;
    scene->mLayer4Paused = !active;
    if (wasPaused == active)
        scene->OnPauseChanged(!active);
    // A paused scene's button stops charging.
    if (HintPanelBtn *button = ButtonOf(scene))
        button->SetEnabled(active);
}

}  // namespace Vesk
