/*
 * Runs the jeweler's sofa scene: a chain of drag-and-drop placements that ends with a box to close
 * and a drape hiding the tube part. Init builds every drag item from a table, then calls each
 * Refresh routine with zero fade so the persisted Pm_ flags restore earlier progress. Drops are
 * dispatched through two tables: plain placements set their flag and refresh at once, while tools
 * play an animation and set their flag in OnVaoAnimationEnd. Both handlers end in RefreshBox,
 * which unlocks the box once AllPiecesPlaced holds, and the hint walks kHintSteps to the first
 * clear flag.
 */
#include "game/hidden_object/CH2_JewelerHouse_SofaHO.h"

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"

namespace Vesk {

namespace {

// Most scene object names share this prefix, so the tables and the Refresh routines give names
// without it.
const std::string kPrefix = "CH2-JewelerHouse-SofaHO_";
const std::string kTube = "inv_CH2-TUBE-PART_o";
const std::string kCassette = kPrefix + "cassette_o";
// Added to DullJewel_VAO when the dull jewel is dropped, and matched in OnVaoMarkerOn to start the
// sparks.
const int kSparksMarker = -210;

using Item = DreamInteractiveObjExt *CH2_JewelerHouse_SofaHO::*;

// A drag item: the member that holds it, its sprite and shadow without the prefix ("" for none), its catcher.
struct ItemDesc {
    // Pointer to the scene member that receives the item built for this row, so one loop fills
    // every field.
    Item item;
    const char *sprite;
    // An empty string means no shadow; Init then passes an empty std::string instead of a prefixed
    // name.
    const char *shadow;
    const char *catcher;
};

// The remark of a click on an item's catcher.
const std::pair<const char *, const wchar_t *> kRemarks[] = {
    {"CATHCER_USE_BLACK_BRUSH", L"CH2_JEWELERHOUSE_SOFAHO_USE_BLACK_BRUSH"},
    {"CATHCER_USE_CLEAN_BRUSH", L"CH2_JEWELERHOUSE_SOFAHO_USE_CLEAN_BRUSH"},
    {"CATHCER_USE_SHARP_GREEN_JEWEL", L"CH2_JEWELERHOUSE_SOFAHO_USE_SHARP_GREEN_JEWEL"},
    {"CATHCER_USE_DULL_GREEN_JEWEL", L"CH2_JEWELERHOUSE_SOFAHO_USE_DULL_GREEN_JEWEL"},
    {"CATHCER_USE_EARDROP_RED_JEWEL", L"CH2_JEWELERHOUSE_SOFAHO_USE_RED_EARNING"},
    {"CATHCER_USE_WING", L"CH2_JEWELERHOUSE_SOFAHO_USE_WING"},
    {"CATHCER_USE_SCISSORS", L"CH2_JEWELERHOUSE_SOFAHO_USE_SCISSORS"},
    {"CATHCER_USE_BRACLET_PARTS", L"CH2_JEWELERHOUSE_SOFAHO_USE_BRACLET_PARTS"},
    {"CATHCER_USE_QUEEN", L"CH2_JEWELERHOUSE_SOFAHO_USE_QUEEN_SYMBOL"},
    {"CATHCER_USE_BUTTERFLY", L"CH2_JEWELERHOUSE_SOFAHO_USE_BUTTERFLY_PART"},
    {"CATHCER_USE_NECLACE", L"CH2_JEWELERHOUSE_SOFAHO_USE_NECLE_PART"},
    {"CATHCER_USE_FEATHER", L"CH2_JEWELERHOUSE_SOFAHO_USE_FEATHER"},
    {"CATHCER_USE_HAMMER", L"CH2_JEWELERHOUSE_SOFAHO_USE_HAMMER"},
    {"CATHCER_USE_CAMEO", L"CH2_JEWELERHOUSE_SOFAHO_USE_CAMEO"},
    {"CATHCER_USE_CROWN", L"CH2_JEWELERHOUSE_SOFAHO_USE_CROWN"},
    {"CATHCER_USE_BLACK_RING_JEWEL", L"CH2_JEWELERHOUSE_SOFAHO_USE_BLACK_JEWEL"},
    {"CATHCER_USE_RED_JEWEL", L"CH2_JEWELERHOUSE_SOFAHO_USE_RED_JEWEL"},
    {"CATHCER_USE_EARDROPE_ROSE", L"CH2_JEWELERHOUSE_SOFAHO_USE_ERDROPE_ROSE"},
};

// The steps of the hint in order: the flag still clear, where the item lies, where it goes.
struct HintStep {
    // Pm_ flag name read through GetPmFlag; the step applies while this flag is clear.
    const char *flag;
    // The first pair becomes the hint target and the second the point the hint flies to. The two
    // pairs are equal for the rose and the cart, which are clicked in place.
    float fromX, fromY, toX, toY;
};
// Row order matters: GetNextStepHint returns the first row whose flag is clear, so once the wing
// is placed the hint moves on to the hammer.
const HintStep kHintSteps[] = {
    {"Pm_WingUSed", 565.65f, 163, 970.35f, 174},
    {"Pm_HammerUsed", 784.94f, 548, 482.82f, 270},
    {"Pm_CameoUsed", 476.24f, 271, 1041.88f, 410},
    {"Pm_ButterflyPartUsed", 418.82f, 427, 941.18f, 479},
    {"Pm_CleanBrushUsed", 397.18f, 591, 357.65f, 466},
    {"Pm_BlackBrushUsed", 397.18f, 591, 576.94f, 309},
    {"Pm_BlackJewelUsed", 577.88f, 307, 914.82f, 245},
    {"Pm_RoseMoved", 231.53f, 398, 231.53f, 398},
    {"Pm_SecondBracletPartUsed", 255.06f, 409, 938.35f, 311},
    {"Pm_FirstBracletPartUsed", 1024, 519, 850.82f, 278},
    {"Pm_ScissorsUsed", 694.59f, 623, 537.41f, 472},
    {"Pm_FeatherUSed", 512, 450, 1009.88f, 83},
    {"Pm_DullJewelUsed", 658.82f, 416, 838.59f, 113},
    {"Pm_SharpJewelUsed", 651.29f, 425, 1040, 257},
    {"Pm_NeclePartUsed", 567.53f, 582, 927.06f, 484},
    {"Pm_CartOpened", 418.82f, 173, 418.82f, 173},
    {"Pm_EardropRedJewel", 414.12f, 187, 1093.65f, 114},
    {"Pm_CrownUsed", 801.88f, 363, 311.53f, 127},
    {"Pm_RedJewelUsed", 379.29f, 230, 1046.59f, 148},
    {"Pm_QueenUsed", 1131.29f, 427, 668.24f, 150},
    {"Pm_EardropRoseUsed", 682.35f, 122, 1150.12f, 242},
};

// The common refresh of a placement: its catcher off, the gap's picture and the item faded out.
void Placed(CH2_JewelerHouse_SofaHO *scene, const char *catcher, const char *gap, DreamInteractiveObjExt *item,
            float t) {
    // Placed checks no flag; each caller tests its own flag first.
    scene->DisableCatcher(catcher);
    scene->HideObject(kPrefix + gap, t, 0);
    // The gap picture and the item fade over the same t, so the zero t passed from Init hides both
    // at once.
    item->Hide(t);
}

}  // namespace

// The hint redirect runs only when the base targets this panel item's object, kTube.
CH2_JewelerHouse_SofaHO::CH2_JewelerHouse_SofaHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CH2-TUBE-PART");
}

