/*
 * Base scene object with position, size, rotation about a pivot, mirroring, colour and visibility.
 * Parent–child links pass placement and chosen properties down to children. Update runs on each
 * clock step and handles life end, timers, delayed fades and the alpha pulse. UpdateFrame runs
 * once per frame with a tick count and steps colour, fade, speed move, size, move and rotation in
 * that order. Setters that move or turn the object reposition its children. Hit testing maps scene
 * points back to local -1..1 coordinates and checks them against an alpha mask or polygon.
 */
#include "objects/BaseGameObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "core/VectorMath.h"
#include "objects/ErrorBox.h"
#include "objects/FloatCompare.h"
#include "objects/ObjMouseListener.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = kPi / 180.0f;

// The hit shape of an object without mask or polygon.
const BaseGameObj::Polygon kUnitSquare = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

// Even-odd crossing test; points on a right or bottom edge are outside.
bool InsidePolygon(const BaseGameObj::Polygon &polygon, float x, float y) {
    // Each edge that straddles the point's y flips the result when the edge crosses at an x right
    // of the point. Example: for the unit square at (0,0), only the right edge (x = 1) counts, so
    // the point is inside.
    bool inside = false;
    const size_t count = polygon.size();
    // j starts at the last vertex, so the first edge tested is the one that closes the polygon.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const float xi = polygon[i].first, yi = polygon[i].second;
        const float xj = polygon[j].first, yj = polygon[j].second;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// Curves 0..6 (and the unknown negative kinds, linear); a kind above 6 holds the start until the end.
float TweenValue(int kind, float start, float target, float t) {
    return kind > kInterpolateBounce ? start : Interpolate(kind, start, target, t);
}

// Progress of a tween; true when it has reached its end.
bool TweenDone(float elapsed, float duration, float &t) {
    // Callers keep the duration positive: FadeTo requires at least 0.001 and the other tweens at
    // least 1e-8. NearlyEqual lets a t just under 1 finish, so the end value and callback come now
    // instead of one more step later.
    t = elapsed / duration;
    return t > 1.0f || NearlyEqual(t, 1.0f);
}

// The numeric-keypad digit of a heading in degrees (0 right, 90 down).
int DirectionCode(float angle) {
    // Example: 45° gives 3 (down-right), 180° gives 4 and 270° gives 8 (up).
    if (angle >= 345.0f || angle <= 15.0f)
        return 6;
    if (angle <= 75.0f)
        return 3;
    if (angle <= 105.0f)
        return 2;
    if (angle <= 165.0f)
        return 1;
    if (angle <= 195.0f)
        return 4;
    if (angle <= 255.0f)
        return 7;
    if (angle <= 285.0f)
        return 8;
    return 9;
}

}  // namespace

BaseGameObj::BaseGameObj(VeskScene *scene) : mScene(scene) {}

BaseGameObj::~BaseGameObj() = default;

void BaseGameObj::SetPos(float x, float y) {
    // A SetPos from outside cancels a speed move. The speed move's own steps set mInStep, so they
    // pass through.
    if (mSpeedMove.mOn && !mSpeedMove.mInStep) {
        mSpeedMove.mOn = false;
        mSpeedMove.mWaypoints.clear();
        mSpeedMove.mSpeeds.clear();
    }
    mX = x;
    mY = y;
    PlaceChildren();
}

void BaseGameObj::SetSize(float width, float height) {
    mWidth = width;
    mHeight = height;
    // Half sizes are cached because local coordinates are measured in half-widths and
    // half-heights.
    mHalfWidth = width * 0.5f;
    mHalfHeight = height * 0.5f;
    PlaceChildren();
}

void BaseGameObj::SetMouseEnabled(bool on) {
    if (!mMouseListener)
        return;
    // An object re-added from mouse layer 0 is still in the list it was removed from.
    const bool asLayer0 = mMouseLayer == 0 || (!on && mPendingAdd && mPendingRemoval && mMouseLayerAtRemoval == 0);
    // On other mouse layers, enabling only sets the flag. Only layer 0 objects go through the
    // scene's queues.
    if (!asLayer0) {
        mMouseEnabled = on;
        return;
    }
    if (on) {
        mMouseEnabled = true;
        mScene->QueueEnableObjectMouse(this);
        return;
    }
    // A hovered object gets MouseLeave before it is disabled, so its listener does not stay in the
    // hover state.
    if (mHovered) {
        mHovered = false;
        mMouseListener->MouseLeave(this);
    }
    mMouseEnabled = false;
    mScene->QueueDisableObjectMouse(this);
}

