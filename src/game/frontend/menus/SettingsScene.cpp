/*
 * Settings window with three volume sliders, two check boxes and close, game-mode and credits
 * buttons, built in that order by the constructor. The sliders use mSliderArea, a scene-sized
 * object whose mouse listener is the window. A press on a knob picks mDraggedSlider, a drag moves
 * that knob and sets its volume, and a release ends the drag. Buttons and check boxes report to
 * mButtonListener, which runs the matching action. Knobs and mSliderArea are not attached to the
 * window, so OnRemovedFromScene kills them. Close runs once: it fades everything, restores the
 * mouse layer saved at construction and tells the listener.
 */
#include "game/frontend/menus/SettingsScene.h"

#include <algorithm>

#include "app/EngineAppBase.h"
#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "game/frontend/menus/SettingsListener.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/OptionWindow.h"
#include "game/hud/HintPanelBtn.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "game/state/GameModes.h"
#include "game/state/LanguageCode.h"
#include "media/SoundEffects.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Frames of the knob and button images: normal, hover, pressed.
constexpr int kCellNormal = 0, kCellHover = 1, kCellPressed = 2;
// Above the window's layer, for notices opened from it.
constexpr int kNoticeMouseLayer = 3;
constexpr int kSmallResolutionDialogId = 1;
constexpr float kOpenSeconds = 0.3f;
// Played while the voice slider is dragged, so the new level can be heard.
const wchar_t kVoiceSample[] = L"Res/Sounds/voices/test_sound.ogg";
const char kCreditsImage[] = "IMAGE_options_credits_butto_on";
const char kCreditsLitImage[] = "IMAGE_options_credits_butto_light";

// Knob and bar rows in scene y, the bar's width and the places of the two volume icons at its
// ends.
struct SliderRow {
    float mKnobY;
    float mBarY, mBarWidth;
    float mLeftIconX, mLeftIconY, mRightIconX, mRightIconY;
};

// Sound, music, voice.
constexpr SliderRow kSliders[3] = {
    {308, 308.227f, 238, 496, 307.5f, 782.218f, 307.5f},
    {356, 356.227f, 240, 495.557f, 353.5f, 782.806f, 355.5f},
    {405, 405.227f, 238, 495.557f, 402.5f, 782.806f, 404.5f},
};

// mAsianY replaces mY in "jp" and "ru" layouts.
struct Label {
    const wchar_t *mKey;
    float mX, mY, mAsianY;
    bool mVolume;  // two sizes smaller in "jp" and "ru"
};

constexpr Label kLabels[5] = {
    {L"TT_SOUND", 641.24f, 273.464f, 286.464f, true},
    {L"TT_MUSIC", 641.24f, 322.464f, 330.464f, true},
    {L"TT_VOICE", 641.24f, 371.464f, 379.464f, true},
    {L"TT_FULL_SCR", 615, 431.175f, 439.175f, false},
    {L"TT_CUSTOM_CURSOR", 615, 471.175f, 479.175f, false},
};

void ShowCell(BaseGameObj *obj, int cell) {
    // Objects that are not a Sprite keep their look.
    if (auto *sprite = dynamic_cast<Sprite *>(obj))
        sprite->SetCell(cell);
}

// The scene's hint button, or a mini-game's hint or skip button; null when it has none.
HintPanelBtn *HintButtonOf(VeskScene *scene) {
    if (auto *miniGame = dynamic_cast<MiniGameSceneBase *>(scene))
        return miniGame->GetGameButton();
    if (auto *location = dynamic_cast<KeySceneBase *>(scene))
        return location->GetHintButton();
    if (auto *hidden = dynamic_cast<HidenSceneBase *>(scene))
        return hidden->GetHintButton();
    return nullptr;
}

// Letter spacing 1 in Russian, 2 in every other language.
float SpacingOfLabels() { return gLanguageCode == L"ru" ? 1 : 2; }

}  // namespace

