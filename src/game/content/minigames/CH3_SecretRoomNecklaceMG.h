// The necklace in the jewel box of the secret room: the note is taken off, the crystal is set into the necklace,
// and the crystal board under the cover is played until one huge red and one huge green crystal are left. The
// necklace then opens; the dungeon key and then the necklace are taken, and the player goes back to the room.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/content/minigames/ItemHotSpot.h"
#include "game/content/minigames/NecklaceCrystalBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class CH3_SecretRoomNecklaceMG : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;
    using Board = NecklaceCrystalBoard;

    // A crystal of the board on its cell, with its light and shadow attached.
    class GameObj : public AnimSprite, public ObjMouseListener {
    public:
        // Stands on its cell at once; with a delay (seconds) it and its light and shadow fade in after it.
        GameObj(CH3_SecretRoomNecklaceMG *scene, const Board::Crystal &crystal, float delay);

        // To the cell's point over the seconds, at once for 0.01 s or less.
        void MoveToCell(int column, int row, float seconds);
        // Slides to the point and grows over the seconds, the light a little more.
        void MergeMove(float seconds, float x, float y);
        void SetSelected(bool selected);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetId() const { return mId; }
        int GetValue() const { return mValue; }
        bool IsSelected() const { return mSelected; }

    private:
        CH3_SecretRoomNecklaceMG *mGame;
        int mId;
        int mValue;
        bool mSelected = false;
        AnimSprite *mLight = nullptr;  // attached, as the shadow is: both die with the crystal
    };

    // A separator bar from the point of one blocked cell to the point of its neighbour.
    class Blocker : public Sprite {
    public:
        Blocker(CH3_SecretRoomNecklaceMG *scene, const FPoint &from, const FPoint &to);
    };

    CH3_SecretRoomNecklaceMG(EngineAppBase *app, const std::string &parentScene);

    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    void OnCatcherClick(const std::string &name, bool success) override;

    // The cover and the crystal fade out after the delay (seconds); input comes back then.
    void RemoveCover(float delay);
    // The necklace opens after the delay (seconds).
    void OnSolved(float delay);
    void SaveBoard() const { mBoard.Save(); }
    void LoadBoard();

    const Board &GetBoard() const { return mBoard; }
    // The crystal drawn for the board's crystal; null when there is none.
    GameObj *FindCrystal(int id) const;
    const std::vector<Blocker *> &GetBlockers() const { return mBlockers; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    friend class GameObj;

    void UseHotSpot();
    void OnCrystalPressed(GameObj *crystal);
    // The pass after a swap and the passes of a chain.
    void SettleSwap();
    void ContinueChain();
    // A pass still due would play on a board that a skip or reset has replaced.
    void StopPasses();
    // True when the solved board leaves the pass: in the replay the scene takes over by a timer.
    bool StopSolved(int replayTimer, float delay);
    void ShowMerges(const std::vector<Board::Merge> &merges);
    // Every crystal drawn again from the board, at once.
    void RedrawCrystals();
    void MakeCrystal(const Board::Crystal &crystal, float delay);
    // The crystal leaves the board now and the picture after the seconds.
    void DropCrystal(int id, float seconds);
    // The board's separators rebuilt from its crystals; the old bars fade out over the seconds and the new ones
    // are drawn.
    void RedrawBlockers(float fade);

    Board mBoard;
    std::map<int, GameObj *> mCrystals;  // by board id; the scene owns them
    std::vector<Blocker *> mBlockers;    // the scene owns them
    ApplyObj *mApplyObj = nullptr;       // the scene owns it; null once the crystal is in
};

}  // namespace Vesk
