/*
 * The outside of the Pantheon, rebuilt on every visit from scene flags and from the state the
 * entry puzzle wrote. A first visit opens with a cut scene over a movie, and its end writes the
 * first-load flag. Clicks in the close-ups reach either a use zone or the kTakes table. A use zone
 * checks the held item, blocks the mouse and starts an animation or timer whose end reaches
 * OnUseEnd. A take gives the item and sets its flag. Every step ends by calling the matching
 * Update method, which rebuilds catchers and objects from the flags, so the same methods serve
 * both loading and play.
 */
#include "game/content/chapter2/CH2_PantheonExterior.h"

#include <vector>

#include "game/content/chapter1/CH1_Clouds.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kJupiterCU[] = "CH2-PantheonExterior-JupiterCU";
const char kObelusCU[] = "CH2-PantheonExterior-ObelusCU";
const char kDownspoutCU[] = "CH2-PantheonExterior-DownspoutCU";
const char kTableCU[] = "CH2-PantheonExterior-TableCU";
// Opened from the table close-up's CATCHER_DRAWING_CU zone, which UpdateTableCU disables once the
// drawing is taken.
const char kDrawingCU[] = "CH2-PantheonExterior-TableCUdrawing";

// Items.
const wchar_t kDiadem[] = L"CH2-JUPITER-DIADEM";
const wchar_t kTusk[] = L"CH1-TUSK";
const wchar_t kRamrod[] = L"CH2-RAMROD";
const wchar_t kScrewdriver[] = L"CH2-SCREWDRIVER";

// Scene flags.
const wchar_t kFirstLoad[] = L"IsFirstLoad";
const wchar_t kDiademUsed[] = L"Pm_DiademUsed";
const wchar_t kTuskUsed[] = L"Pm_TuskUsed";
// GetSceneBool and SetSceneBool read and write flags by these exact strings, so a renamed key
// reads as unwritten, and therefore false, for a flag already set under the old one.
const wchar_t kRomulusTaken[] = L"Pm_RamulusTaked";
const wchar_t kPlatePartTaken[] = L"Pm_PlatePartTaked";
const wchar_t kUrnTaken[] = L"Pm_UrnTaked";
const wchar_t kRamrodUsed[] = L"Pm_RamrodUsed";
const wchar_t kSphinxTaken[] = L"Pm_SphynxTaked";
const wchar_t kProtractorTaken[] = L"Pm_ProtractorTaked";
const wchar_t kDrawingTaken[] = L"Pm_DrawingTaked";
const wchar_t kScrewdriverUsed[] = L"Pm_ScrewdriverUsed";
const wchar_t kAnkhTaken[] = L"Pm_AnkhTaked";

// Written by the entry puzzle; 1 once it is solved.
const wchar_t kEntryState[] = L"CH2-PantheonExterior-EntryMG_GAME_STATE";
// The value read while the puzzle has written nothing; it is not kEntrySolved, so the door stays
// shut.
constexpr int kEntryDefaultState = 2;
constexpr int kEntrySolved = 1;

// Ways and openers.
const char kEntryWay[] = "CATCHER_ENTRY_MG";
const char kPantheonWay[] = "CATCHER_PANTHEON_UP";

// Animations.
const char kJupiterVao[] = "Jupiter_VAO";
const char kCoverVao[] = "OpenCover_VAO";
const char kRamrodVao[] = "Ramrod_VAO";
const char kScrewdriverVao[] = "Screwdriver_VAO";

const char kMovie[] = "FIRST_MONOLOG_MOV";
const char kWithoutCrown[] = "CH2-PantheonExterior_scene-without-crown_f";
const char kDrawingOnTable[] = "CH2-PantheonExterior-TableCUdrawing_CH2-TIARA-DRAWING_o";
const char *const kTuskPatches[] = {"CH2-PantheonExterior-ObelusCU_tusk-patch-01_f",
                                    "CH2-PantheonExterior-ObelusCU_tusk-patch-02_f"};
