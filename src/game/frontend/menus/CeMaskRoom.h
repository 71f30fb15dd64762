// The trophy room of the hidden collectibles: each lily found puts one mask on the wall, up to 25, seven to a
// page over four pages. It opens from the bonus menu and, during play, from the collectible counter of a game
// scene.
#pragma once

#include <string>
#include <vector>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "game/frontend/widgets/InfoDlgListener.h"

namespace Vesk {

class CeMaskRoom : public CeContentDlgBase {
public:
    class MaskObj : public AnimSprite, public InfoDlgListener {
    public:
        MaskObj(VeskScene *scene, int mouseLayer, const std::string &imageId, float x, float y, float w, float h);
        void OnInfoDlgOk(int) override {}
        void OnInfoDlgClosed(int) override {}
    };

    // The arrows and the exit: only a light, seen while pressed.
    class CeMaskRoomBtn : public ExitBtn {
    public:
        enum Type { kLeft = 0, kRight = 1, kExit = 2 };
        CeMaskRoomBtn(CeMaskRoom *owner, const std::string &pressedImage, int type);

        void MouseEnter(BaseGameObj *) override {}
        void MouseLeave(BaseGameObj *) override {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void OnTimer(int id) override;

    private:
        int mType;
    };

    static constexpr int kMasks = 25, kPerPage = 7, kPages = 4;

    CeMaskRoom(VeskScene *scene, int mouseLayer);

    // The masks of `currentPage` that the lilies of the main story and the bonus chapter have earned.
    void ShowPage();
    // A game scene takes the mouse again in layer 0.
    void OnClosed() override;

    void Turn(int step);
    int GetCurrentPage() const { return mCurrentPage; }
    const std::vector<MaskObj *> &GetMasks() const { return mMasks; }

private:
    std::vector<MaskObj *> mMasks;
    int mCurrentPage = 0;
};

}  // namespace Vesk
