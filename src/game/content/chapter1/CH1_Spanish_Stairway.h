// The Spanish Stairway "CH1-Spanish-Stairway": the signpost that takes two street signs and frees the Neptune
// figurine, the Mouth of Truth that takes the amber eye and gives the silver coin, the broken plate mended with the
// letters, the grille and Trevi gates that open the two ways on, the souvenir table with its hamster and drag
// pyramids, the public agent with the identikit puzzle, and Antonio. The close-ups' logic lives beside it in
// _Puzzles, _Souvenirs and _People.
#pragma once

#include <string>

#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/DreamInteractiveObjListener.h"

namespace Vesk {

class CloseUpLoaderBase;
class CutSceneMonolog;
class DreamInteractiveObjExt;
class VaoDoors;

class CH1_Spanish_Stairway : public KeySceneBase, public DreamInteractiveObjListener {
public:
    // Monologue ids.
    static constexpr int kFirstTalkMonolog = 1;
    static constexpr int kSecondTalkMonolog = 2;
    static constexpr int kAfterRingMonolog = 3;
    static constexpr int kAntonioMonolog = 4;
    // Drag-piece indices.
    static constexpr int kLargePyramid = 0;
    static constexpr int kMediumPyramid = 1;

    CH1_Spanish_Stairway(EngineAppBase *app, std::string backScene);

    void Init() override;
    void OnCloseUpOpened(std::string closeUp) override;
    void OnCloseUpClosed(std::string closeUp) override;
    bool IsItemForCloseUp(std::string closeUp, std::string item) override;
    void OnItemTaken(PickUpObject *obj, std::wstring item) override;
    void OnItemPickUp(PickUpObject *obj, std::wstring item) override;
    void OnCatcherClick(const std::string &name, bool ok) override;
    void OnCloseUpCatcherClick(const std::string &name, bool ok) override;
    void OnVaoAnimationEnd(VertexAnimObj *anim) override;
    void OnMovieEnd(MovieObj *movie) override;
    void OnCutSceneStart(int id) override;
    void OnCutSceneClosing(int id) override;
    void OnCutSceneEnd(int id) override;
    void OnCutSceneLineStart(int id, int line) override;
    void OnCutSceneLineEnd(int id, int line) override;
    void OnCutSceneLineCue(int id, int line) override;
    void OnInteractiveTaken(DreamInteractiveObj *obj) override;
    void OnInteractiveDropped(DreamInteractiveObj *obj) override;
    void OnInteractiveReturned(DreamInteractiveObj *obj) override;

    // Refreshes of the close-ups and the matching scene parts; fadeTime in seconds.
    void UpdateSignpostCU(float fadeTime);
    void UpdateMouthOfTruthCU(float fadeTime);
    void UpdateBrokenPlateCU(float fadeTime);
    void UpdateGrilleGateCU(float fadeTime);
    void UpdateTreviGateCU(float fadeTime);
    void UpdateTableWithSouvenirsCU(float fadeTime);
    void UpdatePublicAgentCU();
    void UpdateAntonioCU();
    void UpdateAgentCatchers();

    // The agent clicked in his close-up with an empty hand.
    void OnAgentClick();
    // Antonio's close-up opened.
    void OnAntonioCUOpened();

    // One drag piece of the souvenir table, made from a sprite of the open table close-up.
    void CreatePyramidDrag(const std::string &sprite, int index, const std::string &shadow,
                           const std::string &dropTarget);

    VaoDoors *GetRightGatesDoor() const { return mRightGatesDoor; }
    VaoDoors *GetLeftGatesDoor() const { return mLeftGatesDoor; }
    DreamInteractiveObjExt *GetLargePyramid() const { return mLargePyramid; }
    DreamInteractiveObjExt *GetMediumPyramid() const { return mMediumPyramid; }
    CutSceneMonolog *GetCurrentMonolog() const { return mCurrentMonolog; }