const char kScrewPatch1[] = "CH2-PantheonExterior-TableCU_screw-patch-01_f";
const char kScrewPatch2[] = "CH2-PantheonExterior-TableCU_screw-patch-02_f";

const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const wchar_t kMovieTrack[] = L"Res/Sounds/Music/ambients_video/FIRST_MONOLOG.ogg";

// Both timers delay the visible effect of a use by kUseDelay; OnTimer tells them apart by these
// ids.
enum Timer { kDiademTimer = 0, kTuskTimer = 1 };
// UseScrewdriver adds these markers to the screwdriver animation, and OnVaoMarkerOn matches them
// to hide one screw patch each.
constexpr int kFirstScrewMarker = -210, kSecondScrewMarker = -220;

// BeginUse sets this layer while a use runs, and OnUseEnd sets layer 0 again.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kCloudLayer = 29;
constexpr float kCloudMaxY = 100;
constexpr int kFirstVisitObjective = 9;
constexpr float kStepFade = 0.5f;       // seconds
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kMovieEndFade = 0.5f;   // seconds
constexpr float kUseDelay = 1.0f;       // seconds

// The take zones of the close-ups: the task, the flag and the item, the part's word of a multi-part item, the
// sound of the taking and the update that follows.
struct Take {
    const char *mCatcher;
    int mTask;
    const wchar_t *mFlag;
    const wchar_t *mItem;
    // When set, RecordItemPartTaken runs before GiveItem, so the inventory can tell whether the
    // multi-part item is complete.
    const wchar_t *mPart;
    const char *mSound;
    // Called with kStepFade, after the flag is set, so the update fades out what was just taken.
    void (CH2_PantheonExterior::*mUpdate)(float);
};
// OnTakeZone takes the first entry whose catcher matches. For "CATCHER_CLICK_TAKE_URN" it plays
// clean_garbage, completes task 207, sets the urn flag, records part ONE of CH2-URN, gives the urn
// and calls UpdateDownspoutCU(0.5).
const Take kTakes[] = {
    {"CATCHER_CLICK_TAKE_RAMULUS", 205, kRomulusTaken, L"CH2-ROMULUS", nullptr, nullptr,
     &CH2_PantheonExterior::UpdateObelusCU},
    {"CATCHER_CLICK_TAKE_PLATE_PART", 206, kPlatePartTaken, L"CH1-PLATE-PART", L"THREE", nullptr,
     &CH2_PantheonExterior::UpdateObelusCU},
    {"CATCHER_CLICK_TAKE_URN", 207, kUrnTaken, L"CH2-URN", L"ONE", "CH2-PantheonExterior/clean_garbage",
     &CH2_PantheonExterior::UpdateDownspoutCU},
    {"CATCHER_CLICK_TAKE_SPHYNX", 209, kSphinxTaken, L"CH2-SPHINX-STATUE", nullptr, nullptr,
     &CH2_PantheonExterior::UpdateDownspoutCU},
    {"CATCHER_TAKE_PROTRACTOR", 210, kProtractorTaken, L"CH2-PROTRACTOR", nullptr, nullptr,
     &CH2_PantheonExterior::UpdateTableCU},
    {"CATCHER_TAKE_DRAWING", 211, kDrawingTaken, L"CH2-TIARA-DRAWING", nullptr, nullptr,
     &CH2_PantheonExterior::UpdateTableCUdrawing},
    {"CATCHER_TAKE_ANKH", 213, kAnkhTaken, L"CH2-ANKH", nullptr, nullptr, &CH2_PantheonExterior::UpdateTableCU},
};

// The animations that end a use: the item they use up, the task, the flag and the update (none: Jupiter's, which
// takes no fade).
struct Use {
    const char *mAnim;
    const wchar_t *mItem;
    int mTask;
    const wchar_t *mFlag;
    void (CH2_PantheonExterior::*mUpdate)(float);
};
// OnUseEnd matches an ended animation's name here. The null update of the Jupiter entry makes it
// call UpdateJupiterCU instead.
const Use kUses[] = {
    {kJupiterVao, kDiadem, 203, kDiademUsed, nullptr},
    {kCoverVao, kTusk, 204, kTuskUsed, &CH2_PantheonExterior::UpdateObelusCU},
    {kRamrodVao, kRamrod, 208, kRamrodUsed, &CH2_PantheonExterior::UpdateDownspoutCU},
    {kScrewdriverVao, kScrewdriver, 212, kScrewdriverUsed, &CH2_PantheonExterior::UpdateTableCU},
};

