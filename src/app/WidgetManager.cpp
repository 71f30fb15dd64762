/*
 * Routes window input to the widget tree and draws it. Each press, release, move, drag, wheel and
 * key event is first offered to the input filters and then noted as input. Mouse events keep the
 * over widget and the down widget current through MousePosition, EnterOver and LeaveOver, and key
 * events go to the focus widget. EffectiveFlags and PassFlags build the flags for passes and hit
 * tests, so the application's focus and the base modal widget shape updates, drawing and hit tests
 * alike. DrawScreen draws the dirty top-level widgets in list order and then the overlays they
 * deferred; DrawOverlays draws only while DrawScreen holds the drawing context.
 */
#include "app/WidgetManager.h"

#include <algorithm>

#include "app/InputFilter.h"
#include "app/Widget.h"
#include "kit/WindowEvent.h"
#include "media/Graphics.h"

namespace Vesk {

namespace {

// The bit of the pressed button: 1 left, 2 right, 4 middle.
int ButtonBit(int clicks) {
    // A double click follows its button: -2 gives 2 like -1, and 2 gives 1 like 1.
    if (clicks < 0)
        return 2;
    return clicks == 3 ? 4 : 1;
}

}  // namespace

// The manager counts as managed by itself.
WidgetManager::WidgetManager(EngineAppBase *app) : mApp(app) { mWidgetManager = this; }

// The default arguments remove the children without deleting them.
WidgetManager::~WidgetManager() { RemoveAllWidgets(); }

void WidgetManager::DisableWidget(Widget *widget) {
    if (widget == mOverWidget)
        LeaveOver();
    if (widget == mDownWidget) {
        // Cleared before the widget is told, so a handler that calls back into the manager finds
        // no held widget.
        mDownWidget = nullptr;
        const int buttons = mDownButtons;
        mDownButtons = 0;
        // One release per held button, so that it never waits for one.
        const struct {
            int mBit, mClicks;
        } releases[] = {{1, 1}, {2, -1}, {4, 3}};
        // With left and middle held (5), the widget gets a mouse-up with 1 and then one with 3.
        for (const auto &release : releases) {
            if (!(buttons & release.mBit))
                continue;
            widget->mIsDown = false;
            widget->MouseUp(mLastMouseX - widget->mX, mLastMouseY - widget->mY, release.mClicks);
        }
    }
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == mBaseModalWidget)
        mBaseModalWidget = nullptr;
}

void WidgetManager::SetFocus(Widget *widget) {
    if (widget == mFocusWidget)
        return;
    Widget *old = mFocusWidget;
    mFocusWidget = nullptr;
    if (old)
        old->LostFocus();
    if (widget && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        if (mAppHasFocus)
            widget->GotFocus();
    }
}

void WidgetManager::SetViewport(const Rect &windowRect, const Rect &contentRect) {
    mWindowRect = windowRect;
    mContentRect = contentRect;
    mWidth = contentRect.mWidth + 2 * contentRect.mX;
    mHeight = contentRect.mHeight + 2 * contentRect.mY;
}

void WidgetManager::Update() {
    ++mUpdateCount;
    // The manager's own count is current, so the pass below does not come back here.
    mLastManagerUpdateCount = mUpdateCount;
    WidgetFlags flags = PassFlags();
    UpdateAll(flags);
}

void WidgetManager::UpdateFrame(float ticks) {
    // Filters are ticked before the tree, by index as in Filtered.
    for (size_t i = 0; i < mInputFilters.size(); ++i)
        mInputFilters[i]->UpdateFrame(ticks);
    WidgetFlags flags = PassFlags();
    // Only the children are walked here; this call is the manager's own frame.
    UpdateFrameChildren(flags, ticks);
}

