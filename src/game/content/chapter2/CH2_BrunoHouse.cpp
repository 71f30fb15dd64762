/*
 * Runs the house's main room, where hot-spots in its close-ups take a held item or an empty-hand
 * click: the figurine opens the secretary, the twins Rem and Romulus free the drawing, and the
 * mallet, horn and stoat work the table and bookshelf. Each step sets a scene flag and a task,
 * then an Update*CU method rebuilds that close-up's pictures and hot-spots, plus their traces in
 * the room, from the flags; Init runs all four, so each visit restores the room. The table's
 * animations report a marker partway through and an end, and the end gives input back. The first
 * visit plays a window-shadow talk once, and the stoat's movie end returns the held item and gives
 * the toque.
 */
#include "game/content/chapter2/CH2_BrunoHouse.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kSecretary[] = "CH2-BrunoHouse-SecretaryCU";
const char kBitchwolf[] = "CH2-BrunoHouse-BitchwolfCU";
const char kPaper[] = "CH2-BrunoHouse-Paper";
const char kTable[] = "CH2-BrunoHouse-TableCU";
const char kBookshelf[] = "CH2-BrunoHouse-BookshelfCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kFigurine[] = L"CH1-LEGIONARE-FIGURINE";
const wchar_t kRem[] = L"CH2-REM";
const wchar_t kRomulus[] = L"CH2-ROMULUS";
const wchar_t kMallet[] = L"CH1-MALLET";
const wchar_t kHorn[] = L"CH2-HORN-WITH-POWDER";
const wchar_t kStoat[] = L"CH1-STOAT";

// Scene flags.
const wchar_t kFirstOpen[] = L"FIRST_OPEN_SCENE";
const wchar_t kWarmenUsed[] = L"PM_USE_WARMEN";
const wchar_t kRemUsed[] = L"PM_USE_REM";
const wchar_t kRomulusUsed[] = L"PM_USE_ROMULUS";
const wchar_t kScriptTaken[] = L"PM_TAKE_SCRIPT";
const wchar_t kMalletUsed[] = L"PM_USE_MALLET";
const wchar_t kKernelsTaken[] = L"PM_USE_KERNELS";
const wchar_t kHornUsed[] = L"PM_USE_HORN";
const wchar_t kBombCollected[] = L"PM_COLLECT_BOMB";
const wchar_t kBombTaken[] = L"PM_TAKE_BOMB";
const wchar_t kStoatUsed[] = L"PM_USE_STOAT";

// Game-wide entries other scenes write.
const wchar_t kPortraitsState[] = L"CH2-Bruno-House-PortraitsMG_GAME_STATE";
const wchar_t kSecretaryComplete[] = L"CH2-BrunoHouse-SecretaryHO_complete_no_object_name";
constexpr int kPuzzleSolved = 1, kPuzzleNotStarted = 2;

const wchar_t kRoomAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const char kBedroomWay[] = "CATHCER_TELEPORT_CH2_BEDROOM";
const char kWindowShadow[] = "WINDOWSHADOW_MOVIE";
const char kStoatMovie[] = "ANIMAL";
const char kNutVao[] = "BROKENNUT_VAO";
const char kHornVao[] = "HORN_VAO";
const char kWithoutPowder[] = "CH2-BrunoHouse-TableCU_without-powder_f";

constexpr int kMarker = -210;
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kStoatAchievement = 11;
constexpr float kHeldItemFade = 0.25f;
constexpr float kStepFade = 0.2f;

// Flags default to false until SetFlag writes them.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

// mDoorFade (0.25 s) also times the powder picture's fade at the horn marker.
CH2_BrunoHouse::CH2_BrunoHouse(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true), mDoorFade(0.25f) {}

void CH2_BrunoHouse::Init() {
    HoGameScene::Init();
    PlayAmbience(kRoomAmbience, true);
    UpdateSecretaryCU();
    UpdateBitchwolfCU(0);
    UpdateTableCU(0);
    UpdateBookshelfCU();
    // The lookup reports a missing way; the room then goes on without the door's hover.
    if (MotionCatcher *bedroom = GetCatcher(kBedroomWay))
        bedroom->SetListener(this);
    // The flag is written before the talk starts, so no later Init starts it again. The base
    // objects stay hidden until the talk closes.
    if (!Flag(kFirstOpen)) {
        SetBaseObjectsHidden(true);
        SetFlag(kFirstOpen);
        const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
        mMonolog = GameObjRef<CutSceneMonolog>(new CutSceneMonolog(
            this, kMonologMouseLayer, kFirstVisitMonolog, lines, this, false, true, true, false, true));
    }
    // A game int never written reads as kPuzzleNotStarted (2); only the solved value 1 turns the
    // portrait teleport off.
    if (GetGameInt(kPortraitsState, kPuzzleNotStarted) == kPuzzleSolved)
        DisableCatcher("CATHCER_TELEPORT_MG");
    // Runs after UpdateSecretaryCU, so once the secretary game is complete its teleport stays
    // disabled even though the figurine enabled it.
    if (GetGameInt(kSecretaryComplete, 0) != 0) {
        SetTaskDone(111);
        DisableCatcher("CATHCER_TELEPORT_HO");
    }
}

