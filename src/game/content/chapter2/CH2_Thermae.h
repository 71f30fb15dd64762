// The Thermae "CH2-Thermae", the ancient baths: the coloured fragment fills the window's empty pane and lets in an
// azure light, which the light box catches; the ambry's three cloths come off one after the other and free the
// mosaic part, a part of the showcase key and the dancer's second half; the glove turns off the pool's hot water and
// frees the pliers and a part of the alpha and omega; the cornucopia in Demeter's hand drops the bas-relief's first
// part; the note on the table is read and the corkscrew taken. Every visit rebuilds the baths from their flags and
// from the light box's record of the azure light.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_Thermae : public KeySceneBase {
public:
    // The statue's fall after the cornucopia; the pool's hot-water pulse, the two halves alternating while the pool
    // close-up is open.
    enum Timer { kBasReliefTimer = 0, kPulseDownTimer = 1, kPulseUpTimer = 2 };

    CH2_Thermae(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnImagePlayerEnd(ImagePlayer *player) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;

    // Each brings one close-up, while it is the open one, and its traces in the baths in line with the flags;
    // fades in seconds.
    void UpdateAmbryCU(float fade);
    void UpdateDemeterStatueCU();
    void UpdatePoolCU(float fade);
    void UpdateTableCU(float fade);
    // The window, its light and the light's registration with the light box.
    void UpdateWindow(float fade);

private:
    void OnAmbryClick(const std::string &name, const std::wstring &held);
    void OnPoolClick(const std::string &name, const std::wstring &held);
    void OnTableClick(const std::string &name, const std::wstring &held);
    void OnLightClick();
    void PutFragment();
    void CatchLight();
    void TurnValve();
    void PutCornucopia();
    void OnValveTurned();
    void OnBasReliefFallen();
    void OnCrystalArrived();
    // The hot water's surface in the pool close-up fades to the alpha; then the other half of the pulse follows.
    void Pulse(int alpha, int nextTimer);
    void KillPulse();
    // The azure light's catcher registered with the scene's light box, unless it is already: one try, one catch.
    void RegisterLight();

    // The baths' flags, under "CH2-Thermae_"; false until written.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);
};

}  // namespace Vesk
