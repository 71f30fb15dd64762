/*
 * Builds the objects of a playable scene from their description records by type, writes records
 * back as typed XML elements, loads and releases the resource folders of the scene and its
 * close-ups, and tracks the stack of open close-ups. The constructor resets tutorial and task
 * state, then makes the black fader and the HUD. LoadScene collects the close-up folders, loads
 * resources and frame animations, and only then lets XmlScene create objects through CreateObject;
 * PostLoad then joins each cross-fade to its sprite pair. Frame animations sit in a file-level map
 * shared by every scene until ReleaseSceneResources clears it.
 */
#include "game/scene_bases/HoGameScene.h"

#include <tinyxml2.h>

#include <algorithm>
#include <list>

#include "app/EngineAppBase.h"
#include "core/Interpolate.h"
#include "core/MTRand.h"
#include "core/Numbers.h"
#include "core/Strings.h"
#include "core/XMLWriter.h"
#include "game/guidance/DevConsole.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/Map.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/LightBox.h"
#include "game/hud/Lily.h"
#include "game/hud/LilyPath.h"
#include "game/hud/LilyX.h"
#include "game/hud/TaskListBtn.h"
#include "game/scene_bases/HoGameScene_GlintsDistribute.h"
#include "game/scene_bases/HoGameScene_GuideBtn.h"
#include "game/scene_bases/HoGameScene_MapBtn.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherCloseUpper.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/PickUpObject.h"
#include "game/scenes/SceneFolders.h"
#include "game/scenes/SceneManager.h"
#include "game/state/Tutorial.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/WindowEvent.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/AnimSpriteExt.h"
#include "objects/CrossFadeLightMap.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ErrorBox.h"
#include "objects/ImagePlayer.h"
#include "objects/MouseEventKind.h"
#include "objects/MovieObj.h"
#include "objects/PartEffect.h"
#include "objects/PartEffectPresets.h"
#include "objects/SceneLightMap.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObjLightMap.h"
#include "objects/VertexAnimationManager.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// The design canvas is 1280 x 768. The fader, the leave blocker and the off-screen parking use
// these values.
constexpr float kDesignCenterX = 640, kDesignCenterY = 384;
constexpr float kDesignWidth = 1280, kDesignHeight = 768;
constexpr float kOpenSeconds = 0.35f;  // the fader clears, and blocks the mouse, this long
constexpr float kLeaveSeconds = 0.3f;
constexpr int kReplaySlot = 3;  // the bonus content replays a mini-game in this save slot
// Far outside any view. In the replay slot the journal and map buttons are parked here.
constexpr float kOffScreenX = -5000;
// Z order given to every frame that an ImagePlayer takes from a scene animation.
constexpr int kImageFrameZOrder = 10000;
// Frame rate of an ImagePlayer whose record leaves fps at -1.
constexpr float kImagePlayerFps = 15;
// The VAO subfolder of the scene's own folder is registered under this group and removed by the
// release.
const wchar_t kSceneVaoGroup[] = L"SceneVAO";
const wchar_t kScenesFolder[] = L"Res/Scenes/";

// The frame animations of the scenes loaded since the last release, by name.
std::map<std::string, std::vector<SceneAnimationFrame>> gSceneAnimations;

// Null when the scene has no app. Callers then skip their resource work.
ResourceManager *Resources(const VeskScene *scene) {
    return scene->GetApp() ? scene->GetApp()->GetResourceManager() : nullptr;
}

// The object draws additively when the record asks.
void ApplyAdditive(BaseGameObj *obj, const ObjectDesc &desc) {
    // Additive drawing also turns the second draw mode off. A non-additive record leaves that mode
    // as it was.
    obj->SetAdditive(desc.mAdditiveMode);
    if (desc.mAdditiveMode)
        obj->SetDrawMode2(false);
}

// Layer, position and size all come from the record in a single call.
void Place(BaseGameObj *obj, const ObjectDesc &desc) { obj->Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight); }

// Placed, showing the record's picture, additive as asked, turned.
void DressSprite(AnimSprite *sprite, const ObjectDesc &desc) {
    Place(sprite, desc);
    sprite->SetImage(desc.mResource);
    ApplyAdditive(sprite, desc);
    sprite->SetRotation(desc.mRotateAngle);
}

// Keeps the low 8 bits. For example, 300 becomes 44 and -1 becomes 255.
unsigned char Byte(int value) { return static_cast<unsigned char>(value); }

// Drops "." and ".." and a ".svn" entry in any letter case.
bool IsFolderEntryKept(const std::string &name) { return name != "." && name != ".." && ToUpper(name) != ".SVN"; }

// The writing side of a description: flags as empty attributes (present or absent), decimals with three places.
void WriteFlag(XMLWriter *writer, const wchar_t *name, bool set) {
    if (set)
        writer->WriteAttribute(name, std::wstring());
}

void WriteText(XMLWriter *writer, const wchar_t *name, const std::string &value) {
    writer->WriteAttribute(name, WidenString(value));
}

void WriteDecimal(XMLWriter *writer, const wchar_t *name, float value) { writer->WriteAttributeFloat(name, value, 3); }

void WritePlace(XMLWriter *writer, const ObjectDesc &desc) {
    writer->WriteAttributePoint(L"pos", desc.mX, desc.mY);
    writer->WriteAttributePoint(L"size", desc.mWidth, desc.mHeight);
    writer->WriteAttributeInt(L"layer", desc.mLayer);
}

// The shared place, the blocking flag, the optional poly and the glint point come first, then the
// attributes of the catcher's kind. Any type other than click or teleport is written as a close-up
// catcher.
void WriteCatcher(XMLWriter *writer, const ObjectDesc &desc) {
    WritePlace(writer, desc);
    WriteFlag(writer, L"forcedBlockMouse", desc.mForcedBlockMouse);
    if (!desc.mPoly.empty())
        WriteText(writer, L"poly", desc.mPoly);
    writer->WriteAttributePoint(L"glintPoint", desc.mGlintX, desc.mGlintY);
    if (desc.mType == "CatcherClick") {
        WriteFlag(writer, L"zoom", desc.mZoom);
        WriteFlag(writer, L"take", desc.mTake);
        WriteFlag(writer, L"talk", desc.mTalk);
        WriteFlag(writer, L"goto", desc.mGoto);
        // A click catcher writes its direction only when it is a goto catcher.
        if (desc.mGoto)
            writer->WriteAttributeInt(L"teleportDirection", desc.mTeleportDirection);
    } else if (desc.mType == "CatcherTeleport") {
        WriteFlag(writer, L"zoom", desc.mZoom);
        WriteFlag(writer, L"hidden", desc.mHidden);
        // A teleport writes its direction only when it is neither zoom nor hidden.
        if (!desc.mZoom && !desc.mHidden)
            writer->WriteAttributeInt(L"teleportDirection", desc.mTeleportDirection);
        WriteText(writer, L"sceneId", desc.mSceneId);
    } else {
        WriteText(writer, L"closeUpId", desc.mCloseUpId);
        WriteText(writer, L"frameType", desc.mFrameType);
    }
    WriteFlag(writer, L"transitToSceneActivator", desc.mTransitToSceneActivator);
}

