/*
 * Runs the square's scene: Init starts the sounds and clouds, places Lucretia or her open door,
 * and rebuilds every area from the scene flags. Clicks on the square's catchers and its close-ups'
 * catchers are matched by catcher name and held item, and each step they reach sets a flag, marks
 * a task done, changes the inventory and calls the area's Update*CU to bring the square and the
 * open close-up in line. Statue catchers, vaos and markers go to the statue handlers first.
 * Animated steps move the mouse to the blocked layer, and a timer, a vao end or a direct fallback
 * call ends them and sets layer 0 again.
 */
#include "game/content/chapter2/CH2_ColonnaSquare.h"

#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/cHeavenClouds.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups and the catchers that open them.
const char kDoorCU[] = "CH2-ColonnaSquare-LucretiaDoorCU";
const char kGroceryCU[] = "CH2-ColonnaSquare-GroceryCU";
const char kBalconyCU[] = "CH2-ColonnaSquare-BalconyCU";
const char kObeliskCU[] = "CH2-ColonnaSquare-GreekObeliskCU";
const char kDoorOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_LUCRETIADOORCU";
const char kGroceryOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_GROCERYCU";
const char kBalconyOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_BALCONYCU";
const char kObeliskOpener[] = "CATCHER_CU_CH2_COLONNASQUARE_GREEKOBELISKCU";
const char kStatueCU[] = "CH2-ColonnaSquare-StatueCU";
// The way into Lucretia's house. It is the one catcher whose hover is handled, it stays disabled
// until the pendant is used, and only OnLockOpened enables it.
const char kLucretiaHouseWay[] = "CATHCER_TELEPORT_LUCRETIA_HOUSE";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kStilts[] = L"CH1-STILTS";
const wchar_t kPendant[] = L"CH2-LUKRETIA-PENDANT";
const wchar_t kHalfPendant[] = L"CH2-HALF-VALENTINO-PENDANT";
const wchar_t kSymbol[] = L"CH2-BARGAINER-SYMBOL";
const wchar_t kAlphaOmega[] = L"CH2-ALPHA-OMEGA";

// Scene flags.
const wchar_t kLucretiaGone[] = L"Pm_Scene_FirstVideoPlayed";
const wchar_t kStiltsUsed[] = L"Pm_Scene_IsStiltsUsed";
const wchar_t kPendantUsed[] = L"Pm_LucretiaDoor_IsPendantUsed";
const wchar_t kPretzelTaken[] = L"Pm_Grocery_IsPpretzelTaken";
const wchar_t kSymbolUsed[] = L"Pm_Grocery_IsKeyUsed";
const wchar_t kAxeTaken[] = L"Pm_Grocery_IsAxeTaken";
const wchar_t kMosaicTaken[] = L"Pm_Balcony_IsMosaicTaken";
const wchar_t kHalfPendantUsed[] = L"Pm_Balcony_IsValentinoPendantUsed";
const wchar_t kPendantTaken[] = L"Pm_Balcony_IsPendantTaken";
const wchar_t kAlphaOmegaUsed[] = L"Pm_GreekObelisk_IsOmegaUsed";
const wchar_t kKeyPartTaken[] = L"Pm_GreekObelisk_IsCaseKeyTaken";

// Scene objects.
const char kLucretiaVao[] = "LUCRETIA_VAO";
const char kLucretia[] = "CATHCER_LUCRECIA";
const char kDoorWithoutPendant[] = "CH2-ColonnaSquare_without-coulomb-lucretia_f";
const char kLeftWing[] = "CH2-ColonnaSquare_close-left-door_f";
const char kRightWing[] = "CH2-ColonnaSquare_close-right-door_f";
const char kLockVao[] = "LOCK_VAO";
const char kCoverUpVao[] = "COVER_UP_VAO";
const char kObeliskCover[] = "CH2-ColonnaSquare-GreekObeliskCU_close-cover_f";


const wchar_t kAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const char kFountainLoop[] = "CH2-ColonnaSquare/fountain_distant_loop_2";
constexpr float kFountainFadeIn = 1.1f;

