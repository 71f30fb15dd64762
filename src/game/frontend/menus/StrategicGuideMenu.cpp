/*
 * Turns the guide data into a list of view pages, with the contents first and then each page of
 * each chapter, and shows one page at a time. Showing a page kills the objects of the previous one
 * and builds a title, thumbnails, lines and a page number. The static layout cursors are reset by
 * ClearPage and advanced by each thumbnail and line as it is constructed, so thumbnails must be
 * added before lines. Closing fades the viewer out, hands the mouse back to layer 0 after a delay
 * and reactivates the scene that was paused while the viewer was open.
 */
#include "game/frontend/menus/StrategicGuideMenu.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/frontend/widgets/GuideData.h"
#include "game/frontend/widgets/SetNoteTextStyle.h"
#include "game/guidance/SetSceneActive.h"
#include "game/state/LanguageCode.h"
#include "kit/KitLog.h"
#include "media/ImageManager.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

constexpr int kMouseLayer = 1;
constexpr float kGuideFadeSeconds = 0.2f;
constexpr float kGuideMouseBackSeconds = 0.3f;
constexpr float kZoomSeconds = 0.3f;
const wchar_t kPageKey[] = L"SG_PAGE";
const Color kInkColor(52, 21, 10, 255);

// kTextStartX is also the x of narrow lines; lines below the thumbnails use kWideX and kWideWidth
// instead.
constexpr float kTextStartX = 555.054f, kTextStartY = 230;
constexpr float kPictureStartX = 920.783f, kPictureStartY = 200.322f;
constexpr float kThumbWidth = 153.6f, kThumbHeight = 86.64f;
constexpr float kThumbStep = 96;
constexpr float kNarrowWidth = 500.805f;
constexpr float kWideWidth = 700.665f, kWideX = 644.484f;

// Puts the child where it stands under the parent, inheriting everything and dying with it.
void AttachHere(BaseGameObj *child, BaseGameObj *parent) {
    // Converts the child's screen position into the parent's local coordinates, so attaching does
    // not move it on screen.
    float x = 0, y = 0;
    parent->ScreenToLocal(child->GetX(), child->GetY(), x, y);
    child->AttachTo(parent, true, true, true, true, x, y);
}

bool IsSingleLeftClick(int button, int clicks) { return button == kLeftButton && clicks == 1; }

// The decorative fonts have no Cyrillic.
const wchar_t *TitleFont() { return gLanguageCode == L"ru" ? L"FONT_COURIER" : L"FONT_MINION24"; }

// A hidden arrow also loses its glow and stops taking the mouse, so it cannot be clicked while
// invisible.
void HideArrow(AnimSprite *arrow) {
    arrow->SetVisible(false);
    arrow->SetGlow(false);
    arrow->SetMouseEnabled(false);
}

}  // namespace

// The cursors start at the layout origin; ClearPage puts them back to these same values before
// each page is built.
float StrategicGuideMenu::sTextX = kTextStartX;
float StrategicGuideMenu::sTextY = kTextStartY;
float StrategicGuideMenu::sPictureX = kPictureStartX;
float StrategicGuideMenu::sPictureY = kPictureStartY;

StrategicGuideMenu::GuideBtn::GuideBtn(VeskScene *scene, StrategicGuideMenu *menu, const Picture &button,
                                       const Picture &label)
    : AnimSprite(scene), mMenu(menu) {
    // The button picture is placed in scene coordinates first; AttachHere then keeps that position
    // relative to the menu.
    Place(0, button.mX, button.mY, button.mW, button.mH);
    SetImage(std::string(button.mImage));
    scene->AddToRender(this, menu->GetMouseLayer());
    auto *caption = new AnimSprite(scene);
    caption->Place(0, label.mX, label.mY, label.mW, label.mH);
    caption->SetImage(std::string(label.mImage));
    scene->AddToRender(caption, menu->GetMouseLayer());
    AttachHere(caption, this);
    // The caption hangs under the button and the button under the menu, so both go with the menu.
    AttachHere(this, menu);
    SetMouseListener(menu);
    SetMouseBlocker(true);
}

