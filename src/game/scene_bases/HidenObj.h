// A findable object of a hidden-object scene: a sprite that, clicked while in the hunt, lights up, burns away and
// fades out, then strikes its panel line or lowers its count. It may start shut away in a container.
#pragma once

#include "game/scene_bases/HidenSceneBase.h"
#include "objects/AnimSprite.h"

class HidenObj : public Vesk::AnimSprite {
public:
    // Object timers of the found effect.
    static constexpr int kGlowEndTimer = 0;
    static constexpr int kFadeEndTimer = 5;

    HidenObj(Vesk::HidenSceneBase *scene, bool inContainer);

    // Starts the found effect; the target is the position of the line's text.
    void OnFound(float targetX, float targetY);
    void OnTimer(int id) override;
    // Described as in a container and not yet taken out of it.
    bool IsInContainer();
    // taken: the player opened the container.
    void SetInContainer(bool taken);

    Vesk::HidenSceneBase *GetHidenScene() const { return mScene; }
    Vesk::HidenSceneBase::objectsStrings_s *GetLine() const { return mLine; }
    void SetLine(Vesk::HidenSceneBase::objectsStrings_s *line) { mLine = line; }
    Vesk::AnimSprite *GetGlow() const { return mGlow; }

private:
    // The scene bool that says the object is still in its container.
    std::wstring ContainerKey() const;

    Vesk::HidenSceneBase *mScene;
    bool mInContainer;
    Vesk::AnimSprite *mGlow = nullptr;  // owned by the render lists
    Vesk::HidenSceneBase::objectsStrings_s *mLine = nullptr;
    float mTargetX = 0, mTargetY = 0;
};
