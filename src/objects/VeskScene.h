// The base of every scene: a full-window widget that owns its game objects and gives them 32 render layers drawn
// from 31 down to 0, four mouse layers on top, three clocks advancing 0.01 s a tick, one-shot scene timers,
// deferred insertion, removal and deletion, a view from scene units (design size 1024 x 768) to window pixels,
// a custom cursor and the routing of mouse and key events to the objects.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Widget.h"
#include "media/SharedItemRef.h"
#include "objects/TimerEntry.h"

namespace Vesk {

class AnimSprite;
class BaseGameObj;
class EngineAppBase;
class EngineFont;
class Sprite;

class VeskScene : public Widget {
public:
    static constexpr int kRenderLayers = 32;
    static constexpr int kMouseLayers = 5;  // 0 the ordinary objects, 1..4 the lists on top
    // Layer sort modes.
    static constexpr int kSortNone = 0;
    static constexpr int kSortDepth = 1;
    static constexpr int kSortPriority = 5;

    explicit VeskScene(EngineAppBase *app);
    // Deletes what is left in the base objects list; the mouse-layer objects go on the close path.
    ~VeskScene() override;

    virtual void SetCursor(const std::wstring &id, float offsetX, float offsetY, float width, float height);
    virtual void OnSceneAdded() {}
    virtual void UpdateScene(double) {}
    // Also while paused; not while closing.
    virtual void UpdateSceneRealTime(double) {}
    // Once per second of game clock.
    virtual void UpdateSceneEachSecond(double) {}
    // Queues a killed object for deletion.
    virtual void RemoveObject(BaseGameObj *obj);
    virtual void OnObjectLayerChanged(BaseGameObj *, int) {}
    // x, y in window pixels; kind a MouseEventKind; value the clicks of a press or release, the wheel's delta.
    virtual void CollectMouseTargets(int x, int y, int button, int value, int kind);
    virtual void CollectMouseTargetsInLayer(int x, int y, int button, int value, int kind);
    virtual void DispatchMouseToObjects(int x, int y, float sceneX, float sceneY, int button, int value, int kind);
    // Ends the hover of the current input set.
    virtual void ClearMouseOver(bool layerOnly);
    // The object is about to be deleted.
    virtual void OnObjectDeleted(BaseGameObj *) {}
    // After OnTimer.
    virtual void OnNamedTimer(int, const std::string &) {}
    virtual void OnTimer(int) {}
    virtual void OnViewTweenEnd() {}
    virtual void OnPauseChanged(bool) {}

    void Update() override;
    // Ticks in 10-ms units.
    void UpdateFrame(float ticks) override;
    void Draw(Graphics &g) override;
    void OnFirstAdd() override;
    void AddedToManager(WidgetManager *manager) override;
    void ScreenResized(int width, int height) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void AppGotFocus() override;
    void AppLostFocus() override;
    void KeyChar(wchar_t c) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clicks) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseWheel(int delta) override;

    // Objects. Insertion, removal and deletion are queued and applied by FlushPendingObjects.
    // False only for a null object; a mouse layer outside 0..4 shows a box and becomes 0.
    bool AddToRender(BaseGameObj *obj, int mouseLayer);
    // Takes the anchor's mouse and render layers and is drawn just under it.
    bool AddToRenderBefore(BaseGameObj *obj, BaseGameObj *anchor);
    Sprite *AddSprite(const std::wstring &imageId, int cell, float x, float y, float width, float height,
                      int renderLayer);
    AnimSprite *CreateSprite(const std::string &imageId, int cell, float x, float y, float width, float height,
                             int renderLayer);
    // Takes the object out without deleting it; its owner is then responsible for it.
    bool QueueRemoveFromRender(BaseGameObj *obj);
    // Last of its list and of its equals in sorted layers; the drawing order of an unsorted layer is kept.
    bool MoveObjectToTop(BaseGameObj *obj);
    // Moves an inserted object of mouse layer 0 to the end of another render layer's vector.
    bool SetObjectLayer(BaseGameObj *obj, int renderLayer);
    void FlushPendingObjects();
    bool QueueEnableObjectMouse(BaseGameObj *obj);
    bool QueueDisableObjectMouse(BaseGameObj *obj);
    // Per render layer: kSortNone (the vector's order), kSortDepth, kSortPriority.
    void SetLayerSortMode(int renderLayer, int mode);
    int GetLayerSortMode(int renderLayer) const;
    void SetLayer4SortMode(int mode) { mLayer4SortMode = mode; }

