// The kinds of mouse event a scene routes to its objects.
#pragma once

namespace Vesk {

enum MouseEventKind {
    kMouseEventMove = 0,
    kMouseEventDrag = 1,
    kMouseEventDown = 2,
    kMouseEventUp = 3,
    kMouseEventWheel = 6,
};

}  // namespace Vesk
