// The program in a window, as a person plays it: on a virtual X display (Xvfb) with the OpenGL renderer, driven by
// xdotool the way the README tells from the logos to the first location, its window read back with xwd. Where to
// click and what each screen looks like come from the same way played headless first, so the window is waited on
// until it shows what the headless frame shows, and its first location must look as the headless one does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/GameFixture.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitImage.h"
#include "kit/KitMiscTools.h"
#include "objects/MovieWidget.h"
#include "objects/Text.h"
#include "objects/cHeavenClouds.h"
#include "support/BuildPaths.h"
#include "support/TestFiles.h"

extern char **environ;

using namespace Vesk;
using Clock = std::chrono::steady_clock;

namespace {

const char kTitle[] = "Tessarine Collector's Edition";
const char kFirstLocation[] = "CH1-Victoria-Street";
const char kPlayerName[] = "Tester";
// Far more game time than any headless stage needs; reached only when the game is stuck.
constexpr int kFrameBound = 1500;
// How long the window may take to show a screen; reached only when it does not come.
constexpr auto kScreenPatience = std::chrono::seconds(20);
// Screens are compared per colour component within this: OpenGL and the software renderer scale and blend a
// little differently.
constexpr int kTolerance = 40;
// The share of a region's pixels that must agree.
constexpr double kAgreement = 0.9;
// Pixels around the mouse (window pixels): the cursor and what the mouse hovers.
constexpr int kCursorReach = 72;

// 0xRRGGBB pixels, row by row from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The share of the region's pixels not masked out where the frames agree; 0 for frames of different sizes.
double Agreement(const Frame &a, const Frame &b, const Rect &region, const std::vector<bool> *mask = nullptr) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 0;
    long counted = 0, agreeing = 0;
    for (int y = std::max(region.y, 0); y < std::min(region.y + region.height, a.height); ++y)
        for (int x = std::max(region.x, 0); x < std::min(region.x + region.width, a.width); ++x) {
            const size_t at = size_t(y) * size_t(a.width) + size_t(x);
            if (mask && (*mask)[at])
                continue;
            ++counted;
            // The renderers may round an edge to the neighbouring pixel.
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int bx = std::clamp(x + dx, 0, a.width - 1), by = std::clamp(y + dy, 0, a.height - 1);
                    const uint32_t other = b.pixels[size_t(by) * size_t(a.width) + size_t(bx)];
                    near = true;
                    for (int shift = 0; shift < 24; shift += 8)
                        near = near && std::abs(int((a.pixels[at] >> shift) & 0xFF) - int((other >> shift) & 0xFF)) <=
                                           kTolerance;
                }
            agreeing += near;
        }
    return counted ? double(agreeing) / double(counted) : 0;
}

Frame FrameOfPng(const std::string &path) {
    Frame frame;
    const std::string bytes = TestFiles::readFile(path);
    KitImage image;
    if (!image.decode(path, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
        return frame;
    frame.width = image.getWidth();
    frame.height = image.getHeight();
    frame.pixels.assign(image.getPixels(), image.getPixels() + size_t(frame.width) * size_t(frame.height));
    for (uint32_t &pixel : frame.pixels)
        pixel &= 0xFFFFFF;
    return frame;
}

// A window dump of xwd: a big-endian header of 25 words, the colour map, then the pixels; only the true-colour
// dumps of 32 bits a pixel that an X server of 24 bits depth gives are read.
Frame FrameOfXwd(const std::string &bytes) {
    Frame frame;
    auto word = [&bytes](size_t index) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | uint8_t(bytes[index * 4 + i]);
        return value;
    };
    if (bytes.size() < 100 || word(11) != 32)
        return frame;
    const uint32_t width = word(4), height = word(5), byteOrder = word(7), stride = word(12);
    const uint32_t masks[3] = {word(14), word(15), word(16)};
    const size_t start = size_t(word(0)) + size_t(word(19)) * 12;
    if (stride < width * 4 || start + size_t(stride) * height > bytes.size())
        return frame;
    frame.width = int(width);
    frame.height = int(height);
    frame.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto *p = reinterpret_cast<const uint8_t *>(bytes.data() + start + size_t(y) * stride + x * 4);
            const uint32_t value = byteOrder == 0 ? uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24)
                                                  : uint32_t(uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            uint32_t rgb = 0;
            for (const uint32_t mask : masks) {
                const uint32_t component = mask ? (value & mask) >> __builtin_ctz(mask) : 0;
                rgb = rgb << 8 | (component & 0xFF);
            }
            frame.pixels[size_t(y) * width + x] = rgb;
        }
    return frame;
}

