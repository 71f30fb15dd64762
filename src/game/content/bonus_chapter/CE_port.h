// The port "CE-Port": a first visit opens with a film. Three strands go on side by side: the cup and the golden pear
// taken from the boat's tarpaulin, which the knife then cuts open on to the hidden-object scene; the seagull fed a
// fish, which frees the wagon wheel; and the pump handle, whose water puts out the fire across the stairs up to the
// alley. Every visit rebuilds the port from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CE_port : public KeySceneBase {
public:
    static constexpr int kFirstVisitMonolog = 0;

    CE_port(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // The first visit's film ended: its monologue finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;

    // Each brings its strand in the port, and its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdatePump(float fade);
    void UpdateSeagull(float fade);
    void UpdateTarpaulin(float fade);

    // The first visit's film while it runs; null before and after.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    // A thing of a close-up taken into the bar with its flag and task; false, with the item-on-item bubble, when the
    // hand holds an item.
    bool Take(const wchar_t *item, const wchar_t *flag, int task);
    void UseKnife();
    void FeedSeagull();
    void ScareSeagull();
    void UsePumpHandle();
    // The ends of the animations; each also runs at once when its animation cannot play.
    void OnTarpaulinCut();
    void OnScreamEnd();
    void OnPumpWorked();
    // The three fire light maps stop flickering and fade out over the seconds.
    void DimFireLights(float seconds);
    // The fire's effects stop, at once or softly.
    void StopFire(bool atOnce);

    // The port's flags, under "CE-Port_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
