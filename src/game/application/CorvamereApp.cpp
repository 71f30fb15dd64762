/*
 * The game's application object. The constructor sets up the engine: memory mapping, window size,
 * particle device and the global service pointers. Init loads language settings, profiles, music
 * streams, strings and resources, and PreShutdown and the destructor take them down again.
 * Start-up passes from the splash widget through a fade to black to OnSplashesDone, which creates
 * the scene manager and the first video. OnMovieEnd then opens a loading scene, and
 * OnLoadingFinished asks the scene manager for the saved scene. Later, OnSceneClosed picks what
 * replaces a closing scene from mAppState. A music fade over the theme streams is advanced every
 * frame.
 */
#include "game/application/CorvamereApp.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "app/WidgetManager.h"
#include "core/Interpolate.h"
#include "core/MTRand.h"
#include "core/StreamingConfig.h"
#include "core/StringManager.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/frontend/app_screens/AchievementsScene.h"
#include "game/frontend/app_screens/CreditsScene.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/state/Tutorial.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/HintPanelBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scene_bases/MiniGamePanelSwitch.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitMemory.h"
#include "kit/KitRand.h"
#include "kit/KitSound.h"
#include "kit/KitWindow.h"
#include "media/DreamImageManager.h"
#include "media/EngineImage.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "objects/EM_Device_WRAP.h"
#include "objects/EM_Platform_VESK.h"
#include "objects/InitRsqrtTable.h"
#include "objects/MovieWidget.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/SplashShowerWidget.h"
#include "objects/VaoEntry.h"
#include "objects/VertexAnimationManager.h"
#include "particles/EM_Manager.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"

