// The completion window of a hidden-object scene. For now only what a location asks of it at construction: a
// window left pending by a hidden-object scene is restored.
#pragma once

namespace Vesk {

class VeskScene;

class HidenCompleteWindow {
public:
    // Re-creates a pending window (the profile integer "HIDEN_COMPLETE_WINDOW" is not 0); false when none is.
    static bool RestoreIfPending(VeskScene *scene, bool fromHiddenObjectScene);
};

}  // namespace Vesk
