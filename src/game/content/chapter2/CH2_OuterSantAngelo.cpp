/*
 * Runs the square before the castle. Clicks on the square's catchers and on close-up catchers
 * check the held item, write scene flags and task marks, and then call one of the four Update
 * functions, which rebuild one corner of the square and its open close-up from those flags alone.
 * Longer steps block the mouse and hand control on through a timer, the end of a vertex animation
 * or the end of a cut scene's movie before the last flag is written. Cut scenes share mMonolog:
 * StartCutScene makes it, OnCutSceneStart plays the movie chosen by id, the movie's end finishes
 * it, and OnCutSceneClosing applies the outcome.
 */
#include "game/content/chapter2/CH2_OuterSantAngelo.h"

#include <vector>

#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kAngels[] = "CH2-OuterSantAngelo-AngelsCU";
const char kCoach[] = "CH2-OuterSantAngelo-CoachCU";
const char kStreetlight[] = "CH2-OuterSantAngelo-StreetlightCU";
const char kInfirmaryDoor[] = "CH2-OuterSantAngelo-InfirmaryDoorCU";

// Items.
const wchar_t kStoat[] = L"CH1-STOAT";
const wchar_t kLyre[] = L"CH2-LYRE";
const wchar_t kTrumpet[] = L"CH2-TRUMPET";
const wchar_t kRhombicKey[] = L"CH2-RHOMBIC-KEY";
const wchar_t kMask[] = L"CH3-CHOLERA-MASK";

// Scene flags.
const wchar_t kFirstLoad[] = L"isDFirstLoad";
const wchar_t kStoatUsed[] = L"Pm_StoatUsed";
const wchar_t kScrewdriverTaken[] = L"Pm_ScrewdriverTaked";
const wchar_t kRamrodTaken[] = L"Pm_RamrodTaked";
const wchar_t kLyreUsed[] = L"Pm_LyreUSed";
const wchar_t kTrumpetUsed[] = L"Pm_TrumpetUsed";
const wchar_t kKeyUsed[] = L"Pm_RombicKeyUsed";
const wchar_t kMaskUsed[] = L"Pm_MaskUsed";

const wchar_t kCoachHuntComplete[] = L"CH2-OuterSantAngelo-CoachHO_complete_no_object_name";

// Ways and hot-spots.
const char kCastleWay[] = "CATHCER_INNER_SANT_ANGELO_UP";
const char kHuntWay[] = "CATHCER_SANT_ANGELO_HO";
const char kInfirmaryWay[] = "CATHCER_INFIRMARY_UP";
const char kStreetlightCatcher[] = "CATCHER_STREET_LIGHT_CU";

const char kCastleDoor[] = "CH2-OuterSantAngelo_close-castle-door_f";
const char kInfirmaryDoorPicture[] = "CH2-OuterSantAngelo_close-infirmary-door_f";
const char kMaskPicture[] = "CH2-OuterSantAngelo_mask_f";
const char kBag[] = "BagIdle_VAO";
const char kBagPatch[] = "CH2-OuterSantAngelo_bag-patch_f";
const char kAngelsVao[] = "Angels_VAO";
const char kKeyVao[] = "KeyInWell_VAO";
const char kLyreGap[] = "CH2-OuterSantAngelo-AngelsCU_without-lira_f";
const char *const kTrumpetGaps[] = {"CH2-OuterSantAngelo-AngelsCU_without-trumpet-01_f",
                                    "CH2-OuterSantAngelo-AngelsCU_without-trumpet-02_f"};

const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";

// By monologue id: its movie and the movie's sound track.
struct CutScene {
    const char *movie;
    const wchar_t *track;
};
// Indexed directly by monologue id, so the three entries must stay in the order
// kFirstVisitMonolog, kStoatMonolog, kMaskMonolog, and every lookup must pass IsCutScene first.
const CutScene kCutScenes[] = {
    {"START_MOVE_MOV", L"Res/Sounds/Music/ambients_video/START_MOVE.ogg"},
    {"GIVE_BAG_MOV", L"Res/Sounds/Music/ambients_video/GIVE_BAG.ogg"},
    {"USE_MASK_MOV", L"Res/Sounds/Music/ambients_video/CH2-OuterSantAngeloCU_Mask_1.ogg"},
};

constexpr int kAngelsTimer = 0;
// Mouse layer set while a step plays out; each such step in this file ends with SetMouseLayer(0),
// in OnAngelsOpen or OnKeyTurned.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kCloudLayer = 29;
constexpr float kCloudMaxY = 200;
constexpr int kStoatAchievement = 11;
constexpr float kStepFade = 0.5f;       // seconds
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kDoorFade = 0.5f;       // seconds