namespace Vesk {

namespace {

const wchar_t kCaption[] = L"Tessarine Collector's Edition";
const wchar_t kFolderName[] = L"Tessarine_CE";
const wchar_t kVersion[] = L"1.0";
const wchar_t kFirstVideo[] = L"Res/video/VOZERE.ogv";
const wchar_t kCurrentSceneKey[] = L"CURENT_SCENE";
const wchar_t kFirstScene[] = L"CH1-Victoria-Street";
const wchar_t kInventoryFolder[] = L"Res/images/InvItems/";
const wchar_t kNoCursorImage[] = L"IMAGE_CURSOR_NONE";
const wchar_t kVoiceVolumeKey[] = L"VoiceVolume";
// A 256 x 256 picture's pixels: blocks this large are mapped apart.
const size_t kPictureBlockBytes = size_t(256) << 10;
const wchar_t kCustomCursorsKey[] = L"custom_cursors";

// Stream id and file of every music stream of the game.
const struct {
    int mId;
    const wchar_t *mPath;
} kMusicStreams[] = {
    {3, L"Res/Sounds/video/first.ogg"},
    {4, L"Res/Sounds/Music/menu_theme_1.ogg"},
    {5, L"Res/Sounds/Music/minigames_theme_1.ogg"},
    {6, L"Res/Sounds/Music/ho_theme_1.ogg"},
    {7, L"Res/Sounds/Music/action_theme_1.ogg"},
    {8, L"Res/Sounds/Music/collectors_theme_1.ogg"},
    {9, L"Res/Sounds/Music/indoors_theme_1.ogg"},
    {10, L"Res/Sounds/Music/indoors_theme_2.ogg"},
    {11, L"Res/Sounds/Music/outdoors_theme_1.ogg"},
    {12, L"Res/Sounds/Music/outdoors_theme_2.ogg"},
};

// UpdateMusicFade adds ticks x 0.01 to the fade time, so a 0.3 fade ends after 30 ticks.
constexpr float kMusicFadeSeconds = 0.3f;
constexpr float kThemeFadeIn = 0.3f;  // volume units per tick
// Fade and hold times of the shadow widgets, in milliseconds.
constexpr int kFadeMs = 600, kFadeHoldMs = 100;
constexpr int kResumeFadeMs = 400;

// Before any scene is saved, the first scene of the game is used.
std::string SavedScene() { return NarrowString(GetGameString(kCurrentSceneKey, kFirstScene)); }

}  // namespace

// Worked cases: 1920 x 1080 (ratio 1.78, width 1600 or more) gives 1360 x 768; 1366 x 768 gives
// 1024 x 600; 1440 x 900 (ratio 1.6) gives 1280 x 768; 1280 x 1024 (ratio 1.25) gives 1024 x 768.
// A zero height gives ratio 0, so the screen is not wide.
void CorvamereApp::ChooseWindowSize(int screenWidth, int screenHeight, int &width, int &height, bool &wideScreen) {
    const float ratio = screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 0;
    wideScreen = ratio > 1.4f;
    if (wideScreen && ratio > 1.7f) {
        width = screenWidth >= 1600 ? 1360 : screenWidth <= 1366 ? 1024 : 1280;
        height = screenWidth >= 1600 ? 768 : screenWidth <= 1366 ? 600 : 720;
    } else if (wideScreen) {
        width = screenWidth <= 1280 ? 1024 : 1280;
        height = screenWidth <= 1280 ? 640 : 768;
    } else {
        width = screenWidth <= 1024 ? 800 : 1024;
        height = screenWidth <= 1024 ? 600 : 768;
    }
}

// mWideScreen, set here from the screen's ratio, later decides how the first video is laid out.
// gLanguageCode starts as "en"; Init copies it to the resource and image managers.
CorvamereApp::CorvamereApp() {
    // Pictures come and go with every scene: their blocks go back to the system as they are freed.
    KitMemory::mapBlocksApartFrom(kPictureBlockBytes);
    InitRsqrtTable();
    KitWindow::keepDisplayAwake(true);
    mOnePressPerDrain = true;
    SlotKeysEnabled = true;
    gLanguageCode = L"en";
    SetVersion(kVersion);
    mCaption = kCaption;
    SetProductName(mCaption);
    SetFolderName(std::wstring(kFolderName));
    int screenWidth = 0, screenHeight = 0, width = 0, height = 0;
    KitWindow::getPrimaryScreenSize(screenWidth, screenHeight);
    ChooseWindowSize(screenWidth, screenHeight, width, height, mWideScreen);
    SetScreenSize(width, height);
    SetColorDepth(32);
    SetWaitForVSync(false);
    mWindowOption = 1;
    ShowPerf(false);
    mStartLoadingThread = false;
    // The particle device is created before the particle manager is initialised with its platform.
    mParticleDevice = std::make_unique<EM_Device_WRAP>(this);
    mParticleDevice->Create();
    EM_Manager::GetInstance().Initialization(new EM_Platform_VESK);
    MiniGamePanelSwitch = false;
    gSceneServices = this;
    gGameServices = this;
    // Called when the player changes, so that per-run static state is not carried over to the next
    // player.
    SetPlayerChangedHook(&CorvamereApp::ResetGameRunState);
}

// The global pointers are cleared only if they still point at this object.
CorvamereApp::~CorvamereApp() {
    SetPlayerChangedHook(nullptr);
    if (gSceneServices == this)
        gSceneServices = nullptr;
    ResetInventoryItemImages();
    // Before the window goes: its entries hold textures.
    mVertexAnimationManager.reset();
    KitWindow::keepDisplayAwake(false);
    if (gGameServices == this)
        gGameServices = nullptr;
}

CorvamereApp *CorvamereApp::Instance() { return dynamic_cast<CorvamereApp *>(gEngineAppBase); }

// Clears the static state of the workshop's desk light and of the tutorial.
void CorvamereApp::ResetGameRunState() {
    CH1_Jewelry_Workshop::ResetDeskLight();
    Tutorial::ClearActiveSteps();
    Tutorial::ClearDialogShown();
}

void CorvamereApp::PreInit() {
    ApplyStreamingLog(mLogFolder, mLoggingEnabled);
    SilenceMessageBoxes();
}

// Both random generators are seeded with the same time value. If the engine's Init fails, nothing
// else is loaded and the failure is passed on.
bool CorvamereApp::Init() {
    mOnePressPerDrain = true;
    gVaoModelsTwoSided = false;
    const unsigned int now = unsigned(time(nullptr));
    SeedRandom(now);
    mLanguage = gLanguageCode;
    KitRand::seed(now);
    if (!EngineAppBase::Init())
        return false;
    LoadPreEndSymbols();
    mWindow->setTitle(NarrowString(mCaption).c_str());
    if (!gLanguageCode.empty()) {
        mResourceManager->mLanguage = gLanguageCode;
        DreamImageManager::SetLanguage(NarrowString(gLanguageCode));
        // Japanese resources are looked up under the prefix "jp/" by both the resource manager and
        // the image manager.
        if (gLanguageCode == L"jp") {
            mResourceManager->mLanguagePrefix = L"jp/";
            DreamImageManager::SetLanguagePrefix("jp/");
        }
    }
    // "LastUserId" is kept in the settings.
    SetUserSettings(GetSettings());
    // mNoLastUser is true when the last user recorded in the settings cannot be selected.
    mProfilesDamaged = CheckProfiles();
    mNoLastUser = !SelectLastUser();
    LoadMusicStreams();
    // The streams just loaded have opened the sound output, if any can be.
    mNoSound = !KitSound::isOutputAvailable();
    LoadStrings(std::wstring(), false);
    mResourceManager->LoadResources(L"map");
    mResourceManager->LoadResources(L"achieveWnd");
    LoadInventoryItemImages(mResourceManager, kInventoryFolder, mStringManager.get());
    // Each scene folder adds its "VAO" subfolder to the search path before Init, so that the
    // search covers every scene folder.
    mVertexAnimationManager = std::make_unique<VertexAnimationManager>();
    std::vector<std::wstring> folders;
    SceneManager::ListSceneFolders(folders);
    for (const std::wstring &folder : folders)
        mVertexAnimationManager->AddSearchFolder(folder + L"/VAO");
    mVertexAnimationManager->Init();
    ApplyStreamingFrameRate(mFrameRate);
    ApplyStreamingCursorDefault(*GetSettings());
    mSplashWidget = new SplashShowerWidget(this);
    CreateParticleBatch();
    mStringManager->SetListener(this);
    return true;
}

// Order matters: the profile is saved first, then the widgets are removed and the deferred scenes
// deleted. The cursor is cleared before its image is released, then the vertex animations, the
// resources and finally the settings go.
void CorvamereApp::PreShutdown() {
    Profile::Instance().Save();
    mWidgetManager->RemoveAllWidgets(true, false);
    // The scenes go now, while the animations and resources they use are still there.
    DeleteDeferred();
    mSceneManager = nullptr;
    mSplashWidget = nullptr;
    SetCursorImage(0, nullptr);
    mCursorImage.Release();
    mVertexAnimationManager.reset();
    mResourceManager->DeleteResources(std::wstring());
    SetUserSettings(nullptr);
}

// While the first video plays, track requests are ignored, and voice and speech streams never
// start this way.
void CorvamereApp::PlayMusicTrack(int stream) {
    if (mFirstVideoPlaying || stream == kVoiceStream || stream == kSpeechStream)
        return;
    VeskApp::PlayMusic(stream, kThemeFadeIn, true, false);
}

// Without a widget manager, only the engine's handling runs. UpdateFrame(0) brings the resume veil
// to its first frame at once.
void CorvamereApp::AppLostFocus() {
    EngineAppBase::AppLostFocus();
    if (!mWidgetManager)
        return;
    auto *veil = new ShadowSceneWidget(ShadowSceneWidget::kResume, nullptr, nullptr, kResumeFadeMs, kFadeHoldMs);
    veil->UpdateFrame(0);
}

void CorvamereApp::UpdateFrame(float ticks) {
    EngineAppBase::UpdateFrame(ticks);
    UpdateMusicFade(ticks);
}

bool CorvamereApp::KeyDownHook(int) { return false; }

// The voice streams follow the sound-effect volume, so they are set again after a music change.
void CorvamereApp::SetGlobalMusicVolume(int volume, bool restore) {
    VeskApp::SetGlobalMusicVolume(volume, restore);
    SetVoiceStreamsVolume(mSfxVolume);
}

// Changing the sound volume also sets the music level again when there is a music manager.
void CorvamereApp::SetGlobalSoundVolume(int volume, bool restore) {
    EngineAppBase::SetGlobalSoundVolume(volume, restore);
    if (mMusicManager)
        ApplyMusicLevel();
    SetVoiceStreamsVolume(GetGlobalSoundVolume());
}

void CorvamereApp::OnSceneClosed(VeskScene *scene) {
    if (auto *gameScene = dynamic_cast<HoGameScene *>(scene))
        gameScene->ReleaseSceneResources();
    VeskScene *next = nullptr;
    // A scene the manager switches away from makes way for the pending one; only a scene handed over to the
    // state (released, or a screen of the front end) is followed by what the state asks for.
    const bool switched = mSceneManager && scene == mSceneManager->GetCurrentScene();
    // Continuing a saved game sets the saved scene as next and turns the state into
    // kContinueScene, so later closes just continue.
    switch (switched ? int(kContinueScene) : mAppState) {
    case kContinueScene:
        if (mSceneManager)
            mSceneManager->StartFirstScene();
        break;
    case kMainMenu: next = new MainMenuScene(this); break;
    case kCredits:
        // However often they are asked for, the credits stand once.
        if (!CreditsStand(scene))
            next = new CreditsScene(this);
        break;
    case kAchievements: next = new AchievementsScene(this); break;
    case kContinueSaved:
        if (mSceneManager)
            mSceneManager->SetNextScene(SavedScene(), 0);
        mAppState = kContinueScene;
        break;
    default: break;
    }
    // The new scene is sized to the window, added and given focus before the closing one is
    // removed. The closing scene is deleted later rather than here.
    if (next) {
        next->Resize(0, 0, mWidth, mHeight);
        mWidgetManager->AddWidget(next);
        mWidgetManager->SetFocus(next);
    }
    // The one-shot fade from black set up by ContinueSavedScene.
    if (mFadeInPending) {
        new ShadowSceneWidget(ShadowSceneWidget::kFromBlack, nullptr, nullptr, kFadeMs, kFadeHoldMs);
        mFadeInPending = false;
    }
    mWidgetManager->RemoveWidget(scene);
    AddDeferredDelete(scene);
}

// The saved scene starts decoding now, so it is ready by the time the current scene closes.
void CorvamereApp::ContinueSavedScene() {
    mAppState = kContinueSaved;
    mFadeInPending = true;
    if (mSceneManager)
        mSceneManager->DecodeAhead(SavedScene());
}

// The static SplashesDoneCallback runs when the fade to black ends and reaches this object through
// Instance.
void CorvamereApp::AfterFirstLoad() {
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, nullptr, &CorvamereApp::SplashesDoneCallback, kFadeMs,
                          kFadeHoldMs);
}

