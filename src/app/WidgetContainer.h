// A node of the widget tree: its rectangle, its children in priority order (the last one on top), the dirty
// marking that decides what is redrawn, and the recursive update and draw passes.
#pragma once

#include <list>

#include "app/WidgetFlags.h"
#include "core/Point.h"
#include "core/Rect.h"

namespace Vesk {

class Graphics;
class Widget;
class WidgetManager;

// The overlap of a and b: all zero when they do not meet, zero-sized along the line where they only touch.
void IntersectRect(const Rect &a, const Rect &b, Rect &out);

// Containers with children that RefreshAll has refreshed in this run.
extern int gRefreshedContainerCount;

class WidgetContainer {
public:
    using WidgetList = std::list<Widget *>;

    WidgetContainer();
    // Children are not deleted; they are left without a parent.
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer &) = delete;
    WidgetContainer &operator=(const WidgetContainer &) = delete;

    virtual Rect GetRect();
    // Touching edges do not count.
    virtual bool Intersects(WidgetContainer *other);
    virtual void AddWidget(Widget *widget);
    // A managed widget and its subtree leave the manager deepest first, each marked fully dirty.
    virtual void RemoveWidget(Widget *widget);
    virtual bool HasWidget(Widget *widget);
    virtual void DisableWidget(Widget *widget);
    // Deleting is deferred to the end of the frame while the container is managed: a pass may be walking it.
    virtual void RemoveAllWidgets(bool doDelete = false, bool recursive = false);
    virtual void SetFocus(Widget *widget);
    // True when a depth-first walk of the subtree in list order meets a before b.
    virtual bool IsBelow(Widget *a, Widget *b);
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget *child);
    virtual void BringToBack(Widget *child);
    virtual void PutBehind(Widget *child, Widget *reference);
    virtual void PutInFront(Widget *child, Widget *reference);
    virtual Point GetAbsPos();
    virtual void MarkDirty(WidgetContainer *child);
    virtual void MarkDirty();
    // Also redraws what lies below, for a widget that moves, hides or lets the background show through.
    virtual void MarkDirtyFull(WidgetContainer *child);
    virtual void MarkDirtyFull();
    virtual void AddedToManager(WidgetManager *manager);
    // Told after its subtree has left the manager.
    virtual void RemovedFromManager(WidgetManager *manager);
    // One 10-ms tick.
    virtual void Update();
    virtual void UpdateAll(WidgetFlags &flags);
    // Once per drawn frame; ticks are the frame's time in 10-ms units.
    virtual void UpdateFrame(float ticks);
    virtual void UpdateFrameAll(WidgetFlags &flags, float ticks);
    // In the container's own coordinates.
    virtual void Draw(Graphics &g);
    virtual void DrawAll(WidgetFlags &flags, Graphics *g);
    virtual void RefreshAll();
    virtual void Refresh();
    // Once in the widget's life, the first time it is added to a container.
    virtual void OnFirstAdd();

    WidgetContainer *GetParent() const { return mParent; }
    WidgetManager *GetWidgetManager() const { return mWidgetManager; }
    const WidgetList &GetWidgets() const { return mWidgets; }
    bool IsDirty() const { return mDirty; }
    int GetPriority() const { return mPriority; }
    // Takes effect at the next insertion or reordering.
    void SetPriority(int priority) { mPriority = priority; }

protected:
    friend class WidgetManager;

    void InsertWidget(Widget *widget, WidgetList::iterator position);
    // A pass walking the list goes on with the next child.
    void Unlink(WidgetList::iterator position);
    // Unlinks the child and inserts it again at the position `place` gives; nothing when it is not a child.
    template <typename Place>
    void Reorder(Widget *child, Place place);
    // Walks the children for a pass; the step may remove any child, the current one included.
    template <typename Step>
    void WalkChildren(WidgetFlags &flags, Step step);
    void UpdateFrameChildren(WidgetFlags &flags, float ticks);
    // A widget leaves the manager after everything below it: each is disabled there, cleared from its
    // records, told, and marked for the redraw of what it covered.
    static void ReleaseFromManager(Widget &widget, WidgetManager &manager);
    // Sets `aFirst` and returns true when the subtree holds a or b.
    bool MeetsFirst(Widget *a, Widget *b, bool &aFirst);

    bool mFirstAddDone = false;
    WidgetList mWidgets;
    WidgetManager *mWidgetManager = nullptr;
    WidgetContainer *mParent = nullptr;
    bool mUpdateIteratorMoved = false;
    WidgetList::iterator mUpdateIterator;  // the child the running pass is at
    int mLastManagerUpdateCount = 0;
    int mUpdateCount = 0;
    bool mDirty = true;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mHasTransparencies = false;
    bool mClip = true;
    WidgetFlags::Mod mFlagsMod;
    int mOverlayPriority = 0;  // overlays of lower priority are drawn before this widget
    int mPriority = 0;
};

}  // namespace Vesk
