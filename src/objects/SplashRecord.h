// One logo of the start-up splashes: its picture (with other widths of it) and its timing.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

struct SplashRecord {
    int mOrder = 0;  // the streaming configuration's order value
    std::wstring mFileName;
    float mShowingTime = 0;  // ms of the fade-in
    float mShowedTime = 0;   // ms of the hold
    std::vector<std::wstring> mAdditionFileNames;
};

}  // namespace Vesk
