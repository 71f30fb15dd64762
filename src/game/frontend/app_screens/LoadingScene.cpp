/*
 * Shows the loading screen. It starts the menu theme, draws the background and flickering lights,
 * and grows a progress bar over 3 s. Meanwhile it decodes the main menu's pictures ahead of time,
 * then installs them and loads the menu's resource group once decoding is done. It also opens the
 * fonts still waiting, one per frame. When both the bar's 3 s and the loading are over, the click
 * prompt pulses and the mouse layer drops to 0, so the full-screen ReCover catches a click that
 * sends the application to the main menu.
 */
#include "game/frontend/app_screens/LoadingScene.h"

#include <algorithm>

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/MenuMusic.h"
#include "game/frontend/widgets/GuideData.h"
#include "media/EngineFont.h"
#include "media/ImagePredecoder.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "objects/SceneLightMap.h"

namespace Vesk {

namespace {

constexpr float kLoadDelay = 0.8f;
constexpr float kRetrySeconds = 0.01f;  // while the menu's pictures still decode
const wchar_t kMenuManifest[] = L"Res/resdb/resources2.xml";
const wchar_t kMenuGroup[] = L"mainmenu";
constexpr float kBarSeconds = 3.0f;
// The bar: its left edge stays at x 305 while it grows to 693 wide.
constexpr float kBarLeft = 305, kBarWidth = 693, kBarY = 384, kBarHeight = 768;
constexpr float kPulseFrequency = 0.3f;  // cycles per second

struct LoadingLight {
    const char *mImage;
    float mX, mY, mW, mH;
    int mLayer;
};

const LoadingLight kLoadingLights[] = {
    {"IMAGE_MenuLoading_blue-light_lm2", 517, 601, 120, 120, 0},
    {"IMAGE_MenuLoading_green-light_lm2", 268, 524, 144, 144, 0},
    {"IMAGE_MenuLoading_purple-light_lm2", 1105, 620, 112, 112, 0},
};

}  // namespace

LoadingScene::Progress::Progress(LoadingScene *scene, AnimSprite *stick) : AnimSprite(scene), mStick(stick) {}

void LoadingScene::Progress::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    // The stick is clipped to the bar's current rectangle each frame, so it shows only as far as
    // the bar has grown: 346.5 of 693 wide after 1.5 s.
    mStick->SetClipRect(mX, mY, mWidth, mHeight);
}

LoadingScene::ReCover::ReCover(LoadingScene *scene) : BaseGameObj(scene), mLoading(scene) {
    Place(0, 640, 384, 1280, 768);
    scene->AddToRender(this, 0);
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void LoadingScene::ReCover::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == kLeftButton && clicks == 1)
        mLoading->OnTimer(kTimerLeave);
}

