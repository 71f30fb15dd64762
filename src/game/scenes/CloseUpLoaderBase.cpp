/*
 * Opens a close-up over a game scene and closes it again. LoadCloseUp lays down a dimmed
 * full-screen backing that blocks the mouse and builds the close-up's objects from the scene-file
 * records under its id. It then sizes a frame around the widest picture, adds a square or round
 * frame with an exit button, and fires the loaded notification. While the close-up is open,
 * callers reach its objects by id through FindObject and the typed getters, and drive them with
 * the show, hide and play helpers. A click on the backing or on the exit button leads to Close,
 * which acts once: it pops the close-up, fades the backing, kills every object and frame part, and
 * tells the XmlScene.
 */
#include "game/scenes/CloseUpLoaderBase.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/scenes/DesignScreen.h"
#include "game/scenes/InventoryPanelBase.h"
#include "game/scenes/ItemNames.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/PanelOf.h"
#include "game/scenes/PickUpObject.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/AnimSpriteExt.h"
#include "objects/CrossFadeLightMap.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ErrorBox.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"
#include "objects/SceneLightMap.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

namespace {

// The backing fades in and out over this time; alpha 128 is half opacity.
constexpr float kBackingFadeSeconds = 0.25f;
constexpr unsigned char kBackingAlpha = 128;
// The backing's life ends shortly after its 0.25 s fade-out finishes.
constexpr float kCloseLifeSeconds = 0.28f;
constexpr int kBackingZOrder = 10000;  // behind the close-up's objects
// The round exit buttons' shape, in half-size units.
const char kRoundExitPolygon[] =
    "-0.732, -0.688, 0.000, -0.948, 0.702, -0.643, 1.000, -0.015, 0.732, 0.570, -0.015, 0.904, -0.682, 0.550, "
    "-0.977, 0.020";

struct RoundFrame {
    const wchar_t *mRing;
    float mRingWidth, mRingHeight;
    float mRingDx, mRingDy;  // from the frame's centre
    const wchar_t *mExit;
    float mExitWidth, mExitHeight;
    float mExitDx, mExitDy;  // from the ring's centre
};

// Indexed by frame type minus one. LoadCloseUp maps "circleBig", "circleMiddle" and "circleSmall"
// to types 1, 2 and 3.
const RoundFrame kRoundFrames[] = {
    {L"IMAGE_CIRCLECU_BIG", 552, 546, 5, -5, L"IMAGE_ramka3_exit", 146, 142, 194, -200},
    {L"IMAGE_CIRCLECU_MIDDLE", 388, 382, 0, 0, L"IMAGE_XBTC", 90, 88, 139, -128},
    {L"IMAGE_CIRCLECU_SMALL", 280, 276, 0, 0, L"IMAGE_XBTC", 90, 88, 95.297f, -86},
};

// Catchers are hot-spots rather than pictures, so ComputeFrameRect skips them when sizing the
// frame.
bool IsCatcherType(const std::string &type) {
    return type == "CatcherClick" || type == "CatcherTeleport" || type == "CatcherCloseUp";
}

}  // namespace

void CloseUpLoaderBase::ExitBtnListener::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Forwarded with the owner as sender, so LeftDown's sender check passes and the close-up
    // closes just as on a backing click.
    if (button == 0 && clicks == 1)
        mOwner->LeftDown(mOwner, 0, 0);
}

void CloseUpLoaderBase::ExitBtnListener::MouseEnter(BaseGameObj *sender) {
    // The exit button appears only under the mouse, unless the owner reports a round frame.
    if (!mOwner->IsRoundFrame())
        sender->SetVisible(true);
}

void CloseUpLoaderBase::ExitBtnListener::MouseLeave(BaseGameObj *sender) { sender->SetVisible(false); }

CloseUpLoaderBase::CloseUpLoaderBase(VeskScene *scene) : Sprite(scene) {
    // Only an XmlScene registers the close-up; in other scenes the close-up works without that
    // registration.
    if (auto *xml = dynamic_cast<XmlScene *>(scene))
        xml->RegisterCloseUp(this);
}

CloseUpLoaderBase::~CloseUpLoaderBase() = default;

