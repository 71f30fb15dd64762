/*
 * Drives the portrait wall on top of PicturePlacingScene. Init creates the lights and restores the
 * pictures by game state, and the base scene calls the hover, take, place and loose hooks, which
 * light, blink and play sounds for the pictures. Before play, the parents' portrait must be used
 * on the hot spot; this moves the state to kPlaying and reveals the missing picture. A placement
 * that completes the board goes to StartWin, which locks the mouse and runs a timer chain: three
 * blinks of all final lights, the opening picture fading out, then the lyre and the open picture
 * showing as input returns.
 */
#include "game/content/minigames/CH2_Bruno_House_PortraitsMG.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

// Scene timer ids; any id not handled in OnTimer goes on to PicturePlacingScene::OnTimer.
enum Timer { kOpenTimer = 3, kLightsOnTimer = 4, kLightsOffTimer = 5, kOrderTimer = 6 };
// Timer ids set on a single picture and handled by OnPictureTimer, apart from the scene's own ids.
enum PictureTimer { kBlinkOnTimer = 0, kBlinkOffTimer = 1 };
// The portrait task is marked done in UseHeldItem; the lyre task is handed to the base scene by
// the constructor.
enum Task { kPortraitTask = 352, kLyreTask = 353 };

// Picture indexes passed to FindPicture: the one hidden until the parents' portrait is used, and
// the one that fades out to reveal the lyre.
constexpr int kMissingPicture = 0;
constexpr int kOpeningPicture = 3;
// Blink counts: all final lights after the win, and one picture's final light after it snaps.
constexpr int kWinBlinks = 3;
constexpr int kSnapBlinks = 2;
const char kOpenPicture1[] = "CH2-Bruno-House-PortraitsMG_final-open-picture-01_f";
const char kOpenPicture2[] = "CH2-Bruno-House-PortraitsMG_final-open-picture-02_f";
const char kLyre[] = "inv_CH2-LYRE_o";

// A light of the description, dark and attached to its picture where it lies.
AnimSprite *AttachLight(CH2_Bruno_House_PortraitsMG *scene, BaseGameObj *picture, const std::string &name) {
    AnimSprite *light = scene->GetAnimSprite(name);
    // A missing light leaves its slot null, and every later use of the light arrays checks for
    // null.
    if (!light)
        return nullptr;
    light->SetAlpha(0);
    float x = 0, y = 0;
    // The light's screen position is turned into the picture's local space, so attaching keeps the
    // light where it lies.
    picture->ScreenToLocal(light->GetX(), light->GetY(), x, y);
    light->AttachTo(picture, true, true, false, true, x, y);
    return light;
}

}  // namespace

CH2_Bruno_House_PortraitsMG::CH2_Bruno_House_PortraitsMG(EngineAppBase *app, const std::string &parentScene)
    : PicturePlacingScene(app, parentScene, PicturePlacingBoard::Portraits(), kOrderTimer, kLyreTask) {}

void CH2_Bruno_House_PortraitsMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH2_Bruno_House_PortraitsMG_info");
    CreateBigObj(630, 315.5f, 1010, 631);
    // CreateAllLights also calls ShowBoard, so the lights are attached before any state below
    // loads the pictures.
    CreateAllLights();
    // The open frames and the lyre start hidden; only the solved states show them again.
    for (const char *name : {kOpenPicture1, kLyre, kOpenPicture2})
        HideObject(name, 0, 0);
    Picture *opening = FindPicture(kOpeningPicture);
    switch (GetGameState()) {
    case kNotStarted:
        // Until the portrait is brought, the missing picture is invisible and cannot be taken;
        // UseHeldItem fades it in.
        if (Picture *missing = FindPicture(kMissingPicture)) {
            missing->SetAlpha(0);
            missing->SetMouseEnabled(false);
        }
        CreateApplyObj();
        // Stores the starting layout, so a later Init in kPlaying has one to load.
        SavePictures();
        break;
    case kPlaying:
        LoadPictures();
        break;
    // Shown opened but without the lyre, with input locked; the leave timer fires after 0.2 s.
    case kSolved:
        SetMouseLayer(1);
        ShowObject(kOpenPicture2, 0, 0);
        if (opening)
            opening->SetAlpha(0);
        LoadPictures();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    // Set by StartWin: the picture stays open with the lyre showing.
    case kSolvedOpen:
        LoadPictures();
        ShowObject(kLyre, 0, 0);
        ShowObject(kOpenPicture2, 0, 0);
        if (opening)
            opening->SetAlpha(0);
        break;
    default:
        break;
    }
}

