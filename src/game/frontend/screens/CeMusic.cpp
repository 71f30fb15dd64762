/*
 * Builds the music player screen and drives playback through the game services. The constructor
 * lays out the painted base, a flickering fire light map, an exit button, one MusicTrack per
 * kTracks row along a slanted line, four transport lights and the save light. Tracks report clicks
 * to the screen as its MusicTrackListener. OnTrackSelected clears every selection, marks the
 * clicked track, fades out streams 3 to 12 and plays the track's stream. The transport buttons go
 * through OnButton, which picks a neighbouring track by replaying that track's own MouseDown.
 * OnClosing brings the menu theme back, and SaveTrack copies the selected file to the documents
 * folder.
 */
#include "game/frontend/screens/CeMusic.h"

#include <cmath>
#include <iterator>

#include "app/EngineAppBase.h"
#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/screens/CopyFileToDocuments.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/scenes/GameServices.h"
#include "kit/KitLog.h"
#include "media/MusicManager.h"
#include "objects/SceneLightMap.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The same stream id as the first track, so OnClosing leaves the music alone when track 1 is
// playing.
constexpr int kMenuTheme = 4;
// Both ends are included by FadeOutAllStreams; every track stream id, 4 to 10, lies inside this
// range.
constexpr int kFirstStream = 3, kLastStream = 12;
constexpr float kLightFade = 0.2f;
constexpr float kButtonRest = 0.3f;
// Each new track moves 35 units along kTrackAngle. cos(1.55334) ≈ 0.0175 and sin ≈ 0.9998, so each
// step adds about 0.61 to x and 35 to y. The first track sits at (418, 253) and the seventh near
// (421.7, 463.0).
constexpr float kTrackStep = 35;
constexpr float kTrackAngle = 1.55334f;  // 89 degrees: each track a little to the right of the one above
const Color kTitleColor(202, 180, 135, 255);
const Color kSelectedColor(206, 195, 111, 255);

struct TrackRow {
    const wchar_t *mTitleKey;
    int mStream;
    const wchar_t *mFileName;
};

// The row order is the on-screen order and the index order of mTracks, and GetTrackFileName
// indexes this same table, so track i is saved as kTracks[i].mFileName.
const TrackRow kTracks[] = {
    {L"ce-track1", 4, L"menu_theme.mp3"}, {L"ce-track2", 5, L"minigames_theme.mp3"},
    {L"ce-track3", 6, L"ho_theme.mp3"},   {L"ce-track4", 7, L"track4.mp3"},
    {L"ce-track5", 8, L"track5.mp3"},     {L"ce-track6", 9, L"track6.mp3"},
    {L"ce-track7", 10, L"track7.mp3"},
};

// The child must already have its screen position; it is converted into the parent's local space
// so that attaching does not move it. The fourth AttachTo argument is false here, while the other
// attachments on these screens pass true.
void AttachWithoutColor(BaseGameObj *child, BaseGameObj *parent, bool inheritRotationAndMirror) {
    float x = 0, y = 0;
    parent->ScreenToLocal(child->GetX(), child->GetY(), x, y);
    child->AttachTo(parent, inheritRotationAndMirror, inheritRotationAndMirror, false, true, x, y);
}

// Yields null when the scene has no app; every caller checks for that before use.
MusicManager *Music(VeskScene *scene) { return scene->GetApp() ? scene->GetApp()->GetMusicManager() : nullptr; }

}  // namespace

CeMusic::MusicTrack::MusicTrack(VeskScene *scene, MusicTrackListener *listener, int musicId)
    : AnimSprite(scene), mListener(listener), mMusicId(musicId) {}

// Only unselected tracks glow on hover; a selected track keeps its own colour with no glow.
void CeMusic::MusicTrack::MouseEnter(BaseGameObj *) {
    if (!mSelected)
        mTitle->SetGlow(true);
}

