/*
 * Runs a bedroom where the pork leg given to the dog frees a tusk, the stamp opens the set onto a
 * knife, a key, a note and a wreath, and the bedstand yields wax for the cake slice, ginseng
 * behind a cover the opener unlocks, and the cure recipe once its paper is read. Every step sets a
 * scene flag, then calls the update method of its area, which rebuilds the room and, while it is
 * open, that close-up from all flags, so Init only has to run every update once. Close-up clicks
 * are sent by catcher name, with the held item, to per-area handlers; animation ends finish steps,
 * with a direct call when an animation is missing. Input is held on layer 1 during actions and
 * given back at their end or after a delay.
 */
#include "game/content/chapter2/CH2_BrunoBedroom.h"

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kDogCU[] = "CH2-BrunoBedroom-DogCU";
// Closing the note, the bedstand paper or the recipe close-up counts as reading or taking it, in
// OnCloseUpClosed.
const char kSetCU[] = "CH2-BrunoBedroom-SetCU";
const char kSetNoteCU[] = "CH2-BrunoBedroom-SetCUpaper";
const char kBedstandCU[] = "CH2-BrunoBedroom-BedstandCU";
const char kBedstandPaperCU[] = "CH2-BrunoBedroom-BedstandCUadv";
const char kRecipeCU[] = "CH2-BrunoBedroom-Bedstand-recipeCU";

// Items.
const wchar_t kPorkLeg[] = L"CH2-PORK-LEG";
// Held items checked by the set's and bedstand's catchers.
const wchar_t kStamp[] = L"CH2-OFICIAL-STAMP";
const wchar_t kCakeSlice[] = L"CH2-CAKE-SLICE";
const wchar_t kOpener[] = L"CH2-BRUNO-HIDDEN-OPENER";

// Scene flags.
const wchar_t kUsedLeg[] = L"PM_USE_LEG";
// Scene flags, read with default false and only ever set to true.
const wchar_t kTookTusk[] = L"PM_TAKE_TUSK";
const wchar_t kUsedStamp[] = L"PM_USE_OFICIAL_STAMP";
const wchar_t kTookKnife[] = L"PM_TAKE_KNIFE";
const wchar_t kTookKey[] = L"PM_TAKE_KEY";
const wchar_t kReadNote[] = L"PM_READ_NODE";
const wchar_t kTookWreath[] = L"PM_TAKE_WREATH";
const wchar_t kReadPaper[] = L"PM_READ_TABLE_PAPER";
const wchar_t kTookRecipe[] = L"PM_TAKE_RECIPE";
const wchar_t kUsedCakeSlice[] = L"PM_USE_CAKE_SLICE";
const wchar_t kUsedOpener[] = L"PM_USE_OPENER";
const wchar_t kTurnedOpener[] = L"PM_USE_OPENER_CLICK";
const wchar_t kTookGinseng[] = L"PM_TAKE_GINSENG";

// Looped from Init.
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

// Animations.
const char kTuskDrop[] = "TuskDrop_VAO";
// Clipped on the bedstand's opening; its end gives the wax through OnGetWaxEnd.
const char kGetWax[] = "GETWAX_VAO";
const char kBrunoWake[] = "HeadBrunoWake_VAO";
// The dog's calm and growling faces, swapped for kGrowlSeconds on an empty-handed click.
const char kDogKind[] = "DogHeadKindIdle_VAO";
const char kDogAngry[] = "DogHeadAngryIdle_VAO";

// Input layer set while an action plays; SetMouseLayer(0) gives input back.
constexpr int kBlockedLayer = 1;
// Seconds of growling: input stays blocked that long and the calm face then fades back.
constexpr float kGrowlSeconds = 3.0f;
constexpr float kHeldItemFade = 0.25f;  // seconds

}  // namespace

