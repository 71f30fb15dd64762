/*
 * Replays a note's movie from its journal page. The constructor puts the preview, a MovieObj one
 * mouse layer above it and an arrow sprite into the scene. A single left click opens a skippable
 * CutSceneMonolog over the stored lines, with the note's own ambience playing and all scene sounds
 * held. The monologue then drives the replay through its listener calls: start fades the movie in,
 * each line start may play a voice from kLineVoices, closing fades the movie out, and end stops it
 * and restores the sounds. mMonolog is set only from the click until OnCutSceneEnd, and the
 * destructor relies on it.
 */
#include "game/guidance/Journal_JournalMovie.h"

#include <utility>

#include "app/EngineAppBase.h"
#include "core/Interpolate.h"
#include "game/guidance/AttachInPlace.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// Used for both the fade-in at cut-scene start and the fade-out while the monologue closes.
constexpr float kMovieFade = 0.5f;  // seconds
// A replay whose sound file equals this path also keeps the monologue's voice and plays one extra
// voice at cut-scene start.
const wchar_t kIntroSound[] = L"Res/Sounds/Music/ambients_video/intro_se.ogg";
// Named separately because OnCutSceneLineStart compares against it to keep the voice, and the
// table below uses the same pointer, so both checks always agree.
const wchar_t kKeptVoiceLine[] = L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE";

// A monologue line key and the voice file played when a line with that key starts.
struct LineVoice {
    const wchar_t *mKey;
    const wchar_t *mVoice;
};

// The first matching row speaks.
const LineVoice kLineVoices[] = {
    {L"BB_CH1_FOUNTAIN_TREVI_FIRST_VIDEO_GIRL_SPEACH", L"Res/Sounds/voices/juliet_1.ogg"},
    {L"CH1_CORSA_STREET_CUT_WAY_BLOCK", L"Res/Sounds/voices/CH1_Corsa_Street/Maximillian_01.ogg"},
    {L"BB_CH2_PANTHEON_CS_START", L"Res/Sounds/voices/max_1.ogg"},
    {L"TT_CH2_PANTHEON_CS_TALK", L"Res/Sounds/voices/public_agent_3.ogg"},
    {L"CH3_DUNGEON_CUT_WIN", L"Res/Sounds/voices/max_3.ogg"},
    {L"BB_CH2_JEWELERHOUSE_START_VIDEO_SOME_BBT2", L"Res/Sounds/voices/max_2.ogg"},
    {kKeptVoiceLine, L"Res/Sounds/voices/mc_1.ogg"},
    {L"TT_CE_DRESDEN_TREASURY_FIRST_ENTER", L"Res/Sounds/voices/max_4.ogg"},
    {L"CE_SECRETROOM_IS_FIRST_OPEN", L"Res/Sounds/voices/max_5.ogg"},
};

}  // namespace

// mSavedAmbience is read here, so each replay restores the ambience the scene had when this page
// was built, not the one playing at the click.
Journal::JournalMovie::JournalMovie(VeskScene *scene, float fadeTime, int mouseLayer, std::string imageId,
                                    std::wstring videoFile, std::wstring soundFile,
                                    const std::vector<MonologLine> &lines, float x, float y, float width,
                                    float height, float videoX, float videoY, float videoWidth, float videoHeight)
    : AnimSprite(scene), mVideoX(videoX), mVideoY(videoY), mVideoWidth(videoWidth), mVideoHeight(videoHeight),
      mVideoFile(std::move(videoFile)), mLines(lines), mSoundFile(std::move(soundFile)),
      mSavedAmbience(XmlScene::GetAmbiencePath()), mMouseLayerOfItem(mouseLayer) {
    scene->AddToRender(this, mouseLayer);
    // Starts invisible so the FadeTo below brings the preview in over fadeTime.
    SetAlpha(0);
    SetImage(imageId);
    SetPos(x, y);
    SetSize(width, height);
    FadeTo(255, fadeTime, kInterpolateLinear);
    // The preview handles its own clicks and hover, and as a mouse blocker it keeps clicks from
    // reaching objects under it.
    SetMouseListener(this);
    SetMouseBlocker(true);
    // Closes the panel only when the movie ends or the player skips.
    mLines.emplace_back(L" ", CutSceneMonolog::kUntimedLine, -1.0f, true, -1.0f);

    // The movie draws one layer above the preview and follows it. Its listener is this object, so
    // OnMovieEnd can end the replay.
    mMovie = new MovieObj(scene);
    scene->AddToRender(mMovie, mouseLayer + 1);
    mMovie->SetPos(videoX, videoY);
    mMovie->SetSize(videoWidth, videoHeight);
    mMovie->SetMovieFileName(mVideoFile);
    mMovie->SetListener(this);
    AttachInPlace(mMovie, this, false, false, false, true);

    // The play arrow shares the preview's position and layer, at a fixed 110 by 114 size, and is
    // attached to it.
    auto *arrow = new AnimSprite(scene);
    scene->AddToRender(arrow, mouseLayer);
    arrow->SetImage(std::string("IMAGE_journal_arrow_a"));
    arrow->SetPos(x, y);
    arrow->SetSize(110, 114);
    arrow->AttachTo(this, true, true, true, true, 0, 0);
}

