// The circus "CH1-Circus": the prop suitcase with the needle quiver, the loaded blowgun and a mosaic part, closed
// with a clown nose to open the way to the circus hunt; the hedgehog that trades its needles for an apple; the
// strength tester whose cannon is repaired and fired for the golden wedge; the broken stilts glued and taken; and
// three balloons shot with the blowgun gadget until the red one drops the cage key. The gadget's classes live in
// CH1_Circus_Pistol.cpp.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CloseUpLoaderBase;

class CH1_Circus : public KeySceneBase {
public:
    // Scene timers.
    static constexpr int kNeedlesInTimer = 0;
    static constexpr int kNoseInTimer = 1;
    static constexpr int kHedgehogRunTimer = 2;
    static constexpr int kCannonClosedTimer = 3;
    static constexpr int kPunchTimer = 4;
    static constexpr int kBalloonCount = 3;

    // The balloon-shooting gadget: a tube that turns towards the mouse, a sight, a loaded needle and a full-screen
    // catcher. A scene object; the scene's lists own it and its parts.
    class Pistol;

    CH1_Circus(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    // Each brings its area in line with the flags; `opened` is true only when its close-up has just opened.
    void UpdateSuitcase(bool opened);
    void UpdateNeedleQuarrow(bool opened);
    void UpdateBalloons();
    void UpdateHedgehog(bool opened);
    void UpdateDinamometer(bool opened);
    // Seconds.
    void UpdateStilts(float fadeTime);

    // The cannon step that a click on the cannon performs next, from the flags: 1 open, 2 take out the damaged
    // gear, 3 put the gear in, 4 close, 5 nothing left.
    static int NextCannonStep();

    Pistol *GetGadget() const { return mGadget; }
    bool IsBalloonMarked() const { return mBalloonMarked; }
    // balloon: 1 to 3.
    bool IsBalloonHit(int balloon) const;

private:
    // A needle landed: the marked balloon bursts (1 to 3), unless it has burst before.
    void BurstBalloon(int balloon);
    void OnCannonClick(CloseUpLoaderBase &closeUp);
    void StartHedgehogRunAway(CloseUpLoaderBase &hedgehog);

    bool mPunchReturned = false;
    Pistol *mGadget = nullptr;  // owned by the render lists; only while it is out
    bool mBalloonMarked = false;
    bool mBalloonHit[kBalloonCount] = {};  // the balloon the pending mark names
};

class CH1_Circus::Pistol : public AnimSprite {
public:
    class Bullet;

    // Takes the clicks and turns the tube while the gadget is out.
    class BigObj : public BaseGameObj, public ObjMouseListener {
    public:
        explicit BigObj(VeskScene *scene);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseMove(BaseGameObj *sender, float x, float y) override;
        void MouseDrag(BaseGameObj *sender, float x, float y) override;

        // The aim from the mouse at (x, y) to the pivot: true when it may shoot, with the tube's angle in degrees
        // (0 straight up, negative to the left).
        static bool Aim(float pivotX, float pivotY, float x, float y, float &angle);
        bool IsAimValid() const { return mAimValid; }

    private:
        friend class Pistol;

        Pistol *mPistol = nullptr;
        bool mAimValid = false;
    };

    // A needle: sits in the tube until shot; its landing bursts the marked balloon.
    class Bullet : public AnimSprite {
    public:
        Bullet(VeskScene *scene, Pistol *pistol);
        void OnMoveEnd() override;

    private:
        Pistol *mPistol;
    };

    explicit Pistol(CH1_Circus *scene);

    // A new needle at the muzzle when none is loaded.
    void Reload();
    // Fires the loaded needle at the scene point; nothing while one is in flight.
    void Shoot(float x, float y);
    // The gadget's parts die and the inventory takes input again.
    void Remove();

    BigObj *GetCatcher() const { return mCatcher; }
    AnimSprite *GetSight() const { return mSight; }
    // Null while a needle is in flight.
    Bullet *GetNeedle() const { return mNeedle; }
    float GetPivotX() const { return mPivotX; }
    float GetPivotY() const { return mPivotY; }

private:
    BigObj *mCatcher = nullptr;         // owned by the render lists
    float mMuzzleX = 0, mMuzzleY = 0;   // the tube's half-size units
    CH1_Circus *mScene;
    float mPivotX = 0, mPivotY = 0;     // scene units
    AnimSprite *mSight = nullptr;       // owned by the render lists
    Bullet *mNeedle = nullptr;          // owned by the render lists
};

}  // namespace Vesk
