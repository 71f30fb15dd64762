/*
 * A scene region that either takes a click or judges a mouse gesture: a straight drag, a
 * back-and-forth drag or a rotation. A press places a 1024-square drag catcher at the press point,
 * and it reports moves back here. MouseDrag turns each move into one right or wrong sample until
 * the kind's count is used, and EndGesture judges by the share of right samples. Enable and
 * Disable also open and close the hint-graph edge and add or drop the glint or sparkle.
 */
#include "game/scenes/MotionCatcher.h"

#include <cmath>
#include <numbers>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/MotionCatcherEventListener.h"
#include "game/scenes/XmlScene.h"
#include "game/state/GameModes.h"
#include "objects/AnimSprite.h"
#include "objects/EmitterParticleEffect.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kCursorSize = 64;
// The arrow rests at 84 and shrinks to 64 while hovered or after a turn.
constexpr float kArrowRestSize = 84, kArrowHoverSize = 64;
// Leaving this area during a drag abandons the gesture (see MouseLeave).
constexpr float kDragCatcherSize = 1024;
// A linear sample is right within 35 degrees of the direction turned by 90.
constexpr int kLinearLow = 55, kLinearHigh = 125;
// Success needs strictly more than this share of right samples.
constexpr float kSuccessShare = 0.75f;
constexpr int kRotationAbortAfter = 18, kBackAndForthAbortAfter = 20;
constexpr float kBackAndForthAbortShare = 0.5f;

const Color kSuccessTint(100, 255, 100, 255);
const Color kFailureTint(255, 50, 50, 255);

// A zero vector stays zero, so a move without displacement adds nothing to the smoothing.
void Normalise(float &x, float &y) {
    const float length = std::sqrt(x * x + y * y);
    if (length > 0) {
        x /= length;
        y /= length;
    }
}

bool IsRotation(GestureKind kind) { return kind == GestureKind::Rotation || kind == GestureKind::LongRotation; }

}  // namespace

// Results and samples get one slot per sample; -1 marks a rotation angle not yet taken.
MotionCatcher::MotionCatcher(VeskScene *scene, std::wstring glintGroup, MotionCatcherEventListener *listener,
                             const std::string &id, GestureKind kind, float direction, bool withHighlight)
    : BaseGameObj(scene), mGlintGroup(std::move(glintGroup)), mId(id), mListener(listener), mKind(kind),
      mSampleCount(SampleCount(kind)), mDirection(direction), mWithHighlight(withHighlight),
      mResults(size_t(mSampleCount), false), mSamples(size_t(mSampleCount), -1.0f) {
    if (kind == GestureKind::Click)
        mCursorKind = kCursorWork;
    if (IsRotation(kind)) {
        mArrowAnimation = L"ANIM_ARROW_ROTATE";
        mArrowAlpha = 180;
    } else if (IsDrag()) {
        mArrowAnimation = L"ANIM_ARROW_LINEAR";
    }
    SetMouseListener(this);
    SetTag(kCatcherTag);
}

int MotionCatcher::SampleCount(GestureKind kind) {
    switch (kind) {
    case GestureKind::Linear: return 10;
    case GestureKind::Click: return 1;
    case GestureKind::BackAndForth: return 100;
    case GestureKind::Rotation: return 75;
    case GestureKind::LongRotation: return 225;
    }
    return 1;
}