void CH2_JewelerHouse_SofaHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    using S = CH2_JewelerHouse_SofaHO;
    // The table is static and uses member pointers, so it is built once and does not depend on the
    // instance.
    static const ItemDesc kItems[] = {
        {&S::blackBrushItem, "black-brush_a", "black-brush_s", "CATHCER_USE_BLACK_BRUSH"},
        {&S::cleanBrushItem, "clean-brush_a", "clean-brush_s", "CATHCER_USE_CLEAN_BRUSH"},
        {&S::sharpGreenJewelItem, "sharp-green-jewel_a", "sharp-green-jewel_s", "CATHCER_USE_SHARP_GREEN_JEWEL"},
        {&S::eardropRedJewelItem, "eardrop-red-jewel_a", "eardrop-red-jewel_s", "CATHCER_USE_EARDROP_RED_JEWEL"},
        {&S::wingItem, "wing_a", "wing_s", "CATHCER_USE_WING"},
        {&S::scissorsItem, "scissors_a", "scissors_s", "CATHCER_USE_SCISSORS"},
        {&S::braceletPart1Item, "bracelet-part-01_a", "bracelet-part-01_s", "CATHCER_USE_BRACLET_PARTS"},
        {&S::braceletPart2Item, "bracelet-part-02_a", "bracelet-part-02_s", "CATHCER_USE_BRACLET_PARTS"},
        {&S::queenItem, "queen_a", "queen_s", "CATHCER_USE_QUEEN"},
        {&S::butterflyPartItem, "butterfly-part_a", "butterfly-part_s", "CATHCER_USE_BUTTERFLY"},
        {&S::necklacePartItem, "necklace-part_a", "necklace-part_s", "CATHCER_USE_NECLACE"},
        {&S::featherItem, "feather_a", "feather_s", "CATHCER_USE_FEATHER"},
        {&S::hammerItem, "hummer-chisel_a", "hummer-chisel_s", "CATHCER_USE_HAMMER"},
        {&S::cameoItem, "cameo_a", "", "CATHCER_USE_CAMEO"},
        {&S::crownItem, "crown_a", "crown_s", "CATHCER_USE_CROWN"},
        {&S::dullGreenJewelItem, "dull-green-jewel_a", "dull-green-jewel_s", "CATHCER_USE_DULL_GREEN_JEWEL"},
        {&S::blackRingJewelItem, "black-ring-jewel_a", "black-ring-jewel_s", "CATHCER_USE_BLACK_RING_JEWEL"},
        {&S::redJewelItem, "red-jewel_a", "red-jewel_s", "CATHCER_USE_RED_JEWEL"},
        {&S::eardropRoseItem, "eardrop-rose_a", "", "CATHCER_USE_EARDROPE_ROSE"},
    };
    // Every item member is assigned here, so all the item pointers are set before the Refresh
    // routines below dereference them.
    for (const ItemDesc &desc : kItems)
        this->*desc.item = MakeDragItem(this, kPrefix + desc.sprite, desc.catcher, this,
                                        *desc.shadow ? kPrefix + desc.shadow : std::string());
    // Both appear only when an earlier step makes them.
    blackBrushItem->Hide(0);
    sharpGreenJewelItem->Hide(0);
    // The cassette and tube start unclickable and the close-box and drape catchers start off.
    // RefreshBox and RefreshDrape enable them when their flags allow.
    SetObjectMouse(this, kCassette, false);
    SetObjectMouse(this, kTube, false);
    DisableCatcher("CATHCER_CLOSE_BOX");
    DisableCatcher("CATHCER_MOVE_DRAPE");
    RefreshRose();
    RefreshWing(0);
    RefreshHammer(0);
    RefreshCameo(0);
    RefreshButterfly(0);
    RefreshBrushes(0);
    RefreshBlackJewel(0);
    RefreshBracelet(0);
    RefreshScissors();
    RefreshFeather(0);
    RefreshGreenJewels(0);
    RefreshNecklace(0);
    RefreshCart(0);
    RefreshCrown(0);
    RefreshRedJewel(0);
    RefreshQueen(0);
    RefreshRoseEardrop(0);
    RefreshBox(0);
    // RefreshDrape must come after RefreshBox: when the drape has already moved, RefreshBox
    // enables the drape catcher and RefreshDrape then disables it again.
    RefreshDrape(0);
}