// Each timer ends one blocked step: the lock one releases input and closes the door close-up, the
// symbol one releases input and rebuilds the grocery, and the cover one starts the obelisk cover's
// animation.
enum Timer { kLockTimer = 0, kSymbolTimer = 1, kCoverTimer = 2 };

// Mouse layer used while an animated step runs; every step here sets layer 0 again when it ends.
constexpr int kBlockedLayer = 1;
// Fade in seconds used when a step changes an area live; Init and OnCloseUpOpened pass 0 so a
// rebuild shows the state at once.
constexpr float kStepFade = 0.25f;

// Two cloud images with their sizes, six clouds, a spawn interval, a layer, a height range and a
// speed range. The object gets the scene and is not kept here.
void StartClouds(VeskScene *scene) {
    auto *clouds = new cHeavenClouds(scene);
    clouds->AddCloudType("IMAGE_OUTDOOR_CLOUDS_1", 260, 56, false);
    clouds->AddCloudType("IMAGE_OUTDOOR_CLOUDS_2", 494, 130, false);
    clouds->SetCloudCount(6);
    clouds->SetSpawnInterval(20, 30);
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(30, 90);
    clouds->SetSpeedRange(0.04f, 0.06f);
    clouds->Start();
}

}  // namespace

CH2_ColonnaSquare::CH2_ColonnaSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH2_ColonnaSquare::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    LoopSfx(kFountainLoop, kFountainFadeIn);
    StartClouds(this);
    // The lookup reports a missing way; the square then goes on without the door's hover.
    if (MotionCatcher *way = GetCatcher(kLucretiaHouseWay))
        way->SetListener(this);
    // When Lucretia is gone, her vao and catcher go. Otherwise the door images stay hidden and the
    // door close-up cannot be opened. LucretiaLeaves makes the same switch live.
    if (Flag(kLucretiaGone)) {
        HideObject(kLucretiaVao, 0, 0);
        DisableCatcher(kLucretia);
    } else {
        HideObject(kDoorWithoutPendant, 0, 0);
        HideObject(kLeftWing, 0, 0);
        DisableCatcher(kDoorOpener);
    }
    // Each update acts on a close-up only when it is the open one; OnCloseUpOpened repeats the
    // update when one opens.
    UpdateStatueCU(0);
    UpdateLucretiaDoorCU(0);
    UpdateGroceryCU(0);
    UpdateBalconyCU(0);
    UpdateGreekObeliskCU(0);
}

void CH2_ColonnaSquare::OnTimer(int id) {
    switch (id) {
    // One second after the lock opens (see OnLockOpened), input returns and the door close-up
    // closes, which leaves the house way in the square to click.
    case kLockTimer:
        SetMouseLayer(0);
        if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU))
            door->Close();
        break;
    // Half a second after the symbol goes in, input returns; because the symbol flag is now set,
    // the rebuild drops the symbol catcher and hides the shut grocery.
    case kSymbolTimer:
        SetMouseLayer(0);
        UpdateGroceryCU(kStepFade);
        break;
    // The break inside the if is reached only when the cover vao really plays, and its end then
    // calls OnCoverUp through OnVaoAnimationEnd. Without the close-up or the animation, OnCoverUp
    // runs at once so input does not stay on the blocked layer.
    case kCoverTimer:
        if (CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU)) {
            obelisk->HideObject(kObeliskCover, 0.15f);
            if (PlayCloseUpVao(kObeliskCU, kCoverUpVao))
                break;
        }
        OnCoverUp();
        break;
    default:
        break;
    }
}

// Opening a close-up rebuilds that one area with no fade so its objects match the steps already
// taken.
void CH2_ColonnaSquare::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kStatueCU)
        UpdateStatueCU(0);
    else if (closeUp == kDoorCU)
        UpdateLucretiaDoorCU(0);
    else if (closeUp == kGroceryCU)
        UpdateGroceryCU(0);
    else if (closeUp == kBalconyCU)
        UpdateBalconyCU(0);
    else if (closeUp == kObeliskCU)
        UpdateGreekObeliskCU(0);
}

