// The box of the Dresden treasury: the medal opens its lid, and the 64 tiles under it are cleared two of a symbol
// at a time from one row or column, the lever letting three pairs go from anywhere. The cleared lid rises from the
// anchor symbol, which the player takes before going back to the treasury. A board with no pair left resets.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/content/minigames/ItemHotSpot.h"
#include "game/content/minigames/TreasuryBoxBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class CE_DresdenTreasury_boxMG : public MiniGameSceneBase {
public:
    class Cell;
    class Picture;

    // Carries the board's timers, draws its model with the pictures and takes their clicks.
    class Board : public BaseGameObj {
    public:
        // Joins the scene with its 64 cells.
        explicit Board(CE_DresdenTreasury_boxMG *scene);

        void OnTimer(int id) override;
        static FPoint GetCellCenter(float column, float row) { return TreasuryBoxBoard::GetCellCenter(column, row); }
        // The description's symbol object made into its four pictures; the last of them.
        Picture *MakePictures(int symbol, const ObjectDesc &desc);

        void OnPictureClicked(Picture *picture);
        void ClearSelection();
        void RemovePair();
        // Each tile of the falling list shrinks, or grows back, over the seconds.
        void PulseAffected(float seconds);
        void ToggleAffectedImages();
        void DropAffected(float seconds);
        void FinishPair();
        void CheckEnd();
        void Save() const { mModel.Save(); }
        // With the end test unless the puzzle is done.
        void Load();
        void Reset();
        // The pictures on their home cells at once, while they are faded out.
        void RestoreHome();
        void SkipSolve();
        void DropNextRow();
        void ToggleLever(float seconds);
        void UpdateCounter(float seconds);
        void HideAllPictures();
        // Each drawn frame: every flying picture one step on.
        void UpdateFlights();
        // The tiles take clicks only once the box is open.
        void SetPicturesMouse(bool on);

        const TreasuryBoxBoard &GetModel() const { return mModel; }
        const std::vector<Picture *> &GetPictures() const { return mPictures; }
        Picture *GetPicture(int tile) const;

    private:
        void GlowOff(int tile);
        // The lever moved to where the model's answer puts it, or the message that it is used up.
        void ShowLever(TreasuryBoxBoard::Lever lever, float seconds);

        CE_DresdenTreasury_boxMG *mGame;
        TreasuryBoxBoard mModel;
        using CellRow = std::array<Cell *, TreasuryBoxBoard::kSize>;
        std::array<CellRow, TreasuryBoxBoard::kSize> mCells{};  // [row][column]; the scene owns them
        std::vector<Picture *> mPictures;  // in list order; the scene owns them
        int mRowDrop = 0;                  // the rows a skip has dropped so far
    };

    // Gives a position only.
    class Cell : public Sprite {
    public:
        Cell(CE_DresdenTreasury_boxMG *scene, float x, float y, float column, float row);

        float GetColumn() const { return mColumn; }
        float GetRow() const { return mRow; }

    private:
        float mColumn, mRow;
    };

    // One tile: its symbol's picture, the other one while it falls, and its flight out of the box.
    class Picture : public Sprite, public ObjMouseListener {
    public:
        Picture(CE_DresdenTreasury_boxMG *scene, const ObjectDesc &desc, int kind, int id, float column, float row,
                int tile);

        void ToggleImage();
        void SetActive(bool active);
        void SetFlyTarget(float x, float y);
        // Three units towards the target.
        FPoint GetFlyStep() const;
        void SetFlyLift(int lift) { mLift = lift; }
        int GetFlyLift() const { return mLift; }
        void SetFlying(bool flying) { mFlying = flying; }
        bool IsFlying() const { return mFlying; }

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseMove(BaseGameObj *sender, float x, float y) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetTile() const { return mTile; }
        int GetId() const { return mId; }
        int GetKind() const { return mKind; }
        bool IsActive() const { return mActive; }
        int GetImageShown() const { return mImageShown; }
        const std::wstring &GetImageA() const { return mImageA; }
        const std::wstring &GetImageB() const { return mImageB; }

    private:
        CE_DresdenTreasury_boxMG *mGame;
        std::wstring mImageA, mImageB;
        int mKind;
        int mImageShown = 0;  // 0 image A, 1 image B
        bool mActive = true;
        int mId;
        int mTile;  // list position
        float mFlyX = 0, mFlyY = 0;
        int mLift = 0;
        bool mFlying = false;
    };

    // The area that takes the medal.
    using ApplyObj = ItemHotSpot;

    CE_DresdenTreasury_boxMG(EngineAppBase *app, const std::string &parentScene);

    void UpdateFrame(float ticks) override;
    void OnTimer(int id) override;
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void SkipGame() override;
    void ResetGame() override;
    void OnCatcherClick(const std::string &name, bool success) override;
    void OnInventoryItemCompleted(std::wstring item) override;

    // fade: seconds.
    void UpdateBox(float fade);
    void SaveBoard() const { mBoard->Save(); }
    void LoadBoard() { mBoard->Load(); }
    void CloseSolved();

    Board *GetBoard() const { return mBoard; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void UseMedal();
    void OpenBox();
    void RaisePanel();
    // The medal or the counter fixed to the lid part where it lies.
    void AttachWhereItLies(const char *child, const char *parent, bool removeWithParent);

    Board *mBoard;                  // the scene owns it
    ApplyObj *mApplyObj = nullptr;  // null once the medal is in
};

}  // namespace Vesk
