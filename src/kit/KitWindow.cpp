/*
 * Runs one SDL window and its renderer for the game: it opens them at the game's logical size,
 * paces frames, presents each frame with a fade overlay, and reads the presented picture back.
 * processEvents polls SDL, and handleEvent turns each event into WindowEvents for the callback,
 * with keys and buttons mapped to Kit codes, Alt+Enter taken for full screen, and text split into
 * characters. Mouse positions are mapped between window pixels and game pixels through the
 * renderer's logical mapping, which depends on the bound render target. For that reason each such
 * step unbinds the target through KitRenderContext and binds it again afterwards. Cursors are SDL
 * cursors wrapped in KitCursor, owned by the caller until destroyCursor.
 */
#include "kit/KitWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "kit/KitImage.h"
#include "kit/KitLog.h"
#include "kit/KitMemory.h"
#include "kit/KitMiscTools.h"
#include "kit/KitRenderContext.h"
#include "kit/TextEncoding.h"
#include "kit/WindowEvent.h"

// Handed out so that callers never see SDL's type; destroyCursor frees both the SDL cursor and
// this wrapper.
struct KitCursor {
    SDL_Cursor *mCursor;
};

namespace {

// A null SDL cursor gives null rather than an empty wrapper, so callers need to test only one
// pointer.
KitCursor *wrapCursor(SDL_Cursor *cursor) { return cursor ? new KitCursor{cursor} : nullptr; }

constexpr int kCursorSide = 32;
// 32 x 32 one-bit pixels make 128 bytes per mask, and createCursor reads exactly that many from
// each mask.
constexpr int kCursorBytes = kCursorSide * kCursorSide / 8;
constexpr int kWheelStep = 120;
// 32767 / 120 = 273 notches still fit in a short after multiplying, so 300 notches are sent as 273
// * 120 = 32760.
constexpr int kMaxWheelSteps = 32767 / kWheelStep;  // the delta is 16 bits
constexpr int kFormatPNG = 3;

// Keys outside the contiguous ranges (letters, digits, F1-F12).
struct KeyMapping {
    SDL_Keycode sdl;
    int kit;
};
// kitKeyOf searches this linearly after its range checks fail; both Enter keys, and both Alt keys,
// each map to a single Kit key.
const KeyMapping kKeys[] = {
    {SDLK_LEFT, KIT_VK_LEFT},
    {SDLK_UP, KIT_VK_UP},
    {SDLK_DOWN, KIT_VK_DOWN},
    {SDLK_RIGHT, KIT_VK_RIGHT},
    {SDLK_SPACE, KIT_VK_SPACE},
    {SDLK_LSHIFT, KIT_VK_L_SHIFT},
    {SDLK_RSHIFT, KIT_VK_R_SHIFT},
    {SDLK_RETURN, KIT_VK_RETURN},
    {SDLK_KP_ENTER, KIT_VK_RETURN},
    {SDLK_LCTRL, KIT_VK_L_CONTROL},
    {SDLK_RCTRL, KIT_VK_R_CONTROL},
    {SDLK_BACKSPACE, KIT_VK_BACK},
    {SDLK_TAB, KIT_VK_TAB},
    {SDLK_ESCAPE, KIT_VK_ESCAPE},
    {SDLK_KP_0, KIT_VK_NUMPAD_FIRST},
    {SDLK_KP_1, KIT_VK_NUMPAD_FIRST + 1},
    {SDLK_KP_2, KIT_VK_NUMPAD_FIRST + 2},
    {SDLK_KP_3, KIT_VK_NUMPAD_FIRST + 3},
    {SDLK_KP_4, KIT_VK_NUMPAD_FIRST + 4},
    {SDLK_KP_5, KIT_VK_NUMPAD_FIRST + 5},
    {SDLK_KP_6, KIT_VK_NUMPAD_FIRST + 6},
    {SDLK_KP_7, KIT_VK_NUMPAD_FIRST + 7},
    {SDLK_KP_8, KIT_VK_NUMPAD_FIRST + 8},
    {SDLK_KP_9, KIT_VK_NUMPAD_FIRST + 9},
    {SDLK_KP_MULTIPLY, KIT_VK_NUMPAD_FIRST + 10},
    {SDLK_KP_PLUS, KIT_VK_NUMPAD_FIRST + 11},
    {SDLK_KP_MINUS, KIT_VK_NUMPAD_FIRST + 12},
    {SDLK_KP_PERIOD, KIT_VK_NUMPAD_FIRST + 13},
    {SDLK_KP_DIVIDE, KIT_VK_NUMPAD_LAST},
    {SDLK_LALT, KIT_VK_ALT},
    {SDLK_RALT, KIT_VK_ALT},
    {SDLK_BACKQUOTE, KIT_VK_GRAVE},
    {SDLK_END, KIT_VK_END},
    {SDLK_HOME, KIT_VK_HOME},
    {SDLK_DELETE, KIT_VK_DEL},
    {SDLK_INSERT, KIT_VK_INSERT},
    {SDLK_PRINTSCREEN, KIT_VK_SNAPSHOT},
    {SDLK_PAGEUP, KIT_VK_PRIOR},
    {SDLK_PAGEDOWN, KIT_VK_NEXT},
};

int kitKeyOf(SDL_Keycode key) {
    // SDL's letters, digits and F1-F12 are consecutive, and so are the Kit ones, so an offset maps
    // them: SDLK_c becomes KIT_VK_A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return KIT_VK_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return KIT_VK_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return KIT_VK_F1 + (key - SDLK_F1);
    for (const KeyMapping &mapping : kKeys) {
        if (mapping.sdl == key)
            return mapping.kit;
    }
    // Unknown keys are still sent, as KIT_VK_ERROR.
    return KIT_VK_ERROR;
}

int kitButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return KIT_MB_LEFT;
    case SDL_BUTTON_RIGHT: return KIT_MB_RIGHT;
    case SDL_BUTTON_MIDDLE: return KIT_MB_MIDDLE;
    // Other buttons give 0, and handleEvent drops those.
    default: return 0;
    }
}

