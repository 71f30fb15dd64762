// The public square "CH2-PublicSquare": the squirrel pendant opens the jeweller's gate (its emerald counts as in from
// the first visit); the ankh lifts the obelisk's plate off the copper ingot and Remus; the broken column gives a part
// of the urn and, once the small pick breaks its stones, an amethyst; under the arch the bucket is hung and the pipe
// fitted, and the water lifts the grating before the way to the villa. The violet light waits for the light box.
// Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_PublicSquare : public KeySceneBase {
public:
    CH2_PublicSquare(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnImagePlayerEnd(ImagePlayer *player) override;

    // Each brings one close-up, while it is the open one, and its traces in the square in line with the flags;
    // fades in seconds.
    void UpdateJewelerDoorCU(float fade);
    void UpdateEgyptianObeliskCU(float fade);
    void UpdateColumnPartCU(float fade);
    void UpdateArchCU(float fade);

private:
    void UsePendant();
    void OnLocksTurning();
    void OnDamperUp();
    void UseAnkh();
    void OnPlateLifting();
    void OnPlateUp();
    void TakeFromObelisk(bool ingot);
    void TakeFromColumn(bool urn);
    void UsePick();
    void OnPickMarker(int id);
    void OnStonesBroken();
    void HangBucket();
    void UseTube();
    void OnWaterPouring();
    void OnChainPulled();
    void OnBasketDown();
    void OnGratingUp();
    void CatchLight();
    void OnCrystalFlightEnd();

    // The held item back on the cursor and used up, and the input given back: the end of every item's sequence.
    void EndItemSequence(float showFade);
    // One of the column's amethyst glows, while the column is open: flickering and shown over the seconds, or
    // still and faded out.
    void SetAmethystGlow(const char *light, bool on, float fade);
    // The animation of the open close-up clipped to its picture frame.
    void ClipToFrame(CloseUpLoaderBase *closeUp, const std::string &name);
};

}  // namespace Vesk