StrategicGuideMenu::TextHyperLink::TextHyperLink(VeskScene *scene, StrategicGuideMenu *menu,
                                                 const std::wstring &text, float columnEnd, bool isContents,
                                                 int index)
    : TextML(scene), mMenu(menu) {
    SetMouseListener(this);
    SetMouseBlocker(true);
    // Only contents lines that lead to a chapter are enabled below; every other line stays
    // unclickable.
    SetMouseEnabled(false);
    // Below the pictures a line takes the whole width of the page.
    const bool belowPictures = columnEnd < sTextY;
    const float width = belowPictures ? kWideWidth : kNarrowWidth;
    const float x = belowPictures ? kWideX : kTextStartX;
    scene->AddToRender(this, kMouseLayer);
    SetSize(width, 10);
    SetNoteTextStyle(this);
    SetLineSpacingFactor(1.2f);
    SetAlignment(kLeft);
    SetText(text);
    SetPos(x, sTextY);
    SetFontSize(gLanguageCode == L"en" ? 15 : 14);
    if (isContents) {
        SetAlignment(kCentre);
        // A line beyond the chapters leads nowhere.
        if (index >= 0 && index < int(GuideData::Instance().chapters.size())) {
            // mPages[0] is the contents page, so the +1 moves past it to the chapter's first page
            // in mPages.
            mTargetPage = GuideData::Instance().PagesBefore(index) + 1;
            SetMouseEnabled(true);
        }
        SetFontSize(20);
        SetSize(400, GetTextHeight());
        SetPos(640, sTextY);
    }
    // Advancing the shared cursor is what stacks the lines; it uses the final height, after any
    // contents resizing.
    sTextY += GetTextHeight();
}

void StrategicGuideMenu::TextHyperLink::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // mTargetPage stays −1 for plain lines and contents lines beyond the chapters, so those clicks
    // do nothing.
    if (IsSingleLeftClick(button, clicks) && mTargetPage >= 0)
        mMenu->ShowPage(mTargetPage);
}

void StrategicGuideMenu::TextHyperLink::MouseEnter(BaseGameObj *) { SetGlow(true); }

void StrategicGuideMenu::TextHyperLink::MouseLeave(BaseGameObj *) { SetGlow(false); }

StrategicGuideMenu::SpriteWithDeletingRes::SpriteWithDeletingRes(VeskScene *scene, const std::wstring &fileName)
    : AnimSprite(scene), mHomeX(sPictureX), mHomeY(sPictureY) {
    const std::wstring path = FormatWideString(L"Res/guide/screens/%s", fileName.c_str());
    // When the file does not load, the failure is logged and the thumbnail stays in place without
    // a picture.
    if (EngineImage *image = ImageManager::CreateImage(path, false))
        SetOwnImage(image);
    else
        KitLog::write("StrategicGuideMenu: cannot load the screenshot \"%s\"", NarrowString(path).c_str());
    scene->AddToRender(this, kMouseLayer);
    SetSize(kThumbWidth, kThumbHeight);
    SetPos(mHomeX, mHomeY);
    // Each thumbnail moves the cursor one step down; ShowPage uses the final value as the bottom
    // of the column.
    sPictureY += kThumbStep;
    SetMouseListener(this);
    SetMouseBlocker(true);
    mBackdrop = new BaseGameObj(scene);
    scene->AddToRender(mBackdrop, kMouseLayer);
    // The backdrop is far larger than the screen, so once enabled it catches a click anywhere. It
    // stays disabled until a thumbnail zooms.
    mBackdrop->Place(0, 512, 384, 10240, 7680);
    mBackdrop->SetMouseListener(this);
    mBackdrop->SetMouseBlocker(true);
    mBackdrop->SetMouseEnabled(false);
    // The short timer lets the page's later objects be added before the backdrop is placed again.
    SetTimer(0.01f, 0);
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnTimer(int id) {
    if (id != 0)
        return;
    // Removing the backdrop and adding it again puts it back into the render list after the
    // objects queued meanwhile.
    mScene->QueueRemoveFromRender(mBackdrop);
    mScene->AddToRender(mBackdrop, kMouseLayer);
}

void StrategicGuideMenu::SpriteWithDeletingRes::OnRemovedFromScene() {
    // Drops the picture given by SetOwnImage before the base class handles the removal.
    ClearImage();
    AnimSprite::OnRemovedFromScene();
}

void StrategicGuideMenu::SpriteWithDeletingRes::MouseDown(BaseGameObj *sender, float, float, int button,
                                                          int clicks) {
    if (!IsSingleLeftClick(button, clicks))
        return;
    if (sender == this) {
        // The backdrop is moved to the top after the picture, so it takes the next click, even one
        // on the picture. The thumbnail is disabled while it is zoomed.
        mScene->MoveObjectToTop(this);
        mScene->MoveObjectToTop(mBackdrop);
        SetGlow(false);
        SetMouseEnabled(false);
        mBackdrop->SetMouseEnabled(true);
        // The zoom targets the centre of a 1280×768 screen, at a size of 640×361.
        MoveTo(kInterpolateLinear, kZoomSeconds, 640, 384);
        ResizeTo(kZoomSeconds, kInterpolateLinear, 640, 361);
    } else if (sender == mBackdrop) {
        SetMouseEnabled(true);
        mBackdrop->SetMouseEnabled(false);
        // A click on the backdrop undoes the zoom: it shrinks back to its home position and
        // thumbnail size, and the thumbnail takes the mouse again.
        MoveTo(kInterpolateLinear, kZoomSeconds, mHomeX, mHomeY);
        ResizeTo(kZoomSeconds, kInterpolateLinear, kThumbWidth, kThumbHeight);
    }
}

void StrategicGuideMenu::SpriteWithDeletingRes::MouseEnter(BaseGameObj *sender) {
    if (sender == this)
        SetGlow(true);
}

void StrategicGuideMenu::SpriteWithDeletingRes::MouseLeave(BaseGameObj *sender) {
    if (sender == this)
        SetGlow(false);
}

void StrategicGuideMenu::PageListener::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // The click sound plays for any button press, before the single-left-click check.
    PlaySfx("misc/click");
    if (!IsSingleLeftClick(button, clicks))
        return;
    const int page = mMenu->GetCurrentPage();
    if (sender == mMenu->GetLeftArrow())
        mMenu->ShowPage(page > 0 ? page - 1 : 0);
    else if (sender == mMenu->GetRightArrow())
        mMenu->ShowPage(page + 1 < mMenu->GetPageCount() ? page + 1 : page);
}

