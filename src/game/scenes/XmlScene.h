// A scene whose game objects come from its description "Res/Scenes/<key>/scene_base.xml": the concrete scene turns
// each record into an object (a plain animated sprite when it does not), and every object is found again by its
// identifier. Around that: the custom cursor, the ambience and voice streams and two particle helpers.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/achievements/AchievementsViewSistem.h"
#include "game/scenes/ObjectDesc.h"
#include "objects/VeskScene.h"

namespace tinyxml2 {
class XMLElement;
}

namespace Vesk {

class AchievementsGoals;
class AnimSprite;
class AnimSpriteExt;
class CloseUpLoaderBase;
class EmitterParticleEffect;
class EmitterParticleEffect_ext;
class HintObjSystem;
class ImagePlayer;
class InventoryPanelBase;
class MovieObj;
class PickUpObject;
class VertexAnimObj;
class XMLWriter;

class XmlScene : public VeskScene {
public:
    explicit XmlScene(EngineAppBase *app);
    ~XmlScene() override;

    // Maps the id through ApplyCursor.
    void SetCursor(const std::wstring &id, float hotX, float hotY, float width, float height) override;
    // The congratulation pump: a pending achievement congratulation shows on the third tick the scene is free.
    void UpdateScene(double gameClock) override;
    virtual void LoadScene(const std::string &key);
    // The scene's own object for a record, not yet added; null lets the loader make a plain animated sprite.
    virtual BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc);
    virtual void OnObjectCreated(const std::string &id, BaseGameObj *obj, const ObjectDesc &desc);
    virtual void PostLoad() {}
    virtual void Init() {}
    // Nothing in the game writes descriptions back; false.
    virtual bool WriteObjectXml(XMLWriter *writer, BaseGameObj *obj, const ObjectDesc &desc);

    // Lookups by exact identifier. A name the description lacks gives null and one log line per scene and name.
    BaseGameObj *FindObject(const std::string &id);
    // Empty for an object the last load did not make.
    std::string GetObjectName(BaseGameObj *obj) const;
    // A copy; the default record and found false when absent.
    ObjectDesc GetObjectDesc(const std::string &id, bool &found) const;
    // Null also for an object of another class.
    AnimSprite *GetAnimSprite(const std::string &id);
    VertexAnimObj *GetVertexAnim(const std::string &id);
    MovieObj *GetMovie(const std::string &id);
    EmitterParticleEffect_ext *GetParticles(const std::string &id);
    AnimSpriteExt *GetAnimSpriteExt(const std::string &id);
    ImagePlayer *GetImagePlayer(const std::string &id);
    // The object named by the stem and "_s"; null for a shadow's own name and when there is none.
    BaseGameObj *GetShadowObject(const std::string &name);
    BaseGameObj *GetShadowOf(BaseGameObj *obj);
    // The objects of the last load, in file order.
    const std::list<BaseGameObj *> &GetCreatedObjects() const { return mCreated; }

    // With "custom_cursors" on, the scene's cursor shows the id; otherwise the system cursor stands in for it.
    static void ApplyCursor(VeskScene *scene, const std::wstring &id, float hotX, float hotY, float width,
                            float height);

    // Music stream 0, looped or not, at the sound volume; the path is kept until StopAmbience.
    void PlayAmbience(const std::wstring &path, bool loop);
    static void StopAmbience();
    static std::wstring GetAmbiencePath();
    // Music stream 1, once, at the voice volume.
    static void PlayVoice(const std::wstring &path);
    static void StopVoice();
    static bool IsVoicePlaying();

    // Game scenes and the main menu turn the pump on.
    void SetCongratulationPumpOn(bool on) { mPumpOn = on; }
    bool IsCongratulationPumpOn() const { return mPumpOn; }
    // An achievement event restarts the wait.
    void ResetCongratulationDelay() { mCongratulationCounter = 0; }
    // The main menu's: congratulations of the game's ends show there.
    void AllowMainMenuCongratulations() { mShowState5Allowed = true; }
    // Congratulations meant for a later scene wait for it.
    void BlockSceneCongratulations() { mShowState6Allowed = false; }
    AchievementsViewSistem &GetAchievementsView() { return mAchievementsView; }

    // Added to the scene in the mouse layer.
    EmitterParticleEffect *AddParticles(const std::wstring &name, int renderLayer, int loopMode, int mouseLayer);
    EmitterParticleEffect_ext *AddParticlesAt(const std::wstring &name, float x, float y, int renderLayer,
                                              int loopMode, int mouseLayer);

    // The description of a scene (closeUpId empty) or of one of its close-ups, appended record by record. A file
    // that cannot be opened shows a box and adds nothing.
    static void ReadSceneFile(const std::string &sceneKey, const std::string &closeUpId,
                              std::list<ObjectDesc> &out);
    // The same over a description in memory; `name` stands for the file in the box.
    static void ReadSceneText(const std::string &text, const std::string &name, std::list<ObjectDesc> &out);
    static void ReadObjectDesc(const tinyxml2::XMLElement *element, ObjectDesc &desc);
    // A "x y" attribute ("pos", "size"); both 0 when absent or without a space.
    static void ReadPoint(const tinyxml2::XMLElement *element, const char *name, float &x, float &y);
    static void WriteObjectElement(XMLWriter *writer, const ObjectDesc &desc);
    static void WriteDescFlags(XMLWriter *writer, const ObjectDesc &desc);