CH2_BrunoBedroom::CH2_BrunoBedroom(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// The base goes first so the scene's objects exist; each update then brings its area in line with
// the flags.
void CH2_BrunoBedroom::Init() {
    KeySceneBase::Init();
    UpdateDogCU(0);
    UpdateSetCU(0);
    UpdateBedstandCU(0);
    UpdateBrunoCU(0);
    LoopSfx("CH2-BrunoBedroom/small_dog_loop", 5.0f);
    PlayAmbience(kAmbience, true);
}

// Each opening rebuilds the close-up just opened; the bedstand first limits the scraping animation
// to a clip rectangle.
void CH2_BrunoBedroom::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kDogCU) {
        UpdateDogCU(0);
    } else if (closeUp == kSetCU) {
        UpdateSetCU(0);
    } else if (closeUp == kBedstandCU) {
        CloseUpLoaderBase *open = OpenCloseUpNamed(kBedstandCU);
        if (VertexAnimObj *wax = open ? open->GetVertexAnim(kGetWax) : nullptr)
            wax->SetClipRect(466, 318, 458, 392);
        UpdateBedstandCU(0);
    } else if (closeUp == kBrunoCU) {
        UpdateBrunoCU(0);
    }
}

// The note is recorded as read with journal note 21; the recipe close-up gives the recipe,
// completes task 253 and list entry 7, and adds note 17.
void CH2_BrunoBedroom::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kSetNoteCU) {
        SetTaskDone(250);
        SetFlag(kReadNote);
        JournalSystem::AddNote(21, this, true);
        UpdateSetCU(0);
    } else if (closeUp == kBedstandPaperCU) {
        SetTaskDone(252);
        SetFlag(kReadPaper);
        UpdateBedstandCU(0);
    } else if (closeUp == kRecipeCU) {
        GiveItem(L"CH2-CURE-RECIPE");
        SetTaskDone(253);
        TaskList::Complete(7);
        JournalSystem::AddNote(17, this, true);
        SetFlag(kTookRecipe);
        UpdateBedstandCU(0.4f);
    }
}

// Catcher names are matched as spelled in the scene data.
void CH2_BrunoBedroom::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_PICHER" && IsHandEmpty())
        HoMsg::ShowRemark(L"BB_CH2_BRUNOBEDROOM_CLICK_PICHER", 0);
}

// Without a panel the hand counts as empty; any name not listed here goes to OnBrunoClick.
void CH2_BrunoBedroom::OnCloseUpCatcherClick(const std::string &name, bool) {
    InventoryPanel *panel = GetInventoryPanel();
    const std::wstring held = panel ? panel->GetHeldItem() : kNothing;
    if (name == "CATHCER_USE_LEG") {
        OnDogClick(held);
    } else if (name == "CATHCER_TAKE_TUSK") {
        // The tusk is taken only with an empty hand; it is counted as a part taken before it is
        // given.
        if (held != kNothing)
            return;
        CountItemPartTaken(L"CH1-TUSK");
        GiveItem(L"CH1-TUSK");
        SetTaskDone(246);
        SetFlag(kTookTusk);
        UpdateDogCU(0);
    } else if (name == "CATHCER_USE_OFICIAL_STAMP" || name == "CATHCER_TAKE_KNIFE" || name == "CATHCER_TAKE_KEY" ||
               name == "CATHCER_TAKE_WREATH") {
        OnSetClick(name, held);
    } else if (name == "CATHCER_USE_CAKE_SLICE" || name == "CATHCER_USE_OPENER" || name == "CATHCER_CLICK_OPENER" ||
               name == "CATHCER_TAKE_GINSENG") {
        OnBedstandClick(name, held);
    } else if (name == "CATHCER_CLOUSE" || name == "CATHCER_TAKE_RECIPE") {
        // These only close the open close-up on an empty hand; the closing is what OnCloseUpClosed
        // turns into reading or taking.
        if (held != kNothing)
            return;
        if (CloseUpLoaderBase *open = GetCurrentCloseUp())
            open->Close();
    } else {
        OnBrunoClick(name, held);
    }
}