    // Clocks and timers. Scene timers run on the real clock, so they fire while paused; at most one a tick.
    void SetTimer(int id, float delay);
    // The first timer with the id is removed at the next update; false when there is none.
    bool KillTimer(int id);
    bool HasTimer(int id) const;
    double GetGameClock() const { return mGameClock; }
    double GetRealClock() const { return mRealClock; }
    double GetLayer4Clock() const { return mLayer4Clock; }
    void GetMousePos(float &x, float &y) const;

    // Pause, set only by SetSceneActive.
    bool IsPaused() const { return mPaused; }
    bool IsLayer4Paused() const { return mLayer4Paused; }
    // Set when the scene joins the widget manager (a loaded scene before its Init); mouse layers wait for it.
    bool IsActive() const { return mActive; }
    // From then on input and frames are ignored; the next update empties the scene and hands it to the game.
    void SetClosing() { mClosing = true; }
    bool IsClosing() const { return mClosing; }

    // Mouse layers.
    void SetMouseLayer(int layer);
    // The change happens once the real clock has advanced by the delay; a new call replaces a pending one.
    void SetMouseLayerDelayed(int layer, float delay);
    int GetMouseLayer() const { return mMouseLayer; }
    bool IsAbove(BaseGameObj *a, BaseGameObj *b);
    // The objects a press at a point of the scene would reach through the current input set, the first served
    // first; nothing sent.
    std::vector<BaseGameObj *> ObjectsUnder(float sceneX, float sceneY, bool layerView);

    // Keys reach the listeners in the order they registered.
    void AddKeyListener(BaseGameObj *obj);
    void RemoveKeyListener(BaseGameObj *obj);
    void AddAppFocusListener(BaseGameObj *obj);
    void RemoveAppFocusListener(BaseGameObj *obj);

    // View: the part of the scene shown, in scene units, around its centre; separately for the mouse layers.
    void SetViewSize(float width, float height);
    void SetLayerViewSize(float width, float height);
    void SetViewCenter(float x, float y) { mViewCenterX = x; mViewCenterY = y; }
    void SetLayerViewCenter(float x, float y) { mLayerViewCenterX = x; mLayerViewCenterY = y; }
    void SceneToScreen(float x, float y, bool layerView, float &screenX, float &screenY) const;
    void ScreenToScene(bool layerView, float x, float y, float &sceneX, float &sceneY) const;
    float GetViewCenterX() const { return mViewCenterX; }
    float GetViewCenterY() const { return mViewCenterY; }
    float GetViewWidth() const { return mViewWidth; }
    float GetViewHeight() const { return mViewHeight; }
    float GetViewScaleX(bool layerView) const { return layerView ? mLayerViewScaleX : mViewScaleX; }
    float GetViewScaleY(bool layerView) const { return layerView ? mLayerViewScaleY : mViewScaleY; }

    // Cursor: an id beginning with "IMAGE_" is a still image, any other an animation.
    void SetCursorByName(const std::wstring &id, float offsetX, float offsetY, float width = 64,
                         float height = 64);
    void SetCustomCursorShown(bool shown) { mCustomCursorShown = shown; }
    void SetCursorFrozen(bool frozen) { mCursorFrozen = frozen; }
    AnimSprite *GetCursorSprite() const { return mCursorSprite.get(); }

    // While set, objects of mouse layer 0 are not drawn.
    void SetBaseObjectsHidden(bool hidden) { mHideBaseObjects = hidden; }
    bool AreBaseObjectsHidden() const { return mHideBaseObjects; }

    EngineFont *GetDefaultFont() const;
    EngineAppBase *GetApp() const { return mApp; }
    const std::vector<BaseGameObj *> &GetBaseObjects() const { return mBaseObjects; }
    const std::vector<BaseGameObj *> &GetRenderLayer(int renderLayer) const { return mRenderLayers[renderLayer]; }
    // Mouse layers 1..4.
    const std::vector<BaseGameObj *> &GetMouseLayerList(int mouseLayer) const {
        return mMouseLayerLists[mouseLayer - 1];
    }
    const std::vector<BaseGameObj *> &GetMouseEventSceneList() const { return mMouseEventSceneList; }

    // Render orders of the sorted layers.
    static bool CompareRenderOrder(const BaseGameObj *a, const BaseGameObj *b);
    static bool CompareRenderPriority(const BaseGameObj *a, const BaseGameObj *b);
    // Equal depths move a down by 0.0005 scene units so that the next sort tells them apart.
    static bool DepthLess(BaseGameObj *a, BaseGameObj *b);

protected:
    // The game's modal-window code (game/guidance) is the only one that pauses a scene.
    friend void SetSceneActive(VeskScene *scene, bool active);

