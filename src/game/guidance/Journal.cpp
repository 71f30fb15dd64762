/*
 * The journal overlay of a game scene pairs the notes that the journal system has added, in the
 * order they were added, into two-page spreads and shows one spread at a time above the scene,
 * which it sets inactive. Construction builds the spreads and starts decoding the opening
 * pictures. Show runs once, from the constructor or a later Update as soon as those are ready, and
 * lays out the backdrop, the exit and map buttons, the first spread and the page-turn corners.
 * Clicks on the turn areas go through PageMouseListener to ShowSpread, which kills the spread on
 * screen and builds the next, keeping its parts in mPageObjects. The exit button closes the
 * journal, and the map button hands over to a Map on the same mouse layer.
 */
#include "game/guidance/Journal.h"

#include <set>
#include <string>
#include <vector>

#include "app/EngineAppBase.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/widgets/SetNoteTextStyle.h"
#include "game/guidance/AttachInPlace.h"
#include "game/guidance/HudListener.h"
#include "game/guidance/JournalNote.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/Journal_JournalMovie.h"
#include "game/guidance/Map.h"
#include "game/guidance/SetSceneActive.h"
#include "game/state/LanguageCode.h"
#include "kit/KitLog.h"
#include "media/EngineImage.h"
#include "media/ImagePredecoder.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// Show switches mFadeTime to this, so page turns and closing fade in 0.3 s whatever fade the
// journal opened with.
constexpr float kBuiltFadeTime = 0.3f;  // seconds, once the first pages stand
// Page origins: note coordinates are written for the left page, and PagePoint moves them onto the
// right page by 540 - 80 = 460.
constexpr float kLeftPageX = 80, kRightPageX = 540, kPageY = 100;
constexpr float kTitleY = 60;
constexpr float kTitleX = 290;
constexpr float kVideoX = 640, kVideoY = 360, kVideoWidth = 1280, kVideoHeight = 640;
constexpr float kPreviewY = 302, kPreviewSize = 368;
const char kPageSound[] = "misc/journal_page_1";
const char kBackImage[] = "IMAGE_journal_journalback";
const char kExitImage[] = "IMAGE_journal_exitbtn", kMapImage[] = "IMAGE_journal_mapbtn";
const char kLeftListImage[] = "IMAGE_journal_leftlist", kLeftBottomImage[] = "IMAGE_journal_leftbottom";
const char kRightListImage[] = "IMAGE_journal_rightlist", kRightBottomImage[] = "IMAGE_journal_rightbottom";

// Each missing piece of a page is reported once per run.
void ReportOnce(const std::string &what) {
    // Static, so a missing piece is reported once per run, not once per journal.
    static std::set<std::string> reported;
    if (reported.insert(what).second)
        KitLog::write("Journal: %s; the page shows without it", what.c_str());
}

ResourceManager *Resources(VeskScene *scene) {
    // Null when the scene has no app; the callers then load and release nothing.
    return scene->GetApp() ? scene->GetApp()->GetResourceManager() : nullptr;
}

// The picture of the id is in memory afterwards; false when it cannot be.
bool LoadPicture(VeskScene *scene, const std::string &imageId) {
    ResourceManager *res = Resources(scene);
    const std::wstring id = WidenString(imageId);
    // A picture already in memory is taken as it is; otherwise GetImage is asked to load it.
    if (res && (res->GetImageIfLoaded(id).Get() || res->GetImage(id).Get()))
        return true;
    ReportOnce("picture \"" + imageId + "\" cannot be loaded");
    return false;
}

// The files of the pictures every journal opens with and of those of the spread it opens on, decoded together
// rather than one by one as its parts come.
std::vector<std::wstring> OpeningPictures(VeskScene *scene, const Journal::JournalSpread *spread) {
    ResourceManager *res = Resources(scene);
    if (!res)
        return {};
    std::vector<std::wstring> ids;
    for (const char *id : {kBackImage, kExitImage, kMapImage, kLeftListImage, kLeftBottomImage, kRightListImage,
                           kRightBottomImage})
        ids.push_back(WidenString(id));
    // A missing spread yields -1 for both pages. For each page a note is found for, its movie's
    // preview is taken, or else its still picture.
    for (const int noteId : {spread ? spread->left : -1, spread ? spread->right : -1})
        if (const JournalNote *note = GetJournalNote(noteId))
            if (const char *picture = note->mMovie ? note->mMovie->mPreview : note->mImage)
                ids.push_back(WidenString(picture));
    return res->PicturesOfImages(ids);
}

}  // namespace