void StrategicGuideMenu::PageListener::MouseEnter(BaseGameObj *sender) {
    PlaySfx("misc/cursor");
    sender->SetGlow(true);
}

void StrategicGuideMenu::PageListener::MouseLeave(BaseGameObj *sender) { sender->SetGlow(false); }

StrategicGuideMenu::StrategicGuideMenu(VeskScene *scene) : AnimSprite(scene) {
    // Starts on the page kept in the profile; ShowPage falls back to the contents if the guide has
    // fewer pages now.
    mCurrentPage = GetGameInt(kPageKey, 0);
    // The scene under the viewer is paused until Close reactivates it.
    SetSceneActive(scene, false);
    // The pages must exist before ShowPage reads mPages and GetPageCount.
    BuildPages();
    scene->SetMouseLayer(kMouseLayer);
    scene->AddToRender(this, kMouseLayer);
    SetImage(std::string("IMAGE_SGUIDE_background_f"));
    Place(0, 640, 384, 1280, 768);
    SetMouseBlocker(true);
    // The arrows are made hidden; ShowPage decides which of them to show.
    mLeftArrow = AddArrow("IMAGE_SGUIDE_arrow-left_f", 467, 672, 88, 44);
    mRightArrow = AddArrow("IMAGE_SGUIDE_arrow-right_f", 825, 670, 88, 42);
    ShowPage(mCurrentPage);
    mCloseButton = new GuideBtn(scene, this, {"IMAGE_SGUIDE_buttom-close_f", 980, 64, 212, 64},
                                {"IMAGE_SGUIDE_text-close_f", 983, 66, 56, 20});
    mContentsButton = new GuideBtn(scene, this, {"IMAGE_SGUIDE_buttom-menu_f", 656, 68, 332, 96},
                                   {"IMAGE_SGUIDE_text-menu_f", 656, 72, 108, 34});
    // Starts transparent and fades in over kGuideFadeSeconds.
    SetAlpha(0);
    FadeTo(255, kGuideFadeSeconds, kInterpolateLinear);
}

void StrategicGuideMenu::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // While the fade-out runs, button clicks are ignored, so Close cannot run twice.
    if (mClosing || !IsSingleLeftClick(button, clicks))
        return;
    PlaySfx("misc/click");
    if (sender == mCloseButton)
        Close();
    else if (sender == mContentsButton)
        ShowPage(0);
}

void StrategicGuideMenu::MouseEnter(BaseGameObj *sender) {
    PlaySfx("misc/cursor");
    sender->SetGlow(true);
}

void StrategicGuideMenu::MouseLeave(BaseGameObj *sender) { sender->SetGlow(false); }

void StrategicGuideMenu::ShowPage(int page) {
    // A kept page of an older, longer guide.
    if (page < 0 || page >= GetPageCount())
        page = 0;
    mCurrentPage = page;
    SetGameInt(kPageKey, page);
    // Kills the old page's objects and resets the cursors, which the title, thumbnails and lines
    // below rely on.
    ClearPage();
    const GuideViewPage &view = mPages[size_t(page)];
    AddTitle(view.title);
    for (const std::wstring &picture : view.pictures)
        AddPicture(picture);
    for (size_t i = 0; i < view.lines.size(); ++i)
        AddLine(view.lines[i], sPictureY - kThumbHeight / 2, page == 0, int(i));
    // Both arrows are shown first; then only the one at the current end is hidden again.
    for (AnimSprite *arrow : {mLeftArrow, mRightArrow}) {
        arrow->SetMouseEnabled(true);
        arrow->SetVisible(true);
    }
    if (page == 0)
        HideArrow(mLeftArrow);
    else if (page == GetPageCount() - 1)
        HideArrow(mRightArrow);
    // Each Add call above records its object in mPageObjects, so the next ClearPage removes it.
    AddPageNumber(page);
    // Above the objects of the new page.
    for (AnimSprite *arrow : {mLeftArrow, mRightArrow}) {
        mScene->QueueRemoveFromRender(arrow);
        mScene->AddToRender(arrow, GetMouseLayer());
        mScene->MoveObjectToTop(arrow);
    }
}

