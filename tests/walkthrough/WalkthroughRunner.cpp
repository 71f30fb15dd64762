/*
 * Plays a parsed walkthrough against the running game through GameDriver's simulated mouse,
 * keyboard and frame steps. Play hands each step to Step. Step waits for the step's scene and
 * notes the game's save slot. CheckHint then tests that the hint button points where the step will
 * act, before the action changes anything. Act performs the verb, Settle runs frames until the
 * game is quiet, clicking away achievement cards, light windows and talks, and Expect checks the
 * step's expectations. Every simulated input advances time through Frame, which also watches for a
 * scene holding the mouse in an upper layer with nothing visible to explain it. The runner carries
 * state across steps: the held-mouse watch, the count of log reports already raised, the game's
 * save slot, the tasks met and the steps played.
 */
#include "WalkthroughRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "core/Strings.h"
#include "game/GameFixture.h"
#include "game/achievements/AchievementsCongratulation.h"
#include "game/application/CorvamereApp.h"
#include "game/frontend/app_screens/CeMain.h"
#include "game/frontend/app_screens/CreditsScene.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/GamePauseMenu.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintParticleEffect.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/Journal.h"
#include "game/guidance/Map.h"
#include "game/guidance/Map_LocationBtn.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/CorvamereBox.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/HintPanelBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/LightBox.h"
#include "game/hud/LightCongratulation.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_CongratulationWindow.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scene_bases/HidenCompleteWindow.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/HoGameScene_MapBtn.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scene_bases/MiniGameSceneBase.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObj.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/PickUpObject.h"
#include "game/scenes/SceneManager.h"
#include "game/state/Tutorial.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieWidget.h"
#include "player/GameState.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

using namespace Vesk;

namespace {

// Game time a step may take to settle before the runner calls it stuck.
constexpr float kSettleBound = 60.0f;
// Quiet this long counts as settled.
constexpr int kQuietFrames = 30;
// The scene's size.
constexpr float kDesignWidth = 1280, kDesignHeight = 768;
// How far a hint point may lie outside the target's box and still point at it.
constexpr float kHintSlack = 12.0f;

// dx and dy are how far the point lies outside the object's box on each axis, negative inside it.
// Example: an object at x 100 and 40 wide, with the point at x 130, gives 30 - 20 = 10, within the
// 12 of slack.
bool PointsAt(const BaseGameObj &obj, const FPoint &point) {
    const float dx = std::fabs(point.mX - obj.GetX()) - obj.GetWidth() / 2;
    const float dy = std::fabs(point.mY - obj.GetY()) - obj.GetHeight() / 2;
    return dx <= kHintSlack && dy <= kHintSlack;
}

// Coordinates are cut to whole numbers for messages, so (640.7, 300.2) reads "(640, 300)".
std::string PointText(const FPoint &point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d)", int(point.mX), int(point.mY));
    return text;
}

// A hot-spot or pick-up is what a hint point means when it stands on its centre.
bool IsPointable(BaseGameObj *obj) {
    // Only these two classes count as something a hint may aim at; any other object centred on the
    // point is ignored by DeadAimAt.
    return dynamic_cast<MotionCatcher *>(obj) != nullptr || dynamic_cast<PickUpObject *>(obj) != nullptr;
}

// A hot-spot is named by its id, any other object by the scene's name for it, and an unnamed one
// by its C++ class name as typeid reports it.
std::string NameOf(KeySceneBase &scene, BaseGameObj *obj) {
    if (auto *catcher = dynamic_cast<MotionCatcher *>(obj))
        return catcher->GetId();
    const std::string name = scene.GetObjectName(obj);
    return name.empty() ? std::string("an object of class ") + typeid(*obj).name() : name;
}

// Centred means within one unit of the point on both axes.
bool IsCentredOn(const BaseGameObj &obj, const FPoint &point) {
    return std::fabs(obj.GetX() - point.mX) <= 1 && std::fabs(obj.GetY() - point.mY) <= 1;
}

// A hot-spot or pick-up of the open close-up, else of the scene, centred on the point that a press there would not
// land on, where the object the press lands on is not centred there: the hint aims at it although the player cannot
// use it now (disabled, hidden, under another). Null when none.
BaseGameObj *DeadAimAt(KeySceneBase &scene, const FPoint &point) {
    // When the press would land on an object centred on the point, the hint's aim is reachable, so
    // nothing dead is reported.
    if (BaseGameObj *reached = scene.LiveObjectAt(point); reached && IsCentredOn(*reached, point))
        return nullptr;
    // With a close-up open, only the close-up's objects are searched, not the scene's. FindObject
    // results may be null and are skipped below.
    std::vector<BaseGameObj *> view = scene.GetBaseObjects();
    if (CloseUpLoaderBase *closeUp = scene.GetCurrentCloseUp()) {
        view.clear();
        for (const std::string &id : closeUp->GetIds())
            view.push_back(closeUp->FindObject(id));
    }
    for (BaseGameObj *obj : view) {
        if (obj && !obj->IsDead() && IsPointable(obj) && IsCentredOn(*obj, point))
            return obj;
    }
    return nullptr;
}

// The lead the task's hint takes in the current view, its own object not being live there; null when none.
const HintObjSystem::Route *LeadOf(KeySceneBase &scene, int id) {
    // The scene's liveness test is handed to FindLead for each object and view it tries. A scene
    // without a hint system gives no lead.
    HintObjSystem *tasks = scene.GetHintObjSystem();
    return tasks ? tasks->FindLead(id, scene.GetOpenCloseUp(),
                                   [&scene](const std::string &object, const std::string &view) {
                                       return scene.GetLiveness(object, view);
                                   })
                 : nullptr;
}

// The lead's aim in the view lies on the point.
bool AimsAt(const HintObjSystem::Route &lead, const std::string &view, const FPoint &point) {
    // The aim is compared with exact float equality, so only the aim stored for this view on this
    // exact point counts.
    const auto aim = lead.mAims.find(view);
    return aim != lead.mAims.end() && aim->second.mPoint.mX == point.mX && aim->second.mPoint.mY == point.mY;
}

// The hint effects flying from the scene's hint button.
std::vector<HintParticleEffect *> Flights(KeySceneBase &scene) {
    // Only flights still alive among the hint button's children count. CheckHint compares this
    // list before and after asking for a hint to spot a newly started flight.
    std::vector<HintParticleEffect *> flights;
    if (HintPanelBtn *button = scene.GetHintButton())
        for (BaseGameObj *child : button->GetChildren())
            if (auto *flight = dynamic_cast<HintParticleEffect *>(child); flight && !flight->IsDead())
                flights.push_back(flight);
    return flights;
}

