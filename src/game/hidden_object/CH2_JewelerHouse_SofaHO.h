// The sofa hidden-object scene "CH2-JewelerHouse-SofaHO" in the jeweller's house: a chain of restorations (nineteen
// items dropped on their places, a rose moved, a cart opened) whose twelve placements let the box be closed; the
// box taken away lets the drape be moved, and the tube part under it is the one find of the scene.
#pragma once

#include <array>
#include <string>

#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/HidenSceneHelpers.h"

namespace Vesk {

class DreamInteractiveObjExt;

class CH2_JewelerHouse_SofaHO : public HidenSceneBase {
public:
    // Scene timer that takes the closed box away.
    static constexpr int kBoxTimer = 0;

    CH2_JewelerHouse_SofaHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnInteractiveDropped(DreamInteractiveObj *item) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;

    // Each part of the picture from its flags; t is a fade time in seconds.
    void RefreshWing(float t);
    void RefreshHammer(float t);
    void RefreshCameo(float t);
    void RefreshButterfly(float t);
    void RefreshBrushes(float t);
    void RefreshBlackJewel(float t);
    void RefreshRose();
    void RefreshBracelet(float t);
    void RefreshScissors();
    void RefreshFeather(float t);
    void RefreshGreenJewels(float t);
    void RefreshNecklace(float t);
    void RefreshCart(float t);
    void RefreshCrown(float t);
    void RefreshRedJewel(float t);
    void RefreshQueen(float t);
    void RefreshRoseEardrop(float t);
    void RefreshBox(float t);
    void RefreshDrape(float t);
    // The scene's "Pm_" flags: false until set, never cleared.
    static bool GetPm_WingUSed() { return GetPmFlag("Pm_WingUSed"); }
    static void SetPm_WingUSed() { SetPmFlag("Pm_WingUSed"); }
    static bool GetPm_HammerUsed() { return GetPmFlag("Pm_HammerUsed"); }
    static void SetPm_HammerUsed() { SetPmFlag("Pm_HammerUsed"); }
    static bool GetPm_CameoUsed() { return GetPmFlag("Pm_CameoUsed"); }
    static void SetPm_CameoUsed() { SetPmFlag("Pm_CameoUsed"); }
    static bool GetPm_ButterflyPartUsed() { return GetPmFlag("Pm_ButterflyPartUsed"); }
    static void SetPm_ButterflyPartUsed() { SetPmFlag("Pm_ButterflyPartUsed"); }
    static bool GetPm_CleanBrushUsed() { return GetPmFlag("Pm_CleanBrushUsed"); }
    static void SetPm_CleanBrushUsed() { SetPmFlag("Pm_CleanBrushUsed"); }
    static bool GetPm_BlackBrushUsed() { return GetPmFlag("Pm_BlackBrushUsed"); }
    static void SetPm_BlackBrushUsed() { SetPmFlag("Pm_BlackBrushUsed"); }
    static bool GetPm_BlackJewelUsed() { return GetPmFlag("Pm_BlackJewelUsed"); }
    static void SetPm_BlackJewelUsed() { SetPmFlag("Pm_BlackJewelUsed"); }
    static bool GetPm_RoseMoved() { return GetPmFlag("Pm_RoseMoved"); }
    static void SetPm_RoseMoved() { SetPmFlag("Pm_RoseMoved"); }
    static bool GetPm_FirstBracletPartUsed() { return GetPmFlag("Pm_FirstBracletPartUsed"); }
    static void SetPm_FirstBracletPartUsed() { SetPmFlag("Pm_FirstBracletPartUsed"); }
    static bool GetPm_SecondBracletPartUsed() { return GetPmFlag("Pm_SecondBracletPartUsed"); }
    static void SetPm_SecondBracletPartUsed() { SetPmFlag("Pm_SecondBracletPartUsed"); }
    static bool GetPm_ScissorsUsed() { return GetPmFlag("Pm_ScissorsUsed"); }
    static void SetPm_ScissorsUsed() { SetPmFlag("Pm_ScissorsUsed"); }
    static bool GetPm_FeatherUSed() { return GetPmFlag("Pm_FeatherUSed"); }
    static void SetPm_FeatherUSed() { SetPmFlag("Pm_FeatherUSed"); }
    static bool GetPm_DullJewelUsed() { return GetPmFlag("Pm_DullJewelUsed"); }
    static void SetPm_DullJewelUsed() { SetPmFlag("Pm_DullJewelUsed"); }
    static bool GetPm_SharpJewelUsed() { return GetPmFlag("Pm_SharpJewelUsed"); }
    static void SetPm_SharpJewelUsed() { SetPmFlag("Pm_SharpJewelUsed"); }
    static bool GetPm_NeclePartUsed() { return GetPmFlag("Pm_NeclePartUsed"); }
    static void SetPm_NeclePartUsed() { SetPmFlag("Pm_NeclePartUsed"); }
    static bool GetPm_CartOpened() { return GetPmFlag("Pm_CartOpened"); }
    static void SetPm_CartOpened() { SetPmFlag("Pm_CartOpened"); }
    static bool GetPm_EardropRedJewel() { return GetPmFlag("Pm_EardropRedJewel"); }
    static void SetPm_EardropRedJewel() { SetPmFlag("Pm_EardropRedJewel"); }
    static bool GetPm_CrownUsed() { return GetPmFlag("Pm_CrownUsed"); }
    static void SetPm_CrownUsed() { SetPmFlag("Pm_CrownUsed"); }
    static bool GetPm_RedJewelUsed() { return GetPmFlag("Pm_RedJewelUsed"); }
    static void SetPm_RedJewelUsed() { SetPmFlag("Pm_RedJewelUsed"); }
    static bool GetPm_QueenUsed() { return GetPmFlag("Pm_QueenUsed"); }
    static void SetPm_QueenUsed() { SetPmFlag("Pm_QueenUsed"); }
    static bool GetPm_EardropRoseUsed() { return GetPmFlag("Pm_EardropRoseUsed"); }
    static void SetPm_EardropRoseUsed() { SetPmFlag("Pm_EardropRoseUsed"); }
    static bool GetPm_BoxClosed() { return GetPmFlag("Pm_BoxClosed"); }
    static void SetPm_BoxClosed() { SetPmFlag("Pm_BoxClosed"); }
    static bool GetPm_BoxTaked() { return GetPmFlag("Pm_BoxTaked"); }
    static void SetPm_BoxTaked() { SetPmFlag("Pm_BoxTaked"); }
    static bool GetPm_DrapeMoved() { return GetPmFlag("Pm_DrapeMoved"); }
    static void SetPm_DrapeMoved() { SetPmFlag("Pm_DrapeMoved"); }
    // The twelve placements that let the box be closed.
    static bool AllPiecesPlaced();
    // From x, from y, to x, to y of the first step not done; zeros when all are.
    static std::array<float, 4> GetNextStepHint();

private:
    // The item taken into the hand as if the player had pressed it.
    static void PutIntoHand(DreamInteractiveObjExt *item);
    // The picture of the name (with the scene's prefix) fades out after delay over duration seconds.
    void FadeOutDelayed(const std::string &name, float delay, float duration);

