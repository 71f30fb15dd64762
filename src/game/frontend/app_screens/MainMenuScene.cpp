/*
 * Builds the title screen from constant tables: decor, flickering light maps, cross-fading window
 * lights, a twinkle that plays forward and back, eight buttons and a rotated greeting with the
 * player's name. Each ButtonWithLM lights up on hover, blinks its picture on a left click and
 * passes the click to OnButtonClicked, which opens a dialog or window, starts play or schedules a
 * scene timer. Dialog and window callbacks return to the scene through its listener methods.
 * mNoticeUp is shared by the start-up paths so the name dialog and the notices do not stack. The
 * extras path decodes the bonus menu's pictures while the screen fades out, then installs them
 * before loading that group.
 */
#include "game/frontend/app_screens/MainMenuScene.h"

#include <vector>

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/CeMain.h"
#include "game/frontend/app_screens/MenuMusic.h"
#include "game/frontend/menus/SettingsScene.h"
#include "game/frontend/menus/StrategicGuideMenu.h"
#include "game/frontend/screens/CE_MareGames.h"
#include "game/frontend/screens/CeMG.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/ProfilesWindow.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "kit/KitLog.h"
#include "media/ImagePredecoder.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/CrossFadeLightMap.h"
#include "objects/ErrorBox.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieWidget.h"
#include "objects/SceneLightMap.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/Text.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

constexpr float kIntroMusicFade = 0.6f;
// A clicked button's picture fades out over kBlinkSeconds and back in over the same time, a 0.6 s
// blink; its light goes out over 0.2 s and stays out until the next hover.
constexpr float kBlinkSeconds = 0.3f, kLightOffSeconds = 0.2f;
// The screen fade-out and the bonus menu timer share this value, so the timer fires as the fade
// ends.
constexpr float kScreenFadeSeconds = 0.3f;
constexpr float kBonusRetrySeconds = 0.01f;  // while the bonus menu's pictures still decode
const wchar_t kBonusManifest[] = L"Res/resdb/resources2.xml";
const wchar_t kBonusGroup[] = L"ce-main";
// The intro movie fades in and out over kFadeMs, and the black cover of FadeOutScene uses it
// together with kFadeHoldMs.
constexpr int kFadeMs = 600, kFadeHoldMs = 100;
constexpr float kHideSceneDelay = 0.8f;
constexpr float kSequencePause = 2.0f;
// The name dialog gives the scene its layer back after 0.3 s; a second one must save that layer.
constexpr float kNameDialogAgainDelay = 0.35f;
// FitName starts at 44 and drops by 0.5 while the name is wider than 200, stopping at 20: at most
// (44 - 20) / 0.5 = 48 steps.
constexpr float kNameWidth = 200, kNameLargest = 44, kNameSmallest = 20, kNameStep = 0.5f;
const Color kTextColor(248, 222, 125, 255);
// Read and written through the current slot: the same key gives different values after
// SetCurrentSlot, which ShowSlotNotice relies on.
const wchar_t kWinKey[] = L"IS_GAME_WIN_113";
const wchar_t kCollectorWinKey[] = L"IS_GAME_WIN_113_COLLECTOR";
const wchar_t kFirstPlayKey[] = L"IS_FIRST_PLAY_CLICK";

// An image id with a rectangle and the render layer it is drawn on; used for every table below.
struct Decor {
    const char *mImage;
    float mX, mY, mW, mH;
    int mLayer;
};

// Plain pictures, in creation order.
const Decor kPatches[] = {
    {"IMAGE_MainMenu_vao-patch-2_f", 70, 542, 140, 154, 7},
    {"IMAGE_MainMenu_vao-patch-3_f", 1166, 110, 196, 80, 10},
    {"IMAGE_MainMenu_vao-patch-4_f", 246, 352, 204, 226, 13},
    {"IMAGE_MainMenu_background_jpg", 640, 384, 1280, 768, 28},
    {"IMAGE_MainMenu_collector_f", 678, 355, 346, 38, 25},
};