// An unwritten flag reads false; only kFirstLoad is read with a true default, in Init.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

CH2_PantheonExterior::CH2_PantheonExterior(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH2_PantheonExterior::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    CH1_Clouds::Start(this, kCloudLayer, kCloudMaxY);
    // The flag is written only when the cut scene closes: a visit left during it shows it again.
    if (GetSceneBool(kFirstLoad, true)) {
        // The hall's objects stay hidden behind the cut scene until OnCutSceneClosing shows them
        // again.
        SetBaseObjectsHidden(true);
        const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
        // Kept in mMonolog so the movie's end can be handed to it; OnCutSceneEnd clears it.
        mMonolog = GameObjRef<CutSceneMonolog>(new CutSceneMonolog(this, kMonologMouseLayer, kFirstVisitMonolog,
                                                                   lines, this, true, false, true, false, true));
    }
    // A fade of zero makes the saved state appear at once; the hall's own objects are hidden even
    // when no close-up is open.
    UpdateTableCU(0);
    UpdateTableCUdrawing(0);
    UpdateObelusCU(0);
    UpdateJupiterCU();
    UpdateDownspoutCU(0);
}

void CH2_PantheonExterior::OnTimer(int id) {
    if (id == kDiademTimer) {
        PlayJupiter();
    } else if (id == kTuskTimer) {
        // If the cover animation cannot be played, the use ends at once, so its flag is still set
        // and the mouse is freed.
        if (!PlayCloseUpVao(kObelusCU, kCoverVao))
            OnUseEnd(kCoverVao);
    }
}

void CH2_PantheonExterior::OnCloseUpOpened(std::string closeUp) {
    // OpenCloseUpNamed can return null, and the updates then change only the hall, so each
    // close-up is brought in line with the flags when it opens.
    if (closeUp == kDownspoutCU)
        UpdateDownspoutCU(0);
    else if (closeUp == kJupiterCU)
        UpdateJupiterCU();
    else if (closeUp == kObelusCU)
        UpdateObelusCU(0);
    else if (closeUp == kTableCU)
        UpdateTableCU(0);
    else if (closeUp == kDrawingCU)
        UpdateTableCUdrawing(0);
}

void CH2_PantheonExterior::OnCloseUpClosed(std::string closeUp) {
    // The table is the open close-up again by now: it takes in what happened to its papers.
    if (closeUp == kDrawingCU)
        UpdateTableCU(0);
}

// Named use zones are tested first; any other name goes to the take table, and a name that is in
// neither is ignored there.
void CH2_PantheonExterior::OnCloseUpCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_USE_DIADEM") {
        OnUseZone(kDiadem, &CH2_PantheonExterior::UseDiadem, L"CH2_PANTHEONEXTERIOR_JUPITER_CU_USE_DIADEM", nullptr);
    } else if (name == "CATCHER_CLICK_USE_TUSK") {
        OnUseZone(kTusk, &CH2_PantheonExterior::UseTusk, L"CH2_PANTHEONEXTERIOR_OBELISK_CU_USE_TUSK", nullptr);
    } else if (name == "CATCHER_CLICK_USE_RAMROD") {
        OnUseZone(kRamrod, &CH2_PantheonExterior::UseRamrod, L"CH2_PANTHEONEXTERIOR_TUBE_CU_USE_RAMROD",
                  "CH2-PantheonExterior/click_garbage");
    } else if (name == "CATCHER_USE_SCREWDRIVER") {
        OnUseZone(kScrewdriver, &CH2_PantheonExterior::UseScrewdriver,
                  L"CH2_PANTHEONEXTERIOR_TABLE_CU_USE_SCREWDRIVER", "CH2-PantheonExterior/click_stucked_cross");
    } else if (name == "CATCHER_READ_NOTE") {
        // The note is read only with an empty hand; any held item gets the wrong-item bubble.
        if (IsHandEmpty())
            ReadNote();
        else
            ShowWrongItemBubble();
    } else {
        OnTakeZone(name);
    }
}