void CeMusic::MusicTrack::MouseLeave(BaseGameObj *) {
    if (!mSelected)
        mTitle->SetGlow(false);
}

void CeMusic::MusicTrack::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == kLeftButton && clicks == 1)
        mListener->OnTrackSelected(this);
}

// Selecting a track also drops any hover glow. Deselecting a track only restores the plain colour
// and leaves the glow as it is. Both branches dereference mTitle, so the title must be set before
// the first call.
void CeMusic::MusicTrack::SetSelected(bool on) {
    mSelected = on;
    if (on) {
        mTitle->SetColor(kSelectedColor);
        mTitle->SetGlow(false);
    } else {
        mTitle->SetColor(kTitleColor);
    }
}

CeMusic::MusicBtn::MusicBtn(CeMusic *owner) : AnimSprite(owner->GetScene()), mOwner(owner) {}

void CeMusic::MusicBtn::MouseEnter(BaseGameObj *) { FadeTo(255, kLightFade, kInterpolateLinear); }

// While the button is disabled after a click, leaving it does not fade the light.
void CeMusic::MusicBtn::MouseLeave(BaseGameObj *) {
    if (IsMouseEnabled())
        FadeTo(0, kLightFade, kInterpolateLinear);
}

// The button disables itself and arms timer 0 before telling the owner, so clicks within the next
// 0.3 s do not reach OnButton again.
void CeMusic::MusicBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    SetMouseEnabled(false);
    SetTimer(kButtonRest, 0);
    mOwner->OnButton(this);
}

// Timer 0 ends the rest period that MouseDown started.
void CeMusic::MusicBtn::OnTimer(int id) {
    if (id == 0)
        SetMouseEnabled(true);
}

CeMusic::SaveTrackBtn::SaveTrackBtn(CeMusic *owner) : AnimSprite(owner->GetScene()), mOwner(owner) {}

void CeMusic::SaveTrackBtn::MouseEnter(BaseGameObj *) { FadeTo(255, kLightFade, kInterpolateLinear); }

void CeMusic::SaveTrackBtn::MouseLeave(BaseGameObj *) { FadeTo(0, kLightFade, kInterpolateLinear); }

void CeMusic::SaveTrackBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == kLeftButton && clicks == 1)
        mOwner->SaveTrack();
}

CeMusic::CeMusic(VeskScene *scene, int mouseLayer) : CeContentDlgBase(scene, mouseLayer) {
    AddImage("IMAGE_MusicMenu_background_jpg", 640, 384, 1280, 768);
    AddImage("IMAGE_MusicMenu_fire-patch_f", 485, 392, 970, 752);
    AddImage("IMAGE_MusicMenu_patch_f", 948, 431, 464, 370);
    // The fire glow is a light map with flicker, drawn additively over the painted fire. It is
    // attached with rotation and mirror inherited.
    auto *fire = new SceneLightMap(scene);
    scene->AddToRender(fire, mouseLayer);
    fire->SetImage(std::string("IMAGE_MusicMenu_light-fire_lm2"));
    fire->SetPos(989, 507);
    fire->SetSize(582, 522);
    fire->SetFlicker(250, 20, 1.3f, 0.5f);
    fire->SetAdditive(true);
    AttachWithoutColor(fire, this, true);
    AddImage("IMAGE_MusicMenu_backward-base_f", 402, 548, 60, 36);
    AddImage("IMAGE_MusicMenu_stop-base_f", 472, 546, 42, 44);
    AddImage("IMAGE_MusicMenu_play-base_f", 550, 541, 62, 42);
    AddImage("IMAGE_MusicMenu_forward-base_f", 616, 539, 68, 40);
    (new ExitBtn(this, "IMAGE_MusicMenu_exit-button-base_f", "IMAGE_MusicMenu_reset-button-allocated_f",
                 "IMAGE_MusicMenu_reset-button-pushed_f"))
        ->PlaceOnOwner(959, 167, 210, 104);
    // Each AddTrack call uses mNextTrackX/Y and then advances them, so the tracks appear in table
    // order down the slanted line.
    for (const TrackRow &row : kTracks)
        AddTrack(row.mTitleKey, row.mStream);
    // The transport lights sit over the painted bases added above. They start invisible and are
    // only seen while the mouse is over them.
    mBackwardBtn = AddButton("IMAGE_MusicMenu_backward-pushed_f", 402, 547, 78, 58);
    mForwardBtn = AddButton("IMAGE_MusicMenu_forward-pushed_f", 614, 538, 90, 60);
    mStopBtn = AddButton("IMAGE_MusicMenu_stop-pushed_f", 471, 546, 64, 64);
    mPlayBtn = AddButton("IMAGE_MusicMenu_play-pushed_f", 545, 541, 72, 60);
    // The save light starts at alpha 0 and is its own mouse listener, like the transport lights.
    mSaveBtn = new SaveTrackBtn(this);
    scene->AddToRender(mSaveBtn, mouseLayer);
    mSaveBtn->SetImage(std::string("IMAGE_MusicMenu_save-track-light_f"));
    mSaveBtn->Place(0, 434, 128, 280, 66);
    mSaveBtn->SetAlpha(0);
    mSaveBtn->SetMouseListener(mSaveBtn);
    AttachWithoutColor(mSaveBtn, this, true);
}

