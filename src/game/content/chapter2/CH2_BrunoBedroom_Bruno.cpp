// Bruno in his bed: the cure wakes him, he talks, tells his story over the video, talks again and holds out the
// figurine's third part; afterwards he has one more line for every click. The cure stays held, out of sight,
// through the whole chain and is used up only when his talk after the video ends.
#include <vector>

#include "game/content/chapter2/CH2_BrunoBedroom.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/ObjMouseListener.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Item and flag ids compared with the held item or passed to Flag/SetFlag; UpdateBrunoCU reads the
// two flags to choose Bruno's pictures and hot-spots.
const wchar_t kCure[] = L"CH2-CURE";
const wchar_t kFigurine[] = L"CH1-LEGIONARE-FIGURINE";
const wchar_t kCureUsed[] = L"PM_USE_CURE";
const wchar_t kFigurineTaken[] = L"PM_TAKE_WARMAN";

const char kMovie[] = "BROONO_MOVIE";
const char kWake[] = "HeadBrunoWake_VAO";
const char kTalkHead[] = "HeadTalkIdle_VAO";
const char kRestHead[] = "HeadIdle_VAO";
const char kBody[] = "BrunoBodyIdle_VAO";
// Close-up pictures and matching room pictures for the hand holding the figurine and the empty
// hand, so the room reflects the state even while the close-up is closed.
const char kFigurineInHand[] = "CH2-BrunoBedroom-BrunoCU_CH1-LEGIONARE-FIGURINE_f";
const char kEmptyHand[] = "CH2-BrunoBedroom-BrunoCU_empty-hand_f";
const char kRoomEmptyHand[] = "CH2-BrunoBedroom_scene-empty-hand_f";
const char kRoomFigurine[] = "CH2-BrunoBedroom_legionare-figurine-patch_f";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const wchar_t kSecondVoice[] = L"Res/Sounds/voices/bruno_2.ogg";

// Mouse layer held while the waking animation plays; OnWakeEnd sets layer 0 again.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kMovieEndFade = 0.2f;   // seconds

}  // namespace

// Each monologue gets its own start: the video talk plays the one-shot video ambience, its voice
// and the movie. The wake talk starts no voice here, because bruno_1 was already started by the
// cure click. The after-video and idle talks share the bruno_2 voice.
void CH2_BrunoBedroom::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    if (id == kVideoMonolog) {
        PlayAmbience(L"Res/Sounds/Music/ambients_video/BROONO_VIDEO.ogg", false);
        PlayVoice(L"Res/Sounds/voices/bruno_3.ogg");
        // Its end finishes the talk; without the movie (the lookup reports it) the talk finishes at once.
        if (GetMovie(kMovie))
            PlayMovie(kMovie, 0);
        else
            CH2_Frame::OnMovieEnd(mMonolog.Get());
    } else if (id == kWakeMonolog) {
        BrunoTalking();
    } else if (id == kAfterVideoMonolog || id == kIdleMonolog) {
        PlayVoice(kSecondVoice);
        BrunoTalking();
    }
}

// Only the video talk restores the looping room ambience and fades its movie out over 0.2 s while
// it closes.
void CH2_BrunoBedroom::OnCutSceneClosing(int id) {
    if (id != kVideoMonolog)
        return;
    PlayAmbience(kAmbience, true);
    EndCutSceneMovie(kMovie, kMovieEndFade);
}

// Each talk's end starts the next step: wake, then video, then after-video, then UseCure; the idle
// talk only returns Bruno to rest. The reference is cleared first so GetMonolog reports null until
// StartMonolog stores the next talk.
void CH2_BrunoBedroom::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    StopVoice();
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kWakeMonolog) {
        // The close-up is shut before the video talk and reopened at its end through the press on
        // Bruno's hot-spot below.
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kBrunoCU))
            open->Close();
        StartMonolog(kVideoMonolog);
    } else if (id == kVideoMonolog) {
        // Back to Bruno as the player would go: a press on his hot-spot.
        MotionCatcher *bruno = GetCatcher("CATCHER_BRUNO_CU");
        // Without the catcher or its listener the after-video talk still starts, but with no open
        // close-up BrunoTalking and BrunoAtRest change nothing.
        if (bruno && bruno->GetMouseListener())
            bruno->GetMouseListener()->MouseDown(bruno, bruno->GetX(), bruno->GetY(), 0, 1);
        StartMonolog(kAfterVideoMonolog);
    } else if (id == kAfterVideoMonolog) {
        UseCure();
    } else if (id == kIdleMonolog) {
        BrunoAtRest();
    }
}

void CH2_BrunoBedroom::OnCutSceneLineCue(int id, int line) {
    if (line == 0 && (id == kWakeMonolog || id == kAfterVideoMonolog || id == kIdleMonolog))
        BrunoAtRest();
}

