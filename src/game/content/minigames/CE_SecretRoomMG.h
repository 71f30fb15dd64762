// The rope mechanism that holds the citizen in the secret room: the weights hung on its scales uncover a graph of
// points and lines; dragged until no line crosses another, the graph fades and the glass with the hammer comes
// free; the hammer breaks the glass and the pin pulled lets the rope run, back in the room.
#pragma once

#include <string>
#include <vector>

#include "game/content/minigames/GraphBoard.h"
#include "game/content/minigames/ItemHotSpot.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/DreamInteractiveObjListener.h"
#include "objects/ObjMouseListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CE_SecretRoomMG : public MiniGameSceneBase, public DreamInteractiveObjListener {
public:
    using ApplyObj = ItemHotSpot;
    using Board = GraphBoard;
    enum Timer { kLeaveTimer = 0, kWinTestTimer = 1 };

    // A point of the graph the player drags; its picture tells whether all its lines are green.
    class Node : public Sprite, public ObjMouseListener {
    public:
        Node(CE_SecretRoomMG *scene, int index);

        // To the board's position of its node, its picture by the node's lines.
        void Update();
        void FadeOut(float seconds);

        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

        int GetIndex() const { return mIndex; }

    private:
        CE_SecretRoomMG *mGame;
        int mIndex;  // in the board's nodes
    };

    // A line of the graph: the middle of a long red or green bar, turned from one node to the other.
    class Edge : public Sprite {
    public:
        Edge(CE_SecretRoomMG *scene, int index);

        void Update();
        int GetIndex() const { return mIndex; }

    private:
        CE_SecretRoomMG *mGame;
        int mIndex;  // in the board's edges
    };

    // Over the whole board while a node is carried: it takes the moves and the release.
    class DraggerObj : public BaseGameObj, public ObjMouseListener {
    public:
        explicit DraggerObj(CE_SecretRoomMG *scene);

        // Null drops the node; the mouse is taken only while one is carried.
        void SetDragged(Node *node);
        Node *GetDragged() const { return mDragged; }

        void MouseDrag(BaseGameObj *sender, float x, float y) override;
        void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        CE_SecretRoomMG *mGame;
        Node *mDragged = nullptr;
    };

    CE_SecretRoomMG(EngineAppBase *app, const std::string &parentScene);

    void Init() override;
    void OnTimer(int id) override;
    void SkipGame() override;
    void ResetGame() override;
    // The weights on the covered mechanism, from a click on the hot area.
    virtual void UseItemOn(ApplyObj *hotArea);
    void OnCatcherClick(const std::string &name, bool success) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnInteractiveDropped(DreamInteractiveObj *obj) override;

    void SaveGraph() const { mBoard.SaveNodes(); }
    void LoadGraph();

    const Board &GetBoard() const { return mBoard; }
    const std::vector<Node *> &GetNodes() const { return mNodes; }
    const std::vector<Edge *> &GetEdges() const { return mEdges; }
    DraggerObj *GetDragger() const { return mDragger; }
    ApplyObj *GetApplyObj() const { return mApplyObj; }
    DreamInteractiveObjExt *GetHammer() const { return mHammer; }

private:
    // The node carried to the point (scene units) and everything redrawn.
    void MoveNode(Node *node, float x, float y);
    void Redraw();
    // Every node and line fades out over the seconds and takes no more clicks.
    void FadeOutGraph(float seconds);
    // The glass waits for the hammer.
    void FreeHammer();
    // Plays the animation; a missing one ends its step at once.
    void PlayStep(const char *name);
    void EndStep(const std::string &name);

    Board mBoard;
    std::vector<Node *> mNodes;      // the scene owns them
    std::vector<Edge *> mEdges;      // likewise
    DraggerObj *mDragger = nullptr;  // likewise
    ApplyObj *mApplyObj = nullptr;   // likewise; null once the weights hang
    DreamInteractiveObjExt *mHammer = nullptr;
};

}  // namespace Vesk
