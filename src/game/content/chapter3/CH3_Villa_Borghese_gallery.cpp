/*
 * Drives the gallery scene. Init rebuilds each part from three sources: the scene flags, the
 * halberds puzzle's game-wide state and the hidden-object scene's completion entry. Each click
 * handler writes its flag first and then calls the matching Update method, so the same code draws
 * a fresh visit and a step just taken. Steps that run an animation block the mouse with layer 1
 * and leave the update to OnVaoAnimationEnd; when the animation cannot play, they unblock and
 * update at once. The first visit runs a cut-scene monologue that ends when its movie ends, or at
 * once if the movie is missing, and OnCutSceneEnd then clears the reference.
 */
#include "game/content/chapter3/CH3_Villa_Borghese_gallery.h"

#include <algorithm>
#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kAmphoraCU[] = "CH3-Villa-Borghese-gallery-amphoraCU";
const char kCaesarCU[] = "CH3-Villa-Borghese-gallery-Caesar-bustCU";
const char kCleopatraCU[] = "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU";
const char kPropertyCU[] = "CH3-Villa-Borghese-gallery-InventoryOfPropertyCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
// Held-item names compared with HeldItem() in OnCloseUpCatcherClick; kNothing is the value used
// for an empty hand.
const wchar_t kCrowbar[] = L"CH3-CROWBAR";
const wchar_t kWreath[] = L"CH3-CEASAR-WREATH";
const wchar_t kScarab[] = L"CH3-SCARAB";
const wchar_t kCrystal[] = L"CH3-NECKLASE-CRYSTALL";

// Scene flags without accessors; the others have theirs below.
const wchar_t kFirstOpenScene[] = L"PM_FIRST_OPEN_SCENE";
// Set the first time UpdateHalberds sees the puzzle solved, so the win remark is shown on that
// pass only.
const wchar_t kMgWin[] = L"MG_WIN";

// Game-wide entries others write.
const wchar_t kBagPlaced[] = L"CH3_Villa_Borghese_HalberdsMG_IS_BAG_PLACED";
// Read here, never written: the bag picture follows the first, IsPuzzleSolved reads the second,
// and any nonzero value of the third marks the amphora's hidden-object scene as done.
const wchar_t kPuzzleState[] = L"CH3-Villa-Borghese-gallery-TrapsHalberdsMG_GAME_STATE";
const wchar_t kHoComplete[] = L"CH3-Villa-Borghese-gallery-Amphora-HO_complete_no_object_name";

// Animations and the movie.
const char kAmphoraCrash[] = "GalleryAmphoraCrash_VAO";
const char kCleoWings[] = "GalleryCleoWings_VAO";
const char kSpikesOut[] = "GallerySpikesOut_VAO";
// The curtain is only faded out, by UpdateHalberds; the other animations' ends are matched by name
// in OnVaoAnimationEnd.
const char kCurtain[] = "GalleryCurtainIdle_VAO";
const char kOpenMovie[] = "CUT_OPEN_SCENE";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

// Mouse layer set while a step's animation runs; every path of that step sets 0 again when it
// ends. The monologue uses layer 2.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// Values of the puzzle's state entry; an unwritten entry reads as kPuzzleWaiting, so only a
// written 1 counts as solved.
constexpr int kPuzzleSolved = 1, kPuzzleWaiting = 2;
constexpr float kStepFade = 0.4f;      // seconds
constexpr float kWingsFade = 0.1f;     // seconds
constexpr float kMovieFadeOut = 0.2f;  // seconds

// All scene flags share the scene-name prefix and read false until written; e.g. Flag(L"MG_WIN")
// reads the entry "CH3-Villa-Borghese-gallery_MG_WIN".
bool Flag(const wchar_t *name) { return GetGameBool(std::wstring(L"CH3-Villa-Borghese-gallery_") + name, false); }
void SetFlag(const wchar_t *name, bool value) {
    SetGameBool(std::wstring(L"CH3-Villa-Borghese-gallery_") + name, value);
}

}  // namespace

CH3_Villa_Borghese_gallery::CH3_Villa_Borghese_gallery(EngineAppBase *app, std::string backScene)
    : KeySceneBase(app, backScene, true) {}