const char *rendererDriverName(int kind) {
    switch (kind) {
    case KitWindow::KIT_RENDERER_GL: return "opengl";
    case KitWindow::KIT_RENDERER_GLES: return "opengles2";
    // Any other kind asks for SDL's software driver.
    default: return "software";
    }
}

bool initVideo() {
    // Later calls return at once, so every public method can call this first.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // Before SDL's first block, so that textures' pixels come as pictures' do (see KitGraphic::makeTexture) and
    // a software renderer's passing surfaces are reused.
    SDL_SetMemoryFunctions(KitMemory::libraryAllocate, std::calloc, KitMemory::libraryReallocate,
                           KitMemory::libraryFree);
    // The event subsystem starts along with video, because processEvents needs it. On failure
    // video stays uninitialised, so the next call tries again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        KitLog::write("KitWindow: cannot start video: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

KitWindow *KitWindow::createForRenderer(int kind) { return new KitWindow(kind); }

KitWindow::~KitWindow() { terminate(); }

bool KitWindow::windowFitsDesktop(int width, int height) {
    // When SDL cannot tell, the window is assumed to fit.
    if (!initVideo())
        return true;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return true;
    return width <= usable.w && height <= usable.h;
}

void KitWindow::getPrimaryScreenSize(int &width, int &height) {
    // Both are 0 when video cannot start or the mode is unknown.
    width = height = 0;
    SDL_DisplayMode mode;
    if (initVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    }
}

void KitWindow::keepDisplayAwake(bool on) {
    if (!initVideo())
        return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool KitWindow::openWindow(int width, int height, int /*depth*/, bool windowed, const char *title, int /*flags*/) {
    // A second open while a window is open returns false and leaves the first window as it is.
    if (mWindow || !initVideo())
        return false;
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!windowed)
        windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (mRendererKind != KIT_RENDERER_SOFTWARE)
        windowFlags |= SDL_WINDOW_OPENGL;
    // A headless run still gets a window and a renderer, only hidden.
    if (KitMiscTools::isHeadless())
        windowFlags |= SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               windowFlags);
    if (!mWindow) {
        KitLog::write("KitWindow: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return false;
    }
    int index = -1;
    const char *wanted = rendererDriverName(mRendererKind);
    // Drivers are matched by name, and the last match wins. When there is no match, index stays -1
    // and no renderer is made.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, wanted) == 0)
            index = i;
    }
    Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE;
    rendererFlags |= mRendererKind == KIT_RENDERER_SOFTWARE ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (index >= 0)
        mRenderer = SDL_CreateRenderer(mWindow, index, rendererFlags);
    // Without a renderer the window is destroyed again, so mWindow stays null and a later open can
    // try again.
    if (!mRenderer) {
        KitLog::write("KitWindow: no \"%s\" renderer: %s", wanted, index < 0 ? "not available" : SDL_GetError());
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        return false;
    }
    // The game draws at its own size; a larger window or full screen scales it, keeping its aspect.
    SDL_RenderSetLogicalSize(mRenderer, width, height);
    // Draws with alpha are blended unless something changes this.
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    mWidth = width;
    mHeight = height;
    mWindowed = windowed;
    mQuitRequested = false;
    mActive = true;
    // Applies vertical sync for the current mMaxFrameRate, which may have been set before the
    // window opened.
    applyFrameRate();
    SDL_StartTextInput();
    // terminate unbinds the renderer only while it is still the bound one.
    KitRenderContext::bind(mRenderer);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    // The first frame starts black.
    SDL_RenderClear(mRenderer);
    return true;
}

