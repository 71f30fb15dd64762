// The key codes an input filter sees, in order ("98 20 "); it consumes none of them.
#pragma once

#include <string>

#include "app/InputFilter.h"

class KeyRecorder : public Vesk::InputFilter {
public:
    bool KeyDown(int key) override {
        mKeys += std::to_string(key) + " ";
        return false;
    }
    std::string mKeys;
};