SettingsScene::SettingsScene(VeskScene *scene, int mouseLayer, bool darken, SettingsListener *listener)
    : AnimSprite(scene), mListener(listener), mMouseLayer(mouseLayer), mSavedMouseLayer(scene->GetMouseLayer()) {
    scene->SetMouseLayer(mouseLayer);
    if (darken) {
        // A 10240 x 7680 backdrop centred at 512, 384, reaching far past every edge of the screen,
        // darkening to alpha 128.
        mBackdrop = CreateDialogBackdrop(scene, mouseLayer, 10240, 7680, 0.25f);
        mBackdrop->SetPos(512, 384);
        mBackdrop->FadeTo(128, 0.25f, kInterpolateLinear);
    } else {
        // An empty sprite when not darkening, so mBackdrop is never null and Close can fade it
        // either way.
        mBackdrop = new Sprite(scene);
        scene->AddToRender(mBackdrop, mouseLayer);
    }
    scene->AddToRender(this, mouseLayer);
    SetImage(std::string("IMAGE_options_optionsback"));
    Place(0, 640, 428, 436, 684);
    SetAlpha(0);
    FadeTo(255, kOpenSeconds, kInterpolateLinear);

    AddLabels();
    AddSliders();
    AddButtons();
}

int SettingsScene::VolumeAtX(float x) {
    // The x is clamped to the track and taken as a fraction of it, then truncated. Example: x at
    // 25.7% of the track gives 25; any x past the right end gives 100.
    const float f = (std::clamp(x, kTrackLeft, kTrackLeft + kTrackLength) - kTrackLeft) / kTrackLength;
    return int(f * 100);
}

// The inverse of VolumeAtX: volume 50 puts the knob at the middle of the track.
float SettingsScene::KnobXForVolume(int volume) { return kTrackLeft + kTrackLength * float(volume) / 100; }

void SettingsScene::MouseDown(BaseGameObj *, float x, float y, int button, int) {
    if (button != kLeftButton)
        return;
    // The click plays on any left press over the window's area, even one that misses every knob.
    PlaySfx("misc/click");
    // The first knob whose box holds the point starts the drag.
    for (int slider = kSoundSlider; slider <= kVoiceSlider; ++slider) {
        AnimSprite *knob = GetKnob(slider);
        // Edges included.
        if (std::abs(x - knob->GetX()) <= knob->GetHalfWidth() && std::abs(y - knob->GetY()) <= knob->GetHalfHeight()) {
            mDraggedSlider = slider;
            knob->SetCell(kCellPressed);
            return;
        }
    }
}

void SettingsScene::MouseUp(BaseGameObj *, float, float, int button, int) {
    if (button != kLeftButton)
        return;
    if (mDraggedSlider != kNoSlider)
        GetKnob(mDraggedSlider)->SetCell(kCellNormal);
    // Clearing the drag also unfreezes hover states in MouseMove and MouseLeave.
    mDraggedSlider = kNoSlider;
}

void SettingsScene::MouseMove(BaseGameObj *, float x, float y) {
    // Hover frames stay as they are while a knob is dragged, so the dragged knob keeps its pressed
    // frame.
    if (mDraggedSlider != kNoSlider)
        return;
    for (AnimSprite *knob : mKnobs) {
        const bool inside =
            std::abs(x - knob->GetX()) <= knob->GetHalfWidth() && std::abs(y - knob->GetY()) <= knob->GetHalfHeight();
        knob->SetCell(inside ? kCellHover : kCellNormal);
    }
}

void SettingsScene::MouseDrag(BaseGameObj *, float x, float) {
    if (mDraggedSlider != kNoSlider)
        SetVolume(mDraggedSlider, x);
}

void SettingsScene::MouseLeave(BaseGameObj *) {
    if (mDraggedSlider != kNoSlider)
        return;
    for (AnimSprite *knob : mKnobs)
        knob->SetCell(kCellNormal);
}

void SettingsScene::OnHardModeClosed() {
    if (mHardModeWindow)
        mHardModeWindow->SetLifeEnd(mHardModeWindow->GetTime() + 0.2f);
    mHardModeWindow = nullptr;
    mScene->SetMouseLayerDelayed(mMouseLayer, 0.3f);
    if (HintPanelBtn *hint = HintButtonOf(mScene)) {
        // The mode may have changed what the button allows. Hint mode checks IsHintEnabled and
        // skip mode checks IsSkipEnabled; the recharge is updated or reset to match.
        const bool enabled = hint->IsHintMode() ? IsHintEnabled() : IsSkipEnabled();
        if (enabled)
            hint->UpdateRechargeRate();
        else
            hint->ResetRecharge();
    }
}