void KitWindow::terminate() {
    if (mRenderer) {
        // Another renderer may have been bound since, and it then stays bound.
        if (KitRenderContext::renderer() == mRenderer)
            KitRenderContext::unbind();
        SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        // With no renderer there is no vertical sync, so pacesFrames relies on mMaxFrameRate
        // alone.
        mVSync = false;
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    mHasIcon = false;
}

void KitWindow::setTitle(const char *title) {
    if (mWindow)
        SDL_SetWindowTitle(mWindow, title ? title : "");
}

bool KitWindow::setIcon(const uint32_t *pixels, int width, int height) {
    if (!mWindow || !pixels || width <= 0 || height <= 0)
        return false;
    // SDL copies the picture; the surface only lends it the words.
    SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) {
        KitLog::write("KitWindow: cannot make the window's icon: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
    mHasIcon = true;
    return true;
}

bool KitWindow::toggleFullScreen(bool fullScreen) {
    if (!mWindow)
        return false;
    if (SDL_SetWindowFullscreen(mWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        KitLog::write("KitWindow: cannot switch to %s: %s", fullScreen ? "full screen" : "a window", SDL_GetError());
        return false;
    }
    // mWindowed changes only on a successful switch; Alt+Enter reads it to pick the other mode.
    mWindowed = !fullScreen;
    return true;
}

void KitWindow::leaveFullScreenForDialog() {
    if (!mWindowed)
        toggleFullScreen(false);
}

void KitWindow::setMaxFrameRate(int rate) {
    mMaxFrameRate = rate;
    applyFrameRate();
}

bool KitWindow::pacesFrames() const {
    // Frames are paced either by vertical sync or by the sleep in flipBackBuffer. Headless, that
    // sleep is skipped and applyFrameRate never turns vertical sync on, so a headless run reports
    // no pacing.
    return mVSync || (mMaxFrameRate > 0 && !KitMiscTools::isHeadless());
}

void KitWindow::processEvents() {
    if (!mWindow)
        return;
    // SDL maps mouse positions to game pixels as events arrive, through the viewport of whatever is bound:
    // the window's must be.
    SDL_Texture *target = KitRenderContext::target();
    KitRenderContext::setTarget(nullptr);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    // The earlier target is bound again, so drawing goes on where it was.
    KitRenderContext::setTarget(target);
}

void KitWindow::send(WindowEvent event) {
    // Events are dropped while no callback is set.
    if (mEventCallback)
        mEventCallback(&event);
}

KitCursor *KitWindow::createSystemCursor(SystemCursor which) {
    // Indexed directly by `which`, so the entries must stay in the order of SystemCursor; the
    // range check below keeps the index inside the array.
    static const SDL_SystemCursor kSystemCursors[] = {
        SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,   SDL_SYSTEM_CURSOR_IBEAM, SDL_SYSTEM_CURSOR_NO,
        SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,
        SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_WAIT,
    };
    if (which < KIT_CURSOR_ARROW || which > KIT_CURSOR_WAIT || !initVideo())
        return nullptr;
    SDL_Cursor *cursor = SDL_CreateSystemCursor(kSystemCursors[which]);
    // A headless run often has no cursors, so the failure is logged only when there is a display.
    if (!cursor && !KitMiscTools::isHeadless())
        KitLog::write("KitWindow: no system cursor %d: %s", which, SDL_GetError());
    return wrapCursor(cursor);
}

KitCursor *KitWindow::createCursor(const unsigned char *andMask, const unsigned char *xorMask, int hotX, int hotY) {
    if (!andMask || !xorMask || !initVideo())
        return nullptr;
    // The masks' pixels: AND 1 XOR 0 transparent, AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 1 inverted.
    // SDL's (data, mask) pairs for the same are (0, 0), (1, 1), (0, 1) and (1, 0).
    Uint8 data[kCursorBytes];
    Uint8 mask[kCursorBytes];
    // For one byte with AND 0xF0 and XOR 0x0F, data is 0x00 and mask is 0x0F: the left four pixels
    // are transparent (AND 1 XOR 0) and the right four white (AND 0 XOR 1).
    for (int i = 0; i < kCursorBytes; ++i) {
        data[i] = (Uint8)~(andMask[i] ^ xorMask[i]);
        mask[i] = (Uint8)~andMask[i];
    }
    SDL_Cursor *cursor = SDL_CreateCursor(data, mask, kCursorSide, kCursorSide, hotX, hotY);
    if (!cursor && !KitMiscTools::isHeadless())
        KitLog::write("KitWindow: cannot make a cursor: %s", SDL_GetError());
    return wrapCursor(cursor);
}

void KitWindow::destroyCursor(KitCursor *cursor) {
    // A null cursor does nothing.
    if (cursor)
        SDL_FreeCursor(cursor->mCursor);
    delete cursor;
}

void KitWindow::setWindowCursor(KitCursor *cursor) {
    // A null cursor hides the pointer and keeps the last shape that was set.
    if (cursor)
        SDL_SetCursor(cursor->mCursor);
    SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
}

void KitWindow::showSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void KitWindow::getMousePosition(int &x, int &y) {
    // These are window pixels; they are turned into game pixels below.
    SDL_GetMouseState(&x, &y);
    SDL_Renderer *renderer = KitRenderContext::renderer();
    if (!renderer)
        return;
    // Headless there is no pointer to leave the window, only the position it was last put at.
    if (SDL_GetMouseFocus() != SDL_RenderGetWindow(renderer) && !KitMiscTools::isHeadless()) {
        // -1, -1 means the pointer is outside the window.
        x = y = -1;
        return;
    }
    // The mapping goes through the viewport of whatever is bound: the window's must be.
    SDL_Texture *target = KitRenderContext::target();
    KitRenderContext::setTarget(nullptr);
    float logicalX, logicalY;
    SDL_RenderWindowToLogical(renderer, x, y, &logicalX, &logicalY);
    KitRenderContext::setTarget(target);
    // Floor rather than truncation, so a position in the letter-box border to the left or above
    // comes out negative instead of 0.
    x = (int)SDL_floorf(logicalX);
    y = (int)SDL_floorf(logicalY);
}

namespace {
// The last position passed to setMousePosition. It is kept even headless, where no pointer moves,
// so getMouseWarpTarget can still report it.
bool sWarpAsked = false;
int sWarpX = 0, sWarpY = 0;
}  // namespace

void KitWindow::setMousePosition(int x, int y) {
    sWarpAsked = true;
    sWarpX = x;
    sWarpY = y;
    SDL_Renderer *renderer = KitRenderContext::renderer();
    // Headless, the pointer is not moved; only the request is recorded above.
    if (!renderer || KitMiscTools::isHeadless())
        return;
    // As in getMousePosition: the window's viewport maps game pixels to the window.
    SDL_Texture *target = KitRenderContext::target();
    KitRenderContext::setTarget(nullptr);
    int windowX = 0, windowY = 0;
    SDL_RenderLogicalToWindow(renderer, float(x), float(y), &windowX, &windowY);
    KitRenderContext::setTarget(target);
    SDL_WarpMouseInWindow(SDL_RenderGetWindow(renderer), windowX, windowY);
}

bool KitWindow::getMouseWarpTarget(int &x, int &y) {
    x = sWarpX;
    y = sWarpY;
    // True once any position has been asked for; x and y are the latest one.
    return sWarpAsked;
}

bool KitWindow::isCtrlDown() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

bool KitWindow::isKeyDown(int kitKey) {
    int count = 0;
    const Uint8 *state = SDL_GetKeyboardState(&count);
    // Every held key is checked, so any key that maps to the Kit key counts, such as either Alt
    // for KIT_VK_ALT.
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] && kitKeyOf(SDL_GetKeyFromScancode((SDL_Scancode)scancode)) == kitKey)
            return true;
    }
    return false;
}

