// Small operations that the hidden-object scene classes share: their drag items made from scene sprites, and the
// mouse of a scene object switched by name.
#pragma once

#include <string>

namespace Vesk {

class DreamInteractiveObjExt;
class DreamInteractiveObjListener;
class HoGameScene;
class XmlScene;

// A drag item in place of the scene's sprite, dropped on the named catcher. A missing sprite (logged by the
// lookup) is stood in for by an empty one, so that the scene plays on without the item.
DreamInteractiveObjExt *MakeDragItem(HoGameScene *scene, const std::string &sprite, const std::string &catcher,
                                     DreamInteractiveObjListener *listener);
// Mouse on or off for the named object; an unknown name is logged by the lookup and changes nothing.
void SetObjectMouse(XmlScene *scene, const std::string &name, bool on);

}  // namespace Vesk