// Flickering lights, in creation order.
const Decor kLights[] = {
    {"IMAGE_MainMenu_light-01_lm2", 960, 644, 178, 160, 17},
    {"IMAGE_MainMenu_lightt-02_lm2", 1063, 729, 170, 78, 17},
    {"IMAGE_MainMenu_light-03_lm2", 541, 692, 172, 152, 17},
    {"IMAGE_MainMenu_light-04_lm2", 1133, 650, 172, 154, 17},
    {"IMAGE_MainMenu_caustic_lm2", 1150, 668, 84, 46, 19},
    {"IMAGE_MainMenu_caustic02_lm2", 584, 688, 84, 46, 19},
    {"IMAGE_MainMenu_light-05_lm2", 659, 698, 178, 140, 17},
    {"IMAGE_MainMenu_light-06_lm2", 998, 680, 178, 160, 19},
    {"IMAGE_MainMenu_chrystal-light-1_lm2", 986, 423, 68, 76, 5},
    {"IMAGE_MainMenu_chrystal-light-2_lm2", 376, 267, 68, 76, 5},
    {"IMAGE_MainMenu_chrystal-light-3_lm2", 443, 494, 56, 64, 5},
    {"IMAGE_MainMenu_chrystal-light-4_lm2", 344, 413, 56, 64, 5},
    {"IMAGE_MainMenu_chrystal-light-5_lm2", 487, 397, 56, 64, 5},
    {"IMAGE_MainMenu_green-light_lm2", 70, 203, 34, 34, 7},
    {"IMAGE_MainMenu_red-light_lm2", 168, 140, 56, 58, 7},
    {"IMAGE_MainMenu_pink-light_lm2", 252, 50, 42, 42, 7},
    {"IMAGE_MainMenu_light-00_lm2", 982, 657, 126, 72, 16},
    {"IMAGE_MainMenu_light-000_lm2", 644, 714, 76, 76, 16},
};

// Two cross-fading pairs of window lights.
const Decor kCrossFades[2][2] = {
    {{"IMAGE_MainMenu_light-01_sma1", 563, 353, 970, 706, 15}, {"IMAGE_MainMenu_light-02_sma2", 563, 357, 970, 714, 15}},
    {{"IMAGE_MainMenu_window-light-1_sma1", 563, 354, 974, 708, 28},
     {"IMAGE_MainMenu_window-light-2_sma2", 563, 358, 974, 716, 28}},
};

// The three frames of the twinkle, drawn on layer 5 above everything of their layer.
const Decor kSequenceFrames[] = {
    {"IMAGE_MainMenu_seq_1", 670, 308, 44, 44, 5},
    {"IMAGE_MainMenu_seq_2", 676, 316, 42, 46, 5},
    {"IMAGE_MainMenu_seq_3", 682, 325, 40, 44, 5},
};
// The layer and z order of the image player itself.
constexpr int kSequenceLayer = 27, kSequenceZOrder = 10000;
constexpr float kSequenceFps = 11;

// mId is also the index into mButtons; the hit rectangle is separate from the light and picture,
// which may be larger or offset.
struct ButtonLayout {
    MainMenuScene::Button mId;
    float mX, mY, mW, mH;
    Decor mLight, mPicture;
};

