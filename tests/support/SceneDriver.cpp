/*
 * Runs a scene for tests in one of two ways. Alone, the driver calls the scene's update, drawing
 * and mouse methods itself; in the started application, input goes as window events through the
 * widget manager and each step is a frame. The constructor starts the game, loads a manifest
 * naming the default font and installs the driver as the global scene services. Adopt then places
 * each new scene in the widget manager with the focus and draws it once. Watched objects get a
 * Recorder between them and their listener, which appends each mouse event to the driver's list
 * before passing it on.
 */
#include "SceneDriver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestFiles.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Strings.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"
#include "objects/VeskScene.h"

namespace {

const char kDefaultFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Any value but kRight or kMiddle, kLeft and out-of-range ones alike, becomes the kit's left
// button.
int KitButton(int button) {
    return button == SceneDriver::kRight ? KIT_MB_RIGHT : button == SceneDriver::kMiddle ? KIT_MB_MIDDLE : KIT_MB_LEFT;
}

}  // namespace

// Records an event, then hands it on to the object's own listener.
class SceneDriver::Recorder : public Vesk::ObjMouseListener {
public:
    // inner is the object's previous listener, possibly null. Each method records before
    // forwarding, so an event is listed even when nothing handles it.
    Recorder(SceneDriver &driver, Vesk::ObjMouseListener *inner) : mDriver(driver), mInner(inner) {}

    void MouseDown(Vesk::BaseGameObj *sender, float x, float y, int button, int clicks) override {
        mDriver.Record(sender, "down", x, y, button, clicks);
        if (mInner)
            mInner->MouseDown(sender, x, y, button, clicks);
    }
    void MouseUp(Vesk::BaseGameObj *sender, float x, float y, int button, int clicks) override {
        mDriver.Record(sender, "up", x, y, button, clicks);
        if (mInner)
            mInner->MouseUp(sender, x, y, button, clicks);
    }
    void MouseMove(Vesk::BaseGameObj *sender, float x, float y) override {
        mDriver.Record(sender, "move", x, y, 0, 0);
        if (mInner)
            mInner->MouseMove(sender, x, y);
    }
    void MouseDrag(Vesk::BaseGameObj *sender, float x, float y) override {
        mDriver.Record(sender, "drag", x, y, 0, 0);
        if (mInner)
            mInner->MouseDrag(sender, x, y);
    }
    void MouseWheel(Vesk::BaseGameObj *sender, int delta) override {
        // The wheel has no position here: the coordinates are zero and the delta travels as the
        // event's value.
        mDriver.Record(sender, "wheel", 0, 0, 0, delta);
        if (mInner)
            mInner->MouseWheel(sender, delta);
    }
    void MouseEnter(Vesk::BaseGameObj *sender) override {
        mDriver.Record(sender, "enter", 0, 0, 0, 0);
        if (mInner)
            mInner->MouseEnter(sender);
    }
    void MouseLeave(Vesk::BaseGameObj *sender) override {
        mDriver.Record(sender, "leave", 0, 0, 0, 0);
        if (mInner)
            mInner->MouseLeave(sender);
    }

private:
    SceneDriver &mDriver;
    Vesk::ObjMouseListener *mInner;
};

// A failed start is reported and ends construction: no manifest is read and the driver does not
// become the scene services.
SceneDriver::SceneDriver() {
    if (!mGame.Start()) {
        ADD_FAILURE() << "the application did not start";
        return;
    }
    // Every scene takes the default font at construction.
    const std::string manifest = mGame.ProgramFolder() + "scene_driver_resources.xml";
    TestFiles::writeFile(manifest, std::string("<ResourceManifest><Resources id=\"SceneDriver\">") +
                                       "<Font id=\"FONT_DEFAULT\" path=\"" + kDefaultFont + "\" size=\"16\"/>" +
                                       "</Resources></ResourceManifest>\n");
    if (!mGame.App().GetResourceManager()->ParseResourcesFile(Vesk::WidenString(manifest)))
        ADD_FAILURE() << "the driver's manifest did not read";
    mPreviousServices = Vesk::gSceneServices;
    Vesk::gSceneServices = this;
}

// The scene is discarded while the driver is still the scene services, and only then is the
// earlier one put back.
SceneDriver::~SceneDriver() {
    Discard();
    Vesk::gSceneServices = mPreviousServices;
}

