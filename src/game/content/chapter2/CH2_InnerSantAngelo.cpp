/*
 * Runs the inner castle hall. A click on a close-up zone is checked against the held item. It then
 * sets a scene flag, gives or removes an item and marks a task done. The Update methods then
 * rebuild the hall, and the close-up if it is open, from those flags; Init runs them all, so every
 * visit matches the saved progress. At the dungeon window, the opener opens the hatch and a click
 * on Valentino starts his first speech. The speech's end starts the video and the video's end
 * starts the second speech. After that a click on him gives the gold button. mMonolog holds
 * whichever monologue is running.
 */
#include "game/content/chapter2/CH2_InnerSantAngelo.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kWindow[] = "CH2-InnerSantAngelo-DungeonWindowCU";
const char kArmor[] = "CH2-InnerSantAngelo-ArmorCU";
const char kIronHorse[] = "CH2-InnerSantAngelo-IronHorseCU";
const char kDungeonDoor[] = "CH2-InnerSantAngelo-DungeonDoorCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kOpener[] = L"CH2-WINDOW-OPENER";
const wchar_t kGoldButton[] = L"CH2-GOLD-BUTTON";
const wchar_t kHorn[] = L"CH2-HORN";
const wchar_t kDungeonKey[] = L"CH3-DUNGEON-KEY";

// Scene flags.
const wchar_t kPlateTaken[] = L"Pm_DungeonWindow_IsPlateTaken";
const wchar_t kCupTaken[] = L"Pm_DungeonWindow_IsCupTaken";
const wchar_t kOpenerUsed[] = L"Pm_DungeonWindow_IsOpenerUsed";
const wchar_t kVideoPlayed[] = L"Pm_DungeonWindow_IsValentinoVideoPlayed";
const wchar_t kTalked[] = L"Pm_DungeonWindow_IsValentinoTalk";
const wchar_t kButtonsUsed[] = L"Pm_Armor_IsButtonsUsed";
const wchar_t kKeyTaken[] = L"Pm_Armor_IsKeyTaken";
const wchar_t kHornUsed[] = L"Pm_IronHorse_IsHornUsed";
const wchar_t kEmeraldTaken[] = L"Pm_IronHorse_IsEmeraldTaken";
const wchar_t kDungeonKeyUsed[] = L"Pm_DungeonDoor_IsKeyUsed";
const wchar_t kDungeonKeyTurned[] = L"Pm_DungeonDoor_IsKeyTurned";

// The commode mini-game's entries.
const wchar_t kCommodeState[] = L"CH2-InnerSantAngelo-CommodeMG_GAME_STATE";
// These are the values of kCommodeState as UpdateCommodeMG reads them. An absent entry is read as
// kCommodeWaiting.
constexpr int kCommodeFinished = 1, kCommodeWaiting = 2, kCommodeSolved = 4;

// Ways and objects.
const char kGuardsWay[] = "CATHCER_TELEPORT_GUARDS_ROOM";
const char kDungeonWay[] = "CATHCER_TELEPORT_DUNGEON";
const char kValentino[] = "CATHCER_VALENTINO";
const char kWindowOpener[] = "CATHCER_WINDOW_OPENER";
const char kCoverVao[] = "WINDOW_COVER_UP_VAO";
const char kHand[] = "HAND_IDLE_VAO";
const char kSilentHead[] = "SILENT_HEAD_IDLE_VAO";
const char kSpeakingHead[] = "SPEAKING_HEAD_VAO";
const char kArmorVao[] = "OPEN_ARMOR_VAO";
const char kMovie[] = "VALENTINO_MOVIE";
const char kWithoutSymbol[] = "CH2-InnerSantAngelo-DungeonWindowCU_without-symbol_f";
const char kChainShadow[] = "CH2-InnerSantAngelo-DungeonWindowCU_chain-shadow_f";
// Both UpdateArmorCU and OnButtons hide these pictures together; OnButtons fades them with
// kButtonFade.
const char *const kArmorButtons[] = {"CH2-InnerSantAngelo-ArmorCU_button-03_f",
                                     "CH2-InnerSantAngelo-ArmorCU_button-02_f",
                                     "CH2-InnerSantAngelo-ArmorCU_button-01_f"};
