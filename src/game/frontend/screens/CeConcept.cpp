/*
 * Builds the concept-art screen from a background, an exit button, two arrows, eleven pictures
 * with one shown, and jewel lights on mouse layer 1. A button acts through a 0.2 s timer on
 * itself. While that timer runs, the scene's mouse sits on layer 3; afterwards an arrow calls Turn
 * on the owning screen. Every timer of the screen goes to RunTwinkleClock, which reads timer ids
 * as jewel indexes and reschedules itself every 0.1 s, so the one timer started in the constructor
 * keeps the jewels twinkling.
 */
#include "game/frontend/screens/CeConcept.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "game/frontend/screens/CeJewelLights.h"
#include "game/guidance/AttachInPlace.h"
#include "kit/KitRand.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kPressSeconds = 0.2f;
// RunTwinkleClock reads this first id as jewel 0.
constexpr int kConceptTwinkleTimer = 0;

using Box = CeJewelLights::Rect;

const Box kPageRects[CeConcept::kPages] = {
    {650, 310, 302, 456}, {617, 303, 294, 438}, {659, 328, 302, 444}, {638, 307, 296, 444},
    {649, 312, 606, 366}, {640, 310, 616, 372}, {647, 312, 608, 368}, {644, 317, 588, 356},
    {647, 312, 600, 364}, {647, 312, 610, 370}, {647, 312, 600, 364},
};

// Rest and hover places of the arrows.
const Box kArrowRest[2] = {{193, 296, 126, 124}, {1094, 296, 126, 124}};
// Both tables are indexed by CeConceptBtn::Type, so kLeft (0) and kRight (1) each read their own
// entry.
const Box kArrowHover[2] = {{190, 311, 132, 114}, {1097, 311, 132, 114}};

}  // namespace

CeConcept::ConceptObj::ConceptObj(VeskScene *scene, int mouseLayer, const std::string &imageId, float x, float y,
                                  float w, float h)
    : AnimSprite(scene) {
    // The picture blocks the mouse, so a click on it goes no further.
    scene->AddToRender(this, mouseLayer);
    SetImage(imageId);
    SetPos(x, y);
    SetSize(w, h);
    SetMouseListener(ObjMouseListener::Blocker());
    SetMouseBlocker(true);
}

CeConcept::DiamondLight::DiamondLight(VeskScene *scene, const std::string &imageId, float x, float y, float w,
                                      float h)
    : AnimSprite(scene), mImageId(imageId) {
    SetPos(x, y);
    SetSize(w, h);
    SetAdditive(true);
    SetAlpha(0);
}

CeConcept::CeConceptBtn::CeConceptBtn(CeContentDlgBase *owner, const std::string &normalImage,
                                      const std::string &pressedImage, int type)
    : ExitBtn(owner, normalImage, "", pressedImage), mType(type) {}

void CeConcept::CeConceptBtn::MouseEnter(BaseGameObj *) {
    // The exit has no hover place, and kExit (2) lies past the two-entry arrow tables.
    if (mType == kExit)
        return;
    const Box &r = kArrowHover[mType];
    PlaceOnOwner(r.mX, r.mY, r.mW, r.mH);
    ShowImage(mPressedImage);
}

void CeConcept::CeConceptBtn::MouseLeave(BaseGameObj *) {
    if (mType == kExit)
        return;
    const Box &r = kArrowRest[mType];
    PlaceOnOwner(r.mX, r.mY, r.mW, r.mH);
    ShowImage(mNormalImage);
}

void CeConcept::CeConceptBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != kLeftButton || clicks != 1)
        return;
    ShowImage(mPressedImage);
    SetTimer(kPressSeconds, mType);
    // Until the timer fires, the mouse moves to layer 3 and this button stops listening, so
    // nothing else can be pressed during the 0.2 s.
    mScene->SetMouseLayer(3);
    SetMouseEnabled(false);
}

void CeConcept::CeConceptBtn::OnTimer(int id) {
    // The timer id is the button's type, so each button answers only its own timer.
    if (id != mType)
        return;
    mScene->SetMouseLayer(1);
    if (mType == kExit)
        CloseDlg(mOwner);
    else if (auto *screen = dynamic_cast<CeConcept *>(mOwner))
        screen->Turn(mType == kLeft ? -1 : 1);
    SetMouseEnabled(true);
}

