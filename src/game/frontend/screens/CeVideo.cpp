/*
 * Builds the video replay screen and plays each video under a monolog overlay. The constructor
 * reads the bonus-chapter win flag from slot 1 and restores the slot. It then makes one
 * JournalMovie thumbnail per VideoRows entry; unless the flag is 1, thumbnails from index 6 on get
 * a padlock and no mouse input. Clicking a thumbnail starts its soundtrack, holds the other sounds
 * and opens a CeCutSceneMonolog over the row's lines. The monolog's callbacks drive the movie:
 * start fades it in, line starts play voices from kLineVoices, and end stops it, restores the
 * saved ambience and releases the sounds. A finished movie closes the monolog.
 */
#include "game/frontend/screens/CeVideo.h"

#include "app/EngineAppBase.h"
#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/screens/CeCutSceneMonolog.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// The movie fades in and out over this many seconds.
constexpr float kMovieFade = 0.5f;
constexpr int kFirstLockedVideo = 6;  // the bonus chapter's videos

// One video: thumbnail centre, movie file, soundtrack played during it, and the typed lines shown
// over it.
struct VideoRow {
    float mX, mY;
    const wchar_t *mMovie;
    const wchar_t *mSoundtrack;
    std::vector<MonologLine> mLines;
};

// Keeps the table below short; the fifth MonologLine argument is always -1 here.
MonologLine Line(const wchar_t *key, float display, float cue, bool waits) {
    return MonologLine(key, display, cue, waits, -1);
}

