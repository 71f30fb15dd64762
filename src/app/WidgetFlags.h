// The update and draw switches that the passes hand down the widget tree: one set for the widgets at and above
// the base modal widget, one for those below it.
#pragma once

namespace Vesk {

struct WidgetFlags {
    enum Bits {
        kUpdate = 1,
        kMarkDirty = 2,
        kDraw = 4,
        kClip = 8,
        kAllowMouse = 16,
        kDefault = 61,  // every bit but kMarkDirty; bit 32 is carried along and read by nothing
    };

    // Bits a widget adds and removes for itself and its subtree.
    struct Mod {
        int Apply(int flags) const { return (flags | mAdd) & ~mRemove; }

        int mAdd = 0;
        int mRemove = 0;
    };

    int Effective() const { return mAtOrAboveModal ? mAboveModal : mBelowModal; }

    int mAboveModal = 0;
    int mBelowModal = 0;
    bool mAtOrAboveModal = false;  // set once a pass has met the base modal widget
};

}  // namespace Vesk
