// The credits: a painted room with portraits that cross-fade every 5 s and a strip of logos and credit texts that
// rises from the bottom of the screen. After 128 s, or 0.3 s after its exit button is released, it fades to black
// and the application goes on with the main menu, or with the saved game when a game scene opened it.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/scenes/XmlScene.h"
#include "objects/AnimSprite.h"
#include "objects/MovieObjListener.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CorvamereApp;
class TextML;

class CreditsScene : public XmlScene, public MovieObjListener {
public:
    // Scene timers.
    static constexpr int kEndTimer = 1;
    static constexpr int kLeaveTimer = 2;
    static constexpr int kRollTimer = 3;
    static constexpr int kPortraitTimer = 4;
    static constexpr int kSoonEndTimer = 5;
    static constexpr float kRollSeconds = 128;
    // The strip's place for an id that the position table lacks: above the screen, never shown.
    static constexpr float kUnknownCreditY = -800;

    // One credit: a heading over two columns, the roles right-aligned on the left, the names left-aligned on the
    // right. Its texts are attached to it.
    class TitleCloud : public BaseGameObj {
    public:
        TitleCloud(CreditsScene *scene, const std::wstring &key, int creditId);
        ~TitleCloud() override;

        // The key's text laid out into the three texts; a text with an empty body shows nothing.
        void Layout(const std::wstring &key);
        // "heading|body": the heading is the part between the last two "|" (or before the only one), the body the
        // rest. Each body line's first space splits role from name; spaces are dropped and "_" stands for one.
        // The columns get one line each per body line, the last one whether or not a newline ends it.
        static void SplitText(const std::wstring &text, std::wstring &heading, std::wstring &left,
                              std::wstring &right);

        int GetCreditId() const { return mCreditId; }
        TextML *GetHeading() const { return mHeading; }
        TextML *GetLeft() const { return mLeft; }
        TextML *GetRight() const { return mRight; }

    private:
        CreditsScene *mCredits;
        int mCreditId;
        TextML *mHeading;  // owned by the scene, as are both columns
        TextML *mLeft;
        TextML *mRight;
    };

    // Ends the credits 0.3 s after a release on it.
    class ExitBtn : public AnimSprite, public ObjMouseListener {
    public:
        explicit ExitBtn(CreditsScene *scene);
        ~ExitBtn() override;

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        AnimSprite *GetLight() const { return mLight; }
        bool IsPressed() const { return mPressed; }

    private:
        CreditsScene *mCredits;
        bool mPressed = false;
        AnimSprite *mLight;  // owned by the scene
    };

    explicit CreditsScene(CorvamereApp *app);
    ~CreditsScene() override;

    void OnTimer(int id) override;
    void OnMovieEnd(MovieObj *movie) override;

    void AddText(const std::wstring &key, int creditId);
    void AddLogo(const std::string &imageId, float width, float height, int creditId);
    // The strip position of a credit id.
    static float GetCreditY(int creditId);
    // Every text and then every logo joins the strip where it stands.
    void AttachStrip();

    CorvamereApp *GetGame() const { return mGame; }
    const std::vector<AnimSprite *> &GetPortraits() const { return mPortraits; }
    int GetPortraitIndex() const { return mPortraitIndex; }
    const std::list<TitleCloud *> &GetTexts() const { return mTexts; }
    const std::list<AnimSprite *> &GetLogos() const { return mLogos; }
    BaseGameObj *GetStrip() const { return mStrip; }
    ExitBtn *GetExitButton() const { return mExitButton; }

    // The end 0.3 s from now instead of when the roll is over.
    void SoonEnd();

private:
    // The application's next state from where the credits were opened, then the fade to black.
    void Leave();

    CorvamereApp *mGame;
    std::vector<AnimSprite *> mPortraits;  // owned by the scene, as are all the pointers below
    int mPortraitIndex = 0;
    std::list<TitleCloud *> mTexts;
    std::list<AnimSprite *> mLogos;
    BaseGameObj *mStrip = nullptr;
    ExitBtn *mExitButton = nullptr;
    bool mLeaving = false;
};

}  // namespace Vesk
