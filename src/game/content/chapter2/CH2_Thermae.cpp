/*
 * Runs the baths scene. Click handlers check the held item, carry out the step, write a scene
 * flag, mark its task done and call the matching Update function. That function rebuilds one
 * close-up (while it is open) and the scene's pictures and catchers from the flags alone. Init and
 * each close-up opening call the same Update functions with zero fade, so a later visit lands in
 * the state the step left. Animated steps block input and finish in an end handler, which is
 * called at once when the animation cannot play. The pool's hot water pulses on two timers that
 * hand off to each other until KillPulse.
 */
#include "game/content/chapter2/CH2_Thermae.h"

#include <iterator>
#include <vector>

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/SceneLightMap.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kAmbryCU[] = "CH2-Thermae-AmbryCU";
// Names compared with the close-up names that OnCloseUpOpened and OnCloseUpClosed receive, and
// passed to OpenCloseUpNamed, which yields the close-up only while it is the open one.
const char kPoolCU[] = "CH2-Thermae-PoolCU";
const char kStatueCU[] = "CH2-Thermae-DemeterStatueCU";
const char kTableCU[] = "CH2-Thermae-TableCU";
const char kNoteCU[] = "CH2-Thermae-TableCUscroll";

// Items.
const wchar_t kNothing[] = L"NOTHING";
// Inventory item names compared with HeldItem(); kNothing is what HeldItem() is compared with to
// detect an empty hand.
const wchar_t kFragment[] = L"CH2-COLORED-FRAGMENT";
const wchar_t kGlove[] = L"CH2-GLOVE";
const wchar_t kCornucopia[] = L"CH2-CORNUCOPIA";
const wchar_t kBasRelief[] = L"CH2-BAS-RELIEF";

// Scene flags.
const wchar_t kFragmentUsed[] = L"Pm_FragmentUsed";
// Scene flags read through Flag(), which gives false until SetFlag writes them, so a fresh scene
// starts with every step undone.
const wchar_t kFirstCloth[] = L"Pm_FirstClothClick";
const wchar_t kSecondCloth[] = L"Pm_SecondClothClick";
const wchar_t kThirdCloth[] = L"Pm_ThirdClothClick";
const wchar_t kMosaicTaken[] = L"Pm_MozaikTaked";
const wchar_t kShowcaseTaken[] = L"Pm_ShowcaseTaked";
const wchar_t kDancerTaken[] = L"Pm_DancerTaked";
const wchar_t kNoteRead[] = L"Pm_TableNoteReaded";
const wchar_t kCorkscrewTaken[] = L"Pm_CockrescrewTaked";
const wchar_t kGloveUsed[] = L"Pm_GloveUsed";
const wchar_t kPliersTaken[] = L"Pm_PliersTaked";
const wchar_t kAlphaOmegaTaken[] = L"Pm_AlphaOmegaTaked";
const wchar_t kCornucopiaUsed[] = L"Pm_CornucopiaUsed";
// Read with default true: the steam is stopped only the first time the cold pool is brought in line.
const wchar_t kFirstHide[] = L"isFirstHide";

// The light.
const char kAzure[] = "AZURE";
const char kLightMap[] = "CH2-Thermae_blue-light_lm2";
const char kLightParticles[] = "LIGHT_PTC";
const char kLightCatcher[] = "CATCHER_CLICK_USE_LIGHT_CATCHER";
const char kFragmentCatcher[] = "CATCHER_CLICK_USE_FRAGMENT";
const char kCrystalFlight[] = "CrystalFliesGUI_VAO";

// The pool.
const char kPoolSteam[] = "STEAMPOOLIDLE_PTC";
const char kCloseUpSteam[] = "STEAMIDLE_PTC";
const char kHotWater[] = "WaterHotOff_VAO";
const char kValveVao[] = "WaterOff_VAO";
const char kValveEndVao[] = "WaterOffPart2_VAO";
const char kBasReliefVao[] = "BasReliefFall_VAO";

