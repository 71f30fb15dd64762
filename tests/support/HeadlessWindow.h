// A hidden window drawn by SDL's software renderer, for tests that read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/KitWindow.h"

class HeadlessWindow {
public:
    HeadlessWindow(int width, int height) : mWindow(KitWindow::createForRenderer(KitWindow::KIT_RENDERER_SOFTWARE)) {
        mOpen = mWindow->openWindow(width, height, 32, true, "test", 0);
    }

    bool isOpen() const { return mOpen; }
    KitWindow *window() { return mWindow.get(); }

    // Reads the frame drawn so far; pixel() then answers from it.
    bool read() { return mWindow->readBackBuffer(mPixels); }
    // 0xRRGGBB of the last read (the back buffer has no alpha to compare).
    uint32_t pixel(int x, int y) const { return mPixels[size_t(y) * mWindow->getWidth() + x] & 0xFFFFFFu; }

    // Every pixel of the last read against the colour `expected` gives for it.
    ::testing::AssertionResult matches(const std::function<uint32_t(int x, int y)> &expected) const {
        for (int y = 0; y < mWindow->getHeight(); ++y)
            for (int x = 0; x < mWindow->getWidth(); ++x)
                if (pixel(x, y) != expected(x, y))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                         << pixel(x, y) << ", expected " << expected(x, y);
        return ::testing::AssertionSuccess();
    }

private:
    std::unique_ptr<KitWindow> mWindow;
    bool mOpen = false;
    std::vector<uint32_t> mPixels;
};
