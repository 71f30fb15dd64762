/*
 * Runs the game application. Init checks the data folder and the single-instance lock, reads
 * settings, opens a window with the first renderer that works, and creates the resource, cache,
 * sound and widget managers. Start then calls UpdateAppStep until a quit, and ends with Shutdown.
 * Each step reads its own smoothed clock, runs fixed 10 ms logic updates from an accumulator, runs
 * one frame update, then draws and presents. Window events are queued by PushEvent and handed to
 * the widget manager by ProcessEvents. Widgets queued for deletion are deleted only when no step
 * is under way.
 */
#include "app/EngineAppBase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <span>

#include "app/CrashHandler.h"
#include "app/Profiler.h"
#include "app/ScreenFadeListener.h"
#include "app/Widget.h"
#include "app/WidgetManager.h"
#include "core/Clipboard.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"
#include "core/EnginePropertiesWriter.h"
#include "core/Folders.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitMemory.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitSound.h"
#include "kit/KitSysThread.h"
#include "kit/KitTextFace.h"
#include "kit/KitTrueText.h"
#include "kit/KitWindow.h"
#include "kit/TextEncoding.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "media/FontCache.h"
#include "media/Graphics.h"
#include "media/ImageCache.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundManager.h"

namespace Vesk {

// The application constructed last; the window callbacks reach it through this and do nothing
// while it is null.
EngineAppBase *gEngineAppBase = nullptr;
// The touch values of the last mouse move, press or release, copied by ProcessEvents.
int gTouchValues[4] = {0, 0, 0, 0};

namespace {

// Appended to the product name to form the single-instance lock's key.
constexpr const char *kInstanceKeySuffix = "-43f317e6-0eb9-97ae";
constexpr const wchar_t *kProgramSettingsPath = L"res/resdb/settings.xml";  // beside the program
constexpr const wchar_t *kSettingsFileName = L"settings.xml";               // in the application-data folder
constexpr const wchar_t *kLogFileName = L"log.txt";

constexpr unsigned int kMaxClockStep = 250;  // ms in one clock reading
constexpr double kMaxElapsed = 100;          // ms in one frame
constexpr double kTickLength = 10;           // ms of game logic per update
// At most this many ExtraUpdate calls in one step while mExtraUpdate holds.
constexpr int kMaxExtraUpdates = 3;
constexpr int kUsualRefreshRate = 60;  // Hz, for a display that does not tell its own
// Pictures whose textures an update makes ahead, when a scene asked for them over frames.
constexpr size_t kTexturesAheadBytes = size_t(1) << 20;
constexpr int kIdleFrameRate = 30;      // Hz, without input for kIdleAfter
constexpr unsigned int kIdleAfter = 2000;  // ms
// Picture bytes let go since the most held before the allocator is asked to hand its free memory back: a
// scene's worth, not a sprite's (the hand-back walks the whole heap).
constexpr size_t kFreedBeforeHandBack = size_t(8) << 20;
constexpr float kFadeOutDelay = 0.1f;  // seconds before a fade-out starts darkening
// Bounds of mSpeed, a percentage of real time that Ctrl with Page Up doubles and Ctrl with Page
// Down halves.
constexpr int kMaxSpeed = 800;
constexpr int kMinSpeed = 50;
// Wheel units per step the widgets receive; a smaller amount gives 0.
constexpr int kWheelStep = 120;
// Stream ids 0..255 are each released at shutdown.
constexpr int kMusicStreams = 256;
constexpr int kPNG = 3;  // saveBackBuffer's format
constexpr int kHighestThreadPriority = 2;  // of the normal ones

constexpr int kKeyD = KIT_VK_A + 3;
constexpr int kKeyF2 = KIT_VK_F1 + 1;
constexpr int kKeyF3 = KIT_VK_F1 + 2;
constexpr int kKeyF8 = KIT_VK_F1 + 7;
constexpr int kKeyF9 = KIT_VK_F1 + 8;
constexpr int kKeyF11 = KIT_VK_F1 + 10;

const char kDebugFontName[] = "Arial.ttf";  // in the user's fonts folder
// Used when the debug font is not in the fonts folder.
const char kFallbackDebugFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kDebugFontSize = 8;

// The own cursor, a closed hand, from row 4 down: X black, o white, . transparent. Hot spot at column 15, row 10.
constexpr int kOwnCursorSide = 32;
// The pattern's 22 rows fill rows 4 to 25 of the 32×32 picture; the rows above and below stay
// transparent.
constexpr int kOwnCursorFirstRow = 4;
constexpr int kOwnCursorHotX = 15;
constexpr int kOwnCursorHotY = 10;
const char *const kOwnCursorRows[] = {
    "...............XX...............",
    "..............XooXXX............",
    "............XXXooXooX...........",
    "...........XooXooXooXXX.........",
    "...........XooXooXooXooX........",
    "...........XooXooXooXooX........",
    "...........XooXooXooXooX........",
    "...........XooXooXooXooX........",
    ".......XX..XooXooXooXooX........",
    "......XooX.XooXooXooXooX........",
    "......XoooXXoooooooooooX........",
    ".......XoooXoooooooooooX........",
    ".......XoooooooooooooooX........",
    "........XooooooooooooooX........",
    ".........XoooooooooooooX........",
    ".........XooooooooooooX.........",
    "..........XoooooooooooX.........",
    "...........XooooooooooX.........",
    "............XooooooooX..........",
    ".............XoooooooX..........",
    ".............XoooooooX..........",
    ".............XXXXXXXXX..........",
};

// Builds two 1-bit masks of 128 bytes each, rows top to bottom and the most significant bit first.
// For pattern row 0, column 15: bit = (4 + 0) * 32 + 15 = 143, so byte 17 with mask 0x80 >> 7 =
// 0x01.
KitCursor *MakeOwnCursor() {
    // AND 1 leaves the screen as it is (transparent); XOR 1 over AND 0 is white.
    unsigned char andMask[kOwnCursorSide * kOwnCursorSide / 8];
    unsigned char xorMask[kOwnCursorSide * kOwnCursorSide / 8] = {};
    // Every pixel starts transparent: AND bit 1, XOR bit 0.
    std::fill(std::begin(andMask), std::end(andMask), 0xFF);
    for (int row = 0; row < int(std::size(kOwnCursorRows)); ++row) {
        for (int column = 0; column < kOwnCursorSide; ++column) {
            const char pixel = kOwnCursorRows[row][column];
            const int bit = (kOwnCursorFirstRow + row) * kOwnCursorSide + column;
            const unsigned char mask = (unsigned char)(0x80 >> (bit % 8));
            // X and o both become opaque; an X keeps XOR 0 and shows black.
            if (pixel != '.')
                andMask[bit / 8] &= (unsigned char)~mask;
            if (pixel == 'o')
                xorMask[bit / 8] |= mask;
        }
    }
    return KitWindow::createCursor(andMask, xorMask, kOwnCursorHotX, kOwnCursorHotY);
}

// The window's icon until the data tree carries one: a dark red disc in a golden ring.
constexpr int kIconSide = 32;

std::vector<uint32_t> MakeIconPixels() {
    std::vector<uint32_t> pixels(kIconSide * kIconSide);
    const float centre = (kIconSide - 1) / 2.0f;
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            const float distance = std::hypot(float(x) - centre, float(y) - centre);
            const uint32_t colour = distance > centre ? 0u : distance > centre - 3 ? 0xFFD4A017u : 0xFF7A1020u;
            pixels[size_t(y * kIconSide + x)] = colour;
        }
    }
    return pixels;
}

