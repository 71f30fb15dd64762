// Window and full screen: the mode a size that does not fit forces, switching by call and by Alt+Enter, and
// Alt with other keys kept from the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "kit/KitWindow.h"
#include "support/GameDriver.h"
#include "support/KeyRecorder.h"

namespace {

// Setting the screen size in the constructor puts it in place before Start creates the window, so
// the fit against the desktop is judged at start-up.
class SizedApp : public Vesk::EngineAppBase {
public:
    SizedApp(int width, int height) { SetScreenSize(width, height); }
};

// A key pressed in the window itself, as the system delivers it.
void PressInWindow(Vesk::EngineAppBase &app, SDL_Keycode key, Uint16 modifiers) {
    // The event carries the game window's ID so that it is delivered as input to that window; it
    // is only queued here and handled on the next frame the driver runs.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(static_cast<SDL_Window *>(app.GetWindow()->getWindowHandle()));
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

TEST(WindowModeTest, ASizeThatDoesNotFitTheDesktopForcesFullScreen) {
    struct Case {
        const char *name;
        int width;
        int height;
        bool forced;
    };
    // 1600 pixels is wider than the test's desktop, so that case starts forced to full screen.
    const Case cases[] = {{"fits", 800, 600, false}, {"wider than the desktop", 1600, 600, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver driver([&c] { return std::make_unique<SizedApp>(c.width, c.height); });
        ASSERT_TRUE(driver.Start());
        Vesk::EngineAppBase &app = driver.App();
        EXPECT_EQ(app.IsForcedFullScreen(), c.forced);
        EXPECT_EQ(app.IsWindowed(), !c.forced);
        // The first toggle always ends in full screen. The second toggle returns to windowed only
        // when the size fits; a forced window stays full screen. The window object must agree with
        // the app after each toggle.
        app.ToggleWindowed();
        EXPECT_FALSE(app.IsWindowed());
        EXPECT_EQ(app.GetWindow()->isWindowed(), app.IsWindowed());
        app.ToggleWindowed();
        EXPECT_EQ(app.IsWindowed(), !c.forced);
        EXPECT_EQ(app.GetWindow()->isWindowed(), app.IsWindowed());
    }
}

TEST(WindowModeTest, AltEnterSwitchesTheModeAndOtherAltKeysNeverReachTheGame) {
    KeyRecorder recorder;
    GameDriver driver;
    ASSERT_TRUE(driver.Start());
    Vesk::EngineAppBase &app = driver.App();
    app.GetWidgetManager()->AddInputFilter(&recorder);
    // Left Alt+Enter switches to full screen, and right Alt+Enter switches back. Alt+A is
    // swallowed, so the recorder sees only what the unmodified A produces, and nothing from the
    // Alt+Enter presses.
    PressInWindow(app, SDLK_RETURN, KMOD_LALT);
    driver.RunFrames(1);
    EXPECT_FALSE(app.IsWindowed());
    PressInWindow(app, SDLK_RETURN, KMOD_RALT);
    PressInWindow(app, SDLK_a, KMOD_LALT);
    PressInWindow(app, SDLK_a, KMOD_NONE);
    driver.RunFrames(1);
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(recorder.mKeys, "25 ");
    app.GetWidgetManager()->RemoveInputFilter(&recorder);
}

}  // namespace