void BaseGameObj::Update(float clock) {
    // Once the life end is reached, the object dies and its timers for that step do not run.
    if (mLifeEndOn && mLifeEnd <= clock) {
        Kill();
        return;
    }
    RunTimers(clock);
    if (!mDelayedFades.empty())
        StartDelayedFades(clock);
    if (mPulse.mOn)
        ApplyAlphaPulse(clock);
}

void BaseGameObj::UpdateFrame(float ticks) {
    StepColor(ticks);
    StepFade(ticks);
    StepSpeedMove(ticks);
    StepSize(ticks);
    StepMove(ticks);
    // Whether a rotation tween is running is read before it steps. The frame in which the tween
    // ends therefore adds no spin. Spin is degrees per tick.
    const bool rotating = mRotation.mOn;
    StepRotation(ticks);
    if (!rotating && !IsNearZero(mSpinSpeed))
        SetRotation(mSpinSpeed * ticks + mAngle);
}

void BaseGameObj::Kill() {
    if (mDead)
        return;
    // Setting mDead first makes any later Kill call return at once.
    mDead = true;
    // Children are released before the object leaves its parent and the scene.
    ReleaseChildren();
    Detach();
    mScene->RemoveObject(this);
}

void BaseGameObj::Place(int renderLayer, float x, float y, float width, float height) {
    SetPos(x, y);
    SetSize(width, height);
    SetLayer(renderLayer);
}

void BaseGameObj::SetRotation(float degrees) {
    mAngle = degrees;
    // Sine and cosine are cached for LocalToScreen and ScreenToLocal.
    const float radians = degrees * kDegToRad;
    mSin = std::sin(radians);
    mCos = std::cos(radians);
    // Children that inherit rotation take the same absolute angle. Every child is then
    // repositioned, because its offset turns with the parent.
    for (BaseGameObj *child : mChildren)
        if (child->mInheritRotation)
            child->SetRotation(degrees);
    PlaceChildren();
}

void BaseGameObj::SetPivot(float x, float y) {
    mPivotX = x;
    mPivotY = y;
    // The pivot is in local half-size units relative to the centre, so (1, 1) is the bottom-right
    // corner.
    mUseCentre = false;
}

void BaseGameObj::SetMirror(bool x, bool y) {
    mMirrorX = x;
    mMirrorY = y;
    for (BaseGameObj *child : mChildren)
        if (child->mInheritMirrorAndVisibility)
            child->SetMirror(x, y);
    PlaceChildren();
}

void BaseGameObj::LocalToScreen(float localX, float localY, float &sceneX, float &sceneY) const {
    // Example: at (100,50) with size 40x20, local (1,0) maps to (120,50). Mirrored in x it maps to
    // (80,50). At 90° about the centre it maps to (100,70), below the centre.
    float px = mX + mHalfWidth * (mMirrorX ? -localX : localX);
    float py = mY + mHalfHeight * (mMirrorY ? -localY : localY);
    if (!IsNearZero(mAngle)) {
        const float cx = mX + mPivotX * mHalfWidth;
        const float cy = mY + mPivotY * mHalfHeight;
        const float dx = px - cx, dy = py - cy;
        px = cx + dx * mCos - dy * mSin;
        py = cy + dy * mCos + dx * mSin;
    }
    sceneX = px;
    sceneY = py;
}

void BaseGameObj::ScreenToLocal(float sceneX, float sceneY, float &localX, float &localY) const {
    float px = sceneX, py = sceneY;
    // Rotates by the opposite angle, then removes the offset, the scale and the mirror, undoing
    // LocalToScreen.
    if (std::fabs(mAngle) > 0.00001f) {
        const float cx = mX + mPivotX * mHalfWidth;
        const float cy = mY + mPivotY * mHalfHeight;
        const float dx = sceneX - cx, dy = sceneY - cy;
        px = cx + dx * mCos + dy * mSin;
        py = cy + dy * mCos - dx * mSin;
    }
    localX = (px - mX) / mHalfWidth;
    localY = (py - mY) / mHalfHeight;
    if (mMirrorX)
        localX = -localX;
    if (mMirrorY)
        localY = -localY;
}

