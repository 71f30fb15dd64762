// This game: its caption, window size and start-up order (logo splashes, first video, loading screen, main
// menu), the state word that decides what follows when a scene closes, its music themes, volumes and voice,
// its cursors, and the services its scenes and objects call.
#pragma once

#include <memory>
#include <string>

#include "core/StringManagerListener.h"
#include "game/application/FirstVeskMovieListener.h"
#include "game/application/LoadingFakeWidgetListener.h"
#include "game/application/VeskApp.h"
#include "game/guidance/HintObjSystem.h"
#include "game/scenes/GameServices.h"
#include "media/SharedItemRef.h"
#include "objects/SceneServices.h"
#include "objects/VeskMovieWidget_Callbacks.h"

namespace Vesk {

class EM_Device_WRAP;
class EngineImage;
class MainMenuScene;
class SceneManager;
class SplashShowerWidget;
class VertexAnimationManager;

class CorvamereApp : public VeskApp,
                     public VeskMovieWidget_Callbacks,
                     public LoadingFakeWidgetListener,
                     public StringManagerListener,
                     public SceneServices,
                     public GameServices {
public:
    static constexpr int kVoiceStream = 0;  // streams 0 and 1 carry voices and follow the sound volume
    static constexpr int kSpeechStream = 1;
    static constexpr int kFirstVideoStream = 3;
    static constexpr int kMenuTheme = 4;
    static constexpr int kFirstThemeStream = 3, kLastThemeStream = 12;

    // The window size for a primary screen of `screenWidth` x `screenHeight`, and whether it is wide.
    static void ChooseWindowSize(int screenWidth, int screenHeight, int &width, int &height, bool &wideScreen);

    CorvamereApp();
    ~CorvamereApp() override;

    // Null while no game application lives.
    static CorvamereApp *Instance();
    // What one game keeps outside the game-state store goes: the workshop's desk light, the tutorial's running
    // steps and its box flag. Run when a new game starts and whenever another player is loaded.
    static void ResetGameRunState();

    void PreInit() override;
    // False at once when the base's initialisation fails (another instance runs, no window): nothing of the
    // player's files is touched then.
    bool Init() override;
    void PreShutdown() override;
    // A theme that ended by itself starts again, looped; never the voice streams, nor during the first video.
    void PlayMusicTrack(int stream) override;
    void AppLostFocus() override;
    // Then the music fade.
    void UpdateFrame(float ticks) override;
    // No debug key works in the game.
    bool KeyDownHook(int key) override;
    // Each keeps the voice streams at the sound volume.
    void SetGlobalMusicVolume(int volume, bool restore) override;
    void SetGlobalSoundVolume(int volume, bool restore) override;
    // What follows by the application state; the scene is then removed and deleted at the end of the frame.
    void OnSceneClosed(VeskScene *scene) override;
    // The screen fades to black, then the first video starts.
    void AfterFirstLoad() override;
    void SetVoiceVolume(int volume) override;
    int GetVoiceVolume() override;

    // The start-up's first-video step, at the end of the fade after the logos.
    void OnSplashesDone();

    // Music: the ten streams of the game, a fade of the playing themes and the monologue's ducking.
    void LoadMusicStreams();
    void FadeMusicTo(int target, float seconds);
    void UpdateMusicFade(float ticks);  // 10-ms units
    void DuckMusic() override;
    void RestoreMusic() override;

    // Cursors.
    void SetCustomCursorsSetting(bool on) override;
    bool GetCustomCursorsSetting() override;
    void SetArrowCursor() override;
    void SetHandCursor() override;
    void SetWalkCursor(int direction) override;
    void SetZoomCursor() override;
    void SetSmellCatcherCursor() override;
    void SetTalkCursor() override;
    void HideSystemCursor() override;

    // The first video's callbacks.
    void OnMovieEnd() override;
    void OnMovieClose() override;
    // The front end's loading widget.
    void OnFakeWidgetDone() override;
    void OnLoadingFinished(Widget *widget) override;
    // The name the player gave the animal goes into its hint.
    std::wstring TransformString(const std::wstring &key, const std::wstring &text) override;

    // Services of the scenes and objects.
    void PlayMusic(int stream, float fade, bool loop, bool atSoundVolume) override;
    void StopVoice() override;
    bool IsGameScene(VeskScene *scene) override;
    void SlideHud(VeskScene *scene, bool out) override;
    void SetInventoryEnabled(VeskScene *scene, bool on) override;
    void ApplyCursor(VeskScene *scene, const std::wstring &id, float offsetX, float offsetY, float width,
                     float height) override;
    std::wstring GetString(const std::wstring &key) override;
    std::wstring GetLanguage() override { return VeskApp::GetLanguage(); }
    std::wstring GetStringFileLanguage() override;

    void SetAppState(int state) override { mAppState = state; }
    void ContinueSavedScene() override;
    int GetAppState() const { return mAppState; }
    void SetFadeInPending(bool pending) override { mFadeInPending = pending; }
    bool IsFadeInPending() const { return mFadeInPending; }
    void SetMainMenuScene(MainMenuScene *scene) { mMainMenuScene = scene; }
    MainMenuScene *GetMainMenuScene() const { return mMainMenuScene; }
    void SetFirstVideoPlaying(bool playing) { mFirstVideoPlaying = playing; }
    bool IsFirstVideoPlaying() const { return mFirstVideoPlaying; }
    bool IsWideScreen() const override { return mWideScreen; }
    bool AreProfilesDamaged() const { return mProfilesDamaged; }
    // The main menu clears each start-up notice's flag once it has told the player.
    void SetProfilesDamaged(bool damaged) { mProfilesDamaged = damaged; }
    bool HasNoLastUser() const { return mNoLastUser; }
    void SetNoLastUser(bool none) { mNoLastUser = none; }
    // No sound device could be opened at start-up.
    bool HasNoSound() const { return mNoSound; }
    void SetNoSound(bool none) { mNoSound = none; }
    // The callbacks of the first video, which the main menu's intro shares.
    VeskMovieWidget_Callbacks *GetFirstMovieListener() { return &mFirstMovieListener; }
    SceneManager *GetSceneManager() const { return mSceneManager; }
    SplashShowerWidget *GetSplashWidget() const { return mSplashWidget; }
    VertexAnimationManager *GetVertexAnimationManager() const { return mVertexAnimationManager.get(); }
    const std::wstring &GetCaption() const { return mCaption; }
    bool IsMusicFading() const { return mMusicFade.mOn; }
    // The task graph, rebuilt by every game scene.
    HintObjSystem &GetHintObjSystem() { return mHintObjSystem; }
    HintObjSystem *GetTaskGraph() override { return &mHintObjSystem; }

private:
    struct MusicFade {
        float mFrom = 0, mTo = 0;  // volumes
        float mTime = 0, mLength = 0;  // seconds
        bool mOn = false;
    };

    // The fade widget's callback after the logos.
    static void SplashesDoneCallback();
    // Made, sized 0 x 0 and added to the widget manager; the widget manager owns it.
    void CreateSceneManager();
    // The splash widget leaves the widget manager and is deleted at the end of the frame.
    void RemoveSplashWidget();
    // The image as cursor image 0.
    void SetImageCursor(const std::wstring &imageId);
    // The image drawn at the mouse, the system cursor shown beside it.
    void ShowImageCursor(const std::wstring &imageId);
    void ShowSystemCursor(bool show);
    // Without a warning for a slot that holds no stream.
    bool IsStreamPlaying(int id);
    // Streams 0 and 1, while playing, at `volume`.
    void SetVoiceStreamsVolume(int volume);
    // A credits screen other than `closing` is among the widgets.
    bool CreditsStand(VeskScene *closing) const;

    std::unique_ptr<EM_Device_WRAP> mParticleDevice;
    bool mProfilesDamaged = false;
    SceneManager *mSceneManager = nullptr;  // the widget manager owns it
    std::unique_ptr<VertexAnimationManager> mVertexAnimationManager;
    FirstVeskMovieListener mFirstMovieListener{this};
    MainMenuScene *mMainMenuScene = nullptr;  // set by the main menu itself
    int mAppState = kContinueScene;
    bool mFadeInPending = false;
    bool mWideScreen = false;
    bool mFirstVideoPlaying = false;
    bool mNoLastUser = false;
    bool mNoSound = false;
    SplashShowerWidget *mSplashWidget = nullptr;  // the widget manager holds it
    SharedItemRef<EngineImage> mCursorImage;  // cursor image 0 while it is one of ours
    MusicFade mMusicFade;
    std::wstring mCaption;
    HintObjSystem mHintObjSystem;
};

}  // namespace Vesk
