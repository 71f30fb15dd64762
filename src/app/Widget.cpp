/*
 * Gives widgets their default behaviour. Most input and drawing handlers do nothing, while changes
 * to visibility, enabling, size and colour mark the affected area dirty and ask the manager to
 * recheck which widget is under the mouse. Clicks in the manager's signed form become a button and
 * a click count. The Tab key moves the focus along the tab links.
 */
#include "app/Widget.h"

#include "app/WidgetManager.h"
#include "kit/WindowEvent.h"

namespace Vesk {

namespace {

enum Button { kLeft = 0, kRight = 1, kMiddle = 2 };

// Clicks as the manager delivers them, as a button and a click count.
void ToButton(int clicks, int &button, int &count) {
    // 3 is the middle button with one click, and negatives are the right button, so -2 is a right
    // double click; anything else, 0 included, is the left button with that count.
    if (clicks == 3) {
        button = kMiddle;
        count = 1;
    } else if (clicks < 0) {
        button = kRight;
        count = -clicks;
    } else {
        button = kLeft;
        count = clicks;
    }
}

}  // namespace

Widget::~Widget() {
    // Leaving the parent here means the parent keeps no pointer to the deleted widget.
    if (mParent)
        mParent->RemoveWidget(this);
}

void Widget::OrderChanged() {}

void Widget::ScreenResized(int, int) {}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible)
        return;
    mVisible = visible;
    // Showing needs only its own area redrawn; hiding uses the full form, which also repaints the
    // widgets it uncovers.
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull();
    if (mWidgetManager)
        mWidgetManager->RecheckMouseOver();
}

void Widget::SetColors(const int colors[][4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        mColors.emplace_back(colors[i][0], colors[i][1], colors[i][2], colors[i][3]);
}

void Widget::SetColors(const int colors[][3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        mColors.emplace_back(colors[i][0], colors[i][1], colors[i][2]);
}

void Widget::SetColor(int index, const Color &color) {
    if (index < 0)
        return;
    // Setting past the end grows the table with opaque black; for example, index 5 on a two-entry
    // table fills entries 2 to 4 with black.
    if (index >= int(mColors.size()))
        mColors.resize(index + 1, Color(0, 0, 0, 255));
    mColors[index] = color;
    MarkDirty();
}

Color Widget::GetColor(int index, const Color &fallback) {
    return index >= 0 && index < int(mColors.size()) ? mColors[index] : fallback;
}

Color Widget::GetColor(int index) { return GetColor(index, Color(0, 0, 0, 255)); }

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled)
        return;
    mDisabled = disabled;
    if (disabled && mWidgetManager)
        mWidgetManager->DisableWidget(this);
    MarkDirty();
    if (disabled || !mWidgetManager)
        return;
    // Enabled under a mouse that stands still: it may now be the widget under it.
    const Point abs = GetAbsPos();
    const int x = mWidgetManager->GetLastMouseX(), y = mWidgetManager->GetLastMouseY();
    // Contains takes parent coordinates, so the mouse is shifted by the widget's absolute origin
    // and back by its own offset; for example, mouse 150, absolute 120 and mX 20 test 50.
    if (Contains(x - abs.mX + mX, y - abs.mY + mY))
        mWidgetManager->MousePosition(x, y);
}

void Widget::ShowHandCursor(bool) {}

void Widget::Resize(const Rect &rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    // The old area is marked before the change and the new one after, so both get redrawn.
    MarkDirtyFull();
    mX = x;
    mY = y;
    if (width >= 0)
        mWidth = width;
    if (height >= 0)
        mHeight = height;
    MarkDirty();
    if (mWidgetManager)
        mWidgetManager->RecheckMouseOver();
}

void Widget::Move(int x, int y) { Resize(x, y, mWidth, mHeight); }

bool Widget::WantsFocus() { return mWantsFocus; }

void Widget::DrawOverlay(Graphics &g, int) { DrawOverlay(g); }

void Widget::DrawOverlay(Graphics &) {}

void Widget::GotFocus() { mHasFocus = true; }

void Widget::LostFocus() { mHasFocus = false; }

void Widget::AppGotFocus() {}

void Widget::AppLostFocus() {}

void Widget::KeyChar(wchar_t) {}

void Widget::KeyDown(int key) {
    if (key != KIT_VK_TAB || !mWidgetManager)
        return;
    const bool shift = mWidgetManager->IsKeyDown(KIT_VK_L_SHIFT) || mWidgetManager->IsKeyDown(KIT_VK_R_SHIFT);
    Widget *target = shift ? mTabPrev : mTabNext;
    if (target)
        mWidgetManager->SetFocus(target);
}

void Widget::KeyUp(int) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseDown(int x, int y, int clicks) {
    int button = kLeft, count = 0;
    ToButton(clicks, button, count);
    MouseDown(x, y, button, count);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseUp(int x, int y, int clicks) {
    // The two-argument MouseUp is called first, then the button form, so an override of either one
    // is reached.
    MouseUp(x, y);
    int button = kLeft, count = 0;
    ToButton(clicks, button, count);
    MouseUp(x, y, button, count);
}

void Widget::MouseUp(int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::AcceptsPoint(int, int) { return true; }

int Widget::CountDigits(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

bool Widget::Contains(int x, int y) { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }

Rect Widget::GetInsetRect() {
    return Rect(mX + mInsetLeft, mY + mInsetTop, mWidth - mInsetLeft - mInsetRight,
                mHeight - mInsetTop - mInsetBottom);
}

}  // namespace Vesk
