// What the chapter-2 locations share: a cut scene's talk let finish when its movie ends, a caught coloured light
// flying off into the light box, and the antique knife's uses counted across the scenes that take it.
#pragma once

#include <string>

namespace Vesk {

class CutSceneMonolog;
class HoGameScene;
class ImagePlayer;
class InventoryPanelBase;

namespace CH2_Frame {

// A movie of the scene ended: the talk over it, if any, finishes after its current line.
void OnMovieEnd(CutSceneMonolog *monolog);
// A light caught: input held (mouse layer 1), the light's and shadow's sequences and the crystal drawn above the
// scene's objects, the crystal shown over the fade and both sequences played. False when the scene has no
// "SEQ_LIGHT", whose end would start the flight.
bool StartLightSequence(HoGameScene &scene, float fade);
// An image sequence ended: the light's flight to the box follows the end of "SEQ_LIGHT"; any other does nothing.
void OnLightSequenceEnd(HoGameScene &scene, ImagePlayer *player);

// The held antique knife used once more: its third use uses it up, any other gives it back to the bar and is
// counted in "Is_CH2_ANTIQUE_KNIFE_Complitly_Used".
void UseAntiqueKnife(InventoryPanelBase &panel);

}  // namespace CH2_Frame

}  // namespace Vesk