Journal::JournalMovie::~JournalMovie() {
    // Gone in the middle of a replay: the scene's sounds must not stay held.
    if (mMonolog)
        HoldAllSounds(false);
}

// Only a single left click replays. The ambience switches only when the note has a sound file and
// the scene is an XmlScene.
void Journal::JournalMovie::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    auto *xmlScene = dynamic_cast<XmlScene *>(mScene);
    if (!mSoundFile.empty() && xmlScene)
        xmlScene->PlayAmbience(mSoundFile, true);
    // Held until OnCutSceneEnd or the destructor releases them.
    HoldAllSounds(true);
    // The monologue draws one layer above the preview and reports back here as its listener;
    // AllowSkip lets the player end it early.
    mMonolog = new CutSceneMonolog(mScene, mMouseLayerOfItem + 1, kMonologId, mLines, this, false, true, false,
                                   false, false);
    mMonolog->AllowSkip();
}

void Journal::JournalMovie::MouseEnter(BaseGameObj *) { SetGlow(true); }

void Journal::JournalMovie::MouseLeave(BaseGameObj *) { SetGlow(false); }

// Position and alpha are reset on every replay because the previous closing faded the movie to 0.
void Journal::JournalMovie::OnCutSceneStart(int) {
    mMovie->SetPos(mVideoX, mVideoY);
    mMovie->SetAlpha(0);
    mMovie->PlayMovie(mVideoFile, false);
    mMovie->FadeTo(255, kMovieFade, kInterpolateLinear);
    // Needs mMonolog, since KeepVoice is called on it before the extra voice plays.
    if (mSoundFile == kIntroSound && mMonolog) {
        mMonolog->KeepVoice();
        XmlScene::PlayVoice(L"Res/Sounds/voices/MC_01.ogg");
    }
}

void Journal::JournalMovie::OnCutSceneClosing(int) { mMovie->FadeTo(0, kMovieFade, kInterpolateLinear); }

// mMonolog is cleared first, so the destructor and OnCutSceneLineStart no longer touch the
// finished monologue. The ambience is stopped and the saved one restored only if the replay
// changed it; an empty saved path leaves the scene without ambience.
void Journal::JournalMovie::OnCutSceneEnd(int) {
    mMovie->Stop(-1);
    mMonolog = nullptr;
    if (!mSoundFile.empty()) {
        XmlScene::StopAmbience();
        auto *xmlScene = dynamic_cast<XmlScene *>(mScene);
        if (!mSavedAmbience.empty() && xmlScene)
            xmlScene->PlayAmbience(mSavedAmbience, true);
    }
    HoldAllSounds(false);
    XmlScene::StopVoice();
}

// The first kLineVoices row whose key equals the current line's key plays its voice, and the
// search stops there; a key with no row plays nothing. For example, BB_CH2_PANTHEON_CS_START
// matches the third row and plays max_1.ogg.
void Journal::JournalMovie::OnCutSceneLineStart(int, int) {
    if (!mMonolog)
        return;
    const std::wstring key = mMonolog->GetCurrentLineKey();
    for (const LineVoice &row : kLineVoices) {
        if (key != row.mKey)
            continue;
        // For this one key the monologue keeps the voice before it is played.
        if (key == kKeptVoiceLine)
            mMonolog->KeepVoice();
        XmlScene::PlayVoice(row.mVoice);
        return;
    }
}

// When the movie finishes first, closing the monologue ends the replay the same way a skip does.
// With no replay running, nothing happens.
void Journal::JournalMovie::OnMovieEnd(MovieObj *) {
    if (mMonolog)
        mMonolog->Close();
}

}  // namespace Vesk
