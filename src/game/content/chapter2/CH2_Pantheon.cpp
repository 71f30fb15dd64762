/*
 * Runs the Pantheon: the urn niche, the sphinx coffin, the iron eagle, the two-lock showcase, the
 * official with his stamp and the mosaic's traces. Each close-up click goes to one handler per
 * zone, which checks the held item and either starts a placing step, hands over an item or shows a
 * remark. Placing steps block the mouse, play a close-up vertex animation and end in an
 * On...Moved, Turned or Opened function that writes the flag, unblocks input and reruns the
 * matching Update function. The Update functions rebuild the scene and any open close-up from the
 * scene flags alone, so Init and OnCloseUpOpened call them with zero fade. Talks and stories run
 * through mMonolog, whose callbacks chain the official's first talk into his story.
 */
#include "game/content/chapter2/CH2_Pantheon.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/ObjMouseListener.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kAuthorityCU[] = "CH2-Pantheon-AuthorityCU";
const char kCoffinCU[] = "CH2-Pantheon-CoffinCU";
const char kEagleCU[] = "CH2-Pantheon-IronEagleCU";
const char kShowcaseCU[] = "CH2-Pantheon-ShowcaseCU";
const char kNicheCU[] = "CH2-Pantheon-UrnNicheCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kUrn[] = L"CH2-URN";
const wchar_t kSphinx[] = L"CH2-SPHINX-STATUE";
const wchar_t kWreath[] = L"CH2-SILVER-LAUREL-WREATH";
const wchar_t kKey[] = L"CH2-SHOWCASE-KEY";
const wchar_t kPlate[] = L"CH1-PLATE-PART";

// Scene flags.
const wchar_t kStartPlayed[] = L"VIDEO_MOVIE_PLAY_START";
const wchar_t kUrnSet[] = L"Pm_isUrnSet";
const wchar_t kPictureTaken[] = L"Pm_isPictureTaken";
const wchar_t kSphinxSet[] = L"Pm_isSphinxSet";
const wchar_t kUrnTaken[] = L"Pm_isUrnTaken";
const wchar_t kCrownSet[] = L"Pm_isCrownSet";
const wchar_t kWingShown[] = L"Pm_isWingShown";
const wchar_t kPlateTaken[] = L"Pm_isPlateTaken";
const wchar_t kKeySet1[] = L"Pm_isKeySet1";
const wchar_t kKeySet2[] = L"Pm_isKeySet2";
const wchar_t kLockOpen1[] = L"Pm_isLockOpen1";
const wchar_t kLockOpen2[] = L"Pm_isLockOpen2";
const wchar_t kShowcaseOpen[] = L"Pm_isShowcaseOpen";
const wchar_t kCrystalTaken[] = L"Pm_isCrystalTaken";
const wchar_t kGemTaken[] = L"Pm_isGemTaken";
const wchar_t kAuthorityTalked[] = L"Pm_isAuthorityTalk";
const wchar_t kComixShown[] = L"Pm_isComixShown";
const wchar_t kStampTaken[] = L"Pm_isStampTaken";

// Game-wide entries.
const wchar_t kStartMoviePlayed[] = L"Is_Video_CH2_PantheonStart_Played";
const wchar_t kMosaicState[] = L"CH2-Pantheon-MosaicMG_GAME_STATE";
// Read with kMosaicNotStarted as its default; only the two solved values change the scene in
// UpdateMosaicMG.
enum MosaicState { kMosaicSolved = 1, kMosaicNotStarted = 2, kMosaicSolvedOpen = 4 };

// The two key holes of the showcase: the key's picture, the lock's animation, its flags and its remark.
struct KeyHole {
    const char *mKeyPicture;
    const char *mLock;
    const wchar_t *mKeySet;
    const wchar_t *mLockOpen;
    const wchar_t *mRemark;
};
// Entries 0 and 1 belong to the catchers CATCHER_SHOWCASE_ACTIVE1 and CATCHER_SHOWCASE_ACTIVE2 and
// to the lock animations matched in OnVaoAnimationEnd.
const KeyHole kKeyHoles[] = {
    {"CH2-Pantheon-ShowcaseCU_key-01_f", "Lock01_vao", kKeySet1, kLockOpen1, L"BB_CH2_PANTHEON_SHOWCASE_CU_USE_KEY1"},
    {"CH2-Pantheon-ShowcaseCU_key-02_f", "Lock02_vao", kKeySet2, kLockOpen2, L"BB_CH2_PANTHEON_SHOWCASE_CU_USE_KEY2"},
};