// Draws every part with no fade and always hides the spikes picture. The first-visit monologue
// starts only while its flag is unset. The free-path message appears on the first Init after the
// puzzle is solved and never again, through Pm_BBTAfterMG.
void CH3_Villa_Borghese_gallery::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    UpdateAmphora();
    UpdateCaesarBust(0);
    UpdateCleopatraBust(0);
    UpdateHalberds(0);
    HideObject("CH3-Villa-Borghese-gallery_spikes_f", 0, 0);
    if (!Flag(kFirstOpenScene))
        StartFirstVisit();
    if (IsPuzzleSolved() && !GetPm_BBTAfterMG()) {
        SetPm_BBTAfterMG(true);
        HoMsg::ShowMessage(L"BB_CH3_VILLA_BORGHESE_GALLERY_FREE_PATH", 0);
    }
}

void CH3_Villa_Borghese_gallery::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kAmphoraCU) {
        // The crash animation is clipped each time the close-up opens, before UpdateAmphora; once
        // the crowbar has been used, UpdateAmphora closes the close-up again.
        if (CloseUpLoaderBase *amphora = OpenCloseUpNamed(kAmphoraCU))
            if (VertexAnimObj *crash = amphora->GetVertexAnim(kAmphoraCrash))
                crash->SetClipRect(577, 295, 436, 506);
        UpdateAmphora();
    } else if (closeUp == kCaesarCU) {
        UpdateCaesarBust(0);
    } else if (closeUp == kCleopatraCU) {
        UpdateCleopatraBust(0);
    }
}

// Only the necklace crystal counts; its tasks and journal note are written here, and
// UpdateHalberds then hides the ruby and closes the property close-up.
void CH3_Villa_Borghese_gallery::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item != kCrystal)
        return;
    SetTaskDone(332);
    SetPM_TAKE_NECKLASE_CRYSTALL(true);
    TaskList::Complete(18);
    JournalSystem::AddNote(28, this, true);
    UpdateHalberds(0);
}

// Counts each picked-up crystal part; any other item is ignored.
void CH3_Villa_Borghese_gallery::OnItemPickUp(PickUpObject *, std::wstring item) {
    if (item == kCrystal)
        CountItemPartTaken(kCrystal);
}

void CH3_Villa_Borghese_gallery::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_CLICK_SPIKES") {
        ClickSpikes();
    } else if (name == "CATHCER_OPEN_CURTAIN") {
        // The flag is written before UpdateHalberds, which then fades the curtain out over
        // kStepFade and enables the property close-up's catcher.
        PlaySfx("CH3-Villa-Borghese-gallery/cloth_away");
        SetPM_CLICK_CURTAIN(true);
        UpdateHalberds(kStepFade);
    }
}

void CH3_Villa_Borghese_gallery::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Read once so every branch compares the same held item.
    const std::wstring held = HeldItem();
    if (name == "CATHCER_USE_CROWBAR") {
        if (held == kCrowbar) {
            UseCrowbar();
        } else {
            // Only an empty hand gets the click sound; any other wrong item goes straight to
            // RemarkOrWrongItem.
            if (held == kNothing)
                PlaySfx("CH3-Villa-Borghese-gallery/click_vase");
            RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_GALLERY_USE_CROWBAR");
        }
    } else if (name == "CATHCER_USE_WREATH") {
        if (held == kWreath)
            UseWreath();
        else
            RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_GALLERY_USE_CEASAR_WREATH");
    } else if (name == "CATHCER_USE_SCRABEY") {
        if (held == kScarab)
            UseScarab();
        else
            RemarkOrWrongItem(L"BB_CH3_VILLA_BORGHESE_GALLERY_USE_SCARAB");
    } else if (held == kNothing) {
        // The take catchers do nothing for a held item.
        if (name == "CATHCER_TAKE_SIMBOL")
            TakeSimbol();
        else if (name == "CATHCER_TAKE_FLAGPOLE_HANDLE")
            TakeHandle();
    }
}

// A null anim gives an empty name, which matches none of the cases. The spikes animation ends
// twice per click, once going out and once coming back; OnSpikesMoved tells the two apart through
// mSpikesOut.
void CH3_Villa_Borghese_gallery::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == kAmphoraCrash) {
        SetMouseLayer(0);
        UpdateAmphora();
    } else if (name == kCleoWings) {
        SetMouseLayer(0);
        UpdateCleopatraBust(kWingsFade);
    } else if (name == kSpikesOut) {
        OnSpikesMoved(anim);
    }
}

void CH3_Villa_Borghese_gallery::OnMovieEnd(MovieObj *) { FinishMonolog(); }

