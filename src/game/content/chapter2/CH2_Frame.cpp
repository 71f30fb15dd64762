/*
 * Free functions that chapter-2 scenes call from their own handlers. They cover three jobs:
 * letting a cut scene's talk end with its movie, raising and playing the light and shadow
 * sequences above the scene, and reacting when the light sequence ends. A fourth keeps the antique
 * knife's use count in a game-wide integer, so the count carries from scene to scene.
 */
#include "game/content/chapter2/CH2_Frame.h"

#include <algorithm>

#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/InventoryPanelBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/ImagePlayer.h"
#include "player/GameState.h"

namespace Vesk {

namespace CH2_Frame {

namespace {

constexpr int kLightSequenceLayer = 1;
const wchar_t kKnifeUses[] = L"Is_CH2_ANTIQUE_KNIFE_Complitly_Used";
constexpr int kLastKnifeUse = 2;

}  // namespace

void OnMovieEnd(CutSceneMonolog *monolog) {
    if (monolog)
        monolog->FinishAfterCurrentLine();
}

bool StartLightSequence(HoGameScene &scene, float fade) {
    scene.SetMouseLayer(kLightSequenceLayer);
    // Added again in this order, they draw above the other objects of their depth: shadow, light, crystal.
    for (const char *name : {"SEQ_SHADOW", "SEQ_LIGHT", "CRYSTALL"}) {
        if (BaseGameObj *obj = scene.FindObject(name)) {
            scene.QueueRemoveFromRender(obj);
            scene.AddToRender(obj, kLightSequenceLayer);
        }
    }
    // Only the two sequences draw additively; the crystal keeps its normal blending.
    for (const char *name : {"SEQ_SHADOW", "SEQ_LIGHT"})
        if (BaseGameObj *obj = scene.FindObject(name))
            obj->SetAdditive(true);
    scene.ShowObject("CRYSTALL", fade, 0);
    scene.PlayImagePlayer("SEQ_LIGHT", 0);
    scene.PlayImagePlayer("SEQ_SHADOW", 0);
    // The result tells only whether SEQ_LIGHT exists, not whether either play call started
    // anything.
    return scene.GetImagePlayer("SEQ_LIGHT") != nullptr;
}

void OnLightSequenceEnd(HoGameScene &scene, ImagePlayer *player) {
    if (!player || player->GetName() != "SEQ_LIGHT")
        return;
    scene.PlayVao("CrystalFliesGUI_VAO", 0);
    for (const char *name : {"SEQ_LIGHT", "SEQ_SHADOW", "CRYSTALL"})
        scene.HideObject(name, 0.5f, 0);
}

void UseAntiqueKnife(InventoryPanelBase &panel) {
    // A damaged count below 0 counts as none.
    const int uses = std::max(GetGameInt(kKnifeUses, 0), 0);
    // Worked through: a stored 0 or 1 gives the knife back and stores 1 or 2; at 2 the knife is
    // removed and the count stays 2.
    if (uses >= kLastKnifeUse) {
        panel.RemoveHeldItem();
    } else {
        panel.ReturnHeldItem();
        SetGameInt(kKnifeUses, uses + 1);
    }
}

}  // namespace CH2_Frame

}  // namespace Vesk
