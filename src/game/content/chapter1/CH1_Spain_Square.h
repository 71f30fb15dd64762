// The square "CH1-Spain-Square": the arrival cut-scene, the cage opened with its key and the stoat named by the
// player, the stoat fetching the clown nose beside the plate part at Dante's statue, the barrel broken with a
// spike and a mallet on the way to the stairway, the trader's scales that take the golden wedge and open the
// hidden-object scene behind the curtain, and the gate to Colonna Square that opens once its lock is solved.
// Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/frontend/widgets/UserNameDlgListener.h"
#include "game/scene_bases/KeySceneBase.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CloseUpLoaderBase;
class CutSceneMonolog;
class UserNameDlg;
class VaoDoors;

class CH1_Spain_Square : public KeySceneBase, public UserNameDlgListener {
public:
    // Scene timer: input back after the cage key has turned.
    static constexpr int kCageOpenedTimer = 1;
    // Monologue id of the arrival cut-scene.
    static constexpr int kArrivalMonolog = 0;

    CH1_Spain_Square(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void KeyDown(int key) override;
    void OnCloseUpOpened(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnInventoryItemCompleted(std::wstring item) override;
    // An empty name asks again; any other becomes the stoat's name.
    void OnUserNameEntered(const std::wstring &name) override;

    // Each brings one area in line with the flags; fade in seconds.
    void UpdateCage(float fade);
    void UpdateTradeCounter(float fade);
    void UpdateDante(float fade);
    void UpdateBarrel(float fade);

    // Null until Init made it, and when the description lacks its hot area.
    VaoDoors *GetGate() const { return mGate; }
    // Null when none was opened or once it has gone.
    CutSceneMonolog *GetArrivalMonolog() const;
    UserNameDlg *GetPetNameDialog() const;

private:
    void OpenPetNameDialog();
    // The ends of the movies and animations that hold the input: the stoat out of the cage, the stoat back from
    // Dante with the nose, the wedge on the scales, the barrel broken, the curtain open.
    void OnStoatTaken();
    void OnStoatUsed();
    void OnScalesWeighed();
    void OnBarrelBroken();
    void OnCurtainOpened();

    VaoDoors *mGate = nullptr;  // owned by the render lists
    GameObjRef<CutSceneMonolog> mArrivalMonolog;
    GameObjRef<UserNameDlg> mPetNameDialog;
};

}  // namespace Vesk