void SettingsScene::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    if (gEngineAppBase)
        mFullScreenCheck->SetCell(gEngineAppBase->IsWindowed() ? kUnchecked : kChecked);
}

void SettingsScene::OnRemovedFromScene() {
    for (AnimSprite *knob : mKnobs)
        knob->Kill();
    // These were added to the scene on their own rather than attached, so the window removes them
    // itself.
    mSliderArea->Kill();
    AnimSprite::OnRemovedFromScene();
}

void SettingsScene::AddLabels() {
    const bool asian = IsAsianOrRussianLayout();
    float x = 0, y = 0;
    // The caption sits 20 px lower in "jp" and "ru" layouts.
    ScreenToLocal(641, asian ? 230.799f : 210.799f, x, y);
    CreateDialogCaption(mScene, mMouseLayer, this, x, y, L"TT_OPTIONS")->SetSpacing(SpacingOfLabels());
    for (const Label &label : kLabels) {
        ScreenToLocal(label.mX, asian ? label.mAsianY : label.mY, x, y);
        Text *text = CreateDialogText(mScene, mMouseLayer, this, x, y, label.mKey);
        text->SetSpacing(SpacingOfLabels());
        // In those layouts, only the three volume labels shrink by two font sizes.
        if (asian && label.mVolume)
            text->SetFontSize(text->GetRequestedSize() - 2);
    }
}

void SettingsScene::AddSliders() {
    // Game services are consulted only when the engine exists. Without them, sound and music read
    // 0 and voice uses the default.
    GameServices *app = gEngineAppBase ? gGameServices : nullptr;
    const int volumes[3] = {gEngineAppBase ? gEngineAppBase->GetGlobalSoundVolume() : 0,
                            gEngineAppBase ? gEngineAppBase->GetGlobalMusicVolume() : 0,
                            app ? app->GetVoiceVolume() : GameServices::kDefaultVoiceVolume};
    const auto attached = [this](const char *imageId, float x, float y, float width, float height) {
        auto *sprite = new AnimSprite(mScene);
        mScene->AddToRender(sprite, mMouseLayer);
        sprite->SetImage(std::string(imageId));
        sprite->Place(0, x, y, width, height);
        // The sprite is attached at its current scene place, so it stays there.
        AttachAtScenePos(sprite, this, x, y, false);
        return sprite;
    };
    for (int i = 0; i < 3; ++i) {
        const SliderRow &row = kSliders[i];
        mBars[i] = attached("IMAGE_options_progressbar", 637.75f, row.mBarY, row.mBarWidth, 10);
        // The bar fill is the volume fraction, for example 70 gives 0.7.
        mBars[i]->SetFillX(float(volumes[i]) / 100);
        attached("IMAGE_options_soundmin", row.mLeftIconX, row.mLeftIconY, 30, 43);
        // The same icon, mirrored horizontally, marks the loud end.
        attached("IMAGE_options_soundmin", row.mRightIconX, row.mRightIconY, 30, 43)->SetMirror(true, false);
    }
    mSliderArea = new BaseGameObj(mScene);
    mScene->AddToRender(mSliderArea, mMouseLayer);
    // Far larger than the screen, so presses, moves and drags anywhere on this layer reach the
    // window's slider handlers.
    mSliderArea->Place(0, 512, 384, 10240, 7680);
    mSliderArea->SetMouseListener(this);

    for (int i = 0; i < 3; ++i) {
        auto *knob = new AnimSprite(mScene);
        mScene->AddToRender(knob, mMouseLayer);
        knob->SetImage(std::string("IMAGE_options_slider"));
        knob->Place(0, KnobXForVolume(volumes[i]), kSliders[i].mKnobY, 26, 24);
        // Knobs are not attached, so they get their own fade to match the window's 0.3 s.
        knob->SetAlpha(0);
        knob->FadeTo(255, kOpenSeconds, kInterpolateLinear);
        mKnobs[i] = knob;
    }
}

