// The inside of the Pantheon "CH2-Pantheon": the first visit opens with a cut scene, after which the official talks,
// tells of the burglary over a movie and holds out his stamp; the complete urn opens the niche with the portrait of
// Bruno's parents, the sphinx on the coffin frees a part of the urn, the wreath on the iron eagle a part of the plate,
// and the two-part key, two turns and the handle open the showcase with the crystal and the jade gem. The mosaic on
// the floor is a puzzle of its own, whose state the hall only reads. Every visit rebuilds the hall from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH2_Pantheon : public KeySceneBase {
public:
    // Monologue ids: the arrival over the start movie, the official's first talk, his talk over the talk movie, his
    // idle line.
    static constexpr int kStartMonolog = 1, kTalkMonolog = 2, kMovieMonolog = 3, kIdleMonolog = 4;

    CH2_Pantheon(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one close-up, while it is the open one, and its traces in the hall in line with the flags; fades
    // in seconds.
    void UpdateAuthorityCU(float fade);
    void UpdateCoffinCU(float fade);
    void UpdateIronEagleCU(float fade);
    void UpdateShowcaseCU(float fade);
    void UpdateUrnNicheCU(float fade);
    // The mosaic's picture and zone after the state its puzzle left.
    void UpdateMosaicMG();

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnNicheClick(const std::wstring &held);
    void OnCoffinClick(const std::wstring &held);
    void OnEagleClick(const std::wstring &held);
    void OnKeyHoleClick(int hole, const std::wstring &held);
    void OnHandleClick(const std::wstring &held);
    void OnAuthorityClick(const std::wstring &held);
    void SetUrn();
    void SetSphinx();
    void SetWreath();
    void SetKey();
    void TurnKey(int hole);
    void OnPlateMoved();
    void OnSphinxMoved();
    void OnLockTurned(int hole);
    void OnShowcaseOpened();
    void StartMonolog(int id);
    // The official talking, or silent, in his open close-up.
    void AuthorityTalks();
    void AuthorityFallsSilent();
    // The cut scene's movie stopped and faded, the hall drawn again with its ambience.
    void CloseMovie(const char *movie);
    // The line of the running monologue is the one that monologue was made with.
    bool IsOwnLine(int id) const;

    // The hall's flags, under "CH2-Pantheon_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