const char kHornPatch[] = "CH2-InnerSantAngelo-IronHorseCU_horn-patch_f";
const char kClosedMouth[] = "CH2-InnerSantAngelo-IronHorseCU_closed-mouth_f";

// Valentino's lines.
const wchar_t kSpeech[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_SPEECH";
const wchar_t kSpeech2[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_SPEECH2";
const wchar_t kVideoTalk[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_VIDEO_TALK";
const wchar_t kVideoTalk2[] = L"TT_CH2_INNERSANTANGELO_VALENTINO_VIDEO_TALK2";
// This voice is played when the video starts and is also listed in kVoices for the video's first
// line.
const wchar_t kVideoVoice[] = L"Res/Sounds/voices/valentino_3_1.ogg";
// The voice of each line.
struct Voice {
    const wchar_t *line, *voice;
};
// OnCutSceneLineStart looks the current line key up in this table. A key that has no entry plays
// no voice.
const Voice kVoices[] = {
    {kSpeech, L"Res/Sounds/voices/valentino_1.ogg"},
    {kSpeech2, L"Res/Sounds/voices/valentino_2.ogg"},
    {kVideoTalk, kVideoVoice},
    {kVideoTalk2, L"Res/Sounds/voices/valentino_3_2.ogg"},
};

const wchar_t kHallAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

// This timer id is set by OnHorn and answered in OnTimer.
constexpr int kHornTimer = 0;
// The mouse layer is set to this during the hatch, armour and horn steps. It goes back to 0 when
// each step ends.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kDoorRenderLayer = 28;
// These objectives are completed through TaskList: the first on every entry, the second at each
// end of the video.
constexpr int kEnteredObjective = 11, kVideoObjective = 12;
constexpr float kStepFade = 0.25f;    // seconds
constexpr float kButtonFade = 0.15f;  // seconds
constexpr float kLightFade = 0.25f;   // seconds

// An unset flag reads as false, so a step that was never taken counts as not done.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

// Flags are only ever set to true here, so each step stays done once it is taken.
void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

CH2_InnerSantAngelo::CH2_InnerSantAngelo(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH2_InnerSantAngelo::Init() {
    HoGameScene::Init();
    PlayAmbience(kHallAmbience, true);
    // This objective is completed on every visit, not only the first.
    TaskList::Complete(kEnteredObjective);
    // A door needs its way as its hot area; the lookup reports a missing one and the hall goes on without it.
    if (MotionCatcher *guards = GetCatcher(kGuardsWay)) {
        mGuardsDoor = GameObjRef<VaoDoors>(new VaoDoors(this, L"GuardsDoor", kDoorRenderLayer, guards, this));
        mGuardsDoor.Get()->SetHotAreaEnabled(true);
        // This makes OnCatcherHover receive hover on the guards way, so the door light can be
        // faded.
        guards->SetListener(this);
    }
    // Unlike the guards door, this door gets no hot area here; UpdateDungeonDoorCU enables it only
    // once the key is turned.
    if (MotionCatcher *dungeon = GetCatcher(kDungeonWay))
        mDungeonDoor = GameObjRef<VaoDoors>(new VaoDoors(this, L"DungeonDoor", kDoorRenderLayer, dungeon, this));
    // The doors are built before these calls because UpdateDungeonDoorCU reads mDungeonDoor. A
    // zero fade makes the saved state appear at once.
    UpdateDungeonWindowCU(0);
    UpdateArmorCU();
    UpdateIronHorseCU();
    UpdateDungeonDoorCU(0);
    UpdateCommodeMG();
}

// The horn timer fires one second after OnHorn. It gives the mouse back, fades the closed mouth in
// the open close-up and reapplies the horse's flags.
void CH2_InnerSantAngelo::OnTimer(int id) {
    if (id != kHornTimer)
        return;
    SetMouseLayer(0);
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kIronHorse))
        open->HideObject(kClosedMouth, kStepFade);
    UpdateIronHorseCU();
}

// The Update methods touch a close-up only while it is open, so each close-up is refreshed with no
// fade when it opens. Flags set while it was closed are applied here.
void CH2_InnerSantAngelo::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kWindow)
        UpdateDungeonWindowCU(0);
    else if (closeUp == kArmor)
        UpdateArmorCU();
    else if (closeUp == kIronHorse)
        UpdateIronHorseCU();
    else if (closeUp == kDungeonDoor)
        UpdateDungeonDoorCU(0);
}

