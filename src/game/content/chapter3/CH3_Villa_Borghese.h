// The location "CH3-Villa-Borghese", the square before the villa: the stoat fetches the dove from the flagpole and
// its handle opens the lantern on the marble; the mailbox gives the grape drawing and, with the special key, the
// salamander; the two eagles open the gate to the gallery door, which then opens under the mouse; the legion sign
// opens the stone cup on the bag of stones; the orange light waits for the light box. A film greets the first
// visit. Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneDoorListener.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"
#include "objects/VaoDoors.h"

namespace Vesk {

class CH3_Villa_Borghese : public KeySceneBase, public CutSceneDoorListener {
public:
    static constexpr int kFirstVisitMonolog = 0;

    CH3_Villa_Borghese(EngineAppBase *app, std::string backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings one spot of the square, and its close-up when that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateFlagpole(float fade);
    void UpdateMailbox(float fade);
    void UpdateEntrance();
    void UpdateStoneCup(float fade);

    // Null once the first-visit film has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    VaoDoors *GetGalleryDoor() const { return mGalleryDoor.Get(); }

private:
    void OnFlagpoleClick(const std::string &name, const std::wstring &held);
    void OnMailboxClick(const std::string &name, const std::wstring &held);
    void OnEagle(const std::wstring &held);
    void OnStoneCupClick(const std::string &name, const std::wstring &held);
    void CatchLight();
    void UseStoat();
    void UseHandle();
    // The stoat's film over: the stoat back in the bar with the dove.
    void OnStoatBack();
    // The handle turned: the lantern open on the marble.
    void OnLanternOpen();
    // The safe open, the gate open, the cup open: the ends of the timed steps.
    void OnSafeOpen();
    void OnGateOpen();
    void OnCupOpen();

    GameObjRef<VaoDoors> mGalleryDoor;     // owned by the render lists
    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
};

}  // namespace Vesk
