/*
 * Defines the services pointer, null until an application registers itself.
 */
#include "media/MediaServices.h"

namespace Vesk {

MediaServices *gMediaServices = nullptr;

}  // namespace Vesk
