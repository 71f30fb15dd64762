/*
 * Builds drag items from scene sprites and switches an object's mouse by name. MakeDragItem casts
 * the found object to AnimSprite. If the object is absent or is not an AnimSprite, an empty
 * AnimSprite with that name is added on layer 0, so the item always has a source.
 */
#include "game/hidden_object/HidenSceneHelpers.h"

#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/HoGameScene.h"
#include "game/scenes/MotionCatcher.h"

namespace Vesk {

DreamInteractiveObjExt *MakeDragItem(HoGameScene *scene, const std::string &sprite, const std::string &catcher,
                                     DreamInteractiveObjListener *listener) {
    auto *source = dynamic_cast<AnimSprite *>(scene->FindObject(sprite));
    if (!source) {
        source = new AnimSprite(scene);
        source->AddToScene(0);
        source->SetName(sprite);
    }
    return new DreamInteractiveObjExt(scene, source, scene->GetCatcher(catcher), listener);
}

void SetObjectMouse(XmlScene *scene, const std::string &name, bool on) {
    if (BaseGameObj *obj = scene->FindObject(name))
        obj->SetMouseEnabled(on);
}

}  // namespace Vesk