    // The drag items, owned by the render lists.
    DreamInteractiveObjExt *blackBrushItem = nullptr;
    DreamInteractiveObjExt *cleanBrushItem = nullptr;
    DreamInteractiveObjExt *sharpGreenJewelItem = nullptr;
    DreamInteractiveObjExt *dullGreenJewelItem = nullptr;
    DreamInteractiveObjExt *eardropRedJewelItem = nullptr;
    DreamInteractiveObjExt *redJewelItem = nullptr;
    DreamInteractiveObjExt *wingItem = nullptr;
    DreamInteractiveObjExt *scissorsItem = nullptr;
    DreamInteractiveObjExt *braceletPart1Item = nullptr;
    DreamInteractiveObjExt *braceletPart2Item = nullptr;
    DreamInteractiveObjExt *queenItem = nullptr;
    DreamInteractiveObjExt *butterflyPartItem = nullptr;
    DreamInteractiveObjExt *necklacePartItem = nullptr;
    DreamInteractiveObjExt *featherItem = nullptr;
    DreamInteractiveObjExt *hammerItem = nullptr;
    DreamInteractiveObjExt *cameoItem = nullptr;
    DreamInteractiveObjExt *crownItem = nullptr;
    DreamInteractiveObjExt *blackRingJewelItem = nullptr;
    DreamInteractiveObjExt *eardropRoseItem = nullptr;
};

}  // namespace Vesk