void CH2_JewelerHouse_SofaHO::OnTimer(int id) {
    HidenSceneBase::OnTimer(id);
    // kBoxTimer is set when the box is closed and finishes the box with a half-second fade one
    // second later.
    if (id == kBoxTimer)
        RefreshBox(0.5f);
}

// The redirect applies only when the base chose the tube, the box is not yet taken and pieces are
// still missing. In that case the target is the next item's position, and the hint flies to where
// that item goes.
bool CH2_JewelerHouse_SofaHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    if (GetHintObjectName() != kTube || GetPm_BoxTaked() || AllPiecesPlaced())
        return result;
    // Every flag AllPiecesPlaced needs also appears in kHintSteps, so while pieces are missing a
    // clear step is always found and the zero fallback is not reached here.
    const std::array<float, 4> step = GetNextStepHint();
    target = FPoint(step[0], step[1]);
    FlyHintTo(step[2], step[3]);
    return result;
}

void CH2_JewelerHouse_SofaHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_MOVE_ROSE") {
        // Layer 1 blocks input while Rose_VAO plays; the end of that animation restores layer 0.
        SetMouseLayer(1);
        SetPm_RoseMoved();
        PlayVao("Rose_VAO", 0);
    } else if (name == "CATHCER_OPEN_CART") {
        PlaySfx("CH2-JewelerHouse/open_small_metal_door");
        // Opening the cart also enables the eardrop catcher, through RefreshCart.
        SetPm_CartOpened();
        RefreshCart(0.5f);
    } else if (name == "CATHCER_CLOSE_BOX") {
        PlaySfx("CH2-JewelerHouse/close_jewel_box");
        SetMouseLayer(1);
        SetMouseLayerDelayed(0, 1.5f);
        // Closed is set and refreshed before Taked. RefreshBox therefore stops after hiding the
        // open cassette, and the timer's refresh a second later, with Taked set, fades the
        // cassette and enables the drape.
        SetPm_BoxClosed();
        RefreshBox(0.5f);
        SetPm_BoxTaked();
        SetTimer(kBoxTimer, 1.0f);
    } else if (name == "CATHCER_MOVE_DRAPE") {
        PlaySfx("CH2-JewelerHouse/cloth_04");
        SetPm_DrapeMoved();
        RefreshDrape(0.5f);
    } else {
        // Any other catcher shows its remark; the bracelet catcher is shared by both parts and so
        // has one remark.
        for (const auto &[catcher, remark] : kRemarks)
            if (name == catcher)
                HoMsg::ShowRemark(remark, 0);
    }
}