// Hover is reported only for the guards way, whose listener Init set. Entering hides the door
// light and leaving shows it again.
void CH2_InnerSantAngelo::OnCatcherHover(const std::string &name, bool over) {
    if (name != kGuardsWay)
        return;
    if (over)
        HideObject("CH2-InnerSantAngelo_guard-door-light_lm2", kLightFade, 0);
    else
        ShowObject("CH2-InnerSantAngelo_guard-door-light_lm2", kLightFade, 0);
}

void CH2_InnerSantAngelo::OnCloseUpCatcherClick(const std::string &name, bool) {
    // The hand is empty when the held item is kNothing. Each branch below compares against this
    // one reading.
    const std::wstring held = GetInventoryPanel()->GetHeldItem();
    if (name == "CATHCER_WINDOW_PLATE" || name == "CATHCER_WINDOW_CUP" || name == kWindowOpener ||
        name == kValentino) {
        OnWindowClick(name, held);
    } else if (name == "CATHCER_ARMOR_ACTIONS") {
        OnArmorClick(held);
    } else if (name == "CATHCER_HORSE_HORN") {
        // Any other held item, or an empty hand, goes to RemarkOrWrongItem.
        if (held == kHorn)
            OnHorn();
        else
            RemarkOrWrongItem(L"BB_CH2_INNERSANTANGELO_HORSE_HORN_MUST_BE_USED_HERE");
    } else if (name == "CATHCER_HORSE_EMERALD") {
        // The emerald can only be taken with an empty hand; with an item held, the item-on-item
        // bubble shows instead.
        if (held != kNothing)
            return ShowItemOnItemBubble();
        GetInventoryPanel()->AddItem(L"CH2-EMERALD", 0, 0, 0, 0, false);
        SetFlag(kEmeraldTaken);
        SetTaskDone(189);
        // UpdateIronHorseCU disables the hall's zone for this close-up once the emerald is taken,
        // so the close-up cannot be opened again.
        UpdateIronHorseCU();
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kIronHorse))
            open->Close();
    } else if (name == "CATHCER_DOOR_KEY") {
        OnDungeonKeyClick(held);
    }
}

// These are the ends of the two animations that OnOpener and OnButtons start; each step gives the
// mouse back when its animation ends. A null animation is ignored.
void CH2_InnerSantAngelo::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    if (anim->GetName() == kCoverVao) {
        OnHatchOpen();
    } else if (anim->GetName() == kArmorVao) {
        UpdateArmorCU();
        SetMouseLayer(0);
    }
}

// The end is passed on with the running monologue, which can be null.
void CH2_InnerSantAngelo::OnMovieEnd(MovieObj *) { CH2_Frame::OnMovieEnd(mMonolog.Get()); }

void CH2_InnerSantAngelo::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    // Only the video monologue has a movie; the speeches only get the base handling.
    if (id != kVideoMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/Valentino.ogg", false);
    PlayVoice(kVideoVoice);
    ShowCutSceneMovie(kMovie, 0);
    // The play reports a missing movie; its end, which finishes the video, comes at once.
    if (!GetMovie(kMovie))
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

// Closing stops the movie and fades it to zero at once, so no last frame stays on screen while the
// scene comes back.
void CH2_InnerSantAngelo::OnCutSceneClosing(int id) {
    if (id != kVideoMonolog)
        return;
    if (MovieObj *movie = GetMovie(kMovie)) {
        movie->Stop(-1);
        movie->FadeTo(0, 0, kInterpolateLinear);
    }
}

void CH2_InnerSantAngelo::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // The monologue removes itself when it ends, so the reference is cleared here. GetMonolog then
    // returns null.
    mMonolog = GameObjRef<CutSceneMonolog>();
    // The flag is read once, before the video branch below sets it.
    const bool videoPlayed = Flag(kVideoPlayed);
    // If the first speech ends and the video has not played yet, the video follows.
    if (id == kSpeechMonolog && !videoPlayed) {
        StartVideo();
    } else if (id == kSpeechMonolog) {
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kWindow))
            open->ShowObject(kHand, kStepFade);
        UpdateDungeonWindowCU(kStepFade);
    } else if (id == kVideoMonolog) {
        PlayAmbience(kHallAmbience, true);
        TaskList::Complete(kVideoObjective);
        // The video's end sets the flag, marks the task and starts the second speech only when the
        // flag is still unset.
        if (videoPlayed)
            return;
        SetFlag(kVideoPlayed);
        SetTaskDone(184);
        StartSpeech(false);
    }
}

