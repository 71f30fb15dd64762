// The window headless: renderer choice, SDL events turned into window events, the message hook, full
// screen, mouse and key state, the fade overlay and reading and saving the frame.
#include "kit/KitWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/KitImage.h"
#include "kit/KitRenderContext.h"
#include "kit/WindowEvent.h"
#include "support/TestFiles.h"

namespace KitWindowTests {

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// What the callback saw: the event type and the field that matters for it.
struct Seen {
    // The event type together with the one field that matters for it. Defaulted equality lets
    // whole vectors be compared in EXPECT_EQ.
    int type;
    int value;
    bool operator==(const Seen &) const = default;
};
// Lets gtest print Seen values as {type, value} when a comparison fails.
std::ostream &operator<<(std::ostream &out, const Seen &seen) {
    return out << "{" << seen.type << ", " << seen.value << "}";
}

// A plain function pointer carries no user data, so the callback records into this global.
// recordEvent stores a copy of each event it is handed.
std::vector<WindowEvent> gEvents;
bool recordEvent(WindowEvent *event) {
    gEvents.push_back(*event);
    return true;
}

std::vector<Seen> gHookCalls;  // message and param1
// What recordHook returns; SetUp sets it back to true before each test.
bool gHookAnswer = true;
bool recordHook(void *, unsigned int message, uintptr_t param1, intptr_t) {
    gHookCalls.push_back({(int)message, (int)param1});
    return gHookAnswer;
}

// Packs an opaque ARGB value, the layout in which the tests compare read-back pixels.
uint32_t argb(int r, int g, int b) { return 0xFF000000u | (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b; }

// Draws into whatever target the render context has bound; a null rect fills the whole target.
void fill(uint32_t color, const SDL_Rect *rect = nullptr) {
    SDL_Renderer *renderer = KitRenderContext::renderer();
    SDL_SetRenderDrawColor(renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
    SDL_RenderFillRect(renderer, rect);
}

class KitWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The software renderer lets the window open under SDL's dummy video driver.
        mWindow.reset(KitWindow::createForRenderer(KitWindow::KIT_RENDERER_SOFTWARE));
        ASSERT_TRUE(mWindow->openWindow(kWidth, kHeight, 32, true, "test", 0));
        mSdlWindow = static_cast<SDL_Window *>(mWindow->getWindowHandle());
        // The callback is set first, so that events() can then drain whatever opening the window
        // queued, and each test starts from an empty queue.
        mWindow->setEventCallback(recordEvent);
        events();
        // The hook globals are shared by every test, so they are reset here.
        gHookCalls.clear();
        gHookAnswer = true;
    }

    // The events handed to the callback since the last call.
    std::vector<WindowEvent> events() {
        // Only events handed over during this one processEvents call are returned.
        gEvents.clear();
        mWindow->processEvents();
        return gEvents;
    }

    void pushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        // The window ID ties the event to this window. The state matches the event type, and the
        // scancode is derived from the keycode as a real key would carry it.
        event.key.windowID = SDL_GetWindowID(mSdlWindow);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    void pushWindowEvent(Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(mSdlWindow);
        event.window.event = which;
        SDL_PushEvent(&event);
    }

    // The dummy video driver writes each presented frame to a BMP file in the working folder when asked.
    std::vector<uint32_t> presentFrame() {
        // The dummy driver writes its files into the working folder, so the folder is switched to
        // an empty temporary one for the flip and then switched back.
        TestFiles::TempDir folder;
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        // The variable is set only around this one flip, so other presents write no files.
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        mWindow->flipBackBuffer();
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
        std::filesystem::current_path(previous);
        std::vector<uint32_t> pixels;
        for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
            SDL_Surface *saved = SDL_LoadBMP(entry.path().c_str());
            // Whatever format the BMP loads in, it is converted to ARGB8888 so that pixels compare
            // as argb() values.
            SDL_Surface *frame = saved ? SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (frame) {
                for (int y = 0; y < frame->h; ++y) {
                    // Rows are stepped by pitch because a row in memory can be longer than w * 4
                    // bytes.
                    const auto *row = (const uint32_t *)((const Uint8 *)frame->pixels + y * frame->pitch);
                    pixels.insert(pixels.end(), row, row + frame->w);
                }
            }
            // SDL_FreeSurface does nothing with null, so a file that failed to load or convert is
            // still handled.
            SDL_FreeSurface(frame);
            SDL_FreeSurface(saved);
        }
        return pixels;
    }

