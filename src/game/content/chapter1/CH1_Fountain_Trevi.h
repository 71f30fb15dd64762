// The Trevi fountain "CH1-Fountain-Trevi": the arrival over the fountain's video, Bruno's door opened with its key,
// the stoat that fetches the pyramid from the fountain figure, the water taken in the mug or the cup, the yellow
// light caught with the light box, the unconscious girl with her chain and her bag (in _Girl), and the fountain
// puzzle whose solution turns the fountain off and opens the way forward. Every visit rebuilds it from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CloseUpLoaderBase;
class CutSceneMonolog;
class VaoDoors;

class CH1_Fountain_Trevi : public KeySceneBase {
public:
    // Monologue ids.
    static constexpr int kArrivalMonolog = 0, kFirstTalk = 1, kSecondTalk = 2, kFinalMonolog = 3;
    static constexpr int kLightStep = 13;

    // Shows tutorial step 13 at the yellow light; a scene object, deleted with the scene.
    class TutorialListener;

    CH1_Fountain_Trevi(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnImagePlayerEnd(ImagePlayer *player) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    TutorialListener *GetTutorialListener() const { return mTutorialListener; }
    // Null when the description lacks its hot area.
    VaoDoors *GetDoor() const { return mDoor; }
    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const;

private:
    // The scene's light.
    static constexpr char kYellow[] = "YELLOW";
    // The girl's close-ups, and the flags of her story.
    static constexpr char kGirlCU[] = "CH1-Fountain-Trevi-GiglUnconsciousCU";
    static constexpr char kBagCU[] = "CH1-Fountain-Trevi-GiglUnconsciousBagCU";
    static constexpr char kLetterCU[] = "CH1-Fountain-Trevi-GirlLetterCU";
    static constexpr wchar_t kGirlSpoke[] = L"Pm_GirlSpeakWithHis";
    static constexpr wchar_t kGirlTookGold[] = L"Pm_GirlTakeGold";
    static constexpr wchar_t kGirlBagOpen[] = L"Pm_GirlBagOpen";
    static constexpr wchar_t kGirlTookRope[] = L"Pm_GirlTakeRope";
    static constexpr wchar_t kGirlTookNote[] = L"Pm_GirlTakeNote";
    static constexpr wchar_t kGirlTookBlueprint[] = L"Pm_GirlTakeBlueprint";
    static constexpr wchar_t kNothing[] = L"NOTHING";

    // Each brings one area in line with the flags; fades in seconds.
    void UpdateFigure(float fade);
    void UpdateBrunoHouse(float fade);
    void UpdateGirl(float fade);
    void UpdateGirlBag(float fade);
    void UpdateFountainGame();
    void TriggerLightTutorial();

    void StartArrival();
    void StartFinal();
    void StartTalk(int id);
    void StartFountainLoops();
    void OnLightClicked();
    // The ends of the light's crystal flight, the stoat's dive and the cup's filling.
    void OnCrystalArrived();
    void OnStoatBack();
    void OnCupFilled();
    void OnLockClicked(const std::wstring &held);
    void OnFountainClicked(const std::wstring &held);
    void StartCupSequence();
    // The catchers of the girl's, the bag's and the letter's close-ups; false for any other name.
    bool OnGirlCatcherClick(const std::string &name, const std::wstring &held);
    void OnTalkLineStart(int id);
    void OnTalkLineCue();
    // The cut-scene's movie lifted above the hidden base layer and played, or faded out and stopped.
    void ShowCutSceneMovie(const std::string &name);
    void EndCutSceneMovie(const std::string &name);
    // A scene flag, read with default false; set to true, never cleared.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);

    TutorialListener *mTutorialListener = nullptr;  // owned by the render lists
    VaoDoors *mDoor = nullptr;                      // owned by the render lists
    GameObjRef<CutSceneMonolog> mMonolog;           // it removes itself when it ends
};

}  // namespace Vesk
