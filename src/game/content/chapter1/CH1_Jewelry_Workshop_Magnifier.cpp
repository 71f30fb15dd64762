// The magnifier gadget on the jeweller's desk: dragged over the five crystals, it lights the desk over the right
// one, snaps to the nearest when dropped, pulses and gives its verdict.
#include "core/Interpolate.h"
#include "core/VectorMath.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/CrossFadeLightMap.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const std::string kDeskCU = "CH1-Jewelry-Workshop-DesktopJewelerCU";
const char kPaperCU[] = "CH1-Jewelry-Workshop-PodskazkaDesktopJewelerCU";
const char kLetterCU[] = "CH1-Jewelry-Workshop-CorpseCU-CustomerNoteCU";
// In local half-size units.
const char kGadgetPolygon[] =
    "-0.712, -0.740, -0.501, -0.893, -0.167, -0.853, 0.049, -0.582, 0.088, -0.266, 0.088, -0.085, 0.378, 0.220, "
    "0.972, 0.769, 0.943, 0.961, 0.697, 0.927, 0.462, 0.661, 0.192, 0.316, -0.044, 0.136, -0.300, 0.266, -0.604, "
    "0.164, -0.825, -0.299";
// The desk's crystals in the order of the crystal points; the last is the right one.
const char *const kCrystals[] = {"_crystall02_a", "_crystall01_a", "_crystall03_a", "_crystall05_a", "_crystall04_a"};
// Scene units: the gadget is over the right crystal only below this line and left of this edge.
constexpr float kLightTopY = 420, kLightRightX = 738.82f;
// Length of each half of a pulse, shrink or restore.
constexpr float kPulseSeconds = 0.3f;
// Scene units added to the crystal's width and height on the shrink half and taken off again on
// the restore half.
constexpr float kPulseGrow = 40;
// Hint and task id of the jewel search; it is checked by the hint and marked done when the crystal
// is found.
constexpr int kFindJewelTask = 23;

// The light stays on after the desk is left, for the rest of the game; ResetDeskLight ends it.
bool gDeskLightOn = false;

// Builds a desk object name from its suffix.
std::string Desk(const char *suffix) { return kDeskCU + suffix; }

// The desk close-up among the open ones; null when it is not open.
CloseUpLoaderBase *FindDesk(HoGameScene &scene) {
    // A closing desk is skipped, so nothing is shown or lit on a close-up that is leaving.
    for (CloseUpLoaderBase *closeUp : scene.GetOpenCloseUps())
        if (closeUp->GetName() == kDeskCU && !closeUp->IsClosing())
            return closeUp;
    return nullptr;
}

}  // namespace

// The desk light follows the gadget every frame while the gadget exists and neither the paper nor
// the letter close-up is the open one.
void CH1_Jewelry_Workshop::UpdateScene(double sceneTime) {
    KeySceneBase::UpdateScene(sceneTime);
    if (mGadget && mOpenCloseUp != kPaperCU && mOpenCloseUp != kLetterCU)
        UpdateDeskLight();
}

bool CH1_Jewelry_Workshop::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = KeySceneBase::GetHintTarget(hasTarget, target);
    HintObjSystem *tasks = GetHintObjSystem();
    // While the last hint is the jewel search and the desk is open, the base target is replaced by
    // a fixed point on the desk. The base call's return value is still passed on.
    if (tasks && tasks->GetLastHintId() == kFindJewelTask && mOpenCloseUp == kDeskCU) {
        target = FPoint(926.12f, 542.0f);
        ShowHintAt(449.88f, 450.0f);
    }
    return result;
}

void CH1_Jewelry_Workshop::OnInteractiveDropped(DreamInteractiveObj *obj) {
    // Only dropping the gadget snaps it; other dropped objects are ignored.
    if (obj && obj == mGadget)
        SnapGadget();
}

// Places the dropped gadget on the nearest crystal point. The right crystal lights the desk, plays
// its sound and marks the pick correct, and every drop starts the pulse that ends in the verdict.
void CH1_Jewelry_Workshop::SnapGadget() {
    int index = -1;
    if (!PickNearestCrystal(index))
        return;
    const FPoint &point = mCrystalPoints[size_t(index)];
    mGadget->SetPos(point.mX, point.mY);
    if (index == kCorrectCrystal) {
        if (CloseUpLoaderBase *desk = FindDesk(*this))
            desk->ShowObject(Desk("_light-03_lm2"), 0.5f);
        PlaySfx("CH1-Jewelry-Workshop/right_crystal");
        mCorrectJewel = true;
    }
    StartGadgetPulse();
}

