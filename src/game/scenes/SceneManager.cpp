/*
 * Owns the switch between game scenes: a request names the next scene and a delay, the pictures it
 * will load start decoding at once, and Update counts the delay down, asks the current scene to
 * close and, once no scene is current or released, makes the pending one, shows it and starts its
 * music. Each scene folder on disk gets the default factory, which registration can replace;
 * unknown keys fall back to SCENE_DEFAULT. Static entry points use one instance, and a deleted
 * scene must be reported through OnSceneDeleted so neither scene pointer is left dangling.
 */
#include "game/scenes/SceneManager.h"

#include <set>

#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Strings.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneFolders.h"
#include "game/scenes/XmlScene.h"
#include "media/ImagePredecoder.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "media/SoundManager.h"
#include "objects/ErrorBox.h"
#include "objects/ShadowSceneWidget.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace Vesk {

namespace {

const char kScenesFolder[] = "Res/Scenes/";
const wchar_t kScenesRoot[] = L"Res/Scenes/";
const char kDefaultScene[] = "SCENE_DEFAULT";
// The pictures of the interface every game scene shows; only the first scene made finds them to open.
const wchar_t kInterfaceGroup[] = L"hud";
// Streams 3 to 12 inclusive are the theme slots StartTheme fades before a new theme; the
// mini-game, hidden-object and fallback themes lie in that range.
constexpr int kFirstTheme = 3, kLastTheme = 12;
constexpr int kMiniGameTheme = 5, kHiddenObjectTheme = 6, kDefaultTheme = 9;
constexpr float kThemeFade = 0.3f;
constexpr int kReleaseMouseLayer = 3;  // above every ordinary object of the scene
// Fade time and hold time of the fade-to-black widget over a released scene.
constexpr int kReleaseFadeMs = 600, kReleaseHoldMs = 100;

// A location's theme by its scene key; a key not in the table gets kDefaultTheme, so CH3-Dungeon
// gives 7 and an unlisted scene 9.
int LocationTheme(const std::string &key) {
    static const std::map<std::string, int> kThemes = {
        {"CH1-Victoria-Street", 11}, {"CH1-Jewelry-Workshop", 9}, {"CH1-Spain-Square", 12},
        {"CH1-Circus", 10}, {"CH1-Spanish-Stairway", 11}, {"CH1-Fountain-Trevi", 11},
        {"CH1-Corsa-Street", 12}, {"CH2-Bakery", 9}, {"CH2-BrunoBedroom", 10},
        {"CH2-BrunoHouse", 9}, {"CH2-CastleRoof", 11}, {"CH2-ColonnaSquare", 12},
        {"CH2-GuardsRoom", 9}, {"CH2-InnerSantAngelo", 10}, {"CH2-JewelerHouse", 9},
        {"CH2-LucretiaHouse", 10}, {"CH2-OuterSantAngelo", 12}, {"CH2-Pantheon", 10},
        {"CH2-PantheonExterior", 11}, {"CH2-PublicSquare", 12}, {"CH2-Thermae", 9},
        {"CH3-Borghese-gardens", 11}, {"CH3-Coliseum", 11}, {"CH3-Coliseum-exterior", 12},
        {"CH3-Dungeon", 7}, {"CH3-Infirmary", 9}, {"CH3-SecretRoom", 10},
        {"CH3-Villa-Borghese", 11}, {"CH3-Villa-Borghese-gallery", 10}, {"CE-Alley", 12},
        {"CE-BurnedPavilion", 9}, {"CE-DresdenMainSquare", 8}, {"CE-DresdenTreasury", 9},
        {"CE-ExhibitionOrganizerEstate", 10}, {"CE-NoymarketSquare", 11}, {"CE-PavilionCellar", 10},
        {"CE-Port", 11}, {"CE-SecretRoom", 9}, {"CE-Wharf", 12},
    };
    auto found = kThemes.find(key);
    return found == kThemes.end() ? kDefaultTheme : found->second;
}

// The old scene's sounds end with it, except a mini-game's win and one latch that sound on into the next scene.
void StopSceneSounds() {
    // Both names are stored upper-cased once; every other effect is stopped, then idle effects are
    // released.
    static const std::set<std::string> kKept = {ToUpper(std::string("misc/minigame_win")),
                                                ToUpper(std::string("ch3_ardenneforest/insert_metal_latch.ogg"))};
    SoundManager *sounds = gEngineAppBase ? gEngineAppBase->GetSoundManager() : nullptr;
    // Sample fading is skipped while effects are blocked or no sound manager exists, but the
    // effect stop below still runs.
    if (!SoundEffectsBlocked && sounds)
        sounds->FadeOutAllSamples();
    StopAllSfx(&kKept);
    ReleaseIdleSfx();
}

void StartTheme(XmlScene *scene) {
    MusicManager *music = gEngineAppBase ? gEngineAppBase->GetMusicManager() : nullptr;
    if (!music)
        return;
    // A slot without its theme has nothing to fade and would only be reported.
    for (int stream = kFirstTheme; stream <= kLastTheme; ++stream)
        if (music->GetSoundInstance(stream))
            music->FadeOutStream(stream, kThemeFade);
    const int kind = scene->GetPlayKind();
    // Mini-game and hidden-object scenes get one theme each whatever their name; only locations
    // look up their key.
    const int theme = kind == SceneManager::kMiniGame       ? kMiniGameTheme
                      : kind == SceneManager::kHiddenObject ? kHiddenObjectTheme
                                                            : LocationTheme(scene->GetSceneName());
    // Without game services the old themes still fade but no new one starts.
    if (gGameServices)
        gGameServices->PlayMusic(theme, kThemeFade, true, false);
}

// Without a widget manager the scene is neither added nor focused.
void Show(VeskScene *scene) {
    WidgetManager *widgets = gEngineAppBase ? gEngineAppBase->GetWidgetManager() : nullptr;
    if (!widgets)
        return;
    widgets->AddWidget(scene);
    widgets->SetFocus(scene);
}

}  // namespace