// The position is written only when the record overrides the animation's own centre, which
// CreateObjectByType takes from the manager otherwise.
void WriteVertexAnimation(XMLWriter *writer, const ObjectDesc &desc) {
    WriteText(writer, L"animName", desc.mResource);
    if (desc.mChangeDefaultPos)
        writer->WriteAttributePoint(L"pos", desc.mX, desc.mY);
    writer->WriteAttributeInt(L"layer", desc.mLayer);
    WriteText(writer, L"playType", desc.mPlayType);
}

// The attributes of a typed element after its "id". "additiveMode" comes with the shared flags: a second one would
// make the element unreadable.
void WriteTypedAttributes(XMLWriter *writer, const ObjectDesc &desc) {
    const std::string &type = desc.mType;
    if (type == "CatcherClick" || type == "CatcherTeleport" || type == "CatcherCloseUp") {
        WriteCatcher(writer, desc);
    } else if (type == "LightMap") {
        WriteText(writer, L"image", desc.mResource);
        WritePlace(writer, desc);
        WriteText(writer, L"lmType", desc.mLmType);
        writer->WriteAttributeInt(L"baseAlpha", desc.mBaseAlpha);
        writer->WriteAttributeInt(L"flickedAlpha", desc.mFlickedAlpha);
        // An "lm" light stores its logic flag. Every other kind stores flicker timing instead.
        if (desc.mLmType == "lm") {
            WriteFlag(writer, L"logic", desc.mLogic);
        } else {
            WriteDecimal(writer, L"time", desc.mTime);
            WriteDecimal(writer, L"tickTime", desc.mTickTime);
        }
    } else if (type == "PickUpObj") {
        WriteText(writer, L"image", desc.mResource);
        WritePlace(writer, desc);
        WriteFlag(writer, L"forcedBlockMouse", desc.mForcedBlockMouse);
    } else if (type == "ImageAnim") {
        writer->WriteAttributeInt(L"layer", desc.mLayer);
        WriteText(writer, L"imageParamXml", desc.mImageParamXml);
        WriteText(writer, L"animation", desc.mAnimation);
        WriteText(writer, L"playType", desc.mPlayType);
        writer->WriteAttributeInt(L"fps", desc.mFps);
    } else if (type == "VertexAnimObj") {
        WriteVertexAnimation(writer, desc);
    } else if (type == "VertexAnimObjLm") {
        WriteVertexAnimation(writer, desc);
        writer->WriteAttributeInt(L"baseAlpha", desc.mBaseAlpha);
        writer->WriteAttributeInt(L"flickedAlpha", desc.mFlickedAlpha);
        WriteDecimal(writer, L"time", desc.mTime);
        WriteDecimal(writer, L"tickTime", desc.mTickTime);
    } else if (type == "MovieObj") {
        WriteText(writer, L"movieName", desc.mResource);
        WritePlace(writer, desc);
    } else if (type == "TextObj") {
        // Out-of-range alignments are clamped before the lookup, so 5 is written as "right" and -1
        // as "left".
        static const wchar_t *const kAlignments[] = {L"left", L"center", L"right"};
        WriteText(writer, L"textID", desc.mTextID);
        WritePlace(writer, desc);
        writer->WriteAttributeColor(L"color", desc.mColor);
        WriteText(writer, L"fontID", desc.mFontID);
        WriteDecimal(writer, L"fontSize", desc.mFontSize);
        WriteDecimal(writer, L"kerning", desc.mKerning);
        WriteDecimal(writer, L"ySpacing", desc.mYSpacing);
        writer->WriteAttribute(L"textAlign", kAlignments[std::clamp(desc.mTextAlign, 0, 2)]);
    } else if (type == "CrossFadeObj") {
        // The alphas are stored as floats and written as whole numbers, truncated, so 127.9 is
        // written as 127.
        writer->WriteAttributeInt(L"minAlpha1", int(desc.mMinAlpha1));
        writer->WriteAttributeInt(L"maxAlpha1", int(desc.mMaxAlpha1));
        writer->WriteAttributeInt(L"minAlpha2", int(desc.mMinAlpha2));
        writer->WriteAttributeInt(L"maxAlpha2", int(desc.mMaxAlpha2));
        WriteDecimal(writer, L"minTime", desc.mMinTime);
        WriteDecimal(writer, L"maxTime", desc.mMaxTime);
    } else if (type == "EmitterParticleObj") {
        WriteText(writer, L"ptcName", desc.mResource);
        if (desc.mChangeDefaultPos)
            writer->WriteAttributePoint(L"pos", desc.mX, desc.mY);
        writer->WriteAttributeInt(L"layer", desc.mLayer);
        WriteDecimal(writer, L"timeJump", desc.mTimeJump);
        WriteDecimal(writer, L"scaling", desc.mScaling);
    }
}

// The class a typed element makes: 1 it is the object's, 0 it is not, -1 the type has no typed writer.
int IsOfElementClass(BaseGameObj *obj, const std::string &type) {
    // All three catcher types are checked against MotionCatcher, the class that CreateObjectByType
    // stores each of them as.
    if (type == "CatcherClick" || type == "CatcherTeleport" || type == "CatcherCloseUp")
        return dynamic_cast<MotionCatcher *>(obj) != nullptr;
    if (type == "LightMap")
        return dynamic_cast<SceneLightMap *>(obj) != nullptr;
    if (type == "PickUpObj")
        return dynamic_cast<PickUpObject *>(obj) != nullptr;
    if (type == "ImageAnim")
        return dynamic_cast<ImagePlayer *>(obj) != nullptr;
    if (type == "VertexAnimObj")
        return dynamic_cast<VertexAnimObj *>(obj) != nullptr;
    if (type == "VertexAnimObjLm")
        return dynamic_cast<VertexAnimObjLightMap *>(obj) != nullptr;
    if (type == "MovieObj")
        return dynamic_cast<MovieObj *>(obj) != nullptr;
    if (type == "TextObj")
        return dynamic_cast<TextML *>(obj) != nullptr;
    if (type == "CrossFadeObj")
        return dynamic_cast<CrossFadeLightMap *>(obj) != nullptr;
    if (type == "EmitterParticleObj")
        return dynamic_cast<EmitterParticleEffect_ext *>(obj) != nullptr;
    return -1;
}

}  // namespace