// The system cursor of each cursor index but the own one (2) and none (11, 12).
constexpr int kSystemCursorOf[] = {
    KitWindow::KIT_CURSOR_ARROW,   KitWindow::KIT_CURSOR_HAND,     -1,
    KitWindow::KIT_CURSOR_IBEAM,   KitWindow::KIT_CURSOR_NO,       KitWindow::KIT_CURSOR_SIZEALL,
    KitWindow::KIT_CURSOR_SIZENESW, KitWindow::KIT_CURSOR_SIZENS,  KitWindow::KIT_CURSOR_SIZENWSE,
    KitWindow::KIT_CURSOR_SIZEWE,  KitWindow::KIT_CURSOR_WAIT,
};
// Index 2 of kSystemCursorOf, whose entry is -1.
constexpr int kOwnCursorIndex = 2;

// The printable ASCII characters, rendered together when a TrueType face is first used at a size.
std::wstring PrintableAscii() {
    std::wstring characters;
    for (wchar_t c = 32; c <= 126; ++c)
        characters += c;
    return characters;
}

// Queues an event for the current application, ignoring empty events and calls made before any
// application exists.
bool OnWindowEvent(WindowEvent *event) {
    if (gEngineAppBase && event && event->type != KIT_EVENT_NONE)
        gEngineAppBase->PushEvent(event);
    return true;  // the window goes on with its own handling
}

bool OnWindowMessage(void *, unsigned int message, uintptr_t param1, intptr_t) {
    // Alt and a key: the window's default handling, never the game's.
    if (message == KitWindow::KIT_MSG_SYSKEYDOWN)
        return false;
    // The high word of param1 is 1 for an accelerator; its low word is the command id.
    const bool accelerator = (param1 >> 16 & 0xFFFF) == 1;
    if (message == KitWindow::KIT_MSG_COMMAND && accelerator && (param1 & 0xFFFF) == KitWindow::KIT_CMD_TOGGLE_FULLSCREEN &&
        gEngineAppBase)
        gEngineAppBase->ToggleWindowed();
    return true;
}

// "image<n>.png" gives n.
bool ScreenshotNumber(const std::string &name, int &number) {
    const std::string prefix = "image", suffix = ".png";
    // At least one character must lie between prefix and suffix, so "image.png" is refused.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits at most keep std::stoi within int, since 999999999 fits. Leading zeros are
    // accepted: "image007.png" gives 7.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return isdigit((unsigned char)c); }))
        return false;
    number = std::stoi(digits);
    return true;
}

// Fade progress 0..1 from a time and a length in seconds; a fade without length is over once it has begun.
float FadeProgress(float time, float length) {
    if (length > 0)
        return time / length;
    // During a fade-out's delay the time is still negative, so a fade without length gives -1 and
    // its level stays at the start.
    return time < 0 ? -1.0f : 1.0f;
}

// The renderer name shown by the debug info; an unknown kind gives an empty name.
const char *RendererName(int kind) {
    switch (kind) {
    case KitWindow::KIT_RENDERER_GL: return "DX9";
    case KitWindow::KIT_RENDERER_GLES: return "DX8";
    case KitWindow::KIT_RENDERER_SOFTWARE: return "OpenGL";
    default: return "";
    }
}

// Once many pictures went at once (a scene left), the allocator hands back to the system what it kept of them.
void HandBackFreedMemory() {
    static size_t heldMost = 0;  // decoded picture bytes, the most since the memory was last handed back
    const size_t held = KitGraphic::heldDecodedBytes();
    // Example: at most 40 MB were held and 30 MB are held now. Since 30 + 8 < 40, the memory is
    // handed back and 30 becomes the new mark. At 33 MB nothing happens, because 41 is not below
    // 40.
    if (held + kFreedBeforeHandBack < heldMost) {
        KitMemory::releaseFree();
        heldMost = held;
    }
    heldMost = std::max(heldMost, held);
}

}  // namespace

// Registers itself as both the application and the media services; the destructor clears each only
// if it still points here.
EngineAppBase::EngineAppBase()
    : mMakerName(kCompanyName), mProductName(kDefaultProductName), mVersion(kDefaultProductVersion) {
    gEngineAppBase = this;
    gMediaServices = this;
}

// The drawing objects go first, then the managers, the widgets, the loading thread and the
// settings.
EngineAppBase::~EngineAppBase() {
    mGraphics.reset();
    mOverlayGraphics.reset();
    mScreenImage.reset();
    mDebugFont.reset();
    mDebugGraphics.reset();
    // Shutdown has released these, unless the program ended before its main loop.
    ReleaseManagers();
    mWidgetManager.reset();
    mLoadingThread.reset();
    mDefaults.reset();
    mSettings.reset();
    // Last: every picture above is a texture of its renderer.
    ReleaseWindow();
    // The system cursors are made lazily by SystemCursor and the own cursor by Init; all of them
    // go after the window.
    for (KitCursor *cursor : mSystemCursors)
        KitWindow::destroyCursor(cursor);
    KitWindow::destroyCursor(mOwnCursor);
    if (gEngineAppBase == this)
        gEngineAppBase = nullptr;
    if (gMediaServices == this)
        gMediaServices = nullptr;
}

// Input events are copied into mEvents for ProcessEvents. Focus changes are handled at once, and a
// touch gesture only in phases 1 and 3; every other event is dropped.
void EngineAppBase::PushEvent(WindowEvent *event) {
    if (!event)
        return;
    switch (event->type) {
    case KIT_EVENT_MOUSEMOVE:
    case KIT_EVENT_MOUSEUP:
    case KIT_EVENT_MOUSEDOWN:
    case KIT_EVENT_KEYDOWN:
    case KIT_EVENT_KEYUP:
    case KIT_EVENT_DBLCLICK:
    case KIT_EVENT_WHEEL:
    case KIT_EVENT_CONTEXTMENU:
    case KIT_EVENT_CHAR:
    case KIT_EVENT_TOUCH_BEGIN:
    case KIT_EVENT_TOUCH_MOVE:
    case KIT_EVENT_TOUCH_END:
        mEvents.push_back(*event);
        break;
    case KIT_EVENT_ACTIVATED:
        // Full screen may have lost what was drawn.
        if (!mWindowed && mWidgetManager)
            mWidgetManager->MarkAllDirty();
        AppGotFocus();
        break;
    case KIT_EVENT_DEACTIVATED:
        AppLostFocus();
        break;
    case KIT_EVENT_TOUCH_GESTURE:
        if (event->touchPhase == 1 || event->touchPhase == 3)
            OnTouchEvent(event);
        break;
    default:
        break;
    }
}