bool SavePng(const Frame &frame, const std::string &path) {
    std::vector<uint32_t> argb(frame.pixels);
    for (uint32_t &pixel : argb)
        pixel |= 0xFF000000;
    KitImage image;
    return image.setPixels(argb.data(), frame.width, frame.height) && image.savePNG(path);
}

// The environment with these variables set (NAME=value) or, given as a bare NAME, taken out.
std::vector<std::string> Environment(const std::vector<std::string> &changes) {
    std::vector<std::string> environment;
    auto nameOf = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (std::none_of(changes.begin(), changes.end(),
                         [&](const std::string &change) { return nameOf(change) == nameOf(entry); }))
            environment.push_back(entry);
    }
    for (const std::string &change : changes)
        if (change.find('=') != std::string::npos)
            environment.push_back(change);
    return environment;
}

// A program found on the PATH, started with its standard output into `outFd` (or inherited with -1) and its
// standard error into `errPath` (or inherited when empty), the descriptors in `keep` left open; it is sent SIGTERM
// should this process die first. -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &environment, int outFd = -1,
            const std::string &errPath = "", const std::vector<int> &keep = {}) {
    std::vector<std::string> args(argv), env(environment);
    std::vector<char *> argp, envp;
    for (std::string &arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    for (std::string &variable : env)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Only calls safe between fork and exec from here on.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
        _exit(127);
    if (outFd >= 0)
        dup2(outFd, STDOUT_FILENO);
    if (!errPath.empty()) {
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
    }
    for (int fd : keep)
        fcntl(fd, F_SETFD, 0);
    execvpe(argp[0], argp.data(), envp.data());
    _exit(127);
}

// Runs a tool to its end; its standard output, or nothing when it fails.
std::optional<std::string> RunTool(const std::vector<std::string> &argv, const std::vector<std::string> &environment) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = Spawn(argv, environment, pipeEnds[1], "/dev/null");
    close(pipeEnds[1]);
    std::string output;
    char buffer[65536];
    for (ssize_t count; pid > 0 && (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(count));
    close(pipeEnds[0]);
    int status = -1;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

// A process of ours, ended (SIGTERM, then SIGKILL) when the object goes; only signalled while not yet reaped.
class Child {
public:
    explicit Child(pid_t pid = -1) : mPid(pid) {}
    ~Child() { Stop(); }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    void Adopt(pid_t pid) { mPid = pid; }
    pid_t Pid() const { return mPid; }
    bool Running() { return mPid > 0 && !Reaped(WNOHANG); }
    // Ends it (SIGTERM) and waits; its exit status, -1 when it did not exit by itself in 5 seconds.
    int Stop() {
        if (mPid <= 0)
            return mStatus;
        if (!Reaped(WNOHANG))
            kill(mPid, SIGTERM);
        // A sanitized build on a busy machine may take some seconds to write its profile and free its pictures.
        for (int i = 0; i < 400 && !Reaped(WNOHANG); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Reaped(WNOHANG)) {
            kill(mPid, SIGKILL);
            Reaped(0);
            mStatus = -1;
        }
        mPid = -1;
        return mStatus;
    }

private:
    bool Reaped(int options) {
        int status = 0;
        const pid_t result = waitpid(mPid, &status, options);
        if (result == mPid)
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result == mPid || result < 0;
    }

    pid_t mPid;
    int mStatus = -1;
};

// A virtual X display of its own: Xvfb picks a free display number and writes it once it takes connections.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            return;
        mServer.Adopt(Spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"},
                            Environment({}), -1, "/dev/null", {pipeEnds[1]}));
        close(pipeEnds[1]);
        std::string number;
        char c = 0;
        pollfd ready = {pipeEnds[0], POLLIN, 0};
        while (mServer.Pid() > 0 && poll(&ready, 1, 10000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (!number.empty())
            mName = ":" + number;
    }
    // Empty when the server could not start.
    const std::string &Name() const { return mName; }

private:
    Child mServer;
    std::string mName;
};

// One stage of the way: once the window shows `region` as the headless frame does, the action.
struct Step {
    std::string what;
    Rect region;
    Frame expected;
    int x = 0, y = 0;  // a click there, unless there is a text to type
    std::string text;  // typed, then Enter
    bool optional = false;  // a screen that may go by itself before it is seen (the intro)
};

// The way played headless on the driver's clock: the steps, the first location's frame and its animated pixels.
class HeadlessWay : public GameFixture::GameTest {
public:
    void TestBody() override {}

    void Play(const std::string &folder) {
        StartGame();
        // The window's program finds no sound device: so does this run, to see the same notice.
        App().SetNoSound(true);
        ASSERT_TRUE(RunUntil([this] { return One<LoadingScene>() != nullptr; })) << "no loading screen";
        LoadingScene &loading = *One<LoadingScene>();
        ASSERT_TRUE(RunUntil([&] { return loading.GetClickText()->IsVisible(); }));
        mDriver.RunFrames(1);
        Note("the loading screen waits for a click", loading, loading.GetClickText(), folder);

        ASSERT_TRUE(RunUntil([this] { return App().GetMainMenuScene() != nullptr; })) << "no main menu";
        MainMenuScene &menu = *App().GetMainMenuScene();
        UserNameDlg *name = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (name = OnLayer<UserNameDlg>(menu, 1)) != nullptr; }));
        // Past the menu's fade from black, so that the frame shows the screen as it stays.
        mDriver.RunFrames(150, 10, false);
        Note("the menu asks for a name", menu, name, folder, kPlayerName);

        // The notice comes as the name's window goes; it takes clicks once that has gone.
        InfoDlg *notice = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            return (notice = OnLayer<InfoDlg>(menu, 1)) != nullptr && !OnLayer<UserNameDlg>(menu, 1);
        })) << "no notice";
        mDriver.RunFrames(30);
        Note("the notice that there is no sound", menu, notice->GetOkButton(), folder);

        ASSERT_TRUE(RunUntil([&] { return menu.GetMouseLayer() == 0; }));
        mDriver.RunFrames(100);
        Note("the menu", menu, menu.GetButton(MainMenuScene::kPlay), folder);
        HardMode *modes = OnLayer<HardMode>(menu, 3);
        ASSERT_NE(modes, nullptr);
        mDriver.RunFrames(30);
        Note("the game modes", menu, modes->GetModeBox(0), folder);
        Note("the game mode chosen", menu, modes->GetOkButton(), folder);

        ASSERT_TRUE(RunUntil([this] { return One<MovieWidget>() != nullptr; })) << "no intro";
        MovieWidget &intro = *One<MovieWidget>();
        mDriver.RunFrames(50);
        auto *skip = OnLayer<VeskMovieWidget::SkipButton>(intro, 4);
        ASSERT_NE(skip, nullptr);
        Note("the intro", intro, skip, folder);
        mSteps.back().optional = true;

        ASSERT_TRUE(RunUntil([this] { return CurrentSceneName() == kFirstLocation; }));
        // The first visit's question has faded in by then.
        mDriver.RunFrames(300);
        mLocation = Capture(folder + "location.png");
        ASSERT_FALSE(mLocation.pixels.empty());
        MaskAnimation(folder);
    }

    const std::vector<Step> &Steps() const { return mSteps; }
    const Frame &Location() const { return mLocation; }
    const std::vector<bool> &Mask() const { return mMask; }

