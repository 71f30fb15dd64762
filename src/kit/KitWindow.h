// The game's window and render device: one SDL window with an SDL renderer of the chosen kind,
// its events, cursor, full-screen switching, world matrix, clip, fade level and back buffer.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
// A cursor made by the kit; only the kit sees what it holds.
struct KitCursor;
struct SDL_KeyboardEvent;
union SDL_Event;
struct WindowEvent;

class KitWindow {
public:
    // Renderer kinds tried at start-up, in this order.
    enum { KIT_RENDERER_GL = 3, KIT_RENDERER_GLES = 0, KIT_RENDERER_SOFTWARE = 1 };

    typedef bool (*EventCallback)(WindowEvent *event);
    // Sees window messages before the window handles them; false leaves a message to the default handling.
    // KIT_MSG_SYSKEYDOWN carries the kit key code in param1 (param2 0): a key pressed with Alt and without Ctrl
    // (Ctrl+Alt is AltGr on many layouts). Alt+Enter arrives instead as KIT_MSG_COMMAND.
    typedef bool (*MessageHook)(void *windowHandle, unsigned int message, uintptr_t param1, intptr_t param2);
    enum { KIT_MSG_SYSKEYDOWN = 0x0104, KIT_MSG_COMMAND = 0x0111 };
    enum { KIT_CMD_TOGGLE_FULLSCREEN = 1024 };  // sent as KIT_MSG_COMMAND with param1 = (1 << 16) | 1024

    static KitWindow *createForRenderer(int kind);
    ~KitWindow();
    int getRendererKind() const { return mRendererKind; }

    bool windowFitsDesktop(int width, int height);
    // The primary screen's desktop size in pixels; 0 x 0 when it cannot be had.
    static void getPrimaryScreenSize(int &width, int &height);
    // While on, the screen saver and display power-saving stay off.
    static void keepDisplayAwake(bool on);
    void setAspectCorrection(bool on) { mAspectCorrection = on; }
    bool openWindow(int width, int height, int depth, bool windowed, const char *title, int flags);
    void terminate();
    void setTitle(const char *title);
    // The window's icon from `width` x `height` words 0xAARRGGBB, row by row from the top.
    bool setIcon(const uint32_t *pixels, int width, int height);
    bool hasIcon() const { return mHasIcon; }
    void setAlphaTest(int enable, int option) { (void)enable, mAlphaTestOption = option; }
    void *getWindowHandle() { return mWindow; }
    int getWidth() const { return mWidth; }    // the game's drawing size, whatever the window's real size
    int getHeight() const { return mHeight; }
    bool isWindowed() const { return mWindowed; }

    // Full screen covers the desktop at its own resolution; the picture is scaled and letter-boxed.
    bool toggleFullScreen(bool fullScreen);
    void leaveFullScreenForDialog();

    // Frame pacing: 0 waits for vertical sync, -1 does not wait, n > 0 caps at n frames per second.
    // Headless windows never wait.
    void setMaxFrameRate(int rate);
    // True when presenting a frame waits, for vertical sync or for the cap: the window then sets the pace.
    bool pacesFrames() const;
    void setEventCallback(EventCallback callback) { mEventCallback = callback; }
    void setMessageHook(MessageHook hook) { mMessageHook = hook; }
    // Pumps the window's pending events through the hook and the callback. Mouse positions are in game
    // pixels. A double click is every second click in a row: its down event is followed by KIT_EVENT_DBLCLICK.
    void processEvents();
    // Hands the event to the event callback as the window does with what it receives (test drivers). A copy:
    // the callback may change what it is handed.
    void send(WindowEvent event);
    bool isQuitRequested() const { return mQuitRequested; }
    void setQuitRequested(bool quit) { mQuitRequested = quit; }
    bool isActive() const { return mActive; }