// Alone, each tick is a fixed update, a one-tick frame update and a drawing, with drawing
// discarded for all but the last: for count 3, ticks 1 and 2 discard and tick 3 draws. A close
// during an update stops the loop before that tick's frame update, and drawing is switched back on
// in every case, even for a count of zero.
void SceneDriver::Ticks(int count) {
    if (!mScene)
        return;
    // Only the last tick's drawing reaches the window; the others still run every pass.
    if (mMode == kAlone) {
        for (int i = 0; i < count; ++i) {
            mGame.DiscardDrawing(i + 1 < count);
            mScene->Update();
            if (mSceneClosed)
                break;
            mScene->UpdateFrame(1);
            mScene->Draw(*mGraphics);
        }
        mGame.DiscardDrawing(false);
        return;
    }
    // A frame runs no update or one, as the application's accumulator has it; the scene's real clock counts them.
    // So a frame may be the last only with at most one tick to go.
    const double start = mScene->GetRealClock();
    // The cap of 2 * count + 4 frames (10 for three ticks) ends the loop when frames keep running
    // no update. toGo is the 10-ms ticks still owed: with count 3, a start of 1.00 and a clock of
    // 1.02, it is 1, so the next frame is the drawn one.
    for (int frames = 0; frames < 2 * count + 4 && !mSceneClosed; ++frames) {
        const long toGo = count - std::lround((mScene->GetRealClock() - start) * 100.0);
        if (toGo <= 0)
            return;
        mGame.RunFrames(1, 10, toGo == 1);
    }
}

// Rounded to whole ticks: 0.5 s is 50 ticks, and anything under 0.005 s is none.
void SceneDriver::Seconds(float seconds) { Ticks(int(std::lround(seconds * 100.0f))); }

void SceneDriver::Click(int x, int y, int button) {
    Press(x, y, button);
    Release(x, y, button);
}

// A single click comes first, then the second press carrying two clicks; in the application, the
// kit's double-click event and the release share one delivering frame.
void SceneDriver::DoubleClick(int x, int y, int button) {
    Click(x, y, button);
    if (mMode == kAlone) {
        mScene->MouseDown(x, y, button, 2);
        mScene->MouseUp(x, y, button, 1);
        return;
    }
    mGame.DoubleClick(x, y, KitButton(button));
    mGame.MouseUp(x, y, KitButton(button));
    DeliverFrame();
}

void SceneDriver::Press(int x, int y, int button) {
    if (mMode == kAlone) {
        mScene->MouseDown(x, y, button, 1);
        return;
    }
    mGame.MouseDown(x, y, KitButton(button));
    DeliverFrame();
}

void SceneDriver::Release(int x, int y, int button) {
    if (mMode == kAlone) {
        mScene->MouseUp(x, y, button, 1);
        return;
    }
    mGame.MouseUp(x, y, KitButton(button));
    DeliverFrame();
}

void SceneDriver::Hover(int x, int y) {
    if (mMode == kInApp) {
        // The widget manager passes on a move only where the mouse changes place; the second one goes straight
        // to the scene, which sits at the window's origin.
        mGame.MouseMove(x, y);
        DeliverFrame();
    } else {
        mScene->MouseMove(x, y);
    }
    // Both modes end here, so the scene gets two moves per hover and routes the second.
    mScene->MouseMove(x, y);
}

// Steps are spaced by integer division, so from (0, 0) to (10, 0) in 4 steps the moves land at x
// 2, 5, 7 and 10, the last always on the target. A step count of zero or less gives a press and a
// release with no moves between.
void SceneDriver::Drag(int fromX, int fromY, int toX, int toY, int steps, int button) {
    Press(fromX, fromY, button);
    for (int i = 1; i <= steps; ++i) {
        const int x = fromX + (toX - fromX) * i / steps;
        const int y = fromY + (toY - fromY) * i / steps;
        if (mMode == kAlone) {
            mScene->MouseDrag(x, y);
        } else {
            mGame.MouseMove(x, y);  // a move with a button held is a drag to the widget manager
            DeliverFrame();
        }
    }
    Release(toX, toY, button);
}

void SceneDriver::Wheel(int x, int y, int delta) {
    if (mMode == kAlone) {
        mScene->MouseMove(x, y);
        mScene->MouseWheel(delta);
        return;
    }
    mGame.MouseMove(x, y);
    mGame.Wheel(x, y, delta);
    DeliverFrame();
}

// When Find fails, the test is already marked failed and the click still goes to (-1, -1), outside
// the window.
void SceneDriver::Click(const std::string &name, float dx, float dy, int button) {
    const auto [x, y] = ScreenPoint(name, dx, dy);
    Click(x, y, button);
}

void SceneDriver::DoubleClick(const std::string &name, float dx, float dy, int button) {
    const auto [x, y] = ScreenPoint(name, dx, dy);
    DoubleClick(x, y, button);
}

void SceneDriver::Press(const std::string &name, float dx, float dy, int button) {
    const auto [x, y] = ScreenPoint(name, dx, dy);
    Press(x, y, button);
}

void SceneDriver::Release(const std::string &name, float dx, float dy, int button) {
    const auto [x, y] = ScreenPoint(name, dx, dy);
    Release(x, y, button);
}

void SceneDriver::Hover(const std::string &name, float dx, float dy) {
    const auto [x, y] = ScreenPoint(name, dx, dy);
    Hover(x, y);
}

void SceneDriver::Drag(const std::string &from, const std::string &to, int steps, int button) {
    const auto [fromX, fromY] = ScreenPoint(from);
    const auto [toX, toY] = ScreenPoint(to);
    Drag(fromX, fromY, toX, toY, steps, button);
}

