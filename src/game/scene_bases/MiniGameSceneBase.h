// The base of every puzzle and of the crafting box: the puzzle's state in the game-state store, the time spent
// playing, the panel with the rules and reset buttons while it is played, the skip button that stands in for the
// hint button while it runs, the start and win sounds and the two mini-game achievements. The scene manager
// plays the mini-game theme for it.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class HintPanelBtn;
class TextML;

class MiniGameSceneBase : public KeySceneBase {
public:
    // Kept as the scene integer "GAME_STATE".
    enum GameState {
        kPlaying = 0,
        kSolved = 1,          // the scene is left afterwards
        kNotStarted = 2,      // waiting for the item or event that starts it
        kSolvedKeepOpen = 3,  // just solved by a puzzle whose scene stays open; loaded as kSolvedOpen
        kSolvedOpen = 4,      // solved, the scene stays a normal scene
    };

    // A button of the panel: an invisible body that lights up under the mouse, and its icon.
    class Button : public AnimSprite, public ObjMouseListener {
    public:
        // Adds the body and the icon to the scene on mouse layer 4, both invisible.
        Button(MiniGameSceneBase *scene, const std::wstring &iconImage, float x, float y, float iconWidth,
               float iconHeight);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        AnimSprite *GetIcon() const { return mIcon; }

    private:
        MiniGameSceneBase *mGameScene;
        AnimSprite *mIcon;  // the scene owns it
    };

    // The rules window: a dimmed screen with a frame and the text; any click closes it.
    class Dialog : public AnimSprite, public ObjMouseListener {
    public:
        // Adds itself on mouse layer 1 and gives the scene's mouse to that layer.
        Dialog(VeskScene *scene, const std::wstring &text);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        TextML *GetText() const { return mText; }

    private:
        TextML *mText;        // attached, removed with the frame
        AnimSprite *mDimmer;  // the scene owns it
        bool mClosing = false;
    };

    // parentScene: the scene the game returns to; keepOpen: a solved puzzle stays open.
    MiniGameSceneBase(EngineAppBase *app, const std::string &parentScene, bool keepOpen);
    ~MiniGameSceneBase() override;

    void UpdateScene(double sceneTime) override;
    // Loads the stored state ("GAME_STATE", NotStarted when none) and shows it.
    void Init() override;
    // A hint button searches as a location does; a skip button skips the puzzle.
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    int GetPlayKind() const override;
    // The panel's hint or skip button stands for the key scene's hint button.
    void OnSceneActiveChanged(bool active) override;

    // Solves the puzzle without counting it as solved by the player.
    virtual void SkipGame();
    // The puzzle restores its starting board.
    virtual void ResetGame() {}

    GameState GetGameState() const { return mState; }
    void SetGameState(GameState state);
    // Slides the panel in, once.
    void ShowMgPanel();
    // Leaves for the parent scene as a press on the back catcher does, while the catcher takes the mouse.
    void PressBackCatcher();

    bool IsKeepOpen() const { return mKeepOpen; }
    // The hint or skip button; null until the first state is set.
    HintPanelBtn *GetGameButton() const { return mGameButton; }
    // The puzzle sets its rules here; the rules window shows its text.
    TextML *GetRulesText() const { return mRulesText; }
    AnimSprite *GetMgPanel() const { return mMgPanel; }
    Button *GetInfoButton() const { return mInfoButton; }
    Button *GetResetButton() const { return mResetButton; }
    bool IsPanelShown() const { return mPanelShown; }
    float GetPlayTime() const { return mPlayTime; }

private:
    // A press on one of the panel's buttons.
    void OnButton(Button *button);
    void CountAchievements(GameState state);
    void UpdateGameButton();
    // Disables a skip button and lets it die 0.1 s later; the new button takes its place.
    void ReplaceGameButton(bool hintMode);
    HintPanelBtn *MakeGameButton(bool hintMode);
    // The HUD's pieces back above the panel; the back catcher re-added on top of its list.
    void HudToTop();

    AnimSprite *mMgPanel = nullptr;   // the scene owns it
    AnimSprite *mTopFrame = nullptr;  // attached to the panel once shown
    bool mPanelShown = false;
    bool mKeepOpen;
    bool mJustReset = false;  // Playing went back to NotStarted
    GameState mState = kNotStarted;
    float mPlayTime = 0;  // seconds not yet added to "Game_Time"; a float sum, so each step adds 1.01
    Button *mInfoButton = nullptr;
    Button *mResetButton = nullptr;
    TextML *mRulesText = nullptr;
    HintPanelBtn *mGameButton = nullptr;
};

}  // namespace Vesk
