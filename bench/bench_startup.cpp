// The game's start-up on the generated data tree beside the program, headless and on a driven clock (so no
// frame waits for time to pass). Two ratios, each against a baseline measured in the same run:
// - making the application and showing its first frame (the first logo), against decoding with the kit's own
//   decoders every picture and sound of the tree that it opens (found by watching the tree for opened files
//   during a first, untimed run); rounds of both kinds in turn, the ratio of the medians;
// - the slowest frame to draw of the flow from there through the first video and the loading screen to the main
//   menu, against the same pictures and fills drawn right after it through kit batches and the kit's fill; the
//   flow is played several times, and frames are compared by the medians of their rounds.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RecordingGraphics.h"
#include "app/WidgetManager.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "kit/KitImage.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitSoundDecoder.h"
#include "kit/WindowEvent.h"
#include "media/Graphics.h"

namespace fs = std::filesystem;

namespace {

const int kRounds = 5;
const unsigned int kFrameMs = 100;  // the longest frame the application counts
const int kFrameBound = 1000;
const int kClickFrames = 10;  // a second apart

std::atomic<unsigned int> gNow{0};
unsigned int DrivenNow() { return gNow; }

// The files of the tree opened while it lives.
class OpenedFiles {
public:
    explicit OpenedFiles(const fs::path &tree) : mFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        Watch(tree);
        std::error_code error;
        for (const auto &entry : fs::recursive_directory_iterator(tree, error))
            if (entry.is_directory() && entry.path().filename() != "CMakeFiles")
                Watch(entry.path());
    }
    ~OpenedFiles() { close(mFd); }