bool WidgetManager::DrawScreen(Graphics *g) {
    WidgetFlags flags = PassFlags();
    // Overlays from an earlier draw are dropped; only what this draw defers gets drawn.
    mLowestOverlayPriority = kNoOverlay;
    mOverlays.clear();
    g->PushState();
    mDrawingContext = g;
    // Taken after the outer push and before any translation, so overlays start from the state as
    // it came in.
    mScreenState = *g;
    bool drawn = false;
    g->PushState();
    // Top-level widgets sit in content coordinates, so the content's offset is taken off.
    g->Translate(-mContentRect.mX, -mContentRect.mY);
    for (Widget *child : mWidgets) {
        // Checked before the dirty test, so a clean or hidden modal widget still switches the
        // flags for everything listed after it.
        if (child == mBaseModalWidget)
            flags.mAtOrAboveModal = true;
        if (!child->mDirty || !child->mVisible)
            continue;
        g->PushState();
        g->SetFiltered(true);
        g->Translate(child->mX, child->mY);
        child->DrawAll(flags, g);
        // A clean child is skipped whole, its subtree included; a drawn one is marked clean only
        // after its subtree is drawn.
        child->mDirty = false;
        g->PopState();
        drawn = true;
    }
    g->PopState();
    DrawOverlays(kNoOverlay);
    // From here DrawOverlays does nothing until the next DrawScreen, which also drops anything
    // deferred in between.
    mDrawingContext = nullptr;
    g->PopState();
    return drawn;
}

void WidgetManager::MouseMove(int x, int y) {
    if (Filtered([x, y](InputFilter &filter) { return filter.MouseMove(x, y); }))
        x = y = 0;
    NoteInput();
    // While a widget holds a button, a plain move is handled as a drag of that widget.
    if (mDownButtons) {
        MouseDrag(x, y);
        return;
    }
    mMouseInWindow = true;
    MousePosition(x, y);
}

bool WidgetManager::MouseDown(int x, int y, int clicks) {
    if (Filtered([x, y, clicks](InputFilter &filter) { return filter.MouseDown(x, y, clicks); }))
        return false;
    NoteInput();
    // Recorded even when no widget takes the press.
    mHeldButtons |= ButtonBit(clicks);
    // The over widget is brought up to date before the pop-up check and the dispatch.
    MousePosition(x, y);
    if (mPopupWidget && !mPopupWidget->Contains(x, y)) {
        // A press inside the pop-up leaves it alone; a press outside always clears mPopupWidget,
        // and the pop-up is removed only if it has a parent.
        Widget *popup = mPopupWidget;
        mPopupWidget = nullptr;
        if (popup->mParent)
            popup->mParent->RemoveWidget(popup);
    }
    int widgetX = 0, widgetY = 0;
    // A widget already holding a button takes every further press, wherever the mouse is; only a
    // first press is hit-tested.
    Widget *target = mDownWidget ? mDownWidget : GetWidgetAtPoint(x, y, widgetX, widgetY);
    mDownButtons |= ButtonBit(clicks);
    // Clicks 2 and -2 are recorded as 1 and -1, and middle (3) as 2.
    mLastButton = clicks < 0 ? -1 : clicks == 3 ? 2 : 1;
    // Set even when nothing was hit, so the button bits stay but no widget holds them.
    mDownWidget = target;
    if (!target)
        return true;
    if (target->WantsFocus())
        SetFocus(target);
    target->mIsDown = true;
    const Point abs = target->GetAbsPos();
    // The coordinates come from the widget's absolute position, not from the hit test's point.
    target->MouseDown(x - abs.mX, y - abs.mY, clicks);
    return true;
}

bool WidgetManager::MouseUp(int x, int y, int clicks) {
    if (Filtered([x, y, clicks](InputFilter &filter) { return filter.MouseUp(x, y, clicks); }))
        return false;
    NoteInput();
    const int bit = ButtonBit(clicks);
    mHeldButtons &= ~bit;
    // Only a button that this widget holds releases it; with left and right held (3), releasing
    // the right leaves 1 and the widget still down.
    if (mDownWidget && (mDownButtons & bit)) {
        Widget *widget = mDownWidget;
        mDownButtons &= ~bit;
        if (!mDownButtons)
            mDownWidget = nullptr;
        widget->mIsDown = false;
        const Point abs = widget->GetAbsPos();
        widget->MouseUp(x - abs.mX, y - abs.mY, clicks);
    } else {
        mDownButtons &= ~bit;
    }
    // Brings the over widget up to date at the release point.
    MousePosition(x, y);
    return true;
}

