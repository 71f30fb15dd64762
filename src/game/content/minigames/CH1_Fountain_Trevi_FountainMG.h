// The chip puzzle in the Trevi fountain: the golden angel put on the fountain lifts the cover from a board of
// 6 x 6 positions with 21 numbered chips. Each chip slides exactly its number of steps through free positions
// and stays there for good; every chip moved once solves it. A board where nothing can move resets itself.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/FountainChipBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class Sprite;
struct ObjectDesc;

class CH1_Fountain_Trevi_FountainMG : public MiniGameSceneBase {
public:
    class Chip;

    // One board position of the description; its chip and two glows. Its state lives in the board model
    // under the same index.
    class Cell : public AnimSprite, public ObjMouseListener {
    public:
        Cell(CH1_Fountain_Trevi_FountainMG *scene, const ObjectDesc &desc, int index);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // A chip of the type (0, 2, 3 or 4) made on the cell and attached to it; a free cell keeps its chip.
        void MakeChip(int type);

        int mIndex;
        Chip *mChip = nullptr;             // the scene owns it
        Sprite *mTargetLight = nullptr;    // shown where the selected chip may go
        Sprite *mMovableLight = nullptr;   // shown on chips that have a move

    private:
        CH1_Fountain_Trevi_FountainMG *mGame;
    };

    // A numbered chip; presses pass through it to the cell below.
    class Chip : public AnimSprite, public ObjMouseListener {
    public:
        Chip(CH1_Fountain_Trevi_FountainMG *scene, int type, float x, float y);
        void OnMoveEnd() override;

    private:
        CH1_Fountain_Trevi_FountainMG *mGame;
    };

    // The hot spot over the cover that takes the golden angel.
    using ApplyObj = ItemHotSpot;

    CH1_Fountain_Trevi_FountainMG(EngineAppBase *app, const std::string &parentScene);

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;

    const FountainChipBoard &GetBoard() const { return mBoard; }
    const std::vector<Cell *> &GetCells() const { return mCells; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void PlaceAngel();
    void OnCellPressed(Cell *cell);
    void StartSlide();
    void OnSlideEnd(Chip *chip);
    void LoadBoard();
    void SaveBoard() const { mBoard.Save(); }
    // Every chip that has a move shows its glow.
    void RefreshMovable();
    // A solved board starts the win timer.
    bool CheckSolved();
    void ResetBoard();
    // The cover, the angel and the two light maps gone, at once or over the fade (seconds).
    void HideCover(float fadeTime);

    FountainChipBoard mBoard;
    std::vector<Cell *> mCells;  // in the order of the description; the scene owns them
    ApplyObj *mApplyObj = nullptr;  // the scene owns it; null once the angel is in
};

}  // namespace Vesk
