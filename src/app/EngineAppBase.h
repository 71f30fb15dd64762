// The root of the application: owns the window, the managers and caches, the drawing context, the widget
// manager and the settings, runs the program from initialisation through the frame loop to shutdown, and is
// reachable from everywhere through gEngineAppBase. It is also the media layer's services record.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/RateMeter.h"
#include "kit/WindowEvent.h"
#include "media/MediaServices.h"

class KitSysThread;
class KitWindow;
struct KitCursor;

namespace Vesk {

class FontCache;
class Graphics;
class ImageCache;
class MusicManager;
class Profiler;
class ResourceManager;
class ScreenFadeListener;
class EngineFont;
class EngineImage;
class EngineProperties;
class SoundManager;
class Widget;
class WidgetManager;

class EngineAppBase : public MediaServices {
public:
    // Cursor indices: 0 arrow, 1 hand, 2 the own closed hand, 3 I-beam, 4 "no" sign, 5 four-way arrow,
    // 6 NE/SW, 7 N/S, 8 NW/SE and 9 W/E arrows, 10 hourglass, 11 and 12 none.
    static constexpr int kCursorNone = 11;
    static constexpr int kMaxCursor = 12;

    EngineAppBase();
    virtual ~EngineAppBase();
    EngineAppBase(const EngineAppBase &) = delete;
    EngineAppBase &operator=(const EngineAppBase &) = delete;