void CH2_JewelerHouse_SofaHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    using S = CH2_JewelerHouse_SofaHO;
    // Placed at once: the sound ("" for none), the flag, the routine; a pause blocks input for 1.5 s.
    struct Placement {
        Item item;
        const char *sound;
        void (*set)();
        void (S::*refresh)(float);
        // True for the crown and the queen, whose refresh routines also fade a second picture that
        // ends as the 1.5 s block lifts.
        bool pause;
    };
    static const Placement kPlacements[] = {
        {&S::wingItem, "CH2-JewelerHouse/insert_jewel_wing", &S::SetPm_WingUSed, &S::RefreshWing, false},
        {&S::cameoItem, "CH2-JewelerHouse/insert_rock_barelief", &S::SetPm_CameoUsed, &S::RefreshCameo, false},
        {&S::butterflyPartItem, "CH2-JewelerHouse/insert_butterfly_diadem", &S::SetPm_ButterflyPartUsed,
         &S::RefreshButterfly, false},
        {&S::blackRingJewelItem, "", &S::SetPm_BlackJewelUsed, &S::RefreshBlackJewel, false},
        {&S::braceletPart1Item, "", &S::SetPm_FirstBracletPartUsed, &S::RefreshBracelet, false},
        {&S::braceletPart2Item, "", &S::SetPm_SecondBracletPartUsed, &S::RefreshBracelet, false},
        {&S::featherItem, "", &S::SetPm_FeatherUSed, &S::RefreshFeather, false},
        {&S::sharpGreenJewelItem, "CH2-JewelerHouse/insert_green_jewel", &S::SetPm_SharpJewelUsed,
         &S::RefreshGreenJewels, false},
        {&S::necklacePartItem, "CH2-JewelerHouse/insert_butterfly_diadem", &S::SetPm_NeclePartUsed,
         &S::RefreshNecklace, false},
        {&S::crownItem, "CH2-JewelerHouse/crown_wear", &S::SetPm_CrownUsed, &S::RefreshCrown, true},
        {&S::redJewelItem, "", &S::SetPm_RedJewelUsed, &S::RefreshRedJewel, false},
        {&S::queenItem, "CH2-JewelerHouse/insert_card", &S::SetPm_QueenUsed, &S::RefreshQueen, true},
        {&S::eardropRoseItem, "CH2-JewelerHouse/ear_ring_add", &S::SetPm_EardropRoseUsed, &S::RefreshRoseEardrop,
         false},
    };
    // Worked by an animation: the sound, the animation and the picture that fades out while it runs.
    struct Tool {
        Item item;
        const char *sound;
        const char *animation;
        // The picture faded while the animation runs, or null for none.
        const char *fading;
    };
    static const Tool kTools[] = {
        {&S::hammerItem, "CH2-JewelerHouse/chisel_work", "Hammer_VAO", "stone-patch_f"},
        {&S::cleanBrushItem, "CH2-JewelerHouse/brush_paint", "BlackBrush_VAO", nullptr},
        {&S::blackBrushItem, "CH2-JewelerHouse/brush_paint", "Painting_VAO", "red-ring-jewel_f"},
        {&S::scissorsItem, "CH2-JewelerHouse/use_scissors", "Scissors_VAO", nullptr},
    };
    // Items are matched by pointer. Each loop runs over its whole table, so a drop that matches no
    // row falls through to the special cases below.
    for (const Placement &placement : kPlacements) {
        if (item != this->*placement.item)
            continue;
        if (*placement.sound)
            PlaySfx(placement.sound);
        if (placement.pause) {
            SetMouseLayer(1);
            SetMouseLayerDelayed(0, 1.5f);
        }
        // The static setter is called with no object, then the refresh goes through a member
        // pointer with a half-second fade.
        placement.set();
        (this->*placement.refresh)(0.5f);
    }
    for (const Tool &tool : kTools) {
        if (item != this->*tool.item)
            continue;
        PlaySfx(tool.sound);
        SetMouseLayer(1);
        item->Hide(0);
        // A negative length skips the fade. Otherwise the picture waits 0.5 s and fades over the
        // rest: a 3 s animation fades it from 0.5 s to 3 s.
        const float length = PlayVao(tool.animation, 0);
        if (tool.fading && length >= 0)
            FadeOutDelayed(tool.fading, 0.5f, length - 0.5f);
    }
    if (item == dullGreenJewelItem) {
        PlaySfx("CH2-JewelerHouse/grid_green_gem");
        SetMouseLayer(1);
        item->Hide(0);
        PlayImagePlayer("weel_SEQ", 0);
        PlayVao("DullJewel_VAO", 0);
        if (VertexAnimObj *dull = GetVertexAnim("DullJewel_VAO")) {
            dull->AddMarker(kSparksMarker);
            // The dull jewel fades from half its duration over a quarter of it: a 2 s animation
            // fades it from 1 s to 1.5 s.
            const float length = dull->GetDuration();
            dull->FadeToDelayed(length * 0.5f, 0, length * 0.25f, kInterpolateLinear);
        }
        // Starts together with the dull jewel's animation. The sharp jewel item itself is shown
        // and put in hand only when DullJewel_VAO ends.
        PlayVao("SharpJewel_VAO", 0);
    } else if (item == eardropRedJewelItem) {
        // The eardrop hangs in the cart: with the cart shut it goes home.
        if (!GetPm_CartOpened()) {
            item->CancelDrag();
        } else {
            PlaySfx("CH2-JewelerHouse/insert_jewel_rock");
            SetPm_EardropRedJewel();
            RefreshCart(0.5f);
        }
    }
    // Runs after every drop, so the last piece placed unlocks the close-box catcher at once.
    RefreshBox(0);
}