// Only the first-visit monologue (id 0) swaps the gallery ambience for the movie's own sound,
// played without looping.
void CH3_Villa_Borghese_gallery::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id != kFirstVisitMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/CUT_OPEN_SCENE.ogg", false);
    // Without the movie (the lookup reports it) the cut scene ends after its line.
    if (GetMovie(kOpenMovie))
        ShowCutSceneMovie(kOpenMovie, 0);
    else
        FinishMonolog();
}

// Runs as the cut scene closes: restores the looping ambience, fades the movie out over 0.2 s and
// shows the objects StartFirstVisit hid.
void CH3_Villa_Borghese_gallery::OnCutSceneClosing(int id) {
    if (id != kFirstVisitMonolog)
        return;
    PlayAmbience(kAmbience, true);
    EndCutSceneMovie(kOpenMovie, kMovieFadeOut);
    SetBaseObjectsHidden(false);
    StartMusicTrack7();
}

// Dropping the reference makes GetMonolog return null from here on, and FinishMonolog then does
// nothing.
void CH3_Villa_Borghese_gallery::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    if (id != kFirstVisitMonolog)
        return;
    mMonolog = GameObjRef<CutSceneMonolog>();
    HoMsg::ShowRemark(L"BB_CH3_VILLA_BORGHESE_GALLERY_AFTER_FIRST_CS", 0);
}

void CH3_Villa_Borghese_gallery::UpdateAmphora() {
    if (GetPM_USE_CROWBAR()) {
        if (CloseUpLoaderBase *amphora = OpenCloseUpNamed(kAmphoraCU))
            amphora->Close();
        DisableCatcher("CATCHER_AMPHORA_CU");
        EnableCatcher("CATHCER_TELEPORT_HO");
        ShowObject("CH3-Villa-Borghese-gallery_hidden-patch_f", 0, 0);
        ShowObject("CH3-Villa-Borghese-gallery_hidden-open_f", 0, 0);
        HideObject("CH3-Villa-Borghese-gallery_amphora_f", 0, 0);
    } else {
        HideObject("CH3-Villa-Borghese-gallery_hidden-patch_f", 0, 0);
        HideObject("CH3-Villa-Borghese-gallery_hidden-open_f", 0, 0);
        DisableCatcher("CATHCER_TELEPORT_HO");
    }
    // Comes after the crowbar branch, so a finished hidden-object scene keeps the teleport catcher
    // disabled even when that branch has just enabled it.
    if (GetGameInt(kHoComplete, 0) != 0) {
        SetTaskDone(327);
        DisableCatcher("CATHCER_TELEPORT_HO");
    }
}

// The close-up pointer is null unless the Caesar close-up is the open one; then only the scene's
// own pictures change, with no fade.
void CH3_Villa_Borghese_gallery::UpdateCaesarBust(float fade) {
    CloseUpLoaderBase *caesar = OpenCloseUpNamed(kCaesarCU);
    HideObject("CH3-Villa-Borghese-gallery_cape-Caesar3_f", 0, 0);
    // The drapery the wreath brings down over the bust.
    const char *const dropped[] = {"CH3-Villa-Borghese-gallery-Caesar-bustCU_patch-drapery2_f",
                                   "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery2-MULL_f",
                                   "CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery2_f"};
    if (GetPM_USE_WREATH()) {
        if (caesar) {
            caesar->ShowObject("CH3-Villa-Borghese-gallery-Caesar-bustCU_wreath_f", fade);
            caesar->HideObject("CH3-Villa-Borghese-gallery-Caesar-bustCU_drapery1_f", fade);
            for (const char *picture : dropped)
                caesar->ShowObject(picture, fade);
            caesar->DisableCatcher("CATHCER_USE_WREATH");
            caesar->EnableCatcher("CATHCER_TAKE_SIMBOL");
        }
        ShowObject("CH3-Villa-Borghese-gallery_medalion_f", 0, 0);
        ShowObject("CH3-Villa-Borghese-gallery_wreath-Caesar_f", 0, 0);
        HideObject("CH3-Villa-Borghese-gallery_cape-Caesar1_f", 0, 0);
        ShowObject("CH3-Villa-Borghese-gallery_cape-Caesar2_f", 0, 0);
    } else {
        if (caesar) {
            caesar->DisableCatcher("CATHCER_TAKE_SIMBOL");
            caesar->HideObject("CH3-Villa-Borghese-gallery-Caesar-bustCU_wreath_f", fade);
            for (const char *picture : dropped)
                caesar->HideObject(picture, fade);
        }
        HideObject("CH3-Villa-Borghese-gallery_medalion_f", 0, 0);
        HideObject("CH3-Villa-Borghese-gallery_wreath-Caesar_f", 0, 0);
        HideObject("CH3-Villa-Borghese-gallery_cape-Caesar2_f", 0, 0);
    }
    // Checked after the wreath branch so the medallion it showed is hidden again once the sign is
    // taken; the bust's close-up is closed and its catcher disabled.
    if (GetPM_TAKE_SIMBOL()) {
        HideObject("CH3-Villa-Borghese-gallery_medalion_f", 0, 0);
        DisableCatcher("CATCHER_BUST_CU");
        if (caesar)
            caesar->Close();
    }
}

