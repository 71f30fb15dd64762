/*
 * Keeps game objects in render layers and mouse-layer lists. Insertions, removals, deletions and
 * mouse enables or disables are queued, and FlushPendingObjects applies them once the update's
 * walks are over. Each Update advances a real clock and a game clock by a fixed tick, updates
 * objects, and fires due timers. Mouse events pass through RouteMouse: hit objects are collected,
 * those beneath the topmost blocker are dropped, and the rest get the event, then leave and enter
 * calls. Draw sorts and draws the render layers, then mouse layer 4, then the active mouse layers
 * and the cursor; Close kills every object and tells the scene services.
 */
#include "objects/VeskScene.h"

#include <algorithm>

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "kit/KitWindow.h"
#include "media/EngineFont.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ErrorBox.h"
#include "objects/FloatCompare.h"
#include "objects/MouseEventKind.h"
#include "objects/ObjMouseListener.h"
#include "objects/SceneServices.h"

namespace Vesk {

namespace {

// Every Update adds this to each running clock, so 100 updates make one second of scene time.
constexpr double kTick = 0.01;          // seconds of every clock per update
constexpr float kHoverResend = 0.15f;   // seconds a resting mouse waits before its move is sent again
constexpr int kReservedPerLayer = 1000;  // so that insertion does not reallocate during play

// Linear search; the lists are plain vectors.
bool Holds(const std::vector<BaseGameObj *> &list, const BaseGameObj *obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

// Removes only the first occurrence; false when the object is absent.
bool Erase(std::vector<BaseGameObj *> &list, const BaseGameObj *obj) {
    auto at = std::find(list.begin(), list.end(), obj);
    if (at == list.end())
        return false;
    list.erase(at);
    return true;
}

// Before the anchor when it is there, else at the end.
void InsertBefore(std::vector<BaseGameObj *> &list, BaseGameObj *obj, const BaseGameObj *anchor) {
    // A null anchor, or one not in this list, appends at the end.
    auto at = anchor ? std::find(list.begin(), list.end(), anchor) : list.end();
    list.insert(at, obj);
}

// Stable, allocation-free and safe with any comparison; the lists are nearly sorted from frame to frame.
template <typename Less>
void InsertionSort(std::vector<BaseGameObj *> &list, Less less) {
    for (size_t i = 1; i < list.size(); ++i) {
        BaseGameObj *obj = list[i];
        size_t j = i;
        // The strict comparison never moves an element past an equal one, which keeps the sort
        // stable.
        while (j > 0 && less(obj, list[j - 1])) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = obj;
    }
}

// Takes what a pending list holds, so that hooks may queue more for the next flush; keeps its capacity.
template <typename Step>
void Drain(std::vector<BaseGameObj *> &pending, bool lastFirst, Step step) {
    // After the swap, pending is empty while the steps run. If no step queued anything, the swap
    // back returns the original buffer to pending; otherwise pending keeps the new entries for the
    // next flush.
    std::vector<BaseGameObj *> batch;
    batch.swap(pending);
    // With lastFirst, the most recently queued object is handled first.
    if (lastFirst)
        std::reverse(batch.begin(), batch.end());
    for (BaseGameObj *obj : batch)
        step(obj);
    batch.clear();
    if (pending.empty())
        pending.swap(batch);
}

}  // namespace

// Walks a copy of the list and skips objects marked dead, so f may add to or remove from the
// original list. Each nesting depth has its own snapshot vector, so a walk started from inside f
// does not overwrite the outer copy. Snapshot vectors are created on demand and kept for reuse.
template <typename F>
void VeskScene::ForEachLive(const ObjectList &list, F f) {
    if (mWalkDepth >= int(mWalkSnapshots.size()))
        mWalkSnapshots.emplace_back();
    ObjectList &snapshot = mWalkSnapshots[size_t(mWalkDepth)];
    ++mWalkDepth;
    snapshot.assign(list.begin(), list.end());
    for (BaseGameObj *obj : snapshot)
        if (!obj->mDead)
            f(obj);
    --mWalkDepth;
}

// Without FONT_DEFAULT, or when the font has no text face, the scene shows an error and asks the
// app to quit, but construction still completes.
VeskScene::VeskScene(EngineAppBase *app) : mApp(app) {
    for (ObjectList &layer : mRenderLayers)
        layer.reserve(kReservedPerLayer);
    ResourceManager *resources = app ? app->GetResourceManager() : nullptr;
    if (resources)
        mDefaultFont = resources->GetFont(L"FONT_DEFAULT");
    if (!mDefaultFont.Get() || !mDefaultFont.Get()->GetTextFace()) {
        ShowSceneMessage(L"Error", L"<FONT_DEFAULT> not loaded");
        if (app)
            app->Quit();
    }
    int width = 0, height = 0;
    if (app) {
        KitWindow *window = app->GetWindow();
        // The window's size is preferred; the app's size is used only when there is no window.
        width = window ? window->getWidth() : app->GetWidth();
        height = window ? window->getHeight() : app->GetHeight();
    }
    // Because this runs in the constructor, the call resolves to VeskScene::Resize; an override in
    // a derived class does not run here.
    Resize(0, 0, width, height);
    ComputeScales();
}

VeskScene::~VeskScene() {
    // Every object the scene still holds is its own: inserted ones, those waiting for insertion or deletion,
    // and those of the mouse-layer lists when the scene never closed. Objects taken out by
    // QueueRemoveFromRender belong to their owners.
    std::vector<BaseGameObj *> owned(mBaseObjects.begin(), mBaseObjects.end());
    for (const ObjectList &list : mMouseLayerLists)
        owned.insert(owned.end(), list.begin(), list.end());
    owned.insert(owned.end(), mPendingAdds.begin(), mPendingAdds.end());
    owned.insert(owned.end(), mPendingDeletes.begin(), mPendingDeletes.end());
    // Sorting and then removing duplicates means an object found in several lists is deleted only
    // once.
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    for (BaseGameObj *obj : owned)
        if (obj->mQueued || obj->mDead)
            delete obj;
}

// The values are stored even when no cursor sprite exists yet. The first Update creates the sprite
// and reapplies the stored id through SetCursorByName, with offsets 28 and 29.
void VeskScene::SetCursor(const std::wstring &id, float offsetX, float offsetY, float width, float height) {
    mCursorId = id;
    mCursorOffsetX = offsetX;
    mCursorOffsetY = offsetY;
    mCursorWidth = width;
    mCursorHeight = height;
    if (!mCursorSprite)
        return;
    // Ids that start with "IMAGE_" are treated as still images; any other id is passed on as an
    // animation.
    if (id.rfind(L"IMAGE_", 0) == 0)
        mCursorSprite->SetImage(id);
    else
        mCursorSprite->SetAnimation(id, true);
}

// Key input stops at once, but the object stays in its lists until the next flush deletes it. The
// recorded mouse layer tells RemoveFromRenderNow which list to search.
void VeskScene::RemoveObject(BaseGameObj *obj) {
    obj->mMouseLayerAtRemoval = obj->mMouseLayer;
    RemoveKeyListener(obj);
    obj->OnRemovedFromScene();
    mPendingDeletes.push_back(obj);
}

void VeskScene::CollectMouseTargets(int x, int y, int button, int value, int kind) {
    // Leave events are gathered only for moves and drags; a click or a wheel turn never makes
    // anything lose its hover.
    const bool leaveCheck = kind == kMouseEventMove || kind == kMouseEventDrag;
    float sceneX = 0, sceneY = 0;
    // mCaught is true only when a mouse layer 4 object was hit or left. In that case the scene
    // list is never sorted.
    mCaught = SortMouseTargets(x, y, mHit, mHitBlockers, leaveCheck ? &mLeft : nullptr, sceneX, sceneY);
    if (mCaught) {
        // The HUD takes the event: the scene's own objects lose their hover.
        ForEachLive(mMouseEventSceneList, [](BaseGameObj *obj) {
            if (!obj->mHovered)
                return;
            obj->mHovered = false;
            if (obj->mMouseListener)
                obj->mMouseListener->MouseLeave(obj);
        });
    }
    DispatchMouseToObjects(x, y, sceneX, sceneY, button, value, kind);
}

void VeskScene::CollectMouseTargetsInLayer(int x, int y, int button, int value, int kind) {
    const bool leaveCheck = kind == kMouseEventMove || kind == kMouseEventDrag;
    float sceneX = 0, sceneY = 0;
    // In a mouse layer the result is ignored, because no scene objects compete with the layer.
    SortMouseTargets(x, y, mHit, mHitBlockers, leaveCheck ? &mLeft : nullptr, sceneX, sceneY);
    DispatchMouseToObjects(x, y, sceneX, sceneY, button, value, kind);
}

bool VeskScene::SortMouseTargets(int x, int y, ObjectList &hit, ObjectList &blockers, ObjectList *left, float &sceneX,
                                 float &sceneY) {
    // Files each object of the list as hit (and blocking) or as left by the pointer; true when any is either. The
    // scene's own list holds only objects that take the mouse.
    const auto sort = [&](const ObjectList &list, bool layerView) {
        // The coordinates are converted with the view of the list being sorted, so the output
        // holds scene coordinates of whichever list was sorted last.
        ScreenToScene(layerView, float(x), float(y), sceneX, sceneY);
        bool any = false;
        for (BaseGameObj *obj : list) {
            if (layerView && (!obj->mMouseEnabled || !obj->mMouseListener))
                continue;
            if (obj->HitTest(x, y, sceneX, sceneY)) {
                hit.push_back(obj);
                if (obj->mMouseBlocker)
                    blockers.push_back(obj);
                any = true;
            } else if (left && obj->mHovered) {
                left->push_back(obj);
                any = true;
            }
        }
        return any;
    };
    // While a mouse layer is active, only that layer's list is considered. With layer 0, the layer
    // 4 list is sorted first and takes the event whenever anything in it was hit or left.
    if (mMouseLayer != 0) {
        sort(mMouseLayerLists[mMouseLayer - 1], true);
        return false;
    }
    if (!mMouseLayerLists[3].empty() && sort(mMouseLayerLists[3], true))
        return true;
    sort(mMouseEventSceneList, false);
    return false;
}

// Finds the topmost blocker and removes every hit object beneath it. Removed objects that were
// hovered go to the left list, so they get MouseLeave. Objects above the blocker, and the blocker
// itself, stay.
void VeskScene::DropBlocked(ObjectList &hit, ObjectList &blockers, ObjectList *left) {
    if (blockers.empty())
        return;
    BaseGameObj *top = blockers.front();
    for (BaseGameObj *blocker : blockers)
        if (IsAbove(blocker, top))
            top = blocker;
    blockers.clear();
    std::erase_if(hit, [&](BaseGameObj *obj) {
        if (obj == top || !IsAbove(top, obj))
            return false;
        if (left && obj->mHovered)
            left->push_back(obj);
        return true;
    });
}

// Converts the scene point back to screen pixels so the mouse sorting can run unchanged. The
// result is reversed so that, like dispatch, the last object in the list comes first. The blocker
// filtering applies as for a real click.
std::vector<BaseGameObj *> VeskScene::ObjectsUnder(float sceneX, float sceneY, bool layerView) {
    float screenX = 0, screenY = 0;
    SceneToScreen(sceneX, sceneY, layerView, screenX, screenY);
    ObjectList hit, blockers;
    float hitX = 0, hitY = 0;
    SortMouseTargets(int(screenX), int(screenY), hit, blockers, nullptr, hitX, hitY);
    DropBlocked(hit, blockers, nullptr);
    std::reverse(hit.begin(), hit.end());
    return hit;
}

void VeskScene::DispatchMouseToObjects(int, int, float sceneX, float sceneY, int button, int value, int kind) {
    // Stored for GetMousePos; these are in whichever view the last sort used.
    mLastSceneMouseX = sceneX;
    mLastSceneMouseY = sceneY;
    const bool leaveCheck = kind == kMouseEventMove || kind == kMouseEventDrag;
    DropBlocked(mHit, mHitBlockers, leaveCheck ? &mLeft : nullptr);
    // The object registered last is served first.
    while (!mHit.empty()) {
        BaseGameObj *obj = mHit.back();
        mHit.pop_back();
        ObjMouseListener *listener = obj->mMouseListener;
        // A handler run earlier in this loop may kill or disable a later target, so every object
        // is checked again here.
        if (obj->mDead || !obj->mMouseEnabled || !listener)
            continue;
        switch (kind) {
        case kMouseEventMove:
            listener->MouseMove(obj, sceneX, sceneY);
            break;
        case kMouseEventDrag:
            listener->MouseDrag(obj, sceneX, sceneY);
            break;
        case kMouseEventDown:
            listener->MouseDown(obj, sceneX, sceneY, button, value);
            break;
        case kMouseEventUp:
            listener->MouseUp(obj, sceneX, sceneY, button, value);
            break;
        case kMouseEventWheel:
            // Wheel events reach only objects the pointer already hovers.
            if (obj->mHovered)
                listener->MouseWheel(obj, value);
            break;
        default:
            break;
        }
        // A hit object that is not yet hovered queues for MouseEnter. All leave calls run before
        // any enter call.
        if (leaveCheck && !obj->mHovered)
            mEntered.push_back(obj);
    }
    if (!leaveCheck)
        return;
    while (!mLeft.empty()) {
        BaseGameObj *obj = mLeft.back();
        mLeft.pop_back();
        if (obj->mDead || !obj->mMouseEnabled || !obj->mMouseListener)
            continue;
        obj->mHovered = false;
        obj->mMouseListener->MouseLeave(obj);
    }
    while (!mEntered.empty()) {
        BaseGameObj *obj = mEntered.back();
        mEntered.pop_back();
        obj->mHovered = true;
        if (obj->mMouseListener)
            obj->mMouseListener->MouseEnter(obj);
    }
}

void VeskScene::ClearMouseOver(bool) {
    // The flag argument is ignored. An active layer from 1 to kMouseLayers - 1 clears its own
    // list; otherwise the scene list is cleared.
    const bool layerList = mMouseLayer >= 1 && mMouseLayer < kMouseLayers;
    ForEachLive(layerList ? mMouseLayerLists[mMouseLayer - 1] : mMouseEventSceneList, [](BaseGameObj *obj) {
        if (!obj->mHovered || !obj->mMouseEnabled || !obj->mMouseListener)
            return;
        obj->mHovered = false;
        obj->mMouseListener->MouseLeave(obj);
    });
}

void VeskScene::Update() {
    // The cursor sprite is created on the first update, 64 by 64 screen pixels, and picks up any
    // cursor id set before it existed.
    if (!mCursorSprite) {
        mCursorSprite = std::make_unique<AnimSprite>(this);
        mCursorSprite->mScreenWidth = mCursorSprite->mScreenHeight = 64;
        if (!mCursorId.empty())
            SetCursorByName(mCursorId, 28, 29);
    }
    Widget::Update();
    // When closing is requested, Close runs in place of the whole update, including the clock
    // advance.
    if (mClosing) {
        Close();
        return;
    }
    // The real clock runs even while the scene is paused. It drives the mouse-layer objects, the
    // hover resend and the timers.
    mRealClock += kTick;
    const float realClock = float(mRealClock);
    if (mDelayedMouseLayerPending && mDelayedMouseLayerTime <= realClock)
        SetMouseLayer(mDelayedMouseLayer);
    // Every MouseMove pushes this deadline 0.15 s ahead, so a resting pointer is resent about
    // every 0.15 s. MouseMove routes only every second call, so roughly every other resend reaches
    // the objects.
    if (mMouseInside && mHoverResendTime < realClock)
        MouseMove(mLastMouseX, mLastMouseY);
    for (int layer = 1; layer <= mMouseLayer; ++layer)
        ForEachLive(mMouseLayerLists[layer - 1], [&](BaseGameObj *obj) { obj->Update(realClock); });
    // Mouse layer 4 has its own clock, which stops while mLayer4Paused is set. Objects get the
    // value from before this update's increment.
    if (!mMouseLayerLists[3].empty() && !mLayer4Paused) {
        const float layer4Clock = float(mLayer4Clock);
        ForEachLive(mMouseLayerLists[3], [&](BaseGameObj *obj) { obj->Update(layer4Clock); });
        mLayer4Clock += kTick;
    }
    UpdateSceneRealTime(mRealClock);
    // Killed ids are purged before firing, so a timer killed in this update never fires.
    RemoveKilledTimers(mTimers, mKilledTimerIds);
    // FireTimer takes at most one due timer per update; several due timers fire on consecutive
    // updates.
    FireTimer();
    // While paused, the game clock stands still. Only objects flagged to update while paused run,
    // using the real clock, and UpdateScene and the custom cursor are skipped.
    if (mPaused) {
        ForEachLive(mBaseObjects, [&](BaseGameObj *obj) {
            if (obj->mUpdateWhilePaused)
                obj->Update(realClock);
        });
        FlushPendingObjects();
        MarkDirty();
        return;
    }
    mGameClock += kTick;
    const float gameClock = float(mGameClock);
    if (mCustomCursorShown)
        mCursorSprite->Update(realClock);
    ForEachLive(mBaseObjects,
                [&](BaseGameObj *obj) { obj->Update(obj->mUpdateWhilePaused ? realClock : gameClock); });
    UpdateScene(mGameClock);
    // The next time counts from the current clock, not from the previous due time, so any lateness
    // is carried forward.
    if (mNextEachSecondTime <= gameClock) {
        UpdateSceneEachSecond(mGameClock);
        mNextEachSecondTime = gameClock + 1.0f;
    }
    FlushPendingObjects();
}

void VeskScene::UpdateFrame(float ticks) {
    if (mClosing)
        return;
    // Unlike Update, this marks the widget dirty on every frame, paused or not.
    MarkDirty();
    const auto step = [ticks](BaseGameObj *obj) { obj->UpdateFrame(ticks); };
    for (int layer = 1; layer <= mMouseLayer; ++layer)
        ForEachLive(mMouseLayerLists[layer - 1], step);
    if (!mMouseLayerLists[3].empty() && !mLayer4Paused)
        ForEachLive(mMouseLayerLists[3], step);
    ForEachLive(mBaseObjects, [&](BaseGameObj *obj) {
        if (!mPaused || obj->mUpdateWhilePaused)
            step(obj);
    });
}

void VeskScene::Draw(Graphics &g) {
    if (mClosing)
        return;
    // With transparencies, the area is left uncleared so what lies beneath shows through.
    if (!mHasTransparencies)
        g.ClearRect(0, 0, mWidth, mHeight);
    // Indices rather than iterators: a Draw may move an object to another layer.
    const auto drawList = [&](const ObjectList &list) {
        for (size_t i = 0; i < list.size(); ++i)
            DrawObject(list[i], g);
    };
    // Render layers are drawn from the highest index down, so layer 0 is drawn last and lies on
    // top; IsAbove uses the same order. Sorting happens in place on each draw.
    for (int layer = kRenderLayers - 1; layer >= 0; --layer) {
        ObjectList &list = mRenderLayers[layer];
        if (list.empty())
            continue;
        if (mLayerSortModes[layer] == kSortDepth)
            InsertionSort(list, CompareRenderOrder);
        else if (mLayerSortModes[layer] == kSortPriority)
            InsertionSort(list, CompareRenderPriority);
        drawList(list);
    }
    ObjectList &layer4 = mMouseLayerLists[3];
    if (!layer4.empty()) {
        // Mouse layer 4 sorts with DepthLess, which nudges objects of equal depth apart instead of
        // ranking them by priority.
        if (mLayer4SortMode == kSortDepth)
            InsertionSort(layer4, DepthLess);
        else if (mLayer4SortMode == kSortPriority)
            InsertionSort(layer4, CompareRenderPriority);
        drawList(layer4);
    }
    // The active mouse layers are drawn unsorted, in list order, above everything else.
    for (int layer = 1; layer <= mMouseLayer; ++layer)
        drawList(mMouseLayerLists[layer - 1]);
    if (!mCustomCursorShown || !mCursorSprite)
        return;
    // A frozen cursor stays where it was last seen.
    if (!mCursorFrozen) {
        int x = 0, y = 0;
        KitWindow::getMousePosition(x, y);
        mCursorMouseX = float(x);
        mCursorMouseY = float(y);
    }
    // The cursor is hidden while the pointer is outside the widget.
    if (!Widget::Contains(int(mCursorMouseX), int(mCursorMouseY)))
        return;
    AnimSprite &cursor = *mCursorSprite;
    cursor.mScreenWidth = mCursorWidth;
    cursor.mScreenHeight = mCursorHeight;
    cursor.mScreenHalfWidth = mCursorWidth / 2;
    cursor.mScreenHalfHeight = mCursorHeight / 2;
    cursor.mScreenX = mCursorMouseX + mCursorOffsetX;
    cursor.mScreenY = mCursorMouseY + mCursorOffsetY;
    cursor.Draw(g);
}

void VeskScene::OnFirstAdd() {
    Widget::OnFirstAdd();
    // Scenes are added to the widget manager itself; the flag must stand before the scene's hook runs.
    if (mWidgetManager)
        mActive = true;
    OnSceneAdded();
    // Objects queued by OnSceneAdded are inserted at once rather than on the next update.
    FlushPendingObjects();
}

void VeskScene::AddedToManager(WidgetManager *manager) {
    Widget::AddedToManager(manager);
    // This sets the flag unconditionally, whereas OnFirstAdd sets it only when a widget manager is
    // present.
    mActive = true;
}

void VeskScene::ScreenResized(int width, int height) { Resize(0, 0, width, height); }

void VeskScene::Resize(int x, int y, int width, int height) {
    // The scales are recomputed from the new pixel size, and then every object is told of the
    // change.
    Widget::Resize(x, y, width, height);
    ComputeScales();
    NotifyScreenResized();
}

void VeskScene::AppGotFocus() {
    Widget::AppGotFocus();
    ForEachLive(mAppFocusListeners, [](BaseGameObj *obj) { obj->AppGotFocus(); });
}

void VeskScene::AppLostFocus() {
    Widget::AppLostFocus();
    ForEachLive(mAppFocusListeners, [](BaseGameObj *obj) { obj->AppLostFocus(); });
}

void VeskScene::KeyChar(wchar_t c) {
    if (mClosing)
        return;
    ForEachLive(mKeyListeners, [c](BaseGameObj *obj) { obj->KeyChar(c); });
}

void VeskScene::KeyDown(int key) {
    if (mClosing)
        return;
    // The Widget base sees the key before the scene's key listeners.
    Widget::KeyDown(key);
    ForEachLive(mKeyListeners, [key](BaseGameObj *obj) { obj->KeyDown(key); });
}

void VeskScene::KeyUp(int key) {
    if (mClosing)
        return;
    ForEachLive(mKeyListeners, [key](BaseGameObj *obj) { obj->KeyUp(key); });
}

void VeskScene::MouseEnter() {
    if (!mClosing)
        mMouseInside = true;
}

void VeskScene::MouseLeave() {
    if (mClosing)
        return;
    mMouseInside = false;
    // Leaving the widget clears every hover in the current mouse layer's list.
    ClearMouseOver(true);
}

void VeskScene::MouseMove(int x, int y) {
    if (mClosing)
        return;
    // The deadline and the stored position are updated even when this move is not routed, so the
    // later resend uses the latest position.
    mHoverResendTime = float(mRealClock) + kHoverResend;
    mLastMouseX = x;
    mLastMouseY = y;
    // Only every second move is routed.
    const bool route = mMoveToggle;
    mMoveToggle = !mMoveToggle;
    if (route)
        RouteMouse(x, y, 0, 0, kMouseEventMove);
}

void VeskScene::MouseDrag(int x, int y) {
    if (mClosing)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    mHoverResendTime = float(mRealClock) + kHoverResend;
    // Drags are routed on every call, unlike moves.
    RouteMouse(x, y, 0, 0, kMouseEventDrag);
}

void VeskScene::MouseDown(int x, int y, int button, int clicks) {
    if (mClosing)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    RouteMouse(x, y, button, clicks, kMouseEventDown);
}

void VeskScene::MouseUp(int x, int y, int button, int clicks) {
    if (mClosing)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    RouteMouse(x, y, button, clicks, kMouseEventUp);
}

void VeskScene::MouseWheel(int delta) {
    // The wheel has no position of its own, so the last known pointer position is used, and the
    // delta travels as the event's value.
    if (!mClosing)
        RouteMouse(mLastMouseX, mLastMouseY, 0, delta, kMouseEventWheel);
}

// The object waits in mPendingAdds until the next flush, but OnAddedToScene runs at once. An
// out-of-range mouse layer is reported and replaced by 0. Setting mQueued means the scene's
// destructor will delete the object if it is still held.
bool VeskScene::AddToRender(BaseGameObj *obj, int mouseLayer) {
    if (!obj)
        return false;
    obj->mQueued = true;
    obj->mPendingAdd = true;
    if (mouseLayer < 0 || mouseLayer >= kMouseLayers) {
        ShowSceneMessage(L"Error", L"VeskScene::AddToRender --> левый Гуи Слой");
        mouseLayer = 0;
    }
    obj->mMouseLayer = mouseLayer;
    mPendingAdds.push_back(obj);
    obj->OnAddedToScene();
    return true;
}

bool VeskScene::AddToRenderBefore(BaseGameObj *obj, BaseGameObj *anchor) {
    // With either pointer null, this falls back to a plain add to mouse layer 0.
    if (!obj || !anchor)
        return AddToRender(obj, 0);
    // The object takes the anchor's render layer and mouse layer. The placement before the anchor
    // happens at insertion, and only if the anchor is still in the list by then.
    obj->mLayer = anchor->mLayer;
    obj->mAnchor = anchor;
    return AddToRender(obj, anchor->mMouseLayer);
}

Sprite *VeskScene::AddSprite(const std::wstring &imageId, int cell, float x, float y, float width, float height,
                             int renderLayer) {
    // The sprite is owned by the scene through AddToRender; the returned pointer is usable at
    // once, though the sprite is drawn only after the next flush.
    Sprite *sprite = new Sprite(this);
    sprite->SetPos(x, y);
    sprite->SetSize(width, height);
    sprite->SetLayer(renderLayer);
    sprite->SetImage(imageId, cell);
    AddToRender(sprite, 0);
    return sprite;
}

AnimSprite *VeskScene::CreateSprite(const std::string &imageId, int cell, float x, float y, float width,
                                    float height, int renderLayer) {
    AnimSprite *sprite = new AnimSprite(this);
    sprite->SetPos(x, y);
    sprite->SetSize(width, height);
    sprite->SetLayer(renderLayer);
    // Calls Sprite's SetImage explicitly, so any AnimSprite version of it is bypassed.
    sprite->Sprite::SetImage(WidenString(imageId), cell);
    AddToRender(sprite, 0);
    return sprite;
}

bool VeskScene::QueueRemoveFromRender(BaseGameObj *obj) {
    if (!obj)
        return false;
    // Clearing mQueued hands ownership back to the caller, so the scene's destructor will not
    // delete the object.
    obj->mPendingRemoval = true;
    obj->mQueued = false;
    obj->mMouseLayerAtRemoval = obj->mMouseLayer;
    mPendingRemovals.push_back(obj);
    return true;
}

bool VeskScene::MoveObjectToTop(BaseGameObj *obj) {
    if (!obj)
        return false;
    // For render layer 0 this moves the object within mBaseObjects, not within its render layer.
    // An object not yet inserted is moved within the pending adds instead.
    ObjectList *list = obj->mInserted ? ListOfMouseLayer(obj->mMouseLayer) : nullptr;
    if (!list || !Erase(*list, obj)) {
        list = &mPendingAdds;
        if (!Erase(*list, obj))
            return false;
    }
    list->push_back(obj);
    // The fresh insertion index makes the priority comparison order the object after its equals.
    obj->mInsertionIndex = mInsertionCounter++;
    return true;
}

bool VeskScene::SetObjectLayer(BaseGameObj *obj, int renderLayer) {
    // Only inserted objects of mouse layer 0 may change render layer. Each refusal, other than for
    // a null or uninserted object, is reported by a message.
    if (!obj || !obj->mInserted)
        return false;
    if (obj->mMouseLayer != 0) {
        ShowSceneMessage(L"Error", L"VeskScene::SetObjectLayer: Нельзя менять слой у гуи Объекта");
        return false;
    }
    if (renderLayer < 0 || renderLayer >= kRenderLayers) {
        ShowSceneMessage(L"Error", L"VeskScene::SetObjectLayer: Заоблачный слой");
        return false;
    }
    const bool known = obj->mLayer >= 0 && obj->mLayer < kRenderLayers;
    if (!known || !Holds(mRenderLayers[obj->mLayer], obj)) {
        ShowSceneMessage(L"Error", L"VeskScene::SetObjectLayer: Объекта нет в своем слое");
        return false;
    }
    if (renderLayer == obj->mLayer)
        return true;
    Erase(mRenderLayers[obj->mLayer], obj);
    // The object goes to the end of the new layer.
    mRenderLayers[renderLayer].push_back(obj);
    return true;
}

// Enables run first, while objects still waiting for insertion are skipped. Removals run before
// adds, so an object removed and re-added in one update ends up inserted. Deletes run last.
void VeskScene::FlushPendingObjects() {
    Drain(mPendingMouseEnables, true, [this](BaseGameObj *obj) {
        // Objects still waiting for insertion join the list when they are inserted.
        if (obj->mMouseLayer == 0 && obj->mInserted && !Holds(mMouseEventSceneList, obj))
            mMouseEventSceneList.push_back(obj);
    });
    Drain(mPendingMouseDisables, true, [this](BaseGameObj *obj) { Erase(mMouseEventSceneList, obj); });
    Drain(mPendingRemovals, true, [this](BaseGameObj *obj) { RemoveFromRenderNow(obj); });
    Drain(mPendingAdds, false, [this](BaseGameObj *obj) { AddToRenderNow(obj); });
    // Deletion removes the object from every list and pending mouse queue that could still name
    // it; OnObjectDeleted runs before the delete.
    Drain(mPendingDeletes, true, [this](BaseGameObj *obj) {
        RemoveFromRenderNow(obj);
        // No list may keep a deleted object.
        Erase(mAppFocusListeners, obj);
        Erase(mKeyListeners, obj);
        std::erase(mPendingMouseEnables, obj);
        std::erase(mPendingMouseDisables, obj);
        OnObjectDeleted(obj);
        delete obj;
    });
}

bool VeskScene::QueueEnableObjectMouse(BaseGameObj *obj) {
    if (!obj)
        return false;
    // Cancelling the opposite request means the last call before a flush wins.
    std::erase(mPendingMouseDisables, obj);
    mPendingMouseEnables.push_back(obj);
    return true;
}

bool VeskScene::QueueDisableObjectMouse(BaseGameObj *obj) {
    if (!obj)
        return false;
    std::erase(mPendingMouseEnables, obj);
    mPendingMouseDisables.push_back(obj);
    return true;
}

void VeskScene::SetLayerSortMode(int renderLayer, int mode) {
    // Out-of-range layers are ignored here, and GetLayerSortMode reports them as kSortNone.
    if (renderLayer >= 0 && renderLayer < kRenderLayers)
        mLayerSortModes[renderLayer] = mode;
}

int VeskScene::GetLayerSortMode(int renderLayer) const {
    return renderLayer >= 0 && renderLayer < kRenderLayers ? mLayerSortModes[renderLayer] : kSortNone;
}

void VeskScene::SetTimer(int id, float delay) {
    // Due times are on the real clock, so timers keep firing while the scene is paused. Timers set
    // this way carry an empty name.
    InsertByDueTime(mTimers, TimerEntry{float(mRealClock) + delay, id, std::string()});
}

// The removal is deferred to the next Update. The result is false when no timer has this id.
bool VeskScene::KillTimer(int id) {
    if (!HasTimerId(mTimers, id))
        return false;
    mKilledTimerIds.push_back(id);
    return true;
}

bool VeskScene::HasTimer(int id) const { return HasTimerId(mTimers, id); }

void VeskScene::GetMousePos(float &x, float &y) const {
    x = mLastSceneMouseX;
    y = mLastSceneMouseY;
}

void VeskScene::SetMouseLayer(int layer) {
    // Ignored until the scene is active. Hovers are cleared in the old layer before the switch.
    // Any delayed switch is cancelled, even when the layer does not change.
    if (!mActive || layer < 0 || layer >= kMouseLayers)
        return;
    if (layer != mMouseLayer) {
        ClearMouseOver(true);
        mMouseLayer = layer;
    }
    mDelayedMouseLayerPending = false;
}

void VeskScene::SetMouseLayerDelayed(int layer, float delay) {
    // The layer is not checked until SetMouseLayer runs when the delay ends. A later call replaces
    // an earlier pending switch.
    if (!mActive)
        return;
    mDelayedMouseLayerPending = true;
    mDelayedMouseLayerTime = float(mRealClock) + delay;
    mDelayedMouseLayer = layer;
}

bool VeskScene::IsAbove(BaseGameObj *a, BaseGameObj *b) {
    // In mouse layer 0, a lower render-layer index is above, because it is drawn later. Within one
    // list, the object further along is above. An object missing from the list gives end(), which
    // counts as furthest along.
    if (a->mMouseLayer == 0) {
        if (a->mLayer != b->mLayer)
            return a->mLayer < b->mLayer;
        if (a->mLayer < 0 || a->mLayer >= kRenderLayers)
            return false;
        const ObjectList &list = mRenderLayers[a->mLayer];
        return std::find(list.begin(), list.end(), b) < std::find(list.begin(), list.end(), a);
    }
    const ObjectList *list = ListOfMouseLayer(a->mMouseLayer);
    return list && std::find(list->begin(), list->end(), b) < std::find(list->begin(), list->end(), a);
}

void VeskScene::AddKeyListener(BaseGameObj *obj) {
    if (!obj || Holds(mKeyListeners, obj))
        return;
    // Duplicates are refused here; AddAppFocusListener accepts them, and Erase removes one
    // occurrence at a time.
    mKeyListeners.push_back(obj);
    obj->mKeyListenerRegistered = true;
}

void VeskScene::RemoveKeyListener(BaseGameObj *obj) {
    if (obj && Erase(mKeyListeners, obj))
        obj->mKeyListenerRegistered = false;
}

void VeskScene::AddAppFocusListener(BaseGameObj *obj) {
    if (obj)
        mAppFocusListeners.push_back(obj);
}

void VeskScene::RemoveAppFocusListener(BaseGameObj *obj) { Erase(mAppFocusListeners, obj); }

void VeskScene::SetViewSize(float width, float height) {
    // The view is at least 4 by 3 scene units; a width of 0, for example, becomes 4.
    mViewWidth = width <= 4 ? 4 : width;
    mViewHeight = height <= 3 ? 3 : height;
    mViewHalfWidth = mViewWidth / 2;
    mViewHalfHeight = mViewHeight / 2;
    ComputeScales();
    NotifyScreenResized();
}

void VeskScene::SetLayerViewSize(float width, float height) {
    mLayerViewWidth = width <= 4 ? 4 : width;
    mLayerViewHeight = height <= 3 ? 3 : height;
    mLayerViewHalfWidth = mLayerViewWidth / 2;
    mLayerViewHalfHeight = mLayerViewHeight / 2;
    ComputeScales();
    NotifyScreenResized();
}

// Subtracts the view's left and top edges, then scales to pixels. Example: a view 1280 units wide
// centred on 640, in a 1920-pixel widget, has a scale of 1.5, so scene x 640 maps to screen x 960.
void VeskScene::SceneToScreen(float x, float y, bool layerView, float &screenX, float &screenY) const {
    if (layerView) {
        screenX = (x - (mLayerViewCenterX - mLayerViewHalfWidth)) * mLayerViewScaleX;
        screenY = (y - (mLayerViewCenterY - mLayerViewHalfHeight)) * mLayerViewScaleY;
    } else {
        screenX = (x - (mViewCenterX - mViewHalfWidth)) * mViewScaleX;
        screenY = (y - (mViewCenterY - mViewHalfHeight)) * mViewScaleY;
    }
}

// The inverse of SceneToScreen: screen x 960 under the same view returns 640.
void VeskScene::ScreenToScene(bool layerView, float x, float y, float &sceneX, float &sceneY) const {
    if (layerView) {
        sceneX = (mLayerViewCenterX - mLayerViewHalfWidth) + x / mLayerViewScaleX;
        sceneY = (mLayerViewCenterY - mLayerViewHalfHeight) + y / mLayerViewScaleY;
    } else {
        sceneX = (mViewCenterX - mViewHalfWidth) + x / mViewScaleX;
        sceneY = (mViewCenterY - mViewHalfHeight) + y / mViewScaleY;
    }
}

void VeskScene::SetCursorByName(const std::wstring &id, float offsetX, float offsetY, float width, float height) {
    SetCursor(id, offsetX, offsetY, width, height);
}

EngineFont *VeskScene::GetDefaultFont() const { return mDefaultFont.Get(); }

bool VeskScene::CompareRenderOrder(const BaseGameObj *a, const BaseGameObj *b) {
    // Depths that are nearly equal fall back to priority, and then to insertion order.
    const float depthA = a->GetDepth(), depthB = b->GetDepth();
    if (!NearlyEqual(depthA, depthB))
        return depthA < depthB;
    return CompareRenderPriority(a, b);
}

bool VeskScene::CompareRenderPriority(const BaseGameObj *a, const BaseGameObj *b) {
    // A higher priority sorts first, so it is drawn earlier and lies below in the same layer.
    if (a->mPriority != b->mPriority)
        return a->mPriority > b->mPriority;
    return a->mInsertionIndex < b->mInsertionIndex;
}

bool VeskScene::DepthLess(BaseGameObj *a, BaseGameObj *b) {
    const float depthA = a->GetDepth(), depthB = b->GetDepth();
    // When two depths tie, a's y is nudged down by 0.0005 and the pair is kept in its order. Over
    // the following draws the tied objects drift apart until their depths differ.
    if (NearlyEqual(depthA, depthB)) {
        a->SetPos(a->mX, a->mY + 0.0005f);
        return false;
    }
    return depthA < depthB;
}

void VeskScene::DrawObject(BaseGameObj *obj, Graphics &g) {
    if (obj->mDead || (obj->mMouseLayer == 0 && mHideBaseObjects))
        return;
    const bool layerView = obj->mMouseLayer != 0;
    // Screen position and size are recomputed on every draw, using the view of the object's layer.
    SceneToScreen(obj->mX, obj->mY, layerView, obj->mScreenX, obj->mScreenY);
    obj->mScreenWidth = obj->mWidth * GetViewScaleX(layerView);
    obj->mScreenHeight = obj->mHeight * GetViewScaleY(layerView);
    obj->mScreenHalfWidth = obj->mScreenWidth / 2;
    obj->mScreenHalfHeight = obj->mScreenHeight / 2;
    obj->ComputeScreenRect();
    if (obj->mClipOn) {
        float x = 0, y = 0;
        SceneToScreen(obj->mClipRect.mX, obj->mClipRect.mY, layerView, x, y);
        g.SetClipRect(int(x), int(y), int(obj->mClipRect.mWidth * GetViewScaleX(layerView)),
                      int(obj->mClipRect.mHeight * GetViewScaleY(layerView)));
        // When the clip mode is zero, the clip switch is turned off for this object only; it is
        // restored to true after the draw.
        if (!obj->mClipMode)
            g.mClipSwitch = false;
    }
    const FRect &r = obj->mScreenRect;
    // The comparisons are strict, so a rect that only touches an edge, such as one starting
    // exactly at mWidth, counts as off screen.
    const bool onScreen =
        r.mX < float(mWidth) && r.mX + r.mWidth > 0 && r.mY < float(mHeight) && r.mY + r.mHeight > 0;
    if (onScreen || !obj->mCullOffScreen) {
        obj->Draw(g);
        obj->DrawDebug(g);
    }
    if (obj->mClipOn)
        g.ClearClipRect();
    g.mClipSwitch = true;
}

void VeskScene::AddToRenderNow(BaseGameObj *obj) {
    obj->mPendingAdd = false;
    BaseGameObj *anchor = obj->mAnchor;
    // The anchor is cleared before any early return, so it is never kept past this attempt.
    obj->mAnchor = nullptr;  // used once; it may die later
    if (obj->mMouseLayer == 0) {
        if (Holds(mBaseObjects, obj))
            return;
        // An out-of-range render layer becomes 0 rather than being refused.
        if (obj->mLayer < 0 || obj->mLayer >= kRenderLayers)
            obj->mLayer = 0;
        ObjectList &layer = mRenderLayers[obj->mLayer];
        if (Holds(layer, obj))
            return;
        InsertBefore(mBaseObjects, obj, anchor);
        InsertBefore(layer, obj, anchor);
        obj->mInserted = true;
        obj->mInsertionIndex = mInsertionCounter++;
        // Objects that take the mouse join the scene's mouse list as they are inserted.
        if (obj->mMouseEnabled && obj->mMouseListener && !Holds(mMouseEventSceneList, obj))
            mMouseEventSceneList.push_back(obj);
        return;
    }
    ObjectList &list = mMouseLayerLists[obj->mMouseLayer - 1];
    if (Holds(list, obj))
        return;
    InsertBefore(list, obj, anchor);
    obj->mInsertionIndex = mInsertionCounter++;
    obj->mInserted = true;
}

void VeskScene::RemoveFromRenderNow(BaseGameObj *obj) {
    obj->mPendingRemoval = false;
    // The mouse layer recorded when removal was requested decides which lists are searched. An
    // out-of-range value changes nothing, and mInserted stays set.
    const int mouseLayer = obj->mMouseLayerAtRemoval;
    if (mouseLayer >= 1 && mouseLayer < kMouseLayers) {
        Erase(mMouseLayerLists[mouseLayer - 1], obj);
        obj->mInserted = false;
    } else if (mouseLayer == 0) {
        Erase(mMouseEventSceneList, obj);
        Erase(mBaseObjects, obj);
        if (obj->mLayer >= 0 && obj->mLayer < kRenderLayers)
            Erase(mRenderLayers[obj->mLayer], obj);
        obj->mInserted = false;
    }
}

void VeskScene::Close() {
    // Close runs only once, even though Update keeps calling it while mClosing is set.
    if (mClosed)
        return;
    mClosed = true;
    mCursorSprite.reset();
    // The first flush inserts pending objects so that they are killed with the rest. The second
    // flush applies whatever the kills queued.
    FlushPendingObjects();
    for (const ObjectList &list : mMouseLayerLists)
        for (BaseGameObj *obj : list)
            obj->Kill();
    for (BaseGameObj *obj : mBaseObjects)
        obj->Kill();
    FlushPendingObjects();
    // The services are told last, after the scene's objects have been handled.
    if (gSceneServices)
        gSceneServices->OnSceneClosed(this);
}

void VeskScene::FireTimer() {
    TimerEntry fired;
    if (!TakeDueTimer(mTimers, float(mRealClock), fired))
        return;
    // Both hooks receive the same timer; the name is empty for timers set through SetTimer.
    OnTimer(fired.mId);
    OnNamedTimer(fired.mId, fired.mName);
}

void VeskScene::RouteMouse(int x, int y, int button, int value, int kind) {
    // Mouse layer 0 uses the path that lets layer 4 catch the event; any other layer is served
    // alone.
    if (mMouseLayer == 0)
        CollectMouseTargets(x, y, button, value, kind);
    else
        CollectMouseTargetsInLayer(x, y, button, value, kind);
}

void VeskScene::ComputeScales() {
    // Pixels per scene unit; a 1920-pixel widget with a 1280-unit view gives 1.5.
    mViewScaleX = float(mWidth) / mViewWidth;
    mViewScaleY = float(mHeight) / mViewHeight;
    mLayerViewScaleX = float(mWidth) / mLayerViewWidth;
    mLayerViewScaleY = float(mHeight) / mLayerViewHeight;
}

void VeskScene::NotifyScreenResized() {
    // Mouse-layer objects hear of the resize before the scene's own objects.
    for (const ObjectList &list : mMouseLayerLists)
        ForEachLive(list, [](BaseGameObj *obj) { obj->OnScreenResized(); });
    ForEachLive(mBaseObjects, [](BaseGameObj *obj) { obj->OnScreenResized(); });
}

VeskScene::ObjectList *VeskScene::ListOfMouseLayer(int mouseLayer) {
    // Mouse layer 0 maps to the scene's object list, not to a render layer. Out-of-range layers
    // give null.
    if (mouseLayer == 0)
        return &mBaseObjects;
    return mouseLayer > 0 && mouseLayer < kMouseLayers ? &mMouseLayerLists[mouseLayer - 1] : nullptr;
}

}  // namespace Vesk