    // Cursors: one of the system cursors, or one made from 32 x 32 AND and XOR bit masks (1 bit a pixel,
    // rows of 4 bytes, most significant bit first). Null when the system offers no cursors (headless).
    enum SystemCursor { KIT_CURSOR_ARROW, KIT_CURSOR_HAND, KIT_CURSOR_IBEAM, KIT_CURSOR_NO, KIT_CURSOR_SIZEALL,
                        KIT_CURSOR_SIZENESW, KIT_CURSOR_SIZENS, KIT_CURSOR_SIZENWSE, KIT_CURSOR_SIZEWE,
                        KIT_CURSOR_WAIT };
    static KitCursor *createSystemCursor(SystemCursor which);
    static KitCursor *createCursor(const unsigned char *andMask, const unsigned char *xorMask, int hotX, int hotY);
    static void destroyCursor(KitCursor *cursor);
    // Shows the cursor over the window; null hides it. The later of this and showSystemCursor decides.
    void setWindowCursor(KitCursor *cursor);
    static void showSystemCursor(bool show);

    // Mouse position in game pixels; (-1, -1) while the pointer is outside the window.
    static void getMousePosition(int &x, int &y);
    // Puts the system pointer at a point in game pixels. Headless there is no pointer to move: only the point
    // asked for is kept, for getMouseWarpTarget.
    static void setMousePosition(int x, int y);
    // The last point setMousePosition was given; false before any.
    static bool getMouseWarpTarget(int &x, int &y);
    static bool isCtrlDown();
    static bool isKeyDown(int kitKey);

    // 2D view and world matrix (row-vector layout, see KitRenderContext) and scissoring for what follows.
    void setWorldView(float translateX, float translateY, float angle, float zoom, bool clearWorldMatrix);
    void setWorldMatrix(const float matrix[16]);
    void setClipRect(bool on, float x1, float y1, float x2, float y2, bool clip);

    // The fade level, drawn at present as a black overlay of that opacity (0 clear, 1 black).
    void setGammaValue(float level) { mGamma = level; }
    float getGammaValue() const { return mGamma; }

    // Presents the frame and starts the next one cleared to black.
    void flipBackBuffer(bool waitForVBL = true);
    // While on, a frame's drawing into the window is dropped in the kit and flipBackBuffer presents nothing
    // (it still clears); all other work of a frame goes on, render targets draw. For drivers passing time
    // that nobody looks at.
    void setFrameDiscarded(bool on);
    // Reads the frame drawn so far (before flipBackBuffer) as 0xAARRGGBB words, getWidth() x getHeight().
    // A scaled output (full screen) is read without its borders and scaled back to the game's size.
    bool readBackBuffer(std::vector<uint32_t> &pixels);
    // Writes the frame drawn so far at the game's size, darkened by the fade level as it will be presented;
    // format 3 is PNG, the only one. The size arguments are not used.
    bool saveBackBuffer(const char *path, int format, int width, int height);

    void getAdapterName(char *buffer, int size);
    // The desktop's mode on the window's display; a refresh rate of 0 when the system does not say.
    void getDisplayMode(int &width, int &height, int &refreshRate);

private:
    KitWindow(int kind) : mRendererKind(kind) {}
    void applyFrameRate();
    void handleEvent(const SDL_Event &event);
    void handleKeyDown(const SDL_KeyboardEvent &key);
    void handleText(const char *text);
    unsigned int fadeAlpha() const;  // of the black overlay, 0..255
    // As the fade overlay will darken the pixels when presented.
    void darken(std::vector<uint32_t> &pixels) const;
    void presentFade();

    int mRendererKind;
    SDL_Window *mWindow = nullptr;
    SDL_Renderer *mRenderer = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    bool mWindowed = true;
    bool mAspectCorrection = true;
    int mAlphaTestOption = 0;
    int mMaxFrameRate = 0;
    bool mVSync = false;  // the renderer waits for vertical sync
    unsigned int mLastFlip = 0;
    EventCallback mEventCallback = nullptr;
    MessageHook mMessageHook = nullptr;
    bool mQuitRequested = false;
    bool mActive = true;
    float mGamma = 0;
    bool mHasIcon = false;
};