// Returns false without a window when the data folder is unusable or another instance holds the
// lock. Settings are read before the render device opens, so their windowed mode applies when the
// window opens, and their buffered render applies once it is open.
bool EngineAppBase::Init() {
    if (!CheckDataFolder() || !IsSingleInstance())
        return false;
    // The data tree lies beside the program.
    std::error_code error;
    // Relative paths, such as the program's settings file, resolve from the program's folder. A
    // failure is only logged.
    std::filesystem::current_path(KitMiscTools::getProgramFolder(), error);
    if (error)
        KitLog::write("Vesk:EngineAppBase::Init :Warning: cannot work in the program's folder \"%s\": %s",
                    KitMiscTools::getProgramFolder().c_str(), error.message().c_str());
    // This is the only instance: a temporary file in its folder is what an interrupted write left.
    KitMiscTools::removeTemporaryFiles(NarrowString(GetAppDataFolder()));
    PreInit();
    OpenLog();
    ReadSettings();
    InitSettings();

    if (!OpenRenderDevice()) {
        KitLog::write("Vesk:EngineAppBase::Init :Error: Creating Render Device!");
        Quit();
        return false;
    }
    mWindow->setAlphaTest(1, mWindowOption);
    SetWindowIcon();
    // Shows the arrow, the system cursor of index 0.
    SetCursor(0);
    mOwnCursor = MakeOwnCursor();
    mWindow->setMaxFrameRate(GetWaitForVSync() ? 0 : -1);
    mWindow->setEventCallback(&OnWindowEvent);
    mWindow->setMessageHook(&OnWindowMessage);
    // Without a screen target the game draws straight to the window.
    if (mBufferedRender && !MakeScreenTarget())
        mBufferedRender = false;

    // The volumes are applied only after both sound managers exist: SetGlobalMusicVolume and
    // SetGlobalSoundVolume store a volume but apply nothing without them.
    mResourceManager = new ResourceManager;
    mImageCache = new ImageCache;
    mFontCache = new FontCache;
    mMusicManager = new MusicManager;
    mSoundManager = new SoundManager;
    mGraphics = std::make_unique<Graphics>(mBufferedRender ? mScreenImage.get() : nullptr);
    mOverlayGraphics = std::make_unique<Graphics>();
    mWidgetManager = std::make_unique<WidgetManager>(this);
    SetGlobalMusicVolume(mMusicVolume, false);
    SetGlobalSoundVolume(mSfxVolume, false);
    const Rect screen(0, 0, mWindow->getWidth(), mWindow->getHeight());
    // The widgets' viewports take the window's size as opened.
    mWidgetManager->SetViewport(screen, screen);
    KitTextFace::setEncoding(kEncodingUtf16);
    KitTrueText::setAntiAliasing(true);
    KitTrueText::setCharacterSet(PrintableAscii());
    PostInit();
    return true;
}

// Steps until Quit sets mQuitting or the window asks to close, then shuts down once.
void EngineAppBase::Start() {
    PreStart();
    while (!mQuitting && !mWindow->isQuitRequested())
        UpdateAppStep();
    Shutdown();
}

void EngineAppBase::PreStart() {
    if (mQuitting)
        return;
    // From here on a crash is written to the log.
    CrashHandler::Install(&CrashHandler::LogReport);
    if (mStartLoadingThread)
        StartLoadingThread();
    mRunning = true;
    // A zero previous clock makes the first step measure no time.
    mPreviousClock = 0;
    mAccumulator = 0;
}

// Each step waits as FrameWait asks, then runs events, fixed updates, one frame update, drawing
// and presenting. Deferred deletions and cache purges come only after the nesting count is back
// down.
void EngineAppBase::UpdateAppStep() {
    double now = GetTime();
    if (mPreviousClock != 0) {
        // At normal speed a stall counts at most 100 ms, so one step runs at most 10 updates.
        mElapsed = std::min(now - mPreviousClock, kMaxElapsed);
        const unsigned int wait = FrameWait();
        if (wait > 0) {
            Rest(wait);
            // The rest counts as elapsed time, so the logic keeps pace with the real clock.
            const double waited = double(GetTime()) - now;
            mElapsed += waited;
            now += waited;
        }
        // mSpeed is a percentage: at 200 a 16 ms frame counts as 32 ms.
        if (mSpeed != 100)
            mElapsed = mElapsed * mSpeed / 100;
        mAccumulator += mElapsed;
    }
    mPreviousClock = now;
    if (mQuitRequest || KitMiscTools::isQuitSignalled())
        Quit();

    // While this count is above zero DeleteDeferred does nothing, so no widget is deleted in the
    // middle of its own events, updates or drawing.
    ++mNestingCount;
    mWindow->processEvents();
    ProcessEvents();
    int mouseX = 0, mouseY = 0;
    KitWindow::getMousePosition(mouseX, mouseY);
    // While the mouse stays outside the window, the widgets are told at every step that it left.
    if (mWidgetManager &&
        (mouseX < 0 || mouseX >= mWindow->getWidth() || mouseY < 0 || mouseY >= mWindow->getHeight()))
        mWidgetManager->MouseLeftWindow();
    // Fixed steps: with 25 ms accumulated two updates run and 5 ms carry over. Exactly 10 ms waits
    // for the next step, because the test is strict.
    while (mAccumulator > kTickLength) {
        mAccumulator -= kTickLength;
        Update();
    }
    // One tick per 10 ms, so a 16 ms frame gives 1.6 ticks.
    UpdateFrame(float(mElapsed * 0.1));
    for (int i = 0; i < kMaxExtraUpdates && mExtraUpdate; ++i)
        ExtraUpdate();
    Draw(mGraphics.get());
    DrawOver(mGraphics.get());
    Present();
    --mNestingCount;
    // Runs after the decrement, so the outermost step performs the deletions.
    DeleteDeferred();
    if (mFontCache)
        mFontCache->Purge(false);
    if (mImageCache)
        mImageCache->Purge(false);
    HandBackFreedMemory();
}

// Ends the loading thread before the managers it may load into are released. Deferred widgets are
// deleted again after PreShutdown, settings are written before they go, and the window goes last.
void EngineAppBase::Shutdown() {
    DeleteDeferred();
    mRunning = false;
    WaitForLoadingThread();
    KitLog::write("Seconds       = %g\r\n", GetTime() / 1000.0);
    PreShutdown();
    DeleteDeferred();
    ReleaseManagers();
    WriteSettings();
    mDefaults.reset();
    mSettings.reset();
    ReleaseWindow();
}

void EngineAppBase::OpenLog() {
    if (!mLoggingEnabled)
        return;
    // An empty mLogFolder means the application-data folder.
    const std::wstring folder = mLogFolder.empty() ? GetAppDataFolder() : mLogFolder;
    KitLog::open(NarrowString(folder + kLogFileName), NarrowString(mProductName), NarrowString(mVersion));
}

void EngineAppBase::AppGotFocus() {
    if (mWidgetManager) {
        mWidgetManager->SetAppHasFocus(true);
        // A copy, so a child's handler may change the widget list while this loop runs.
        const Widget::WidgetList children = mWidgetManager->GetWidgets();
        for (Widget *child : children)
            child->AppGotFocus();
    }
    KitSound::resumeAll();
    mAppInactive = false;
}

void EngineAppBase::AppLostFocus() {
    if (mWidgetManager) {
        mWidgetManager->SetAppHasFocus(false);
        // A copy, for the same reason as in AppGotFocus.
        const Widget::WidgetList children = mWidgetManager->GetWidgets();
        for (Widget *child : children)
            child->AppLostFocus();
    }
    mAppInactive = true;
    KitSound::suspendAll();
    // Saves the settings each time focus is lost.
    WriteSettings();
}

void EngineAppBase::Update() {
    // mLoadingDone is set by the loading thread and handled here on the main thread, once per
    // thread run.
    if (mLoadingDone && !mLoadingHandled) {
        mLoadingHandled = true;
        mLoadingStarted = false;
        LoadingThreadCompleted();
        mLoadingRunning = false;
        // The thread object goes only after LoadingThreadCompleted has run.
        mLoadingThread.reset();
    }
    // Sound resumes at every update while the window has focus.
    if (HasFocus())
        KitSound::resumeAll();
    if (mSoundManager)
        mSoundManager->Update();
    if (mMusicManager)
        mMusicManager->Update();
    // Before the widgets: a scene made in this update starts its textures at the next one, not in its own frame.
    if (mResourceManager)
        mResourceManager->PrepareSomeTextures(kTexturesAheadBytes);
    if (mWidgetManager)
        mWidgetManager->Update();
    mUpdateMeter.Count(GetTime());
}

void EngineAppBase::UpdateFrame(float ticks) {
    ScreenFadeStep(ticks);
    if (mWidgetManager)
        mWidgetManager->UpdateFrame(ticks);
    mUpdateFrameMeter.Count(GetTime());
}

