// The window's event record, as the window hands it to the application's event callback.
#pragma once

enum KWindowEventType {
    K_EVENT_NONE = 0,
    K_EVENT_MOUSEMOVE = 1,
    K_EVENT_MOUSEUP = 2,
    K_EVENT_MOUSEDOWN = 3,
    K_EVENT_CHAR_PRE = 5,  // precedes a K_EVENT_CHAR below 256
    K_EVENT_KEYDOWN = 6,
    K_EVENT_KEYUP = 7,
    K_EVENT_DBLCLICK = 8,  // follows a K_EVENT_MOUSEDOWN of the same button
    K_EVENT_WHEEL = 11,
    K_EVENT_CONTEXTMENU = 12,
    K_EVENT_ACTIVATED = 13,
    K_EVENT_DEACTIVATED = 14,
    K_EVENT_CHAR = 50,
    K_EVENT_TOUCH_BEGIN = 100,
    K_EVENT_TOUCH_MOVE = 101,
    K_EVENT_TOUCH_END = 102,
    K_EVENT_TOUCH_GESTURE = 103,
};

// Kit key codes.
enum KKeyCode {
    K_VK_LEFT = 0, K_VK_UP = 1, K_VK_DOWN = 2, K_VK_RIGHT = 3, K_VK_SPACE = 4,
    K_VK_L_SHIFT = 5, K_VK_R_SHIFT = 6, K_VK_RETURN = 7, K_VK_L_CONTROL = 8, K_VK_R_CONTROL = 9,
    K_VK_F1 = 10,  // F1..F12 are 10..21
    K_VK_BACK = 22, K_VK_TAB = 23, K_VK_ESCAPE = 24,
    K_VK_A = 25,  // A..Z are 25..50
    K_VK_0 = 51,  // 0..9 are 51..60
    K_VK_NUMPAD_FIRST = 61, K_VK_NUMPAD_LAST = 75,  // keypad 0-9, multiply, add, subtract, decimal point, divide
    K_VK_ALT = 77,
    K_VK_END = 93, K_VK_HOME = 94, K_VK_DEL = 95, K_VK_INSERT = 96, K_VK_SNAPSHOT = 97,
    K_VK_PRIOR = 98, K_VK_NEXT = 99,
    K_VK_ERROR = 100,  // any other key
};

enum KMouseButton { K_MB_LEFT = 1, K_MB_RIGHT = 2, K_MB_MIDDLE = 3 };

struct WindowEvent {
    int type = K_EVENT_NONE;
    int mouseX = 0;  // window pixels
    int mouseY = 0;
    int button = 0;      // KMouseButton
    short wheel = 0;     // multiples of 120
    int keyCode = 0;     // KKeyCode
    int character = 0;   // code point
    int touch[4] = {0, 0, 0, 0};
    int touchPhase = 0;
};