    // From the window's callback: input waits in the queue for the next frame, focus changes act at once.
    virtual void PushEvent(WindowEvent *event);
    virtual void PreInit() {}
    // False when the program is to stop: its data folder cannot be made or written (GetExitStatus then tells a
    // failure), another instance runs, or no window opens.
    virtual bool Init();
    // Frames until quitting or until the window asks to close, then Shutdown.
    virtual void Start();
    virtual void PreStart();
    virtual void UpdateAppStep();  // one frame
    virtual void Shutdown();
    virtual void OpenLog();
    virtual void PostInit() {}
    virtual void PreShutdown() {}
    virtual void LoadingThreadCompleted() {}
    // Runs up to three times a frame while the extra-update flag is set.
    virtual void ExtraUpdate() {}
    virtual void LoadingThreadProc() {}
    virtual void OnTouchEvent(WindowEvent *) {}
    // Told by the music manager that a stream it started has ended by itself.
    void PlayMusicTrack(int) override {}
    virtual void OnScreenFadeInEnd() {}
    virtual void OnScreenFadeOutEnd() {}
    virtual void AppGotFocus();
    virtual void AppLostFocus();
    virtual void Update();                  // one 10-ms tick of game logic
    virtual void UpdateFrame(float ticks);  // once a frame, with the frame's time in 10-ms units
    virtual void ScreenFadeStep(float ticks);
    virtual void Draw(Graphics *g);
    virtual void DrawOver(Graphics *) {}
    // The debug keys, while the performance display is on; true consumes the key.
    virtual bool KeyDownHook(int key);
    // A fade-in clears a black screen; a fade-out darkens it, starting a tenth of a second late. Starting one
    // ends the other first. The listener, if any, hears of the end.
    virtual void ScreenFadeIn(float seconds, ScreenFadeListener *listener);
    virtual void ScreenFadeOut(float seconds, ScreenFadeListener *listener);
    virtual void SetFolderName(const std::string &name);
    virtual void SetFolderName(const std::wstring &name);
    // Also becomes the folder name while that is empty.
    virtual void SetProductName(const std::string &name);
    virtual void SetProductName(const std::wstring &name);
    virtual std::wstring GetProductName() const { return mProductName; }
    virtual std::wstring GetFolderName() const;
    virtual std::wstring GetVersion() const { return mVersion; }
    virtual void SetVersion(const std::wstring &version) { mVersion = version; }
    // Take effect at Init.
    virtual void SetScreenSize(int width, int height);
    virtual void SetColorDepth(int depth) { mColorDepth = depth; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    virtual bool GetAspectCorrection() const { return mAspectCorrection; }
    virtual void SetAspectCorrection(bool on) { mAspectCorrection = on; }
    virtual bool IsPerfShown() const { return mShowPerf; }
    virtual void ShowPerf(bool show) { mShowPerf = show; }
    KitWindow *GetWindow() override { return mWindow; }
    bool HasFocus() const override;  // the window's; true without a window
    virtual bool IsQuitting() const { return mQuitting; }
    virtual void Quit() { mQuitting = true; }  // the loop ends after the current frame
    virtual bool GetWaitForVSync() const { return mWaitForVSync && !mVSyncOverride; }
    virtual void SetWaitForVSync(bool wait) { mWaitForVSync = wait; }
    // The application clock in ms: it never runs backwards and never jumps by more than 250 ms a reading.
    virtual unsigned int GetTime();
    MusicManager *GetMusicManager() override { return mMusicManager; }
    SoundManager *GetSoundManager() override { return mSoundManager; }
    ImageCache *GetImageCache() override { return mImageCache; }
    FontCache *GetFontCache() override { return mFontCache; }
    virtual WidgetManager *GetWidgetManager() { return mWidgetManager.get(); }
    virtual ResourceManager *GetResourceManager() { return mResourceManager; }
    virtual EngineProperties *GetSettings() { return mSettings.get(); }
    virtual EngineProperties *GetProperties() { return mDefaults.get(); }
    // Widgets released while lists may still hold them; deleted at the end of the frame.
    virtual void AddDeferredDelete(Widget *widget);
    virtual void StartLoadingThread();
    virtual float GetLoadingProgress() const;
    virtual void CopyToClipboard(const std::wstring &text);
    virtual std::wstring GetClipboardText();
    // The frame is written when it is presented: "<desktop>/<folder name>_screenshots/image<n>.png", n one
    // above the highest already there.
    virtual void TakeScreenshot();
    virtual bool IsWindowed() const { return mWindowed; }
    virtual bool IsForcedFullScreen() const { return mForcedFullScreen; }
    virtual void SetWindowed(bool windowed);
    virtual void ToggleWindowed();  // nothing while full screen is forced
    // Drawing goes to a screen-sized render target that is drawn to the window at present; or back to the window.
    virtual void CreateRenderTarget();
    virtual void ReleaseRenderTarget();
    // Draws the whole screen into an image that later frames show on top, at the capture alpha.
    virtual void CaptureScreen(float value);
    virtual void RequestWindowed(bool windowed) { ApplyWindowed(windowed); }
    virtual void ApplyWindowed(bool windowed);
    virtual void SwitchWindowMode() { ApplyWindowed(!mWindowed); }
    // Volumes 0..100. While muted the kit plays at 0 and the fields keep the player's volumes. With restore,
    // the music volume field keeps its old value: the volume is applied, not stored.
    virtual void SetGlobalMusicVolume(int volume, bool restore);
    virtual void SetGlobalSoundVolume(int volume, bool restore);
    int GetGlobalMusicVolume() const override { return mMusicVolume; }
    virtual int GetGlobalSoundVolume() const { return mSfxVolume; }
    virtual bool IsMuted() const { return mMuteCount > 0; }
    // Counted; automatic mutes (focus, videos) are not saved as the player's choice.
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    // False without settings or without a value of that type under the key.
    virtual bool GetSettingStringVector(const std::wstring &key, std::vector<std::wstring> &out);
    virtual bool GetSettingString(const std::wstring &key, std::wstring &out);
    virtual bool GetSettingInt(const std::wstring &key, int &out);
    virtual bool GetSettingBool(const std::wstring &key, bool &out);
    // False without settings; with save the settings file is written at once.
    virtual bool SetSettingString(const std::wstring &key, const std::wstring &value, bool save);
    virtual bool SetSettingInt(const std::wstring &key, int value, bool save);
    virtual bool SetSettingBool(const std::wstring &key, bool value, bool save);
    virtual void InitSettings();
    // A settings file that could not be read is never written over; a damaged one is first kept beside the
    // new one as "settings.xml.bad".
    virtual void WriteSettings();
    virtual void ReadSettings();
    virtual void LeaveFullScreenForDialog();
    virtual void AfterMessage() {}
    virtual void ShowMessage(const std::wstring &caption, const std::wstring &text);
    virtual bool ToggleMeterOverlay();
    virtual void SetCursor(int index);
    virtual int GetCursor() const { return mCursorIndex; }
    // Drawn at the mouse instead of the system cursor while custom cursors are on; not owned.
    virtual void SetCursorImage(int index, EngineImage *image);
    virtual void EnableCustomCursors(bool on);
    virtual bool AreCustomCursorsEnabled() const { return mCustomCursors; }
    // Drains the event queue into the widget manager; false when it was empty.
    virtual bool ProcessEvents(int unused = 0);
    virtual void DeleteDeferred();
    virtual void WaitForLoadingThread();
    virtual void DrawMouseCoords();
    virtual void DrawDebugInfo();
    virtual void Present();

    void SetLogFolder(const std::wstring &folder) { mLogFolder = folder; }
    // The status the program ends with: a failure when Init found no usable data folder.
    int GetExitStatus() const { return mExitStatus; }
    bool IsAppInactive() const override { return mAppInactive; }
    int GetFrameRate() const { return mFrameRate; }  // the most frames a second
    int GetSpeed() const { return mSpeed; }          // game speed in percent

protected:
    std::wstring mLogFolder;  // empty: the application-data folder
    int mFrameRate = 500;
    bool mLoggingEnabled = true;
    KitWindow *mWindow = nullptr;
    bool mAspectCorrection = true;
    bool mWindowed = true;
    bool mForcedFullScreen = false;  // the window does not fit the desktop
    bool mBufferedRender = false;    // draw into a screen-sized render target
    bool mRenderTargetMade = false;
    // The application clock, ms.
    unsigned int mClockTime = 0;
    unsigned int mLastRawTime = 0;
    unsigned int mAverageStep = 0;
    unsigned int mStepCount = 0;
    bool mClockStarted = false;
    std::vector<Widget *> mDeferredDeletes;
    int mNestingCount = 0;  // above 0 while a frame handles events up to presenting
    int mSpeed = 100;       // percent
    // Frame timing, ms.
    double mElapsed = 0;
    double mPreviousClock = 0;
    double mAccumulator = 0;
    bool mVSyncOverride = false;
    bool mWaitForVSync = true;
    bool mShowPerf = false;
    bool mMeterOverlay = false;
    int mDebugInfoMode = 0;  // 0 off, 1 at the bottom, 2 at the top
    int mRendererKind = -1;
    ResourceManager *mResourceManager = nullptr;
    SoundManager *mSoundManager = nullptr;
    MusicManager *mMusicManager = nullptr;
    ImageCache *mImageCache = nullptr;
    FontCache *mFontCache = nullptr;
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::unique_ptr<EngineProperties> mDefaults;
    std::unique_ptr<EngineProperties> mSettings;
    int mMusicVolume = 85;
    int mSfxVolume = 85;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    std::wstring mMakerName;
    std::wstring mProductName;
    std::wstring mVersion;
    int mWidth = 800;
    int mHeight = 600;
    int mColorDepth = 32;
    unsigned char mWindowOption = 2;
    bool mQuitting = false;
    bool mStartLoadingThread = false;
    bool mRunning = false;
    bool mLoadingStarted = false;
    bool mLoadingRunning = false;
    std::atomic<bool> mLoadingDone = false;  // set by the loading thread
    int mLoadingTotal = 0;
    int mLoadingDoneSteps = 0;
    bool mQuitRequest = false;  // the next frame quits
    bool mLoadingHandled = true;
    std::wstring mDefaultsPath = L"res/resdb/default.xml";
    int mCursorIndex = 0;
    std::vector<EngineImage *> mCursorImages;
    bool mCustomCursors = false;
    KitCursor *mOwnCursor = nullptr;
    std::unique_ptr<Graphics> mGraphics;  // of the screen
    std::unique_ptr<Graphics> mOverlayGraphics;  // draws into the window what Present puts over the frame
    std::deque<WindowEvent> mEvents;
    std::unique_ptr<EngineImage> mScreenCapture;
    float mCaptureValue = 0;  // -1 when the capture could not be made
    float mCaptureAlpha = 0.5f;
    float mFadeInTime = 0;  // seconds
    float mFadeInLength = 0;
    bool mFadeIn = false;
    float mFadeOutTime = 0;
    float mFadeOutLength = 0;
    bool mFadeOut = false;
    ScreenFadeListener *mFadeListener = nullptr;
    bool mOnePressPerDrain = false;
    bool mExtraUpdate = false;
    bool mAppInactive = false;  // lost the focus

    // Sleeps between frames while nothing is due; ms.
    virtual void Rest(unsigned int ms);

private:
    // How the player's settings file was found by ReadSettings.
    enum class SettingsFileState { kFine, kUnreadable, kDamaged };

    // Without its data folder the program keeps nothing: no log, no settings, no players.
    bool CheckDataFolder();
    bool IsSingleInstance();
    // How long the frame about to run waits first, ms: up to the frame-rate floor, and, unless the window sets
    // the pace, until the next tick is due and the display can show a new picture.
    unsigned int FrameWait();
    bool OpenRenderDevice();
    // The screen-sized image drawn into instead of the window; false when it cannot be a render target.
    bool MakeScreenTarget();
    void SetFadeLevel(float level);
    void ApplyVolumes();
    void ApplyCursor();
    KitCursor *SystemCursor(int index);
    bool CtrlHeld() const;
    void MakeDebugTools();
    void SetWindowIcon();
    // What Shutdown releases, and the destructor when the main loop never ran.
    void ReleaseManagers();
    void ReleaseWindow();
    static void RunLoadingThread(void *app);

    int mExitStatus = 0;
    SettingsFileState mSettingsFileState = SettingsFileState::kFine;
    std::string mPendingScreenshot;  // written as PNG when the next frame is presented
    unsigned int mLastInputTime = 0;  // application clock, ms
    std::unique_ptr<EngineImage> mScreenImage;  // the screen render target
    std::unique_ptr<EngineFont> mDebugFont;
    std::unique_ptr<Graphics> mDebugGraphics;
    std::unique_ptr<Profiler> mProfiler;
    std::unique_ptr<KitSysThread> mLoadingThread;
    std::vector<KitCursor *> mSystemCursors;  // made on first use, by cursor index
    RateMeter mDrawMeter{L"DrawFPS"};
    RateMeter mDirtyMeter{L"DirtyFPS"};
    RateMeter mUpdateMeter{L"Update  FPS"};
    RateMeter mUpdateFrameMeter{L"UpdateF FPS"};
};

// The kit's touch values of the event being dispatched (the scene reads the third on a button-down).
extern int gTouchValues[4];

extern EngineAppBase *gEngineAppBase;

}  // namespace Vesk