void BaseGameObj::SetLayer(int renderLayer) {
    // Before insertion into the scene, only the field is stored.
    if (!mInserted) {
        mLayer = renderLayer;
        return;
    }
    // If the scene refuses the layer, an error box is shown and mLayer keeps its old value.
    if (!mScene->SetObjectLayer(this, renderLayer)) {
        ShowErrorBox("Error BaseGameObj::SetLayer");
        return;
    }
    mLayer = renderLayer;
    mScene->OnObjectLayerChanged(this, renderLayer);
}

void BaseGameObj::AddToScene(int mouseLayer) { mScene->AddToRender(this, mouseLayer); }

std::weak_ptr<void> BaseGameObj::GetLifeToken() {
    // The token is created on first request. The object holds the only strong reference, so the
    // weak pointers it hands out expire when the object is destroyed.
    if (!mLifeToken)
        mLifeToken = std::make_shared<char>(0);
    return mLifeToken;
}

void BaseGameObj::SetColor(const Color &color) {
    mColor = color;
    for (BaseGameObj *child : mChildren) {
        // The alpha-only flag is checked first, so it wins over mInheritColor. Such children keep
        // their own RGB and take the parent's alpha. The call recurses down the tree.
        if (child->mInheritAlphaOnly) {
            const Color &own = child->mColor;
            child->SetColor(Color(own.mRed, own.mGreen, own.mBlue, color.mAlpha));
        } else if (child->mInheritColor) {
            child->SetColor(color);
        }
    }
}

void BaseGameObj::SetVisible(bool visible) {
    mVisible = visible;
    // Visibility, mirror and glow all follow the same inherit flag.
    for (BaseGameObj *child : mChildren)
        if (child->mInheritMirrorAndVisibility)
            child->SetVisible(visible);
}

void BaseGameObj::SetGlow(bool glow) {
    mGlow = glow;
    for (BaseGameObj *child : mChildren)
        if (child->mInheritMirrorAndVisibility)
            child->SetGlow(glow);
}

void BaseGameObj::SetClipRect(float centreX, float centreY, float width, float height) {
    // Converts a centre-based rectangle to one with a top-left corner. Example: centre (100,100)
    // with size 40x20 gives (80,90,40,20).
    mClipRect = FRect(centreX - width / 2, centreY - height / 2, width, height);
    mClipOn = true;
}

void BaseGameObj::SetName(const std::string &name) { mName = WidenString(name); }

std::string BaseGameObj::GetName() const { return NarrowString(mName); }

bool BaseGameObj::AttachTo(BaseGameObj *parent, bool inheritRotation, bool inheritMirrorAndVisibility,
                           bool inheritColor, bool removeWithParent, float offsetX, float offsetY) {
    // Fails for a null parent or a child that is already attached. Detach first to move the child
    // to another parent.
    if (!parent || mParent)
        return false;
    mParent = parent;
    mInheritRotation = inheritRotation;
    mInheritMirrorAndVisibility = inheritMirrorAndVisibility;
    mInheritColor = inheritColor;
    mRemoveWithParent = removeWithParent;
    mOffsetX = offsetX;
    mOffsetY = offsetY;
    // The child is listed, placed at its offset, and only then has the inherited properties copied
    // once.
    parent->mChildren.push_back(this);
    PlaceAttached(parent, this);
    if (inheritRotation)
        SetRotation(parent->mAngle);
    if (inheritMirrorAndVisibility) {
        SetMirror(parent->mMirrorX, parent->mMirrorY);
        SetVisible(parent->mVisible);
    }
    // The child's own alpha-only flag, set beforehand, decides between alpha and the full colour.
    if (mInheritAlphaOnly)
        SetAlpha(parent->mColor.mAlpha);
    else if (inheritColor)
        SetColor(parent->mColor);
    return true;
}

void BaseGameObj::Detach() {
    if (!mParent)
        return;
    std::vector<BaseGameObj *> &siblings = mParent->mChildren;
    // The child is found by search. If it is missing from the list, the parent link is still
    // cleared.
    auto at = std::find(siblings.begin(), siblings.end(), this);
    if (at != siblings.end())
        siblings.erase(at);
    mParent = nullptr;
}

void BaseGameObj::PlaceAttached(BaseGameObj *parent, BaseGameObj *child) {
    float x = 0, y = 0;
    parent->LocalToScreen(child->mOffsetX, child->mOffsetY, x, y);
    // Offsets are in the parent's local units. A child that follows only x keeps its own y.
    child->SetPos(x, child->mFollowXOnly ? child->mY : y);
}