// Ambience and looping sounds; the hot-stream loops play only until the valve is turned.
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const char kHotLoop[] = "CH2-Thermae/hot_stream_loop";
const char kCloseUpHotLoop[] = "CH2-Thermae/hot_stream_closeup_loop";
// Loop fade-in, and the two fade-outs used by TurnValve (short) and by closing the pool close-up
// (long), in seconds.
constexpr float kLoopFadeIn = 5.0f;
constexpr float kValveLoopFadeOut = 0.5f;
constexpr float kCloseLoopFadeOut = 5.0f;

// Mouse layer set while an animation runs so clicks do not reach the scene; layer 0 gives the
// input back.
constexpr int kBlockedLayer = 1;
constexpr float kStepFade = 0.5f;
constexpr float kHeldItemFade = 0.25f;
// The hot-water pulse fades between these two alphas, one kPulseSeconds leg at a time: 255 to 125
// over 1 s, then back to 255 over 1 s, and so on.
constexpr int kPulseLowAlpha = 125, kPulseHighAlpha = 255;
constexpr float kPulseSeconds = 1.0f;

// The ambry's cloths, each taken away by its zone with an empty hand: its flag, the zone that comes next, and its
// pictures in the close-up and in the baths.
struct Cloth {
    // Zone that removes this cloth; disabled once its flag is set.
    const char *mZone;
    const wchar_t *mFlag;
    int mTask;  // -1: none
    const char *mCloseUpPicture;
    const char *mScenePicture;
};
// The order is the uncovering order: UpdateAmbryCU pairs kCloths[step] with its own list of zones
// opened at the same step, so both lists must keep the same length and order.
const Cloth kCloths[] = {
    {"CATCHER_CLICK_FIRST_CLOTH", kFirstCloth, -1, "CH2-Thermae-AmbryCU_patch-01_f", "CH2-Thermae_scene-patch-01_f"},
    {"CATCHER_CLICK_SECOND_CLOTH", kSecondCloth, -1, "CH2-Thermae-AmbryCU_patch-02_f", "CH2-Thermae_patch-02_f"},
    {"CATCHER_CLICK_THIRD_CLOTH", kThirdCloth, 237, "CH2-Thermae-AmbryCU_patch-03_f", "CH2-Thermae_patch-03_f"},
};

// What the close-ups' take zones give to an empty hand: the task, the flag, the item, how the item's parts are
// recorded, and the close-up brought in line afterwards.
enum class PartRecord { kWhole, kCounted, kSecondOfTwo };
// A take zone's data; mUpdate is called through a member pointer with kStepFade once the item has
// been given, so the close-up hides the taken picture and disables the zone.
struct Take {
    const char *mZone;
    int mTask;
    const wchar_t *mFlag;
    const wchar_t *mItem;
    // kCounted goes to CountItemPartTaken, kSecondOfTwo records part "TWO" through
    // RecordItemPartTaken, and kWhole records nothing before GiveItem.
    PartRecord mRecord;
    void (CH2_Thermae::*mUpdate)(float);
};
// The zone names match kAmbryParts and kPoolThings, which UpdateAmbryCU and UpdatePoolCU use to
// disable the zone and hide the picture once the flag written here is set.
const Take kTakes[] = {
    {"CATCHER_CLICK_TAKE_MOZAIK_PART", 238, kMosaicTaken, L"CH1-MOSAIC-PART", PartRecord::kCounted,
     &CH2_Thermae::UpdateAmbryCU},
    {"CATCHER_CLICK_TAKE_SHOWCASE_KEY", 239, kShowcaseTaken, L"CH2-SHOWCASE-KEY", PartRecord::kCounted,
     &CH2_Thermae::UpdateAmbryCU},
    {"CATCHER_CLICK_TAKE_DANCER", 240, kDancerTaken, L"CH2-ROMAL-DANCER", PartRecord::kSecondOfTwo,
     &CH2_Thermae::UpdateAmbryCU},
    {"CATCHER_CLICK_TAKE_COCKRESCREW", 236, kCorkscrewTaken, L"CH2-CORKSCREW", PartRecord::kWhole,
     &CH2_Thermae::UpdateTableCU},
    {"CATCHER_CLICK_TAKE_PLIERS", 242, kPliersTaken, L"CH2-PLIERS", PartRecord::kWhole, &CH2_Thermae::UpdatePoolCU},
    {"CATCHER_CLICK_TAKE_ALPHA_OMEGA", 243, kAlphaOmegaTaken, L"CH2-ALPHA-OMEGA", PartRecord::kWhole,
     &CH2_Thermae::UpdatePoolCU},
};

