/*
 * Extends the game scene for scenes in which the player carries items. The constructor builds the
 * back catcher, the inventory panel with the scene as its listener and, when asked, the hint
 * button, then raises the HUD buttons. Mouse events go first to the scene's own dispatch and then,
 * in scene coordinates, to the panel. The hint search judges objects through GetLiveness, which
 * finds an object in the scene or in the open close-up and tests it with LiveObjectAt. The
 * loading, closing and popping hooks keep the open close-up's name in step with the close-up
 * stack, and script helpers reach a close-up only through OpenCloseUpNamed.
 */
#include "game/scene_bases/KeySceneBase.h"

#include <algorithm>

#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "game/guidance/HintArrow.h"
#include "game/guidance/HintCheatViewBase.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/CorvamereBox.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/HintPanelBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/HidenCompleteWindow.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObj.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/PickUpObject.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitLog.h"
#include "media/MusicManager.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

namespace {

// This is an inclusive range of music streams faded before the action theme starts.
constexpr int kFirstTheme = 3, kLastTheme = 12;
constexpr int kActionTheme = 7;
constexpr float kThemeFade = 0.3f;

}  // namespace

KeySceneBase::KeySceneBase(EngineAppBase *app, const std::string &backScene, bool withHintButton)
    : HoGameScene(app, backScene) {
    CreateBackCatcher();
    mInventoryPanel = new InventoryPanel(this);
    mInventoryPanel->AddListener(this);
    if (withHintButton)
        mHintButton = new HintPanelBtn(this, L"", true, this);
    HidenCompleteWindow::RestoreIfPending(this, false);
    // IsPanelCreated turns true only here, after the panel and the optional hint button exist.
    mPanelCreated = true;
    HudButtonsToTop();
}

KeySceneBase::~KeySceneBase() = default;

void KeySceneBase::MouseMove(int x, int y) {
    HoGameScene::MouseMove(x, y);
    float sceneX = 0, sceneY = 0;
    WindowToScene(x, y, sceneX, sceneY);
    mInventoryPanel->OnMouseMove(sceneX, sceneY);
}

void KeySceneBase::MouseDown(int x, int y, int button, int clicks) {
    // A single click hides any message bubble before anything handles the press; a double click
    // leaves it shown.
    if (clicks == 1)
        HoMsg::Hide();
    // BeginClick runs before the scene's dispatch, so the panel knows a click started before scene
    // objects react; it gets the point itself only afterwards.
    mInventoryPanel->BeginClick();
    HoGameScene::MouseDown(x, y, button, clicks);
    float sceneX = 0, sceneY = 0;
    WindowToScene(x, y, sceneX, sceneY);
    mInventoryPanel->OnMouseDown(sceneX, sceneY, button, clicks);
}

void KeySceneBase::MouseDrag(int x, int y) {
    HoGameScene::MouseDrag(x, y);
    float sceneX = 0, sceneY = 0;
    WindowToScene(x, y, sceneX, sceneY);
    mInventoryPanel->OnMouseDrag(sceneX, sceneY);
}

void KeySceneBase::UpdateScene(double sceneTime) { HoGameScene::UpdateScene(sceneTime); }

bool KeySceneBase::GetHintTarget(bool &hasTarget, FPoint &target) {
    HintObjSystem *tasks = GetHintObjSystem();
    bool goesToExit = false;
    int walkDirection = 0;
    // Without a hint system hasTarget is false, and the no-hint messages below follow.
    hasTarget = tasks && tasks->FindTask(target, mOpenCloseUp, mInventoryPanel, WidenString(GetSceneName()),
                                         goesToExit, walkDirection,
                                         [this](const std::string &object, const std::string &view) {
                                             return GetLiveness(object, view);
                                         });
    if (hasTarget) {
        if (mHintCheatView)
            mHintCheatView->ShowLastHint();
        // A walk arrow is added only when no arrow is shown already.
        if (walkDirection != 0 && HintArrow::GetCount() == 0)
            new HintArrow(this, target.mX, target.mY, walkDirection);
        // A target reached through an exit gives false even though hasTarget is true.
        return !goesToExit;
    }
    // An open close-up takes precedence over the box-assembly message, which takes precedence over
    // the general one.
    if (!mOpenCloseUp.empty())
        HoMsg::ShowMessage(L"TT_HINT_CLOSE_UP_NONE", 0);
    else if (CorvamereBox::IsAssemblyPossible(mInventoryPanel))
        HoMsg::ShowMessage(L"CORVAMERE_BOX_IS_ASSEMBLY_POSIBLE", 0);
    else
        HoMsg::ShowMessage(L"TT_HINT_KEY_SCENE_NONE", 0);
    return false;
}

int KeySceneBase::GetPlayKind() const { return SceneManager::kLocation; }

InventoryPanelBase *KeySceneBase::GetScenePanel() const { return mInventoryPanel; }

void KeySceneBase::OnSceneActiveChanged(bool active) {
    if (mHintButton)
        mHintButton->SetEnabled(active);
}

void KeySceneBase::OnCloseUpClosed(std::string) {}

void KeySceneBase::OnCloseUpLoading(const std::string &closeUp) {
    if (mBackCatcher)
        mBackCatcher->Disable(true);
    SetOpenCloseUp(closeUp);
}

void KeySceneBase::OnCloseUpClosing(const std::string &closeUp) {
    OnCloseUpClosed(closeUp);
    // The back catcher is re-enabled only when mOpenCloseUps is empty; while other close-ups stay
    // open it stays off.
    if (mOpenCloseUps.empty() && mBackCatcher)
        mBackCatcher->Enable();
    SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29, 64, 64);
}

