// Told when a whole-screen fade of the application ends.
#pragma once

namespace Vesk {

class ScreenFadeListener {
public:
    virtual ~ScreenFadeListener() = default;
    virtual void OnScreenFadeInEnd() = 0;   // the screen is clear
    virtual void OnScreenFadeOutEnd() = 0;  // the screen is black
};

}  // namespace Vesk
