// Program entry: makes the application, runs it until its window closes or a quit is asked for, and shuts it
// down. "--headless" runs without a visible window (and echoes the log to standard error).
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/SexyAppBase.h"
#include "app/StreamingConfig.h"
#include "kit/KLog.h"
#include "kit/KMiscTools.h"

int main(int argc, char *argv[]) {
    // Before anything else: from here on SIGTERM and SIGINT end the run cleanly, with the settings written.
    KMiscTools::catchQuitSignals();
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--headless") == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            KMiscTools::setHeadless(true);
            KLog::setEcho(true);
        }
    }
    Sexy::SetLaunchOptions(argc, argv);

    auto app = std::make_unique<Sexy::SexyAppBase>();
    if (app->Init())
        app->Start();
    return 0;
}
