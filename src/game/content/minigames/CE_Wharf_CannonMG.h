// The cannon puzzle "CE-Wharf-CannonMG", the last of the game: through the cannon's new sight a see-through picture
// of the city lies over the city itself; four arrows pan it while held and a valve zooms it a click at a time
// until it covers the city. The win marks the game as won, plays the final movie and returns to the main menu.
// No item starts it, and nothing of the view is kept: every visit starts from the same placement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/content/minigames/CannonSightBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CE_Wharf_CannonMG : public MiniGameSceneBase {
public:
    static constexpr int kEndingMonolog = 0;

    // A control: an invisible hot area over an arrow or a side of the zoom valve. A pan control steps the view
    // every drawn frame while it is held; a zoom control once per click.
    class Arrow : public AnimSprite, public ObjMouseListener {
    public:
        // Joins the scene on mouse layer 0, render layer 9.
        Arrow(CE_Wharf_CannonMG *scene, int kind, float x, float y, float w, float h);

        // Once per drawn frame, whatever time it took.
        void UpdateFrame(float ticks) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetKind() const { return mKind; }
        bool IsPressed() const { return mPressed; }

    private:
        bool IsPan() const { return mKind <= CannonSightBoard::kPanDown; }
        bool CanAct() const;
        // The names of the pictures it shows and hides; null for those a zoom control lacks.
        const char *Picture() const;
        const char *HoverLight() const;
        const char *MovingLight() const;

        CE_Wharf_CannonMG *mGame;
        int mKind;
        bool mPressed = false;
    };

    CE_Wharf_CannonMG(EngineAppBase *app, const std::string &parentScene);
    ~CE_Wharf_CannonMG() override;

    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    bool IsOnTarget() const;
    // The overlay laid on the city, the game won and the ending set off.
    void WinGame();
    // The six controls, the overlay at its start and the zoom valve's pivot.
    void CreateControls();

    // One frame of a held pan control, one click of a zoom control: the board moved and the pictures with it.
    void Pan(int kind);
    void Zoom(int kind);

    const CannonSightBoard *GetBoard() const { return mBoard.get(); }
    Arrow *GetControl(int kind) const;
    // Null until the ending starts and once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    // The overlay and the valves drawn as the board stands.
    void ShowBoard();
    void HideLights();

    std::unique_ptr<CannonSightBoard> mBoard;
    std::vector<Arrow *> mControls;     // the scene owns them
    BaseGameObj *mOverlay = nullptr;    // objects of the description
    BaseGameObj *mZoomValve = nullptr;
    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
};

}  // namespace Vesk
