/*
 * Runs the circus hidden-object scene as drag-and-drop puzzles whose progress lives in scene
 * flags. Init makes one drag item per tool, each bound to a named catcher. RefreshAll redraws
 * every puzzle from the flags and is called after each flag change. A drop either raises its flag
 * at once or plays a vertex animation with mouse layer 1; OnVaoAnimationEnd then raises the flag,
 * sets the layer back to 0 and refreshes. Finding an object raises its taken flag. Hints for
 * objects still locked are redirected to the step that frees them.
 */
#include "game/hidden_object/CH1_Circus_HO.h"

#include <functional>
#include <optional>

#include "core/Interpolate.h"
#include "game/guidance/AttachInPlace.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Found objects are matched against these names by string comparison, so each must equal the scene
// object's name exactly.
const std::string kMallet = "inv_CH1-MALLET_o";
const std::string kCards = "CH1-Circus-HO_card-all_o";
const std::string kDragon = "CH1-Circus-HO_dragon_o";
const std::string kBull = "CH1-Circus-HO_bull_o";
const std::string kEggs = "CH1-Circus-HO_scrambled-eggs_o";
const std::string kMask = "CH1-Circus-HO_mask_o";
const std::string kDiadem = "CH1-Circus-HO_diadem_o";
const std::string kRing = "CH1-Circus-HO_ring_o";
const std::string kLemon = "CH1-Circus-HO_lemon_o";
const std::string kFlowers = "CH1-Circus-HO_flowers-all_o";
const std::string kTotem = "CH1-Circus-HO_totem_o";
const std::string kRabbit = "CH1-Circus-HO_rubbit_o";

// These flags are shared by RefreshAll, the tassel drops and the end of the paint animations. The
// two colours can be done in either order.
const wchar_t kVioletUsed[] = L"isVioletColorUsed";
const wchar_t kRedUsed[] = L"isRedColorUsed";

// Scene flags default to false, so a puzzle that has never been touched reads as unsolved.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }
void Raise(const wchar_t *key) { SetSceneBool(key, true); }

// A remark of the hot-spots and the totem; none in hardcore mode.
void Remark(const wchar_t *key) {
    // Hardcore mode drops only the remark; the sound in OnCatcherClick still plays.
    if (GetHardMode() != kModeHardcore)
        HoMsg::ShowRemark(key, 0);
}

// Hides the item at once, with no fade, whatever fade the caller uses for pictures.
void HideItem(DreamInteractiveObj *item) { item->Hide(0); }

}  // namespace

CH1_Circus_HO::CH1_Circus_HO(EngineAppBase *app, const std::string &backScene) : HidenSceneBase(app, backScene) {}

void CH1_Circus_HO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    LoopSfx("CH1-Circus/burner_loop", 5.0f);
    // Each item is bound to a catcher by name. The three crystals share CATHCER_DIADEMA, the three
    // totem parts share CATHCER_TOTEM, and the pitcher and water share CATHCER_FLOWER.
    nutItem = MakeDragItem(this, "CH1-Circus-HO_nut_a", "CATHCER_JAW_NUT", this);
    eggsItem = MakeDragItem(this, "CH1-Circus-HO_eggs_a", "CATHCER_BREAKING_EGG", this);
    crystal1Item = MakeDragItem(this, "CH1-Circus-HO_crystal1_a", "CATHCER_DIADEMA", this);
    crystal2Item = MakeDragItem(this, "CH1-Circus-HO_crystal2_a", "CATHCER_DIADEMA", this);
    crystal3Item = MakeDragItem(this, "CH1-Circus-HO_crystal3_a", "CATHCER_DIADEMA", this);
    knifeItem = MakeDragItem(this, "CH1-Circus-HO_knife_a", "CATHCER_DRAGON", this);
    if (BaseGameObj *shadow = FindObject("CH1-Circus-HO_knife-shadow_f"))
        knifeItem->SetShadow(shadow);
    cardItem = MakeDragItem(this, "CH1-Circus-HO_card_a", "CATHCER_CARDS", this);
    hornItem = MakeDragItem(this, "CH1-Circus-HO_horn1_a", "CATHCER_BULL", this);
    totemPart1Item = MakeDragItem(this, "CH1-Circus-HO_totem1_a", "CATHCER_TOTEM", this);
    totemPart2Item = MakeDragItem(this, "CH1-Circus-HO_totem2_a", "CATHCER_TOTEM", this);
    totemPart3Item = MakeDragItem(this, "CH1-Circus-HO_totem3_a", "CATHCER_TOTEM", this);
    kettleItem = MakeDragItem(this, "CH1-Circus-HO_kettle_a", "CATHCER_LEMON", this);
    tasselItem = MakeDragItem(this, "CH1-Circus-HO_tassel_a", "CATHCER_FIOLET_COLOR", this);
    // The second drop target lets the tassel paint either spot. RefreshAll removes each target
    // once its colour is used.
    if (MotionCatcher *red = GetCatcher("CATHCER_RED_COLOR"))
        tasselItem->AddDropTarget(red);
    pitcherItem = MakeDragItem(this, "CH1-Circus-HO_pitcher_a", "CATHCER_FLOWER", this);
    magicStickItem = MakeDragItem(this, "CH1-Circus-HO_magic-stick_a", "CATHCER_MAGIC_STICK", this);
    bananaItem = MakeDragItem(this, "CH1-Circus-HO_banana_a", "CATHCER_MONKEY", this);
    // The banana stays hidden until the box opens. RefreshAll shows it when isBoxOpened is set and
    // isBananaUsed is not.
    bananaItem->Hide(0);
    waterItem = MakeDragItem(this, "CH1-Circus-HO_water_a", "CATHCER_FLOWER", this);
    // The pitcher is never taken by itself: it rides on the water.
    pitcherItem->SetMouseEnabled(false);
    // Draws the saved state without fades, so the scene resumes where the player left it.
    RefreshAll(0);
}