// Objects.
const char kStartMovie[] = "PANTHEON_START_MOVIE";
const char kTalkMovie[] = "PANTHEON_TALK_MOVIE";
const char kPlateVao[] = "MovingPlate_vao";
const char kSphinxVao[] = "MovingSphinx_vao";
const char kOpeningVao[] = "Opening_vao";
const char kHeadIdle[] = "AuthorityHeadIdle_vao";
const char kTalking[] = "AuthorityTalk_vao";
const char kHandStamp[] = "HandStampIdle_vao";
const char *const kUrnPlaces[] = {"CH2-Pantheon-UrnNicheCU_without-urn-01_f",
                                  "CH2-Pantheon-UrnNicheCU_without-urn-02_f",
                                  "CH2-Pantheon-UrnNicheCU_without-urn-03_f"};

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const wchar_t kStartLine[] = L"BB_CH2_PANTHEON_CS_START";
const wchar_t kTalkLine[] = L"TT_CH2_PANTHEON_CS_TALK_BEFORE_MOVIE";
const wchar_t kMovieLine[] = L"TT_CH2_PANTHEON_CS_TALK";
const wchar_t kIdleLine[] = L"TT_CS_ID_MONOLOG_IDLE_TALK_TEXT1";

constexpr int kStartNote = 19, kSuspectNote = 20;
constexpr int kTalkObjective = 10;
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kHeldItemFade = 0.25f;  // seconds
constexpr float kStepFade = 0.3f;
constexpr float kMovieEndFade = 0.3f;

// A fade of zero seconds, so the alpha changes at once; a null object is skipped.
void FadeAtOnce(BaseGameObj *obj, int alpha) {
    if (obj)
        obj->FadeTo(alpha, 0, kInterpolateLinear);
}

// Waits delay seconds, then fades the object out over seconds; nothing happens when the close-up
// or the object is missing.
void FadeOutLater(CloseUpLoaderBase *closeUp, const char *name, float delay, float seconds) {
    if (BaseGameObj *obj = closeUp ? closeUp->FindObject(name) : nullptr)
        obj->FadeToDelayed(delay, 0, seconds, kInterpolateLinear);
}

// The animation kept inside the picture it plays over.
void ClipToPicture(CloseUpLoaderBase *closeUp, const char *anim, const char *picture) {
    // The clip is set only when both the animation and the picture are found.
    BaseGameObj *obj = closeUp ? closeUp->FindObject(anim) : nullptr;
    BaseGameObj *frame = closeUp ? closeUp->FindObject(picture) : nullptr;
    if (obj && frame)
        obj->SetClipRect(frame->GetX(), frame->GetY(), frame->GetWidth(), frame->GetHeight());
}

}  // namespace

CH2_Pantheon::CH2_Pantheon(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CH2_Pantheon::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // Both must be unset. The scene flag is written before the monologue starts, so a visit left
    // during the cut scene does not replay it; the game-wide entry, written on closing, keeps it
    // from playing again.
    if (!GetSceneBool(kStartPlayed, false) && GetGameInt(kStartMoviePlayed, 0) == 0) {
        SetBaseObjectsHidden(true);
        SetSceneBool(kStartPlayed, true);
        // Added now, so that a visit left during the cut scene keeps its note.
        JournalSystem::AddNote(kStartNote, this, false);
        StartMonolog(kStartMonolog);
    }
    if (Flag(kStampTaken)) {
        // The official has gone.
        HideObject("AuthorityIdle_vao", 0, 0);
        DisableCatcher("CATCHER_AUTHORITY");
    }
    UpdateAuthorityCU(0);
    UpdateCoffinCU(0);
    UpdateIronEagleCU(0);
    UpdateShowcaseCU(0);
    UpdateUrnNicheCU(0);
    UpdateMosaicMG();
}