private:
    bool RunUntil(const std::function<bool()> &done) {
        for (int frames = 0; frames < kFrameBound && !done(); ++frames)
            mDriver.RunFrames(1, 10, false);
        return done();
    }
    template <class T>
    T *One() {
        const std::vector<T *> found = GameFixture::WidgetsOf<T>(App());
        return found.size() == 1 ? found[0] : nullptr;
    }
    template <class T>
    T *OnLayer(VeskScene &scene, int layer) {
        for (BaseGameObj *obj : scene.GetMouseLayerList(layer))
            if (auto *one = dynamic_cast<T *>(obj); one && !obj->IsDead())
                return one;
        return nullptr;
    }
    HoGameScene *CurrentScene() {
        SceneManager *manager = App().GetSceneManager();
        return manager ? dynamic_cast<HoGameScene *>(manager->GetCurrentScene()) : nullptr;
    }
    std::string CurrentSceneName() { return CurrentScene() ? CurrentScene()->GetSceneName() : std::string(); }
    Frame Capture(const std::string &path) {
        return mDriver.RunFrameAndSave(path) ? FrameOfPng(path) : Frame();
    }
    // The frame as it is, and the object's place in window pixels; then the same action here.
    void Note(const std::string &what, VeskScene &scene, const BaseGameObj *obj, const std::string &folder,
              const std::string &text = "") {
        Step step;
        step.what = what;
        step.expected = Capture(folder + "step" + std::to_string(mSteps.size()) + ".png");
        const bool layerView = obj->GetMouseLayer() != 0;
        float left = 0, top = 0, right = 0, bottom = 0, x = 0, y = 0;
        scene.SceneToScreen(obj->GetX() - obj->GetHalfWidth(), obj->GetY() - obj->GetHalfHeight(), layerView, left,
                            top);
        scene.SceneToScreen(obj->GetX() + obj->GetHalfWidth(), obj->GetY() + obj->GetHalfHeight(), layerView, right,
                            bottom);
        scene.SceneToScreen(obj->GetX(), obj->GetY(), layerView, x, y);
        step.region = {int(left), int(top), std::max(1, int(right - left)), std::max(1, int(bottom - top))};
        step.x = int(x);
        step.y = int(y);
        step.text = text;
        mLastX = step.x;
        mLastY = step.y;
        if (text.empty()) {
            GameFixture::ClickObject(mDriver, scene, obj);
        } else {
            for (char c : text)
                mDriver.Char(c);
            mDriver.RunFrames(1);
            mDriver.KeyDown(KIT_VK_RETURN);
            mDriver.KeyUp(KIT_VK_RETURN);
            mDriver.RunFrames(1);
        }
        mSteps.push_back(std::move(step));
    }
    // What moves or changes at the location: the pixels that differ between frames over a few seconds, the band of
    // the sky where its clouds may drift (they start at random), and the cursor.
    void MaskAnimation(const std::string &folder) {
        mMask.assign(mLocation.pixels.size(), false);
        const int width = mLocation.width, height = mLocation.height;
        auto maskRect = [&](int left, int top, int right, int bottom) {
            for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
                for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                    mMask[size_t(y) * size_t(width) + size_t(x)] = true;
        };
        const int kReach = 3;  // pixels around a change: edges move with their subpixel places
        for (int sample = 0; sample < 12; ++sample) {
            mDriver.RunFrames(25, 10, false);
            const Frame later = Capture(folder + "later.png");
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (later.pixels.size() == mLocation.pixels.size() &&
                        later.pixels[size_t(y) * size_t(width) + size_t(x)] !=
                            mLocation.pixels[size_t(y) * size_t(width) + size_t(x)])
                        maskRect(x - kReach, y - kReach, x + kReach + 1, y + kReach + 1);
        }
        HoGameScene &scene = *CurrentScene();
        std::vector<cHeavenClouds *> skies;
        for (BaseGameObj *obj : scene.GetBaseObjects())
            if (auto *sky = dynamic_cast<cHeavenClouds *>(obj))
                skies.push_back(sky);
        for (cHeavenClouds *sky : skies) {
            // Where this sky can put a cloud: the band that many clouds it is asked for span, across the view.
            std::vector<BaseGameObj *> before;
            for (int layer = 0; layer < VeskScene::kRenderLayers; ++layer)
                before.insert(before.end(), scene.GetRenderLayer(layer).begin(), scene.GetRenderLayer(layer).end());
            for (int cloud = 0; cloud < 200; ++cloud)
                sky->SpawnCloud(false);
            scene.FlushPendingObjects();
            float top = float(height), bottom = 0;
            for (int layer = 0; layer < VeskScene::kRenderLayers; ++layer)
                for (BaseGameObj *drawn : scene.GetRenderLayer(layer)) {
                    if (std::find(before.begin(), before.end(), drawn) != before.end())
                        continue;
                    float x = 0, y = 0, unused = 0;
                    scene.SceneToScreen(drawn->GetX(), drawn->GetY() - drawn->GetHalfHeight(), false, x, y);
                    top = std::min(top, y);
                    scene.SceneToScreen(drawn->GetX(), drawn->GetY() + drawn->GetHalfHeight(), false, unused, y);
                    bottom = std::max(bottom, y);
                }
            maskRect(0, int(top) - kReach, width, int(bottom) + kReach + 1);
        }
        maskRect(mLastX - kCursorReach, mLastY - kCursorReach, mLastX + kCursorReach, mLastY + kCursorReach);
    }

    std::vector<Step> mSteps;
    Frame mLocation;
    std::vector<bool> mMask;
    int mLastX = 0, mLastY = 0;
};