// Scene booleans default to false, so a flag never written reads as not done; SetFlag only ever
// writes true, so no step is undone.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

// True only for ids 0 to 2, the only ones kCutScenes can be indexed with.
bool IsCutScene(int id) {
    return id >= CH2_OuterSantAngelo::kFirstVisitMonolog && id <= CH2_OuterSantAngelo::kMaskMonolog;
}

}  // namespace

CH2_OuterSantAngelo::CH2_OuterSantAngelo(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH2_OuterSantAngelo::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    // Read before any Update call, so these tell a way that was already open when the visit began
    // from one opened during it; OnCatcherHover and the door fades in the Update functions depend
    // on that difference.
    mAngelsOpenOnEntry = Flag(kLyreUsed) && Flag(kTrumpetUsed);
    mMaskUsedOnEntry = Flag(kMaskUsed);
    // The flag is written only when the cut scene closes: a game left during it shows it again.
    if (GetSceneBool(kFirstLoad, true)) {
        // The base objects stay hidden until OnCutSceneClosing shows them for kFirstVisitMonolog;
        // the first-load flag defaults to true, so a new profile starts here.
        SetBaseObjectsHidden(true);
        StartCutScene(kFirstVisitMonolog);
    }
    CH1_Clouds::Start(this, kCloudLayer, kCloudMaxY);
    // The lookup reports a missing way; the square then goes on without its hover.
    for (const char *way : {kCastleWay, kInfirmaryWay})
        if (MotionCatcher *catcher = GetCatcher(way))
            catcher->SetListener(this);
    // Hidden on every entry; only the closing of the mask cut scene shows it, so it appears only
    // in the visit where the mask was used.
    HideObject(kMaskPicture, 0, 0);
    // Fades of 0 make the state from earlier visits appear at once.
    UpdateAngelsCU(0);
    UpdateCoachCU();
    UpdateStreetlightCU(0);
    UpdateInfirmaryDoorCU();
}

void CH2_OuterSantAngelo::OnTimer(int id) {
    if (id == kAngelsTimer)
        PlayAngels();
}

void CH2_OuterSantAngelo::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kAngels)
        UpdateAngelsCU(0);
    else if (closeUp == kCoach)
        UpdateCoachCU();
    else if (closeUp == kInfirmaryDoor)
        UpdateInfirmaryDoorCU();
    else if (closeUp == kStreetlight)
        UpdateStreetlightCU(0);
}

void CH2_OuterSantAngelo::OnCatcherHover(const std::string &name, bool over) {
    // In the visit that opened it the way stays open; on later visits it opens only under the mouse.
    const char *door = name == kCastleWay && mAngelsOpenOnEntry      ? kCastleDoor
                       : name == kInfirmaryWay && mMaskUsedOnEntry ? kInfirmaryDoorPicture
                                                                    : nullptr;
    // Other names, and ways that were not open at entry, leave the door alone; in the visit that
    // opened a way, UpdateAngelsCU or UpdateInfirmaryDoorCU has already faded its door out.
    if (!door)
        return;
    // Hovering hides the closed-door picture over kDoorFade and leaving shows it again, so the way
    // looks open only under the mouse.
    if (over)
        HideObject(door, kDoorFade, 0);
    else
        ShowObject(door, kDoorFade, 0);
}

void CH2_OuterSantAngelo::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_USE_STOAT") {
        if (GetInventoryPanel()->GetHeldItem() != kStoat)
            return RemarkOrWrongItem(L"CH2_OUTERSANTANGELO_USE_STOAT");
        // The stoat is only hidden here; it comes back to the hand, and the bag disappears, when
        // the cut scene closes.
        GetInventoryPanel()->HideHeldItem(0);
        StartCutScene(kStoatMonolog);
        GetAchievementsView().OnProgress(kStoatAchievement, AchievementsViewSistem::kShowAnywhere);
    } else if (name == "CATCHER_CASTLE_BB") {
        HoMsg::ShowMessage(L"BB_CH2_OUTERSANTANGELO_CLICK_ON_CASTLE", 0);
    }
}

