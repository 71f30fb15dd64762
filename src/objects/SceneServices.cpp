#include "objects/SceneServices.h"

#include "objects/VeskScene.h"

namespace Vesk {

SceneServices *gSceneServices = nullptr;

void SceneServices::ApplyCursor(VeskScene *scene, const std::wstring &id, float offsetX, float offsetY, float width,
                                float height) {
    // Qualified: scenes that route their cursor through here override SetCursor.
    scene->VeskScene::SetCursor(id, offsetX, offsetY, width, height);
}

}  // namespace Vesk
