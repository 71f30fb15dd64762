// The story's walkthrough paths, each from its start at the front end, every stretch in turn, played in casual mode
// in the running game on the headless driver and its clock, every frame drawn as on a player's screen (the runner
// alone would drop the drawing of the frames nobody looks at).
// Four figures from one run, from each path's main menu to its last step, the checkpoints' restarts left out (they
// measure the start-up, which has a benchmark of its own):
// - steps played per real second, the benchmark's own drawing through the kit left out;
// - the peak resident memory over the run above what was resident at the main menu, against the most decoded
//   picture bytes the kit held at once;
// - the slowest frame that shows the player a picture (its update and drawing, as the driver runs it) against
//   drawing the same frame's pictures and fills through kit batches right after it;
// - the longest time the screen stays black (from the start of the first black frame to the present of the next
//   one that is not), against decoding, one after another on one core, the pictures the predecoders decoded since
//   the screen last showed no veil, that is since the switch was asked for.
// A frame is black when the window's own fade is full, or when the last thing it drew is an opaque cover of one
// colour over the whole window (a fill, or the game's black picture, which its veils stretch over the window),
// or when it drew nothing; those frames show nothing that moves, only how long the screen stays black.
#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "BenchSupport.h"
#include "RecordingGraphics.h"
#include "app/WidgetManager.h"
#include "game/GameFixture.h"
#include "game/application/CorvamereApp.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitGraphic.h"
#include "kit/KitImage.h"
#include "kit/KitSound.h"
#include "media/ImagePredecoder.h"
#include "media/ResourceManager.h"
#include "player/Profile.h"
#include "support/BuildPaths.h"
#include "support/GameDriver.h"
#include "walkthrough/Walkthrough.h"
#include "walkthrough/WalkthroughRunner.h"

namespace {

// The game's picture of one colour, black, that its veils stretch over the window.
const wchar_t kBlackPicture[] = L"IMAGE_FG_BLACK";

struct FrameTimes {
    double mFrameMs = 0;  // the whole frame: update, the application's drawing, presenting
    double mDrawMs = 0;   // the application's drawing
    double mKitMs = 0;    // the same pictures and fills through kit batches and the kit's fill
    size_t mPieces = 0;
    int mStrings = 0;
    int mStep = -1;            // the walkthrough step the frame ran in
    long long mDecoded = 0;    // decoded picture bytes the kit holds more after the frame than before it
    float mCover = 0;          // how opaque a cover of one colour over the whole picture is; 1 for a black frame
    std::string mScene;        // the scene shown after the frame; only for the frames kept
};

// The screen staying black: from the start of a black frame to the present of the next one that is not.
struct BlackScreen {
    double mMs = 0;         // the real time of the frames that ran while it stayed black
    double mGameMs = 0;     // their game time, as the clock stepped it
    int mFrames = 0;
    int mStep = -1;         // the walkthrough step it began in
    std::string mScene;     // the scene shown once it ended
    std::vector<std::string> mPictures;  // the picture files decoded ahead for the switch
    double mDecodeMs = 0;   // decoding them one after another on one core
};

// Every picture file the predecoders decode, in the order they start on it. The frames let go of those decoded
// before the screen last showed no veil, so what is left belongs to the switch under way.
std::mutex gDecodedMutex;
std::vector<std::string> gDecoded;

bool DecodeNoted(KitImage &picture, const std::string &path, const unsigned char *bytes, size_t size) {
    {
        const std::lock_guard<std::mutex> lock(gDecodedMutex);
        gDecoded.push_back(path);
    }
    return picture.decode(path, bytes, size);
}

size_t DecodedCount() {
    const std::lock_guard<std::mutex> lock(gDecodedMutex);
    return gDecoded.size();
}

void ForgetDecoded(size_t count) {
    const std::lock_guard<std::mutex> lock(gDecodedMutex);
    gDecoded.erase(gDecoded.begin(), gDecoded.begin() + std::ptrdiff_t(std::min(count, gDecoded.size())));
}

std::vector<std::string> Decoded() {
    const std::lock_guard<std::mutex> lock(gDecodedMutex);
    return gDecoded;
}

// The game application with each frame timed and its drawing done again through the kit, timed apart. Only the
// slowest frames are kept, so the record itself takes no memory as the run goes on.
class TimedWalkApp : public Vesk::CorvamereApp {
public:
    void SetStep(int step) { mStep = step; }
    void ForgetFrames() {
        mSlowest = mSlowestWithoutLoad = mSlowestVisible = FrameTimes();
        mBlack = mLongestBlack = BlackScreen();
        mShownBlack = false;
        mFrames = 0;
        mKitMs = 0;
        ForgetDecoded(DecodedCount());
    }
    const FrameTimes &Slowest() const { return mSlowest; }
    // The slowest of the frames that took in no new pictures.
    const FrameTimes &SlowestWithoutLoad() const { return mSlowestWithoutLoad; }
    // The slowest of the frames that are not black.
    const FrameTimes &SlowestVisible() const { return mSlowestVisible; }
    const BlackScreen &LongestBlack() const { return mLongestBlack; }
    long Frames() const { return mFrames; }
    // Milliseconds spent drawing again through the kit: the benchmark's own work, not the game's.
    double KitMs() const { return mKitMs; }