// Only the house way has hover; the door wings hide while the mouse is on it and show again when
// it leaves.
void CH2_ColonnaSquare::OnCatcherHover(const std::string &name, bool over) {
    if (name != kLucretiaHouseWay)
        return;
    // The door stands open while the mouse is on the way in.
    for (const char *wing : {kLeftWing, kRightWing}) {
        if (over)
            HideObject(wing, kStepFade, 0);
        else
            ShowObject(wing, kStepFade, 0);
    }
}

// Lucretia reacts only to an empty hand, and any held item on her does nothing. The balcony
// catcher takes only the stilts, and RemarkOrWrongItem answers anything else.
void CH2_ColonnaSquare::OnCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kLucretia) {
        if (held == kNothing)
            LucretiaLeaves();
    } else if (name == "CATHCER_BALCONY") {
        if (held == kStilts)
            UseStilts();
        else
            RemarkOrWrongItem(L"BB_CH2_COLONNASQUARE_STILTS_MUST_BE_USED_HERE");
    }
}

void CH2_ColonnaSquare::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    // OnStatueCatcherClick claims its five catchers and returns false for every other name, so the
    // square's own catchers are checked after it.
    if (OnStatueCatcherClick(name, held))
        return;
    if (name == "CATHCER_LUKRETIA_PENDANT") {
        if (held == kPendant)
            UsePendant();
        else
            RemarkOrWrongItem(L"BB_CH2_COLONNASQUARE_PENDANT_MUST_BE_USED_HERE");
    } else if (name == "CATHCER_BARGAINER_SYMBOL") {
        if (held == kSymbol)
            UseSymbol();
        else
            RemarkOrWrongItem(L"BB_CH2_COLONNASQUARE_BARGAINER_SYMBOL_MUST_BE_USED_HERE");
    } else if (name == "CATHCER_USE_HALF_PENDANT") {
        if (held == kHalfPendant)
            UseHalfPendant();
        else
            RemarkOrWrongItem(L"BB_CH2_COLONNASQUARE_HALF_PENDANT_MUST_BE_USED_HERE");
    } else if (name == "CATHCER_OBELISK_ACTION") {
        // Completeness is checked only for this item. The three branches split the whole
        // alpha-and-omega, the incomplete one and any other hand.
        if (held == kAlphaOmega && GetInventoryPanel()->IsItemComplete(kAlphaOmega)) {
            UseAlphaOmega();
        } else if (held == kAlphaOmega) {
            // A part short, it stays in the hand.
            GetInventoryPanel()->ConsumeClick();
            ShowWrongItemBubble();
        } else {
            RemarkOrWrongItem(L"BB_CH2_COLONNASQUARE_ALFA_AND_OMEGA_MUST_BE_USED_HERE");
        }
    } else if (name == "CATHCER_PRETZEL" || name == "CATHCER_EXE" || name == "CATHCER_MOSAIC_PART" ||
               name == "CATHCER_TAKE_PENDANT" || name == "CATHCER_SHOW_CASE_KEY") {
        if (held != kNothing)
            ShowItemOnItemBubble();
        else if (name == "CATHCER_PRETZEL" || name == "CATHCER_EXE")
            TakeFromGrocery(name == "CATHCER_PRETZEL");
        else if (name == "CATHCER_MOSAIC_PART" || name == "CATHCER_TAKE_PENDANT")
            TakeFromBalcony(name == "CATHCER_MOSAIC_PART");
        else
            TakeKeyPart();
    }
}

void CH2_ColonnaSquare::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation is ignored. The statue's pour, cover and shake vaos are claimed by
    // OnStatueVaoEnd and stop here.
    if (!anim || OnStatueVaoEnd(anim->GetName()))
        return;
    if (anim->GetName() == kLockVao)
        OnLockOpened();
    else if (anim->GetName() == kCoverUpVao)
        OnCoverUp();
}

void CH2_ColonnaSquare::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // Must equal the statue part's kStepMarker, the id that OpenJar and Pour add to their vaos;
    // markers with other ids are ignored.
    constexpr int kStepMarker = -210;
    if (anim && id == kStepMarker)
        OnStatueMarker(anim->GetName());
}