// A name dialog waiting for its name; one that was answered fades out.
bool NameAsked(VeskScene &scene) {
    // A dialog that is closing is skipped, so a name already confirmed does not count as asked
    // while it fades.
    return Live::Find<UserNameDlg>(scene, [](UserNameDlg &dialog) { return !dialog.IsClosing(); }) != nullptr;
}

}  // namespace

// The runner keeps a reference to the driver, which must outlive it.
WalkthroughRunner::WalkthroughRunner(GameDriver &driver) : mDriver(driver) {}

CorvamereApp &WalkthroughRunner::App() { return mDriver.App<CorvamereApp>(); }

// Null in the front end and whenever the current scene is not a HoGameScene.
HoGameScene *WalkthroughRunner::Scene() {
    SceneManager *manager = App().GetSceneManager();
    return manager ? dynamic_cast<HoGameScene *>(manager->GetCurrentScene()) : nullptr;
}

// "menu" and "credits" are the names a step's scene and an "at" expectation use outside the story.
std::string WalkthroughRunner::CurrentSceneName() {
    if (HoGameScene *scene = Scene())
        return scene->GetSceneName();
    return Credits() ? "credits" : "menu";
}

// The first CreditsScene among the widget manager's widgets, found by a linear scan.
CreditsScene *WalkthroughRunner::Credits() {
    WidgetManager *widgets = App().GetWidgetManager();
    if (!widgets)
        return nullptr;
    for (Widget *widget : widgets->GetWidgets())
        if (auto *credits = dynamic_cast<CreditsScene *>(widget))
            return credits;
    return nullptr;
}

// Time is counted at 100 frames a second, rounded, with at least one frame. Examples: 0.5 s gives
// 50 frames, and 0.004 s gives int(0.9) = 0, raised to 1.
void WalkthroughRunner::Seconds(float seconds) {
    for (int frame = std::max(1, int(seconds * 100 + 0.5f)); frame > 0; --frame)
        Frame();
}