void CH2_InnerSantAngelo::OnCutSceneLineStart(int id, int) {
    if (id != kSpeechMonolog && id != kVideoMonolog)
        return;
    // With no monologue running the key is empty, which matches no kVoices entry.
    const std::wstring line = mMonolog.Get() ? mMonolog.Get()->GetCurrentLineKey() : L"";
    for (const Voice &voice : kVoices)
        if (line == voice.line)
            PlayVoice(voice.voice);
    // The head switches to talking at each speech line's start, and OnCutSceneLineCue switches it
    // back to silent.
    if (id == kSpeechMonolog)
        ShowTalkingHead(true);
}

void CH2_InnerSantAngelo::OnCutSceneLineCue(int id, int) {
    if (id == kSpeechMonolog)
        ShowTalkingHead(false);
}

void CH2_InnerSantAngelo::UpdateDungeonWindowCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kWindow);
    // The speaking head is hidden first, so a refresh never leaves Valentino talking.
    if (open)
        open->HideObject(kSpeakingHead, 0);
    // For a taken item, this disables its close-up zone and hides its close-up and hall pictures;
    // an item not yet taken is left untouched.
    const auto taken = [this, open, fade](const wchar_t *flag, const char *catcher, const char *closeUpPicture,
                                          const char *scenePicture) {
        if (!Flag(flag))
            return;
        if (open) {
            open->DisableCatcher(catcher);
            open->HideObject(closeUpPicture, fade);
        }
        HideObject(scenePicture, fade, 0);
    };
    taken(kPlateTaken, "CATHCER_WINDOW_PLATE", "CH2-InnerSantAngelo-DungeonWindowCU_CH2-PLATE_o",
          "CH2-InnerSantAngelo_plate_f");
    taken(kCupTaken, "CATHCER_WINDOW_CUP", "CH2-InnerSantAngelo-DungeonWindowCU_CH2-CUP_o",
          "CH2-InnerSantAngelo_cup_f");
    if (open) {
        // The opener zone only works once both the plate and the cup are gone. For example, with
        // only the plate taken it stays disabled.
        if (Flag(kPlateTaken) && Flag(kCupTaken))
            open->EnableCatcher(kWindowOpener);
        else
            open->DisableCatcher(kWindowOpener);
    }
    // Once the opener is used, the cover pieces are hidden with no fade, because the hatch
    // animation has already played.
    if (Flag(kOpenerUsed)) {
        if (open) {
            open->DisableCatcher(kWindowOpener);
            for (const char *name : {kWithoutSymbol, kCoverVao, kChainShadow})
                open->HideObject(name, 0);
        }
        HideObject("CH2-InnerSantAngelo_window-close_f", fade, 0);
    } else if (open) {
        // With the hatch closed, Valentino cannot be clicked. This method only ever disables his
        // zone, and OnOpener is what enables it.
        open->DisableCatcher(kValentino);
    }
    if (open) {
        // Before the video the hand is hidden. After it, the take cursor shows that a click on him
        // gives the gold button.
        if (!Flag(kVideoPlayed))
            open->HideObject(kHand, fade);
        else if (MotionCatcher *valentino = open->GetCatcher(kValentino))
            valentino->SetCursorKind(kCursorTake);
    }
    // After the talk, the hall's window zone and Valentino's hall pictures go away for good.
    if (!Flag(kTalked))
        return;
    DisableCatcher("CATCHER_CU_DUNGEON_WINDOW");
    for (const char *name :
         {"VALENTINO_IDLE_VAO", "CH2-InnerSantAngelo_dungeon_f", "CH2-InnerSantAngelo_valentino-patch_f"})
        HideObject(name, 0, 0);
}