void CH3_Villa_Borghese_gallery::UpdateCleopatraBust(float fade) {
    CloseUpLoaderBase *cleopatra = OpenCloseUpNamed(kCleopatraCU);
    const char *const opened[] = {"CH3-Villa-Borghese-gallery_opened-hair_f", "CH3-Villa-Borghese-gallery_thing_f",
                                  "CH3-Villa-Borghese-gallery_bug_f"};
    // With the scarab in, the close-up swaps the wings animation for its still picture and passes
    // the click from using the scarab to taking the handle.
    if (GetPM_USE_SCARABEY()) {
        HideObject("CH3-Villa-Borghese-gallery_closed-hair_f", 0, 0);
        for (const char *picture : opened)
            ShowObject(picture, 0, 0);
        if (cleopatra) {
            cleopatra->ShowObject("CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_cleopatra2_f", fade);
            cleopatra->HideObject("CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_cleopatra1_f", fade);
            cleopatra->HideObject(kCleoWings, fade);
            cleopatra->ShowObject("CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_scarab_f", fade);
            cleopatra->ShowObject("CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_wings_f", fade);
            cleopatra->EnableCatcher("CATHCER_TAKE_FLAGPOLE_HANDLE");
            cleopatra->DisableCatcher("CATHCER_USE_SCRABEY");
        }
    } else {
        // Here the close-up pictures are hidden with no fade, whatever fade is passed.
        if (cleopatra) {
            cleopatra->DisableCatcher("CATHCER_TAKE_FLAGPOLE_HANDLE");
            for (const char *picture : {"CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_cleopatra2_f",
                                        "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_scarab_f",
                                        "CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_wings_f"})
                cleopatra->HideObject(picture, 0);
        }
        for (const char *picture : opened)
            HideObject(picture, 0, 0);
    }
    // Checked last, so a taken handle removes the mirror and closes the close-up even after the
    // scarab branch has drawn the open bust.
    if (GetPM_TAKE_HANDLE()) {
        HideObject("CH3-Villa-Borghese-gallery_mirror_f", 0, 0);
        if (cleopatra)
            cleopatra->Close();
        DisableCatcher("CATCHER_CLEOPATRA_CU");
    }
}

// Flags are checked in step order, and each later step disables catchers an earlier one enabled.
// For example, a clicked curtain disables the curtain catcher a solved puzzle just enabled, and a
// taken crystal disables the property catcher the curtain enabled.
void CH3_Villa_Borghese_gallery::UpdateHalberds(float fade) {
    if (GetGameBool(kBagPlaced, false))
        ShowObject("CH3-Villa-Borghese-gallery_MG-bag_f", 0, 0);
    else
        HideObject("CH3-Villa-Borghese-gallery_MG-bag_f", 0, 0);
    if (IsPuzzleSolved()) {
        // Without this flag, the win remark would return on every update after the solve.
        if (!Flag(kMgWin)) {
            SetFlag(kMgWin, true);
            HoMsg::ShowRemark(L"BB_CH3_VILLA_BORGHESE_GALLERY_WIN_MG", 0);
        }
        DisableCatcher("CATHCER_TELEPORT_MG");
        DisableCatcher("CATHCER_CLICK_SPIKES");
        EnableCatcher("CATHCER_OPEN_CURTAIN");
    } else {
        DisableCatcher("CATHCER_OPEN_CURTAIN");
    }
    if (GetPM_CLICK_CURTAIN()) {
        DisableCatcher("CATHCER_OPEN_CURTAIN");
        HideObject(kCurtain, fade, 0);
        EnableCatcher("CATCHER_INVENTORYOFPROPERTY_CU");
    } else {
        DisableCatcher("CATCHER_INVENTORYOFPROPERTY_CU");
    }
    if (GetPM_TAKE_NECKLASE_CRYSTALL()) {
        HideObject("CH3-Villa-Borghese-gallery_ruby_f", 0, 0);
        if (CloseUpLoaderBase *property = OpenCloseUpNamed(kPropertyCU))
            property->Close();
        DisableCatcher("CATCHER_INVENTORYOFPROPERTY_CU");
    }
}

