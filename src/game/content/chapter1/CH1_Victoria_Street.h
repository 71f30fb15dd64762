// The first location "CH1-Victoria-Street": the public agent and his two talks, the page with the suspect's sketch
// and the letter, the cloak with its list and the jeweller's pendant, the workshop door opened by the pendant, the
// gates to the square opened by the Maltese cross, the flower shop sawn open with the rasp, the toque at the shop
// sign, and the first steps of the tutorial. Every visit rebuilds the street from its flags.
#pragma once

#include <string>

#include "game/frontend/widgets/YesNoDlgListener.h"
#include "game/scene_bases/KeySceneBase.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CutSceneMonolog;
class VaoDoors;
class YesNoDlg;

class CH1_Victoria_Street : public KeySceneBase, public YesNoDlgListener {
public:
    // Scene timer: the end of the first visit's pause.
    static constexpr int kFirstStartTimer = 1;
    // Monologue ids: the agent's first talk and his talk once the page is read.
    static constexpr int kFirstTalk = 0;
    static constexpr int kSecondTalk = 2;
    // The tutorial question.
    static constexpr int kTutorialQuestion = 1;
    // Marker of the rasp animation at which the lock gives way.
    static constexpr int kRaspMarker = -210;

    // Shows the arrows, box and cover of the street's tutorial steps; a scene object, deleted with the scene.
    class TutorialListener;

    CH1_Victoria_Street(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherHover(const std::string &name, bool over) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;
    // The scene waits for the question to close.
    void OnYesNoAnswer(int, bool) override {}
    void OnYesNoDlgClosed(int dialogId, bool yes) override;

    // Each brings one area in line with the flags; delays and fades in seconds.
    void UpdateCloak(float delay);
    void UpdateDoorWorkshop(float fade);
    void UpdateFlowerShop(float fade);
    void UpdatePublicAgent();
    void UpdateSpainSquareGates(float fade);
    void UpdateLogo();
    // Asks the tutorial question once, or fires the step the player has reached.
    void UpdateTutorial();

    TutorialListener *GetTutorialListener() const { return mTutorialListener; }
    // Null until Init made them, and when the description lacks their hot area.
    VaoDoors *GetWorkshopDoor() const { return mWorkshopDoor; }
    VaoDoors *GetGatesDoor() const { return mGatesDoor; }
    // Null once the talk has ended.
    CutSceneMonolog *GetCurrentMonolog() const;

private:
    // The talk and the agent's close-up animations.
    void StartTalk(int id);
    void ShowAgentTalking(bool talking);
    void OnPhotoClicked();
    void OnTalkClicked();
    // The rasp's work is done: input back, the rasp used up, the lock gone.
    void FinishSawing();
    // The open close-up closes once the delay has passed; it leaves the close-up stack at once.
    void CloseOpenCloseUpAfter(float delay);

    TutorialListener *mTutorialListener = nullptr;  // owned by the render lists
    GameObjRef<CutSceneMonolog> mCurrentMonolog;    // it removes itself when it ends
    GameObjRef<YesNoDlg> mQuestion;                 // the tutorial question while it is open
    VaoDoors *mWorkshopDoor = nullptr;              // owned by the render lists
    VaoDoors *mGatesDoor = nullptr;                 // owned by the render lists
};

}  // namespace Vesk
