// The hidden-object scene "CE-BurnedPavilion-HO" in the burned pavilion: a knife cuts the curtains from the carrot
// and the butterfly, a bell put in its place frees the ravel. Knife and bell are tools of the scene; each shows
// as a resting picture and turns into its drag item only while carried.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {
class DreamInteractiveObjExt;
}

class CE_BurnedPavilionHO : public Vesk::HidenSceneBase {
public:
    CE_BurnedPavilionHO(Vesk::EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, Vesk::FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(Vesk::VertexAnimObj *anim) override;
    void OnInteractiveTaken(Vesk::DreamInteractiveObj *item) override;
    void OnInteractiveDropped(Vesk::DreamInteractiveObj *item) override;
    void OnInteractiveReturned(Vesk::DreamInteractiveObj *item) override;
    // The curtains, the bell and the objects they lock, at once from the flags.
    void UpdateState();

    static bool GetPm_KnifeUsed();
    static void SetPm_KnifeUsed();
    static bool GetPm_BellUsed();
    static void SetPm_BellUsed();
    static bool GetPm_IsCarrotTaken();
    static void SetPm_IsCarrotTaken();
    static bool GetPm_IsButterflyTaken();
    static void SetPm_IsButterflyTaken();

private:
    // The drag items, owned by the render lists.
    Vesk::DreamInteractiveObjExt *knifeItem = nullptr;
    Vesk::DreamInteractiveObjExt *bellItem = nullptr;
};
