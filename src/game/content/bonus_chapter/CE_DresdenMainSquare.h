// Dresden's main square "CE-DresdenMainSquare", where the bonus chapter begins: a hub of seven close-ups, each
// solved with items. The citizen talks and gives half the box latch; the knife cuts the carriage's canvas and the
// rope pulls out the hook; the whole latch opens the locksmith's box onto the nail puller, which takes the boards
// off the pavilion's door; the rapier makes the golden horseman yield a ring; the fountain gives a motley stone and
// fills the bucket; the sign's letter uncovers the wharf symbol. Once the alley's carriage is mended the square
// leads into the alley. Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class VaoDoors;

class CE_DresdenMainSquare : public KeySceneBase {
public:
    static constexpr int kIdleMonolog = 1;
    static constexpr int kTalkMonolog = 2;

    CE_DresdenMainSquare(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one spot of the square, and its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateCitizen(float fade);
    // Also writes that the door may open once the boards are off.
    void UpdateGuard();
    void UpdateReuter(float fade);
    void UpdateCarriage(float fade);
    void UpdateBox(float fade);
    void UpdateFountain(float fade);
    void UpdateSign(float fade);
    void UpdatePassages(float fade);

    // The citizen's talk while it runs; null before and after.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The pavilion's door; null when the scene has no way to the pavilion.
    VaoDoors *GetDoor() const { return mDoor; }

private:
    void OnCitizenClick(const std::wstring &held);
    void OnCarriageClick(const std::wstring &held);
    void OnFountainClick(const std::wstring &held);
    void OnReuterClick(const std::wstring &held);
    void OnBoxClick(const std::wstring &held);
    void OnGuardClick(const std::wstring &held);
    void OnSignClick(const std::wstring &held);
    // The animation-driven steps; each ends at once, with a log line, when its animation cannot play.
    void CutCanvas();
    void OnCanvasCut();
    void FillBucket();
    void OnBucketFilled();
    void PryBoards();
    void OnBoardsPried();
    void UnlockBox();
    void OnBoxUnlocked();
    void StartCitizenMonolog(int id);
    // The citizen's heads: talking, or idle again.
    void ShowTalkingHead(bool talking);
    // The held item shown again on the cursor, used up, and the input back: how each timed step ends.
    void UseUpHeldItem();

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
    VaoDoors *mDoor = nullptr;             // a game object of the scene
};

}  // namespace Vesk