void EngineAppBase::ScreenFadeStep(float ticks) {
    // The step is in seconds: a 16 ms frame gives 1.6 ticks and adds 0.016 s. The level comes from
    // the time before the step, so a fade's first frame sets its start level.
    const float step = ticks * 0.01f;
    bool ended = false;
    if (mFadeIn) {
        const float progress = FadeProgress(mFadeInTime, mFadeInLength);
        ended = progress >= 1;
        // The fade-in level falls from 1 to 0: at 0.25 s of a 0.5 s fade it is 0.5.
        SetFadeLevel(progress < 0 ? 1 : ended ? 0 : 1 - progress);
        mFadeIn = !ended;
        mFadeInTime += step;
        // The end hooks run once, in the step that reaches the end.
        if (ended) {
            OnScreenFadeInEnd();
            if (mFadeListener)
                mFadeListener->OnScreenFadeInEnd();
        }
    } else if (mFadeOut) {
        const float progress = FadeProgress(mFadeOutTime, mFadeOutLength);
        ended = progress >= 1;
        // The fade-out level rises from 0 to 1 and stays 0 through the delay.
        SetFadeLevel(progress < 0 ? 0 : ended ? 1 : progress);
        mFadeOut = !ended;
        mFadeOutTime += step;
        if (ended) {
            OnScreenFadeOutEnd();
            if (mFadeListener)
                mFadeListener->OnScreenFadeOutEnd();
        }
    }
}

// Returns after PrepareDraw while quitting or without widgets. The dirty meter counts only frames
// in which DrawScreen reports drawing.
void EngineAppBase::Draw(Graphics *g) {
    if (mWindow)
        mWindow->setWorldView(0, 0, 0, 1, false);
    g->PrepareDraw();
    if (mQuitting || !mWidgetManager)
        return;
    if (mWidgetManager->DrawScreen(g))
        mDirtyMeter.Count(GetTime());
}

// Works only while mShowPerf is on. True means the key is used up and the widgets do not see it.
bool EngineAppBase::KeyDownHook(int key) {
    if (!mShowPerf)
        return false;
    MakeDebugTools();
    switch (key) {
    case KIT_VK_F1:
        // 0 is off, 1 shows the info at the bottom and 2 at the top.
        mDebugInfoMode = (mDebugInfoMode + 1) % 3;
        return true;
    case kKeyF2:
        if (!mProfiler)
            mProfiler = std::make_unique<Profiler>([this] { return GetTime(); });
        if (!mProfiler->IsRunning()) {
            mProfiler->Start();
        } else {
            mProfiler->Stop();
            ShowMessage(L"Perf Results", WidenString(mProfiler->GetReport()));
        }
        return true;
    case kKeyF3:
        ToggleMeterOverlay();
        return true;
    case kKeyF8:
        CreateRenderTarget();
        return true;
    case kKeyF9:
        ReleaseRenderTarget();
        return true;
    case kKeyF11:
        TakeScreenshot();
        // False, so F11 also reaches the widgets.
        return false;
    case KIT_VK_PRIOR:
    case KIT_VK_NEXT:
        if (CtrlHeld()) {
            // Ctrl with Page Up doubles the speed up to 800 (100, 200, 400, 800); Ctrl with Page
            // Down halves it down to 50.
            mSpeed = key == KIT_VK_PRIOR ? std::min(mSpeed * 2, kMaxSpeed) : std::max(mSpeed / 2, kMinSpeed);
            return true;
        }
        // Without Ctrl, Page Up and Page Down take a screenshot and still reach the widgets.
        TakeScreenshot();
        return false;
    default:
        return false;
    }
}

void EngineAppBase::ScreenFadeIn(float seconds, ScreenFadeListener *listener) {
    // A running fade-out ends at once, and its end hooks go to the listener it had before the new
    // one takes over.
    if (mFadeOut) {
        mFadeOut = false;
        OnScreenFadeOutEnd();
        if (mFadeListener)
            mFadeListener->OnScreenFadeOutEnd();
    }
    mFadeInTime = 0;
    mFadeIn = true;
    mFadeListener = listener;
    mFadeInLength = seconds;
}

void EngineAppBase::ScreenFadeOut(float seconds, ScreenFadeListener *listener) {
    // A running fade-in ends the same way, with its end hooks going to its own listener.
    if (mFadeIn) {
        mFadeIn = false;
        OnScreenFadeInEnd();
        if (mFadeListener)
            mFadeListener->OnScreenFadeInEnd();
    }
    // Starts before zero: for the first 0.1 s FadeProgress is negative and the level stays 0.
    mFadeOutTime = -kFadeOutDelay;
    mFadeOut = true;
    mFadeListener = listener;
    mFadeOutLength = seconds;
}

void EngineAppBase::SetFolderName(const std::string &name) { SetGlobalFolderName(WidenString(name)); }

void EngineAppBase::SetFolderName(const std::wstring &name) { SetGlobalFolderName(name); }

void EngineAppBase::SetProductName(const std::string &name) { SetProductName(WidenString(name)); }

void EngineAppBase::SetProductName(const std::wstring &name) {
    // The folder name follows the product name only while no folder name is set.
    mProductName = name;
    if (GetGlobalFolderName().empty())
        SetGlobalFolderName(name);
}

std::wstring EngineAppBase::GetFolderName() const { return GetGlobalFolderName(); }

void EngineAppBase::SetScreenSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

bool EngineAppBase::HasFocus() const { return !mWindow || mWindow->isActive(); }

unsigned int EngineAppBase::GetTime() {
    const unsigned int now = KitMiscTools::getMilliseconds();
    // The first call only takes the raw reading, and the clock keeps its current value.
    if (!mClockStarted) {
        mClockStarted = true;
        mLastRawTime = now;
        return mClockTime;
    }
    // Unsigned subtraction read as int: a reading that wrapped gives a small positive step, and
    // one that went back gives a negative step.
    const int step = int(now - mLastRawTime);
    // A jump of more than 250 ms counts as 250 ms.
    if (step > int(kMaxClockStep)) {
        mClockTime += kMaxClockStep;
    } else if (step > 0) {
        // A running mean of the positive steps. Past 5000 steps the count drops to 1000, so new
        // steps weigh more again.
        mAverageStep = (mAverageStep * mStepCount + unsigned(step)) / (mStepCount + 1);
        if (++mStepCount > 5000)
            mStepCount = 1000;
        mClockTime += unsigned(step);
    } else if (step < 0) {
        // The raw timer went back: carry on at the usual pace.
        mClockTime += std::min(mAverageStep, kMaxClockStep);
    }
    mLastRawTime = now;
    return mClockTime;
}

void EngineAppBase::AddDeferredDelete(Widget *widget) {
    // A widget queued twice is deleted once.
    if (std::find(mDeferredDeletes.begin(), mDeferredDeletes.end(), widget) == mDeferredDeletes.end())
        mDeferredDeletes.push_back(widget);
}

void EngineAppBase::StartLoadingThread() {
    // Does nothing while a thread runs. Otherwise the flags are reset before the new thread could
    // set mLoadingDone.
    if (mLoadingRunning)
        return;
    mLoadingDone = false;
    mLoadingHandled = false;
    mLoadingStarted = true;
    mLoadingRunning = true;
    mLoadingThread.reset();
    mLoadingThread = std::make_unique<KitSysThread>(&EngineAppBase::RunLoadingThread, this);
    mLoadingThread->setPriority(kHighestThreadPriority);
}