void WidgetManager::MouseDrag(int x, int y) {
    if (Filtered([x, y](InputFilter &filter) { return filter.MouseDrag(x, y); }))
        x = y = 0;
    NoteInput();
    mMouseInWindow = true;
    mLastMouseX = x;
    mLastMouseY = y;
    // During a drag only the held widget may be the over widget.
    if (mOverWidget && mOverWidget != mDownWidget)
        LeaveOver();
    if (!mDownWidget)
        return;
    const Point abs = mDownWidget->GetAbsPos();
    mDownWidget->MouseDrag(x - abs.mX, y - abs.mY);
    // The held widget counts as under the mouse only while the mouse is over it.
    int widgetX = 0, widgetY = 0;
    Widget *under = GetWidgetAtPoint(x, y, widgetX, widgetY);
    // Checked again: the widget's own MouseDrag may have led to DisableWidget, which clears
    // mDownWidget.
    if (!mDownWidget || under != mDownWidget)
        LeaveOver();
    else if (mOverWidget != mDownWidget)
        EnterOver(mDownWidget);
}

void WidgetManager::MouseWheel(int delta) {
    if (Filtered([delta](InputFilter &filter) { return filter.MouseWheel(delta); }))
        return;
    NoteInput();
    // The focus widget takes the wheel before the widget under the mouse.
    if (Widget *target = mFocusWidget ? mFocusWidget : mOverWidget)
        target->MouseWheel(delta);
}

void WidgetManager::MouseLeftWindow() {
    // A widget holding buttons keeps them; only the over widget is dropped.
    mMouseInWindow = false;
    LeaveOver();
}

bool WidgetManager::KeyChar(wchar_t c) {
    if (Filtered([c](InputFilter &filter) { return filter.KeyChar(c); }))
        return false;
    NoteInput();
    const wchar_t ctrlW = 23;
    // With Ctrl held, Ctrl+W goes only to the default key widget and is dropped when there is
    // none.
    if (c == ctrlW && CtrlHeld()) {
        if (mDefaultKeyWidget)
            mDefaultKeyWidget->KeyChar(c);
    } else if (mFocusWidget) {
        mFocusWidget->KeyChar(c);
    }
    return true;
}

