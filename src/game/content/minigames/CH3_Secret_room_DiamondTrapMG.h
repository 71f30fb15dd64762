// The diamond trap on the door of the secret room: three sources send a blue, a red and a green beam across a
// board of cells, and eight small mirrors slide through the free cells to bend them into the receivers at the
// right, red at the top, green in the middle, blue at the bottom. One mirror is broken until the player sets in
// a new one. With the right colours in the receivers the bolts slide open and the player goes back to the room.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/DiamondTrapLayout.h"
#include "game/content/minigames/DiamondTrapRays.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "objects/AnimSprite.h"
#include "objects/BaseGameObj.h"
#include "objects/GameObjRef.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class SceneLightMap;

class CH3_Secret_room_DiamondTrapMG : public MiniGameSceneBase {
public:
    using ApplyObj = ItemHotSpot;
    class Board;

    // One of the sixteen mirrors; only the eight movable ones have a picture and take the mouse.
    class Mirror : public Sprite, public ObjMouseListener {
    public:
        Mirror(CH3_Secret_room_DiamondTrapMG *scene, Board *board, int id);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        // Follows the mouse while held.
        void Drag(float x, float y);
        // Let go: snapped onto a cell, the beams rebuilt, the win tested and the layout saved.
        void Drop();
        // The glow in the colour's picture (none keeps the picture), at once.
        void ShowGlow(int colour);
        void HideGlow();
        void SetLayers(int glowLayer, int mirrorLayer, int patchLayer);

        int GetId() const { return mId; }
        SceneLightMap *GetGlowLight() const { return mGlow; }

    private:
        CH3_Secret_room_DiamondTrapMG *mGame;
        Board *mBoard;
        int mId;
        SceneLightMap *mGlow = nullptr;  // attached; the scene owns it
        Sprite *mPatch = nullptr;        // attached, movable mirrors only
    };

    // Catches the drag of a held mirror anywhere on the screen.
    class BigLisObj : public BaseGameObj, public ObjMouseListener {
    public:
        BigLisObj(CH3_Secret_room_DiamondTrapMG *scene, Board *board);

        void MouseMove(BaseGameObj *sender, float x, float y) override;
        void MouseDrag(BaseGameObj *sender, float x, float y) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        Board *mBoard;
    };

    // One drawn beam segment: two glows attached to an animated body, copies of the scene's templates of its
    // colour, clipped to the segment.
    class Ray {
    public:
        Ray(CH3_Secret_room_DiamondTrapMG *scene, const DiamondTrapRays::Ray &segment);

        // The three objects die; the scene deletes them.
        void Kill();
        void SetLayer(int layer);
        int GetLayer() const;
        AnimSprite *GetBody() const { return mBody.Get(); }
        AnimSprite *GetGlowA() const { return mGlowA.Get(); }

    private:
        GameObjRef<AnimSprite> mGlowA, mGlowB, mBody;
    };

    // The board: the layout and the beams as models, the mirrors and the drawn segments.
    class Board : public BaseGameObj {
    public:
        explicit Board(CH3_Secret_room_DiamondTrapMG *scene);

        // 2: the mirrors back on their start cells after a reset; 3: the beams put out after the win;
        // 4: the bolts slide open.
        void OnTimer(int id) override;

        void Save() const { mLayout.Save(); }
        // The mirrors on their saved cells and the beams rebuilt.
        void Load();
        // The beams from the layout as it stands, and the mirrors' glows and depths with them.
        void RebuildRays();
        // The win, while the trap is played.
        void CheckWin();
        // The receivers take the winning colours, and the trap is won.
        void ForceSolve();
        void Reset();

        // The mirror pressed: taken when none is held, else the held one dropped.
        void Press(Mirror *mirror, float x, float y);
        void DragHeld(float x, float y);
        void DropHeld();
        // The mouse of the movable mirrors but one.
        void SetMovableMouse(bool on, const Mirror *except);

        Mirror *GetMirror(int id) const { return mMirrors[size_t(id)]; }
        Mirror *GetHeld() const { return mHeld; }
        const DiamondTrapLayout &GetLayout() const { return mLayout; }
        DiamondTrapLayout &GetLayout() { return mLayout; }
        const DiamondTrapRays &GetRays() const { return mRays; }
        const std::vector<Ray> &GetRaySprites() const { return mRaySprites; }

    private:
        void ClearRays();
        void PlaceMirrors();

        CH3_Secret_room_DiamondTrapMG *mGame;
        DiamondTrapLayout mLayout;
        DiamondTrapRays mRays;
        std::vector<Mirror *> mMirrors;  // in id order; the scene owns them
        std::vector<Ray> mRaySprites;
        Mirror *mHeld = nullptr;
    };

    CH3_Secret_room_DiamondTrapMG(EngineAppBase *app, const std::string &parentScene);

    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;

    // The broken mirror and the new one by the state, over the seconds.
    void RefreshView(float fadeTime);
    // The bolts open and the way back follows.
    void Win();

    Board *GetBoard() const { return mBoard; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }

    // The hot spot pressed: the new mirror set in, or the reason it was not.
    void UseHeldItem();

private:

    Board *mBoard = nullptr;        // the scene owns it
    ApplyObj *mApplyObj = nullptr;  // the scene owns it; null once the mirror is in
};

}  // namespace Vesk
