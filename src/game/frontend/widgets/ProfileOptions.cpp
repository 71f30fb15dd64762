/*
 * Runs the custom-mode options panel on mouse layer 3. The constructor builds a shield, the OK
 * button, nine check boxes and their labels, and two time sliders with their texts, all attached
 * to the panel. Box clicks come through MyButtonListener, which flips that option's flag through
 * its setter and redraws every box. A press on a slider knob creates a full-screen SliderListener
 * that feeds the drag and the release back to that slider. The release snaps the knob to 15, 30 or
 * 90 seconds and calls UpdateTimeTexts, which writes both times at once. OK fades the panel and
 * tracks and tells the mode window to refresh.
 */
#include "game/frontend/widgets/ProfileOptions.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/OptionWindow.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/SceneServices.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The knob's scene x for 15, 30 and 90 seconds.
constexpr float kLeftStop = 700, kMiddleStop = 750, kRightStop = 800;
// The track's centre, also the knob's fallback x when the stored time is not one of the three
// stops.
constexpr float kTrackX = 750;
// Where a release turns to the next stop; not halfway.
constexpr float kFirstBoundary = 737.5f, kSecondBoundary = 787.5f;

// One check box: its label key, its scene position, and the getter and setter of its flag.
struct Option {
    const wchar_t *mLabelKey;
    float mBoxX, mBoxY;
    bool (*mGet)();
    void (*mSet)(bool);
    bool mCheckedWhen;  // the flag's value that shows the box checked
};

// The two options whose labels sit beside their sliders instead of in the label column.
constexpr int kHintOption = 7, kSkipOption = 8;

// In screen order. The penalty box shows whether the penalty applies, which the flag says the other way round.
const Option kOptions[ProfileOptions::kOptionCount] = {
    {L"PROFILE_OPTIONS_TUTORIAL", 847, 238, IsTutorialEnabled, SetTutorialEnabled, true},
    {L"PROFILE_OPTIONS_OBJECTIVES", 847, 278, IsTaskListEnabled, SetTaskListEnabled, true},
    {L"PROFILE_OPTIONS_MAP", 847, 317, IsInteractiveModeEnabled, SetInteractiveModeEnabled, true},
    {L"PROFILE_OPTIONS_BLACK_BAR", 847, 357, IsCasualBlackBarEnabled, SetCasualBlackBarEnabled, true},
    {L"PROFILE_OPTIONS_ACTIVE_SPARKLES", 847, 396, IsGlintShow, SetGlintShow, true},
    {L"PROFILE_OPTIONS_HIDDEN_SPARKLES", 847, 436, IsHiddenParticles, SetHiddenParticles, true},
    {L"PROFILE_OPTIONS_PENALTY", 847, 475, IsPenaltyEnabled, SetPenaltyEnabled, false},
    {L"PROFILE_OPTIONS_HINT", 798, 515, IsHintEnabled, SetHintEnabled, true},
    {L"PROFILE_OPTIONS_SKIP", 800, 586, IsSkipEnabled, SetSkipEnabled, true},
};

// Label heights for the first seven options only; the two time options are placed separately.
constexpr float kLabelYs[7] = {240, 280, 320, 360, 400, 440, 475};

// Without scene services every part of the text comes out empty.
std::wstring Localised(const wchar_t *key) { return gSceneServices ? gSceneServices->GetString(key) : L""; }

// For 30 seconds this gives the label, a space, the time word, then " (30 " with the seconds word
// and ")".
std::wstring TimeText(const wchar_t *labelKey, int seconds) {
    return Localised(labelKey) + L" " + Localised(L"PROFILE_OPTIONS_TIME") + L" (" + std::to_wstring(seconds) +
           L" " + Localised(L"PROFILE_OPTIONS_SECONDS") + L")";
}

void FadeOutAndEnd(BaseGameObj *obj) {
    obj->FadeTo(0, kOptionFadeSeconds, kInterpolateLinear);
    // The object ends just as its fade reaches 0.
    obj->SetLifeEnd(obj->GetTime() + kOptionFadeSeconds);
}

}  // namespace