void CH2_InnerSantAngelo::UpdateArmorCU() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kArmor);
    // Showing the animation's last frame makes the armour appear open without playing the
    // animation again.
    if (Flag(kButtonsUsed)) {
        if (open) {
            if (MotionCatcher *actions = open->GetCatcher("CATHCER_ARMOR_ACTIONS"))
                actions->SetCursorKind(kCursorTake);
            for (const char *button : kArmorButtons)
                open->HideObject(button, 0);
            open->ShowVaoLastFrame(kArmorVao, 0);
        }
        HideObject("CH2-InnerSantAngelo_close-armor_f", 0, 0);
    }
    // Once the key is taken, the armour close-up cannot be opened from the hall.
    if (Flag(kKeyTaken)) {
        DisableCatcher("CATCHER_CU_ARMOR");
        HideObject("CH2-InnerSantAngelo_armor-key_f", 0, 0);
    }
}

void CH2_InnerSantAngelo::UpdateIronHorseCU() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kIronHorse);
    // After the horn is used, the mouth is open and the horn zone is disabled. Before it, the hall
    // horn is hidden and the emerald cannot be clicked; OnHorn shows that horn and enables the
    // emerald.
    if (Flag(kHornUsed)) {
        if (open) {
            open->HideObject(kHornPatch, 0);
            open->HideObject(kClosedMouth, 0);
        }
        HideObject("CH2-InnerSantAngelo_close-mouth_f", 0, 0);
        if (open)
            open->DisableCatcher("CATHCER_HORSE_HORN");
    } else {
        HideObject("CH2-InnerSantAngelo_horse-horn_f", 0, 0);
        if (open)
            open->DisableCatcher("CATHCER_HORSE_EMERALD");
    }
    if (Flag(kEmeraldTaken)) {
        DisableCatcher("CATCHER_CU_IRON_HORSE");
        HideObject("CH2-InnerSantAngelo_scene-emerald_f", 0, 0);
    }
}

void CH2_InnerSantAngelo::UpdateDungeonDoorCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kDungeonDoor);
    // Hiding the keyless pictures shows the inserted key.
    if (Flag(kDungeonKeyUsed)) {
        if (open)
            open->HideObject("CH2-InnerSantAngelo-DungeonDoorCU_without-key_f", fade);
        HideObject("CH2-InnerSantAngelo_without-dungeon-key_f", fade, 0);
    }
    const bool turned = Flag(kDungeonKeyTurned);
    // The door's hot area follows the turned flag. While the key is not turned, the dungeon way is
    // disabled and the method stops.
    if (VaoDoors *door = mDungeonDoor.Get())
        door->SetHotAreaEnabled(turned);
    if (!turned) {
        DisableCatcher(kDungeonWay);
        return;
    }
    // Once the key is turned, the close-up cannot be opened from the hall and the key pictures are
    // hidden.
    DisableCatcher("CATCHER_CU_DUNGEON_DOOR");
    if (open)
        open->HideObject("CH2-InnerSantAngelo-DungeonDoorCU_key_f", fade);
    HideObject("CH2-InnerSantAngelo_dungeon-key_f", fade, 0);
}

void CH2_InnerSantAngelo::UpdateCommodeMG() {
    // An absent entry counts as waiting, so nothing is hidden yet. Solved (4) hides the cover and
    // the field. Finished (1) also hides the code and disables the teleport. Any other value, such
    // as 0, hides only the cover.
    const int state = GetGameInt(kCommodeState, kCommodeWaiting);
    if (state != kCommodeWaiting)
        HideObject("CH2-InnerSantAngelo_mg-cover_f", 0, 0);
    if (state == kCommodeSolved || state == kCommodeFinished)
        HideObject("CH2-InnerSantAngelo_field-mg_f", 0, 0);
    if (state == kCommodeFinished) {
        HideObject("CH2-InnerSantAngelo_code_f", 0, 0);
        DisableCatcher("CATHCER_TELEPORT_COMMODE_MG");
    }
    // These three entries are read on their own, whatever the state is.
    if (GetGameBool(L"IsInnerSantAngeloMGButtonTaken", false))
        HideObject("CH2-InnerSantAngelo_button_f", 0, 0);
    if (GetGameBool(L"IsInnerSantAngeloMGPatternPartUsed", false))
        HideObject("CH2-InnerSantAngelo_without-scene-paper_f", 0, 0);
    if (GetGameBool(L"IsInnerSantAngeloMGCoalUsed", false))
        HideObject("CH2-InnerSantAngelo_without-code_f", 0, 0);
}