void CH2_ColonnaSquare::UpdateLucretiaDoorCU(float fade) {
    // Before the pendant only the house way is turned off. After it, the door's opener goes, the
    // open close-up loses its shut door, and the square loses the pendant-less door.
    if (!Flag(kPendantUsed)) {
        DisableCatcher(kLucretiaHouseWay);
        return;
    }
    DisableCatcher(kDoorOpener);
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU)) {
        door->HideObject("CH2-ColonnaSquare-LucretiaDoorCU_vao-patch_f", fade);
        door->HideObject("CH2-ColonnaSquare-LucretiaDoorCU_close-door_f", fade);
    }
    HideObject(kDoorWithoutPendant, fade, 0);
}

void CH2_ColonnaSquare::UpdateGroceryCU(float fade) {
    // The pretzel and the axe each vanish in the close-up and in the square once taken, and the
    // opener goes off only when both are.
    CloseUpLoaderBase *grocery = OpenCloseUpNamed(kGroceryCU);
    const bool pretzelTaken = Flag(kPretzelTaken), axeTaken = Flag(kAxeTaken);
    if (pretzelTaken) {
        if (grocery) {
            grocery->DisableCatcher("CATHCER_PRETZEL");
            grocery->HideObject("CH2-ColonnaSquare-GroceryCU_CH2-PRETZEL_o", fade);
        }
        HideObject("CH2-ColonnaSquare_pretzel_f", fade, 0);
    }
    if (axeTaken) {
        if (grocery) {
            grocery->DisableCatcher("CATHCER_EXE");
            grocery->HideObject("CH2-ColonnaSquare-GroceryCU_CH2-AXE_o", fade);
        }
        HideObject("CH2-ColonnaSquare_ax_f", fade, 0);
    }
    if (Flag(kSymbolUsed)) {
        if (grocery) {
            grocery->DisableCatcher("CATHCER_BARGAINER_SYMBOL");
            grocery->HideObject("CH2-ColonnaSquare-GroceryCU_without-symbol_f", 0);
            grocery->HideObject("CH2-ColonnaSquare-GroceryCU_symbol_f", fade);
        }
        HideObject("CH2-ColonnaSquare_close-grocery_f", 0, 0);
    } else if (grocery) {
        grocery->DisableCatcher("CATHCER_EXE");
    }
    if (pretzelTaken && axeTaken)
        DisableCatcher(kGroceryOpener);
}

void CH2_ColonnaSquare::UpdateBalconyCU(float fade) {
    CloseUpLoaderBase *balcony = OpenCloseUpNamed(kBalconyCU);
    // The stilts switch which catcher reaches the balcony. Before them the balcony catcher, which
    // wants the stilts, is live and the close-up opener is off; after them it is the other way
    // round.
    if (Flag(kStiltsUsed)) {
        DisableCatcher("CATHCER_BALCONY");
        HideObject("CH2-ColonnaSquare_without-stilts_f", fade, 0);
    } else {
        DisableCatcher(kBalconyOpener);
    }
    const bool mosaicTaken = Flag(kMosaicTaken), pendantTaken = Flag(kPendantTaken);
    if (mosaicTaken) {
        if (balcony) {
            balcony->DisableCatcher("CATHCER_MOSAIC_PART");
            balcony->HideObject("CH2-ColonnaSquare-BalconyCU_CH1-MOSAIC-PART_o", fade);
        }
        HideObject("CH2-ColonnaSquare_mosaic-part_f", fade, 0);
    }
    if (pendantTaken) {
        if (balcony) {
            balcony->DisableCatcher("CATHCER_TAKE_PENDANT");
            balcony->HideObject("CH2-ColonnaSquare-BalconyCU_CH2-LUKRETIA-PENDANT_o", fade);
        }
        HideObject("CH2-ColonnaSquare_coulomb_f", fade, 0);
    }
    if (mosaicTaken && pendantTaken)
        DisableCatcher(kBalconyOpener);
    // Like the grocery's axe, the pendant catcher stays off until the half pendant is set. For
    // example, with the stilts used, the mosaic taken and no half pendant, the opener stays on but
    // the pendant cannot be taken.
    if (Flag(kHalfPendantUsed)) {
        if (balcony) {
            balcony->DisableCatcher("CATHCER_USE_HALF_PENDANT");
            balcony->HideObject("CH2-ColonnaSquare-BalconyCU_without-pendant-part_f", fade);
        }
        HideObject("CH2-ColonnaSquare_without-coulomb-part_f", fade, 0);
    } else if (balcony) {
        balcony->DisableCatcher("CATHCER_TAKE_PENDANT");
    }
}