// A thing taken from a close-up: its zone, its flag, its picture in the close-up and the one in the baths.
struct TakenThing {
    const char *mZone;
    const wchar_t *mFlag;
    const char *mCloseUpPicture;
    const char *mScenePicture;
};
// The ambry's three parts.
const TakenThing kAmbryParts[] = {
    {"CATCHER_CLICK_TAKE_MOZAIK_PART", kMosaicTaken, "CH2-Thermae-AmbryCU_CH1-MOSAIC-PART_o",
     "CH2-Thermae_mosaic-part_f"},
    {"CATCHER_CLICK_TAKE_SHOWCASE_KEY", kShowcaseTaken, "CH2-Thermae-AmbryCU_CH2-SHOWCASE-KEY-01_o",
     "CH2-Thermae_showcase-key_f"},
    {"CATCHER_CLICK_TAKE_DANCER", kDancerTaken, "CH2-Thermae-AmbryCU_CH2-ROMAL-DANCER-02_o",
     "CH2-Thermae_romal-dancer_f"},
};

// The pool's two things.
const TakenThing kPoolThings[] = {
    {"CATCHER_CLICK_TAKE_PLIERS", kPliersTaken, "CH2-Thermae-PoolCU_CH2-PLIERS_o", "CH2-Thermae_pliers_f"},
    {"CATCHER_CLICK_TAKE_ALPHA_OMEGA", kAlphaOmegaTaken, "CH2-Thermae-PoolCU_CH2-ALPHA-OMEGA_o",
     "CH2-Thermae_omega_f"},
};

// Lets callers pass a particle lookup straight in; a null emitter is skipped.
void StopParticles(EmitterParticleEffect_ext *particles, bool atOnce) {
    if (particles)
        particles->Stop(atOnce);
}

}  // namespace

// All scene state lives in scene flags and the light box, so the constructor only forwards to
// KeySceneBase.
CH2_Thermae::CH2_Thermae(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CH2_Thermae::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // kGloveUsed is written by OnValveTurned, so the hot stream is heard only while the water
    // still runs.
    if (!Flag(kGloveUsed))
        LoopSfx(kHotLoop, kLoopFadeIn);
    // The window itself, and the light's registration, follow from UpdateWindow below: registering here as well
    // would have one try of the stone catch the light twice.
    if (Flag(kFragmentUsed) && LightBox::IsLightTaken(kAzure)) {
        // The light is already in the light box: the light map is dropped to zero at once, with no
        // fade, and its flicker stopped.
        if (auto *light = dynamic_cast<SceneLightMap *>(FindObject(kLightMap))) {
            light->StopFlicker();
            light->FadeTo(0, 0, kInterpolateLinear);
        }
    }
    if (!Flag(kGloveUsed))
        if (EmitterParticleEffect_ext *steam = GetParticles(kPoolSteam))
            steam->Start();
    // The crystal is hidden on every visit; only the flight after a catch shows it.
    HideObject("CRYSTALL", 0, 0);
    // Zero fades make each close-up and its traces appear already in their final state;
    // UpdateWindow runs last and also handles the light's registration.
    UpdateAmbryCU(0);
    UpdateDemeterStatueCU();
    UpdatePoolCU(0);
    UpdateTableCU(0);
    UpdateWindow(0);
}

void CH2_Thermae::OnTimer(int id) {
    switch (id) {
    // Set 1.25 s after the cornucopia is placed; when the fall animation cannot play, the step
    // finishes here instead of in OnVaoAnimationEnd.
    case kBasReliefTimer:
        if (!PlayCloseUpVao(kStatueCU, kBasReliefVao))
            OnBasReliefFallen();
        break;
    // Each pulse timer fades the water and arms the other, so the pulse keeps alternating until
    // KillPulse kills both.
    case kPulseDownTimer:
        Pulse(kPulseLowAlpha, kPulseUpTimer);
        break;
    case kPulseUpTimer:
        Pulse(kPulseHighAlpha, kPulseDownTimer);
        break;
    default:
        break;
    }
}