LoadingScene::LoadingScene(CorvamereApp *app) : XmlScene(app), mGame(app) {
    if (MusicManager *music = app->GetMusicManager())
        music->FadeOutAllStreams(1, kMusicFade);
    app->PlayMusic(kMenuTheme, kMusicFade, true, false);
    SetCustomCursorShown(true);
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);

    for (const LoadingLight &light : kLoadingLights) {
        auto *lightMap = new SceneLightMap(this);
        lightMap->Place(light.mLayer, light.mX, light.mY, light.mW, light.mH);
        lightMap->SetImage(std::string(light.mImage));
        lightMap->SetFlicker(250, 150, 1.3f, 0.5f);
        AddToRender(lightMap, 0);
    }
    CreateSprite("IMAGE_MenuLoading_background_f", 0, 640, 384, 1280, 768, 30);
    CreateSprite("IMAGE_MenuLoading_zaplatka_f", 0, 990, 721, 34, 48, 18);
    CreateSprite("IMAGE_MenuLoading_zaplatka1_f", 0, 310, 721, 38, 36, 18);
    mStick = CreateSprite("IMAGE_MenuLoading_loading-stick_f", 0, 648, 721, 792, 38, 19);
    CreateSprite("IMAGE_MenuLoading_collector_f", 0, 449, 404, 346, 38, 10);
    mLoadingText = CreateSprite("IMAGE_MenuLoading_loading-text_f", 0, 649, 720, 86, 34, 17);
    mClickText = CreateSprite("IMAGE_MenuLoading_click-anywhere-to-continue-text_f", 0, 649, 720, 110, 24, 14);
    // The prompt stays hidden until kTimerReady, and the loading text takes its place until then.
    mClickText->SetVisible(false);

    mProgress = new Progress(this, mStick);
    mProgress->SetPos(kBarLeft, kBarY);
    mProgress->SetSize(0, kBarHeight);
    mProgress->SetVisible(false);
    AddToRender(mProgress, 0);
    mProgress->ResizeTo(kBarSeconds, kInterpolateLinear, kBarWidth, kBarHeight);
    // The bar starts 0 wide at x 305 and moves its centre to 305 + 346.5 = 651.5 while it grows,
    // so its left edge does not move.
    mProgress->MoveTo(kInterpolateLinear, kBarSeconds, kBarLeft + kBarWidth / 2, kBarY);

    const std::vector<std::wstring> pictures =
        mGame->GetResourceManager()->PicturesOfManifest(kMenuManifest, kMenuGroup);
    // With no pictures there is no predecoder, so neither the load nor the ready timer waits.
    if (!pictures.empty())
        mAhead = std::make_unique<ImagePredecoder>(pictures, ImagePredecoder::kAhead);
    mFontsAhead = mGame->GetResourceManager()->FontsToOpen();
    // Reversed so that back() is the first font; UpdateScene pops from the back, which opens them
    // in their original order.
    std::reverse(mFontsAhead.begin(), mFontsAhead.end());
    SetTimer(kTimerLoad, kLoadDelay);
    SetTimer(kTimerReady, kBarSeconds);
    new ReCover(this);
    // Clicks reach the catcher only once the bar is full.
    mActive = true;
    SetMouseLayer(1);
}

LoadingScene::~LoadingScene() = default;

void LoadingScene::OnTimer(int id) {
    switch (id) {
    case kTimerLoad: {
        if (mAhead && !mAhead->Ready()) {
            // Checks again every 0.01 s until every picture has decoded.
            SetTimer(kTimerLoad, kRetrySeconds);
            break;
        }
        // The fonts not opened yet open when first shown; the reads below clear any error a font left.
        mFontsAhead.clear();
        if (mAhead)
            mAhead->Install();
        // Failures stay in the resource manager's error text; the menu shows what loaded. Its textures are made
        // here, so that its first frame only draws.
        ResourceManager *resources = mGame->GetResourceManager();
        resources->ParseResourcesFile(kMenuManifest);
        resources->LoadResources(kMenuGroup);
        resources->PrepareTextures();
        // Dropping the predecoder marks loading as done, which is what kTimerReady checks.
        mAhead.reset();
        // The guide is loaded for "en" whatever the language.
        LoadGuide(FormatWideString(L"Res/guide/%s/guide.xml", L"en"));
        break;
    }
    case kTimerReady:
        // Not ready before the menu's resources are.
        if (mAhead) {
            SetTimer(kTimerReady, kRetrySeconds);
            break;
        }
        // Layer 0 opens the mouse to ReCover.
        SetMouseLayer(0);
        mClickText->SetVisible(true);
        // The prompt's alpha swings between 150 and 255, one cycle about every 3.3 s.
        mClickText->StartAlphaPulse(150, 255, kPulseFrequency, 0);
        mLoadingText->SetVisible(false);
        break;
    case kTimerLeave:
        mGame->SetAppState(CorvamereApp::kMainMenu);
        mGame->SetFadeInPending(true);
        // The application's state is set before the scene closes, with the menu's fade-in set to
        // pending.
        SetClosing();
        break;
    default: break;
    }
}

void LoadingScene::UpdateScene(double gameClock) {
    XmlScene::UpdateScene(gameClock);
    if (mFontsAhead.empty())
        return;
    // One font is opened per frame, so the cost is spread across frames instead of landing on one.
    mGame->GetResourceManager()->GetFont(mFontsAhead.back());
    mFontsAhead.pop_back();
}

}  // namespace Vesk