void CH2_ColonnaSquare::UpdateGreekObeliskCU(float fade) {
    CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU);
    // Once the alpha-and-omega is in, the close-up loses its empty slot, its cover, the cover vao
    // and its action catcher. Before that, the key-part catcher stays off.
    if (Flag(kAlphaOmegaUsed)) {
        if (obelisk) {
            obelisk->HideObject("CH2-ColonnaSquare-GreekObeliskCU_without-alpha-omega_f", fade);
            obelisk->HideObject(kObeliskCover, fade);
            obelisk->HideObject(kCoverUpVao, fade);
            obelisk->DisableCatcher("CATHCER_OBELISK_ACTION");
        }
        HideObject("CH2-ColonnaSquare_close-obelisk-cover_f", 0, 0);
    } else if (obelisk) {
        obelisk->DisableCatcher("CATHCER_SHOW_CASE_KEY");
    }
    if (Flag(kKeyPartTaken)) {
        DisableCatcher(kObeliskOpener);
        HideObject("CH2-ColonnaSquare_key_f", 0, 0);
    }
}

// Shows the door images that Init hides while Lucretia stands there and enables the door opener.
// The door update that follows turns the house way off, because the pendant is not yet used.
void CH2_ColonnaSquare::LucretiaLeaves() {
    SetFlag(kLucretiaGone);
    SetTaskDone(140);
    HideObject(kLucretiaVao, 0.2f, 0);
    DisableCatcher(kLucretia);
    ShowObject(kDoorWithoutPendant, 0, 0);
    ShowObject(kLeftWing, 0, 0);
    EnableCatcher(kDoorOpener);
    UpdateLucretiaDoorCU(0);
}

// The balcony opener is enabled before the rebuild; UpdateBalconyCU then turns off the catcher
// that wanted the stilts.
void CH2_ColonnaSquare::UseStilts() {
    PlaySfx("CH2-ColonnaSquare/insert_stilts");
    SetFlag(kStiltsUsed);
    SetTaskDone(141);
    GetInventoryPanel()->RemoveHeldItem();
    EnableCatcher(kBalconyOpener);
    UpdateBalconyCU(kStepFade);
}

// Input stays blocked while the lock vao plays. Its end, or the fallback call when it cannot play,
// leads to OnLockOpened.
void CH2_ColonnaSquare::UsePendant() {
    PlaySfx("CH2-ColonnaSquare/insert_valentine_open_door");
    SetFlag(kPendantUsed);
    SetTaskDone(149);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *door = OpenCloseUpNamed(kDoorCU))
        door->HideObject("CH2-ColonnaSquare-LucretiaDoorCU_without-pendant_f", kStepFade);
    if (!PlayCloseUpVao(kDoorCU, kLockVao))
        OnLockOpened();
}

// The axe catcher is enabled here in the open close-up; the rebuild that follows half a second
// later keeps it enabled, since the symbol flag is set.
void CH2_ColonnaSquare::UseSymbol() {
    PlaySfx("CH2-ColonnaSquare/insert_trade_mark");
    SetFlag(kSymbolUsed);
    SetTaskDone(151);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *grocery = OpenCloseUpNamed(kGroceryCU)) {
        grocery->EnableCatcher("CATHCER_EXE");
        grocery->HideObject("CH2-ColonnaSquare-GroceryCU_without-symbol_f", kStepFade);
    }
    SetTimer(kSymbolTimer, 0.5f);
}

