// Lucretia's house "CH2-LucretiaHouse": the table gives the pendant drawing, the alpha-omega sign, the glove and her
// notes; the carnival mask on the stand frees a part of the bas-relief; Lucretia talks, tells her story over a
// video once and gives the tiara, and after that has an idle line for every click; the pliers free a fragment of
// the coloured glass; the complete Roman dancer opens the music casket with the red grenade. Every visit rebuilds
// the house from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH2_LucretiaHouse : public KeySceneBase {
public:
    // Monologue ids: the story over the video, the first talk, the idle talk.
    static constexpr int kVideoMonolog = 1, kTalkMonolog = 2, kIdleMonolog = 3;

    CH2_LucretiaHouse(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCloseUpPopped() override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one close-up, while it is the open one, and its traces in the house in line with the flags;
    // fades in seconds.
    void UpdateCasketCU(float fade);
    void UpdateGlassCU(float fade);
    void UpdateLucretiaCU(float fade);
    void UpdateMasksStandCU(float fade);
    void UpdateTableCU(float fade);

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnNotesClick(const std::wstring &held);
    void OnStandClick(const std::wstring &held);
    void OnLucretiaClick(const std::wstring &held);
    void OnGlassClick(const std::wstring &held);
    void OnCasketClick(const std::wstring &held);
    void SetMask();
    void UsePliers();
    void SetDancer();
    void OnGlassReleased();
    void OnCasketUnlocked();
    void StartMonolog(int id);
    // Lucretia speaking, or at rest, in the open close-up.
    void LucretiaSpeaks();
    void LucretiaRests();

    // The house's flags, under "CH2-LucretiaHouse_"; false until written.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