void BaseGameObj::ReleaseChildren() {
    // Children that go with the parent are released depth-first and marked dead without Kill, so
    // they stay linked until the detach loop below.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        BaseGameObj *child = mChildren[i];
        // A child killed on its own is already on its way out.
        if (!child->mRemoveWithParent || child->mDead)
            continue;
        child->ReleaseChildren();
        child->mDead = true;
        mScene->RemoveObject(child);
    }
    // Detach erases the child from this list, so the loop shrinks on each pass. Children that stay
    // in the scene are unlinked as well.
    while (!mChildren.empty())
        mChildren.back()->Detach();
}

void BaseGameObj::SetMouseListener(ObjMouseListener *listener) {
    // A null listener is ignored, and the current one stays.
    if (!listener)
        return;
    mMouseListener = listener;
    mMouseEnabled = true;
    // Only mouse layer 0 objects are registered with the scene's mouse list. A failure shows a box
    // but leaves the listener set.
    if (mMouseLayer == 0 && !mScene->QueueEnableObjectMouse(this))
        ShowErrorBox("BaseGameObj::SetMouseListener- Failed add obj to MouseEventSceneList");
}

void BaseGameObj::SetMouseBlocker(bool blocker) {
    mMouseBlocker = blocker;
    // An existing listener is kept. Only an object without one gets the shared blocker listener.
    if (!mMouseListener)
        SetMouseListener(ObjMouseListener::Blocker());
}

bool BaseGameObj::HitTest(int x, int y, float sceneX, float sceneY) {
    const FRect &r = mScreenRect;
    // A cheap integer-pixel rectangle test runs before the exact shape test in scene coordinates.
    // The right and bottom edges are outside.
    if (!(x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight))
        return false;
    return ContainsPoint(sceneX, sceneY);
}

bool BaseGameObj::ContainsPoint(float x, float y) {
    float lx = 0, ly = 0;
    ScreenToLocal(x, y, lx, ly);
    if (mAlphaMask) {
        // Points outside -1..1 miss before the mask is indexed.
        if (!(lx >= -1.0f && lx <= 1.0f && ly >= -1.0f && ly <= 1.0f))
            return false;
        // Example: with a width of 64, lx = 0 gives column 32. lx = 1 gives 64, which is clamped
        // to 63.
        const int column = std::clamp(int((lx + 1.0f) * 0.5f * float(mAlphaMaskWidth)), 0, mAlphaMaskWidth - 1);
        const int row = std::clamp(int((ly + 1.0f) * 0.5f * float(mAlphaMaskHeight)), 0, mAlphaMaskHeight - 1);
        // The mask is stored column by column: column times height plus row. A byte above 10
        // counts as a hit.
        return mAlphaMask[size_t(column) * size_t(mAlphaMaskHeight) + size_t(row)] > 10;
    }
    // With fewer than 3 points the whole local rectangle is hit-tested.
    return InsidePolygon(mHitPolygon.size() >= 3 ? mHitPolygon : kUnitSquare, lx, ly);
}

std::string BaseGameObj::FormatHitPolygon() const {
    // Writes "x,y, x,y" with four decimals, which ParseHitPolygon reads back.
    std::string text;
    for (size_t i = 0; i < mHitPolygon.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += FormatString("%1.4f,%1.4f", double(mHitPolygon[i].first), double(mHitPolygon[i].second));
    }
    return text;
}

void BaseGameObj::SetAlphaMask(const unsigned char *mask, int width, int height) {
    // A null mask or a non-positive size clears the mask. The pointer is kept, not copied, so the
    // bytes must outlive their use here.
    const bool usable = mask && width > 0 && height > 0;
    mAlphaMask = usable ? mask : nullptr;
    mAlphaMaskWidth = usable ? width : 0;
    mAlphaMaskHeight = usable ? height : 0;
}

float BaseGameObj::GetTime() const {
    // Mouse layer 4 uses its own clock. Layers 1 to 3, and objects that update while paused, use
    // real time. All others use the game clock, which stands while the game is paused.
    if (mMouseLayer == 4)
        return float(mScene->GetLayer4Clock());
    if ((mMouseLayer >= 1 && mMouseLayer <= 3) || mUpdateWhilePaused)
        return float(mScene->GetRealClock());
    return float(mScene->GetGameClock());
}

