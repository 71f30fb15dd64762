// The wallpaper screen of the bonus menu: nine location paintings, each with a thumbnail that zooms to a
// full-screen preview and three buttons that save the painting in one of three sizes into the player's
// documents folder. The jewels of the frame twinkle as on the concept-art screen.
#pragma once

#include <string>
#include <vector>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "game/frontend/screens/CeConcept.h"
#include "game/frontend/widgets/InfoDlgListener.h"

namespace Vesk {

class CeWallpapers : public CeContentDlgBase {
public:
    using DiamondLight = CeConcept::DiamondLight;

    // Shows only its pressed picture.
    class CeWallpaperExitBtn : public ExitBtn {
    public:
        explicit CeWallpaperExitBtn(CeWallpapers *owner);
        void MouseEnter(BaseGameObj *) override {}
        void MouseLeave(BaseGameObj *) override {}
        void OnTimer(int id) override;
    };

    class WallpaperObj : public AnimSprite, public ObjMouseListener, public InfoDlgListener {
    public:
        WallpaperObj(VeskScene *scene, int mouseLayer, const std::string &thumbImage, const std::string &previewImage,
                     const std::wstring &sceneName, float x, float y, float w, float h);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // Timer 0: the preview and its catcher go above everything made so far.
        void OnTimer(int id) override;
        void OnInfoDlgOk(int) override {}
        void OnInfoDlgClosed(int) override {}

        // Copies the painting in that size ("1024", "1280" or "1980") to the documents folder; false, logged, when
        // the copy fails.
        bool Save(const std::wstring &size);

        AnimSprite *GetSizeButton(int index) const { return mSizeButtons[size_t(index)]; }
        AnimSprite *GetPreview() const { return mPreview; }
        BaseGameObj *GetCatcher() const { return mCatcher; }

    private:
        std::wstring mSceneName;
        std::vector<AnimSprite *> mSizeButtons;  // 1024, 1280, 1980
        AnimSprite *mPreview = nullptr;
        BaseGameObj *mCatcher = nullptr;
    };

    CeWallpapers(VeskScene *scene, int mouseLayer);

    void OnTimer(int id) override;

    const std::vector<WallpaperObj *> &GetWallpapers() const { return mWallpapers; }

private:
    std::vector<DiamondLight *> mDiamonds;
    std::vector<WallpaperObj *> mWallpapers;
};

}  // namespace Vesk
