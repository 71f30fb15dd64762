// The jeweller's workshop "CH1-Jewelry-Workshop": the corpse with the silver rose, the desk with the client's
// letter, the instruction paper and the five crystals searched with the magnifier, the box that becomes the light
// box and the crafting box, the blue light, the table opened by its puzzle, the lamp, and the secret door that
// leads to the door puzzle. Its close-ups' logic lives beside it in _Magnifier, _Desk and _CloseUps.
#pragma once

#include <string>
#include <vector>

#include "core/FPoint.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/DreamInteractiveObjListener.h"

namespace Vesk {

class AnimSprite;
class CloseUpLoaderBase;
class CutSceneMonolog;
class DreamInteractiveObjExt;
class Sprite;
class VaoDoors;

class CH1_Jewelry_Workshop : public KeySceneBase, public DreamInteractiveObjListener {
public:
    // Scene timers.
    static constexpr int kCrystalFoundTimer = 0;
    static constexpr int kGadgetPulseTimer = 1;
    static constexpr int kGadgetVerdictTimer = 2;
    static constexpr int kTutorialTimer = 3;
    static constexpr int kBoxFlyTimer = 4;
    static constexpr int kBoxFadeTimer = 5;
    static constexpr int kBoxDoneTimer = 6;
    static constexpr int kSecretDoorMgTimer = 8;
    static constexpr int kPlankSlideTimer = 9;
    static constexpr int kProtractorTimer = 10;
    // Monologue ids: the first visit's movie, the client's letter.
    static constexpr int kFirstVisitMonolog = 0;
    static constexpr int kLetterMonolog = 1;
    // The index of the correct crystal among the five.
    static constexpr int kCorrectCrystal = 4;

    // Shows the arrows, box and cover of tutorial steps 7, 12, 13 and 14; a scene object, deleted with the scene.
    class TutorialListener;

    CH1_Jewelry_Workshop(EngineAppBase *app, const std::string &backScene);
    ~CH1_Jewelry_Workshop() override;

    void Init() override;
    // The desk light follows the gadget.
    void UpdateScene(double sceneTime) override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnLightCongratulationClosed() override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnImagePlayerEnd(ImagePlayer *player) override;
    void OnInteractiveDropped(DreamInteractiveObj *obj) override;

    // The main scene from the flags; fadeTime in seconds, as for every refresh below.
    void UpdateWorkshop(float fadeTime);
    // Fires the tutorial step the workshop's progress calls for.
    void UpdateTutorial();

    // The magnifier gadget on the desk.
    void SnapGadget();
    void StartGadgetPulse();
    // The index of the crystal point nearest to (x, y); a tie keeps the lower index, -1 when there are none.
    static int FindNearestPoint(const std::vector<FPoint> &points, float x, float y);
    // The desk light over the correct crystal, kept program-wide through one game: a new game and another player
    // start with it off.
    static bool IsDeskLightOn();
    static void ResetDeskLight();

    DreamInteractiveObjExt *GetGadget() const { return mGadget; }
    VaoDoors *GetSecretDoor() const { return mSecretDoor; }
    TutorialListener *GetTutorialListener() const { return mTutorialListener; }
    const std::vector<FPoint> &GetCrystalPoints() const { return mCrystalPoints; }

    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void UpdateCorpseCU(float fadeTime);
    void UpdateTableCU(float fadeTime);
    void UpdateLampCU(float fadeTime);
    void UpdateSecretRoomDoorCU(float fadeTime);
    void UpdateDesktopJewelerCU(float fadeTime);
    void UseMagnifierOnDesk();
    bool OnDesktopCatcherClick(const std::string &name);
    void OnLetterOpened();
    void OnInstructionPaperOpened();
    void OnLetterCutSceneStart();
    void OnLetterCutSceneClosing();
    void OnLetterCutSceneEnd();
    void StartBoxFlight();
    void OnBoxFlightTimer(int id);
    void OnGlassShardsEnd();
    void OnProtractorWorkEnd();
    void OnProtractorWork1End();
    void OnSecretRoomKnifeEnd();
    void SlidePlankAway();
    void StartProtractorWork();

private:
    void StartFirstVisitCutScene();
    // Story steps of the blue light.
    void OnLightClicked();
    // The light's sequence ended: the crystal flies to the light box.
    void OnLightSequenceEnd();
    void OnCrystalFlightEnd();
    // Gadget set-up when the desk opens, and its end when the desk closes.
    void CreateGadget();
    void ReleaseGadget();
    // Picks the nearest crystal for the gadget's place; false when there is no gadget or no crystal.
    bool PickNearestCrystal(int &index);
    void UpdateDeskLight();
    void OnGadgetPulse();
    void OnGadgetVerdict();
    void OnCrystalFound();
    // Lifts the object above the blocked scene, into mouse layer 1.
    void MoveToTopLayer(BaseGameObj *obj);
    void TurnInstructionPage(CloseUpLoaderBase &paper);

    TutorialListener *mTutorialListener = nullptr;  // owned by the render lists
    DreamInteractiveObjExt *mGadget = nullptr;      // owned by the render lists; only while the desk is open
    std::vector<AnimSprite *> mCrystals;            // the desk's five, in point order, while the desk is open
    AnimSprite *mNearestCrystal = nullptr;
    bool mGadgetPressed = false;
    float mSavedGadgetWidth = 0, mSavedGadgetHeight = 0, mSavedGadgetX = 0, mSavedGadgetY = 0;
    bool mCorrectJewel = false;
    Sprite *mBoxCopy = nullptr;  // owned by the render lists; the flying box
    bool mFirstInstructionPage = true;
    VaoDoors *mSecretDoor = nullptr;  // owned by the render lists
    bool mDoorSeenOpen = false;
    CutSceneMonolog *mCurrentMonolog = nullptr;  // owned by the render lists
    std::vector<FPoint> mCrystalPoints;
};

}  // namespace Vesk