void CH2_OuterSantAngelo::OnCloseUpCatcherClick(const std::string &name, bool) {
    InventoryPanel *panel = GetInventoryPanel();
    const std::wstring held = panel->GetHeldItem();
    // Without an instrument in hand, the remark names what is still missing: with the lyre used it
    // asks for the trumpet, with the trumpet used for the lyre, otherwise for both.
    if (name == "CATCHER_USE_LYRE_TRUMPLET") {
        if (held == kLyre || held == kTrumpet)
            OnInstrument(held == kLyre);
        else if (Flag(kLyreUsed))
            RemarkOrWrongItem(L"CH2_OUTERSANTANGELO_DOOR_CU_USE_TRUMPLET");
        else if (Flag(kTrumpetUsed))
            RemarkOrWrongItem(L"CH2_OUTERSANTANGELO_DOOR_CU_USE_LYRE");
        else
            RemarkOrWrongItem(L"CH2_OUTERSANTANGELO_DOOR_CU_USE_TRUMPLET_AND_LYRE");
    } else if (name == "CATCHER_USE_ROMBIK_KEY") {
        if (held == kRhombicKey) {
            OnKey();
        } else {
            // Read before the remark is shown, so the locked-door sound plays only when the click
            // came with an empty hand.
            const bool empty = IsHandEmpty();
            RemarkOrWrongItem(L"CH2_OUTERSANTANGELO_COACH_CU_USE_ROMBIC_KEY");
            if (empty)
                PlaySfx("CH2-OuterSantAngelo/door_closed");
        }
    } else if (name == "CATCHER_TAKE_RAMROD" || name == "CATCHER_TAKE_SCREWDRIVER") {
        // The tools can be taken only with an empty hand.
        if (!IsHandEmpty())
            return ShowItemOnItemBubble();
        const bool ramrod = name == "CATCHER_TAKE_RAMROD";
        // The ramrod marks task 128 and the screwdriver 127; the update then hides the taken tool
        // in the close-up and on the square, and closes the close-up once both are gone.
        SetTaskDone(ramrod ? 128 : 127);
        SetFlag(ramrod ? kRamrodTaken : kScrewdriverTaken);
        panel->AddItem(ramrod ? L"CH2-RAMROD" : L"CH2-SCREWDRIVER", 0, 0, 0, 0, false);
        UpdateStreetlightCU(kStepFade);
    } else if (name == "CATCHER_USE_USE_MASK") {
        if (held != kMask)
            return RemarkOrWrongItem(L"CH2_OUTERSANTANGELO_LASARET_CU_USE_MASK");
        // The mask is only hidden until the cut scene closes and removes it; the door close-up is
        // closed before the cut scene starts.
        panel->HideHeldItem(0);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kInfirmaryDoor))
            open->Close();
        StartCutScene(kMaskMonolog);
    }
}

void CH2_OuterSantAngelo::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation is ignored.
    if (!anim)
        return;
    if (anim->GetName() == kAngelsVao)
        OnAngelsOpen();
    else if (anim->GetName() == kKeyVao)
        OnKeyTurned();
}

void CH2_OuterSantAngelo::OnMovieEnd(MovieObj *movie) {
    // The end of any of the three cut-scene movies finishes the current monologue through
    // CH2_Frame; the names differ, so at most one entry matches.
    for (const CutScene &cutScene : kCutScenes)
        if (movie && movie->GetName() == cutScene.movie)
            CH2_Frame::OnMovieEnd(mMonolog.Get());
}

void CH2_OuterSantAngelo::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (!IsCutScene(id))
        return;
    // The ambience switches to the movie's own track without looping; OnCutSceneClosing restores
    // the looping town ambience.
    PlayAmbience(kCutScenes[id].track, false);
    ShowCutSceneMovie(kCutScenes[id].movie, 0);
    // The play reports a missing movie; its end, which closes the cut scene, comes at once.
    if (!GetMovie(kCutScenes[id].movie))
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

void CH2_OuterSantAngelo::OnCutSceneClosing(int id) {
    if (!IsCutScene(id))
        return;
    PlayAmbience(kTownAmbience, true);
    EndCutSceneMovie(kCutScenes[id].movie, kStepFade);
    InventoryPanel *panel = GetInventoryPanel();
    // The first visit ends by showing the square, clearing the first-load flag so Init skips the
    // cut scene from now on, and starting the music.
    if (id == kFirstVisitMonolog) {
        SetBaseObjectsHidden(false);
        SetSceneBool(kFirstLoad, false);
        StartMusicTrack7();
    } else if (id == kStoatMonolog) {
        SetTaskDone(126);
        // The stoat goes back to the inventory, while in the mask branch the mask is used up;
        // either happens only if the item is still held.
        if (panel->GetHeldItem() == kStoat) {
            panel->ShowHeldItem(kHeldItemFade);
            panel->ReturnHeldItem();
        }
        SetFlag(kStoatUsed);
        UpdateStreetlightCU(kStepFade);
        HideObject(kBag, 0, 0);
        HideObject(kBagPatch, 0, 0);
    } else {
        SetTaskDone(133);
        if (panel->GetHeldItem() == kMask) {
            panel->ShowHeldItem(kHeldItemFade);
            panel->RemoveHeldItem();
        }
        SetFlag(kMaskUsed);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kInfirmaryDoor))
            open->Close();
        UpdateInfirmaryDoorCU();
        ShowObject(kMaskPicture, 0, 0);
    }
}

