// The root of everything a scene shows or animates: a centre and a size in scene units, colour, rotation about a
// pivot, mirroring, render and mouse layers, attachment to a parent, a mouse listener, tweens and one-shot
// timers, and the two update passes (fixed 10-ms ticks and drawn frames).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "core/FRect.h"
#include "core/Transform.h"
#include "objects/TimerEntry.h"

namespace Vesk {

class Graphics;
class ObjMouseListener;
class VeskScene;

class BaseGameObj {
public:
    // Points in the object's half-size units: -1..1 spans the object.
    using Polygon = std::vector<std::pair<float, float>>;

    explicit BaseGameObj(VeskScene *scene);
    // Neither detaches from the parent nor deletes children: the scene deletes objects only after Kill.
    virtual ~BaseGameObj();
    BaseGameObj(const BaseGameObj &) = delete;
    BaseGameObj &operator=(const BaseGameObj &) = delete;

    virtual void KeyChar(wchar_t) {}
    virtual void KeyDown(int) {}
    virtual void KeyUp(int) {}
    // Children are re-placed.
    virtual void SetPos(float x, float y);
    virtual void SetSize(float width, float height);
    virtual void SetMouseEnabled(bool on);
    // One fixed tick with the object's clock (seconds): life end, timers, delayed fades, the alpha pulse.
    virtual void Update(float clock);
    // Once per drawn frame, ticks in 10-ms units: the tweens and the spin.
    virtual void UpdateFrame(float ticks);
    virtual void Kill();
    virtual void AppGotFocus() {}
    virtual void AppLostFocus() {}
    virtual void Draw(Graphics &) {}
    virtual void DrawDebug(Graphics &) {}
    virtual void OnMoveEnd() {}
    // A speed move reached a waypoint or its end.
    virtual void OnMoveStep() {}
    // Named timers come with id 0, id timers with an empty name.
    virtual void OnNamedTimer(int, const std::string &) {}
    virtual void OnTimer(int) {}
    virtual void OnRotateEnd() {}
    virtual void OnResizeEnd() {}
    virtual void OnFadeEnd() {}
    virtual void OnColorEnd() {}
    virtual void SetBrightness(float) {}
    virtual void OnAddedToScene() {}
    virtual void OnRemovedFromScene() {}
    virtual void OnScreenResized() {}
    virtual void OnSceneLoaded(std::string) {}

    // Geometry.
    void SetX(float x) { SetPos(x, mY); }
    void SetY(float y) { SetPos(mX, y); }
    void Place(int renderLayer, float x, float y, float width, float height);
    void SetRotation(float degrees);
    // Half-size units relative to the centre; rotation then no longer turns about the centre.
    void SetPivot(float x, float y);
    void SetMirror(bool x, bool y);
    // A local point (half-size units) to the scene, and back. The names say "screen" for the scene.
    void LocalToScreen(float localX, float localY, float &sceneX, float &sceneY) const;
    void ScreenToLocal(float sceneX, float sceneY, float &localX, float &localY) const;

    float GetX() const { return mX; }
    float GetY() const { return mY; }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    float GetHalfWidth() const { return mHalfWidth; }
    float GetHalfHeight() const { return mHalfHeight; }
    float GetRotation() const { return mAngle; }
    float GetPivotX() const { return mPivotX; }
    float GetPivotY() const { return mPivotY; }
    bool IsMirrorX() const { return mMirrorX; }
    bool IsMirrorY() const { return mMirrorY; }
    // The depth of depth-sorted layers is y + half height x sort factor y (the bottom edge by default).
    void SetSortFactor(float x, float y) { mSortFactorX = x; mSortFactorY = y; }
    float GetDepth() const { return mY + mHalfHeight * mSortFactorY; }

    // Layers and scene membership.
    // Moves an inserted object at once; before insertion only stores the layer.
    void SetLayer(int renderLayer);
    int GetLayer() const { return mLayer; }
    void AddToScene(int mouseLayer);
    int GetMouseLayer() const { return mMouseLayer; }
    VeskScene *GetScene() const { return mScene; }
    // Order among equal depths in sorted layers: larger first.
    void SetPriority(int priority) { mPriority = priority; }
    int GetPriority() const { return mPriority; }
    unsigned int GetInsertionIndex() const { return mInsertionIndex; }
    bool IsInserted() const { return mInserted; }
    bool IsDead() const { return mDead; }
    bool IsQueued() const { return mQueued; }
    // Expires when the object is deleted; GameObjRef holds it.
    std::weak_ptr<void> GetLifeToken();

