/*
 * Builds drag items, switches an object's mouse by name, reads and sets the scene flags behind the
 * "Pm_" accessors, redirects hints and shows remarks, all as separate functions. They share no
 * state of their own. RedirectHint acts on the name the scene holds as its hint object, so it
 * gives a useful answer only once that name is set.
 */
#include "game/scene_bases/HidenSceneHelpers.h"

#include "core/Strings.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/GameModes.h"
#include "player/GameState.h"

namespace Vesk {

DreamInteractiveObjExt *MakeDragItem(HoGameScene *scene, const std::string &sprite, const std::string &catcher,
                                     DreamInteractiveObjListener *listener, const std::string &shadow) {
    // A sprite that is missing, or that exists but is not an AnimSprite, is replaced by a new
    // empty sprite under the requested name. The drag item always has a source.
    auto *source = dynamic_cast<AnimSprite *>(scene->FindObject(sprite));
    if (!source) {
        source = new AnimSprite(scene);
        source->AddToScene(0);
        source->SetName(sprite);
    }
    auto *item = new DreamInteractiveObjExt(scene, source, scene->GetCatcher(catcher), listener);
    // A shadow is looked up only when a name is given. An unknown name leaves the item without a
    // shadow.
    if (!shadow.empty())
        if (BaseGameObj *picture = scene->FindObject(shadow))
            item->SetShadow(picture);
    return item;
}

void SetObjectMouse(XmlScene *scene, const std::string &name, bool on) {
    if (BaseGameObj *obj = scene->FindObject(name))
        obj->SetMouseEnabled(on);
}

bool GetPmFlag(const char *key) { return GetSceneBool(WidenString(FormatString("%s", key)), false); }

void SetPmFlag(const char *key) { SetSceneBool(WidenString(FormatString("%s", key)), true); }

bool RedirectHint(HidenSceneBase *scene, const std::vector<HintRedirect> &redirects, FPoint &target) {
    const std::string hinted = scene->GetHintObjectName();
    // Entries for other objects and unlocked entries are skipped, so the first locked match
    // decides and later ones are ignored.
    for (const HintRedirect &redirect : redirects) {
        if (redirect.object != hinted || !redirect.locked)
            continue;
        target = redirect.point;
        // The target stays the redirect point. The optional flight adds a second flight from the
        // hint button to its own point.
        if (redirect.flight)
            scene->FlyHintTo(redirect.flight->mX, redirect.flight->mY);
        return true;
    }
    return false;
}

void ShowRemarkUnlessHardcore(const std::wstring &key) {
    if (GetHardMode() != kModeHardcore)
        HoMsg::ShowRemark(key, 0);
}

}  // namespace Vesk
