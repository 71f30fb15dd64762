// The code lock on the way from the square to Colonna Square: a cover hides nine symbol chips until the Colonna
// key is used; then each click turns a chip to its next symbol, and the lock opens when every chip shows its
// symbol of the code. Leaving returns to the square, which reads the result.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/ColonnaLockBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

struct ObjectDesc;

class CH1_Spain_Square_ColonnaSquareEntranceMG : public MiniGameSceneBase {
public:
    // Scene timers: the win recorded, the way back.
    static constexpr int kSolvedTimer = 0;
    static constexpr int kLeaveTimer = 1;

    // One symbol chip of the description: a press turns it.
    class Chip : public AnimSprite, public ObjMouseListener {
    public:
        Chip(CH1_Spain_Square_ColonnaSquareEntranceMG *scene, const ObjectDesc &desc, int index);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void ShowSymbol(int symbol);
        int GetIndex() const { return mIndex; }

    private:
        CH1_Spain_Square_ColonnaSquareEntranceMG *mGame;
        int mIndex;  // the chip's place in the board
    };

    // The invisible area over the cover that takes the key.
    using ApplyObj = ItemHotSpot;

    CH1_Spain_Square_ColonnaSquareEntranceMG(EngineAppBase *app, const std::string &parentScene);

    // The chips of the description are built here; every other object by the base.
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    // The board as it was entered or opened; nothing is saved until the next turn.
    void ResetGame() override;

    const ColonnaLockBoard &GetBoard() const { return mBoard; }
    const std::vector<Chip *> &GetChips() const { return mChips; }
    // Null once the key is in.
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    // A press on the cover with the key, another item or an empty hand.
    void UseHeldItem();
    void TurnChip(int index);
    // The board from its keys, its symbols then the ones a reset returns to.
    void LoadChips();
    void SaveChips() const { mBoard.Save(); }
    bool IsCodeRight() const { return mBoard.IsCodeRight(); }
    void RestoreInitialSymbols();
    void ShowSolution();
    // Every chip shows the board's symbol.
    void ShowBoard();

    ColonnaLockBoard mBoard;
    std::vector<Chip *> mChips;     // in the description's order; the scene owns them
    ApplyObj *mApplyObj = nullptr;  // the scene owns it
};

}  // namespace Vesk