void CH2_Thermae::OnCatcherClick(const std::string &name, bool) {
    // The fragment goes in only when it is the held item; anything else, or an empty hand, goes to
    // RemarkOrWrongItem.
    if (name == kFragmentCatcher) {
        if (HeldItem() == kFragment)
            PutFragment();
        else
            RemarkOrWrongItem(L"BB_CH2_THERMAE_USE_WINDOW_FRAGMENT");
    } else if (name == kLightCatcher) {
        // The light zone is enabled only after the fragment is in and while the light has not been
        // taken (see UpdateWindow).
        OnLightClick();
    }
}

void CH2_Thermae::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Read once, so every branch below compares against the same held item.
    const std::wstring held = HeldItem();
    for (const Cloth &cloth : kCloths) {
        if (name != cloth.mZone)
            continue;
        // Cloths come off only with an empty hand; any held item gets the wrong-item bubble and
        // changes nothing.
        if (held != kNothing) {
            ShowWrongItemBubble();
            return;
        }
        PlaySfx("CH2-Thermae/cloth_away");
        // Only the third cloth carries a task; the first two have -1.
        if (cloth.mTask >= 0)
            SetTaskDone(cloth.mTask);
        SetFlag(cloth.mFlag);
        // Fades the removed cloth out in the close-up and the scene and enables the zone that was
        // under it.
        UpdateAmbryCU(kStepFade);
        return;
    }
    for (const Take &take : kTakes) {
        if (name != take.mZone)
            continue;
        // Take zones answer a held item with the item-on-item bubble rather than the wrong-item
        // one.
        if (held != kNothing) {
            ShowItemOnItemBubble();
            return;
        }
        SetTaskDone(take.mTask);
        SetFlag(take.mFlag);
        if (take.mRecord == PartRecord::kCounted)
            CountItemPartTaken(take.mItem);
        else if (take.mRecord == PartRecord::kSecondOfTwo)
            RecordItemPartTaken(take.mItem, L"TWO");
        // The part is recorded before GiveItem, so the item arrives with its part count already
        // updated.
        GiveItem(take.mItem);
        (this->*take.mUpdate)(kStepFade);
        return;
    }
    // Reading the note writes its flag and journal note 23 and closes the scroll close-up if it is
    // the open one; UpdateTableCU then enables the corkscrew zone.
    if (name == "CATCHER_READ_NOTE") {
        if (held != kNothing) {
            ShowWrongItemBubble();
            return;
        }
        SetTaskDone(235);
        SetFlag(kNoteRead);
        JournalSystem::AddNote(23, this, true);
        if (CloseUpLoaderBase *note = OpenCloseUpNamed(kNoteCU))
            note->Close();
        UpdateTableCU(kStepFade);
    } else if (name == "CATCHER_CLICK_USE_GLOVE") {
        // The glove turns the valve; an empty hand gets a remark and a valve click; any other item
        // gets the wrong-item bubble.
        if (held == kGlove) {
            TurnValve();
        } else if (held == kNothing) {
            HoMsg::ShowRemark(L"BB_CH2_THERMAE_POOL_CU_USE_GLOVE", 0);
            PlaySfx("CH2-Thermae/click_valve");
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_CLICK_USE_CORNUCOPIA") {
        // Same split as the fragment: only the cornucopia is placed, everything else goes to
        // RemarkOrWrongItem.
        if (held == kCornucopia)
            PutCornucopia();
        else
            RemarkOrWrongItem(L"BB_CH2_THERMAE_POOL_CU_USE_CORNUCOPIA");
    }
}

void CH2_Thermae::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // Guarded because the name of a null animation cannot be read.
    if (!anim)
        return;
    // Only the valve's second animation finishes the valve step; kValveVao and kHotWater end
    // without effect.
    if (anim->GetName() == kValveEndVao)
        OnValveTurned();
    else if (anim->GetName() == kBasReliefVao)
        OnBasReliefFallen();
    else if (anim->GetName() == kCrystalFlight)
        OnCrystalArrived();
}

