// The trophy room of the main menu: 22 tiles, one per achievement goal, that show their trophy once the goal is
// reached, their outline or light while hovered, and a framed hint with the achievement's text; an exit button
// leads back to the main menu. It only reads the player's records.
#pragma once

#include <string>
#include <vector>

#include "game/scenes/XmlScene.h"
#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CorvamereApp;
class TextML;
class VertexAnimObj;

class AchievementsScene : public XmlScene {
public:
    static constexpr int kTileCount = 22;
    static constexpr int kExitTimer = 1;

    class AchieveHint;

    // One trophy tile: invisible itself, with the outline's place as its hit area.
    class AchieveObj : public BaseGameObj, public ObjMouseListener {
    public:
        AchieveObj(AchievementsScene *scene, int id, int goal, const std::wstring &textKey);

        // Takes the outline's position, size and render layer.
        void SetSprites(AnimSprite *trophy, AnimSprite *outline, AnimSprite *light);
        // The tile shows this looping animation in place of its trophy.
        void SetVao(const std::string &animationName);
        // Fades the parts to the looks of the goal's state and the hover over the seconds.
        void SetState(bool hovered, float seconds);
        // The goal is reached.
        bool IsGot() const;
        // The hint's text: the achievement's text, and the count for the collectibles and the notes.
        std::wstring HintText() const;

        // Timer 0 shows the hint.
        void OnTimer(int id) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetId() const { return mId; }
        int GetGoal() const { return mGoal; }
        AnimSprite *GetTrophy() const { return mTrophy; }
        AnimSprite *GetOutline() const { return mOutline; }
        AnimSprite *GetLight() const { return mLight; }
        VertexAnimObj *GetVao() const { return mVao; }

    private:
        AchievementsScene *mAchievements;
        int mId;
        int mGoal;
        std::wstring mHintText;
        bool mHintShown = false;
        AnimSprite *mTrophy = nullptr;
        AnimSprite *mOutline = nullptr;
        AnimSprite *mLight = nullptr;
        VertexAnimObj *mVao = nullptr;
    };

    // The framed hint: a centre panel carrying eight border pieces and the text, hidden at first.
    class AchieveHint : public AnimSprite {
    public:
        explicit AchieveHint(AchievementsScene *scene);

        // Centred on (x, y); the panel keeps its size whatever the text.
        void Show(const std::wstring &text, float seconds, float x, float y);
        void Hide(float seconds);

        TextML *GetText() const { return mText; }
        const std::vector<AnimSprite *> &GetPieces() const { return mPieces; }

    private:
        void FadeAll(unsigned char alpha, float seconds);

        std::vector<AnimSprite *> mPieces;
        TextML *mText = nullptr;
    };

    class ExitBtn : public AnimSprite, public ObjMouseListener {
    public:
        explicit ExitBtn(AchievementsScene *scene);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        AnimSprite *GetPressedGlow() const { return mPressedGlow; }

    private:
        AnimSprite *mPressedGlow;
    };

    explicit AchievementsScene(CorvamereApp *app);

    // Timer 1 leaves for the main menu.
    void OnTimer(int id) override;

    const std::vector<AchieveObj *> &GetTiles() const { return mTiles; }
    AchieveHint *GetHint() const { return mHint; }
    ExitBtn *GetExitButton() const { return mExitButton; }
    // The collectibles found in both chapters.
    int GetLilyTotal() const { return mLilyTotal; }

private:
    void AddTiles();

    CorvamereApp *mGame;
    int mSlotAtOpen;
    std::vector<AchieveObj *> mTiles;  // in creation order; the scene owns them
    AchieveHint *mHint = nullptr;
    ExitBtn *mExitButton = nullptr;
    int mLilyTotal = 0;
};

}  // namespace Vesk