// In creation order; lights on layer 7 under the pictures on layer 9.
const ButtonLayout kButtonLayouts[] = {
    {MainMenuScene::kPlay, 320, 306, 194, 144, {"IMAGE_MainMenu_play-light_lm2", 319, 300, 228, 148, 7},
     {"IMAGE_MainMenu_play-button_f", 320, 306, 194, 144, 9}},
    {MainMenuScene::kMoreGames, 463, 419, 108, 124, {"IMAGE_MainMenu_moregames-light_lm2", 463, 419, 96, 86, 7},
     {"IMAGE_MainMenu_moregames-button_f", 463, 419, 96, 62, 9}},
    {MainMenuScene::kOptions, 318, 439, 154, 92, {"IMAGE_MainMenu_options-light_lm2", 319, 435, 154, 92, 7},
     {"IMAGE_MainMenu_options-button_f", 318, 439, 116, 76, 9}},
    {MainMenuScene::kExit, 407, 516, 98, 96, {"IMAGE_MainMenu_exit-light_lm2", 407, 516, 138, 80, 7},
     {"IMAGE_MainMenu_exit-button_f", 407, 516, 112, 128, 9}},
    {MainMenuScene::kNotYou, 729, 594, 268, 132, {"IMAGE_MainMenu_not-you-light_lm2", 715, 580, 256, 118, 7},
     {"IMAGE_MainMenu_not-you-button_f", 729, 594, 272, 136, 9}},
    {MainMenuScene::kStrategyGuide, 1046, 62, 148, 86,
     {"IMAGE_MainMenu_strategy-guide-light_lm2", 1048, 60, 212, 100, 7},
     {"IMAGE_MainMenu_strategy-guide_f", 1046, 62, 152, 90, 9}},
    {MainMenuScene::kAchievements, 1056, 444, 206, 154,
     {"IMAGE_MainMenu_achievements-light_lm2", 1033, 455, 258, 100, 7},
     {"IMAGE_MainMenu_achievements-button_f", 1056, 444, 206, 154, 9}},
    {MainMenuScene::kExtras, 1024, 251, 104, 82, {"IMAGE_MainMenu_extras-light_lm2", 1023, 250, 168, 90, 7},
     {"IMAGE_MainMenu_extras-button_f", 1024, 251, 104, 82, 9}},
};

// The intro of the first play, per story.
struct Subtitle {
    const wchar_t *mKey;
    // Times into the video at which the line appears and disappears.
    float mStart, mEnd;  // ms
};
struct Intro {
    // mFirstScene is written to the game string CURENT_SCENE before the saved scene is continued.
    const wchar_t *mFirstScene, *mVideo, *mAmbience, *mVoice;
    std::vector<Subtitle> mSubtitles;
};
// Used when slot 0 is current; any other slot gets kBonusIntro.
const Intro kMainIntro = {L"CH1-Victoria-Street",
                          L"Res/video/intro_se.ogv",
                          L"Res/Sounds/Music/ambients_video/intro_se.ogg",
                          L"Res/Sounds/voices/MC_01.ogg",
                          {{L"FIRST_VIDEO0", 9200, 16000}, {L"FIRST_VIDEO0_1", 16000, 23000}, {L"FIRST_VIDEO1", 23000, 29000}}};
const Intro kBonusIntro = {L"CE-DresdenMainSquare",
                           L"Res/video/intro_ce.ogv",
                           L"Res/Sounds/Music/ambients_video/intro_ce.ogg",
                           L"Res/Sounds/voices/mc_2.ogg",
                           {{L"ce_intro_text_1", 200, 12000}, {L"ce_intro_text_2", 12000, 20000}}};

// `child` follows `parent` from where it stands, and dies with it.
void AttachHere(BaseGameObj *child, BaseGameObj *parent) {
    // The child's screen position is turned into the parent's local coordinates so that attaching
    // does not move it.
    float x = 0, y = 0;
    parent->ScreenToLocal(child->GetX(), child->GetY(), x, y);
    child->AttachTo(parent, false, false, false, true, x, y);
}

}  // namespace

// mLight and mPicture stay null until CreateButtons fills them right after construction, so no
// mouse event can reach them before then.
MainMenuScene::ButtonWithLM::ButtonWithLM(MainMenuScene *scene, Button id, float x, float y, float w, float h)
    : BaseGameObj(scene), mMenu(scene), mId(id) {
    Place(1, x, y, w, h);
    scene->AddToRender(this, 0);
    SetMouseListener(this);
}

void MainMenuScene::ButtonWithLM::MouseEnter(BaseGameObj *) {
    // Hovering shows the light at full alpha; MouseLeave hides it again.
    mLight->SetAlpha(255);
    PlaySfx("misc/cursor");
}

