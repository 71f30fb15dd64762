/*
 * Runs a hidden-object scene: chooses objects for the twelve-line panel, tracks which are still to
 * be found, and reacts to hits and misses. Init hides the scene's hidden names, builds the panel
 * lines, then either restores an unfinished hunt from saved per-object states or deals a new one,
 * and gives each remaining object the scene's mouse listener. A click on a remaining object goes
 * through OnFindableDown to the object's found effect, which calls CheckComplete and, once nothing
 * remains, Complete shows the reward window and reports achievements. Clicks that hit nothing are
 * caught by a bottom-layer catcher; after eight counted misses a broken cursor freezes or drags
 * the pointer for a few seconds.
 */
#include "game/scene_bases/HidenSceneBase.h"

#include <algorithm>
#include <tuple>

#include "core/MTRand.h"
#include "core/Strings.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/HintPanelBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "game/scene_bases/HidenCompleteWindow.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/LanguageCode.h"
#include "kit/KitLog.h"
#include "kit/KitRand.h"
#include "kit/KitWindow.h"
#include "media/SoundEffects.h"
#include "objects/Text.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

struct LinePos {
    float x, y;
};
// Text positions of the panel's twelve lines, three rows in each of four columns.
constexpr LinePos kLinePos[HidenSceneBase::kPanelLines] = {
    {404.877f, 699.503f}, {404.393f, 718.863f}, {403.909f, 739.190f}, {564.814f, 699.503f},
    {564.814f, 718.863f}, {564.814f, 739.190f}, {726.784f, 699.503f}, {726.784f, 718.863f},
    {726.784f, 739.190f}, {877.715f, 699.503f}, {877.715f, 718.863f}, {877.715f, 739.190f}};

// Reachable lines use the first colours, lines whose objects are all still in containers use the
// locked ones, and found lines fade to the done colours with alpha 100.
const Color kReachableText{51, 51, 71, 255}, kReachableOutline{219, 203, 178, 255};
const Color kLockedText{85, 0, 0, 255}, kLockedOutline{225, 192, 154, 255};
const Color kDoneText{51, 51, 71, 100}, kDoneOutline{219, 203, 178, 100};

constexpr int kAchievementNoHint = 2, kAchievementNoMiss = 12, kAchievementFastSearch = 0, kAchievementFound = 10;
constexpr float kFastSeconds = 60.0f;
constexpr unsigned int kMissesToBreak = 8;
constexpr float kBrokenCursorSeconds = 3.0f;
constexpr int kTicksPerSecond = 100;
// The pointer's hot spot lies this far from the broken cursor's centre.
constexpr float kCursorOffsetX = 28, kCursorOffsetY = 79;
constexpr float kWanderReach = 75, kWanderSpeed = 3.0f;
constexpr float kWanderMaxX = 1024, kWanderMaxY = 768;

const wchar_t kHuntKey[] = L"state_no_object_name";
const wchar_t kCompleteKey[] = L"complete_no_object_name";
const wchar_t kHelpedKey[] = L"Is_Skip_This_HO___ACHIEVE";
const wchar_t kMissKey[] = L"HidenSceneBase_is_miss_click_found";
const wchar_t kGameTimeKey[] = L"Game_Time";

// A findable name kind is either "o", a single object, or all digits, a group of objects sharing
// one line.
bool IsFindableKind(const std::string &kind) { return kind == "o" || IsAllDigits(kind); }

bool IsCustomCursors(VeskScene *scene) {
    return scene->GetApp() && gGameServices && gGameServices->GetCustomCursorsSetting();
}

void WarpPointer(VeskScene *scene, float sceneX, float sceneY, bool layerView) {
    float x = 0, y = 0;
    scene->SceneToScreen(sceneX, sceneY, layerView, x, y);
    // The converted position is truncated to whole pixels for the window call.
    KitWindow::setMousePosition(int(x), int(y));
}

}  // namespace

// --- panel line ---