    void UpdateAppStep() override {
        if (KitWindow *window = GetWindow())
            window->setFrameDiscarded(false);
        mFrame = FrameTimes();
        mFrame.mStep = mStep;
        const long long held = (long long)KitGraphic::heldDecodedBytes();
        const size_t decodedBefore = DecodedCount();
        // The driver's clock steps before the frame.
        const unsigned int gameTime = GetTime();
        const double gameMs = mGameTime ? double(gameTime - mGameTime) : 0;
        mGameTime = gameTime;
        const auto start = std::chrono::steady_clock::now();
        CorvamereApp::UpdateAppStep();
        mFrame.mFrameMs = millisecondsSince(start) - mFrame.mKitMs;
        mFrame.mDecoded = (long long)KitGraphic::heldDecodedBytes() - held;
        ++mFrames;
        mKitMs += mFrame.mKitMs;
        if (mFrame.mKitMs > 0 && mFrame.mFrameMs > mSlowest.mFrameMs)
            Keep(mSlowest);
        if (mFrame.mKitMs > 0 && mFrame.mDecoded <= 0 && mFrame.mFrameMs > mSlowestWithoutLoad.mFrameMs)
            Keep(mSlowestWithoutLoad);
        const bool black = mFrame.mCover >= 1;
        if (mFrame.mKitMs > 0 && !black && mFrame.mFrameMs > mSlowestVisible.mFrameMs)
            Keep(mSlowestVisible);
        TimeBlackScreen(black, gameMs);
        // No veil at all: the switch under way, if any, was asked for in this frame at the earliest.
        if (mFrame.mCover <= 0)
            ForgetDecoded(decodedBefore);
    }
    void Draw(Vesk::Graphics *) override {
        SDL_Renderer *renderer = rendererOf(*GetWindow());
        mRecorder.Clear();
        mFrame.mDrawMs = timeFlushed(renderer, [&] { CorvamereApp::Draw(&mRecorder); });
        mFrame.mKitMs = timeFlushed(renderer, [&] { mRecorder.DrawThroughKit(); });
        mFrame.mPieces = mRecorder.Pieces().size();
        mFrame.mStrings = mRecorder.Strings();
        // The window's fade darkens the whole picture as it is presented, as a black cover.
        const float fade = std::round(std::clamp(GetWindow()->getGammaValue(), 0.0f, 1.0f) * 255) / 255;
        const Vesk::SharedItemRef<Vesk::EngineImage> blackPicture =
            GetResourceManager()->GetImageIfLoaded(kBlackPicture);
        mFrame.mCover = std::max(fade, mRecorder.LastCoverOpacity(GetWidth(), GetHeight(), blackPicture.Get()));
    }

private:
    // The frame just run, with the scene it leaves shown.
    void Keep(FrameTimes &kept) {
        kept = mFrame;
        kept.mScene = SceneShown();
    }
    // The topmost scene's name, or its kind when it has none (the front end's screens).
    std::string SceneShown() {
        const auto &widgets = GetWidgetManager()->GetWidgets();
        for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget)
            if (const auto *scene = dynamic_cast<const Vesk::XmlScene *>(*widget)) {
                if (!scene->GetSceneName().empty())
                    return scene->GetSceneName();
                int status = 0;
                const std::unique_ptr<char, decltype(&std::free)> kind(
                    abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status), &std::free);
                return kind ? kind.get() : typeid(*scene).name();
            }
        return "no scene";
    }
    // The screen stays black up to the present of the first frame after it that is not, that frame's own time
    // included. It is counted from the start of its first black frame: without a window a switch waits for its
    // pictures' decoding in the frame that completes its veil, where a window's frames would go on behind the full
    // veil.
    void TimeBlackScreen(bool black, double gameMs) {
        if (!mShownBlack && black) {
            mBlack = BlackScreen();
            mBlack.mStep = mStep;
        }
        if (mShownBlack || black) {
            mBlack.mMs += mFrame.mFrameMs;
            mBlack.mGameMs += gameMs;
            ++mBlack.mFrames;
        }
        if (mShownBlack && !black && mBlack.mMs > mLongestBlack.mMs) {
            mLongestBlack = mBlack;
            mLongestBlack.mScene = SceneShown();
            mLongestBlack.mPictures = Decoded();
        }
        mShownBlack = black;
    }

    RecordingGraphics mRecorder;
    FrameTimes mFrame;
    FrameTimes mSlowest;
    FrameTimes mSlowestWithoutLoad;
    FrameTimes mSlowestVisible;
    BlackScreen mBlack;         // the one on screen, while mShownBlack
    BlackScreen mLongestBlack;
    bool mShownBlack = false;   // the frame presented last is black
    long mFrames = 0;
    double mKitMs = 0;
    int mStep = -1;
    unsigned int mGameTime = 0;  // the clock at the last frame's start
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
    FrameTimes mSlowest, mSlowestWithoutLoad, mSlowestVisible;
    BlackScreen mLongestBlack;

    double PeakRatio() const {
        return mPeakPictures ? (double(mPeakResident) - double(mMenuResident)) / double(mPeakPictures) : 0;
    }
    double VisibleRatio() const {
        return mSlowestVisible.mKitMs > 0 ? mSlowestVisible.mFrameMs / mSlowestVisible.mKitMs : 0;
    }
    // A black screen whose switch decoded nothing ahead has nothing to stand against: infinite, a miss.
    double BlackRatio() const {
        return mLongestBlack.mDecodeMs > 0 ? mLongestBlack.mMs / mLongestBlack.mDecodeMs
                                           : mLongestBlack.mMs > 0 ? std::numeric_limits<double>::infinity() : 0;
    }
    std::string StepOf(int step) const {
        return step >= 0 ? mSteps[size_t(step)].Describe() : "before the steps";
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
    run.mSlowestVisible = app.SlowestVisible();
    run.mLongestBlack = app.LongestBlack();
    run.mFrames = app.Frames();
    // The longest black screen's pictures, decoded again on this thread in the same run, once the memory is read;
    // the median of three rounds.
    if (!run.mLongestBlack.mPictures.empty()) {
        std::vector<double> rounds;
        for (int round = 0; round < 3; ++round)
            rounds.push_back(decodePictures(run.mLongestBlack.mPictures));
        run.mLongestBlack.mDecodeMs = median(rounds);
    }
    return run.mPlayed == run.mSteps.size();
}