// sInstance is the first manager made and the one the static calls use; sLatest is whichever was
// constructed last.
SceneManager *SceneManager::sInstance = nullptr;
SceneManager *SceneManager::sLatest = nullptr;

// The scan runs before RegisterAllScenes because RegisterScene only replaces the factory of a key
// the scan found; mSceneList is filled from the factory keys afterwards.
SceneManager::SceneManager() {
    sLatest = this;
    ScanSceneFolder();
    RegisterAllScenes();
    for (const auto &entry : mFactories)
        mSceneList.push_back(WidenString(entry.first));
    // A second manager still becomes sLatest but never sInstance; the error box reports it.
    if (sInstance)
        ShowErrorBox("second instance of SceneManager not work!!!");
    else
        sInstance = this;
}

SceneManager::~SceneManager() {
    // Neither global may lead to a deleted manager.
    if (sInstance == this)
        sInstance = nullptr;
    if (sLatest == this)
        sLatest = nullptr;
}

// mCountdown is -1 when idle and otherwise drops by one per Update: a delay of 0.5 s sets 50, so
// the switch proceeds on the 50th call, and a delay of 0 proceeds on the next call.
void SceneManager::Update() {
    Widget::Update();
    if (mCountdown <= -1)
        return;
    if (--mCountdown > 0)
        return;
    // Pictures still decoding hold the switch back one Update at a time until they are ready.
    if (mAhead && !mAhead->Ready()) {
        mCountdown = 1;
        return;
    }
    mCountdown = -1;
    // A current scene is only asked to close and the countdown stops; the pending scene is made on
    // a later expiry, once no scene is current.
    if (mCurrentScene) {
        mCurrentScene->SetClosing();
        return;
    }
    // A scene released while a switch was asked holds the scene resources until it is gone: the next one waits.
    if (mReleasedScene) {
        mCountdown = 1;
        return;
    }
    mCurrentScene = MakeScene(mPendingScene);
    Show(mCurrentScene);
}

// Type, parent and picture group are stored for any key, but the factory is replaced only for a
// key already in mFactories, so an unscanned key never becomes creatable here; an empty parent or
// pictures argument keeps any earlier value.
void SceneManager::RegisterScene(const std::string &key, CreateSceneFn factory, SceneType type,
                                 const std::string &parent, const std::wstring &pictures) {
    mTypes[key] = type;
    if (!parent.empty())
        mParents[key] = parent;
    if (!pictures.empty())
        mPictureGroups[key] = pictures;
    auto found = mFactories.find(key);
    if (found != mFactories.end())
        found->second = factory;
}

// Unregistered keys count as locations.
SceneType SceneManager::GetSceneType(const std::string &key) const {
    auto found = mTypes.find(key);
    return found == mTypes.end() ? kLocation : found->second;
}

// A scene without a registered parent is its own parent.
std::wstring SceneManager::GetParentScene(const std::string &key) const {
    auto found = mParents.find(key);
    return WidenString(found == mParents.end() ? key : found->second);
}

// Without a manager instance the request is dropped.
void SceneManager::ChangeScene(const std::string &key, float delaySeconds) {
    if (sInstance)
        sInstance->SetNextScene(key, delaySeconds);
}

// A second request before the countdown ends replaces the pending key and restarts the delay;
// decoding starts now so it overlaps the delay.
void SceneManager::SetNextScene(const std::string &key, float delaySeconds) {
    if (auto *scene = dynamic_cast<XmlScene *>(mCurrentScene))
        scene->BeginLeave();
    mPendingScene = key;
    // Seconds become hundredths, truncated toward zero, so a float just short of a whole hundredth
    // loses one step.
    mCountdown = int(double(delaySeconds) * 100.0);
    DecodeAhead(key);
}

