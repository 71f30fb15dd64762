/*
 * Leaves the running game: both entries stop sound effects and ambience, release the current scene
 * to the given front-end state, take the scene's input away and clear the tutorial; the credits
 * path also fades the music.
 */
#include "game/scenes/QuitToMainMenu.h"

#include "app/EngineAppBase.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "game/state/Tutorial.h"
#include "media/MusicManager.h"
#include "media/SoundEffects.h"
#include "media/SoundManager.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The mouse layer is set after the release, so the scene ends on the no-input layer rather than
// the release layer; a null scene skips that step.
void LeaveGame(VeskScene *scene, int nextAppState) {
    SoundManager *sounds = gEngineAppBase ? gEngineAppBase->GetSoundManager() : nullptr;
    if (!SoundEffectsBlocked && sounds)
        sounds->FadeOutAllSamples();
    StopAllSfx();
    XmlScene::StopAmbience();
    SceneManager::ReleaseCurrentScene(nextAppState);
    if (scene)
        scene->SetMouseLayer(kNoInputMouseLayer);
    // A tutorial box standing goes with the scene; its flag would hold back the menu's congratulations.
    Tutorial::ClearActiveSteps();
    Tutorial::ClearDialogShown();
}

}  // namespace

void QuitToMainMenu(VeskScene *scene) { LeaveGame(scene, GameServices::kMainMenu); }

void QuitToCredits(VeskScene *scene) {
    LeaveGame(scene, GameServices::kCredits);
    if (MusicManager *music = gEngineAppBase ? gEngineAppBase->GetMusicManager() : nullptr)
        music->FadeOutAllStreams(1, 0.3);
}

}  // namespace Vesk