void CH2_BrunoHouse::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kBitchwolf)
        UpdateBitchwolfCU(0);
    else if (closeUp == kTable)
        UpdateTableCU(0);
    else if (closeUp == kSecretary)
        UpdateSecretaryCU();
}

// Closing the paper close-up counts as taking the drawing: it adds the trumpet drawing, marks task
// 104, and the rebuild removes the drawing and its hot-spot from the room.
void CH2_BrunoHouse::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kPaper)
        return;
    GetInventoryPanel()->AddItem(L"CH2-TRUMPET-DRAWING", 0, 0, 0, 0, false);
    SetFlag(kScriptTaken);
    SetTaskDone(104);
    UpdateBitchwolfCU(kStepFade);
}

// Hovering the bedroom way plays the door sound and fades the door picture out; leaving the
// hot-spot fades it back in.
void CH2_BrunoHouse::OnCatcherHover(const std::string &name, bool over) {
    if (name != kBedroomWay)
        return;
    if (over) {
        PlaySfx("misc/door_open");
        HideExitDoor(name);
    } else {
        ShowExitDoor(name);
    }
}

// `empty` is true only when the held id is exactly NOTHING; take and close hot-spots require it.
void CH2_BrunoHouse::OnCloseUpCatcherClick(const std::string &name, bool) {
    InventoryPanel *panel = GetInventoryPanel();
    const std::wstring held = panel->GetHeldItem();
    const bool empty = held == kNothing;
    if (name == "CATHCER_USE_WARMEN") {
        // Only the whole figurine fits the lock; a part short is another wrong item.
        if (held == kFigurine && panel->IsItemComplete(kFigurine))
            OnFigurine();
        else
            RemarkOrWrongItem(L"BB_CH2_BRUNOHOUSE_LEGIONARE");
    } else if (name == "CATHCER_REM_ROMULUS") {
        if (held == kRem || held == kRomulus)
            OnTwin(held);
        else
            RemarkOrWrongItem(L"BB_CH2_BRUNOHOUSE_ROMULUS_AND_REM");
        // Checked after every click here, but the hot-spot is disabled once both twins are placed,
        // so the sound plays on the click that places the second one.
        if (Flag(kRemUsed) && Flag(kRomulusUsed))
            PlaySfx("CH2-BrunoHouse/paper_release");
    } else if (name == "CATHCER_CLOUSE" || name == "CATHCER_TAKE" || name == "CATHCER_CLOUSE_CU") {
        // Close hot-spots work only with an empty hand and only while a close-up is current.
        if (empty && GetCurrentCloseUp())
            GetCurrentCloseUp()->Close();
    } else if (name == "CATHCER_USE_MALLET") {
        if (held == kMallet)
            OnMallet();
        else
            RemarkOrWrongItem(L"BB_CH2_BRUNOHOUSE_USE_MALLET");
    } else if (name == "CATHCER_TAKE_NUTSE") {
        // A click with a held item is ignored without a remark, as for the bomb hot-spots below.
        if (!empty)
            return;
        panel->AddItem(L"CH2-NUT-KERNELS", 0, 0, 0, 0, false);
        SetFlag(kKernelsTaken);
        SetTaskDone(106);
        UpdateTableCU(kStepFade);
    } else if (name == "CATHCER_USE_HORN_WITH_POWDER") {
        if (held == kHorn)
            OnHorn();
        else
            RemarkOrWrongItem(L"BB_CH2_BRUNOHOUSE_USE_HORN_WITH_POWDER");
    } else if (name == "CATHCER_COLLECT_BOMB") {
        if (!empty)
            return;
        PlaySfx("CH2-BrunoHouse/bomb_complete");
        SetTaskDone(108);
        SetFlag(kBombCollected);
        UpdateTableCU(kStepFade);
    } else if (name == "CATHCER_TAKE_BOMB") {
        if (!empty)
            return;
        SetTaskDone(109);
        panel->AddItem(L"CH2-BOMB", 0, 0, 0, 0, false);
        SetFlag(kBombTaken);
        UpdateTableCU(kStepFade);
    } else if (name == "CATHCER_USE_STOAT") {
        if (held == kStoat)
            OnStoat();
        else
            RemarkOrWrongItem(L"BB_CH2_BRUNOHOUSE_USE_CH1_STOAT");
    }
}

