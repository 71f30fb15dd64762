// The halberds trap of the gallery: the bag of stones is put down, then five stones are dragged one by one onto
// the five pressure plates of the floor in their order; a stone on any other cell springs the trap back. The
// last plate pressed stops the halberds and the player goes back to the gallery.
#pragma once

#include <array>
#include <string>

#include "game/content/minigames/HalberdsPlateBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class Text;

class CH3_Villa_Borghese_HalberdsMG : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;

    // A cell of the floor with its two lights: the hover while a stone is carried over it, and the pressed glow.
    class CellObj : public AnimSprite {
    public:
        enum State { kNone = 0, kWaiting = 1, kPressed = 2 };

        // Both lights join the scene, drawn additively and transparent.
        CellObj(CH3_Villa_Borghese_HalberdsMG *scene, int index);

        void SetupFromDesc(const ObjectDesc &desc);
        // fade: seconds.
        void SetState(State state, float fade);
        void SetHover(bool on);

        int GetIndex() const { return mIndex; }
        State GetState() const { return mState; }
        AnimSprite *GetHoverSprite() const { return mHover; }
        AnimSprite *GetPressedSprite() const { return mPressed; }

    private:
        int mIndex;
        State mState = kNone;
        AnimSprite *mHover;  // the scene owns both
        AnimSprite *mPressed;
    };

    // A stone: lies at home or on a cell, and is picked up with a press.
    class GameObj : public AnimSprite, public ObjMouseListener {
    public:
        GameObj(CH3_Villa_Borghese_HalberdsMG *scene, int index);

        void SetupFromDesc(const ObjectDesc &desc);
        // Onto the cell's centre, or home for null, over the seconds.
        void MoveToCell(const CellObj *cell, float seconds);
        // Home over the seconds, then draggable again.
        void SendHome(float seconds);
        void Hide(float seconds);
        void Show(float seconds);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

        int GetIndex() const { return mIndex; }
        float GetHomeX() const { return mHomeX; }
        float GetHomeY() const { return mHomeY; }

    private:
        CH3_Villa_Borghese_HalberdsMG *mGame;
        int mIndex;
        float mHomeX = 0, mHomeY = 0;
    };

    // The invisible area over the floor that carries the picked-up stone and drops it where the button goes up.
    class DraggerObj : public BaseGameObj, public ObjMouseListener {
    public:
        explicit DraggerObj(CH3_Villa_Borghese_HalberdsMG *scene);

        // Its mouse is on only while it carries a stone.
        void SetDragged(GameObj *stone);
        GameObj *GetDragged() const { return mDragged; }

        void MouseDrag(BaseGameObj *sender, float x, float y) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        CH3_Villa_Borghese_HalberdsMG *mGame;
        GameObj *mDragged = nullptr;
        CellObj *mLastHovered = nullptr;
    };

    CH3_Villa_Borghese_HalberdsMG(EngineAppBase *app, const std::string &parentScene);

    void OnTimer(int id) override;
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void SkipGame() override;
    // The panel's reset button, and the trap sprung by a wrong drop.
    void ResetGame() override;

    // The first cell in index order under the point, or null.
    CellObj *FindCellAt(float x, float y) const;
    CellObj *FindCellByIndex(int index) const;
    // The plate that waits next, or null.
    CellObj *NextPlate() const;
    GameObj *GetStone(int index) const { return mStones[index]; }
    void UpdateHintText();
    void SaveStones() const { mBoard.Save(); }
    // The stones onto their saved cells at once, their plates pressed.
    void LoadStones();
    // The bag is down: the stones come out.
    void StartGame();
    // The carried stone goes down on the point.
    void DropStone(GameObj *stone, float x, float y);

    DraggerObj *GetDragger() const { return mDragger; }
    const HalberdsPlateBoard &GetBoard() const { return mBoard; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }
    Text *GetHintText() const { return mHintText; }

private:
    // The bag hot spot was pressed with the held item.
    void UseHeldItem();
    // The drop judged against the next plate.
    void JudgeDrop();
    void Win();
    // A piece the description lacks still plays, without a picture.
    void AdoptUnplaced(BaseGameObj *piece, const char *what, int index);

    HalberdsPlateBoard mBoard;
    std::array<GameObj *, HalberdsPlateBoard::kStones> mStones{};  // in stone order; the scene owns them
    std::array<CellObj *, HalberdsPlateBoard::kCells> mCells{};    // in cell order
    DraggerObj *mDragger;
    GameObj *mDropStone = nullptr;  // the stone and cell of the drop waiting for its judgement
    CellObj *mDropCell = nullptr;
    ApplyObj *mApplyObj = nullptr;  // null once the bag is down
    Text *mHintText = nullptr;
};

}  // namespace Vesk
