// The location "CH3-Villa-Borghese-gallery", the gallery inside the villa: a first visit watches a movie; the crowbar
// breaks the amphora open onto the way into its hidden-object scene; the wreath on Caesar's bust uncovers the legion
// sign; the scarab on Cleopatra's bust opens it onto the mirror; the spikes of the halberds trap spring at a click
// until its puzzle is solved, then the curtain opens onto the inventory of property with the necklace crystal. Every
// visit rebuilds the gallery from its flags and the puzzle's state.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneDoorListener.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH3_Villa_Borghese_gallery : public KeySceneBase, public CutSceneDoorListener {
public:
    static constexpr int kFirstVisitMonolog = 0;

    CH3_Villa_Borghese_gallery(EngineAppBase *app, std::string backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings a part of the gallery, and its close-up while it is the open one, in line with the flags; fades in
    // seconds.
    void UpdateAmphora();
    void UpdateCaesarBust(float fade);
    void UpdateCleopatraBust(float fade);
    void UpdateHalberds(float fade);

    // The first visit's monologue; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The spikes are out after a click and have still to go back.
    bool AreSpikesOut() const { return mSpikesOut; }

    // The scene's flags, under "CH3-Villa-Borghese-gallery_"; false until written.
    static bool GetPM_USE_CROWBAR();
    static void SetPM_USE_CROWBAR(bool value);
    static bool GetPM_USE_WREATH();
    static void SetPM_USE_WREATH(bool value);
    static bool GetPM_TAKE_SIMBOL();
    static void SetPM_TAKE_SIMBOL(bool value);
    static bool GetPM_USE_SCARABEY();
    static void SetPM_USE_SCARABEY(bool value);
    static bool GetPM_TAKE_HANDLE();
    static void SetPM_TAKE_HANDLE(bool value);
    static bool GetPM_TAKE_NECKLASE_CRYSTALL();
    static void SetPM_TAKE_NECKLASE_CRYSTALL(bool value);
    static bool GetPM_CLICK_CURTAIN();
    static void SetPM_CLICK_CURTAIN(bool value);
    static bool GetPm_BBTAfterMG();
    static void SetPm_BBTAfterMG(bool value);

private:
    void StartFirstVisit();
    void ClickSpikes();
    void OnSpikesMoved(VertexAnimObj *spikes);
    void UseCrowbar();
    void UseWreath();
    void TakeSimbol();
    void UseScarab();
    void TakeHandle();
    // The movie of the first visit has ended, or cannot play: the monologue ends after its line.
    void FinishMonolog();

    static bool IsPuzzleSolved();

    bool mSpikesOut = false;
    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