void CH2_InnerSantAngelo::OnWindowClick(const std::string &name, const std::wstring &held) {
    InventoryPanel *panel = GetInventoryPanel();
    // The opener zone is checked first, so an empty-hand click there plays the wooden sound and
    // gives the remark, not the bubble.
    if (name == kWindowOpener) {
        if (held == kOpener) {
            OnOpener();
        } else {
            if (held == kNothing)
                PlaySfx("CH2-InnerSantAngelo/door_wood_closed");
            RemarkOrWrongItem(L"BB_CH2_INNERSANTANGELO_WINDOW_OPENER_MUST_BE_USED_HERE");
        }
    } else if (name == kValentino && Flag(kVideoPlayed)) {
        panel->AddItem(kGoldButton, 0, 0, 0, 0, false);
        SetFlag(kTalked);
        SetTaskDone(185);
        UpdateDungeonWindowCU(0);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kWindow))
            open->Close();
    } else if (held != kNothing) {
        ShowItemOnItemBubble();
    } else if (name == kValentino) {
        // With an empty hand and before the video, a click on Valentino starts the first speech.
        StartSpeech(true);
    } else {
        // Only the plate and cup zones reach this branch; any name other than the plate counts as
        // the cup.
        const bool plate = name == "CATHCER_WINDOW_PLATE";
        panel->AddItem(plate ? L"CH2-PLATE" : L"CH2-CUP", 0, 0, 0, 0, false);
        SetFlag(plate ? kPlateTaken : kCupTaken);
        SetTaskDone(plate ? 181 : 182);
        UpdateDungeonWindowCU(kStepFade);
    }
}

void CH2_InnerSantAngelo::OnArmorClick(const std::wstring &held) {
    // After the buttons are in, an empty-hand click takes the rhombic key and closes the close-up.
    if (Flag(kButtonsUsed)) {
        if (held != kNothing)
            return ShowItemOnItemBubble();
        GetInventoryPanel()->AddItem(L"CH2-RHOMBIC-KEY", 0, 0, 0, 0, false);
        SetFlag(kKeyTaken);
        SetTaskDone(187);
        UpdateArmorCU();
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kArmor))
            open->Close();
    } else if (held == kGoldButton && GetInventoryPanel()->IsItemComplete(kGoldButton)) {
        OnButtons();
    } else {
        // A gold button short of its parts is another wrong item.
        if (held == kNothing)
            PlaySfx("CH2-InnerSantAngelo/click_knight");
        RemarkOrWrongItem(L"BB_CH2_INNERSANTANGELO_GOLD_BUTTONS_MUST_BE_USED_HERE");
    }
}

void CH2_InnerSantAngelo::OnDungeonKeyClick(const std::wstring &held) {
    // The key is inserted while held, then turned with an empty hand. The turn refreshes the door,
    // which enables its hot area and hides the key, then closes the close-up.
    if (Flag(kDungeonKeyUsed)) {
        if (held != kNothing)
            return ShowItemOnItemBubble();
        PlaySfx("CH2-InnerSantAngelo/dangeon_key_turn");
        SetFlag(kDungeonKeyTurned);
        SetTaskDone(191);
        UpdateDungeonDoorCU(kStepFade);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kDungeonDoor))
            open->Close();
        // UpdateDungeonDoorCU never enables the way, so it is enabled here before the door opens
        // after the step fade.
        EnableCatcher(kDungeonWay);
        if (VaoDoors *door = mDungeonDoor.Get())
            door->OpenAfter(kStepFade);
    } else if (held == kDungeonKey) {
        PlaySfx("CH2-InnerSantAngelo/dangeon_key_insert");
        SetFlag(kDungeonKeyUsed);
        SetTaskDone(190);
        GetInventoryPanel()->RemoveHeldItem();
        UpdateDungeonDoorCU(kStepFade);
    } else {
        RemarkOrWrongItem(L"BB_CH2-InnerSantAngelo-DungeonDoorCU");
    }
}