// Tutorial flags and the task graph are reset and rebuilt before any object exists, because a new
// scene loses the task state the store does not keep. The fader fades to clear over kOpenSeconds
// and blocks the mouse until UpdateScene lifts the block.
HoGameScene::HoGameScene(EngineAppBase *app, const std::string &backScene) : XmlScene(app) {
    Tutorial::ClearDialogShown();
    Tutorial::ClearActiveSteps();
    // Task and graph state that the game-state store does not keep is lost with every new scene.
    if (HintObjSystem *tasks = GetHintObjSystem()) {
        tasks->Clear();
        tasks->LoadTaskObjects();
        tasks->Build();
    }
    HintGraph::AddTransitions();
    HintGraph::OpenDefaultEdges();
    mGlints = new GlintsDistribute(this);
    mBackScene = backScene;
    new HoMsg(this);
    mBlackFader = new AnimSprite(this);
    AddToRender(mBlackFader, kHudMouseLayer);
    mBlackFader->Place(0, kDesignCenterX, kDesignCenterY, kDesignWidth, kDesignHeight);
    mBlackFader->SetImage(std::string("IMAGE_FG_BLACK"));
    mBlackFader->FadeTo(0, kOpenSeconds, kInterpolateLinear);
    mBlackFader->SetMouseBlocker(true);
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    CreateHud();
    SetCongratulationPumpOn(true);
}

// The scene manager hears of the deletion before the base classes are torn down.
HoGameScene::~HoGameScene() { SceneManager::OnSceneDeleted(this); }

// Keys reach the console only while it is open. The grave key closes it instead of being passed
// on.
void HoGameScene::KeyUp(int key) {
    if (!mDevConsole || !mDevConsole->IsOpen())
        return;
    if (key == KIT_VK_GRAVE)
        mDevConsole->Close();
    else
        mDevConsole->KeyUp(key);
}

void HoGameScene::KeyChar(wchar_t c) {
    // The base scene always sees the character first, whether or not the console is open.
    XmlScene::KeyChar(c);
    // The grave accent opens and closes the console and is never typed into it.
    if (mDevConsole && mDevConsole->IsOpen() && c != L'`')
        mDevConsole->KeyChar(c);
}

void HoGameScene::UpdateScene(double sceneTime) {
    XmlScene::UpdateScene(sceneTime);
    // Once the opening fade has run its time, the fader stops taking the mouse. The flag makes
    // this happen a single time.
    if (!mFaderReleased && sceneTime >= kOpenSeconds) {
        mBlackFader->SetMouseEnabled(false);
        mFaderReleased = true;
    }
}

void HoGameScene::LoadScene(const std::string &key) {
    // Must come first: the resource loop below and PlaceTasks both read mResourceFolders, whose
    // index 0 is the scene's own folder.
    CollectCloseUpNames();
    ResourceManager *resources = Resources(this);
    if (resources)
        resources->SetRootFolder(kScenesFolder);
    for (size_t i = 0; i < mResourceFolders.size(); ++i) {
        if (resources)
            resources->LoadFolder(mResourceFolders[i]);
        // Only the scene's own folder registers its VAO subfolder. The close-up folders add none.
        if (i == 0 && gVertexAnimationManager)
            gVertexAnimationManager->AddGroup(kSceneVaoGroup, kScenesFolder + mResourceFolders[i] + L"/VAO/");
    }
    // The pictures the first frame draws make their textures as it draws them; the rest (the close-ups') are
    // made over the frames after it rather than all in this one.
    if (resources)
        resources->PrepareTexturesOverFrames();
    // Frame animations are read before XmlScene builds the objects, because ImageAnim objects look
    // up their frames by name while they are created.
    LoadSceneAnimations(mSceneName);
    XmlScene::LoadScene(key);
    // Tasks are placed after loading. They read the stored descriptions of the scene and of each
    // close-up.
    PlaceTasks(key);
    // Scenes derived from KeySceneBase update the map, except the mini-game scenes among them.
    if (dynamic_cast<KeySceneBase *>(this) && !dynamic_cast<MiniGameSceneBase *>(this)) {
        // The map reads where the player is and which locations were seen.
        SetGameString(L"CURRENT_KEY_SCENE_LOCATION_NAME", WidenString(key));
        Map::SetLocationVisited(WidenString(key), true);
    }
}

// The id is ignored. Scene objects get an empty owner name, while close-up objects get theirs
// through MakeCloseUpObject.
BaseGameObj *HoGameScene::CreateObject(const std::string &, const ObjectDesc &desc) {
    return CreateObjectByType(std::wstring(), desc);
}

// For each cross-fade, the pair "-1_sm"/"-2_sm" is tried before "-1_sma"/"-2_sma". A cross-fade
// "glow" joins "glow-1_sm" and "glow-2_sm" when both exist. A half pair does not count. With no
// full pair the scene shows a message.
void HoGameScene::PostLoad() {
    for (BaseGameObj *obj : GetCreatedObjects()) {
        auto *crossFade = dynamic_cast<CrossFadeLightMap *>(obj);
        if (!crossFade)
            continue;
        const std::string name = crossFade->GetName();
        bool joined = false;
        for (const char *suffix : {"_sm", "_sma"}) {
            const std::string first = name + "-1" + suffix, second = name + "-2" + suffix;
            // Either pair may be absent: no report for the first look.
            AnimSprite *one = dynamic_cast<AnimSprite *>(LookUp(first, false));
            AnimSprite *two = dynamic_cast<AnimSprite *>(LookUp(second, false));
            if (one && two) {
                crossFade->SetFirstImage(one);
                crossFade->SetSecondImage(two);
                crossFade->Start(false);
                joined = true;
                break;
            }
        }
        if (!joined)
            ShowSceneMessage(WidenString(name), L"No initialized crossfade sprites detected in there!");
    }
}

void HoGameScene::Init() {
    AddParticles(L"StandartDust", 5, 1, 0)->SetInterval1(10);
    // A forced next teleport that names this scene is cleared once the scene is reached. One that
    // names another scene is kept.
    const std::wstring forced = GetGameString(L"Map__SetForcedNextTeleport", L"");
    if (!mSceneName.empty() && forced == WidenString(mSceneName))
        SetGameString(L"Map__SetForcedNextTeleport", L"");
}