void MainMenuScene::ButtonWithLM::MouseLeave(BaseGameObj *) { mLight->SetAlpha(0); }

void MainMenuScene::ButtonWithLM::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a left single click counts; double clicks are ignored.
    if (button != kLeftButton || clicks != 1)
        return;
    PlaySfx("misc/click");
    // Cancels the restore timer of an earlier click so that only the newest blink brings the
    // picture back.
    KillAllTimers();
    SetTimer(kBlinkSeconds, 0);
    mPicture->FadeTo(0, kBlinkSeconds, kInterpolateLinear);
    mLight->FadeTo(0, kLightOffSeconds, kInterpolateLinear);
    // The scene acts at once; the blink runs alongside whatever screen it opens.
    mMenu->OnButtonClicked(this);
}

void MainMenuScene::ButtonWithLM::OnTimer(int id) {
    if (id == 0)
        mPicture->FadeTo(255, kBlinkSeconds, kInterpolateLinear);
}

// The construction order matters: decor first, so the extras animation exists, then the buttons,
// so the extras button can be put on its marker, then the texts.
MainMenuScene::MainMenuScene(CorvamereApp *app) : XmlScene(app), mGame(app) {
    // Dialogs opened while the menu is built take the mouse at once.
    mActive = true;
    SetCongratulationPumpOn(true);
    AllowMainMenuCongratulations();
    // The playing music fades before the ambience starts, or the ambience would fade with it.
    if (MusicManager *music = app->GetMusicManager())
        music->FadeOutAllStreams(1, kMusicFade);
    PlayAmbience(L"Res/Sounds/Music/ambients_ch1/menu.ogg", true);
    app->PlayMusic(kMenuTheme, kMusicFade, true, false);

    app->SetMainMenuScene(this);
    SetCustomCursorShown(true);
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);

    // Filled by CreateDecor; it carries the extras button from here on.
    VertexAnimObj *extras = nullptr;
    CreateDecor(extras);
    CreateButtons();
    // mButtons[kExtras] is set only by CreateButtons, so this must follow it.
    extras->AttachObjectToMarker(mButtons[kExtras]);
    CreateTexts();

    // With no last user the name dialog opens on the first timer tick; mNoticeUp holds back the
    // other notices until a name has been entered.
    if (app->HasNoLastUser()) {
        SetTimer(kTimerNameDialog, 0);
        mNoticeUp = true;
    }
    // ShowSlotNotice may switch slots; afterwards slot 0 is made current whatever it left.
    ShowSlotNotice();
    SetCurrentSlot(0);
    SetGameBool(L"IS_CREDITS_RUN_IN_SCENE", false);
    if (GetGameBool(L"IS_CREDITS_RUN_IN_SETTINGS", false))
        SetGameBool(L"IS_CREDITS_RUN_IN_SETTINGS", false);
    // Shows the greeting and at most one pending notice; returns at once while there is no last
    // user.
    OnProfileWindowClosed();
}

// Unloads the bonus group the extras path loaded; the application's main menu pointer is cleared
// only if it still points at this scene.
MainMenuScene::~MainMenuScene() {
    if (ResourceManager *resources = mGame->GetResourceManager())
        resources->DeleteResources(kBonusGroup);
    if (mGame->GetMainMenuScene() == this)
        mGame->SetMainMenuScene(nullptr);
}

// Scene timers from the Timer enum; unknown ids are ignored.
void MainMenuScene::OnTimer(int id) {
    switch (id) {
    case kTimerPlay: Play(); break;
    case kTimerNameDialog: new UserNameDlg(this, 1, nullptr, this, false); break;
    // Shrinks the scene to 1 by 1 at x -100, 0.8 s after the mode window closed, while the intro
    // movie is already up.
    case kTimerHideScene: Resize(-100, 0, 1, 1); break;
    case kTimerBonusMenu: OpenBonusMenu(); break;
    case kTimerSequence:
        // Alternates direction: the twinkle starts with 2-0 in CreateDecor, so the runs go 2-0,
        // 0-2, 2-0 and so on.
        mSequence->AddAnimation(mSequenceBackwards ? L"2-0" : L"0-2");
        mSequence->Play(0);
        mSequenceBackwards = !mSequenceBackwards;
        break;
    default: break;
    }
}