void Describe(const char *what, const PathRun &run, const FrameTimes &frame) {
    // The kit's pictures after the frame less those before: a frame that lets pictures go holds fewer.
    std::printf("%s, in %s, leaving %s shown (%s): %.3f ms, of which drawing %.3f ms, %s %.1f MB of pictures; "
                "through the kit %.3f ms (%zu pictures and fills; %d strings, not drawn again)\n",
                what, run.StepOf(frame.mStep).c_str(), frame.mScene.c_str(), frame.mCover >= 1 ? "black" : "visible",
                frame.mFrameMs, frame.mDrawMs, frame.mDecoded >= 0 ? "taking in" : "letting go of",
                std::fabs(double(frame.mDecoded)) / (1024 * 1024), frame.mKitMs, frame.mPieces, frame.mStrings);
}

void DescribeBlack(const PathRun &run) {
    const BlackScreen &black = run.mLongestBlack;
    std::printf("longest black screen, from %s until %s shows: %.1f ms over %d frames (%.0f ms of game time); the "
                "switch decoded %zu pictures ahead, on one core %.1f ms\n",
                run.StepOf(black.mStep).c_str(),
                black.mScene.c_str(), black.mMs, black.mFrames, black.mGameMs, black.mPictures.size(),
                black.mDecodeMs);
}

}  // namespace

