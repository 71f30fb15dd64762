/*
 * Runs the gardens scene with four close-ups: the saw cuts the bush and frees the bird symbol, the
 * grape symbol frees the medical symbol, the dove symbol opens the cart's box with the crowbar and
 * the handle, and the stoat sent up the pine comes back with the wreath. Each Update function
 * starts from a base state, hides and disables what the flags may reveal, and then applies the
 * flags. Init, OnCloseUpOpened and every step call them. Animated steps block input and finish in
 * OnBushCut or OnStoatBack, guarded by mSawing and mStoatClimbing; the two symbol placements
 * finish through timers.
 */
#include "game/content/chapter3/CH3_Borghese_gardens.h"

#include "game/achievements/AchievementsViewSistem.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-up names, compared in OnCloseUpOpened and passed to OpenCloseUpNamed, which yields the
// close-up only while it is the open one.
const char kBushCU[] = "CH3-Borghese-gardens-acute-bushCU";
const char kPineCU[] = "CH3-Borghese-gardens-Italian-pineCU";
const char kNightingaleCU[] = "CH3-Borghese-gardens-nightingaleCU";
const char kCartCU[] = "CH3-Borghese-gardens-WoodenCartCU";

const wchar_t kSaw[] = L"CH3-MEDICAL-SAW";
const wchar_t kGrapeSymbol[] = L"CH3-GRAPE-SYMBOL";
const wchar_t kDoveSymbol[] = L"CH3-DOVE-SYMBOL";
const wchar_t kStoat[] = L"CH1-STOAT";

// Scene flags read through Flag(), false until written; kHoComplete is a game-wide counter read by
// UpdateHoSpot.
const wchar_t kSawUsed[] = L"Pm_SawUsed";
const wchar_t kBirdSymbolTaked[] = L"Pm_BirdSymbolTaked";
const wchar_t kGrapeSymbolUsed[] = L"Pm_GrapeSymbolUsed";
const wchar_t kMedicalSymbolTaked[] = L"Pm_MedicalSymbolTaked";
const wchar_t kPigeonUsed[] = L"Pm_PigeonUsed";
const wchar_t kCrowbarTaked[] = L"Pm_CrowbarTaked";
const wchar_t kHandleTaked[] = L"Pm_HandleTaked";
const wchar_t kStoatUsed[] = L"Pm_StoatUsed";
const wchar_t kHoComplete[] = L"CH3-Borghese-gardensHO_complete_no_object_name";

// The bush.
const char kBushFull[] = "CH3-Borghese-gardens_bush-full_f";
const char kBushCutted[] = "CH3-Borghese-gardens_bush-cutted_f";
const char kBushEmpty[] = "CH3-Borghese-gardens_bush-empty_f";
const char kCuPlateBush[] = "CH3-Borghese-gardens-acute-bushCU_plate-bush_f";
const char kCuEagle[] = "CH3-Borghese-gardens-acute-bushCU_eagle2_o";
const char kBushIdleVao[] = "GardenBushIdle_VAO";
const char kBushCutVao[] = "GardenBushCut_VAO";
const char kBushSawVao[] = "GardenBushSaw_VAO";
const char kUseSaw[] = "CATHCER_USE_SAW";
const char kTakeBirdSymbol[] = "CATHCER_TAKE_BIRD_SYMBOL";

// The pine.
const char kWreath[] = "CH3-Borghese-gardens_CH3-CEASAR-WREATH_f";
const char kPineVao[] = "GardensPineIdle_VAO";
const char kStoatMovie[] = "STOAT_MOV";
const char kCuWreath[] = "CH3-Borghese-gardens-Italian-pineCU_CH3-CEASAR-WREATH_o";
const char kStoatVao[] = "stoat_VAO";
const char kUseStoat[] = "CATHCER_USE_STOAT";
// Marker id added to the pine's sway animation by UpdatePine; OnVaoMarkerOn reacts to the pine's
// markers.
constexpr int kWreathMarker = -210;

// The nightingale.
const char kGrape[] = "CH3-Borghese-gardens_CH3-GRAPE-SYMBOL_f";
const char kMedical1[] = "CH3-Borghese-gardens_CH3-MEDICAL-SYMBOL1_f";
const char kMedical2[] = "CH3-Borghese-gardens_CH3-MEDICAL-SYMBOL2_f";
const char kCuGrape[] = "CH3-Borghese-gardens-nightingaleCU_CH3-GRAPE-SYMBOL_f";
const char kCuMedical[] = "CH3-Borghese-gardens-nightingaleCU_CH3-MEDICAL-SYMBOL_a";
const char kCuMedicalEnd[] = "CH3-Borghese-gardens-nightingaleCU_CH3-MEDICAL-SYMBOL-end_o";
const char kUseGrapeSymbol[] = "CATHCER_USE_GRAPE_SYMBOL";
const char kTakeMedicalSymbol[] = "CATHCER_TAKE_MEDICAL_SYMBOL";