    std::unique_ptr<KitWindow> mWindow;
    SDL_Window *mSdlWindow = nullptr;
};

TEST(KitWindowStartTest, HeadlessStartUpFallsThroughToTheSoftwareRenderer) {
    std::unique_ptr<KitWindow> opened;
    // Headless, the GL and GLES kinds fail to open and leave no window handle behind; only the
    // software kind opens.
    for (int kind : {KitWindow::KIT_RENDERER_GL, KitWindow::KIT_RENDERER_GLES, KitWindow::KIT_RENDERER_SOFTWARE}) {
        std::unique_ptr<KitWindow> window(KitWindow::createForRenderer(kind));
        if (window->openWindow(kWidth, kHeight, 32, true, "start", 0)) {
            opened = std::move(window);
            break;
        }
        EXPECT_EQ(window->getWindowHandle(), nullptr) << "kind " << kind;
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getRendererKind(), KitWindow::KIT_RENDERER_SOFTWARE);
    // The shared render context has to use the opened window's own renderer.
    EXPECT_EQ(KitRenderContext::renderer(), SDL_GetRenderer(static_cast<SDL_Window *>(opened->getWindowHandle())));
    char adapter[256];
    opened->getAdapterName(adapter, sizeof adapter);
    EXPECT_STREQ(adapter, "software");
}

TEST_F(KitWindowTest, ReportsTheDesktopsDisplayMode) {
    int width = 0, height = 0, refreshRate = -1;
    mWindow->getDisplayMode(width, height, refreshRate);
    // The desktop's own size fits exactly, and one pixel wider does not.
    EXPECT_TRUE(mWindow->windowFitsDesktop(width, height));
    EXPECT_FALSE(mWindow->windowFitsDesktop(width + 1, height));
    // A refresh rate of 0 is allowed.
    EXPECT_GE(refreshRate, 0);
}

TEST_F(KitWindowTest, SentEventsReachTheCallbackAsCopies) {
    WindowEvent event;
    event.type = KIT_EVENT_KEYDOWN;
    event.keyCode = KIT_VK_F1;
    gEvents.clear();
    // send hands the event straight to the callback, with no processEvents call.
    mWindow->send(event);
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0].type, KIT_EVENT_KEYDOWN);
    EXPECT_EQ(gEvents[0].keyCode, KIT_VK_F1);
}

TEST_F(KitWindowTest, WindowFitsDesktopComparesWithTheDesktop) {
    EXPECT_TRUE(mWindow->windowFitsDesktop(kWidth, kHeight));
    EXPECT_FALSE(mWindow->windowFitsDesktop(100000, kHeight));
    EXPECT_FALSE(mWindow->windowFitsDesktop(kWidth, 100000));
}