    // Colour, visibility and drawing options.
    // Passed on to children that inherit the colour, or only the alpha.
    void SetColor(const Color &color);
    void SetColorRGBA(int r, int g, int b, int a) { SetColor(Color(r, g, b, a)); }
    void SetAlpha(int alpha) { SetColor(Color(mColor.mRed, mColor.mGreen, mColor.mBlue, alpha)); }
    const Color &GetColor() const { return mColor; }
    int GetAlpha() const { return mColor.mAlpha; }
    void SetVisible(bool visible);
    bool IsVisible() const { return mVisible; }
    void SetGlow(bool glow);
    bool IsGlow() const { return mGlow; }
    void SetGlowStrength(unsigned char strength) { mGlowStrength = strength; }
    unsigned char GetGlowStrength() const { return mGlowStrength; }
    void SetAdditive(bool additive) { mAdditive = additive; }
    bool IsAdditive() const { return mAdditive; }
    void SetDrawMode2(bool on) { mDrawMode2 = on; }
    bool IsDrawMode2() const { return mDrawMode2; }
    // Centre and size in scene units; drawing outside is cut.
    void SetClipRect(float centreX, float centreY, float width, float height);
    void ClearClipRect() { mClipOn = false; }
    bool HasClipRect() const { return mClipOn; }
    const FRect &GetClipRect() const { return mClipRect; }  // top-left and size
    bool GetClipMode() const { return mClipMode; }

    // Names.
    void SetName(const std::string &name);
    std::string GetName() const;
    const std::wstring &GetWideName() const { return mName; }
    const std::wstring &GetTypeName() const { return mTypeName; }
    void NotifySceneLoaded(std::string sceneName) { OnSceneLoaded(std::move(sceneName)); }

    // Attachment. The offset is in the parent's half-size units; false for a null parent or a second one.
    bool AttachTo(BaseGameObj *parent, bool inheritRotation, bool inheritMirrorAndVisibility, bool inheritColor,
                  bool removeWithParent, float offsetX, float offsetY);
    void Detach();
    static void PlaceAttached(BaseGameObj *parent, BaseGameObj *child);
    // Children flagged remove-with-parent die with it; the others are only detached.
    void ReleaseChildren();
    BaseGameObj *GetParent() const { return mParent; }
    const std::vector<BaseGameObj *> &GetChildren() const { return mChildren; }
    void SetInheritAlphaOnly(bool on) { mInheritAlphaOnly = on; }
    void SetFollowXOnly(bool on) { mFollowXOnly = on; }
    void SetAttachOffset(float x, float y) { mOffsetX = x; mOffsetY = y; }
    float GetAttachOffsetX() const { return mOffsetX; }
    float GetAttachOffsetY() const { return mOffsetY; }

    // Mouse.
    // A null listener is ignored; otherwise the object becomes mouse-enabled. Not owned.
    void SetMouseListener(ObjMouseListener *listener);
    ObjMouseListener *GetMouseListener() const { return mMouseListener; }
    bool IsMouseEnabled() const { return mMouseEnabled; }
    void SetMouseBlocker(bool blocker);
    bool IsMouseBlocker() const { return mMouseBlocker; }
    bool IsHovered() const { return mHovered; }
    // Clearing it makes the next move over the object send a new enter.
    void SetHovered(bool hovered) { mHovered = hovered; }
    // x, y: window pixels, tested against the screen rectangle of the last drawing; then the exact shape.
    bool HitTest(int x, int y, float sceneX, float sceneY);
    // The exact shape: the alpha mask, else the hit polygon (3 points or more), else the rectangle.
    bool ContainsPoint(float x, float y);
    Polygon &GetHitPolygon() { return mHitPolygon; }
    std::string FormatHitPolygon() const;
    // Column by column (index column x height + row); a byte above 10 hits. Not owned; null for none.
    void SetAlphaMask(const unsigned char *mask, int width, int height);
    const FRect &GetScreenRect() const { return mScreenRect; }
    // On by default: an object whose screen rectangle lies wholly off the window is not drawn. Effects that
    // draw beyond their own rectangle switch it off.
    void SetCullOffScreen(bool cull) { mCullOffScreen = cull; }
    bool IsCullOffScreen() const { return mCullOffScreen; }

