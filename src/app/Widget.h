// Something on screen: a container that can be shown and hidden, enabled, focused and pointed at, with a colour
// table, hit insets, the entry points of the keyboard and the mouse, and its neighbours in tab order.
#pragma once

#include <vector>

#include "app/WidgetContainer.h"
#include "core/Color.h"

namespace Vesk {

class Widget : public WidgetContainer {
public:
    Widget() = default;
    // A widget deleted while still in a container leaves it first.
    ~Widget() override;

    virtual void OrderChanged();
    virtual void ScreenResized(int width, int height);
    virtual void SetVisible(bool visible);
    // Rows of red, green, blue and alpha; the three-component form is opaque.
    virtual void SetColors(const int colors[][4], int count);
    virtual void SetColors(const int colors[][3], int count);
    virtual void SetColor(int index, const Color &color);
    virtual Color GetColor(int index, const Color &fallback);
    // Opaque black past the end of the table.
    virtual Color GetColor(int index);
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual void Resize(const Rect &rect);
    // A negative width or height keeps the current one.
    virtual void Resize(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlay(Graphics &g, int priority);
    virtual void DrawOverlay(Graphics &g);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void AppGotFocus();
    virtual void AppLostFocus();
    virtual void KeyChar(wchar_t c);
    // Tab moves the focus to the next widget, Shift+Tab to the previous one.
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Mouse positions are in the widget's own coordinates.
    virtual void MouseMove(int x, int y);
    // Button 0 left, 1 right, 2 middle.
    virtual void MouseDown(int x, int y, int button, int clicks);
    // Clicks as the manager delivers them: 1 left, -1 right, 3 middle, 2 and -2 double clicks.
    virtual void MouseDown(int x, int y, int clicks);
    virtual void MouseUp(int x, int y, int button, int clicks);
    virtual void MouseUp(int x, int y, int clicks);
    virtual void MouseUp(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    virtual bool AcceptsPoint(int x, int y);
    // 1 for anything below 10, negatives included.
    virtual int CountDigits(int number);
    // In the parent's coordinates.
    virtual bool Contains(int x, int y);
    // The rectangle that the mouse can hit, in the parent's coordinates.
    virtual Rect GetInsetRect();

    bool IsVisible() const { return mVisible; }
    bool IsDisabled() const { return mDisabled; }
    bool HasFocus() const { return mHasFocus; }
    bool IsDown() const { return mIsDown; }
    bool IsOver() const { return mIsOver; }
    void SetTabPrev(Widget *widget) { mTabPrev = widget; }
    void SetTabNext(Widget *widget) { mTabNext = widget; }

protected:
    friend class WidgetContainer;
    friend class WidgetManager;

    bool mVisible = true;
    bool mMouseVisible = true;  // can itself be hit; its children can be either way
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mOpaqueSkip = false;  // never taken to cover what lies below it when redrawing
    std::vector<Color> mColors;
    int mInsetLeft = 0;
    int mInsetTop = 0;
    int mInsetRight = 0;
    int mInsetBottom = 0;
    bool mShowsHandCursor = false;
    bool mWantsFocus = false;
    Widget *mTabPrev = nullptr;
    Widget *mTabNext = nullptr;
};

}  // namespace Vesk
