// The angel on the castle roof: once the tiara is on its head, six buttons each turn the three gems of a group
// of sockets; with every gem on its own socket the angel lets go of its sword, which the player takes.
#pragma once

#include <array>
#include <string>

#include "game/content/minigames/AngelGemBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CH2_CastleRoof_AngelMG : public MiniGameSceneBase {
public:
    class Button;
    class Gem;

    // Draws the gems' model and takes the buttons' mouse.
    class Board : public BaseGameObj, public ObjMouseListener {
    public:
        explicit Board(CH2_CastleRoof_AngelMG *scene);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        // 0: the win test; 1: every gem at once on its socket.
        void OnTimer(int id) override;

        void Rotate(int button);
        void CheckWin();
        void Save() const { mModel.Save(); }
        void Load();
        void Reset();
        // The skip: the gems change to their own sockets while faded out.
        void Solve();

        const AngelGemBoard &GetModel() const { return mModel; }
        Button *GetButton(int index) const { return mButtons[index]; }
        Gem *GetGem(int id) const { return mGems[id]; }

    private:
        Button *ButtonOf(BaseGameObj *sender) const;
        // Every gem fades out and back in while the model changes under it.
        void Refill(float delay);
        void PlaceGems();

        CH2_CastleRoof_AngelMG *mGame;
        AngelGemBoard mModel;
        std::array<Button *, AngelGemBoard::kButtons> mButtons{};  // the scene owns them
        std::array<Gem *, AngelGemBoard::kGems> mGems{};
    };

    class Button : public AnimSprite {
    public:
        Button(CH2_CastleRoof_AngelMG *scene, int index, ObjMouseListener *board);

        int GetIndex() const { return mIndex; }
        AnimSprite *GetLight() const { return mLight; }

    private:
        int mIndex;
        AnimSprite *mLight;  // the scene owns it
    };

    class Gem : public AnimSprite {
    public:
        Gem(CH2_CastleRoof_AngelMG *scene, int id, int socket);

        int GetId() const { return mId; }

    private:
        int mId;
    };

    // The area that takes the tiara.
    using ApplyObj = ItemHotSpot;

    CH2_CastleRoof_AngelMG(EngineAppBase *app, const std::string &parentScene);

    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    void OnCatcherClick(const std::string &name, bool success) override;
    void OnInventoryItemCompleted(std::wstring item) override;

    void RefreshTiara(float fade);
    void RefreshSword(float fade);

    Board *GetBoard() const { return mBoard; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

private:
    void PutOnTiara();

    Board *mBoard = nullptr;        // the scene owns it
    ApplyObj *mApplyObj = nullptr;  // null once the tiara is on
};

}  // namespace Vesk