CeConcept::CeConcept(VeskScene *scene, int mouseLayer) : CeContentDlgBase(scene, mouseLayer) {
    AddImage("IMAGE_TSN-MenuConcept_background_f", 640, 384, 1280, 768);
    // The exit has no normal picture, only a pressed one, and it is drawn above the arrows.
    auto *exit = new CeConceptBtn(this, "", "IMAGE_TSN-MenuConcept_exit-pressed_a", CeConceptBtn::kExit);
    exit->PlaceOnOwner(642, 659, 174, 54);
    exit->SetLayer(18);
    const char *const arrows[2][2] = {
        {"IMAGE_TSN-MenuConcept_left-buttton_a", "IMAGE_TSN-MenuConcept_left-buttton-1_f"},
        {"IMAGE_TSN-MenuConcept_right-buttton_a", "IMAGE_TSN-MenuConcept_right-buttton-1_f"}};
    for (int type : {CeConceptBtn::kLeft, CeConceptBtn::kRight}) {
        auto *arrow = new CeConceptBtn(this, arrows[type][0], arrows[type][1], type);
        const Box &r = kArrowRest[type];
        arrow->PlaceOnOwner(r.mX, r.mY, r.mW, r.mH);
        arrow->SetLayer(17);
    }
    for (int i = 0; i < kPages; ++i) {
        const Box &r = kPageRects[i];
        mPages.push_back(new ConceptObj(scene, mouseLayer,
                                        "IMAGE_TSN-MenuConcept_concept-" + std::to_string(i + 1) + "_f", r.mX,
                                        r.mY, r.mW, r.mH));
    }
    AddDiamonds(this, "IMAGE_TSN-MenuConcept_light-diamond-", mDiamonds);
    for (ConceptObj *page : mPages) {
        // Each picture is attached where it stands and then hidden; only mCurrentPage, which is 0
        // at the start, is shown.
        AttachInPlace(page, this, false, true, true, true);
        page->SetVisible(false);
    }
    mPages[size_t(mCurrentPage)]->SetVisible(true);
    // Starts only when jewels exist, because once running the clock reschedules itself for good.
    if (!mDiamonds.empty())
        SetTimer(1.0f, kConceptTwinkleTimer);
}

void CeConcept::OnTimer(int id) { RunTwinkleClock(this, mDiamonds, id); }

void CeConcept::Twinkle(DiamondLight *diamond) {
    diamond->SetImage(diamond->GetImageName());
    diamond->SetAlpha(0);
    // The light fades in over 0.5 s, then fades out over 0.5 s starting at 0.5 s, so one twinkle
    // lasts 1 s; a light picked again restarts from alpha 0.
    diamond->FadeTo(255, 0.5f, kInterpolateLinear);
    diamond->FadeToDelayed(0.5f, 0, 0.5f, kInterpolateLinear);
}

void CeConcept::AddDiamonds(CeContentDlgBase *screen, const std::string &imagePrefix,
                            std::vector<DiamondLight *> &diamonds) {
    for (int i = 0; i < CeJewelLights::kCount; ++i) {
        const CeJewelLights::Rect &r = CeJewelLights::kRects[i];
        auto *diamond = new DiamondLight(screen->GetScene(), imagePrefix + std::to_string(i + 1) + "_f", r.mX,
                                         r.mY, r.mW, r.mH);
        screen->GetScene()->AddToRender(diamond, 1);
        // Only dies with the screen: its alpha is its own.
        diamond->AttachTo(screen, false, false, false, true, 0, 0);
        diamond->SetPos(r.mX, r.mY);
        float x = 0, y = 0;
        // The offset is the rectangle's point in the screen's local space, so the light keeps its
        // place relative to the screen.
        screen->ScreenToLocal(r.mX, r.mY, x, y);
        diamond->SetAttachOffset(x, y);
        diamonds.push_back(diamond);
    }
}

void CeConcept::RunTwinkleClock(BaseGameObj *screen, const std::vector<DiamondLight *> &diamonds, int id) {
    // An id past the list twinkles nothing, but the clock still reschedules.
    if (id >= 0 && id < int(diamonds.size()))
        Twinkle(diamonds[size_t(id)]);
    // The next id is a random jewel index. At ten ticks a second with 1 s twinkles, up to ten
    // lights overlap.
    screen->SetTimer(0.1f, KitRand::next() % CeJewelLights::kCount);
}

void CeConcept::Turn(int step) {
    mPages[size_t(mCurrentPage)]->SetVisible(false);
    // Adding kPages keeps the sum from going negative. Going back from page 0 gives (0 - 1 + 11) %
    // 11 = 10, and going on from page 10 gives 0.
    mCurrentPage = (mCurrentPage + step + kPages) % kPages;
    mPages[size_t(mCurrentPage)]->SetVisible(true);
}

}  // namespace Vesk
