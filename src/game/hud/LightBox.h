// The light box of the HUD: a stone with which the player catches the magic lights that location scenes register.
// Hidden until the player receives it; it pulses while lights wait in the scene, a first click lifts the stone onto
// the cursor, the next click tries it where it is: every waiting light under it gets a left press, and the scene
// calls TakeLight, which plays the light's arrival on the box, opens the crystal window and gives the crystal.
#pragma once

#include <string>
#include <vector>

#include "game/state/SavedInt.h"
#include "objects/GameObjRef.h"
#include "objects/ImagePlayerListener.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class EmitterParticleEffect_ext;

class LightBox : public Sprite, public ObjMouseListener, public ImagePlayerListener {
public:
    // A light of the scene: the object that is its catcher, and its colour.
    struct LightEntry {
        GameObjRef<BaseGameObj> owner;
        std::string colour;
    };

    // Covers the whole scene on mouse layer 1 while the stone is lifted: the stone follows the mouse, and a left
    // press tries it.
    class FakeMoveObj : public BaseGameObj, public ObjMouseListener {
    public:
        FakeMoveObj(VeskScene *scene, LightBox *box);

        // Mouse input on or off, and the sprite that follows the mouse (null for none).
        void Follow(bool on, Sprite *target);
        Sprite *GetTarget() const { return mTarget; }

        void MouseMove(BaseGameObj *sender, float x, float y) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        LightBox *mBox;
        Sprite *mTarget = nullptr;  // owned by the scene's render lists
    };

    static constexpr int kFillCount = 6;
    static constexpr int kSequenceCount = 10;

    // Adds itself and its pictures to the scene with mouse layer 4 and starts its poll.
    explicit LightBox(VeskScene *scene);

    // The light of that colour has been caught (game flag "LIGHT_BOX_LIGHT_STATE_" + colour).
    static bool IsLightTaken(const std::string &colour);
    // Registers a light of the scene with its catcher.
    static void AddLight(BaseGameObj *owner, LightBox *box, const std::string &colour);
    // The stone is lifted, and the player has the box. Scenes catch a light only meanwhile.
    bool IsActive() const;
    // Whether a click on a light of that colour catches it now: the box active, the light not yet caught and the
    // crafting box in hand. If not, the player is told which is missing.
    static bool MayCatch(const LightBox *box, const std::string &colour);
    // The light is caught for good: its particles fly to the box for the delay (none: at once), the box plays
    // its sequence and the crystal window opens; the crystal is in the crafting box. Seconds.
    static void TakeLight(LightBox *box, const std::string &colour, const std::string &particle, float delay,
                          float interval);
    // The player receives the box; shown over the seconds.
    void SetTaken(float seconds);
    bool IsTaken() const { return mTaken.value == 1; }
    // Above the scene bases' own HUD objects.
    void MoveToTop();

    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    bool IsOpened() const { return mOpened; }
    bool IsBusy() const { return mBusy; }
    bool IsGlowOn() const { return mGlowOn; }
    const std::vector<LightEntry> &GetLights() const { return mLights; }
    Sprite *GetGlow() const { return mGlow; }
    Sprite *GetFill(int index) const { return mFills[index]; }
    Sprite *GetSequence(int index) const { return mSequence[index]; }
    Sprite *GetDragCopy() const { return mDragCopy; }
    FakeMoveObj *GetFollower() const { return mFollower; }

private:
    enum Timer { kPollTimer = 0, kArrivalTimer = 2, kSequenceEndTimer = 3 };

    // A light registered here is still to be caught.
    bool HasLightsToCatch() const;
    // Pulses the fills while lights wait and the stone is down; dims the box otherwise.
    void Poll();
    // The light reached the box: its sequence lights up.
    void OnLightArrived();
    // The sequence fades and the crystal window opens.
    void OnSequenceEnd();
    // Lifts the stone onto the cursor.
    void Open();
    // Tries the stone at the point, then puts it back.
    void TryAt(float x, float y);

    std::string mCurrentColour;
    SavedInt mTaken;
    int mRememberedMouseLayer = 1;
    bool mOpened = false;
    bool mBusy = false;
    std::vector<LightEntry> mLights;  // in registration order
    // All owned by the scene's render lists.
    FakeMoveObj *mFollower = nullptr;
    EmitterParticleEffect_ext *mParticles = nullptr;  // the light being caught; null when none
    Sprite *mDragCopy;
    Sprite *mPatch;
    Sprite *mFills[kFillCount];
    Sprite *mGlow;
    bool mGlowOn = false;
    int mPulseIndex = 0;
    Sprite *mSequence[kSequenceCount];
};

}  // namespace Vesk
