// The screen as the kit reports it before any window opens, and keeping the display awake.
#include "kit/KitWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace KitWindowScreenTests {

TEST(KitWindowScreenTest, ThePrimaryScreenHasTheDesktopsSize) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    int width = -1, height = -1;
    KitWindow::getPrimaryScreenSize(width, height);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(width, mode.w);
    EXPECT_EQ(height, mode.h);
    EXPECT_GT(width, 0);
}

TEST(KitWindowScreenTest, KeepingTheDisplayAwakeSwitchesTheScreenSaverOff) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    KitWindow::keepDisplayAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    KitWindow::keepDisplayAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    KitWindow::keepDisplayAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

}  // namespace KitWindowScreenTests
