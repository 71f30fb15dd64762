// The gardens "CH3-Borghese-gardens": the medical saw cuts the acute bush open onto the eagle; the stoat climbs the
// swaying pine for Caesar's wreath; the grape symbol on the nightingale brings out the medical symbol; the dove
// symbol opens the wooden cart onto the crowbar and the flagpole's handle; the fountain's pond leads into the
// hidden-object scene. Every visit rebuilds the gardens from their flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Borghese_gardens : public KeySceneBase {
public:
    CH3_Borghese_gardens(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;

    // Each brings one spot, in the scene and in its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateBush();
    void UpdatePine(float fade);
    void UpdateNightingale(float fade);
    void UpdateCart(float fade);
    void UpdateHoSpot();

private:
    void UseSaw();
    void OnBushCut();
    void TakeBirdSymbol();
    void UseGrapeSymbol();
    void TakeMedicalSymbol();
    void UsePigeonSymbol();
    void TakeCrowbar();
    void TakeHandle();
    void UseStoat();
    void OnStoatBack();

    // A scene flag, read with default false; set to true, never cleared.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);

    // While the saw's cut or the stoat's movie runs: their ends act once, and only for a step under way.
    bool mSawing = false;
    bool mStoatClimbing = false;
};

}  // namespace Vesk
