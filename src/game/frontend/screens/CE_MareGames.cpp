/*
 * A bonus screen that shows pages of game covers, each of which opens a link read from an
 * internet-shortcut resource. A table built at start maps each key, equal to page × kSlotCount +
 * slot, to a cover image and a .url resource. The static sPage holds the current page; the arrows
 * and the page figures change it through SetPage, which clamps it. Refresh then rekeys the covers
 * and marks the current figure. Every frame a clock advances, and each time it reaches
 * kSparkleSeconds one random sparkle fades in while the rest fade out.
 */
#include "game/frontend/screens/CE_MareGames.h"

#include <sstream>

#include "app/EngineAppBase.h"
#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitRand.h"
#include "kit/KitResource.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kRestoreTimer = 0;
constexpr float kArrowRestSeconds = 0.5f;
constexpr float kSparkleFade = 0.5f;
// Sparkles 25 and 26 are never drawn.
constexpr int kLitSparkles = 24;
constexpr float kMenuMouseDelay = 0.4f;
const char kImagePrefix[] = "IMAGE_MareGames_";

struct Placement {
    float mX, mY, mW, mH;
};

const Placement kSparkles[CE_MareGames::kSparkleCount] = {
    {398, 619, 40, 42}, {347, 624, 34, 30}, {352, 645, 62, 48}, {300, 637, 44, 44}, {267, 644, 36, 36},
    {274, 738, 24, 24}, {254, 744, 24, 24}, {311, 730, 30, 36}, {376, 751, 30, 30}, {450, 742, 34, 34},
    {504, 717, 24, 24}, {573, 743, 44, 44}, {794, 727, 56, 56}, {482, 700, 44, 30}, {498, 663, 34, 34},
    {528, 609, 22, 22}, {469, 630, 42, 34}, {436, 627, 40, 48}, {390, 642, 32, 32}, {311, 708, 32, 28},
    {292, 664, 22, 22}, {402, 741, 34, 34}, {462, 667, 32, 30}, {265, 691, 30, 24}, {445, 661, 26, 30},
    {378, 605, 20, 20},
};

const Placement kCovers[CE_MareGames::kSlotCount] = {
    {535, 223, 200, 148}, {772, 223, 200, 148}, {535, 404, 204, 154}, {770, 404, 204, 154}};

struct FigureRow {
    float mX;
    const char *mCurrent;
    float mCurrentW, mCurrentH;
    const char *mOther;
    float mOtherW, mOtherH;
};
const FigureRow kFigures[CE_MareGames::kPageCount] = {
    {586, "number1-normal_f", 16, 28, "number1-pressed_f", 14, 22},
    {615, "number2-normal_f", 20, 28, "number2-pressed_f", 16, 22},
    {644, "number3-normal_f", 20, 28, "number3-pressed_f", 18, 22},
    {672, "number4-normal_f", 22, 26, "number4-pressed_f", 18, 22},
    {701, "number5-normal_f", 20, 28, "number5-pressed_f", 16, 22},
};
constexpr float kFigureY = 548;

// The address of an internet-shortcut file: the value of its "URL=" line; empty when it has none.
std::string ReadShortcut(const std::string &text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Strips the CR of CRLF files, so it does not end up in the address.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("URL=", 0) == 0)
            return line.substr(4);
    }
    return std::string();
}

}  // namespace

int CE_MareGames::sPage = 0;

CE_MareGames::MgBtn::MgBtn(CE_MareGames *screen, int key) : AnimSprite(screen->GetScene()), mScreen(screen), mKey(key) {}

void CE_MareGames::MgBtn::Refresh() {
    // A key that is not in the table gives two empty strings; the cover then keeps its previous
    // image and link.
    const auto [image, link] = mScreen->GetEntry(mKey);
    if (!image.empty())
        SetImage(kImagePrefix + image);
    if (!link.empty())
        mLink = link;
}

void CE_MareGames::MgBtn::MouseEnter(BaseGameObj *) {
    PlaySfx("misc/cursor");
    SetGlow(true);
}

void CE_MareGames::MgBtn::MouseLeave(BaseGameObj *) { SetGlow(false); }

void CE_MareGames::MgBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    SetGlow(false);
    PlaySfx("misc/click");
    OpenLink(mLink);
}

CE_MareGames::ButtonMove::ButtonMove(CE_MareGames *screen, bool forward, const std::string &normalImage,
                                     const std::string &pressedImage)
    : AnimSprite(screen->GetScene()), mScreen(screen), mForward(forward), mNormalImage(normalImage),
      mPressedImage(pressedImage) {
    SetImage(mNormalImage);
}

void CE_MareGames::ButtonMove::MouseEnter(BaseGameObj *) {
    PlaySfx("misc/cursor");
    SetGlow(true);
}