// Gives 1 once the completion is handled. For example, 3 of 4 steps give 0.75, clamped to 1.
// Without a running thread or without a total it gives 0.
float EngineAppBase::GetLoadingProgress() const {
    if (mLoadingHandled)
        return 1;
    if (!mLoadingRunning || mLoadingTotal == 0)
        return 0;
    return std::min(1.0f, float(mLoadingDoneSteps) / float(mLoadingTotal));
}

void EngineAppBase::CopyToClipboard(const std::wstring &text) { Vesk::CopyToClipboard(text); }

std::wstring EngineAppBase::GetClipboardText() { return Vesk::GetClipboardText(); }

void EngineAppBase::TakeScreenshot() {
    const std::string folder = NarrowString(GetDesktopFolder() + GetFolderName() + L"_screenshots");
    // Numbers continue after the highest one found: with image0.png and image4.png the next is
    // image5.png. A gap is never filled, and other names are ignored.
    int next = 0;
    std::vector<std::string> files, folders;
    if (KitMiscTools::listFolder(folder, files, folders)) {
        for (const std::string &file : files) {
            int number = 0;
            if (ScreenshotNumber(file, number))
                next = std::max(next, number + 1);
        }
    }
    KitMiscTools::createFolder(NarrowString(GetAppDataFolder() + L"/_screenshots"));
    KitMiscTools::createFolder(folder);
    // The frame is read back before it is presented: now, amid its events, nothing is drawn yet.
    mPendingScreenshot = FormatString("%s/image%d.png", folder.c_str(), next);
}

void EngineAppBase::SetWindowed(bool windowed) {
    // mWindowed changes only when the window's switch succeeds.
    if (windowed == mWindowed || !mWindow)
        return;
    if (mWindow->toggleFullScreen(!windowed))
        mWindowed = windowed;
}

void EngineAppBase::ToggleWindowed() {
    // Ignored when the window was forced to full screen because it did not fit the desktop.
    if (!mForcedFullScreen)
        SetWindowed(!mWindowed);
}

// F8: drawing goes into the screen image from now on, or nothing changes if the image cannot be
// made. An image made before is reused.
void EngineAppBase::CreateRenderTarget() {
    if (!MakeScreenTarget())
        return;
    mBufferedRender = true;
    mGraphics = std::make_unique<Graphics>(mScreenImage.get());
}

// F9: drawing goes to the window again; the screen image is kept for a later F8.
void EngineAppBase::ReleaseRenderTarget() {
    mBufferedRender = false;
    mGraphics = std::make_unique<Graphics>();
}

// Draws one whole frame into a new picture of the screen's size, and Present then lays that
// picture over each frame.
void EngineAppBase::CaptureScreen(float value) {
    mScreenCapture.reset();
    mCaptureValue = value;
    auto capture = std::make_unique<EngineImage>();
    capture->Create(mWidth, mHeight);
    KitGraphic *picture = capture->GetGraphic();
    if (!picture || !picture->createRenderTarget(mWidth, mHeight, true, true, true)) {
        // -1 marks a failed capture; no picture is kept.
        mCaptureValue = -1;
        return;
    }
    picture->clearTargetOnNextBegin();
    mScreenCapture = std::move(capture);
    Graphics g(mScreenCapture.get());
    // The whole screen, not only what changed since the last frame.
    if (mWidgetManager)
        mWidgetManager->MarkAllDirty();
    Draw(&g);
    // Sets drawing up for the usual target again after the capture's own Graphics.
    mGraphics->PrepareDraw();
}

void EngineAppBase::ApplyWindowed(bool windowed) { SetWindowed(windowed); }

void EngineAppBase::SetGlobalMusicVolume(int volume, bool restore) {
    // With `restore` the new volume is applied, but the stored value goes back, so settings and
    // later applies use the old one.
    const int previous = mMusicVolume;
    mMusicVolume = volume;
    if (mMusicManager) {
        // While not muted, an out-of-range volume is logged and not applied, yet it stays stored.
        if (!IsMuted() && (volume < 0 || volume > 100))
            KitLog::write("Vesk::MusicSoundBase::SetGlobalMusicVolume: WARNING : Invalid music volume.");
        else
            ApplyVolumes();
    }
    if (restore)
        mMusicVolume = previous;
}

void EngineAppBase::SetGlobalSoundVolume(int volume, bool /*restore*/) {
    mSfxVolume = volume;
    if (!mSoundManager)
        return;
    if (!IsMuted() && (volume < 0 || volume > 100))
        KitLog::write("Vesk::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume.");
    else
        ApplyVolumes();
}

// Mutes are counted, and each Mute takes an Unmute. Automatic ones are also counted apart, so
// WriteSettings saves only the player's.
void EngineAppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic)
        ++mAutoMuteCount;
    SetGlobalMusicVolume(mMusicVolume, false);
    SetGlobalSoundVolume(mSfxVolume, false);
}

void EngineAppBase::Unmute(bool automatic) {
    // The counts never go below zero. An automatic unmute without automatic mutes lowers only the
    // total.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic && mAutoMuteCount > 0)
            --mAutoMuteCount;
    }
    SetGlobalMusicVolume(mMusicVolume, false);
    SetGlobalSoundVolume(mSfxVolume, false);
}

// The getters leave `out` untouched and return false when there are no settings or no such key.
bool EngineAppBase::GetSettingStringVector(const std::wstring &key, std::vector<std::wstring> &out) {
    if (!mSettings || !mSettings->HasStringVector(key))
        return false;
    out = mSettings->GetStringVector(key);
    return true;
}

bool EngineAppBase::GetSettingString(const std::wstring &key, std::wstring &out) {
    if (!mSettings || !mSettings->HasString(key))
        return false;
    out = mSettings->GetString(key);
    return true;
}

bool EngineAppBase::GetSettingInt(const std::wstring &key, int &out) {
    if (!mSettings || !mSettings->HasInteger(key))
        return false;
    out = mSettings->GetInteger(key);
    return true;
}

bool EngineAppBase::GetSettingBool(const std::wstring &key, bool &out) {
    if (!mSettings || !mSettings->HasBoolean(key))
        return false;
    out = mSettings->GetBoolean(key);
    return true;
}

// The setters change the settings in memory. With `save` the file is written at once, under
// WriteSettings' rules.
bool EngineAppBase::SetSettingString(const std::wstring &key, const std::wstring &value, bool save) {
    if (!mSettings)
        return false;
    mSettings->SetString(key, value);
    if (save)
        WriteSettings();
    return true;
}

bool EngineAppBase::SetSettingInt(const std::wstring &key, int value, bool save) {
    if (!mSettings)
        return false;
    mSettings->SetInteger(key, value);
    if (save)
        WriteSettings();
    return true;
}

bool EngineAppBase::SetSettingBool(const std::wstring &key, bool value, bool save) {
    if (!mSettings)
        return false;
    mSettings->SetBoolean(key, value);
    if (save)
        WriteSettings();
    return true;
}

void EngineAppBase::InitSettings() {
    if (!mDefaults)
        mDefaults = std::make_unique<EngineProperties>();
    // The defaults come from mDefaultsPath into an object kept across calls.
    EnginePropertiesParser(mDefaults.get()).ParsePropertiesFile(mDefaultsPath);
}