void CH2_Pantheon::OnCloseUpOpened(std::string closeUp) {
    // The first opening starts the talk with the stamp hand hidden; it shows only after the story,
    // through UpdateAuthorityCU.
    if (closeUp == kAuthorityCU) {
        CloseUpLoaderBase *official = OpenCloseUpNamed(kAuthorityCU);
        if (!Flag(kAuthorityTalked)) {
            if (official)
                official->HideObject(kHandStamp, 0);
            StartMonolog(kTalkMonolog);
        } else if (!Flag(kComixShown)) {
            // A visit left during his story: he tells it again, or the stamp would never come.
            if (official)
                official->HideObject(kHandStamp, 0);
            StartMonolog(kMovieMonolog);
        }
        UpdateAuthorityCU(0);
    } else if (closeUp == kCoffinCU) {
        ClipToPicture(OpenCloseUpNamed(kCoffinCU), kSphinxVao, "CH2-Pantheon-CoffinCU_background_f");
        UpdateCoffinCU(0);
    } else if (closeUp == kEagleCU) {
        UpdateIronEagleCU(0);
    } else if (closeUp == kShowcaseCU) {
        // Held off until both locks are open.
        if (CloseUpLoaderBase *showcase = OpenCloseUpNamed(kShowcaseCU))
            showcase->DisableCatcher("CATCHER_SHOWCASE_ACTIVE");
        // UpdateShowcaseCU switches the handle zone back on when both locks are open.
        UpdateShowcaseCU(0);
    } else if (closeUp == kNicheCU) {
        ClipToPicture(OpenCloseUpNamed(kNicheCU), kPlateVao, "CH2-Pantheon-UrnNicheCU_background_f");
        UpdateUrnNicheCU(0);
    }
}

void CH2_Pantheon::OnItemTaken(PickUpObject *, std::wstring item) {
    // Each treasure marks its task; the showcase closes once both are taken.
    if (item == L"CH2-CRYSTAL") {
        SetTaskDone(166);
        SetFlag(kCrystalTaken);
        UpdateShowcaseCU(0);
    } else if (item == L"CH2-GEM-JADE") {
        SetTaskDone(167);
        SetFlag(kGemTaken);
        UpdateShowcaseCU(0);
    }
}

void CH2_Pantheon::OnCloseUpCatcherClick(const std::string &name, bool) {
    // The handlers treat kNothing as an empty hand.
    const std::wstring held = HeldItem();
    if (name == "CATCHER_NICHE_ACTIVE")
        OnNicheClick(held);
    else if (name == "CATCHER_COFFIN_ACTIVE")
        OnCoffinClick(held);
    else if (name == "CATCHER_EAGLE_ACTIVE")
        OnEagleClick(held);
    else if (name == "CATCHER_SHOWCASE_ACTIVE1")
        OnKeyHoleClick(0, held);
    else if (name == "CATCHER_SHOWCASE_ACTIVE2")
        OnKeyHoleClick(1, held);
    else if (name == "CATCHER_SHOWCASE_ACTIVE")
        OnHandleClick(held);
    else if (name == "CATCHER_AUTHORITY_ACTIVE")
        OnAuthorityClick(held);
}

void CH2_Pantheon::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // A null animation gives an empty name, which matches none of the names below.
    const std::string name = anim ? anim->GetName() : std::string();
    if (name == kPlateVao)
        OnPlateMoved();
    else if (name == kSphinxVao)
        OnSphinxMoved();
    else if (name == kKeyHoles[0].mLock)
        OnLockTurned(0);
    else if (name == kKeyHoles[1].mLock)
        OnLockTurned(1);
    else if (name == kOpeningVao)
        OnShowcaseOpened();
}

void CH2_Pantheon::OnMovieEnd(MovieObj *movie) {
    if (movie && (movie->GetName() == kStartMovie || movie->GetName() == kTalkMovie))
        CH2_Frame::OnMovieEnd(mMonolog.Get());
}