// Always stored in the settings; applied at once only when the speech stream is playing.
void CorvamereApp::SetVoiceVolume(int volume) {
    SetSettingInt(kVoiceVolumeKey, volume, false);
    if (mMusicManager && IsStreamPlaying(kSpeechStream))
        mMusicManager->SetStreamVolume(kSpeechStream, volume);
}

// kDefaultVoiceVolume is kept when the setting is absent.
int CorvamereApp::GetVoiceVolume() {
    int volume = kDefaultVoiceVolume;
    GetSettingInt(kVoiceVolumeKey, volume);
    return volume;
}

// The menu theme starts under the first video, and mFirstVideoPlaying blocks PlayMusicTrack until
// OnMovieEnd.
void CorvamereApp::OnSplashesDone() {
    RemoveSplashWidget();
    CreateSceneManager();
    SetImageCursor(kNoCursorImage);
    SetCursor(0);
    ShowSystemCursor(false);
    VeskApp::PlayMusic(kMenuTheme, kThemeFadeIn, true, false);
    std::vector<SubtitleEntry> noSubtitles;
    auto *movie = new MovieWidget(this, kFirstVideo, kFirstVideoStream, noSubtitles, this, 600, 600, 1.0f, false);
    mFirstVideoPlaying = true;
    movie->mSkipFrom = 1.0f;
    movie->mKeepMusic = true;
    movie->mSkipCornerOnTop = true;
    movie->SetupSkipButton(mWideScreen);
    if (mWideScreen)
        movie->SetWideScreen();
}

