// The jeweller's secret room under the burned pavilion "CE-SecretRoom": the first entry plays its movie; the
// jeweller's notes hold a bird wing and a globe that opens on a cannon sight blueprint once its part is set in; the
// pier door takes the wharf symbol and opens on to the wharf; a citizen hangs on the ropes of the mechanism that the
// graph puzzle works, and once it has freed him he talks and hands over a letter. The shovel lies by the wall.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CE_SecretRoom : public KeySceneBase {
public:
    // Monologue ids: the first entry's movie, the citizen's first talk, his idle talk.
    static constexpr int kFirstEntryMonolog = 0, kFirstTalkMonolog = 1, kIdleTalkMonolog = 2;

    CE_SecretRoom(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineCue(int id, int line) override;
    // Whatever movie ended, the monologue framing it finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;

    // Each brings the room and, while it is the open one, its close-up in line with the flags; fades in seconds.
    void UpdateJewelerNotesCU(float fade);
    void UpdatePierDoorCU(float fade);
    void UpdateCitizenCU();

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    // The rope mechanism and the citizen by the graph puzzle's state.
    void ShowMechanism();
    void OnUsePart(const std::wstring &held);
    void OnUseShip(const std::wstring &held);
    void OnUnlockDoor();
    void StartMonolog(int id, const wchar_t *text, float displayTime, float cueTime);
    // The talking head in the citizen's close-up, while it is the open one.
    void ShowTalking(bool talking);

    // The room's flags, under "CE-SecretRoom_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