void CH2_Thermae::OnImagePlayerEnd(ImagePlayer *player) {
    // CH2_Frame handles the light sequence's end first; the crystal's flight, when present, then
    // arrives through OnVaoAnimationEnd.
    CH2_Frame::OnLightSequenceEnd(*this, player);
    // Without the flight (its lookup reports it) the crystal arrives at once rather than hold the input.
    if (player && player->GetName() == "SEQ_LIGHT" && !GetVertexAnim(kCrystalFlight))
        OnCrystalArrived();
}

void CH2_Thermae::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kAmbryCU) {
        // Zero fade: the close-up opens already matching the flags.
        UpdateAmbryCU(0);
    } else if (closeUp == kPoolCU) {
        UpdatePoolCU(0);
        // Once the valve is turned, the pool close-up opens quiet: no pulse, no steam and no
        // close-up loop.
        if (Flag(kGloveUsed))
            return;
        // A zero delay fires kPulseUpTimer on the next tick, so the pulse starts by fading to full
        // alpha.
        SetTimer(kPulseUpTimer, 0);
        if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU))
            if (EmitterParticleEffect_ext *steam = pool->GetParticles(kCloseUpSteam))
                steam->Start();
        // Fades out again in OnCloseUpClosed, so this loop only plays while the pool close-up is
        // open.
        LoopSfx(kCloseUpHotLoop, kLoopFadeIn);
    } else if (closeUp == kStatueCU) {
        UpdateDemeterStatueCU();
    } else if (closeUp == kTableCU) {
        UpdateTableCU(0);
    }
}

void CH2_Thermae::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kPoolCU)
        return;
    // Leaving the pool close-up ends its loop and both pulse timers, whichever of the two is
    // pending.
    FadeOutLoopingSfx(kCloseUpHotLoop, kCloseLoopFadeOut);
    KillPulse();
}

void CH2_Thermae::UpdateAmbryCU(float fade) {
    // Back to the base state first: every zone except the first cloth's is disabled, and the flags
    // below open only what is uncovered.
    if (CloseUpLoaderBase *ambry = OpenCloseUpNamed(kAmbryCU))
        for (const char *zone : {"CATCHER_CLICK_SECOND_CLOTH", "CATCHER_CLICK_THIRD_CLOTH",
                                 "CATCHER_CLICK_TAKE_MOZAIK_PART", "CATCHER_CLICK_TAKE_SHOWCASE_KEY",
                                 "CATCHER_CLICK_TAKE_DANCER"})
            ambry->DisableCatcher(zone);
    // Each cloth gone opens the zone under it: the next cloth, and under the last the three parts.
    const std::vector<std::vector<const char *>> opened = {
        {"CATCHER_CLICK_SECOND_CLOTH"},
        {"CATCHER_CLICK_THIRD_CLOTH"},
        {"CATCHER_CLICK_TAKE_MOZAIK_PART", "CATCHER_CLICK_TAKE_SHOWCASE_KEY", "CATCHER_CLICK_TAKE_DANCER"}};
    // Example: with the first two cloth flags set, step 0 disables the first cloth's zone and
    // enables the second, step 1 disables that and enables the third, and step 2 is skipped, so
    // the three part zones stay closed.
    for (size_t step = 0; step < std::size(kCloths); ++step) {
        const Cloth &cloth = kCloths[step];
        if (!Flag(cloth.mFlag))
            continue;
        if (CloseUpLoaderBase *ambry = OpenCloseUpNamed(kAmbryCU)) {
            ambry->DisableCatcher(cloth.mZone);
            for (const char *zone : opened[step])
                ambry->EnableCatcher(zone);
            ambry->HideObject(cloth.mCloseUpPicture, fade);
        }
        // The scene picture of the cloth is hidden with the same fade as the close-up one.
        HideObject(cloth.mScenePicture, fade, 0);
    }
    // Stays true only if every part flag is set; a missing part skips its hiding and blocks the
    // close below.
    bool allTaken = true;
    for (const TakenThing &part : kAmbryParts) {
        if (!Flag(part.mFlag)) {
            allTaken = false;
            continue;
        }
        if (CloseUpLoaderBase *ambry = OpenCloseUpNamed(kAmbryCU)) {
            ambry->DisableCatcher(part.mZone);
            ambry->HideObject(part.mCloseUpPicture, fade);
        }
        // The scene picture of a taken part goes at once, without the fade.
        HideObject(part.mScenePicture, 0, 0);
    }
    if (!allTaken)
        return;
    // With all three parts taken the close-up is closed and the scene zone disabled, so the ambry
    // cannot be opened again.
    if (CloseUpLoaderBase *ambry = OpenCloseUpNamed(kAmbryCU))
        ambry->Close();
    DisableCatcher("CATCHER_EMBRY_CU");
}

