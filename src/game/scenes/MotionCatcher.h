// The invisible hot-spot of a scene or close-up that turns a mouse action into a scene event: a click, a straight
// drag, a back-and-forth drag or one of two rotations. While hovered it shows the cursor of what it does and, for
// drags, an arrow of the movement to make; it scores the drag sample by sample and reports the result to its
// listener, or to its own OnCaught when it has none. Hidden spots sparkle or glint; exits keep their edge of the
// hint system's scene graph in step with their enabled state.
#pragma once

#include <string>
#include <vector>

#include "objects/BaseGameObj.h"
#include "objects/LeftClickListener.h"

namespace Vesk {

class AnimSprite;
class EmitterParticleEffect;
class MotionCatcherEventListener;

enum class GestureKind { Linear = 0, Click = 1, BackAndForth = 2, Rotation = 3, LongRotation = 4 };

// The cursor shown over a catcher; any other value shows "ANIM_CURSOR_WALK".
enum CatcherCursorKind {
    kCursorZoom = 0,
    kCursorWalk = 1,  // with the walk direction
    kCursorArrowWork = 2,
    kCursorWork = 3,
    kCursorTake = 4,
    kCursorBack = 5,
    kCursorTalk = 6,
    kCursorArrow = 7,
};

class MotionCatcher : public BaseGameObj, public LeftClickListener {
public:
    // Object tags: the catcher's own, and the full-screen catcher that lives during a drag.
    static constexpr int kCatcherTag = 0;
    static constexpr int kDragCatcherTag = 1;
    // Timers: the mouse back on after a result; the end of a back-and-forth turn; Enable.
    static constexpr int kCoolDownTimer = 0;
    static constexpr int kTurnTimer = 111;
    static constexpr int kEnableTimer = 112;

    // glintGroup: the owner (empty for the scene, the close-up's id for a close-up's catcher); listener may be null.
    MotionCatcher(VeskScene *scene, std::wstring glintGroup, MotionCatcherEventListener *listener,
                  const std::string &id, GestureKind kind, float direction, bool withHighlight);

    // Samples in a gesture.
    static int SampleCount(GestureKind kind);
    // The angle of a unit vector, 0 up to 360 degrees; y grows down the screen, so 90 points down.
    static float AngleDegrees(float x, float y);

    void UpdateFrame(float ticks) override;
    void Kill() override;
    void Draw(Graphics &) override {}
    void OnTimer(int id) override;
    // The sparkle or the glint registration, and the arrow of a drag gesture.
    void OnAddedToScene() override;

    // Without a listener: the progress and the result of a gesture.
    virtual void OnGestureProgress(float) {}
    virtual void OnCaught(bool) {}
    // Sets the cursor's hot spot.
    virtual std::string GetCursorName();

    void MouseDrag(BaseGameObj *sender, float x, float y) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;
    void LeftDown(BaseGameObj *sender, float x, float y) override;
    void LeftUp(BaseGameObj *sender, float x, float y) override;

    // Opens the hint-graph edge, the mouse on, the sparkle or glint back.
    void Enable();
    // Closes the edge, the sparkle and glint off, the arrow faded; with disableMouse the mouse off too.
    void Disable(bool disableMouse);
    // The scene sets cursors itself from now on.
    void DisableHoverCursor() { mHoverCursor = false; }
    // Null: the catcher reports to its own OnCaught.
    void SetListener(MotionCatcherEventListener *listener) { mListener = listener; }

    const std::string &GetId() const { return mId; }
    const std::wstring &GetKindTag() const { return mKindTag; }
    const std::wstring &GetGlintGroup() const { return mGlintGroup; }
    GestureKind GetGestureKind() const { return mKind; }
    float GetDirection() const { return mDirection; }
    void SetCursorKind(int kind) { mCursorKind = kind; }
    int GetCursorKind() const { return mCursorKind; }
    void SetWalkDirection(int direction) { mWalkDirection = direction; }
    int GetWalkDirection() const { return mWalkDirection; }
    float GetCursorHotX() const { return mCursorHotX; }
    float GetCursorHotY() const { return mCursorHotY; }
    void SetInCloseUp(bool inCloseUp) { mInCloseUp = inCloseUp; }
    bool IsInCloseUp() const { return mInCloseUp; }
    void SetSparkle(bool sparkle) { mSparkle = sparkle; }
    void SetIndoor(bool indoor) { mIndoor = indoor; }
    // Half-size units of the catcher.
    void SetGlintOffset(float x, float y) { mGlintX = x; mGlintY = y; }
    void SetForcedBlockMouse(bool forced) { mForcedBlockMouse = forced; }
    bool IsForcedBlockMouse() const { return mForcedBlockMouse; }
    // The scene-graph edge that enabling opens and disabling closes.
    void SetHintEdge(const std::wstring &from, const std::wstring &to) { mEdgeFrom = from; mEdgeTo = to; }
    const std::wstring &GetEdgeFrom() const { return mEdgeFrom; }
    const std::wstring &GetEdgeTo() const { return mEdgeTo; }
    AnimSprite *GetArrow() const { return mArrow; }
    EmitterParticleEffect *GetSparkleEffect() const { return mSparkleEffect; }
    // Null unless a drag gesture runs.
    BaseGameObj *GetDragCatcher() const { return mDragCatcher; }
    int GetSampleCounter() const { return mCounter; }

protected:
    // The result to the listener (or OnCaught), the arrow tinted by it.
    void FinishGesture(bool success);
    // A result ends the gesture; the catcher is deaf until its cool-down timer.
    void EndGesture(bool success, float coolDown);
    // True results among the samples from `first` up to (not including) `end`.
    int CountRight(int first, int end) const;
    void HideArrow();
    void RestoreArrowCursor();
    void ShowCursor();
    void KillDragCatcher();
    void RegisterGlint();
    void UnregisterGlint();
    void TellHover(bool over);
    void TellClick(bool success);
    void TellProgress(float fraction);
    bool IsDrag() const { return mKind != GestureKind::Click; }

    std::wstring mGlintGroup;
    std::string mId;
    MotionCatcherEventListener *mListener;  // not owned
    GestureKind mKind;
    int mSampleCount;
    float mDirection;  // degrees
    bool mWithHighlight;
    std::wstring mKindTag = L"MC_MC";
    int mCursorKind = kCursorArrowWork;
    int mWalkDirection = 2;
    float mCursorHotX = 28, mCursorHotY = 29;
    bool mHoverCursor = true;
    bool mInCloseUp = false;
    bool mSparkle = false;
    bool mIndoor = false;
    bool mForcedBlockMouse = false;
    float mGlintX = 0, mGlintY = 0;
    std::wstring mEdgeFrom, mEdgeTo;
    EmitterParticleEffect *mSparkleEffect = nullptr;  // attached, dies with the catcher
    bool mSparkleOption = false;                      // the last value of the game mode's option
    AnimSprite *mArrow = nullptr;                     // attached, dies with the catcher
    std::wstring mArrowAnimation;
    unsigned char mArrowAlpha = 255;
    std::wstring mArrowCursor = L"ANIM_CURSOR_ARROW";
    // The gesture.
    BaseGameObj *mDragCatcher = nullptr;  // owned by the scene
    int mCounter = 0;
    std::vector<bool> mResults;
    std::vector<float> mSamples;  // degrees; -1 before sampling
    float mRefX = 0, mRefY = 0;
    float mLastX = 0, mLastY = 0;
    float mSmoothX = 0, mSmoothY = 0;  // unit vector
    bool mTurning = false;
    bool mReversed = false;
};

}  // namespace Vesk