// Called by every button after its click effects start; unknown ids do nothing.
void MainMenuScene::OnButtonClicked(ButtonWithLM *button) {
    switch (button->GetId()) {
    case kOptions: new SettingsScene(this, 2, true, nullptr); break;
    case kExit:
        new YesNoDlg(this, 1, kExitQuestion, this, L"TT_EXIT", L"TT_EXIT_CONFRM", L"TT_YES", L"TT_NO");
        break;
    case kMoreGames:
        // The scene switches to mouse layer 1 before the window opens; the extras path does the
        // same.
        SetMouseLayer(1);
        new CE_MareGames(this);
        break;
    case kPlay:
        // A won slot asks first; a yes resets the slot's progress and runs this case again.
        if (GetGameInt(kWinKey, 0) == 1)
            new YesNoDlg(this, 3, kReplayQuestion, this, L"TT_REPLAY_CAPTION", L"TT_REPLAY_TEXT", L"TT_OK",
                         L"TT_CANCEL");
        else
            OnTimer(kTimerPlay);
        break;
    case kNotYou: new ProfilesWindow(this, this); break;
    case kAchievements:
        // The application moves to the achievements state, which it acts on after the fade to
        // black.
        mGame->SetAppState(CorvamereApp::kAchievements);
        mGame->SetFadeInPending(true);
        FadeOutScene();
        break;
    case kStrategyGuide: new StrategicGuideMenu(this); break;
    case kExtras: {
        SetMouseLayer(1);
        // Predecoding starts only if the manifest lists pictures; with none, OpenBonusMenu does
        // not wait.
        const std::vector<std::wstring> pictures =
            mGame->GetResourceManager()->PicturesOfManifest(kBonusManifest, kBonusGroup);
        if (!pictures.empty())
            mBonusAhead = std::make_unique<ImagePredecoder>(pictures, ImagePredecoder::kAhead);
        mGame->ScreenFadeOut(kScreenFadeSeconds, nullptr);
        SetTimer(kTimerBonusMenu, kScreenFadeSeconds);
        break;
    }
    default: break;
    }
}

void MainMenuScene::OnProfileWindowClosed() {
    // With no player there is no name to show and no notice is given.
    if (mGame->HasNoLastUser())
        return;
    mNameText->SetText(GetCurrentUserName());
    FitName();
    // A damaged profile takes precedence over missing sound; each flag is cleared when its notice
    // is shown, so it appears once.
    if (mGame->AreProfilesDamaged() && !mNoticeUp) {
        SetMouseLayer(0);
        mGame->SetProfilesDamaged(false);
        ShowNotice(3, L"CORRUPT_PROFILE_CAPTION", L"CORRUPT_PROFILE_TEXT");
    } else if (mGame->HasNoSound() && !mNoticeUp) {
        SetMouseLayer(0);
        ShowNotice(1, L"SMALL_NOSOUND_CAPTION", L"SMALL_NOSOUND_TEXT");
        mGame->SetNoSound(false);
    }
}

// Only a yes matters; dialog ids are kExitQuestion and kReplayQuestion.
void MainMenuScene::OnYesNoDlgClosed(int dialogId, bool yes) {
    if (!yes)
        return;
    if (dialogId == kExitQuestion) {
        mGame->Quit();
    } else if (dialogId == kReplayQuestion) {
        ResetCurrentSlotProgress();
        // Goes back through the kPlay case, which checks the win value again.
        OnButtonClicked(mButtons[kPlay]);
    }
}

