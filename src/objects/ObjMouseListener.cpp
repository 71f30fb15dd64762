/*
 * Provides one function-local static listener whose slots all keep their do-nothing defaults.
 */
#include "objects/ObjMouseListener.h"

namespace Vesk {

ObjMouseListener *ObjMouseListener::Blocker() {
    static ObjMouseListener blocker;
    return &blocker;
}

}  // namespace Vesk