void BaseGameObj::FadeTo(unsigned char alpha, float seconds, int kind) {
    mFade.mElapsed = 0;
    mFade.mDuration = seconds;
    // Under 1 ms the alpha is applied at once and no tween starts.
    if (seconds < 0.001f) {
        mFade.mOn = false;
        SetAlpha(alpha);
        return;
    }
    // The tween starts from the current alpha.
    mFade.mStart = (unsigned char)mColor.mAlpha;
    mFade.mTarget = alpha;
    mFade.mKind = kind;
    mFade.mOn = true;
}

void BaseGameObj::ColorTo(const Color &target, float seconds, int kind) {
    // A duration that is not positive would never end.
    if (seconds < 1e-8f) {
        mColorTween.mOn = false;
        // The colour tween never touches alpha, so the current alpha is kept.
        SetColor(Color(target.mRed, target.mGreen, target.mBlue, mColor.mAlpha));
        // The end callback fires even when the change is immediate.
        OnColorEnd();
        return;
    }
    mColorTween.mStart = mColor;
    mColorTween.mTarget = target;
    mColorTween.mElapsed = 0;
    mColorTween.mDuration = seconds;
    mColorTween.mKind = kind;
    mColorTween.mOn = true;
}

void BaseGameObj::MoveTo(int kind, float seconds, float x, float y) {
    // A timed move cancels any speed move and its queued waypoints.
    mSpeedMove.mOn = false;
    mSpeedMove.mWaypoints.clear();
    mSpeedMove.mSpeeds.clear();
    if (seconds < 1e-8f) {
        mMove.mOn = false;
        SetPos(x, y);
        OnMoveEnd();
        return;
    }
    // The tween starts from the current position.
    mMove.mStartX = mX;
    mMove.mStartY = mY;
    mMove.mTargetX = x;
    mMove.mTargetY = y;
    mMove.mElapsed = 0;
    mMove.mDuration = seconds;
    mMove.mKindX = kind;
    mMove.mKindY = kind;
    mMove.mOn = true;
}

void BaseGameObj::ResizeTo(float seconds, int kind, float width, float height) {
    if (seconds < 1e-8f) {
        mSize.mOn = false;
        SetSize(width, height);
        OnResizeEnd();
        return;
    }
    mSize.mStartWidth = mWidth;
    mSize.mStartHeight = mHeight;
    mSize.mTargetWidth = width;
    mSize.mTargetHeight = height;
    mSize.mElapsed = 0;
    mSize.mDuration = seconds;
    mSize.mKind = kind;
    mSize.mOn = true;
}

void BaseGameObj::RotateTo(float degrees, float seconds, int kind) {
    if (seconds < 1e-8f) {
        mRotation.mOn = false;
        SetRotation(degrees);
        OnRotateEnd();
        return;
    }
    // Angles are not wrapped: 350 to 10 is tweened through the numbers between them, not across 0.
    mRotation.mStart = mAngle;
    mRotation.mTarget = degrees;
    mRotation.mElapsed = 0;
    mRotation.mDuration = seconds;
    mRotation.mKind = kind;
    mRotation.mOn = true;
}

float BaseGameObj::MoveWithSpeed(float speed, bool restart, float x, float y) {
    // A tween move is cancelled. mStopAtTarget makes the last waypoint snap exactly.
    mMove.mOn = false;
    mStopAtTarget = true;
    SpeedMove &move = mSpeedMove;
    if (restart) {
        move.mWaypoints.clear();
        move.mSpeeds.clear();
        move.mOn = false;
    }
    float fromX = mX, fromY = mY;
    // While a speed move runs, the new waypoint is queued and its leg is measured from the
    // previous waypoint. Otherwise the move starts now toward it from the current position.
    if (move.mOn && !move.mWaypoints.empty()) {
        fromX = move.mWaypoints.back().first;
        fromY = move.mWaypoints.back().second;
        move.mWaypoints.emplace_back(x, y);
        move.mSpeeds.push_back(speed);
    } else {
        move.mWaypoints.assign(1, {x, y});
        move.mSpeeds.assign(1, speed);
        move.mTargetX = x;
        move.mTargetY = y;
        move.mSpeed = speed;
        AimSpeedMove();
        move.mOn = true;
    }
    // The leg's time: its length over the speed, whole ticks of 0.01 s, nothing below one tick.
    const float distance = std::hypot(x - fromX, y - fromY);
    const float perTick = std::fabs(speed);
    if (distance < 0.0001f || perTick <= 0.0f)
        return 0.0f;
    // Speed is units per tick. Example: 100 units at speed 2 take 50 ticks, or 0.5 s. 1 unit at
    // speed 2 takes half a tick, which is reported as 0.
    const float ticks = distance / perTick;
    return ticks < 1.0f ? 0.0f : ticks * 0.01f;
}