void MainMenuScene::OnUserNameEntered(const std::wstring &name) {
    // Without a player nothing can be played or saved: the name is asked for again.
    if (!AddUser(name)) {
        KitLog::write("MainMenuScene: the player \"%s\" could not be created", NarrowString(name).c_str());
        ShowSceneMessage(L"error", L"while add new user profile file");
        SetTimer(kTimerNameDialog, kNameDialogAgainDelay);
        return;
    }
    // mNoticeUp is cleared only here, so the notices held back by the name dialog may now show.
    mGame->SetNoLastUser(false);
    mNoticeUp = false;
    OnProfileWindowClosed();
}

void MainMenuScene::OnHardModeClosed() {
    // Starts the first play: the mode window has closed, the first-play value is set so later
    // plays skip it, and the intro for the current slot begins.
    CorvamereApp::ResetGameRunState();
    SetTimer(kTimerHideScene, kHideSceneDelay);
    SetGameInt(kFirstPlayKey, 1);
    if (MusicManager *music = mGame->GetMusicManager())
        music->FadeOutAllStreams(1, kIntroMusicFade);
    const bool mainStory = GetCurrentSlot() == 0;
    // Slot 0 gets the main intro, any other slot the bonus one.
    const Intro &intro = mainStory ? kMainIntro : kBonusIntro;
    SetGameString(L"CURENT_SCENE", intro.mFirstScene);
    // Mouse layer 3, as in FadeOutScene, while the intro takes over.
    SetMouseLayer(3);
    // Its pictures decode while the intro plays.
    mGame->ContinueSavedScene();
    std::vector<SubtitleEntry> subtitles;
    // Each key is looked up in the string table; the main intro gives three lines, 9.2 to 16 s, 16
    // to 23 s and 23 to 29 s.
    for (const Subtitle &line : intro.mSubtitles)
        subtitles.push_back(SubtitleEntry{-1, false, line.mStart, line.mEnd, mGame->GetString(line.mKey)});
    // The movie fades in and out over kFadeMs, 600 ms each way.
    auto *movie = new MovieWidget(mGame, intro.mVideo, -1, subtitles, mGame->GetFirstMovieListener(), kFadeMs,
                                  kFadeMs, 1.0f, true);
    mGame->SetFirstVideoPlaying(true);
    movie->mKeepMusic = true;
    movie->mSkipCornerOnTop = true;
    movie->SetupSkipButton(mGame->IsWideScreen());
    PlayAmbience(intro.mAmbience, false);
    PlayVoice(intro.mVoice);
}

void MainMenuScene::OnImagePlayerEnd(ImagePlayer *player) {
    // Only the twinkle player is handled.
    if (player != mSequence)
        return;
    // The twinkle fades out over 0.25 s and comes back over 0.1 s after 2 s, when the timer starts
    // the next run in the other direction.
    mSequence->FadeTo(0, 0.25f, kInterpolateLinear);
    mSequence->FadeToDelayed(kSequencePause, 255, 0.1f, kInterpolateLinear);
    SetTimer(kTimerSequence, kSequencePause);
}