// Each accessor reads or writes one flag through Flag or SetFlag, under the name it carries.
bool CH3_Villa_Borghese_gallery::GetPM_USE_CROWBAR() { return Flag(L"PM_USE_CROWBAR"); }
void CH3_Villa_Borghese_gallery::SetPM_USE_CROWBAR(bool value) { SetFlag(L"PM_USE_CROWBAR", value); }
bool CH3_Villa_Borghese_gallery::GetPM_USE_WREATH() { return Flag(L"PM_USE_WREATH"); }
void CH3_Villa_Borghese_gallery::SetPM_USE_WREATH(bool value) { SetFlag(L"PM_USE_WREATH", value); }
bool CH3_Villa_Borghese_gallery::GetPM_TAKE_SIMBOL() { return Flag(L"PM_TAKE_SIMBOL"); }
void CH3_Villa_Borghese_gallery::SetPM_TAKE_SIMBOL(bool value) { SetFlag(L"PM_TAKE_SIMBOL", value); }
bool CH3_Villa_Borghese_gallery::GetPM_USE_SCARABEY() { return Flag(L"PM_USE_SCARABEY"); }
void CH3_Villa_Borghese_gallery::SetPM_USE_SCARABEY(bool value) { SetFlag(L"PM_USE_SCARABEY", value); }
bool CH3_Villa_Borghese_gallery::GetPM_TAKE_HANDLE() { return Flag(L"PM_TAKE_HANDLE"); }
void CH3_Villa_Borghese_gallery::SetPM_TAKE_HANDLE(bool value) { SetFlag(L"PM_TAKE_HANDLE", value); }
bool CH3_Villa_Borghese_gallery::GetPM_TAKE_NECKLASE_CRYSTALL() { return Flag(L"PM_TAKE_NECKLASE_CRYSTALL"); }
void CH3_Villa_Borghese_gallery::SetPM_TAKE_NECKLASE_CRYSTALL(bool value) {
    SetFlag(L"PM_TAKE_NECKLASE_CRYSTALL", value);
}
bool CH3_Villa_Borghese_gallery::GetPM_CLICK_CURTAIN() { return Flag(L"PM_CLICK_CURTAIN"); }
void CH3_Villa_Borghese_gallery::SetPM_CLICK_CURTAIN(bool value) { SetFlag(L"PM_CLICK_CURTAIN", value); }
bool CH3_Villa_Borghese_gallery::GetPm_BBTAfterMG() { return Flag(L"Pm_BBTAfterMG"); }
void CH3_Villa_Borghese_gallery::SetPm_BBTAfterMG(bool value) { SetFlag(L"Pm_BBTAfterMG", value); }

void CH3_Villa_Borghese_gallery::StartFirstVisit() {
    TaskList::Complete(17);
    SetBaseObjectsHidden(true);
    // Written at once: a visit left during the cut scene does not replay it.
    SetFlag(kFirstOpenScene, true);
    // A single monologue line that FinishMonolog ends, called from OnMovieEnd or from
    // OnCutSceneStart when the movie is missing; the monologue reports to this scene under id
    // kFirstVisitMonolog.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000.0f, -1.0f, true, -1.0f)};
    mMonolog = GameObjRef<CutSceneMonolog>(new CutSceneMonolog(this, kMonologMouseLayer, kFirstVisitMonolog, lines,
                                                               this, false, true, true, false, true));
}

