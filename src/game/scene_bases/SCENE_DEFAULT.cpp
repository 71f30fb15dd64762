/*
 * A bare KeySceneBase with its third flag set, plus a factory that names the scene itself as back
 * scene.
 */
#include "game/scene_bases/SCENE_DEFAULT.h"

namespace Vesk {

SCENE_DEFAULT::SCENE_DEFAULT(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

HoGameScene *SCENE_DEFAULT::Create(EngineAppBase *app) { return new SCENE_DEFAULT(app, "SCENE_DEFAULT"); }

}  // namespace Vesk