HidenSceneBase::objectsStrings_s::Line::Line(VeskScene *scene, Text *owner, float x, float y)
    : AnimSpriteExt(scene), mText(owner) {
    scene->AddToRender(this, 4);
    SetPos(x, y);
    SetSize(89, 5);
    SetImage(std::wstring(L"IMAGE_HOLINE"));
    SetFillX(0);
}

void HidenSceneBase::objectsStrings_s::Line::Strike(bool instant) {
    SetSize(mText ? mText->MeasureTextWidth(mText->GetText()) : 0, GetHeight());
    if (instant)
        SetFillX(1);
    else
        AnimateFillX(0.3f, 1);
}

// --- the findable objects' listener ---

void HidenSceneBase::MyListener::MouseDown(BaseGameObj *sender, float, float, int button, int) {
    mScene->OnFindableDown(sender, button);
}

// --- scene ---

HidenSceneBase::HidenSceneBase(EngineAppBase *app, const std::string &backScene)
    : HoGameScene(app, backScene), mObjectListener(this) {
    // The hidden-object panel and the frame over it, both centred at x 635 on render layer 4.
    for (const auto &[image, y, width, height] : {std::tuple{L"IMAGE_GAME_SCENE_HIDDEN_PANEL", 709.0f, 682.0f, 116.0f},
                                                  std::tuple{L"IMAGE_GAME_SCENE_INVENTARY_TOP_FRAME", 702.0f, 710.0f,
                                                             132.0f}}) {
        auto *piece = new AnimSprite(this);
        AddToRender(piece, 4);
        piece->Place(0, 635, y, width, height);
        piece->SetImage(std::wstring(image));
    }
    mHintButton = new HintPanelBtn(this, L"", true, this);
    CreateBackCatcher();
    if (mBackCatcher)
        mBackCatcher->Place(10, 658, 716, 582, 157);
    // A reward window still pending from an earlier visit opens again over this scene.
    HidenCompleteWindow::RestoreIfPending(this, true);
    HudButtonsToTop();
}

HidenSceneBase::~HidenSceneBase() = default;

void HidenSceneBase::MouseMove(int x, int y) {
    // While the broken cursor holds, mouse moves never reach the base scene.
    if (mBrokenCursorState == 1)
        return;
    HoGameScene::MouseMove(x, y);
}

void HidenSceneBase::MouseDown(int x, int y, int button, int clicks) {
    if (clicks == 1)
        HoMsg::Hide();
    HoGameScene::MouseDown(x, y, button, clicks);
}

void HidenSceneBase::UpdateScene(double sceneTime) {
    HoGameScene::UpdateScene(sceneTime);
    // A click on the miss catcher counts as a miss only if no catcher object took the same click
    // and the cursor is not already broken.
    if (mMissPending && !mCatcherClicked) {
        if (mBrokenCursorState == 1)
            return;
        ++mMissCount;
        if (mMissCount >= kMissesToBreak && !IsPenaltyEnabled())
            StartBrokenCursor();
    }
    // Whole ticks, so that a minute of play reads exactly 60.
    if (++mGameTimeTicks >= kTicksPerSecond) {
        SetSceneFloat(kGameTimeKey, GetSceneFloat(kGameTimeKey, 0) + 1.0f);
        mGameTimeTicks = 0;
    }
    // One click that hit no findable object marks the hunt as missed for the no-miss achievement.
    if (mClickHappened && !mClickHitObject)
        SetSceneBool(kMissKey, true);
    // Every click flag lasts exactly one update.
    mMissPending = mCatcherClicked = mClickHappened = mClickHitObject = false;
}

void HidenSceneBase::OnTimer(int id) {
    if (id != kBrokenCursorTimer)
        return;
    if (mBrokenCursor)
        mBrokenCursor->Release();
    // Misses count from zero again once the cursor has been released.
    mMissCount = 0;
}

