// The confidant's jewelled case in the jeweller's house: three missing jewels go in, then twelve gems of four
// colours are swapped two at a time until each sits on its own socket and shows its light. A light wave runs
// over the solved case, and the confidant can be taken, which closes the scene.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/ConfidantGemBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;

class CH2_JewelerHouse_ConfidantMG : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;

    // One gem of the case, on the socket the board gives it, with its light attached.
    class Gem : public Sprite, public ObjMouseListener {
    public:
        // Added by the scene loader; placed, sized and drawn as its description says.
        Gem(CH2_JewelerHouse_ConfidantMG *owner, int homeId, const ObjectDesc &desc);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void OnMoveEnd() override;

        // The light of the description attached to the gem, dark.
        void CreateLight();
        // Onto the socket at once, the light showing whether it is home; nothing for a socket without a gem.
        void PlaceAt(int socket);
        // Glides back to its start socket (reset) or home (skip), the light off.
        void MoveToStart();
        void MoveHome();
        // The light to the board's state over the fade (seconds).
        void ShowLight(float fade);

        int GetHomeId() const { return mHomeId; }
        float GetHomeX() const { return mHomeX; }
        float GetHomeY() const { return mHomeY; }
        AnimSprite *GetLight() const { return mLight; }

        bool mResetMoving = false;
        bool mSkipMoving = false;

    private:
        void GlideTo(int socket);

        CH2_JewelerHouse_ConfidantMG *mOwner;
        int mHomeId;
        float mHomeX, mHomeY;
        AnimSprite *mLight = nullptr;  // the scene owns it
    };

    CH2_JewelerHouse_ConfidantMG(EngineAppBase *app, const std::string &parentScene);

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    void OnCatcherClick(const std::string &name, bool success) override;

    Gem *FindGem(int homeId) const;
    const std::vector<Gem *> &GetGems() const { return mGems; }
    const ConfidantGemBoard &GetBoard() const { return mBoard; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

    static bool GetPm_isRedGrenadeAdded();
    static void SetPm_isRedGrenadeAdded();
    static bool GetPm_isAmethystAdded();
    static void SetPm_isAmethystAdded();
    static bool GetPm_isGemJadeAdded();
    static void SetPm_isGemJadeAdded();

private:
    friend class Gem;

    void InitGems();
    void SaveGems() const { mBoard.Save(); }
    void LoadGems();
    void StartWin();
    void UseHeldItem();
    void OnGemPressed(Gem *gem);
    void OnGemMoveEnd(Gem *gem);
    // Where a socket lies: the home of the gem that belongs there.
    bool SocketPos(int socket, float &x, float &y) const;

    std::vector<Gem *> mGems;  // in the order of the description; the scene owns them
    ConfidantGemBoard mBoard;
    ApplyObj *mApplyObj = nullptr;  // the scene owns it; null once the jewels are in
    int mMoving = 0;                // gems gliding
};

}  // namespace Vesk