void CloseUpLoaderBase::OnTimer(int id) {
    // kCloseTimer closes the close-up, kLoadedTimer sends the loaded notifications, and any other
    // id is ignored.
    if (id == kCloseTimer) {
        Close();
        return;
    }
    if (id != kLoadedTimer)
        return;
    // Every object is notified first, then the scene, with the close-up's name.
    for (const auto &entry : mObjects)
        entry.second->NotifySceneLoaded("OnSceneOrCloseUpLoaded");
    if (auto *xml = dynamic_cast<XmlScene *>(mScene))
        xml->OnCloseUpLoaded(mName);
}

void CloseUpLoaderBase::LoadCloseUp(const std::string &closeUpId, int renderLayer, int mouseLayer, bool noFrame,
                                    std::string frameType) {
    auto *xml = dynamic_cast<XmlScene *>(mScene);
    // The glint group pushed here is popped again in Close.
    if (xml)
        xml->PushGlintGroup(WidenString(closeUpId));
    mNoFrame = noFrame;
    SetMouseListener(this);
    SetMouseBlocker(true);
    // The backing is a black image at alpha 0 placed over the whole design screen, then faded to
    // 128.
    SetImage(L"IMAGE_FG_BLACK", 0);
    SetAlpha(0);
    Place(renderLayer, kDesignCenterX, kDesignCenterY, kDesignWidth, kDesignHeight);
    SetPriority(kBackingZOrder);
    mScene->AddToRender(this, mouseLayer);
    FadeTo(kBackingAlpha, kBackingFadeSeconds, kInterpolateLinear);
    // The scene hears of the loading before any object exists; OnCloseUpObjectCreated then follows
    // for each object.
    if (xml)
        xml->OnCloseUpLoading(closeUpId);
    // mName is set before BuildObjects, so any missing-object log from FindObject names this
    // close-up.
    mName = closeUpId;
    BuildObjects(closeUpId, renderLayer, mouseLayer);
    // Both frame builders use the frame rectangle, so it is computed first.
    ComputeFrameRect();
    // Without a frame there is no exit button, and only a click on the backing closes the
    // close-up.
    if (noFrame) {
        PlaySfx("misc/open_note_closeup");
    } else {
        PlaySfx("misc/open_not_note_closeup");
        // Any other frameType, including an empty one, gets the square frame.
        if (frameType == "circleBig")
            BuildRoundFrame(1, renderLayer, mouseLayer);
        else if (frameType == "circleMiddle")
            BuildRoundFrame(2, renderLayer, mouseLayer);
        else if (frameType == "circleSmall")
            BuildRoundFrame(3, renderLayer, mouseLayer);
        else
            BuildSquareFrame(renderLayer, mouseLayer);
    }
    // Called directly, so the loaded notifications run before LoadCloseUp returns.
    OnTimer(kLoadedTimer);
}

void CloseUpLoaderBase::OnItemTaken(PickUpObject *obj, std::wstring item) {
    if (auto *xml = dynamic_cast<XmlScene *>(mScene))
        xml->OnItemTaken(obj, std::move(item));
}

void CloseUpLoaderBase::LeftDown(BaseGameObj *sender, float, float) {
    // Clicks arriving from objects or frame parts are ignored; only the backing itself, or the
    // exit listener passing the owner, closes.
    if (sender != this)
        return;
    Close();
    InventoryPanelBase *panel = PanelOf(mScene);
    // The click must not drop the held item.
    if (panel && panel->GetHeldItem() != kNoItem)
        panel->ConsumeClick();
}

void CloseUpLoaderBase::Close() {
    // The pop sits before the mClosing guard but is itself guarded by mPopped, so the scene hears
    // OnCloseUpPopped once.
    PopCloseUp(this);
    if (mClosing)
        return;
    auto *xml = dynamic_cast<XmlScene *>(mScene);
    if (xml)
        xml->PopGlintGroup();
    FadeTo(0, kBackingFadeSeconds, kInterpolateLinear);
    // The fading backing no longer stands between the player and what lies beneath.
    SetMouseEnabled(false);
    mClosing = true;
    // The backing removes itself 0.28 s later, just after its 0.25 s fade.
    SetLifeEnd(GetTime() + kCloseLifeSeconds);
    // Objects and frame parts are killed at once rather than faded.
    for (const auto &entry : mObjects)
        entry.second->Kill();
    for (Sprite *part : mFrameParts)
        part->Kill();
    if (xml)
        xml->OnCloseUpClosing(mName);
    PlaySfx(mNoFrame ? "misc/close_note_closeup" : "misc/close_not_note_closeup");
}

