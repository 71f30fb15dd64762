// The bonus menu over the main menu, on mouse layer 1, while the menu's own objects are not drawn: a painted
// background, animated decor and eight buttons (the bonus chapter, wallpapers, music, concept art, mini-games,
// video, mask room, exit). The bonus chapter, the mini-games and the video stay locked until the main story has
// been won once.
#pragma once

#include <vector>

#include "game/frontend/menus/CeContentDlgBase.h"
#include "objects/Sprite.h"
#include "objects/VertexAnimObjListener.h"

namespace Vesk {

class VertexAnimObj;

class CeMain : public CeContentDlgBase, public VertexAnimObjListener {
public:
    // A button shows its hover or pressed look (copied from two invisible holders) by its alpha; at rest an open
    // button is transparent over the painted background.
    class Btn : public Sprite, public ObjMouseListener {
    public:
        Btn(CeMain *owner, int mouseLayer, bool lockedUntilWon, Sprite *pressedLook, Sprite *hoverLook);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

        bool IsLocked() const { return mLocked; }

    private:
        void CopyLook(const Sprite *look);

        bool mLocked = false;
        CeMain *mOwner;
        Sprite *mHoverLook;
        Sprite *mPressedLook;
    };

    explicit CeMain(VeskScene *scene);

    virtual void OnButton(Btn *button);
    // The pigeon rests 1.5 to 4.5 s between its flights (timer 0).
    void OnVaoAnimationEnd(VertexAnimObj *animation) override;
    void OnNamedTimer(int id, const std::string &name) override;

    enum ButtonIndex { kPlay, kWallpapers, kMusic, kConcept, kMiniGames, kExit, kMaskRoom, kVideo };
    const std::vector<Btn *> &GetButtons() const { return mButtons; }
    VertexAnimObj *GetPigeon() const { return mPigeon; }

private:
    VertexAnimObj *mPigeon = nullptr;
    std::vector<Btn *> mButtons;  // in ButtonIndex order
};

}  // namespace Vesk