void CH2_Thermae::UpdateDemeterStatueCU() {
    // Nothing changes before the cornucopia; afterwards the statue's zone is disabled and its
    // scene patches hidden.
    if (!Flag(kCornucopiaUsed))
        return;
    DisableCatcher("CATCHER_STATUE_CU");
    HideObject("CH2-Thermae_cornucopia-patch_f", 0, 0);
    HideObject("CH2-Thermae_bas-relief_f", 0, 0);
}

void CH2_Thermae::UpdatePoolCU(float fade) {
    // Base state: the item zones are disabled, and the close-up steam is clipped to the close-up
    // frame's centre and size.
    if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU)) {
        for (const TakenThing &thing : kPoolThings)
            pool->DisableCatcher(thing.mZone);
        if (EmitterParticleEffect_ext *steam = pool->GetParticles(kCloseUpSteam)) {
            const FPoint centre = pool->GetFrameCenter(), size = pool->GetFrameSize();
            steam->SetClipRect(centre.mX, centre.mY, size.mX, size.mY);
        }
    }
    // After the valve: the glove zone is closed and the two item zones are opened.
    if (Flag(kGloveUsed)) {
        if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU)) {
            pool->DisableCatcher("CATCHER_CLICK_USE_GLOVE");
            for (const TakenThing &thing : kPoolThings)
                pool->EnableCatcher(thing.mZone);
        }
        if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU))
            pool->HideObject("WATER_IN_CU_SEQ_SEQ", 2 * fade);
        // kFirstHide defaults to true, so the steam is stopped once and the flag written false;
        // Stop(false) does not stop the emitters at once, unlike StopParticles(..., true)
        // elsewhere.
        if (GetSceneBool(kFirstHide, true)) {
            if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU))
                StopParticles(pool->GetParticles(kCloseUpSteam), false);
            StopParticles(GetParticles(kPoolSteam), false);
            SetSceneBool(kFirstHide, false);
        }
        HideObject("WATER_SEQ", 0, 0);
        // The pulse is killed here too, since this runs after TurnValve and on later visits while
        // the close-up is open.
        KillPulse();
        if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU)) {
            // Both valve animations are shown at their last frame, so on later visits the valve is
            // already turned; the hot water fades over three times the fade, 1.5 s with kStepFade.
            pool->ShowVaoLastFrame(kValveVao, 0);
            pool->HideObject(kHotWater, 3 * fade);
            pool->ShowVaoLastFrame(kValveEndVao, 0);
        }
    }
    // Same closing rule as the ambry: both pool items taken closes the close-up and disables the
    // scene zone.
    bool allTaken = true;
    for (const TakenThing &thing : kPoolThings) {
        if (!Flag(thing.mFlag)) {
            allTaken = false;
            continue;
        }
        if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU)) {
            pool->DisableCatcher(thing.mZone);
            pool->HideObject(thing.mCloseUpPicture, fade);
        }
        HideObject(thing.mScenePicture, 0, 0);
    }
    if (!allTaken)
        return;
    if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU))
        pool->Close();
    DisableCatcher("CATCHER_POOL_CU");
}