// Every path of the story (the chapters, the bonus chapter) played in turn, each in a program of its own; the
// figures are the whole game's: all steps over all their time, and the worst path's memory, slowest visible frame
// and longest black screen. With a stretch named, its path alone, up to the end of that stretch.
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
    // A stretch named on the command line plays only its path, up to it.
    if (argc > 1) {
        std::erase_if(paths, [&](const std::vector<std::string> &path) {
            return std::find(path.begin(), path.end(), argv[1]) == path.end();
        });
        if (paths.empty()) {
            std::fprintf(stderr, "no path has the stretch \"%s\"\n", argv[1]);
            return 1;
        }
        paths[0].erase(std::find(paths[0].begin(), paths[0].end(), argv[1]) + 1, paths[0].end());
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
    Vesk::ImagePredecoder::SetDecoder(&DecodeNoted);
    bool whole = true;
    size_t played = 0;
    double seconds = 0;
    const PathRun *worstMemory = nullptr, *slowest = nullptr, *slowestVisible = nullptr, *longestBlack = nullptr;
    for (size_t i = 0; i < runs.size(); ++i) {
        PathRun &run = runs[i];
        // The figures of a run that stopped short cover the steps it played, and say so.
        if (!PlayPath(run)) {
            whole = false;
            std::printf("the path to %s stopped after %zu of %zu steps: %s\n", paths[i].back().c_str(), run.mPlayed,
                        run.mSteps.size(), run.mError.c_str());
        }
        std::printf("the path to %s: %zu steps in %.1f s (%.2f a second), %ld frames; resident at the main menu "
                    "%.1f MB, at the peak %.1f MB; decoded pictures held at most %.1f MB (ratio %.2f); slowest visible "
                    "frame against the kit %.2f; longest black screen %.1f ms against decoding its switch's pictures "
                    "%.1f ms (%.2f)\n",
                    paths[i].back().c_str(), run.mPlayed, run.mSeconds,
                    run.mSeconds > 0 ? double(run.mPlayed) / run.mSeconds : 0, run.mFrames,
                    Megabytes(run.mMenuResident), Megabytes(run.mPeakResident), Megabytes(run.mPeakPictures),
                    run.PeakRatio(), run.VisibleRatio(), run.mLongestBlack.mMs, run.mLongestBlack.mDecodeMs,
                    run.BlackRatio());
        // A path takes an hour or more: what is done shows while the next one plays.
        std::fflush(stdout);
        played += run.mPlayed;
        seconds += run.mSeconds;
        if (!worstMemory || run.PeakRatio() > worstMemory->PeakRatio())
            worstMemory = &run;
        if (!slowest || run.mSlowest.mFrameMs > slowest->mSlowest.mFrameMs)
            slowest = &run;
        if (!slowestVisible || run.mSlowestVisible.mFrameMs > slowestVisible->mSlowestVisible.mFrameMs)
            slowestVisible = &run;
        if (!longestBlack || run.mLongestBlack.mMs > longestBlack->mLongestBlack.mMs)
            longestBlack = &run;
    }
    Vesk::ImagePredecoder::SetDecoder(nullptr);
    KitSound::closeForTesting();

    printFigure("walkthrough_steps_per_second", seconds > 0 ? double(played) / seconds : 0);
    printFigure("walkthrough_peak_rss_over_pictures_ratio", worstMemory->PeakRatio(), "<= 1.2");
    // Every frame, black or not: for the record, no figure (a black frame's time is the black screen's).
    Describe("slowest frame", *slowest, slowest->mSlowest);
    if (slowest->mSlowest.mDecoded > 0)
        Describe("slowest frame that took in no pictures", *slowest, slowest->mSlowestWithoutLoad);
    Describe("slowest visible frame", *slowestVisible, slowestVisible->mSlowestVisible);
    printFigure("walkthrough_slowest_visible_frame_vs_kit_ratio", slowestVisible->VisibleRatio(), "<= 1.3");
    DescribeBlack(*longestBlack);
    printFigure("walkthrough_longest_black_vs_switch_decode_ratio", longestBlack->BlackRatio(), "<= 1.3");
    return whole ? 0 : 1;
}
