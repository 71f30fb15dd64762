// One ratio against a baseline measured in the same run: opening the chapter map and the journal over a location
// of the placeholder data tree, as with a window, against decoding the pictures the two windows show on one core.
// An opening's frames run from the click's (the window made, then the scene's update and drawing) to the one the
// window shows in; its figure is its slowest frame, the map's and the journal's added. Between rounds the windows
// go and their pictures are released, so every opening loads them again. Rounds of both kinds are taken in turn;
// the ratio is of the medians.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Strings.h"
#include "game/guidance/Journal.h"
#include "game/guidance/Map.h"
#include "game/guidance/SetSceneActive.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ImageCache.h"
#include "media/ImagePredecoder.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/Sprite.h"
#include "objects/VertexAnimationManager.h"

namespace fs = std::filesystem;

namespace {

const int kRounds = 9;
const char kTree[] = CORVAMERE_DATA_TREE;
const char kLocation[] = "CH1-Victoria-Street";
const char kClockTextures[] = "Res/VertexAnimation/map/textures";

// The pictures the objects of the mouse layer show.
std::set<std::wstring> ShownImages(Vesk::VeskScene &scene, int mouseLayer) {
    std::set<std::wstring> ids;
    for (Vesk::BaseGameObj *obj : scene.GetMouseLayerList(mouseLayer))
        if (auto *sprite = dynamic_cast<Vesk::Sprite *>(obj); sprite && !sprite->GetImageId().empty())
            ids.insert(sprite->GetImageId());
    return ids;
}

class Rounds {
public:
    Rounds(Vesk::EngineAppBase &app, Vesk::HoGameScene &scene) : mApp(app), mScene(scene) {}

    // Opens the window and runs frames until it shows, the slowest measured; then it goes and its pictures with
    // it. The first call also notes which pictures it showed.
    template <class Open>
    double Time(int mouseLayer, std::set<std::wstring> &images, const Open &open) {
        Vesk::Graphics graphics;
        decltype(open()) window = nullptr;
        double ms = 0;
        do {
            ms = std::max(ms, timeFlushed(rendererOf(*mApp.GetWindow()), [&] {
                if (!window)
                    window = open();
                mScene.Update();
                mScene.UpdateFrame(1);
                mScene.Draw(graphics);
            }));
        } while (!window->IsShown());
        if (images.empty())
            images = ShownImages(mScene, mouseLayer);
        window->Kill();
        Vesk::SetSceneActive(&mScene, true);
        mScene.SetMouseLayer(0);
        mScene.Update();
        for (const std::wstring &id : images)
            mApp.GetResourceManager()->ReleaseImage(id);
        if (Vesk::gVertexAnimationManager)
            Vesk::gVertexAnimationManager->UnloadAll();
        mApp.GetImageCache()->Purge(false);
        return ms;
    }

private:
    Vesk::EngineAppBase &mApp;
    Vesk::HoGameScene &mScene;
};

std::vector<std::string> PathsOf(Vesk::ResourceManager &resources, const std::set<std::wstring> &images) {
    std::vector<std::string> paths;
    for (const std::wstring &id : images)
        if (const Vesk::ResourceManager::ImageRes *res = resources.GetImageRes(id))
            paths.push_back(Vesk::NarrowString(res->mPath));
    return paths;
}

}  // namespace

int main() {
    if (!hasDataTree(kTree))
        return 1;
    const fs::path home = prepareHeadlessRun("bench_journal_map", kTree);
    // The windows open as they do on a player's screen: the frames go on while their pictures decode.
    Vesk::ImagePredecoder::SetNeverWait(true);
    double ratio = 0;
    {
        Vesk::EngineAppBase app;
        app.SetScreenSize(1024, 768);
        if (!app.Init() || !app.GetResourceManager()->ParseResourcesFile(L"res/resdb/resources.xml")) {
            std::fprintf(stderr, "the application did not start\n");
            return 1;
        }
        Vesk::LoadSfxTable();
        Vesk::VertexAnimationManager animations;
        animations.Init();
        {
            Vesk::SceneManager manager;
            Vesk::HoGameScene *scene = manager.CreateScene(kLocation);
            // Joined to the widget manager, the scene takes the mouse layers the windows ask for.
            app.GetWidgetManager()->AddWidget(scene);
            scene->Update();
            Rounds rounds(app, *scene);
            std::set<std::wstring> mapImages, journalImages;
            std::vector<std::string> mapPaths, journalPaths;
            std::vector<double> opens, maps, journals, decodes;
            for (int round = 0; round < kRounds; ++round) {
                const double map = rounds.Time(2, mapImages, [&] {
                    scene->SetMouseLayer(2);
                    return new Vesk::Map(scene, 2);
                });
                const double journal = rounds.Time(1, journalImages, [&] { return new Vesk::Journal(scene, 1, 0.3f); });
                if (mapPaths.empty()) {
                    mapPaths = PathsOf(*app.GetResourceManager(), mapImages);
                    for (const auto &entry : fs::directory_iterator(fs::path(kTree) / kClockTextures))
                        mapPaths.push_back(entry.path().string());
                    journalPaths = PathsOf(*app.GetResourceManager(), journalImages);
                }
                std::vector<std::string> all = mapPaths;
                all.insert(all.end(), journalPaths.begin(), journalPaths.end());
                decodes.push_back(decodePictures(all));
                opens.push_back(map + journal);
                maps.push_back(map);
                journals.push_back(journal);
            }
            std::printf("over %s: %zu map and %zu journal pictures; slowest frames' ms %.2f (map %.2f, journal %.2f), "
                        "decode_ms %.2f\n",
                        kLocation, mapPaths.size(), journalPaths.size(), median(opens), median(maps),
                        median(journals), median(decodes));
            ratio = median(opens) / median(decodes);
            app.GetWidgetManager()->RemoveWidget(scene);
            scene->ReleaseSceneResources();
            delete scene;
        }
        app.Shutdown();
    }
    fs::remove_all(home);
    printFigure("journal_map_open_vs_decode_ratio", ratio, "<= 1.3");
    return ratio > 0 ? 0 : 1;
}