void CH2_PantheonExterior::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // Every animation end is passed on, and OnUseEnd ignores names that are not in kUses.
    if (anim)
        OnUseEnd(anim->GetName());
}

void CH2_PantheonExterior::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // Only the screwdriver's markers matter, and only while the table close-up is open.
    if (!anim || anim->GetName() != kScrewdriverVao)
        return;
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU);
    if (!table)
        return;
    if (id == kFirstScrewMarker)
        table->HideObject(kScrewPatch1, kStepFade);
    else if (id == kSecondScrewMarker)
        table->HideObject(kScrewPatch2, kStepFade);
}

void CH2_PantheonExterior::OnMovieEnd(MovieObj *movie) {
    if (movie && movie->GetName() == kMovie)
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

void CH2_PantheonExterior::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    // The base handler runs for every cut scene; the rest applies only to the first-visit one.
    if (id != kFirstVisitMonolog)
        return;
    ShowCutSceneMovie(kMovie, 0);
    PlayAmbience(kMovieTrack, false);
    // The play reports a missing movie; its end, which closes the cut scene, comes at once.
    if (!GetMovie(kMovie))
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

void CH2_PantheonExterior::OnCutSceneClosing(int id) {
    if (id != kFirstVisitMonolog)
        return;
    SetBaseObjectsHidden(false);
    // The first-load flag is cleared here, as the cut scene closes, so a visit left before this
    // point plays it again.
    SetSceneBool(kFirstLoad, false);
    TaskList::Complete(kFirstVisitObjective);
    EndCutSceneMovie(kMovie, kMovieEndFade);
    PlayAmbience(kTownAmbience, true);
}

void CH2_PantheonExterior::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // Cleared for every cut scene id, which makes GetMonolog return null.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kFirstVisitMonolog)
        HoMsg::ShowMessage(L"BB_CH2_PANTHEONEXTERIOR_AFTER_MONOLOG_END", 0);
}

void CH2_PantheonExterior::UpdateJupiterCU() {
    // Both ways are disabled first and then re-enabled from state. For example, with the diadem
    // used and the puzzle state at 1, the entry way is enabled and then disabled again, and the
    // Pantheon way is left open.
    DisableCatcher(kEntryWay);
    DisableCatcher(kPantheonWay);
    if (Flag(kDiademUsed)) {
        HideObject(kWithoutCrown, 0, 0);
        DisableCatcher("CATCHER_JUPITER_CU");
        EnableCatcher(kEntryWay);
        ShowVaoLastFrame(kJupiterVao, 0);
    }
    // Only a solved puzzle opens the door; every other state, a damaged one too, leaves it shut.
    if (GetGameInt(kEntryState, kEntryDefaultState) == kEntrySolved) {
        DisableCatcher(kEntryWay);
        EnableCatcher(kPantheonWay);
        HideObject("CH2-PantheonExterior_close-pantheon-door_f", 0, 0);
    }
}