// RefreshAll rebuilds every puzzle from its flags and sets absolute states, so calling it again
// changes nothing. f is the fade in seconds for pictures that appear or vanish; items and
// resting-place pictures change at once. Most blocks follow one pattern: when the used flag is
// set, the tool and its catcher go, the object leaves its container, and it shows until its taken
// flag is set.
void CH1_Circus_HO::RefreshAll(float f) {
    if (EmitterParticleEffect_ext *fire = GetParticles("part_PanFire"))
        fire->SetClipRect(692.7f + 66.8f / 2, 467 + 98.0f / 2, 66.8f, 98);

    // Ring.
    if (Flag(L"isNutUsed")) {
        DisableCatcher("CATHCER_JAW_NUT");
        SetInContainer(kRing, false);
        HideItem(nutItem);
        // Once isRingTaken is set this branch no longer shows the ring.
        if (!Flag(L"isRingTaken"))
            ShowObject(kRing, f, 0);
    } else {
        HideObject(kRing, f, 0);
    }

    // Scrambled eggs.
    if (Flag(L"isEggUsed")) {
        DisableCatcher("CATHCER_BREAKING_EGG");
        HideObject("CH1-Circus-HO_shadow-eggs_f", f, 0);
        SetInContainer(kEggs, false);
        HideItem(eggsItem);
        HideObject("vao_BreakingEgg", 0, 0);
        if (!Flag(L"isEggTaken"))
            ShowObject(kEggs, f, 0);
    } else {
        HideObject(kEggs, f, 0);
    }

    // Diadem: each crystal fills one patch.
    struct Crystal {
        const wchar_t *flag;
        DreamInteractiveObjExt *item;
        const char *patch, *light, *shadow;
    };
    const Crystal crystals[] = {
        {L"isCrystal1Used", crystal1Item, "CH1-Circus-HO_diadem-patch3_f", "CH1-Circus-HO_light-crystal1_lm2",
         "CH1-Circus-HO_shadow-crystal1_f"},
        {L"isCrystal2Used", crystal2Item, "CH1-Circus-HO_diadem-patch2_f", "CH1-Circus-HO_light-crystal2_lm2",
         "CH1-Circus-HO_shadow-crystal2_f"},
        {L"isCrystal3Used", crystal3Item, "CH1-Circus-HO_diadem-patch1_f", "CH1-Circus-HO_light-crystal3_lm2",
         "CH1-Circus-HO_shadow-crystal3_f"},
    };
    // The diadem leaves its container only when all three flags are set. For example, with
    // crystals 1 and 3 used, allCrystals stays false and the catcher stays enabled for crystal 2.
    bool allCrystals = true;
    for (const Crystal &crystal : crystals) {
        if (!Flag(crystal.flag)) {
            allCrystals = false;
            continue;
        }
        HideItem(crystal.item);
        // Each used crystal's patch fades out, while its light and shadow, which mark where it
        // lay, go at once.
        HideObject(crystal.patch, f, 0);
        HideObject(crystal.light, 0, 0);
        HideObject(crystal.shadow, 0, 0);
    }
    if (allCrystals) {
        SetInContainer(kDiadem, false);
        DisableCatcher("CATHCER_DIADEMA");
    }

    // Dragon: always in view, clickable once carved.
    if (Flag(L"isKnifeUsed")) {
        HideItem(knifeItem);
        HideObject("CH1-Circus-HO_dragon-wood_f", f, 0);
        DisableCatcher("CATHCER_DRAGON");
        SetInContainer(kDragon, false);
        if (!Flag(L"isDragonTaken"))
            SetObjectMouse(this, kDragon, true);
    } else {
        SetObjectMouse(this, kDragon, false);
    }

    // Cards.
    if (Flag(L"isCardUsed")) {
        HideItem(cardItem);
        // The card's resting place stays empty: its shadow is gone on every later visit too.
        HideObject("CH1-Circus-HO_shadow-card_f", 0, 0);
        DisableCatcher("CATHCER_CARDS");
        HideObject("CH1-Circus-HO_cards_f", f, 0);
        SetInContainer(kCards, false);
        if (!Flag(L"isCardsTaken"))
            ShowObject(kCards, f, 0);
    } else {
        HideObject(kCards, f, 0);
    }

    // Bull.
    if (Flag(L"isHornUsed")) {
        HideItem(hornItem);
        DisableCatcher("CATHCER_BULL");
        SetInContainer(kBull, false);
        // While the bull waits to be taken the second horn shows. Once it is taken, the horn and
        // the bull's light patch fade out.
        if (!Flag(L"isBullTaken")) {
            SetObjectMouse(this, kBull, true);
            ShowObject("CH1-Circus-HO_horn2_f", f, 0);
        } else {
            HideObject("CH1-Circus-HO_light-bullpatch_lm2", f, 0);
            HideObject("CH1-Circus-HO_horn2_f", f, 0);
        }
    } else {
        SetObjectMouse(this, kBull, false);
        HideObject("CH1-Circus-HO_horn2_f", f, 0);
    }

    // Totem: three parts stacked in order.
    struct TotemPart {
        const wchar_t *flag;
        DreamInteractiveObjExt *item;
        const char *picture;
    };
    const TotemPart parts[] = {{L"isTotem1Used", totemPart1Item, "CH1-Circus-HO_totem01_f"},
                               {L"isTotem2Used", totemPart2Item, "CH1-Circus-HO_totem02_f"},
                               {L"isTotem3Used", totemPart3Item, "CH1-Circus-HO_totem03_f"}};
    // allParts ends true only when all three flags are set. For example, with parts 1 and 2 used
    // it is false, and the stacked pictures and the catcher remain.
    bool allParts = true;
    for (const TotemPart &part : parts) {
        const bool used = Flag(part.flag);
        allParts = allParts && used;
        if (used) {
            HideItem(part.item);
            ShowObject(part.picture, f, 0);
        } else {
            HideObject(part.picture, f, 0);
        }
    }
    if (Flag(L"isTotem1Used"))
        ShowObject("CH1-Circus-HO_totem01_o", f, 0);
    else
        HideObject("CH1-Circus-HO_totem01_o", f, 0);
    // A complete stack hides the three part pictures and the base picture, leaving the findable
    // totem in their place.
    if (allParts) {
        for (const char *picture : {"CH1-Circus-HO_totem01_f", "CH1-Circus-HO_totem02_f", "CH1-Circus-HO_totem03_f",
                                    "CH1-Circus-HO_totem_f"})
            HideObject(picture, f, 0);
        if (!Flag(L"isTotemTaken"))
            ShowObject(kTotem, f, 0);
        DisableCatcher("CATHCER_TOTEM");
        SetInContainer(kTotem, false);
    } else {
        HideObject(kTotem, f, 0);
    }

    // Lemon: the kettle stays on the melted ice.
    if (Flag(L"isKettleUsed")) {
        kettleItem->SetMouseEnabled(false);
        // The kettle is placed where the lemon hint points, (904, 306), made fully opaque at once,
        // put on layer 20 and left without the mouse.
        kettleItem->SetPos(904, 306);
        kettleItem->FadeTo(255, 0, kInterpolateLinear);
        kettleItem->SetLayer(20);
        // Its old place stays empty and the steam does not come back there.
        HideObject("CH1-Circus-HO_kettle-patch_f", 0, 0);
        if (EmitterParticleEffect_ext *steam = GetParticles("CircusKeetleSteamHO_PART"))
            steam->Stop(true);
        ShowObject("CH1-Circus-HO_shadow-kettle_f", 0, 0);
        DisableCatcher("CATHCER_LEMON");
        for (const char *ice : {"CH1-Circus-HO_ice1_f", "CH1-Circus-HO_ice2_f", "CH1-Circus-HO_ice3_f"})
            HideObject(ice, f, 0);
        ShowObject("CH1-Circus-HO_water_lemon_f", f, 0);
        SetInContainer(kLemon, false);
        if (!Flag(L"isLemonTaken"))
            ShowObject(kLemon, f, 0);
    } else {
        HideObject(kLemon, f, 0);
        HideObject("CH1-Circus-HO_water_lemon_f", f, 0);
    }

    // Mask: red lips, violet eyes.
    const bool red = Flag(kRedUsed), violet = Flag(kVioletUsed);
    // Each colour is handled on its own flag, so either order draws correctly. The tassel hides
    // only when both are set.
    if (red) {
        // Removing the used colour's target leaves the tassel droppable only on the other spot.
        tasselItem->RemoveDropTarget(GetCatcher("CATHCER_RED_COLOR"));
        ShowObject("CH1-Circus-HO_lips_f", f, 0);
        DisableCatcher("CATHCER_RED_COLOR");
    } else {
        HideObject("CH1-Circus-HO_lips_f", f, 0);
    }
    if (violet) {
        tasselItem->RemoveDropTarget(GetCatcher("CATHCER_FIOLET_COLOR"));
        ShowObject("CH1-Circus-HO_left-eye_f", f, 0);
        ShowObject("CH1-Circus-HO_right-eye_f", f, 0);
        DisableCatcher("CATHCER_FIOLET_COLOR");
    } else {
        HideObject("CH1-Circus-HO_left-eye_f", f, 0);
        HideObject("CH1-Circus-HO_right-eye_f", f, 0);
    }
    if (red && violet) {
        HideItem(tasselItem);
        DisableCatcher("CATHCER_MASK");
        SetInContainer(kMask, false);
        // Until the mask is taken its mouse is on. Once taken, the painted lips and eyes are
        // hidden too.
        if (!Flag(L"isMaskTaken")) {
            SetObjectMouse(this, kMask, true);
        } else {
            HideObject("CH1-Circus-HO_left-eye_f", f, 0);
            HideObject("CH1-Circus-HO_right-eye_f", f, 0);
            HideObject("CH1-Circus-HO_lips_f", f, 0);
        }
    } else {
        SetObjectMouse(this, kMask, false);
    }

    // Flowers.
    if (Flag(L"isPitcherUsed")) {
        // The water item and its pictures go, along with the rising-flower animation, once
        // isPitcherUsed is set.
        HideItem(waterItem);
        HideObject("CH1-Circus-HO_water_f", 0, 0);
        HideObject("CH1-Circus-HO_reflection_f", 0, 0);
        HideObject("vao_FlowerRises", f, 0);
        DisableCatcher("CATHCER_FLOWER");
        SetInContainer(kFlowers, false);
        if (!Flag(L"isFlowerTaken")) {
            ShowObject(kFlowers, f, 0);
        } else {
            HideObject("CH1-Circus-HO_sprout_f", f, 0);
            HideObject("CH1-Circus-HO_pot_f", f, 0);
        }
    } else {
        HideObject(kFlowers, f, 0);
    }
    // Hidden on every refresh; the water-jug markers in OnVaoMarkerOn show them.
    HideObject("seq_waterfall", 0.25f, 0);
    HideObject("seq_spray", 0.25f, 0);

    // Rabbit.
    if (Flag(L"IS_MAGIC_STICK_USED")) {
        HideItem(magicStickItem);
        HideObject("CH1-Circus-HO_shadow-stick_f", 0, 0);
        DisableCatcher("CATHCER_MAGIC_STICK");
        HideObject("vao_MagicStick", f, 0);
        SetInContainer(kRabbit, false);
        if (!Flag(L"isRabbitTaken"))
            ShowObject(kRabbit, f, 0);
    } else {
        HideObject(kRabbit, f, 0);
    }

    // Box, banana and mallet.
    if (Flag(L"isBoxOpened")) {
        // With the box open, both clown animations are held on their last frame, and the monkey
        // catcher takes over from the handle.
        ShowObject("CH1-Circus-HO_cover-open_f", f, 0);
        HideObject("CH1-Circus-HO_cover-close_f", f, 0);
        ShowVaoLastFrame("vao_ClownBanana", 0);
        ShowVaoLastFrame("vao_ClownBox", 0);
        DisableCatcher("CATHCER_HANDLE");
        EnableCatcher("CATHCER_MONKEY");
        // Until the banana is used it is draggable and the mallet is hidden. After that the mallet
        // leaves its container and shows until taken.
        if (!Flag(L"isBananaUsed")) {
            bananaItem->Show(0);
            HideObject(kMallet, f, 0);
            HideObject("vao_MonkeyIdleBanana", f, 0);
        } else {
            HideItem(bananaItem);
            HideObject("vao_ClownBanana", 0, 0);
            DisableCatcher("CATHCER_MONKEY");
            SetInContainer(kMallet, false);
            ShowObject("vao_MonkeyIdleBanana", f, 0);
            HideObject("vao_MonkeyIdleMallet", f, 0);
            if (!Flag(L"isMalletTaken"))
                ShowObject(kMallet, f, 0);
        }
    } else {
        // The clown patch is hidden here while the box is closed; OnTimer shows it when the lid
        // opens.
        HideObject("CH1-Circus-HO_cloun-patch_f", 0, 0);
        HideObject(kMallet, f, 0);
        HideObject("vao_MonkeyIdleBanana", f, 0);
        HideObject("CH1-Circus-HO_cover-open_f", f, 0);
        ShowObject("CH1-Circus-HO_cover-close_f", f, 0);
    }
}

