// The cellar "CE-PavilionCellar" under the burned pavilion: the servant, once woken, hands over the patterned plate
// that opens the craft box, and the craft box brings the light box and the crafting box; the violet light waits
// for the light box; the trade symbol opens the box of the golden turtle, the exhibition map the secretaire (bird
// wing, emblem blueprint, motley stone) and the safe disk the safe (elephant figurine, trap deactivator). The hatch
// in the floor is a puzzle of its own: once it is solved, the secret plate opens the way to the Noymarket square.
// Every visit rebuilds the cellar from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"
#include "objects/Sprite.h"

namespace Vesk {

class CE_PavilionCellar : public KeySceneBase {
public:
    static constexpr int kServantMonolog = 0;

    CE_PavilionCellar(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;
    void OnCutSceneEnd(int id) override;

    // Each brings one spot of the cellar, and its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateServant(float fade);
    void UpdateCraftbox(float fade);
    void UpdateBox(float fade);
    void UpdatePlans(float fade);
    void UpdateSafe(float fade);

    // The servant's talk; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    // The craft box flying out of its close-up; null outside that step.
    Sprite *GetBoxCopy() const { return mBoxCopy.Get(); }

private:
    void OnServantClick();
    void OnCraftboxClick(const std::wstring &held);
    void OnBoxClick(const std::wstring &held);
    void OnPlansOpenerClick(const std::wstring &held);
    void OnSafeOpenerClick(const std::wstring &held);
    // A thing taken into the bar with its flag and task; false, with the item-on-item bubble, for a held item.
    bool Take(const wchar_t *item, const wchar_t *flag, int task);
    // The catcher's text saying the item belongs here for an empty hand, the wrong-item bubble for any other.
    void MessageOrWrongItem(const wchar_t *message);
    void CatchLight();
    void StartTalk();
    // The secret plate slides away once the hatch is solved; the way to the square opens.
    void OpenWayToSquare();
    // The light box and the crafting box become the player's, shown over the seconds.
    void HandOverBoxes(float seconds);
    // The timed steps: the box copy, the safe's dial and bolts, the secretaire's drawer.
    void StartBoxFlight();
    void OnSafeOpen();
    void OnSecretaireOpen();
    // The object of the servant's close-up clipped to the close-up's frame.
    void ClipToFrame(const char *name);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
    GameObjRef<Sprite> mBoxCopy;           // owned by the render lists
};

}  // namespace Vesk