void CH2_Bruno_House_PortraitsMG::OnTimer(int id) {
    // On and off phases alternate every 0.25 s, and mBlinkCount counts the on phases; with
    // kWinBlinks at 3, the lights go on three times before the opening.
    if (id == kLightsOnTimer) {
        SetFinalLights(255);
        SetTimer(kLightsOffTimer, 0.25f);
        ++mBlinkCount;
    } else if (id == kLightsOffTimer) {
        SetFinalLights(0);
        if (mBlinkCount < kWinBlinks) {
            SetTimer(kLightsOnTimer, 0.25f);
            return;
        }
        // The first open frame fades in while the opening picture fades out; 0.5 s later
        // kOpenTimer swaps in the second frame and the lyre.
        ShowObject(kOpenPicture1, 0.25f, 0);
        if (Picture *opening = FindPicture(kOpeningPicture))
            opening->FadeTo(0, 0.25f, kInterpolateLinear);
        SetTimer(kOpenTimer, 0.5f);
    } else if (id == kOpenTimer) {
        HideObject(kOpenPicture1, 0.25f, 0);
        ShowObject(kLyre, 0.25f, 0);
        ShowObject(kOpenPicture2, 0.25f, 0);
        SetMouseLayerDelayed(0, 0.25f);
    } else {
        PicturePlacingScene::OnTimer(id);
    }
}

// Range checked, so any index outside 0..8 gives null instead of reading past the array.
AnimSprite *CH2_Bruno_House_PortraitsMG::GetHoverLight(int index) const {
    return index >= 0 && index < kPictures ? mHoverLights[size_t(index)] : nullptr;
}

AnimSprite *CH2_Bruno_House_PortraitsMG::GetFinalLight(int index) const {
    return index >= 0 && index < kPictures ? mFinalLights[size_t(index)] : nullptr;
}

// Example: in a name ending "picture-04_a" the character three from the end is '4', giving index
// 3.
int CH2_Bruno_House_PortraitsMG::PictureIndex(const std::string &name) {
    if (name.find("picture") == std::string::npos || name.find("_a") == std::string::npos || name.size() < 3)
        return kNotAPicture;
    return name[name.size() - 3] - '1';
}

int CH2_Bruno_House_PortraitsMG::PictureIndexOf(const std::string &name) const { return PictureIndex(name); }

void CH2_Bruno_House_PortraitsMG::OnPictureHover(Picture *picture, bool over) {
    // Ignored while something is held, so carrying an item over a picture neither lights it nor
    // changes the cursor.
    if (GetHeld())
        return;
    if (AnimSprite *light = GetHoverLight(picture->GetIndex()))
        light->SetAlpha(over ? 255 : 0);
    SetCursorByName(over ? L"ANIM_CURSOR_WORK" : L"ANIM_CURSOR_ARROW", 29, 28);
}

void CH2_Bruno_House_PortraitsMG::OnPictureTimer(Picture *picture, int id) {
    const int index = picture->GetIndex();
    AnimSprite *light = GetFinalLight(index);
    if (!light)
        return;
    // Each on phase lights the final light for 0.25 s; after kSnapBlinks (2) the count is reset,
    // so the next snap blinks twice again.
    int &blinks = mPictureBlinks[size_t(index)];
    if (id == kBlinkOnTimer) {
        light->SetAlpha(255);
        picture->SetTimer(0.25f, kBlinkOffTimer);
        ++blinks;
    } else if (id == kBlinkOffTimer) {
        light->SetAlpha(0);
        if (blinks < kSnapBlinks)
            picture->SetTimer(0.25f, kBlinkOnTimer);
        else
            blinks = 0;
    }
}