TEST_F(KitWindowTest, KeysMapToKitKeyCodes) {
    struct Case {
        SDL_Keycode key;
        int kitKey;
    };
    // Return and keypad Enter share 7, both Alts share 77, and CapsLock, F13 and unknown keys all
    // fall to 100.
    std::vector<Case> cases = {
        {SDLK_LEFT, 0},      {SDLK_UP, 1},         {SDLK_DOWN, 2},       {SDLK_RIGHT, 3},    {SDLK_SPACE, 4},
        {SDLK_LSHIFT, 5},    {SDLK_RSHIFT, 6},     {SDLK_RETURN, 7},     {SDLK_KP_ENTER, 7}, {SDLK_LCTRL, 8},
        {SDLK_RCTRL, 9},     {SDLK_BACKSPACE, 22}, {SDLK_TAB, 23},       {SDLK_ESCAPE, 24},  {SDLK_KP_0, 61},
        {SDLK_KP_1, 62},     {SDLK_KP_2, 63},      {SDLK_KP_3, 64},      {SDLK_KP_4, 65},    {SDLK_KP_5, 66},
        {SDLK_KP_6, 67},     {SDLK_KP_7, 68},      {SDLK_KP_8, 69},      {SDLK_KP_9, 70},
        {SDLK_KP_MULTIPLY, 71}, {SDLK_KP_PLUS, 72}, {SDLK_KP_MINUS, 73}, {SDLK_KP_PERIOD, 74},
        {SDLK_KP_DIVIDE, 75},   {SDLK_LALT, 77},    {SDLK_RALT, 77},     {SDLK_BACKQUOTE, 78}, {SDLK_END, 93},     {SDLK_HOME, 94},
        {SDLK_DELETE, 95},   {SDLK_INSERT, 96},    {SDLK_PRINTSCREEN, 97}, {SDLK_PAGEUP, 98}, {SDLK_PAGEDOWN, 99},
        {SDLK_CAPSLOCK, 100}, {SDLK_F13, 100},     {SDLK_UNKNOWN, 100},
    };
    const SDL_Keycode functionKeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                        SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    for (int i = 0; i < 12; ++i)
        cases.push_back({functionKeys[i], 10 + i});
    // SDL letter keycodes are consecutive, so SDLK_a + 2 is c, which maps to 27. Digits 0 to 9 map
    // to 51 to 60.
    for (int i = 0; i < 26; ++i)
        cases.push_back({SDLK_a + i, 25 + i});
    for (int i = 0; i < 10; ++i)
        cases.push_back({SDLK_0 + i, 51 + i});

    // Every key is queued before a single processEvents call, so the check also shows that order
    // is kept and that no key is dropped.
    for (const Case &c : cases) {
        pushKey(SDL_KEYDOWN, c.key);
        pushKey(SDL_KEYUP, c.key);
    }
    const std::vector<WindowEvent> seen = events();
    // Two events for each key, unknown keys included.
    ASSERT_EQ(seen.size(), cases.size() * 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(SDL_GetKeyName(cases[i].key));
        EXPECT_EQ((Seen{seen[2 * i].type, seen[2 * i].keyCode}), (Seen{KIT_EVENT_KEYDOWN, cases[i].kitKey}));
        EXPECT_EQ((Seen{seen[2 * i + 1].type, seen[2 * i + 1].keyCode}), (Seen{KIT_EVENT_KEYUP, cases[i].kitKey}));
    }
}

