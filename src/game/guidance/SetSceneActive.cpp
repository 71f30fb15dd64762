/*
 * Sets or clears both pause flags of a scene, calls OnPauseChanged only when the pause state
 * flips, and tells a scene that is also a HudListener on every call.
 */
#include "game/guidance/SetSceneActive.h"

#include "game/guidance/HudListener.h"
#include "objects/VeskScene.h"

namespace Vesk {

void SetSceneActive(VeskScene *scene, bool active) {
    if (!scene)
        return;
    const bool wasPaused = scene->mPaused;
    scene->mPaused = !active;
    scene->mLayer4Paused = !active;
    if (wasPaused == active)
        scene->OnPauseChanged(!active);
    if (auto *hud = dynamic_cast<HudListener *>(scene))
        hud->OnSceneActiveChanged(active);
}

}  // namespace Vesk