void KeySceneBase::OnCloseUpPopped() {
    HoGameScene::OnCloseUpPopped();
    // After the base pops the stack, the name follows its new top, or becomes empty when none is
    // left.
    SetOpenCloseUp(mOpenCloseUps.empty() ? std::string() : mOpenCloseUps.back()->GetName());
}

void KeySceneBase::OnItemTaken(PickUpObject *, std::wstring) {}

void KeySceneBase::OnItemPickUp(PickUpObject *, std::wstring) {}

void KeySceneBase::OnLightCongratulationClosed() {}

void KeySceneBase::SetOpenCloseUp(const std::string &closeUp) {
    mOpenCloseUp = closeUp;
    if (mHintCheatView)
        mHintCheatView->SetCloseUp(WidenString(closeUp));
}

std::wstring KeySceneBase::HeldItem() const {
    return mInventoryPanel ? mInventoryPanel->GetHeldItem() : std::wstring(kNoItem);
}

bool KeySceneBase::IsHandEmpty() { return mInventoryPanel->GetHeldItem() == kNoItem; }

HintObjSystem::Liveness KeySceneBase::GetLiveness(const std::string &object, const std::string &view) {
    BaseGameObj *obj = nullptr;
    // A named view resolves only when that close-up is the open one and lists the object among its
    // ids; otherwise obj stays null and the result is unseen.
    if (view.empty()) {
        obj = LookUp(object, false);
    } else if (CloseUpLoaderBase *open = OpenCloseUpNamed(view)) {
        const std::vector<std::string> &ids = open->GetIds();
        if (std::find(ids.begin(), ids.end(), object) != ids.end())
            obj = open->FindObject(object);
    }
    if (!obj)
        return HintObjSystem::Liveness::kUnseen;
    // The object is live only if a press at its position lands on that very object. A pick-up
    // under a mouse-blocking panel gives the panel, so the pick-up is not live.
    return LiveObjectAt(FPoint{obj->GetX(), obj->GetY()}) == obj ? HintObjSystem::Liveness::kLive
                                                                 : HintObjSystem::Liveness::kNotLive;
}

BaseGameObj *KeySceneBase::LiveObjectAt(FPoint point) {
    // Every object under the press hears it; of those that act on a press (a blocker takes it from those below),
    // the one drawn on top is the one the player sees taking it. A door's hover area only opens the door.
    const auto acts = [](BaseGameObj *obj) {
        return !obj->IsDead() && obj->IsVisible() && !obj->IsDisabled() &&
               (obj->IsMouseBlocker() || dynamic_cast<MotionCatcher *>(obj) || dynamic_cast<PickUpObject *>(obj) ||
                dynamic_cast<DreamInteractiveObj *>(obj));
    };
    BaseGameObj *top = nullptr;
    // The order of the objects does not matter, because each acting one replaces top when IsAbove
    // says it is drawn higher.
    for (BaseGameObj *obj : ObjectsUnder(point.mX, point.mY, GetMouseLayer() != 0)) {
        if (acts(obj) && (!top || IsAbove(obj, top)))
            top = obj;
    }
    return top;
}

CloseUpLoaderBase *KeySceneBase::OpenCloseUpNamed(const std::string &closeUp) const {
    CloseUpLoaderBase *open = GetCurrentCloseUp();
    // Both must hold: a close-up is open, and it is the one named.
    return open && mOpenCloseUp == closeUp ? open : nullptr;
}

void KeySceneBase::CloseOpenCloseUp() {
    if (CloseUpLoaderBase *open = GetCurrentCloseUp())
        open->Close();
}

void KeySceneBase::RearmCloseUpCatcher(const std::string &closeUp, const std::string &catcher) {
    if (CloseUpLoaderBase *open = OpenCloseUpNamed(closeUp))
        open->RearmCatcher(catcher);
}

void KeySceneBase::GiveItem(const std::wstring &item) {
    if (mInventoryPanel)
        mInventoryPanel->AddItem(item, 0, 0, 0, 0, false);
}

void KeySceneBase::SetTaskDone(int id) {
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(id);
}

void KeySceneBase::RemarkOrWrongItem(const std::wstring &remark) {
    if (IsHandEmpty())
        HoMsg::ShowRemark(remark, 0);
    else
        ShowWrongItemBubble();
}

bool KeySceneBase::PlayCloseUpVao(const std::string &closeUp, const std::string &name) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(closeUp);
    VertexAnimObj *anim = open ? open->GetVertexAnim(name) : nullptr;
    if (anim) {
        open->PlayVao(name, 0);
        // Playing is checked after the call, so an animation that exists but does not start also
        // gives false and the log line.
        if (anim->IsPlaying())
            return true;
    }
    KitLog::write("%s: the animation \"%s\" of \"%s\" cannot play; its step ends at once", GetSceneName().c_str(),
                  name.c_str(), closeUp.c_str());
    return false;
}

void KeySceneBase::ShowHintAt(float x, float y) {
    if (mHintButton)
        mHintButton->FlyHintTo(x, y);
}

void KeySceneBase::StartMusicTrack7() {
    // Every stream in the range that has a sound instance fades; without the app or its music
    // manager none do, and track 7 still needs the app and game services to start.
    if (MusicManager *music = GetApp() ? GetApp()->GetMusicManager() : nullptr)
        for (int stream = kFirstTheme; stream <= kLastTheme; ++stream)
            if (music->GetSoundInstance(stream))
                music->FadeOutStream(stream, kThemeFade);
    if (GetApp() && gGameServices)
        gGameServices->PlayMusic(kActionTheme, kThemeFade, true, false);
}

void KeySceneBase::WindowToScene(int x, int y, float &sceneX, float &sceneY) const {
    ScreenToScene(false, float(x), float(y), sceneX, sceneY);
}

}  // namespace Vesk