void CH2_JewelerHouse_SofaHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    if (name == "Hammer_VAO") {
        SetPm_HammerUsed();
        RefreshHammer(0);
        SetMouseLayer(0);
    } else if (name == "BlackBrush_VAO") {
        SetPm_CleanBrushUsed();
        RefreshBrushes(0.5f);
        SetMouseLayer(0);
        // RefreshBrushes has just shown the black brush, and PutIntoHand starts dragging it
        // straight after the clean brush animation.
        PutIntoHand(blackBrushItem);
    } else if (name == "Painting_VAO") {
        SetPm_BlackBrushUsed();
        RefreshBrushes(0);
        SetMouseLayer(0);
    } else if (name == "Rose_VAO") {
        SetMouseLayer(0);
        RefreshRose();
    } else if (name == "Scissors_VAO") {
        SetPm_ScissorsUsed();
        RefreshScissors();
        SetMouseLayer(0);
    } else if (name == "DullJewel_VAO") {
        SetPm_DullJewelUsed();
        RefreshGreenJewels(0.5f);
        PutIntoHand(sharpGreenJewelItem);
        SetMouseLayer(0);
        // The wheel sequence started at the drop is paused here rather than left running.
        if (ImagePlayer *wheel = GetImagePlayer("weel_SEQ"))
            wheel->Pause();
    }
    RefreshBox(0);
}

