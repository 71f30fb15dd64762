// The location "CH2-PantheonExterior", the square before the Pantheon: the diadem on Jupiter opens the entry
// puzzle, and the puzzle solved the way into the Pantheon; the whole tusk opens the obelisk's cover on Romulus and a
// plate part; the urn part comes out of the rubbish and the ramrod clears the downspout on the sphinx; the table
// gives the protractor and the tiara drawing, and the screwdriver frees the ankh. A first visit opens with a cut
// scene over the hidden square. Every visit rebuilds the square from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH2_PantheonExterior : public KeySceneBase {
public:
    static constexpr int kFirstVisitMonolog = 0;

    CH2_PantheonExterior(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Nothing on this square hides or shows an exit door by name.
    virtual void HideExitDoor(const std::string &) {}
    virtual void ShowExitDoor(const std::string &) {}

    // Each brings one corner of the square, and its close-up when that is the open one, in line with the flags;
    // fades in seconds. Jupiter's close-up holds nothing the flags change.
    void UpdateJupiterCU();
    void UpdateObelusCU(float fade);
    void UpdateDownspoutCU(float fade);
    void UpdateTableCU(float fade);
    void UpdateTableCUdrawing(float fade);

    // Null once the cut scene has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    // A use zone: the item it wants starts its step; an empty hand its remark (with the sound, if any); any other
    // item the wrong-item bubble.
    void OnUseZone(const std::wstring &wanted, void (CH2_PantheonExterior::*step)(), const wchar_t *remark,
                   const char *emptyHandSound);
    // A take zone: with an empty hand the item is given, else the item-on-item bubble.
    void OnTakeZone(const std::string &name);
    void UseDiadem();
    void UseTusk();
    void UseRamrod();
    void UseScrewdriver();
    void ReadNote();
    // After the diadem's second: the close-up gives way to the statue's own animation.
    void PlayJupiter();
    // The end of one of the four use animations: its task, flag, the held item used up, the update, input back.
    void OnUseEnd(const std::string &anim);
    // The steps shared by the four uses: the sound, input blocked, the held item's picture hidden.
    void BeginUse(const char *sound);

    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
};

}  // namespace Vesk