void EngineAppBase::WriteSettings() {
    if (!mSettings)
        return;
    // The values go into the settings even when the file is then not written.
    mSettings->SetBoolean(L"IsWindowed", mWindowed);
    mSettings->SetInteger(L"MusicVolume", mMusicVolume);
    mSettings->SetInteger(L"SfxVolume", mSfxVolume);
    // Mutes of the program itself are not the player's choice.
    mSettings->SetBoolean(L"Muted", mMuteCount - mAutoMuteCount > 0);
    mSettings->SetBoolean(L"WaitForVSync", GetWaitForVSync());
    mSettings->SetBoolean(L"IsBuferedRender", mBufferedRender);
    const std::wstring path = GetAppDataFolder() + kSettingsFileName;
    // An unreadable file is never written over in this run.
    if (mSettingsFileState == SettingsFileState::kUnreadable)
        return;
    // A damaged file is moved aside once; later writes go straight to the path.
    if (mSettingsFileState == SettingsFileState::kDamaged) {
        const std::wstring kept = KeepDamagedFile(path);
        if (kept.empty()) {
            KitLog::write("Vesk:EngineAppBase::WriteSettings :Error: the damaged \"%s\" cannot be kept aside; it is "
                        "not written over", NarrowString(path).c_str());
            return;
        }
        KitLog::write("Vesk:EngineAppBase::WriteSettings :Warning: the damaged settings file is kept as \"%s\"",
                    NarrowString(kept).c_str());
        mSettingsFileState = SettingsFileState::kFine;
    }
    EnginePropertiesWriter(mSettings.get()).Write(path);
}

void EngineAppBase::ReadSettings() {
    if (!mSettings)
        mSettings = std::make_unique<EngineProperties>();
    // The player's own file last: its keys override the program's, one by one.
    EnginePropertiesParser(mSettings.get()).ParsePropertiesFile(kProgramSettingsPath);
    const std::wstring path = GetAppDataFolder() + kSettingsFileName;
    mSettingsFileState = SettingsFileState::kFine;
    // A file that exists but fails to parse is unreadable or damaged; a missing file counts as
    // fine.
    if (!EnginePropertiesParser(mSettings.get()).ParsePropertiesFile(path) &&
        KitMiscTools::fileExists(NarrowString(path))) {
        std::string contents;
        if (!KitResource::loadResource(NarrowString(path), contents)) {
            mSettingsFileState = SettingsFileState::kUnreadable;
            KitLog::write("Vesk:EngineAppBase::ReadSettings :Error: cannot read \"%s\"; this run keeps the defaults "
                        "and leaves the file as it is", NarrowString(path).c_str());
        } else {
            mSettingsFileState = SettingsFileState::kDamaged;
            KitLog::write("Vesk:EngineAppBase::ReadSettings :Warning: \"%s\" is damaged; it is kept aside when the "
                        "settings are next written", NarrowString(path).c_str());
        }
    }
    // Keys that neither file has keep the members' current values.
    mWindowed = mSettings->GetBoolean(L"IsWindowed", mWindowed);
    mMusicVolume = mSettings->GetInteger(L"MusicVolume", mMusicVolume);
    mSfxVolume = mSettings->GetInteger(L"SfxVolume", mSfxVolume);
    if (mSettings->HasBoolean(L"Muted"))
        mMuteCount = mSettings->GetBoolean(L"Muted") ? 1 : 0;
    mWaitForVSync = mSettings->GetBoolean(L"WaitForVSync", mWaitForVSync);
    mBufferedRender = mSettings->GetBoolean(L"IsBuferedRender", mBufferedRender);
}

void EngineAppBase::LeaveFullScreenForDialog() {
    if (mWindow)
        mWindow->leaveFullScreenForDialog();
}

void EngineAppBase::ShowMessage(const std::wstring &caption, const std::wstring &text) {
    if (!mWindow)
        return;
    // A message box is shown outside full screen, and AfterMessage runs once it is closed.
    LeaveFullScreenForDialog();
    KitMiscTools::messageBox(NarrowString(caption).c_str(), NarrowString(text).c_str());
    AfterMessage();
}

bool EngineAppBase::ToggleMeterOverlay() {
    mMeterOverlay = !mMeterOverlay;
    return mMeterOverlay;
}

void EngineAppBase::SetCursor(int index) {
    // An out-of-range index keeps the current cursor but applies it again.
    if (index >= 0 && index <= kMaxCursor)
        mCursorIndex = index;
    ApplyCursor();
}

void EngineAppBase::SetCursorImage(int index, EngineImage *image) {
    if (index < 0 || index > kMaxCursor)
        return;
    // Grows with empty slots: setting index 5 first gives six slots, five of them null.
    if (index >= int(mCursorImages.size()))
        mCursorImages.resize(size_t(index) + 1, nullptr);
    mCursorImages[size_t(index)] = image;
}

void EngineAppBase::EnableCustomCursors(bool on) {
    mCustomCursors = on;
    SetCursor(mCursorIndex);
}

// Returns false when nothing was queued; otherwise it drains the whole queue. Without a widget
// manager the events are dropped.
bool EngineAppBase::ProcessEvents(int /*unused*/) {
    if (mEvents.empty())
        return false;
    // The input time that FrameWait's idle rate is measured from.
    mLastInputTime = mClockTime;
    // With one press per drain, a button's later presses and releases in the same drain are dropped.
    bool downSeen[3] = {false, false, false};
    bool upSeen[3] = {false, false, false};
    constexpr int kClicks[3] = {1, -1, 3};  // left, right, middle
    while (!mEvents.empty()) {
        const WindowEvent event = mEvents.front();
        mEvents.pop_front();
        if (!mWidgetManager)
            continue;
        // Buttons count from the left one, in the order of kClicks.
        const int button = event.button - KIT_MB_LEFT;
        const bool knownButton = button >= 0 && button < 3;
        switch (event.type) {
        case KIT_EVENT_MOUSEMOVE:
            std::copy(std::begin(event.touch), std::end(event.touch), gTouchValues);
            mWidgetManager->MouseMove(event.mouseX, event.mouseY);
            break;
        case KIT_EVENT_MOUSEDOWN:
        case KIT_EVENT_MOUSEUP: {
            std::copy(std::begin(event.touch), std::end(event.touch), gTouchValues);
            if (!knownButton)
                break;
            const bool down = event.type == KIT_EVENT_MOUSEDOWN;
            // With mOnePressPerDrain on, two left presses in one drain reach the widgets as one.
            bool &seen = down ? downSeen[button] : upSeen[button];
            if (!seen) {
                if (down)
                    mWidgetManager->MouseDown(event.mouseX, event.mouseY, kClicks[button]);
                else
                    mWidgetManager->MouseUp(event.mouseX, event.mouseY, kClicks[button]);
            }
            // Marked after the dispatch; with mOnePressPerDrain off, every press and release gets
            // through.
            if (mOnePressPerDrain)
                seen = true;
            break;
        }
        case KIT_EVENT_DBLCLICK:
            if (event.button == KIT_MB_LEFT || event.button == KIT_MB_RIGHT)
                mWidgetManager->MouseDown(event.mouseX, event.mouseY, event.button == KIT_MB_LEFT ? 2 : -2);
            break;
        case KIT_EVENT_KEYDOWN:
            if (KeyDownHook(event.keyCode))
                break;
            // Ctrl+D switches the debug keys and never reaches the widgets.
            if (event.keyCode == kKeyD && CtrlHeld())
                mShowPerf = !mShowPerf;
            else
                mWidgetManager->KeyDown(event.keyCode);
            break;
        case KIT_EVENT_KEYUP:
            mWidgetManager->KeyUp(event.keyCode);
            break;
        case KIT_EVENT_WHEEL:
            // 120 per step: 240 gives 2, and a finer 60 gives 0.
            mWidgetManager->MouseWheel(event.wheel / kWheelStep);
            break;
        case KIT_EVENT_CHAR:
            mWidgetManager->KeyChar(wchar_t(event.character));
            break;
        default:
            break;
        }
    }
    return true;
}