void CH2_Thermae::UpdateTableCU(float fade) {
    // The corkscrew zone stays closed until the note has been read.
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU))
        table->DisableCatcher("CATCHER_CLICK_TAKE_COCKRESCREW");
    if (Flag(kNoteRead)) {
        if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU)) {
            table->DisableCatcher("CATCHER_TABLE_NOTE_CU");
            table->EnableCatcher("CATCHER_CLICK_TAKE_COCKRESCREW");
            table->HideObject("CH2-Thermae-TableCU_scroll_f", fade);
        }
        HideObject("CH2-Thermae_scroll_f", fade, 0);
    }
    // Once the corkscrew is taken the table close-up is finished: the picture is hidden, the
    // close-up closed and its scene zone disabled.
    if (!Flag(kCorkscrewTaken))
        return;
    if (CloseUpLoaderBase *table = OpenCloseUpNamed(kTableCU)) {
        table->HideObject("CH2-Thermae-TableCU_CH2-CORKSCREW_o", fade);
        table->Close();
    }
    DisableCatcher("CATCHER_TABLE_CU");
    HideObject("CH2-Thermae_corkscrew_f", fade, 0);
}

void CH2_Thermae::UpdateWindow(float fade) {
    // Reset first: light map hidden, light zone closed and particles stopped at once, which is the
    // whole window state before the fragment.
    HideObject(kLightMap, 0, 0);
    DisableCatcher(kLightCatcher);
    EmitterParticleEffect_ext *particles = GetParticles(kLightParticles);
    StopParticles(particles, true);
    if (!Flag(kFragmentUsed))
        return;
    if (particles)
        particles->Start();
    HideObject("CH2-Thermae_without-glass-piece_f", fade, 0);
    ShowObject(kLightMap, fade, 0);
    DisableCatcher(kFragmentCatcher);
    EnableCatcher(kLightCatcher);
    // Fragment in but light not caught: the light stays showing and its catcher is registered with
    // the light box.
    if (!LightBox::IsLightTaken(kAzure)) {
        RegisterLight();
        return;
    }
    // Light already caught: the window keeps its glass but the light, its zone and its particles
    // are switched off again.
    SetTaskDone(234);
    DisableCatcher(kLightCatcher);
    StopParticles(particles, true);
    HideObject(kLightMap, 0, 0);
}

void CH2_Thermae::OnLightClick() {
    // LightBox::MayCatch decides whether this click may catch the azure light.
    if (LightBox::MayCatch(mLightBox, kAzure))
        CatchLight();
}

void CH2_Thermae::PutFragment() {
    PlaySfx("CH2-Thermae/insert_glass_in_glass");
    SetTaskDone(233);
    SetFlag(kFragmentUsed);
    // The fragment leaves the inventory at once; no animation waits on it.
    GetInventoryPanel()->RemoveHeldItem();
    // With the flag now set this fades the glass patch out and the light in, and registers the
    // light's catcher.
    UpdateWindow(kStepFade);
}

void CH2_Thermae::CatchLight() {
    PlaySfx("CorvamereBox/catch_light");
    // The light map fades out over kStepFade while the light sequence starts.
    if (auto *light = dynamic_cast<SceneLightMap *>(FindObject(kLightMap))) {
        light->StopFlicker();
        light->FadeTo(0, kStepFade, kInterpolateLinear);
    }
    // StartLightSequence reports whether the sequence plays; if it does not, the crystal arrives
    // at once.
    const bool sequence = CH2_Frame::StartLightSequence(*this, kStepFade);
    DisableCatcher(kLightCatcher);
    StopParticles(GetParticles(kLightParticles), true);
    // Its end starts the flight; without it (the player reports it) the crystal arrives at once.
    if (!sequence)
        OnCrystalArrived();
}

void CH2_Thermae::TurnValve() {
    PlaySfx("CH2-Thermae/move_valve");
    // Input stays blocked until OnValveTurned gives it back 1 s after it runs.
    SetMouseLayer(kBlockedLayer);
    // The glove is only hidden here; OnValveTurned shows it and then removes it.
    GetInventoryPanel()->HideHeldItem(0);
    KillPulse();
    if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU)) {
        pool->PlayVao(kValveVao, 0);
        pool->PlayVao(kHotWater, 0);
    }
    // Only the end animation is checked; its end in OnVaoAnimationEnd finishes the step.
    const bool playing = PlayCloseUpVao(kPoolCU, kValveEndVao);
    // Both hot-stream loops fade over 0.5 s, whichever is playing.
    FadeOutLoopingSfx(kHotLoop, kValveLoopFadeOut);
    FadeOutLoopingSfx(kCloseUpHotLoop, kValveLoopFadeOut);
    if (!playing)
        OnValveTurned();
}