    // Tags and flags read by owners.
    void SetTag(int tag) { mTag = tag; }
    int GetTag() const { return mTag; }
    void SetDisabled(bool disabled) { mDisabled = disabled; }
    bool IsDisabled() const { return mDisabled; }
    // A locked button ignores the mouse.
    void SetLocked(bool locked) { mLocked = locked; }
    bool IsLocked() const { return mLocked; }
    // Updates on the real clock, also while the scene is paused.
    void SetUpdateWhilePaused(bool on) { mUpdateWhilePaused = on; }
    bool IsUpdateWhilePaused() const { return mUpdateWhilePaused; }
    // The object kills itself once its clock reaches the time (seconds).
    void SetLifeEnd(float clock) { mLifeEndOn = true; mLifeEnd = clock; }
    void ClearLifeEnd() { mLifeEndOn = false; }
    // Degrees per 10-ms tick while no rotation tween runs.
    void SetSpinSpeed(float degreesPerTick) { mSpinSpeed = degreesPerTick; }
    float GetSpinSpeed() const { return mSpinSpeed; }
    void SetKeyListenerRegistered(bool on) { mKeyListenerRegistered = on; }
    bool IsKeyListenerRegistered() const { return mKeyListenerRegistered; }

    // The clock the object lives on: the layer-4 clock for mouse layer 4, the real clock for mouse layers 1..3
    // and for objects that update while paused, the game clock otherwise.
    float GetTime() const;

    // Tweens. Kinds are InterpolationKind values; a kind above 6 holds the start value, then jumps to the end.
    // Below 0.001 s the alpha is set at once, without OnFadeEnd.
    void FadeTo(unsigned char alpha, float seconds, int kind);
    // Red, green and blue only.
    void ColorTo(const Color &target, float seconds, int kind);
    void MoveTo(int kind, float seconds, float x, float y);
    void ResizeTo(float seconds, int kind, float width, float height);
    void RotateTo(float degrees, float seconds, int kind);
    // Speed in scene units per tick; without restart a running move queues the point as a further waypoint.
    // Returns the seconds the new leg takes.
    float MoveWithSpeed(float speed, bool restart, float x, float y);
    void StartAlphaPulse(unsigned char fromAlpha, unsigned char toAlpha, float frequency, float acceleration);
    void StopAlphaPulse() { mPulse.mOn = false; }
    void FadeToDelayed(float delay, unsigned char alpha, float seconds, int kind);
    // A fade already running goes on.
    void CancelDelayedFades() { mDelayedFades.clear(); }
    bool IsFading() const { return mFade.mOn; }
    bool IsColorTweening() const { return mColorTween.mOn; }
    bool IsMoving() const { return mMove.mOn || mSpeedMove.mOn; }
    bool IsResizing() const { return mSize.mOn; }
    bool IsRotating() const { return mRotation.mOn; }
    // Multiplies the speed of speed moves; 1 by default.
    void SetSpeedMultiplier(float multiplier) { mSpeedMove.mMultiplier = multiplier; }
    // A finished speed move is put exactly on its target; on by default.
    void SetStopAtTarget(bool on) { mStopAtTarget = on; }
    // The direction of the last speed move as a numeric-keypad digit (6 right, 2 down, 7 up-left), 0 before any.
    int GetDirectionCode() const { return mDirectionCode; }
    float GetHeading() const { return mHeading; }  // degrees, 0 right, 90 down

    // Timers on the object's clock.
    void SetTimer(float delay, int id);
    void SetTimer(float delay, const std::string &name);
    // Removes the first timer with the id at the next update; false when there is none.
    bool KillTimer(int id);
    // None of the pending timers fires any more.
    void KillAllTimers();
    bool HasTimer(int id) const;

protected:
    friend class VeskScene;

    struct ColorTween {
        bool mOn = false;
        Color mStart, mTarget;
        float mElapsed = 0, mDuration = 0;
        int mKind = 0;
    };
    struct FadeTween {
        bool mOn = false;
        unsigned char mStart = 0, mTarget = 0;
        float mElapsed = 0, mDuration = 0;
        int mKind = 0;
    };
    struct AlphaPulse {
        bool mOn = false;
        unsigned char mFrom = 0, mTo = 0;
        float mFrequency = 0;  // cycles per second
        float mAcceleration = 0;
        float mStartTime = 0;
    };
    struct MoveTween {
        bool mOn = false;
        float mStartX = 0, mStartY = 0, mTargetX = 0, mTargetY = 0;
        float mElapsed = 0, mDuration = 0;
        int mKindX = 0, mKindY = 0;
    };
    struct SpeedMove {
        bool mOn = false;
        std::vector<std::pair<float, float>> mWaypoints;
        std::vector<float> mSpeeds;
        float mTargetX = 0, mTargetY = 0;
        float mSpeed = 0;
        float mVelocityX = 0, mVelocityY = 0;  // scene units per tick
        float mMultiplier = 1;
        bool mInStep = false;  // the move's own SetPos, which must not cancel it
    };
    struct SizeTween {
        bool mOn = false;
        float mStartWidth = 0, mStartHeight = 0, mTargetWidth = 0, mTargetHeight = 0;
        float mElapsed = 0, mDuration = 0;
        int mKind = 0;
    };
    struct RotationTween {
        bool mOn = false;
        float mStart = 0, mTarget = 0;  // degrees
        float mElapsed = 0, mDuration = 0;
        int mKind = 0;
    };
    struct DelayedFade {
        float mDueTime = 0;  // object clock
        unsigned char mAlpha = 0;
        float mDuration = 0;
        int mKind = 0;
    };

