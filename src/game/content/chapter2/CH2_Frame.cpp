#include "game/content/chapter2/CH2_Frame.h"

#include "core/Interpolate.h"
#include "game/scene_bases/HoGameScene.h"
#include "objects/CutSceneMonolog.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"

namespace Vesk {

namespace CH2_Frame {

namespace {

constexpr int kCutSceneMovieLayer = 1;

}  // namespace

void ShowCutSceneMovie(HoGameScene &scene, const std::string &movie, float fade) {
    if (MovieObj *obj = scene.GetMovie(movie)) {
        scene.QueueRemoveFromRender(obj);
        scene.AddToRender(obj, kCutSceneMovieLayer);
    }
    scene.PlayMovie(movie, fade);
}

void EndCutSceneMovie(HoGameScene &scene, const std::string &movie, float fade) {
    if (MovieObj *obj = scene.GetMovie(movie)) {
        obj->FadeTo(0, fade, kInterpolateLinear);
        obj->Stop(fade);
    }
}

void OnMovieEnd(CutSceneMonolog *monolog) {
    if (monolog)
        monolog->FinishAfterCurrentLine();
}

void OnLightSequenceEnd(HoGameScene &scene, ImagePlayer *player) {
    if (!player || player->GetName() != "SEQ_LIGHT")
        return;
    scene.PlayVao("CrystalFliesGUI_VAO", 0);
    for (const char *name : {"SEQ_LIGHT", "SEQ_SHADOW", "CRYSTALL"})
        scene.HideObject(name, 0.5f, 0);
}

}  // namespace CH2_Frame

}  // namespace Vesk
