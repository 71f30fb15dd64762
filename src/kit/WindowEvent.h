// The window's event record, as the window hands it to the application's event callback.
#pragma once

enum KitWindowEventType {
    KIT_EVENT_NONE = 0,
    KIT_EVENT_MOUSEMOVE = 1,
    KIT_EVENT_MOUSEUP = 2,
    KIT_EVENT_MOUSEDOWN = 3,
    KIT_EVENT_CHAR_PRE = 5,  // precedes a KIT_EVENT_CHAR below 256
    KIT_EVENT_KEYDOWN = 6,
    KIT_EVENT_KEYUP = 7,
    KIT_EVENT_DBLCLICK = 8,  // follows a KIT_EVENT_MOUSEDOWN of the same button
    KIT_EVENT_WHEEL = 11,
    KIT_EVENT_CONTEXTMENU = 12,
    KIT_EVENT_ACTIVATED = 13,
    KIT_EVENT_DEACTIVATED = 14,
    KIT_EVENT_CHAR = 50,
    KIT_EVENT_TOUCH_BEGIN = 100,
    KIT_EVENT_TOUCH_MOVE = 101,
    KIT_EVENT_TOUCH_END = 102,
    KIT_EVENT_TOUCH_GESTURE = 103,
};

// Kit key codes.
enum KitKeyCode {
    KIT_VK_LEFT = 0, KIT_VK_UP = 1, KIT_VK_DOWN = 2, KIT_VK_RIGHT = 3, KIT_VK_SPACE = 4,
    KIT_VK_L_SHIFT = 5, KIT_VK_R_SHIFT = 6, KIT_VK_RETURN = 7, KIT_VK_L_CONTROL = 8, KIT_VK_R_CONTROL = 9,
    KIT_VK_F1 = 10,  // F1..F12 are 10..21
    KIT_VK_BACK = 22, KIT_VK_TAB = 23, KIT_VK_ESCAPE = 24,
    KIT_VK_A = 25,  // A..Z are 25..50
    KIT_VK_0 = 51,  // 0..9 are 51..60
    KIT_VK_NUMPAD_FIRST = 61, KIT_VK_NUMPAD_LAST = 75,  // keypad 0-9, multiply, add, subtract, decimal point, divide
    KIT_VK_ALT = 77, KIT_VK_GRAVE = 78,  // grave accent: the key left of 1 on a US keyboard
    KIT_VK_END = 93, KIT_VK_HOME = 94, KIT_VK_DEL = 95, KIT_VK_INSERT = 96, KIT_VK_SNAPSHOT = 97,
    KIT_VK_PRIOR = 98, KIT_VK_NEXT = 99,
    KIT_VK_ERROR = 100,  // any other key
};

enum KitMouseButton { KIT_MB_LEFT = 1, KIT_MB_RIGHT = 2, KIT_MB_MIDDLE = 3 };

struct WindowEvent {
    int type = KIT_EVENT_NONE;
    int mouseX = 0;  // window pixels
    int mouseY = 0;
    int button = 0;      // KitMouseButton
    short wheel = 0;     // multiples of 120
    int keyCode = 0;     // KitKeyCode
    int character = 0;   // code point
    int touch[4] = {0, 0, 0, 0};
    int touchPhase = 0;
};