ProfileOptions::Slider::SliderListener::SliderListener(VeskScene *scene, Slider *slider)
    : AnimSprite(scene), mSlider(slider) {
    // It covers the whole 1280 by 768 screen as a mouse blocker, so drags and the release reach it
    // even after the cursor leaves the knob.
    scene->AddToRender(this, kOptionMouseLayer);
    Place(0, 640, 384, 1280, 768);
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void ProfileOptions::Slider::SliderListener::MouseDrag(BaseGameObj *, float x, float) { mSlider->DragTo(x); }

void ProfileOptions::Slider::SliderListener::MouseUp(BaseGameObj *, float x, float, int, int) {
    mSlider->Release(x);
    // It lives for one drag only: each press on the knob creates a new one.
    Kill();
}

ProfileOptions::Slider::Slider(VeskScene *scene, ProfileOptions *panel, int seconds, float y)
    : AnimSprite(scene), mPanel(panel), mTrack(new AnimSprite(scene)), mSeconds(seconds) {
    scene->AddToRender(this, kOptionMouseLayer);
    SetImage(std::wstring(L"IMAGE_options_slider"));
    // The knob starts at the stop for the stored time; an unknown value puts it at the track
    // centre, 750, and mSeconds keeps that value until the first release.
    Place(0, StopX(seconds, kTrackX), y, 44, 40);
    SetMouseListener(this);

    scene->AddToRender(mTrack, kOptionMouseLayer);
    mTrack->SetImage(std::wstring(L"IMAGE_Profile-Options_filling-texture_f"));
    mTrack->Place(0, kTrackX, y, 120, 14);
    mTrack->SetAlpha(0);
    // The track fades in over 0.25 s after a 0.01 s delay.
    mTrack->FadeToDelayed(0.01f, 255, 0.25f, kInterpolateLinear);
    // Over its track.
    scene->MoveObjectToTop(this);
}

// Any press starts a drag, whatever the button or the click count.
void ProfileOptions::Slider::MouseDown(BaseGameObj *, float, float, int, int) {
    new SliderListener(GetScene(), this);
}

void ProfileOptions::Slider::MouseEnter(BaseGameObj *) {
    SetGlow(true);
    PlaySfx("misc/cursor");
}

void ProfileOptions::Slider::MouseLeave(BaseGameObj *) { SetGlow(false); }

void ProfileOptions::Slider::Close() { FadeOutAndEnd(mTrack); }

// Examples: 700 gives 15, 760 gives 30, and both 790 and 900 give 90.
int ProfileOptions::Slider::SecondsAt(float x) {
    if (x < kFirstBoundary)
        return 15;
    if (x < kSecondBoundary)
        return 30;
    return 90;
}

float ProfileOptions::Slider::StopX(int seconds, float otherwise) {
    switch (seconds) {
    case 15: return kLeftStop;
    case 30: return kMiddleStop;
    case 90: return kRightStop;
    default: return otherwise;
    }
}

// While dragging the knob follows x but stays between 700 and 800.
void ProfileOptions::Slider::DragTo(float x) { SetX(std::clamp(x, kLeftStop, kRightStop)); }

void ProfileOptions::Slider::Release(float x) {
    mSeconds = SecondsAt(x);
    // SecondsAt only returns 15, 30 or 90, so the GetX() fallback is never taken here.
    const float stop = StopX(mSeconds, GetX());
    // Past either end the knob jumps; between them it slides to the nearest stop.
    if (x < kLeftStop || x > kRightStop)
        SetX(stop);
    else
        MoveWithSpeed(2, true, stop, GetY());
    PlaySfx("misc/click");
    // Both sliders' values are written, not only this slider's value.
    mPanel->UpdateTimeTexts();
}

ProfileOptions::ProfileOptions(VeskScene *scene, HardMode *modeWindow) : AnimSprite(scene), mModeWindow(modeWindow) {
    scene->SetMouseLayer(kOptionMouseLayer);
    // The shield is attached at the screen centre, so it moves and goes with the panel.
    BaseGameObj *shield = CreateMouseShield(scene, kOptionMouseLayer);
    scene->AddToRender(this, kOptionMouseLayer);
    SetImage(std::wstring(L"IMAGE_Profile-Options_fon1_f"));
    Place(0, 682, 379, 580, 752);
    AttachAtScenePos(shield, this, 640, 384, false);

    // The OK button and the nine boxes share one listener, which is why they glow and click alike.
    mOkButton = AddAttachedSprite(L"IMAGE_difficult_button-option-ok_f", 683, 703, 84, 64);
    for (int option = 0; option < kOptionCount; ++option)
        mBoxes[option] = AddAttachedSprite(L"IMAGE_difficult_checkbutton_f", kOptions[option].mBoxX,
                                           kOptions[option].mBoxY, 22, 24);

    const Color labelColor(54, 27, 92, 255);
    for (int option = 0; option < kOptionCount; ++option) {
        const bool time = option == kHintOption || option == kSkipOption;
        // The hint and skip labels are 134 wide at x 613; the others share the 320-wide column at
        // x 657.
        Text *label = time ? AddText(613, option == kHintOption ? 515 : 585, 134, 16, labelColor)
                           : AddText(657, kLabelYs[option], 320, 16, labelColor);
        label->SetTextId(kOptions[option].mLabelKey);
    }
    const Color timeColor(56, 32, 17, 255);
    mHintText = AddText(613, 545, 134, 12, timeColor);
    mSkipText = AddText(613, 626, 134, 12, timeColor);

    // Created from the saved times at heights 546 and 623.
    mHintSlider = new Slider(scene, this, GetHintTime(), 546);
    mSkipSlider = new Slider(scene, this, GetSkipTime(), 623);
    for (Slider *slider : {mHintSlider, mSkipSlider})
        AttachAtScenePos(slider, this, slider->GetX(), slider->GetY(), false);

    // This writes the sliders' values back, so an unknown saved time is written back as it was.
    UpdateTimeTexts();
    // It needs the sliders, so it runs only after they exist.
    RefreshChecks();
    SetAlpha(0);
    FadeTo(255, kOptionFadeSeconds, kInterpolateLinear);
}

void ProfileOptions::RefreshChecks() {
    for (int option = 0; option < kOptionCount; ++option) {
        // The penalty box has mCheckedWhen false: a flag of false shows kChecked, a flag of true
        // shows kUnchecked.
        const bool checked = kOptions[option].mGet() == kOptions[option].mCheckedWhen;
        mBoxes[option]->SetCell(checked ? kChecked : kUnchecked);
    }
    // A slider takes the mouse only while its feature is switched on, so switching a feature off
    // freezes its time.
    mHintSlider->SetMouseEnabled(IsHintEnabled());
    mSkipSlider->SetMouseEnabled(IsSkipEnabled());
}

void ProfileOptions::UpdateTimeTexts() {
    SetHintTime(mHintSlider->GetSeconds());
    SetSkipTime(mSkipSlider->GetSeconds());
    mHintText->SetText(TimeText(L"PROFILE_OPTIONS_HINT", GetHintTime()));
    mSkipText->SetText(TimeText(L"PROFILE_OPTIONS_SKIP", GetSkipTime()));
}

void ProfileOptions::MyButtonListener::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // OK closes on any mouse button or click count, and the sound and refresh below still run.
    if (sender == mPanel->mOkButton) {
        mPanel->Close();
    } else {
        if (button != 0 || clicks != 1)
            return;
        // The box's index in mBoxes is its index in kOptions; a sender that is not a box returns
        // before any sound.
        const auto box = std::find(mPanel->mBoxes.begin(), mPanel->mBoxes.end(), sender);
        if (box == mPanel->mBoxes.end())
            return;
        // Switching the tutorial on here leaves its steps as they are, so it can come back.
        const Option &option = kOptions[box - mPanel->mBoxes.begin()];
        // The flag is flipped straight away; there is no cancel to undo it.
        option.mSet(!option.mGet());
    }
    PlaySfx("misc/click");
    mPanel->RefreshChecks();
}

