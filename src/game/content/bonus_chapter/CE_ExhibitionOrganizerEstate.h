// The exhibition organizer's estate "CE-ExhibitionOrganizerEstate": the organizer stands caught in the jeweller's
// rope trap, a puzzle of its own, while a clock ticks; freed, he talks and hands over the treasury key. Four
// close-ups hold the rest of the room: the table with the note and the turtle box, the map of Dresden that a pencil
// brings the elephant figurine out of, the elephants' table with the medal under its cover and the ship figurine,
// and the bolted cupboard with the pump handle. Every interaction happens inside a close-up.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CE_ExhibitionOrganizerEstate : public KeySceneBase {
public:
    // Monologue ids: the first talk, the short idle speech.
    static constexpr int kFirstTalkMonolog = 0, kIdleSpeakMonolog = 1;

    CE_ExhibitionOrganizerEstate(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    // Whatever movie ended, the monologue running finishes after its current line.
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;

    // Each brings the room and, while it is the open one, its close-up in line with the flags. Close-up objects
    // fade over the seconds given; the room's own change at once.
    void UpdateCupboard(float fade);
    void UpdateElephantsTable(float fade);
    void UpdateMap(float fade);
    void UpdateOrganizer(float fade);
    void UpdateTable(float fade);

    // The monologue made last; null once it has ended.
    CutSceneMonolog *GetMonolog() const { return mMonolog.Get(); }

private:
    // The take rows: with an empty hand the item is given with its flag and task, and the refresh runs; with an
    // item held, the item-on-item bubble.
    void Take(const wchar_t *item, const wchar_t *flag, int task, void (CE_ExhibitionOrganizerEstate::*update)(float));
    // A use row: true when the hand holds the item (complete, for an item of parts); else the zone's remark or the
    // wrong-item bubble. The item is hidden on the cursor and sound played for a use that goes ahead.
    bool StartUse(const wchar_t *item, const wchar_t *remark, const char *sound);
    // The used item shown on the cursor again and taken from the bar.
    void UseUpHeldItem();
    // The step that ends with the animation of that name; also run at once when the animation cannot play.
    void FinishAnimation(const std::string &name);
    void StartMonolog(int id);
    // The organizer close-up's talking or listening picture.
    void ShowTalking(bool talking);

    // The room's flags, under "CE-ExhibitionOrganizerEstate_"; false until written.
    static bool Flag(const wchar_t *flag);
    static void SetFlag(const wchar_t *flag);
    // The rope trap is solved: its state 1, and only that, frees the organizer.
    static bool IsTrapSolved();

    GameObjRef<CutSceneMonolog> mMonolog;  // cleared when it ends
};

}  // namespace Vesk