void CH2_PantheonExterior::UpdateObelusCU(float fade) {
    // The take zones are disabled up front and enabled again only once the tusk is used; a part
    // already taken disables its zone again below.
    CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObelusCU);
    if (obelisk) {
        obelisk->DisableCatcher("CATCHER_CLICK_TAKE_RAMULUS");
        obelisk->DisableCatcher("CATCHER_CLICK_TAKE_PLATE_PART");
    }
    if (Flag(kTuskUsed)) {
        if (obelisk) {
            obelisk->ShowVaoLastFrame(kCoverVao, 0);
            for (const char *patch : kTuskPatches)
                obelisk->HideObject(patch, fade);
            obelisk->DisableCatcher("CATCHER_CLICK_USE_TUSK");
            obelisk->EnableCatcher("CATCHER_CLICK_TAKE_RAMULUS");
            obelisk->EnableCatcher("CATCHER_CLICK_TAKE_PLATE_PART");
        }
        HideObject("CH2-PantheonExterior_without-tusk_f", 0, 0);
        HideObject("CH2-PantheonExterior_obelisk-cover_f", 0, 0);
    }
    const bool romulus = Flag(kRomulusTaken), plate = Flag(kPlatePartTaken);
    if (romulus) {
        if (obelisk) {
            obelisk->DisableCatcher("CATCHER_CLICK_TAKE_RAMULUS");
            obelisk->HideObject("CH2-PantheonExterior-ObelusCU_CH2-ROMULUS_o", fade);
        }
        HideObject("CH2-PantheonExterior_romulus_f", 0, 0);
    }
    if (plate) {
        if (obelisk) {
            obelisk->DisableCatcher("CATCHER_CLICK_TAKE_PLATE_PART");
            obelisk->HideObject("CH2-PantheonExterior-ObelusCU_CH1-PLATE-PART_o", fade);
        }
        HideObject("CH2-PantheonExterior_plate-part_f", 0, 0);
    }
    // The close-up closes, and its hall catcher goes dead, only when both the Romulus and the
    // plate part are taken.
    if (!romulus || !plate)
        return;
    if (obelisk)
        obelisk->Close();
    DisableCatcher("CATCHER_OBELUS_CU");
}

void CH2_PantheonExterior::UpdateDownspoutCU(float fade) {
    CloseUpLoaderBase *downspout = OpenCloseUpNamed(kDownspoutCU);
    // This forms a chain. The ramrod zone opens only after the urn is taken, the sphinx zone only
    // after the ramrod is used, and taking the sphinx closes the close-up for good.
    if (downspout) {
        downspout->DisableCatcher("CATCHER_CLICK_TAKE_SPHYNX");
        downspout->DisableCatcher("CATCHER_CLICK_USE_RAMROD");
    }
    if (Flag(kUrnTaken)) {
        if (downspout) {
            downspout->DisableCatcher("CATCHER_CLICK_TAKE_URN");
            downspout->EnableCatcher("CATCHER_CLICK_USE_RAMROD");
            downspout->HideObject("CH2-PantheonExterior-DownspoutCU_CH2-URN_o", fade);
        }
        HideObject("CH2-PantheonExterior_urn_f", 0, 0);
    }
    if (Flag(kRamrodUsed)) {
        if (downspout) {
            downspout->DisableCatcher("CATCHER_CLICK_USE_RAMROD");
            downspout->EnableCatcher("CATCHER_CLICK_TAKE_SPHYNX");
            downspout->ShowVaoLastFrame(kRamrodVao, 0);
        }
        HideObject("CH2-PantheonExterior_foliage_f", 0, 0);
    }
    if (!Flag(kSphinxTaken))
        return;
    if (downspout) {
        downspout->DisableCatcher("CATCHER_CLICK_TAKE_SPHYNX");
        // Once the sphinx is taken, the ramrod animation left on its last frame is faded out as
        // well.
        downspout->HideObject(kRamrodVao, fade);
    }
    HideObject("CH2-PantheonExterior_sphinx_f", 0, 0);
    if (downspout)
        downspout->Close();
    DisableCatcher("CATCHER_DOWNSPOT_CU");
}