    using ObjectList = std::vector<BaseGameObj *>;

    void DrawObject(BaseGameObj *obj, Graphics &g);
    void AddToRenderNow(BaseGameObj *obj);
    void RemoveFromRenderNow(BaseGameObj *obj);
    // Kills the objects, deletes them and hands the scene to the game.
    void Close();
    void FireTimer();
    void RouteMouse(int x, int y, int button, int value, int kind);
    void ComputeScales();
    void NotifyScreenResized();
    ObjectList *ListOfMouseLayer(int mouseLayer);
    // Drops the hit objects that the topmost blocker among them hides; `left`, when given, gets those hovered.
    void DropBlocked(ObjectList &hit, ObjectList &blockers, ObjectList *left);
    // Calls f on each live object of a snapshot of the list, so that f may reorder the list.
    template <typename F>
    void ForEachLive(const ObjectList &list, F f);

    SharedItemRef<EngineFont> mDefaultFont;
    ObjectList mKeyListeners;
    unsigned int mInsertionCounter = 0;
    double mGameClock = 0;   // seconds
    double mRealClock = 0;   // seconds, also while paused
    bool mPaused = false;
    bool mLayer4Paused = false;
    double mLayer4Clock = 0;  // seconds
    bool mMoveToggle = false;
    ObjectList mAppFocusListeners;
    ObjectList mBaseObjects;  // mouse layer 0, in insertion order
    ObjectList mRenderLayers[kRenderLayers];
    ObjectList mMouseEventSceneList;
    ObjectList mEntered, mLeft, mHit, mHitBlockers;  // scratch lists of one mouse event
    ObjectList mPendingDeletes;
    ObjectList mPendingRemovals;
    ObjectList mPendingAdds;
    ObjectList mPendingMouseDisables, mPendingMouseEnables;
    int mLayerSortModes[kRenderLayers] = {};
    int mLayer4SortMode = kSortNone;
    bool mMouseInside = false;
    int mMouseLayer = 0;
    ObjectList mMouseLayerLists[kMouseLayers - 1];
    bool mHideBaseObjects = false;
    bool mDelayedMouseLayerPending = false;
    float mDelayedMouseLayerTime = 0;  // real clock
    int mDelayedMouseLayer = 0;
    bool mClosing = false;
    bool mClosed = false;  // the close path has run
    bool mCustomCursorShown = false;
    bool mCursorFrozen = false;
    std::vector<int> mKilledTimerIds;
    std::vector<TimerEntry> mTimers;  // ascending by due time; equal times in order of setting
    std::unique_ptr<AnimSprite> mCursorSprite;
    std::wstring mCursorId;
    float mCursorOffsetX = 28, mCursorOffsetY = 29;  // pixels from the mouse to the picture's centre
    float mCursorMouseX = 0, mCursorMouseY = 0;
    float mCursorWidth = 64, mCursorHeight = 64;
    bool mCaught = false;
    EngineAppBase *mApp;
    float mViewWidth = 1024, mViewHeight = 768;
    float mLayerViewWidth = 1024, mLayerViewHeight = 768;
    float mLayerViewHalfWidth = 512, mLayerViewHalfHeight = 384;
    float mViewHalfWidth = 512, mViewHalfHeight = 384;
    float mViewScaleX = 1, mViewScaleY = 1;
    float mLayerViewScaleX = 1, mLayerViewScaleY = 1;
    float mLastSceneMouseX = 0, mLastSceneMouseY = 0;
    int mLastMouseX = 0, mLastMouseY = 0;
    float mViewCenterX = 512, mViewCenterY = 384;
    float mLayerViewCenterX = 512, mLayerViewCenterY = 384;
    float mNextEachSecondTime = 2.0f;  // game clock
    float mHoverResendTime = 0;        // real clock
    bool mActive = false;

private:
    // Files the objects of the current input set under the window point as an event there is routed: in the base
    // layer the HUD first, the scene's own objects only where the HUD takes nothing; above it, that layer's objects.
    // Those hit go to `hit` (the blockers among them to `blockers` too); with `left`, the hovered ones the point is
    // off go there. The point comes back in the coordinates of the list looked at last; true when the HUD took it.
    bool SortMouseTargets(int x, int y, ObjectList &hit, ObjectList &blockers, ObjectList *left, float &sceneX,
                          float &sceneY);

    std::deque<ObjectList> mWalkSnapshots;  // one per nesting depth of ForEachLive, reused; never moved
    int mWalkDepth = 0;
};

}  // namespace Vesk
