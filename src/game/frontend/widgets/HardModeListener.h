// Told when the game-mode window's OK was pressed; the window is then transparent and the listener removes it.
#pragma once

namespace Vesk {

class HardModeListener {
public:
    virtual ~HardModeListener() = default;
    virtual void OnHardModeClosed() = 0;
};

}  // namespace Vesk