// The spike step has three parts: the forward run, then OnSpikesMoved shows the remark and runs
// the animation back, then the mouse is unblocked. mSpikesOut says which half is under way.
void CH3_Villa_Borghese_gallery::ClickSpikes() {
    SetMouseLayer(kBlockedLayer);
    mSpikesOut = true;
    VertexAnimObj *spikes = GetVertexAnim(kSpikesOut);
    if (spikes) {
        // Forwards again, whichever way it last ran.
        spikes->SetReverse(false);
        spikes->PlayAnimation(0);
    }
    PlaySfx("CH3-Villa-Borghese-gallery/spikes_appear");
    // Without a playing animation no end event comes, so the first half is run here; with spikes
    // null, OnSpikesMoved also unblocks the mouse at once.
    if (!spikes || !spikes->IsPlaying()) {
        KitLog::write("%s: the animation \"%s\" cannot play; the spikes' step ends at once", GetSceneName().c_str(),
                      kSpikesOut);
        OnSpikesMoved(nullptr);
    }
}

// With mSpikesOut set, this is the end of the forward run; otherwise it is the end of the way
// back, and only the mouse is freed.
void CH3_Villa_Borghese_gallery::OnSpikesMoved(VertexAnimObj *spikes) {
    if (!mSpikesOut) {
        SetMouseLayer(0);
        return;
    }
    HoMsg::ShowRemark(L"BB_CH3_VILLA_BORGHESE_GALLERY_SPIKES_CLICK", 0);
    mSpikesOut = false;
    if (spikes) {
        spikes->SetReverse(true);
        // The reverse run starts at the last frame, e.g. frame 23 of 24; with a zero frame count,
        // the max keeps the start at frame 0.
        spikes->PlayAnimation(float(std::max(spikes->GetFrameCount() - 1, 0)));
    }
    // Without the animation, nothing is left to wait for.
    if (!spikes || !spikes->IsPlaying())
        SetMouseLayer(0);
}

// The flag is written before the crash animation, so the UpdateAmphora at its end shows the broken
// amphora. If the animation cannot play, the mouse is freed and the amphora updated at once.
void CH3_Villa_Borghese_gallery::UseCrowbar() {
    PlaySfx("CH3-Villa-Borghese-gallery/break_vase");
    SetTaskDone(326);
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    SetPM_USE_CROWBAR(true);
    if (!PlayCloseUpVao(kAmphoraCU, kAmphoraCrash)) {
        SetMouseLayer(0);
        UpdateAmphora();
    }
}

// No animation here, so the mouse stays free and the bust fades over kStepFade.
void CH3_Villa_Borghese_gallery::UseWreath() {
    PlaySfx("CH3-Villa-Borghese-gallery/insert_ceasar");
    SetTaskDone(328);
    GetInventoryPanel()->RemoveHeldItem();
    SetPM_USE_WREATH(true);
    UpdateCaesarBust(kStepFade);
}

// Writing the flag first makes UpdateCaesarBust close the close-up and disable its catcher.
void CH3_Villa_Borghese_gallery::TakeSimbol() {
    GiveItem(L"CH3-LEGIO-SIGN");
    SetTaskDone(329);
    SetPM_TAKE_SIMBOL(true);
    UpdateCaesarBust(0);
}

void CH3_Villa_Borghese_gallery::UseScarab() {
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    SetTaskDone(330);
    SetPM_USE_SCARABEY(true);
    // The scarab picture appears at once, so it is there while the wings animation plays;
    // UpdateCleopatraBust finishes the bust at the animation's end.
    if (CloseUpLoaderBase *cleopatra = OpenCloseUpNamed(kCleopatraCU))
        cleopatra->ShowObject("CH3-Villa-Borghese-gallery-Bust-of-CleopatraCU_scarab_f", 0);
    const bool playing = PlayCloseUpVao(kCleopatraCU, kCleoWings);
    PlaySfx("CH3-Villa-Borghese-gallery/insert_scarabey");
    if (!playing) {
        SetMouseLayer(0);
        UpdateCleopatraBust(kWingsFade);
    }
}

// As with the sign, the flag makes UpdateCleopatraBust remove the mirror and close the close-up.
void CH3_Villa_Borghese_gallery::TakeHandle() {
    GiveItem(L"CH3-MIRROR");
    SetTaskDone(331);
    SetPM_TAKE_HANDLE(true);
    UpdateCleopatraBust(0);
}

// Does nothing once the monologue has ended and its reference was cleared.
void CH3_Villa_Borghese_gallery::FinishMonolog() {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// An unwritten state reads as waiting, so only a state written as 1 counts.
bool CH3_Villa_Borghese_gallery::IsPuzzleSolved() { return GetGameInt(kPuzzleState, kPuzzleWaiting) == kPuzzleSolved; }

}  // namespace Vesk
