/*
 * Runs the treasury hidden-object scene: a set of tool steps, a four-part key and the objects they
 * free, each kept in a static flag. A step starts from a drop, or from a click on its catcher for
 * the sand and the prism: the tool hides, the flag is set, input goes to mouse layer 1 and an
 * animation plays. Its markers fade cover pictures, and its end, sometimes after a second chained
 * animation, restores layer 0 and calls the step's Refresh method. Each Refresh rebuilds one part
 * of the scene from flags, mostly through RefreshStep; Init runs them all, and OnObjectFound sets
 * a taken flag and runs the same Refresh. The chisel, the wings and the key parts need no
 * animation and refresh at once.
 */
#include "game/hidden_object/CE_DresdenTreasuryHO.h"

#include "core/Interpolate.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "objects/AnimSpriteExt.h"

namespace Vesk {

namespace {

// The scene's object of the short name.
std::string T(const std::string &name) { return "CE-DresdenTreasuryHO_" + name; }

// Full object names, built at static initialisation; the pencil is the only one without the scene
// prefix.
const std::string kFace = T("face_o"), kPencil = "inv_CE-PENSIL_o", kOfficer = T("oficer_o"), kEgg = T("egg_o"),
                  kStar = T("star_o"), kAfrica = T("africa_o"), kRing = T("ring_o"), kRainbow = T("rainbow_o"),
                  kPegasus = T("pegasus_o"), kCameo = T("cameo_o"), kKey = T("key_o"), kAcorn = T("golden-akorn_o");
const char kChiselInPlace[] = "CE-DresdenTreasuryHO_-chisel_f";
const char kSand[] = "SAND_ON_SCENE";
// Key parts 1 and 3 rest at this angle, parts 2 and 4 at its opposite; degrees.
constexpr float kKeyPartAngle = 30;

// Odd parts turn by +30 degrees and even parts by -30: part 1 gives 30, part 2 gives -30.
float KeyPartAngle(int part) { return part % 2 == 1 ? kKeyPartAngle : -kKeyPartAngle; }

// Maps a part number to its flag; any value other than 1 to 3 falls to part 4, and SetKeyPart does
// the same.
bool KeyPartSet(int part) {
    switch (part) {
    case 1:
        return CE_DresdenTreasuryHO::GetPm_isKeySet1();
    case 2:
        return CE_DresdenTreasuryHO::GetPm_isKeySet2();
    case 3:
        return CE_DresdenTreasuryHO::GetPm_isKeySet3();
    default:
        return CE_DresdenTreasuryHO::GetPm_isKeySet4();
    }
}

void SetKeyPart(int part) {
    switch (part) {
    case 1:
        CE_DresdenTreasuryHO::SetPm_isKeySet1();
        break;
    case 2:
        CE_DresdenTreasuryHO::SetPm_isKeySet2();
        break;
    case 3:
        CE_DresdenTreasuryHO::SetPm_isKeySet3();
        break;
    default:
        CE_DresdenTreasuryHO::SetPm_isKeySet4();
        break;
    }
}

}  // namespace

// Static accessors over named pm flags; setters only set, so a step stays done. OnObjectFound sets
// HammerTaken for the face and PegasTaken for the pegasus.
bool CE_DresdenTreasuryHO::GetPm_isDolotoSet() { return GetPmFlag("Pm_isDolotoSet"); }
void CE_DresdenTreasuryHO::SetPm_isDolotoSet() { SetPmFlag("Pm_isDolotoSet"); }
bool CE_DresdenTreasuryHO::GetPm_isHammerSet() { return GetPmFlag("Pm_isHammerSet"); }
void CE_DresdenTreasuryHO::SetPm_isHammerSet() { SetPmFlag("Pm_isHammerSet"); }
bool CE_DresdenTreasuryHO::GetPm_isKnifeSet() { return GetPmFlag("Pm_isKnifeSet"); }
void CE_DresdenTreasuryHO::SetPm_isKnifeSet() { SetPmFlag("Pm_isKnifeSet"); }
bool CE_DresdenTreasuryHO::GetPm_isPartSet() { return GetPmFlag("Pm_isPartSet"); }
void CE_DresdenTreasuryHO::SetPm_isPartSet() { SetPmFlag("Pm_isPartSet"); }
bool CE_DresdenTreasuryHO::GetPm_isSandSet() { return GetPmFlag("Pm_isSandSet"); }
void CE_DresdenTreasuryHO::SetPm_isSandSet() { SetPmFlag("Pm_isSandSet"); }
bool CE_DresdenTreasuryHO::GetPm_isBrushSet() { return GetPmFlag("Pm_isBrushSet"); }
void CE_DresdenTreasuryHO::SetPm_isBrushSet() { SetPmFlag("Pm_isBrushSet"); }
bool CE_DresdenTreasuryHO::GetPm_isTweezSet() { return GetPmFlag("Pm_isTweezSet"); }
void CE_DresdenTreasuryHO::SetPm_isTweezSet() { SetPmFlag("Pm_isTweezSet"); }
bool CE_DresdenTreasuryHO::GetPm_isPrizmSet() { return GetPmFlag("Pm_isPrizmSet"); }
void CE_DresdenTreasuryHO::SetPm_isPrizmSet() { SetPmFlag("Pm_isPrizmSet"); }
bool CE_DresdenTreasuryHO::GetPm_isWingsSet() { return GetPmFlag("Pm_isWingsSet"); }
void CE_DresdenTreasuryHO::SetPm_isWingsSet() { SetPmFlag("Pm_isWingsSet"); }
bool CE_DresdenTreasuryHO::GetPm_isBlueSet() { return GetPmFlag("Pm_isBlueSet"); }
void CE_DresdenTreasuryHO::SetPm_isBlueSet() { SetPmFlag("Pm_isBlueSet"); }
bool CE_DresdenTreasuryHO::GetPm_isRedSet() { return GetPmFlag("Pm_isRedSet"); }
void CE_DresdenTreasuryHO::SetPm_isRedSet() { SetPmFlag("Pm_isRedSet"); }
bool CE_DresdenTreasuryHO::GetPm_isKeySet1() { return GetPmFlag("Pm_isKeySet1"); }
void CE_DresdenTreasuryHO::SetPm_isKeySet1() { SetPmFlag("Pm_isKeySet1"); }
bool CE_DresdenTreasuryHO::GetPm_isKeySet2() { return GetPmFlag("Pm_isKeySet2"); }
void CE_DresdenTreasuryHO::SetPm_isKeySet2() { SetPmFlag("Pm_isKeySet2"); }
bool CE_DresdenTreasuryHO::GetPm_isKeySet3() { return GetPmFlag("Pm_isKeySet3"); }
void CE_DresdenTreasuryHO::SetPm_isKeySet3() { SetPmFlag("Pm_isKeySet3"); }
bool CE_DresdenTreasuryHO::GetPm_isKeySet4() { return GetPmFlag("Pm_isKeySet4"); }
void CE_DresdenTreasuryHO::SetPm_isKeySet4() { SetPmFlag("Pm_isKeySet4"); }
bool CE_DresdenTreasuryHO::GetPm_isHammerTaken() { return GetPmFlag("Pm_isHammerTaken"); }
void CE_DresdenTreasuryHO::SetPm_isHammerTaken() { SetPmFlag("Pm_isHammerTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isKnifeTaken() { return GetPmFlag("Pm_isKnifeTaken"); }
void CE_DresdenTreasuryHO::SetPm_isKnifeTaken() { SetPmFlag("Pm_isKnifeTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isOficerTaken() { return GetPmFlag("Pm_isOficerTaken"); }
void CE_DresdenTreasuryHO::SetPm_isOficerTaken() { SetPmFlag("Pm_isOficerTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isEggTaken() { return GetPmFlag("Pm_isEggTaken"); }
void CE_DresdenTreasuryHO::SetPm_isEggTaken() { SetPmFlag("Pm_isEggTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isStarTaken() { return GetPmFlag("Pm_isStarTaken"); }
void CE_DresdenTreasuryHO::SetPm_isStarTaken() { SetPmFlag("Pm_isStarTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isAfricaTaken() { return GetPmFlag("Pm_isAfricaTaken"); }
void CE_DresdenTreasuryHO::SetPm_isAfricaTaken() { SetPmFlag("Pm_isAfricaTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isRingTaken() { return GetPmFlag("Pm_isRingTaken"); }
void CE_DresdenTreasuryHO::SetPm_isRingTaken() { SetPmFlag("Pm_isRingTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isRainbowTaken() { return GetPmFlag("Pm_isRainbowTaken"); }
void CE_DresdenTreasuryHO::SetPm_isRainbowTaken() { SetPmFlag("Pm_isRainbowTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isPegasTaken() { return GetPmFlag("Pm_isPegasTaken"); }
void CE_DresdenTreasuryHO::SetPm_isPegasTaken() { SetPmFlag("Pm_isPegasTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isCameoTaken() { return GetPmFlag("Pm_isCameoTaken"); }
void CE_DresdenTreasuryHO::SetPm_isCameoTaken() { SetPmFlag("Pm_isCameoTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isAcornTaken() { return GetPmFlag("Pm_isAcornTaken"); }
void CE_DresdenTreasuryHO::SetPm_isAcornTaken() { SetPmFlag("Pm_isAcornTaken"); }
bool CE_DresdenTreasuryHO::GetPm_isKeyTaken() { return GetPmFlag("Pm_isKeyTaken"); }
void CE_DresdenTreasuryHO::SetPm_isKeyTaken() { SetPmFlag("Pm_isKeyTaken"); }

CE_DresdenTreasuryHO::CE_DresdenTreasuryHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CE_DresdenTreasuryHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    // Hidden from the start; no call in this scene shows it again.
    HideObject(T("chiesel-hammer_a"), 0, 0);
    LoopSfx("CE-DresdenTreasury/ticking_clock_loop", 5.0f);
    // The sand starts fully faded out; only the clock's end brings it to 255.
    if (BaseGameObj *sand = FindObject(kSand))
        sand->FadeTo(0, 0, kInterpolateLinear);
    // The key pictures start hidden; RefreshKey shows the ones whose part is set.
    for (int part = 1; part <= 4; ++part)
        HideObject(T("key" + std::to_string(part) + "_f"), 0, 0);
    key1Item = MakeDragItem(this, T("key1_a"), "CATCHER_KEY1", this);
    key2Item = MakeDragItem(this, T("key2_a"), "CATCHER_KEY2", this);
    key3Item = MakeDragItem(this, T("key3_a"), "CATCHER_KEY3", this);
    key4Item = MakeDragItem(this, T("key4_a"), "CATCHER_KEY4", this);
    // Key items start turned; OnInteractiveReturned restores the same angles.
    for (int part = 1; part <= 4; ++part)
        KeyItem(part)->SetRotation(KeyPartAngle(part));
    partItem = MakeDragItem(this, T("picture-part_a"), "CATCHER_PART", this, T("picture-part-shadow_f"));
    knifeItem = MakeDragItem(this, T("knife_a"), "CATCHER_KNIFE", this, T("knife-shadow_f"));
    // Chisel and hammer are dropped on the same catcher, CATCHER_HAMMER; OnInteractiveDropped
    // tells them apart and needs the chisel first.
    chiselItem = MakeDragItem(this, T("chisel1_a"), "CATCHER_HAMMER", this, T("chisel1-shadow_f"));
    hammerItem = MakeDragItem(this, T("hammer_a"), "CATCHER_HAMMER", this);
    arrowsItem = MakeDragItem(this, T("arrows_a"), "CATCHER_ARROWS", this, T("arrows-shadow_f"));
    tweezersItem = MakeDragItem(this, T("tweezlers_a"), "CATCHER_TWEEZ", this, T("tweezlers-shadow_f"));
    brushItem = MakeDragItem(this, T("brush_a"), "CATCHER_BRUSH", this, T("brush-shadow_f"));
    blueBrushItem = MakeDragItem(this, T("blue-paintbruh_a"), "CATCHER_BLUE", this, T("blue-paintbruh-shadow_f"));
    redBrushItem = MakeDragItem(this, T("red-paintbruh_a"), "CATCHER_RED", this, T("red-paintbruh-shadow_f"));
    // Fade time 0 on every refresh, so Init shows the saved state at once.
    RefreshFace(0);
    RefreshPencil(0);
    RefreshCover(0);
    RefreshStar(0);
    RefreshAfrica(0);
    RefreshRing(0);
    RefreshRainbow(0);
    RefreshPegasus(0);
    RefreshCameo(0);
    RefreshAcorn(0);
    RefreshKey(0);
}

// Shared rebuild for a step that frees objects. Not done: the objects take no clicks. Done: the
// tool hides, the covers fade, each object leaves its container and takes clicks only while not
// found, and the catcher is disabled. Either way the shadows of found objects fade. Example:
// RefreshCover with the part set, the officer found and the egg not leaves the officer unclickable
// with its shadow hidden and the egg clickable. Covers and shadows are short names passed through
// T; objects are full names.
void CE_DresdenTreasuryHO::RefreshStep(bool done, DreamInteractiveObjExt *tool,
                                       std::initializer_list<const char *> covers, const char *catcher,
                                       std::initializer_list<Freed> objects, float fadeTime) {
    if (!done) {
        for (const Freed &freed : objects)
            SetObjectMouse(this, freed.object, false);
    } else {
        // Null for a step without a drag item, such as the prism.
        if (tool)
            tool->Hide(0);
        for (const char *cover : covers)
            HideObject(T(cover), fadeTime, 0);
        for (const Freed &freed : objects) {
            SetInContainer(freed.object, false);
            SetObjectMouse(this, freed.object, !freed.taken);
        }
        DisableCatcher(catcher);
    }
    // A null shadow means the object has none to hide.
    for (const Freed &freed : objects)
        if (freed.taken && freed.shadow)
            HideObject(T(freed.shadow), fadeTime, 0);
}

void CE_DresdenTreasuryHO::RefreshFace(float fadeTime) {
    // The face keeps its mouse throughout: only its panel line waits for the plaster to go.
    if (GetPm_isDolotoSet()) {
        chiselItem->Hide(0);
        ShowObject(kChiselInPlace, fadeTime, 0);
    } else {
        HideObject(kChiselInPlace, fadeTime, 0);
    }
    // The hammer step hides the chisel picture again, undoing the show above.
    if (GetPm_isHammerSet()) {
        HideObject(kChiselInPlace, fadeTime, 0);
        for (const char *plaster : {"plaster1_f", "plaster2_f", "plaster3_f"})
            HideObject(T(plaster), fadeTime, 0);
        SetInContainer(kFace, false);
        DisableCatcher("CATCHER_HAMMER");
        hammerItem->Hide(0);
    }
    // The face's taken flag is GetPm_isHammerTaken, which OnObjectFound sets when the face is
    // found.
    if (GetPm_isHammerTaken())
        HideObject(T("face-shadow_f"), fadeTime, 0);
}

void CE_DresdenTreasuryHO::RefreshPencil(float fadeTime) {
    RefreshStep(GetPm_isKnifeSet(), knifeItem, {"pencil-patch1_f", "pencil-patch2_f"}, "CATCHER_KNIFE",
                {{kPencil, GetPm_isKnifeTaken(), "pencil-shadow-MUL_f"}}, fadeTime);
}

void CE_DresdenTreasuryHO::RefreshCover(float fadeTime) {
    RefreshStep(GetPm_isPartSet(), partItem, {"cover_f", "cover-patch_f", "cover-patch1_f"}, "CATCHER_PART",
                {{kOfficer, GetPm_isOficerTaken(), "oficer-shadow_f"}, {kEgg, GetPm_isEggTaken(), "egg-shadow_f"}},
                fadeTime);
}

void CE_DresdenTreasuryHO::RefreshStar(float fadeTime) {
    // Until the clock is turned the star is hidden, not just unclickable.
    if (!GetPm_isSandSet()) {
        HideObject(kStar, fadeTime, 0);
        return;
    }
    // After the step the sand is faded back out; this also runs at the end of
    // TreassuryHiddenSand_vao, right after the clock's end raised it to 255.
    if (BaseGameObj *sand = FindObject(kSand))
        sand->FadeTo(0, fadeTime, kInterpolateLinear);
    SetInContainer(kStar, false);
    DisableCatcher("CATCHER_SAND");
    if (!GetPm_isStarTaken())
        ShowObject(kStar, fadeTime, 0);
    ShowObject(T("sandwatch_f"), fadeTime, 0);
    ShowObject(T("glass-patch_f"), fadeTime, 0);
    HideObject(T("star-in-sand_f"), fadeTime, 0);
}

void CE_DresdenTreasuryHO::RefreshAfrica(float fadeTime) {
    RefreshStep(GetPm_isBrushSet(), brushItem, {"dirt1_f", "dirt2_f", "dirt3_f"}, "CATCHER_BRUSH",
                {{kAfrica, GetPm_isAfricaTaken(), nullptr}}, fadeTime);
    // Africa lies in plain view: it takes clicks before the dust is brushed off.
    if (!GetPm_isBrushSet())
        SetObjectMouse(this, kAfrica, true);
}

void CE_DresdenTreasuryHO::RefreshRing(float fadeTime) {
    // The ring's patch shows while the tweezers are unused; RefreshStep hides it once they are
    // used.
    if (!GetPm_isTweezSet())
        ShowObject(T("ring-patch_f"), fadeTime, 0);
    RefreshStep(GetPm_isTweezSet(), tweezersItem, {"ring-patch_f"}, "CATCHER_TWEEZ",
                {{kRing, GetPm_isRingTaken(), "ring-shadow_f"}}, fadeTime);
}

void CE_DresdenTreasuryHO::RefreshRainbow(float fadeTime) {
    // No tool to hide: the prism step is a click on CATCHER_PRIZM.
    RefreshStep(GetPm_isPrizmSet(), nullptr, {"napkin_f", "rainbow-patch_f"}, "CATCHER_PRIZM",
                {{kRainbow, GetPm_isRainbowTaken(), "rainbow-shadow_f"}}, fadeTime);
}

void CE_DresdenTreasuryHO::RefreshPegasus(float fadeTime) {
    RefreshStep(GetPm_isWingsSet(), arrowsItem, {"horse_f"}, "CATCHER_ARROWS",
                {{kPegasus, GetPm_isPegasTaken(), "pegasus-shadow_f"}}, fadeTime);
}

void CE_DresdenTreasuryHO::RefreshCameo(float fadeTime) {
    RefreshStep(GetPm_isRedSet(), redBrushItem, {"cameo-patch_f"}, "CATCHER_RED",
                {{kCameo, GetPm_isCameoTaken(), nullptr}}, fadeTime);
}

void CE_DresdenTreasuryHO::RefreshAcorn(float fadeTime) {
    RefreshStep(GetPm_isBlueSet(), blueBrushItem, {"akorn_f"}, "CATCHER_BLUE",
                {{kAcorn, GetPm_isAcornTaken(), "akon-shadow_f"}}, fadeTime);
}

void CE_DresdenTreasuryHO::RefreshKey(float fadeTime) {
    // The whole key stays hidden until every part is set, and again after it is found.
    HideObject(kKey, fadeTime, 0);
    bool complete = true;
    // Each set part hides its item, shows its picture and closes its catcher. Example: with parts
    // 1 and 3 set, key1_f and key3_f show, complete ends false and the method returns with the key
    // hidden.
    for (int part = 1; part <= 4; ++part) {
        if (!KeyPartSet(part)) {
            complete = false;
            continue;
        }
        KeyItem(part)->Hide(0);
        ShowObject(T("key" + std::to_string(part) + "_f"), fadeTime, 0);
        DisableCatcher("CATCHER_KEY" + std::to_string(part));
    }
    if (!complete)
        return;
    // All four are set: the part pictures give way to the key, which shows only while not yet
    // found.
    SetInContainer(kKey, false);
    for (int part = 1; part <= 4; ++part)
        HideObject(T("key" + std::to_string(part) + "_f"), fadeTime, 0);
    if (!GetPm_isKeyTaken())
        ShowObject(kKey, fadeTime, 0);
}

void CE_DresdenTreasuryHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    // A step whose animation plays with the input on layer 1 until it ends.
    const auto animate = [this, item](const char *sound, void (*setFlag)(), const char *vao,
                                      std::initializer_list<int> markers) {
        PlaySfx(sound);
        item->Hide(0);
        // The flag is set as the animation starts, so the hint conditions change at once while the
        // Refresh waits for OnVaoAnimationEnd.
        setFlag();
        PlayVao(vao, 0);
        // OnVaoMarkerOn fades the covers at these markers, which are added on every drop.
        if (VertexAnimObj *anim = GetVertexAnim(vao))
            for (int marker : markers)
                anim->AddMarker(marker);
        SetMouseLayer(1);
    };
    // The chisel only sets its flag and refreshes, with no animation and no change of mouse layer.
    if (item == chiselItem) {
        PlaySfx("CE-DresdenTreasury/insert_chisel");
        item->Hide(0);
        SetPm_isDolotoSet();
        RefreshFace(0.2f);
    } else if (item == hammerItem && !GetPm_isDolotoSet()) {
        item->CancelDrag();
        ShowRemarkUnlessHardcore(L"CE_DRESDENTREASURY_HO_USE_DOLOTO");
    } else if (item == hammerItem) {
        // The chisel picture and the first plaster go at once; the hammer's end chains
        // TreassuryHiddenParts_vao, whose end refreshes the face.
        HideObject(kChiselInPlace, 0, 0);
        HideObject(T("plaster1_f"), 0, 0);
        animate("CE-DresdenTreasury/chisel_rock", &SetPm_isHammerSet, "TreassuryHiddenHammer_vao", {-210, -220});
    } else if (item == knifeItem) {
        animate("CE-DresdenTreasury/knife_wood", &SetPm_isKnifeSet, "TreassuryHiddenKnife_vao", {-210, -220});
    } else if (item == partItem) {
        if (BaseGameObj *patch = FindObject(T("cover-patch1_f")))
            patch->FadeToDelayed(0.25f, 0, 0.25f, kInterpolateLinear);
        HideObject(T("cover-patch_f"), 0.25f, 0);
        HideObject(T("cover_f"), 0.25f, 0);
        animate("CE-DresdenTreasury/open_jewel_box", &SetPm_isPartSet, "TreassuryHiddenCover_vao", {});
    } else if (item == brushItem) {
        animate("CE-DresdenTreasury/brush_dust", &SetPm_isBrushSet, "TreassuryHiddenDustBrush_vao", {-210, -220, -230});
    } else if (item == tweezersItem) {
        // The ring hides during the tweezers animation, and OnVaoAnimationEnd shows it again.
        HideObject(kRing, 0, 0);
        animate("CE-DresdenTreasury/twizzers", &SetPm_isTweezSet, "TreassuryHiddenTweezers_vao", {});
    } else if (item == arrowsItem) {
        // The wings, like the chisel, take effect at once.
        PlaySfx("CE-DresdenTreasury/insert_wings");
        item->Hide(0);
        SetPm_isWingsSet();
        RefreshPegasus(0.3f);
    } else if (item == redBrushItem) {
        animate("CE-DresdenTreasury/paint_barelief", &SetPm_isRedSet, "TreassuryHiddenRedBrush_vao", {});
    } else if (item == blueBrushItem) {
        animate("CE-DresdenTreasury/paint_1", &SetPm_isBlueSet, "TreassuryHiddenBlueBrush_vao", {});
    } else {
        // Any other item is checked against the four key parts; an item matching none does
        // nothing.
        for (int part = 1; part <= 4; ++part) {
            if (item != KeyItem(part))
                continue;
            PlaySfx("CE-DresdenTreasury/picture_insert");
            item->Hide(0);
            SetKeyPart(part);
            RefreshKey(0.3f);
        }
    }
}

void CE_DresdenTreasuryHO::OnInteractiveReturned(DreamInteractiveObj *item) {
    // The shake home leaves an item upright; the key parts rest turned.
    for (int part = 1; part <= 4; ++part)
        if (item == KeyItem(part))
            item->SetRotation(KeyPartAngle(part));
}

void CE_DresdenTreasuryHO::OnCatcherClick(const std::string &name, bool) {
    // The sand and prism steps start from clicks rather than drops; their flags are set as the
    // animation starts.
    if (name == "CATCHER_SAND") {
        PlaySfx("CE-DresdenTreasury/sand_clock");
        SetMouseLayer(1);
        for (const char *picture :
             {"star-in-sand_f", "glass-patch_f", "sandwatch_f", "sandwatch-shadow_f", "sand-patch_f"})
            HideObject(T(picture), 0, 0);
        // The clock's end chains TreassuryHiddenSand_vao, and input stays on layer 1 through both.
        PlayVao("TreassuryHiddenClock_vao", 0);
        SetPm_isSandSet();
        return;
    }
    if (name == "CATCHER_PRIZM") {
        SetMouseLayer(1);
        HideObject(T("napkin_f"), 0, 0);
        if (BaseGameObj *patch = FindObject(T("rainbow-patch_f")))
            patch->FadeToDelayed(0.75f, 0, 0.25f, kInterpolateLinear);
        PlayVao("TreassuryHiddenNapkin_vao", 0);
        SetPm_isPrizmSet();
        PlaySfx("CE-DresdenTreasury/rainbow");
        return;
    }
    // Any other catcher gets its remark from this table; an unknown name gets none, and the four
    // key catchers share one remark.
    const struct {
        const char *catcher;
        const wchar_t *remark;
    } remarks[] = {
        {"CATCHER_HAMMER", L"CE_DRESDENTREASURY_HO_USE_HAMMER_AND_CHISEL"},
        {"CATCHER_KNIFE", L"CE_DRESDENTREASURY_HO_USE_KNIFE"},
        {"CATCHER_PART", L"CE_DRESDENTREASURY_HO_USE_COVER_PART"},
        {"CATCHER_BRUSH", L"CE_DRESDENTREASURY_HO_USE_DUST_BRUSH"},
        {"CATCHER_TWEEZ", L"CE_DRESDENTREASURY_HO_USE_TWEEZERS"},
        {"CATCHER_RED", L"CE_DRESDENTREASURY_HO_USE_RED_BRUSH"},
        {"CATCHER_BLUE", L"CE_DRESDENTREASURY_HO_USE_BLUE_BRUSH"},
        {"CATCHER_ARROWS", L"CE_DRESDENTREASURY_HO_USE_WINGS"},
        {"CATCHER_KEY1", L"CE_DRESDENTREASURY_HO_USE_KEY_PART"},
        {"CATCHER_KEY2", L"CE_DRESDENTREASURY_HO_USE_KEY_PART"},
        {"CATCHER_KEY3", L"CE_DRESDENTREASURY_HO_USE_KEY_PART"},
        {"CATCHER_KEY4", L"CE_DRESDENTREASURY_HO_USE_KEY_PART"},
    };
    for (const auto &entry : remarks)
        if (name == entry.catcher)
            ShowRemarkUnlessHardcore(entry.remark);
}

void CE_DresdenTreasuryHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    // The hammer's end chains the face animation and returns, leaving input on layer 1.
    if (name == "TreassuryHiddenHammer_vao") {
        HideObject(T("plaster3_f"), 0, 0);
        PlayVao("TreassuryHiddenParts_vao", 0);
        return;
    }
    // The clock's end brings the sand to full alpha at once, shows the star and its pictures and
    // chains the sand animation, while input still waits.
    if (name == "TreassuryHiddenClock_vao") {
        if (BaseGameObj *sand = FindObject(kSand))
            sand->FadeTo(255, 0, kInterpolateLinear);
        for (const std::string &picture : {T("sandwatch-shadow_f"), T("sand-patch_f"), kStar})
            ShowObject(picture, 0, 0);
        PlayVao("TreassuryHiddenSand_vao", 0);
        ShowObject(T("sandwatch_f"), 0.25f, 0);
        ShowObject(T("glass-patch_f"), 0.25f, 0);
        return;
    }
    // The ring hidden on the drop is shown again before the table below refreshes it.
    if (name == "TreassuryHiddenTweezers_vao")
        ShowObject(kRing, 0, 0);
    // Ends that finish a step: input goes back to layer 0, then the step's Refresh runs at fade
    // time 0. The hammer and clock ends returned above; any other name is ignored.
    const struct {
        const char *vao;
        void (CE_DresdenTreasuryHO::*refresh)(float);
    } ends[] = {
        {"TreassuryHiddenParts_vao", &CE_DresdenTreasuryHO::RefreshFace},
        {"TreassuryHiddenKnife_vao", &CE_DresdenTreasuryHO::RefreshPencil},
        {"TreassuryHiddenCover_vao", &CE_DresdenTreasuryHO::RefreshCover},
        {"TreassuryHiddenSand_vao", &CE_DresdenTreasuryHO::RefreshStar},
        {"TreassuryHiddenDustBrush_vao", &CE_DresdenTreasuryHO::RefreshAfrica},
        {"TreassuryHiddenTweezers_vao", &CE_DresdenTreasuryHO::RefreshRing},
        {"TreassuryHiddenNapkin_vao", &CE_DresdenTreasuryHO::RefreshRainbow},
        {"TreassuryHiddenRedBrush_vao", &CE_DresdenTreasuryHO::RefreshCameo},
        {"TreassuryHiddenBlueBrush_vao", &CE_DresdenTreasuryHO::RefreshAcorn},
    };
    for (const auto &end : ends)
        if (name == end.vao) {
            SetMouseLayer(0);
            (this->*end.refresh)(0);
        }
}

void CE_DresdenTreasuryHO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // Cover pictures that fade over 0.25 s at the markers added in OnInteractiveDropped.
    const struct {
        const char *vao;
        int id;
        const char *picture;
    } reveals[] = {
        {"TreassuryHiddenHammer_vao", -210, "plaster1_f"},     {"TreassuryHiddenHammer_vao", -220, "plaster2_f"},
        {"TreassuryHiddenKnife_vao", -210, "pencil-patch1_f"}, {"TreassuryHiddenKnife_vao", -220, "pencil-patch2_f"},
        {"TreassuryHiddenDustBrush_vao", -210, "dirt1_f"},     {"TreassuryHiddenDustBrush_vao", -220, "dirt2_f"},
        {"TreassuryHiddenDustBrush_vao", -230, "dirt3_f"},
    };
    const std::string name = GetObjectName(anim);
    for (const auto &reveal : reveals)
        if (name == reveal.vao && id == reveal.id)
            HideObject(T(reveal.picture), 0.25f, 0);
}

void CE_DresdenTreasuryHO::OnObjectFound(HidenObj *object) {
    // Each found object with its taken flag and the Refresh that applies it; the officer and the
    // egg share RefreshCover. The references bind to the namespace constants, which outlive the
    // call.
    const struct {
        const std::string &object;
        void (*setFlag)();
        void (CE_DresdenTreasuryHO::*refresh)(float);
    } finds[] = {
        {kFace, &SetPm_isHammerTaken, &CE_DresdenTreasuryHO::RefreshFace},
        {kPencil, &SetPm_isKnifeTaken, &CE_DresdenTreasuryHO::RefreshPencil},
        {kOfficer, &SetPm_isOficerTaken, &CE_DresdenTreasuryHO::RefreshCover},
        {kEgg, &SetPm_isEggTaken, &CE_DresdenTreasuryHO::RefreshCover},
        {kStar, &SetPm_isStarTaken, &CE_DresdenTreasuryHO::RefreshStar},
        {kAfrica, &SetPm_isAfricaTaken, &CE_DresdenTreasuryHO::RefreshAfrica},
        {kRing, &SetPm_isRingTaken, &CE_DresdenTreasuryHO::RefreshRing},
        {kRainbow, &SetPm_isRainbowTaken, &CE_DresdenTreasuryHO::RefreshRainbow},
        {kPegasus, &SetPm_isPegasTaken, &CE_DresdenTreasuryHO::RefreshPegasus},
        {kCameo, &SetPm_isCameoTaken, &CE_DresdenTreasuryHO::RefreshCameo},
        {kKey, &SetPm_isKeyTaken, &CE_DresdenTreasuryHO::RefreshKey},
        {kAcorn, &SetPm_isAcornTaken, &CE_DresdenTreasuryHO::RefreshAcorn},
    };
    const std::string name = GetObjectName(object);
    // The first match wins; objects not listed change nothing here.
    for (const auto &find : finds)
        if (name == find.object) {
            find.setFlag();
            (this->*find.refresh)(0);
            return;
        }
}

bool CE_DresdenTreasuryHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    // The key flags are read once so every key entry below works from the same values.
    const bool k1 = GetPm_isKeySet1(), k2 = GetPm_isKeySet2(), k3 = GetPm_isKeySet3(), k4 = GetPm_isKeySet4();
    // The face has two entries for its two-part step: the first holds before the chisel, the
    // second after the chisel but before the hammer.
    RedirectHint(this,
                 {
                     {kPencil, !GetPm_isKnifeSet(), FPoint(916, 530), FPoint(371, 555)},
                     {kAcorn, !GetPm_isBlueSet(), FPoint(757, 47), FPoint(420, 234)},
                     {kAfrica, !GetPm_isBrushSet(), FPoint(406, 360), FPoint(560, 108)},
                     {kCameo, !GetPm_isRedSet(), FPoint(368, 248), FPoint(675, 213)},
                     {kFace, !GetPm_isDolotoSet(), FPoint(516.71f, 258), FPoint(916.71f, 81)},
                     {kFace, GetPm_isDolotoSet() && !GetPm_isHammerSet(), FPoint(1036, 179), FPoint(928, 97)},
                     {kRing, !GetPm_isTweezSet(), FPoint(319, 252), FPoint(823, 276)},
                     {kPegasus, !GetPm_isWingsSet(), FPoint(307, 447), FPoint(571, 551)},
                     {kOfficer, !GetPm_isPartSet(), FPoint(732, 515), FPoint(700, 356)},
                     {kEgg, !GetPm_isPartSet(), FPoint(732, 515), FPoint(700, 356)},
                     {kStar, !GetPm_isSandSet(), FPoint(224, 252), std::nullopt},
                     {kRainbow, !GetPm_isPrizmSet(), FPoint(331, 54), std::nullopt},
                     // The lowest-numbered missing part decides.
                     {kKey, !k1, FPoint(1038, 315), FPoint(1019, 364)},
                     {kKey, k1 && !k2, FPoint(938, 349), FPoint(1028, 393)},
                     {kKey, k1 && k2 && !k3, FPoint(999, 511), FPoint(1038, 432)},
                     {kKey, k1 && k2 && k3 && !k4, FPoint(1121, 464), FPoint(1054, 471)},
                 },
                 target);
    return result;
}

// part must be 1 to 4; it indexes the items by part - 1.
DreamInteractiveObjExt *CE_DresdenTreasuryHO::KeyItem(int part) const {
    DreamInteractiveObjExt *const items[] = {key1Item, key2Item, key3Item, key4Item};
    return items[part - 1];
}

}  // namespace Vesk
