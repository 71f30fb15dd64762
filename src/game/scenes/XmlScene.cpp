/*
 * Builds a scene from its XML description and keeps the shared sound and cursor helpers that
 * scenes use. LoadScene reads the records, lets the subclass make each object through CreateObject
 * or falls back to an AnimSprite, and indexes every object both ways: id to object in mObjects,
 * object to id in mNames. PostLoad, the loaded notification to each object and Init then run in
 * that order. Lookups go through LookUp, which logs a missing id once per load. Ambience and voice
 * use two fixed music slots held in file-scope state, so their static stop and query functions
 * work without a scene.
 */
#include "game/scenes/XmlScene.h"

#include <vector>

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "core/XMLWriter.h"
#include "game/achievements/AchievementsGoals.h"
#include "game/scenes/DesignScreen.h"
#include "game/scenes/GameServices.h"
#include "game/state/Tutorial.h"
#include "kit/KitLog.h"
#include "kit/KitResource.h"
#include "media/MusicManager.h"
#include "objects/AnimSprite.h"
#include "objects/AnimSpriteExt.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ErrorBox.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"
#include "objects/SceneServices.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Fixed slots in the music manager: every ambience is loaded into slot 0 and every voice into slot
// 1.
constexpr int kAmbienceStream = 0;
constexpr int kVoiceStream = 1;
// Fade passed to PlayMusic for ambience only; voices start with 0.
constexpr float kStreamFade = 0.3f;

// The ambience last started and every stream started for it since the last stop; one scene uses them at a time.
std::wstring gAmbiencePath;
// PlayAmbience appends slot 0 once per call, so this can repeat the same slot until StopAmbience
// clears it.
std::vector<int> gAmbienceStreams;

// Null without an application; each caller checks before use.
MusicManager *Music() { return gEngineAppBase ? gEngineAppBase->GetMusicManager() : nullptr; }

// The position of the n-th "_" (counted from 1), npos when there are fewer.
size_t NthUnderscore(const std::string &name, int n) {
    size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) {
        // The first search starts at 0, later ones just past the previous hit; for "HO_12_o_3" and
        // n 2 it finds 2, then 5, and returns 5. With n 0 or less it returns npos.
        at = name.find('_', at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos)
            break;
    }
    return at;
}

}  // namespace

XmlScene::XmlScene(EngineAppBase *app) : VeskScene(app) {
    // The design area is 1280 x 768; a 4:3 window shows its middle 1024 units.
    const float width = app && gGameServices && gGameServices->IsWideScreen() ? 1280 : 1024;
    SetViewSize(width, kDesignHeight);
    SetLayerViewSize(width, kDesignHeight);
    SetViewCenter(kDesignCenterX, kDesignCenterY);
    SetLayerViewCenter(kDesignCenterX, kDesignCenterY);
    // Ambience state is file-wide, so a newly made scene stops whatever the previous scene left
    // playing before it plays its own.
    StopAmbience();
    mAchievementsView.SetScene(this);
}

XmlScene::~XmlScene() = default;

void XmlScene::SetCursor(const std::wstring &id, float hotX, float hotY, float width, float height) {
    ApplyCursor(this, id, hotX, hotY, width, height);
}

void XmlScene::UpdateScene(double) {
    if (!mPumpOn)
        return;
    // A blocked tick resets the count, so three free ticks in a row are needed: free, free,
    // blocked, free gives 1, 2, 0, 1.
    if (GetMouseLayer() != 0 || Tutorial::IsDialogShown() || HoldsCongratulations()) {
        mCongratulationCounter = 0;
        return;
    }
    // On the third free tick at most one congratulation shows: state 4 first, then 5 or 6 only if
    // allowed and nothing showed yet.
    if (++mCongratulationCounter < 3)
        return;
    mCongratulationCounter = 0;
    // Show-state 4 anywhere, 5 in the main menu, 6 in a later scene.
    bool shown = mAchievementsView.ShowPendingCongratulation(4);
    if (!shown && mShowState5Allowed)
        shown = mAchievementsView.ShowPendingCongratulation(5);
    if (!shown && mShowState6Allowed)
        mAchievementsView.ShowPendingCongratulation(6);
}