// There are three outcomes. An object whose class does not fit its record's typed element writes
// nothing. A type with no typed writer falls back to WriteObjectElement. Any other object gets a
// typed element with its id, typed attributes and shared flags. The result is true in every case,
// including when there is no writer.
bool HoGameScene::WriteObjectXml(XMLWriter *writer, BaseGameObj *obj, const ObjectDesc &desc) {
    const int ofClass = IsOfElementClass(obj, desc.mType);
    if (!writer || ofClass == 0)
        return true;
    if (ofClass < 0) {
        WriteObjectElement(writer, desc);
        return true;
    }
    writer->StartElement(WidenString(desc.mType));
    writer->WriteAttribute(L"id", WidenString(desc.mId));
    WriteTypedAttributes(writer, desc);
    WriteDescFlags(writer, desc);
    writer->StopElement();
    return true;
}

// Glints stay off for the whole cut scene and come back when it ends.
void HoGameScene::OnCutSceneStart(int) { mGlints->SetEnabled(false); }

void HoGameScene::OnCutSceneEnd(int) { mGlints->SetEnabled(true); }

void HoGameScene::CreateBackCatcher() {
    // There is no back catcher for an empty back scene or for "SCENE_NONE". A second call kills
    // the old catcher and makes a new one.
    if (mBackScene.empty() || mBackScene == "SCENE_NONE")
        return;
    if (mBackCatcher)
        mBackCatcher->Kill();
    mBackCatcher = new MotionCatcherTeleport(this, std::wstring(), 2, mBackScene, false, 0, nullptr, "CATHER_NONE", false);
    mBackCatcher->Place(0, 658, 710, 582, 157);
    AddToRender(mBackCatcher, kHudMouseLayer);
    mBackCatcher->SetCursorKind(kCursorBack);
    mBackCatcher->SetMouseBlocker(true);
    // The guide button overlaps the strip.
    if (mGuideBtn)
        MoveObjectToTop(mGuideBtn);
}

// Unloads every folder that LoadScene loaded and the VAO group. It also drops all frame
// animations, including those of other scenes loaded since the last release.
void HoGameScene::ReleaseSceneResources() {
    if (ResourceManager *resources = Resources(this))
        for (const std::wstring &folder : mResourceFolders)
            resources->UnloadFolder(folder);
    if (gVertexAnimationManager)
        gVertexAnimationManager->RemoveGroup(kSceneVaoGroup);
    gSceneAnimations.clear();
}

void HoGameScene::CollectCloseUpNames() {
    // Index 0 is always the scene's own folder and close-up folders follow it. PlaceTasks depends
    // on this by starting at 1.
    mResourceFolders.assign(1, WidenString(mSceneName));
    for (const std::wstring &folder : ListCloseUpFolders(WidenString(mSceneName)))
        mResourceFolders.push_back(folder);
}

void HoGameScene::PlaceTasks(const std::string &key) {
    HintObjSystem *tasks = GetHintObjSystem();
    if (!tasks)
        return;
    // The scene's own records are copied out of the description map in its key order.
    std::vector<ObjectDesc> objects;
    for (const auto &[id, desc] : mDescs)
        objects.push_back(desc);
    std::map<std::string, std::vector<ObjectDesc>> closeUps;
    for (size_t i = 1; i < mResourceFolders.size(); ++i) {
        const std::string folder = NarrowString(kScenesFolder + mResourceFolders[i]);
        const std::string path = folder + "/scene_base.xml";
        std::string text;
        // A close-up without its description reports that when it opens.
        if (!KitResource::loadResource(path, text))
            continue;
        std::list<ObjectDesc> records;
        ReadSceneText(text, path, records);
        // Keyed by the folder's last path part: "Res/Scenes/X" gives the key "X".
        closeUps[folder.substr(folder.rfind('/') + 1)].assign(records.begin(), records.end());
    }
    tasks->PlaceTasks(WidenString(key), objects, closeUps);
}

// Fades to black over kLeaveSeconds and adds a full-canvas mouse blocker that is never removed
// here. No input reaches the scene while it leaves.
void HoGameScene::BeginLeave() {
    mBlackFader->SetVisible(true);
    mBlackFader->FadeTo(255, kLeaveSeconds, kInterpolateSineIn);
    auto *blocker = new BaseGameObj(this);
    blocker->Place(0, kDesignCenterX, kDesignCenterY, kDesignWidth, kDesignHeight);
    blocker->SetMouseBlocker(true);
    AddToRender(blocker, kHudMouseLayer);
}

HintObjSystem *HoGameScene::GetHintObjSystem() const {
    // Null without an app or without the global services. The constructor and PlaceTasks then skip
    // all task work.
    return GetApp() && gGameServices ? gGameServices->GetTaskGraph() : nullptr;
}

void HoGameScene::UpdateCorvamereBoxBtn(float fadeTime) {
    if (mCorvamereBoxBtn)
        mCorvamereBoxBtn->UpdateAssemblyGlow(this, fadeTime);
}

void HoGameScene::OnJournalClosed() {
    if (mJournalBtn)
        mJournalBtn->SetCell(0);
}

void HoGameScene::OnInventoryPanelRaised() {
    if (mLightBox)
        mLightBox->MoveToTop();
    if (mCorvamereBoxBtn)
        mCorvamereBoxBtn->MoveToTop();
}

// Each call raises one object above the rest, so the box button, raised last, ends on top. Its
// glow is then refreshed over 0.25 s.
void HoGameScene::HudButtonsToTop() {
    if (mJournalBtn)
        mJournalBtn->MoveToTop();
    if (mGameMenuBtn)
        mGameMenuBtn->BringToTop();
    if (mLightBox)
        mLightBox->MoveToTop();
    if (mCorvamereBoxBtn)
        mCorvamereBoxBtn->MoveToTop();
    UpdateCorvamereBoxBtn(0.25f);
}