// The cart; each "_o" picture of the close-up takes its "_s" shadow along.
const char kOpenBox[] = "CH3-Borghese-gardens_open-box_f";
const char kDove[] = "CH3-Borghese-gardens_CH3-DOVE-SYMBOL_f";
const char kCrowbar[] = "CH3-Borghese-gardens_CH3-CROWBAR_f";
const char kHandle[] = "CH3-Borghese-gardens_CH3-FLAGPOLE-HANDLE_f";
const char kCuOpen[] = "CH3-Borghese-gardens-WoodenCartCU_open_f";
const char kCuDove[] = "CH3-Borghese-gardens-WoodenCartCU_CH3-DOVE-SYMBOL_f";
const char kCuCrowbar[] = "CH3-Borghese-gardens-WoodenCartCU_CH3-CROWBAR_o";
const char kCuHandle[] = "CH3-Borghese-gardens-WoodenCartCU_CH3-FLAGPOLE-HANDLE_o";
const char kUsePigeonSymbol[] = "CATHCER_USE_PIGEON_SYMBOL";
const char kTakeCrowbar[] = "CATHCER_TAKE_CROWBAR";
const char kTakeHandle[] = "CATHCER_TAKE_HANDLE";

// kStoatAmbience replaces the town ambience while the stoat movie plays, and OnStoatBack restores
// the town one.
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const wchar_t kStoatAmbience[] = L"Res/Sounds/Music/ambients_video/STOAT(1).ogg";
const char kFountainLoop[] = "CH3-Borghese-gardens/fountain_pond_loop";
constexpr float kLoopFadeIn = 5.0f;

// Timers that finish the grape and dove placements kSymbolRefresh seconds later.
enum Timer { kGrapeTimer = 0, kDoveTimer = 1 };
constexpr int kBlockedLayer = 1;
constexpr int kStoatAchievement = 11;
constexpr float kSymbolFade = 0.5f;   // seconds
constexpr float kSymbolRefresh = 1.0f;
// Input comes back this long after a timer rebuilds a close-up.
constexpr float kInputBack = 0.5f;
constexpr float kHeldItemFade = 0.25f;

}  // namespace

CH3_Borghese_gardens::CH3_Borghese_gardens(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH3_Borghese_gardens::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    // Each close-up's traces in the scene are rebuilt at once from the flags, and the HO zone
    // follows the HO counter.
    UpdateBush();
    UpdatePine(0);
    UpdateNightingale(0);
    UpdateCart(0);
    UpdateHoSpot();
    LoopSfx(kFountainLoop, kLoopFadeIn);
}

void CH3_Borghese_gardens::OnTimer(int id) {
    switch (id) {
    // The grape was placed 1 s earlier; input comes back after 0.5 s and the nightingale is
    // rebuilt with fades.
    case kGrapeTimer:
        SetMouseLayerDelayed(0, kInputBack);
        UpdateNightingale(kSymbolFade);
        break;
    case kDoveTimer:
        SetMouseLayerDelayed(0, kInputBack);
        UpdateCart(kSymbolFade);
        break;
    default:
        break;
    }
}

void CH3_Borghese_gardens::OnCloseUpOpened(std::string closeUp) {
    // Each close-up opens already matching the flags.
    if (closeUp == kBushCU)
        UpdateBush();
    else if (closeUp == kCartCU)
        UpdateCart(0);
    else if (closeUp == kNightingaleCU)
        UpdateNightingale(0);
    else if (closeUp == kPineCU)
        UpdatePine(0);
}