void XmlScene::LoadScene(const std::string &key) {
    SetScenePrefix(key);
    std::list<ObjectDesc> records;
    // A file that cannot be opened leaves the list empty, so the scene loads with no objects after
    // the message box.
    ReadSceneFile(key, std::string(), records);
    // All indexes are cleared so lookups see only this load. The earlier objects are not deleted
    // here, because the render lists own them.
    mDescs.clear();
    mCreated.clear();
    mObjects.clear();
    mNames.clear();
    mReportedMissing.clear();
    mLoadedKey = key;
    for (const ObjectDesc &desc : records) {
        // With a duplicate id, the later record wins in mDescs and mObjects, but both objects are
        // made, rendered and kept in mCreated and mNames.
        mDescs[desc.mId] = desc;
        BaseGameObj *obj = CreateObject(desc.mId, desc);
        if (!obj) {
            auto *sprite = new AnimSprite(this);
            sprite->Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
            sprite->SetImage(desc.mResource);
            obj = sprite;
        }
        obj->SetName(desc.mId);
        // The object joins mouse layer 0 and the indexes before OnObjectCreated, so the hook can
        // already find it and any object made before it.
        AddToRender(obj, 0);
        mObjects[desc.mId] = obj;
        mNames[obj] = desc.mId;
        mCreated.push_back(obj);
        OnObjectCreated(desc.mId, obj, desc);
    }
    PostLoad();
    // Runs only after PostLoad, so every object of the file exists when any one of them is
    // notified.
    for (BaseGameObj *obj : mCreated)
        obj->NotifySceneLoaded("OnSceneOrCloseUpLoaded");
    // Init may take the mouse away at once (a first visit blocks input), so the scene counts as active from here,
    // before it joins the widget manager; mouse layers set while it was built still have no effect.
    mActive = true;
    Init();
}

BaseGameObj *XmlScene::CreateObject(const std::string &, const ObjectDesc &) { return nullptr; }

void XmlScene::OnObjectCreated(const std::string &, BaseGameObj *, const ObjectDesc &) {}

bool XmlScene::WriteObjectXml(XMLWriter *, BaseGameObj *, const ObjectDesc &) { return false; }

// Reports a missing id, unlike the shadow lookup.
BaseGameObj *XmlScene::FindObject(const std::string &id) { return LookUp(id, true); }

std::string XmlScene::GetObjectName(BaseGameObj *obj) const {
    auto found = mNames.find(obj);
    return found == mNames.end() ? std::string() : found->second;
}

ObjectDesc XmlScene::GetObjectDesc(const std::string &id, bool &found) const {
    auto at = mDescs.find(id);
    found = at != mDescs.end();
    // `found` is set on both paths, so a caller can tell a real record from the default copy.
    return found ? at->second : ObjectDesc();
}

AnimSprite *XmlScene::GetAnimSprite(const std::string &id) { return dynamic_cast<AnimSprite *>(FindObject(id)); }

VertexAnimObj *XmlScene::GetVertexAnim(const std::string &id) {
    return dynamic_cast<VertexAnimObj *>(FindObject(id));
}

MovieObj *XmlScene::GetMovie(const std::string &id) { return dynamic_cast<MovieObj *>(FindObject(id)); }

EmitterParticleEffect_ext *XmlScene::GetParticles(const std::string &id) {
    return dynamic_cast<EmitterParticleEffect_ext *>(FindObject(id));
}

AnimSpriteExt *XmlScene::GetAnimSpriteExt(const std::string &id) {
    return dynamic_cast<AnimSpriteExt *>(FindObject(id));
}

ImagePlayer *XmlScene::GetImagePlayer(const std::string &id) { return dynamic_cast<ImagePlayer *>(FindObject(id)); }

BaseGameObj *XmlScene::GetShadowObject(const std::string &name) {
    // A shadow's own name has no shadow. For "HO_12_o_3" the lookup below asks for "HO_12_s".
    if (GetNameKind(name) == "s")
        return nullptr;
    // A partner is optional: its absence is not reported.
    return LookUp(GetNameStem(name) + "_s", false);
}

BaseGameObj *XmlScene::GetShadowOf(BaseGameObj *obj) {
    auto found = mNames.find(obj);
    return found == mNames.end() ? nullptr : GetShadowObject(found->second);
}