BaseGameObj *HidenSceneBase::CreateObject(const std::string &id, const ObjectDesc &desc) {
    static const char *const kFrameworkTypes[] = {"CatcherClick", "VertexAnimObj", "VertexAnimObjLm",
                                                  "EmitterParticleObj", "CrossFadeObj", "MovieObj",
                                                  "ImageAnim", "Animation"};
    // These framework types are built by the base scene whatever their name.
    for (const char *type : kFrameworkTypes)
        if (desc.mType == type)
            return HoGameScene::CreateObject(id, desc);
    const std::string kind = GetNameKind(id);
    AnimSprite *sprite = nullptr;
    // An "a" sprite is an interactive piece that swallows clicks; findable kinds become HidenObj;
    // any other name goes to the base scene.
    if (kind == "a")
        sprite = new AnimSprite(this);
    else if (IsFindableKind(kind))
        sprite = new HidenObj(this, desc.mHoIsInContainer);
    else
        return HoGameScene::CreateObject(id, desc);
    sprite->Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    sprite->SetImage(desc.mResource);
    // An interactive sprite swallows its clicks; a findable one gets the scene's listener when it is chosen.
    if (kind == "a")
        sprite->SetMouseBlocker(true);
    return sprite;
}

void HidenSceneBase::Init() {
    HoGameScene::Init();
    // Lines restored as done are struck at once rather than animated.
    mInstantStrike = true;
    mRemaining.clear();
    for (const std::string &name : mHiddenNames) {
        const std::string kind = GetNameKind(name);
        // A name of a digit kind hides every object of that group, not only the named one.
        if (!IsAllDigits(kind)) {
            HideObjectAndShadow(name);
            continue;
        }
        for (const std::string &other : SceneObjectNames())
            if (GetNameKind(other) == kind)
                HideObjectAndShadow(other);
    }
    CreatePanelLines();
    const int hunt = GetSceneInt(kHuntKey, 0);
    // An odd stored hunt number means a hunt in progress; an even one starts the next, so a fresh
    // scene with 0 begins hunt 1.
    if (hunt % 2 == 1)
        RestoreHunt(hunt);
    else
        PrepareNewHunt(hunt + 1);
    // Only remaining objects get the scene's listener, so found objects and decoys do not react to
    // clicks.
    for (BaseGameObj *obj : mRemaining) {
        obj->SetMouseListener(&mObjectListener);
        obj->SetMouseBlocker(true);
    }
    UpdateObjectLines();
    // Made after every scene object exists, so it can slip beneath the bottom layer's first
    // object.
    mMissClickReCover = new MissClickReCover(this);
    mInstantStrike = false;
}

bool HidenSceneBase::WriteObjectXml(XMLWriter *writer, BaseGameObj *obj, const ObjectDesc &desc) {
    if (desc.mType != "PickUpObj")
        return HoGameScene::WriteObjectXml(writer, obj, desc);
    WriteObjectElement(writer, desc);
    return true;
}

bool HidenSceneBase::GetHintTarget(bool &hasTarget, FPoint &target) {
    // Asking for a hint counts as help even when nothing remains to point at.
    MarkHelped();
    if (mRemaining.empty()) {
        mHintObjectName.clear();
        hasTarget = false;
        target = FPoint(0, 0);
        return false;
    }
    auto pick = mRemaining.begin();
    // A uniformly chosen remaining object; its name is kept in mHintObjectName.
    std::advance(pick, KitRand::next() % int(mRemaining.size()));
    hasTarget = true;
    target = FPoint((*pick)->GetX(), (*pick)->GetY());
    mHintObjectName = GetObjectName(*pick);
    return true;
}

int HidenSceneBase::GetPlayKind() const { return SceneManager::kHiddenObject; }

void HidenSceneBase::MarkHelped() { SetSceneBool(kHelpedKey, true); }

void HidenSceneBase::FormatObjectLine(std::wstring &out, const std::wstring &, const std::wstring &text,
                                      int count) {
    // A count of 2 or more is appended, for example "Key x3"; a single object or an empty line
    // shows the plain text.
    out = count >= 2 ? text + FormatWideString(L" x%d", count) : text;
}

void HidenSceneBase::HideObjectAndShadow(std::string name) {
    // Both the object and its shadow are disabled for the mouse and hidden; either may be null.
    for (BaseGameObj *obj : {FindObject(name), GetShadowObject(name)}) {
        if (!obj)
            continue;
        obj->SetMouseEnabled(false);
        obj->SetVisible(false);
    }
}