void CH2_Pantheon::OnCutSceneStart(int id) {
    KeySceneBase::OnCutSceneStart(id);
    // Only the start cut scene and the story have movies; the talk and idle monologues return here
    // after the base call.
    const char *movie = id == kStartMonolog ? kStartMovie : id == kMovieMonolog ? kTalkMovie : nullptr;
    if (!movie)
        return;
    PlayAmbience(id == kStartMonolog ? L"Res/Sounds/Music/ambients_video/PantheonStartMovie.ogg"
                                     : L"Res/Sounds/Music/ambients_video/PantheonTalkMovie.ogg",
                 false);
    PlayVoice(id == kStartMonolog ? L"Res/Sounds/voices/max_1.ogg" : L"Res/Sounds/voices/public_agent_3.ogg");
    // Its end finishes the talk over it; without the movie (the lookup reports it) the talk finishes at once.
    if (!GetMovie(movie))
        CH2_Frame::OnMovieEnd(mMonolog.Get());
    else if (id == kStartMonolog)
        ShowCutSceneMovie(movie, 0);
    else
        PlayMovie(movie, 0);
}

void CH2_Pantheon::OnCutSceneClosing(int id) {
    if (id == kStartMonolog) {
        // Closing the start cut scene shows the base objects again and sets the game-wide entry,
        // so Init never plays it again.
        CloseMovie(kStartMovie);
        SetGameInt(kStartMoviePlayed, 1);
        StartMusicTrack7();
    } else if (id == kTalkMonolog) {
        // kAuthorityTalked is written here, before OnCutSceneEnd reads it to start the story.
        SetFlag(kAuthorityTalked);
        AuthorityFallsSilent();
    } else if (id == kMovieMonolog) {
        // The story ends with the suspect note, the talk objective complete and the stamp hand
        // shown by UpdateAuthorityCU.
        CloseMovie(kTalkMovie);
        SetFlag(kComixShown);
        JournalSystem::AddNote(kSuspectNote, this, false);
        TaskList::Complete(kTalkObjective);
        UpdateAuthorityCU(0);
    } else if (id == kIdleMonolog) {
        AuthorityFallsSilent();
    }
}

void CH2_Pantheon::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (id == kStartMonolog) {
        // On to the official as the player would go: a press on his zone.
        MotionCatcher *official = GetCatcher("CATCHER_AUTHORITY");
        // Only when the catcher has a mouse listener; the press is sent at the catcher's own x and
        // y.
        if (official && official->GetMouseListener())
            official->GetMouseListener()->MouseDown(official, official->GetX(), official->GetY(), 0, 1);
        JournalSystem::ReAddNote(kStartNote, this, true);
    } else if (id == kTalkMonolog) {
        // Only a first talk that has closed, with the story not yet shown, leads on to the story.
        if (Flag(kComixShown) || !Flag(kAuthorityTalked))
            return;
        // Any held item goes back before the story starts.
        GetInventoryPanel()->ReturnHeldItem();
        StartMonolog(kMovieMonolog);
    } else if (id == kMovieMonolog) {
        JournalSystem::ReAddNote(kSuspectNote, this, true);
    }
}

void CH2_Pantheon::OnCutSceneLineStart(int id, int) {
    // Only the talk and idle monologues animate the official, and only while mMonolog's current
    // line is that monologue's own line.
    if ((id != kTalkMonolog && id != kIdleMonolog) || !IsOwnLine(id))
        return;
    PlayVoice(id == kTalkMonolog ? L"Res/Sounds/voices/public_agent_1.ogg" : L"Res/Sounds/voices/public_agent_2.ogg");
    AuthorityTalks();
}

// The line's cue, 2.5 s into the talk or 5 s into the idle line by StartMonolog's table, stops the
// talking animation.
void CH2_Pantheon::OnCutSceneLineCue(int id, int) {
    if ((id == kTalkMonolog || id == kIdleMonolog) && IsOwnLine(id))
        AuthorityFallsSilent();
}

void CH2_Pantheon::UpdateAuthorityCU(float fade) {
    CloseUpLoaderBase *official = OpenCloseUpNamed(kAuthorityCU);
    // Nothing changes before the story has been shown; after it, the stamp hand shows until the
    // stamp is taken, and then the zone gets the talk cursor for the idle line.
    if (!official || !Flag(kComixShown))
        return;
    if (!Flag(kStampTaken)) {
        official->ShowObject(kHandStamp, 0);
        official->HideObject(kTalking, fade);
    } else {
        official->SetCatcherCursor("CATCHER_AUTHORITY_ACTIVE", kCursorTalk);
        official->HideObject(kHandStamp, fade);
        official->HideObject(kTalking, fade);
    }
}

