// The title screen: a painted room with animated decor, eight light-mapped buttons, the greeting with the
// player's name and the start-up notices. From here the player starts or continues the game (with a game-mode
// window and an intro video on the first play of a slot) and opens every other screen of the front end.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/frontend/widgets/HardModeListener.h"
#include "game/frontend/widgets/InfoDlgListener.h"
#include "game/frontend/widgets/ProfileWindowListener.h"
#include "game/frontend/widgets/UserNameDlgListener.h"
#include "game/frontend/widgets/YesNoDlgListener.h"
#include "game/scenes/XmlScene.h"
#include "objects/BaseGameObj.h"
#include "objects/ImagePlayerListener.h"
#include "objects/MovieObjListener.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class AnimSprite;
class CorvamereApp;
class ImagePlayer;
class ImagePredecoder;
class Text;
class VertexAnimObj;

class MainMenuScene : public XmlScene,
                      public ProfileWindowListener,
                      public YesNoDlgListener,
                      public UserNameDlgListener,
                      public MovieObjListener,
                      public InfoDlgListener,
                      public HardModeListener,
                      public ImagePlayerListener {
public:
    bool IsMainMenu() const override { return true; }
    // The eight buttons.
    enum Button { kPlay, kMoreGames, kOptions, kExit, kNotYou, kAchievements, kExtras, kStrategyGuide, kButtons };
    // Scene timers.
    enum Timer { kTimerPlay, kTimerNameDialog, kTimerHideScene, kTimerBonusMenu, kTimerSequence };
    // Dialog ids of the two questions.
    static constexpr int kExitQuestion = 1, kReplayQuestion = 2;

    // A hit rectangle with its light (shown while hovered) and its picture; both are attached to it.
    class ButtonWithLM : public BaseGameObj, public ObjMouseListener {
    public:
        ButtonWithLM(MainMenuScene *scene, Button id, float x, float y, float w, float h);

        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        // Timer 0: the picture comes back after its blink.
        void OnTimer(int id) override;

        Button GetId() const { return mId; }
        AnimSprite *GetLight() const { return mLight; }
        AnimSprite *GetPicture() const { return mPicture; }

    private:
        friend class MainMenuScene;

        MainMenuScene *mMenu;
        Button mId;
        AnimSprite *mLight = nullptr;
        AnimSprite *mPicture = nullptr;
    };

    // Becomes the application's main menu scene while it lives.
    explicit MainMenuScene(CorvamereApp *app);
    ~MainMenuScene() override;

    void OnTimer(int id) override;
    virtual void OnButtonClicked(ButtonWithLM *button);

    // The greeting, then at most one pending start-up notice.
    void OnProfileWindowClosed() override;
    void OnYesNoAnswer(int, bool) override {}
    void OnYesNoDlgClosed(int dialogId, bool yes) override;
    // A player made of the name; a failure asks for the name again.
    void OnUserNameEntered(const std::wstring &name) override;
    void OnInfoDlgOk(int) override {}
    void OnInfoDlgClosed(int) override {}
    // The first-play intro.
    void OnHardModeClosed() override;
    void OnImagePlayerEnd(ImagePlayer *player) override;

    ButtonWithLM *GetButton(Button id) const { return mButtons[id]; }
    Text *GetNameText() const { return mNameText; }
    ImagePlayer *GetSequence() const { return mSequence; }
    bool IsNoticeUp() const { return mNoticeUp; }

private:
    // The decor; `extras` is the animation that carries the extras button.
    void CreateDecor(VertexAnimObj *&extras);
    void CreateButtons();
    void CreateTexts();
    // The notices of the bonus chapter, remembered in slot 2.
    void ShowSlotNotice();
    void ShowNotice(int mouseLayer, const wchar_t *caption, const wchar_t *text);
    // The name of the current player, as large as it fits.
    void FitName();
    // Scene timer 0.
    void Play();
    // Scene timer 3: once the pictures decoded while the screen fades are ready, so that it opens at once.
    void OpenBonusMenu();
    // The scene fades to black and closes; the application acts on its next state.
    void FadeOutScene();
    VertexAnimObj *AddVao(const wchar_t *name, int renderLayer);

    CorvamereApp *mGame;
    std::array<ButtonWithLM *, kButtons> mButtons{};
    Text *mNameText = nullptr;
    VertexAnimObj *mDiamonds = nullptr;
    ImagePlayer *mSequence = nullptr;
    bool mSequenceBackwards = false;  // the next run of the twinkle; the first one runs backwards
    bool mNoticeUp = false;  // keeps the start-up notices from stacking
    std::unique_ptr<ImagePredecoder> mBonusAhead;  // the bonus menu's pictures, from its button until it opens
};

}  // namespace Vesk
