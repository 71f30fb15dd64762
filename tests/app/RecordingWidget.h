// A widget that writes what it is told into a shared log ("a down 10,10 b0 c1"), for the widget tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Widget.h"
#include "media/Graphics.h"

// The using-declarations lift protected members of Widget into the public interface, so tests can
// call and set them directly.
class RecordingWidget : public Vesk::Widget {
public:
    using Log = std::vector<std::string>;
    using Widget::MouseDown;
    using Widget::MouseUp;
    using Widget::mClip;
    using Widget::mHasTransparencies;
    using Widget::mOverlayPriority;
    using Widget::mWantsFocus;

    // The log is held by reference and must outlive the widget; Resize places it at rect in its
    // parent's coordinates.
    RecordingWidget(std::string name, Log &log, const Vesk::Rect &rect) : mName(std::move(name)), mLog(log) {
        Resize(rect);
    }

    // Base Update runs before the record, and mOnTick runs after it, so anything a test does from
    // the hook is logged after "update".
    void Update() override {
        Widget::Update();
        Record("update");
        if (mOnTick)
            mOnTick();
    }
    void UpdateFrame(float) override {
        Record("frame");
        if (mOnTick)
            mOnTick();
    }
    // Records the graphics translation, truncated to int, and the clip in force, so a test can
    // check where and under what clip the widget was drawn.
    void Draw(Vesk::Graphics &g) override {
        Record("draw");
        mDrawnAt = Vesk::Point(int(g.mTransX), int(g.mTransY));
        mDrawnClip = g.mClipRect;
        if (mOnDraw)
            mOnDraw();
    }
    void DrawOverlay(Vesk::Graphics &g, int priority) override {
        Record("overlay " + std::to_string(priority));
        mDrawnAt = Vesk::Point(int(g.mTransX), int(g.mTransY));
        mDrawnClip = g.mClipRect;
    }
    void OrderChanged() override { Record("order"); }
    void OnFirstAdd() override { Record("first add"); }
    void RemovedFromManager(Vesk::WidgetManager *manager) override {
        Widget::RemovedFromManager(manager);
        Record("removed");
    }
    void GotFocus() override {
        Widget::GotFocus();
        Record("got focus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Record("lost focus");
    }
    void KeyChar(wchar_t c) override { Record("char " + std::to_string(int(c))); }
    // Recorded before the base handling, so in the Tab test "a key down 23" comes ahead of the
    // focus change that the key causes.
    void KeyDown(int key) override {
        Record("key down " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Record("key up " + std::to_string(key)); }
    void MouseEnter() override { Record("enter"); }
    void MouseLeave() override { Record("leave"); }
    void MouseMove(int x, int y) override { Record("move " + At(x, y)); }
    void MouseDown(int x, int y, int button, int clicks) override { Record("down " + Press(x, y, button, clicks)); }
    void MouseUp(int x, int y, int button, int clicks) override { Record("up " + Press(x, y, button, clicks)); }
    void MouseDrag(int x, int y) override { Record("drag " + At(x, y)); }
    void MouseWheel(int delta) override { Record("wheel " + std::to_string(delta)); }

    std::string mName;
    std::function<void()> mOnTick;  // after the record of Update and UpdateFrame
    std::function<void()> mOnDraw;
    Vesk::Point mDrawnAt;  // translation and clip of the last Draw or DrawOverlay
    Vesk::Rect mDrawnClip;

private:
    // Each entry is the widget's name and then the event, e.g. "a down 10,10 b0 c1" for a left
    // press at 10,10 with one click.
    void Record(const std::string &what) { mLog.push_back(mName + " " + what); }
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string Press(int x, int y, int button, int clicks) {
        return At(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks);
    }

    Log &mLog;
};
