// The root of the widget tree and the dispatcher of input: it tracks the widget under the mouse, the one that
// holds the pressed buttons, the focus, a pop-up and a base modal widget, keeps the key state, lets input filters
// see every event first, runs the passes and draws the dirty top-level widgets and the overlays they ask for.
#pragma once

#include <array>
#include <climits>
#include <vector>

#include "app/WidgetContainer.h"
#include "media/GraphicsState.h"

namespace Vesk {

class InputFilter;
class EngineAppBase;

class WidgetManager : public WidgetContainer {
public:
    // A record that names up to two widgets; a widget leaving the manager is cleared from it.
    struct WidgetPair {
        Widget *mFirst = nullptr;
        Widget *mSecond = nullptr;
    };

    explicit WidgetManager(EngineAppBase *app);
    ~WidgetManager() override;

    // Its mouse-up for each held button comes at the last mouse position less the widget's own position.
    void DisableWidget(Widget *widget) override;
    // The widget must belong to this manager; anything else clears the focus. While the application has no
    // focus, the widget becomes the focus without being told.
    void SetFocus(Widget *widget) override;

    // The manager spans the content and a margin of the content's offset on each side.
    void SetViewport(const Rect &windowRect, const Rect &contentRect);
    // The manager's tick and frame are its own slots: they run the passes over the tree below it.
    void Update() override;
    void UpdateFrame(float ticks) override;
    // Draws the dirty top-level widgets and then the overlays; false when nothing was dirty.
    bool DrawScreen(Graphics *g);

    // Window pixels; clicks 1 left, -1 right, 3 middle, 2 and -2 double clicks. A press or release that a
    // filter consumes returns false.
    void MouseMove(int x, int y);
    bool MouseDown(int x, int y, int clicks);
    bool MouseUp(int x, int y, int clicks);
    void MouseDrag(int x, int y);
    void MouseWheel(int delta);
    // The mouse left the window: nothing is under it any more.
    void MouseLeftWindow();
    // Kit key codes.
    bool KeyChar(wchar_t c);
    bool KeyDown(int key);
    bool KeyUp(int key);
    bool IsKeyDown(int key) const;

    // The topmost widget that takes the point, with the point in its coordinates; null when none does.
    Widget *GetWidgetAt(int x, int y, int flags, int &widgetX, int &widgetY);
    // The same with the manager's flags; a disabled widget counts as none.
    Widget *GetWidgetAtPoint(int x, int y, int &widgetX, int &widgetY);
    // Brings the widget under the mouse up to date at (x, y).
    void MousePosition(int x, int y);
    // After the tree changed under a mouse that stood still.
    void RecheckMouseOver();

    // Asks for the widget's DrawOverlay once the widgets of this draw below `priority` are drawn.
    void DeferOverlay(Widget *widget, int priority);
    // Draws the waiting overlays, lowest priority first, while their priority is below the limit.
    void DrawOverlays(int limit);
    bool HasOverlaysBelow(int priority) const { return mLowestOverlayPriority < priority; }

    void AddInputFilter(InputFilter *filter);
    void RemoveInputFilter(InputFilter *filter);
    // A press outside the pop-up removes it from its container before the press is dispatched.
    void SetPopupWidget(Widget *widget) { mPopupWidget = widget; }
    // Widgets listed before the modal widget get the flags of `belowModal` on top of the manager's.
    void SetBaseModalWidget(Widget *widget, const WidgetFlags::Mod &belowModal);
    // Gets Ctrl+W while Ctrl is held.
    void SetDefaultKeyWidget(Widget *widget) { mDefaultKeyWidget = widget; }
    // Told by the application when its window gains or loses the focus.
    void SetAppHasFocus(bool hasFocus) { mAppHasFocus = hasFocus; }
    bool AppHasFocus() const { return mAppHasFocus; }
    // Applied to the passes' and hit tests' flags while the application has no focus.
    void SetNoFocusMod(const WidgetFlags::Mod &noFocus) { mNoFocusMod = noFocus; }
    void AddWidgetPair(Widget *first, Widget *second);
    const std::vector<WidgetPair> &GetWidgetPairs() const { return mWidgetPairs; }
    // Clears the widget from every record that names it.
    void ForgetWidgetPairs(Widget *widget);

    EngineAppBase *GetApp() const { return mApp; }
    Widget *GetFocusWidget() const { return mFocusWidget; }
    Widget *GetDownWidget() const { return mDownWidget; }
    Widget *GetOverWidget() const { return mOverWidget; }
    Widget *GetPopupWidget() const { return mPopupWidget; }
    Widget *GetBaseModalWidget() const { return mBaseModalWidget; }
    int GetLastMouseX() const { return mLastMouseX; }
    int GetLastMouseY() const { return mLastMouseY; }
    int GetHeldButtons() const { return mHeldButtons; }  // held anywhere: 1 left, 2 right, 4 middle
    int GetLastButton() const { return mLastButton; }    // of the last press: 1 left, -1 right, 2 middle
    int GetLastInputTick() const { return mLastInputTick; }  // the update count at the last input

private:
    struct Overlay {
        Widget *mWidget;
        int mPriority;
    };

    static constexpr int kNoOverlay = INT_MAX;

    // Stops at the first filter that consumes.
    template <typename Ask>
    bool Filtered(Ask ask);
    // The default flags, changed by the no-focus masks while the application has no focus.
    int EffectiveFlags() const;
    WidgetFlags PassFlags() const;
    void NoteInput() { mLastInputTick = mUpdateCount; }
    Widget *FindWidgetAt(WidgetContainer &container, int x, int y, int flags, int &widgetX, int &widgetY);
    void EnterOver(Widget *widget);
    void LeaveOver();
    bool CtrlHeld() const;

    std::vector<InputFilter *> mInputFilters;
    Widget *mDefaultKeyWidget = nullptr;
    Graphics *mDrawingContext = nullptr;  // only inside DrawScreen
    GraphicsState mScreenState;  // the context as DrawScreen got it; overlays draw from it
    EngineAppBase *mApp;
    Widget *mPopupWidget = nullptr;
    std::vector<Overlay> mOverlays;
    int mLowestOverlayPriority = kNoOverlay;
    bool mAppHasFocus = true;
    Widget *mFocusWidget = nullptr;
    Widget *mDownWidget = nullptr;
    Widget *mOverWidget = nullptr;
    Widget *mBaseModalWidget = nullptr;
    WidgetFlags::Mod mNoFocusMod;
    WidgetFlags::Mod mBelowModalMod;
    std::vector<WidgetPair> mWidgetPairs;
    Rect mContentRect;
    Rect mWindowRect;
    bool mMouseInWindow = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mDownButtons = 0;  // held on the down widget: 1 left, 2 right, 4 middle
    int mHeldButtons = 0;  // held anywhere, same bits
    int mLastInputTick = 0;
    std::array<unsigned char, 255> mKeyState{};  // 1 while the kit key of that index is held
    int mLastButton = 0;
};

}  // namespace Vesk