void ProfileOptions::MyButtonListener::MouseEnter(BaseGameObj *sender) {
    sender->SetGlow(true);
    PlaySfx("misc/cursor");
}

void ProfileOptions::MyButtonListener::MouseLeave(BaseGameObj *sender) { sender->SetGlow(false); }

// The sprite is placed and attached at the same scene point and gets the shared button listener.
AnimSprite *ProfileOptions::AddAttachedSprite(const wchar_t *imageId, float x, float y, float width, float height) {
    auto *sprite = new AnimSprite(GetScene());
    GetScene()->AddToRender(sprite, kOptionMouseLayer);
    sprite->SetImage(std::wstring(imageId));
    sprite->Place(0, x, y, width, height);
    sprite->SetMouseListener(&mButtonListener);
    AttachAtScenePos(sprite, this, x, y, false);
    return sprite;
}

Text *ProfileOptions::AddText(float x, float y, float width, float fontSize, const Color &color) {
    auto *text = new Text(GetScene());
    GetScene()->AddToRender(text, kOptionMouseLayer);
    text->SetInheritAlphaOnly(true);
    // Height 6 in every call; with inherit-alpha-only the text fades with the panel.
    text->Place(0, x, y, width, 6);
    text->SetFont(L"FONT_MINION24", fontSize);
    text->SetAlignment(Text::kLeft);
    text->SetColor(color);
    AttachAtScenePos(text, this, x, y, false);
    return text;
}

void ProfileOptions::Close() {
    FadeOutAndEnd(this);
    mHintSlider->Close();
    mSkipSlider->Close();
    // The flags may have changed, so the mode window redraws its own checks.
    mModeWindow->RefreshModeChecks();
}

}  // namespace Vesk