void CH1_Jewelry_Workshop::StartGadgetPulse() {
    if (!mGadget)
        return;
    // The geometry is saved after the snap, so each restore half returns the gadget exactly to its
    // crystal point.
    mSavedGadgetWidth = mGadget->GetWidth();
    mSavedGadgetHeight = mGadget->GetHeight();
    mSavedGadgetX = mGadget->GetX();
    mSavedGadgetY = mGadget->GetY();
    // Input is held at layer 1 for 1.3 s, the length of the pulse, and OnGadgetVerdict sets the
    // layer again.
    SetMouseLayer(1);
    SetMouseLayerDelayed(0, 1.3f);
    // Starting unpressed makes the first pulse a shrink.
    mGadgetPressed = false;
    // Pulse timers are set 0.3 s apart, all ahead of the verdict at 1.3 s.
    for (float delay : {0.3f, 0.6f, 0.9f, 1.2f})
        SetTimer(kGadgetPulseTimer, delay);
    SetTimer(kGadgetVerdictTimer, 1.3f);
}

// Returns the index of the point closest to (x, y), or -1 for an empty list. The comparison is
// strict, so ties keep the earlier index: with points (0,0) and (10,0) and x = 5, both are 5 away
// and 0 is returned.
int CH1_Jewelry_Workshop::FindNearestPoint(const std::vector<FPoint> &points, float x, float y) {
    if (points.empty())
        return -1;
    int nearest = 0;
    float best = Distance2D(points[0].mX, points[0].mY, x, y);
    for (size_t i = 0; i < points.size(); ++i) {
        const float distance = Distance2D(points[i].mX, points[i].mY, x, y);
        if (distance < best) {
            best = distance;
            nearest = int(i);
        }
    }
    return nearest;
}

bool CH1_Jewelry_Workshop::IsDeskLightOn() { return gDeskLightOn; }

void CH1_Jewelry_Workshop::ResetDeskLight() { gDeskLightOn = false; }

void CH1_Jewelry_Workshop::CreateGadget() {
    CloseUpLoaderBase *desk = FindDesk(*this);
    if (!desk)
        return;
    // The static device image is hidden, so only the draggable gadget shows.
    desk->HideObject(Desk("_full-device_f"), 0);
    // The lookups report a missing object; the desk then plays without the gadget.
    AnimSprite *source = desk->GetAnimSprite(Desk("_CH1-MAGNIFIER_a"));
    if (source) {
        // The gadget starts hidden; the desk rebuild shows it once the magnifier has been used.
        mGadget = new DreamInteractiveObjExt(this, source, desk->GetCatcher("CATCHER_CLICK_FIND_JEWEL"), this);
        mGadget->SetMouseBlocker(false);
        mGadget->Hide(0);
        ParseHitPolygon(mGadget->GetHitPolygon(), kGadgetPolygon);
    }
    mCrystals.clear();
    // Each lookup is pushed, even a null one, so the crystal indices stay aligned with
    // mCrystalPoints.
    for (const char *suffix : kCrystals)
        mCrystals.push_back(desk->GetAnimSprite(Desk(suffix)));
}

// Clears the gadget and the crystal references together, so later pulses, verdicts and light
// updates find nothing to act on.
void CH1_Jewelry_Workshop::ReleaseGadget() {
    if (mGadget)
        mGadget->Kill();
    mGadget = nullptr;
    mCrystals.clear();
    mNearestCrystal = nullptr;
}

bool CH1_Jewelry_Workshop::PickNearestCrystal(int &index) {
    if (!mGadget)
        return false;
    index = FindNearestPoint(mCrystalPoints, mGadget->GetX(), mGadget->GetY());
    if (index < 0)
        return false;
    // If the crystal list is shorter than the point list, the nearest crystal is null, and the
    // pulse then moves only the gadget.
    mNearestCrystal = size_t(index) < mCrystals.size() ? mCrystals[size_t(index)] : nullptr;
    return true;
}

