// The developer console over a game scene: a command line with a history and a log. No game scene makes one;
// scenes only pass keys to a present, open console.
#pragma once

namespace Vesk {

class DevConsole {
public:
    virtual ~DevConsole() = default;

    virtual bool IsOpen() const = 0;
    // Slides the console away and gives the scene its mouse back.
    virtual void Close() = 0;
    // Kit key codes: Enter runs the line, Up and Down browse the history, Ctrl+V pastes.
    virtual void KeyUp(int key) = 0;
    // Printable characters extend the line, backspace (8) shortens it.
    virtual void KeyChar(wchar_t c) = 0;
};

}  // namespace Vesk