// Picking a picture up clears its hover light; OnLoose turns it back on when the picture is put
// down loose.
void CH2_Bruno_House_PortraitsMG::OnTaken(Picture *picture) {
    PlaySfx("CH2-BrunoHouse/take_picture");
    if (AnimSprite *light = GetHoverLight(picture->GetIndex()))
        light->SetAlpha(0);
}

void CH2_Bruno_House_PortraitsMG::OnPlaced(Picture *picture, bool solved) {
    // A placement that completes the board starts the win instead of the snap blink and sound.
    if (solved) {
        StartWin();
        return;
    }
    // Raised within the picture's home layer so it draws above the picture; the blink starts 0.1 s
    // later.
    if (AnimSprite *light = GetFinalLight(picture->GetIndex()))
        RaiseToTopOfLayer(light, picture->GetHomeLayer());
    picture->SetTimer(0.1f, kBlinkOnTimer);
    PlaySfx("CH2-BrunoHouse/insert_picture");
}

void CH2_Bruno_House_PortraitsMG::OnLoose(Picture *picture) {
    PlaySfx("CH2-BrunoHouse/put_picture");
    if (AnimSprite *light = GetHoverLight(picture->GetIndex()))
        light->SetAlpha(255);
}

// The state is saved as kSolvedOpen at once, so a reload shows the lyre even if the blink chain
// never finishes.
void CH2_Bruno_House_PortraitsMG::StartWin() {
    PlaySfx("CH2-BrunoHouse/open_pictures_secret");
    SetGameState(kSolvedOpen);
    SetMouseLayer(1);
    for (Picture *picture : GetPictures()) {
        if (AnimSprite *light = GetFinalLight(picture->GetIndex()))
            light->SetLayer(picture->GetHomeLayer() - 1);
        picture->SetMouseEnabled(false);
    }
    SetTimer(kLightsOnTimer, 0.25f);
}

void CH2_Bruno_House_PortraitsMG::BringToFront(Picture *picture) {
    PicturePlacingScene::BringToFront(picture);
    // Raised along with the picture so the hover light is not covered by the picture brought
    // forward.
    if (AnimSprite *light = GetHoverLight(picture->GetIndex()))
        RaiseToTopOfLayer(light, picture->GetHomeLayer());
}

void CH2_Bruno_House_PortraitsMG::UseHeldItem() {
    const std::wstring item = mInventoryPanel->GetHeldItem();
    // The parents' portrait marks its task done, moves the state to kPlaying and fades in the
    // missing picture; the item is removed and the hot spot killed.
    if (item == L"CH2-BRUNO-PARENT-PORTRAIT") {
        PlaySfx("CH2-BrunoHouse/insert_picture");
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kPortraitTask);
        SetGameState(kPlaying);
        if (Picture *missing = FindPicture(kMissingPicture)) {
            missing->FadeTo(255, 0.25f, kInterpolateLinear);
            missing->SetMouseEnabled(true);
        }
        mInventoryPanel->RemoveHeldItem();
        KillApplyObj();
    } else if (IsHandEmpty()) {
        HoMsg::ShowRemark(L"BB_CH2_Bruno_House_PortraitsMG_BRUNO_PARENT_PORTRAIT_MUST_BE_USED_HERE", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CH2_Bruno_House_PortraitsMG::CreateAllLights() {
    for (Picture *picture : GetPictures())
        CreateLights(picture);
    ShowBoard();
}

void CH2_Bruno_House_PortraitsMG::CreateLights(Picture *picture) {
    const int index = picture->GetIndex();
    if (index < 0 || index >= kPictures)
        return;
    mHoverLights[size_t(index)] =
        AttachLight(this, picture, FormatString("CH2-Bruno-House-PortraitsMG_picture-0%d-light_lm2", index + 1));
    mFinalLights[size_t(index)] = AttachLight(
        this, picture, FormatString("CH2-Bruno-House-PortraitsMG_picture-0%d-light-final_lm2", index + 1));
}

// Used by the win chain with 255 and 0; null slots are skipped.
void CH2_Bruno_House_PortraitsMG::SetFinalLights(int alpha) {
    for (AnimSprite *light : mFinalLights)
        if (light)
            light->SetAlpha(alpha);
}

}  // namespace Vesk