void BaseGameObj::StartAlphaPulse(unsigned char fromAlpha, unsigned char toAlpha, float frequency,
                                  float acceleration) {
    mPulse.mFrom = fromAlpha;
    mPulse.mTo = toAlpha;
    mPulse.mFrequency = frequency;
    mPulse.mAcceleration = acceleration;
    // The pulse phase is measured from the object clock at this moment.
    mPulse.mStartTime = GetTime();
    mPulse.mOn = true;
}

void BaseGameObj::FadeToDelayed(float delay, unsigned char alpha, float seconds, int kind) {
    DelayedFade fade;
    // The due time is on the same object clock that Update later checks it against.
    fade.mDueTime = GetTime() + delay;
    fade.mAlpha = alpha;
    fade.mDuration = seconds;
    fade.mKind = kind;
    InsertByDueTime(mDelayedFades, fade);
}

void BaseGameObj::SetTimer(float delay, int id) {
    // Only a warning: the timer is still stored.
    if (!mQueued)
        ShowSceneMessage(L"Warning", L"BaseGameObj::SetTimer called before add to render");
    // Timers set by id have an empty name, and named timers have id 0.
    InsertByDueTime(mTimers, TimerEntry{GetTime() + delay, id, std::string()});
}

void BaseGameObj::SetTimer(float delay, const std::string &name) {
    if (!mQueued)
        ShowSceneMessage(L"Warning", L"BaseGameObj::SetTimer called before add to render");
    InsertByDueTime(mTimers, TimerEntry{GetTime() + delay, 0, name});
}

bool BaseGameObj::KillTimer(int id) {
    if (!HasTimer(id))
        return false;
    // The removal is deferred: the timer stays, and HasTimer is true, until the next RunTimers
    // drops every entry with this id.
    mKilledTimerIds.push_back(id);
    return true;
}

void BaseGameObj::KillAllTimers() {
    // Removing them now is safe (a firing timer is taken off its list first) and spares the timers set before
    // the next update, which a cancellation applied then would drop as well.
    mTimers.clear();
    mKilledTimerIds.clear();
}

bool BaseGameObj::HasTimer(int id) const { return HasTimerId(mTimers, id); }

void BaseGameObj::RunTimers(float clock) {
    // Pending kills are applied first, so a killed timer cannot fire.
    RemoveKilledTimers(mTimers, mKilledTimerIds);
    TimerEntry fired;
    // At most one timer fires per update. Any other due timers wait for later updates.
    if (!TakeDueTimer(mTimers, clock, fired))
        return;
    // The same timer reaches both hooks.
    OnTimer(fired.mId);
    OnNamedTimer(fired.mId, fired.mName);
}

void BaseGameObj::StartDelayedFades(float clock) {
    // Ascending, so the due ones lead; the last one started is the one that runs.
    size_t due = 0;
    // This relies on the list being in ascending due-time order.
    while (due < mDelayedFades.size() && mDelayedFades[due].mDueTime <= clock)
        ++due;
    // The due fades are copied out and erased before any starts.
    std::vector<DelayedFade> starting(mDelayedFades.begin(), mDelayedFades.begin() + long(due));
    mDelayedFades.erase(mDelayedFades.begin(), mDelayedFades.begin() + long(due));
    for (const DelayedFade &fade : starting)
        FadeTo(fade.mAlpha, fade.mDuration, fade.mKind);
}

void BaseGameObj::ApplyAlphaPulse(float clock) {
    // Single precision throughout, as the curve was tuned: a quarter period gives the full top value.
    const float dt = clock - mPulse.mStartTime;
    // The rate rises with acceleration times elapsed time. Example from 0 to 255: a wave of 1
    // gives 255, -1 gives 0 and 0 gives 127.
    const float wave = std::sin(2.0f * kPi * dt * (dt * mPulse.mAcceleration + mPulse.mFrequency));
    const int alpha = int((wave + 1.0f) * 0.5f * float(int(mPulse.mTo) - int(mPulse.mFrom)) + float(mPulse.mFrom));
    // Wraps the result into 0..255.
    SetAlpha(((alpha % 256) + 256) % 256);
}