bool HidenSceneBase::IsCatcherObject(std::string name) {
    bool found = false;
    const ObjectDesc desc = GetObjectDesc(name, found);
    return found && (desc.mType == "CatcherClick" || desc.mType == "CatcherTeleport" ||
                     desc.mType == "CatcherCloseUp");
}

void HidenSceneBase::UpdateObjectLine(objectsStrings_s &line) {
    const int count = int(line.names.size());
    if (line.nameText) {
        if (count > 0) {
            // A line stays reachable while any of its objects is out of its container; only when
            // all are shut in does it turn to the locked colours.
            const bool reachable = std::any_of(line.names.begin(), line.names.end(),
                                               [&](const std::string &name) { return !IsObjectInContainer(name); });
            line.nameText->SetColor(reachable ? kReachableText : kLockedText);
            line.nameText->SetOutlineColor(reachable ? kReachableOutline : kLockedOutline);
        } else {
            // Found lines fade both colour and alpha over half a second instead of snapping.
            line.nameText->ColorTo(kDoneText, 0.5f, 0);
            line.nameText->FadeTo(kDoneText.mAlpha, 0.5f, 0);
            line.nameText->SetOutlineColor(kDoneOutline);
        }
    }
    std::wstring shown;
    if (line.formatter)
        line.formatter->FormatObjectLine(shown, line.key, line.text, count);
    else
        HidenSceneBase::FormatObjectLine(shown, line.key, line.text, count);
    if (line.nameText)
        line.nameText->SetText(shown);
    // Struck once the text shows what it will keep.
    if (count == 0 && line.strike)
        line.strike->Strike(mInstantStrike);
}

void HidenSceneBase::UpdateObjectLines() {
    const int used = GetUsedLineCount();
    for (int i = 0; i < used; ++i)
        UpdateObjectLine(mLines[i]);
}

void HidenSceneBase::SetInContainer(std::string objectName, bool inContainer) {
    auto *obj = dynamic_cast<HidenObj *>(LookUp(objectName, true));
    if (!obj)
        return;
    // SetInContainer on the object takes "taken", the inverse of this call's flag.
    obj->SetInContainer(!inContainer);
    UpdateObjectLines();
}

bool HidenSceneBase::IsObjectInContainer(std::string name) {
    auto *obj = dynamic_cast<HidenObj *>(LookUp(name, false));
    return obj && obj->IsInContainer();
}

void HidenSceneBase::AddPanelItem(std::string itemName) {
    mIsCollect = true;
    // Collected items beyond kMaxLines are dropped, since the panel has no line for them.
    if (mCollectItems.size() < size_t(kMaxLines))
        mCollectItems.push_back(itemName);
}

void HidenSceneBase::FlyHintTo(float x, float y) {
    if (mHintButton)
        mHintButton->FlyHintTo(x, y);
}

void HidenSceneBase::CheckComplete() {
    if (mRemaining.empty())
        Complete();
}

void HidenSceneBase::Complete() {
    PlaySfx("misc/item_recieve");
    if (mObjectList.empty())
        return;
    SetSceneInt(kCompleteKey, 1);
    const std::string &reward = mIsCollect && !mCollectItems.empty() ? mCollectItems.front() : mObjectList.front();
    HidenCompleteWindow::Show(this, InventoryItemFromObjectName(reward));
    const bool helped = GetSceneBool(kHelpedKey, false);
    const bool missed = GetSceneBool(kMissKey, false);
    const bool fast = GetSceneFloat(kGameTimeKey, 0) <= kFastSeconds;
    const int slot = GetCurrentSlot();
    SetCurrentSlot(kAchievementSlot);
    const struct {
        int id;
        bool holds;
    } events[] = {{kAchievementNoHint, !helped}, {kAchievementNoMiss, !missed}, {kAchievementFastSearch, fast}};
    for (const auto &event : events) {
        const std::wstring marker = L"Add" + WidenString(GetSceneName()) + FormatWideString(L"_%d", event.id);
        if (GetSceneBool(marker, false))
            continue;
        SetSceneBool(marker, true);
        if (event.holds)
            GetAchievementsView().OnProgress(event.id, AchievementsViewSistem::kShowInLaterScene);
    }
    SetCurrentSlot(slot);
}