void CE_MareGames::ButtonMove::MouseLeave(BaseGameObj *) { SetGlow(false); }

void CE_MareGames::ButtonMove::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    // At either end the arrow does nothing: no sound, no page change.
    if (mForward ? GetPage() >= mLimit : GetPage() <= 0)
        return;
    if (mForward)
        mScreen->NextPage();
    else
        mScreen->PrevPage();
    PlaySfx("misc/click");
    // The arrow stays disabled and shows its pressed image until the restore timer fires 0.5
    // seconds later.
    SetMouseEnabled(false);
    SetImage(mPressedImage);
    SetTimer(kArrowRestSeconds, kRestoreTimer);
    // Refresh also updates the page figures, which NextPage and PrevPage leave alone.
    mScreen->Refresh();
}

void CE_MareGames::ButtonMove::OnTimer(int id) {
    if (id != kRestoreTimer)
        return;
    SetMouseEnabled(true);
    SetImage(mNormalImage);
}

CE_MareGames::Figure::Figure(CE_MareGames *screen, int page, Look current, Look other)
    : AnimSprite(screen->GetScene()), mScreen(screen), mPage(page), mCurrent(std::move(current)),
      mOther(std::move(other)) {}

void CE_MareGames::Figure::MouseEnter(BaseGameObj *) { PlaySfx("misc/cursor"); }

void CE_MareGames::Figure::MouseDown(BaseGameObj *, float, float, int, int) {
    PlaySfx("misc/click");
    // Clicking a figure jumps straight to its page, with any mouse button or click count.
    SetPage(mPage);
    mScreen->Refresh();
}

void CE_MareGames::Figure::SetCurrent(bool current) {
    // Both looks share a centre; the figure only swaps its image and size between the current and
    // other states.
    const Look &look = current ? mCurrent : mOther;
    SetImage(kImagePrefix + look.mImage);
    SetSize(look.mSize.mX, look.mSize.mY);
    SetPos(look.mCentre.mX, look.mCentre.mY);
}

CE_MareGames::CE_MareGames(VeskScene *scene) : CeContentDlgBase(scene, 1) {
    // Its pictures share the group of the bonus screens.
    if (gEngineAppBase && gEngineAppBase->GetResourceManager())
        gEngineAppBase->GetResourceManager()->LoadResources(L"ce-main");
    AddImage("IMAGE_MareGames_background_f", 640, 384, 1280, 768);
    const std::string exitImage = "IMAGE_TSN-MenuVideo_exit-pressed_a";
    (new ExitBtn(this, exitImage, exitImage, exitImage))->PlaceOnOwner(642, 659, 174, 54);

    for (int n = 1; n <= kSparkleCount; ++n) {
        const Placement &rect = kSparkles[n - 1];
        AnimSprite *sparkle =
            AddImage(FormatString("IMAGE_TSN-MenuVideo_light-diamond-%d_f", n), rect.mX, rect.mY, rect.mW, rect.mH);
        // The sparkles start hidden; UpdateFrame makes them visible one at a time.
        sparkle->SetVisible(false);
        mSparkles.push_back(sparkle);
    }
    for (const char *light : {"IMAGE_MareGames_left-light_lm2", "IMAGE_MareGames_left-light-1_lm2"})
        AddImage(light, 653, 336, 706, 546)->SetAdditive(true);
    mSparkleClock = 0;

    // The table must be filled before the covers call Refresh, which looks up their keys.
    FillGameTable();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto *cover = new MgBtn(this, slot);
        const Placement &rect = kCovers[slot];
        cover->SetPos(rect.mX, rect.mY);
        cover->SetSize(rect.mW, rect.mH);
        Attach(cover);
        cover->SetMouseListener(cover);
        cover->Refresh();
        mCovers.push_back(cover);
    }
    mLeft = new ButtonMove(this, false, "IMAGE_MareGames_left-buttton_a", "IMAGE_MareGames_left-buttton-1_f");
    mRight = new ButtonMove(this, true, "IMAGE_MareGames_right-buttton_a", "IMAGE_MareGames_right-buttton-1_f");
    for (auto [arrow, x] : {std::pair{mLeft, 193.0f}, std::pair{mRight, 1094.0f}}) {
        arrow->SetPos(x, 296);
        arrow->SetSize(122, 120);
        Attach(arrow);
        arrow->SetMouseListener(arrow);
    }
    // Every new screen starts at page 0, even though sPage is static.
    SetPage(0);
    RefreshCovers();

    // The figures are made from the last page down, so mFigures holds them in that order; Refresh
    // compares each figure's own page, so the order does not matter there.
    for (int page = kPageCount - 1; page >= 0; --page) {
        const FigureRow &row = kFigures[page];
        auto *figure = new Figure(this, page, {row.mCurrent, FPoint(row.mX, kFigureY), FPoint(row.mCurrentW, row.mCurrentH)},
                                  {row.mOther, FPoint(row.mX, kFigureY), FPoint(row.mOtherW, row.mOtherH)});
        figure->SetCurrent(false);
        Attach(figure);
        figure->SetMouseListener(figure);
        mFigures.push_back(figure);
    }
    Refresh();
}

