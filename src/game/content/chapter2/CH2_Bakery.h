// The bakery "CH2-Bakery": the antique knife cuts the pork leg down; the oven turns wax and thread into a candle
// that the poker pushes into the fire and pulls out and that is lit and taken burning (in _Oven); the order board
// gives three things and, from the recipe and two extracts ground in the mortar, the cure (in _Board); a pretzel
// opens the cabinet onto the hidden-object scene. The burning candle, once received, plays its cut scene. Every
// visit rebuilds the bakery from its flags.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/DreamInteractiveObjListener.h"
#include "objects/CutSceneMonolog.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CloseUpLoaderBase;
class DreamInteractiveObjExt;

class CH2_Bakery : public KeySceneBase, public DreamInteractiveObjListener {
public:
    CH2_Bakery(EngineAppBase *app, const std::string &backScene);

    void Init() override;
    void OnTimer(int id) override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int frame) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneFirstLine(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    // The poker or the candle while the oven is open, the next piece to drag while the board is; the base's
    // answer otherwise.
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    void OnInventoryItemCompleted(std::wstring item) override;
    void OnInteractiveDropped(DreamInteractiveObj *piece) override;

    // Each brings one area, in the scene and in its close-up while that is the open one, in line with the flags;
    // fades in seconds.
    void UpdatePigLeg();
    void UpdateCabinetCU();
    void UpdateOvenCU(float fade);
    void UpdateBoardOrdersCU(float fade);

    // The drag-and-drop pieces of the open close-up; null while it is closed.
    DreamInteractiveObjExt *GetPokerPiece() const { return mPokerPiece; }
    DreamInteractiveObjExt *GetCandlePiece() const { return mCandlePiece; }
    DreamInteractiveObjExt *GetChamomilePiece() const { return mChamomilePiece; }
    DreamInteractiveObjExt *GetGinsengPiece() const { return mGinsengPiece; }
    DreamInteractiveObjExt *GetPounderPiece() const { return mPounderPiece; }
    // The candle's cut scene while it runs.
    CutSceneMonolog *GetCandleMonolog() const { return mCandleMonolog.Get(); }

private:
    // The oven's and the board's share of the handlers; false for a name that is not theirs.
    void OnOvenOpened(CloseUpLoaderBase &oven);
    void OnBoardOpened(CloseUpLoaderBase &board);
    void KillOvenPieces();
    void KillBoardPieces();
    bool OnOvenCatcherClick(const std::string &name);
    bool OnBoardCatcherClick(const std::string &name);
    bool OnOvenDropped(DreamInteractiveObj *piece);
    bool OnBoardDropped(DreamInteractiveObj *piece);
    bool OnOvenVaoEnd(const std::string &name);
    bool OnBoardVaoEnd(const std::string &name);
    void OnCandleMarker(CloseUpLoaderBase &oven, VertexAnimObj::Marker *marker, int id);
    void OnGrindMarker(CloseUpLoaderBase &board, VertexAnimObj::Marker *marker, int id);
    // The oven's or the board's hint: the first available task of three sends the effect to its piece.
    bool PointAtPiece(const int (&tasks)[3], DreamInteractiveObjExt *const (&pieces)[3]);

    void CutPigLeg();
    void OnPigLegFallen();
    void AddPretzel();
    void StartCandleCutScene();
    // Plays an animation of the scene; false, with a log line, when it cannot: the caller ends the step.
    bool PlaySceneVao(const std::string &name);

    // A scene flag, read with default false; set to true, never cleared.
    static bool Flag(const wchar_t *key);
    static void SetFlag(const wchar_t *key);

    GameObjRef<CutSceneMonolog> mCandleMonolog;  // cleared when it ends
    // Made when their close-up opens, killed when it closes.
    DreamInteractiveObjExt *mPokerPiece = nullptr;
    DreamInteractiveObjExt *mCandlePiece = nullptr;
    DreamInteractiveObjExt *mChamomilePiece = nullptr;
    DreamInteractiveObjExt *mGinsengPiece = nullptr;
    DreamInteractiveObjExt *mPounderPiece = nullptr;
};

}  // namespace Vesk
