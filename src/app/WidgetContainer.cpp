/*
 * Keeps a container's children in a list of ascending priority, updates and draws them in that
 * order, and works out which siblings must be redrawn when one changes. Updates and draws pass one
 * WidgetFlags down the tree, and each container applies its own mask only for the length of its
 * pass. Child walks use a member iterator that Unlink advances when the current child is removed,
 * so children can leave in the middle of a walk. Adding and removing keep the parent and manager
 * pointers in step, and a whole subtree is released from the manager before the child leaves the
 * list.
 */
#include "app/WidgetContainer.h"

#include <algorithm>
#include <iterator>

#include "app/EngineAppBase.h"
#include "app/Widget.h"
#include "app/WidgetManager.h"
#include "media/Graphics.h"

namespace Vesk {

namespace {

// A container's masks over both flag sets, for the length of its pass.
class ScopedFlagsMod {
public:
    // Saves both fields and puts them back in the destructor, so a container's mask never leaks to
    // its siblings or its parent.
    ScopedFlagsMod(WidgetFlags &flags, const WidgetFlags::Mod &mod)
        : mFlags(flags), mAboveModal(flags.mAboveModal), mBelowModal(flags.mBelowModal) {
        flags.mAboveModal = mod.Apply(flags.mAboveModal);
        flags.mBelowModal = mod.Apply(flags.mBelowModal);
    }
    ~ScopedFlagsMod() {
        mFlags.mAboveModal = mAboveModal;
        mFlags.mBelowModal = mBelowModal;
    }
    ScopedFlagsMod(const ScopedFlagsMod &) = delete;
    ScopedFlagsMod &operator=(const ScopedFlagsMod &) = delete;

private:
    WidgetFlags &mFlags;
    int mAboveModal;
    int mBelowModal;
};

}  // namespace

int gRefreshedContainerCount = 0;

void IntersectRect(const Rect &a, const Rect &b, Rect &out) {
    const int left = std::max(a.mX, b.mX);
    const int top = std::max(a.mY, b.mY);
    const int right = std::min(a.mX + a.mWidth, b.mX + b.mWidth);
    const int bottom = std::min(a.mY + a.mHeight, b.mY + b.mHeight);
    // Rectangles that only touch give a zero-width result rather than Rect(), which is why callers
    // test for a width and height above 0.
    if (right < left || bottom < top)
        out = Rect();
    else
        out = Rect(left, top, right - left, bottom - top);
}

WidgetContainer::WidgetContainer() : mUpdateIterator(mWidgets.end()) {}

WidgetContainer::~WidgetContainer() {
    // Clearing the parent keeps children that outlive the container from calling back into it when
    // they are deleted.
    for (Widget *child : mWidgets)
        child->mParent = nullptr;
}

Rect WidgetContainer::GetRect() { return Rect(mX, mY, mWidth, mHeight); }

bool WidgetContainer::Intersects(WidgetContainer *other) {
    Rect overlap;
    IntersectRect(GetRect(), other->GetRect(), overlap);
    return overlap.mWidth > 0 && overlap.mHeight > 0;
}

void WidgetContainer::AddWidget(Widget *widget) {
    if (HasWidget(widget))
        return;
    if (widget->mParent)
        widget->mParent->RemoveWidget(widget);
    InsertWidget(widget, mWidgets.end());
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    // OnFirstAdd runs once in a widget's life, however often it moves between containers.
    if (!widget->mFirstAddDone) {
        widget->mFirstAddDone = true;
        widget->OnFirstAdd();
    }
    // Joining a container that already has a manager hands the whole subtree to that manager.
    if (mWidgetManager) {
        widget->AddedToManager(mWidgetManager);
        widget->MarkDirtyFull();
        mWidgetManager->RecheckMouseOver();
    }
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget *widget) {
    if (!HasWidget(widget))
        return;
    WidgetManager *manager = widget->mWidgetManager;
    if (manager)
        ReleaseFromManager(*widget, *manager);
    widget->mParent = nullptr;
    // Looked up again: the handlers above may have changed the list.
    const auto position = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (position != mWidgets.end())
        Unlink(position);
    if (manager)
        manager->RecheckMouseOver();
}

bool WidgetContainer::HasWidget(Widget *widget) {
    return std::find(mWidgets.begin(), mWidgets.end(), widget) != mWidgets.end();
}

void WidgetContainer::DisableWidget(Widget *) {}

void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive) {
    // With an app, deletion waits for DeleteDeferred, so pointers held elsewhere during this frame
    // stay valid.
    EngineAppBase *app = mWidgetManager ? mWidgetManager->GetApp() : nullptr;
    while (!mWidgets.empty()) {
        // The loop always takes the front child because RemoveWidget takes it out of the list.
        Widget *widget = mWidgets.front();
        RemoveWidget(widget);
        if (recursive)
            widget->RemoveAllWidgets(doDelete, true);
        if (!doDelete)
            continue;
        if (app)
            app->AddDeferredDelete(widget);
        else
            delete widget;
    }
}

