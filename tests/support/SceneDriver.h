// Runs one scene in the headless application on the driven clock and plays the mouse on it, at window points or
// on named objects, while recording which object got which event.
//
//   SceneDriver driver;                        // the application, started, with the default font
//   auto &scene = driver.Run<MyScene>();       // in the running application (or Run<MyScene>(SceneDriver::kAlone))
//   driver.Watch("door");                      // record what reaches the object named "door"
//   driver.Click("door");                      // at its centre; Click("door", 10, 0) 10 scene units right of it
//   driver.Seconds(0.5f);
//   EXPECT_EQ(driver.EventNames(), (std::vector<std::string>{"door:down", "door:up"}));
//
// Alone, the scene stands in the widget manager (so it is active and has the focus) but the driver runs its
// passes itself, one fixed update, one frame update of one tick and one drawing per tick, and hands input
// straight to the scene. In the running application, input travels as window events through the widget
// manager and every tick is one frame of the application; input is delivered by a frame of its own.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameDriver.h"
#include "objects/SceneServices.h"

namespace Vesk {
class BaseGameObj;
class Graphics;
class ObjMouseListener;
class VeskScene;
}  // namespace Vesk

class SceneDriver : public Vesk::SceneServices {
public:
    enum Mode { kAlone, kInApp };
    // Mouse buttons as the scene's listeners number them.
    enum Button { kLeft = 0, kRight = 1, kMiddle = 2 };

    // What reached a watched object; x, y in scene units, value the clicks or the wheel's delta.
    struct Event {
        std::string mObject;
        std::string mKind;  // move, drag, down, up, wheel, enter, leave
        float mX = 0, mY = 0;
        int mButton = 0;
        int mValue = 0;
    };

    SceneDriver();
    ~SceneDriver() override;
    SceneDriver(const SceneDriver &) = delete;
    SceneDriver &operator=(const SceneDriver &) = delete;

    GameDriver &Game() { return mGame; }

    // Makes the scene with the application (and the extra arguments) and runs it; the driver owns it.
    template <class T, class... Args>
    T &Run(Mode mode = kInApp, Args &&...args) {
        auto scene = std::make_unique<T>(&mGame.App(), std::forward<Args>(args)...);
        T &ref = *scene;
        Adopt(std::move(scene), mode);
        return ref;
    }
    Vesk::VeskScene &Scene() { return *mScene; }
    // The scene has run its close path.
    bool SceneClosed() const { return mSceneClosed; }

    // Time: fixed 10-ms ticks. Only the last tick draws into the window (see GameDriver::RunFrames); alone, where
    // no frame clears the window, that drawing lands on what was there before the call.
    void Ticks(int count);
    void Seconds(float seconds);

    // The mouse at a window point.
    void Click(int x, int y, int button = kLeft);
    void DoubleClick(int x, int y, int button = kLeft);
    void Press(int x, int y, int button = kLeft);
    void Release(int x, int y, int button = kLeft);
    // Exactly one routed move (the scene routes every second move it gets).
    void Hover(int x, int y);
    // Press, moves with the button held in `steps` steps, release.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 4, int button = kLeft);
    void Wheel(int x, int y, int delta);
    // The same on the object of that name: at its centre moved by (dx, dy) scene units.
    void Click(const std::string &name, float dx = 0, float dy = 0, int button = kLeft);
    void DoubleClick(const std::string &name, float dx = 0, float dy = 0, int button = kLeft);
    void Press(const std::string &name, float dx = 0, float dy = 0, int button = kLeft);
    void Release(const std::string &name, float dx = 0, float dy = 0, int button = kLeft);
    void Hover(const std::string &name, float dx = 0, float dy = 0);
    void Drag(const std::string &from, const std::string &to, int steps = 4, int button = kLeft);
    void Wheel(const std::string &name, int delta);

    // The window pixel of a scene point, with the view of the given mouse layer (0 the scene's, else the layers').
    std::pair<int, int> ScreenPoint(float sceneX, float sceneY, int mouseLayer = 0) const;
    std::pair<int, int> ScreenPoint(const std::string &name, float dx = 0, float dy = 0);
    // An object of the scene (any list) by name; the test fails when there is none.
    Vesk::BaseGameObj *Find(const std::string &name);

    // Records what reaches the object, passing it on to its own listener; an object without one gets a
    // listener that only records (and so takes part in the routing).
    void Watch(Vesk::BaseGameObj *obj);
    void Watch(const std::string &name);
    const std::vector<Event> &Events() const { return mEvents; }
    // "name:kind" of each event, in order.
    std::vector<std::string> EventNames() const;
    void ClearEvents() { mEvents.clear(); }

    void OnSceneClosed(Vesk::VeskScene *scene) override;

private:
    class Recorder;

    void Adopt(std::unique_ptr<Vesk::VeskScene> scene, Mode mode);
    void Record(const Vesk::BaseGameObj *obj, const char *kind, float x, float y, int button, int value);
    // Input in the running application: handled by the next frame.
    void DeliverFrame();
    // Takes the scene out of the widget manager and deletes it.
    void Discard();

    GameDriver mGame;
    Vesk::SceneServices *mPreviousServices = nullptr;
    std::unique_ptr<Vesk::VeskScene> mScene;
    std::unique_ptr<Vesk::Graphics> mGraphics;  // draws the scene run alone
    Mode mMode = kInApp;
    bool mSceneClosed = false;
    std::vector<std::unique_ptr<Recorder>> mRecorders;
    std::vector<Event> mEvents;
};