// A null animation gives an empty name, which matches none of the three.
void CH2_BrunoBedroom::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == kTuskDrop) {
        SetMouseLayer(0);
        UpdateDogCU(0);
    } else if (name == kGetWax) {
        OnGetWaxEnd();
    } else if (name == kBrunoWake) {
        OnWakeEnd();
    }
}

void CH2_BrunoBedroom::OnMovieEnd(MovieObj *) { CH2_Frame::OnMovieEnd(mMonolog.Get()); }

// Both branches set every picture and catcher of the dog, so the method both applies and undoes
// the leg's state.
void CH2_BrunoBedroom::UpdateDogCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kDogCU);
    if (Flag(kUsedLeg)) {
        if (open) {
            open->HideObject(kDogKind, fade);
            open->HideObject(kDogAngry, 0);
            open->ShowObject("DogHeadEatingBottomIdle_VAO", fade);
            open->ShowObject("DogHeadEatingTopIdle_VAO", fade);
            open->ShowVaoLastFrame(kTuskDrop, 0);
            open->EnableCatcher("CATHCER_TAKE_TUSK");
            open->DisableCatcher("CATHCER_USE_LEG");
        }
        HideObject("DogHeadIdle_VAO", 0, 0);
        ShowObject("DogHeadEatingIdle_VAO", 0, 0);
        ShowObject("CH2-BrunoBedroom_pork-leg_f", 0, 0);
        ShowObject("CH2-BrunoBedroom_tusk-bed_f", 0, 0);
    } else {
        if (open) {
            open->DisableCatcher("CATHCER_TAKE_TUSK");
            for (const char *name : {"CH2-BrunoBedroom-DogCU_pork-leg_f", kDogAngry, "DogHeadEatingBottomIdle_VAO",
                                     "DogHeadEatingTopIdle_VAO"})
                open->HideObject(name, 0);
        }
        HideObject("DogHeadEatingIdle_VAO", 0, 0);
        HideObject("CH2-BrunoBedroom_pork-leg_f", 0, 0);
        HideObject("CH2-BrunoBedroom_tusk-bed_f", 0, 0);
    }
    // Tusk taken: the close-up closes and cannot be reopened.
    if (Flag(kTookTusk)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_DOG_CU");
        HideObject("CH2-BrunoBedroom_tusk-bed_f", 0, 0);
    }
}

void CH2_BrunoBedroom::UpdateSetCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kSetCU);
    // The stamp hides its patch, fades the cover away and opens the knife.
    if (Flag(kUsedStamp)) {
        if (open) {
            open->DisableCatcher("CATHCER_USE_OFICIAL_STAMP");
            open->HideObject("CH2-BrunoBedroom-SetCU_stamp-patch_f", 0);
            if (BaseGameObj *cover = open->FindObject("CH2-BrunoBedroom-SetCU_cover_f"))
                cover->FadeToDelayed(fade, 0, fade, kInterpolateLinear);
        }
        HideObject("CH2-BrunoBedroom_set-door_f", 0, 0);
        if (open)
            open->EnableCatcher("CATHCER_TAKE_KNIFE");
    } else if (open) {
        open->DisableCatcher("CATHCER_TAKE_KNIFE");
    }
    // Each later step: the catcher it enables, the one it disables, its picture in the close-up and in the room.
    struct Step {
        const wchar_t *flag;
        const char *enables, *disables, *closeUpPicture, *roomPicture;
    };
    // Each entry enables the next catcher and disables its own; order matters, since a later entry
    // overrides an earlier one. Example: knife taken, key not: TAKE_KEY is enabled, TAKE_KNIFE
    // disabled, and the two entries not flagged disable CU_BOOK_SHEEL_NODE and TAKE_WREATH.
    static const Step kSteps[] = {
        {kTookKnife, "CATHCER_TAKE_KEY", "CATHCER_TAKE_KNIFE", "CH2-BrunoBedroom-SetCU_CH2-ANTIQUE-KNIFE_o",
         "CH2-BrunoBedroom_knife_f"},
        {kTookKey, "CU_BOOK_SHEEL_NODE", "CATHCER_TAKE_KEY", "CH2-BrunoBedroom-SetCU_CH2-HATCH-KEY_o",
         "CH2-BrunoBedroom_key_f"},
        {kReadNote, "CATHCER_TAKE_WREATH", "CU_BOOK_SHEEL_NODE", "CH2-BrunoBedroom-SetCU_paper_f",
         "CH2-BrunoBedroom_paper-set_f"},
    };
    for (const Step &step : kSteps) {
        if (Flag(step.flag)) {
            if (open) {
                open->EnableCatcher(step.enables);
                open->DisableCatcher(step.disables);
                open->HideObject(step.closeUpPicture, 0);
            }
            HideObject(step.roomPicture, 0, 0);
        } else if (open) {
            open->DisableCatcher(step.enables);
        }
    }
    // Wreath taken: the set closes and cannot be reopened.
    if (Flag(kTookWreath)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_SET_CU");
        HideObject("CH2-BrunoBedroom_wreath_f", 0, 0);
    }
}

