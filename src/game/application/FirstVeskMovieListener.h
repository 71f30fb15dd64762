// The callbacks of the video the main menu replays over itself: at its end the menu closes and the music fades;
// on a skip or an end the screen fades to black.
#pragma once

#include "objects/VeskMovieWidget_Callbacks.h"

namespace Vesk {

class CorvamereApp;

class FirstVeskMovieListener : public VeskMovieWidget_Callbacks {
public:
    explicit FirstVeskMovieListener(CorvamereApp *app) : mApp(app) {}

    void OnMovieEnd() override;
    void OnMovieClose() override;

private:
    CorvamereApp *mApp;
};

}  // namespace Vesk