void CH2_OuterSantAngelo::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // Dropping the reference makes GetMonolog return null once the cut scene has ended.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kFirstVisitMonolog)
        HoMsg::ShowMessage(L"BB_CH2_OUTERSANTANGELO_AFTER_FIRSTMONOLOG_END", 0);
}

void CH2_OuterSantAngelo::UpdateStreetlightCU(float fade) {
    // Null when the street-light close-up is not open; the square's pictures and catchers are
    // still brought in line.
    CloseUpLoaderBase *open = OpenCloseUpNamed(kStreetlight);
    // Switched off first, switched on only once the stoat has fetched the bag, and off again for
    // good once both tools are taken; with the stoat used and only the ramrod taken, the catcher
    // stays on and only the ramrod is hidden.
    DisableCatcher(kStreetlightCatcher);
    if (Flag(kStoatUsed)) {
        DisableCatcher("CATCHER_USE_STOAT");
        EnableCatcher(kStreetlightCatcher);
        HideObject(kBag, 0, 0);
        HideObject(kBagPatch, 0, 0);
    }
    const bool ramrod = Flag(kRamrodTaken), screwdriver = Flag(kScrewdriverTaken);
    if (ramrod) {
        if (open) {
            open->DisableCatcher("CATCHER_TAKE_RAMROD");
            open->HideObject("CH2-OuterSantAngelo-StreetlightCU_CH2-RAMROD_o", fade);
        }
        HideObject("CH2-OuterSantAngelo_ramrod_f", fade, 0);
    }
    if (screwdriver) {
        if (open) {
            open->DisableCatcher("CATCHER_TAKE_SCREWDRIVER");
            open->HideObject("CH2-OuterSantAngelo-StreetlightCU_CH2-SCREWDRIVER_o", fade);
        }
        HideObject("CH2-OuterSantAngelo_screwdriver_f", fade, 0);
    }
    // Both tools taken: nothing is left at the street light.
    if (!ramrod || !screwdriver)
        return;
    if (open)
        open->Close();
    DisableCatcher(kStreetlightCatcher);
}

void CH2_OuterSantAngelo::UpdateAngelsCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kAngels);
    // The castle way stays off until both instruments are in; with only the lyre used, the lyre
    // gaps are hidden and the function returns with the way off.
    DisableCatcher(kCastleWay);
    const bool lyre = Flag(kLyreUsed), trumpet = Flag(kTrumpetUsed);
    if (lyre) {
        if (open)
            open->HideObject(kLyreGap, fade);
        HideObject("CH2-OuterSantAngelo_scene-without-lira_f", 0, 0);
    }
    if (trumpet) {
        if (open)
            for (const char *gap : kTrumpetGaps)
                open->HideObject(gap, fade);
        HideObject("CH2-OuterSantAngelo_scene-without-trumpet_f", 0, 0);
    }
    if (!lyre || !trumpet)
        return;
    if (open)
        open->Close();
    HideObject("CH2-OuterSantAngelo_angels_f", 0, 0);
    // The closed gate fades out only when it opened during this visit; on later visits
    // OnCatcherHover shows and hides it.
    if (!mAngelsOpenOnEntry)
        HideObject(kCastleDoor, fade, 0);
    DisableCatcher("CATCHER_ANGLES_CU");
    EnableCatcher(kCastleWay);
}

void CH2_OuterSantAngelo::UpdateCoachCU() {
    // The hunt way is on only while the coach is unlocked and its hidden-object scene is not yet
    // complete; a complete scene marks task 132 on every call.
    DisableCatcher(kHuntWay);
    if (Flag(kKeyUsed)) {
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kCoach))
            open->Close();
        HideObject("CH2-OuterSantAngelo_close-coach-door_f", 0, 0);
        EnableCatcher(kHuntWay);
        DisableCatcher("CATCHER_COACH_CU");
    }
    // Any non-zero value counts as complete.
    if (GetGameInt(kCoachHuntComplete, 0) != 0) {
        SetTaskDone(132);
        DisableCatcher(kHuntWay);
    }
}