// Without a music manager no stream is loaded, and Init then sets mNoSound from the output check.
void CorvamereApp::LoadMusicStreams() {
    if (!mMusicManager)
        return;
    for (const auto &stream : kMusicStreams)
        mMusicManager->LoadStream(stream.mId, stream.mPath);
}

// The fade starts at the loudest playing theme stream: with streams at 40 and 70, it starts at 70.
// With no theme playing, nothing changes and a running fade carries on; otherwise the running fade
// is replaced.
void CorvamereApp::FadeMusicTo(int target, float seconds) {
    if (!mMusicManager)
        return;
    bool playing = false;
    float from = 0;
    for (int id = kFirstThemeStream; id <= kLastThemeStream; ++id) {
        if (!IsStreamPlaying(id))
            continue;
        from = playing ? std::max(from, float(mMusicManager->GetCurrentStreamVolume(id)))
                       : float(mMusicManager->GetCurrentStreamVolume(id));
        playing = true;
    }
    if (!playing)
        return;
    mMusicFade = MusicFade{from, float(target), 0, seconds, true};
}

// Example: from 70 to 0 over 0.3, after 15 ticks the time is 0.15, the progress 0.5 and the volume
// 35. A zero length sets the target at once. Every playing theme stream gets the same volume, cut
// to an int.
void CorvamereApp::UpdateMusicFade(float ticks) {
    if (!mMusicFade.mOn || !mMusicManager)
        return;
    mMusicFade.mTime += ticks * 0.01f;
    if (mMusicFade.mTime >= mMusicFade.mLength) {
        mMusicFade.mOn = false;
        mMusicFade.mTime = mMusicFade.mLength;
    }
    const float progress = mMusicFade.mLength > 0 ? mMusicFade.mTime / mMusicFade.mLength : 1;
    const float volume = Interpolate(kInterpolateLinear, mMusicFade.mFrom, mMusicFade.mTo, progress);
    for (int id = kFirstThemeStream; id <= kLastThemeStream; ++id)
        if (IsStreamPlaying(id))
            mMusicManager->SetStreamVolume(id, int(volume));
}

