// The dungeon "CH3-Dungeon", where the main game is won: the villain's necklace on the ring starts the winning film,
// and only its end records the win, the note, the task and the achievement before the game leaves for the credits.
// Once won, the ring takes nothing more.
#pragma once

#include <string>

#include "game/frontend/widgets/InfoDlgListener.h"
#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CH3_Dungeon : public KeySceneBase, public InfoDlgListener {
public:
    static constexpr int kWinMonolog = 0;

    CH3_Dungeon(EngineAppBase *app, std::string backScene);

    void Init() override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnInfoDlgOk(int) override {}
    void OnInfoDlgClosed(int dialogId) override;

    // The winning film's talk while it runs; null before and after.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    void StartWinningFilm();
    void Win();

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