bool WidgetManager::KeyDown(int key) {
    if (Filtered([key](InputFilter &filter) { return filter.KeyDown(key); }))
        return false;
    NoteInput();
    // Keys outside 0 to 254 are not recorded but still reach the focus widget.
    if (key >= 0 && key < int(mKeyState.size()))
        mKeyState[key] = 1;
    if (mFocusWidget)
        mFocusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::KeyUp(int key) {
    if (Filtered([key](InputFilter &filter) { return filter.KeyUp(key); }))
        return false;
    NoteInput();
    if (key >= 0 && key < int(mKeyState.size()))
        mKeyState[key] = 0;
    // The release of Tab while Ctrl is held is kept from the focus widget; its key state is
    // cleared all the same.
    if (mFocusWidget && !(key == KIT_VK_TAB && CtrlHeld()))
        mFocusWidget->KeyUp(key);
    return true;
}

bool WidgetManager::IsKeyDown(int key) const {
    // Keys out of range read as not held.
    return key >= 0 && key < int(mKeyState.size()) && mKeyState[key];
}

Widget *WidgetManager::GetWidgetAt(int x, int y, int flags, int &widgetX, int &widgetY) {
    return FindWidgetAt(*this, x, y, flags, widgetX, widgetY);
}

Widget *WidgetManager::GetWidgetAtPoint(int x, int y, int &widgetX, int &widgetY) {
    Widget *widget = GetWidgetAt(x, y, EffectiveFlags(), widgetX, widgetY);
    // A disabled hit blocks the widgets below it: nothing under it is looked for.
    return widget && !widget->mDisabled ? widget : nullptr;
}

void WidgetManager::MousePosition(int x, int y) {
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int widgetX = 0, widgetY = 0;
    Widget *widget = GetWidgetAtPoint(x, y, widgetX, widgetY);
    if (widget == mOverWidget) {
        // The same widget gets a move only when the point changed, so a recheck at a still mouse
        // sends none.
        if (moved && widget)
            widget->MouseMove(widgetX, widgetY);
        return;
    }
    LeaveOver();
    // The old widget's leave may have taken the new one out of the tree.
    if (!widget || widget->mWidgetManager != this)
        return;
    EnterOver(widget);
    // A newly entered widget always gets a move, even at an unchanged point.
    widget->MouseMove(widgetX, widgetY);
}

void WidgetManager::RecheckMouseOver() {
    int widgetX = 0, widgetY = 0;
    if (mDownWidget) {
        // While a widget holds buttons only leaving is checked; entering again is left to
        // MouseDrag.
        if (mOverWidget && GetWidgetAtPoint(mLastMouseX, mLastMouseY, widgetX, widgetY) != mDownWidget)
            LeaveOver();
    } else if (mMouseInWindow) {
        // The point is unchanged, so only a change of widget sends events.
        MousePosition(mLastMouseX, mLastMouseY);
    }
}

void WidgetManager::DeferOverlay(Widget *widget, int priority) {
    // Duplicates are kept; a widget that asks twice is drawn twice.
    mOverlays.push_back({widget, priority});
    mLowestOverlayPriority = std::min(mLowestOverlayPriority, priority);
}

void WidgetManager::DrawOverlays(int limit) {
    if (!mDrawingContext)
        return;
    Graphics *g = mDrawingContext;
    while (!mOverlays.empty()) {
        // Taken off first: an overlay may ask for more while it draws.
        std::vector<Overlay> due;
        // Every overlay at the lowest priority goes into one batch, in the order it was asked for.
        const int priority = mLowestOverlayPriority;
        std::erase_if(mOverlays, [&due, priority](const Overlay &overlay) {
            if (overlay.mPriority != priority)
                return false;
            due.push_back(overlay);
            return true;
        });
        for (const Overlay &overlay : due) {
            const Point abs = overlay.mWidget->GetAbsPos();
            g->PushState();
            // Placed on the screen, not clipped by the widget whose turn it was.
            static_cast<GraphicsState &>(*g) = mScreenState;
            // The absolute position less the content's offset matches the translation DrawScreen
            // gives the top-level widgets.
            g->Translate(abs.mX - mContentRect.mX, abs.mY - mContentRect.mY);
            g->SetFiltered(true);
            overlay.mWidget->DrawOverlay(*g, overlay.mPriority);
            g->PopState();
        }
        // Recomputed over what is left, including overlays asked for while this batch drew.
        mLowestOverlayPriority = kNoOverlay;
        for (const Overlay &overlay : mOverlays)
            mLowestOverlayPriority = std::min(mLowestOverlayPriority, overlay.mPriority);
        // The limit is checked after a batch, so the first batch is drawn whatever its priority.
        // With overlays at 2 and 5 and a limit of 5, the 2s are drawn, then 5 stops the loop and
        // the 5s wait.
        if (mLowestOverlayPriority >= limit)
            break;
    }
}

void WidgetManager::AddInputFilter(InputFilter *filter) {
    // A filter already present is not added again, so it is asked once per event.
    if (std::find(mInputFilters.begin(), mInputFilters.end(), filter) == mInputFilters.end())
        mInputFilters.push_back(filter);
}

void WidgetManager::RemoveInputFilter(InputFilter *filter) { std::erase(mInputFilters, filter); }

void WidgetManager::SetBaseModalWidget(Widget *widget, const WidgetFlags::Mod &belowModal) {
    mBaseModalWidget = widget;
    mBelowModalMod = belowModal;
}

void WidgetManager::AddWidgetPair(Widget *first, Widget *second) { mWidgetPairs.push_back({first, second}); }

void WidgetManager::ForgetWidgetPairs(Widget *widget) {
    // Records keep their place with the slot set to null; none is removed.
    for (WidgetPair &pair : mWidgetPairs) {
        if (pair.mFirst == widget)
            pair.mFirst = nullptr;
        if (pair.mSecond == widget)
            pair.mSecond = nullptr;
    }
}

template <typename Ask>
bool WidgetManager::Filtered(Ask ask) {
    // By index: a filter may remove itself while it is asked.
    for (size_t i = 0; i < mInputFilters.size(); ++i)
        if (ask(*mInputFilters[i]))
            return true;
    return false;
}

int WidgetManager::EffectiveFlags() const {
    // With a no-focus mod that removes kAllowMouse (16), 61 becomes 45, and hit tests then skip
    // every widget whose own mod does not add it back.
    return mAppHasFocus ? WidgetFlags::kDefault : mNoFocusMod.Apply(WidgetFlags::kDefault);
}

WidgetFlags WidgetManager::PassFlags() const {
    WidgetFlags flags;
    flags.mAboveModal = EffectiveFlags();
    // The below-modal mod is applied on top of the manager's flags, not in place of them.
    flags.mBelowModal = mBelowModalMod.Apply(flags.mAboveModal);
    // With no base modal widget every widget gets the above-modal flags.
    flags.mAtOrAboveModal = !mBaseModalWidget;
    return flags;
}

Widget *WidgetManager::FindWidgetAt(WidgetContainer &container, int x, int y, int flags, int &widgetX,
                                    int &widgetY) {
    // The container's mod comes first, then each child's, and a child below the modal gets the
    // below-modal mod on top; the result is handed down to the child's subtree.
    flags = container.mFlagsMod.Apply(flags);
    bool belowModal = false;
    // From the top child down, so the first hit is the topmost.
    for (auto it = container.mWidgets.rbegin(); it != container.mWidgets.rend(); ++it) {
        Widget *child = *it;
        int childFlags = child->mFlagsMod.Apply(flags);
        if (belowModal)
            childFlags = mBelowModalMod.Apply(childFlags);
        // Set after the modal's own flags are made, so the modal keeps the normal flags and only
        // children listed before it get the below-modal ones. This is checked in every container,
        // not only at the top.
        belowModal = belowModal || child == mBaseModalWidget;
        if (!(childFlags & WidgetFlags::kAllowMouse) || !child->mVisible)
            continue;
        const Rect inset = child->GetInsetRect();
        // Half-open, in the container's coordinates: an inset rectangle at x 10 with width 20
        // takes x from 10 to 29, not 30.
        if (x < inset.mX || x >= inset.mX + inset.mWidth || y < inset.mY || y >= inset.mY + inset.mHeight)
            continue;
        const int localX = x - child->mX, localY = y - child->mY;
        // Children are searched before the child itself, so the deepest widget that takes the
        // point wins.
        if (Widget *hit = FindWidgetAt(*child, localX, localY, childFlags, widgetX, widgetY))
            return hit;
        // A child that refuses the point lets the siblings below it be tried.
        if (child->mMouseVisible && child->AcceptsPoint(localX, localY)) {
            widgetX = localX;
            widgetY = localY;
            return child;
        }
    }
    return nullptr;
}

void WidgetManager::EnterOver(Widget *widget) {
    mOverWidget = widget;
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mShowsHandCursor)
        widget->ShowHandCursor(true);
}

void WidgetManager::LeaveOver() {
    Widget *widget = mOverWidget;
    if (!widget)
        return;
    // Cleared before MouseLeave, so a leave that calls back finds no over widget and is not sent
    // twice.
    mOverWidget = nullptr;
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mShowsHandCursor)
        widget->ShowHandCursor(false);
}

bool WidgetManager::CtrlHeld() const { return IsKeyDown(KIT_VK_L_CONTROL) || IsKeyDown(KIT_VK_R_CONTROL); }

}  // namespace Vesk
