// The emitter engine's device in this program: it never gets lost, makes atlases as program images, and holds
// the drawing context of the effect being drawn.
#pragma once

#include "particles/EM_Device.h"

namespace Vesk {

class Graphics;
class MediaServices;

class EM_Device_WRAP : public EM_Device {
public:
    explicit EM_Device_WRAP(MediaServices *app) : mApp(app) {}

    bool Create() override { return true; }
    bool IsLost() override { return false; }
    EM_Atlas *NewAtlas(int width, int height) override;

    // The context the effect being drawn draws with; null between effects.
    void SetGraphics(Graphics *graphics) { mGraphics = graphics; }
    Graphics *GetGraphics() const { return mGraphics; }
    MediaServices *GetApp() const { return mApp; }

private:
    MediaServices *mApp;
    Graphics *mGraphics = nullptr;
};

}  // namespace Vesk