// The game's window on the display, read back; empty when it cannot be read.
class GameWindow {
public:
    explicit GameWindow(const std::string &display) : mEnvironment(Environment({"DISPLAY=" + display})) {}

    bool Find() {
        const std::optional<std::string> found =
            RunTool({"xdotool", "search", "--name", std::string("^") + kTitle + "$"}, mEnvironment);
        if (found && !found->empty())
            mId = found->substr(0, found->find('\n'));
        return !mId.empty();
    }
    Frame Shot() const {
        const std::optional<std::string> dump = RunTool({"xwd", "-silent", "-id", mId}, mEnvironment);
        return dump ? FrameOfXwd(*dump) : Frame();
    }
    bool Click(int x, int y) const {
        // A move first, and a moment for the hover, as a hand does.
        return RunTool({"xdotool", "mousemove", "--window", mId, std::to_string(x), std::to_string(y), "sleep",
                        "0.1", "click", "1"},
                       mEnvironment)
            .has_value();
    }
    // Typed where the mouse points: without a window manager the keyboard follows the pointer.
    bool Type(int x, int y, const std::string &text) const {
        return RunTool({"xdotool", "mousemove", "--window", mId, std::to_string(x), std::to_string(y), "sleep",
                        "0.1", "type", "--delay", "30", text},
                       mEnvironment) &&
               RunTool({"xdotool", "key", "Return"}, mEnvironment);
    }

private:
    std::vector<std::string> mEnvironment;
    std::string mId;
};