void Journal::PageMouseListener::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // Only a single click with the first button turns a page.
    if (button != 0 || clicks != 1)
        return;
    const int before = mJournal->GetCurrentSpread();
    const bool left = sender == mJournal->mLeftArea;
    // ShowSpread ignores an index off either end, so at the first or last spread nothing changes
    // and the page sound is not played.
    mJournal->ShowSpread(left ? before - 1 : before + 1, false);
    if (mJournal->GetCurrentSpread() != before)
        PlaySfx(kPageSound);
    // The page objects just built were added after the corners, so the controls are put on top
    // again.
    mJournal->RaiseControls();
}

void Journal::PageMouseListener::MouseEnter(BaseGameObj *sender) {
    const bool left = sender == mJournal->mLeftArea;
    (left ? mJournal->mLeftHovered : mJournal->mRightHovered) = true;
    if (mJournal->CanTurn(mJournal->GetCurrentSpread(), left))
        mJournal->ShowCorners(left, true);
}

void Journal::PageMouseListener::MouseLeave(BaseGameObj *sender) {
    const bool left = sender == mJournal->mLeftArea;
    (left ? mJournal->mLeftHovered : mJournal->mRightHovered) = false;
    mJournal->ShowCorners(left, false);
}

Journal::Journal(VeskScene *scene, int mouseLayer, float fadeTime, BaseGameObj *replaced)
    : AnimSprite(scene), mFadeTime(fadeTime), mCurrentSpread(L"JOURNAL_LAST_OPENED_Razvorot", -1),
      mPageListener(this), mJournalMouseLayer(mouseLayer), mReplaced(replaced) {
    // Close sets the scene active again.
    SetSceneActive(scene, false);
    // May move mCurrentSpread onto the newest spread holding an unread note before the pictures
    // are chosen.
    BuildSpreads();
    // A quick fade, or layer 4, leaves the scene's mouse layer as it was.
    if (mouseLayer != 4 && fadeTime >= 0.1f)
        scene->SetMouseLayer(mouseLayer);
    scene->AddToRender(this, mouseLayer);
    SetPos(640, 384);
    SetSize(1280, 768);
    const int spread = mCurrentSpread.value;
    // A stale or unset index (the default is -1) predecodes only the common pictures, and
    // ShowSpread then builds no pages.
    const bool known = spread >= 0 && spread < int(mSpreads.size());
    // Decoded on the other cores while the frames go on.
    mOpening = std::make_unique<ImagePredecoder>(OpeningPictures(scene, known ? &mSpreads[size_t(spread)] : nullptr),
                                                 ImagePredecoder::kAhead);
    // With everything already decoded the journal shows at once; otherwise Update keeps polling.
    if (mOpening->Ready())
        Show();
}

void Journal::Update(float clock) {
    // Show resets mOpening, so this runs only once.
    if (mOpening && mOpening->Ready())
        Show();
    AnimSprite::Update(clock);
}

void Journal::Show() {
    // The decoded pictures are installed before any SetImage below asks for them.
    mOpening->Install();
    SetImage(std::string(kBackImage));
    SetMouseBlocker(true);

    mExitBtn = CreateControl(kExitImage, 782, 705, 272, 126);
    mMapBtn = CreateControl(kMapImage, 479, 705, 276, 126);
    for (AnimSprite *button : {mExitBtn, mMapBtn}) {
        button->SetLayer(0);
        button->SetMouseListener(this);
        // The exit and map buttons stay hidden until hovered; MouseEnter and MouseLeave toggle
        // them.
        button->SetVisible(false);
        AttachInPlace(button, this, true, true, true, true);
    }

    SetAlpha(0);
    FadeTo(255, mFadeTime, kInterpolateLinear);
    // initial is true because the corners and turn areas do not exist yet; they are created after
    // the pages, so they lie above them.
    ShowSpread(mCurrentSpread.value, true);

    mLeftList = CreateControl(kLeftListImage, 215, 585, 108, 100);
    mLeftBottom = CreateControl(kLeftBottomImage, 215, 585, 108, 100);
    mLeftArea = CreateTurnArea(215, 585, 158, 150);
    mRightList = CreateControl(kRightListImage, 1051, 589, 110, 102);
    mRightBottom = CreateControl(kRightBottomImage, 1051, 589, 110, 102);
    mRightArea = CreateTurnArea(1051, 589, 160, 152);
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(mLeftList), static_cast<BaseGameObj *>(mLeftBottom),
                             mLeftArea, static_cast<BaseGameObj *>(mRightList),
                             static_cast<BaseGameObj *>(mRightBottom), mRightArea})
        AttachInPlace(obj, this, true, false, true, true);
    ShowCorners(true, false);
    ShowCorners(false, false);
    mFadeTime = kBuiltFadeTime;
    // The object this journal replaces stays on screen until the journal has built itself.
    if (mReplaced)
        mReplaced->Kill();
    mReplaced = nullptr;
    // What was decoded and not shown goes with it.
    mOpening.reset();
}

