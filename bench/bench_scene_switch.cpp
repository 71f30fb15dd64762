// One ratio against a baseline measured in the same run: switching to the largest scene of the placeholder data
// tree as the game does (the switch asked for, its pictures decoding on worker threads while the old scene fades
// for 0.35 s; then the scene manager creating the scene by key, loading its resource group and description, and
// its first update and drawing) against decoding the scene's pictures alone on one core. Rounds of both kinds are
// taken in turn; the ratio is of the medians.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ImageCache.h"
#include "media/ResourceManager.h"

namespace fs = std::filesystem;

namespace {

const int kRounds = 9;
const auto kFade = std::chrono::milliseconds(350);  // the leave delay of a teleport
const char kTree[] = CORVAMERE_DATA_TREE;

bool IsPicture(const fs::path &path) {
    const std::string extension = Vesk::ToLower(path.extension().string());
    return extension == ".png" || extension == ".jpg";
}

// The scene folder whose pictures weigh the most, and those pictures; `smallest` the one whose weigh the least.
std::string LargestScene(std::vector<std::string> &pictures, std::string &smallest) {
    std::string largest;
    uintmax_t most = 0, least = UINTMAX_MAX;
    for (const auto &scene : fs::directory_iterator(fs::path(kTree) / "Res" / "Scenes")) {
        std::vector<std::string> found;
        uintmax_t bytes = 0;
        for (const auto &entry : fs::recursive_directory_iterator(scene.path()))
            if (entry.is_regular_file() && IsPicture(entry.path())) {
                found.push_back(entry.path().string());
                bytes += entry.file_size();
            }
        if (bytes > most) {
            most = bytes;
            largest = scene.path().filename().string();
            pictures = found;
        }
        if (bytes < least) {
            least = bytes;
            smallest = scene.path().filename().string();
        }
    }
    return largest;
}

// Switches as the game does: the switch is asked for and the fade's time passes, the shown scene gives its
// resources back, the next one is created and drawn while the old one still exists (so the pictures they share
// stay loaded), then the old one goes and the pictures nobody holds are purged. Returns the new scene and the
// times of its creation and of its first frame.
Vesk::HoGameScene *SwitchTo(Vesk::EngineAppBase &app, Vesk::SceneManager &manager, Vesk::HoGameScene *shown,
                            const std::string &key, SDL_Renderer *renderer, double &loadMs, double &frameMs) {
    manager.SetNextScene(key, 0.35f);
    std::this_thread::sleep_for(kFade);
    if (shown)
        shown->ReleaseSceneResources();
    Vesk::Graphics graphics;
    Vesk::HoGameScene *scene = nullptr;
    loadMs = timeFlushed(renderer, [&] { scene = manager.CreateScene(key); });
    frameMs = timeFlushed(renderer, [&] {
        scene->Update();
        scene->UpdateFrame(1);
        scene->Draw(graphics);
    });
    if (scene->GetSceneName() != key || scene->GetCreatedObjects().empty())
        std::fprintf(stderr, "%s did not load\n", key.c_str());
    delete shown;
    app.GetImageCache()->Purge(false);
    return scene;
}

}  // namespace

int main() {
    if (!hasDataTree(kTree))
        return 1;
    const fs::path home = prepareHeadlessRun("bench_scene_switch", kTree);
    std::vector<std::string> pictures;
    std::string smallest;
    const std::string key = LargestScene(pictures, smallest);
    double ratio = 0;
    {
        Vesk::EngineAppBase app;
        app.SetScreenSize(1024, 768);
        if (!app.Init() || !app.GetResourceManager()->ParseResourcesFile(L"res/resdb/resources.xml")) {
            std::fprintf(stderr, "the application did not start\n");
            return 1;
        }
        SDL_Renderer *renderer = rendererOf(*app.GetWindow());
        {
            // The largest scene is reached from the smallest, as a player comes to it from a neighbour.
            Vesk::SceneManager manager;
            double load = 0, frame = 0;
            Vesk::HoGameScene *shown = SwitchTo(app, manager, nullptr, smallest, renderer, load, frame);
            std::vector<double> switches, loads, frames, decodes;
            for (int round = 0; round < kRounds; ++round) {
                decodes.push_back(decodePictures(pictures));
                shown = SwitchTo(app, manager, shown, key, renderer, load, frame);
                switches.push_back(load + frame);
                loads.push_back(load);
                frames.push_back(frame);
                shown = SwitchTo(app, manager, shown, smallest, renderer, load, frame);
            }
            shown->ReleaseSceneResources();
            delete shown;
            std::printf("scene %s from %s: %zu pictures; switch_ms %.2f (load %.2f, first frame %.2f), "
                        "decode_ms %.2f\n",
                        key.c_str(), smallest.c_str(), pictures.size(), median(switches), median(loads),
                        median(frames), median(decodes));
            ratio = median(switches) / median(decodes);
        }
        app.Shutdown();
    }
    fs::remove_all(home);
    printFigure("scene_switch_vs_decode_ratio", ratio, "<= 1.3");
    return ratio > 0 ? 0 : 1;
}