void MainMenuScene::CreateDecor(VertexAnimObj *&extras) {
    // The numbers are render layers; the same ones appear in the tables.
    AddVao(L"CurtainMainMenu", 27);
    AddVao(L"EaringsMainMenu", 11);
    AddVao(L"NecklacemainMenu", 11);
    for (const Decor &patch : kPatches)
        CreateSprite(patch.mImage, 0, patch.mX, patch.mY, patch.mW, patch.mH, patch.mLayer);
    // Every light gets the same flicker settings.
    for (const Decor &light : kLights) {
        auto *lightMap = new SceneLightMap(this);
        lightMap->Place(light.mLayer, light.mX, light.mY, light.mW, light.mH);
        lightMap->SetImage(std::string(light.mImage));
        lightMap->SetFlicker(50, 250, 1.0f, 0.5f);
        AddToRender(lightMap, 0);
    }
    // Each pair is two additive sprites that the cross-fade object alternates between.
    for (const auto &pair : kCrossFades) {
        AnimSprite *images[2];
        for (int i = 0; i < 2; ++i) {
            const Decor &image = pair[i];
            images[i] = CreateSprite(image.mImage, 0, image.mX, image.mY, image.mW, image.mH, image.mLayer);
            images[i]->SetAdditive(true);
        }
        auto *crossFade = new CrossFadeLightMap(this, images[0], images[1], 3.0f, 4.0f);
        crossFade->SetFadeCurve();
        crossFade->Start(true);
    }
    mDiamonds = AddVao(L"MenuDiamondsIdle", 11);
    mDiamonds->AddMarker(-210);

    // The player renders on kSequenceLayer; each frame carries its own layer and z order.
    mSequence = new ImagePlayer(this);
    AddToRender(mSequence, 0);
    mSequence->SetLayer(kSequenceLayer);
    mSequence->SetFps(kSequenceFps);
    for (const Decor &frame : kSequenceFrames)
        mSequence->AddFrame(WidenString(frame.mImage), frame.mLayer, kSequenceZOrder, frame.mX, frame.mY, frame.mW,
                            frame.mH);
    mSequence->AddAnimation(L"2-0");
    // Without this listener OnImagePlayerEnd would not fire and the twinkle would play only once.
    mSequence->SetListener(this);
    mSequence->Play(0);

    CreateSprite("IMAGE_MainMenu_play_f", 0, 321, 333, 212, 198, 12);
    // Handed back to the constructor, which puts the extras button on this animation's marker.
    extras = AddVao(L"ExtrasMainMenu", 11);
    extras->AddMarker(-210);
}

void MainMenuScene::CreateButtons() {
    // The table holds one entry per Button id, so every element of mButtons is set.
    for (const ButtonLayout &layout : kButtonLayouts) {
        auto *button = new ButtonWithLM(this, layout.mId, layout.mX, layout.mY, layout.mW, layout.mH);
        const Decor &light = layout.mLight, &picture = layout.mPicture;
        button->mLight = CreateSprite(light.mImage, 0, light.mX, light.mY, light.mW, light.mH, light.mLayer);
        button->mLight->SetAdditive(true);
        // The light stays hidden until MouseEnter.
        button->mLight->SetAlpha(0);
        button->mPicture =
            CreateSprite(picture.mImage, 0, picture.mX, picture.mY, picture.mW, picture.mH, picture.mLayer);
        // Both follow the button from where they stand, so they move when the button does, as the
        // extras button does on its marker.
        AttachHere(button->mLight, button);
        AttachHere(button->mPicture, button);
        mButtons[layout.mId] = button;
    }
}

void MainMenuScene::CreateTexts() {
    // Both texts share font, colour, centring and a rotation of 16.
    auto makeText = [this](float x, float y, float w, float h) {
        auto *text = new Text(this);
        text->Place(0, x, y, w, h);
        AddToRender(text, 0);
        text->SetFont(L"FONT_GABRIOLA60", 50);
        text->SetColor(kTextColor);
        text->SetAlignment(Text::kCentre);
        text->SetRotation(16);
        return text;
    };
    // The name text stays empty until OnProfileWindowClosed sets it; FitName then replaces the
    // size of 50.
    mNameText = makeText(790, 506, 200, 66);
    makeText(810, 458, 98, 30)->SetTextId(L"TT_HELLO");
}

