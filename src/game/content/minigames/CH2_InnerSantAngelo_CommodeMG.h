// The hidden compartment of the commode in the inner castle: a marble ball put in starts a tilting box of 6 x 6
// cells that two buttons turn a quarter at a time; the four marbles drop after every turn until they fill the
// corner at the bottom right. The box then opens onto a gold button to take, a place for a pattern part, a place
// for coal that brings out a code, and a pattern to take, after which the player is back in the castle.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/CommodeBox.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

struct ObjectDesc;

class CH2_InnerSantAngelo_CommodeMG : public MiniGameSceneBase {
public:
    // The box's picture, which the turns rotate; it takes the presses that would reach what lies beneath.
    class Field : public AnimSprite, public ObjMouseListener {
    public:
        Field(CH2_InnerSantAngelo_CommodeMG *scene, const ObjectDesc &desc);
    };

    // A marble; its top image is attached to it and keeps its own angle.
    class Ball : public AnimSprite {
    public:
        Ball(CH2_InnerSantAngelo_CommodeMG *scene, int value, float x, float y);

        // Drops down its column as far as the grid lets it.
        void Fall();
        void OnMoveEnd() override;
        // Joins the box at its present place, so that the turning box carries it.
        void AttachToField();

        int GetValue() const { return mValue; }
        AnimSprite *GetTop() const { return mTop; }

    private:
        CH2_InnerSantAngelo_CommodeMG *mGame;
        int mValue;
        AnimSprite *mTop;  // attached, removed with the marble
    };

    // One of the two buttons that turn the box: direction 1 clockwise, 0 counter-clockwise.
    class Button : public AnimSprite, public ObjMouseListener {
    public:
        Button(CH2_InnerSantAngelo_CommodeMG *scene, const ObjectDesc &desc, int direction);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // duration: seconds the box takes to turn.
        void TurnBox(int direction, float duration);

        int GetDirection() const { return mDirection; }

    private:
        CH2_InnerSantAngelo_CommodeMG *mGame;
        int mDirection;
    };

    // The area that takes the marble ball.
    using ApplyObj = ItemHotSpot;

    CH2_InnerSantAngelo_CommodeMG(EngineAppBase *app, const std::string &parentScene);

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    void OnCatcherClick(const std::string &name, bool success) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    // Shows the box's parts for the game state and the flags; f: fade seconds.
    void Refresh(float f);

    // A marble for every ball of the grid, appended to the list in scan order.
    void CreateBalls();
    bool IsSolved() const { return mBox.IsSolved(); }
    void SaveBoard() const { mBox.Save(); }
    void LoadBoard() { mBox.Load(); }
    // The four marbles go to the goal's cells; the grid stays. Nothing unless all four are there.
    void MoveBallsToGoal(float duration);
    // The initial grid; the marbles fade out and come back fade + 0.1 s later.
    void ResetBoard(float fade);

    CommodeBox &GetBox() { return mBox; }
    Field *GetField() const { return mField; }
    const std::vector<Button *> &GetButtons() const { return mButtons; }
    const std::vector<Ball *> &GetBalls() const { return mBalls; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void InsertBall();
    // A marble ended its move: the grid is saved and a full goal wins, once.
    void OnBallMoveEnd(Ball *ball);
    void OnWin();
    void FinishAndLeave();
    // The held item of a catcher of the opened box: the right one is used, an empty hand gets the remark.
    bool UseItem(const wchar_t *item, const wchar_t *remark);

    CommodeBox mBox;
    Field *mField = nullptr;  // the scene owns the pieces
    std::vector<Button *> mButtons;
    std::vector<Ball *> mBalls;  // in creation order
    ApplyObj *mApplyObj = nullptr;
};

}  // namespace Vesk