// kBoxTimer fires one second after StartBox. The handle sequence pauses, the lid swaps to open and
// the clown animations play; vao_ClownBanana's end then sets isBoxOpened.
void CH1_Circus_HO::OnTimer(int id) {
    HidenSceneBase::OnTimer(id);
    if (id != kBoxTimer)
        return;
    if (ImagePlayer *handle = GetImagePlayer("seq_handle"))
        handle->Pause();
    ShowObject("CH1-Circus-HO_cover-open_f", 0, 0);
    HideObject("CH1-Circus-HO_cover-close_f", 0, 0);
    PlayVao("vao_ClownBanana", 0);
    PlayVao("vao_ClownBox", 0);
    ShowObject("CH1-Circus-HO_cloun-patch_f", 0, 0);
}

// Clicks on catchers give only feedback. The handle starts the box. Any other listed catcher plays
// its sound, if it has one, and shows its remark. Unlisted names do nothing, and the ok argument
// is ignored.
void CH1_Circus_HO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_HANDLE") {
        StartBox();
        return;
    }
    struct Spot {
        const char *catcher, *sound;
        const wchar_t *remark;
    };
    static const Spot kSpots[] = {
        {"CATHCER_JAW_NUT", nullptr, L"BB_CH1_CIRCUS_HO_JAW_NUT"},
        {"CATHCER_BREAKING_EGG", nullptr, L"BB_CH1_CIRCUS_HO_BREAKING_EGG"},
        {"CATHCER_DIADEMA", nullptr, L"BB_CH1_CIRCUS_HO_DIADEMA"},
        {"CATHCER_DRAGON", "CH1-Circus/click_dragon", L"BB_CH1_CIRCUS_HO_DRAGON"},
        {"CATHCER_CARDS", nullptr, L"BB_CH1_CIRCUS_HO_CARDS"},
        {"CATHCER_BULL", nullptr, L"BB_CH1_CIRCUS_HO_BULL"},
        {"CATHCER_TOTEM", nullptr, L"BB_CH1_CIRCUS_HO_TOTEM"},
        {"CATHCER_LEMON", "CH1-Circus/ice_click_3", L"BB_CH1_CIRCUS_HO_LEMON"},
        {"CATHCER_FLOWER", "CH1-Circus/click_dust", L"BB_CH1_CIRCUS_HO_FLOWER"},
        {"CATHCER_MAGIC_STICK", nullptr, L"BB_CH1_CIRCUS_HO_MAGIC_STICK"},
        {"CATHCER_MONKEY", nullptr, L"BB_CH1_CIRCUS_HO_MONKEY"},
        {"CATHCER_MASK", nullptr, L"BB_CH1_CIRCUS_HO_MASK"},
        {"CATHCER_FIOLET_COLOR", "CH1-Circus/click_paint", L"BB_CH1_CIRCUS_CLICK_ON_FIOLET_COLOR"},
        {"CATHCER_RED_COLOR", "CH1-Circus/click_paint", L"BB_CH1_CIRCUS_CLICK_ON_RED_COLOR"},
    };
    // The first row whose catcher name matches ends the search.
    for (const Spot &spot : kSpots) {
        if (name != spot.catcher)
            continue;
        if (spot.sound)
            PlaySfx(spot.sound);
        Remark(spot.remark);
        return;
    }
}

