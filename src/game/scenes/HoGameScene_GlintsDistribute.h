// The glints of one game scene: the active objects that may sparkle, each with its point and its owner (the
// scene, or the close-up that made it), and the stack of owners whose objects may glint now, the open close-up on
// top. For now it keeps the registrations and the groups; the sparkles come later.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/scenes/HoGameScene.h"
#include "objects/BaseGameObj.h"

namespace Vesk {

class HoGameScene::GlintsDistribute : public BaseGameObj {
public:
    // Adds itself to the scene with mouse layer 0.
    explicit GlintsDistribute(VeskScene *scene);

    // Only when the game mode shows glints; a second registration of the object replaces the first.
    void AddObject(BaseGameObj *obj, const std::wstring &group, float x, float y);
    void RemoveObject(BaseGameObj *obj);
    void PushGroup(const std::wstring &group);
    // Nothing when the stack is empty.
    void PopGroup();
    // "" (the scene) when the stack is empty.
    std::wstring GetCurrentGroup() const;
    bool HasObjectsInGroup() const;
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    bool HasObject(BaseGameObj *obj) const { return mGlints.count(obj) != 0; }
    const std::vector<std::wstring> &GetGroups() const { return mGroups; }

private:
    struct Glint {
        std::wstring mGroup;
        float mX = 0, mY = 0;  // scene units
    };

    std::vector<std::wstring> mGroups;
    bool mEnabled = true;
    std::map<BaseGameObj *, Glint> mGlints;  // not owned
};

}  // namespace Vesk