// The decoder is moved into a local so it lives through LoadScene and is destroyed when MakeScene
// returns; mAhead is empty afterwards.
XmlScene *SceneManager::MakeScene(const std::string &key) {
    StopSceneSounds();
    // Pictures decoded ahead are taken over by the loading; the rest of them go with it.
    const std::unique_ptr<ImagePredecoder> ahead = std::move(mAhead);
    if (ahead)
        ahead->Install();
    auto found = mFactories.find(key);
    // An unknown key is built by the default factory and loaded under SCENE_DEFAULT, so the scene
    // name matches the factory used.
    const bool known = found != mFactories.end();
    const std::string name = MadeName(key);
    XmlScene *scene = (known ? found->second : CreateDefaultScene)(gEngineAppBase);
    // Sized to the full application window when the engine exists.
    if (gEngineAppBase)
        scene->Resize(0, 0, gEngineAppBase->GetWidth(), gEngineAppBase->GetHeight());
    scene->SetSceneName(name);
    scene->LoadScene(name);
    StartTheme(scene);
    return scene;
}

// Starts SCENE_DEFAULT when no scene is pending; the stored current-scene string is the pending
// key itself, empty in that case.
void SceneManager::StartFirstScene() {
    mCurrentScene = nullptr;
    mCurrentScene = MakeScene(mPendingScene.empty() ? kDefaultScene : mPendingScene);
    SetGameString(L"CURENT_SCENE", WidenString(mPendingScene));
    Show(mCurrentScene);
    Profile::Instance().Save();
}

// Ignored without an instance or a current scene. The scene is kept in mReleasedScene rather than
// deleted here, so Update makes no new scene until OnSceneDeleted clears it; its mouse moves to
// the release layer under the fade-to-black widget.
void SceneManager::ReleaseCurrentScene(int nextAppState) {
    if (!sInstance || !sInstance->mCurrentScene)
        return;
    if (gGameServices) {
        gGameServices->SetAppState(nextAppState);
        gGameServices->SetFadeInPending(true);
    }
    VeskScene *scene = sInstance->mCurrentScene;
    scene->SetMouseLayer(kReleaseMouseLayer);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, scene, nullptr, kReleaseFadeMs, kReleaseHoldMs);
    sInstance->mCurrentScene = nullptr;
    sInstance->mReleasedScene = scene;
    // Left running, it would show a game scene beside the screen the state asks for.
    sInstance->mCountdown = -1;
    // Pictures decoded for the abandoned switch are dropped.
    sInstance->mAhead.reset();
}

// Clears whichever pointer names the deleted scene; the deletion of a released scene is what lets
// a waiting switch proceed.
void SceneManager::OnSceneDeleted(VeskScene *scene) {
    if (!sInstance)
        return;
    if (sInstance->mCurrentScene == scene)
        sInstance->mCurrentScene = nullptr;
    if (sInstance->mReleasedScene == scene)
        sInstance->mReleasedScene = nullptr;
}

// The key itself when it has a factory, else SCENE_DEFAULT.
std::string SceneManager::MadeName(const std::string &key) const {
    return mFactories.count(key) ? key : kDefaultScene;
}

// Nothing is redone while a decoder for the same made name still exists; any other request drops
// the old decoder first.
void SceneManager::DecodeAhead(const std::string &key) {
    const std::string made = MadeName(key);
    if (mAhead && mAheadName == made)
        return;
    mAhead.reset();
    ResourceManager *resources = gEngineAppBase ? gEngineAppBase->GetResourceManager() : nullptr;
    if (!resources)
        return;
    // The folders a game scene loads, its own, then its close-ups', the interface it shows and the pictures it shows
    // beyond them.
    const std::wstring name = WidenString(made);
    // The scene's own folder goes first, ahead of its close-ups.
    std::vector<std::wstring> folders = ListSceneCloseUps(name);
    folders.insert(folders.begin(), name);
    std::vector<std::wstring> pictures = resources->PicturesOfFolders(kScenesRoot, folders);
    std::vector<std::wstring> groups = {kInterfaceGroup};
    const auto shows = mPictureGroups.find(made);
    if (shows != mPictureGroups.end())
        groups.push_back(shows->second);
    for (const std::wstring &group : groups)
        for (std::wstring &path : resources->PicturesOfGroup(group))
            pictures.push_back(std::move(path));
    // With no pictures no decoder is made, yet the name is recorded; a repeated request recomputes
    // because mAhead is empty.
    if (!pictures.empty())
        mAhead = std::make_unique<ImagePredecoder>(pictures, ImagePredecoder::kAhead);
    mAheadName = made;
}

// Every scene folder on disk, .SVN aside, starts with the default factory.
void SceneManager::ScanSceneFolder() {
    for (const std::string &name : ListSceneSubfolders(kScenesFolder))
        mFactories[name] = CreateDefaultScene;
}

// Clears the output first; each entry is the folder path under Res/Scenes/.
void SceneManager::ListSceneFolders(std::vector<std::wstring> &folders) {
    folders.clear();
    for (const std::string &name : ListSceneSubfolders(kScenesFolder))
        folders.push_back(WidenString(kScenesFolder + name));
}

}  // namespace Vesk