// StartBox and OnTimer open the box over one second. The box state is saved only when
// vao_ClownBanana ends.
void CH1_Circus_HO::StartBox() {
    PlaySfx("CH1-Circus/jack_in_the_box");
    if (ImagePlayer *handle = GetImagePlayer("seq_handle"))
        handle->Play(0);
    // Stays at 1 until OnVaoAnimationEnd sees vao_ClownBanana and sets it back to 0.
    SetMouseLayer(1);
    SetTimer(kBoxTimer, 1.0f);
}

// Sets mouse layer 1, adds the given marker ids if the animation exists, and plays it. Each
// animation this file starts here leads back to layer 0 in OnVaoAnimationEnd; for the water jug
// that happens through vao_FlowerRises. The markers reach OnVaoMarkerOn, which picks the effect by
// name and id.
void CH1_Circus_HO::PlayBlocking(const std::string &anim, std::initializer_list<int> markers) {
    SetMouseLayer(1);
    if (VertexAnimObj *vao = GetVertexAnim(anim))
        for (int marker : markers)
            vao->AddMarker(marker);
    PlayVao(anim, 0);
}

// Only the tassel is handled here, because it has two drop targets. The catcher it landed on
// chooses the colour. Red adds marker -210 and a clip rectangle. Violet adds -210 and -220, one
// per eye.
void CH1_Circus_HO::OnInteractiveDroppedOn(DreamInteractiveObj *item, BaseGameObj *target) {
    if (item != tasselItem)
        return;
    HideItem(tasselItem);
    if (target == GetCatcher("CATHCER_RED_COLOR")) {
        SetMouseLayer(1);
        VertexAnimObj *vao = GetVertexAnim("vao_RedColor");
        if (vao) {
            vao->AddMarker(-210);
            vao->SetClipRect(640, 384, 1220, 688);
        }
        PlayVao("vao_RedColor", 0);
    } else if (target == GetCatcher("CATHCER_FIOLET_COLOR")) {
        PlayBlocking("vao_ViovetColor", {-210, -220});
    }
}

