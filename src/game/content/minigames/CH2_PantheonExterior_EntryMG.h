// The entry of the Pantheon: a rhinestone pushed a cell at a time by four buttons over a 4 x 4 grid, carrying the
// halves of a blue and a red diadem that it enters through their open sides. One diadem joined opens the way,
// and the player goes back to the square.
#pragma once

#include <array>
#include <string>

#include "game/content/minigames/PantheonEntryBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CH2_PantheonExterior_EntryMG : public MiniGameSceneBase {
public:
    // A piece: the token or a diadem half, drawn on its cell of the board.
    class GameObj : public AnimSprite {
    public:
        GameObj(CH2_PantheonExterior_EntryMG *scene, int kind);

        // 0: the joined halves turn and fade.
        void OnTimer(int id) override;
        // Moves to the cell's centre over the seconds, or at once when they are not above 0.
        void MoveToCell(PantheonEntryBoard::Cell cell, float seconds);
        // Back on its start cell, alpha 255 and upright, over the seconds.
        void ResetToStart(float seconds);

        int GetKind() const { return mKind; }

    private:
        int mKind;
    };

    // A direction button: an area over its light sprite, the light shown under the mouse, the base sprite
    // blinking when pressed.
    class Button : public BaseGameObj, public ObjMouseListener {
    public:
        Button(CH2_PantheonExterior_EntryMG *scene, int direction);

        // The button's two sprites of the description.
        void Bind(const std::string &lightName, const std::string &baseName);
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetDirection() const { return mDirection; }

    private:
        CH2_PantheonExterior_EntryMG *mGame;
        BaseGameObj *mBase = nullptr;  // objects of the description
        BaseGameObj *mLight = nullptr;
        int mDirection;
    };

    CH2_PantheonExterior_EntryMG(EngineAppBase *app, const std::string &parentScene);

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;

    // One press of a direction button.
    void MoveToken(int direction);
    GameObj *FindPiece(int kind) const;
    void SaveLayout() const { mGrid.Save(); }
    // The pieces to their saved cells at once.
    void LoadLayout();
    bool IsSolved() const { return mGrid.IsSolved(); }
    // delay: seconds before the buttons go off; the scene is left a second later.
    void OnSolved(float delay);
    void DisableButtons();

    const PantheonEntryBoard &GetGrid() const { return mGrid; }
    Button *GetButton(int direction) const { return mButtons[direction]; }

private:
    PantheonEntryBoard mGrid;
    std::array<GameObj *, PantheonEntryBoard::kPieces> mPieces{};  // in kind order; the scene owns them
    std::array<Button *, 4> mButtons{};                             // in direction order
};

}  // namespace Vesk