// Animation events are forwarded by name; only marker id kMarker, which PlayTableVao adds, is
// acted on.
void CH2_BrunoHouse::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (anim)
        OnTableVaoEnd(anim->GetName());
}

void CH2_BrunoHouse::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    if (anim && id == kMarker)
        OnTableVaoMarker(anim->GetName());
}

// Any movie other than the stoat's, the window shadow included, ends the current monologue.
void CH2_BrunoHouse::OnMovieEnd(MovieObj *movie) {
    if (movie && movie->GetName() == kStoatMovie)
        OnStoatBack();
    else
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

// The first-visit talk plays the window-shadow movie with its one-shot ambience.
void CH2_BrunoHouse::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id != kFirstVisitMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/WindowShadow.ogg", false);
    ShowCutSceneMovie(kWindowShadow, 0);
    // The play reports a missing movie; its end, which closes the talk, comes at once.
    if (!GetMovie(kWindowShadow))
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

// As the first talk closes, the looping ambience and base objects return and the movie fades over
// 0.2 s.
void CH2_BrunoHouse::OnCutSceneClosing(int id) {
    if (id != kFirstVisitMonolog)
        return;
    PlayAmbience(kRoomAmbience, true);
    SetBaseObjectsHidden(false);
    EndCutSceneMovie(kWindowShadow, 0.2f);
}

void CH2_BrunoHouse::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id == kFirstVisitMonolog)
        HoMsg::ShowRemark(L"BB_CH2_BRUNOHOUSE_USE_FISTR_OPEN_SCENE", 0);
}

void CH2_BrunoHouse::HideExitDoor(const std::string &catcher) {
    if (catcher == kBedroomWay)
        HideObject("CH2-BrunoHouse_bedroom-door_f", mDoorFade, 0);
}

void CH2_BrunoHouse::ShowExitDoor(const std::string &catcher) {
    if (catcher == kBedroomWay)
        ShowObject("CH2-BrunoHouse_bedroom-door_f", mDoorFade, 0);
}

// Once the figurine is placed, the secretary close-up is closed off and the hidden-object teleport
// and its picture appear; before that both are off.
void CH2_BrunoHouse::UpdateSecretaryCU() {
    if (Flag(kWarmenUsed)) {
        DisableCatcher("CATCHER_SECRETARY_CU");
        EnableCatcher("CATHCER_TELEPORT_HO");
        ShowObject("CH2-BrunoHouse_ho-secretary_f", 0, 0);
    } else {
        DisableCatcher("CATHCER_TELEPORT_HO");
        HideObject("CH2-BrunoHouse_ho-secretary_f", 0, 0);
    }
}

// The lambda shows a placed twin in the close-up and hides its gap in the room; an unplaced twin
// is only hidden in the close-up. With Rem alone, Rem shows, Romulus hides, and the script stays
// untakeable.
void CH2_BrunoHouse::UpdateBitchwolfCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBitchwolf);
    const auto twin = [this, open, fade](bool placed, const char *closeUpPicture, const char *scenePicture) {
        if (placed) {
            if (open)
                open->ShowObject(closeUpPicture, fade);
            HideObject(scenePicture, 0, 0);
        } else if (open) {
            open->HideObject(closeUpPicture, 0);
        }
    };
    const bool rem = Flag(kRemUsed), romulus = Flag(kRomulusUsed);
    twin(rem, "CH2-BrunoHouse-BitchwolfCU_rem_f", "CH2-BrunoHouse_scene-without-rem_f");
    twin(romulus, "CH2-BrunoHouse-BitchwolfCU_romulus_f", "CH2-BrunoHouse_scene-without-romul_f");
    if (open) {
        // Both twins placed: the mouth opens (its closed picture hides) and the script can be
        // taken.
        if (rem && romulus) {
            open->DisableCatcher("CATHCER_REM_ROMULUS");
            open->HideObject("CH2-BrunoHouse-BitchwolfCU_close-mouth_f", 0);
            open->EnableCatcher("CATHCER_TAKE_SCRIPT");
        } else {
            open->DisableCatcher("CATHCER_TAKE_SCRIPT");
        }
    }
    // Once the script is taken, the close-up shuts and the drawing and this close-up's room
    // hot-spot go away for good.
    if (!Flag(kScriptTaken))
        return;
    if (open)
        open->Close();
    HideObject("CH2-BrunoHouse_drawing_f", 0, 0);
    DisableCatcher("CATCHER_BITCHWOLF_CU");
}