void HidenSceneBase::OnMissClick(int button) {
    if (button != 0)
        return;
    mMissPending = true;
    mClickHappened = true;
}

void HidenSceneBase::MarkCatcherClick() {
    mCatcherClicked = true;
    MarkClickHit();
}

void HidenSceneBase::CancelMissClick() {
    mMissPending = false;
    if (mMissCount > 0)
        --mMissCount;
}

int HidenSceneBase::GetUsedLineCount() const {
    // In collect mode only as many lines as collected items are used; otherwise all twelve.
    return mIsCollect ? int(mCollectItems.size()) : kPanelLines;
}

std::vector<std::string> HidenSceneBase::SceneObjectNames() const {
    std::vector<std::string> names;
    names.reserve(mObjects.size());
    for (const auto &entry : mObjects)
        names.push_back(entry.first);
    return names;
}

void HidenSceneBase::AssignToLine(const std::string &name, int n, int hunt) {
    BaseGameObj *obj = LookUp(name, false);
    // Saved as 2*hunt+1, the "assigned, not yet found" state, together with the line it sits on,
    // so RestoreHunt can rebuild the panel.
    SetGameInt(WidenString(name), 2 * hunt + 1);
    SetGameInt(WidenString(name + "_position"), n);
    mRemaining.insert(obj);
    objectsStrings_s &line = mLines[n];
    line.names.insert(name);
    line.text = GetObjectDisplayText(name);
    if (line.nameText)
        line.nameText->SetText(line.text);
    line.key = WidenString(name);
    // The scene itself formats the line's text and count.
    line.formatter = this;
}

void HidenSceneBase::PrepareNewHunt(int hunt) {
    SetSceneInt(kHuntKey, hunt);
    SetSceneInt(kCompleteKey, 0);
    const std::vector<std::string> all = SceneObjectNames();
    // Only findable objects the factory made can play the found effect; a candidate used in any hunt, a
    // catcher or one already on the panel is passed over.
    auto usable = [&](const std::string &name) {
        return dynamic_cast<HidenObj *>(LookUp(name, false)) && IsFindableKind(GetNameKind(name)) &&
               GetGameInt(WidenString(name), 0) == 0 && !IsCatcherObject(name) &&
               !mRemaining.count(LookUp(name, false));
    };
    const int used = GetUsedLineCount();
    size_t k = 0;
    int n = 0;
    // The scene's own object list is dealt first, in order; once it runs out, random scene objects
    // are tried until a line is filled or none is usable.
    while (n < used) {
        std::string candidate;
        if (k < mObjectList.size()) {
            candidate = mObjectList[k++];
            // An unknown name is logged once by the lookup and leaves its place to the next candidate.
            if (!FindObject(candidate))
                continue;
        } else {
            // Stops the random draw when no candidate is usable, so the loop cannot spin forever;
            // the remaining lines then stay empty.
            if (std::none_of(all.begin(), all.end(), usable))
                break;
            candidate = all[size_t(Random()) % all.size()];
        }
        if (!usable(candidate))
            continue;
        const std::string kind = GetNameKind(candidate);
        // A group kind fills one line with every HidenObj member of its kind that is not a
        // catcher, so the line counts down as members are found.
        if (kind == "o") {
            AssignToLine(candidate, n, hunt);
        } else {
            for (const std::string &member : all)
                if (GetNameKind(member) == kind && !IsCatcherObject(member) &&
                    dynamic_cast<HidenObj *>(LookUp(member, false)))
                    AssignToLine(member, n, hunt);
        }
        ++n;
    }
}