void SettingsScene::AddButtons() {
    float x = 0, y = 0;
    ScreenToLocal(642, 718.811f, x, y);
    // A close button with no text; an empty label key gives it no words.
    mCloseButton = CreateDialogButton(this, x, y, std::wstring(), &mButtonListener, kCloseButtonId, mMouseLayer, 0);

    ScreenToLocal(644, 540.5f, x, y);
    mModeButton =
        CreateDialogButton(this, x, y, L"GAME_MODE_CAPTION", &mButtonListener, kModeButtonId, mMouseLayer, 5);
    Text *modeLabel = mModeButton->GetLabel();
    // The game-mode label is kept 100 px narrower than its button.
    modeLabel->SetSize(mModeButton->GetWidth() - 100, modeLabel->GetHeight());
    if (IsAsianOrRussianLayout())
        mModeButton->ShiftLabel(0, 10);

    ScreenToLocal(640, 615, x, y);
    mCreditsButton = CreateDialogButton(this, x, y, std::wstring(), &mButtonListener, kCreditsButtonId, mMouseLayer, 0);
    mCreditsButton->SetImage(std::string(kCreditsImage));
    mCreditsButton->SetSize(212, 82);
    PlaceAttached(this, mCreditsButton);

    const auto check = [this](float checkX, float checkY, bool checked) {
        auto *box = new AnimSprite(mScene);
        mScene->AddToRender(box, mMouseLayer);
        box->SetImage(std::string("IMAGE_options_checkbutton"));
        box->Place(0, checkX, checkY, 42, 45);
        // The check boxes report to the same listener as the buttons.
        box->SetMouseListener(&mButtonListener);
        AttachAtScenePos(box, this, checkX, checkY, false);
        box->SetCell(checked ? kChecked : kUnchecked);
        return box;
    };
    GameServices *app = gEngineAppBase ? gGameServices : nullptr;
    // Checked only when an engine exists and runs full screen; the cursor box is checked only when
    // services report the setting on.
    mFullScreenCheck = check(733.992f, 442.954f, gEngineAppBase && !gEngineAppBase->IsWindowed());
    mCustomCursorCheck = check(733, 485.781f, app && app->GetCustomCursorsSetting());
}

void SettingsScene::SetVolume(int slider, float x) {
    const float knobX = std::clamp(x, kTrackLeft, kTrackLeft + kTrackLength);
    // The volume comes from VolumeAtX; the knob and bar use the same clamped x, so they move even
    // without an engine.
    const int volume = VolumeAtX(x);
    AnimSprite *knob = GetKnob(slider);
    knob->SetPos(knobX, knob->GetY());
    GetBar(slider)->SetFillX((knobX - kTrackLeft) / kTrackLength);
    if (!gEngineAppBase)
        return;
    switch (slider) {
    case kSoundSlider:
        gEngineAppBase->SetGlobalSoundVolume(volume, false);
        // The player hears the new level.
        if (!IsSfxPlaying("misc/click"))
            PlaySfx("misc/click");
        break;
    case kMusicSlider: gEngineAppBase->SetGlobalMusicVolume(volume, false); break;
    case kVoiceSlider:
        // The sample starts only when no voice is playing; the level changes either way.
        if (!XmlScene::IsVoicePlaying())
            XmlScene::PlayVoice(kVoiceSample);
        if (gGameServices)
            gGameServices->SetVoiceVolume(volume);
        break;
    default: break;
    }
}

void SettingsScene::ToggleFullScreen() {
    if (!gEngineAppBase)
        return;
    if (gEngineAppBase->IsWindowed()) {
        gEngineAppBase->ApplyWindowed(false);
    } else if (gEngineAppBase->IsForcedFullScreen()) {
        new InfoDlg(mScene, kNoticeMouseLayer, kSmallResolutionDialogId, nullptr, L"SMALL_RESOLUTION_CAPTION",
                    L"SMALL_RESOLUTION_TEXT", L"TT_OK", true, true, false);
    } else {
        gEngineAppBase->ApplyWindowed(true);
    }
    // The box shows the mode the engine reports after the attempt, not the one asked for.
    mFullScreenCheck->SetCell(gEngineAppBase->IsWindowed() ? kUnchecked : kChecked);
}

void SettingsScene::ToggleCustomCursors() {
    GameServices *app = gEngineAppBase ? gGameServices : nullptr;
    if (!app)
        return;
    // Flips the saved setting; the box, the scene's cursor and the system cursor follow it.
    const bool on = !app->GetCustomCursorsSetting();
    app->SetCustomCursorsSetting(on);
    mCustomCursorCheck->SetCell(on ? kChecked : kUnchecked);
    mScene->SetCustomCursorShown(on);
    if (on) {
        mScene->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29, 64, 64);
        app->HideSystemCursor();
    } else {
        app->SetArrowCursor();
    }
}

