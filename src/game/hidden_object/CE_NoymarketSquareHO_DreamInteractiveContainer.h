// A container of the market-square hunt: a tool lying in the scene, the spot it is dropped on, the object it
// frees, and optionally an animation with particles at its marker. Dropped on the spot, the tool plays the
// animation (or acts at once), is marked used in the player's game flags and frees the object; an early click on
// the spot shows a remark. Kinds of container change only what the pictures do.
#pragma once

#include <string>

#include "core/FPoint.h"
#include "game/hidden_object/CE_NoymarketSquareHO.h"
#include "game/scenes/DreamInteractiveObjListener.h"
#include "game/scenes/MotionCatcherEventListener.h"
#include "objects/VertexAnimObjListener.h"

namespace Vesk {

class AnimSprite;
class DreamInteractiveObj;
class EmitterParticleEffect;
class MotionCatcher;

class CE_NoymarketSquareHO::DreamInteractiveContainer : public VertexAnimObjListener,
                                                        public DreamInteractiveObjListener,
                                                        public MotionCatcherEventListener {
public:
    static constexpr int kMarkerId = -210;

    // Picture names are short (see CE_NoymarketSquareHO::ObjectName), "" for none; vao and particles may be null.
    // Without its tool or a spot that is a hot-spot the container has no drag item.
    DreamInteractiveContainer(HidenSceneBase *scene, AnimSprite *tool, BaseGameObj *spot, BaseGameObj *hiddenObject,
                              const std::wstring &name, const std::wstring &remarkKey, const std::string &waitingImage,
                              const std::string &coverImage, VertexAnimObj *vao, EmitterParticleEffect *particles,
                              const std::string &sound);
    virtual ~DreamInteractiveContainer() = default;

    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    virtual void AddVaoMarker();
    // Both (0, 0) when there is nothing to show: the spot and the tool while it waits, the freed object until found.
    virtual void GetHintPoints(FPoint &source, FPoint &target);
    // Pictures and the object from the two flags; seconds.
    virtual void UpdateState(float fadeTime);

    void OnInteractiveTaken(DreamInteractiveObj *item) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnInteractiveReturned(DreamInteractiveObj *item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;

    bool IsPicked() const;
    bool IsUsed() const;
    void SetPicked(bool picked);
    void SetUsed();
    void SetLinked(DreamInteractiveContainer *container) { linked = container; }

    DreamInteractiveObj *GetDragItem() const { return dragItem; }
    MotionCatcher *GetCatcher() const { return catcher; }
    BaseGameObj *GetHiddenObject() const { return hiddenObject; }
    VertexAnimObj *GetVao() const { return vao; }
    const std::wstring &GetUsedKey() const { return usedKey; }

protected:
    // The Picked and waiting branches that most kinds share: true when one of them ran.
    bool UpdateWaiting(const std::string &picture, float fadeTime);
    void Hide(const std::string &picture, float fadeTime);
    void Show(const std::string &picture, float fadeTime);
    void HideDragItem();
    void SetHiddenMouse(bool on);
    // The object's alpha, faded over the seconds (0: at once).
    void FadeHidden(int alpha, float seconds);
    // Out of its container, taking the mouse.
    void FreeHiddenObject();
    void DisableSpot();

    HidenSceneBase *scene;
    AnimSprite *tool;  // the scene's; hidden while the drag item stands in for it
    MotionCatcher *catcher;
    BaseGameObj *hiddenObject;
    VertexAnimObj *vao;
    EmitterParticleEffect *particles;
    DreamInteractiveObj *dragItem = nullptr;  // owned by the render lists; null without a tool
    std::wstring pickedKey;
    std::wstring usedKey;
    float fadeTime = 0.25f;
    std::string waitingImage;
    std::string coverImage;
    std::wstring remarkKey;
    std::string sound;
    DreamInteractiveContainer *linked = nullptr;
};

}  // namespace Vesk