void HidenSceneBase::RestoreHunt(int hunt) {
    std::vector<std::string> offLine;  // to find, but on no line the panel has (a damaged save)
    for (const auto &[name, obj] : mObjects) {
        if (!dynamic_cast<HidenObj *>(obj))
            continue;
        const int state = GetGameInt(WidenString(name), 0);
        // Never-used objects and objects assigned in another hunt are skipped; an even state means
        // found, in this hunt or an earlier one.
        if (state == 0 || (state % 2 == 1 && state != 2 * hunt + 1))
            continue;
        const int p = GetGameInt(WidenString(name + "_position"), 0);
        // Hunt 3: state 7 is still to find and state 6 was found this hunt, and both belong on the
        // panel; state 2 or 4 was found earlier and is only hidden.
        const bool onPanel = state == 2 * hunt + 1 || state == 2 * hunt;
        const bool onLine = p >= 0 && p < GetUsedLineCount();
        if (onPanel && onLine) {
            objectsStrings_s &line = mLines[p];
            line.text = GetObjectDisplayText(name);
            line.formatter = this;
            // Only unfound objects add to the line's count; a found one restores its text so the
            // line shows as done.
            if (state == 2 * hunt + 1)
                line.names.insert(name);
        }
        if (state == 2 * hunt + 1) {
            // An unfound object with no usable saved line is dealt a line below instead of staying
            // unfindable.
            if (onLine)
                mRemaining.insert(obj);
            else
                offLine.push_back(name);
            continue;
        }
        // Found: hidden at once, out of the mouse's way.
        obj->SetMouseEnabled(false);
        obj->SetVisible(false);
        if (BaseGameObj *shadow = GetShadowOf(obj))
            shadow->SetVisible(false);
    }
    // Dealt as a new hunt deals: a group member joins its group's line, any other the first line nothing was
    // put on.
    const int used = GetUsedLineCount();
    for (const std::string &name : offLine) {
        const std::string kind = GetNameKind(name);
        int n = -1;
        // Group members first look for a line already holding their kind; "o" objects skip this
        // search.
        for (int i = 0; i < used && n < 0 && kind != "o"; ++i)
            if (std::any_of(mLines[i].names.begin(), mLines[i].names.end(),
                            [&](const std::string &member) { return GetNameKind(member) == kind; }))
                n = i;
        for (int i = 0; i < used && n < 0; ++i)
            if (mLines[i].names.empty() && mLines[i].text.empty())
                n = i;
        if (n < 0) {
            // Left out rather than unfindable: the hunt can still be completed.
            KitLog::write("HidenSceneBase: no free line for \"%s\"; it leaves the hunt", name.c_str());
            // Reset to the never-used state, so it may be dealt again in a later hunt.
            SetGameInt(WidenString(name), 0);
            continue;
        }
        AssignToLine(name, n, hunt);
    }
}

void HidenSceneBase::CreatePanelLines() {
    const int used = GetUsedLineCount();
    const bool english = gLanguageCode == L"en";
    const float y0 = kLinePos[0].y;
    const bool snap = gTextPixelSnap;
    for (int i = 0; i < used; ++i) {
        // Lines past the twelfth reuse the last position.
        float x = i < kPanelLines ? kLinePos[i].x : kLinePos[kPanelLines - 1].x;
        float y = i < kPanelLines ? kLinePos[i].y : kLinePos[kPanelLines - 1].y;
        float strikeX = x, strikeY = y + 3;
        // One or two collected items are centred on the panel instead: x 640 for one, 540 and 740
        // for two, 10 below the first row.
        if (mIsCollect && used <= 2) {
            x = strikeX = used == 1 ? 640 : (i == 0 ? 540 : 740);
            y = y0 + 10;
            strikeY = y0 + 13;
        }
        // The text is created with pixel snapping on and the global setting is restored right
        // after.
        gTextPixelSnap = true;
        auto *text = new Text(this);
        gTextPixelSnap = snap;
        objectsStrings_s &line = mLines[i];
        line.scene = this;
        AddToRender(text, 4);
        text->SetFont(L"FONT_GEORGIA18", english ? 18.0f : 17.0f);
        // Non-English text is nudged 10 to the right unless the lines are centred.
        text->SetPos(english || (mIsCollect && used <= 2) ? x : x + 10, y);
        text->SetOutlineFont(L"FONT_GEORGIA18_OUTLINE");
        text->SetAlignment(Text::kCentre);
        text->SetSize(100, 100);
        text->SetLayer(0);
        text->SetSpacing(1.0f);
        // Every line starts in the done colours; UpdateObjectLines sets the right ones after the
        // hunt is dealt.
        text->SetColor(kDoneText);
        text->SetOutlineColor(kDoneOutline);
        line.nameText = text;
        line.strike = new objectsStrings_s::Line(this, text, strikeX, strikeY);
    }
}

