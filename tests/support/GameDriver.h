// Runs the real application headless on a clock the test drives: game logic ticks 10 ms at a time, so every
// run is exact and repeatable. Each driver gets fresh application-data and program folders, queues input as
// the window's events, reads the run's log and saves presented frames as PNG.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DrivenClock.h"
#include "TestFiles.h"
#include "kit/WindowEvent.h"

namespace Vesk {
class EngineAppBase;
}

class GameDriver {
public:
    using Factory = std::function<std::unique_ptr<Vesk::EngineAppBase>()>;

    // Makes the application (a plain EngineAppBase without a factory) with the video driver, the clock and the
    // folders in place, but does not start it: a test may first write files into the folders.
    explicit GameDriver(const Factory &factory = nullptr);
    // Shuts a started application down as closing its window does, then deletes it.
    ~GameDriver();
    GameDriver(const GameDriver &) = delete;
    GameDriver &operator=(const GameDriver &) = delete;

    // Init and the start of the main loop; false when Init refused.
    bool Start();
    Vesk::EngineAppBase &App() { return *mApp; }
    template <class T>
    T &App() {
        return static_cast<T &>(*mApp);
    }

    // The program's folder for this run (the data tree beside the program) and the application-data folder,
    // each ending in '/'.
    const std::string &ProgramFolder() const { return mProgramFolder.path(); }
    std::string AppDataFolder() const;

    // The raw millisecond clock the application reads.
    static unsigned int Clock();
    static void SetClock(unsigned int ms);
    // Frames, the clock advancing `stepMs` before each; never less than the frame-rate floor, below which a
    // frame would wait for time that never passes. Only the last frame (none without `drawLast`) draws into the
    // window: the others run in full, but their pixel work is dropped, as nobody sees it.
    void RunFrames(int count, unsigned int stepMs = 10, bool drawLast = true);
    // While on, drawing into the window is dropped (render targets still draw); off again after RunFrames.
    void DiscardDrawing(bool on);
    // One frame, written as presented (the fade included) to a PNG file.
    bool RunFrameAndSave(const std::string &pngPath, unsigned int stepMs = 10);

    // Input, as the window hands it to the application; handled by the next frame. Positions in window pixels.
    void Send(const WindowEvent &event);
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int button = KIT_MB_LEFT);
    void MouseUp(int x, int y, int button = KIT_MB_LEFT);
    // A second press: its down event, then the double click.
    void DoubleClick(int x, int y, int button = KIT_MB_LEFT);
    void Wheel(int x, int y, int delta);  // multiples of 120, up positive
    void KeyDown(int key);
    void KeyUp(int key);
    void Char(int character);

    // The log of the run, one entry per line, with the time stamps taken off.
    std::vector<std::string> LogLines() const;

private:
    std::string ScreenshotFolder() const;

    DrivenClock mClock;  // first: in place before the application is made, and until it is gone
    TestFiles::TempDir mProgramFolder;
    TestFiles::TempDir mDesktopFolder;
    std::string mWorkingFolder;  // before the run: Init moves into the program's folder
    std::unique_ptr<Vesk::EngineAppBase> mApp;
    bool mStarted = false;
};