Journal::~Journal() = default;

void Journal::BuildSpreads() {
    std::vector<int> notes;
    const int count = JournalSystem::GetAddedNotesCount();
    for (int i = 0; i < count; ++i)
        notes.push_back(JournalSystem::GetNoteByAddIndex(i));
    std::vector<int> pages = notes;
    // An odd count is padded with an empty page: 5 notes give 6 pages and 3 spreads, the last with
    // an empty right page. With no notes there is no spread.
    if (pages.size() % 2 == 1)
        pages.push_back(EmptyPageId);
    mSpreads.clear();
    for (size_t i = 0; i + 1 < pages.size(); i += 2)
        mSpreads.push_back({pages[i], pages[i + 1]});
    // Searching from the end opens the journal on the latest spread with an unread note; with none
    // it keeps the last spread opened.
    for (int i = int(mSpreads.size()) - 1; i >= 0; --i) {
        const JournalSpread &spread = mSpreads[size_t(i)];
        if (JournalSystem::GetNoteState(spread.left) == JournalSystem::NoteNew ||
            JournalSystem::GetNoteState(spread.right) == JournalSystem::NoteNew) {
            mCurrentSpread.Set(i);
            break;
        }
    }
    // Marks every note seen, so the next opening no longer jumps to these.
    for (int id : notes)
        JournalSystem::SetNoteState(id, JournalSystem::NoteSeen);
}

void Journal::ShowSpread(int index, bool initial) {
    // Out-of-range indices are ignored, which lets callers pass the current index plus or minus
    // one unchecked.
    if (index < 0 || index >= int(mSpreads.size()))
        return;
    if (!initial) {
        for (bool left : {true, false}) {
            bool &hovered = left ? mLeftHovered : mRightHovered;
            // A hovered corner stays lit only if the spread turned to can still turn that way.
            hovered = hovered && CanTurn(index, left);
            ShowCorners(left, hovered);
        }
    }
    mCurrentSpread.Set(index);
    ClearPages();
    const JournalSpread &spread = mSpreads[size_t(index)];
    // Both pages share the top edge; mPageX picks the page that BuildNotePage and PagePoint lay
    // out on.
    mPageY = kPageY;
    if (spread.left != EmptyPageId) {
        mPageX = kLeftPageX;
        BuildNotePage(spread.left);
    }
    if (spread.right != EmptyPageId) {
        mPageX = kRightPageX;
        BuildNotePage(spread.right);
    }
}

void Journal::ClearPages() {
    ResourceManager *res = Resources(mScene);
    for (BaseGameObj *obj : mPageObjects) {
        // The picture loads again when the page is next built, so only the spread on screen is held.
        if (auto *sprite = dynamic_cast<AnimSprite *>(obj); sprite && res && !sprite->GetImageId().empty())
            res->ReleaseImage(sprite->GetImageId());
        // Every page object is killed, movies included; only sprites with an image id also release
        // their picture.
        obj->Kill();
    }
    mPageObjects.clear();
}

void Journal::RaiseControls() {
    for (BaseGameObj *obj : {static_cast<BaseGameObj *>(mLeftList), static_cast<BaseGameObj *>(mLeftBottom),
                             mLeftArea, static_cast<BaseGameObj *>(mRightList),
                             static_cast<BaseGameObj *>(mRightBottom), mRightArea}) {
        // Taking each control out and adding it again on the journal's layer puts it after the
        // page objects added since.
        mScene->QueueRemoveFromRender(obj);
        mScene->AddToRender(obj, mJournalMouseLayer);
    }
}

