// The location "CH2-OuterSantAngelo", the square before the castle: the stoat fetches the bag at the street light,
// which then gives the ramrod and the screwdriver; the lyre and the trumpet in the angel statues open the castle
// gate; the rhombic key opens the coach onto its hidden-object scene; the mask lets the player into the infirmary.
// A first visit opens with a cut scene over the hidden square. Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH2_OuterSantAngelo : public KeySceneBase {
public:
    // The cut scenes' monologue ids.
    static constexpr int kFirstVisitMonolog = 0, kStoatMonolog = 1, kMaskMonolog = 2;

    CH2_OuterSantAngelo(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherHover(const std::string &name, bool over) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Nothing on this square hides or shows an exit door by name.
    virtual void HideExitDoor(const std::string &) {}
    virtual void ShowExitDoor(const std::string &) {}

    // Each brings one corner of the square, and its close-up when that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateStreetlightCU(float fade);
    void UpdateAngelsCU(float fade);
    void UpdateCoachCU();
    void UpdateInfirmaryDoorCU();

    // Null once the cut scene has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnInstrument(bool lyre);
    void PlayAngels();
    void OnAngelsOpen();
    void OnKey();
    void OnKeyTurned();
    void StartCutScene(int id);

    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
    bool mAngelsOpenOnEntry = false;
    bool mMaskUsedOnEntry = false;
};

}  // namespace Vesk