void CH2_OuterSantAngelo::UpdateInfirmaryDoorCU() {
    // The infirmary way stays off until the mask has been used; the closed-door picture fades out
    // only in the visit that used it.
    DisableCatcher(kInfirmaryWay);
    if (!Flag(kMaskUsed))
        return;
    DisableCatcher("CATCHER_LASARETH_CU");
    EnableCatcher(kInfirmaryWay);
    if (!mMaskUsedOnEntry)
        HideObject(kInfirmaryDoorPicture, kDoorFade, 0);
}

void CH2_OuterSantAngelo::OnInstrument(bool lyre) {
    PlaySfx(lyre ? "CH2-OuterSantAngelo/insert_lyre" : "CH2-OuterSantAngelo/insert_trumphet");
    InventoryPanel *panel = GetInventoryPanel();
    // The first instrument stays at once; the second waits for the statues to open.
    if (!Flag(lyre ? kTrumpetUsed : kLyreUsed)) {
        // The lyre marks task 129 and the trumpet 130; the instrument is removed from the
        // inventory at once.
        SetTaskDone(lyre ? 129 : 130);
        SetFlag(lyre ? kLyreUsed : kTrumpetUsed);
        panel->RemoveHeldItem();
        UpdateAngelsCU(kStepFade);
        return;
    }
    // The second instrument: input is blocked, the item is only hidden, its gap fades out, and one
    // second later OnTimer calls PlayAngels; this instrument's flag is written by OnAngelsOpen.
    SetMouseLayer(kBlockedLayer);
    panel->HideHeldItem(0);
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kAngels)) {
        if (lyre) {
            open->HideObject(kLyreGap, kStepFade);
        } else {
            for (const char *gap : kTrumpetGaps)
                open->HideObject(gap, kStepFade);
        }
    }
    SetTimer(kAngelsTimer, 1.0f);
}

void CH2_OuterSantAngelo::PlayAngels() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kAngels);
    PlaySfx("CH2-OuterSantAngelo/open_statues");
    if (VertexAnimObj *angels = open ? open->GetVertexAnim(kAngelsVao) : nullptr) {
        // The statues' animation is clipped to a rectangle given by the close-up frame's centre
        // and size.
        const FPoint centre = open->GetFrameCenter(), size = open->GetFrameSize();
        angels->SetClipRect(centre.mX, centre.mY, size.mX, size.mY);
        open->PlayVao(kAngelsVao, 0);
        return;
    }
    if (open)
        open->PlayVao(kAngelsVao, 0);  // reports the missing animation
    // Nothing else would give the input back.
    OnAngelsOpen();
}

// Reached from the animation's end or straight from PlayAngels. Both instrument tasks are marked
// and the unset instrument flag is written: with the lyre used first, kLyreUsed is set, so
// kTrumpetUsed is written.
void CH2_OuterSantAngelo::OnAngelsOpen() {
    SetTaskDone(129);
    SetTaskDone(130);
    SetFlag(Flag(kLyreUsed) ? kTrumpetUsed : kLyreUsed);
    InventoryPanel *panel = GetInventoryPanel();
    if (panel->GetHeldItem() == kLyre || panel->GetHeldItem() == kTrumpet) {
        panel->ShowHeldItem(kHeldItemFade);
        panel->RemoveHeldItem();
    }
    UpdateAngelsCU(kStepFade);
    // Layer 0 ends the block set in OnInstrument.
    SetMouseLayer(0);
}

void CH2_OuterSantAngelo::OnKey() {
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    PlaySfx("CH2-OuterSantAngelo/open_carriage");
    CloseUpLoaderBase *open = OpenCloseUpNamed(kCoach);
    // Checked before playing, so a missing animation leads to OnKeyTurned at once instead of
    // waiting for an end that the animation would bring.
    const bool turning = open && open->GetVertexAnim(kKeyVao);
    if (open)
        open->PlayVao(kKeyVao, 0);  // reports a missing animation
    // Without the animation the key has turned at once.
    if (!turning)
        OnKeyTurned();
}

void CH2_OuterSantAngelo::OnKeyTurned() {
    // Task 131 and the key flag; the key leaves the inventory if still held, and UpdateCoachCU
    // closes the close-up and switches the hunt way on.
    SetTaskDone(131);
    SetFlag(kKeyUsed);
    InventoryPanel *panel = GetInventoryPanel();
    if (panel->GetHeldItem() == kRhombicKey) {
        panel->ShowHeldItem(kHeldItemFade);
        panel->RemoveHeldItem();
    }
    UpdateCoachCU();
    SetMouseLayer(0);
}

void CH2_OuterSantAngelo::StartCutScene(int id) {
    // A single line; the cut scene lasts until its movie's end finishes it through OnMovieEnd.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, true, false, true, false, true));
}

}  // namespace Vesk