void XmlScene::ApplyCursor(VeskScene *scene, const std::wstring &id, float hotX, float hotY, float width,
                           float height) {
    // The service cursors are used only for a scene that has an application and when game services
    // exist.
    GameServices *app = scene->GetApp() ? gGameServices : nullptr;
    // Without services, or with custom cursors on, the scene draws the id itself; the arrow's hot
    // point is fixed at 20, 23 whatever was passed.
    if (!app || app->GetCustomCursorsSetting()) {
        const bool arrow = id == L"ANIM_CURSOR_ARROW";
        scene->VeskScene::SetCursor(id, arrow ? 20 : hotX, arrow ? 23 : hotY, width, height);
        return;
    }
    // Otherwise the scene's own cursor is hidden and a system cursor is chosen below.
    scene->VeskScene::SetCursor(L"IMAGE_CURSOR_NONE", hotX, hotY, width, height);
    static const std::wstring kWalk = L"ANIM_CURSOR_WALK_";
    if (id == L"ANIM_CURSOR_TAKE" || id == L"ANIM_CURSOR_WORK") {
        app->SetHandCursor();
    } else if (id == L"ANIM_CURSOR_BACK") {
        app->SetWalkCursor(2);
    } else if (id.size() == kWalk.size() + 1 && id.compare(0, kWalk.size(), kWalk) == 0 &&
               std::wstring(L"12346789").find(id.back()) != std::wstring::npos) {
        app->SetWalkCursor(id.back() - L'0');
    } else if (id == L"ANIM_CURSOR_ZOOM") {
        app->SetZoomCursor();
    } else if (id == L"ANIM_CURSOR_SMELL_CATCHER") {
        app->SetSmellCatcherCursor();
    } else if (id == L"ANIM_CURSOR_TALK") {
        app->SetTalkCursor();
    } else {
        // Any other id, including an unknown one, gets the arrow.
        app->SetArrowCursor();
    }
}

void XmlScene::PlayAmbience(const std::wstring &path, bool loop) {
    MusicManager *music = Music();
    GameServices *app = GetApp() ? gGameServices : nullptr;
    // Does nothing without music or an application, and then the path kept earlier stays as it
    // was.
    if (!music || !app)
        return;
    music->LoadStream(kAmbienceStream, path);
    app->PlayMusic(kAmbienceStream, kStreamFade, loop, true);
    // Recorded so StopAmbience can stop it later.
    gAmbienceStreams.push_back(kAmbienceStream);
    gAmbiencePath = path;
}

// An ambience that never got a sound (no device) is no fault either.
void XmlScene::StopAmbience() {
    // Only slots that got a sound instance are stopped; the list and the path are cleared either
    // way.
    if (MusicManager *music = Music())
        for (int stream : gAmbienceStreams)
            if (music->GetSoundInstance(stream))
                music->StopStream(stream);
    gAmbienceStreams.clear();
    gAmbiencePath.clear();
}

std::wstring XmlScene::GetAmbiencePath() { return gAmbiencePath; }

void XmlScene::PlayVoice(const std::wstring &path) {
    MusicManager *music = Music();
    // Static, so it checks the global services rather than a scene's application.
    GameServices *app = gGameServices;
    if (!music || !app)
        return;
    music->LoadStream(kVoiceStream, path);
    app->PlayMusic(kVoiceStream, 0, false, true);
    // The voice volume is applied to the slot right after it starts.
    music->SetStreamVolume(kVoiceStream, app->GetVoiceVolume());
}

// A voice stream never loaded is no fault: the manager would report it missing.
void XmlScene::StopVoice() {
    // IsVoicePlaying checks for the music manager, so the call below runs only when one exists.
    if (IsVoicePlaying())
        Music()->StopStream(kVoiceStream);
}

bool XmlScene::IsVoicePlaying() {
    MusicManager *music = Music();
    return music && music->GetSoundInstance(kVoiceStream) && music->IsStreamPlaying(kVoiceStream);
}

EmitterParticleEffect *XmlScene::AddParticles(const std::wstring &name, int renderLayer, int loopMode,
                                              int mouseLayer) {
    auto *effect = new EmitterParticleEffect(this, name);
    // Loop mode and render layer are set before the effect joins the scene's render lists.
    effect->SetLoopMode(loopMode);
    effect->SetLayer(renderLayer);
    AddToRender(effect, mouseLayer);
    return effect;
}

EmitterParticleEffect_ext *XmlScene::AddParticlesAt(const std::wstring &name, float x, float y, int renderLayer,
                                                    int loopMode, int mouseLayer) {
    auto *effect = new EmitterParticleEffect_ext(this, name);
    effect->SetLoopMode(loopMode);
    effect->SetPos(x, y);
    effect->SetLayer(renderLayer);
    AddToRender(effect, mouseLayer);
    return effect;
}