void EngineAppBase::DeleteDeferred() {
    if (mNestingCount != 0)
        return;
    // A destructor may release more widgets; they go in the next round.
    while (!mDeferredDeletes.empty()) {
        // Moved out so that destructors may queue more; the clear makes sure the moved-from vector
        // is empty.
        const std::vector<Widget *> batch = std::move(mDeferredDeletes);
        mDeferredDeletes.clear();
        for (Widget *widget : batch)
            delete widget;
    }
}

void EngineAppBase::WaitForLoadingThread() {
    if (mLoadingThread)
        mLoadingThread->waitForCompletion();
}

void EngineAppBase::DrawMouseCoords() {
    if (!mMeterOverlay || !mDebugFont || !mDebugGraphics)
        return;
    std::wstring text;
    std::wstring meterLine;
    for (const RateMeter *meter : {&mDrawMeter, &mDirtyMeter, &mUpdateMeter, &mUpdateFrameMeter}) {
        // A rate of 0 shows as "-".
        const std::string rate = meter->GetRate() == 0 ? "-" : FormatString("%3d", meter->GetRate());
        meterLine = WidenString(FormatString("%s: %s Hz", NarrowString(meter->GetName()).c_str(), rate.c_str()));
        text += meterLine + L"\n";
    }
    int mouseX = 0, mouseY = 0;
    KitWindow::getMousePosition(mouseX, mouseY);
    text += WidenString(FormatString("x=%i, y=%i", mouseX, mouseY));
    // The box is sized by the last meter's line, "UpdateF FPS".
    const int width = mDebugFont->StringWidth(meterLine + L"   ");
    // Four meter lines plus the mouse line.
    const int height = mDebugFont->GetHeight() * 5;
    // The bottom-right corner of the screen.
    const Rect box(mWidth - width, mHeight - height, width, height);
    Graphics &g = *mDebugGraphics;
    g.PushState();
    g.SetFont(mDebugFont.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(box);
    g.SetColor(Color(255, 255, 255));
    g.WriteWordWrapped(box, text);
    g.PopState();
}

void EngineAppBase::DrawDebugInfo() {
    if (mDebugInfoMode == 0 || !mDebugFont || !mDebugGraphics)
        return;
    char adapter[256];
    mWindow->getAdapterName(adapter, sizeof adapter);
    int displayWidth = 0, displayHeight = 0, refreshRate = 0;
    mWindow->getDisplayMode(displayWidth, displayHeight, refreshRate);
    const time_t now = time(nullptr);
    std::string localTime = ctime(&now);
    // ctime's text ends with a newline.
    localTime.erase(localTime.find_last_not_of('\n') + 1);
    // SDL tells nothing of video memory.
    const int videoMemoryTotal = 0, videoMemoryFree = 0;
    const std::string lines[] = {
        FormatString("^FFFFFF^Game Version: %s, Current Time: %s", NarrowString(mVersion).c_str(), localTime.c_str()),
        FormatString("^FFFF00^%s %s", RendererName(mRendererKind), mWindowed ? "Windowed" : "Fullscreen"),
        FormatString("^FFFF00^BackBuffer: %dx%dx%d  DisplayMode: %dx%d @ %dHz", mWindow->getWidth(),
                     mWindow->getHeight(), mColorDepth, displayWidth, displayHeight, refreshRate),
        FormatString("^FF8000^%s", adapter),
        FormatString("^FF00FF^%s", KitMiscTools::getSystemDescription().c_str()),
        FormatString("^00FF80^Video Memory: [%d Kb] Used / [%d Kb] Availiable", videoMemoryTotal - videoMemoryFree,
                     videoMemoryTotal),
    };
    const size_t kColorCodeLength = 8;  // "^RRGGBB^"
    const int lineHeight = mDebugFont->GetHeight();
    int width = 0;
    for (const std::string &line : lines)
        width = std::max(width, mDebugFont->StringWidth(WidenString(line.substr(kColorCodeLength))));
    const int height = lineHeight * int(std::size(lines));
    // Mode 1 draws at the bottom, mode 2 at the top.
    const int top = mDebugInfoMode == 1 ? mHeight - height : 0;
    Graphics &g = *mDebugGraphics;
    g.PushState();
    g.SetFont(mDebugFont.get());
    g.SetColor(Color(0, 0, 0, 128));
    g.FillRect(0, top, width, height);
    g.SetColor(Color(255, 255, 255));
    for (size_t i = 0; i < std::size(lines); ++i)
        g.DrawStringWithColorCodes(WidenString(lines[i]), 0, top + int(i) * lineHeight);
    g.PopState();
}

void EngineAppBase::Present() {
    // Draws the screen image, the capture, a drawn cursor and the debug overlays to the window. It
    // takes any pending screenshot, then flips.
    const bool buffered = mBufferedRender && mRenderTargetMade;
    Graphics &g = *mOverlayGraphics;
    // From here on everything goes to the window.
    g.PrepareDraw();
    if (buffered)
        g.DrawImage(mScreenImage.get(), 0, 0, mWidth, mHeight);
    if (mScreenCapture) {
        g.PushState();
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 255, 255, int(mCaptureAlpha * 255)));
        g.DrawImage(mScreenCapture.get(), 0, 0, mWidth, mHeight);
        g.PopState();
    }
    // An index past the images means no image.
    EngineImage *cursorImage = mCursorIndex < int(mCursorImages.size()) ? mCursorImages[size_t(mCursorIndex)] : nullptr;
    if (mWindow->isActive() && mCursorIndex != kCursorNone && cursorImage && mCustomCursors) {
        int mouseX = 0, mouseY = 0;
        KitWindow::getMousePosition(mouseX, mouseY);
        // Centred on the mouse, one pixel up and to the left.
        g.DrawImage(cursorImage, short(mouseX - 1 - cursorImage->GetWidth() / 2),
                    short(mouseY - 1 - cursorImage->GetHeight() / 2));
    }
    DrawMouseCoords();
    DrawDebugInfo();
    if (!mPendingScreenshot.empty()) {
        // Read back before the flip, when the frame is complete.
        mWindow->saveBackBuffer(mPendingScreenshot.c_str(), kPNG, 0, 0);
        mPendingScreenshot.clear();
    }
    mWindow->flipBackBuffer(true);
    mDrawMeter.Count(GetTime());
    // Sets up drawing into the screen image again for the next frame.
    if (buffered)
        mGraphics->PrepareDraw();
}

void EngineAppBase::Rest(unsigned int ms) { KitMiscTools::sleepMilliseconds(ms); }

bool EngineAppBase::CheckDataFolder() {
    const std::string folder = NarrowString(GetAppDataFolder());
    // Needs a named, existing, writable folder. Otherwise the reason goes to stderr and to a box,
    // the exit status becomes a failure, and the program quits.
    if (!folder.empty() && KitMiscTools::folderExists(folder) && KitMiscTools::isFolderWritable(folder))
        return true;
    const std::string text = folder.empty() ? std::string("The system names no folder for the game's data.")
                                            : "The game's data folder \"" + folder + "\" cannot be created or written.";
    fprintf(stderr, "%s\n", text.c_str());
    KitMiscTools::messageBox(NarrowString(mProductName).c_str(), text.c_str());
    mExitStatus = EXIT_FAILURE;
    Quit();
    return false;
}

bool EngineAppBase::IsSingleInstance() {
    const std::string product = NarrowString(mProductName);
    // The lock lives in the application-data folder, keyed by the product name.
    if (KitMiscTools::acquireInstanceLock(NarrowString(GetAppDataFolder()), product + kInstanceKeySuffix))
        return true;
    // The running game's window cannot be brought to the front from here: say why nothing opens.
    fprintf(stderr, "%s is already running.\n", product.c_str());
    return false;
}

