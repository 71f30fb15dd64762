#include "objects/EM_Device_WRAP.h"

#include "objects/EM_Atlas_WRAP.h"

namespace Vesk {

// Each call makes a new atlas, owned by the caller.
EM_Atlas *EM_Device_WRAP::NewAtlas(int width, int height) {
    return new EM_Atlas_WRAP(width, height);
}

}  // namespace Vesk
