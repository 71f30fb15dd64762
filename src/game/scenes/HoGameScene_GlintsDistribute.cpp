/*
 * Keeps each registered object's glint group and point in a map keyed by object, plus a stack of
 * group names whose top is the current group ("" when empty). AddObject and RemoveObject act only
 * while IsGlintShow() holds at the time of the call.
 */
#include "game/scenes/HoGameScene_GlintsDistribute.h"

#include "game/frontend/GameModes.h"
#include "objects/VeskScene.h"

namespace Vesk {

HoGameScene::GlintsDistribute::GlintsDistribute(VeskScene *scene) : BaseGameObj(scene) {
    scene->AddToRender(this, 0);
}

void HoGameScene::GlintsDistribute::AddObject(BaseGameObj *obj, const std::wstring &group, float x, float y) {
    if (IsGlintShow())
        mGlints[obj] = Glint{group, x, y};
}

void HoGameScene::GlintsDistribute::RemoveObject(BaseGameObj *obj) {
    if (IsGlintShow())
        mGlints.erase(obj);
}

void HoGameScene::GlintsDistribute::PushGroup(const std::wstring &group) { mGroups.push_back(group); }

void HoGameScene::GlintsDistribute::PopGroup() {
    if (!mGroups.empty())
        mGroups.pop_back();
}

std::wstring HoGameScene::GlintsDistribute::GetCurrentGroup() const {
    return mGroups.empty() ? std::wstring() : mGroups.back();
}

// A linear scan of every registration for the current group.
bool HoGameScene::GlintsDistribute::HasObjectsInGroup() const {
    const std::wstring group = GetCurrentGroup();
    for (const auto &[obj, glint] : mGlints)
        if (glint.mGroup == group)
            return true;
    return false;
}

}  // namespace Vesk