// Takes a unit vector. acos gives 0 to 180, and negative y mirrors it to 180 to 360, so (0, -1)
// gives 270. The clamp keeps rounding past ±1 out of acos.
float MotionCatcher::AngleDegrees(float x, float y) {
    const float degrees = std::acos(std::clamp(x, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    return y < 0 ? 360.0f - degrees : degrees;
}

void MotionCatcher::UpdateFrame(float ticks) {
    BaseGameObj::UpdateFrame(ticks);
    // Only a sparkle follows the option.
    if (!mSparkleEffect)
        return;
    const bool option = IsHiddenParticles();
    // Acts only when the option changes. While disabled, the new value is just kept, so Enable can
    // start the sparkle later.
    if (option == mSparkleOption)
        return;
    mSparkleOption = option;
    if (option && !IsDisabled())
        mSparkleEffect->Start();
    else if (!option)
        mSparkleEffect->Stop(true);
}

// Drops the glint so the scene keeps no pointer to a dead catcher.
void MotionCatcher::Kill() {
    BaseGameObj::Kill();
    UnregisterGlint();
    // The drag catcher of a running gesture is not attached, and listens to this catcher.
    KillDragCatcher();
}

// The cool-down ends the mouse lock that EndGesture set. The turn timer ends a back-and-forth
// turn's pause and shrinks the arrow back.
void MotionCatcher::OnTimer(int id) {
    switch (id) {
    case kCoolDownTimer:
        SetHovered(false);
        SetMouseEnabled(true);
        break;
    case kTurnTimer:
        mTurning = false;
        if (mArrow)
            mArrow->ResizeTo(0.25f, kInterpolateSineIn, kArrowHoverSize, kArrowHoverSize);
        break;
    case kEnableTimer:
        Enable();
        break;
    default:
        break;
    }
}

// Highlighting is either a sparkle ("HO" indoors, "HO2" otherwise), stopped at once if the option
// is off, or a glint registration. Only drag gestures get an arrow; it starts invisible and turned
// to mDirection, and spins for rotations.
void MotionCatcher::OnAddedToScene() {
    if (mWithHighlight) {
        if (mSparkle) {
            mSparkleOption = IsHiddenParticles();
            mSparkleEffect = new EmitterParticleEffect(mScene, mIndoor ? L"HO" : L"HO2");
            mSparkleEffect->SetLayer(GetLayer());
            mScene->AddToRender(mSparkleEffect, GetMouseLayer());
            mSparkleEffect->AttachTo(this, true, true, false, true, mGlintX, mGlintY);
            mSparkleEffect->SetSize(GetWidth(), GetHeight());
            mSparkleEffect->SetLoopMode(1);
            if (!mSparkleOption)
                mSparkleEffect->Stop(true);
        } else {
            RegisterGlint();
        }
    }
    if (!IsDrag())
        return;
    mArrow = new AnimSprite(mScene);
    mArrow->SetLayer(GetLayer());
    mScene->AddToRender(mArrow, GetMouseLayer());
    mArrow->SetAnimation(mArrowAnimation, true);
    mArrow->SetLooped(true);
    mArrow->SetSize(kArrowRestSize, kArrowRestSize);
    mArrow->AttachTo(this, false, true, false, true, 0, 0);
    mArrow->SetRotation(mDirection);
    mArrow->SetAlpha(0);
    if (IsRotation(mKind))
        mArrow->SetSpinSpeed(-1);
}

// Sets the hotspot as a side effect, so it must run before the hotspot is read. Walk direction 3
// gives "ANIM_CURSOR_WALK_3".
std::string MotionCatcher::GetCursorName() {
    mCursorHotX = 28;
    mCursorHotY = 29;
    switch (mCursorKind) {
    case kCursorZoom: return "ANIM_CURSOR_ZOOM";
    case kCursorWalk:
        mCursorHotX = mCursorHotY = 0;
        return FormatString("ANIM_CURSOR_WALK_%d", mWalkDirection);
    case kCursorArrowWork: return "ANIM_CURSOR_ARROW_WORK";
    case kCursorWork: return "ANIM_CURSOR_WORK";
    case kCursorTake: return "ANIM_CURSOR_TAKE";
    case kCursorBack: mCursorHotX = mCursorHotY = 0; return "ANIM_CURSOR_BACK";
    case kCursorTalk: mCursorHotX = mCursorHotY = 0; return "ANIM_CURSOR_TALK";
    case kCursorArrow: mCursorHotX = mCursorHotY = 0; return "ANIM_CURSOR_ARROW";
    default: return "ANIM_CURSOR_WALK";
    }
}

// Only moves reported by this catcher's own drag catcher are sampled.
void MotionCatcher::MouseDrag(BaseGameObj *sender, float x, float y) {
    if (!IsDrag() || IsDisabled() || !mDragCatcher || sender != mDragCatcher)
        return;
    // Each move's direction from the reference point is averaged with the smoothed one and
    // renormalised. Smoothed (1, 0) and move (0, 1) give (0.71, 0.71), which is 45 degrees.
    float moveX = x - mRefX, moveY = y - mRefY;
    Normalise(moveX, moveY);
    mSmoothX = (mSmoothX + moveX) / 2;
    mSmoothY = (mSmoothY + moveY) / 2;
    Normalise(mSmoothX, mSmoothY);
    const int c = mCounter;
    // Every fifth sample the reference moves up to the last point, so the direction covers a short
    // recent stretch.
    if (c > 0 && c % 5 == 0) {
        mRefX = mLastX;
        mRefY = mLastY;
    }
    mLastX = x;
    mLastY = y;
    // Angle 10 with direction 270 gives -260, then 100, which is a right linear sample.
    int relative = int(AngleDegrees(mSmoothX, mSmoothY) - mDirection) % 360;
    if (relative < 0)
        relative += 360;
    // The move after the last sample ends the gesture. It counts right samples from index 1 but
    // divides by the full count.
    if (c >= mSampleCount) {
        EndGesture(float(CountRight(1, mSampleCount)) / float(mSampleCount) > kSuccessShare, 1.0f);
        return;
    }
    if (IsRotation(mKind)) {
        const float angle = float(relative);
        mSamples[size_t(c)] = angle;
        // A sample is right while any of the three previous angles is larger, that is while the
        // angle keeps falling. The first four count as right.
        mResults[size_t(c)] =
            c <= 3 || mSamples[size_t(c - 3)] > angle || mSamples[size_t(c - 2)] > angle || mSamples[size_t(c - 1)] > angle;
    } else if (mTurning) {
        TellProgress(float(mCounter) / float(mSampleCount));
        return;
    } else {
        mResults[size_t(c)] = relative > kLinearLow && relative < kLinearHigh;
    }
    mCounter = c + 1;
    // Sampling pauses for 0.2 seconds. mReversed tells FinishGesture to turn back on a failure.
    if (mKind == GestureKind::BackAndForth && mCounter % 20 == 0 && mCounter < mSampleCount) {
        const bool out = mCounter % 40 == 20;  // 20 and 60 turn away, 40 and 80 turn back
        mDirection += out ? 180.0f : -180.0f;
        mReversed = out;
        if (mArrow) {
            mArrow->RotateTo(mDirection, 0.25f, kInterpolateLogistic);
            mArrow->ResizeTo(0.25f, kInterpolateSineOut, kArrowRestSize, kArrowRestSize);
        }
        mTurning = true;
        SetTimer(0.2f, kTurnTimer);
    }
    const float right = float(CountRight(1, mCounter));
    // Straight drags never abort. Example: 14 right of 19 rotation samples is 0.74, which aborts.
    const bool abort = (IsRotation(mKind) && mCounter > kRotationAbortAfter && right / float(mCounter) < kSuccessShare) ||
                       (mKind == GestureKind::BackAndForth && mCounter > kBackAndForthAbortAfter &&
                        right / float(mCounter) < kBackAndForthAbortShare);
    if (abort) {
        // The next move ends the gesture with a failure.
        mCounter = mSampleCount;
        return;
    }
    TellProgress(float(mCounter) / float(mSampleCount));
}

// Click catchers react to every enter. Drag catchers react only to their own, and the arrow then
// loses the last result's tint.
void MotionCatcher::MouseEnter(BaseGameObj *sender) {
    if (!IsDrag()) {
        TellHover(true);
        ShowCursor();
        return;
    }
    if (sender != this || !mArrow)
        return;
    const Color &color = mArrow->GetColor();
    mArrow->SetColor(Color(255, 255, 255, color.mAlpha));
    mArrow->FadeTo(mArrowAlpha, 1.0f, kInterpolateSineOut);
    mArrow->ResizeTo(0.5f, kInterpolateSineOut, kArrowHoverSize, kArrowHoverSize);
    ShowCursor();
    TellHover(true);
}

void MotionCatcher::MouseLeave(BaseGameObj *sender) {
    if (!IsDrag()) {
        TellHover(false);
        RestoreArrowCursor();
        return;
    }
    // Leaving the catcher itself mid-drag is ignored, since the drag catcher carries the drag.
    if (sender == this) {
        if (mDragCatcher)
            return;
    } else if (sender == mDragCatcher && mDragCatcher) {
        // The gesture is abandoned without a result.
        KillDragCatcher();
        mCounter = 0;
    } else {
        return;
    }
    HideArrow();
    RestoreArrowCursor();
    TellHover(false);
}

void MotionCatcher::LeftDown(BaseGameObj *sender, float x, float y) {
    if (IsDisabled())
        return;
    // The press is no miss click.
    if (auto *xml = dynamic_cast<XmlScene *>(mScene))
        xml->MarkCatcherClick();
    if (!IsDrag()) {
        // A teleport outside a close-up is caught here even with a listener; other clicks with a
        // listener are only told.
        const bool teleport = mKindTag == L"MC_TELEPORT" && !mInCloseUp;
        if (mListener)
            TellClick(true);
        if (!mListener || teleport)
            OnCaught(true);
        return;
    }
    if (sender != this)
        return;
    // Starting from zero, the first move alone sets the smoothed direction.
    mSmoothX = mSmoothY = 0;
    mResults.assign(mResults.size(), false);
    mSamples.assign(mSamples.size(), -1.0f);
    KillDragCatcher();
    mDragCatcher = new BaseGameObj(mScene);
    mDragCatcher->Place(0, x, y, kDragCatcherSize, kDragCatcherSize);
    mDragCatcher->SetMouseListener(this);
    mDragCatcher->SetMouseBlocker(true);
    mDragCatcher->SetTag(kDragCatcherTag);
    mScene->AddToRender(mDragCatcher, GetMouseLayer());
    mRefX = mLastX = x;
    mRefY = mLastY = y;
}

// Unsampled slots count as wrong. With 10 samples, 8 right is 0.8, a success, and 7 is 0.7, a
// failure.
void MotionCatcher::LeftUp(BaseGameObj *sender, float, float) {
    if (!IsDrag() || IsDisabled() || !mDragCatcher || sender != mDragCatcher)
        return;
    EndGesture(float(CountRight(0, mSampleCount)) / float(mSampleCount) > kSuccessShare, 0.5f);
}

// A sparkle catcher whose effect does not exist yet falls to the glint branch.
void MotionCatcher::Enable() {
    if (!mEdgeFrom.empty() && !mEdgeTo.empty())
        HintGraph::OpenEdge(mEdgeFrom, mEdgeTo);
    if (!IsMouseEnabled())
        SetMouseEnabled(true);
    SetDisabled(false);
    if (mSparkle && mSparkleEffect) {
        if (mSparkleOption)
            mSparkleEffect->Start();
    } else if (mWithHighlight) {
        RegisterGlint();
    }
}

// Killing the cool-down keeps a pending timer from turning the mouse back on. With disableMouse
// false, the press, drag and release handlers still return early through IsDisabled.
void MotionCatcher::Disable(bool disableMouse) {
    if (!mEdgeFrom.empty() && !mEdgeTo.empty())
        HintGraph::CloseEdge(mEdgeFrom, mEdgeTo);
    if (mSparkleEffect)
        mSparkleEffect->Stop(true);
    UnregisterGlint();
    KillTimer(kCoolDownTimer);
    HideArrow();
    if (disableMouse) {
        SetMouseEnabled(false);
        SetHovered(false);
    }
    SetDisabled(true);
}

// A failure while reversed turns the direction back so the next try starts the original way. A
// success leaves the direction as it is.
void MotionCatcher::FinishGesture(bool success) {
    if (mArrow)
        mArrow->SetColor(success ? kSuccessTint : kFailureTint);
    TellClick(success);
    if (!mListener)
        OnCaught(success);
    if (!success && mReversed) {
        mDirection -= 180.0f;
        if (mArrow)
            mArrow->RotateTo(mDirection, 0.25f, kInterpolateLogistic);
        mReversed = false;
    }
}

// The mouse stays off until the cool-down timer turns it back on.
void MotionCatcher::EndGesture(bool success, float coolDown) {
    FinishGesture(success);
    KillDragCatcher();
    mCounter = 0;
    SetMouseEnabled(false);
    if (mArrow) {
        mArrow->FadeTo(0, 0.5f, kInterpolateSineIn);
        mArrow->ResizeTo(0.5f, kInterpolateBounce, kArrowRestSize, kArrowRestSize);
    }
    RestoreArrowCursor();
    SetTimer(coolDown, kCoolDownTimer);
}

// Counts over [first, end), clipped to the results' size.
int MotionCatcher::CountRight(int first, int end) const {
    int right = 0;
    for (int i = first; i < end && i < int(mResults.size()); ++i)
        right += mResults[size_t(i)] ? 1 : 0;
    return right;
}

void MotionCatcher::HideArrow() {
    if (!mArrow)
        return;
    mArrow->FadeTo(0, 0.5f, kInterpolateSineIn);
    mArrow->ResizeTo(0.5f, kInterpolateSineIn, kArrowRestSize, kArrowRestSize);
}

void MotionCatcher::RestoreArrowCursor() {
    if (mHoverCursor)
        mScene->SetCursorByName(mArrowCursor, 28, 29, kCursorSize, kCursorSize);
}

void MotionCatcher::ShowCursor() {
    if (!mHoverCursor)
        return;
    const std::string name = GetCursorName();
    mScene->SetCursorByName(WidenString(name), mCursorHotX, mCursorHotY, kCursorSize, kCursorSize);
}

void MotionCatcher::KillDragCatcher() {
    if (mDragCatcher)
        mDragCatcher->Kill();
    mDragCatcher = nullptr;
}

// Only in an XmlScene. The glint point is turned from local to screen coordinates before
// registering.
void MotionCatcher::RegisterGlint() {
    auto *xml = dynamic_cast<XmlScene *>(mScene);
    if (!xml)
        return;
    float x = 0, y = 0;
    LocalToScreen(mGlintX, mGlintY, x, y);
    xml->AddGlint(this, mGlintGroup, x, y);
}

void MotionCatcher::UnregisterGlint() {
    if (auto *xml = dynamic_cast<XmlScene *>(mScene))
        xml->RemoveGlint(this);
}

// Close-up catchers use the close-up callbacks.
void MotionCatcher::TellHover(bool over) {
    if (!mListener)
        return;
    if (mInCloseUp)
        mListener->OnCloseUpCatcherHover(mId, over);
    else
        mListener->OnCatcherHover(mId, over);
}

void MotionCatcher::TellClick(bool success) {
    if (!mListener)
        return;
    if (mInCloseUp)
        mListener->OnCloseUpCatcherClick(mId, success);
    else
        mListener->OnCatcherClick(mId, success);
}

void MotionCatcher::TellProgress(float fraction) {
    if (!mListener) {
        OnGestureProgress(fraction);
        return;
    }
    if (mInCloseUp)
        mListener->OnCloseUpCatcherProgress(mId, fraction);
    else
        mListener->OnCatcherProgress(mId, fraction);
}

}  // namespace Vesk