void CE_MareGames::UpdateFrame(float ticks) {
    CeContentDlgBase::UpdateFrame(ticks);
    // The clock advances by ticks scaled by 0.01 and is reset to 0 after each sparkle.
    mSparkleClock += ticks * 0.01f;
    if (mSparkleClock < kSparkleSeconds)
        return;
    // Picks one of the first kLitSparkles entries, index 0 to 23.
    const int lit = KitRand::next() % kLitSparkles;
    for (AnimSprite *sparkle : mSparkles)
        sparkle->FadeTo(0, kSparkleFade, kInterpolateLinear);
    mSparkles[size_t(lit)]->SetVisible(true);
    mSparkles[size_t(lit)]->FadeTo(255, kSparkleFade, kInterpolateLinear);
    mSparkleClock = 0;
}

// Both closing and closed hand back the mouse; GiveMenuTheMouse does nothing while the scene is
// inactive.
void CE_MareGames::OnClosing() { GiveMenuTheMouse(); }

void CE_MareGames::OnClosed() { GiveMenuTheMouse(); }

void CE_MareGames::Refresh() {
    for (Figure *figure : mFigures)
        figure->SetCurrent(figure->GetPage() == sPage);
    RefreshCovers();
}

void CE_MareGames::NextPage() {
    SetPage(sPage + 1);
    RefreshCovers();
}

void CE_MareGames::PrevPage() {
    SetPage(sPage - 1);
    RefreshCovers();
}

std::pair<std::string, std::string> CE_MareGames::GetEntry(int key) const {
    const auto found = mGames.find(key);
    return found == mGames.end() ? std::pair<std::string, std::string>() : found->second;
}

void CE_MareGames::OpenLink(const std::string &linkFile) {
    std::string text;
    // An empty link name or an unreadable resource is logged and opens nothing.
    if (linkFile.empty() || !KitResource::loadResource(linkFile, text)) {
        KitLog::write("CE_MareGames: cannot read the link file \"%s\"", linkFile.c_str());
        return;
    }
    const std::string url = ReadShortcut(text);
    if (url.empty()) {
        KitLog::write("CE_MareGames: the link file \"%s\" names no address", linkFile.c_str());
        return;
    }
    // A run without a display (tests, automation) must not start a browser.
    if (KitMiscTools::isHeadless())
        KitLog::write("CE_MareGames: headless, not opening \"%s\"", url.c_str());
    else
        KitMiscTools::openURL(url);
}

// Clamps to the page range: −1 becomes 0, and kPageCount becomes kPageCount − 1.
void CE_MareGames::SetPage(int page) { sPage = page < 0 ? 0 : page >= kPageCount ? kPageCount - 1 : page; }

void CE_MareGames::FillGameTable() {
    for (int key = 0; key < kPageCount * kSlotCount; ++key) {
        // For example, with four slots, key 5 is page 1, slot 1: image game2-page2_f, link
        // Res/url/game06.url.
        const int page = key / kSlotCount, slot = key % kSlotCount;
        mGames[key] = {FormatString("game%d-page%d_f", slot + 1, page + 1), FormatString("Res/url/game%02d.url", key + 1)};
    }
}

void CE_MareGames::GiveMenuTheMouse() {
    // After a 0.4-second delay, the scene's layer 0 gets the mouse back.
    if (mScene->IsActive())
        mScene->SetMouseLayerDelayed(0, kMenuMouseDelay);
}

void CE_MareGames::RefreshCovers() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The covers are rekeyed for the current page: slot s on page p shows key s +
        // kSlotCount·p.
        mCovers[size_t(slot)]->SetKey(slot + kSlotCount * sPage);
        mCovers[size_t(slot)]->Refresh();
    }
}

void CE_MareGames::Attach(BaseGameObj *obj) {
    // Children share the screen's mouse layer and block the mouse for what lies under them.
    mScene->AddToRender(obj, GetMouseLayer());
    obj->SetMouseBlocker(true);
    float x = 0, y = 0;
    // Keeps the child at its screen position once it is attached.
    ScreenToLocal(obj->GetX(), obj->GetY(), x, y);
    obj->AttachTo(this, true, true, true, true, x, y);
}

}  // namespace Vesk
