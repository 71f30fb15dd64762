// The base of every hidden-object scene: the panel of up to twelve names to find, the choice of the hunt's objects
// (the registry's list first, topped up at random) and its restoration from the game-state store, the findable
// objects and their found effect, the miss-click penalty with the broken cursor, completion with its reward and
// achievements, the hint request and the play time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/ObjectsStringsLst.h"
#include "game/scenes/DreamInteractiveObjListener.h"
#include "objects/AnimSpriteExt.h"
#include "objects/ObjMouseListener.h"

class HidenObj;

namespace Vesk {

class HintPanelBtn;
class Text;

class HidenSceneBase : public HoGameScene, public DreamInteractiveObjListener, public ObjectsStringsLst {
public:
    static constexpr int kMaxLines = 15;
    static constexpr int kPanelLines = 12;
    // The scene timer that ends the broken cursor.
    static constexpr int kBrokenCursorTimer = -100;

    // One line of the panel.
    struct objectsStrings_s {
        // The strike-through of a line's text; invisible (fill 0) until struck.
        class Line : public AnimSpriteExt {
        public:
            Line(VeskScene *scene, Text *owner, float x, float y);
            // Sized to the text as drawn, then filled at once or wiped left to right in 0.3 s.
            void Strike(bool instant);
            Text *GetOwnerText() const { return mText; }

        private:
            Text *mText;  // owned by the render lists
        };

        ObjectsStringsLst *formatter = nullptr;  // null until an object is put on the line
        HidenSceneBase *scene = nullptr;
        std::wstring text;  // display text of the line's objects
        std::wstring key;   // widened name of the object put on the line last in a new hunt
        Text *nameText = nullptr;  // owned by the render lists
        Line *strike = nullptr;    // owned by the render lists
        std::set<std::string> names;  // objects of the line not found yet
    };

    // The mouse listener of every findable object of the hunt.
    class MyListener : public ObjMouseListener {
    public:
        explicit MyListener(HidenSceneBase *scene) : mScene(scene) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    private:
        HidenSceneBase *mScene;
    };

    // A full-scene catcher below everything that takes the presses nothing else took.
    class MissClickReCover;
    // The broken cursor and the invisible mover of the system pointer while it runs without the game's cursors.
    class BrockenCursor;
    class BrockenCursorNotCustomMove;

    HidenSceneBase(EngineAppBase *app, const std::string &backScene);
    ~HidenSceneBase() override;

    void MouseMove(int x, int y) override;
    using HoGameScene::MouseDown;
    void MouseDown(int x, int y, int button, int clicks) override;
    // Each 10-ms tick: the scene's tick, the miss-click step, the play time, the click flags.
    void UpdateScene(double sceneTime) override;
    void OnTimer(int id) override;
    BaseGameObj *CreateObject(const std::string &id, const ObjectDesc &desc) override;
    // Every scene class calls it first in its own Init.
    void Init() override;
    bool WriteObjectXml(XMLWriter *writer, BaseGameObj *obj, const ObjectDesc &desc) override;
    // After a findable object of the scene was clicked; also when no line matched it.
    virtual void OnObjectFound(HidenObj *) {}

    // Marks the scene as helped and picks a random object still to find.
    bool GetHintTarget(bool &hasTarget, FPoint &target) override;
    int GetPlayKind() const override;
    // A hint was given: the hunt no longer counts for the no-hint achievement.
    void MarkHelped();
    // The text, then " x<count>" from two objects left up.
    void FormatObjectLine(std::wstring &out, const std::wstring &key, const std::wstring &text, int count) override;

    // Mouse off and hidden, the object and its "_s" partner; an unknown name is logged once.
    void HideObjectAndShadow(std::string name);
    // The description of the named object is a catcher; false for unknown names.
    bool IsCatcherObject(std::string name);
    void UpdateObjectLine(objectsStrings_s &line);
    void UpdateObjectLines();
    // inContainer false: the player opened the object's container.
    void SetInContainer(std::string objectName, bool inContainer);
    bool IsObjectInContainer(std::string name);
    // Makes the scene collect-type: one panel line per item.
    void AddPanelItem(std::string itemName);
    std::string GetHintObjectName() const { return mHintObjectName; }
    // A second hint flight from the hint button to the point.
    void FlyHintTo(float x, float y);
    // Completes the hunt when nothing is left to find.
    void CheckComplete();
    // Reward sound, completion flag, window and the scene's three achievement chances.
    void Complete();