// The track is placed in screen coordinates, and its title is attached to it. The track itself is
// then attached to the screen at its converted local position, so both follow the screen.
void CeMusic::AddTrack(const std::wstring &textKey, int musicId) {
    auto *track = new MusicTrack(mScene, this, musicId);
    mScene->AddToRender(track, GetMouseLayer());
    track->SetLayer(GetLayer());
    track->SetPos(mNextTrackX, mNextTrackY);
    track->SetSize(250, 45);
    track->SetRotation(-1);
    track->SetMouseListener(track);
    track->SetMouseBlocker(true);
    track->SetAdditive(true);
    auto *title = new Text(mScene);
    mScene->AddToRender(title, GetMouseLayer());
    title->SetLayer(GetLayer());
    title->SetTextId(textKey);
    title->SetInheritAlphaOnly(true);
    title->SetFont(L"FONT_GABRIOLA60", 39);
    title->SetColor(kTitleColor);
    title->SetAlignment(Text::kCentre);
    title->AttachTo(track, 0, 0, false, false, true);
    title->SetSize(310, 62);
    title->FitTextToWidth();
    // SetSelected dereferences mTitle, so the title is stored before that call.
    track->mTitle = title;
    track->SetSelected(false);
    track->SetInheritAlphaOnly(true);
    float x = 0, y = 0;
    ScreenToLocal(track->GetX(), track->GetY(), x, y);
    track->AttachTo(this, false, false, true, true, x, y);
    mTracks.push_back(track);
    // Advances the slot for the next AddTrack; see kTrackAngle for the numbers.
    mNextTrackX += kTrackStep * std::cos(kTrackAngle);
    mNextTrackY += kTrackStep * std::sin(kTrackAngle);
}

// A linear scan that returns the first selected track. It returns -1 when nothing has been picked
// yet, as when the screen has just opened.
int CeMusic::GetSelectedIndex() const {
    for (size_t i = 0; i < mTracks.size(); ++i)
        if (mTracks[i]->IsSelected())
            return int(i);
    return -1;
}

// Sprites that are not MusicTracks are ignored. The old streams fade at speed 5 before the new
// stream is requested, and only when an app and game services exist.
void CeMusic::OnTrackSelected(AnimSprite *sprite) {
    auto *track = dynamic_cast<MusicTrack *>(sprite);
    if (!track)
        return;
    for (MusicTrack *each : mTracks)
        each->SetSelected(false);
    track->SetSelected(true);
    FadeOutAllStreams(5);
    if (mScene->GetApp() && gGameServices)
        gGameServices->PlayMusic(track->GetMusicId(), 1.0f, true, false);
}