// Dispatches on the record type. Catchers share the placement code after their branch, other types
// return from their own branch, and any unknown type becomes a plain sprite. The owner name is
// empty for scene objects and holds the close-up id for close-up objects.
BaseGameObj *HoGameScene::CreateObjectByType(std::wstring ownerName, const ObjectDesc &desc) {
    const std::string &type = desc.mType;
    MotionCatcher *catcher = nullptr;
    if (type == "CatcherClick") {
        catcher = new MotionCatcher(this, ownerName, this, desc.mId, GestureKind::Click, 0, true);
        // Later flags win.
        if (desc.mZoom)
            catcher->SetCursorKind(kCursorZoom);
        if (desc.mTake)
            catcher->SetCursorKind(kCursorTake);
        if (desc.mGoto) {
            catcher->SetWalkDirection(desc.mTeleportDirection);
            catcher->SetCursorKind(kCursorWalk);
        }
        // A record with both goto and talk keeps its walk direction but ends with the talk cursor.
        if (desc.mTalk)
            catcher->SetCursorKind(kCursorTalk);
    } else if (type == "CatcherCloseUp") {
        catcher = new MotionCatcherCloseUpper(this, ownerName, WidenString(desc.mCloseUpId), nullptr, desc.mId, 0,
                                              desc.mNoframe, desc.mFrameType);
    } else if (type == "CatcherTeleport") {
        catcher = new MotionCatcherTeleport(this, ownerName, desc.mTeleportDirection, desc.mSceneId, desc.mHidden, 0,
                                            nullptr, desc.mId, desc.mZoom || desc.mHidden);
        // A zoom teleport shows the zoom cursor. Any other teleport takes the record's walk
        // direction.
        if (desc.mZoom)
            catcher->SetCursorKind(kCursorZoom);
        else
            catcher->SetWalkDirection(desc.mTeleportDirection);
        catcher->SetIndoor(desc.mIsIndoorScene);
        if (desc.mTransitToSceneActivator)
            catcher->SetHintEdge(GetScenePrefix(), WidenString(desc.mSceneId));
    }
    if (catcher) {
        catcher->SetGlintOffset(desc.mGlintX, desc.mGlintY);
        Place(catcher, desc);
        catcher->SetForcedBlockMouse(desc.mForcedBlockMouse);
        // The forced block flag both marks the catcher and makes it a mouse blocker.
        catcher->SetMouseBlocker(desc.mForcedBlockMouse);
        if (!desc.mPoly.empty())
            ParseHitPolygon(catcher->GetHitPolygon(), desc.mPoly);
        catcher->SetRotation(desc.mRotateAngle);
        return catcher;
    }
    if (type == "LightMap") {
        auto *light = new SceneLightMap(this);
        // An "lm2" light flickers between the two alphas with the record's timing. Any other kind
        // gets fixed levels and the logic flag. Each alpha is cut to 8 bits.
        if (desc.mLmType == "lm2")
            light->SetFlicker(Byte(desc.mBaseAlpha), Byte(desc.mFlickedAlpha), desc.mTime, desc.mTickTime);
        else
            light->SetAlphaLevels(Byte(desc.mBaseAlpha), Byte(desc.mFlickedAlpha), desc.mLogic);
        DressSprite(light, desc);
        return light;
    }
    if (type == "PickUpObj") {
        auto *pickUp = new PickUpObject(this, ownerName);
        DressSprite(pickUp, desc);
        pickUp->SetMouseBlocker(desc.mForcedBlockMouse);
        return pickUp;
    }
    // The collectible's element names and classes are crossed.
    AnimSprite *collectible = nullptr;
    if (type == "LilyX")
        collectible = new Lily(this, desc.mId);
    else if (type == "Lily")
        collectible = new LilyX(this);
    else if (type == "LilyPath")
        collectible = new LilyPath(this);
    if (collectible) {
        DressSprite(collectible, desc);
        return collectible;
    }
    if (type == "MovieObj") {
        auto *movie = new MovieObj(this);
        Place(movie, desc);
        // For example, scene "Hall" with resource "door" gives "Res/Scenes/Hall/video/door.ogv".
        const std::wstring file = kScenesFolder + WidenString(mSceneName + "/video/" + desc.mResource + ".ogv");
        movie->SetMovieFileName(file);
        // Play-always starts the movie now and loops it. The looped flag alone only marks it to
        // loop when it is played later.
        if (desc.mPlayAlways) {
            movie->PlayMovie(file, false);
            movie->SetLooped();
        } else if (desc.mLooped) {
            movie->SetLooped();
        }
        movie->SetListener(this);
        return movie;
    }
    if (type == "VertexAnimObj" || type == "VertexAnimObjLm") {
        const bool lightMap = type == "VertexAnimObjLm";
        VertexAnimObj *vao = lightMap ? new VertexAnimObjLightMap(this) : new VertexAnimObj(this);
        const std::wstring name = WidenString(desc.mResource);
        vao->SetLayer(desc.mLayer);
        // Without a position override, the animation's own centre replaces the record's position.
        // The size always comes from the manager and stays 0 x 0 without one.
        float x = desc.mX, y = desc.mY, width = 0, height = 0;
        if (gVertexAnimationManager) {
            if (!desc.mChangeDefaultPos)
                gVertexAnimationManager->GetCenter(name, x, y);
            gVertexAnimationManager->GetSize(name, width, height);
        }
        vao->SetPos(x, y);
        vao->SetSize(width, height);
        if (lightMap) {
            static_cast<VertexAnimObjLightMap *>(vao)->SetFlicker(Byte(desc.mBaseAlpha), Byte(desc.mFlickedAlpha),
                                                                  desc.mTime, desc.mTickTime);
            ApplyAdditive(vao, desc);
        }
        if (desc.mFps != -1)
            vao->SetSpeed(float(desc.mFps));
        if (desc.mPlayType == "always") {
            vao->PlayAnimation(name, 0);
            vao->SetLoop(true);
        } else if (desc.mPlayType == "firstframe" || desc.mPlayType == "lastframe") {
            vao->PlayAnimation(name, 0);
            if (desc.mPlayType == "lastframe")
                vao->SetFrame(float(vao->GetFrameCount() - 1));
            vao->Stop();
            vao->SetLoop(desc.mLooped);
        } else {
            vao->SetVertexAnimatiobName(name);
            vao->SetLoop(desc.mLooped);
        }
        if (!lightMap)
            ApplyAdditive(vao, desc);
        vao->SetListener(this);
        return vao;
    }
    if (type == "CrossFadeObj") {
        auto *crossFade = new CrossFadeLightMap(this);
        crossFade->SetParams(Byte(int(desc.mMinAlpha1)), Byte(int(desc.mMaxAlpha1)), Byte(int(desc.mMinAlpha2)),
                             Byte(int(desc.mMaxAlpha2)), desc.mMinTime, desc.mMaxTime);
        return crossFade;
    }
    if (type == "TextObj") {
        auto *text = new TextML(this);
        text->AddToScene(0);
        // The Japanese font is used only with the language "jp" and a record font other than
        // FONT_DEFAULT. Otherwise the normal font id is used.
        const bool japanese = GetApp() && gGameServices && gGameServices->GetLanguage() == L"jp" && desc.mLocFontID_jp != "FONT_DEFAULT";
        text->SetFont(WidenString(japanese ? desc.mLocFontID_jp : desc.mFontID), desc.mFontSize);
        text->SetAlignment(desc.mTextAlign);
        text->SetSpacing(desc.mKerning);
        text->SetSize(desc.mWidth, desc.mHeight);
        text->SetPos(desc.mX, desc.mY);
        text->SetLayer(desc.mLayer);
        text->SetRotation(desc.mRotateAngle);
        text->SetColor(desc.mColor);
        text->SetInheritAlphaOnly(true);
        text->SetTextId(WidenString(desc.mTextID));
        text->SetLineSpacingFactor(desc.mYSpacing);
        text->SetFitToWidth(true);
        return text;
    }
    if (type == "EmitterParticleObj") {
        auto *effect = new EmitterParticleEffect_ext(this, WidenString(desc.mResource));
        // Prepared, not running.
        effect->Start();
        effect->Stop(true);
        effect->SetLoopMode(desc.mLooped ? 1 : 0);
        // A scaling of -1 or below keeps the effect's own scale.
        if (desc.mScaling > -1)
            effect->SetScale(desc.mScaling);
        if (desc.mChangeDefaultPos)
            effect->SetPos(desc.mX, desc.mY);
        // Play-always starts the effect, applies the time jump and forces looping, whatever the
        // looped flag says.
        if (desc.mPlayAlways) {
            effect->Start();
            effect->SetInterval1(desc.mTimeJump);
            effect->SetLoopMode(1);
        }
        effect->SetLayer(desc.mLayer);
        effect->AddToScene(0);
        return effect;
    }
    if (type == "Animation") {
        auto *sprite = new AnimSpriteExt(this);
        sprite->SetName(desc.mId);  // so that a missing animation is reported with its object
        sprite->AddToScene(0);
        Place(sprite, desc);
        sprite->SetAnimation(desc.mResource, true);
        sprite->StopAnimation();  // held on its first frame
        ApplyAdditive(sprite, desc);
        sprite->SetMouseBlocker(desc.mForcedBlockMouse);
        sprite->SetLooped(desc.mLooped);
        sprite->SetRotation(desc.mRotateAngle);
        if (desc.mFps != -1)
            sprite->SetFps(float(desc.mFps));
        if (desc.mPlayAlways)
            sprite->SetAnimation(desc.mResource, true);
        return sprite;
    }
    if (type == "ImageAnim") {
        auto *player = new ImagePlayer(this);
        player->SetLayer(desc.mLayer);
        // An fps of -1 means the 15 fps default.
        player->SetFps(desc.mFps == -1 ? kImagePlayerFps : float(desc.mFps));
        ApplyAdditive(player, desc);
        // A missing frame animation is logged by FindSceneAnimation, and the player gets no
        // frames.
        if (const std::vector<SceneAnimationFrame> *frames = FindSceneAnimation(desc.mImageParamXml))
            for (const SceneAnimationFrame &frame : *frames)
                player->AddFrame(WidenString(frame.mImage), desc.mLayer, kImageFrameZOrder, frame.mX, frame.mY,
                                 frame.mWidth, frame.mHeight);
        player->AddAnimation(WidenString(desc.mAnimation));
        player->SetLooped(desc.mLooped);
        if (desc.mPlayType == "always") {
            player->Play(0);
        } else if (desc.mPlayType == "firstframe") {
            player->Play(0);
            player->Pause();
        } else if (desc.mPlayType == "lastframe") {
            // The last-frame type starts at the final frame and pauses there. Other types than
            // these three leave the player idle.
            player->Play(player->GetFrameCount() - 1);
            player->Pause();
        }
        player->SetListener(this);
        return player;
    }
    // Every type not handled above ends here as a placed, dressed sprite.
    auto *sprite = new AnimSprite(this);
    DressSprite(sprite, desc);
    sprite->SetMouseBlocker(desc.mForcedBlockMouse);
    return sprite;
}

