/*
 * Runs a timer cycle that sparkles one registered object at a time. The start step picks the
 * leftmost entry of the current group whose x lies right of the last glinted x, and puts a
 * particle effect on its point. The end step, a glint length later, stops that effect and
 * schedules the next start after a short random pause. Objects enter through AddObject and leave
 * through RemoveObject, and the group stack decides which entries can be chosen. The first start
 * that finds something also lights a one-off burst on every eligible point. When IsGlintShow is
 * false a timer fires without setting another, so the cycle stops.
 */
#include "game/scene_bases/HoGameScene_GlintsDistribute.h"

#include "core/MTRand.h"
#include "game/state/GameModes.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/PartEffect.h"
#include "objects/PartEffectPresets.h"
#include "objects/PartEmmiter.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kFirstLook = 1.0f;     // seconds
constexpr float kGlintSeconds = 6.0f;  // shown, and the wait when there is nothing to glint
constexpr float kPause = 0.5f;         // plus up to a second at random
constexpr float kPrewarm = 4.0f;       // a new glint shows in full at once
constexpr float kStep = 0.1f;          // past the last glinted x
constexpr int kBurstLayer = 6;

}  // namespace

HoGameScene::GlintsDistribute::GlintsDistribute(VeskScene *scene) : BaseGameObj(scene) {
    scene->AddToRender(this, 0);
    // The cycle alternates start and end steps, each setting the other's timer, so this one timer
    // keeps it going.
    SetTimer(kFirstLook, kStartGlint);
}

void HoGameScene::GlintsDistribute::OnTimer(int id) {
    if (!IsGlintShow())
        return;
    if (id == kStartGlint)
        StartGlint();
    else if (id == kEndGlint)
        EndGlint();
}

void HoGameScene::GlintsDistribute::AddObject(BaseGameObj *obj, const std::wstring &group, float x, float y) {
    if (IsGlintShow())
        mGlints[obj] = Glint{group, x, y};
}

void HoGameScene::GlintsDistribute::RemoveObject(BaseGameObj *obj) {
    if (!IsGlintShow())
        return;
    auto it = mGlints.find(obj);
    if (it == mGlints.end())
        return;
    // The running effect sits on this object's point, so it ends before the entry goes, and the
    // end step schedules the next start.
    if (obj == mGlintingObject)
        EndGlintNow();
    mGlints.erase(it);
}

void HoGameScene::GlintsDistribute::PushGroup(const std::wstring &group) { mGroups.push_back(group); }

void HoGameScene::GlintsDistribute::PopGroup() {
    if (!mGroups.empty())
        mGroups.pop_back();
}

std::wstring HoGameScene::GlintsDistribute::GetCurrentGroup() const {
    return mGroups.empty() ? std::wstring() : mGroups.back();
}

bool HoGameScene::GlintsDistribute::HasObjectsInGroup() const {
    const std::wstring group = GetCurrentGroup();
    for (const auto &[obj, glint] : mGlints)
        if (glint.mGroup == group)
            return true;
    return false;
}

void HoGameScene::GlintsDistribute::SetEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled)
        EndGlintNow();
}

void HoGameScene::GlintsDistribute::StartGlint() {
    // With nothing to show the cycle keeps running, so a later start sees re-enabling or new
    // entries without any extra call.
    if (!mEnabled || !HasObjectsInGroup()) {
        SetTimer(kGlintSeconds, kEndGlint);
        return;
    }
    auto candidates = Candidates();
    if (candidates.empty()) {
        // Every entry is at or left of mLastX, so the sweep starts again from the left.
        mLastX = kSweepStart;
        candidates = Candidates();
    }
    // Only points at or left of the sweep's start: nothing can be chosen.
    if (candidates.empty()) {
        SetTimer(kGlintSeconds, kEndGlint);
        return;
    }
    // Happens once per object, using the entries eligible at that first glint.
    if (!mFirstRoundDone) {
        Burst(candidates);
        mFirstRoundDone = true;
    }
    const auto *chosen = &candidates.front();
    for (const auto &candidate : candidates)
        if (candidate.second.mX < chosen->second.mX)
            chosen = &candidate;
    // With entries at x 10, 50 and 200, mLastX becomes 10.1, 50.1, then 200.1, and the next start
    // finds none and goes back to 10. Two entries at the same x give one glint per sweep, the
    // first in map order.
    mLastX = chosen->second.mX + kStep;

    VeskScene *scene = GetScene();
    mRunningGlint = new PartEffect(scene);
    mRunningGlint->SetLayer(0);
    mRunningGlint->SetPos(chosen->second.mX, chosen->second.mY);
    scene->AddToRender(mRunningGlint, 0);
    SetupGlintParticles(mRunningGlint);
    mGlintingObject = chosen->first;
    mRunningGlint->Restart(true);
    mRunningGlint->Prewarm(kPrewarm);
    SetTimer(kGlintSeconds, kEndGlint);
}

void HoGameScene::GlintsDistribute::EndGlint() {
    if (mRunningGlint) {
        for (PartEmmiter *emitter : mRunningGlint->GetEmitters()) {
            emitter->KillAllParticles();
            emitter->RestartEmission(true);
        }
        // Particles are cleared and emission reset before the stop; the scene keeps the effect
        // object, so only the pointer is dropped here.
        mRunningGlint->Stop(false, true);
        mRunningGlint = nullptr;
    }
    mGlintingObject = nullptr;
    SetTimer(kPause + RandomFloat(1), kStartGlint);
}

void HoGameScene::GlintsDistribute::EndGlintNow() {
    // Both timers go, whichever is pending: the end step sets the next start itself.
    KillAllTimers();
    // This goes through OnTimer, so when glints are not shown nothing is scheduled and the cycle
    // stays stopped.
    OnTimer(kEndGlint);
}

std::vector<std::pair<BaseGameObj *, HoGameScene::GlintsDistribute::Glint>>
HoGameScene::GlintsDistribute::Candidates() const {
    const std::wstring group = GetCurrentGroup();
    std::vector<std::pair<BaseGameObj *, Glint>> candidates;
    for (const auto &[obj, glint] : mGlints)
        if (glint.mGroup == group && glint.mX > mLastX)
            candidates.emplace_back(obj, glint);
    return candidates;
}

void HoGameScene::GlintsDistribute::Burst(const std::vector<std::pair<BaseGameObj *, Glint>> &candidates) {
    for (const auto &candidate : candidates)
        mBurstPoints.emplace_back(candidate.second.mX, candidate.second.mY);
    VeskScene *scene = GetScene();
    for (const auto &[x, y] : mBurstPoints) {
        auto *burst = new EmitterParticleEffect_ext(scene, L"GlintScenePart/GlintParticles02");
        scene->AddToRender(burst, 0);
        burst->SetEmitterPos(x, y);
        burst->SetLayer(kBurstLayer);
        burst->SetLoopMode(0);
        burst->Start();
        mBursts.push_back(burst);
    }
}

}  // namespace Vesk