// With 7 tracks: if track 0 is selected, Backward picks 6; if track 6 is selected, Forward picks
// 0. With nothing selected (-1), Backward picks 6, Forward picks 0 and Play picks 0. Stop only
// fades the streams at speed 1 and keeps the selection.
void CeMusic::OnButton(MusicBtn *button) {
    const int selected = GetSelectedIndex();
    const int last = int(mTracks.size()) - 1;
    if (button == mBackwardBtn)
        ClickTrack(selected - 1 < 0 ? last : selected - 1);
    else if (button == mForwardBtn)
        ClickTrack(selected + 1 > last ? 0 : selected + 1);
    else if (button == mStopBtn)
        FadeOutAllStreams(1);
    else if (button == mPlayBtn)
        ClickTrack(selected < 0 ? 0 : selected);
}

// This returns early without a music manager, or when stream 4 already plays (for example, after
// track 1 was chosen). Otherwise all streams fade and the theme is requested.
void CeMusic::OnClosing() {
    MusicManager *music = Music(mScene);
    if (!music || music->IsStreamPlaying(kMenuTheme))
        return;
    FadeOutAllStreams(5);
    if (mScene->GetApp() && gGameServices)
        gGameServices->PlayMusic(kMenuTheme, 5.0f, true, false);
}

// Nothing happens without a selection. Example: with track 2 selected,
// "Res/music/minigames_theme.mp3" is copied as "Tessarine_minigames_theme.mp3". The dialog opens
// whether or not the copy succeeds; a failure is also logged.
void CeMusic::SaveTrack() {
    const int selected = GetSelectedIndex();
    if (selected < 0)
        return;
    const std::wstring name = GetTrackFileName(selected);
    const std::wstring source = L"Res/music/" + name;
    const bool saved = CopyFileToDocuments(source, L"Tessarine_" + name);
    if (!saved)
        KitLog::write("CeMusic: the track \"%s\" was not saved", NarrowString(source).c_str());
    new InfoDlg(mScene, 3, 0, nullptr, L"music_caption_dlg", saved ? L"music_saved" : L"music_not_saved", L"TT_OK",
                false, false, false);
}

// An index outside the table yields an empty string.
const wchar_t *CeMusic::GetTrackFileName(int index) {
    return index >= 0 && index < int(std::size(kTracks)) ? kTracks[index].mFileName : L"";
}

// Builds a transport light that is invisible and additive, listens to its own mouse events, and is
// attached without inheriting rotation or mirror.
CeMusic::MusicBtn *CeMusic::AddButton(const char *imageId, float x, float y, float w, float h) {
    auto *button = new MusicBtn(this);
    mScene->AddToRender(button, GetMouseLayer());
    button->SetImage(std::string(imageId));
    button->SetPos(x, y);
    button->SetSize(w, h);
    button->SetAdditive(true);
    button->SetAlpha(0);
    button->SetMouseListener(button);
    button->SetMouseBlocker(true);
    AttachWithoutColor(button, this, false);
    return button;
}

// OnTrackSelected and OnClosing pass speed 5, and Stop passes 1. Without a music manager nothing
// fades.
void CeMusic::FadeOutAllStreams(float speed) {
    if (MusicManager *music = Music(mScene))
        for (int id = kFirstStream; id <= kLastStream; ++id)
            music->FadeOutStream(id, speed);
}

// The selection goes through the track's own MouseDown with button 0 and one click, rather than a
// direct OnTrackSelected call. An out-of-range index does nothing.
void CeMusic::ClickTrack(int index) {
    if (index >= 0 && index < int(mTracks.size()))
        mTracks[size_t(index)]->MouseDown(mTracks[size_t(index)], 0, 0, 0, 1);
}

}  // namespace Vesk
