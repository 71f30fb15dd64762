/*
 * Runs the application headless under a driven clock. The constructor sets the dummy video driver,
 * headless mode, the data-home and desktop variables and the program folder, then makes the
 * application and empties its application-data folder. Start runs Init and PreStart. RunFrames
 * advances the clock and steps the application. Input helpers build WindowEvents and hand them to
 * the window. LogLines reads back log.txt, and RunFrameAndSave picks up the screenshot file the
 * application writes.
 */
#include "GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/EngineAppBase.h"
#include "core/Folders.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "kit/KitWindow.h"

namespace {

// Where the application-data folders of the process live. The application looks its folder up once per
// process, so the variable pointing here must be set before any run and never change.
const std::string &DataHome() {
    // A function-local static lives until the process ends, so every driver gets the same path.
    static const TestFiles::TempDir home;
    return home.path();
}

// A missing or unreadable folder gives an empty set, since the error is ignored.
std::set<std::string> FilesIn(const std::string &folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

WindowEvent MouseEvent(int type, int x, int y, int button = 0) {
    WindowEvent event;
    event.type = type;
    event.mouseX = x;
    event.mouseY = y;
    event.button = button;
    return event;
}

}  // namespace

GameDriver::GameDriver(const Factory &factory) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    KitMiscTools::setHeadless(true);
    // The same value for every driver, so a folder the application looked up on an earlier run
    // stays valid.
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    setenv("XDG_DESKTOP_DIR", mDesktopFolder.path().c_str(), 1);
    KitMiscTools::setProgramFolder(mProgramFolder.path());
    mWorkingFolder = std::filesystem::current_path().string();
    mApp = factory ? factory() : std::make_unique<Vesk::EngineAppBase>();