void HidenSceneBase::OnFindableDown(BaseGameObj *sender, int) {
    // A click while the cursor is broken, or on an object that is not remaining, does nothing, so
    // no object is found twice.
    if (mBrokenCursorState == 1 || !mRemaining.count(sender))
        return;
    // Erased before OnFound, whose CheckComplete then sees the hunt empty on the last find.
    mRemaining.erase(sender);
    if (BaseGameObj *shadow = GetShadowOf(sender))
        shadow->SetVisible(false);
    auto *findable = dynamic_cast<HidenObj *>(sender);
    const std::wstring text = GetObjectDisplayText(GetObjectName(sender));
    const int used = GetUsedLineCount();
    for (int i = 0; i < used; ++i) {
        objectsStrings_s &line = mLines[i];
        // The line is matched by the object's display text, which AssignToLine also stored as the
        // line's text.
        if (line.text != text)
            continue;
        // A hit clears the miss run and tells UpdateScene this click was no miss.
        mMissCount = 0;
        mClickHitObject = true;
        sender->SetMouseEnabled(false);
        if (findable) {
            findable->SetLine(&line);
            const float x = line.nameText ? line.nameText->GetX() : 0, y = line.nameText ? line.nameText->GetY() : 0;
            findable->OnFound(x, y);
        }
        PlaySfx("misc/ho_found");
        break;
    }
    // OnObjectFound is called and the found achievement advances even when no line matched the
    // text.
    if (findable)
        OnObjectFound(findable);
    GetAchievementsView().OnProgress(kAchievementFound, AchievementsViewSistem::kShowAnywhere);
}

void HidenSceneBase::StartBrokenCursor() {
    const bool custom = IsCustomCursors(this);
    // With custom cursors the broken cursor animates and holds the pointer; without them it is
    // hidden and a wandering object drags the pointer instead.
    mBrokenCursor = new BrockenCursor(this, custom);
    if (!custom) {
        mBrokenCursor->SetVisible(false);
        new BrockenCursorNotCustomMove(this);
    }
    SetTimer(kBrokenCursorTimer, kBrokenCursorSeconds);
}

void HidenSceneBase::OnBrokenCursorReleased() {
    mBrokenCursorActive = false;
    // Returns clicks to the scene's normal layer and thaws the cursor set frozen when it broke.
    SetMouseLayer(0);
    mBrokenCursorState = 0;
    SetCursorFrozen(false);
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    mBrokenCursor = nullptr;
}

// --- miss catcher ---

HidenSceneBase::MissClickReCover::MissClickReCover(HidenSceneBase *scene) : BaseGameObj(scene), mOwner(scene) {
    // Below every other object of the scene: the bottom render layer, under whatever lies there already.
    constexpr int kBottomLayer = VeskScene::kRenderLayers - 1;
    // Covers the whole 1280x768 scene, so any click that reaches no other object lands here.
    Place(kBottomLayer, 640, 384, 1280, 768);
    SetMouseListener(this);
    BaseGameObj *anchor = nullptr;
    // The catcher goes in front of the bottom layer's first render entry; failing that, before the
    // first live created object on that layer in mouse layer 0.
    if (!scene->GetRenderLayer(kBottomLayer).empty())
        anchor = scene->GetRenderLayer(kBottomLayer).front();
    for (BaseGameObj *obj : scene->GetCreatedObjects())
        if (!anchor && obj->GetLayer() == kBottomLayer && obj->GetMouseLayer() == 0 && !obj->IsDead())
            anchor = obj;
    if (anchor)
        scene->AddToRenderBefore(this, anchor);
    else
        scene->AddToRender(this, 0);
}

void HidenSceneBase::MissClickReCover::MouseDown(BaseGameObj *, float, float, int button, int) {
    mOwner->OnMissClick(button);
}

