// The secret door of the jewellery workshop: five pictures rebuilt one after the other from five pieces each,
// picked up from a row at the bottom and dropped on their places. A finished picture slides up and lights its
// lamp; after the fifth the player goes back to the workshop.
#pragma once

#include <array>

#include "game/content/minigames/SecretDoorBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class TextML;

class CH1_Jewelry_Workshop_SecretDoorMG : public MiniGameSceneBase {
public:
    class Gem;
    class Listener;

    // Draws the pictures' model: the pieces of the current picture, the held piece and the targets.
    class Board : public BaseGameObj, public ObjMouseListener {
    public:
        explicit Board(CH1_Jewelry_Workshop_SecretDoorMG *scene);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseMove(BaseGameObj *sender, float x, float y) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void OnTimer(int id) override;

        // The reset button: the current picture starts again.
        void ResetLevel();
        // The skip: every picture shown finished.
        void Solve();

        const SecretDoorBoard &GetModel() const { return mModel; }
        Gem *GetGem(int piece) const { return mGems[piece]; }
        Gem *GetHeld() const { return mHeld; }
        TextML *GetLevelText() const { return mLevelText; }

    private:
        enum Timer { kSlideUpTimer = 0, kNextPictureTimer = 1 };

        void LoadLevel();
        // The pieces and targets of the current picture; fadeIn: the pieces come up from alpha 0.
        void MakePieces(bool fadeIn);
        void Drop();
        void SetPiecesMouse(bool on);
        bool IsPiece(BaseGameObj *obj) const;

        CH1_Jewelry_Workshop_SecretDoorMG *mGame;
        SecretDoorBoard mModel;
        std::array<Gem *, SecretDoorBoard::kPieces> mGems{};  // the scene owns them
        Gem *mHeld = nullptr;
        std::array<AnimSprite *, SecretDoorBoard::kPieces> mTargets{};  // objects of the description
        TextML *mLevelText;
        Listener *mListener;
    };

    // One piece of a picture.
    class Gem : public AnimSprite {
    public:
        Gem(VeskScene *scene, int level, ObjMouseListener *board, int piece);
        void OnMoveEnd() override;

        bool mPlaced = false;
        int mPiece;
    };

    // An invisible full-screen object that tells the board of mouse moves and of the mouse leaving.
    class Listener : public BaseGameObj {
    public:
        Listener(VeskScene *scene, ObjMouseListener *board);
    };

    CH1_Jewelry_Workshop_SecretDoorMG(EngineAppBase *app, const std::string &parentScene);

    void Init() override;
    void SkipGame() override;
    void ResetGame() override;
    void OnTimer(int id) override;
    void OnPuzzleSolved();

    Board *GetBoard() const { return mBoard; }

private:
    Board *mBoard = nullptr;  // the scene owns it
};

}  // namespace Vesk