    // Each run starts with an empty folder; a folder outside the driver's home is the user's and stays as it is.
    const std::string appData = AppDataFolder();
    // rfind with position 0 tests whether appData starts with the driver's home; a folder anywhere
    // else is never emptied.
    if (appData.rfind(DataHome(), 0) != 0) {
        ADD_FAILURE() << "the application-data folder " << appData
                      << " was looked up before the first GameDriver set XDG_DATA_HOME";
        return;
    }
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(appData, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

GameDriver::~GameDriver() {
    // Shutdown only follows a successful Start; an application that never started is just deleted.
    if (mStarted)
        mApp->Shutdown();
    mApp.reset();
    KitMiscTools::setProgramFolder("");
    std::error_code ignored;
    // Init moves into the program's folder, so the next test would otherwise run from there.
    std::filesystem::current_path(mWorkingFolder, ignored);
}

bool GameDriver::Start() {
    // The same prefix check as in the constructor, so Init never runs against a folder the
    // constructor refused to empty.
    if (AppDataFolder().rfind(DataHome(), 0) != 0 || !mApp->Init())
        return false;
    mApp->PreStart();
    mStarted = true;
    return true;
}

std::string GameDriver::AppDataFolder() const { return Vesk::NarrowString(Vesk::GetAppDataFolder()); }

unsigned int GameDriver::Clock() { return DrivenClock::now(); }

void GameDriver::SetClock(unsigned int ms) { DrivenClock::set(ms); }

void GameDriver::RunFrames(int count, unsigned int stepMs, bool drawLast) {
    // Clamped to at least 1 so the division below cannot be by zero.
    const unsigned int frameRate = unsigned(std::max(mApp->GetFrameRate(), 1));
    // A ceiling of 1000 / frameRate: at 60 frames per second, (1000 + 59) / 60 = 17, so a 10 ms
    // step becomes 17 ms.
    const unsigned int floor = (1000 + frameRate - 1) / frameRate;
    for (int i = 0; i < count; ++i) {
        // With count 3, frames 0 and 1 are discarded and frame 2 draws; without drawLast, all
        // three are discarded.
        DiscardDrawing(i + 1 < count || !drawLast);
        DrivenClock::advance(std::max(stepMs, floor));
        mApp->UpdateAppStep();
    }
    // What a test draws and reads itself between frames must land.
    DiscardDrawing(false);
}

void GameDriver::DiscardDrawing(bool on) {
    if (KitWindow *window = mApp->GetWindow())
        window->setFrameDiscarded(on);
}

bool GameDriver::RunFrameAndSave(const std::string &pngPath, unsigned int stepMs) {
    // The application's own screenshot, taken as the frame is presented.
    const std::string folder = ScreenshotFolder();
    // The names present beforehand, so the screenshot is the file that is new after the frame.
    const std::set<std::string> before = FilesIn(folder);
    mApp->TakeScreenshot();
    RunFrames(1, stepMs);
    // The first new name in sorted order is copied to pngPath and removed; no new file gives
    // false.
    for (const std::string &name : FilesIn(folder)) {
        if (before.count(name))
            continue;
        std::error_code error;
        // ScreenshotFolder ends in '/', so the name appends directly.
        std::filesystem::copy_file(folder + name, pngPath, std::filesystem::copy_options::overwrite_existing, error);
        std::filesystem::remove(folder + name, error);
        return !error;
    }
    return false;
}

void GameDriver::Send(const WindowEvent &event) {
    KitWindow *window = mApp->GetWindow();
    // A missing window becomes a test failure rather than a null dereference.
    if (!window) {
        ADD_FAILURE() << "input before the application opened its window";
        return;
    }
    window->send(event);
}

void GameDriver::MouseMove(int x, int y) { Send(MouseEvent(KIT_EVENT_MOUSEMOVE, x, y)); }

void GameDriver::MouseDown(int x, int y, int button) { Send(MouseEvent(KIT_EVENT_MOUSEDOWN, x, y, button)); }

void GameDriver::MouseUp(int x, int y, int button) { Send(MouseEvent(KIT_EVENT_MOUSEUP, x, y, button)); }

void GameDriver::DoubleClick(int x, int y, int button) {
    MouseDown(x, y, button);
    Send(MouseEvent(KIT_EVENT_DBLCLICK, x, y, button));
}

void GameDriver::Wheel(int x, int y, int delta) {
    WindowEvent event = MouseEvent(KIT_EVENT_WHEEL, x, y);
    // The delta is narrowed to the event's short field.
    event.wheel = short(delta);
    Send(event);
}

void GameDriver::KeyDown(int key) {
    WindowEvent event;
    event.type = KIT_EVENT_KEYDOWN;
    event.keyCode = key;
    Send(event);
}

void GameDriver::KeyUp(int key) {
    WindowEvent event;
    event.type = KIT_EVENT_KEYUP;
    event.keyCode = key;
    Send(event);
}

void GameDriver::Char(int character) {
    WindowEvent event;
    event.character = character;
    // Characters below 256 send a CHAR_PRE event before CHAR; 'a' (97) sends two events, 0x4E2D
    // only CHAR.
    if (character < 256) {
        event.type = KIT_EVENT_CHAR_PRE;
        Send(event);
    }
    event.type = KIT_EVENT_CHAR;
    Send(event);
}

std::vector<std::string> GameDriver::LogLines() const {
    std::vector<std::string> lines;
    const std::string text = TestFiles::readFile(AppDataFolder() + "log.txt");
    const auto isStamp = [](const std::string &line) {
        // Ten characters, each '0' matching any digit and every other character matching exactly.
        static const char kShape[] = "00:00:00: ";
        if (line.size() < sizeof kShape - 1)
            return false;
        for (size_t i = 0; i + 1 < sizeof kShape; ++i) {
            if (kShape[i] == '0' ? !isdigit((unsigned char)line[i]) : line[i] != kShape[i])
                return false;
        }
        return true;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // substr(10) drops exactly the stamp; lines without one are kept whole.
        lines.push_back(isStamp(line) ? line.substr(10) : line);
        // A trailing newline adds no empty entry: "a\nb\n" gives two lines. Empty lines in the
        // middle stay as empty entries.
        start = end + 1;
    }
    return lines;
}

std::string GameDriver::ScreenshotFolder() const {
    // The desktop folder, then the application's folder name with "_screenshots/" appended.
    return Vesk::NarrowString(Vesk::GetDesktopFolder() + mApp->GetFolderName() + L"_screenshots/");
}
