// Program entry: makes the application, runs it until its window closes or a quit is asked for, and shuts it
// down. "--headless" runs without a visible window (and echoes the log to standard error). The exit status is
// a failure only when the program could not keep its data.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/StreamingConfig.h"
#include "game/application/CorvamereApp.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

int main(int argc, char *argv[]) {
    // Before anything else: from here on SIGTERM and SIGINT end the run cleanly, with the settings written.
    KitMiscTools::catchQuitSignals();
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--headless") == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            // Nobody listens: OpenAL's null output plays the sounds, without a word from any sound system.
            setenv("ALSOFT_DRIVERS", "null", 1);
            KitMiscTools::setHeadless(true);
            KitLog::setEcho(true);
        }
    }
    Vesk::SetLaunchOptions(argc, argv);

    auto app = std::make_unique<Vesk::CorvamereApp>();
    if (app->Init())
        app->Start();
    const int status = app->GetExitStatus();
    app.reset();
    return status;
}