void CH2_Pantheon::UpdateCoffinCU(float fade) {
    CloseUpLoaderBase *coffin = OpenCloseUpNamed(kCoffinCU);
    // With the sphinx set, the animation held at its last frame stands in for it, and the zone
    // gets the take cursor for the urn part.
    if (Flag(kSphinxSet)) {
        if (coffin) {
            coffin->ShowVaoLastFrame(kSphinxVao, 0);
            coffin->SetCatcherCursor("CATCHER_COFFIN_ACTIVE", kCursorTake);
        }
        HideObject("CH2-Pantheon_without-sphinx_f", fade, 0);
        if (coffin) {
            coffin->HideObject("CH2-Pantheon-CoffinCU_without-sphinx_f", fade);
            coffin->HideObject("CH2-Pantheon-CoffinCU_sphinx_f", fade);
        }
    }
    // Once the urn part is taken, the close-up closes and the coffin zone on the scene is switched
    // off.
    if (!Flag(kUrnTaken))
        return;
    if (coffin)
        coffin->Close();
    DisableCatcher("CATCHER_COFFIN");
}

void CH2_Pantheon::UpdateIronEagleCU(float fade) {
    CloseUpLoaderBase *eagle = OpenCloseUpNamed(kEagleCU);
    if (Flag(kCrownSet)) {
        if (eagle)
            eagle->SetCatcherCursor("CATCHER_EAGLE_ACTIVE", kCursorTake);
        HideObject("CH2-Pantheon_eagle-wing_f", fade, 0);
        if (eagle)
            eagle->HideObject("CH2-Pantheon-IronEagleCU_without-crown_f", fade);
        if (!Flag(kWingShown)) {
            // The wing rises once, after the crown has settled.
            FadeOutLater(eagle, "CH2-Pantheon-IronEagleCU_wing-down_f", 2 * fade, fade);
            SetFlag(kWingShown);
        } else if (eagle) {
            eagle->HideObject("CH2-Pantheon-IronEagleCU_wing-down_f", 0);
        }
    }
    // Once the plate part is taken, the close-up closes, its zone goes off and the plate's picture
    // on the scene fades out.
    if (!Flag(kPlateTaken))
        return;
    if (eagle)
        eagle->Close();
    DisableCatcher("CATCHER_EAGLE");
    HideObject("CH2-Pantheon_plate-part_f", fade, 0);
}

void CH2_Pantheon::UpdateShowcaseCU(float fade) {
    CloseUpLoaderBase *showcase = OpenCloseUpNamed(kShowcaseCU);
    // SetKey writes both key flags together, but each hole's pictures are handled on their own.
    if (Flag(kKeySet1)) {
        if (showcase)
            showcase->HideObject("CH2-Pantheon-ShowcaseCU_without-key-01_f", fade);
        HideObject("CH2-Pantheon_without-scene-key-01_f", fade, 0);
    }
    if (Flag(kKeySet2)) {
        if (showcase)
            showcase->HideObject("CH2-Pantheon-ShowcaseCU_without-key-02_f", fade);
        HideObject("CH2-Pantheon_without-scene-key-02_f", fade, 0);
    }
    // Each opened lock: its key picture is hidden and its lock animation held at the last frame.
    for (const KeyHole &hole : kKeyHoles) {
        if (showcase && Flag(hole.mLockOpen)) {
            showcase->HideObject(hole.mKeyPicture, fade);
            showcase->ShowVaoLastFrame(hole.mLock, 0);
        }
    }
    // With both locks open, the two key-hole zones give way to the handle zone that
    // OnCloseUpOpened switched off.
    if (showcase && Flag(kLockOpen1) && Flag(kLockOpen2)) {
        showcase->DisableCatcher("CATCHER_SHOWCASE_ACTIVE1");
        showcase->DisableCatcher("CATCHER_SHOWCASE_ACTIVE2");
        showcase->EnableCatcher("CATCHER_SHOWCASE_ACTIVE");
    }
    // An open showcase hides both keys, both locks and the door, and its handle zone goes off.
    if (Flag(kShowcaseOpen)) {
        if (showcase) {
            showcase->DisableCatcher("CATCHER_SHOWCASE_ACTIVE");
            for (const char *name : {kKeyHoles[0].mKeyPicture, kKeyHoles[1].mKeyPicture, kKeyHoles[0].mLock,
                                     kKeyHoles[1].mLock, "CH2-Pantheon-ShowcaseCU_close-door_f"})
                showcase->HideObject(name, fade);
        }
        HideObject("CH2-Pantheon_close-showcase_f", fade, 0);
    }
    // The showcase closes for good once both the jade gem and the crystal are taken.
    if (!Flag(kGemTaken) || !Flag(kCrystalTaken))
        return;
    if (showcase)
        showcase->Close();
    DisableCatcher("CATCHER_SHOWCASE");
}