    // Fields of an object name separated by "_": the stem (before the second), the kind (the third field).
    static std::string GetNameStem(const std::string &name);
    static std::string GetNameKind(const std::string &name);
    // The text shown for a findable object: by the whole name for kind "o", by the group key for a numbered kind.
    static std::wstring GetObjectDisplayText(const std::string &name);

protected:
    // While true the pump waits (a close-up or a dialog holds the scene).
    virtual bool HoldsCongratulations() { return false; }

public:
    // Dialogs and the achievement pop-ups lay themselves out apart over the main menu.
    virtual bool IsMainMenu() const { return false; }
    static bool IsMainMenuScene(VeskScene *scene);

    // The key the scene registry made the scene for.
    void SetSceneName(const std::string &name) { mSceneName = name; }
    std::string GetSceneName() const { return mSceneName; }

    // What the scene framework and the player's tools ask of the scene they stand in. A plain XML scene has
    // nothing to say; the game-scene bases answer.
    // The switch to the next scene has begun.
    virtual void BeginLeave() {}
    // The play the scene is made for, as the scene registry's types (0 location, 1 mini-game, 2 hidden-object
    // scene); -1 for a scene made for none.
    virtual int GetPlayKind() const { return -1; }
    // The goals the achievement pop-ups of the scene count towards; the standard ones here.
    virtual const AchievementsGoals &GetAchievementsGoals() const;
    virtual void OnAchievementCongratulationClosed() {}
    // True while a close-up's loaded notification runs.
    virtual bool IsCloseUpOpening() const { return false; }
    // The game's task graph.
    virtual HintObjSystem *GetHintObjSystem() const { return nullptr; }
    // The panel of a scene in which the player carries items.
    virtual InventoryPanelBase *GetScenePanel() const { return nullptr; }
    // The black cover that fades in over a scene being left.
    virtual AnimSprite *GetBlackFader() const { return nullptr; }
    // A pick-up object was clicked with an empty hand, before its item is added; its item went into the
    // inventory; it was clicked with an item in the hand.
    virtual void OnItemPickUp(PickUpObject *, std::wstring) {}
    virtual void OnItemTaken(PickUpObject *, std::wstring) {}
    virtual void ShowItemOnItemMessage() {}
    // A hidden-object scene counts the clicks that hit nothing: a catcher's press and a piece taken hit, a
    // piece carried off cancels the miss.
    virtual void MarkCatcherClick() {}
    virtual void MarkClickHit() {}
    virtual void CancelMissClick() {}
    // The glints, by owner group ("" the scene, or a close-up's id); the open close-up's group is on top. A
    // second registration of an object replaces the first.
    virtual void AddGlint(BaseGameObj *, const std::wstring &, float, float) {}
    virtual void RemoveGlint(BaseGameObj *) {}
    virtual void PushGlintGroup(const std::wstring &) {}
    virtual void PopGlintGroup() {}
    // Close-ups open only over a game scene. One is made for the scene; a close-up catcher is about to open one
    // (may it while the item is held?); the new one goes on top of the stack; it starts loading; the object of a
    // record (the scene's own, else the typed one), and the object made; it finished loading; it is closing; the
    // top one left the stack.
    virtual bool HostsCloseUps() const { return false; }
    virtual void RegisterCloseUp(CloseUpLoaderBase *) {}
    virtual bool IsItemForCloseUp(std::string, std::string) { return true; }
    virtual void OnCloseUpOpening(std::wstring) {}
    virtual void OnCloseUpPushed(CloseUpLoaderBase *) {}
    virtual void OnCloseUpLoading(const std::string &) {}
    virtual BaseGameObj *MakeCloseUpObject(const std::string &, const ObjectDesc &) { return nullptr; }
    virtual void OnCloseUpObjectCreated(const std::string &, BaseGameObj *) {}
    virtual void OnCloseUpLoaded(const std::string &) {}
    virtual void OnCloseUpClosing(const std::string &) {}
    virtual void OnCloseUpPopped() {}

protected:
    // The lookup behind every finder; `report` logs a missing name once.
    BaseGameObj *LookUp(const std::string &id, bool report);

    std::map<std::string, BaseGameObj *> mObjects;  // not owned: the render lists own the objects
    std::map<BaseGameObj *, std::string> mNames;
    std::list<BaseGameObj *> mCreated;
    std::map<std::string, ObjectDesc> mDescs;
    std::string mLoadedKey;
    std::string mSceneName = "SCENE_DEFAULT";
    std::set<std::string> mReportedMissing;
    int mCongratulationCounter = 0;  // ticks since the last look, 0..2
    bool mShowState6Allowed = true;
    bool mPumpOn = false;
    bool mShowState5Allowed = false;
    AchievementsViewSistem mAchievementsView;
};

// Everything before the first "_".
std::string GetNamePrefix(const std::string &name);
// True for the empty string.
bool IsAllDigits(const std::string &text);

}  // namespace Vesk