void SceneDriver::Wheel(const std::string &name, int delta) {
    const auto [x, y] = ScreenPoint(name);
    Wheel(x, y, delta);
}

// floor rather than truncation, so 12.7 gives 12 and -0.5 gives -1; a nonzero layer asks
// SceneToScreen for the mouse layers' view.
std::pair<int, int> SceneDriver::ScreenPoint(float sceneX, float sceneY, int mouseLayer) const {
    float x = 0, y = 0;
    mScene->SceneToScreen(sceneX, sceneY, mouseLayer != 0, x, y);
    return {int(std::floor(x)), int(std::floor(y))};
}

// The object's position plus the offset, mapped with the view of the layer the object sits on;
// (-1, -1) when no object has the name.
std::pair<int, int> SceneDriver::ScreenPoint(const std::string &name, float dx, float dy) {
    Vesk::BaseGameObj *obj = Find(name);
    if (!obj)
        return {-1, -1};
    return ScreenPoint(obj->GetX() + dx, obj->GetY() + dy, obj->GetMouseLayer());
}

// Base objects are searched before mouse layers 1 upward, so of two live objects sharing a name,
// the one earlier in that order wins. Dead objects are passed over, and having no scene counts as
// no match.
Vesk::BaseGameObj *SceneDriver::Find(const std::string &name) {
    if (mScene) {
        std::vector<const std::vector<Vesk::BaseGameObj *> *> lists{&mScene->GetBaseObjects()};
        for (int layer = 1; layer < Vesk::VeskScene::kMouseLayers; ++layer)
            lists.push_back(&mScene->GetMouseLayerList(layer));
        for (const auto *list : lists)
            for (Vesk::BaseGameObj *obj : *list)
                if (!obj->IsDead() && obj->GetName() == name)
                    return obj;
    }
    ADD_FAILURE() << "no object named \"" << name << "\" in the scene";
    return nullptr;
}

void SceneDriver::Watch(Vesk::BaseGameObj *obj) {
    if (!obj)
        return;
    // Read before the swap: an object that had a listener but took no mouse is switched off again
    // afterwards, so watching does not enable it. One without a listener is left as
    // SetMouseListener makes it.
    const bool enabled = obj->GetMouseListener() == nullptr || obj->IsMouseEnabled();
    // Watching an object twice wraps the first recorder in a second, so each of its events is
    // recorded twice; recorders live until Discard.
    mRecorders.push_back(std::make_unique<Recorder>(*this, obj->GetMouseListener()));
    obj->SetMouseListener(mRecorders.back().get());
    if (!enabled)
        obj->SetMouseEnabled(false);
}

void SceneDriver::Watch(const std::string &name) { Watch(Find(name)); }

std::vector<std::string> SceneDriver::EventNames() const {
    std::vector<std::string> names;
    for (const Event &event : mEvents)
        names.push_back(event.mObject + ":" + event.mKind);
    return names;
}

// Only the driver's own scene counts. It leaves the widget manager here but stays owned and alive
// until Discard, and the flag stops Ticks.
void SceneDriver::OnSceneClosed(Vesk::VeskScene *scene) {
    if (scene != mScene.get())
        return;
    mSceneClosed = true;
    if (Vesk::WidgetManager *manager = mGame.App().GetWidgetManager())
        manager->RemoveWidget(scene);
}

// Any earlier scene and its recorders go first, and the closed flag starts over; the Graphics is
// made on the first lone run and kept for later ones.
void SceneDriver::Adopt(std::unique_ptr<Vesk::VeskScene> scene, Mode mode) {
    Discard();
    mScene = std::move(scene);
    mMode = mode;
    mSceneClosed = false;
    if (mode == kAlone && !mGraphics)
        mGraphics = std::make_unique<Vesk::Graphics>();
    if (!mScene->GetDefaultFont())
        ADD_FAILURE() << "the scene found no FONT_DEFAULT";
    Vesk::WidgetManager *manager = mGame.App().GetWidgetManager();
    manager->AddWidget(mScene.get());
    manager->SetFocus(mScene.get());
    // The objects' screen rectangles, which the mouse is tested against, come from a drawing.
    if (mode == kAlone)
        mScene->Draw(*mGraphics);
    else
        mGame.RunFrames(1);
}

// The name is copied at the event, so a later rename does not change the record.
void SceneDriver::Record(const Vesk::BaseGameObj *obj, const char *kind, float x, float y, int button, int value) {
    mEvents.push_back(Event{obj->GetName(), kind, x, y, button, value});
}

void SceneDriver::DeliverFrame() { mGame.RunFrames(1); }

// The scene is deleted before its recorders, since its objects hold them as their listeners.
void SceneDriver::Discard() {
    if (!mScene)
        return;
    if (Vesk::WidgetManager *manager = mGame.App().GetWidgetManager())
        manager->RemoveWidget(mScene.get());
    mScene.reset();
    mRecorders.clear();
}