    // The scene flags.
    bool GetPM_isSign1Used() const { return ReadFlag(L"PM_isSign1Used"); }
    void SetPM_isSign1Used() { WriteFlag(L"PM_isSign1Used", true); }
    bool GetPM_isSign2Used() const { return ReadFlag(L"PM_isSign2Used"); }
    void SetPM_isSign2Used() { WriteFlag(L"PM_isSign2Used", true); }
    bool GetPM_isNeptuneFigurineTaken() const { return ReadFlag(L"PM_isNeptuneFigurineTaken"); }
    void SetPM_isNeptuneFigurineTaken() { WriteFlag(L"PM_isNeptuneFigurineTaken", true); }
    bool GetPM_isEyesUsed() const { return ReadFlag(L"PM_isEyesUsed"); }
    void SetPM_isEyesUsed() { WriteFlag(L"PM_isEyesUsed", true); }
    bool GetPM_isFTMoveMouth() const { return ReadFlag(L"PM_isFTMoveMouth"); }
    void SetPM_isFTMoveMouth() { WriteFlag(L"PM_isFTMoveMouth", true); }
    bool GetPM_isSilverCoinTaken() const { return ReadFlag(L"PM_isSilverCoinTaken"); }
    void SetPM_isSilverCoinTaken() { WriteFlag(L"PM_isSilverCoinTaken", true); }
    bool GetPM_isLettersUsed() const { return ReadFlag(L"PM_isLettersUsed"); }
    void SetPM_isLettersUsed() { WriteFlag(L"PM_isLettersUsed", true); }
    bool GetPM_isSignTaken() const { return ReadFlag(L"PM_isSignTaken"); }
    void SetPM_isSignTaken() { WriteFlag(L"PM_isSignTaken", true); }
    bool GetPM_isPlatePartUsed() const { return ReadFlag(L"PM_isPlatePartUsed"); }
    void SetPM_isPlatePartUsed() { WriteFlag(L"PM_isPlatePartUsed", true); }
    bool GetPM_onGateClick() const { return ReadFlag(L"PM_onGateClick"); }
    void SetPM_onGateClick() { WriteFlag(L"PM_onGateClick", true); }
    bool GetPM_isNeptuneUsed() const { return ReadFlag(L"PM_isNeptuneUsed"); }
    void SetPM_isNeptuneUsed() { WriteFlag(L"PM_isNeptuneUsed", true); }
    bool GetPM_onTriviaGateClick() const { return ReadFlag(L"PM_onTriviaGateClick"); }
    void SetPM_onTriviaGateClick() { WriteFlag(L"PM_onTriviaGateClick", true); }
    bool GetPM_isPiramidUsed() const { return ReadFlag(L"PM_isPiramidUsed"); }
    void SetPM_isPiramidUsed() { WriteFlag(L"PM_isPiramidUsed", true); }
    bool GetPM_isInteractiveMediumPiramidUsed() const { return ReadFlag(L"PM_isInteractiveMediumPiramidUsed"); }
    void SetPM_isInteractiveMediumPiramidUsed() { WriteFlag(L"PM_isInteractiveMediumPiramidUsed", true); }
    bool GetPM_isInteractiveLargePiramidUsed() const { return ReadFlag(L"PM_isInteractiveLargePiramidUsed"); }
    void SetPM_isInteractiveLargePiramidUsed() { WriteFlag(L"PM_isInteractiveLargePiramidUsed", true); }
    bool GetPM_isAmberEyeTaken() const { return ReadFlag(L"PM_isAmberEyeTaken"); }
    void SetPM_isAmberEyeTaken() { WriteFlag(L"PM_isAmberEyeTaken", true); }
    bool GetPM_isNutsUsed() const { return ReadFlag(L"PM_isNutsUsed"); }
    void SetPM_isNutsUsed() { WriteFlag(L"PM_isNutsUsed", true); }
    bool GetPM_isToqueTaken() const { return ReadFlag(L"PM_isToqueTaken"); }
    void SetPM_isToqueTaken() { WriteFlag(L"PM_isToqueTaken", true); }
    bool GetPM_isExtractBottleTaken() const { return ReadFlag(L"PM_isExtractBottleTaken"); }
    void SetPM_isExtractBottleTaken() { WriteFlag(L"PM_isExtractBottleTaken", true); }
    bool GetOnly_one_time_use_large_pyramide() const { return ReadFlag(L"only_one_time_use_large_pyramide"); }
    void SetOnly_one_time_use_large_pyramide(bool value) { WriteFlag(L"only_one_time_use_large_pyramide", value); }
    bool GetOnly_one_time_use_medium_pyramide() const { return ReadFlag(L"only_one_time_use_medium_pyramide"); }
    void SetOnly_one_time_use_medium_pyramide(bool value) { WriteFlag(L"only_one_time_use_medium_pyramide", value); }
    bool GetPM_isFirstTalkEnded() const { return ReadFlag(L"PM_isFirstTalkEnded"); }
    void SetPM_isFirstTalkEnded() { WriteFlag(L"PM_isFirstTalkEnded", true); }
    bool GetPM_isPlanchetteTaken() const { return ReadFlag(L"PM_isPlanchetteTaken"); }
    void SetPM_isPlanchetteTaken() { WriteFlag(L"PM_isPlanchetteTaken", true); }
    bool GetPM_isSecondTalkEnded() const { return ReadFlag(L"PM_isSecondTalkEnded"); }
    void SetPM_isSecondTalkEnded() { WriteFlag(L"PM_isSecondTalkEnded", true); }
    bool GetPM_isStarRingTaken() const { return ReadFlag(L"PM_isStarRingTaken"); }
    void SetPM_isStarRingTaken() { WriteFlag(L"PM_isStarRingTaken", true); }
    bool GetPM_isSpeakWithAntonio() const { return ReadFlag(L"PM_isSpeakWithAntonio"); }
    void SetPM_isSpeakWithAntonio() { WriteFlag(L"PM_isSpeakWithAntonio", true); }
    bool GetPM_isLegionareFigurineTaken() const { return ReadFlag(L"PM_isLegionareFigurineTaken"); }
    void SetPM_isLegionareFigurineTaken() { WriteFlag(L"PM_isLegionareFigurineTaken", true); }

private:
    static bool ReadFlag(const wchar_t *flag);
    static void WriteFlag(const wchar_t *flag, bool value);