// Stages run in play order (mallet, kernels, horn, bomb collected, bomb taken), and each later
// stage may override hot-spots an earlier one enabled. With the mallet used and kernels taken, the
// take-nuts hot-spot is enabled and then disabled.
void CH2_BrunoHouse::UpdateTableCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kTable);
    const bool kernels = Flag(kKernelsTaken), bombTaken = Flag(kBombTaken);
    if (Flag(kMalletUsed)) {
        HideObject("CH2-BrunoHouse_scene-whole-nut_f", 0, 0);
        if (open) {
            open->HideObject("CH2-BrunoHouse-TableCU_whole-nuts_f", 0);
            open->DisableCatcher("CATHCER_USE_MALLET");
            open->EnableCatcher("CATHCER_TAKE_NUTSE");
        }
    } else if (open) {
        open->DisableCatcher("CATHCER_TAKE_NUTSE");
    }
    if (kernels) {
        HideObject("CH2-BrunoHouse_nut-core_f", 0, 0);
        HideObject("CH2-BrunoHouse_nut_f", 0, 0);
        if (open) {
            open->HideObject("CH2-BrunoHouse-TableCU_nuts_f", 0);
            open->HideObject("CH2-BrunoHouse-TableCU_CH2-NUT-KERNELS_o", 0);
            open->DisableCatcher("CATHCER_TAKE_NUTSE");
        }
    }
    if (Flag(kHornUsed)) {
        if (open) {
            open->HideObject(kWithoutPowder, 0);
            open->HideObject(kHornVao, fade);
            open->EnableCatcher("CATHCER_COLLECT_BOMB");
            open->DisableCatcher("CATHCER_USE_HORN_WITH_POWDER");
        }
        HideObject("CH2-BrunoHouse_scene-powder_f", 0, 0);
    } else {
        // The room powder shows until the horn is used and is hidden again once the bomb is
        // collected.
        ShowObject("CH2-BrunoHouse_scene-powder_f", 0, 0);
        if (open)
            open->DisableCatcher("CATHCER_COLLECT_BOMB");
    }
    if (Flag(kBombCollected)) {
        if (open) {
            open->HideObject("CH2-BrunoHouse-TableCU_open-bomb_f", 0);
            open->HideObject("CH2-BrunoHouse-TableCU_patch-for-powder_f", 0);
            open->DisableCatcher("CATHCER_COLLECT_BOMB");
            open->EnableCatcher("CATHCER_TAKE_BOMB");
        }
        HideObject("CH2-BrunoHouse_scene-powder_f", 0, 0);
        HideObject("CH2-BrunoHouse_bomb-parts_f", 0, 0);
    } else if (open) {
        open->DisableCatcher("CATHCER_TAKE_BOMB");
    }
    if (bombTaken) {
        HideObject("CH2-BrunoHouse_bomb_f", 0, 0);
        if (open) {
            open->DisableCatcher("CATHCER_TAKE_BOMB");
            open->HideObject("CH2-BrunoHouse-TableCU_CH2-BOMB_o", 0);
            open->HideObject(kWithoutPowder, fade);
        }
    }
    // The table has nothing left once both the kernels and the bomb are taken.
    if (!bombTaken || !kernels)
        return;
    if (open)
        open->Close();
    DisableCatcher("CATCHER_TABLE_CU");
}

void CH2_BrunoHouse::UpdateBookshelfCU() {
    if (!Flag(kStoatUsed))
        return;
    DisableCatcher("CATCHER_BOOKSHELF_CU");
    HideObject("CH2-BrunoHouse_cap_f", 0, 0);
}

// Input is blocked for 1 s, matching the close-up's close timer; the three legionaries hide and
// the secretary door fades out. The rebuild then enables the hidden-object teleport.
void CH2_BrunoHouse::OnFigurine() {
    PlaySfx("CH2-BrunoHouse/insert_legions");
    SetMouseLayer(kBlockedLayer);
    SetMouseLayerDelayed(0, 1.0f);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kSecretary)) {
        for (const char *legionary :
             {"CH2-BrunoHouse-SecretaryCU_legionary-01_f", "CH2-BrunoHouse-SecretaryCU_legionary-02_f",
              "CH2-BrunoHouse-SecretaryCU_legionary-03_f"})
            open->HideObject(legionary, 0);
        if (BaseGameObj *door = open->FindObject("CH2-BrunoHouse-SecretaryCU_close-door_f"))
            door->FadeToDelayed(0.5f, 0, 0.2f, kInterpolateLinear);
        open->SetTimer(1.0f, CloseUpLoaderBase::kCloseTimer);
        CloseUpLoaderBase::PopCloseUp(open);
    }
    SetFlag(kWarmenUsed);
    SetTaskDone(101);
    UpdateSecretaryCU();
}

