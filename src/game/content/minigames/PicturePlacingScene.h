// The base of the puzzles in which pictures are taken, carried and put down on their places (the portraits and
// the mosaic): the pieces of the description, the invisible play area that carries the held piece, take and drop,
// skip, reset and the saved board. The puzzle adds its hot spot, its own sounds and lights and its win.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/ItemHotSpot.h"
#include "game/content/minigames/PicturePlacingBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class PicturePlacingScene : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;

    static constexpr int kNotAPicture = -1000;

    // One piece as its description draws it, at the place the board gives.
    class Picture : public Sprite, public ObjMouseListener {
    public:
        // A mouse blocker, so that a press takes or drops one piece only.
        Picture(PicturePlacingScene *owner, int index, const ObjectDesc &desc, const char *polygon);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void OnTimer(int id) override;

        int GetIndex() const { return mIndex; }
        int GetHomeLayer() const { return mHomeLayer; }

    private:
        PicturePlacingScene *mOwner;
        int mIndex;
        int mHomeLayer;
    };

    // The invisible play area: every move over it carries the held piece.
    class BigObj : public BaseGameObj, public ObjMouseListener {
    public:
        BigObj(PicturePlacingScene *owner, float x, float y, float width, float height);

        void MouseMove(BaseGameObj *sender, float x, float y) override;
        void MouseDrag(BaseGameObj *sender, float x, float y) override;

    private:
        PicturePlacingScene *mOwner;
    };

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    // The reward is taken: the scene closes.
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;

    Picture *FindPicture(int index) const;
    Picture *GetHeld() const { return FindPicture(mBoard.GetHeld()); }
    const std::vector<Picture *> &GetPictures() const { return mPictures; }
    const PicturePlacingBoard &GetBoard() const { return mBoard; }
    BigObj *GetBigObj() const { return mBigObj; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

protected:
    enum Timer { kTakenTimer = 0, kLeaveTimer = 2, kSkipTimer = 7, kResetTimer = 8 };
    static constexpr float kGlideSpeed = 3;  // scene units per tick
    static constexpr int kHeldLayer = 5;

    // orderTimer: the scene timer that restores the stacking order after a load; takenTask: the task of the
    // reward taken.
    PicturePlacingScene(EngineAppBase *app, const std::string &parentScene, const PicturePlacingBoard::Layout &layout,
                        int orderTimer, int takenTask);

    // The index of a piece of the description (which may lie outside the layout), or kNotAPicture.
    virtual int PictureIndexOf(const std::string &name) const = 0;
    virtual void OnPictureHover(Picture *picture, bool over) = 0;
    virtual void OnPictureTimer(Picture *, int) {}
    // After the board took the piece and the piece went up to the held layer.
    virtual void OnTaken(Picture *picture) = 0;
    // A take set this other piece on its target.
    virtual void OnSetByTake(Picture *) {}
    // After the board dropped the piece, before the board is saved.
    virtual void OnPlaced(Picture *picture, bool solved) = 0;
    virtual void OnLoose(Picture *picture) = 0;
    virtual void StartWin() = 0;
    // The piece draws above the other pieces of its layer.
    virtual void BringToFront(Picture *picture);

    // Init's parts: the play area and the hot spot on top.
    void CreateBigObj(float x, float y, float width, float height);
    void CreateApplyObj();
    void KillApplyObj();
    void SavePictures() const { mBoard.Save(); }
    void LoadPictures();
    // Every piece to the board's place and tilt at once.
    void ShowBoard();
    static void RaiseToTopOfLayer(BaseGameObj *obj, int layer);
    // The item the hot spot was pressed with.
    virtual void UseHeldItem() = 0;

private:
    void OnPicturePressed(Picture *picture);
    void MoveHeld(float x, float y);
    void Take(Picture *picture);
    void Drop();
    // Every piece glides to the board's place and turns to its tilt; the longest glide (seconds).
    float GlideAll(bool mouse);

    PicturePlacingBoard mBoard;
    std::vector<Picture *> mPictures;  // in the order of the description; the scene owns them
    BigObj *mBigObj = nullptr;         // the scene owns it
    ApplyObj *mApplyObj = nullptr;     // the scene owns it; null once the item is in
    int mOrderTimer;
    int mTakenTask;
};

}  // namespace Vesk
