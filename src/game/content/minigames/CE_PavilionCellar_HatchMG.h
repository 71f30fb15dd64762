// The hatch in the floor of the pavilion cellar: the Dresden emblem put on the lid slides it away, and under it a
// box of 5 x 5 cells holds twelve rune cubes. Four arrows turn the whole box a quarter turn; the cubes fall, and
// three or more of a kind that touch vanish. An empty box opens the hatch and the player goes back to the cellar.
#pragma once

#include <array>
#include <map>
#include <string>

#include "game/content/minigames/HatchRuneBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CE_PavilionCellar_HatchMG : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;

    // A rune cube with its shadow, which moves, turns and goes with it.
    class GameObj : public AnimSprite {
    public:
        GameObj(CE_PavilionCellar_HatchMG *scene, int kind, int column, int row);

        // 0: the fade-out has ended.
        void OnTimer(int id) override;
        // Onto the cell's centre: over the seconds when above 0.01, else at once.
        void MoveToCell(int column, int row, float seconds);
        // Fades out over the seconds and dies then.
        void Vanish(float seconds);

        int GetPieceKind() const { return mKind; }
        int GetPieceColumn() const { return mColumn; }
        int GetPieceRow() const { return mRow; }

    private:
        int mKind, mColumn, mRow;
    };

    // The box: the model and the cubes drawn for it, the pivot of the turns at the centre of the middle cell.
    class Board : public BaseGameObj {
    public:
        explicit Board(CE_PavilionCellar_HatchMG *scene);

        // 0: the turn or the vanishing is over, the cubes snap onto their cells and fall; 1: the fall is over.
        void OnTimer(int id) override;
        // Every cube drawn anew from the start layout, or none.
        void Reset(bool withLayout);
        // The cells as scene integers "obj_<row>_<column>".
        void Save() const;
        // The saved cells; a damaged layout is refused with a log line, and the box starts afresh and is saved.
        void Load();
        // Turns the box and its cubes by the degrees (positive clockwise) over the seconds: one move.
        void StartRotation(float degrees, float seconds);
        // The box, its frame and the cubes attached to the board, which leaves with the hatch.
        void AttachAll();
        // The centre of a cell in scene pixels.
        static FPoint CellPosition(int column, int row);

        const HatchRuneBoard &GetModel() const { return mModel; }
        GameObj *FindCube(int column, int row) const;
        bool IsEmpty() const { return mModel.IsEmpty(); }
        bool IsMoving() const { return mMoving; }

    private:
        void MakeCubes();
        void ApplyGravity();
        void RemoveGroups();
        void DetachAll();
        void Settle();

        CE_PavilionCellar_HatchMG *mGame;
        HatchRuneBoard mModel;
        std::map<int, GameObj *> mCubes;  // by model id; the scene owns them
        std::array<BaseGameObj *, 3> mDecor{};
        bool mMoving = false;
    };

    // An arrow: its normal and pressed sprites of the description, a press turns the box.
    class Button : public BaseGameObj, public ObjMouseListener {
    public:
        Button(CE_PavilionCellar_HatchMG *scene, int id);

        void Bind(const std::string &normal, const std::string &pressed);
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetId() const { return mId; }
        // Degrees: ids 1 and 3 turn clockwise, 0 and 2 counter-clockwise.
        float GetTurn() const { return mId % 2 ? 90.0f : -90.0f; }

    private:
        CE_PavilionCellar_HatchMG *mGame;
        int mId;
        BaseGameObj *mNormal = nullptr;  // objects of the description
        BaseGameObj *mPressed = nullptr;
    };

    CE_PavilionCellar_HatchMG(EngineAppBase *app, const std::string &parentScene);

    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;

    // A press of the arrow: input blocked, the box turned.
    void RotateBoard(int id);
    // The lid slides off the box over the seconds.
    void OpenCover(float seconds);
    // The box is empty: the hatch slides away with it over the seconds and the scene leaves.
    void Win(float seconds);
    // The box still after a move: saved, and 0.1 s later the win test.
    void OnBoardSettled();

    Board *GetBoard() const { return mBoard; }
    Button *GetButton(int id) const { return mButtons[id]; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void UseHeldItem();

    std::array<Button *, 4> mButtons{};  // the scene owns them
    Board *mBoard = nullptr;
    ApplyObj *mApplyObj = nullptr;  // only while the emblem is awaited
};

}  // namespace Vesk
