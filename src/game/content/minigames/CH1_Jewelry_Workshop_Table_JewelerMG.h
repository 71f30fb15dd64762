// The jeweller's worktable: a cover with two rose sockets over a board of 7 x 5 cells. Both roses in, the cover
// slides away, and the player draws four coloured lines, one colour at a time, from each flower through empty
// neighbouring cells to the bowl of its colour, until no cell is left empty.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/ItemHotSpot.h"
#include "game/content/minigames/JewelerTableBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class CH1_Jewelry_Workshop_Table_JewelerMG : public MiniGameSceneBase {
public:
    // The picture of one cell: its sprite, the fill in the colour of its line, a flower's lights.
    class Cell : public Sprite, public ObjMouseListener {
    public:
        // Added to the scene on mouse layer 0 with its fill.
        Cell(CH1_Jewelry_Workshop_Table_JewelerMG *scene, int type, int index);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // The pictures of the type, the fill coming or going after the delay (seconds).
        void SetType(int type, float delay);
        void CreateFlowerLights();
        void SetLit(bool on);
        // Alpha 255 or 0 at once; a fade still to come is dropped.
        void ShowFill(bool on);

        Sprite *light = nullptr;   // the scene owns the sprites
        Sprite *reflex = nullptr;
        Sprite *fill;
        bool lit = false;
        int index;

    private:
        CH1_Jewelry_Workshop_Table_JewelerMG *mGame;
    };

    // The hot spot over the cover that takes the roses.
    using ApplyObj = ItemHotSpot;

    CH1_Jewelry_Workshop_Table_JewelerMG(EngineAppBase *app, const std::string &parentScene);
    ~CH1_Jewelry_Workshop_Table_JewelerMG() override;

    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;

    const JewelerTableBoard &GetBoard() const { return mBoard; }
    const std::vector<Cell *> &GetCells() const { return cells; }
    const std::vector<Sprite *> &GetChoiceMarkers() const { return choiceMarkers; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void CreateCells();
    void ShowChoices(int head);
    void ClearChoices();
    void PaintHead();
    void CheckMistake(bool afterLine);
    bool IsSolved() const { return mBoard.IsSolved(); }
    void SaveBoard() const { mBoard.Save(); }

    // A press on a cell whose line is not complete.
    void OnCellPressed(Cell *cell);
    void SelectFlower(int index);
    void StepTo(int index);
    void CompleteLine();
    // The flower of the next colour to draw is pressed, when one is left.
    void PressNextColour();
    void PressCell(int index);
    void ShowChanges(const std::vector<JewelerTableBoard::Change> &changes);
    // A press on the cover, with a rose, another item or an empty hand.
    void UseHeldItem();
    void OpenCover();
    // The bloom and particles of a colour start.
    void Bloom(int colour);

    std::vector<Sprite *> choiceMarkers;  // the scene owns them
    std::vector<Cell *> cells;            // in index order; the scene owns them
    JewelerTableBoard mBoard;
    ApplyObj *mApplyObj = nullptr;  // the scene owns it; null once both roses are in
};

}  // namespace Vesk
