// The game's start-up on the generated data tree beside the program, headless and on a driven clock (so no
// frame waits for time to pass): from making the application to its first frame of the logos, and the whole
// flow from there through the first video and the loading screen to the main menu. Each is given as a ratio
// to decoding, with the kit's own decoders, every picture, sound and video file of the tree that it opens
// (found by watching the tree for opened files during a first, untimed run). Goal: at most 1.5.
#include <sys/inotify.h>
#include <unistd.h>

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
#include "game/CorvamereApp.h"
#include "kit/KitImage.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitSoundDecoder.h"
#include "kit/KitVideoDecoder.h"

namespace fs = std::filesystem;

namespace {

const int kRounds = 5;
const unsigned int kFrameMs = 100;  // the longest frame the application counts
const int kFrameBound = 1000;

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

// Milliseconds to make the application and show its first frame (the first logo), with `whole` then the
// frames up to the main menu; the application is shut down and deleted untimed.
double RunStartup(bool whole) {
    const auto start = std::chrono::steady_clock::now();
    auto app = std::make_unique<Vesk::CorvamereApp>();
    if (!app->Init()) {
        std::fprintf(stderr, "the application did not start\n");
        std::exit(1);
    }
    app->PreStart();
    int frames = 0;
    do {
        gNow += kFrameMs;
        app->UpdateAppStep();
    } while (whole && !app->GetMainMenuScene() && ++frames < kFrameBound);
    const double ms = millisecondsSince(start);
    if (whole && !app->GetMainMenuScene()) {
        std::fprintf(stderr, "no main menu after %d frames\n", frames);
        std::exit(1);
    }
    app->Shutdown();
    return ms;
}

// Milliseconds to decode the files whole with the kit's decoders: pictures, sounds and videos.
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
        } else if (ext == ".ogv") {
            KitVideoDecoder video;
            if (video.open(file.string(), false)) {
                std::vector<uint32_t> pixels(size_t(video.getWidth()) * size_t(video.getHeight()));
                std::vector<short> sound;
                while (video.nextFrame(pixels.data(), &sound)) {
                }
            }
        }
    }
    return millisecondsSince(start);
}

size_t Decodable(const std::set<fs::path> &files) {
    size_t count = 0;
    for (const fs::path &file : files) {
        const std::string ext = file.extension().string();
        count += ext == ".png" || ext == ".jpg" || ext == ".ogg" || ext == ".wav" || ext == ".ogv";
    }
    return count;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    KitMiscTools::setHeadless(true);
    const fs::path tree = CORVAMERE_DATA_TREE;
    if (!fs::is_directory(tree / "Res")) {
        std::fprintf(stderr, "no data tree at %s\n", tree.c_str());
        return 1;
    }
    char home[] = "/tmp/bench_startup-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    setenv("XDG_DATA_HOME", home, 1);
    KitMiscTools::setProgramFolder(tree.string() + "/");
    KitMiscTools::setClock(&DrivenNow);

    std::set<fs::path> logoFiles, flowFiles;
    {
        OpenedFiles watch(tree);
        RunStartup(false);
        logoFiles = watch.Take();
        RunStartup(true);
        flowFiles = watch.Take();
        flowFiles.insert(logoFiles.begin(), logoFiles.end());
    }
    std::vector<double> logos, flow, logoDecode, flowDecode;
    for (int round = 0; round < kRounds; ++round) {
        logos.push_back(RunStartup(false));
        flow.push_back(RunStartup(true));
        logoDecode.push_back(DecodeAll(logoFiles));
        flowDecode.push_back(DecodeAll(flowFiles));
    }
    KitMiscTools::setClock(nullptr);
    fs::remove_all(home);

    std::printf("start-up to the first logo frame: %.2f x decoding its %zu pictures and sounds (goal <= 1.5)\n",
                median(logos) / median(logoDecode), Decodable(logoFiles));
    std::printf("whole start-up to the main menu:  %.2f x decoding its %zu pictures, sounds and videos (goal <= 1.5)\n",
                median(flow) / median(flowDecode), Decodable(flowFiles));
    return 0;
}