void HoGameScene::HideObject(std::string name, float fadeTime, float delay) {
    FadeObjectAndShadow(name, false, fadeTime, delay);
}

void HoGameScene::ShowObject(std::string name, float fadeTime, float delay) {
    FadeObjectAndShadow(name, true, fadeTime, delay);
}

MotionCatcher *HoGameScene::GetCatcher(std::string name) { return dynamic_cast<MotionCatcher *>(FindObject(name)); }

// Names that are unknown or do not belong to a catcher are ignored.
void HoGameScene::EnableCatcher(std::string name) {
    if (MotionCatcher *catcher = GetCatcher(name))
        catcher->Enable();
}

void HoGameScene::DisableCatcher(std::string name) {
    if (MotionCatcher *catcher = GetCatcher(name))
        catcher->Disable(true);
}

// Starts at alpha 0 and fades in while it plays. A missing movie shows an error and nothing else
// happens.
void HoGameScene::PlayMovie(std::string name, float fadeTime) {
    MovieObj *movie = GetMovie(name);
    if (!movie) {
        ShowSceneMessage(L"HoGameScene Error", WidenString("MovieObj: " + name + " not found!"));
        return;
    }
    movie->SetAlpha(0);
    movie->FadeTo(255, fadeTime, kInterpolateLinear);
    movie->PlayMovie(movie->GetFileName(), false);
}

void HoGameScene::ShowCutSceneMovie(const std::string &movie, float fade) {
    constexpr int kCutSceneMovieLayer = 1;
    // Re-added under mouse layer 1 for the cut scene. EndCutSceneMovie moves it back to 0.
    if (MovieObj *obj = GetMovie(movie)) {
        QueueRemoveFromRender(obj);
        AddToRender(obj, kCutSceneMovieLayer);
    }
    PlayMovie(movie, fade);
}

void HoGameScene::EndCutSceneMovie(const std::string &movie, float fade) {
    if (MovieObj *obj = GetMovie(movie)) {
        // Back among the scene's objects: mouse layer 1 stands still once input comes back, which would freeze the
        // fade part-way and keep the stop from coming.
        if (obj->GetMouseLayer() != 0) {
            QueueRemoveFromRender(obj);
            AddToRender(obj, 0);
        }
        obj->FadeTo(0, fade, kInterpolateLinear);
        obj->Stop(fade);
    }
}

