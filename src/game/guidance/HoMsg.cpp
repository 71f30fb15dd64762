/*
 * A black strip across the top of the scene with a text over it, which fades in to show a message
 * and fades out on Hide. Each new bar becomes the one the static operations address, and its
 * destructor lets go only while it is still that one. Showing and hiding run on two timers, and
 * every Show first kills both, so the latest call wins.
 */
#include "game/guidance/HoMsg.h"

#include "core/Interpolate.h"
#include "game/scenes/XmlScene.h"
#include "game/state/GameModes.h"
#include "kit/KitRand.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

// Set by each constructor, so the newest bar wins; cleared only by the destructor of the bar it
// points at.
HoMsg *HoMsg::sCurrent = nullptr;

namespace {

constexpr int kShownTextAlpha = 255, kShownStripAlpha = 160;
constexpr float kShowSeconds = 0.3f, kHideDelay = 0.3f, kHideSeconds = 0.1f;
// Scene units of strip added to the text's height, so a 30-unit text gets a 40-unit strip.
constexpr float kStripMargin = 10;  // below the text

}  // namespace

HoMsg::HoMsg(VeskScene *scene) : Sprite(scene), mText(new TextML(scene)) {
    Place(0, 640, 16, 1280, 32);
    SetImage(L"IMAGE_FG_BLACK", 0);
    SetAlpha(0);
    scene->AddToRender(this, 4);

    scene->AddToRender(mText, 4);
    mText->Place(0, 640, 32, 1024, 64);
    mText->SetAlpha(0);
    mText->SetFont(L"FONT_VANI24", -1);
    mText->SetAlignment(Text::kCentre);
    sCurrent = this;
}

HoMsg::~HoMsg() {
    // An older bar dying after a newer one was made must not clear the newer one.
    if (sCurrent == this)
        sCurrent = nullptr;
}

void HoMsg::ShowMessage(const std::wstring &key, float delay) {
    if (sCurrent)
        sCurrent->Show(key, delay);
}

void HoMsg::ShowRemark(const std::wstring &key, float delay) {
    if (!sCurrent || GetHardMode() == kModeHardcore)
        return;
    // In casual mode with the black bar the given key is shown as an ordinary message.
    if (IsCasualBlackBarEnabled()) {
        ShowMessage(key, delay);
        return;
    }
    auto *scene = dynamic_cast<XmlScene *>(sCurrent->GetScene());
    // No remark while a close-up is opening, nor in a scene that is not an XmlScene.
    if (!scene || scene->IsCloseUpOpening())
        return;
    // r runs 0..3, so the key ends in 3 down to 0; r = 1 gives CLICK_HINT_WRONG_ITEM2.
    const int r = KitRand::next() % 4;
    ShowMessage(L"CLICK_HINT_WRONG_ITEM" + std::to_wstring(3 - r), delay);
}

void HoMsg::Hide() {
    // A Show before the timer fires kills it, which keeps a fresh message on screen.
    if (sCurrent)
        sCurrent->SetTimer(kHideDelay, kHideTimer);
}

void HoMsg::OnTimer(int id) {
    if (id == kShowTimer) {
        ShowNow();
    } else if (id == kHideTimer) {
        mText->FadeTo(0, kHideSeconds, kInterpolateLinear);
        FadeTo(0, kHideSeconds, kInterpolateLinear);
    }
}

void HoMsg::Show(const std::wstring &key, float delay) {
    // Drops a pending hide and any delayed show that has not yet fired.
    KillAllTimers();
    // The text starts from invisible, so it never appears at the old alpha before the fade-in.
    mText->SetAlpha(0);
    mText->SetTextId(key);
    if (delay > 0) {
        SetTimer(delay, kShowTimer);
        return;
    }
    ShowNow();
}

void HoMsg::ShowNow() {
    mText->FadeTo(kShownTextAlpha, kShowSeconds, kInterpolateLinear);
    FadeTo(kShownStripAlpha, kShowSeconds, kInterpolateLinear);
    // The strip grows downwards from the top edge to hold the text.
    const float height = mText->GetTextHeight() + kStripMargin;
    // Setting the centre to half the height keeps the strip's top edge at y = 0; a height of 40
    // puts the centre at 20.
    SetSize(mWidth, height);
    SetPos(mX, height / 2);
}

}  // namespace Vesk