// The item id picks the flag and task: Rem gives 102, Romulus 103. Placing the second twin opens
// the mouth in the rebuild.
void CH2_BrunoHouse::OnTwin(const std::wstring &twin) {
    const bool rem = twin == kRem;
    PlaySfx("CH2-BrunoHouse/insert_romul");
    GetInventoryPanel()->RemoveHeldItem();
    SetFlag(rem ? kRemUsed : kRomulusUsed);
    UpdateBitchwolfCU(kStepFade);
    SetTaskDone(rem ? 102 : 103);
}

// The flag is set before the animation, so the rebuild at its end already sees the nuts broken;
// input stays blocked until then.
void CH2_BrunoHouse::OnMallet() {
    PlaySfx("CH2-BrunoHouse/break_nuts");
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    SetFlag(kMalletUsed);
    SetTaskDone(105);
    PlayTableVao(kNutVao);
}

// The horn is only hidden, not removed; OnTableVaoEnd shows it again and returns it to the cursor.
void CH2_BrunoHouse::OnHorn() {
    PlaySfx("CH2-BrunoHouse/pour_powder");
    SetTaskDone(107);
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetFlag(kHornUsed);
    SetMouseLayer(kBlockedLayer);
    PlayTableVao(kHornVao);
}

// `playing` is taken before the movie starts; without the close-up or its movie, OnStoatBack runs
// at once. Achievement progress is reported either way.
void CH2_BrunoHouse::OnStoat() {
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    PlayAmbience(L"Res/Sounds/Music/ambients_video/animal.ogg", false);
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBookshelf);
    const bool playing = open && open->GetMovie(kStoatMovie);
    if (open)
        open->PlayMovie(kStoatMovie, 0);  // reports a missing movie
    GetAchievementsView().OnProgress(kStoatAchievement, AchievementsViewSistem::kShowAnywhere);
    // Without the movie the stoat is back at once.
    if (!playing)
        OnStoatBack();
}

// The marker lets OnTableVaoMarker act partway through the animation.
void CH2_BrunoHouse::PlayTableVao(const char *name) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kTable);
    if (VertexAnimObj *vao = open ? open->GetVertexAnim(name) : nullptr) {
        vao->AddMarker(kMarker);
        open->PlayVao(name, 0);
        return;
    }
    if (open)
        open->PlayVao(name, 0);  // reports the missing animation
    // Nothing else would give the input back.
    OnTableVaoMarker(name);
    OnTableVaoEnd(name);
}

// Nut marker: the whole nuts vanish. Horn marker: the powder particles start and the powder
// picture fades over mDoorFade.
void CH2_BrunoHouse::OnTableVaoMarker(const std::string &name) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kTable);
    if (name == kNutVao) {
        if (open)
            open->HideObject("CH2-BrunoHouse-TableCU_whole-nuts_f", 0);
    } else if (name == kHornVao) {
        if (EmitterParticleEffect_ext *powder = GetParticles("POWDER_PTC"))
            powder->Start();
        if (open)
            open->HideObject(kWithoutPowder, mDoorFade);
    }
}

// At the end input comes back and the table rebuilds; for the horn the particles stop and the horn
// returns to the cursor.
void CH2_BrunoHouse::OnTableVaoEnd(const std::string &name) {
    if (name == kNutVao) {
        SetMouseLayer(0);
        UpdateTableCU(0);
    } else if (name == kHornVao) {
        if (EmitterParticleEffect_ext *powder = GetParticles("POWDER_PTC"))
            powder->Stop(true);
        SetMouseLayer(0);
        UpdateTableCU(0);
        InventoryPanel *panel = GetInventoryPanel();
        panel->ShowHeldItem(kHeldItemFade);
        panel->ReturnHeldItem();
    }
}

// Returns the held item, gives the toque, then marks task 110; the rebuild hides the cap and
// disables the bookshelf hot-spot before the close-up shuts.
void CH2_BrunoHouse::OnStoatBack() {
    PlayAmbience(kRoomAmbience, true);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->ReturnHeldItem();
    panel->AddItem(L"CH1-TOQUE", 0, 0, 0, 0, false);
    SetMouseLayer(0);
    SetFlag(kStoatUsed);
    SetTaskDone(110);
    UpdateBookshelfCU();
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kBookshelf))
        open->Close();
}

}  // namespace Vesk