void KitWindow::setWorldView(float translateX, float translateY, float angle, float zoom, bool clearWorldMatrix) {
    (void)clearWorldMatrix;
    // The matrix is rebuilt whole each time, so clearWorldMatrix changes nothing. The angle
    // arrives in degrees.
    const float radians = angle * 3.1415927f / 180.0f;
    const float c = SDL_cosf(radians) * zoom, s = SDL_sinf(radians) * zoom;
    // Column-major, with the zoomed rotation in the first two columns and the translation in the
    // fourth. With an angle of 90 and a zoom of 2, c is about 0 and s is 2, so the point (1, 0)
    // goes to (0, 2).
    const float m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, translateX, translateY, 0, 1};
    KitRenderContext::setWorldMatrix(m);
}

void KitWindow::setWorldMatrix(const float matrix[16]) { KitRenderContext::setWorldMatrix(matrix); }

void KitWindow::setClipRect(bool on, float x1, float y1, float x2, float y2, bool clip) {
    // Clipping is on only when both flags are; the coordinates are truncated toward zero.
    KitRenderContext::setClip(on && clip, (int)x1, (int)y1, (int)x2, (int)y2);
}

void KitWindow::flipBackBuffer(bool /*waitForVBL*/) {
    if (!mRenderer)
        return;
    // While draws are discarded, the frame is not shown, but the back buffer is still cleared
    // below.
    if (!KitRenderContext::windowDrawsDiscarded()) {
        // The fade lies over everything drawn and is added just before showing.
        presentFade();
        SDL_RenderPresent(mRenderer);
    }
    // The clear must reach the window rather than a texture, and with no clip so the whole buffer
    // is cleared; applyClip then restores the game's clip.
    KitRenderContext::setTarget(nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderClear(mRenderer);
    KitRenderContext::applyClip();
    if (mMaxFrameRate > 0) {
        // Holds the pace when vertical sync is not available.
        const unsigned int frame = 1000 / mMaxFrameRate;
        const unsigned int now = SDL_GetTicks();
        if (now - mLastFlip < frame && !KitMiscTools::isHeadless())
            SDL_Delay(frame - (now - mLastFlip));
        // Taken after the sleep, so the next frame is measured from when this one ended.
        mLastFlip = SDL_GetTicks();
    }
}

void KitWindow::setFrameDiscarded(bool on) {
    if (mRenderer)
        KitRenderContext::setWindowDrawsDiscarded(on);
}

bool KitWindow::readBackBuffer(std::vector<uint32_t> &pixels) {
    if (!mRenderer)
        return false;
    // The output size is in real pixels, which differ from mWidth x mHeight when the window is
    // scaled or high-DPI.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &outputWidth, &outputHeight) != 0) {
        KitLog::write("KitWindow: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // The rectangle is in output pixels; SDL reads only its overlap with the picture, borders stay 0.
    std::vector<uint32_t> output((size_t)outputWidth * outputHeight, 0);
    const SDL_Rect all = {0, 0, outputWidth, outputHeight};
    SDL_Texture *previous = KitRenderContext::target();
    // Reads the window's own buffer, not a bound texture.
    KitRenderContext::setTarget(nullptr);
    const int result = SDL_RenderReadPixels(mRenderer, &all, SDL_PIXELFORMAT_ARGB8888, output.data(), outputWidth * 4);
    KitRenderContext::setTarget(previous);
    if (result != 0) {
        KitLog::write("KitWindow: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // The screen is opaque, whatever alpha blending left in the back buffer.
    for (uint32_t &pixel : output)
        pixel |= 0xFF000000u;
    // Unscaled, the output is the game's picture as it is.
    if (outputWidth == mWidth && outputHeight == mHeight) {
        pixels = std::move(output);
        return true;
    }
    // Scaled output: the picture fills the width or the height and is centred, as SDL letter-boxes it.
    const float scale = std::min((float)outputWidth / mWidth, (float)outputHeight / mHeight);
    // The clamp keeps at least one pixel and never more than the output, against rounding.
    const int pictureWidth = std::clamp((int)(mWidth * scale), 1, outputWidth);
    const int pictureHeight = std::clamp((int)(mHeight * scale), 1, outputHeight);
    const int left = (outputWidth - pictureWidth) / 2, top = (outputHeight - pictureHeight) / 2;
    std::vector<uint32_t> picture((size_t)pictureWidth * pictureHeight);
    for (int row = 0; row < pictureHeight; ++row) {
        const uint32_t *from = &output[(size_t)(top + row) * outputWidth + left];
        std::copy(from, from + pictureWidth, &picture[(size_t)row * pictureWidth]);
    }
    KitImage image;
    if (!image.setPixels(picture.data(), pictureWidth, pictureHeight) || !image.scale(mWidth, mHeight))
        return false;
    // After scaling, the image holds mWidth x mHeight words.
    pixels.assign(image.getPixels(), image.getPixels() + (size_t)mWidth * mHeight);
    return true;
}

bool KitWindow::saveBackBuffer(const char *path, int format, int /*width*/, int /*height*/) {
    if (!path)
        return false;
    if (format != kFormatPNG) {
        KitLog::write("KitWindow: cannot save \"%s\": format %d is not supported", path, format);
        return false;
    }
    std::vector<uint32_t> pixels;
    KitImage image;
    const bool read = readBackBuffer(pixels);
    // The fade is drawn only at present time, so the back buffer lacks it; darken applies the same
    // fade, so the saved file matches the screen.
    if (read)
        darken(pixels);
    // A failed read also ends up at this message.
    if (!read || !image.setPixels(pixels.data(), mWidth, mHeight)) {
        KitLog::write("KitWindow: no frame to save as \"%s\"", path);
        return false;
    }
    return image.savePNG(path);
}

void KitWindow::getAdapterName(char *buffer, int size) {
    if (!buffer || size <= 0)
        return;
    SDL_RendererInfo info;
    // "none" when there is no renderer or SDL cannot describe it.
    const char *name = mRenderer && SDL_GetRendererInfo(mRenderer, &info) == 0 ? info.name : "none";
    SDL_strlcpy(buffer, name, size);
}

void KitWindow::getDisplayMode(int &width, int &height, int &refreshRate) {
    width = height = refreshRate = 0;
    if (!initVideo())
        return;
    // A window on another display reports that display; a negative index from an error falls back
    // to the first display.
    const int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return;
    width = mode.w;
    height = mode.h;
    refreshRate = mode.refresh_rate;
}

void KitWindow::applyFrameRate() {
    if (!mRenderer)
        return;
    // SDL stands in for a missing vertical sync with sleeps; a headless run must not wait for anything.
    const bool vsync = mMaxFrameRate == 0 && !KitMiscTools::isHeadless();
    // mVSync becomes true only once SDL accepts vertical sync, so pacesFrames never counts on a
    // refused one.
    mVSync = false;
    if (SDL_RenderSetVSync(mRenderer, vsync ? 1 : 0) != 0)
        KitLog::write("KitWindow: cannot turn vertical sync %s: %s", vsync ? "on" : "off", SDL_GetError());
    else
        mVSync = vsync;
}

void KitWindow::handleEvent(const SDL_Event &event) {
    WindowEvent out;
    switch (event.type) {
    case SDL_QUIT:
        // Only recorded here; the game decides when to quit.
        mQuitRequested = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
        // The argument tells KitRenderContext whether the whole device lost its content (true) or
        // only the render targets (false).
        KitRenderContext::contentLost(false);
        break;
    case SDL_RENDER_DEVICE_RESET:
        KitRenderContext::contentLost(true);
        break;
    case SDL_WINDOWEVENT:
        // Window events for any other window are ignored.
        if (event.window.windowID != SDL_GetWindowID(mWindow))
            break;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            mQuitRequested = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // mActive follows focus, and the game learns of it through ACTIVATED and DEACTIVATED.
            mActive = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            out.type = mActive ? KIT_EVENT_ACTIVATED : KIT_EVENT_DEACTIVATED;
            send(out);
        }
        break;
    case SDL_MOUSEMOTION:
        // The renderer has already mapped the position to game pixels (its logical size).
        out.type = KIT_EVENT_MOUSEMOVE;
        out.mouseX = event.motion.x;
        out.mouseY = event.motion.y;
        send(out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.button = kitButtonOf(event.button.button);
        if (!out.button)
            break;
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? KIT_EVENT_MOUSEDOWN : KIT_EVENT_MOUSEUP;
        out.mouseX = event.button.x;
        out.mouseY = event.button.y;
        send(out);
        // Only even click counts send a double click: a second click sends one, a third none, a
        // fourth another.
        if (out.type == KIT_EVENT_MOUSEDOWN && event.button.clicks >= 2 && event.button.clicks % 2 == 0) {
            out.type = KIT_EVENT_DBLCLICK;
            send(out);
        }
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel has its sign turned back, so positive means the same direction on every
        // device.
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (steps == 0)
            break;
        out.type = KIT_EVENT_WHEEL;
        out.wheel = (short)(std::clamp(steps, -kMaxWheelSteps, kMaxWheelSteps) * kWheelStep);
        // The position is read here, in game pixels, or as -1 when the pointer is outside the
        // window.
        getMousePosition(out.mouseX, out.mouseY);
        send(out);
        break;
    }
    case SDL_KEYDOWN:
        handleKeyDown(event.key);
        break;
    case SDL_KEYUP:
        out.type = KIT_EVENT_KEYUP;
        out.keyCode = kitKeyOf(event.key.keysym.sym);
        send(out);
        break;
    case SDL_TEXTINPUT:
        handleText(event.text.text);
        break;
    default:
        break;
    }
}

void KitWindow::handleKeyDown(const SDL_KeyboardEvent &key) {
    const int kitKey = kitKeyOf(key.keysym.sym);
    // Alt counts as a system key only when Ctrl is not also held.
    const bool systemKey = (key.keysym.mod & KMOD_ALT) && !(key.keysym.mod & KMOD_CTRL);
    // Auto-repeats of a held Alt+Enter are dropped, so the screen switches once per press.
    if (systemKey && kitKey == KIT_VK_RETURN) {
        // Alt+Enter is the full-screen accelerator, never a key of its own.
        if (key.repeat)
            return;
        // With a hook, the switch is left to it as a command message whose upper 16 bits are 1.
        // Without a hook, the window switches itself: windowed goes to full screen, full screen
        // goes back to windowed.
        if (mMessageHook)
            mMessageHook(mWindow, KIT_MSG_COMMAND, (1u << 16) | KIT_CMD_TOGGLE_FULLSCREEN, 0);
        else
            toggleFullScreen(mWindowed);
        return;
    }
    // A hook that returns false swallows the system key; with no hook, the key is sent as an
    // ordinary key down.
    if (systemKey && mMessageHook && !mMessageHook(mWindow, KIT_MSG_SYSKEYDOWN, (uintptr_t)kitKey, 0))
        return;
    WindowEvent out;
    out.type = KIT_EVENT_KEYDOWN;
    out.keyCode = kitKey;
    send(out);
}

void KitWindow::handleText(const char *text) {
    const size_t length = SDL_strlen(text);
    size_t position = 0;
    while (position < length) {
        // The loop depends on DecodeChar moving `position` past each character; a 0 result sends
        // nothing.
        const unsigned int character = DecodeChar(kEncodingUtf8, text, length, position);
        if (character == 0)
            continue;
        WindowEvent out;
        out.character = (int)character;
        // Characters below 256 are sent twice, first as CHAR_PRE and then as CHAR; all others are
        // sent only as CHAR.
        if (character < 256) {
            out.type = KIT_EVENT_CHAR_PRE;
            send(out);
        }
        out.type = KIT_EVENT_CHAR;
        send(out);
    }
}

// mGamma 0.5 gives 0.5 * 255 + 0.5 = 128; values outside 0..1 are clamped first.
unsigned int KitWindow::fadeAlpha() const { return (unsigned int)(std::clamp(mGamma, 0.0f, 1.0f) * 255 + 0.5f); }

void KitWindow::darken(std::vector<uint32_t> &pixels) const {
    // An alpha of 128 leaves keep at 127, so a red of 200 becomes 200 * 127 / 255 = 99.
    const unsigned int keep = 255 - fadeAlpha();
    if (keep == 255)
        return;
    for (uint32_t &pixel : pixels) {
        const uint32_t r = (pixel >> 16 & 0xFF) * keep / 255, g = (pixel >> 8 & 0xFF) * keep / 255,
                       b = (pixel & 0xFF) * keep / 255;
        // Alpha is kept as it was read.
        pixel = (pixel & 0xFF000000u) | r << 16 | g << 8 | b;
    }
}

void KitWindow::presentFade() {
    const unsigned int alpha = fadeAlpha();
    // A fade of 0 draws nothing.
    if (alpha == 0)
        return;
    // The fade covers the whole window, with no target texture and no clip; flipBackBuffer resets
    // the target and clip after presenting.
    KitRenderContext::setTarget(nullptr);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, (Uint8)alpha);
    SDL_RenderFillRect(mRenderer, nullptr);
}
