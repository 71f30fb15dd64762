/*
 * Copies a holder's curve into another holder through the curve's own copy.
 */
#include "particles/t2dGraphField_B.h"

namespace Vesk {

void t2dGraphField_B::CopyTo(t2dGraphField_B &other) const {
    mField.CopyTo(other.mField);
}

}  // namespace Vesk