bool HoGameScene::CatchSceneLight(const std::string &colour, const std::string &catcher, const std::string &sparkle,
                                  const std::string &flight) {
    // Refusal by the light box returns false with no effect. Otherwise the scene moves to mouse
    // layer 1, the catcher is disabled, the sparkle stops and the light is taken.
    if (!LightBox::MayCatch(mLightBox, colour))
        return false;
    PlaySfx("CorvamereBox/catch_light");
    SetMouseLayer(1);
    DisableCatcher(catcher);
    if (EmitterParticleEffect_ext *particles = GetParticles(sparkle))
        particles->Stop(true);
    LightBox::TakeLight(mLightBox, colour, flight, 4.8f, 3.0f);
    return true;
}

// Returns the animation's duration, or -1 for a missing name. ShowVaoLastFrame relies on the -1 to
// stop early.
float HoGameScene::PlayVao(std::string name, float fadeTime) {
    VertexAnimObj *vao = GetVertexAnim(name);
    if (!vao) {
        ShowSceneMessage(L"HoGameScene Error", WidenString("VertexAnimObj: " + name + " not found!"));
        return -1;
    }
    vao->SetAlpha(0);
    vao->FadeTo(255, fadeTime, kInterpolateLinear);
    vao->PlayAnimation(0);
    return vao->GetDuration();
}

void HoGameScene::ShowVaoLastFrame(std::string name, float fadeTime) {
    // Playing first sets up the fade-in. The animation then jumps to its last frame and stops.
    if (PlayVao(name, fadeTime) < 0)
        return;
    VertexAnimObj *vao = GetVertexAnim(name);
    vao->SetFrame(float(vao->GetFrameCount() - 1));
    vao->Stop();
}

void HoGameScene::PlayImagePlayer(std::string name, float fadeTime) {
    ImagePlayer *player = GetImagePlayer(name);
    if (!player) {
        ShowSceneMessage(L"HoGameScene Error", WidenString("ImagePlayer: " + name + " not found!"));
        return;
    }
    player->Play(0);
    player->SetAlpha(0);
    player->FadeTo(255, fadeTime, kInterpolateLinear);
}

void HoGameScene::ShowWrongItemBubble() {
    static const wchar_t *const kKeys[] = {L"bb_you_must_try_something_else", L"bb_this_wont_help",
                                           L"bb_its_not_what_i_need"};
    // Random() % 3 always lands on one of the three keys.
    HoMsg::ShowMessage(kKeys[Random() % 3], 0);
}

void HoGameScene::ShowItemOnItemBubble() { HoMsg::ShowMessage(L"bb_i_can't_use_item_on_item", 0); }

// Works on any scene passed in, not only this one, and starts the effect at once.
PartEffect *HoGameScene::CreateGraveSkullParticles(VeskScene *scene, float x, float y, float width, float height) {
    auto *effect = new PartEffect(scene);
    scene->AddToRender(effect, 0);
    effect->Place(0, x, y, width, height);
    SetupSkullParticles(effect);
    effect->Restart(false);
    return effect;
}

void HoGameScene::SetBackScene(std::string name) {
    // Without a back catcher the new name is not stored either.
    if (!mBackCatcher)
        return;
    mBackScene = name;
    mBackCatcher->SetTargetScene(WidenString(name));
}

void HoGameScene::LoadSceneAnimations(std::string scene) {
    const std::string folder = "Res/Scenes/" + scene + "/Animations/";
    std::vector<std::string> files, folders;
    // A missing Animations folder loads nothing. Otherwise each ".xml" file is stored under its
    // name minus the last four characters, so "smoke.xml" becomes "smoke".
    if (!KitMiscTools::listFolder(folder, files, folders))
        return;
    std::vector<std::string> names;
    for (const std::string &file : files)
        if (IsFolderEntryKept(file) && file.find(".xml") != std::string::npos)
            names.push_back(file.substr(0, file.size() - 4));
    for (const std::string &name : names)
        gSceneAnimations[name] = ReadSceneAnimation(scene, name);
}

std::vector<SceneAnimationFrame> HoGameScene::ReadSceneAnimation(std::string scene, std::string animation) {
    std::vector<SceneAnimationFrame> frames;
    std::string text;
    // A missing file shows a message and yields no frames. A document without a SceneContent root
    // also yields none.
    if (!KitResource::loadResource("Res/Scenes/" + scene + "/Animations/" + animation + ".xml", text)) {
        ShowSceneMessage(L"Error", WidenString(FormatString("can't open \"%s\" animation file", animation.c_str())));
        return frames;
    }
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    const tinyxml2::XMLElement *root = document.FirstChildElement("SceneContent");
    if (!root)
        return frames;
    for (const tinyxml2::XMLElement *element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        // Each child element becomes one frame. A missing image attribute gives UNKNOWN_IMAGE.
        SceneAnimationFrame frame;
        const char *image = element->Attribute("image");
        frame.mImage = image ? image : "UNKNOWN_IMAGE";
        ReadPoint(element, "pos", frame.mX, frame.mY);
        ReadPoint(element, "size", frame.mWidth, frame.mHeight);
        frames.push_back(frame);
    }
    return frames;
}

const std::vector<SceneAnimationFrame> *HoGameScene::FindSceneAnimation(std::string name) {
    auto found = gSceneAnimations.find(name);
    if (found != gSceneAnimations.end())
        return &found->second;
    KitLog::write("HoGameScene: no frame animation \"%s\"", name.c_str());
    return nullptr;
}

std::vector<std::wstring> HoGameScene::ListCloseUpFolders(std::wstring scene) { return ListSceneCloseUps(scene); }

void HoGameScene::RegisterCloseUp(CloseUpLoaderBase *closeUp) { mCloseUps.push_back(closeUp); }

void HoGameScene::OnCloseUpPushed(CloseUpLoaderBase *closeUp) {
    // The pushed close-up becomes current and goes on top of the open stack.
    SetCurrentCloseUp(closeUp);
    mOpenCloseUps.push_back(closeUp);
}

BaseGameObj *HoGameScene::MakeCloseUpObject(const std::string &closeUpId, const ObjectDesc &desc) {
    // A scene class may make the object itself. Otherwise it is built by type, with the close-up
    // id as owner.
    BaseGameObj *obj = CreateCloseUpObject(desc.mId, desc);
    return obj ? obj : CreateObjectByType(WidenString(closeUpId), desc);
}

void HoGameScene::OnCloseUpLoaded(const std::string &closeUp) {
    // The opening flag is raised only around OnCloseUpOpened.
    SetCloseUpOpening(true);
    OnCloseUpOpened(closeUp);
    SetCloseUpOpening(false);
}