void BaseGameObj::StepColor(float ticks) {
    ColorTween &tween = mColorTween;
    if (!tween.mOn)
        return;
    float t = 0;
    // At the end, the target RGB is set, alpha is kept, and the end callback fires.
    if (TweenDone(tween.mElapsed, tween.mDuration, t)) {
        tween.mOn = false;
        SetColor(Color(tween.mTarget.mRed, tween.mTarget.mGreen, tween.mTarget.mBlue, mColor.mAlpha));
        OnColorEnd();
        return;
    }
    // Channel values are truncated to whole numbers.
    const auto channel = [&](int start, int target) {
        return int(TweenValue(tween.mKind, float(start), float(target), t));
    };
    SetColor(Color(channel(tween.mStart.mRed, tween.mTarget.mRed), channel(tween.mStart.mGreen, tween.mTarget.mGreen),
                   channel(tween.mStart.mBlue, tween.mTarget.mBlue), mColor.mAlpha));
    // Elapsed time advances after the value is set, so the first frame shows the start. mTweenStep
    // converts ticks to tween time.
    tween.mElapsed += mTweenStep * ticks;
}

void BaseGameObj::StepFade(float ticks) {
    FadeTween &tween = mFade;
    if (!tween.mOn)
        return;
    float t = 0;
    if (TweenDone(tween.mElapsed, tween.mDuration, t)) {
        tween.mOn = false;
        // The end lands exactly on the target alpha.
        SetAlpha(tween.mTarget);
        OnFadeEnd();
        return;
    }
    SetAlpha(int(TweenValue(tween.mKind, float(tween.mStart), float(tween.mTarget), t)));
    tween.mElapsed += mTweenStep * ticks;
}

void BaseGameObj::StepSpeedMove(float ticks) {
    SpeedMove &move = mSpeedMove;
    if (!move.mOn)
        return;
    // The velocity in units per tick is scaled by the multiplier and the frame's ticks.
    const float step = move.mMultiplier * ticks;
    const Vector2 delta{move.mVelocityX * step, move.mVelocityY * step};
    Vector2 heading, toTarget;
    Normalize2D(delta, heading);
    Normalize2D(Vector2{move.mTargetX - mX, move.mTargetY - mY}, toTarget);
    const bool still = IsNearZero(move.mVelocityX) && IsNearZero(move.mVelocityY);
    // A positive dot product means the target is still ahead. Example: target x = 10, x = 9,
    // velocity 2: the step goes to 11. On the next frame the target is behind, so the waypoint
    // counts as reached.
    if (!still && heading.x * toTarget.x + heading.y * toTarget.y > 0.0f) {
        // mInStep keeps SetPos from cancelling this move.
        move.mInStep = true;
        SetPos(mX + delta.x, mY + delta.y);
        move.mInStep = false;
        return;
    }
    // The waypoint is reached (or passed).
    if (!move.mWaypoints.empty()) {
        // The waypoint just reached is at the front.
        move.mWaypoints.erase(move.mWaypoints.begin());
        move.mSpeeds.erase(move.mSpeeds.begin());
    }
    // The next leg is aimed from the current position, which may be past the waypoint.
    if (!move.mWaypoints.empty() && !move.mSpeeds.empty()) {
        move.mTargetX = move.mWaypoints.front().first;
        move.mTargetY = move.mWaypoints.front().second;
        move.mSpeed = move.mSpeeds.front();
        AimSpeedMove();
        OnMoveStep();
        return;
    }
    move.mOn = false;
    // With mStopAtTarget set, an overshoot snaps back to the last waypoint.
    if (mStopAtTarget)
        SetPos(move.mTargetX, move.mTargetY);
    // Both callbacks fire, step first and end second.
    OnMoveStep();
    OnMoveEnd();
}

void BaseGameObj::StepSize(float ticks) {
    SizeTween &tween = mSize;
    if (!tween.mOn)
        return;
    float t = 0;
    if (TweenDone(tween.mElapsed, tween.mDuration, t)) {
        tween.mOn = false;
        SetSize(tween.mTargetWidth, tween.mTargetHeight);
        OnResizeEnd();
        return;
    }
    // Width and height use the same curve kind.
    SetSize(TweenValue(tween.mKind, tween.mStartWidth, tween.mTargetWidth, t),
            TweenValue(tween.mKind, tween.mStartHeight, tween.mTargetHeight, t));
    tween.mElapsed += mTweenStep * ticks;
}