void CH2_PantheonExterior::UpdateTableCU(float fade) {
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU);
    // The ankh is taken only through a screwdriver use, which enables the zone below; all three
    // papers-and-tools flags must be set before the table is closed.
    if (table)
        table->DisableCatcher("CATCHER_TAKE_ANKH");
    const bool protractor = Flag(kProtractorTaken), drawing = Flag(kDrawingTaken), ankh = Flag(kAnkhTaken);
    if (protractor) {
        if (table) {
            table->DisableCatcher("CATCHER_TAKE_PROTRACTOR");
            table->HideObject("CH2-PantheonExterior-TableCU_CH2-PROTRACTOR_o", fade);
        }
        HideObject("CH2-PantheonExterior_protractor_f", 0, 0);
    }
    if (drawing) {
        if (table) {
            table->HideObject(kDrawingOnTable, fade);
            table->DisableCatcher("CATCHER_DRAWING_CU");
            table->HideObject("CH2-PantheonExterior-TableCU_papers_f", 0);
        }
        HideObject("CH2-PantheonExterior_drawing_f", 0, 0);
    }
    // Unlike the other blocks, this one changes nothing in the hall; it only acts while the table
    // is open.
    if (Flag(kScrewdriverUsed) && table) {
        table->DisableCatcher("CATCHER_USE_SCREWDRIVER");
        table->EnableCatcher("CATCHER_TAKE_ANKH");
        table->HideObject(kScrewdriverVao, 0);
        table->HideObject(kScrewPatch1, fade);
        table->HideObject(kScrewPatch2, fade);
    }
    if (ankh) {
        if (table) {
            table->DisableCatcher("CATCHER_TAKE_ANKH");
            table->HideObject("CH2-PantheonExterior-TableCU_CH2-ANKH_o", fade);
        }
        HideObject("CH2-PantheonExterior_ankh_f", 0, 0);
    }
    if (!protractor || !drawing || !ankh)
        return;
    if (table)
        table->Close();
    DisableCatcher("CATCHER_TABLE_CU");
}

void CH2_PantheonExterior::UpdateTableCUdrawing(float fade) {
    CloseUpLoaderBase *papers = OpenCloseUpNamed(kDrawingCU);
    if (!papers)
        return;
    // Reading the note is possible only after the drawing has been taken from the papers.
    papers->DisableCatcher("CATCHER_READ_NOTE");
    if (!Flag(kDrawingTaken))
        return;
    papers->DisableCatcher("CATCHER_TAKE_DRAWING");
    papers->HideObject(kDrawingOnTable, fade);
    papers->EnableCatcher("CATCHER_READ_NOTE");
}

void CH2_PantheonExterior::OnUseZone(const std::wstring &wanted, void (CH2_PantheonExterior::*step)(),
                                     const wchar_t *remark, const char *emptyHandSound) {
    InventoryPanel *panel = GetInventoryPanel();
    const std::wstring held = HeldItem();
    // There are three outcomes. The wanted item, complete, runs the step. The wanted item that is
    // a part short is refused, and the click is consumed. Anything else, or an empty hand, gets
    // the remark, and an empty hand first plays the given sound if there is one.
    if (held == wanted && panel->IsItemComplete(wanted)) {
        (this->*step)();
    } else if (held == wanted) {
        // A part short, it counts as a wrong item and stays in the hand.
        panel->ConsumeClick();
        ShowWrongItemBubble();
    } else {
        if (emptyHandSound && IsHandEmpty())
            PlaySfx(emptyHandSound);
        RemarkOrWrongItem(remark);
    }
}

void CH2_PantheonExterior::OnTakeZone(const std::string &name) {
    for (const Take &take : kTakes) {
        if (name != take.mCatcher)
            continue;
        // A full hand refuses the take, and no flag is changed.
        if (!IsHandEmpty())
            return ShowItemOnItemBubble();
        if (take.mSound)
            PlaySfx(take.mSound);
        SetTaskDone(take.mTask);
        SetFlag(take.mFlag);
        if (take.mPart)
            RecordItemPartTaken(take.mItem, take.mPart);
        GiveItem(take.mItem);
        (this->*take.mUpdate)(kStepFade);
        // The drawing leaves the papers on the table too.
        if (take.mFlag == kDrawingTaken)
            UpdateTableCU(0);
        return;
    }
}