    void RunTimers(float clock);
    void StartDelayedFades(float clock);
    void ApplyAlphaPulse(float clock);
    void StepColor(float ticks);
    void StepFade(float ticks);
    void StepSpeedMove(float ticks);
    void StepSize(float ticks);
    void StepMove(float ticks);
    void StepRotation(float ticks);
    // Heads for the speed move's current target from the current position.
    void AimSpeedMove();
    void PlaceChildren();
    // The scene's view scale when drawing; the four corners of the unit square give the box of a turned object.
    void ComputeScreenRect();

    VeskScene *mScene;
    int mDirectionCode = 0;
    unsigned int mInsertionIndex = 0;
    bool mClipMode = true;  // handed to the drawing context with the clip rectangle
    std::wstring mTypeName = L"BGO";
    std::wstring mName;
    float mX = 0, mY = 0;
    float mWidth = 50, mHeight = 50;
    float mHalfWidth = 25, mHalfHeight = 25;
    int mLayer = 0;
    int mPriority = 10000;
    Color mColor{255, 255, 255, 255};
    bool mVisible = true;
    float mAngle = 0;  // degrees
    float mSin = 0, mCos = 1;
    float mPivotX = 0, mPivotY = 0;
    bool mUseCentre = true;
    bool mMouseEnabled = false;
    Transform mTransform;  // rebuilt at each draw
    // Window pixels, computed at each draw.
    float mScreenX = 0, mScreenY = 0;
    float mScreenWidth = 0, mScreenHeight = 0;
    float mScreenHalfWidth = 0, mScreenHalfHeight = 0;
    FRect mScreenRect;
    Polygon mHitPolygon;
    const unsigned char *mAlphaMask = nullptr;
    int mAlphaMaskWidth = 0, mAlphaMaskHeight = 0;
    bool mInserted = false;
    bool mHovered = false;
    bool mMirrorX = false, mMirrorY = false;
    float mSortFactorX = 1, mSortFactorY = 1;
    bool mStopAtTarget = true;
    float mOffsetX = 0, mOffsetY = 0;  // attachment, in the parent's half-size units
    BaseGameObj *mParent = nullptr;
    std::vector<BaseGameObj *> mChildren;  // not owned, in order of attachment
    bool mInheritRotation = false;
    bool mInheritMirrorAndVisibility = false;
    bool mInheritColor = false;
    bool mInheritAlphaOnly = false;
    bool mFollowXOnly = false;
    bool mLocked = false;
    bool mRemoveWithParent = false;
    int mMouseLayer = 0;
    int mMouseLayerAtRemoval = -1;
    float mTweenStep = 0.01f;  // seconds per tick
    bool mGlow = false;
    unsigned char mGlowStrength = 96;
    bool mMouseBlocker = false;
    bool mAdditive = false;
    bool mDrawMode2 = false;
    SpeedMove mSpeedMove;
    BaseGameObj *mAnchor = nullptr;  // set by VeskScene::AddToRenderBefore
    FRect mClipRect;                 // scene units, top-left and size
    bool mClipOn = false;
    bool mKeyListenerRegistered = false;
    ColorTween mColorTween;
    FadeTween mFade;
    AlphaPulse mPulse;
    MoveTween mMove;
    SizeTween mSize;
    RotationTween mRotation;
    std::vector<DelayedFade> mDelayedFades;  // ascending by due time
    ObjMouseListener *mMouseListener = nullptr;
    float mSpinSpeed = 0;
    bool mLifeEndOn = false;
    float mLifeEnd = 0;
    bool mUpdateWhilePaused = false;
    std::vector<TimerEntry> mTimers;  // ascending by due time; equal times in order of setting
    std::vector<int> mKilledTimerIds;
    bool mQueued = false;
    bool mPendingAdd = false;
    bool mPendingRemoval = false;
    bool mDead = false;
    float mHeading = 0;
    int mTag = -1;
    bool mDisabled = false;
    bool mCullOffScreen = true;
    std::shared_ptr<void> mLifeToken;  // made on first use
};

// Reads "x,y,x,y,..." into points; an odd count drops the last number and shows a box.
void ParseHitPolygon(BaseGameObj::Polygon &out, const std::string &text);

}  // namespace Vesk