void CH2_Pantheon::UpdateUrnNicheCU(float fade) {
    CloseUpLoaderBase *niche = OpenCloseUpNamed(kNicheCU);
    if (Flag(kUrnSet)) {
        if (niche)
            niche->SetCatcherCursor("CATCHER_NICHE_ACTIVE", kCursorTake);
        HideObject("CH2-Pantheon_niche_f", fade, 0);
        if (niche) {
            for (const char *place : kUrnPlaces)
                niche->HideObject(place, fade);
            niche->HideObject("CH2-Pantheon-UrnNicheCU_close-niche_f", fade);
        }
    }
    if (!Flag(kPictureTaken))
        return;
    if (niche)
        niche->Close();
    DisableCatcher("CATCHER_NICHE");
    HideObject("CH2-Pantheon_portrait_f", fade, 0);
}

void CH2_Pantheon::UpdateMosaicMG() {
    const int state = GetGameInt(kMosaicState, kMosaicNotStarted);
    // A solved mosaic hides the pieces and the horn and switches the mini-game zone off;
    // kMosaicSolvedOpen hides only the pieces; any other value leaves the scene as it is.
    if (state == kMosaicSolved) {
        DisableCatcher("CATCHER_MG");
        HideObject("CH2-Pantheon_puzzles_f", 0, 0);
        HideObject("CH2-Pantheon_horn_f", 0, 0);
    } else if (state == kMosaicSolvedOpen) {
        HideObject("CH2-Pantheon_puzzles_f", 0, 0);
    }
}

void CH2_Pantheon::OnNicheClick(const std::wstring &held) {
    // The urn counts only with all three of its parts.
    if (held == kUrn && GetInventoryPanel()->IsItemComplete(kUrn)) {
        SetUrn();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kUrnSet)) {
        HoMsg::ShowRemark(L"BB_CH2_PANTHEON_NICHE_CU_USE_URN", 0);
    } else if (!Flag(kPictureTaken)) {
        GiveItem(L"CH2-BRUNO-PARENT-PORTRAIT");
        SetTaskDone(159);
        SetFlag(kPictureTaken);
        UpdateUrnNicheCU(0);
    }
}

void CH2_Pantheon::OnCoffinClick(const std::wstring &held) {
    if (held == kSphinx) {
        SetSphinx();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kSphinxSet)) {
        HoMsg::ShowRemark(L"BB_CH2_PANTHEON_SPINX_CU_USE_SPHINX_STATUE", 0);
    } else if (!Flag(kUrnTaken)) {
        // Records this urn part as taken before handing the urn over; OnNicheClick accepts the urn
        // only once IsItemComplete reports all its parts.
        RecordItemPartTaken(kUrn, L"TWO");
        GiveItem(kUrn);
        SetTaskDone(161);
        SetFlag(kUrnTaken);
        UpdateCoffinCU(0);
    }
}

void CH2_Pantheon::OnEagleClick(const std::wstring &held) {
    if (held == kWreath) {
        SetWreath();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kCrownSet)) {
        HoMsg::ShowRemark(L"BB_CH2_PANTHEON_EAGLE_CU_USE_SILVER_LAUREL_WREATH", 0);
    } else if (!Flag(kPlateTaken)) {
        // Records this plate part as taken before handing the plate over.
        RecordItemPartTaken(kPlate, L"ONE");
        GiveItem(kPlate);
        SetTaskDone(163);
        SetFlag(kPlateTaken);
        UpdateIronEagleCU(0);
    }
}

