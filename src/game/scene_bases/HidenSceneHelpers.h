// Small operations that the hidden-object scene classes share: their drag items made from scene sprites, and the
// mouse of a scene object switched by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/FPoint.h"

namespace Vesk {

class DreamInteractiveObjExt;
class DreamInteractiveObjListener;
class HidenSceneBase;
class HoGameScene;
class XmlScene;

// A drag item in place of the scene's sprite, dropped on the named catcher, with the named picture (if any) as
// its shadow. A missing sprite (logged by the lookup) is stood in for by an empty one, so that the scene plays on
// without the item.
DreamInteractiveObjExt *MakeDragItem(HoGameScene *scene, const std::string &sprite, const std::string &catcher,
                                     DreamInteractiveObjListener *listener, const std::string &shadow = "");
// Mouse on or off for the named object; an unknown name is logged by the lookup and changes nothing.
void SetObjectMouse(XmlScene *scene, const std::string &name, bool on);
// The body of every "Pm_" accessor pair of the scene classes: the scene flag of the key, false until set.
bool GetPmFlag(const char *key);
void SetPmFlag(const char *key);

// A hint at an object that cannot be taken yet: while locked, the hint flies to the point of the step that frees
// it and, where one is given, a second flight goes on to where the tool must go.
struct HintRedirect {
    std::string object;
    bool locked;
    FPoint point;
    std::optional<FPoint> flight;
};
// The first redirect of the hinted object that is locked moves the target; false when none applies.
bool RedirectHint(HidenSceneBase *scene, const std::vector<HintRedirect> &redirects, FPoint &target);
// The remark of a step the player cannot take yet; the hardcore mode shows none.
void ShowRemarkUnlessHardcore(const std::wstring &key);

}  // namespace Vesk