    std::set<fs::path> Take() {
        std::set<fs::path> files;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t count; (count = read(mFd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + count;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    files.insert(mFolders[event->wd] / event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return files;
    }

private:
    void Watch(const fs::path &folder) {
        const int wd = inotify_add_watch(mFd, folder.c_str(), IN_OPEN);
        if (wd >= 0)
            mFolders[wd] = folder;
    }

    int mFd;
    std::map<int, fs::path> mFolders;
};

struct FrameTimes {
    double mEngineMs = 0;  // the application's drawing
    double mKitMs = 0;     // the same pictures and fills through kit batches and the kit's fill
    size_t mPieces = 0;
    int mStrings = 0;
};

// The game application, each frame's drawing timed and then drawn again through the kit, timed too.
class TimedStartupApp : public Vesk::CorvamereApp {
public:
    const std::vector<FrameTimes> &Frames() const { return mFrames; }

    void Draw(Vesk::Graphics *) override {
        SDL_Renderer *renderer = rendererOf(*GetWindow());
        mRecorder.Clear();
        FrameTimes frame;
        frame.mEngineMs = timeFlushed(renderer, [&] { CorvamereApp::Draw(&mRecorder); });
        frame.mKitMs = timeFlushed(renderer, [&] { mRecorder.DrawThroughKit(); });
        frame.mPieces = mRecorder.Pieces().size();
        frame.mStrings = mRecorder.Strings();
        mFrames.push_back(frame);
    }

private:
    RecordingGraphics mRecorder;
    std::vector<FrameTimes> mFrames;
};

template <class App>
std::unique_ptr<App> StartApp() {
    auto app = std::make_unique<App>();
    if (!app->Init()) {
        std::fprintf(stderr, "the application did not start\n");
        std::exit(1);
    }
    app->PreStart();
    return app;
}

void Step(Vesk::CorvamereApp &app) {
    gNow += kFrameMs;
    app.UpdateAppStep();
}

// Milliseconds to make the application and show its first frame (the first logo); shut down untimed.
double RunToFirstFrame() {
    const auto start = std::chrono::steady_clock::now();
    auto app = StartApp<Vesk::CorvamereApp>();
    Step(*app);
    const double ms = millisecondsSince(start);
    app->Shutdown();
    return ms;
}

// Once ready, the loading screen waits for the player's click.
void ClickReadyLoadingScreen(Vesk::CorvamereApp &app) {
    for (Vesk::Widget *widget : app.GetWidgetManager()->GetWidgets())
        if (auto *loading = dynamic_cast<Vesk::LoadingScene *>(widget); loading && loading->GetClickText()->IsVisible())
            for (int type : {KIT_EVENT_MOUSEDOWN, KIT_EVENT_MOUSEUP}) {
                WindowEvent event;
                event.type = type;
                event.mouseX = event.mouseY = 10;
                event.button = KIT_MB_LEFT;
                app.GetWindow()->send(event);
            }
}

// The frames of the flow from the first logo to the main menu.
std::vector<FrameTimes> PlayFlow() {
    auto app = StartApp<TimedStartupApp>();
    for (int frames = 0; !app->GetMainMenuScene(); ++frames) {
        if (frames == kFrameBound) {
            std::fprintf(stderr, "no main menu after %d frames\n", frames);
            std::exit(1);
        }
        Step(*app);
        // A second press within the double-click time would not count as a click.
        if (frames % kClickFrames == 0)
            ClickReadyLoadingScreen(*app);
    }
    app->Shutdown();
    return app->Frames();
}

// Milliseconds to decode the files whole with the kit's decoders: pictures and sounds.
double DecodeAll(const std::set<fs::path> &files) {
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path &file : files) {
        const std::string ext = file.extension().string();
        if (ext == ".png" || ext == ".jpg" || ext == ".tga" || ext == ".gif" || ext == ".bmp") {
            std::string bytes;
            KitImage image;
            if (KitResource::loadResource(file.string(), bytes))
                image.decode(file.string(), reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        } else if (ext == ".ogg" || ext == ".wav") {
            KitSoundDecoder sound;
            if (sound.open(file.string()))
                sound.readAll();
        }
    }
    return millisecondsSince(start);
}

// The flow runs on the driven clock, so every round draws the same frames: as many, each with the same pictures,
// fills and strings.
bool SameFlows(const std::vector<std::vector<FrameTimes>> &flows) {
    const std::vector<FrameTimes> &first = flows.front();
    for (const auto &flow : flows) {
        if (flow.size() != first.size())
            return false;
        for (size_t index = 0; index < flow.size(); ++index)
            if (flow[index].mPieces != first[index].mPieces || flow[index].mStrings != first[index].mStrings)
                return false;
    }
    return true;
}

// One frame's times as the medians of its rounds, so that a round the machine stalled neither makes nor hides
// the slowest frame.
FrameTimes MedianFrame(const std::vector<std::vector<FrameTimes>> &flows, size_t index) {
    std::vector<double> engine, kit;
    for (const auto &flow : flows) {
        engine.push_back(flow[index].mEngineMs);
        kit.push_back(flow[index].mKitMs);
    }
    FrameTimes frame = flows.front()[index];
    frame.mEngineMs = median(engine);
    frame.mKitMs = median(kit);
    return frame;
}

size_t Decodable(const std::set<fs::path> &files) {
    size_t count = 0;
    for (const fs::path &file : files) {
        const std::string ext = file.extension().string();
        count += ext == ".png" || ext == ".jpg" || ext == ".ogg" || ext == ".wav";
    }
    return count;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    KitMiscTools::setHeadless(true);
    const fs::path tree = CORVAMERE_DATA_TREE;
    if (!hasDataTree(tree.string()))
        return 1;
    char home[] = "/tmp/bench_startup-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    setenv("XDG_DATA_HOME", home, 1);
    KitMiscTools::setProgramFolder(tree.string() + "/");
    KitMiscTools::setClock(&DrivenNow);

    std::set<fs::path> logoFiles;
    {
        OpenedFiles watch(tree);
        RunToFirstFrame();
        logoFiles = watch.Take();
    }
    std::vector<double> logos, logoDecode;
    std::vector<std::vector<FrameTimes>> flows;
    for (int round = 0; round < kRounds; ++round) {
        logos.push_back(RunToFirstFrame());
        logoDecode.push_back(DecodeAll(logoFiles));
        flows.push_back(PlayFlow());
    }
    KitMiscTools::setClock(nullptr);
    fs::remove_all(home);

    if (!SameFlows(flows)) {
        std::fprintf(stderr, "the rounds drew different frames\n");
        return 1;
    }
    std::vector<FrameTimes> frames;
    for (size_t index = 0; index < flows.front().size(); ++index)
        frames.push_back(MedianFrame(flows, index));
    const auto slowest = std::max_element(frames.begin(), frames.end(), [](const FrameTimes &a, const FrameTimes &b) {
        return a.mEngineMs < b.mEngineMs;
    });
    std::printf("first logo frame: %.1f ms, decoding its %zu pictures and sounds %.1f ms\n", median(logos),
                Decodable(logoFiles), median(logoDecode));
    printFigure("startup_first_frame_vs_decode_ratio", median(logos) / median(logoDecode), "<= 1.5");
    std::printf("slowest frame to the main menu, medians of %d rounds: frame %td of %zu, %.3f ms, through the kit "
                "%.3f ms (%zu pictures and fills; %d strings, not drawn again)\n",
                kRounds, slowest - frames.begin(), frames.size(), slowest->mEngineMs, slowest->mKitMs,
                slowest->mPieces, slowest->mStrings);
    printFigure("startup_slowest_frame_vs_kit_ratio", slowest->mEngineMs / slowest->mKitMs, "<= 1.3");
    return 0;
}