void Journal::Close() {
    // Only a scene that implements HudListener is told.
    if (auto *hud = dynamic_cast<HudListener *>(mScene))
        hud->OnJournalClosed();
    SetSceneActive(mScene, true);
    ClearPages();
    FadeTo(0, mFadeTime, kInterpolateLinear);
    SetLifeEnd(GetTime() + mFadeTime);
    // The turn areas are shut at once, so no page turns during the fade-out.
    mLeftArea->SetMouseEnabled(false);
    mRightArea->SetMouseEnabled(false);
    // The scene gets mouse layer 0 back 0.01 s after the fade and the journal's life end.
    mScene->SetMouseLayerDelayed(0, mFadeTime + 0.01f);
}

void Journal::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("misc/journal_close_1");
    // The button stays disabled, so further clicks during the fade or the handover do nothing.
    sender->SetMouseEnabled(false);
    if (sender == mExitBtn) {
        Close();
        return;
    }
    if (sender != mMapBtn)
        return;
    // Layer 3 during the handover; the journal's layer comes back after 0.2 s, when the Map that
    // is made on that layer is in place, while the journal itself ends after 0.1 s.
    mScene->SetMouseLayer(3);
    mScene->SetMouseLayerDelayed(mJournalMouseLayer, 0.2f);
    ClearPages();
    SetLifeEnd(GetTime() + 0.1f);
    new Map(mScene, mJournalMouseLayer);
}

void Journal::MouseEnter(BaseGameObj *sender) {
    // Only the exit and map buttons have the journal as their mouse listener, so only they light
    // on hover.
    sender->SetVisible(true);
    PlaySfx("misc/cursor");
}

void Journal::MouseLeave(BaseGameObj *sender) { sender->SetVisible(false); }

void Journal::BuildNotePage(int noteId) {
    const JournalNote *note = GetJournalNote(noteId);
    if (!note) {
        // The empty padding page has no note and is skipped without a report.
        if (noteId != EmptyPageId)
            ReportOnce(FormatString("note %d is not in the catalogue", noteId));
        return;
    }
    AddNoteTitle(note->TitleKey(), kTitleX);
    AddNoteText(note->TextKey(), note->mTextX, note->mTextY, note->mTextWidth, true)
        ->SetFont(L"FONT_GEORGIA18", note->mTextSize);
    // A movie note shows its preview in place of a picture; its picture and overlays are not
    // built.
    if (note->mMovie) {
        const JournalNote::Movie &movie = *note->mMovie;
        std::vector<MonologLine> lines;
        for (const JournalNote::Line &line : movie.mLines)
            lines.emplace_back(line.mKey, line.mSeconds, -1.0f, true, line.mLastValue);
        // The preview's y is fixed: with the shift, 100 + 302 - 100 keeps it at 302 on either
        // page.
        AddNoteMovie(movie.mPreview, movie.mVideo, lines, movie.mSound, movie.mX, kPreviewY, kPreviewSize,
                     kPreviewSize, kVideoX, kVideoY, kVideoWidth, kVideoHeight);
        return;
    }
    if (!note->mImage)
        return;
    AddNoteImage(note->mImage, note->mImageX, note->mImageY, note->mImageWidth, note->mImageHeight, true);
    for (const JournalNote::Overlay &overlay : note->mOverlays) {
        TextML *text = AddNoteText(overlay.mKey, overlay.mX, overlay.mY, overlay.mWidth, true);
        text->SetFont(L"FONT_GEORGIA18", overlay.mSize);
        // A red value is taken to come with green and blue; without red the style from
        // SetNoteTextStyle stays.
        if (overlay.mRed)
            text->SetColor(Color(*overlay.mRed, *overlay.mGreen, *overlay.mBlue, 255));
        if (overlay.mRotation)
            text->SetRotation(*overlay.mRotation);
    }
}

TextML *Journal::AddNoteTitle(const std::wstring &key, float x) {
    auto *title = new TextML(mScene);
    mScene->AddToRender(title, mJournalMouseLayer);
    // Alpha 0 here; AddPageObject then fades the title in to 255.
    title->SetColor(Color(52, 21, 10, 0));
    title->SetSize(210, 10);
    // Russian titles use Courier; every other language uses Minion.
    title->SetFont(gLanguageCode == L"ru" ? L"FONT_COURIER" : L"FONT_MINION24", 20);
    title->SetAlignment(Text::kCentre);
    title->SetTextId(key);
    // The title skips PagePoint: its x is the page origin plus 310, so 390 on the left page and
    // 850 on the right.
    title->SetPos(mPageX + x + 20, kTitleY);
    title->SetSpacing(1.0f);
    AddPageObject(title);
    return title;
}

