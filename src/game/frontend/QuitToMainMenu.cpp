/*
 * Silences all sound effects and the ambience and clears the tutorial's active steps before the
 * current scene is released toward the main menu state.
 */
#include "game/frontend/QuitToMainMenu.h"

#include "game/CorvamereApp.h"
#include "game/guidance/Tutorial.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"

namespace Vesk {

void QuitToMainMenu(VeskScene *) {
    StopAllSfx();
    XmlScene::StopAmbience();
    Tutorial::ClearActiveSteps();
    SceneManager::ReleaseCurrentScene(CorvamereApp::kMainMenu);
}

}  // namespace Vesk