void CloseUpLoaderBase::PopCloseUp(CloseUpLoaderBase *closeUp) {
    // Null and already-popped close-ups are ignored.
    if (!closeUp || closeUp->mPopped)
        return;
    closeUp->mPopped = true;
    // Every game scene keeps the stack; only a location names its open close-up.
    if (auto *xml = dynamic_cast<XmlScene *>(closeUp->mScene))
        xml->OnCloseUpPopped();
}

bool CloseUpLoaderBase::Owns(const BaseGameObj *obj) const {
    // True for the backing, for any frame part and for any built object.
    return obj == this || std::find(mFrameParts.begin(), mFrameParts.end(), obj) != mFrameParts.end() ||
           std::any_of(mObjects.begin(), mObjects.end(), [obj](const auto &entry) { return entry.second == obj; });
}

void CloseUpLoaderBase::ForgetObject(BaseGameObj *obj) {
    // Erases every entry that points at obj, under whatever id; mIds and mDescs keep the record.
    for (auto at = mObjects.begin(); at != mObjects.end();) {
        if (at->second == obj)
            at = mObjects.erase(at);
        else
            ++at;
    }
    mFrameParts.remove_if([obj](Sprite *part) { return part == obj; });
}

BaseGameObj *CloseUpLoaderBase::FindObject(const std::string &id) {
    auto found = mObjects.find(id);
    if (found != mObjects.end())
        return found->second;
    // Each missing id is logged only the first time it is asked for in this close-up, but null is
    // returned every time.
    if (mReportedMissing.insert(id).second)
        KitLog::write("CloseUpLoaderBase: close-up \"%s\" has no object \"%s\"", mName.c_str(), id.c_str());
    return nullptr;
}

MotionCatcher *CloseUpLoaderBase::GetCatcher(const std::string &id) {
    // In the typed getters, an object of another type gives null with no log and no message.
    return dynamic_cast<MotionCatcher *>(FindObject(id));
}

AnimSprite *CloseUpLoaderBase::GetAnimSprite(const std::string &id) {
    return dynamic_cast<AnimSprite *>(FindObject(id));
}

VertexAnimObj *CloseUpLoaderBase::GetVertexAnim(const std::string &id) {
    return dynamic_cast<VertexAnimObj *>(FindObject(id));
}

MovieObj *CloseUpLoaderBase::GetMovie(const std::string &id) { return dynamic_cast<MovieObj *>(FindObject(id)); }

CrossFadeLightMap *CloseUpLoaderBase::GetCrossFadeLightMap(const std::string &id) {
    return dynamic_cast<CrossFadeLightMap *>(FindObject(id));
}

TextML *CloseUpLoaderBase::GetTextML(const std::string &id) { return dynamic_cast<TextML *>(FindObject(id)); }

EmitterParticleEffect_ext *CloseUpLoaderBase::GetParticles(const std::string &id) {
    return dynamic_cast<EmitterParticleEffect_ext *>(FindObject(id));
}

ImagePlayer *CloseUpLoaderBase::GetImagePlayer(const std::string &id) {
    return dynamic_cast<ImagePlayer *>(FindObject(id));
}

AnimSpriteExt *CloseUpLoaderBase::GetAnimSpriteExt(const std::string &id) {
    return dynamic_cast<AnimSpriteExt *>(FindObject(id));
}

AnimSprite *CloseUpLoaderBase::GetShadowObject(std::string name) {
    // A partner is optional: its absence is not reported.
    auto found = mObjects.find(XmlScene::GetNameStem(name) + "_s");
    return found == mObjects.end() ? nullptr : dynamic_cast<AnimSprite *>(found->second);
}

void CloseUpLoaderBase::ShowObject(std::string name, float fadeTime) { ShowOrHide(name, true, fadeTime); }

void CloseUpLoaderBase::HideObject(std::string name, float fadeTime) { ShowOrHide(name, false, fadeTime); }

void CloseUpLoaderBase::EnableCatcher(std::string name) {
    if (MotionCatcher *catcher = GetCatcher(name))
        catcher->Enable();
}

