/*
 * A movie widget that starts with the arrow cursor. It sets cursors through the scene services
 * when they exist, else through the scene's own cursor.
 */
#include "objects/MovieWidget.h"

#include "objects/SceneServices.h"

namespace Vesk {

MovieWidget::MovieWidget(EngineAppBase *app, const std::wstring &fileName, int musicTheme,
                         std::vector<SubtitleEntry> &subtitles, VeskMovieWidget_Callbacks *callbacks, float fadeInMs,
                         float fadeOutMs, float endDelay, bool subtitleBand)
    : VeskMovieWidget(app, fileName, musicTheme, subtitles, callbacks, fadeInMs, fadeOutMs, endDelay, subtitleBand,
                      "NULL") {
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29, 64, 64);
}

void MovieWidget::SetCursor(const std::wstring &id, float offsetX, float offsetY, float width, float height) {
    // Without installed scene services, the base scene applies the cursor itself.
    if (gSceneServices)
        gSceneServices->ApplyCursor(this, id, offsetX, offsetY, width, height);
    else
        VeskScene::SetCursor(id, offsetX, offsetY, width, height);
}

}  // namespace Vesk
