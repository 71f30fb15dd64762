// The story's walkthrough path from a new game, every stretch in turn, played in casual mode in the running game
// on the headless driver and its clock, every frame drawn as on a player's screen (the runner alone would drop the
// drawing of the frames nobody looks at).
// Three figures from one run, from the main menu to the last step before quitting, the checkpoints' restarts left
// out (they measure the start-up, which has a benchmark of its own):
// - steps played per real second, the benchmark's own drawing through the kit left out;
// - the peak resident memory over the run above what was resident at the main menu, against the most decoded
//   picture bytes the kit held at once;
// - the slowest frame (its update and drawing, as the driver runs it) against drawing the same frame's pictures
//   and fills through kit batches right after it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RecordingGraphics.h"
#include "game/GameFixture.h"
#include "game/application/CorvamereApp.h"
#include "kit/KitGraphic.h"
#include "kit/KitSound.h"
#include "support/BuildPaths.h"
#include "support/GameDriver.h"
#include "walkthrough/Walkthrough.h"
#include "walkthrough/WalkthroughRunner.h"

namespace {

struct FrameTimes {
    double mFrameMs = 0;  // the whole frame: update, the application's drawing, presenting
    double mDrawMs = 0;   // the application's drawing
    double mKitMs = 0;    // the same pictures and fills through kit batches and the kit's fill
    size_t mPieces = 0;
    int mStrings = 0;
    int mStep = -1;            // the walkthrough step the frame ran in
    long long mDecoded = 0;    // decoded picture bytes the kit holds more after the frame than before it
};

// The game application with each frame timed and its drawing done again through the kit, timed apart. Only the
// slowest frames are kept, so the record itself takes no memory as the run goes on.
class TimedWalkApp : public Vesk::CorvamereApp {
public:
    void SetStep(int step) { mStep = step; }
    void ForgetFrames() {
        mSlowest = mSlowestWithoutLoad = FrameTimes();
        mFrames = 0;
        mKitMs = 0;
    }
    const FrameTimes &Slowest() const { return mSlowest; }
    // The slowest of the frames that took in no new pictures.
    const FrameTimes &SlowestWithoutLoad() const { return mSlowestWithoutLoad; }
    long Frames() const { return mFrames; }
    // Milliseconds spent drawing again through the kit: the benchmark's own work, not the game's.
    double KitMs() const { return mKitMs; }

    void UpdateAppStep() override {
        if (KitWindow *window = GetWindow())
            window->setFrameDiscarded(false);
        mFrame = FrameTimes();
        mFrame.mStep = mStep;
        const long long held = (long long)KitGraphic::heldDecodedBytes();
        const auto start = std::chrono::steady_clock::now();
        CorvamereApp::UpdateAppStep();
        mFrame.mFrameMs = millisecondsSince(start) - mFrame.mKitMs;
        mFrame.mDecoded = (long long)KitGraphic::heldDecodedBytes() - held;
        ++mFrames;
        mKitMs += mFrame.mKitMs;
        if (mFrame.mKitMs > 0 && mFrame.mFrameMs > mSlowest.mFrameMs)
            mSlowest = mFrame;
        if (mFrame.mKitMs > 0 && mFrame.mDecoded <= 0 && mFrame.mFrameMs > mSlowestWithoutLoad.mFrameMs)
            mSlowestWithoutLoad = mFrame;
    }
    void Draw(Vesk::Graphics *) override {
        SDL_Renderer *renderer = rendererOf(*GetWindow());
        mRecorder.Clear();
        mFrame.mDrawMs = timeFlushed(renderer, [&] { CorvamereApp::Draw(&mRecorder); });
        mFrame.mKitMs = timeFlushed(renderer, [&] { mRecorder.DrawThroughKit(); });
        mFrame.mPieces = mRecorder.Pieces().size();
        mFrame.mStrings = mRecorder.Strings();
    }

private:
    RecordingGraphics mRecorder;
    FrameTimes mFrame;
    FrameTimes mSlowest;
    FrameTimes mSlowestWithoutLoad;
    long mFrames = 0;
    double mKitMs = 0;
    int mStep = -1;
};

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes; 0 when it cannot be read.
size_t StatusBytes(const std::string &field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream value(line.substr(field.size() + 1));
            size_t kilobytes = 0;
            value >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// The peak resident memory ("VmHWM") starts again from what is resident now.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

double Megabytes(size_t bytes) { return double(bytes) / (1024 * 1024); }

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!hasDataTree(BuildPaths::DataTree()))
        return 1;
    std::vector<WalkStep> steps;
    std::string error;
    std::vector<std::vector<std::string>> paths;
    const bool read = ReadWalkthroughPaths(BuildPaths::WalkthroughFolder(), paths, error) &&
                      ReadWalkthroughPath(BuildPaths::WalkthroughFolder(),
                                          paths.empty() ? std::string() : paths.front().back(), "casual", steps, error);
    if (!read) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::erase_if(steps, [](const WalkStep &step) { return step.verb == "checkpoint" || step.verb == "quit"; });
    if (steps.empty()) {
        std::fprintf(stderr, "the walkthrough has no steps\n");
        return 1;
    }