void CloseUpLoaderBase::DisableCatcher(std::string name) {
    if (MotionCatcher *catcher = GetCatcher(name))
        catcher->Disable(true);
}

void CloseUpLoaderBase::RearmCatcher(const std::string &name) {
    // Disables and then re-enables the catcher; a missing catcher does nothing beyond the one-time
    // log.
    DisableCatcher(name);
    EnableCatcher(name);
}

void CloseUpLoaderBase::SetCatcherCursor(const std::string &name, int cursorKind) {
    if (MotionCatcher *catcher = GetCatcher(name))
        catcher->SetCursorKind(cursorKind);
}

void CloseUpLoaderBase::PlayMovie(std::string name, float fadeTime) {
    MovieObj *movie = GetMovie(name);
    // A missing object also opens a message box such as "Movie: name not found!", on top of the
    // one-time log.
    if (!movie)
        return ShowMissing("Movie: ", name);
    // FadeIn restarts from alpha 0 even if the object is already visible.
    FadeIn(movie, fadeTime);
    movie->PlayMovie();
}

void CloseUpLoaderBase::PlayAnimSpriteExt(std::string name, float fadeTime) {
    AnimSpriteExt *sprite = GetAnimSpriteExt(name);
    if (!sprite)
        return ShowMissing("AnimSpriteExt: ", name);
    FadeIn(sprite, fadeTime);
    // Restarts the sprite's current animation, looked up by its own name.
    sprite->SetAnimation(sprite->GetAnimationName(), true);
}

void CloseUpLoaderBase::PlayVao(std::string name, float fadeTime) {
    VertexAnimObj *vao = GetVertexAnim(name);
    if (!vao)
        return ShowMissing("Vao: ", name);
    FadeIn(vao, fadeTime);
    vao->PlayAnimation(0);
}

void CloseUpLoaderBase::ShowVaoFirstFrame(std::string name, float fadeTime) {
    VertexAnimObj *vao = GetVertexAnim(name);
    if (!vao)
        return ShowMissing("Vao: ", name);
    FadeIn(vao, fadeTime);
    vao->PlayAnimation(0);
    // Starting and stopping at once leaves the first frame on show.
    vao->Stop();
}

void CloseUpLoaderBase::ShowVaoLastFrame(std::string name, float fadeTime) {
    VertexAnimObj *vao = GetVertexAnim(name);
    if (!vao)
        return ShowMissing("Vao: ", name);
    FadeIn(vao, fadeTime);
    vao->PlayAnimation(0);
    // Example: 10 frames gives frame 9; a count of zero clamps to frame 0.
    vao->SetFrame(float(std::max(vao->GetFrameCount() - 1, 0)));
    vao->Stop();
}

void CloseUpLoaderBase::StartParticles(std::string name, float duration) {
    EmitterParticleEffect_ext *effect = GetParticles(name);
    if (!effect)
        return ShowMissing("EmitterPartEff: ", name);
    effect->Start();
    // A duration of zero or less leaves the emitter running.
    if (duration > 0)
        effect->StopAfter(duration);
}

void CloseUpLoaderBase::PlayImagePlayer(std::string name, float fadeTime) {
    ImagePlayer *player = GetImagePlayer(name);
    if (!player)
        return ShowMissing("ImagePlayer: ", name);
    player->Play(0);
    FadeIn(player, fadeTime);
}

void CloseUpLoaderBase::ShowImagePlayerLastFrame(std::string name, float fadeTime) {
    ImagePlayer *player = GetImagePlayer(name);
    if (!player)
        return ShowMissing("ImagePlayer: ", name);
    // Plays from the last frame and pauses there.
    player->Play(player->GetFrameCount() - 1);
    player->Pause();
    FadeIn(player, fadeTime);
}

