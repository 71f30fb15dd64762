// The identikit on the Spanish Stairway: the suspect's sketch laid on the board, then a portrait put together
// from six face parts, each stepped through its six variants by two arrows beside its window. Two faces are
// wanted one after the other; between them the sketch cards change places, and after the second a closing movie
// plays and the game returns to the stairway.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/content/minigames/ItemHotSpot.h"
#include "game/content/minigames/VillainPortraitBoard.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;
class CutSceneMonolog;

class CH1_Spanish_Stairway_VillainPortraitMG : public MiniGameSceneBase {
public:
    // One variant of a face part, on the portrait or in the part's window.
    class FacePart : public Sprite {
    public:
        // Placed, sized and pictured by its description; the loader adds it to the scene.
        FacePart(VeskScene *scene, const ObjectDesc &desc, int kind);

        int kind;
        float homeX, homeY;  // the description's position
    };

    // An arrow beside a window: the next or previous variant of its part.
    class Button : public Sprite, public ObjMouseListener {
    public:
        Button(CH1_Spanish_Stairway_VillainPortraitMG *scene, const ObjectDesc &desc, int kind, int direction);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int direction;  // VillainPortraitBoard::Direction
        int kind;

    private:
        CH1_Spanish_Stairway_VillainPortraitMG *mGame;
    };

    // The hot spot over the board that takes the sketch.
    using ApplyObj = ItemHotSpot;

    // Draws the face's model: the parts on the portrait and in the windows, the slides and the level change.
    class Board : public BaseGameObj {
    public:
        explicit Board(CH1_Spanish_Stairway_VillainPortraitMG *scene);

        void OnTimer(int id) override;

        // One arrow press.
        void Switch(int kind, int direction);
        // The target test; fade in seconds.
        void CheckSolution(float fade);
        void CompleteFirstLevel(float fade);
        // Shows the selected variants; a part shows on the portrait only once its arrows were used.
        void Refresh(float fade);
        void Reset();
        void Skip();
        void SaveSelection() const { mModel.Save(); }
        void LoadState();
        void AddPart(FacePart *part, bool inWindow, int kind);

        const VillainPortraitBoard &GetModel() const { return mModel; }
        const std::vector<FacePart *> &GetParts(int kind, bool inWindow) const;

        bool busy = false;  // the level change runs

    private:
        enum Timer { kRefreshTimer = 0, kSwapTimer = 3 };

        FacePart *PartAt(int kind, bool inWindow, int variant) const;

        CH1_Spanish_Stairway_VillainPortraitMG *mGame;
        VillainPortraitBoard mModel;
        // By kind, entry v is variant v; the scene owns the parts.
        std::array<std::vector<FacePart *>, VillainPortraitBoard::kKinds> portraitParts;
        std::array<std::vector<FacePart *>, VillainPortraitBoard::kKinds> windowParts;
        // Objects of the description, remembered for the level change.
        AnimSprite *sketch = nullptr;
        AnimSprite *oldSketch = nullptr;
        AnimSprite *sketchLight = nullptr;
        AnimSprite *oldSketchLight = nullptr;
    };

    CH1_Spanish_Stairway_VillainPortraitMG(EngineAppBase *app, const std::string &parentScene);

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;

    // Sketch, clip, blink and light objects by game state and level; fade in seconds.
    void UpdateView(float fade);
    void SaveBoard() const { mBoard->SaveSelection(); }
    void LoadBoard() { mBoard->LoadState(); }
    // A press on the hot spot, with the sketch, another item or an empty hand.
    void UseHeldItem();
    // The second face is found or the puzzle skipped: solved, and the closing movie 2 s later.
    void Win();

    Board *GetBoard() const { return mBoard; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }
    CutSceneMonolog *GetMonolog() const { return mMonolog; }

private:
    CutSceneMonolog *mMonolog = nullptr;  // the closing monologue; it removes itself
    Board *mBoard;                        // the scene owns it
    ApplyObj *mApplyObj = nullptr;        // the scene owns it; null once the sketch is in
};

}  // namespace Vesk
