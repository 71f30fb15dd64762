// The base of every scene in which the player carries items: the locations, the default scene and, through the
// mini-game base, the puzzles and the crafting box. On the game scene it adds the back catcher, the inventory
// panel with the scene as its listener, the hint button with the scene's hint search, the forwarding of the
// mouse to the panel, the name of the open close-up and the hooks through which close-ups, pick-up objects and
// the light box report to the scene.
#pragma once

#include <string>

#include "game/guidance/HintObjSystem.h"
#include "game/inventory/InventoryPanelListener.h"
#include "game/scene_bases/HoGameScene.h"

namespace Vesk {

class CloseUpLoaderBase;
class HintPanelBtn;
class InventoryPanel;
class PickUpObject;

class KeySceneBase : public HoGameScene, public InventoryPanelListener {
public:
    // Locations pass withHintButton true, mini-games false.
    KeySceneBase(EngineAppBase *app, const std::string &backScene, bool withHintButton);
    ~KeySceneBase() override;

    // The scene's own dispatch first, then the panel with the scene point.
    void MouseMove(int x, int y) override;
    using HoGameScene::MouseDown;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void UpdateScene(double sceneTime) override;
    // The hint button's question: the next task from the task graph, else one of three messages. True when the
    // hint points into this scene (the button recharges).
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    int GetPlayKind() const override;
    InventoryPanelBase *GetScenePanel() const override;
    // The hint button charges only while the scene runs.
    void OnSceneActiveChanged(bool active) override;

    // Hooks, empty here. The open close-up is being closed.
    virtual void OnCloseUpClosed(std::string closeUp);
    // The back catcher waits while close-ups are open; the open close-up's name follows the stack.
    void OnCloseUpLoading(const std::string &closeUp) override;
    void OnCloseUpClosing(const std::string &closeUp) override;
    void OnCloseUpPopped() override;
    // An item went into the inventory.
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    // A pick-up object was clicked with an empty hand, before its item is added.
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    // The light box's congratulation closed.
    virtual void OnLightCongratulationClosed();

    // The identifier of the open close-up; empty when none.
    std::string GetOpenCloseUp() const { return mOpenCloseUp; }
    void SetOpenCloseUp(const std::string &closeUp);
    // The held item, "NOTHING" for an empty hand.
    std::wstring HeldItem() const;
    // The held item is "NOTHING".
    bool IsHandEmpty();
    // What the locations' scripts share. The open close-up when it is the one named, else null: a close-up's
    // refresh acts only on its own.
    CloseUpLoaderBase *OpenCloseUpNamed(const std::string &closeUp) const;
    // The open close-up closed at once; none, nothing.
    void CloseOpenCloseUp();
    // A used zone of the close-up, when it is the open one, armed anew.
    void RearmCloseUpCatcher(const std::string &closeUp, const std::string &catcher);
    // Nothing outside the game application, which has no task graph.
    void SetTaskDone(int id);
    // Into the bar with its item window.
    void GiveItem(const std::wstring &item);
    // The zone's remark for an empty hand, the wrong-item bubble for any other item.
    void RemarkOrWrongItem(const std::wstring &remark);
    // Plays an animation of the close-up while it is the open one; false, with a log line, when it cannot: the caller
    // ends the step at once.
    bool PlayCloseUpVao(const std::string &closeUp, const std::string &name);
    // What the hint search asks of an object of the scene (view empty) or of a close-up (view its name): live when
    // it is the object a press at its centre lands on; unseen when that close-up is not the open one.
    HintObjSystem::Liveness GetLiveness(const std::string &object, const std::string &view);
    // The topmost object under the scene point that a press there reaches and that acts on it; null when none.
    BaseGameObj *LiveObjectAt(FPoint point);
    // The hint button sends its effect from the button to the scene point.
    void ShowHintAt(float x, float y);
    // Streams 3..12 fade out over 0.3 s and track 7 starts looped.
    void StartMusicTrack7();

    InventoryPanel *GetInventoryPanel() const { return mInventoryPanel; }
    HintPanelBtn *GetHintButton() const { return mHintButton; }
    bool IsPanelCreated() const { return mPanelCreated; }

protected:
    // The scene point of a window point, as the scene's own dispatch converts it.
    void WindowToScene(int x, int y, float &sceneX, float &sceneY) const;

    std::string mOpenCloseUp;
    bool mPanelCreated = false;
    InventoryPanel *mInventoryPanel = nullptr;  // a game object of the scene
    HintPanelBtn *mHintButton = nullptr;        // null when built without one
};

}  // namespace Vesk