void CloseUpLoaderBase::BuildObjects(const std::string &closeUpId, int renderLayer, int mouseLayer) {
    auto *xml = dynamic_cast<XmlScene *>(mScene);
    // A scene that is not an XmlScene, or that does not host close-ups, gets no objects, and the
    // frame rectangle is left unchanged.
    if (!xml || !xml->HostsCloseUps())
        return;
    std::list<ObjectDesc> records;
    XmlScene::ReadSceneFile(xml->GetSceneName(), closeUpId, records);
    for (const ObjectDesc &desc : records) {
        BaseGameObj *obj = xml->MakeCloseUpObject(closeUpId, desc);
        // Each object goes on the given mouse layer of the scene and is drawn on renderLayer.
        mScene->AddToRender(obj, mouseLayer);
        obj->SetLayer(renderLayer);
        // Close-up hot-spots as well: left at the backing's z-order, the pictures would cover them.
        obj->SetPriority(desc.mLayer);
        // Set again for every object: renderLayer sorts by priority, so the record's layer orders
        // the pictures.
        mScene->SetLayerSortMode(renderLayer, VeskScene::kSortPriority);
        if (auto *player = dynamic_cast<ImagePlayer *>(obj)) {
            player->SetFramesLayer(renderLayer);
            // An image player's frames follow it onto the same layer and order.
            player->SetFramesZOrder(desc.mLayer);
        }
        if (auto *catcher = dynamic_cast<MotionCatcher *>(obj)) {
            catcher->SetInCloseUp(true);
            // Catchers block the mouse unless their record says otherwise.
            catcher->SetMouseBlocker(!desc.mCloseupNoBlockMouse);
            // Catchers other than CatcherCloseUp take the record's layer in place of renderLayer.
            if (desc.mType != "CatcherCloseUp")
                catcher->SetLayer(desc.mLayer);
        } else {
            // A click on the close-up's picture must not reach the backing.
            obj->SetMouseBlocker(!desc.mCloseupNoBlockMouse && desc.mType != "ImageAnim");
        }
        if (auto *vao = dynamic_cast<VertexAnimObj *>(obj))
            vao->SetMouseEnabled(false);
        obj->SetName(desc.mId);
        // A duplicate id replaces the earlier object in mObjects and mDescs but appears twice in
        // mIds.
        mObjects[desc.mId] = obj;
        mIds.push_back(desc.mId);
        mDescs[desc.mId] = desc;
        xml->OnCloseUpObjectCreated(desc.mId, obj);
    }
}

void CloseUpLoaderBase::ComputeFrameRect() {
    // Picks the widest non-catcher record; between records of equal width, the taller one wins.
    const ObjectDesc *widest = nullptr;
    int width = 0, height = 0;
    for (const std::string &id : mIds) {
        const ObjectDesc &desc = mDescs[id];
        if (IsCatcherType(desc.mType))
            continue;
        // Sizes are truncated to whole pixels before they are compared.
        const int w = int(desc.mWidth), h = int(desc.mHeight);
        if (!widest || w > width || (w == width && h > height)) {
            widest = &desc;
            width = w;
            height = h;
        }
    }
    // With no picture at all, the frame rectangle is left as it was.
    if (!widest)
        return;
    mFrameWidth = float(width);
    mFrameHeight = float(height);
    // Example: an 800 by 600 picture centred at (640, 384) gives left 240 and top 84.
    mFrameLeft = widest->mX - mFrameWidth / 2;
    mFrameTop = widest->mY - mFrameHeight / 2;
}

void CloseUpLoaderBase::BuildSquareFrame(int renderLayer, int mouseLayer) {
    const float l = mFrameLeft, t = mFrameTop, w = mFrameWidth, h = mFrameHeight;
    // The lines are long strips of which the middle part shows.
    const float u = (1280 - (w - 41)) / 2560, v = (779 - (h - 41)) / 1558;
    AddFramePart(L"IMAGE_LINEW", 0, l + w / 2, t, 1280, 41, renderLayer, mouseLayer)->SetUVRect(u, 0, 1 - u, 1);
    AddFramePart(L"IMAGE_LINEW", 1, l + w / 2, t + h - 1, 1280, 42, renderLayer, mouseLayer)->SetUVRect(u, 0, 1 - u, 1);
    // The side lines sit 3 px outside the rectangle.
    AddFramePart(L"IMAGE_LINEH", 0, l - 3, t + h / 2, 42, 779, renderLayer, mouseLayer)->SetUVRect(0, v, 1, 1 - v);
    AddFramePart(L"IMAGE_LINEH", 1, l + w + 3, t + h / 2, 42, 779, renderLayer, mouseLayer)->SetUVRect(0, v, 1, 1 - v);
    // Corners are inset 21 px; cells 0 to 3 go top-left, top-right, bottom-left, bottom-right.
    const float corners[4][2] = {{l + 21, t + 21}, {l + w - 21, t + 21}, {l + 21, t + h - 21}, {l + w - 21, t + h - 21}};
    for (int cell = 0; cell < 4; ++cell)
        AddFramePart(L"IMAGE_CONERS", cell, corners[cell][0], corners[cell][1], 135, 120, renderLayer, mouseLayer);
    // The exit button sits 29 px right of and 22 px above the top-right corner.
    AddExitButton(AddFramePart(L"IMAGE_XBT", 0, corners[1][0] + 29, corners[1][1] - 22, 69, 65, renderLayer, mouseLayer));
}

