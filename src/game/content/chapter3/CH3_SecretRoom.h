// The jeweller's secret room "CH3-SecretRoom": the first visit opens with a movie; the pet stoat fetches the bucket
// hanging out of reach; the complete bas-relief opens the cache with its note, a necklace crystal and the cholera
// mask; the diary on the desk holds a mosaic part and the sofa handle. The diamond trap guards the door on to the
// Coliseum and the necklace lies in a puzzle of its own: the room reads both puzzles' results on every entry.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneDoorListener.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH3_SecretRoom : public KeySceneBase, public CutSceneDoorListener {
public:
    // Monologue ids: the first-visit movie, the stoat fetching the bucket.
    static constexpr int kFirstVisitMonolog = 0, kStoatMonolog = 1;

    CH3_SecretRoom(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    // Whatever movie ended, the monologue framing it finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;

    // Each brings the room and, while it is the open one, its close-up in line with the flags; fades in seconds.
    void UpdateCacheCU(float fade);
    void UpdateJournalCU(float fade);

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void OnBucketClick(const std::wstring &held);
    void OnReliefClick(const std::wstring &held);
    void OnNoteCloseClick(const std::wstring &held);
    // A thing of the cache or the desk taken into the bar with its flag and task; its close-up closes once all it
    // holds is done.
    void TakeFromCache(const wchar_t *item, const wchar_t *flag, int task);
    void TakeFromDesk(const wchar_t *item, const wchar_t *flag, int task);
    // The taking itself; false, with the item-on-item bubble, when the hand holds an item.
    bool Take(const wchar_t *item, const wchar_t *flag, int task);
    void StartMonolog(int id);
    // The movie of the monologue moved up to mouse layer 1 and played; without it the monologue finishes at once.
    void StartMovie(const char *movie, const wchar_t *music);
    // Closing the cache close-up when all it holds is done.
    bool IsCacheDone() const;

    // The room's flags, under "CH3-SecretRoom_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
