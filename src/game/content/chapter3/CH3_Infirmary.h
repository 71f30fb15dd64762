// The location "CH3-Infirmary": sister Mary gives a necklace crystal for a bandage (in _Mary), the medical dummy
// takes the heart and holds the scarab, the toolbox opens with the medical symbol on its lid and holds the saw, and
// the journal of the diseased holds the eagle symbol. Four chains, each moved on by the player alone; every visit
// rebuilds the room from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH3_Infirmary : public KeySceneBase {
public:
    // Monologue ids: the first talk, the talk over the bandage, the wait for it, the idle line.
    static constexpr int kFirstTalkMonolog = 0, kBandageMonolog = 1, kWaitMonolog = 2, kIdleMonolog = 3;

    CH3_Infirmary(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one spot, in the room and in its close-up when that is open, in line with the flags; fades in
    // seconds for the close-up's pictures.
    void UpdateMary();
    void UpdateDummy();
    void UpdateMedicalToolbox(float fade);
    void UpdateDiseasedJournal(float fade);

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    // The room's flags, under "CH3-Infirmary_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);
    void UseHeldItem();

    void OnDummyClick(const std::string &name, const std::wstring &held);
    void OnToolboxClick(const std::string &name, const std::wstring &held);
    void OnJournalClick(const std::string &name, const std::wstring &held);
    // The heart's animation over: the cover closes over it.
    void OnHeartIn();
    // The cover's animation over: input back, the scarab ready.
    void OnCoverClosed();

    // Mary's close-up and her chain.
    void OnMaryClick(const std::string &name, const std::wstring &held);
    void StartMonolog(int id);
    // Mary talking, or back at rest, in her open close-up.
    void MaryTalking(bool talking);
    // The stone's animation over: input back, the crystal held out.
    void OnStoneShown();

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