void CH2_JewelerHouse_SofaHO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // Only the marker added at the dull jewel drop starts the sparks, which run for 1.5 s.
    if (id != kSparksMarker || GetObjectName(anim) != "DullJewel_VAO")
        return;
    if (EmitterParticleEffect_ext *sparks = GetParticles("Sparks_PART")) {
        sparks->Start();
        sparks->StopAfter(1.5f);
    }
}

// The plain placements share this shape: if the flag is set, Placed turns off the catcher and
// fades the gap and the item.
void CH2_JewelerHouse_SofaHO::RefreshWing(float t) {
    if (GetPm_WingUSed())
        Placed(this, "CATHCER_USE_WING", "without-wing_f", wingItem, t);
}

// Unlike Placed, the stone patch hides with no fade, because the hammer tool row fades the same
// prefixed picture during Hammer_VAO.
void CH2_JewelerHouse_SofaHO::RefreshHammer(float t) {
    if (!GetPm_HammerUsed())
        return;
    DisableCatcher("CATHCER_USE_HAMMER");
    HideObject(kPrefix + "stone-patch_f", 0, 0);
    hammerItem->Hide(t);
}

void CH2_JewelerHouse_SofaHO::RefreshCameo(float t) {
    if (GetPm_CameoUsed())
        Placed(this, "CATHCER_USE_CAMEO", "without-cameo_f", cameoItem, t);
}

void CH2_JewelerHouse_SofaHO::RefreshButterfly(float t) {
    if (GetPm_ButterflyPartUsed())
        Placed(this, "CATHCER_USE_BUTTERFLY", "without-butterfly_f", butterflyPartItem, t);
}

// Works in two stages: using the clean brush swaps it for the black brush, and using the black
// brush places that one too. Its gap is red-ring-jewel_f, the same picture Painting_VAO fades.
void CH2_JewelerHouse_SofaHO::RefreshBrushes(float t) {
    if (!GetPm_CleanBrushUsed())
        return;
    DisableCatcher("CATHCER_USE_CLEAN_BRUSH");
    cleanBrushItem->Hide(0);
    blackBrushItem->Show(t);
    if (GetPm_BlackBrushUsed())
        Placed(this, "CATHCER_USE_BLACK_BRUSH", "red-ring-jewel_f", blackBrushItem, t);
}