void MainMenuScene::ShowSlotNotice() {
    // Slots 0 and 1 record their notices in slot 2; slot 3 reopens the bonus menu.
    switch (GetCurrentSlot()) {
    case 3:
        // Back from a replayed mini-game: the bonus menu opens again with the mini-game list.
        mGame->GetResourceManager()->LoadResources(kBonusGroup);
        SetMouseLayer(1);
        SetBaseObjectsHidden(true);
        mGame->ScreenFadeIn(kScreenFadeSeconds, nullptr);
        new CeMain(this);
        new CeMG(1, this);
        break;
    case 0: {
        // won is slot 0's win value, told is slot 2's. The first visit after slot 0 is won gives
        // won true and told false, so slot 2 is marked and the notice shows; later visits find
        // told true and stay silent.
        const bool won = GetGameInt(kWinKey, 0) == 1;
        SetCurrentSlot(2);
        const bool told = GetGameInt(kWinKey, 0) == 1;
        if (won) {
            SetGameInt(kWinKey, 1);
            SetCurrentSlot(0);
            if (!told)
                ShowNotice(1, L"TT_COLLECTOR_OPEN_CAPTION", L"TT_COLLECTOR_OPEN_TEXT");
        }
        break;
    }
    case 1: {
        const bool won = GetGameInt(kWinKey, 0) == 1;
        // Slot 2 stays current here and after an unwon slot 0; the constructor switches back to
        // slot 0.
        SetCurrentSlot(2);
        if (won && GetGameInt(kCollectorWinKey, 0) != 1) {
            SetGameInt(kCollectorWinKey, 1);
            ShowNotice(1, L"TT_COLLECTOR_COMPLETE_CAPTION", L"TT_COLLECTOR_COMPLETE_TEXT");
        }
        break;
    }
    default: break;
    }
}

void MainMenuScene::ShowNotice(int mouseLayer, const wchar_t *caption, const wchar_t *text) {
    // A dialog with an OK button only; mNoticeUp then keeps further notices from opening.
    new InfoDlg(this, mouseLayer, 0, nullptr, caption, text, L"TT_OK", true, false, false);
    mNoticeUp = true;
}

void MainMenuScene::FitName() {
    float size = kNameLargest;
    // Starts from the largest size each time, so a shorter name grows back.
    mNameText->SetFontSize(size);
    while (size > kNameSmallest && mNameText->MeasureTextWidth(mNameText->GetText()) > kNameWidth) {
        size -= kNameStep;
        mNameText->SetFontSize(size);
    }
}

void MainMenuScene::Play() {
    // The first play of the slot goes through the mode window, and OnHardModeClosed continues;
    // later plays continue the saved scene at once.
    if (GetGameInt(kFirstPlayKey, 0) == 0) {
        // The scene the game starts at is the intro's, known once the mode window closes.
        mGame->SetAppState(CorvamereApp::kContinueSaved);
        mGame->SetFadeInPending(true);
        new HardMode(this, this);
        return;
    }
    mGame->ContinueSavedScene();
    FadeOutScene();
}

void MainMenuScene::OpenBonusMenu() {
    // Polls every 0.01 s until the pictures decoded since the click are ready.
    if (mBonusAhead && !mBonusAhead->Ready()) {
        SetTimer(kTimerBonusMenu, kBonusRetrySeconds);
        return;
    }
    if (mBonusAhead)
        mBonusAhead->Install();
    // Its first frame makes the textures of what it shows; those of its screens follow over the frames after.
    ResourceManager *resources = mGame->GetResourceManager();
    resources->LoadResources(kBonusGroup);
    resources->PrepareTexturesOverFrames();
    // The predecoder is no longer needed once its pictures are installed.
    mBonusAhead.reset();
    // The menu's own objects are hidden while the bonus menu covers the screen.
    SetBaseObjectsHidden(true);
    mGame->ScreenFadeIn(kScreenFadeSeconds, nullptr);
    new CeMain(this);
}

void MainMenuScene::FadeOutScene() {
    // Mouse layer 3 while the screen fades to black over 600 ms and holds 100 ms.
    SetMouseLayer(3);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, this, nullptr, kFadeMs, kFadeHoldMs);
}

// A looping vertex animation played from its first frame; callers use the returned object for
// markers.
VertexAnimObj *MainMenuScene::AddVao(const wchar_t *name, int renderLayer) {
    auto *animation = new VertexAnimObj(this);
    AddToRender(animation, 0);
    animation->SetLayer(renderLayer);
    animation->SetLoop(true);
    animation->PlayAnimation(name, 0);
    animation->ApplyWorldCenter();
    return animation;
}

}  // namespace Vesk
