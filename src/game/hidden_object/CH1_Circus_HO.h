// The circus hidden-object scene "CH1-Circus-HO": every panel object is locked until a drag item or a hot-spot has
// done its step, and the mallet comes at the end of the jack-in-the-box, banana and monkey chain.
#pragma once

#include <initializer_list>
#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH1_Circus_HO : public HidenSceneBase {
public:
    // The scene timer that opens the box after the handle has turned.
    static constexpr int kBoxTimer = 0;

    CH1_Circus_HO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    // Every step's look from its flags; fadeTime in seconds.
    void RefreshAll(float fadeTime);
    void OnTimer(int id) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnInteractiveDroppedOn(DreamInteractiveObj *item, BaseGameObj *target) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnVaoMarkerOff(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveTaken(DreamInteractiveObj *item) override;
    void OnInteractiveReturned(DreamInteractiveObj *item) override;
    void OnObjectFound(HidenObj *object) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;

private:
    // The handle turns: the image sequence, input blocked, the box opens on the timer.
    void StartBox();
    // Marker ids added to the animation, then played with input blocked.
    void PlayBlocking(const std::string &anim, std::initializer_list<int> markers);
    // What lies under the item at its resting place: hidden while it is carried, shown when it is home again.
    void ShowRestingPlace(DreamInteractiveObj *item, bool show);

    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *nutItem = nullptr;
    DreamInteractiveObjExt *eggsItem = nullptr;
    DreamInteractiveObjExt *crystal1Item = nullptr;
    DreamInteractiveObjExt *crystal2Item = nullptr;
    DreamInteractiveObjExt *crystal3Item = nullptr;
    DreamInteractiveObjExt *knifeItem = nullptr;
    DreamInteractiveObjExt *cardItem = nullptr;
    DreamInteractiveObjExt *hornItem = nullptr;
    DreamInteractiveObjExt *totemPart1Item = nullptr;
    DreamInteractiveObjExt *totemPart2Item = nullptr;
    DreamInteractiveObjExt *totemPart3Item = nullptr;
    DreamInteractiveObjExt *kettleItem = nullptr;
    DreamInteractiveObjExt *tasselItem = nullptr;
    DreamInteractiveObjExt *pitcherItem = nullptr;
    DreamInteractiveObjExt *magicStickItem = nullptr;
    DreamInteractiveObjExt *bananaItem = nullptr;
    DreamInteractiveObjExt *waterItem = nullptr;
};

}  // namespace Vesk
