// Pauses a scene behind a modal window and resumes it afterwards.
#pragma once

namespace Vesk {

class VeskScene;

// Active false pauses the scene and its mouse layer 4, active true resumes both; the scene hears of a change
// of its pause through VeskScene::OnPauseChanged. Its hint or skip button charges only while it is active.
void SetSceneActive(VeskScene *scene, bool active);

}  // namespace Vesk