void CH1_Jewelry_Workshop::UpdateDeskLight() {
    int index = -1;
    if (!PickNearestCrystal(index))
        return;
    const float x = mGadget->GetX(), y = mGadget->GetY();
    // "Over" and "away" are not exact opposites: a gadget lying exactly on the top line or the
    // right edge of the right crystal is neither, and the light keeps its state.
    const bool over = index == kCorrectCrystal && y > kLightTopY && x < kLightRightX;
    const bool away = index != kCorrectCrystal || y < kLightTopY || x > kLightRightX;
    // Nothing changes when the light already matches, so the fades run only on a change.
    if (over == gDeskLightOn || (!over && !away))
        return;
    CloseUpLoaderBase *desk = FindDesk(*this);
    if (!desk)
        return;
    // The global flag is set before the effects, so IsDeskLightOn reports the new state even if
    // the light map lookup fails.
    gDeskLightOn = over;
    CrossFadeLightMap *light = desk->GetCrossFadeLightMap(Desk("_light"));
    if (over) {
        if (light)
            light->Start(true);
        desk->ShowObject(Desk("_light-1_sma"), 0.1f);
        desk->ShowObject(Desk("_light-2_sma"), 0.1f);
    } else {
        if (light)
            light->Stop();
        desk->HideObject(Desk("_light-1_sma"), 0.1f);
        desk->HideObject(Desk("_light-2_sma"), 0.1f);
    }
}

void CH1_Jewelry_Workshop::OnGadgetPulse() {
    if (!mGadget)
        return;
    // The shrink half scales the gadget to 80% and its position to 97%, while the crystal grows.
    // For example, a 100-wide gadget at x = 500 goes to 80 wide at x = 485.
    if (!mGadgetPressed) {
        mGadget->ResizeTo(kPulseSeconds, kInterpolateLinear, mGadget->GetWidth() * 0.8f, mGadget->GetHeight() * 0.8f);
        mGadget->MoveTo(kInterpolateLinear, kPulseSeconds, mGadget->GetX() * 0.97f, mGadget->GetY() * 0.97f);
        if (mNearestCrystal)
            mNearestCrystal->ResizeTo(kPulseSeconds, kInterpolateLinear, mNearestCrystal->GetWidth() + kPulseGrow,
                                      mNearestCrystal->GetHeight() + kPulseGrow);
    } else {
        // The restore half uses the values saved by StartGadgetPulse rather than undoing the
        // scaling, so rounding cannot creep in.
        mGadget->ResizeTo(kPulseSeconds, kInterpolateLinear, mSavedGadgetWidth, mSavedGadgetHeight);
        mGadget->MoveTo(kInterpolateLinear, kPulseSeconds, mSavedGadgetX, mSavedGadgetY);
        if (mNearestCrystal)
            mNearestCrystal->ResizeTo(kPulseSeconds, kInterpolateLinear, mNearestCrystal->GetWidth() - kPulseGrow,
                                      mNearestCrystal->GetHeight() - kPulseGrow);
    }
    mGadgetPressed = !mGadgetPressed;
}

void CH1_Jewelry_Workshop::OnGadgetVerdict() {
    if (!mGadget)
        return;
    // Blocks input. A correct pick keeps it blocked until OnCrystalFound one second later.
    SetMouseLayer(1);
    if (mCorrectJewel) {
        SetTimer(kCrystalFoundTimer, 1.0f);
        return;
    }
    HoMsg::ShowMessage(L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_INCORRECT_JEWEL_SELECTED", 0);
    // A wrong pick shows the message and frees input after half a second.
    SetMouseLayerDelayed(0, 0.5f);
    // Taken up again, it follows the mouse for the next try.
    mGadget->ResetState();
    mGadget->GetMouseListener()->MouseDown(mGadget, mGadget->GetX(), mGadget->GetY(), 0, 1);
}

void CH1_Jewelry_Workshop::OnCrystalFound() {
    SetMouseLayer(0);
    // The crystal and the magnifier both go back to the inventory, and the held item is returned.
    if (InventoryPanel *panel = GetInventoryPanel()) {
        panel->AddItem(L"CH1-CRYSTALL", 0, 0, 0, 0, false);
        panel->AddItem(L"CH1-MAGNIFIER", 0, 0, 0, 0, false);
        panel->ShowHeldItem(0.25f);
        panel->ReturnHeldItem();
    }
    SetSceneBool(L"isJewelFounded", true);
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kFindJewelTask);
    // The desk rebuild sees isJewelFounded and kills the gadget, ending the search.
    UpdateDesktopJewelerCU(0.5f);
    UpdateWorkshop(0.5f);
}

}  // namespace Vesk
