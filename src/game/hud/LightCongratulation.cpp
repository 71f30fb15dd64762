/*
 * Builds a modal window over the scene. The object itself is a full-screen black backdrop faded to
 * a dim alpha, and it creates a window picture, a crystal of the given colour and three texts on
 * mouse layer 1 that fade in together. While the window is up, the scene's mouse layer is switched
 * to 1 and a full-screen catcher routes clicks to MouseDown. A click fades everything out and
 * flies the crystal away. The closed timer then kills every part and hands the mouse back.
 */
#include "game/hud/LightCongratulation.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/scene_bases/KeySceneBase.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kWindowMouseLayer = 1;
constexpr float kCentreX = 640, kCentreY = 384;
constexpr float kFadeSeconds = 0.5f;
constexpr int kDimAlpha = 100;
constexpr float kCrystalSize = 128;
constexpr float kCrystalEndX = 1015.53f, kCrystalEndY = 735;  // over the light box
constexpr float kCrystalEndScale = 0.3f;
const Color kLightTextColor(43, 5, 0, 255);

}  // namespace

template <class F>
void LightCongratulation::ForEachPart(F f) {
    f(mWindow);
    f(mCrystal);
    for (Text *text : mTexts)
        f(text);
}

LightCongratulation::LightCongratulation(VeskScene *scene, const std::string &colour) : Sprite(scene) {
    scene->AddToRender(this, kWindowMouseLayer);
    Place(0, kCentreX, kCentreY, 1280, 768);
    SetImage(L"IMAGE_backBlack", 0);
    SetAlpha(0);
    mWindow = AddSprite(L"IMAGE_HIDEN_WINDOW_COMPLETE", 362, 448);
    mCrystal = AddSprite(L"IMAGE_CRISTALL_" + WidenString(colour), kCrystalSize, kCrystalSize);
    mTexts[0] = AddText(L"LIGHT_COMPLETE_WINDOW_TEXT1", 284, 2.0f);
    mTexts[1] = AddText(L"LIGHT_COMPLETE_WINDOW_TEXT3", 477, 1.0f);
    mTexts[2] = AddText(L"LIGHT_COMPLETE_WINDOW_INV_" + WidenString(colour), 502, 1.0f);
    mTexts[2]->SetSize(300, 30);
    mTexts[2]->SetFitToWidth(true);
    ForEachPart([](BaseGameObj *part) { part->FadeTo(255, kFadeSeconds, kInterpolateLinear); });
    FadeTo(kDimAlpha, kFadeSeconds, kInterpolateLinear);
    // Read before the switch so OnTimer can hand input back to whatever layer was active.
    mRememberedMouseLayer = scene->GetMouseLayer();
    scene->SetMouseLayer(kWindowMouseLayer);
    // The catcher covers the whole screen and reports to this object, so a click anywhere closes
    // the window.
    mCatcher = new BaseGameObj(scene);
    scene->AddToRender(mCatcher, kWindowMouseLayer);
    mCatcher->Place(0, kCentreX, kCentreY, 1280, 768);
    mCatcher->SetMouseListener(this);
    // mBusy starts true, so clicks during the fade-in are ignored until this timer clears it.
    SetTimer(kFadeSeconds, kReadyTimer);
}

void LightCongratulation::MouseDown(BaseGameObj *, float, float, int, int) {
    if (mBusy)
        return;
    mBusy = true;
    SetTimer(kFadeSeconds, kClosedTimer);
    ForEachPart([](BaseGameObj *part) { part->FadeTo(0, kFadeSeconds, kInterpolateLinear); });
    FadeTo(0, kFadeSeconds, kInterpolateLinear);
    // The crystal shrinks to 0.3 of 128, that is 38.4 pixels square, while it moves to its end
    // point, over the same half second as the fades.
    mCrystal->MoveTo(kInterpolateLinear, kFadeSeconds, kCrystalEndX, kCrystalEndY);
    mCrystal->ResizeTo(kFadeSeconds, kInterpolateLinear, kCrystalSize * kCrystalEndScale,
                       kCrystalSize * kCrystalEndScale);
}

void LightCongratulation::OnTimer(int id) {
    if (id == kReadyTimer) {
        mBusy = false;
        return;
    }
    if (id != kClosedTimer)
        return;
    ForEachPart([](BaseGameObj *part) { part->Kill(); });
    mCatcher->Kill();
    Kill();
    mScene->SetMouseLayer(mRememberedMouseLayer);
    // Only a KeySceneBase scene hears that the window closed and gets the achievement progress;
    // other scenes just get their mouse layer back.
    if (auto *location = dynamic_cast<KeySceneBase *>(mScene)) {
        location->OnLightCongratulationClosed();
        location->GetAchievementsView().OnProgress(kAchievement, AchievementsViewSistem::kShowAnywhere);
    }
}

Sprite *LightCongratulation::AddSprite(const std::wstring &image, float width, float height) {
    auto *sprite = new Sprite(mScene);
    mScene->AddToRender(sprite, kWindowMouseLayer);
    sprite->Place(0, kCentreX, kCentreY, width, height);
    sprite->SetImage(image, 0);
    sprite->SetAlpha(0);
    return sprite;
}

Text *LightCongratulation::AddText(const std::wstring &key, float y, float spacing) {
    auto *text = new Text(mScene);
    mScene->AddToRender(text, kWindowMouseLayer);
    text->SetPos(kCentreX, y);
    text->SetColor(kLightTextColor);
    text->SetFont(L"FONT_MINION24", -1);
    text->SetAlignment(Text::kCentre);
    text->SetSpacing(spacing);
    text->SetTextId(key);
    text->SetAlpha(0);
    return text;
}

}  // namespace Vesk
