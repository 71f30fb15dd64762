// The guards room "CH2-GuardsRoom" in the castle: the sheathed sword on the arms stand brings its shield down and
// opens the way into the stand's hidden-object scene; the table's notes, blind print, pattern and four-cell code
// lock give the window opener (in _Table); the antique knife prises the pigeon symbol off the fireplace, the cup of
// water puts the fire out and frees the coal; the lion symbol opens the box on the wall with its three things.
// Every visit rebuilds the room from its flags.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/scene_bases/KeySceneBase.h"
#include "objects/Sprite.h"

namespace Vesk {

class CloseUpLoaderBase;
struct ObjectDesc;

class CH2_GuardsRoom : public KeySceneBase {
public:
    // A digit picture of a code-lock cell; the scene makes them while the table close-up loads, the close-up owns
    // them.
    class Key : public Sprite {
    public:
        Key(VeskScene *scene, const ObjectDesc &desc);

        void SetDigit(int digit) { mDigit = digit; }
        int GetDigit() const { return mDigit; }

    private:
        int mDigit = 0;
    };

    static constexpr int kCells = 4;
    static constexpr int kDigits = 10;
    // The code that opens the crate, cell by cell.
    static constexpr std::array<int, kCells> kCode = {5, 7, 2, 8};

    CH2_GuardsRoom(EngineAppBase *app, const std::string &backScene);
    // The digit lists go before the base's teardown deletes the sprites they point at.
    ~CH2_GuardsRoom() override;

    void Init() override;
    void OnTimer(int id) override;
    // A digit picture of the table's code lock; null for any other record.
    BaseGameObj *CreateCloseUpObject(const std::string &id, const ObjectDesc &desc) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    // The code is turned in cell by cell: its hint shows the first cell not yet on its digit.
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;

    // Each brings one area, in the scene and in its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdateArmsStandCU(float fade);
    void UpdateArmsStandHO();
    void UpdateBoxCU(float fade);
    void UpdateFireplaceCU(float fade);
    void UpdateTableCU(float fade);

    // The digit pictures of cell 0..3 by digit, while the table close-up is open; empty otherwise.
    const std::vector<Key *> &GetCellKeys(int cell) const { return mKeys[cell]; }
    // The digit cell 0..3 shows: its saved number, 9 when none is saved or it lies outside 0..9.
    static int GetCellDigit(int cell);

private:
    // The code lock's timers: the check after a turn, the drawer's sound once it opened.
    static constexpr int kCodeCheckTimer = 3;
    static constexpr int kDrawerTimer = 4;

    // The table's share of the handlers; the catcher's false for a name that is not the table's.
    void OnTableOpened();
    void OnTableClosed(const std::string &closeUp);
    bool OnTableCatcherClick(const std::string &name, const std::wstring &held);
    void TurnCell(int cell);
    // The digit pictures of the lock: all faded out, then each cell's own faded in; or lit once as the lock opens.
    void ShowCellDigits(float fade);
    void ShowLockOpening(float fade);
    // The cell's picture of the digit; null, with a log line, when the close-up made none.
    Key *CellKey(int cell, int digit) const;
    static bool IsCodeEntered();

    // The animated steps and their ends.
    void UseSword();
    void UseLionSymbol();
    void UseKnife();
    void UseCup();
    void TakeCoal();
    void OnShieldFallen();
    void OnPigeonSymbolTaken();
    void OnFireSplashed();
    void OnFireOut();
    void OnCloseUpVaoEnd(const std::string &name);

    // A scene flag, read with default false; set to true, never cleared.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);

    std::array<std::vector<Key *>, kCells> mKeys;  // not owned: the table close-up kills its objects
};

}  // namespace Vesk
