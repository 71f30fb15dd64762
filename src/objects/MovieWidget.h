// The game's movie widget: the default skip-hint fonts and the game's cursor rules, with the arrow shown.
#pragma once

#include "objects/VeskMovieWidget.h"

namespace Vesk {

class MovieWidget : public VeskMovieWidget {
public:
    MovieWidget(EngineAppBase *app, const std::wstring &fileName, int musicTheme,
                std::vector<SubtitleEntry> &subtitles, VeskMovieWidget_Callbacks *callbacks, float fadeInMs,
                float fadeOutMs, float endDelay, bool subtitleBand);

    // As the game's scenes show their cursors, by the player's cursor setting.
    void SetCursor(const std::wstring &id, float offsetX, float offsetY, float width, float height) override;
};

}  // namespace Vesk
