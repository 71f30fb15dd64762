// The story's walkthrough paths, each from its start at the front end, every stretch in turn, played in casual mode
// in the running game on the headless driver and its clock, every frame drawn as on a player's screen (the runner
// alone would drop the drawing of the frames nobody looks at).
// Three figures from one run, from each path's main menu to its last step, the checkpoints' restarts left out (they
// measure the start-up, which has a benchmark of its own):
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
#include "player/Profile.h"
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

// One path played in a program of its own, from its main menu to its last step.
struct PathRun {
    std::vector<WalkStep> mSteps;
    size_t mPlayed = 0;
    std::string mError;
    double mSeconds = 0;
    long mFrames = 0;
    size_t mMenuResident = 0, mPeakResident = 0, mPeakPictures = 0;
    FrameTimes mSlowest, mSlowestWithoutLoad;

    double PeakRatio() const {
        return mPeakPictures ? (double(mPeakResident) - double(mMenuResident)) / double(mPeakPictures) : 0;
    }
    double SlowestRatio() const { return mSlowest.mKitMs > 0 ? mSlowest.mFrameMs / mSlowest.mKitMs : 0; }
    std::string StepOf(const FrameTimes &frame) const {
        return frame.mStep >= 0 ? mSteps[size_t(frame.mStep)].Describe() : "before the steps";
    }
};

bool PlayPath(PathRun &run) {
    Vesk::Profile::Instance().Clear(true);
    auto driver = std::make_unique<GameDriver>([] { return std::make_unique<TimedWalkApp>(); });
    if (!GameFixture::LinkDataTree(driver->ProgramFolder()) || !driver->Start() ||
        !GameFixture::ReachMainMenu(*driver, 3000)) {
        run.mError = "the game did not reach its main menu";
        return false;
    }
    auto &app = driver->App<TimedWalkApp>();
    run.mMenuResident = StatusBytes("VmRSS");
    if (!ResetPeakResident())
        std::fprintf(stderr, "the peak resident memory cannot be reset: it counts from the start\n");
    KitGraphic::resetPeakDecodedBytes();
    app.ForgetFrames();

    WalkthroughRunner runner(*driver);
    const auto start = std::chrono::steady_clock::now();
    for (; run.mPlayed < run.mSteps.size(); ++run.mPlayed) {
        app.SetStep(int(run.mPlayed));
        if (!runner.Play({run.mSteps[run.mPlayed]}, run.mError))
            break;
    }
    run.mSeconds = (millisecondsSince(start) - app.KitMs()) / 1000;
    run.mPeakResident = StatusBytes("VmHWM");
    run.mPeakPictures = KitGraphic::peakDecodedBytes();
    run.mSlowest = app.Slowest();
    run.mSlowestWithoutLoad = app.SlowestWithoutLoad();
    run.mFrames = app.Frames();
    return run.mPlayed == run.mSteps.size();
}

void Describe(const char *what, const PathRun &run, const FrameTimes &frame) {
    std::printf("%s, in %s: %.3f ms, of which drawing %.3f ms, taking in %.1f MB of pictures; through the kit "
                "%.3f ms (%zu pictures and fills; %d strings, not drawn again)\n",
                what, run.StepOf(frame).c_str(), frame.mFrameMs, frame.mDrawMs, double(frame.mDecoded) / (1024 * 1024),
                frame.mKitMs, frame.mPieces, frame.mStrings);
}

}  // namespace

// Every path of the story (the chapters, the bonus chapter) played in turn, each in a program of its own; the
// figures are the whole game's: all steps over all their time, and the worst path's memory and slowest frame.
// With a stretch named, the path that ends there alone.
int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!hasDataTree(BuildPaths::DataTree()))
        return 1;
    std::string error;
    std::vector<std::vector<std::string>> paths;
    if (!ReadWalkthroughPaths(BuildPaths::WalkthroughFolder(), paths, error) || paths.empty()) {
        std::fprintf(stderr, "no walkthrough paths: %s\n", error.c_str());
        return 1;
    }
    // A stretch named on the command line plays only the path it ends.
    if (argc > 1) {
        std::erase_if(paths, [&](const std::vector<std::string> &path) { return path.back() != argv[1]; });
        if (paths.empty()) {
            std::fprintf(stderr, "no path ends at the stretch \"%s\"\n", argv[1]);
            return 1;
        }
    }
    std::vector<PathRun> runs(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!ReadWalkthroughPath(BuildPaths::WalkthroughFolder(), paths[i].back(), "casual", runs[i].mSteps, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::erase_if(runs[i].mSteps,
                      [](const WalkStep &step) { return step.verb == "checkpoint" || step.verb == "quit"; });
    }

    // The sound goes to memory, as in the tests.
    if (!KitSound::openLoopbackForTesting(44100))
        std::fprintf(stderr, "no loopback sound: the run is silent\n");
    bool whole = true;
    size_t played = 0;
    double seconds = 0;
    const PathRun *worstMemory = nullptr, *slowest = nullptr;
    for (size_t i = 0; i < runs.size(); ++i) {
        PathRun &run = runs[i];
        // The figures of a run that stopped short cover the steps it played, and say so.
        if (!PlayPath(run)) {
            whole = false;
            std::printf("the path to %s stopped after %zu of %zu steps: %s\n", paths[i].back().c_str(), run.mPlayed,
                        run.mSteps.size(), run.mError.c_str());
        }
        std::printf("the path to %s: %zu steps in %.1f s (%.2f a second), %ld frames; resident at the main menu "
                    "%.1f MB, at the peak %.1f MB; decoded pictures held at most %.1f MB (ratio %.2f); slowest frame "
                    "against the kit %.2f\n",
                    paths[i].back().c_str(), run.mPlayed, run.mSeconds,
                    run.mSeconds > 0 ? double(run.mPlayed) / run.mSeconds : 0, run.mFrames,
                    Megabytes(run.mMenuResident), Megabytes(run.mPeakResident), Megabytes(run.mPeakPictures),
                    run.PeakRatio(), run.SlowestRatio());
        // A path takes an hour or more: what is done shows while the next one plays.
        std::fflush(stdout);
        played += run.mPlayed;
        seconds += run.mSeconds;
        if (!worstMemory || run.PeakRatio() > worstMemory->PeakRatio())
            worstMemory = &run;
        if (!slowest || run.mSlowest.mFrameMs > slowest->mSlowest.mFrameMs)
            slowest = &run;
    }
    KitSound::closeForTesting();

    printFigure("walkthrough_steps_per_second", seconds > 0 ? double(played) / seconds : 0);
    printFigure("walkthrough_peak_rss_over_pictures_ratio", worstMemory->PeakRatio(), "<= 1.2");
    Describe("slowest frame", *slowest, slowest->mSlowest);
    if (slowest->mSlowest.mDecoded > 0)
        Describe("slowest frame that took in no pictures", *slowest, slowest->mSlowestWithoutLoad);
    printFigure("walkthrough_slowest_frame_vs_kit_ratio", slowest->SlowestRatio(), "<= 1.3");
    return whole ? 0 : 1;
}