// The min never lets ducking raise the music: at volume 5 in slot 1 the target stays 5.
void CorvamereApp::DuckMusic() {
    // In the bonus chapter's slot the music stays faintly audible.
    FadeMusicTo(std::min(mMusicVolume, GetCurrentSlot() == 1 ? 10 : 0), kMusicFadeSeconds);
}

void CorvamereApp::RestoreMusic() { FadeMusicTo(mMusicVolume, kMusicFadeSeconds); }

void CorvamereApp::SetCustomCursorsSetting(bool on) { SetSettingBool(kCustomCursorsKey, on, false); }

bool CorvamereApp::GetCustomCursorsSetting() {
    bool on = false;
    GetSettingBool(kCustomCursorsKey, on);
    return on;
}

void CorvamereApp::SetArrowCursor() {
    EnableCustomCursors(false);
    SetCursor(0);
    ShowSystemCursor(true);
}

void CorvamereApp::SetHandCursor() {
    EnableCustomCursors(false);
    SetCursor(1);
    ShowSystemCursor(true);
}

// For example, direction 3 shows "IMAGE_NOT_CUSTOM_WALK_3".
void CorvamereApp::SetWalkCursor(int direction) {
    ShowImageCursor(FormatWideString(L"IMAGE_NOT_CUSTOM_WALK_%d", direction));
}

void CorvamereApp::SetZoomCursor() { ShowImageCursor(L"IMAGE_NOT_CUSTOM_ZOOM"); }

void CorvamereApp::SetSmellCatcherCursor() { ShowImageCursor(L"IMAGE_CURSOR_SMELL_CATCHER"); }

void CorvamereApp::SetTalkCursor() { ShowImageCursor(L"IMAGE_NOT_CUSTOM_notCustomTalk"); }

void CorvamereApp::HideSystemCursor() {
    EnableCustomCursors(false);
    SetCursor(kCursorNone);
    ShowSystemCursor(false);
}

// The first video's flag is cleared so that tracks can be requested again. The loading scene then
// takes focus under a fade from black.
void CorvamereApp::OnMovieEnd() {
    mFirstVideoPlaying = false;
    if (mMusicManager)
        mMusicManager->FadeOutAllStreams(1, 0.3);
    auto *loading = new LoadingScene(this);
    loading->Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddWidget(loading);
    mWidgetManager->SetFocus(loading);
    new ShadowSceneWidget(ShadowSceneWidget::kFromBlack, nullptr, nullptr, kFadeMs, kFadeHoldMs);
}

void CorvamereApp::OnMovieClose() {
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, nullptr, nullptr, kFadeMs, kFadeHoldMs);
}

void CorvamereApp::OnFakeWidgetDone() { RemoveSplashWidget(); }

// Creates the scene manager only if the splash path has not already done so, then asks it for the
// saved scene.
void CorvamereApp::OnLoadingFinished(Widget *widget) {
    mWidgetManager->RemoveWidget(widget);
    AddDeferredDelete(widget);
    CreateSceneManager();
    SetImageCursor(kNoCursorImage);
    SetCursor(0);
    ShowSystemCursor(false);
    mSceneManager->SetNextScene(SavedScene(), 0);
}

// Only the stoat hint is changed: it becomes the game string "IS_ANIMAL_HAS_NAME", with the
// original text as the default.
std::wstring CorvamereApp::TransformString(const std::wstring &key, const std::wstring &text) {
    return key == L"INV_HINT_CH1-STOAT" ? GetGameString(L"IS_ANIMAL_HAS_NAME", text) : text;
}

void CorvamereApp::PlayMusic(int stream, float fade, bool loop, bool atSoundVolume) {
    VeskApp::PlayMusic(stream, fade, loop, atSoundVolume);
}

void CorvamereApp::StopVoice() { XmlScene::StopVoice(); }