void WidgetContainer::SetFocus(Widget *) {}

bool WidgetContainer::IsBelow(Widget *a, Widget *b) {
    bool aFirst = false;
    // The depth-first walk follows drawing order, so a is below b when the walk meets a first; the
    // result is false when neither is found.
    MeetsFirst(a, b, aFirst);
    return aFirst;
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget *child : mWidgets) {
        // Setting the flag directly makes the child's MarkDirty skip the sibling search, which is
        // not needed when every widget is marked anyway.
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

void WidgetContainer::BringToFront(Widget *child) {
    Reorder(child, [this] { return mWidgets.end(); });
}

void WidgetContainer::BringToBack(Widget *child) {
    Reorder(child, [this] { return mWidgets.begin(); });
}

void WidgetContainer::PutBehind(Widget *child, Widget *reference) {
    if (child == reference || !HasWidget(reference))
        return;
    Reorder(child, [this, reference] { return std::find(mWidgets.begin(), mWidgets.end(), reference); });
}

void WidgetContainer::PutInFront(Widget *child, Widget *reference) {
    if (child == reference || !HasWidget(reference))
        return;
    Reorder(child,
            [this, reference] { return std::next(std::find(mWidgets.begin(), mWidgets.end(), reference)); });
}

Point WidgetContainer::GetAbsPos() {
    if (!mParent)
        return Point(mX, mY);
    const Point parent = mParent->GetAbsPos();
    return Point(parent.mX + mX, parent.mY + mY);
}

void WidgetContainer::MarkDirty(WidgetContainer *child) {
    // An already dirty child has already spread its mark, which stops endless recursion between
    // overlapping siblings.
    if (child->mDirty)
        return;
    MarkDirty();
    child->mDirty = true;
    // Only the root knows which siblings share the screen with the child.
    if (mParent)
        return;
    if (child->mHasTransparencies) {
        MarkDirtyFull(child);
        return;
    }
    auto it = std::find(mWidgets.begin(), mWidgets.end(), child);
    if (it == mWidgets.end())
        return;
    // Only later siblings, which are drawn on top, are marked; for example, in A, B, C a change to
    // B also marks C if C overlaps it.
    for (++it; it != mWidgets.end(); ++it)
        if ((*it)->mVisible && (*it)->Intersects(child))
            MarkDirty(*it);
}

void WidgetContainer::MarkDirty() {
    if (mParent)
        mParent->MarkDirty(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirtyFull(WidgetContainer *child) {
    MarkDirtyFull();
    child->mDirty = true;
    if (mParent)
        return;
    const auto position = std::find(mWidgets.begin(), mWidgets.end(), child);
    if (position == mWidgets.end())
        return;

    // Below the child down to the first opaque widget that covers all of it on screen.
    Rect onScreen;
    // The cover test uses only the on-screen part of the child, and right and bottom are its last
    // pixels.
    IntersectRect(child->GetRect(), Rect(0, 0, mWidth, mHeight), onScreen);
    const int right = onScreen.mX + onScreen.mWidth - 1;
    const int bottom = onScreen.mY + onScreen.mHeight - 1;
    // The walk goes downward from just below the child; the first visible opaque widget holding
    // both corners is marked and ends it, since nothing beneath shows through.
    for (auto it = std::make_reverse_iterator(position); it != mWidgets.rend(); ++it) {
        Widget *below = *it;
        if (!below->mVisible)
            continue;
        if (!below->mHasTransparencies && !below->mOpaqueSkip && below->Contains(onScreen.mX, onScreen.mY) &&
            below->Contains(right, bottom)) {
            MarkDirty(below);
            break;
        }
        if (below->Intersects(child))
            MarkDirty(below);
    }
    // The walk starts at the child itself, which is already dirty, so MarkDirty returns at once
    // for it.
    for (auto it = position; it != mWidgets.end(); ++it)
        if ((*it)->mVisible && (*it)->Intersects(child))
            MarkDirty(*it);
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent)
        mParent->MarkDirtyFull(this);
    else
        mDirty = true;
}

void WidgetContainer::AddedToManager(WidgetManager *manager) {
    // A copy: a child may add widgets of its own when it joins.
    const WidgetList children = mWidgets;
    for (Widget *child : children) {
        child->mWidgetManager = manager;
        child->AddedToManager(manager);
        MarkDirty();
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager *manager) {
    if (manager->GetPopupWidget() == this)
        manager->SetPopupWidget(nullptr);
}

void WidgetContainer::Update() { ++mUpdateCount; }

void WidgetContainer::UpdateAll(WidgetFlags &flags) {
    ScopedFlagsMod mod(flags, mFlagsMod);
    const int effective = flags.Effective();
    if (effective & WidgetFlags::kMarkDirty)
        MarkDirty();
    if (!mWidgetManager)
        return;
    // At most once per tick, however often the pass comes by.
    if ((effective & WidgetFlags::kUpdate) && mLastManagerUpdateCount != mWidgetManager->mUpdateCount) {
        mLastManagerUpdateCount = mWidgetManager->mUpdateCount;
        Update();
    }
    WalkChildren(flags, [&flags](Widget &child) { child.UpdateAll(flags); });
}

void WidgetContainer::UpdateFrame(float) {}

void WidgetContainer::UpdateFrameAll(WidgetFlags &flags, float ticks) {
    ScopedFlagsMod mod(flags, mFlagsMod);
    if (!mWidgetManager)
        return;
    if (flags.Effective() & WidgetFlags::kUpdate)
        UpdateFrame(ticks);
    UpdateFrameChildren(flags, ticks);
}

void WidgetContainer::Draw(Graphics &) {}

void WidgetContainer::DrawAll(WidgetFlags &flags, Graphics *g) {
    // Overlays that the manager reports below this priority are drawn before this container's
    // contents.
    if (mWidgetManager && mWidgetManager->HasOverlaysBelow(mOverlayPriority))
        mWidgetManager->DrawOverlays(mOverlayPriority);
    ScopedFlagsMod mod(flags, mFlagsMod);
    const int effective = flags.Effective();
    if (mClip && (effective & WidgetFlags::kClip))
        g->ClipRect(0, 0, mWidth, mHeight);
    const bool drawsItself = effective & WidgetFlags::kDraw;
    // A leaf draws without a saved state because no child drawing follows that its state changes
    // could disturb.
    if (mWidgets.empty()) {
        if (drawsItself)
            Draw(*g);
        return;
    }
    if (drawsItself) {
        g->PushState();
        Draw(*g);
        g->PopState();
    }
    for (Widget *child : mWidgets) {
        // From the base modal widget on, later siblings and their subtrees count as at or above
        // the modal layer; the flag stays set for the rest of the pass.
        if (mWidgetManager && child == mWidgetManager->GetBaseModalWidget())
            flags.mAtOrAboveModal = true;
        if (!child->mVisible)
            continue;
        g->PushState();
        g->Translate(child->mX, child->mY);
        child->DrawAll(flags, g);
        child->mDirty = false;
        g->PopState();
    }
}

void WidgetContainer::RefreshAll() {
    Refresh();
    if (!mWidgets.empty())
        ++gRefreshedContainerCount;
    for (Widget *child : mWidgets)
        child->RefreshAll();
}

void WidgetContainer::Refresh() {}

void WidgetContainer::OnFirstAdd() {}

void WidgetContainer::InsertWidget(Widget *widget, WidgetList::iterator position) {
    // Ascending priority; among equals the requested position decides.
    const int priority = widget->mPriority;
    // Inside the list, the position moves forward past lower priorities and inserts on an equal
    // priority or at the front; for example, a new 1 requested at the front of 0,1,1,2 goes before
    // the first 1.
    if (position != mWidgets.end()) {
        while (position != mWidgets.end() && (*position)->mPriority < priority)
            ++position;
        if (position != mWidgets.end() &&
            (position == mWidgets.begin() || (*position)->mPriority == priority)) {
            mWidgets.insert(position, widget);
            return;
        }
    }
    // Otherwise the position moves back past higher priorities; for example, appending 1 to 0,1,2
    // puts it before the 2.
    while (position != mWidgets.begin() && (*std::prev(position))->mPriority > priority)
        --position;
    mWidgets.insert(position, widget);
}

void WidgetContainer::Unlink(WidgetList::iterator position) {
    // When the walk's current child is removed, the iterator steps on first and the walk is told
    // not to advance again, so no child is skipped.
    if (position == mUpdateIterator) {
        ++mUpdateIterator;
        mUpdateIteratorMoved = true;
    }
    mWidgets.erase(position);
}

template <typename Place>
void WidgetContainer::Reorder(Widget *child, Place place) {
    const auto position = std::find(mWidgets.begin(), mWidgets.end(), child);
    if (position == mWidgets.end())
        return;
    // Unlinking comes first, and the place is computed only afterwards, so it never points at the
    // erased slot.
    Unlink(position);
    InsertWidget(child, place());
    child->OrderChanged();
}

template <typename Step>
void WidgetContainer::WalkChildren(WidgetFlags &flags, Step step) {
    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorMoved = false;
        Widget *child = *mUpdateIterator;
        // mWidgetManager is used without a check here; both callers return earlier when there is
        // none.
        if (child == mWidgetManager->GetBaseModalWidget())
            flags.mAtOrAboveModal = true;
        step(*child);
        // A removal of the current child has already moved the iterator on.
        if (!mUpdateIteratorMoved)
            ++mUpdateIterator;
    }
    mUpdateIteratorMoved = false;
}

void WidgetContainer::UpdateFrameChildren(WidgetFlags &flags, float ticks) {
    WalkChildren(flags, [&flags, ticks](Widget &child) { child.UpdateFrameAll(flags, ticks); });
}

void WidgetContainer::ReleaseFromManager(Widget &widget, WidgetManager &manager) {
    const WidgetList children = widget.mWidgets;
    for (Widget *child : children) {
        // A handler of a widget released before it may have taken it away already.
        if (child->mParent == &widget && child->mWidgetManager == &manager)
            ReleaseFromManager(*child, manager);
    }
    // The subtree is released first, and the widget's area is marked while it is still in its
    // parent's list; its manager pointer is cleared last.
    manager.DisableWidget(&widget);
    manager.ForgetWidgetPairs(&widget);
    widget.RemovedFromManager(&manager);
    widget.MarkDirtyFull();
    widget.mWidgetManager = nullptr;
}

bool WidgetContainer::MeetsFirst(Widget *a, Widget *b, bool &aFirst) {
    for (Widget *child : mWidgets) {
        if (child == a || child == b) {
            aFirst = child == a;
            return true;
        }
        if (child->MeetsFirst(a, b, aFirst))
            return true;
    }
    return false;
}

}  // namespace Vesk