// Dispatches on the dropped item. The placed helper raises the flag and refreshes at once. The
// animated helper hides the item and leaves the flag to the animation's end. The totemPart helper
// rejects a part whose predecessor is missing.
void CH1_Circus_HO::OnInteractiveDropped(DreamInteractiveObj *item) {
    // Parts that sit on the totem only on top of their predecessor.
    const auto totemPart = [this, item](const wchar_t *needs, const wchar_t *flag) {
        // A part dropped out of order is cancelled with a remark and no flag is set. For example,
        // part 3 before part 2 leaves isTotem3Used false.
        if (!Flag(needs)) {
            item->CancelDrag();
            Remark(L"BB_CH1_CIRCUS_HO_FIRST_NEED_ANOTHER_PART");
            return;
        }
        PlaySfx("CH1-Circus/insert_totem");
        Raise(flag);
        RefreshAll(0.25f);
    };
    // Used for steps with no animation; the 0.25 s refresh shows the result.
    const auto placed = [this](const char *sound, const wchar_t *flag) {
        PlaySfx(sound);
        Raise(flag);
        RefreshAll(0.25f);
    };
    // Used for steps whose flag comes from the matching row in OnVaoAnimationEnd's table.
    const auto animated = [this, item](const char *sound, const std::string &anim) {
        PlaySfx(sound);
        HideItem(item);
        PlayBlocking(anim, {});
    };
    if (item == nutItem) {
        animated("CH1-Circus/crack_nut", "vao_JawNut");
    } else if (item == tasselItem) {
        // Here the colour is chosen not by target but by what is left: with violet done the tassel
        // paints red, otherwise violet.
        const bool violet = Flag(kVioletUsed);
        PlaySfx(violet ? "CH1-Circus/paint_red" : "CH1-Circus/paint_purple");
        HideItem(item);
        if (violet)
            PlayBlocking("vao_RedColor", {-210});
        else
            PlayBlocking("vao_ViovetColor", {-210, -220});
    } else if (item == eggsItem) {
        animated("CH1-Circus/fry_egg", "vao_BreakingEgg");
    } else if (item == crystal1Item) {
        placed("CH1-Circus/insert_jewel", L"isCrystal1Used");
    } else if (item == crystal2Item) {
        placed("CH1-Circus/insert_jewel", L"isCrystal2Used");
    } else if (item == crystal3Item) {
        placed("CH1-Circus/insert_jewel", L"isCrystal3Used");
    } else if (item == knifeItem) {
        animated("CH1-Circus/make_dragon", "vao_DragonCut");
    } else if (item == cardItem) {
        placed("CH1-Circus/insert_card", L"isCardUsed");
    } else if (item == hornItem) {
        placed("CH1-Circus/insert_bull", L"isHornUsed");
    } else if (item == totemPart1Item) {
        placed("CH1-Circus/insert_totem", L"isTotem1Used");
    } else if (item == totemPart2Item) {
        totemPart(L"isTotem1Used", L"isTotem2Used");
    } else if (item == totemPart3Item) {
        totemPart(L"isTotem2Used", L"isTotem3Used");
    } else if (item == kettleItem) {
        // isKettleUsed is set only when vao_KettleLemon ends. RefreshAll then moves the kettle to
        // the ice and stops the old steam.
        PlaySfx("CH1-Circus/melt_ice");
        kettleItem->SetMouseEnabled(false);
        // The kettle is made transparent rather than hidden. RefreshAll later sets its alpha back
        // to 255 at its new place.
        kettleItem->SetAlpha(0);
        PlayBlocking("vao_KettleLemon", {-210});
        // The three ice pictures and the lemon are staggered through the last argument, which
        // steps 0, 1, 2 and then 3.
        HideObject("CH1-Circus-HO_ice1_f", 1.0f, 0);
        HideObject("CH1-Circus-HO_ice2_f", 1.0f, 1.0f);
        HideObject("CH1-Circus-HO_ice3_f", 1.0f, 2.0f);
        ShowObject(kLemon, 0, 3.0f);
        ShowObject("CH1-Circus-HO_water_lemon_f", 0, 3.0f);
    } else if (item == waterItem) {
        PlaySfx("CH1-Circus/pour_water");
        HideItem(item);
        // The pitcher is transparent while the jug animation plays. When it ends, the pitcher
        // reappears at (336, 166) on layer 29.
        pitcherItem->SetAlpha(0);
        PlayBlocking("vao_WaterJug", {-210, -220});
    } else if (item == magicStickItem) {
        animated("CH1-Circus/magic_rabbit", "vao_MagicStick");
    } else if (item == bananaItem) {
        // The flag is raised before the animation, so the mallet's freeing does not wait for
        // vao_MalletFalls; its end only resets the mouse and refreshes.
        PlaySfx("CH1-Circus/feed_ape");
        HideItem(item);
        Raise(L"isBananaUsed");
        SetMouseLayer(1);
        ShowObject("vao_MonkeyIdleBanana", 0, 0);
        HideObject("vao_MonkeyIdleMallet", 0, 0);
        PlayVao("vao_MalletFalls", 0);
    }
}

