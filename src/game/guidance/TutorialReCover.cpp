/*
 * Builds a mouse-blocking cover over a large area and, optionally, one hole that stands over a
 * target and relays the mouse to it. When the cover moves a target from mouse layer 0 to render
 * layer 0, it remembers the target's old render layer. Its Kill restores that layer and kills the
 * hole before the cover itself dies. The hole tracks the target on each update and stops relaying
 * once the target is dead, disabled or without a listener.
 */
#include "game/guidance/TutorialReCover.h"

#include "objects/VeskScene.h"

namespace Vesk::Tutorial {

// Keeps over its target and passes its mouse on to the target's listener, with the target as the sender.
class TutorialReCover::Hole : public BaseGameObj, public ObjMouseListener {
public:
    Hole(VeskScene *scene, BaseGameObj *target) : BaseGameObj(scene), mTarget(target) {
        // The hit shape is copied only here; Follow keeps position, size and rotation current, but
        // not the polygon.
        mHitPolygon = target->GetHitPolygon();
        Follow();
        SetMouseListener(this);
    }

    void Update(float clock) override {
        BaseGameObj::Update(clock);
        Follow();
    }

    void MouseDown(BaseGameObj *, float x, float y, int button, int clicks) override {
        if (BaseGameObj *target = Reachable())
            target->GetMouseListener()->MouseDown(target, x, y, button, clicks);
    }
    void MouseUp(BaseGameObj *, float x, float y, int button, int clicks) override {
        if (BaseGameObj *target = Reachable())
            target->GetMouseListener()->MouseUp(target, x, y, button, clicks);
    }
    void MouseMove(BaseGameObj *, float x, float y) override {
        if (BaseGameObj *target = Reachable())
            target->GetMouseListener()->MouseMove(target, x, y);
    }
    void MouseDrag(BaseGameObj *, float x, float y) override {
        if (BaseGameObj *target = Reachable())
            target->GetMouseListener()->MouseDrag(target, x, y);
    }
    void MouseWheel(BaseGameObj *, int delta) override {
        if (BaseGameObj *target = Reachable())
            target->GetMouseListener()->MouseWheel(target, delta);
    }
    void MouseEnter(BaseGameObj *) override {
        if (BaseGameObj *target = Reachable()) {
            // The target is marked hovered by hand, because the hole, not the target, receives the
            // pointer.
            target->SetHovered(true);
            target->GetMouseListener()->MouseEnter(target);
        }
    }
    void MouseLeave(BaseGameObj *) override {
        if (BaseGameObj *target = Reachable()) {
            target->SetHovered(false);
            target->GetMouseListener()->MouseLeave(target);
        }
    }

private:
    // A dead or switched-off target takes nothing through the hole.
    BaseGameObj *Reachable() const {
        BaseGameObj *target = mTarget.Get();
        return target && target->IsMouseEnabled() && target->GetMouseListener() ? target : nullptr;
    }
    void Follow() {
        if (BaseGameObj *target = mTarget.Get()) {
            SetPos(target->GetX(), target->GetY());
            SetSize(target->GetWidth(), target->GetHeight());
            SetRotation(target->GetRotation());
        }
    }

    GameObjRef<BaseGameObj> mTarget;
};

TutorialReCover::TutorialReCover(VeskScene *scene, int mouseLayer, int renderLayer) : BaseGameObj(scene) {
    scene->AddToRender(this, mouseLayer);
    // The area reaches 5120 to each side of x 512 and 3840 above and below y 384.
    Place(renderLayer, 512, 384, 10240, 7680);
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void TutorialReCover::AddHole(BaseGameObj *target, int mouseLayer, int renderLayer) {
    RemoveHole();
    // A null target still drops any earlier hole.
    if (!target)
        return;
    auto *hole = new Hole(GetScene(), target);
    GetScene()->AddToRender(hole, mouseLayer);
    hole->SetLayer(renderLayer);
    mHole = GameObjRef<Hole>(hole);
}

void TutorialReCover::RemoveHole() {
    if (Hole *hole = mHole.Get())
        hole->Kill();
    mHole = GameObjRef<Hole>();
}

void TutorialReCover::SetTarget(BaseGameObj *target) {
    DropTarget();
    mTarget = GameObjRef<BaseGameObj>(target);
    // Only targets on mouse layer 0 move. Others keep their render layer and nothing is saved, so
    // DropTarget leaves them alone.
    if (target && target->GetMouseLayer() == 0) {
        mTargetLayer = target->GetLayer();
        target->SetLayer(0);
    }
}

void TutorialReCover::Close() { Kill(); }

void TutorialReCover::Kill() {
    // A second Kill or Close returns at once, so the layer is not restored twice.
    if (IsDead())
        return;
    DropTarget();
    RemoveHole();
    BaseGameObj::Kill();
}

BaseGameObj *TutorialReCover::GetHole() const { return mHole.Get(); }

void TutorialReCover::DropTarget() {
    BaseGameObj *target = mTarget.Get();
    if (target && mTargetLayer >= 0)
        target->SetLayer(mTargetLayer);
    mTarget = GameObjRef<BaseGameObj>();
    // -1 marks that no layer waits to be restored.
    mTargetLayer = -1;
}

}  // namespace Vesk::Tutorial
