// The glints of one game scene: every few seconds one active object sparkles, sweeping from left to right, and
// the first time there is something to glint all of it sparkles once together. Catchers and pick-up objects
// register with their glint point and their owner (the scene, or the close-up that made them); the stack of
// owners says whose objects may glint now, the open close-up on top.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_bases/HoGameScene.h"
#include "objects/BaseGameObj.h"

namespace Vesk {

class EmitterParticleEffect_ext;
class PartEffect;

class HoGameScene::GlintsDistribute : public BaseGameObj {
public:
    // Timer ids.
    static constexpr int kEndGlint = 0, kStartGlint = 1;

    // Adds itself to the scene with mouse layer 0; the first look after a second.
    explicit GlintsDistribute(VeskScene *scene);

    void OnTimer(int id) override;

    // Only when the game mode shows glints; a second registration of the object replaces the first.
    void AddObject(BaseGameObj *obj, const std::wstring &group, float x, float y);
    // Only when the game mode shows glints; the object's running glint ends at once.
    void RemoveObject(BaseGameObj *obj);
    void PushGroup(const std::wstring &group);
    // Nothing when the stack is empty.
    void PopGroup();
    // "" (the scene) when the stack is empty.
    std::wstring GetCurrentGroup() const;
    bool HasObjectsInGroup() const;
    // Off ends the running glint at once; while off nothing glints.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    bool HasObject(BaseGameObj *obj) const { return mGlints.count(obj) != 0; }
    const std::vector<std::wstring> &GetGroups() const { return mGroups; }
    // Null when nothing glints.
    PartEffect *GetRunningGlint() const { return mRunningGlint; }
    BaseGameObj *GetGlintingObject() const { return mGlintingObject; }
    const std::vector<EmitterParticleEffect_ext *> &GetBursts() const { return mBursts; }

private:
    struct Glint {
        std::wstring mGroup;
        float mX = 0, mY = 0;  // scene units
    };

    void StartGlint();
    void EndGlint();
    // Cancels what is pending and runs the end step now.
    void EndGlintNow();
    // The current group's entries right of mLastX.
    std::vector<std::pair<BaseGameObj *, Glint>> Candidates() const;
    void Burst(const std::vector<std::pair<BaseGameObj *, Glint>> &candidates);

    bool mFirstRoundDone = false;
    float mLastX = kSweepStart;
    std::vector<EmitterParticleEffect_ext *> mBursts;  // owned by the scene
    std::vector<std::wstring> mGroups;
    std::vector<std::pair<float, float>> mBurstPoints;
    bool mEnabled = true;
    std::map<BaseGameObj *, Glint> mGlints;   // keys not owned, never dereferenced
    PartEffect *mRunningGlint = nullptr;      // owned by the scene
    BaseGameObj *mGlintingObject = nullptr;   // never dereferenced

    static constexpr float kSweepStart = -100;
};

}  // namespace Vesk
