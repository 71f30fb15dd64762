// A close-up: a zoomed view of a part of a scene opened over it. It darkens the screen, builds its objects from its
// own description ("Res/Scenes/<scene>/closeups/<id>/scene_base.xml"), frames the widest picture (square or
// round) with an exit button, keeps its objects by name for the scene's scripts and closes when the dark area or
// the exit button is clicked, or when the scene closes it. Close-ups stack on their scene.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/FPoint.h"
#include "game/scenes/ObjectDesc.h"
#include "objects/LeftClickListener.h"
#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite;
class AnimSpriteExt;
class CrossFadeLightMap;
class EmitterParticleEffect_ext;
class ImagePlayer;
class MotionCatcher;
class MovieObj;
class PickUpObject;
class TextML;
class VertexAnimObj;

class CloseUpLoaderBase : public Sprite, public LeftClickListener {
public:
    // Timers: the loaded notification, and closing.
    static constexpr int kLoadedTimer = 0;
    static constexpr int kCloseTimer = -2000;
    // Tags of the frame's parts.
    static constexpr int kFramePartTag = 0;
    static constexpr int kExitButtonTag = 1;

    // Closes its close-up on a single left press; shows the square frame's button while hovered.
    class ExitBtnListener : public ObjMouseListener {
    public:
        explicit ExitBtnListener(CloseUpLoaderBase *owner) : mOwner(owner) {}
        void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
        void MouseEnter(BaseGameObj *sender) override;
        void MouseLeave(BaseGameObj *sender) override;

    private:
        CloseUpLoaderBase *mOwner;
    };

    // Empty; LoadCloseUp builds it. Known to a game scene while it lives.
    explicit CloseUpLoaderBase(VeskScene *scene);
    // The objects are killed by Close, not here.
    ~CloseUpLoaderBase() override;

    void OnTimer(int id) override;
    // Builds the backing, the objects, the frame, and notifies the loaded objects and the scene.
    virtual void LoadCloseUp(const std::string &closeUpId, int renderLayer, int mouseLayer, bool noFrame,
                             std::string frameType);
    // A pick-up object of the close-up gave its item.
    virtual void OnItemTaken(PickUpObject *obj, std::wstring item);
    // A click on the dark area closes.
    void LeftDown(BaseGameObj *sender, float x, float y) override;

    // Off the stack, the objects and frame killed at once; the backing fades and dies 0.28 s later.
    void Close();
    // Off its scene's stack at once, once; the one below becomes current.
    static void PopCloseUp(CloseUpLoaderBase *closeUp);
    // The backing, a part of the frame or an object of the description.
    bool Owns(const BaseGameObj *obj) const;
    // The object is being deleted: no map may keep it.
    void ForgetObject(BaseGameObj *obj);

    std::string GetName() const { return mName; }
    FPoint GetFrameCenter() const { return FPoint(mFrameLeft + mFrameWidth / 2, mFrameTop + mFrameHeight / 2); }
    FPoint GetFrameSize() const { return FPoint(mFrameWidth, mFrameHeight); }
    float GetFrameLeft() const { return mFrameLeft; }
    float GetFrameTop() const { return mFrameTop; }
    bool IsClosing() const { return mClosing; }
    bool IsPopped() const { return mPopped; }
    bool IsNoFrame() const { return mNoFrame; }
    bool IsRoundFrame() const { return mRoundFrame; }
    const std::list<Sprite *> &GetFrameParts() const { return mFrameParts; }
    // Creation order.
    const std::vector<std::string> &GetIds() const { return mIds; }

    // Lookups by id: null with one log line for a missing id; the typed ones also null for another class.
    BaseGameObj *FindObject(const std::string &id);
    MotionCatcher *GetCatcher(const std::string &id);
    AnimSprite *GetAnimSprite(const std::string &id);
    VertexAnimObj *GetVertexAnim(const std::string &id);
    MovieObj *GetMovie(const std::string &id);
    CrossFadeLightMap *GetCrossFadeLightMap(const std::string &id);
    TextML *GetTextML(const std::string &id);
    EmitterParticleEffect_ext *GetParticles(const std::string &id);
    ImagePlayer *GetImagePlayer(const std::string &id);
    AnimSpriteExt *GetAnimSpriteExt(const std::string &id);
    // The picture named by the name's stem and "_s"; null when there is none.
    AnimSprite *GetShadowObject(std::string name);

    // With the "_s" partner; an unknown name does nothing. Seconds.
    void ShowObject(std::string name, float fadeTime);
    void HideObject(std::string name, float fadeTime);
    void EnableCatcher(std::string name);
    void DisableCatcher(std::string name);
    // Off and on again: a used zone is armed anew and takes up its new cursor.
    void RearmCatcher(const std::string &name);
    void SetCatcherCursor(const std::string &name, int cursorKind);
    // Each shows a box for an unknown name. Fade times and the duration in seconds.
    void PlayMovie(std::string name, float fadeTime);
    void PlayAnimSpriteExt(std::string name, float fadeTime);
    void PlayVao(std::string name, float fadeTime);
    void ShowVaoFirstFrame(std::string name, float fadeTime);
    void ShowVaoLastFrame(std::string name, float fadeTime);
    // A soft stop after the duration when it is above 0.
    void StartParticles(std::string name, float duration);
    void PlayImagePlayer(std::string name, float fadeTime);
    void ShowImagePlayerLastFrame(std::string name, float fadeTime);

private:
    void BuildObjects(const std::string &closeUpId, int renderLayer, int mouseLayer);
    // The rectangle of the widest picture (the taller one of equal widths).
    void ComputeFrameRect();
    void BuildSquareFrame(int renderLayer, int mouseLayer);
    // Types 1 "circleBig", 2 "circleMiddle", 3 "circleSmall".
    void BuildRoundFrame(int type, int renderLayer, int mouseLayer);
    Sprite *AddFramePart(const std::wstring &image, int cell, float x, float y, float width, float height,
                         int renderLayer, int mouseLayer);
    void AddExitButton(Sprite *button);
    // The object faded in from alpha 0, or the box of a missing one.
    void FadeIn(BaseGameObj *obj, float fadeTime);
    void ShowMissing(const char *prefix, const std::string &name);
    void ShowOrHide(const std::string &name, bool show, float fadeTime);

    std::string mName;
    bool mNoFrame = false;
    float mFrameLeft = 0, mFrameTop = 0, mFrameWidth = 0, mFrameHeight = 0;  // scene units
    std::list<Sprite *> mFrameParts;                                         // owned by the scene
    ExitBtnListener mExitListener{this};
    bool mClosing = false;
    bool mPopped = false;
    std::map<std::string, ObjectDesc> mDescs;
    std::map<std::string, BaseGameObj *> mObjects;  // owned by the scene
    std::vector<std::string> mIds;
    bool mRoundFrame = false;
    std::set<std::string> mReportedMissing;
};

}  // namespace Vesk