// Shots of the window until the region agrees with the frame as much as asked; the last shot and its agreement.
std::pair<Frame, double> AwaitScreen(const GameWindow &window, Child &program, const Frame &expected,
                                     const Rect &region, const std::vector<bool> *mask, Clock::duration patience) {
    const Clock::time_point end = Clock::now() + patience;
    std::pair<Frame, double> last;
    while (program.Running()) {
        last.first = window.Shot();
        last.second = Agreement(last.first, expected, region, mask);
        if (last.second >= kAgreement || Clock::now() >= end)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
}

// Kept where the test started when the window does not show what it should, to be looked at.
std::string Keep(const Frame &frame, const std::string &path) { return SavePng(frame, path) ? path : "(not saved)"; }

TEST(WindowPlayTest, APlayerReachesTheFirstLocationInAnOpenGLWindowThatLooksAsTheHeadlessOne) {
    // Before the headless run moves into a folder of its own.
    const std::string kept = std::filesystem::current_path().string() + "/WindowPlayTest-";
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << "no X display for the window: the virtual display server Xvfb (Debian package xvfb) "
                        "cannot start here";
    TestFiles::TempDir work;
    const std::string home = work.path() + "home/";
    ASSERT_TRUE(KitMiscTools::createFolder(home));
    // The desktop bus library keeps a buffer to the end; nothing of ours.
    ASSERT_TRUE(TestFiles::writeFile(work.path() + "leaks.supp", "leak:libdbus-1.so\n"));
    // No sound device (an OpenAL back end of no name), as on a machine without one: the notice comes on the way.
    Child program(Spawn({BuildPaths::Executable()},
                        Environment({"DISPLAY=" + display.Name(), "XDG_DATA_HOME=" + home, "SDL_VIDEODRIVER",
                                     "SDL_AUDIODRIVER", "ALSOFT_DRIVERS=none",
                                     "LSAN_OPTIONS=suppressions=" + work.path() + "leaks.supp"}),
                        -1, work.path() + "stderr.txt"));
    ASSERT_GT(program.Pid(), 0);

    // While the window shows its logos, the same way headless.
    HeadlessWay way;
    way.Play(work.path());
    ASSERT_FALSE(HasFatalFailure());

    GameWindow window(display.Name());
    const Clock::time_point end = Clock::now() + kScreenPatience;
    while (!window.Find() && program.Running() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(window.Find()) << "no window titled \"" << kTitle << "\"";
    for (const Step &step : way.Steps()) {
        SCOPED_TRACE(step.what);
        const auto [shot, agreement] = AwaitScreen(window, program, step.expected, step.region, nullptr,
                                                   step.optional ? std::chrono::seconds(5) : kScreenPatience);
        if (agreement < kAgreement && step.optional)
            continue;
        ASSERT_GE(agreement, kAgreement) << "the window " << Keep(shot, kept + "window.png") << ", headless "
                                         << Keep(step.expected, kept + "headless.png") << ", region " << step.region.x << ","
                                         << step.region.y << " " << step.region.width << "x" << step.region.height;
        ASSERT_TRUE(step.text.empty() ? window.Click(step.x, step.y) : window.Type(step.x, step.y, step.text));
    }
    const Frame &location = way.Location();
    const auto [shot, agreement] = AwaitScreen(window, program, location, {0, 0, location.width, location.height},
                                               &way.Mask(), kScreenPatience);
    EXPECT_GE(agreement, kAgreement) << "the window " << Keep(shot, kept + "window.png") << ", headless "
                                     << Keep(location, kept + "headless.png");

    ASSERT_TRUE(program.Running()) << TestFiles::readFile(work.path() + "stderr.txt");
    // The OpenGL renderer opened at the first try: a window that fell back says so.
    const std::string log = TestFiles::readFile(home + "VeskGames/Tessarine_CE/log.txt");
    EXPECT_EQ(log.find("KitWindow: "), std::string::npos) << log;
    // SIGTERM ends a run cleanly, in a window too.
    EXPECT_EQ(program.Stop(), 0) << TestFiles::readFile(work.path() + "stderr.txt");
}

}  // namespace
