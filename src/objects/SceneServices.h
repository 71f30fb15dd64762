// What scenes and their objects need of the game above them: the application's handling of a closed scene, the
// music and voice streams, the HUD of game scenes, the cursor setting and the string table. The game registers
// its implementation at start-up and withdraws it at shutdown; without one a closed scene is only emptied and
// every other call does nothing.
#pragma once

#include <string>

namespace Vesk {

class VeskScene;

class SceneServices {
public:
    virtual ~SceneServices() = default;

    // The scene has closed and emptied itself: decide what follows, take it out of the widget manager and
    // have it deleted at the end of the frame.
    virtual void OnSceneClosed(VeskScene *) {}
    // The logo splashes have been shown.
    virtual void AfterFirstLoad() {}
    // A music stream at the music volume, or at the sound volume; nothing without sound output. Fade-in speed
    // in volume units per tick.
    virtual void PlayMusic(int, float, bool, bool) {}
    // Lowers the music while a monologue runs, and brings it back.
    virtual void DuckMusic() {}
    virtual void RestoreMusic() {}
    // Stops the voice stream when it plays.
    virtual void StopVoice() {}
    // A game scene has a HUD and a voice stream.
    virtual bool IsGameScene(VeskScene *) { return false; }
    // Slides the scene's HUD (its buttons, and the inventory panel where it has one) off the screen (out) or
    // back home; nothing for a scene without one.
    virtual void SlideHud(VeskScene *, bool) {}
    // Blocks or allows the inventory panel of a location scene.
    virtual void SetInventoryEnabled(VeskScene *, bool) {}
    // Shows the scene's cursor as the player's cursor setting has it (by default as the id asks): hot spot and
    // size in pixels.
    virtual void ApplyCursor(VeskScene *scene, const std::wstring &id, float offsetX, float offsetY, float width,
                             float height);
    // The localised text of a string-table key.
    virtual std::wstring GetString(const std::wstring &) { return std::wstring(); }
    // The game's language code, and the language the loaded string table declares.
    virtual std::wstring GetLanguage() { return std::wstring(); }
    virtual std::wstring GetStringFileLanguage() { return std::wstring(); }
};

// Null while no game runs.
extern SceneServices *gSceneServices;

}  // namespace Vesk