void CH2_Pantheon::OnKeyHoleClick(int hole, const std::wstring &held) {
    const KeyHole &keyHole = kKeyHoles[hole];
    // Both halves of the key make one key, which fills both holes.
    if (held == kKey && GetInventoryPanel()->IsItemComplete(kKey))
        SetKey();
    else if (held != kNothing)
        ShowWrongItemBubble();
    else if (!Flag(keyHole.mKeySet))
        HoMsg::ShowRemark(keyHole.mRemark, 0);
    else if (!Flag(keyHole.mLockOpen))
        TurnKey(hole);
}

void CH2_Pantheon::OnHandleClick(const std::wstring &held) {
    if (held != kNothing)
        return ShowWrongItemBubble();
    // The zone is off until both keys are turned; a damaged profile must not open a locked door either.
    if (!Flag(kLockOpen1) || !Flag(kLockOpen2) || Flag(kShowcaseOpen))
        return;
    PlaySfx("CH2-Pantheon/handle_turn");
    SetMouseLayer(kBlockedLayer);
    // The flag is written at once; OnShowcaseOpened, from the animation's end or directly when
    // PlayCloseUpVao reports nothing played, gives input back.
    const bool playing = PlayCloseUpVao(kShowcaseCU, kOpeningVao);
    SetTaskDone(165);
    SetFlag(kShowcaseOpen);
    if (!playing)
        OnShowcaseOpened();
}

void CH2_Pantheon::OnAuthorityClick(const std::wstring &held) {
    // Clicks before the story do nothing; the first later click gives the stamp, and each one
    // after that plays the idle line.
    if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kComixShown)) {
        return;
    } else if (!Flag(kStampTaken)) {
        GiveItem(L"CH2-OFICIAL-STAMP");
        RearmCloseUpCatcher(kAuthorityCU, "CATCHER_AUTHORITY_ACTIVE");
        SetFlag(kStampTaken);
        SetTaskDone(168);
        UpdateAuthorityCU(0);
    } else {
        StartMonolog(kIdleMonolog);
    }
}

void CH2_Pantheon::SetUrn() {
    PlaySfx("CH2-Pantheon/insert_vases");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *niche = OpenCloseUpNamed(kNicheCU);
    // The urn places fade out over 0.3 s, the closed niche fades after a 0.3 s wait, and dust
    // rises while the plate moves.
    if (niche)
        for (const char *place : kUrnPlaces)
            niche->HideObject(place, kStepFade);
    FadeOutLater(niche, "CH2-Pantheon-UrnNicheCU_close-niche_f", kStepFade, kStepFade);
    const bool playing = PlayCloseUpVao(kNicheCU, kPlateVao);
    if (niche)
        niche->StartParticles("PlateDust_ptc", -1);
    // Without the animation the plate has moved at once.
    if (!playing)
        OnPlateMoved();
}

void CH2_Pantheon::SetSphinx() {
    PlaySfx("CH2-Pantheon/insert_sphinx");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *coffin = OpenCloseUpNamed(kCoffinCU);
    if (coffin)
        coffin->HideObject("CH2-Pantheon-CoffinCU_without-sphinx_f", kStepFade);
    // The sphinx picture waits 0.5 s before fading over 0.3 s.
    FadeOutLater(coffin, "CH2-Pantheon-CoffinCU_sphinx_f", 0.5f, kStepFade);
    if (!PlayCloseUpVao(kCoffinCU, kSphinxVao))
        OnSphinxMoved();
}

// The wreath has no animation: the item goes and the crown is set at once.
void CH2_Pantheon::SetWreath() {
    PlaySfx("CH2-Pantheon/insert_eagle_diadem");
    RearmCloseUpCatcher(kEagleCU, "CATCHER_EAGLE_ACTIVE");
    GetInventoryPanel()->RemoveHeldItem();
    SetTaskDone(162);
    SetFlag(kCrownSet);
    UpdateIronEagleCU(kStepFade);
}

// One complete key fills both holes at once.
void CH2_Pantheon::SetKey() {
    PlaySfx("CH2-Pantheon/key_insert");
    GetInventoryPanel()->RemoveHeldItem();
    SetTaskDone(164);
    SetFlag(kKeySet1);
    SetFlag(kKeySet2);
    UpdateShowcaseCU(kStepFade);
}

