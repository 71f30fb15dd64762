// The rendering device of the emitter engine, as the program provides it: the engine's one device, which
// makes the atlases and frames the drawing of every emitter.
#pragma once

namespace Vesk {

class EM_Atlas;

class EM_Device {
public:
    // The newest device is the engine's device until it is destroyed.
    EM_Device();
    virtual ~EM_Device();
    EM_Device(const EM_Device &) = delete;
    EM_Device &operator=(const EM_Device &) = delete;

    // Null while no device exists.
    static EM_Device *GetInstance();

    virtual bool Create() = 0;
    // Re-creates a lost device first.
    virtual bool BeginScene();
    virtual void EndScene() {}
    virtual bool IsLost() = 0;
    // A blank atlas of the size, in pixels.
    virtual EM_Atlas *NewAtlas(int width, int height) = 0;
};

}  // namespace Vesk