// A function-local static, built on first use. Its order is thumbnail numbers 1 to 9, and the
// constructor reads rows[0] to rows[kVideos - 1], so it must hold at least kVideos entries.
const std::vector<VideoRow> &VideoRows() {
    static const std::vector<VideoRow> rows = {
        {333, 152, L"Res/video/VOZERE.ogv", L"Res/Sounds/video/first.ogg", {}},
        {643, 151, L"Res/Scenes/CH1-Fountain-Trevi/video/START_MOV.ogv", L"Res/Sounds/video/fountain.ogg",
         {Line(L"", 2.8f, -1, true), Line(L"BB_CH1_FOUNTAIN_TREVI_FIRST_VIDEO_GIRL_SPEACH", 10, 10, true)}},
        {947, 155, L"Res/Scenes/CH2-JewelerHouse/VIDEO/LUCRETIA.ogv", L"Res/Sounds/Music/ambients_video/LUCRETIA.ogg",
         {Line(L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE", 15, -1, false),
          Line(L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE_2", 1000, -1, false)}},
        {331, 313, L"Res/Scenes/CH2-LucretiaHouse/VIDEO/LucretiaStartMovie.ogv",
         L"Res/Sounds/Music/ambients_video/LucretiaStartMovie.ogg",
         {Line(L"TT_CH2_LUCRETIAHOUSE_COMIX_TEXT", 1000, -1, false)}},
        {642, 313, L"Res/Scenes/CH3-Coliseum/video/Max_livy_Post_960.ogv",
         L"Res/Sounds/Music/ambients_video/Max_livy_Post_960.ogg", {}},
        {948, 312, L"Res/Scenes/CH3-Dungeon/video/WIN_MOV.ogv", L"Res/Sounds/Music/ambients_video/WIN_MOV.ogg",
         {Line(L"CH3_DUNGEON_CUT_WIN", 1000, -1, false)}},
        {334, 471, L"Res/video/intro_ce.ogv", L"Res/Sounds/Music/ambients_video/intro_ce.ogg",
         {Line(L"", 0.2f, -1, false), Line(L"ce_intro_text_1", 11.8f, -1, false),
          Line(L"ce_intro_text_2", 8, -1, false)}},
        {642, 470, L"Res/Scenes/CE-NoymarketSquare/video/firstEnterNoymarket.ogv",
         L"Res/Sounds/Music/ambients_video/firstEnterNoymarket.ogg", {}},
        {948, 472, L"Res/Scenes/CE-Wharf-CannonMG/video/FINAL_GAME_MOVIE.ogv",
         L"Res/Sounds/Music/ambients_video/FINAL_GAME_MOVIE.ogg", {}},
    };
    return rows;
}

struct LineVoice {
    const wchar_t *mKey;
    const wchar_t *mVoice;
};

// Looked up by exact key at each line start. Keys not listed, such as "ce_intro_text_2" or the
// empty key, play no voice.
const LineVoice kLineVoices[] = {
    {L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE", L"Res/Sounds/voices/mc_1.ogg"},
    {L"TT_CH2_LUCRETIAHOUSE_COMIX_TEXT", L"Res/Sounds/voices/lucretia_3.ogg"},
    {L"CH3_DUNGEON_CUT_WIN", L"Res/Sounds/voices/max_3.ogg"},
    {L"ce_intro_text_1", L"Res/Sounds/voices/mc_2.ogg"},
    {L"BB_CH1_FOUNTAIN_TREVI_FIRST_VIDEO_GIRL_SPEACH", L"Res/Sounds/voices/juliet_1.ogg"},
};

}  // namespace

CeVideo::JournalMovie::JournalMovie(const std::vector<MonologLine> &lines, VeskScene *scene, CeContentDlgBase *owner,
                                    int mouseLayer, const std::string &imageId, const std::wstring &moviePath,
                                    CeCutSceneMonologListener *outerListener, const std::wstring &soundtrack,
                                    float movieX, float movieY, float movieW, float movieH, float x, float y, float w,
                                    float h)
    : AnimSprite(scene), mOuterListener(outerListener), mOwner(owner), mLines(lines), mMovieX(movieX),
      mMovieY(movieY) {
    // The thumbnail's own position is set first, because the movie's local offset below is
    // measured from it.
    SetPos(x, y);
    SetSize(w, h);
    mMovie = new MovieObj(scene);
    // The movie is drawn one layer above the thumbnail's mouse layer.
    scene->AddToRender(mMovie, mouseLayer + 1);
    mMovie->SetPos(movieX, movieY);
    mMovie->SetSize(movieW, movieH);
    mMovie->SetMovieFileName(moviePath);
    mMovie->SetListener(this);
    float localX = 0, localY = 0;
    // The movie's full frame, for example (640, 344) at 1280x640, is stored as an offset from the
    // thumbnail, so it stays on screen at that spot while attached.
    ScreenToLocal(movieX, movieY, localX, localY);
    mMovie->AttachTo(this, false, false, false, true, localX, localY);
    scene->AddToRender(this, mouseLayer);
    SetImage(imageId);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // The letterbox stays until the video ends or the player clicks.
    mLines.emplace_back(L" ", CutSceneMonolog::kUntimedLine, -1.0f, true, -1.0f);
    // The ambience is read here once, not at click time, and OnCutSceneEnd restores this value
    // after every playback.
    mSavedAmbience = XmlScene::GetAmbiencePath();
    mSoundtrack = soundtrack;
    // Attached to the owner last, at the thumbnail's position converted into the owner's local
    // space.
    owner->ScreenToLocal(x, y, localX, localY);
    AttachTo(owner, false, false, true, true, localX, localY);
}

// The hover picture keeps the thumbnail's number. Example: "IMAGE_TSN-MenuVideo_locked-video-4_f"
// gives 4, and the picture becomes "IMAGE_TSN-MenuVideo_video-4_f"; MouseLeave swaps it back.
void CeVideo::JournalMovie::MouseEnter(BaseGameObj *) {
    SetGlow(true);
    SetImage(FormatString("IMAGE_TSN-MenuVideo_video-%d_f", NumberOfImage()));
}

void CeVideo::JournalMovie::MouseLeave(BaseGameObj *) {
    SetGlow(false);
    SetImage(FormatString("IMAGE_TSN-MenuVideo_locked-video-%d_f", NumberOfImage()));
}

// Clicks while a monolog is open are ignored, so one thumbnail never opens two overlays. The
// monolog sits one mouse layer above the screen's.
void CeVideo::JournalMovie::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1 || mMonolog)
        return;
    // The soundtrack plays only when the scene is an XmlScene and the row names one.
    auto *xmlScene = dynamic_cast<XmlScene *>(mScene);
    if (!mSoundtrack.empty() && xmlScene)
        xmlScene->PlayAmbience(mSoundtrack, true);
    HoldAllSounds(true);
    mMonolog = new CeCutSceneMonolog(mScene, mOwner->GetMouseLayer() + 1, mLines, this);
    mMonolog->AllowSkip();
}

// Each start puts the movie back at its stored position and fades it in from alpha 0 before
// passing the call on.
void CeVideo::JournalMovie::OnCutSceneStart(int id) {
    mMovie->SetPos(mMovieX, mMovieY);
    mMovie->SetAlpha(0);
    mMovie->PlayMovie();
    mMovie->FadeTo(255, kMovieFade, kInterpolateLinear);
    if (mOuterListener)
        mOuterListener->OnCutSceneStart(id);
}

// The movie fades out and any voice stops while the overlay closes.
void CeVideo::JournalMovie::OnCutSceneClosing(int id) {
    mMovie->FadeTo(0, kMovieFade, kInterpolateLinear);
    XmlScene::StopVoice();
    if (mOuterListener)
        mOuterListener->OnCutSceneClosing(id);
}

// Clearing mMonolog lets the next click open a new overlay. The row's soundtrack is stopped before
// the saved ambience is restarted, and the held sounds are released afterwards.
void CeVideo::JournalMovie::OnCutSceneEnd(int id) {
    mMovie->Stop(-1);
    if (!mSoundtrack.empty())
        XmlScene::StopAmbience();
    mMonolog = nullptr;
    auto *xmlScene = dynamic_cast<XmlScene *>(mScene);
    if (!mSavedAmbience.empty() && xmlScene)
        xmlScene->PlayAmbience(mSavedAmbience, true);
    HoldAllSounds(false);
    XmlScene::StopVoice();
    if (mOuterListener)
        mOuterListener->OnCutSceneEnd(id);
}

// Each table entry whose key equals the current line's key starts its voice.
void CeVideo::JournalMovie::OnCutSceneLineStart(int id, int line) {
    if (mMonolog) {
        const std::wstring key = mMonolog->GetCurrentLineKey();
        for (const LineVoice &voice : kLineVoices)
            if (key == voice.mKey)
                XmlScene::PlayVoice(voice.mVoice);
    }
    if (mOuterListener)
        mOuterListener->OnCutSceneLineStart(id, line);
}

void CeVideo::JournalMovie::OnCutSceneLineEnd(int id, int line) {
    if (mOuterListener)
        mOuterListener->OnCutSceneLineEnd(id, line);
}

void CeVideo::JournalMovie::OnCutSceneLineCue(int id, int line) {
    if (mOuterListener)
        mOuterListener->OnCutSceneLineCue(id, line);
}

// A movie that ends closes the monolog; otherwise the untimed last line keeps the overlay up until
// the player clicks.
void CeVideo::JournalMovie::OnMovieEnd(MovieObj *) {
    if (mMonolog)
        mMonolog->Close();
}

// Example: "IMAGE_TSN-MenuVideo_video-3_f" has '3' three characters from the end, giving 3. Ids
// shorter than three characters give 0.
int CeVideo::JournalMovie::NumberOfImage() const {
    const std::wstring id = GetImageId();
    return id.size() >= 3 ? int(id[id.size() - 3] - L'0') : 0;
}

CeVideo::CeVideo(int mouseLayer, VeskScene *scene) : CeContentDlgBase(scene, mouseLayer) {
    AddImage("IMAGE_TSN-MenuVideo_background_f", 640, 384, 1280, 768);
    const std::string exitImage = "IMAGE_TSN-MenuVideo_exit-pressed_a";
    (new ExitBtn(this, exitImage, exitImage, exitImage))->PlaceOnOwner(642, 659, 174, 54);
    mJewels.Create(this, "IMAGE_TSN-MenuVideo_light-diamond-");
    // The flag is read from slot 1, then the previous slot is restored so that later reads and
    // writes are not redirected.
    const int slot = GetCurrentSlot();
    SetCurrentSlot(1);
    const bool won = GetGameInt(L"IS_GAME_WIN_113", 0) == 1;
    SetCurrentSlot(slot);
    const std::vector<VideoRow> &rows = VideoRows();
    for (int i = 0; i < kVideos; ++i) {
        const VideoRow &row = rows[size_t(i)];
        // Every movie uses the same 1280x640 frame centred at (640, 344); the thumbnail is 188x120
        // at the row's position. No outer listener is given.
        auto *thumbnail = new JournalMovie(row.mLines, scene, this, mouseLayer,
                                           FormatString("IMAGE_TSN-MenuVideo_locked-video-%d_f", i + 1), row.mMovie,
                                           nullptr, row.mSoundtrack, 640, 344, 1280, 640, row.mX, row.mY, 188, 120);
        mThumbnails.push_back(thumbnail);
        // Example: i = 6 without the win flag gets a padlock at (334, 471) and takes no clicks.
        if (i >= kFirstLockedVideo && !won) {
            AddImage("IMAGE_TSN-MenuVideo_lock-1_f", row.mX, row.mY, 72, 92);
            thumbnail->SetMouseEnabled(false);
        }
    }
}

void CeVideo::UpdateFrame(float ticks) {
    CeContentDlgBase::UpdateFrame(ticks);
    mJewels.Step(ticks);
}

}  // namespace Vesk