bool CorvamereApp::IsGameScene(VeskScene *scene) { return dynamic_cast<HoGameScene *>(scene) != nullptr; }

// The journal and menu buttons slide on any game scene; the hint button and the inventory only on
// location scenes. The inventory panel is only closed here and never slid back in.
void CorvamereApp::SlideHud(VeskScene *scene, bool out) {
    auto *gameScene = dynamic_cast<HoGameScene *>(scene);
    if (!gameScene)
        return;
    if (JournalBtn *journal = gameScene->mJournalBtn)
        out ? journal->SlideOut() : journal->SlideIn();
    if (GameMenuBtn *menu = gameScene->mGameMenuBtn)
        out ? menu->SlideOut() : menu->SlideIn();
    auto *location = dynamic_cast<KeySceneBase *>(scene);
    if (!location)
        return;
    if (HintPanelBtn *hint = location->GetHintButton())
        out ? hint->SlideOut() : hint->SlideIn();
    // The bar goes down to its closed place and comes up again when the mouse comes near.
    if (InventoryPanel *panel = location->GetInventoryPanel(); panel && out)
        panel->SlideClose();
}

void CorvamereApp::SetInventoryEnabled(VeskScene *scene, bool on) {
    // Location scenes only: a mini-game's panel stays as its rules have it.
    auto *location = dynamic_cast<KeySceneBase *>(scene);
    if (!location || dynamic_cast<MiniGameSceneBase *>(scene))
        return;
    if (InventoryPanel *panel = location->GetInventoryPanel())
        on ? panel->Enable() : panel->Disable();
}

void CorvamereApp::ApplyCursor(VeskScene *scene, const std::wstring &id, float offsetX, float offsetY, float width,
                               float height) {
    XmlScene::ApplyCursor(scene, id, offsetX, offsetY, width, height);
}

std::wstring CorvamereApp::GetString(const std::wstring &key) {
    return mStringManager ? mStringManager->GetString(key) : std::wstring();
}

std::wstring CorvamereApp::GetStringFileLanguage() {
    return mStringManager ? mStringManager->GetFileLanguage() : std::wstring();
}

void CorvamereApp::SplashesDoneCallback() {
    if (CorvamereApp *app = Instance())
        app->OnSplashesDone();
}

// Does nothing when the manager exists already; the manager is added with a zero size.
void CorvamereApp::CreateSceneManager() {
    if (mSceneManager)
        return;
    mSceneManager = new SceneManager;
    mSceneManager->Resize(0, 0, 0, 0);
    mWidgetManager->AddWidget(mSceneManager);
}

void CorvamereApp::RemoveSplashWidget() {
    if (!mSplashWidget)
        return;
    mWidgetManager->RemoveWidget(mSplashWidget);
    AddDeferredDelete(mSplashWidget);
    mSplashWidget = nullptr;
}

// Without a resource manager, the cursor image becomes null. mCursorImage keeps the reference for
// as long as the cursor uses the image.
void CorvamereApp::SetImageCursor(const std::wstring &imageId) {
    mCursorImage = mResourceManager ? mResourceManager->GetImage(imageId) : SharedItemRef<EngineImage>();
    SetCursorImage(0, mCursorImage.Get());
}

void CorvamereApp::ShowImageCursor(const std::wstring &imageId) {
    SetCursor(0);
    ShowSystemCursor(true);
    SetImageCursor(imageId);
    EnableCustomCursors(true);
    SetCursor(0);
    ShowSystemCursor(true);
}

void CorvamereApp::ShowSystemCursor(bool show) { KitWindow::showSystemCursor(show); }

// False when there is no music manager or no instance for the id, before the manager's own playing
// check.
bool CorvamereApp::IsStreamPlaying(int id) {
    return mMusicManager && mMusicManager->GetSoundInstance(id) && mMusicManager->IsStreamPlaying(id);
}

void CorvamereApp::SetVoiceStreamsVolume(int volume) {
    if (!mMusicManager)
        return;
    for (int id : {kVoiceStream, kSpeechStream})
        if (IsStreamPlaying(id))
            mMusicManager->SetStreamVolume(id, volume);
}

// The credits stand when any widget other than the closing scene is a CreditsScene.
bool CorvamereApp::CreditsStand(VeskScene *closing) const {
    if (!mWidgetManager)
        return false;
    for (Widget *widget : mWidgetManager->GetWidgets())
        if (widget != closing && dynamic_cast<CreditsScene *>(widget))
            return true;
    return false;
}

}  // namespace Vesk
