// Sees the widget manager's input before any widget does; a handler that returns true consumes the event.
#pragma once

namespace Vesk {

class InputFilter {
public:
    virtual ~InputFilter() = default;

    virtual bool MouseUp(int /*x*/, int /*y*/, int /*clicks*/) { return false; }
    virtual bool MouseDown(int /*x*/, int /*y*/, int /*clicks*/) { return false; }
    virtual bool MouseMove(int /*x*/, int /*y*/) { return false; }
    virtual bool MouseDrag(int /*x*/, int /*y*/) { return false; }
    virtual bool MouseWheel(int /*delta*/) { return false; }
    virtual bool KeyChar(wchar_t /*c*/) { return false; }
    virtual bool KeyDown(int /*key*/) { return false; }
    virtual bool KeyUp(int /*key*/) { return false; }
    // Every filter gets it; ticks are the frame's time in 10-ms units.
    virtual void UpdateFrame(float /*ticks*/) {}
};

}  // namespace Vesk