// Turns finished animations into state. Table rows raise their flag, set the mouse layer back to 0
// and refresh with their own fade. The paint, water-jug, clown and mallet animations are handled
// separately below.
void CH1_Circus_HO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    // A step whose flag is set when its animation is over.
    struct Step {
        const char *anim;
        const wchar_t *flag;
        float fade;
    };
    // Each fade matches how gently that puzzle's result appears. For example, vao_FlowerRises
    // refreshes over 0.75 s, the same fade OnObjectFound uses for the flowers.
    static const Step kSteps[] = {
        {"vao_JawNut", L"isNutUsed", 0.25f},       {"vao_BreakingEgg", L"isEggUsed", 0},
        {"vao_DragonCut", L"isKnifeUsed", 0},      {"vao_KettleLemon", L"isKettleUsed", 0},
        {"vao_FlowerRises", L"isPitcherUsed", 0.75f}, {"vao_MagicStick", L"IS_MAGIC_STICK_USED", 0.25f},
    };
    for (const Step &step : kSteps) {
        if (name != step.anim)
            continue;
        Raise(step.flag);
        SetMouseLayer(0);
        RefreshAll(step.fade);
        return;
    }
    // Both paint animations end here, whether they were started by OnInteractiveDroppedOn or by
    // OnInteractiveDropped.
    if (name == "vao_RedColor" || name == "vao_ViovetColor") {
        const bool red = name == "vao_RedColor";
        Raise(red ? kRedUsed : kVioletUsed);
        // Runs only after the first colour. After the second, the tassel stays hidden and
        // RefreshAll hides it for good.
        if (!Flag(red ? kVioletUsed : kRedUsed)) {
            // Back in the player's hand for the other colour, without a click.
            tasselItem->Show(0);
            tasselItem->ResetState();
            tasselItem->MouseDown(tasselItem, tasselItem->GetX(), tasselItem->GetY(), 0, 1);
        }
        SetMouseLayer(0);
        RefreshAll(0);
    } else if (name == "vao_WaterJug") {
        // The jug chains into vao_FlowerRises, whose end sets isPitcherUsed. The mouse layer stays
        // at 1 until then.
        PlayVao("vao_FlowerRises", 0);
        pitcherItem->SetPos(336, 166);
        pitcherItem->FadeTo(255, 0, kInterpolateLinear);
        pitcherItem->SetLayer(29);
    } else if (name == "vao_ClownBanana") {
        SetMouseLayer(0);
        // Raised before RefreshAll so the refresh shows the banana and enables the monkey catcher.
        Raise(L"isBoxOpened");
        RefreshAll(0);
        // Clickable but unseen over the clown's last frame, which shows the banana.
        bananaItem->SetAlpha(0);
    } else if (name == "vao_MalletFalls") {
        SetMouseLayer(0);
        // Hidden so that the mallet object RefreshAll shows takes its place.
        HideObject("vao_MalletFalls", 0, 0);
        RefreshAll(0);
    }
}

