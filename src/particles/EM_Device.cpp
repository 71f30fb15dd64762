/*
 * Tracks the newest device in a file-wide pointer that only that same device's destructor clears.
 */
#include "particles/EM_Device.h"

namespace Vesk {

namespace {

EM_Device *gDevice = nullptr;

}  // namespace

EM_Device::EM_Device() {
    gDevice = this;
}

EM_Device::~EM_Device() {
    if (gDevice == this)
        gDevice = nullptr;
}

EM_Device *EM_Device::GetInstance() {
    return gDevice;
}

bool EM_Device::BeginScene() {
    // False only when a lost device cannot be re-created.
    return !IsLost() || Create();
}

}  // namespace Vesk