    // Acts as a click on the catcher of the scene, or of the open close-up; false when there is none.
    bool PressCatcher(const std::string &name);
    bool PressCloseUpCatcher(const std::string &name);
    // Closes the open close-up after the delay in seconds, taking it off the stack at once.
    void CloseCloseUpAfter(CloseUpLoaderBase &closeUp, float seconds);
    // The held item is in the inventory with all its parts.
    bool IsHeldItemComplete() const;

    // Close-up catchers of the puzzles and the table; false when the name is not theirs.
    bool OnPuzzleCatcherClick(const std::string &name);
    bool OnSouvenirCatcherClick(const std::string &name);
    void OnPlatePartRotated();
    void OnHamsterRunEnd();
    void OnTopPyramidEnd();
    void ReleasePyramids();
    // The agent's and Antonio's talks: the monologue of the id made on mouse layer 2; the agent of the open
    // close-up talking or idle; the cursor of the agent in his close-up.
    void StartTalk(int id);
    void ShowAgentTalking(bool talking);
    void SetAgentCursor(int kind);

    CutSceneMonolog *mCurrentMonolog = nullptr;         // owned by the render lists; the last one made
    VaoDoors *mRightGatesDoor = nullptr;                // owned by the render lists
    VaoDoors *mLeftGatesDoor = nullptr;                 // owned by the render lists
    DreamInteractiveObjExt *mLargePyramid = nullptr;    // owned by the render lists; while the table is open
    DreamInteractiveObjExt *mMediumPyramid = nullptr;   // owned by the render lists; while the table is open
};

}  // namespace Vesk
