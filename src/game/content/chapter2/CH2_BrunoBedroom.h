// The location "CH2-BrunoBedroom", Bruno's bedroom: the pork leg calms the small dog, which drops the tusk; the stamp
// opens the set with the knife, the hatch key, a note and the wreath; the bedstand gives the cure's recipe, the wax
// scraped off with the cake slice and the ginseng under a cover the hidden opener unlocks; and the cure wakes Bruno,
// who tells his story over a video and gives the figurine's third part (in _Bruno). Every visit rebuilds the room
// from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CloseUpLoaderBase;

class CH2_BrunoBedroom : public KeySceneBase {
public:
    // Monologue ids: the talk over the video, Bruno's waking talk, his talk after the video, his idle line.
    static constexpr int kVideoMonolog = 0, kWakeMonolog = 1, kAfterVideoMonolog = 2, kIdleMonolog = 3;

    CH2_BrunoBedroom(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings one close-up, and its traces in the room, in line with the flags; fades in seconds.
    void UpdateDogCU(float fade);
    void UpdateSetCU(float fade);
    void UpdateBedstandCU(float fade);
    void UpdateBrunoCU(float fade);

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    static constexpr char kBrunoCU[] = "CH2-BrunoBedroom-BrunoCU";
    static constexpr wchar_t kNothing[] = L"NOTHING";

    // The room's flags, under "CH2-BrunoBedroom_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);
    // The held item fades out of the cursor and stays held / fades back in.
    void HideHeld();
    void ShowHeld();

    void OnDogClick(const std::wstring &held);
    void OnSetClick(const std::string &name, const std::wstring &held);
    void OnBedstandClick(const std::string &name, const std::wstring &held);
    void OnGetWaxEnd();

    // Bruno's close-up and the waking chain.
    void OnBrunoClick(const std::string &name, const std::wstring &held);
    void OnWakeEnd();
    void StartMonolog(int id);
    // Bruno's head and body at rest in the open close-up.
    void BrunoAtRest();
    // Bruno talking in the open close-up.
    void BrunoTalking();
    void UseCure();

    float mFadeTime = 0.3f;                // seconds
    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