void BaseGameObj::StepMove(float ticks) {
    MoveTween &tween = mMove;
    if (!tween.mOn)
        return;
    float t = 0;
    if (TweenDone(tween.mElapsed, tween.mDuration, t)) {
        tween.mOn = false;
        SetPos(tween.mTargetX, tween.mTargetY);
        OnMoveEnd();
        return;
    }
    // Each axis uses its own curve kind.
    SetPos(TweenValue(tween.mKindX, tween.mStartX, tween.mTargetX, t),
           TweenValue(tween.mKindY, tween.mStartY, tween.mTargetY, t));
    tween.mElapsed += mTweenStep * ticks;
}

void BaseGameObj::StepRotation(float ticks) {
    RotationTween &tween = mRotation;
    if (!tween.mOn)
        return;
    float t = 0;
    if (TweenDone(tween.mElapsed, tween.mDuration, t)) {
        tween.mOn = false;
        SetRotation(tween.mTarget);
        OnRotateEnd();
        return;
    }
    SetRotation(TweenValue(tween.mKind, tween.mStart, tween.mTarget, t));
    tween.mElapsed += mTweenStep * ticks;
}

void BaseGameObj::AimSpeedMove() {
    SpeedMove &move = mSpeedMove;
    Vector2 direction;
    Normalize2D(Vector2{move.mTargetX - mX, move.mTargetY - mY}, direction);
    move.mVelocityX = direction.x * move.mSpeed;
    move.mVelocityY = direction.y * move.mSpeed;
    // y grows downward. Example: direction (0,1) gives 90° and code 2. Direction (0,-1) gives acos
    // 90, then 360 - 90 = 270 and code 8.
    float angle = std::acos(std::clamp(direction.x, -1.0f, 1.0f)) / kDegToRad;
    if (direction.y < 0)
        angle = 360.0f - angle;
    mHeading = angle;
    mDirectionCode = DirectionCode(angle);
}

void BaseGameObj::PlaceChildren() {
    // Each child is placed through this object's LocalToScreen using the child's offset.
    for (BaseGameObj *child : mChildren)
        PlaceAttached(this, child);
}

void BaseGameObj::ComputeScreenRect() {
    // Without rotation, the rectangle comes straight from the cached screen centre and size.
    if (IsNearZero(mAngle)) {
        mScreenRect = FRect(mScreenX - mScreenHalfWidth, mScreenY - mScreenHalfHeight, mScreenWidth, mScreenHeight);
        return;
    }
    // Objects on a mouse layer are mapped with the layer view.
    const bool layerView = mMouseLayer != 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    // A rotated object uses the bounding box of its four transformed corners.
    for (size_t i = 0; i < kUnitSquare.size(); ++i) {
        float sx = 0, sy = 0, wx = 0, wy = 0;
        LocalToScreen(kUnitSquare[i].first, kUnitSquare[i].second, sx, sy);
        mScene->SceneToScreen(sx, sy, layerView, wx, wy);
        left = i == 0 ? wx : std::min(left, wx);
        right = i == 0 ? wx : std::max(right, wx);
        top = i == 0 ? wy : std::min(top, wy);
        bottom = i == 0 ? wy : std::max(bottom, wy);
    }
    mScreenRect = FRect(left, top, right - left, bottom - top);
}

// Reads comma-separated numbers as "x,y, x,y" and stops at the first text that is not a number or
// at a missing comma.
void ParseHitPolygon(BaseGameObj::Polygon &out, const std::string &text) {
    out.clear();
    std::vector<float> numbers;
    const char *cursor = text.c_str();
    while (*cursor) {
        char *end = nullptr;
        // strtod skips leading whitespace, so a space after a comma is accepted.
        const double value = std::strtod(cursor, &end);
        if (end == cursor)
            break;
        numbers.push_back(float(value));
        cursor = end;
        // Spaces before the comma are skipped here.
        while (*cursor == ' ')
            ++cursor;
        if (*cursor != ',')
            break;
        ++cursor;
    }
    // With an odd count, the last number is dropped and an error box is shown.
    if (numbers.size() % 2 != 0) {
        numbers.pop_back();
        ShowErrorBox("Dizainer Poc!!! Prover Colisii");
    }
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        out.emplace_back(numbers[i], numbers[i + 1]);
}

}  // namespace Vesk