void CH3_Borghese_gardens::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    // With the saw held the cut starts; otherwise an empty hand also hears a branch click before
    // the remark or wrong-item answer.
    if (name == kUseSaw) {
        if (held == kSaw) {
            UseSaw();
            return;
        }
        if (IsHandEmpty())
            PlaySfx("CH3-Borghese-gardens/click_branch");
        RemarkOrWrongItem(L"BB_CH3_BORGHESE_GARDENS_USE_SAW");
    } else if (name == kUseGrapeSymbol) {
        if (held == kGrapeSymbol)
            UseGrapeSymbol();
        else
            RemarkOrWrongItem(L"BB_CH3_BORGHESE_GARDENS_USE_GRAPE_SYMBOL");
    } else if (name == kUsePigeonSymbol) {
        if (held == kDoveSymbol)
            UsePigeonSymbol();
        else
            RemarkOrWrongItem(L"BB_CH3_BORGHESE_GARDENS_USE_PIGEON_SYMBOL");
    } else if (name == kUseStoat) {
        if (held == kStoat)
            UseStoat();
        else
            RemarkOrWrongItem(L"BB_CH3_BORGHESE_GARDENS_USE_STOAT");
    } else if (name == kTakeBirdSymbol || name == kTakeMedicalSymbol || name == kTakeCrowbar ||
               name == kTakeHandle) {
        if (!IsHandEmpty())
            ShowItemOnItemBubble();
        else if (name == kTakeBirdSymbol)
            TakeBirdSymbol();
        else if (name == kTakeMedicalSymbol)
            TakeMedicalSymbol();
        else if (name == kTakeCrowbar)
            TakeCrowbar();
        else
            TakeHandle();
    }
}

void CH3_Borghese_gardens::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // The cut's end counts only while mSawing is set, so OnBushCut runs once per sawing started in
    // UseSaw.
    if (anim && anim->GetName() == kBushCutVao && mSawing)
        OnBushCut();
}

void CH3_Borghese_gardens::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int, int) {
    if (!anim || !marker || anim->GetName() != kPineVao)
        return;
    // The wreath stays where it hangs and sways with the pine from then on.
    BaseGameObj *wreath = FindObject(kWreath);
    // A wreath that already has a parent was attached by an earlier marker; only the first marker
    // attaches it.
    if (!wreath || wreath->GetParent())
        return;
    float x = 0, y = 0;
    // The wreath's screen position is converted into the marker's local space, so attaching it
    // keeps it where it was.
    marker->ScreenToLocal(wreath->GetX(), wreath->GetY(), x, y);
    wreath->AttachTo(marker, false, true, false, true, x, y);
}

void CH3_Borghese_gardens::OnMovieEnd(MovieObj *movie) {
    // mStoatClimbing is set only by UseStoat, so only a movie started there finishes the step.
    if (movie && movie->GetName() == kStoatMovie && mStoatClimbing)
        OnStoatBack();
}

void CH3_Borghese_gardens::UpdateBush() {
    // Fetched once; the scene updates below run whether or not the close-up is open.
    CloseUpLoaderBase *bush = OpenCloseUpNamed(kBushCU);
    if (bush) {
        bush->DisableCatcher(kTakeBirdSymbol);
        if (BaseGameObj *plate = bush->FindObject(kCuPlateBush))
            plate->SetMouseEnabled(false);
    }
    // The bush goes full, then cut, then empty; both later pictures are hidden first and the flags
    // pick one.
    HideObject(kBushCutted, 0, 0);
    HideObject(kBushEmpty, 0, 0);
    if (Flag(kSawUsed)) {
        if (bush) {
            bush->DisableCatcher(kUseSaw);
            bush->EnableCatcher(kTakeBirdSymbol);
            bush->HideObject(kBushIdleVao, 0);
            // Shows the cut animation's last frame, so a cut bush stays cut on later visits.
            bush->ShowVaoLastFrame(kBushCutVao, 0);
        }
        HideObject(kBushFull, 0, 0);
        ShowObject(kBushCutted, 0, 0);
    }
    // With the bird symbol taken the bush is finished: close-up closed and its scene zone
    // disabled.
    if (Flag(kBirdSymbolTaked)) {
        if (bush) {
            bush->DisableCatcher(kTakeBirdSymbol);
            bush->HideObject(kCuEagle, 0);
            bush->Close();
        }
        DisableCatcher("CATCHER_BUSH_CU");
        HideObject(kBushCutted, 0, 0);
        ShowObject(kBushEmpty, 0, 0);
    }
}

void CH3_Borghese_gardens::UpdatePine(float fade) {
    CloseUpLoaderBase *pine = OpenCloseUpNamed(kPineCU);
    if (pine) {
        if (MovieObj *movie = pine->GetMovie(kStoatMovie))
            movie->SetMouseEnabled(false);
    }
    // One marker a visit: each marker of the id comes on by itself.
    if (VertexAnimObj *sway = GetVertexAnim(kPineVao)) {
        bool marked = false;
        for (const VertexAnimObj::Marker *marker : sway->GetMarkers())
            marked = marked || marker->GetId() == kWreathMarker;
        if (!marked)
            sway->AddMarker(kWreathMarker);
    }
    // After the stoat's return the wreath is gone from the close-up and the scene, and the pine
    // zone is disabled.
    if (Flag(kStoatUsed)) {
        if (pine) {
            pine->HideObject(kCuWreath, fade);
            pine->HideObject(kStoatVao, fade);
            pine->Close();
        }
        DisableCatcher("CATCHER_PINE_CU");
        HideObject(kWreath, 0, 0);
    }
}

