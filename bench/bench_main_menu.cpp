// One ratio against a baseline measured in the same run: a frame (update and draw) of the main menu on the data
// tree generated beside the program, headless (its decor, flickering and cross-fading lights, eight light-mapped
// buttons, vertex animations, greeting and twinkle), against the same pictures at the same places handed to kit
// batches in the same blend modes (a vertex animation as its texture over its rectangle). Frames of both kinds
// are taken in turn; the ratio is of the medians.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "app/WidgetManager.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitWindow.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/Sprite.h"
#include "objects/VaoEntry.h"
#include "objects/VertexAnimObj.h"
#include "player/Users.h"

namespace {

const int kWarmUpFrames = 5;
const int kFrames = 60;
const int kSettleFrames = 100;  // the lights and the twinkle under way

// One picture of a frame as the scene shows it: window rectangle, blend and alpha.
struct Piece {
    KitGraphic *mPicture;
    float mSource[8];
    float mDest[8];
    float mAlpha;
    int mAlphaMode;  // the kit's: 0 adds, 1 blends
};

// The pictures the menu shows, drawn from layer 31 down to 0, as it stands now.
std::vector<Piece> piecesOf(Vesk::MainMenuScene &menu) {
    std::vector<Piece> pieces;
    for (int layer = Vesk::VeskScene::kRenderLayers - 1; layer >= 0; --layer) {
        for (Vesk::BaseGameObj *obj : menu.GetRenderLayer(layer)) {
            if (!obj->IsVisible() || obj->GetAlpha() == 0)
                continue;
            Vesk::EngineImage *image = nullptr;
            bool additive = obj->IsAdditive();
            if (auto *sprite = dynamic_cast<Vesk::Sprite *>(obj))
                image = sprite->GetImage();
            else if (auto *animation = dynamic_cast<Vesk::VertexAnimObj *>(obj))
                image = animation->GetEntry() ? animation->GetEntry()->mTexture : nullptr;
            KitGraphic *picture = image ? image->GetGraphic() : nullptr;
            if (!picture)
                continue;
            float left = 0, top = 0, right = 0, bottom = 0;
            menu.SceneToScreen(obj->GetX() - obj->GetHalfWidth(), obj->GetY() - obj->GetHalfHeight(), false, left, top);
            menu.SceneToScreen(obj->GetX() + obj->GetHalfWidth(), obj->GetY() + obj->GetHalfHeight(), false, right,
                               bottom);
            const float w = float(image->GetCelWidth()), h = float(image->GetCelHeight());
            pieces.push_back(Piece{picture,
                                   {0, 0, w, 0, w, h, 0, h},
                                   {left, top, right, top, right, bottom, left, bottom},
                                   float(obj->GetAlpha()) / 255,
                                   additive ? 0 : 1});
        }
    }
    return pieces;
}

double mainMenuRatio(Vesk::CorvamereApp &app) {
    KitWindow &window = *app.GetWindow();
    SDL_Renderer *renderer = rendererOf(window);
    auto menu = std::make_unique<Vesk::MainMenuScene>(&app);
    menu->Resize(0, 0, app.GetWidth(), app.GetHeight());
    menu->FlushPendingObjects();
    Vesk::Graphics graphics;
    auto engineFrame = [&] {
        menu->Update();
        menu->UpdateFrame(1);
        menu->Draw(graphics);
    };
    for (int i = 0; i < kSettleFrames; ++i)
        engineFrame();

    const std::vector<Piece> pieces = piecesOf(*menu);
    std::unique_ptr<KitBatch> batch(KitBatch::createBatchForRenderer());
    batch->allocate(int(pieces.size()), 0);
    std::unique_ptr<KitGraphic> pen(KitGraphic::createGraphicForRenderer());
    auto kitFrame = [&] {
        pen->fillRect(0, 0, float(app.GetWidth()), float(app.GetHeight()), 0, 0, 0, 1);
        for (const Piece &piece : pieces) {
            piece.mPicture->setAlphaMode(piece.mAlphaMode);
            piece.mPicture->setBlitColor(1, 1, 1, piece.mAlpha);
            batch->beginBatch(piece.mPicture);
            batch->addQuad(piece.mSource, piece.mDest);
            batch->endBatch();
            piece.mPicture->setAlphaMode(1);
        }
    };

    auto frame = [&](auto &draw) {
        const double time = timeFlushed(renderer, draw);
        window.flipBackBuffer(false);
        return time;
    };
    std::vector<double> engineTimes, kitTimes;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        const double engineTime = frame(engineFrame), kitTime = frame(kitFrame);
        if (i < kWarmUpFrames)
            continue;
        engineTimes.push_back(engineTime);
        kitTimes.push_back(kitTime);
    }
    std::printf("frame_ms engine %.3f, kit %.3f (%zu pictures)\n", median(engineTimes), median(kitTimes),
                pieces.size());
    return median(engineTimes) / median(kitTimes);
}

}  // namespace

int main() {
    const std::filesystem::path folder = prepareHeadlessRun("bench_main_menu", CORVAMERE_DATA_TREE);
    double ratio = 0;
    {
        Vesk::CorvamereApp app;
        if (!app.Init()) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        // No logos: the menu's resources as the loading screen reads them, and a player to greet.
        app.OnFakeWidgetDone();
        Vesk::ResourceManager &resources = *app.GetResourceManager();
        if (!resources.ParseResourcesFile(L"Res/resdb/resources2.xml") || !resources.LoadResources(L"mainmenu") ||
            !Vesk::AddUser(L"Bench")) {
            std::fprintf(stderr, "the main menu's resources or its player are missing\n");
            return 1;
        }
        app.SetNoLastUser(false);
        ratio = mainMenuRatio(app);
        app.Shutdown();
    }
    std::filesystem::remove_all(folder);
    printFigure("main_menu_frame_vs_kit_ratio", ratio, "<= 1.3");
    return ratio > 0 ? 0 : 1;
}
