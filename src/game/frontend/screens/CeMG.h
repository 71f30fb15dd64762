// The mini-game replay screen of the bonus menu: nine mini-games that can be played again on their own, in save
// slot 3, started afresh. The three of the bonus chapter stay locked until the bonus chapter has been won. The
// jewels of the frame twinkle.
#pragma once

#include <string>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "game/frontend/screens/CeJewelLights.h"

namespace Vesk {

class CeMG : public CeContentDlgBase {
public:
    class MgBtn : public AnimSprite, public ObjMouseListener {
    public:
        MgBtn(CeMG *owner, VeskScene *scene, int index, const std::string &imageId, float x, float y, float w,
              float h);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

        int GetIndex() const { return mIndex; }

    private:
        CeMG *mOwner;
        int mIndex;
    };

    static constexpr int kGames = 9;

    CeMG(int mouseLayer, VeskScene *scene);

    void UpdateFrame(float ticks) override;

    // Leaves the main menu for mini-game `index` in a fresh slot 3.
    static void StartReplay(int index, CeMG *screen);
    // The scene key of mini-game `index`.
    static const char *GetSceneKey(int index);

    const CeJewelLights &GetJewels() const { return mJewels; }

private:
    CeJewelLights mJewels;
};

}  // namespace Vesk