void CH3_Borghese_gardens::UpdateNightingale(float fade) {
    CloseUpLoaderBase *bird = OpenCloseUpNamed(kNightingaleCU);
    if (bird) {
        // Base state: the grape and the medical symbol's end picture hidden and the take zone
        // closed.
        bird->HideObject(kCuGrape, fade);
        bird->HideObject(kCuMedicalEnd, fade);
        bird->DisableCatcher(kTakeMedicalSymbol);
    }
    HideObject(kMedical1, 0, 0);
    HideObject(kGrape, 0, 0);
    // Grape placed: the grape and the medical symbol's end picture appear, its animated picture
    // goes, and in the scene the second medical picture gives way to the first.
    if (Flag(kGrapeSymbolUsed)) {
        if (bird) {
            bird->ShowObject(kCuGrape, fade);
            bird->ShowObject(kCuMedicalEnd, fade);
            bird->HideObject(kCuMedical, fade);
            bird->DisableCatcher(kUseGrapeSymbol);
            bird->EnableCatcher(kTakeMedicalSymbol);
        }
        ShowObject(kMedical1, 0, 0);
        ShowObject(kGrape, 0, 0);
        HideObject(kMedical2, 0, 0);
    }
    // Medical symbol taken: the end picture and the scene picture go and the close-up closes for
    // good.
    if (Flag(kMedicalSymbolTaked)) {
        if (bird) {
            bird->DisableCatcher(kTakeMedicalSymbol);
            bird->HideObject(kCuMedicalEnd, fade);
            bird->Close();
        }
        DisableCatcher("CATCHER_NIGHTINGALE_CU");
        HideObject(kMedical1, 0, 0);
    }
}

void CH3_Borghese_gardens::UpdateCart(float fade) {
    CloseUpLoaderBase *cart = OpenCloseUpNamed(kCartCU);
    if (cart) {
        // Base state: the box's contents hidden and both take zones closed.
        for (const char *name : {kCuCrowbar, kCuOpen, kCuDove, kCuHandle})
            cart->HideObject(name, fade);
        cart->DisableCatcher(kTakeCrowbar);
        cart->DisableCatcher(kTakeHandle);
    }
    for (const char *name : {kOpenBox, kDove, kCrowbar, kHandle})
        HideObject(name, 0, 0);
    // Dove placed: every content picture shows; the taken ones are then hidden again by the two
    // checks below.
    if (Flag(kPigeonUsed)) {
        if (cart) {
            for (const char *name : {kCuCrowbar, kCuOpen, kCuDove, kCuHandle})
                cart->ShowObject(name, fade);
            cart->DisableCatcher(kUsePigeonSymbol);
            cart->EnableCatcher(kTakeCrowbar);
            cart->EnableCatcher(kTakeHandle);
        }
        for (const char *name : {kHandle, kOpenBox, kDove, kCrowbar})
            ShowObject(name, 0, 0);
    }
    if (Flag(kCrowbarTaked)) {
        if (cart) {
            cart->DisableCatcher(kTakeCrowbar);
            cart->HideObject(kCuCrowbar, fade);
        }
        HideObject(kCrowbar, 0, 0);
    }
    if (Flag(kHandleTaked)) {
        if (cart) {
            cart->DisableCatcher(kTakeHandle);
            cart->HideObject(kCuHandle, fade);
        }
        HideObject(kHandle, 0, 0);
    }
    // Only with both items taken does the cart close and its zone go.
    if (Flag(kHandleTaked) && Flag(kCrowbarTaked)) {
        if (cart)
            cart->Close();
        DisableCatcher("CATCHER_CART_CU");
    }
}

void CH3_Borghese_gardens::UpdateHoSpot() {
    // A counter of at least 1 means the HO is done; zero or less leaves the HO zone open.
    if (GetGameInt(kHoComplete, 0) < 1)
        return;
    DisableCatcher("CATCHER_HO");
    SetTaskDone(317);
}

void CH3_Borghese_gardens::UseSaw() {
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    PlaySfx("CH3-Borghese-gardens/saw_branch");
    // Set before the animations start, so OnVaoAnimationEnd accepts the cut's end.
    mSawing = true;
    if (CloseUpLoaderBase *bush = OpenCloseUpNamed(kBushCU))
        bush->HideObject(kBushIdleVao, 0);
    // Only the cut's result matters; if it does not play, the step finishes at once.
    const bool cutting = PlayCloseUpVao(kBushCU, kBushCutVao);
    PlayCloseUpVao(kBushCU, kBushSawVao);  // only the cut's end moves the story on
    if (!cutting)
        OnBushCut();
}