// Markers time effects inside animations. For the jug, -210 shows the waterfall and spray and -220
// hides them. The paint markers fade in the lips or one eye. The kettle's -210 starts the boiling
// steam.
void CH1_Circus_HO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    const std::string name = GetObjectName(anim);
    if (name == "vao_WaterJug" && (id == -210 || id == -220)) {
        for (const char *sequence : {"seq_waterfall", "seq_spray"}) {
            if (id == -210)
                ShowObject(sequence, 0.25f, 0);
            else
                HideObject(sequence, 0.25f, 0);
        }
    } else if (name == "vao_RedColor" && id == -210) {
        ShowObject("CH1-Circus-HO_lips_f", 1.0f, 0);
    } else if (name == "vao_ViovetColor" && id == -210) {
        ShowObject("CH1-Circus-HO_left-eye_f", 0.8f, 0);
    } else if (name == "vao_ViovetColor" && id == -220) {
        ShowObject("CH1-Circus-HO_right-eye_f", 0.8f, 0);
    } else if (name == "vao_KettleLemon" && id == -210) {
        if (EmitterParticleEffect_ext *steam = GetParticles("part_BoiledWater"))
            steam->Start();
    }
}

// Pairs with the kettle case in OnVaoMarkerOn: leaving marker -210 stops the boiling steam.
void CH1_Circus_HO::OnVaoMarkerOff(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    if (GetObjectName(anim) != "vao_KettleLemon" || id != -210)
        return;
    if (EmitterParticleEffect_ext *steam = GetParticles("part_BoiledWater"))
        steam->Stop(true);
}

// Shows or hides at once the pictures that mark where a tool rests: hidden when it is taken, shown
// when it returns. The kettle also stops or restarts its steam, the water moves the pitcher's
// layer, and the banana swaps between its item and the clown's last frame.
void CH1_Circus_HO::ShowRestingPlace(DreamInteractiveObj *item, bool show) {
    struct Place {
        DreamInteractiveObjExt *item;
        std::vector<const char *> pictures;
    };
    const Place places[] = {
        {eggsItem, {"CH1-Circus-HO_shadow-eggs_f"}},
        {crystal1Item, {"CH1-Circus-HO_light-crystal1_lm2", "CH1-Circus-HO_shadow-crystal1_f"}},
        {crystal2Item, {"CH1-Circus-HO_light-crystal2_lm2", "CH1-Circus-HO_shadow-crystal2_f"}},
        {crystal3Item, {"CH1-Circus-HO_light-crystal3_lm2", "CH1-Circus-HO_shadow-crystal3_f"}},
        {cardItem, {"CH1-Circus-HO_shadow-card_f"}},
        {kettleItem, {"CH1-Circus-HO_kettle-patch_f"}},
        {waterItem, {"CH1-Circus-HO_reflection_f"}},
        {magicStickItem, {"CH1-Circus-HO_shadow-stick_f"}},
    };
    // A tool with no row still reaches the special cases below.
    for (const Place &place : places)
        if (item == place.item)
            for (const char *picture : place.pictures) {
                if (show)
                    ShowObject(picture, 0, 0);
                else
                    HideObject(picture, 0, 0);
            }
    if (item == kettleItem) {
        if (EmitterParticleEffect_ext *steam = GetParticles("CircusKeetleSteamHO_PART")) {
            if (show)
                steam->Start();
            else
                steam->Stop(false);
        }
    } else if (item == waterItem) {
        // The pitcher rides on the water: drawn under it while carried, back on its own layer at home.
        if (!show)
            AttachInPlace(pitcherItem, waterItem, true, true, false, true);
        pitcherItem->SetLayer(show ? 29 : 2);
    } else if (item == bananaItem) {
        // While carried, the banana item is opaque and the clown animation hidden. Back home, the
        // item goes transparent over the clown frame again.
        bananaItem->SetAlpha(show ? 0 : 255);
        if (show)
            ShowObject("vao_ClownBanana", 0, 0);
        else
            HideObject("vao_ClownBanana", 0, 0);
    }
}