// Each flag's branch sets its catchers both ways, so a rebuild on opening matches the flags.
void CH2_BrunoBedroom::UpdateBedstandCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBedstandCU);
    if (Flag(kReadPaper)) {
        HideObject("CH2-BrunoBedroom_scene-paper_f", 0, 0);
        if (open) {
            open->DisableCatcher("CATCHER_TABLE_PAPER");
            open->EnableCatcher("CATHCER_TAKE_CURE_RECIPE");
            open->HideObject("CH2-BrunoBedroom-BedstandCU_paper_f", 0);
        }
    } else if (open) {
        open->DisableCatcher("CATHCER_TAKE_CURE_RECIPE");
    }
    if (Flag(kTookRecipe)) {
        HideObject("CH2-BrunoBedroom_cure-paper_f", 0, 0);
        if (open) {
            open->HideObject("CH2-BrunoBedroom-BedstandCU_CH2-CURE-RECIPE_f", 0);
            open->DisableCatcher("CATHCER_TAKE_CURE_RECIPE");
        }
    }
    // The wax is scraped: the animation is hidden for good.
    if (Flag(kUsedCakeSlice) && open) {
        open->HideObject(kGetWax, 0);
        open->DisableCatcher("CATHCER_USE_CAKE_SLICE");
    }
    if (Flag(kUsedOpener)) {
        if (open) {
            open->HideObject("CH2-BrunoBedroom-BedstandCU_key-patch_f", fade);
            open->DisableCatcher("CATHCER_USE_OPENER");
            open->EnableCatcher("CATHCER_CLICK_OPENER");
        }
    } else if (open) {
        open->DisableCatcher("CATHCER_CLICK_OPENER");
    }
    if (Flag(kTurnedOpener)) {
        if (open) {
            open->HideObject("CH2-BrunoBedroom-BedstandCU_key-turned_f", 0);
            if (BaseGameObj *cover = open->FindObject("CH2-BrunoBedroom-BedstandCU_cover_f"))
                cover->FadeToDelayed(fade, 0, fade, kInterpolateLinear);
            open->EnableCatcher("CATHCER_TAKE_GINSENG");
            open->DisableCatcher("CATHCER_CLICK_OPENER");
        }
        HideObject("CH2-BrunoBedroom_cover-closed_f", 0, 0);
    } else if (open) {
        open->DisableCatcher("CATHCER_TAKE_GINSENG");
    }
    if (Flag(kTookGinseng)) {
        if (open) {
            open->DisableCatcher("CATHCER_TAKE_GINSENG");
            open->HideObject("CH2-BrunoBedroom-BedstandCU_CH2-GINSENG-EXTRACT_o", 0);
        }
        HideObject("CH2-BrunoBedroom_ginseng_f", 0, 0);
    }
    // Ginseng, wax and recipe done: the bedstand closes and cannot be reopened.
    if (Flag(kTookGinseng) && Flag(kUsedCakeSlice) && Flag(kTookRecipe)) {
        if (open)
            open->Close();
        DisableCatcher("CATCHER_BEDSTAND_CU");
    }
}