void CH3_Borghese_gardens::OnBushCut() {
    mSawing = false;
    SetFlag(kSawUsed);
    SetTaskDone(309);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    UpdateBush();
    // Input comes back at once, unlike the timer steps.
    SetMouseLayer(0);
}

void CH3_Borghese_gardens::TakeBirdSymbol() {
    SetFlag(kBirdSymbolTaked);
    SetTaskDone(310);
    // The bird symbol arrives as item "CH3-EAGLE2"; UpdateBush then empties the bush.
    GiveItem(L"CH3-EAGLE2");
    UpdateBush();
}

void CH3_Borghese_gardens::UseGrapeSymbol() {
    SetMouseLayer(kBlockedLayer);
    PlaySfx("CH3-Borghese-gardens/insert_grape_jewel");
    SetFlag(kGrapeSymbolUsed);
    SetTaskDone(311);
    // The grape leaves the inventory at once; kGrapeTimer finishes the nightingale 1 s later.
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *bird = OpenCloseUpNamed(kNightingaleCU))
        bird->ShowObject(kCuGrape, kSymbolFade);
    SetTimer(kGrapeTimer, kSymbolRefresh);
}

void CH3_Borghese_gardens::TakeMedicalSymbol() {
    SetFlag(kMedicalSymbolTaked);
    SetTaskDone(312);
    GiveItem(L"CH3-MEDICAL-SYMBOL");
    UpdateNightingale(kSymbolFade);
}

void CH3_Borghese_gardens::UsePigeonSymbol() {
    PlaySfx("CH3-Borghese-gardens/insert_dove");
    SetMouseLayer(kBlockedLayer);
    SetFlag(kPigeonUsed);
    SetTaskDone(313);
    // As with the grape: the dove is removed now, and kDoveTimer rebuilds the cart and gives input
    // back.
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *cart = OpenCloseUpNamed(kCartCU))
        cart->ShowObject(kCuDove, kSymbolFade);
    SetTimer(kDoveTimer, kSymbolRefresh);
}

void CH3_Borghese_gardens::TakeCrowbar() {
    SetFlag(kCrowbarTaked);
    SetTaskDone(314);
    GiveItem(L"CH3-CROWBAR");
    // Hides the crowbar and closes the cart once the handle is taken too.
    UpdateCart(kSymbolFade);
}

void CH3_Borghese_gardens::TakeHandle() {
    SetFlag(kHandleTaked);
    SetTaskDone(315);
    GiveItem(L"CH3-FLAGPOLE-HANDLE");
    UpdateCart(kSymbolFade);
}

void CH3_Borghese_gardens::UseStoat() {
    SetMouseLayer(kBlockedLayer);
    // The stoat is hidden, not removed; OnStoatBack hands it back.
    GetInventoryPanel()->HideHeldItem(0);
    PlayAmbience(kStoatAmbience, true);
    mStoatClimbing = true;
    CloseUpLoaderBase *pine = OpenCloseUpNamed(kPineCU);
    MovieObj *movie = pine ? pine->GetMovie(kStoatMovie) : nullptr;
    if (movie) {
        // The movie is sized and placed to the close-up frame before it plays.
        const FPoint center = pine->GetFrameCenter(), size = pine->GetFrameSize();
        movie->SetPos(center.mX, center.mY);
        movie->SetSize(size.mX, size.mY);
        pine->PlayMovie(kStoatMovie, 0);
    }
    // The achievement progress is reported whether or not the movie plays.
    GetAchievementsView().OnProgress(kStoatAchievement, AchievementsViewSistem::kShowAnywhere);
    // Without the movie the step is logged and finished at once, so input does not stay blocked.
    if (!movie) {
        KitLog::write("%s: the movie \"%s\" of \"%s\" cannot play; its step ends at once", GetSceneName().c_str(),
                      kStoatMovie, kPineCU);
        OnStoatBack();
    }
}

void CH3_Borghese_gardens::OnStoatBack() {
    mStoatClimbing = false;
    PlayAmbience(kTownAmbience, true);
    SetFlag(kStoatUsed);
    SetTaskDone(316);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(0);
    // The stoat returns to the inventory instead of being removed, and the wreath is given as
    // well.
    panel->ReturnHeldItem();
    GiveItem(L"CH3-CEASAR-WREATH");
    UpdatePine(kSymbolFade);
    SetMouseLayer(0);
}

// false when the flag was never written.
bool CH3_Borghese_gardens::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH3_Borghese_gardens::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