TEST_F(KitWindowTest, MouseButtonsAndDoubleClicks) {
    struct Case {
        const char *name;
        Uint32 type;
        Uint8 button;
        Uint8 clicks;
        std::vector<Seen> expected;  // type and kit button
    };
    // Type 3 is a press, 2 a release and 8 a double click. An even click count adds a double click
    // after the press, an odd count does not, and X1 produces nothing.
    const Case cases[] = {
        {"left down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, {{3, 1}}},
        {"right down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, {{3, 2}}},
        {"middle down", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, {{3, 3}}},
        {"left up", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, {{2, 1}}},
        {"right up", SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, {{2, 2}}},
        {"middle up", SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, {{2, 3}}},
        {"left second click", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, {{3, 1}, {8, 1}}},
        {"right second click", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, {{3, 2}, {8, 2}}},
        {"third click starts anew", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, {{3, 1}}},
        {"fourth click", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 4, {{3, 1}, {8, 1}}},
        {"release of a double click", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, {{2, 1}}},
        {"side button", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event event{};
        event.type = c.type;
        event.button.windowID = SDL_GetWindowID(mSdlWindow);
        event.button.button = c.button;
        event.button.clicks = c.clicks;
        // The window is the game's size here, so coordinates pass through unscaled.
        event.button.x = 10;
        event.button.y = 20;
        SDL_PushEvent(&event);
        std::vector<Seen> seen;
        for (const WindowEvent &e : events()) {
            seen.push_back({e.type, e.button});
            EXPECT_EQ(e.mouseX, 10);
            EXPECT_EQ(e.mouseY, 20);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(KitWindowTest, MousePositionsAreInGamePixelsInAScaledWindow) {
    // Doubling the window halves the coordinates: (100, 40) in the window is (50, 20) in game
    // pixels.
    SDL_SetWindowSize(mSdlWindow, kWidth * 2, kHeight * 2);
    // Lets the window take in its new size before any motion arrives.
    events();

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(mSdlWindow);
    motion.motion.x = 100;
    motion.motion.y = 40;
    SDL_PushEvent(&motion);
    const std::vector<WindowEvent> seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ((Seen{seen[0].type, seen[0].mouseX}), (Seen{KIT_EVENT_MOUSEMOVE, 50}));
    EXPECT_EQ(seen[0].mouseY, 20);

    // Also while a picture is being drawn into a render target.
    SDL_WarpMouseInWindow(mSdlWindow, 100, 40);
    SDL_Texture *target = SDL_CreateTexture(KitRenderContext::renderer(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, 16, 16);
    // The position has to come out the same whichever target is bound, and reading it must leave
    // the bound target as it was.
    for (SDL_Texture *bound : {(SDL_Texture *)nullptr, target}) {
        SCOPED_TRACE(bound ? "target bound" : "window bound");
        KitRenderContext::setTarget(bound);
        int x = 0, y = 0;
        KitWindow::getMousePosition(x, y);
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 20);
        EXPECT_EQ(KitRenderContext::target(), bound);
    }
    KitRenderContext::setTarget(nullptr);
    SDL_DestroyTexture(target);
}

TEST_F(KitWindowTest, HeadlessAPointerWarpOnlyRecordsItsTarget) {
    SDL_WarpMouseInWindow(mSdlWindow, 30, 20);
    // Headless, setMousePosition only records (12, 34), and the reported position stays where
    // SDL's warp put it.
    KitWindow::setMousePosition(12, 34);
    int x = -1, y = -1;
    ASSERT_TRUE(KitWindow::getMouseWarpTarget(x, y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    KitWindow::getMousePosition(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
}

TEST_F(KitWindowTest, TextInputBecomesCharacters) {
    struct Case {
        const char *utf8;
        std::vector<Seen> expected;  // type and character
    };
    // Type 50 carries each code point. A code point up to 0xFF also gets a type 5 event before it,
    // so é does and the euro sign does not.
    const Case cases[] = {
        {"a", {{5, 'a'}, {50, 'a'}}},
        {"\xC3\xA9", {{5, 0xE9}, {50, 0xE9}}},
        {"\xE2\x82\xAC", {{50, 0x20AC}}},
        {"\xF0\x9F\x98\x80", {{50, 0x1F600}}},
        {"x\xC5\x81", {{5, 'x'}, {50, 'x'}, {50, 0x141}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(mSdlWindow);
        // strlcpy keeps the text inside SDL's fixed buffer and ends it with a null.
        SDL_strlcpy(event.text.text, c.utf8, sizeof event.text.text);
        SDL_PushEvent(&event);
        std::vector<Seen> seen;
        for (const WindowEvent &e : events())
            seen.push_back({e.type, e.character});
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(KitWindowTest, WheelStepsAreMultiplesOf120UpPositive) {
    struct Case {
        int x, y;
        Uint32 direction;
        std::vector<Seen> expected;  // type and delta
    };
    // Each step up is +120, and a flipped wheel turns the sign. A horizontal-only scroll gives no
    // event.
    const Case cases[] = {
        {0, 1, SDL_MOUSEWHEEL_NORMAL, {{11, 120}}},
        {0, -2, SDL_MOUSEWHEEL_NORMAL, {{11, -240}}},
        {0, 1, SDL_MOUSEWHEEL_FLIPPED, {{11, -120}}},
        {1, 0, SDL_MOUSEWHEEL_NORMAL, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " direction " << c.direction);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(mSdlWindow);
        event.wheel.x = c.x;
        event.wheel.y = c.y;
        event.wheel.direction = c.direction;
        SDL_PushEvent(&event);
        std::vector<Seen> seen;
        for (const WindowEvent &e : events())
            seen.push_back({e.type, e.wheel});
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(KitWindowTest, FocusChangesAreEventsAndKeepIsActive) {
    struct Case {
        Uint8 which;
        int type;
        bool active;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, KIT_EVENT_DEACTIVATED, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, KIT_EVENT_ACTIVATED, true},
    };
    // Each focus change is one event, and isActive follows it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        pushWindowEvent(c.which);
        const std::vector<WindowEvent> seen = events();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, c.type);
        EXPECT_EQ(mWindow->isActive(), c.active);
    }
}

TEST_F(KitWindowTest, ClosingTheWindowOrQuittingRequestsQuit) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Closing gives the callback nothing; it only raises the quit request.
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(mWindow->isQuitRequested());

    mWindow->setQuitRequested(false);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    events();
    EXPECT_TRUE(mWindow->isQuitRequested());
}

TEST_F(KitWindowTest, AltKeysPassTheMessageHookFirst) {
    // The command message carries 1 in the high 16 bits of param1 and the full-screen toggle id in
    // the low 16.
    const Seen command = {KitWindow::KIT_MSG_COMMAND, (1 << 16) | KitWindow::KIT_CMD_TOGGLE_FULLSCREEN};
    struct Case {
        const char *name;
        bool hook;
        bool answer;
        SDL_Keycode key;
        Uint16 modifiers;
        std::vector<Seen> hookCalls;  // message and param1
        std::vector<Seen> keyDowns;   // type and key
        bool windowedAfter;
    };
    // With a hook, Alt+letter goes to it as a system key down with the kit key code, and the key
    // event follows only if the hook answers true. Alt together with Ctrl is passed as a plain
    // key: q is 25 + 16 = 41. Alt+Enter sends the command and leaves the window as it was. Without
    // a hook, Alt+Enter switches to full screen itself.
    const Case cases[] = {
        {"Alt+A left to the default", true, false, SDLK_a, KMOD_LALT, {{KitWindow::KIT_MSG_SYSKEYDOWN, 25}}, {}, true},
        {"Alt+A let through", true, true, SDLK_a, KMOD_RALT, {{KitWindow::KIT_MSG_SYSKEYDOWN, 25}}, {{6, 25}}, true},
        {"Alt pressed alone", true, false, SDLK_LALT, KMOD_LALT, {{KitWindow::KIT_MSG_SYSKEYDOWN, 77}}, {}, true},
        {"AltGr is no system key", true, false, SDLK_q, KMOD_LALT | KMOD_LCTRL, {}, {{6, 41}}, true},
        {"plain key", true, false, SDLK_a, KMOD_NONE, {}, {{6, 25}}, true},
        {"Alt+Enter", true, true, SDLK_RETURN, KMOD_LALT, {command}, {}, true},
        {"Alt+keypad Enter", true, false, SDLK_KP_ENTER, KMOD_RALT, {command}, {}, true},
        {"Alt+A without a hook", false, false, SDLK_a, KMOD_LALT, {}, {{6, 25}}, true},
        {"Alt+Enter without a hook", false, false, SDLK_RETURN, KMOD_LALT, {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts windowed, so windowedAfter shows only what this one key did.
        ASSERT_TRUE(mWindow->toggleFullScreen(false));
        mWindow->setMessageHook(c.hook ? recordHook : nullptr);
        gHookAnswer = c.answer;
        gHookCalls.clear();
        pushKey(SDL_KEYDOWN, c.key, c.modifiers);
        std::vector<Seen> seen;
        for (const WindowEvent &e : events())
            seen.push_back({e.type, e.keyCode});
        EXPECT_EQ(gHookCalls, c.hookCalls);
        EXPECT_EQ(seen, c.keyDowns);
        EXPECT_EQ(mWindow->isWindowed(), c.windowedAfter);
    }
}

TEST_F(KitWindowTest, FullScreenTogglesAndLeavesForDialogs) {
    ASSERT_TRUE(mWindow->toggleFullScreen(true));
    EXPECT_FALSE(mWindow->isWindowed());
    // Full screen here is the desktop-sized kind.
    EXPECT_TRUE(SDL_GetWindowFlags(mSdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP);

    mWindow->leaveFullScreenForDialog();
    EXPECT_TRUE(mWindow->isWindowed());
    // Leaving for a dialog clears every full-screen flag, not only the desktop one.
    EXPECT_FALSE(SDL_GetWindowFlags(mSdlWindow) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(KitWindowTest, HeadlessNeverWaitsForVerticalSync) {
    mWindow->setMaxFrameRate(0);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(KitRenderContext::renderer(), &info), 0);
    // The renderer's flags show that presents are not tied to the display's refresh.
    EXPECT_FALSE(info.flags & SDL_RENDERER_PRESENTVSYNC);
}

TEST_F(KitWindowTest, KeyStateQueriesUseKitKeyCodes) {
    // Headless no keyboard driver fills SDL's key state: the test writes it as one would.
    Uint8 *state = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
    struct Case {
        SDL_Scancode held;
        int kitKey;
    };
    // The kit key codes are mapped back onto scancodes: keypad Enter counts as Return and F12 as
    // KIT_VK_F1 + 11.
    const Case cases[] = {
        {SDL_SCANCODE_A, KIT_VK_A},           {SDL_SCANCODE_KP_ENTER, KIT_VK_RETURN},
        {SDL_SCANCODE_RSHIFT, KIT_VK_R_SHIFT}, {SDL_SCANCODE_F12, KIT_VK_F1 + 11},
        {SDL_SCANCODE_KP_0, KIT_VK_NUMPAD_FIRST},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.held));
        EXPECT_FALSE(KitWindow::isKeyDown(c.kitKey));
        state[c.held] = 1;
        EXPECT_TRUE(KitWindow::isKeyDown(c.kitKey));
        // B is never held, so a query that reports it held would be reading the wrong slot.
        EXPECT_FALSE(KitWindow::isKeyDown(KIT_VK_A + 1));
        // Cleared again so that later cases and tests see no held key.
        state[c.held] = 0;
    }

    // Either Ctrl key counts, and Shift does not.
    SDL_SetModState(KMOD_RCTRL);
    EXPECT_TRUE(KitWindow::isCtrlDown());
    SDL_SetModState(KMOD_LSHIFT);
    EXPECT_FALSE(KitWindow::isCtrlDown());
    SDL_SetModState(KMOD_NONE);
}

TEST_F(KitWindowTest, NoCursorHidesTheSystemCursor) {
    mWindow->setWindowCursor(nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    KitWindow::showSystemCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(KitWindowTest, FadeLevelDarkensThePresentedFrameOnly) {
    struct Case {
        float level;
        int grey;
    };
    // Level 0 leaves white at 255, 0.5 gives 127 and 1 gives black, each within 1.
    const Case cases[] = {{0.0f, 255}, {0.5f, 127}, {1.0f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        fill(argb(255, 255, 255));
        mWindow->setGammaValue(c.level);
        std::vector<uint32_t> drawn;
        ASSERT_TRUE(mWindow->readBackBuffer(drawn));
        // The back buffer keeps full white at every level; the fade is applied only when the frame
        // is presented.
        EXPECT_EQ(drawn[kWidth * kHeight / 2], argb(255, 255, 255));

        const std::vector<uint32_t> shown = presentFrame();
        ASSERT_EQ(shown.size(), (size_t)kWidth * kHeight);
        for (size_t i : {(size_t)0, shown.size() / 2, shown.size() - 1}) {
            EXPECT_NEAR((int)(shown[i] & 0xFF), c.grey, 1);
            // Red equals blue, so the fade darkens evenly and gives grey.
            EXPECT_EQ(shown[i] & 0xFF, (shown[i] >> 16) & 0xFF);
        }
    }
}

TEST_F(KitWindowTest, ReadBackBufferOfALetterBoxedOutputHasTheGameSize) {
    // 2.5 times wider but 1.25 times higher: the picture is 80 x 60 with bars left and right.
    SDL_SetWindowSize(mSdlWindow, kWidth * 5 / 2, kHeight * 5 / 4);
    events();
    // The left half of the game picture is blue and the rest red; the read-back has to come back
    // at 64 x 48, without the bars or the scaling.
    const SDL_Rect left = {0, 0, kWidth / 2, kHeight};
    fill(argb(255, 0, 0));
    fill(argb(0, 0, 255), &left);

    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mWindow->readBackBuffer(pixels));
    ASSERT_EQ(pixels.size(), (size_t)kWidth * kHeight);
    EXPECT_EQ(pixels[0], argb(0, 0, 255));
    // (10, 47) lies in the blue half on the bottom row, and (63, 0) and (63, 47) lie in the red
    // half.
    EXPECT_EQ(pixels[(kHeight - 1) * kWidth + 10], argb(0, 0, 255));
    EXPECT_EQ(pixels[kWidth - 1], argb(255, 0, 0));
    EXPECT_EQ(pixels[kHeight * kWidth - 1], argb(255, 0, 0));
}

TEST_F(KitWindowTest, SaveBackBufferWritesTheFrameAsPNG) {
    const SDL_Rect quarter = {0, 0, kWidth / 2, kHeight / 2};
    const SDL_Rect bar = {kWidth - 5, 0, 5, kHeight};
    fill(argb(10, 200, 30));
    // A green fill, an orange top-left quarter and a 5-pixel blue bar at the right edge, so any
    // flip or shift in the saved image would show.
    fill(argb(250, 120, 0), &quarter);
    fill(argb(0, 0, 255), &bar);
    std::vector<uint32_t> drawn;
    ASSERT_TRUE(mWindow->readBackBuffer(drawn));

    TestFiles::TempDir folder;
    ASSERT_TRUE(mWindow->saveBackBuffer(folder.file("shot.png").c_str(), 3, 0, 0));
    const std::string bytes = TestFiles::readFile(folder.file("shot.png"));
    KitImage saved;
    ASSERT_TRUE(saved.decode("shot.png", (const unsigned char *)bytes.data(), bytes.size()));
    ASSERT_EQ(saved.getWidth(), kWidth);
    ASSERT_EQ(saved.getHeight(), kHeight);
    // The saved file decodes to exactly the pixels read back.
    EXPECT_EQ(std::vector<uint32_t>(saved.getPixels(), saved.getPixels() + kWidth * kHeight), drawn);
    EXPECT_EQ(drawn[0], argb(250, 120, 0));
    EXPECT_EQ(drawn[kWidth - 1], argb(0, 0, 255));

    // The fade is in the saved frame as it will be presented, not in the back buffer.
    mWindow->setGammaValue(0.5f);
    ASSERT_TRUE(mWindow->saveBackBuffer(folder.file("faded.png").c_str(), 3, 0, 0));
    const std::string fadedBytes = TestFiles::readFile(folder.file("faded.png"));
    KitImage faded;
    ASSERT_TRUE(faded.decode("faded.png", (const unsigned char *)fadedBytes.data(), fadedBytes.size()));
    // 250 * 127 / 255 = 124.5 becomes 124 and 120 * 127 / 255 = 59.8 becomes 59, so the fractions
    // are dropped.
    EXPECT_EQ(faded.getPixels()[0], argb(124, 59, 0));  // 127/255 of the colour kept
    // The fade is set back to none before the failing saves below.
    mWindow->setGammaValue(0);

    // With 2 in place of 3 the save fails and leaves no file behind.
    EXPECT_FALSE(mWindow->saveBackBuffer(folder.file("shot.bmp").c_str(), 2, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(folder.file("shot.bmp")));
    // A path into a folder that does not exist fails.
    EXPECT_FALSE(mWindow->saveBackBuffer(folder.file("missing/shot.png").c_str(), 3, 0, 0));
}

}  // namespace

}  // namespace KitWindowTests
