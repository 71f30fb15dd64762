// The jeweller's rope trap that holds the exhibition organizer: the deactivator goes in first; then the crystals on
// the wooden cover are slid to their own places on the ring (the board's rules), the cover slides away, and seven
// ropes must be pulled in the order of their numbers. Five wrong pulls set the trap off and bring the ropes back;
// the last rope pulled frees the organizer and the player goes back to the estate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/content/minigames/ItemHotSpot.h"
#include "game/content/minigames/TrapJewellerBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CE_ExhibitionOrganizerEstate_TrapJewellerMG : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;
    using Board = TrapJewellerBoard;

    // A crystal: its position in the board's list; a left click moves it by the rules.
    class Jewel : public AnimSprite, public ObjMouseListener {
    public:
        Jewel(CE_ExhibitionOrganizerEstate_TrapJewellerMG *scene, int index);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        int GetIndex() const { return mIndex; }

    private:
        CE_ExhibitionOrganizerEstate_TrapJewellerMG *mGame;
        int mIndex;
    };

    // A rope of the kind 0-6 (rope 1-7): a left click pulls it; under the mouse its jerk animation glows.
    class Rope : public AnimSprite, public ObjMouseListener {
    public:
        Rope(CE_ExhibitionOrganizerEstate_TrapJewellerMG *scene, int kind);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        int GetKind() const { return mKind; }

    private:
        CE_ExhibitionOrganizerEstate_TrapJewellerMG *mGame;
        int mKind;
    };

    CE_ExhibitionOrganizerEstate_TrapJewellerMG(EngineAppBase *app, const std::string &parentScene);

    void OnTimer(int id) override;
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    // Acts only while input is not blocked: the crystals' phase first, the ropes' on a second skip.
    void SkipGame() override;
    void ResetGame() override;
    // The end of any animation, a rope's leave or jerk.
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // The hot spot over the covered board was clicked with the held item.
    virtual void UseItemOn(ApplyObj *hotSpot);

    // The cover over the ropes, the error display and the deactivator's patch brought in line; fade in seconds.
    void UpdateCover(float fade);
    // Solved: input held, the board kept, the way back in 1.5 s.
    void FinishGame();

    // A crystal or a rope clicked.
    void OnJewelClick(Jewel *jewel);
    void OnRopeClick(Rope *rope);

    // The scene point of a slot, and of the mid point of ring pair k.
    static FPoint SlotPoint(int slot);
    static FPoint MidPoint(int pair);

    const Board &GetBoard() const { return mBoard; }
    const std::vector<Jewel *> &GetJewels() const { return mJewels; }
    Rope *GetRope(int kind) const { return mRopes[kind]; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void LoadState();
    // The crystals go with the cover, which slides off the board over the seconds.
    void FinishJewels(float seconds);
    void CheckJewels();
    // Every crystal on its slot at once.
    void PlaceJewels();
    void UpdateErrors(float fade);
    // The fifth error: smoke, and the ropes that were pulled back.
    void SpringTrap(const std::vector<int> &pulled);
    // A pulled rope in sight again, its shadow with it.
    void BringRopeBack(int kind);
    void HideRemovedRopes();
    // Input back, unless the trap went off or the game is won; the pulled ropes hidden.
    void OnRopeAnimationEnd();
    // The rope's animation played; false, with a log line, when it cannot.
    bool PlayRopeVao(const std::string &name);
    std::string RopeName(const char *format, int kind) const;
    void SaveBoard() const { mBoard.Save(); }

    Board mBoard;
    std::vector<Jewel *> mJewels;      // in description order; the scene owns them
    std::array<Rope *, Board::kRopes> mRopes{};  // by kind
    ApplyObj *mApplyObj = nullptr;     // null once the deactivator is in
    int mMovingJewel = -1;             // the crystal on its way through a ring pair's mid point
    bool mCoverAway = false;
};

}  // namespace Vesk