unsigned int EngineAppBase::FrameWait() {
    // At mFrameRate 60 the minimum is 16.67 ms, so 5 ms elapsed waits 11 ms.
    const float minimum = 1000.0f / float(mFrameRate);
    double wait = mElapsed < minimum ? double(int(minimum - mElapsed)) : 0.0;
    // A window that waits for the display sets the pace; so does work still to be done between frames.
    if ((mWindow && mWindow->pacesFrames()) || mExtraUpdate || mSpeed <= 0)
        return unsigned(wait);
    // Otherwise drawing more often than the game logic ticks, or than the display shows, only burns the
    // processor: rest until the next tick is due (the accumulator must pass 10 ms, hence the extra ms) and
    // the display is ready for a new picture.
    const double toNextTick = (kTickLength - mAccumulator) * 100 / mSpeed - mElapsed;
    // With 4 ms accumulated, speed 100 and 5 ms elapsed, (10 - 4) - 5 = 1 gives a wait of 2 ms.
    // mElapsed is taken off because it joins the accumulator only after the wait.
    wait = std::max(wait, toNextTick < 0 ? 0.0 : std::floor(toNextTick) + 1);
    // Left alone a while, the player sees no difference at a lower rate; nor does anybody headless, where no
    // display sets a rate otherwise.
    const bool idle = mClockTime - mLastInputTime > kIdleAfter;
    // Idle, the rate is 30 Hz; otherwise the display's rate, or 60 Hz if it tells none.
    int rate = idle ? kIdleFrameRate : 0;
    if (mWindow && !KitMiscTools::isHeadless() && !idle) {
        int width = 0, height = 0, refreshRate = 0;
        mWindow->getDisplayMode(width, height, refreshRate);
        rate = refreshRate > 0 ? refreshRate : kUsualRefreshRate;
    }
    if (mWindow && rate > 0)
        wait = std::max(wait, std::floor(1000.0 / rate - mElapsed));
    return unsigned(wait);
}

bool EngineAppBase::OpenRenderDevice() {
    // Renderers are tried in this order, and the first window that opens is kept.
    static const int kKinds[] = {KitWindow::KIT_RENDERER_GL, KitWindow::KIT_RENDERER_GLES,
                                 KitWindow::KIT_RENDERER_SOFTWARE};
    std::span<const int> kinds(kKinds);
    // Headless there is no OpenGL to try: the off-screen window is the software renderer's.
    if (KitMiscTools::isHeadless())
        kinds = kinds.last(1);
    for (int kind : kinds) {
        mWindow = KitWindow::createForRenderer(kind);
        mRendererKind = kind;
        // A size that does not fit the desktop forces full screen and blocks ToggleWindowed.
        if (!mWindow->windowFitsDesktop(mWidth, mHeight)) {
            mWindowed = false;
            mForcedFullScreen = true;
        }
        mWindow->setAspectCorrection(mAspectCorrection);
        if (mWindow->openWindow(mWidth, mHeight, mColorDepth, mWindowed, NarrowString(mProductName).c_str(), 0))
            return true;
        // A window that did not open is deleted before the next kind is tried.
        delete mWindow;
        mWindow = nullptr;
    }
    return false;
}

bool EngineAppBase::MakeScreenTarget() {
    // Made once; a failure leaves mScreenImage as it was.
    if (mRenderTargetMade)
        return true;
    auto image = std::make_unique<EngineImage>();
    image->Create(mWidth, mHeight);
    KitGraphic *picture = image->GetGraphic();
    if (!picture || !picture->createRenderTarget(mWidth, mHeight, true, false, true))
        return false;
    picture->clearTargetOnNextBegin();
    mScreenImage = std::move(image);
    mRenderTargetMade = true;
    return true;
}

void EngineAppBase::SetFadeLevel(float level) {
    if (mWindow)
        mWindow->setGammaValue(level);
}

void EngineAppBase::ApplyVolumes() {
    // Muted gives 0 for both; otherwise each volume is clamped to 0..100, so 120 plays as 100.
    const auto level = [this](int volume) { return IsMuted() ? 0 : std::clamp(volume, 0, 100); };
    KitSound::setGlobalVolumes(level(mMusicVolume), level(mSfxVolume));
}

void EngineAppBase::ApplyCursor() {
    if (!mWindow)
        return;
    const bool image = mCursorIndex < int(mCursorImages.size()) && mCursorImages[size_t(mCursorIndex)];
    // A cursor image is drawn by Present instead of the system cursor.
    mWindow->setWindowCursor(image && mCustomCursors ? nullptr : SystemCursor(mCursorIndex));
}

KitCursor *EngineAppBase::SystemCursor(int index) {
    // Index 2 gives the own cursor, and indices past the table (11, 12) give null, which means no
    // cursor. System cursors are made at first use and kept for the destructor.
    if (index == kOwnCursorIndex)
        return mOwnCursor;
    if (index < 0 || index >= int(std::size(kSystemCursorOf)))
        return nullptr;
    if (mSystemCursors.empty())
        mSystemCursors.assign(std::size(kSystemCursorOf), nullptr);
    KitCursor *&cursor = mSystemCursors[size_t(index)];
    if (!cursor)
        cursor = KitWindow::createSystemCursor(KitWindow::SystemCursor(kSystemCursorOf[index]));
    return cursor;
}

bool EngineAppBase::CtrlHeld() const {
    // False without a widget manager.
    return mWidgetManager && (mWidgetManager->IsKeyDown(KIT_VK_L_CONTROL) || mWidgetManager->IsKeyDown(KIT_VK_R_CONTROL));
}

void EngineAppBase::MakeDebugTools() {
    // Made at the first debug key and kept from then on.
    if (mDebugFont)
        return;
    std::wstring path = GetFontsFolder() + WidenString(kDebugFontName);
    if (!FileExists(NarrowString(path))) {
        KitLog::write("Vesk:EngineAppBase :Warning: no debug font \"%s\"; using \"%s\"", NarrowString(path).c_str(),
                    kFallbackDebugFont);
        path = WidenString(kFallbackDebugFont);
    }
    mDebugFont = std::make_unique<EngineFont>(path);
    mDebugFont->SetFaceSize(kDebugFontSize);
    mDebugGraphics = std::make_unique<Graphics>();
}

void EngineAppBase::SetWindowIcon() {
    const std::vector<uint32_t> icon = MakeIconPixels();
    mWindow->setIcon(icon.data(), kIconSide, kIconSide);
}

void EngineAppBase::ReleaseManagers() {
    // Before the caches and managers: its records hold images, fonts, samples and streams.
    delete mResourceManager;
    mResourceManager = nullptr;
    if (mFontCache) {
        mFontCache->Purge(true);
        delete mFontCache;
        mFontCache = nullptr;
    }
    if (mImageCache) {
        mImageCache->Purge(true);
        delete mImageCache;
        mImageCache = nullptr;
    }
    if (mSoundManager) {
        mSoundManager->ReleaseAllSamples();
        delete mSoundManager;
        mSoundManager = nullptr;
    }
    if (mMusicManager) {
        // Every id in 0..255 is released, whether it was used or not.
        for (int id = 0; id < kMusicStreams; ++id)
            mMusicManager->ReleaseStream(id);
        delete mMusicManager;
        mMusicManager = nullptr;
    }
}

void EngineAppBase::ReleaseWindow() {
    // The window is terminated before it is deleted.
    if (mWindow)
        mWindow->terminate();
    delete mWindow;
    mWindow = nullptr;
}

// The loading thread's entry. mLoadingDone is set last, for Update to pick up on the main thread.
void EngineAppBase::RunLoadingThread(void *app) {
    auto *self = static_cast<EngineAppBase *>(app);
    self->LoadingThreadProc();
    self->mLoadingDone = true;
}

}  // namespace Vesk