void CH1_Circus_HO::OnInteractiveTaken(DreamInteractiveObj *item) { ShowRestingPlace(item, false); }

void CH1_Circus_HO::OnInteractiveReturned(DreamInteractiveObj *item) { ShowRestingPlace(item, true); }

// Raises the found object's taken flag and refreshes with its fade, so leftovers such as the horn
// or the painted features hide. An object not in the table, such as the diadem, sets nothing.
void CH1_Circus_HO::OnObjectFound(HidenObj *object) {
    struct Taken {
        const std::string &object;
        const wchar_t *flag;
        float fade;
    };
    // Each reference binds to a namespace constant above, so the table never outlives its names.
    static const Taken kTaken[] = {
        {kRing, L"isRingTaken", 0},      {kEggs, L"isEggTaken", 0},         {kCards, L"isCardsTaken", 0.5f},
        {kBull, L"isBullTaken", 0.5f},   {kTotem, L"isTotemTaken", 0.5f},   {kLemon, L"isLemonTaken", 0.5f},
        {kMask, L"isMaskTaken", 0.5f},   {kFlowers, L"isFlowerTaken", 0.75f}, {kDragon, L"isDragonTaken", 0.25f},
        {kRabbit, L"isRabbitTaken", 0.25f}, {kMallet, L"isMalletTaken", 0.25f},
    };
    const std::string name = GetObjectName(object);
    for (const Taken &taken : kTaken)
        if (name == taken.object) {
            Raise(taken.flag);
            RefreshAll(taken.fade);
            return;
        }
}

// The base picks the hint first. While the hinted object is still locked, the first matching row
// moves the hint: flight makes it fly to a point, and point replaces the target. For example, the
// mallet with the box closed targets (578.3, 396). With the box open but the banana unused, it
// flies to (593.88, 358) and targets (192, 130).
bool CH1_Circus_HO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    struct Redirect {
        const std::string &object;
        std::function<bool()> when;
        std::optional<FPoint> flight, point;
    };
    // no(flag) builds a test that is true while the flag is unset, that is, while that step is
    // still to do.
    const auto no = [](const wchar_t *flag) { return [flag] { return !Flag(flag); }; };
    static const Redirect kRedirects[] = {
        {kMallet, no(L"isBoxOpened"), {}, FPoint(578.3f, 396)},
        {kMallet, no(L"isBananaUsed"), FPoint(593.88f, 358), FPoint(192, 130)},
        {kCards, no(L"isCardUsed"), FPoint(652, 215), {}},
        {kDragon, no(L"isKnifeUsed"), FPoint(957, 470), {}},
        {kBull, no(L"isHornUsed"), FPoint(526, 223), {}},
        {kEggs, no(L"isEggUsed"), FPoint(184, 545), {}},
        {kMask, no(kRedUsed), FPoint(833.88f, 76), FPoint(1060.2f, 397.5f)},
        {kMask, no(kVioletUsed), FPoint(833.88f, 76), FPoint(1121.4f, 469.5f)},
        {kDiadem, no(L"isCrystal1Used"), FPoint(918.59f, 57), {}},
        {kDiadem, no(L"isCrystal2Used"), FPoint(745.41f, 260), {}},
        {kDiadem, no(L"isCrystal3Used"), FPoint(1080, 261), {}},
        {kRing, no(L"isNutUsed"), FPoint(480, 329), {}},
        {kLemon, no(L"isKettleUsed"), FPoint(904, 306), {}},
        {kFlowers, no(L"isPitcherUsed"), FPoint(819.76f, 207), FPoint(360.47f, 176)},
        {kTotem, no(L"isTotem1Used"), FPoint(453, 422), {}},
        {kTotem, no(L"isTotem2Used"), FPoint(467, 198), {}},
        {kTotem, no(L"isTotem3Used"), FPoint(927, 143), {}},
        {kRabbit, no(L"IS_MAGIC_STICK_USED"), FPoint(427, 580), FPoint(837.1f, 559)},
    };
    const std::string hinted = GetHintObjectName();
    // Rows for one object are in order, so the crystals and totem parts are hinted first to last.
    for (const Redirect &redirect : kRedirects) {
        if (hinted != redirect.object || !redirect.when())
            continue;
        if (redirect.flight)
            FlyHintTo(redirect.flight->mX, redirect.flight->mY);
        if (redirect.point)
            target = *redirect.point;
        // Only the first match applies; a later row for the same object counts once the earlier
        // step is done.
        break;
    }
    return result;
}

}  // namespace Vesk
