// The location "CH2-InnerSantAngelo", the hall inside the castle: the plate and the cup from the dungeon window's
// sill, the opener for its hatch and Valentino's talk behind it, which ends with his gold button; the complete gold
// buttons open the armour on the rhombic key; the horn opens the iron horse's mouth on the emerald; the dungeon key
// opens the way down. The commode's mini-game is only mirrored here. The guards-room door opens under the mouse,
// the dungeon door too once its key is turned. Every visit rebuilds the hall from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneDoorListener.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"
#include "objects/VaoDoors.h"

namespace Vesk {

class CH2_InnerSantAngelo : public KeySceneBase, public CutSceneDoorListener {
public:
    // Valentino's monologue ids: the video with its two lines, and his speeches before and after it.
    static constexpr int kVideoMonolog = 0, kSpeechMonolog = 1;

    CH2_InnerSantAngelo(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCatcherHover(const std::string &name, bool over) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one corner of the hall, and its close-up when that is the open one, in line with the flags and
    // the commode mini-game's entries; fades in seconds.
    void UpdateDungeonWindowCU(float fade);
    void UpdateArmorCU();
    void UpdateIronHorseCU();
    void UpdateDungeonDoorCU(float fade);
    void UpdateCommodeMG();

    // Null once the talk has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }
    VaoDoors *GetGuardsDoor() const { return mGuardsDoor.Get(); }
    VaoDoors *GetDungeonDoor() const { return mDungeonDoor.Get(); }

private:
    void OnWindowClick(const std::string &name, const std::wstring &held);
    void OnArmorClick(const std::wstring &held);
    void OnDungeonKeyClick(const std::wstring &held);
    void OnOpener();
    void OnHatchOpen();
    void OnButtons();
    void OnHorn();
    // Valentino's speech before the video (the first) or after it.
    void StartSpeech(bool first);
    void StartVideo();
    // The talking head in the window while he speaks, the silent one otherwise.
    void ShowTalkingHead(bool talking);

    GameObjRef<VaoDoors> mGuardsDoor;      // owned by the render lists
    GameObjRef<VaoDoors> mDungeonDoor;     // owned by the render lists
    GameObjRef<CutSceneMonolog> mMonolog;  // it removes itself when it ends
};

}  // namespace Vesk