    // The sound goes to memory, as in the tests.
    if (!KitSound::openLoopbackForTesting(44100))
        std::fprintf(stderr, "no loopback sound: the run is silent\n");
    auto driver = std::make_unique<GameDriver>([] { return std::make_unique<TimedWalkApp>(); });
    if (!GameFixture::LinkDataTree(driver->ProgramFolder()) || !driver->Start() ||
        !GameFixture::ReachMainMenu(*driver, 3000)) {
        std::fprintf(stderr, "the game did not reach its main menu\n");
        return 1;
    }
    auto &app = driver->App<TimedWalkApp>();
    const size_t menuResident = StatusBytes("VmRSS");
    if (!ResetPeakResident())
        std::fprintf(stderr, "the peak resident memory cannot be reset: it counts from the start\n");
    KitGraphic::resetPeakDecodedBytes();
    app.ForgetFrames();

    WalkthroughRunner runner(*driver);
    const auto start = std::chrono::steady_clock::now();
    size_t played = 0;
    for (; played < steps.size(); ++played) {
        app.SetStep(int(played));
        if (!runner.Play({steps[played]}, error))
            break;
    }
    const double seconds = (millisecondsSince(start) - app.KitMs()) / 1000;
    const size_t peakResident = StatusBytes("VmHWM");
    const size_t peakPictures = KitGraphic::peakDecodedBytes();
    const FrameTimes slowest = app.Slowest();
    const FrameTimes slowestWithoutLoad = app.SlowestWithoutLoad();
    const long frames = app.Frames();
    driver.reset();
    KitSound::closeForTesting();

    // The figures of a run that stopped short cover the steps it played, and say so.
    if (played < steps.size())
        std::printf("the walkthrough stopped after %zu of %zu steps: %s\n", played, steps.size(), error.c_str());
    std::printf("%zu steps in %.1f s, %ld frames\n", played, seconds, frames);
    printFigure("walkthrough_steps_per_second", double(played) / seconds);
    std::printf("resident at the main menu %.1f MB, at the peak %.1f MB; decoded pictures held at most %.1f MB\n",
                Megabytes(menuResident), Megabytes(peakResident), Megabytes(peakPictures));
    printFigure("walkthrough_peak_rss_over_pictures_ratio",
                peakPictures ? (double(peakResident) - double(menuResident)) / double(peakPictures) : 0, "<= 1.2");
    const auto describe = [&](const char *what, const FrameTimes &frame) {
        const std::string step = frame.mStep >= 0 ? steps[size_t(frame.mStep)].Describe() : "before the steps";
        std::printf("%s, in %s: %.3f ms, of which drawing %.3f ms, taking in %.1f MB of pictures; through the kit "
                    "%.3f ms (%zu pictures and fills; %d strings, not drawn again)\n",
                    what, step.c_str(), frame.mFrameMs, frame.mDrawMs, double(frame.mDecoded) / (1024 * 1024),
                    frame.mKitMs, frame.mPieces, frame.mStrings);
    };
    describe("slowest frame", slowest);
    if (slowest.mDecoded > 0)
        describe("slowest frame that took in no pictures", slowestWithoutLoad);
    printFigure("walkthrough_slowest_frame_vs_kit_ratio", slowest.mKitMs > 0 ? slowest.mFrameMs / slowest.mKitMs : 0,
                "<= 1.3");
    return played == steps.size() ? 0 : 1;
}