void CH2_Pantheon::TurnKey(int hole) {
    const KeyHole &keyHole = kKeyHoles[hole];
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *showcase = OpenCloseUpNamed(kShowcaseCU))
        showcase->HideObject(keyHole.mKeyPicture, kHeldItemFade);
    const bool playing = PlayCloseUpVao(kShowcaseCU, keyHole.mLock);
    // Written at once; OnLockTurned writes it again and gives input back, so the animation path
    // and the direct path end the same.
    SetFlag(keyHole.mLockOpen);
    PlaySfx("CH2-Pantheon/turn_key");
    if (!playing)
        OnLockTurned(hole);
}

void CH2_Pantheon::OnPlateMoved() {
    InventoryPanel *panel = GetInventoryPanel();
    RearmCloseUpCatcher(kNicheCU, "CATCHER_NICHE_ACTIVE");
    SetMouseLayer(0);
    // The urn was only hidden in SetUrn; it is shown and then removed from the inventory here.
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    SetTaskDone(158);
    SetFlag(kUrnSet);
    UpdateUrnNicheCU(kStepFade);
}

void CH2_Pantheon::OnSphinxMoved() {
    InventoryPanel *panel = GetInventoryPanel();
    RearmCloseUpCatcher(kCoffinCU, "CATCHER_COFFIN_ACTIVE");
    SetMouseLayer(0);
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    SetTaskDone(160);
    SetFlag(kSphinxSet);
    UpdateCoffinCU(kStepFade);
}

void CH2_Pantheon::OnLockTurned(int hole) {
    SetMouseLayer(0);
    SetFlag(kKeyHoles[hole].mLockOpen);
    UpdateShowcaseCU(kStepFade);
}

void CH2_Pantheon::OnShowcaseOpened() {
    SetMouseLayer(0);
    UpdateShowcaseCU(kStepFade);
}

void CH2_Pantheon::StartMonolog(int id) {
    // By id: the line's text key and cue time (seconds; negative: at the line's end), and whether it is the
    // official's talk, advanced by a click in the text panel, rather than a story that its movie ends.
    struct Talk {
        const wchar_t *key;
        float cue;
        bool talk;
    };
    // Read by the id's offset from kStartMonolog, so the four ids must follow one another in this
    // order; the talk, for example, uses kTalkLine with its cue at 2.5 s and is advanced by a
    // click.
    static const Talk kTalks[] = {
        {kStartLine, -1, false},
        {kTalkLine, 2.5f, true},
        {kMovieLine, -1, false},
        {kIdleLine, 5.0f, true},
    };
    const Talk &talk = kTalks[id - kStartMonolog];
    const std::vector<MonologLine> lines = {MonologLine(talk.key, 1000, talk.cue, talk.talk, -1)};
    auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, id, lines, this, false, true, true, talk.talk, true);
    // Every monologue here can be skipped.
    monolog->AllowSkip();
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
}

void CH2_Pantheon::AuthorityTalks() {
    if (CloseUpLoaderBase *official = OpenCloseUpNamed(kAuthorityCU)) {
        // The idle head vanishes at once and the talking animation takes its place.
        FadeAtOnce(official->FindObject(kHeadIdle), 0);
        official->ShowObject(kTalking, 0);
    }
}

void CH2_Pantheon::AuthorityFallsSilent() {
    if (CloseUpLoaderBase *official = OpenCloseUpNamed(kAuthorityCU)) {
        // The talking animation vanishes at once and the idle head is back at alpha 255.
        FadeAtOnce(official->FindObject(kTalking), 0);
        FadeAtOnce(official->FindObject(kHeadIdle), 255);
    }
}

void CH2_Pantheon::CloseMovie(const char *movie) {
    // Back to the looping interior ambience with the base objects shown, while the movie ends over
    // kMovieEndFade.
    PlayAmbience(kAmbience, true);
    SetBaseObjectsHidden(false);
    EndCutSceneMovie(movie, kMovieEndFade);
}

bool CH2_Pantheon::IsOwnLine(int id) const {
    // Compares the current line's key with the expected text key, so callbacks for other
    // monologues, or after mMonolog has been cleared, do nothing.
    const CutSceneMonolog *monolog = mMonolog.Get();
    return monolog && monolog->GetCurrentLineKey() == (id == kTalkMonolog ? kTalkLine : kIdleLine);
}

// Scene booleans default to false; SetFlag only ever writes true.
bool CH2_Pantheon::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CH2_Pantheon::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
