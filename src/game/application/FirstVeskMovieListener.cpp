/*
 * At the first video's end the main menu, if one is set, starts closing, the first-video flag
 * clears and all music streams fade out; on close a fade-to-black widget is created.
 */
#include "game/application/FirstVeskMovieListener.h"

#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "media/MusicManager.h"
#include "objects/ShadowSceneWidget.h"

namespace Vesk {

void FirstVeskMovieListener::OnMovieEnd() {
    if (MainMenuScene *menu = mApp->GetMainMenuScene())
        menu->SetClosing();
    mApp->SetFirstVideoPlaying(false);
    if (MusicManager *music = mApp->GetMusicManager())
        music->FadeOutAllStreams(1, 0.3);
}

void FirstVeskMovieListener::OnMovieClose() {
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, nullptr, nullptr, 600, 100);
}

}  // namespace Vesk