// The contents page takes the lines of only the first contents page and has no pictures; when the
// contents have no pages, it shows only its title.
void StrategicGuideMenu::BuildPages() {
    const GuideData &guide = GuideData::Instance();
    GuideViewPage contents;
    contents.title = guide.contents.title;
    if (!guide.contents.pages.empty())
        contents.lines = guide.contents.pages.front().lines;
    mPages.push_back(contents);
    for (const GuideChapter &chapter : guide.chapters) {
        for (const GuidePage &page : chapter.pages) {
            GuideViewPage view;
            view.title = chapter.title;
            view.lines = page.lines;
            for (const GuideImage &image : page.images)
                view.pictures.push_back(image.src);
            mPages.push_back(view);
        }
    }
}

void StrategicGuideMenu::ClearPage() {
    for (BaseGameObj *obj : mPageObjects)
        obj->Kill();
    // Killed objects are dropped from the list, so they are never killed twice.
    mPageObjects.clear();
    sTextX = kTextStartX;
    sTextY = kTextStartY;
    sPictureX = kPictureStartX;
    sPictureY = kPictureStartY;
}

void StrategicGuideMenu::AddTitle(const std::wstring &title) {
    auto *text = new TextML(mScene);
    mPageObjects.push_back(text);
    mScene->AddToRender(text, kMouseLayer);
    text->SetColor(kInkColor);
    text->SetSize(329.09f, 10);
    text->SetFont(TitleFont(), 24);
    text->SetAlignment(Text::kCentre);
    text->SetText(title);
    text->SetPos(640.663f, 150);
    text->SetSpacing(1.0f);
    text->FadeTo(255, kGuideFadeSeconds, kInterpolateLinear);
}

void StrategicGuideMenu::AddPicture(const std::wstring &fileName) {
    auto *picture = new SpriteWithDeletingRes(mScene, fileName);
    mPageObjects.push_back(picture);
    picture->SetAlpha(0);
    picture->FadeTo(255, kGuideFadeSeconds, kInterpolateLinear);
}

void StrategicGuideMenu::AddLine(const std::wstring &text, float columnEnd, bool isContents, int index) {
    auto *line = new TextHyperLink(mScene, this, isContents ? text : L"> " + text, columnEnd, isContents, index);
    mPageObjects.push_back(line);
    line->SetAlpha(0);
    line->FadeTo(255, kGuideFadeSeconds, kInterpolateLinear);
}

void StrategicGuideMenu::AddPageNumber(int page) {
    // The contents page has no number; chapter pages show their index, so the first of them is
    // numbered 1.
    if (page == 0)
        return;
    auto *text = new Text(mScene);
    mPageObjects.push_back(text);
    mScene->AddToRender(text, kMouseLayer);
    text->SetColor(kInkColor);
    text->SetSize(135.654f, 36.618f);
    text->SetFont(TitleFont(), 22);
    text->SetAlignment(Text::kCentre);
    text->SetText(FormatWideString(L"%d", page));
    text->SetPos(640.18f, 670);
    text->SetSpacing(1.0f);
    text->FadeTo(255, kGuideFadeSeconds, kInterpolateLinear);
}

AnimSprite *StrategicGuideMenu::AddArrow(const char *image, float x, float y, float w, float h) {
    auto *arrow = new AnimSprite(mScene);
    mScene->AddToRender(arrow, kMouseLayer);
    arrow->SetImage(std::string(image));
    arrow->Place(0, x, y, w, h);
    arrow->SetMouseBlocker(true);
    arrow->SetMouseListener(&mPageListener);
    AttachHere(arrow, this);
    arrow->SetVisible(false);
    return arrow;
}

void StrategicGuideMenu::Close() {
    mClosing = true;
    // The mouse moves at once to layer 3, away from layer 1, so nothing in the viewer reacts
    // during the fade.
    mScene->SetMouseLayer(3);
    ClearPage();
    FadeTo(0, kGuideFadeSeconds, kInterpolateLinear);
    // The viewer's life ends when the fade does.
    SetLifeEnd(GetTime() + kGuideFadeSeconds);
    // Layer 0 gets the mouse back 0.3 seconds later, a little after the 0.2-second fade.
    mScene->SetMouseLayerDelayed(0, kGuideMouseBackSeconds);
    SetSceneActive(mScene, true);
}

}  // namespace Vesk