void CH2_Thermae::PutCornucopia() {
    PlaySfx("CH2-Thermae/insert_part_statue");
    // Input is blocked until the bas-relief's item window closes (see OnBasReliefFallen).
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU)) {
        // The cornucopia picture fades out and the closed hand fades in, both through
        // FadeToDelayed with kStepFade.
        if (BaseGameObj *cornucopia = statue->FindObject("CH2-Thermae-DemeterStatueCU_cornucopia_f"))
            cornucopia->FadeToDelayed(0, 0, kStepFade, kInterpolateLinear);
        if (BaseGameObj *hand = statue->FindObject("CH2-Thermae-DemeterStatueCU_close-hand_f"))
            hand->FadeToDelayed(1.0f, 0, kStepFade, kInterpolateLinear);
    }
    // kBasReliefTimer fires after 1.25 s and starts the fall animation.
    SetTimer(kBasReliefTimer, 1.25f);
}

void CH2_Thermae::OnValveTurned() {
    SetTaskDone(241);
    SetFlag(kGloveUsed);
    InventoryPanel *panel = GetInventoryPanel();
    // Shows the glove again, then removes it from the hand for good.
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    UpdatePoolCU(kStepFade);
    // Input comes back 1 s after the pool has been rebuilt.
    SetMouseLayerDelayed(0, 1.0f);
}

void CH2_Thermae::OnBasReliefFallen() {
    SetTaskDone(244);
    SetFlag(kCornucopiaUsed);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    // Part "ONE" is recorded before the item is given, as the takes do for "TWO".
    RecordItemPartTaken(kBasRelief, L"ONE");
    // Its item window gives the input back when it closes.
    GiveItem(kBasRelief);
    UpdateDemeterStatueCU();
    // Closes the statue close-up after the flags have been applied.
    if (CloseUpLoaderBase *statue = OpenCloseUpNamed(kStatueCU))
        statue->Close();
}

void CH2_Thermae::OnCrystalArrived() {
    // The flight is hidden only if it exists; without it nothing was shown.
    if (GetVertexAnim(kCrystalFlight))
        HideObject(kCrystalFlight, kStepFade, 0);
    // Input comes back 3 s later, after the light box has taken the light.
    SetMouseLayerDelayed(0, 3.0f);
    LightBox::TakeLight(mLightBox, kAzure, "", 8.0f, 0.0f);
    // The same task is marked again by UpdateWindow on later visits.
    SetTaskDone(234);
}

void CH2_Thermae::Pulse(int alpha, int nextTimer) {
    // Fades the pool close-up's hot water to the alpha over kPulseSeconds and arms the other pulse
    // timer after the same time, so each leg ends as the next starts.
    if (CloseUpLoaderBase *pool = OpenCloseUpNamed(kPoolCU))
        if (BaseGameObj *water = pool->FindObject(kHotWater))
            water->FadeTo(alpha, kPulseSeconds, kInterpolateLinear);
    SetTimer(nextTimer, kPulseSeconds);
}

void CH2_Thermae::KillPulse() {
    // Both are killed because either one may be the pending half of the pulse.
    KillTimer(kPulseDownTimer);
    KillTimer(kPulseUpTimer);
}

void CH2_Thermae::RegisterLight() {
    // Scans the light box's lights for an azure one owned by this catcher and adds the light only
    // if none is found; with no light box the scan is skipped and AddLight is called directly.
    MotionCatcher *catcher = GetCatcher(kLightCatcher);
    if (mLightBox)
        for (const LightBox::LightEntry &light : mLightBox->GetLights())
            if (light.colour == kAzure && light.owner.Get() == catcher)
                return;
    LightBox::AddLight(catcher, mLightBox, kAzure);
}

// false when the flag was never written.
bool CH2_Thermae::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH2_Thermae::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
