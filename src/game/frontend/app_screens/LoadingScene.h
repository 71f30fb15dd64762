// The screen between the first video and the main menu: a painted backdrop with three flickering lights and a
// bar that fills in 3 s. Meanwhile it reads the second resource manifest, decodes the main menu's pictures on
// worker threads, loads the main menu's resources with their textures and the strategy guide, and opens the
// fonts the first manifest names, one a frame; then a click anywhere hands over to the main menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/scenes/XmlScene.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CorvamereApp;
class ImagePredecoder;

class LoadingScene : public XmlScene {
public:
    enum Timer { kTimerLoad, kTimerReady, kTimerLeave };

    // An invisible rectangle growing to the right; the stick shows only inside it.
    class Progress : public AnimSprite {
    public:
        Progress(LoadingScene *scene, AnimSprite *stick);
        void UpdateFrame(float ticks) override;

    private:
        AnimSprite *mStick;
    };

    // The whole screen as one click target, on mouse layer 0.
    class ReCover : public BaseGameObj, public ObjMouseListener {
    public:
        explicit ReCover(LoadingScene *scene);
        // A left single click leaves for the main menu.
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        LoadingScene *mLoading;
    };

    explicit LoadingScene(CorvamereApp *app);
    ~LoadingScene() override;

    // 0.8 s: the loading, or as soon after as the pictures are decoded; 3 s: ready for the click; the click: the
    // main menu.
    void OnTimer(int id) override;
    // Opens the next font until the loading starts: a scene that shows a font for the first time would otherwise
    // read it inside the frame that builds the scene.
    void UpdateScene(double gameClock) override;

    AnimSprite *GetStick() const { return mStick; }
    AnimSprite *GetLoadingText() const { return mLoadingText; }
    AnimSprite *GetClickText() const { return mClickText; }

private:
    CorvamereApp *mGame;
    AnimSprite *mStick = nullptr;
    AnimSprite *mLoadingText = nullptr;
    AnimSprite *mClickText = nullptr;
    Progress *mProgress = nullptr;
    std::unique_ptr<ImagePredecoder> mAhead;  // the main menu's pictures until they load
    std::vector<std::wstring> mFontsAhead;     // the fonts still to open, the next one last
};

}  // namespace Vesk