// The condition is tested before each frame and once more after the last one, so a condition
// already true costs no frame. With zero seconds only the final test runs.
bool WalkthroughRunner::RunUntil(const std::function<bool()> &done, float seconds) {
    for (int frame = 0; frame < int(seconds * 100); ++frame) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

// The first visible reason the game may hold input, in this order; empty when nothing on screen
// explains a held mouse. Frame uses it to excuse long holds.
std::string WalkthroughRunner::Holder() {
    HoGameScene *scene = Scene();
    if (!scene)
        return "the front end";
    // A countdown of zero or more means a scene switch is pending, the same test Busy uses.
    if (App().GetSceneManager()->GetCountdown() >= 0)
        return "a switch";
    if (dynamic_cast<MiniGameSceneBase *>(scene) || dynamic_cast<CorvamereBox *>(scene))
        return "a puzzle";
    if (Live::Find<CutSceneMonolog>(*scene) || !GameFixture::WidgetsOf<MovieWidget>(App()).empty())
        return "a talk";
    if (Live::Find<YesNoDlg>(*scene) || Live::Find<Tutorial::TutorialInfoDlg>(*scene) || NameAsked(*scene))
        return "a question";
    if (Live::Find<InventoryPanel::CongratulationWindow>(*scene) || Live::Find<LightCongratulation>(*scene) ||
        Live::Find<HidenCompleteWindow>(*scene) || Live::Find<AchievementsCongratulation>(*scene))
        return "an item's window";
    return "";
}

// Each frame is one driver frame, after which the held-mouse watch runs.
void WalkthroughRunner::Frame() {
    mDriver.RunFrames(1, 10, false);
    HoGameScene *scene = Scene();
    // The count restarts whenever there is no game scene, the scene changes, the mouse is back in
    // layer 0, or Holder names something on screen.
    if (!scene || scene != mHeldScene || scene->GetMouseLayer() == 0 || !Holder().empty()) {
        mHeldScene = scene;
        mHeldFrames = 0;
        return;
    }
    // The test is equality, so a stretch of held frames is reported once. Only the first message
    // is kept until Step reads and clears it.
    if (++mHeldFrames == int(kMouseHeldBound * 100) && mHeldTooLong.empty())
        mHeldTooLong = "the scene kept the mouse in layer " + std::to_string(scene->GetMouseLayer()) + " for " +
                       std::to_string(int(kMouseHeldBound)) + " s with nothing to show for it";
}

// mReportsSeen marks how many log reports earlier steps already raised. Example: with 2 seen and 5
// now, reports[2] is quoted "and 2 more", and the count becomes 5 so the next step does not raise
// them again.
bool WalkthroughRunner::CheckLog(std::string &error) {
    const std::vector<std::string> reports = GameFixture::MissingLinesBesidesStreams(mDriver);
    if (reports.size() <= mReportsSeen)
        return true;
    error = "the log reports \"" + reports[mReportsSeen] + "\"";
    if (reports.size() > mReportsSeen + 1)
        error += " and " + std::to_string(reports.size() - mReportsSeen - 1) + " more";
    mReportsSeen = reports.size();
    return false;
}

// These three act on the current game scene in its plain view and need one to exist.
void WalkthroughRunner::MoveTo(float x, float y) { MoveOn(*Scene(), x, y, false); }

void WalkthroughRunner::PressAt(float x, float y) { Press(*Scene(), x, y, false, true); }

void WalkthroughRunner::ReleaseAt(float x, float y) { Press(*Scene(), x, y, false, false); }

// A full click here is a move, a press and a release, each followed by a frame.
void WalkthroughRunner::ClickAt(float x, float y, bool layerView) {
    MoveOn(*Scene(), x, y, layerView);
    Press(*Scene(), x, y, layerView, true);
    Press(*Scene(), x, y, layerView, false);
}

// The scene converts its own coordinates into window pixels. layerView chooses the conversion used
// by the upper mouse layers.
void WalkthroughRunner::MoveOn(VeskScene &scene, float x, float y, bool layerView) {
    float px = 0, py = 0;
    scene.SceneToScreen(x, y, layerView, px, py);
    // The scene passes on every second move, and the window only a change of place: two moves, a pixel apart.
    for (int dx : {1, 0}) {
        // The first move lands one pixel right of the target and the second on it, so the window
        // sees a change and the scene gets its second move.
        mDriver.MouseMove(int(px) + dx, int(py));
        Frame();
    }
}

// The press or release goes to the converted window point, and one frame lets the scene take it.
void WalkthroughRunner::Press(VeskScene &scene, float x, float y, bool layerView, bool down) {
    float px = 0, py = 0;
    scene.SceneToScreen(x, y, layerView, px, py);
    if (down)
        mDriver.MouseDown(int(px), int(py));
    else
        mDriver.MouseUp(int(px), int(py));
    Frame();
}

// Clicks go through the main menu while one exists, else through the current scene. An object
// outside mouse layer 0 is reached through the layer view.
void WalkthroughRunner::ClickObject(const BaseGameObj *obj) {
    SceneManager *manager = App().GetSceneManager();
    VeskScene *scene = App().GetMainMenuScene();
    if (!scene)
        scene = manager->GetCurrentScene();
    // The press may delete the object: its place is read first.
    const bool layerView = obj->GetMouseLayer() != 0;
    const float x = obj->GetX(), y = obj->GetY();
    MoveOn(*scene, x, y, layerView);
    Press(*scene, x, y, layerView, true);
    Press(*scene, x, y, layerView, false);
}

// While a tutorial cover is up and its hole lies within the slack of the object's box, the hole's
// centre is clicked instead, since the cover lets presses through only there.
void WalkthroughRunner::ClickThroughCover(const BaseGameObj *obj) {
    Tutorial::TutorialReCover *cover = Live::Find<Tutorial::TutorialReCover>(*Scene());
    BaseGameObj *hole = cover ? cover->GetHole() : nullptr;
    ClickObject(hole && PointsAt(*obj, FPoint(hole->GetX(), hole->GetY())) ? hole : obj);
}

// Lookup order: a drag item by name, then the open close-up's object, then the scene's. The first
// match wins.
BaseGameObj *WalkthroughRunner::Find(const std::string &name) {
    HoGameScene *scene = Scene();
    if (!scene)
        return nullptr;
    // A drag item lies where it was last let go, not where its picture was described.
    if (auto *item =
            Live::Find<DreamInteractiveObj>(*scene, [&](DreamInteractiveObj &one) { return one.GetName() == name; }))
        return item;
    if (CloseUpLoaderBase *closeUp = scene->GetCurrentCloseUp())
        if (BaseGameObj *obj = closeUp->FindObject(name))
            return obj;
    return scene->FindObject(name);
}

// The first reason the scene would not take the next action, in this order; empty when idle.
// Settle counts quiet frames on it, and its last answer ends Settle's timeout message.
std::string WalkthroughRunner::Busy() {
    SceneManager *manager = App().GetSceneManager();
    HoGameScene *scene = Scene();
    if (!manager || !scene)
        return "no game scene";
    if (manager->GetCountdown() >= 0)
        return "a switch to \"" + manager->GetPendingScene() + "\"";
    if (scene->GetMouseLayer() != 0)
        return "input held";
    if (scene->IsCloseUpOpening())
        return "a close-up opening";
    if (Live::Find<CutSceneMonolog>(*scene))
        return "a talk";
    // A new scene's black veil, an achievement card coming up: a blocker over the whole screen takes every click.
    for (int layer = 1; layer < VeskScene::kMouseLayers; ++layer)
        for (BaseGameObj *obj : scene->GetMouseLayerList(layer))
            if (!obj->IsDead() && obj->IsMouseEnabled() && obj->IsMouseBlocker() &&
                obj->GetWidth() >= kDesignWidth && obj->GetHeight() >= kDesignHeight)
                return "a blocker over the screen";
    // A closed close-up takes clicks until its backing has faded.
    if (Live::Find<CloseUpLoaderBase>(*scene, [](CloseUpLoaderBase &closeUp) { return closeUp.IsClosing(); }))
        return "a close-up closing";
    // A key scene's inventory bar must be idle, neither sliding nor carrying out an action.
    if (auto *keyScene = dynamic_cast<KeySceneBase *>(scene); keyScene && !keyScene->GetInventoryPanel()->IsIdle())
        return "the inventory busy";
    // A player waits for a piece on its way home before taking it up again.
    if (Live::Find<DreamInteractiveObj>(*scene, [](DreamInteractiveObj &piece) {
            return piece.GetState() == DreamInteractiveObj::kReturning;
        }))
        return "a piece on its way back";
    return "";
}

// This runs for at most 60 s of game time (6000 frames). It succeeds once 30 frames in a row are
// quiet, and any click it makes resets the run. Example: a talk clicked every 60 frames keeps
// resetting, so the 30 quiet frames start after its last line.
bool WalkthroughRunner::Settle(std::string &error) {
    int quiet = 0;
    int monologFrames = 0;
    for (int frame = 0; frame < int(kSettleBound * 100); ++frame) {
        Frame();
        HoGameScene *scene = Scene();
        if (!scene) {
            // The credits roll until they end or the player leaves them: the next step says which.
            if (Credits())
                return true;
            // In the front end without credits, the main menu's own busy test decides, and it also
            // clicks away cards and notices.
            quiet = MenuBusy(monologFrames).empty() ? quiet + 1 : 0;
            if (quiet >= kQuietFrames)
                return true;
            continue;
        }
        // A question or a tutorial window waits for the next step's answer, a tutorial cover for its target, a
        // hunt's reward for its click, the light box's lifted stone for the light.
        if (Live::Find<YesNoDlg>(*scene) || Live::Find<Tutorial::TutorialInfoDlg>(*scene) || NameAsked(*scene) ||
            Live::Find<Tutorial::TutorialReCover>(*scene) || RewardWindow() ||
            (scene->mLightBox && scene->mLightBox->IsActive()))
            return true;
        // An achievement card comes whenever its goal is met: it is clicked away as it is read.
        if (AchievementsCongratulation *card = Card()) {
            // The card is clicked as soon as one that is not busy shows, and the loop keeps
            // running.
            ClickObject(card);
            quiet = 0;
            continue;
        }
        // The window of a caught light waits for a click that sends its crystal down to the box.
        if (LightCongratulation *light = Live::Find<LightCongratulation>(*scene, [](LightCongratulation &window) {
                return !window.IsBusy();
            })) {
            ClickObject(light);
            quiet = 0;
            continue;
        }
        // A talk is clicked on, a line at a time, as it is read.
        if (CutSceneMonolog *talk = Live::Find<CutSceneMonolog>(*scene)) {
            // One click every 60 frames with a talk showing, about 0.6 s per line. The counter
            // runs on across talks within one call and is shared with MenuBusy's notice timing.
            if (++monologFrames % 60 == 0)
                ClickObject(talk);
            quiet = 0;
            continue;
        }
        quiet = Busy().empty() ? quiet + 1 : 0;
        if (quiet >= kQuietFrames)
            return true;
    }
    // The reason is Busy's answer at the timeout, e.g. "the game did not settle in 60 s: input
    // held".
    error = "the game did not settle in " + std::to_string(int(kSettleBound)) + " s: " + Busy();
    return false;
}

// A card that is ready is clicked at once, and one still busy only reported. A notice's OK is
// pressed on every 60th frame counted in frames. Empty only when neither shows and the menu's
// mouse is in layer 0.
std::string WalkthroughRunner::MenuBusy(int &frames) {
    MainMenuScene *menu = App().GetMainMenuScene();
    if (!menu)
        return "no main menu";
    if (AchievementsCongratulation *card = Live::Find<AchievementsCongratulation>(*menu)) {
        if (!card->IsBusy())
            ClickObject(card);
        return "an achievement card";
    }
    // The notice of a story won, read before its button is pressed.
    if (InfoDlg *notice = Live::Find<InfoDlg>(*menu)) {
        if (++frames % 60 == 0)
            ClickObject(notice->GetOkButton());
        return "a notice";
    }
    return menu->GetMouseLayer() == 0 ? "" : "input held";
}

// A summary of the game's state at failure, which Play appends in brackets to the step's error.
std::string WalkthroughRunner::Describe() {
    HoGameScene *scene = Scene();
    if (!scene)
        return "in the front end";
    std::string text = "at \"" + scene->GetSceneName() + "\", mouse layer " + std::to_string(scene->GetMouseLayer());
    if (auto *keyScene = dynamic_cast<KeySceneBase *>(scene); keyScene && !keyScene->GetOpenCloseUp().empty())
        text += ", close-up \"" + keyScene->GetOpenCloseUp() + "\"";
    if (Live::Find<CutSceneMonolog>(*scene))
        text += ", a talk";
    if (Live::Find<YesNoDlg>(*scene) || Live::Find<Tutorial::TutorialInfoDlg>(*scene))
        text += ", a question";
    if (NameAsked(*scene))
        text += ", a name asked";
    if (AchievementsCongratulation *card = Card())
        text += ", achievement card " + std::to_string(card->GetId());
    if (Live::Find<Tutorial::TutorialReCover>(*scene))
        text += ", a tutorial cover";
    return text;
}

// Asks the game for the hint the button would give now, before the step acts, and checks that it
// points where the step is about to act.
bool WalkthroughRunner::CheckHint(const WalkStep &step, std::string &error) {
    // While a tutorial step is active the hint button does not react: the tutorial leads, and its cover lets a press
    // through only where it points.
    if (!step.noHint.empty() || Tutorial::IsActive())
        return true;
    HoGameScene *scene = Scene();
    // In a hidden-object scene a find step passes when the object is still among those left to
    // find. No point is checked there.
    if (auto *hunt = dynamic_cast<HidenSceneBase *>(scene); hunt && step.verb == "find") {
        for (BaseGameObj *obj : hunt->GetRemaining())
            if (hunt->GetObjectName(obj) == step.args[0])
                return true;
        error = "the hint would not point at \"" + step.args[0] + "\": not left to find";
        return false;
    }
    auto *keyScene = dynamic_cast<KeySceneBase *>(scene);
    // Only verbs that act on a place are checked; answer, wait, map and the rest pass unchecked,
    // as do steps outside a key scene and in puzzles.
    const bool pointing = step.verb == "click" || step.verb == "clickat" || step.verb == "use" ||
                          step.verb == "useat" || step.verb == "drag" || step.verb == "close" || step.verb == "back";
    if (!keyScene || dynamic_cast<MiniGameSceneBase *>(scene) || !pointing)
        return true;
    // What the hint button asks: the scene's own answer, with its overrides. The middle of the screen is no point.
    // A scene that sends the hint on its own way (a puzzle's next piece) and keeps the button from it answers with
    // the flight it starts.
    FPoint point;
    // The flights are counted before asking, so a flight the request itself starts can be told
    // apart from older ones.
    bool found = false;
    const std::vector<HintParticleEffect *> flights = Flights(*keyScene);
    bool inScene = keyScene->GetHintTarget(found, point);
    if (const std::vector<HintParticleEffect *> after = Flights(*keyScene);
        !inScene && after.size() > flights.size()) {
        point = after.back()->GetTarget();
        found = inScene = true;
    }
    // Found but not in the scene means the hint leads out of it; messages then add "on the way
    // out".
    const bool goesToExit = found && !inScene;
    const std::string closeUp = keyScene->GetOpenCloseUp();
    const int id = App().GetHintObjSystem().GetLastHintId();
    // A lead is looked up only for a hint placed in the scene, under the task id the hint system
    // gave last.
    const HintObjSystem::Route *lead = found && inScene ? LeadOf(*keyScene, id) : nullptr;
    // The middle is where an unplaced task points; it counts only as the centre of a lead that covers the screen
    // (the first click anywhere).
    if (found && point.mX == HintObj::kMiddleX && point.mY == HintObj::kMiddleY)
        found = lead && AimsAt(*lead, closeUp, point);
    // The first time each task is met in each close-up view, this records which step met it and
    // whether the task's own object was live or the hint led elsewhere. Later meetings never
    // overwrite the entry.
    if (found && inScene && !mTasksMet.count({id, closeUp})) {
        const HintObjSystem::Route *own = keyScene->GetHintObjSystem()->GetRoute(id);
        mTasksMet[{id, closeUp}] = step.Describe() + ": " +
                                   (own ? "\"" + own->mObject + "\"" : std::string("its key's object")) +
                                   (lead ? " not live, the hint leads to \"" + lead->mObject + "\"" : " live");
    }
    // Closing a close-up passes only when the hint finds nothing to point at in it; any found
    // point fails the step.
    if (step.verb == "close") {
        if (found)
            error = "the hint points at task " + std::to_string(id) + " " + PointText(point) + " in \"" + closeUp +
                    "\", not at leaving it";
        return !found;
    }
    // A negative id means no task at all. Otherwise the only way to lose the point here is the
    // middle of the screen without a lead aiming there.
    if (!found) {
        error = id < 0 ? "the hint knows no task here"
                       : "the hint points at task " + std::to_string(id) + " in the middle of the screen";
        return false;
    }
    if (step.verb == "clickat" || step.verb == "useat") {
        // The point's coordinates follow the item name for useat and come first for clickat, e.g.
        // "useat KEY 300 200" reads x from args[1]. The hint must lie within 12 units on each
        // axis.
        const size_t x = step.verb == "useat" ? 1 : 0;
        if (std::fabs(point.mX - std::stof(step.args[x])) <= kHintSlack &&
            std::fabs(point.mY - std::stof(step.args[x + 1])) <= kHintSlack)
            return true;
        error = "the hint points at task " + std::to_string(id) + " " + PointText(point) +
                (goesToExit ? " on the way out" : "") + ", not at the point";
        return false;
    }
    // The point counts only on the live object the step then uses, never on a dead one that lies on it.
    const BaseGameObj *target = step.verb == "back" ? static_cast<BaseGameObj *>(scene->GetBackCatcher())
                                                    : Find(step.verb == "use" ? step.args[1] : step.args[0]);
    // While a mode of the upper mouse layers (the light box) holds the screen, it decides what a press reaches, and a
    // drag's hint may show the carried object or where it goes: there the point counts on the target's box.
    if (scene->GetMouseLayer() != 0 || step.verb == "drag") {
        // For a drag, either the carried object or the drop target may hold the point.
        const BaseGameObj *drop = step.verb == "drag" ? Find(step.args[1]) : nullptr;
        if ((target && PointsAt(*target, point)) || (drop && PointsAt(*drop, point)))
            return true;
    }
    // Otherwise the press at the point must reach the target itself, and no hot-spot or pick-up
    // that a press could not reach may be centred on the point.
    BaseGameObj *reached = keyScene->LiveObjectAt(point);
    BaseGameObj *dead = DeadAimAt(*keyScene, point);
    if (target && reached == target && !dead)
        return true;
    // Example: "the hint points at task 7 (640, 300), on \"DOOR\", not at the target". The message
    // names either a dead object centred on the point or the live one it reaches.
    error = "the hint points at task " + std::to_string(id) + " " + PointText(point) +
            (goesToExit ? " on the way out" : "") +
            (dead ? ", at \"" + NameOf(*keyScene, dead) + "\", which is not live"
                  : reached ? ", on \"" + NameOf(*keyScene, reached) + "\"" : ", on nothing live") +
            (target ? ", not at the target" : "");
    return false;
}

// Takes the named item from the bar into the hand: the bar waits out any slide, opens, and gets
// the mouse moved onto its open height so it stays open. The item is scrolled into view, clicked,
// and confirmed as held.
bool WalkthroughRunner::TakeItem(const std::string &item, std::string &error) {
    auto *scene = dynamic_cast<KeySceneBase *>(Scene());
    if (!scene) {
        error = "no inventory here";
        return false;
    }
    InventoryPanel &panel = *scene->GetInventoryPanel();
    const std::wstring name = WidenString(item);
    if (!panel.HasItem(name)) {
        error = "\"" + item + "\" is not in the bar";
        return false;
    }
    // The bar slides up under the mouse and stays while it is there; a slide under way ends first.
    RunUntil([&] { return panel.GetState() == InventoryPanel::kIdle; }, 2);
    panel.ShowOpen();
    MoveOn(*scene, panel.GetX(), InventoryPanel::kOpenY, panel.GetMouseLayer() != 0);
    RunUntil([&] { return panel.IsOpen(); }, 2);
    if (panel.GetIcon(name))
        panel.ScrollToShow(int(std::find(panel.GetItems().begin(), panel.GetItems().end(), name) -
                               panel.GetItems().begin()));
    // Half a second lets the scroll and the open bar come to rest before the icon's place is read
    // for the click.
    Seconds(0.5f);
    ClickObject(panel.GetIcon(name));
    if (panel.GetHeldItem() != name) {
        const BaseGameObj *icon = panel.GetIcon(name);
        // The message gives the icon's place, what the hand holds instead, and whether the bar is
        // disabled.
        error = "\"" + item + "\" could not be taken from the bar (icon " +
                (icon ? PointText(FPoint(icon->GetX(), icon->GetY())) : std::string("none")) + ", held \"" +
                NarrowString(panel.GetHeldItem()) + "\"" + (panel.IsEnabled() ? "" : ", the bar disabled") + ")";
        return false;
    }
    return true;
}

// The box's button must exist and be enabled. The box counts as open once it is the current scene,
// within 10 s.
bool WalkthroughRunner::OpenCraftingBox(std::string &error) {
    HoGameScene *scene = Scene();
    CorvamereBoxBtn *button = scene ? scene->mCorvamereBoxBtn : nullptr;
    if (!button || !button->IsEnabled()) {
        error = "no crafting box here";
        return false;
    }
    ClickObject(button);
    // The comma expression sets the error and yields false, so the failure needs no separate
    // branch.
    return RunUntil([&] { return dynamic_cast<CorvamereBox *>(Scene()) != nullptr; }, 10) ||
           (error = "the crafting box does not open", false);
}

// Only a box whose stone is taken can be lifted. No frames are waited for; Settle returns at once
// while the light box is active.
bool WalkthroughRunner::LiftLightStone(std::string &error) {
    HoGameScene *scene = Scene();
    LightBox *box = scene ? scene->mLightBox : nullptr;
    if (!box || !box->IsTaken()) {
        error = "no light box here";
        return false;
    }
    ClickObject(box);
    return true;
}

// Thirty frames let the dialog take keys. Each character goes in as a key char, then Return is
// pressed and released. No frame follows Return, so the caller's next frames carry the
// confirmation.
void WalkthroughRunner::TypeName(const std::string &name) {
    mDriver.RunFrames(30, 10, false);
    for (char c : name)
        mDriver.Char(c);
    mDriver.RunFrames(1, 10, false);
    mDriver.KeyDown(KIT_VK_RETURN);
    mDriver.KeyUp(KIT_VK_RETURN);
}

// Typing only happens while a game scene shows a name dialog that is not closing.
bool WalkthroughRunner::Name(const std::string &name, std::string &error) {
    HoGameScene *scene = Scene();
    if (!scene || !NameAsked(*scene)) {
        error = "no name asked";
        return false;
    }
    TypeName(name);
    return true;
}

// A new player on the main menu: the name dialog must show within 15 s and be gone, with the
// menu's mouse back in layer 0, within 15 s after typing. 100 further frames let the menu settle.
MainMenuScene *WalkthroughRunner::NamedPlayer(const std::string &name, std::string &error) {
    if (!GameFixture::ReachMainMenu(mDriver, 3000)) {
        error = "no main menu";
        return nullptr;
    }
    MainMenuScene &menu = *App().GetMainMenuScene();
    if (!RunUntil([&] { return Live::Find<UserNameDlg>(menu) != nullptr; }, 15)) {
        error = "the menu asks for no name";
        return nullptr;
    }
    TypeName(name);
    if (!RunUntil([&] { return menu.GetMouseLayer() == 0; }, 15)) {
        error = "the name dialog stays";
        return nullptr;
    }
    mDriver.RunFrames(100, 10, false);
    return &menu;
}

bool WalkthroughRunner::ChooseMode(MainMenuScene &menu, const std::string &mode, std::string &error) {
    // The number is the index of the mode's box in the window; "advanced" is accepted here
    // although walkthrough files mark lines only for casual or hard.
    static const std::map<std::string, int> kModes = {{"casual", 0}, {"advanced", 1}, {"hard", 2}};
    const auto chosen = kModes.find(mode);
    if (chosen == kModes.end()) {
        error = "unknown mode \"" + mode + "\"";
        return false;
    }
    HardMode *modes = nullptr;
    if (!RunUntil([&] { return (modes = Live::Find<HardMode>(menu)) != nullptr; }, 5)) {
        error = "no game-mode window";
        return false;
    }
    mDriver.RunFrames(30, 10, false);
    ClickObject(modes->GetModeBox(chosen->second));
    ClickObject(modes->GetOkButton());
    // The intro, skipped with its button.
    MovieWidget *intro = nullptr;
    // The intro is the first movie widget the app holds, waited for up to 15 s.
    if (!RunUntil([&] { return (intro = GameFixture::WidgetsOf<MovieWidget>(App()).empty()
                                             ? nullptr
                                             : GameFixture::WidgetsOf<MovieWidget>(App()).front()) != nullptr; },
                  15)) {
        error = "no intro";
        return false;
    }
    mDriver.RunFrames(50, 10, false);
    // Every skip button found in the intro's mouse layer 4 is clicked, after 50 frames of playing.
    for (BaseGameObj *obj : intro->GetMouseLayerList(4))
        if (auto *skip = dynamic_cast<VeskMovieWidget::SkipButton *>(obj))
            GameFixture::ClickObject(mDriver, *intro, skip);
    // The story counts as begun once a game scene exists and the main menu is gone, within 30 s.
    return RunUntil([&] { return Scene() != nullptr && App().GetMainMenuScene() == nullptr; }, 30) ||
           (error = "the story does not begin", false);
}

// Names a new player, presses Play, and chooses the mode.
bool WalkthroughRunner::NewGame(const std::string &name, const std::string &mode, std::string &error) {
    MainMenuScene *menu = NamedPlayer(name, error);
    if (!menu)
        return false;
    ClickObject(menu->GetButton(MainMenuScene::kPlay));
    return ChooseMode(*menu, mode, error);
}

// Opens the extras menu and presses the bonus chapter's play button. It does not wait for the
// chapter; the caller's next steps do. A locked chapter fails before any click.
bool WalkthroughRunner::PlayBonusChapter(MainMenuScene &menu, std::string &error) {
    ClickObject(menu.GetButton(MainMenuScene::kExtras));
    CeMain *bonus = nullptr;
    if (!RunUntil([&] { return (bonus = Live::Find<CeMain>(menu)) != nullptr; }, 5)) {
        error = "the extras button opens no bonus menu";
        return false;
    }
    // The bonus menu fades in over the blackened menu before it takes a click.
    mDriver.RunFrames(100, 10, false);
    CeMain::Btn *chapter = bonus->GetButtons()[CeMain::kPlay];
    if (chapter->IsLocked()) {
        error = "the bonus chapter is locked";
        return false;
    }
    ClickObject(chapter);
    return true;
}

// A new player for the bonus chapter alone.
bool WalkthroughRunner::NewBonusGame(const std::string &name, const std::string &mode, std::string &error) {
    MainMenuScene *menu = NamedPlayer(name, error);
    if (!menu)
        return false;
    // The bonus chapter opens once the main story has been won; this path does not play the main story, so the
    // player's records say it was.
    SetCurrentSlot(2);
    SetGameInt(L"IS_GAME_WIN_113", 1);
    SetCurrentSlot(0);
    return PlayBonusChapter(*menu, error) && ChooseMode(*menu, mode, error);
}

// Takes up the saved game of the player the menu already remembers, with no name typed.
bool WalkthroughRunner::Continue(std::string &error) {
    if (!GameFixture::ReachMainMenu(mDriver, 3000)) {
        error = "no main menu";
        return false;
    }
    MainMenuScene &menu = *App().GetMainMenuScene();
    mDriver.RunFrames(100, 10, false);
    // The game the player has begun: the main story from the menu's own button, the bonus chapter alone from the
    // bonus menu's.
    SetCurrentSlot(1);
    const bool bonusBegun = GetGameInt(L"IS_FIRST_PLAY_CLICK", 0) == 1;
    SetCurrentSlot(0);
    const bool storyBegun = GetGameInt(L"IS_FIRST_PLAY_CLICK", 0) == 1;
    if (bonusBegun && !storyBegun) {
        if (!PlayBonusChapter(menu, error))
            return false;
    } else {
        ClickObject(menu.GetButton(MainMenuScene::kPlay));
    }
    // The game is taken up once a game scene exists and the main menu is gone, within 30 s.
    return RunUntil([&] { return Scene() != nullptr && App().GetMainMenuScene() == nullptr; }, 30) ||
           (error = "the saved game does not go on", false);
}

// Only a card that is not busy, so one still animating is neither clicked nor shown in Describe.
AchievementsCongratulation *WalkthroughRunner::Card() {
    HoGameScene *scene = Scene();
    return scene ? Live::Find<AchievementsCongratulation>(*scene,
                                                    [](AchievementsCongratulation &card) { return !card.IsBusy(); })
                 : nullptr;
}

// Only a completion window that comes from a hidden-object scene counts as a hunt's reward.
HidenCompleteWindow *WalkthroughRunner::RewardWindow() {
    HoGameScene *scene = Scene();
    return scene ? Live::Find<HidenCompleteWindow>(
                       *scene, [](HidenCompleteWindow &window) { return window.IsFromHiddenObjectScene(); })
                 : nullptr;
}

// Waits up to 10 s for the reward window, clicks it once it unlocks (up to 3 s, the result
// unchecked), and expects it gone within 5 s.
bool WalkthroughRunner::TakeReward(std::string &error) {
    // The window comes once the last find has flown to the list.
    HidenCompleteWindow *window = nullptr;
    if (!RunUntil([&] { return (window = RewardWindow()) != nullptr; }, 10)) {
        error = "no reward to take";
        if (auto *hunt = dynamic_cast<HidenSceneBase *>(Scene()))
            for (BaseGameObj *obj : hunt->GetRemaining())
                error += (obj == *hunt->GetRemaining().begin() ? ": still to find " : ", ") + hunt->GetObjectName(obj);
        return false;
    }
    RunUntil([&] { return !window->IsClickLocked(); }, 3);
    ClickObject(window);
    return RunUntil([&] { return RewardWindow() == nullptr; }, 5) || (error = "the reward window stays", false);
}

// Waits up to 10 s for a yes/no question or a tutorial window, then 30 frames. A yes/no dialog
// takes precedence; on a tutorial window yes means continue and no means skip.
bool WalkthroughRunner::Answer(bool yes, std::string &error) {
    HoGameScene *scene = Scene();
    if (!scene) {
        error = "no game scene";
        return false;
    }
    RunUntil([&] { return Live::Find<YesNoDlg>(*scene) || Live::Find<Tutorial::TutorialInfoDlg>(*scene); }, 10);
    mDriver.RunFrames(30, 10, false);
    if (YesNoDlg *question = Live::Find<YesNoDlg>(*scene)) {
        ClickObject(yes ? question->GetYesButton() : question->GetNoButton());
        return true;
    }
    if (Tutorial::TutorialInfoDlg *window = Live::Find<Tutorial::TutorialInfoDlg>(*scene)) {
        ClickObject(yes ? window->GetContinueButton() : window->GetSkipButton());
        return true;
    }
    error = "no question to answer";
    return false;
}

// Clicks the button and waits up to 3 s for a live Window in the scene current before the click;
// null when none comes.
template <class Window>
Window *WalkthroughRunner::OpenFrom(const BaseGameObj *button) {
    HoGameScene *scene = Scene();
    ClickObject(button);
    Window *window = nullptr;
    RunUntil([&] { return (window = Live::Find<Window>(*scene)) != nullptr; }, 3);
    return window;
}

// The journal stays open for one second before its exit button is clicked.
bool WalkthroughRunner::OpenJournal(std::string &error) {
    Journal *journal = OpenFrom<Journal>(Scene()->mJournalBtn);
    if (!journal) {
        error = "the journal does not open";
        return false;
    }
    Seconds(1);
    ClickObject(journal->GetExitButton());
    return true;
}

// Opens the map and clicks the stone whose location matches the target. The journey itself is left
// to Settle and the next step's scene.
bool WalkthroughRunner::Travel(const std::string &target, std::string &error) {
    Map *map = OpenFrom<Map>(Scene()->mMapBtn);
    if (!map) {
        error = "the map does not open";
        return false;
    }
    Seconds(0.5f);
    for (Map::LocationBtn *stone : map->GetLocations())
        if (stone->GetLocation() == WidenString(target)) {
            // A location not visited, or marked unvisited again, has its stone hidden: a click there does nothing.
            if (!stone->IsVisible() || !stone->IsMouseEnabled()) {
                error = "the map hides the stone of \"" + target + "\": not visited";
                return false;
            }
            ClickObject(stone);
            return true;
        }
    error = "no stone for \"" + target + "\" on the map";
    return false;
}

// From the main menu the exit is taken directly. Inside the story, the pause menu's exit and a yes
// must bring back the main menu within 20 s before the main menu's own exit.
bool WalkthroughRunner::Quit(std::string &error) {
    if (!Scene() && App().GetMainMenuScene())
        return QuitFromMainMenu(error);
    GamePauseMenu *pause = OpenFrom<GamePauseMenu>(Scene()->mGameMenuBtn);
    if (!pause) {
        error = "no pause menu";
        return false;
    }
    mDriver.RunFrames(30, 10, false);
    ClickObject(pause->GetExitButton());
    // Any error from Answer is replaced by the one below.
    if (!Answer(true, error) || !RunUntil([&] { return App().GetMainMenuScene() != nullptr; }, 20)) {
        error = "no way back to the main menu";
        return false;
    }
    mDriver.RunFrames(100, 10, false);
    return QuitFromMainMenu(error);
}

// Presses exit, expects a yes/no question within 3 s, confirms it after 30 frames, and expects the
// program to be quitting within 5 s.
bool WalkthroughRunner::QuitFromMainMenu(std::string &error) {
    MainMenuScene &menu = *App().GetMainMenuScene();
    ClickObject(menu.GetButton(MainMenuScene::kExit));
    YesNoDlg *question = nullptr;
    if (!RunUntil([&] { return (question = Live::Find<YesNoDlg>(menu)) != nullptr; }, 3)) {
        error = "the main menu asks nothing on exit";
        return false;
    }
    mDriver.RunFrames(30, 10, false);
    ClickObject(question->GetYesButton());
    return RunUntil([&] { return App().IsQuitting(); }, 5) || (error = "the program does not quit", false);
}

// Dispatches on the verb. The parser's verb table guarantees each verb's count of words, so args
// is indexed without checks. Most actions return once their input is given, and Settle waits for
// what follows.
bool WalkthroughRunner::Act(const WalkStep &step, std::string &error) {
    const std::vector<std::string> &args = step.args;
    if (step.verb == "newgame")
        return NewGame(args[0], args[1], error);
    if (step.verb == "bonus")
        return NewBonusGame(args[0], args[1], error);
    if (step.verb == "reward")
        return TakeReward(error);
    if (step.verb == "continue")
        return Continue(error);
    if (step.verb == "answer")
        return Answer(args[0] == "yes", error);
    if (step.verb == "name")
        return Name(args[0], error);
    if (step.verb == "box")
        return OpenCraftingBox(error);
    if (step.verb == "lightbox")
        return LiftLightStone(error);
    // The item is taken from the bar first; useat then clicks a point of the scene and use clicks
    // the named object.
    if (step.verb == "use" || step.verb == "useat") {
        if (!TakeItem(args[0], error))
            return false;
        if (step.verb == "useat") {
            ClickAt(std::stof(args[1]), std::stof(args[2]));
            return true;
        }
        BaseGameObj *obj = Find(args[1]);
        if (!obj) {
            error = "no object \"" + args[1] + "\"";
            return false;
        }
        ClickObject(obj);
        return true;
    }
    if (step.verb == "journal")
        return OpenJournal(error);
    if (step.verb == "map")
        return Travel(args[0], error);
    // Both verbs only quit here; Play stops after a checkpoint.
    if (step.verb == "quit" || step.verb == "checkpoint")
        return Quit(error);
    if (step.verb == "watch") {
        // The roll to its end and the screen's fade out.
        return RunUntil([&] { return Credits() == nullptr; }, CreditsScene::kRollSeconds + 5) ||
               (error = "the credits do not end", false);
    }
    if (step.verb == "wait") {
        Seconds(std::stof(args[0]));
        return true;
    }
    if (step.verb == "clickat") {
        ClickAt(std::stof(args[0]), std::stof(args[1]));
        return true;
    }
    if (step.verb == "back") {
        HoGameScene *scene = Scene();
        BaseGameObj *back = scene ? scene->GetBackCatcher() : nullptr;
        if (!back || !back->IsMouseEnabled()) {
            error = "no way back from here";
            return false;
        }
        ClickObject(back);
        return true;
    }
    // The exit button is found by its tag among the frame's parts. Without one, the click lands
    // halfway between the screen's left edge and the frame, e.g. a frame starting at x 200 gets a
    // click at x 100, level with the frame's centre.
    if (step.verb == "close") {
        HoGameScene *scene = Scene();
        CloseUpLoaderBase *closeUp = scene ? scene->GetCurrentCloseUp() : nullptr;
        if (!closeUp) {
            error = "no close-up open";
            return false;
        }
        // Its X button, else a click beside its frame.
        for (Sprite *part : closeUp->GetFrameParts())
            if (part->GetTag() == CloseUpLoaderBase::kExitButtonTag) {
                ClickObject(part);
                return true;
            }
        ClickAt(closeUp->GetFrameLeft() / 2, closeUp->GetFrameCenter().mY);
        return true;
    }
    if (step.verb == "solve") {
        // Solvers are chosen by the current scene's name.
        const auto solver = PuzzleSolvers().find(CurrentSceneName());
        if (solver == PuzzleSolvers().end()) {
            error = "no solver for \"" + CurrentSceneName() + "\"";
            return false;
        }
        return solver->second(*this, error);
    }
    if (step.verb == "skip") {
        // Only a MiniGameSceneBase scene is skipped, through its game button.
        auto *puzzle = dynamic_cast<MiniGameSceneBase *>(Scene());
        if (!puzzle) {
            error = "nothing to skip here";
            return false;
        }
        ClickObject(puzzle->GetGameButton());
        return true;
    }
    // click, find, drag: objects by name.
    BaseGameObj *obj = Find(args[0]);
    if (!obj) {
        error = "no object \"" + args[0] + "\"";
        return false;
    }
    // The first object is clicked, through a tutorial cover's hole where one matches it.
    ClickThroughCover(obj);
    if (step.verb == "drag") {
        // The item lifts onto the cursor before it can be let go.
        Seconds(0.5f);
        BaseGameObj *target = Find(args[1]);
        if (!target) {
            error = "no object \"" + args[1] + "\"";
            return false;
        }
        ClickThroughCover(target);
    }
    return true;
}

// With no game scene, as after a quit to the main menu, expectations are read in the slot noted
// while the game ran. The current slot is restored afterwards either way.
bool WalkthroughRunner::Expect(const WalkStep &step, std::string &error) {
    // A step that ends the story at the main menu is read in the save slot of the game it left.
    const int menuSlot = GetCurrentSlot();
    if (!Scene())
        SetCurrentSlot(mGameSlot);
    const bool met = ExpectInSlot(step, error);
    SetCurrentSlot(menuSlot);
    return met;
}

// A find step fails while its object is still left to find. Expectations are then checked in
// order, and the first that fails ends the check with its message.
bool WalkthroughRunner::ExpectInSlot(const WalkStep &step, std::string &error) {
    if (auto *hunt = dynamic_cast<HidenSceneBase *>(Scene()); hunt && step.verb == "find")
        for (BaseGameObj *obj : hunt->GetRemaining())
            if (hunt->GetObjectName(obj) == step.args[0]) {
                error = "the click did not find it";
                return false;
            }
    auto *keyScene = dynamic_cast<KeySceneBase *>(Scene());
    for (const WalkExpectation &expected : step.expectations) {
        switch (expected.kind) {
        case WalkExpectation::kTask: {
            HintObj *task = App().GetHintObjSystem().GetTask(expected.task);
            if (!task || !task->IsDone())
                error = "task " + std::to_string(expected.task) + " is not done";
            break;
        }
        case WalkExpectation::kKey: {
            const std::wstring key = WidenString(expected.name);
            std::string value;
            // The expected text chooses how the key is read. "true" or "false" reads a bool
            // defaulting to false, text starting with a digit or '-' reads an int defaulting to
            // -1, and anything else reads a string defaulting to empty. Example: "key DOORS = 3"
            // on an unset key reads "-1" and fails.
            if (expected.value == "true" || expected.value == "false")
                value = GetGameBool(key, false) ? "true" : "false";
            else if (!expected.value.empty() && (std::isdigit(expected.value[0]) || expected.value[0] == '-'))
                value = std::to_string(GetGameInt(key, -1));
            else
                value = NarrowString(GetGameString(key, L""));
            if (value != expected.value)
                error = "key " + expected.name + " reads " + value + ", not " + expected.value;
            break;
        }
        case WalkExpectation::kHeld:
        case WalkExpectation::kGone: {
            // Outside a key scene no item counts as in the bar: held then fails and gone passes.
            const bool has = keyScene && keyScene->GetInventoryPanel()->HasItem(WidenString(expected.name));
            if (has != (expected.kind == WalkExpectation::kHeld))
                error = "\"" + expected.name + (has ? "\" is still in the bar" : "\" is not in the bar");
            break;
        }
        case WalkExpectation::kAt:
            // This uses CurrentSceneName, so "menu" and "credits" can be expected as well.
            if (CurrentSceneName() != expected.name)
                error = "at \"" + CurrentSceneName() + "\", not \"" + expected.name + "\"";
            break;
        }
        if (!error.empty())
            return false;
    }
    return true;
}

// A checkpoint is allowed at the main menu with no game scene, or in a location with no close-up
// current or open. Puzzles and other non-location scenes are refused.
bool WalkthroughRunner::CheckCheckpointScene(std::string &error) {
    HoGameScene *scene = Scene();
    // The main menu's restart comes back to the main menu: it is where a path's last checkpoint is taken once its
    // story has ended there.
    if (!scene && App().GetMainMenuScene())
        return true;
    if (!dynamic_cast<KeySceneBase *>(scene) || dynamic_cast<MiniGameSceneBase *>(scene)) {
        error = "a checkpoint outside a location";
        return false;
    }
    if (scene->GetCurrentCloseUp() || !scene->GetOpenCloseUps().empty()) {
        error = "a checkpoint with a close-up open";
        return false;
    }
    return true;
}

// The step's scene must become current within 30 s, except for "menu", which is not waited for.
bool WalkthroughRunner::Step(const WalkStep &step, std::string &error) {
    if (step.scene != "menu" && !RunUntil([&] { return CurrentSceneName() == step.scene; }, 30)) {
        error = "at \"" + CurrentSceneName() + "\", not \"" + step.scene + "\"";
        return false;
    }
    const bool quits = step.verb == "quit" || step.verb == "checkpoint";
    // The slot is noted only while a game scene exists, so Expect can read the game's slot once
    // the story has left for the menu.
    if (Scene())
        mGameSlot = GetCurrentSlot();
    if (step.verb == "checkpoint" && !CheckCheckpointScene(error))
        return false;
    // The order matters: the hint is checked before the action changes the state, quits skip
    // Settle since the game is gone, and expectations follow the settled state.
    if (!CheckHint(step, error) || !Act(step, error) || (!quits && !Settle(error)) || !Expect(step, error))
        return false;
    // A held-mouse report from any frame of this step fails it and is cleared, so the next step
    // starts without it.
    if (!mHeldTooLong.empty()) {
        error = mHeldTooLong;
        mHeldTooLong.clear();
        return false;
    }
    // New log reports fail the step, except after a quit.
    return quits || CheckLog(error);
}

// The first failing step ends the run, its error prefixed with the step's description and followed
// by the game's state. mStepsPlayed counts only steps that passed, and a checkpoint ends the run
// after it is counted.
bool WalkthroughRunner::Play(const std::vector<WalkStep> &steps, std::string &error) {
    for (const WalkStep &step : steps) {
        if (!Step(step, error)) {
            error = step.Describe() + ": " + error + " (" + Describe() + ")";
            return false;
        }
        ++mStepsPlayed;
        if (step.verb == "checkpoint")
            return true;
    }
    return true;
}