void CH2_InnerSantAngelo::OnOpener() {
    PlaySfx("CH2-InnerSantAngelo/open_prison_hatch");
    SetTaskDone(183);
    SetFlag(kOpenerUsed);
    // The mouse stays blocked until OnHatchOpen, which runs at the cover animation's end.
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *open = OpenCloseUpNamed(kWindow);
    if (open)
        open->EnableCatcher(kValentino);
    // The opener is used up.
    GetInventoryPanel()->RemoveHeldItem();
    // The cover is looked up before it plays, so it is known whether an end callback will come.
    // With no open close-up it is null too.
    VertexAnimObj *cover = open ? open->GetVertexAnim(kCoverVao) : nullptr;
    if (open) {
        if (cover)
            cover->SetClipRect(859, 358, 414, 486);
        open->PlayVao(kCoverVao, 0);  // reports a missing animation
        open->HideObject(kWithoutSymbol, kStepFade);
        open->HideObject(kChainShadow, kStepFade);
    }
    // Without the animation the hatch is open at once.
    if (!cover)
        OnHatchOpen();
}

void CH2_InnerSantAngelo::OnHatchOpen() {
    SetMouseLayer(0);
    UpdateDungeonWindowCU(kStepFade);
}

void CH2_InnerSantAngelo::OnButtons() {
    PlaySfx("CH2-InnerSantAngelo/insert_gold_buttons");
    SetFlag(kButtonsUsed);
    SetTaskDone(186);
    // The mouse stays blocked until the armour animation ends (OnVaoAnimationEnd).
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->RemoveHeldItem();
    CloseUpLoaderBase *open = OpenCloseUpNamed(kArmor);
    // This is true only when the open close-up has the armour animation. In every other case the
    // armour is opened and the mouse given back in this call.
    const bool opening = open && open->GetVertexAnim(kArmorVao);
    if (open) {
        open->PlayVao(kArmorVao, 0);  // reports a missing animation
        for (const char *button : kArmorButtons)
            open->HideObject(button, kButtonFade);
    }
    // Without the animation the armour is open at once.
    if (!opening) {
        UpdateArmorCU();
        SetMouseLayer(0);
    }
}

void CH2_InnerSantAngelo::OnHorn() {
    PlaySfx("CH2-InnerSantAngelo/insert_horn");
    SetMouseLayer(kBlockedLayer);
    SetFlag(kHornUsed);
    SetTaskDone(188);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(kIronHorse)) {
        // The emerald zone is enabled as soon as the horn is in; UpdateIronHorseCU disables that
        // zone only while the horn is unused.
        open->EnableCatcher("CATHCER_HORSE_EMERALD");
        open->HideObject(kHornPatch, kStepFade);
    }
    ShowObject("CH2-InnerSantAngelo_horse-horn_f", 0, 0);
    // After one second, OnTimer opens the mouth and gives the mouse back.
    SetTimer(kHornTimer, 1.0f);
}

// Each speech is a single line, chosen by first: the opening speech or the one after the video.
// The new monologue replaces mMonolog.
void CH2_InnerSantAngelo::StartSpeech(bool first) {
    const std::vector<MonologLine> lines = {first ? MonologLine(kSpeech, 18, 13, true, -1)
                                                  : MonologLine(kSpeech2, 4, 3, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, kSpeechMonolog, lines, this, true, false, true, true, true));
}

// The video has two lines and can be skipped. Its start is handled in OnCutSceneStart under
// kVideoMonolog.
void CH2_InnerSantAngelo::StartVideo() {
    const std::vector<MonologLine> lines = {MonologLine(kVideoTalk, 18, -1, true, -1),
                                            MonologLine(kVideoTalk2, 1000, -1, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, kVideoMonolog, lines, this, false, true, true, false, true));
    mMonolog.Get()->AllowSkip();
}

void CH2_InnerSantAngelo::ShowTalkingHead(bool talking) {
    // When the window close-up is not open, nothing changes.
    CloseUpLoaderBase *open = OpenCloseUpNamed(kWindow);
    if (!open)
        return;
    if (talking) {
        open->HideObject(kSilentHead, 0);
        open->ShowObject(kSpeakingHead, 0);
    } else {
        open->ShowObject(kSilentHead, 0);
        open->HideObject(kSpeakingHead, 0);
    }
}

}  // namespace Vesk