    // Clicks. The miss catcher's press; a press that is no miss (hot-spot, drag item); a hot-spot's press; a
    // press on a drag item.
    void OnMissClick(int button);
    void MarkClickHit() override { mClickHitObject = true; }
    void MarkCatcherClick() override;
    void CancelMissClick() override;

    // The registry's list: the reward object, then the candidates in panel order.
    void SetFindList(const std::vector<std::string> &names) { mObjectList = names; }
    const std::vector<std::string> &GetFindList() const { return mObjectList; }

    // State, for the scene classes and tests.
    int GetUsedLineCount() const;
    objectsStrings_s &GetLine(int index) { return mLines[index]; }
    const std::set<BaseGameObj *> &GetRemaining() const { return mRemaining; }
    HintPanelBtn *GetHintButton() const { return mHintButton; }
    bool IsCollect() const { return mIsCollect; }
    const std::vector<std::string> &GetCollectItems() const { return mCollectItems; }
    int GetMissClicks() const { return int(mMissCount); }
    bool IsClickHit() const { return mClickHitObject; }
    bool IsMissClickPending() const { return mMissPending; }
    BrockenCursor *GetBrokenCursor() const { return mBrokenCursor; }
    bool IsBrokenCursorActive() const { return mBrokenCursorActive; }
    int GetBrokenCursorState() const { return mBrokenCursorState; }
    MissClickReCover *GetMissClickReCover() const { return mMissClickReCover; }

protected:
    friend class ::HidenObj;

    // Objects of the scene in the order of its name map.
    std::vector<std::string> SceneObjectNames() const;
    // Puts the named object on line n of a new hunt r.
    void AssignToLine(const std::string &name, int n, int hunt);
    void PrepareNewHunt(int hunt);
    void RestoreHunt(int hunt);
    void CreatePanelLines();
    // The found-object click of MyListener.
    void OnFindableDown(BaseGameObj *sender, int button);
    void StartBrokenCursor();
    // The broken cursor's end: input back, pointer free.
    void OnBrokenCursorReleased();

    std::string mHintObjectName;
    bool mInstantStrike = false;  // true during Init only
    bool mIsCollect = false;
    std::vector<std::string> mCollectItems;
    int mGameTimeTicks = 0;  // 10-ms ticks not yet added to "Game_Time"
    bool mMissPending = false, mCatcherClicked = false, mClickHappened = false, mClickHitObject = false;
    BrockenCursor *mBrokenCursor = nullptr;  // owned by the render lists
    bool mBrokenCursorActive = false;
    int mBrokenCursorState = 0;  // 1 while the broken cursor holds the input
    std::vector<std::string> mObjectList;
    std::vector<std::string> mHiddenNames;  // hidden by Init; nothing fills it
    unsigned int mMissCount = 0;
    objectsStrings_s mLines[kMaxLines];
    MyListener mObjectListener;
    std::set<BaseGameObj *> mRemaining;  // the hunt's objects not found yet
    HintPanelBtn *mHintButton = nullptr;  // owned by the render lists
    MissClickReCover *mMissClickReCover = nullptr;  // owned by the render lists
};

class HidenSceneBase::MissClickReCover : public BaseGameObj, public ObjMouseListener {
public:
    explicit MissClickReCover(HidenSceneBase *scene);
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

private:
    HidenSceneBase *mOwner;
};

class HidenSceneBase::BrockenCursor : public AnimSprite {
public:
    // Object timer that ends the release.
    static constexpr int kReleasedTimer = 0;

    // customCursors: the game draws its own cursors, so the broken one is shown and the pointer held.
    BrockenCursor(HidenSceneBase *scene, bool customCursors);
    void UpdateFrame(float ticks) override;
    void OnTimer(int id) override;
    // Plays the end animation, or waits 0.1 s without one.
    void Release();
    AnimSprite *GetChild() const { return mChild; }

private:
    HidenSceneBase *mOwner;
    AnimSprite *mChild = nullptr;  // owned by the render lists
};

class HidenSceneBase::BrockenCursorNotCustomMove : public BaseGameObj {
public:
    explicit BrockenCursorNotCustomMove(HidenSceneBase *scene);
    void UpdateFrame(float ticks) override;
    void OnMoveEnd() override;
    // A leg of at most 75 per axis, kept within 1024 x 768.
    void MoveToRandomPoint();

private:
    HidenSceneBase *mOwner;
};

}  // namespace Vesk
