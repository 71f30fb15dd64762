// The base of every scene in which the story is played (locations, mini-games, the crafting box, hidden-object
// scenes): an XML scene with the heads-up display, a black fader over the scene while it opens and is left, the
// back catcher to the parent scene, the resources of its folder and close-up folders, its vertex and frame
// animations, the typed object factory of the descriptions, the operations scene code uses on its objects by
// name, the glints, and the hooks through which catchers, close-ups, movies, vertex animations, image players
// and cut scenes report back. Every construction rebuilds the game's task graph.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/FPoint.h"
#include "game/achievements/AchievementsGoals.h"
#include "game/guidance/HudListener.h"
#include "game/hud/HintPanelBtn_listener.h"
#include "game/scenes/MotionCatcherEventListener.h"
#include "game/scenes/SceneAnimationFrame.h"
#include "game/scenes/XmlScene.h"
#include "objects/CutSceneMonologListener.h"
#include "objects/ImagePlayerListener.h"
#include "objects/MovieObjListener.h"
#include "objects/VertexAnimObjListener.h"

namespace Vesk {

class CloseUpLoaderBase;
class CorvamereBoxBtn;
class DevConsole;
class GameMenuBtn;
class HintCheatViewBase;
class HintObjSystem;
class JournalBtn;
class LightBox;
class MotionCatcher;
class MotionCatcherTeleport;
class PartEffect;
class TaskListBtn;

class HoGameScene : public XmlScene,
                    public MotionCatcherEventListener,
                    public HintPanelBtn_listener,
                    public HudListener,
                    public VertexAnimObjListener,
                    public MovieObjListener,
                    public CutSceneMonologListener,
                    public ImagePlayerListener {
public:
    class GlintsDistribute;
    class GuideBtn;
    class MapBtn;

    // backScene: where the back catcher leads ("SCENE_NONE" or empty: nowhere).
    HoGameScene(EngineAppBase *app, const std::string &backScene);
    ~HoGameScene() override;

    // Characters reach the scene's key listeners; key presses and releases reach nothing in play. An open
    // developer console also gets the characters but the grave accent, and the releases, of which the grave
    // accent's closes it.
    void KeyDown(int) override {}
    void KeyUp(int key) override;
    void KeyChar(wchar_t c) override;

    void UpdateScene(double sceneTime) override;
    // The resource groups of the scene's folder and its close-up folders, the scene's vertex animations and frame
    // animations, then the description.
    void LoadScene(const std::string &key) override;
    // The typed object of the record, with the scene as owner.
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    // Joins the cross-fades to their pictures.
    void PostLoad() override;
    // The ambient dust; the map's forced travel has arrived.
    void Init() override;
    bool WriteObjectXml(XMLWriter *writer, BaseGameObj *obj, const ObjectDesc &desc) override;

    void OnCutSceneStart(int id) override;
    void OnCutSceneEnd(int id) override;

    // A strip at the bottom that leads to the back scene; KeySceneBase makes it.
    virtual void CreateBackCatcher();
    // A close-up finished loading; each object of a loading close-up; a close-up catcher is about to open one.
    virtual void OnCloseUpOpened(std::string) {}
    void OnCloseUpObjectCreated(const std::string &, BaseGameObj *) override {}
    void OnCloseUpOpening(std::wstring) override {}
    void OnAchievementCongratulationClosed() override {}
    const AchievementsGoals &GetAchievementsGoals() const override { return mGoals; }
    // On the closing scene: gives back what LoadScene took.
    virtual void ReleaseSceneResources();
    // The scene key, then "<key>/closeups/<id>" for every close-up folder.
    virtual void CollectCloseUpNames();
    // May the close-up open while the item is held.
    bool IsItemForCloseUp(std::string, std::string) override { return true; }
    // A scene's own object for a close-up record; null lets the close-up use CreateObjectByType.
    virtual BaseGameObj *CreateCloseUpObject(const std::string &, const ObjectDesc &) { return nullptr; }

    // Fades the black cover in over 0.3 s and swallows every click until the scene has closed.
    void BeginLeave() override;
    // The closing step under the name the application knows it by.
    void LoadSceneVao() { ReleaseSceneResources(); }
    // The game's task graph; null outside the game application.
    HintObjSystem *GetHintObjSystem() const override;
    void UpdateCorvamereBoxBtn(float fadeTime) override;
    // The journal button's rest; the panel's hint button is the key scenes'.
    void OnJournalClosed() override;
    void OnSceneActiveChanged(bool) override {}
    void OnInventoryPanelRaised() override;
    // The journal, menu, light-box and crafting-box buttons above everything added before, the box button's glow
    // brought up to date.
    void HudButtonsToTop();

    // The object of a description record; ownerName: empty for the scene, the close-up's id for its objects.
    BaseGameObj *CreateObjectByType(std::wstring ownerName, const ObjectDesc &desc);

    // Operations on the objects of the description, by name; seconds.
    void HideObject(std::string name, float fadeTime, float delay);
    void ShowObject(std::string name, float fadeTime, float delay);
    // Null when there is no such object or it is no catcher.
    MotionCatcher *GetCatcher(std::string name);
    // An unknown name does nothing.
    void EnableCatcher(std::string name);
    void DisableCatcher(std::string name);
    void PlayMovie(std::string name, float fadeTime);
    // A full-screen cut scene's movie taken out of the scene's ordinary objects and drawn in mouse layer 1, so that
    // it shows while they are hidden, then played; and at its end put back among them, faded out and stopped.
    void ShowCutSceneMovie(const std::string &movie, float fade);
    void EndCutSceneMovie(const std::string &movie, float fade);
    // A light of the scene caught in the light box: input held while it flies to the box, its catcher and sparkle
    // off. False, with nothing done, when the box may not catch it now.
    bool CatchSceneLight(const std::string &colour, const std::string &catcher, const std::string &sparkle,
                         const std::string &flight);
    // The animation's length in seconds; -1 for an unknown name.
    float PlayVao(std::string name, float fadeTime);
    void ShowVaoLastFrame(std::string name, float fadeTime);
    void PlayImagePlayer(std::string name, float fadeTime);
    // Remarks in the message bar.
    static void ShowWrongItemBubble();
    static void ShowItemOnItemBubble();
    void ShowItemOnItemMessage() override { ShowItemOnItemBubble(); }
    // Started at once, added with mouse layer 0.
    static PartEffect *CreateGraveSkullParticles(VeskScene *scene, float x, float y, float width, float height);

    // Only a scene with a back catcher takes it; the catcher then leads there.
    void SetBackScene(std::string name);
    const std::string &GetBackScene() const { return mBackScene; }
    MotionCatcherTeleport *GetBackCatcher() const { return mBackCatcher; }

    // The frame animations of the scene's "Animations" folder, into the table all scenes share.
    static void LoadSceneAnimations(std::string scene);
    static std::vector<SceneAnimationFrame> ReadSceneAnimation(std::string scene, std::string animation);
    // Null when the table has no such animation.
    static const std::vector<SceneAnimationFrame> *FindSceneAnimation(std::string name);
    // "<scene>/closeups/<folder>" for every close-up folder, in listing order.
    static std::vector<std::wstring> ListCloseUpFolders(std::wstring scene);

    // The close-ups: the stack of open ones, the last on top, and the one scene code addresses (null when none).
    CloseUpLoaderBase *GetCurrentCloseUp() const { return mCurrentCloseUp; }
    void SetCurrentCloseUp(CloseUpLoaderBase *closeUp) { mCurrentCloseUp = closeUp; }
    std::vector<CloseUpLoaderBase *> &GetOpenCloseUps() { return mOpenCloseUps; }
    // Set while a close-up's loaded notification runs.
    bool IsCloseUpOpening() const override { return mCloseUpOpening; }
    // Every close-up made for the scene, open or closing, until it is deleted.
    void RegisterCloseUp(CloseUpLoaderBase *closeUp) override;
    bool HostsCloseUps() const override { return true; }
    // The close-up becomes the current one.
    void OnCloseUpPushed(CloseUpLoaderBase *closeUp) override;
    BaseGameObj *MakeCloseUpObject(const std::string &closeUpId, const ObjectDesc &desc) override;
    // OnCloseUpOpened, with the opening flag set.
    void OnCloseUpLoaded(const std::string &closeUp) override;
    // The one below becomes current.
    void OnCloseUpPopped() override;
    // A mouse event belongs to the close-up on top: the open ones beneath it take none of it.
    void DispatchMouseToObjects(int x, int y, float sceneX, float sceneY, int button, int value, int kind) override;
    void SetCloseUpOpening(bool opening) { mCloseUpOpening = opening; }
    GlintsDistribute *GetGlints() const { return mGlints; }
    // Through the glints, while the scene has them.
    void AddGlint(BaseGameObj *obj, const std::wstring &group, float x, float y) override;
    void RemoveGlint(BaseGameObj *obj) override;
    void PushGlintGroup(const std::wstring &group) override;
    void PopGlintGroup() override;
    const std::vector<std::wstring> &GetResourceFolders() const { return mResourceFolders; }
    AnimSprite *GetBlackFader() const override { return mBlackFader; }

    // The HUD, owned by the render lists; null until built.
    JournalBtn *mJournalBtn = nullptr;
    GameMenuBtn *mGameMenuBtn = nullptr;
    TaskListBtn *mTaskListBtn = nullptr;
    AnimSprite *mHintBackdrop = nullptr;
    MapBtn *mMapBtn = nullptr;
    CorvamereBoxBtn *mCorvamereBoxBtn = nullptr;
    LightBox *mLightBox = nullptr;
    GuideBtn *mGuideBtn = nullptr;

    // Forgets the object in the lookups of the scene and of its close-ups.
    void OnObjectDeleted(BaseGameObj *obj) override;

protected:
    static constexpr float kOpenDelay = 0.3f;  // a HUD button's press shown before its window opens
    static constexpr int kAchievementSlot = 2;  // the tracker's slot for the scene's own achievements

    // Holds back achievement congratulations while a close-up is open.
    bool HoldsCongratulations() override;

    // The HUD's pieces, in their order.
    void CreateHud();
    // The hint points of the scene's tasks, from its description and those of its close-ups.
    void PlaceTasks(const std::string &key);
    // The object and its "_s" partner fade to the alphas, at once or after the delay.
    void FadeObjectAndShadow(const std::string &name, bool show, float fadeTime, float delay);

    std::string mBackScene;
    MotionCatcherTeleport *mBackCatcher = nullptr;  // owned by the render lists
    bool mFaderReleased = false;
    bool mCloseUpOpening = false;
    AchievementsGoals mGoals;
    CloseUpLoaderBase *mCurrentCloseUp = nullptr;  // owned by the render lists
    std::vector<CloseUpLoaderBase *> mOpenCloseUps;
    std::vector<CloseUpLoaderBase *> mCloseUps;
    AnimSprite *mBlackFader = nullptr;  // owned by the render lists
    std::vector<std::wstring> mResourceFolders;
    GlintsDistribute *mGlints = nullptr;  // owned by the render lists
    // Development aids: no game scene makes either, so both stay null in play. Not owned.
    HintCheatViewBase *mHintCheatView = nullptr;
    DevConsole *mDevConsole = nullptr;
};

}  // namespace Vesk