bool CH2_BrunoBedroom::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CH2_BrunoBedroom::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

// The held cake slice is hidden, not removed, while the wax is scraped; ShowHeld brings it back at
// the end.
void CH2_BrunoBedroom::HideHeld() {
    if (InventoryPanel *panel = GetInventoryPanel())
        panel->HideHeldItem(kHeldItemFade);
}

void CH2_BrunoBedroom::ShowHeld() {
    if (InventoryPanel *panel = GetInventoryPanel())
        panel->ShowHeldItem(kHeldItemFade);
}

// Any held item other than the leg, or nothing, does nothing here.
void CH2_BrunoBedroom::OnDogClick(const std::wstring &held) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kDogCU);
    if (held == kPorkLeg) {
        SetMouseLayer(kBlockedLayer);
        GetInventoryPanel()->RemoveHeldItem();
        SetTaskDone(245);
        SetFlag(kUsedLeg);
        // True only when the tusk's drop animation exists, whose end gives input back.
        bool dropping = false;
        if (open) {
            open->PlayVao("DogPawLift_VAO", 0);
            dropping = open->GetVertexAnim(kTuskDrop) != nullptr;
            if (dropping)
                open->PlayVao(kTuskDrop, 0);
            // The leg in the dog's close-up fades in after mFadeTime.
            if (BaseGameObj *leg = open->FindObject("CH2-BrunoBedroom-DogCU_pork-leg_f"))
                leg->FadeToDelayed(mFadeTime, 255, mFadeTime, kInterpolateLinear);
        }
        PlaySfx("CH2-BrunoBedroom/feed_dog");
        // The tusk's drop gives the input back; without it (the lookup reports it) the tusk lies there at once.
        if (!dropping) {
            SetMouseLayer(0);
            UpdateDogCU(0);
        }
    } else if (held == kNothing) {
        // A growl: input is blocked for kGrowlSeconds, the angry face fades in, then after 3 s it
        // fades out and the calm one returns.
        HoMsg::ShowMessage(L"BB_CH2_BRUNOBEDROOM_CLICK_ON_DOG", 0);
        PlaySfx("CH2-BrunoBedroom/growl_small_dog");
        SetMouseLayer(kBlockedLayer);
        SetMouseLayerDelayed(0, kGrowlSeconds);
        if (!open)
            return;
        open->HideObject(kDogKind, mFadeTime);
        open->ShowObject(kDogAngry, mFadeTime);
        if (BaseGameObj *angry = open->FindObject(kDogAngry))
            angry->FadeToDelayed(kGrowlSeconds, 0, mFadeTime, kInterpolateLinear);
        if (BaseGameObj *kind = open->FindObject(kDogKind))
            kind->FadeToDelayed(kGrowlSeconds, 255, mFadeTime, kInterpolateLinear);
    }
}