void CH2_JewelerHouse_SofaHO::RefreshBlackJewel(float t) {
    if (GetPm_BlackJewelUsed())
        Placed(this, "CATHCER_USE_BLACK_RING_JEWEL", "ring-without-black-jewel_f", blackRingJewelItem, t);
}

// Holds Rose_VAO at its last frame, so the moved rose stays moved on a revisit.
void CH2_JewelerHouse_SofaHO::RefreshRose() {
    if (!GetPm_RoseMoved())
        return;
    ShowVaoLastFrame("Rose_VAO", 0);
    DisableCatcher("CATHCER_MOVE_ROSE");
}

// Each part is handled on its own, and the shared catcher stays on until both flags are set.
void CH2_JewelerHouse_SofaHO::RefreshBracelet(float t) {
    const bool second = GetPm_SecondBracletPartUsed(), first = GetPm_FirstBracletPartUsed();
    if (second) {
        braceletPart2Item->Hide(t);
        HideObject(kPrefix + "without-bracelet-part-02_f", t, 0);
    }
    if (first) {
        braceletPart1Item->Hide(t);
        HideObject(kPrefix + "without-bracelet-part-01_f", t, 0);
    }
    if (first && second)
        DisableCatcher("CATHCER_USE_BRACLET_PARTS");
}

// Scissors_VAO is held at its last frame so the cut stays visible on a revisit.
void CH2_JewelerHouse_SofaHO::RefreshScissors() {
    if (!GetPm_ScissorsUsed())
        return;
    scissorsItem->Hide(0);
    DisableCatcher("CATHCER_USE_SCISSORS");
    ShowVaoLastFrame("Scissors_VAO", 0);
}

void CH2_JewelerHouse_SofaHO::RefreshFeather(float t) {
    if (GetPm_FeatherUSed())
        Placed(this, "CATHCER_USE_FEATHER", "without-feather_f", featherItem, t);
}

// Mirrors RefreshBrushes: the dull jewel turns into the sharp jewel, which is then placed once its
// own flag is set.
void CH2_JewelerHouse_SofaHO::RefreshGreenJewels(float t) {
    if (!GetPm_DullJewelUsed())
        return;
    dullGreenJewelItem->Hide(0);
    sharpGreenJewelItem->Show(t);
    DisableCatcher("CATHCER_USE_DULL_GREEN_JEWEL");
    if (GetPm_SharpJewelUsed())
        Placed(this, "CATHCER_USE_SHARP_GREEN_JEWEL", "without-green-jewel_f", sharpGreenJewelItem, t);
}

void CH2_JewelerHouse_SofaHO::RefreshNecklace(float t) {
    if (GetPm_NeclePartUsed())
        Placed(this, "CATHCER_USE_NECLACE", "without-necklace_f", necklacePartItem, t);
}

// The eardrop catcher is enabled here once the cart is open; a drop made while the cart is shut is
// cancelled in OnInteractiveDropped.
void CH2_JewelerHouse_SofaHO::RefreshCart(float t) {
    if (!GetPm_CartOpened())
        return;
    DisableCatcher("CATHCER_OPEN_CART");
    EnableCatcher("CATHCER_USE_EARDROP_RED_JEWEL");
    HideObject(kPrefix + "close-coach_f", t, 0);
    if (GetPm_EardropRedJewel())
        Placed(this, "CATHCER_USE_EARDROP_RED_JEWEL", "without-eardrop-red-jewel_a", eardropRedJewelItem, t);
}

void CH2_JewelerHouse_SofaHO::RefreshCrown(float t) {
    if (!GetPm_CrownUsed())
        return;
    Placed(this, "CATHCER_USE_CROWN", "without-crown_f", crownItem, t);
    // With t = 0.5 the holder picture waits 1 s and fades over 0.5 s, ending as the 1.5 s input
    // block from the drop lifts. From Init, t = 0 hides it at once.
    FadeOutDelayed("hold-red-jewel_f", 2 * t, t);
}