void HoGameScene::OnCloseUpPopped() {
    // Pops the top close-up, and the one below it, or none, becomes current. A pop on an empty
    // stack changes nothing.
    if (!mOpenCloseUps.empty())
        mOpenCloseUps.pop_back();
    SetCurrentCloseUp(mOpenCloseUps.empty() ? nullptr : mOpenCloseUps.back());
}

void HoGameScene::AddGlint(BaseGameObj *obj, const std::wstring &group, float x, float y) {
    if (mGlints)
        mGlints->AddObject(obj, group, x, y);
}

void HoGameScene::RemoveGlint(BaseGameObj *obj) {
    if (mGlints)
        mGlints->RemoveObject(obj);
}

void HoGameScene::PushGlintGroup(const std::wstring &group) {
    if (mGlints)
        mGlints->PushGroup(group);
}

void HoGameScene::PopGlintGroup() {
    if (mGlints)
        mGlints->PopGroup();
}

void HoGameScene::OnObjectDeleted(BaseGameObj *obj) {
    XmlScene::OnObjectDeleted(obj);
    // No lookup may hand out a deleted object.
    if (auto named = mNames.find(obj); named != mNames.end()) {
        // The id entry is erased only while it still maps to this object, so a newer object
        // registered under the same id stays findable.
        auto at = mObjects.find(named->second);
        if (at != mObjects.end() && at->second == obj)
            mObjects.erase(at);
        mNames.erase(named);
    }
    mCreated.remove(obj);
    // A deleted close-up leaves both lists, and the current one falls back to the top of the open
    // stack. Any other object is forgotten by every close-up.
    if (auto *closeUp = dynamic_cast<CloseUpLoaderBase *>(obj)) {
        std::erase(mCloseUps, closeUp);
        std::erase(mOpenCloseUps, closeUp);
        if (mCurrentCloseUp == closeUp)
            mCurrentCloseUp = mOpenCloseUps.empty() ? nullptr : mOpenCloseUps.back();
        return;
    }
    for (CloseUpLoaderBase *closeUp : mCloseUps)
        closeUp->ForgetObject(obj);
}

void HoGameScene::DispatchMouseToObjects(int x, int y, float sceneX, float sceneY, int button, int value,
                                         int kind) {
    // With two or more close-ups open, hits on objects owned by any close-up below the top are
    // dropped. With close-ups A then B open, clicks on A's objects never arrive. On a move or
    // drag, a dropped object that is still hovered goes onto mLeft.
    if (mOpenCloseUps.size() > 1) {
        const bool leaveCheck = kind == kMouseEventMove || kind == kMouseEventDrag;
        auto beneath = [this](BaseGameObj *obj) {
            // The end()-1 bound leaves out the top close-up, so its objects keep their hits.
            return std::any_of(mOpenCloseUps.begin(), mOpenCloseUps.end() - 1,
                               [obj](CloseUpLoaderBase *closeUp) { return closeUp->Owns(obj); });
        };
        std::erase_if(mHitBlockers, beneath);
        std::erase_if(mHit, [&](BaseGameObj *obj) {
            if (!beneath(obj))
                return false;
            if (leaveCheck && obj->IsHovered())
                mLeft.push_back(obj);
            return true;
        });
    }
    VeskScene::DispatchMouseToObjects(x, y, sceneX, sceneY, button, value, kind);
}

// Congratulations are held while any close-up is open.
bool HoGameScene::HoldsCongratulations() { return !mOpenCloseUps.empty(); }

void HoGameScene::CreateHud() {
    mJournalBtn = new JournalBtn(this);
    // The buttons attached to the journal button keep their place relative to it and move with it.
    const auto attach = [this](BaseGameObj *child) {
        float x = 0, y = 0;
        // The child's screen position is turned into the journal button's local coordinates, so
        // the attach keeps it where it already was.
        mJournalBtn->ScreenToLocal(child->GetX(), child->GetY(), x, y);
        child->AttachTo(mJournalBtn, false, false, false, false, x, y);
    };
    mTaskListBtn = new TaskListBtn(this);
    attach(mTaskListBtn);
    mHintBackdrop = new AnimSprite(this);
    AddToRender(mHintBackdrop, kHudMouseLayer);
    mHintBackdrop->SetPos(1045, 684);
    mHintBackdrop->SetSize(254, 168);
    mHintBackdrop->SetImage(std::string("IMAGE_HINT_SKULL_BACK2"));
    mGameMenuBtn = new GameMenuBtn(this);
    mMapBtn = new MapBtn(this);
    attach(mMapBtn);
    mCorvamereBoxBtn = new CorvamereBoxBtn(this);
    attach(mCorvamereBoxBtn);
    mLightBox = new LightBox(this);
    mGuideBtn = new GuideBtn(this);
    attach(mGuideBtn);
    // In the replay slot, the journal button, along with the buttons attached to it, and the map
    // button are parked off screen.
    if (GetCurrentSlot() == kReplaySlot) {
        mJournalBtn->SetPos(kOffScreenX, 0);
        mMapBtn->SetPos(kOffScreenX, 0);
    }
}

void HoGameScene::FadeObjectAndShadow(const std::string &name, bool show, float fadeTime, float delay) {
    // The object and its shadow are looked up apart, so either may be missing without affecting
    // the other.
    BaseGameObj *obj = FindObject(name);
    BaseGameObj *shadow = GetShadowObject(name);
    // At once unless the delay is above the float epsilon.
    const auto fade = [&](BaseGameObj *target, unsigned char alpha) {
        if (delay <= 1.2e-7f)
            target->FadeTo(alpha, fadeTime, kInterpolateLinear);
        else
            target->FadeToDelayed(delay, alpha, fadeTime, kInterpolateLinear);
    };
    if (obj) {
        // A light map starts its flicker when shown and loses its timers and flicker when hidden.
        if (auto *light = dynamic_cast<SceneLightMap *>(obj)) {
            if (show) {
                light->StartFlicker();
            } else {
                light->KillAllTimers();
                light->StopFlicker();
            }
        }
        fade(obj, show ? 255 : 0);
        // The mouse follows visibility. A pick-up also gets its shown or hidden call after the
        // fade starts.
        obj->SetMouseEnabled(show);
        if (auto *pickUp = dynamic_cast<PickUpObject *>(obj)) {
            if (show)
                pickUp->OnShown();
            else
                pickUp->OnHidden();
        }
    }
    // The scene's show leaves the partner hidden; a close-up's show fades it in.
    if (shadow)
        fade(shadow, 0);
}

}  // namespace Vesk
