// A holder of one curve, the form in which an effect keeps its scale curves.
#pragma once

#include "particles/PartGraphField.h"

namespace Vesk {

class t2dGraphField_B {
public:
    // Copies the held curve into the other holder's curve (PartGraphField::CopyTo).
    virtual void CopyTo(t2dGraphField_B &other) const;

    PartGraphField mField;
};

}  // namespace Vesk