void CH2_JewelerHouse_SofaHO::RefreshRedJewel(float t) {
    if (GetPm_RedJewelUsed())
        Placed(this, "CATHCER_USE_RED_JEWEL", "without-red-jewel_f", redJewelItem, t);
}

void CH2_JewelerHouse_SofaHO::RefreshQueen(float t) {
    if (!GetPm_QueenUsed())
        return;
    Placed(this, "CATHCER_USE_QUEEN", "without-queen_f", queenItem, t);
    // Uses the same timing as RefreshCrown for the queen-king picture.
    FadeOutDelayed("queen-king_f", 2 * t, t);
}

void CH2_JewelerHouse_SofaHO::RefreshRoseEardrop(float t) {
    if (GetPm_EardropRoseUsed())
        Placed(this, "CATHCER_USE_EARDROPE_ROSE", "without-eardrop-rose_f", eardropRoseItem, t);
}

// Works in three stages, each returning early. All pieces placed enables the close catcher; closed
// takes the cassette out of its container and hides the open picture; taken hides the cassette and
// enables the drape.
void CH2_JewelerHouse_SofaHO::RefreshBox(float t) {
    if (!AllPiecesPlaced())
        return;
    EnableCatcher("CATHCER_CLOSE_BOX");
    if (!GetPm_BoxClosed())
        return;
    SetInContainer(kCassette, false);
    DisableCatcher("CATHCER_CLOSE_BOX");
    HideObject(kPrefix + "open-cassette_f", t, 0);
    if (!GetPm_BoxTaked())
        return;
    HideObject(kCassette, t, 0);
    EnableCatcher("CATHCER_MOVE_DRAPE");
    SetObjectMouse(this, kCassette, false);
}

void CH2_JewelerHouse_SofaHO::RefreshDrape(float t) {
    if (!GetPm_DrapeMoved())
        return;
    SetInContainer(kTube, false);
    // The drape catcher is disabled here after RefreshBox may have enabled it, which is why Init
    // calls this last.
    DisableCatcher("CATHCER_MOVE_DRAPE");
    HideObject(kPrefix + "piece-cloth_f", t, 0);
    SetObjectMouse(this, kTube, true);
}

// Requires twelve flags; the crown and queen flags, and the tool steps, are not among them.
bool CH2_JewelerHouse_SofaHO::AllPiecesPlaced() {
    return GetPm_WingUSed() && GetPm_CameoUsed() && GetPm_ButterflyPartUsed() && GetPm_BlackJewelUsed() &&
           GetPm_FirstBracletPartUsed() && GetPm_SecondBracletPartUsed() && GetPm_FeatherUSed() &&
           GetPm_SharpJewelUsed() && GetPm_NeclePartUsed() && GetPm_EardropRedJewel() && GetPm_RedJewelUsed() &&
           GetPm_EardropRoseUsed();
}

// Returns fromX, fromY, toX and toY of the first row with a clear flag, or all zeros when every
// flag is set.
std::array<float, 4> CH2_JewelerHouse_SofaHO::GetNextStepHint() {
    for (const HintStep &step : kHintSteps)
        if (!GetPmFlag(step.flag))
            return {step.fromX, step.fromY, step.toX, step.toY};
    return {0, 0, 0, 0};
}

// Hands the player the next item after an animation by calling the item's MouseDown at its current
// position.
void CH2_JewelerHouse_SofaHO::PutIntoHand(DreamInteractiveObjExt *item) {
    item->MouseDown(item, item->GetX(), item->GetY(), 0, 1);
}

// The name is given without the prefix, and an object that cannot be found is skipped.
void CH2_JewelerHouse_SofaHO::FadeOutDelayed(const std::string &name, float delay, float duration) {
    if (BaseGameObj *picture = FindObject(kPrefix + name))
        picture->FadeToDelayed(delay, 0, duration, kInterpolateLinear);
}

}  // namespace Vesk