void XmlScene::ReadSceneFile(const std::string &sceneKey, const std::string &closeUpId, std::list<ObjectDesc> &out) {
    // Key "Hall" with close-up "Box" reads "Res/Scenes/Hall/closeups/Box/scene_base.xml"; with an
    // empty close-up it reads "Res/Scenes/Hall/scene_base.xml".
    const std::string path = closeUpId.empty()
                                 ? "Res/Scenes/" + sceneKey + "/scene_base.xml"
                                 : "Res/Scenes/" + sceneKey + "/closeups/" + closeUpId + "/scene_base.xml";
    std::string text;
    if (!KitResource::loadResource(path, text)) {
        // The message names the key, not the full path.
        ShowSceneMessage(L"Error", WidenString(FormatString("can't open \"%s\" scene file", sceneKey.c_str())));
        return;
    }
    ReadSceneText(text, path, out);
}

void XmlScene::WriteObjectElement(XMLWriter *writer, const ObjectDesc &desc) {
    if (!writer)
        return;
    writer->StartElement(WidenString(desc.mType));
    writer->WriteAttribute(L"id", WidenString(desc.mId));
    writer->WriteAttribute(L"image", WidenString(desc.mResource));
    writer->WriteAttributePoint(L"pos", desc.mX, desc.mY);
    writer->WriteAttributePoint(L"size", desc.mWidth, desc.mHeight);
    writer->WriteAttributeInt(L"layer", desc.mLayer);
    WriteDescFlags(writer, desc);
    writer->StopElement();
}

void XmlScene::WriteDescFlags(XMLWriter *writer, const ObjectDesc &desc) {
    // Written with two decimals, and only when not 0.
    if (desc.mRotateAngle != 0)
        writer->WriteAttributeFloat(L"rotateAngle", desc.mRotateAngle, 2);
    const std::pair<const wchar_t *, bool> flags[] = {
        {L"additiveMode", desc.mAdditiveMode},
        {L"locked", desc.mLocked},
        {L"forcedBlockMouse", desc.mForcedBlockMouse},
        {L"closeupNoBlockMouse", desc.mCloseupNoBlockMouse},
        {L"hoIsInContainer", desc.mHoIsInContainer},
        {L"isIndoorScene", desc.mIsIndoorScene},
        {L"noframe", desc.mNoframe},
        {L"looped", desc.mLooped},
        {L"changeDefaultPos", desc.mChangeDefaultPos},
        {L"playAlways", desc.mPlayAlways},
    };
    // An empty value rather than a bare name, which no XML reader takes; the reader counts the flag as present.
    for (const auto &[name, set] : flags)
        if (set)
            writer->WriteAttribute(name, std::wstring());
    // Written only when not -1.
    if (desc.mFps != -1)
        writer->WriteAttributeInt(L"fps", desc.mFps);
}

// "HO_12_o_3" gives "HO_12". With fewer than two "_" the whole name is kept.
std::string XmlScene::GetNameStem(const std::string &name) { return name.substr(0, NthUnderscore(name, 2)); }

std::string XmlScene::GetNameKind(const std::string &name) {
    const size_t second = NthUnderscore(name, 2);
    if (second == std::string::npos)
        return std::string();
    const size_t third = name.find('_', second + 1);
    // "HO_12_o_3" gives "o", "HO_12_7" gives "7", and "HO_12" gives an empty kind.
    return name.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
}

std::wstring XmlScene::GetObjectDisplayText(const std::string &name) {
    if (!gSceneServices)
        return std::wstring();
    const std::string kind = GetNameKind(name);
    if (kind == "o")
        return gSceneServices->GetString(WidenString(name));
    // "HO_12_7" looks up "HO_OBJECT_GROUP_7".
    if (IsAllDigits(kind))
        return gSceneServices->GetString(WidenString(GetNamePrefix(name) + "_OBJECT_GROUP_" + kind));
    return std::wstring();
}

bool XmlScene::IsMainMenuScene(VeskScene *scene) {
    const auto *xml = dynamic_cast<XmlScene *>(scene);
    return xml && xml->IsMainMenu();
}

const AchievementsGoals &XmlScene::GetAchievementsGoals() const {
    // One instance shared by every scene, made on the first call.
    static const AchievementsGoals standard;
    return standard;
}

BaseGameObj *XmlScene::LookUp(const std::string &id, bool report) {
    auto found = mObjects.find(id);
    if (found != mObjects.end())
        return found->second;
    // The set is cleared by LoadScene, so each missing id is logged once per load.
    if (report && mReportedMissing.insert(id).second)
        KitLog::write("XmlScene: scene \"%s\" has no object \"%s\"", mLoadedKey.c_str(), id.c_str());
    return nullptr;
}

// A name without "_" comes back whole.
std::string GetNamePrefix(const std::string &name) { return name.substr(0, name.find('_')); }

bool IsAllDigits(const std::string &text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace Vesk
