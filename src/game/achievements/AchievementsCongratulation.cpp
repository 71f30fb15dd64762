/*
 * Builds the achievement pop-up from separate scene objects. The object itself is a full-screen
 * black backdrop. Five card parts and a full-screen click catcher are all placed on render layer
 * 1, which becomes the scene's mouse layer. Two timers drive its life. Timer 0 fires when the
 * fade-in ends and clears mBusy. A click sets mBusy, starts the fade-out and starts timer 1. When
 * timer 1 fires, every part is killed, the mouse layer goes back to 0, and the listener and an
 * XmlScene are told.
 */
#include "game/achievements/AchievementsCongratulation.h"

#include "core/Interpolate.h"
#include "game/achievements/AchievementsCongratulationLst.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/scenes/XmlScene.h"
#include "game/state/LanguageCode.h"
#include "media/EngineImage.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kMouseLayer = 1;
// The centre of the 1280 x 768 area that the backdrop and the catcher cover.
constexpr float kCentreX = 640, kCentreY = 384;
constexpr float kFadeSeconds = 0.5f;
constexpr int kTimerOpened = 0, kTimerClosed = 1;

// The Russian and Italian texts get their own fonts; every other language code uses the default
// font.
std::wstring FontName() {
    if (gLanguageCode == L"ru")
        return L"FONT_COURIER";
    if (gLanguageCode == L"it")
        return L"FONT_Georgia20Bold";
    return L"FONT_MINION24";
}

}  // namespace

AchievementsCongratulation::AchievementsCongratulation(VeskScene *scene, int id, int tier,
                                                       AchievementsCongratulationLst *listener)
    : Sprite(scene), mId(id), mListener(listener) {
    PlaySfx("misc/achievment.ogg");
    scene->AddToRender(this, kMouseLayer);
    Place(0, kCentreX, kCentreY, 1280, 768);
    // The backdrop starts invisible and fades only to 100, so the scene stays dimly visible behind
    // the card.
    SetAlpha(0);
    SetImage(std::wstring(L"IMAGE_backBlack"), 0);

    mFrame = AddSprite(L"IMAGE_ACHIVMENTS_FRAME", 378, 478);
    mIcon = AddSprite(GetAchievementIconId(id, tier), 0, 0);
    // The icon is sized to its own image. With no image, for example after an empty id, it keeps
    // the 0 x 0 size that AddSprite gave it.
    if (EngineImage *image = mIcon->GetImage())
        mIcon->SetSize(static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()));
    mHeading = AddText(new Text(scene), 284, 2, L"TT_ACHIEVE_CONGRATULATION");
    mFixedLine = AddText(new Text(scene), 477, 1, L"TT_ACHIEVE_GOT_TEXT");
    mText = new TextML(scene);
    mText->SetSize(235.29f, 2);
    AddText(mText, 502, 1, GetAchievementTextKey(id, tier));

    // The card parts fade to 255 while the backdrop stops at 100, so the card is opaque over a
    // darkened scene.
    FadeTo(100, kFadeSeconds, kInterpolateLinear);
    for (BaseGameObj *part : CardParts())
        part->FadeTo(255, kFadeSeconds, kInterpolateLinear);

    scene->SetMouseLayer(kMouseLayer);
    mCatcher = new BaseGameObj(scene);
    scene->AddToRender(mCatcher, kMouseLayer);
    mCatcher->Place(0, kCentreX, kCentreY, 1280, 768);
    mCatcher->SetMouseListener(this);
    // Clicks during the fade-in are not taken.
    SetTimer(kFadeSeconds, kTimerOpened);
}

// mBusy starts true, so clicks during the fade-in are ignored. After the first accepted click it
// stays true, so further clicks cannot restart the fade-out or set a second close timer.
void AchievementsCongratulation::MouseDown(BaseGameObj *, float, float, int, int) {
    if (mBusy)
        return;
    mBusy = true;
    SetTimer(kFadeSeconds, kTimerClosed);
    FadeTo(0, kFadeSeconds, kInterpolateLinear);
    for (BaseGameObj *part : CardParts())
        part->FadeTo(0, kFadeSeconds, kInterpolateLinear);
}

// Ids other than the two timer constants are ignored.
void AchievementsCongratulation::OnTimer(int id) {
    if (id == kTimerOpened)
        mBusy = false;
    else if (id == kTimerClosed)
        Close();
}

// Each sprite is centred at the given size and starts transparent; the fade in the constructor
// brings it in.
Sprite *AchievementsCongratulation::AddSprite(const std::wstring &imageId, float width, float height) {
    auto *sprite = new Sprite(GetScene());
    GetScene()->AddToRender(sprite, kMouseLayer);
    sprite->Place(0, kCentreX, kCentreY, width, height);
    sprite->SetAlpha(0);
    // A tier past the last goal names no icon.
    if (!imageId.empty())
        sprite->SetImage(imageId, 0);
    return sprite;
}

// The caller creates the Text; here it is put on the mouse layer, centred at the given height,
// coloured and left transparent until the fade. An empty key, given for an unknown tier, is passed
// on as it is.
Text *AchievementsCongratulation::AddText(Text *text, float y, float spacing, const std::wstring &key) {
    GetScene()->AddToRender(text, kMouseLayer);
    text->SetPos(kCentreX, y);
    text->SetColor(Color(43, 5, 0, 255));
    text->SetFont(FontName(), -1);
    text->SetSpacing(spacing);
    text->SetAlpha(0);
    text->SetAlignment(Text::kCentre);
    text->SetTextId(key);
    return text;
}

std::array<BaseGameObj *, 5> AchievementsCongratulation::CardParts() const {
    return {mFrame, mHeading, mFixedLine, mText, mIcon};
}

// The mouse layer is reset before the listener is told. The listener may open the next pop-up at
// once, and that pop-up's constructor sets layer 1 again; resetting afterwards would leave the new
// pop-up without the mouse.
void AchievementsCongratulation::Close() {
    for (BaseGameObj *part : CardParts())
        part->Kill();
    mCatcher->Kill();
    Kill();
    VeskScene *scene = GetScene();
    // A pop-up opens only while the scene's layer is 0.
    scene->SetMouseLayer(0);
    if (mListener)
        mListener->OnCongratulationClosed(mId);
    if (auto *xml = dynamic_cast<XmlScene *>(scene))
        xml->OnAchievementCongratulationClosed();
}

}  // namespace Vesk
