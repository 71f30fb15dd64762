// The wharf "CE-Wharf", the last location of the bonus chapter: under its loose boards lie the globe part and the
// glove for other places; the old cannon on the quay is oiled, its broken sight pulled off and the new sight set
// in, which sends the player to the cannon puzzle at once and leads there on every later visit. The yellow light
// waits for the light box. Every visit rebuilds the quay from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_Wharf : public KeySceneBase {
public:
    // The opening cut scene's id; no scene of the game starts it.
    static constexpr int kStartMonolog = 1;

    CE_Wharf(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;

    // Each brings the quay, and its close-up when that is the open one, in line with the flags; fades in seconds.
    // They only hide, show, enable and disable.
    void UpdateCannonCU(float fade);
    void UpdateBoardCU(float fade);

private:
    void CatchLight();
    void OnCannonClick(const std::wstring &held);
    void Take(const wchar_t *item, const wchar_t *flag, int task);
    // The oiling animation over: the oiler used up, the cannon oiled.
    void OnOiled();
    // A second after the new sight went in: the sight used up and the puzzle opened.
    void OnSightSet();
};

}  // namespace Vesk
