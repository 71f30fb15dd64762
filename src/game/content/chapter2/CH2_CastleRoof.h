// The castle roof "CH2-CastleRoof" under an open, cloudy sky with its pigeons flying up and landing in turn: the
// pigeon symbol opens the dovecote's way into its hidden-object scene; the magnifier, the blind print and the coal
// in the telescope bring out the pattern's numbers; the corkscrew and the plate at the barrel give the solvent
// plate; the angel's mini-game is read back. Every visit rebuilds the roof from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_CastleRoof : public KeySceneBase {
public:
    // The pigeons' timers: take-off, end of the flight up, landing, end of the flight down. One runs at a time.
    static constexpr int kTakeOffTimer = 7, kUpEndTimer = 8, kLandingTimer = 9, kDownEndTimer = 10;
    static constexpr float kFlightSeconds = 10.0f;

    CH2_CastleRoof(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void UpdateScene(double sceneTime) override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    // The telescope's reveal anchors go with its close-up.
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    // Each brings one area, in the scene and in its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateTelescopeCU(float fade);
    void UpdateDovecoteCU(float fade);
    void UpdateBarrelCU(float fade);
    void UpdateDovecoteHOAndAngelMG();

    // How many pigeons fly: 0 the third only, 1 the second and third, 2 all three.
    int GetFlightIndex() const { return mFlightIndex; }

private:
    // The number cover's visible width and centre while the coal rubs.
    struct RevealRect {
        float mWidth, mHeight, mCentreX, mCentreY;
    };

    void OnDovecoteClick(const std::wstring &held);
    void OnTelescopeClick(const std::wstring &held);
    void OnBarrelClick(const std::wstring &held);
    void SetDoveSymbol();
    void SetLens();
    void RubWithCoal();
    void PullCork();
    void OnCoalRubbed();
    void OnCorkPulled();
    void OnBarrelOpen();

    void TakeOff();
    void Land();
    void FlyPigeons();
    void RevealNumbers();
    void RevealTo(const RevealRect &rect);

    // A scene flag, read with default false.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key, bool value = true);

    VertexAnimObj::Marker *mRevealAnchor1 = nullptr;  // not owned: markers of "Coal_vao"
    VertexAnimObj::Marker *mRevealAnchor2 = nullptr;
    RevealRect mReveal1{}, mReveal2{};
    VertexAnimObj *mPigeons[3] = {};  // not owned: objects of the scene
    int mFlightIndex = 2;
};

}  // namespace Vesk