// Two passes over the flags: cure used or not sets the hand, rest head and take hot-spot, then
// figurine taken overrides them. With both flags the figurine is shown and then hidden, and the
// take hot-spot is enabled and then disabled, so the empty hand and idle hot-spot win.
void CH2_BrunoBedroom::UpdateBrunoCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBrunoCU);
    // Hidden at once on every rebuild, so a refresh never leaves Bruno with his talking head.
    if (open)
        open->HideObject(kTalkHead, 0);
    if (Flag(kCureUsed)) {
        if (open) {
            open->ShowObject(kFigurineInHand, fade);
            open->HideObject(kEmptyHand, fade);
            open->ShowObject(kRestHead, fade);
            open->HideObject(kWake, 0);
            open->HideObject(kBody, 0);
        }
        // Room pictures change even when the close-up is not open.
        HideObject(kRoomEmptyHand, fade, 0);
        ShowObject(kRoomFigurine, 0, 0);
        if (open) {
            open->EnableCatcher("CATHCER_TAKE_WARMEN");
            open->DisableCatcher("CATHCER_USE_CURE");
        }
    } else {
        HideObject(kRoomFigurine, fade, 0);
        if (open) {
            open->HideObject(kRestHead, 0);
            open->HideObject(kFigurineInHand, fade);
            open->DisableCatcher("CATHCER_TAKE_WARMEN");
        }
    }
    // Must run after the cure pass so its hides and its disabled take hot-spot override what that
    // pass enabled.
    if (Flag(kFigurineTaken)) {
        if (open) {
            open->HideObject(kFigurineInHand, fade);
            open->ShowObject(kEmptyHand, fade);
        }
        HideObject(kRoomFigurine, 0, 0);
        ShowObject(kRoomEmptyHand, 0, 0);
        if (open) {
            open->DisableCatcher("CATHCER_TAKE_WARMEN");
            open->EnableCatcher("CATCHER_BRUNO_IDLE");
        }
    } else if (open) {
        open->DisableCatcher("CATCHER_BRUNO_IDLE");
    }
}

// The cure hot-spot accepts only the cure; any other held item gets a remark or the wrong-item
// reply. Every other hot-spot ignores clicks unless the hand is empty.
void CH2_BrunoBedroom::OnBrunoClick(const std::string &name, const std::wstring &held) {
    if (name == "CATHCER_USE_CURE") {
        if (held != kCure)
            return RemarkOrWrongItem(L"BB_CH2_BRUNOBEDROOM_USE_CURE");
        // Input stays blocked through the waking animation, and the cure stays held but invisible
        // until UseCure removes it.
        SetMouseLayer(kBlockedLayer);
        HideHeld();
        CloseUpLoaderBase *open = OpenCloseUpNamed(kBrunoCU);
        // True only with the close-up open and its waking animation present; otherwise OnWakeEnd
        // runs at once and gives input back.
        const bool waking = open && open->GetVertexAnim(kWake);
        if (waking)
            open->PlayVao(kWake, 0);
        PlayVoice(L"Res/Sounds/voices/bruno_1.ogg");
        // Without the waking animation (the lookup reports it) he wakes at once.
        if (!waking)
            OnWakeEnd();
    } else if (held != kNothing) {
        return;
    } else if (name == "CATHCER_TAKE_WARMEN") {
        // Records part "THREE" of the figurine before the item is given, then marks task 259 and
        // rebuilds the close-up with no fade.
        RecordItemPartTaken(L"CH1-LEGIONARE-FIGURINE", L"THREE");
        GiveItem(kFigurine);
        SetTaskDone(259);
        SetFlag(kFigurineTaken);
        UpdateBrunoCU(0);
    } else if (name == "CATCHER_BRUNO_IDLE") {
        StartMonolog(kIdleMonolog);
    }
}

// Gives input back before the wake talk takes over the mouse on its own layer.
void CH2_BrunoBedroom::OnWakeEnd() {
    SetMouseLayer(0);
    StartMonolog(kWakeMonolog);
}

// id must be one of the four monologue constants, because kTalks is indexed with it directly.
void CH2_BrunoBedroom::StartMonolog(int id) {
    // By id: the line's text key and cue time (seconds; negative: at the line's end), and whether the line
    // advances by itself under a white text with its skip button rather than waiting for a click.
    struct Talk {
        const wchar_t *key;
        float cue;
        bool timed;
    };
    // Order follows the constants: video 0, wake 1, after-video 2, idle 3. Only the video line is
    // timed, and its cue of -1 falls at its end.
    static const Talk kTalks[] = {
        {L"CH2_BRUNOBEDROOM_BROONO_VIDEO_TEXT", -1, true},
        {L"CH2_BRUNOBEDROOM_BROONO_TALK", 9, false},
        {L"BROONO_TALK_AFTER_VIDEO", 4, false},
        {L"CH2_BRUNOBEDROOM_BROONO_IDLE", 3, false},
    };
    const Talk &talk = kTalks[id];
    // Each talk is a single line; the new monologue replaces any reference held before.
    const std::vector<MonologLine> lines = {MonologLine(talk.key, 1000, talk.cue, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false,
                                                               talk.timed, true, !talk.timed, true));
}

// BrunoAtRest and BrunoTalking swap between the rest head with body and the talking head alone;
// both do nothing while the close-up is closed.
void CH2_BrunoBedroom::BrunoAtRest() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBrunoCU);
    if (!open)
        return;
    open->HideObject(kWake, 0);
    open->ShowObject(kBody, 0);
    open->ShowObject(kRestHead, 0);
    open->HideObject(kTalkHead, 0);
}

void CH2_BrunoBedroom::BrunoTalking() {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBrunoCU);
    if (!open)
        return;
    for (const char *name : {kWake, kBody, kRestHead})
        open->HideObject(name, 0);
    open->ShowObject(kTalkHead, 0);
}

// Removes the cure only if it is still the held item, fading it back in first. The flag is set
// before the rebuild so UpdateBrunoCU shows the figurine in Bruno's hand and enables its take
// hot-spot.
void CH2_BrunoBedroom::UseCure() {
    InventoryPanel *panel = GetInventoryPanel();
    if (panel && panel->GetHeldItem() == kCure) {
        panel->ShowHeldItem(kHeldItemFade);
        panel->RemoveHeldItem();
    }
    SetTaskDone(258);
    SetFlag(kCureUsed);
    TaskList::Complete(8);
    JournalSystem::AddNote(18, this, true);
    UpdateBrunoCU(0);
}

}  // namespace Vesk