void CH2_BrunoBedroom::OnSetClick(const std::string &name, const std::wstring &held) {
    if (name == "CATHCER_USE_OFICIAL_STAMP") {
        // Wrong item or none: a remark, the item stays in the hand.
        if (held != kStamp)
            return RemarkOrWrongItem(L"BB_CH2_BRUNOBEDROOM_OFICIAL_STAMP");
        PlaySfx("CH2-BrunoBedroom/insert_medal_in_wood");
        GetInventoryPanel()->RemoveHeldItem();
        SetMouseLayer(kBlockedLayer);
        // Twice mFadeTime covers both times the rebuild passes to the cover's FadeToDelayed, so
        // input returns as the cover is gone.
        SetMouseLayerDelayed(0, 2 * mFadeTime);
        SetTaskDone(247);
        SetFlag(kUsedStamp);
        UpdateSetCU(mFadeTime);
        return;
    }
    // Taking needs an empty hand; a held item makes the click do nothing.
    if (held != kNothing)
        return;
    // The set's takings: the item, its task and its flag.
    struct Taking {
        const char *catcher;
        const wchar_t *item;
        int task;
        const wchar_t *flag;
    };
    static const Taking kTakings[] = {
        {"CATHCER_TAKE_KNIFE", L"CH2-ANTIQUE-KNIFE", 248, kTookKnife},
        {"CATHCER_TAKE_KEY", L"CH2-HATCH-KEY", 249, kTookKey},
        {"CATHCER_TAKE_WREATH", L"CH2-SILVER-LAUREL-WREATH", 251, kTookWreath},
    };
    // The catcher names are distinct, so at most one entry gives its item.
    for (const Taking &taking : kTakings) {
        if (name != taking.catcher)
            continue;
        GiveItem(taking.item);
        SetTaskDone(taking.task);
        SetFlag(taking.flag);
        UpdateSetCU(0);
    }
}

void CH2_BrunoBedroom::OnBedstandClick(const std::string &name, const std::wstring &held) {
    if (name == "CATHCER_USE_CAKE_SLICE") {
        if (held != kCakeSlice) {
            // An empty-handed click on the wax plays its sound before the remark.
            if (held == kNothing)
                PlaySfx("CH2-BrunoBedroom/click_wax");
            return RemarkOrWrongItem(L"BB_CH2_BRUNOBEDROOM_CAKE_SLICE");
        }
        HideHeld();
        SetMouseLayer(kBlockedLayer);
        SetTaskDone(254);
        PlaySfx("CH2-BrunoBedroom/scrape_wax");
        // The slice goes on being held until OnGetWaxEnd.
        CloseUpLoaderBase *open = OpenCloseUpNamed(kBedstandCU);
        // The wax comes off at the animation's end; without it (the lookup reports it) at once.
        if (open && open->GetVertexAnim(kGetWax))
            open->PlayVao(kGetWax, 0);
        else
            OnGetWaxEnd();
    } else if (name == "CATHCER_USE_OPENER") {
        if (held != kOpener)
            return RemarkOrWrongItem(L"BB_CH2_BRUNOBEDROOM_USE_BRUNO_HIDDEN_OPENER");
        PlaySfx("CH2-BrunoBedroom/key_small_insert");
        GetInventoryPanel()->RemoveHeldItem();
        SetTaskDone(255);
        SetFlag(kUsedOpener);
        UpdateBedstandCU(0.3f);
    } else if (held != kNothing) {
        return;
    } else if (name == "CATHCER_CLICK_OPENER") {
        PlaySfx("CH2-BrunoBedroom/small_key_turn");
        SetTaskDone(256);
        SetFlag(kTurnedOpener);
        UpdateBedstandCU(0.4f);
    } else if (name == "CATHCER_TAKE_GINSENG") {
        GiveItem(L"CH2-GINSENG-EXTRACT");
        SetTaskDone(257);
        SetFlag(kTookGinseng);
        UpdateBedstandCU(0.4f);
    }
}

// The flag is set first so the rebuild hides the animation; the slice is removed only if it is
// still the held item, and the wax is given before input returns.
void CH2_BrunoBedroom::OnGetWaxEnd() {
    SetFlag(kUsedCakeSlice);
    ShowHeld();
    if (InventoryPanel *panel = GetInventoryPanel(); panel && panel->GetHeldItem() == kCakeSlice)
        panel->RemoveHeldItem();
    GiveItem(L"CH2-WAX");
    SetMouseLayer(0);
    UpdateBedstandCU(0);
}

}  // namespace Vesk