// --- broken cursor ---

HidenSceneBase::BrockenCursor::BrockenCursor(HidenSceneBase *scene, bool customCursors)
    : AnimSprite(scene), mOwner(scene) {
    scene->AddToRender(this, 4);
    float mouseX = 0, mouseY = 0;
    scene->GetMousePos(mouseX, mouseY);
    SetSize(256, 256);
    // The sprite sits offset from the pointer so that its art lines up with the pointer's hot
    // spot.
    SetPos(mouseX + kCursorOffsetX, mouseY + kCursorOffsetY);
    scene->mBrokenCursorActive = true;
    // Mouse layer 1 keeps scene objects from taking clicks while the cursor is broken.
    scene->SetMouseLayer(1);
    scene->mBrokenCursorState = 1;
    scene->SetCursorFrozen(true);
    scene->SetCursorByName(L"IMAGE_CURSOR_NONE", 28, 29);
    if (!customCursors)
        return;
    mChild = new AnimSprite(scene);
    scene->AddToRender(mChild, 4);
    mChild->Place(0, GetX(), GetY(), GetWidth(), GetHeight());
    mChild->SetLooped(true);
    mChild->SetAnimation(std::wstring(L"ANIM_CURSOR_DISABLE_HIDEN_ON"), true);
}

void HidenSceneBase::BrockenCursor::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    // The pointer stays where it was when the cursor broke.
    if (mChild && !IsDead())
        WarpPointer(mScene, GetX() - kCursorOffsetX, GetY() - kCursorOffsetY, true);
}

void HidenSceneBase::BrockenCursor::OnTimer(int id) {
    if (id != kReleasedTimer)
        return;
    mOwner->OnBrokenCursorReleased();
    Kill();
    if (mChild)
        mChild->Kill();
    mChild = nullptr;
}

void HidenSceneBase::BrockenCursor::Release() {
    if (!mChild) {
        // Without the custom animation the release follows after a tenth of a second.
        SetTimer(0.1f, kReleasedTimer);
        return;
    }
    mChild->SetLooped(false);
    mChild->SetAnimation(std::wstring(L"ANIM_CURSOR_DISABLE_HIDEN_OFF"), true);
    // Released when the closing animation ends.
    SetTimer(mChild->GetAnimationDuration(), kReleasedTimer);
}

HidenSceneBase::BrockenCursorNotCustomMove::BrockenCursorNotCustomMove(HidenSceneBase *scene)
    : BaseGameObj(scene), mOwner(scene) {
    float mouseX = 0, mouseY = 0;
    scene->GetMousePos(mouseX, mouseY);
    SetPos(mouseX, mouseY);
    scene->AddToRender(this, 0);
    MoveToRandomPoint();
}

void HidenSceneBase::BrockenCursorNotCustomMove::UpdateFrame(float ticks) {
    BaseGameObj::UpdateFrame(ticks);
    // Kills itself as soon as the scene reports the broken cursor released.
    if (IsDead())
        return;
    if (!mOwner->IsBrokenCursorActive()) {
        Kill();
        return;
    }
    WarpPointer(mScene, GetX(), GetY(), false);
}

void HidenSceneBase::BrockenCursorNotCustomMove::OnMoveEnd() { MoveToRandomPoint(); }

void HidenSceneBase::BrockenCursorNotCustomMove::MoveToRandomPoint() {
    // Random() over 2147483647 gives a fraction in 0..1, mapped to -75..75; a fraction of 0.5
    // gives 0, no shift.
    auto offset = [] { return float(double(Random()) / 2147483647.0 * 2 * kWanderReach - kWanderReach); };
    // Each stop lies within 75 of the current point on each axis, clamped to the 1024x768 area;
    // OnMoveEnd chains the next move.
    const float x = std::clamp(GetX() + offset(), 0.0f, kWanderMaxX);
    const float y = std::clamp(GetY() + offset(), 0.0f, kWanderMaxY);
    MoveWithSpeed(kWanderSpeed, true, x, y);
}

}  // namespace Vesk
