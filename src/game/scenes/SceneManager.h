// The registry of the game's scenes and the owner of the current one: every scene folder and every scene class is
// known by its key, with a type and a parent; a switch to a key happens after a delay counted in 10-ms ticks,
// during which the current scene fades to black while the next one's pictures decode on worker threads, and the
// scene then closes itself. Decoding that outlasts the delay keeps the veil up until it ends; without a window
// (the driver's clock) the switch waits for it at the delay's end instead, so such runs stay exact.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Widget.h"

namespace Vesk {

class EngineAppBase;
class HoGameScene;
class ImagePredecoder;
class VeskScene;
class XmlScene;

// 0 Location, 1 MiniGame, 2 HiddenObject.
using SceneType = int;
using CreateSceneFn = XmlScene *(*)(EngineAppBase *app);

class SceneManager : public Widget {
public:
    static constexpr SceneType kLocation = 0;
    static constexpr SceneType kMiniGame = 1;
    static constexpr SceneType kHiddenObject = 2;

    // Scans the scene folders, registers the table; the first one made becomes the instance the static
    // operations use, a second one is refused with a box.
    SceneManager();
    ~SceneManager() override;

    // The per-tick countdown of a switch; when it runs out, the current scene is told to close.
    void Update() override;

    // The factory is kept only for a key whose folder the scan found; type and parent are kept always.
    // `pictures` names a resource group read already whose pictures the scene shows beyond its folders' (they are
    // decoded ahead with them).
    void RegisterScene(const std::string &key, CreateSceneFn factory, SceneType type, const std::string &parent,
                       const std::wstring &pictures = std::wstring());
    // 0 for a key without a type.
    SceneType GetSceneType(const std::string &key) const;
    // The key itself when it has no parent.
    std::wstring GetParentScene(const std::string &key) const;

    // Through the instance.
    static void ChangeScene(const std::string &key, float delaySeconds);
    // The current scene starts leaving at once and the key's pictures start decoding, unless they are decoding
    // already; a new call replaces the key and restarts the countdown.
    void SetNextScene(const std::string &key, float delaySeconds);
    // The key's pictures start decoding on the workers, for the switch to it that follows; asked for the same key
    // again, those already decoding are kept. Every way into a game comes through here while its screen fades.
    void DecodeAhead(const std::string &key);
    // A key without a factory is made, named and loaded as "SCENE_DEFAULT"; the caller shows the scene. Every
    // scene of the table is a game scene: defined with the table, which knows the class.
    HoGameScene *CreateScene(const std::string &key);
    // After the current scene has closed: makes the pending scene ("SCENE_DEFAULT" when none), records it as
    // "CURENT_SCENE", shows it and saves the profile.
    void StartFirstScene();
    // Fades the current scene out to the screen of the application state (1 main menu, 4 credits, ...); a
    // switch still pending is dropped, as the state now decides what follows.
    static void ReleaseCurrentScene(int nextAppState);
    // A scene that goes away: the manager no longer counts it as current.
    static void OnSceneDeleted(VeskScene *scene);

    void ScanSceneFolder();
    // "Res/Scenes/" and the name of every scene folder (not ".SVN").
    static void ListSceneFolders(std::vector<std::wstring> &folders);

    static SceneManager *GetInstance() { return sInstance; }
    // The latest manager made; the path finder reads its scene list.
    static SceneManager *GetLatest() { return sLatest; }
    VeskScene *GetCurrentScene() const { return mCurrentScene; }
    const std::string &GetPendingScene() const { return mPendingScene; }
    int GetCountdown() const { return mCountdown; }  // ticks; -1 when no switch is pending
    // Every key that has a factory, in key order.
    const std::vector<std::wstring> &GetSceneList() const { return mSceneList; }

protected:
    // Both defined with the table of scene classes, above every scene base.
    void RegisterAllScenes();
    static XmlScene *CreateDefaultScene(EngineAppBase *app);
    // What CreateScene does, for a scene of any class.
    XmlScene *MakeScene(const std::string &key);

    VeskScene *mCurrentScene = nullptr;  // not owned: the widget manager holds it
    VeskScene *mReleasedScene = nullptr;  // released and fading out; null once it is deleted
    int mCountdown = -1;
    std::map<std::string, CreateSceneFn> mFactories;
    std::string mPendingScene;
    std::map<std::string, SceneType> mTypes;
    std::map<std::string, std::string> mParents;
    std::map<std::string, std::wstring> mPictureGroups;
    std::vector<std::wstring> mSceneList;

private:
    // The key as MakeScene makes it.
    std::string MadeName(const std::string &key) const;
    std::unique_ptr<ImagePredecoder> mAhead;  // the pending scene's pictures; taken over by its loading
    std::string mAheadName;  // the name the scene of mAhead is made as
    static SceneManager *sInstance;
    static SceneManager *sLatest;
};

}  // namespace Vesk