// The cover is not lifted here but by kCoverTimer half a second later.
void CH2_ColonnaSquare::UseAlphaOmega() {
    PlaySfx("CH2-ColonnaSquare/insert_symbols");
    SetFlag(kAlphaOmegaUsed);
    SetTaskDone(156);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU))
        obelisk->HideObject("CH2-ColonnaSquare-GreekObeliskCU_without-alpha-omega_f", kStepFade);
    SetTimer(kCoverTimer, 0.5f);
}

// The flag is set before the rebuild so the taken item hides. When this take completes the pair,
// the grocery close-up closes.
void CH2_ColonnaSquare::TakeFromGrocery(bool pretzel) {
    SetFlag(pretzel ? kPretzelTaken : kAxeTaken);
    SetTaskDone(pretzel ? 150 : 152);
    GetInventoryPanel()->AddItem(pretzel ? L"CH2-PRETZEL" : L"CH2-AXE", 0, 0, 0, 0, false);
    UpdateGroceryCU(kStepFade);
    if (Flag(kPretzelTaken) && Flag(kAxeTaken))
        if (CloseUpLoaderBase *grocery = OpenCloseUpNamed(kGroceryCU))
            grocery->Close();
}

// Only the mosaic part is counted as a part taken. The pendant given here is the item the door
// catcher later consumes in UsePendant.
void CH2_ColonnaSquare::TakeFromBalcony(bool mosaic) {
    SetFlag(mosaic ? kMosaicTaken : kPendantTaken);
    SetTaskDone(mosaic ? 153 : 155);
    if (mosaic)
        CountItemPartTaken(L"CH1-MOSAIC-PART");
    GetInventoryPanel()->AddItem(mosaic ? L"CH1-MOSAIC-PART" : kPendant, 0, 0, 0, 0, false);
    UpdateBalconyCU(kStepFade);
    if (Flag(kMosaicTaken) && Flag(kPendantTaken))
        if (CloseUpLoaderBase *balcony = OpenCloseUpNamed(kBalconyCU))
            balcony->Close();
}

// The pendant catcher is enabled first; the rebuild no longer turns it off, since the half-pendant
// flag is now set.
void CH2_ColonnaSquare::UseHalfPendant() {
    PlaySfx("CH2-ColonnaSquare/insert_valentine_face");
    SetFlag(kHalfPendantUsed);
    SetTaskDone(154);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *balcony = OpenCloseUpNamed(kBalconyCU))
        balcony->EnableCatcher("CATHCER_TAKE_PENDANT");
    UpdateBalconyCU(kStepFade);
}

// The obelisk holds one item, so taking it always closes the close-up.
void CH2_ColonnaSquare::TakeKeyPart() {
    SetFlag(kKeyPartTaken);
    SetTaskDone(157);
    CountItemPartTaken(L"CH2-SHOWCASE-KEY");
    GetInventoryPanel()->AddItem(L"CH2-SHOWCASE-KEY", 0, 0, 0, 0, false);
    UpdateGreekObeliskCU(kStepFade);
    if (CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU))
        obelisk->Close();
}

// Ends the door step: the rebuild hides the close-up's shut door, the house way opens, and the
// one-second timer releases input.
void CH2_ColonnaSquare::OnLockOpened() {
    UpdateLucretiaDoorCU(kStepFade);
    EnableCatcher(kLucretiaHouseWay);
    SetTimer(kLockTimer, 1.0f);
}

// Ends the cover step. The rebuild removes the cover and the action catcher, and only then is the
// key-part catcher enabled.
void CH2_ColonnaSquare::OnCoverUp() {
    SetMouseLayer(0);
    UpdateGreekObeliskCU(kStepFade);
    if (CloseUpLoaderBase *obelisk = OpenCloseUpNamed(kObeliskCU))
        obelisk->EnableCatcher("CATHCER_SHOW_CASE_KEY");
}

// Unset flags read as steps not yet taken.
bool CH2_ColonnaSquare::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

// Flags only ever become true here, so the rebuilds only need to hide and disable.
void CH2_ColonnaSquare::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