void SettingsScene::StartCredits() {
    // The credits return to a game scene or to the main menu, whichever started them.
    if (dynamic_cast<HoGameScene *>(mScene)) {
        SetGameBool(L"IS_CREDITS_RUN_IN_SCENE", true);
        SceneManager::ReleaseCurrentScene(GameServices::kCredits);
        return;
    }
    // From the menus, the app state switches to credits with a fade-in pending. This scene's mouse
    // then goes to the no-input layer while the screen fades to black.
    SetGameBool(L"IS_CREDITS_RUN_IN_SETTINGS", true);
    if (gEngineAppBase && gGameServices) {
        gGameServices->SetAppState(GameServices::kCredits);
        gGameServices->SetFadeInPending(true);
    }
    mScene->SetMouseLayer(kNoInputMouseLayer);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, mScene, nullptr, 600, 100);
}

// This window listens for the game-mode window's close, which clears mHardModeWindow.
void SettingsScene::OpenHardMode() { mHardModeWindow = new HardMode(mScene, this); }

void SettingsScene::Close() {
    // A second call does nothing, and clicks are ignored from here on.
    if (mClosing)
        return;
    mClosing = true;
    mBackdrop->FadeTo(0, 0.25f, kInterpolateSineIn);
    mBackdrop->SetLifeEnd(mBackdrop->GetTime() + 0.3f);
    // The window fades out in 0.3 s and ends at 0.35 s; knobs fade with it and are killed when it
    // is removed.
    FadeTo(0, 0.3f, kInterpolateLinear);
    for (AnimSprite *knob : mKnobs)
        knob->FadeTo(0, 0.3f, kInterpolateLinear);
    // The old mouse layer returns at 0.4 s, after the window is gone.
    mScene->SetMouseLayerDelayed(mSavedMouseLayer, 0.4f);
    SetLifeEnd(GetTime() + 0.35f);
    // The listener is told when closing starts, so GamePauseMenu fades back in while this window
    // fades out.
    if (mListener)
        mListener->OnSettingsClosed();
}

void SettingsScene::MyButtonListener::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1 || mWindow->mClosing)
        return;
    // The close button only arms on press and acts on release in MouseUp; the other controls act
    // on press.
    if (sender == mWindow->mCloseButton) {
        ShowCell(sender, kCellPressed);
        PlaySfx("misc/click");
        mPressed = true;
    } else if (sender == mWindow->mModeButton) {
        PlaySfx("misc/click");
        mWindow->OpenHardMode();
    } else if (sender == mWindow->mCreditsButton) {
        PlaySfx("misc/click");
        mWindow->StartCredits();
    } else if (sender == mWindow->mFullScreenCheck) {
        mWindow->ToggleFullScreen();
    } else if (sender == mWindow->mCustomCursorCheck) {
        mWindow->ToggleCustomCursors();
    }
}

void SettingsScene::MyButtonListener::MouseUp(BaseGameObj *sender, float, float, int, int) {
    // Closes only after a press that began on the close button and did not leave it.
    if (sender != mWindow->mCloseButton || !mPressed)
        return;
    mWindow->Close();
    // Disabled so it cannot be pressed again during the fade.
    sender->SetMouseEnabled(false);
    ShowCell(sender, kCellNormal);
    mPressed = false;
}

void SettingsScene::MyButtonListener::MouseEnter(BaseGameObj *sender) {
    // Only the close, mode and credits buttons react to hover; the check boxes do not.
    if (sender == mWindow->mCloseButton || sender == mWindow->mModeButton) {
        ShowCell(sender, kCellHover);
        PlaySfx("misc/cursor");
    } else if (sender == mWindow->mCreditsButton) {
        mWindow->mCreditsButton->SetImage(std::string(kCreditsLitImage));
        PlaySfx("misc/cursor");
    }
}

void SettingsScene::MyButtonListener::MouseLeave(BaseGameObj *sender) {
    if (sender == mWindow->mCloseButton || sender == mWindow->mModeButton) {
        ShowCell(sender, kCellNormal);
        if (sender == mWindow->mCloseButton)
            mPressed = false;
    } else if (sender == mWindow->mCreditsButton) {
        mWindow->mCreditsButton->SetImage(std::string(kCreditsImage));
    }
}

}  // namespace Vesk