TextML *Journal::AddNoteText(const std::wstring &key, float x, float y, float width, bool shift) {
    auto *text = new TextML(mScene);
    mScene->AddToRender(text, mJournalMouseLayer);
    text->SetSize(width, 10);
    SetNoteTextStyle(text);
    text->SetAlpha(0);
    text->SetAlignment(Text::kCentre);
    text->SetTextId(key);
    float sceneX = 0, sceneY = 0;
    // The shift turns coordinates written for the left page into scene coordinates on the current
    // page.
    PagePoint(x, y, shift, sceneX, sceneY);
    text->SetPos(sceneX, sceneY);
    AddPageObject(text);
    return text;
}

AnimSprite *Journal::AddNoteImage(const std::string &imageId, float x, float y, float width, float height,
                                  bool shift) {
    // With no picture, no sprite is made and null is returned; the page shows without it.
    if (!LoadPicture(mScene, imageId))
        return nullptr;
    auto *picture = new AnimSprite(mScene);
    mScene->AddToRender(picture, mJournalMouseLayer);
    picture->SetAlpha(0);
    picture->SetImage(imageId);
    picture->SetSize(width, height);
    float sceneX = 0, sceneY = 0;
    PagePoint(x, y, shift, sceneX, sceneY);
    picture->SetPos(sceneX, sceneY);
    AddPageObject(picture);
    return picture;
}

Journal::JournalMovie *Journal::AddNoteMovie(const std::string &imageId, const std::wstring &videoFile,
                                             const std::vector<MonologLine> &lines, const std::wstring &soundFile,
                                             float x, float y, float width, float height, float videoX,
                                             float videoY, float videoWidth, float videoHeight) {
    if (!LoadPicture(mScene, imageId))
        return nullptr;
    float sceneX = 0, sceneY = 0;
    PagePoint(x, y, true, sceneX, sceneY);
    auto *movie = new JournalMovie(mScene, mFadeTime, mJournalMouseLayer, imageId, videoFile, soundFile, lines,
                                   sceneX, sceneY, width, height, videoX, videoY, videoWidth, videoHeight);
    // Not passed through AddPageObject: the movie takes the fade time itself, and is only recorded
    // so that ClearPages kills it.
    mPageObjects.push_back(movie);
    return movie;
}

// Judged by the list sprite alone; false before Show creates it.
bool Journal::AreLeftCornersShown() const { return mLeftList && mLeftList->IsVisible(); }

bool Journal::AreRightCornersShown() const { return mRightList && mRightList->IsVisible(); }

AnimSprite *Journal::CreateControl(const std::string &imageId, float x, float y, float width, float height) {
    auto *sprite = new AnimSprite(mScene);
    mScene->AddToRender(sprite, mJournalMouseLayer);
    sprite->SetImage(imageId);
    sprite->SetPos(x, y);
    sprite->SetSize(width, height);
    return sprite;
}

BaseGameObj *Journal::CreateTurnArea(float x, float y, float width, float height) {
    auto *area = new BaseGameObj(mScene);
    mScene->AddToRender(area, mJournalMouseLayer);
    area->SetPos(x, y);
    area->SetSize(width, height);
    area->SetMouseListener(&mPageListener);
    // The invisible area blocks the press from reaching what lies under the journal.
    area->SetMouseBlocker(true);
    return area;
}

bool Journal::CanTurn(int from, bool left) const {
    const int to = left ? from - 1 : from + 1;
    // With 3 spreads, a turn right from index 2 aims at 3 and is refused; a turn left from 0 aims
    // at -1 and is refused too.
    return to >= 0 && to < int(mSpreads.size());
}

void Journal::ShowCorners(bool left, bool shown) {
    for (AnimSprite *corner : {left ? mLeftList : mRightList, left ? mLeftBottom : mRightBottom})
        if (corner)
            corner->SetVisible(shown);
}

void Journal::PagePoint(float x, float y, bool shift, float &sceneX, float &sceneY) const {
    // With the shift, the point (300, 150) on the right page becomes (540 + 300 - 80, 100 + 150 -
    // 100) = (760, 150).
    sceneX = mPageX + x - (shift ? kLeftPageX : 0);
    sceneY = mPageY + y - (shift ? kPageY : 0);
}

void Journal::AddPageObject(BaseGameObj *obj) {
    // Fades from the alpha the caller set, 0 for texts and pictures, over the current fade time.
    obj->FadeTo(255, mFadeTime, kInterpolateLinear);
    mPageObjects.push_back(obj);
}

}  // namespace Vesk