void CloseUpLoaderBase::BuildRoundFrame(int type, int renderLayer, int mouseLayer) {
    // type must be 1 to 3; LoadCloseUp passes only those values.
    const RoundFrame &frame = kRoundFrames[type - 1];
    // Example: type 2 has zero ring offsets, so the ring sits on the frame centre and the exit at
    // (cx + 139, cy − 128).
    const float cx = mFrameLeft + mFrameWidth / 2 + frame.mRingDx, cy = mFrameTop + mFrameHeight / 2 + frame.mRingDy;
    AddFramePart(frame.mRing, 0, cx, cy, frame.mRingWidth, frame.mRingHeight, renderLayer, mouseLayer);
    Sprite *exit = AddFramePart(frame.mExit, 0, cx + frame.mExitDx, cy + frame.mExitDy, frame.mExitWidth,
                                frame.mExitHeight, renderLayer, mouseLayer);
    // The exit button's hit polygon is replaced by the shared round-button shape.
    ParseHitPolygon(exit->GetHitPolygon(), kRoundExitPolygon);
    AddExitButton(exit);
    // Only the big ring sets mRoundFrame.
    if (type == 1)
        mRoundFrame = true;
}

Sprite *CloseUpLoaderBase::AddFramePart(const std::wstring &image, int cell, float x, float y, float width,
                                        float height, int renderLayer, int mouseLayer) {
    auto *part = new Sprite(mScene);
    mScene->AddToRender(part, mouseLayer);
    part->SetImage(image, cell);
    part->Place(renderLayer, x, y, width, height);
    // Priority 0 and the frame tag are set, and the part is recorded so Close kills it and Owns
    // recognises it.
    part->SetPriority(0);
    part->SetTag(kFramePartTag);
    mFrameParts.push_back(part);
    return part;
}

void CloseUpLoaderBase::AddExitButton(Sprite *button) {
    // Hidden until hovered; every exit button shares the one member listener.
    button->SetVisible(false);
    button->SetMouseListener(&mExitListener);
    button->SetTag(kExitButtonTag);
    button->SetMouseBlocker(true);
}

void CloseUpLoaderBase::FadeIn(BaseGameObj *obj, float fadeTime) {
    obj->SetAlpha(0);
    obj->FadeTo(255, fadeTime, kInterpolateLinear);
}

void CloseUpLoaderBase::ShowMissing(const char *prefix, const std::string &name) {
    // The message reads, for example, "Vao: name not found!".
    ShowSceneMessage(L"CloseUpLoaderBase Error", WidenString(prefix + name + " not found!"));
}

void CloseUpLoaderBase::ShowOrHide(const std::string &name, bool show, float fadeTime) {
    BaseGameObj *obj = FindObject(name);
    // The shadow is looked up even when the object is missing, and fades either way.
    AnimSprite *shadow = GetShadowObject(name);
    const unsigned char alpha = show ? 255 : 0;
    if (obj) {
        // A light map starts flickering when shown; when hidden, its timers are killed and the
        // flicker stops.
        if (auto *light = dynamic_cast<SceneLightMap *>(obj)) {
            if (show) {
                light->StartFlicker();
            } else {
                light->KillAllTimers();
                light->StopFlicker();
            }
        }
        obj->FadeTo(alpha, fadeTime, kInterpolateLinear);
        // Mouse input follows visibility, so a hidden object takes no clicks.
        obj->SetMouseEnabled(show);
        if (auto *pickUp = dynamic_cast<PickUpObject *>(obj)) {
            if (show)
                pickUp->OnShown();
            else
                pickUp->OnHidden();
        }
    }
    if (shadow)
        shadow->FadeTo(alpha, fadeTime, kInterpolateLinear);
}

}  // namespace Vesk
