// What the scene framework and the floors above it ask of the game application: what follows when a scene
// closes, the music streams, the language, the window's width, the cursor setting and the game's cursors, the
// voice volume and the task graph. The application registers itself when made and withdraws when it goes; a caller finding none
// keeps its own default, as in tests that run scenes on a bare engine application.
#pragma once

#include <string>

namespace Vesk {

class HintObjSystem;

class GameServices {
public:
    // What follows when a scene closes.
    enum AppState { kContinueScene = 0, kMainMenu = 1, kContinueSaved = 2, kCredits = 4, kAchievements = 5 };

    static constexpr int kDefaultVoiceVolume = 50;

    virtual ~GameServices() = default;

    virtual void SetAppState(int state) = 0;
    // The game goes on at the current slot's saved scene once the screen that asks for it has faded out and closed
    // (kContinueSaved, faded in); that scene's pictures start decoding now, while the screen fades. Every way into
    // a game from the front end comes through here.
    virtual void ContinueSavedScene() = 0;
    // Only with sound output: the stream at the sound or the music volume, fading in at `fade` volume units a
    // tick (0: at once).
    virtual void PlayMusic(int stream, float fade, bool loop, bool atSoundVolume) = 0;
    virtual std::wstring GetLanguage() = 0;
    virtual void SetFadeInPending(bool pending) = 0;
    // A 16:9 window shows the whole design area.
    virtual bool IsWideScreen() const = 0;

    // The player's cursor setting: on, scenes show the art's cursors; off, the application draws its own.
    virtual void SetCustomCursorsSetting(bool on) = 0;
    virtual bool GetCustomCursorsSetting() = 0;
    virtual void SetArrowCursor() = 0;
    virtual void SetHandCursor() = 0;
    virtual void SetWalkCursor(int direction) = 0;
    virtual void SetZoomCursor() = 0;
    virtual void SetSmellCatcherCursor() = 0;
    virtual void SetTalkCursor() = 0;
    virtual void HideSystemCursor() = 0;

    virtual void SetVoiceVolume(int volume) = 0;
    virtual int GetVoiceVolume() = 0;

    // The task graph, rebuilt by every game scene.
    virtual HintObjSystem *GetTaskGraph() = 0;
};

// Null while no game application lives.
extern GameServices *gGameServices;

}  // namespace Vesk