void CH2_PantheonExterior::UseDiadem() {
    BeginUse("CH2-PantheonExterior/insert_jupiter_diadem");
    // The crown shows at once in the close-up, while the statue itself moves only when
    // kDiademTimer fires.
    if (CloseUpLoaderBase *jupiter = OpenCloseUpNamed(kJupiterCU))
        jupiter->HideObject("CH2-PantheonExterior-JupiterCU_without-crown_f", kStepFade);
    SetTimer(kDiademTimer, kUseDelay);
}

void CH2_PantheonExterior::UseTusk() {
    BeginUse("CH2-PantheonExterior/insert_tusk");
    // The cover animation starts from OnTimer after kUseDelay, while the patches fade now.
    SetTimer(kTuskTimer, kUseDelay);
    if (CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObelusCU))
        for (const char *patch : kTuskPatches)
            obelisk->HideObject(patch, kStepFade);
}

void CH2_PantheonExterior::UseRamrod() {
    BeginUse("CH2-PantheonExterior/clean_garbage");
    // Runs with no delay; if the animation cannot play, the use ends at once.
    if (!PlayCloseUpVao(kDownspoutCU, kRamrodVao))
        OnUseEnd(kRamrodVao);
}

void CH2_PantheonExterior::UseScrewdriver() {
    BeginUse("CH2-PantheonExterior/wood_small_screw");
    CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU);
    // The markers are added before the animation plays, so OnVaoMarkerOn sees both screw ids
    // during it.
    if (VertexAnimObj *screwdriver = table ? table->GetVertexAnim(kScrewdriverVao) : nullptr) {
        screwdriver->AddMarker(kFirstScrewMarker);
        screwdriver->AddMarker(kSecondScrewMarker);
    }
    if (!PlayCloseUpVao(kTableCU, kScrewdriverVao))
        OnUseEnd(kScrewdriverVao);
}

void CH2_PantheonExterior::ReadNote() {
    // The papers are closed, so the table is refreshed for the change.
    if (CloseUpLoaderBase *papers = OpenCloseUpNamed(kDrawingCU))
        papers->Close();
    UpdateTableCU(0);
}

void CH2_PantheonExterior::PlayJupiter() {
    if (CloseUpLoaderBase *jupiter = OpenCloseUpNamed(kJupiterCU))
        jupiter->Close();
    // The animation is looked up before it plays so that, afterwards, the code can tell whether it
    // is actually running.
    const VertexAnimObj *statue = GetVertexAnim(kJupiterVao);
    PlayVao(kJupiterVao, 0);  // reports a missing animation
    // The dust is optional; without it, only a log line is written.
    if (EmitterParticleEffect_ext *dust = GetParticles("JUPITERDUST_PTC"))
        dust->Start();
    else
        KitLog::write("CH2-PantheonExterior: no particle effect \"JUPITERDUST_PTC\"; the statue stirs without dust");
    HideObject(kWithoutCrown, 0, 0);
    // Without the statue's animation nothing else would end the step.
    if (!statue || !statue->IsPlaying())
        OnUseEnd(kJupiterVao);
}

void CH2_PantheonExterior::OnUseEnd(const std::string &anim) {
    for (const Use &use : kUses) {
        if (anim != use.mAnim)
            continue;
        SetTaskDone(use.mTask);
        SetFlag(use.mFlag);
        InventoryPanel *panel = GetInventoryPanel();
        // The held item is removed only if it is still the one the use consumed.
        if (panel->GetHeldItem() == use.mItem) {
            panel->ShowHeldItem(kHeldItemFade);
            panel->RemoveHeldItem();
        }
        if (use.mUpdate)
            (this->*use.mUpdate)(0);
        else
            UpdateJupiterCU();
        // Frees the mouse that BeginUse blocked, after the update has run.
        SetMouseLayer(0);
        return;
    }
}

void CH2_PantheonExterior::BeginUse(const char *sound) {
    PlaySfx(sound);
    SetMouseLayer(kBlockedLayer);
    // The held item is hidden at once while the step runs; OnUseEnd shows it again with a fade
    // before removing it.
    GetInventoryPanel()->HideHeldItem(0);
}

}  // namespace Vesk
