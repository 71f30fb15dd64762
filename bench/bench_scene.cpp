// How much faster than real time a busy scene runs its logic: 300 live objects, each with a running move, fade
// and rotation tween restarted whenever it ends and an object timer set again whenever it fires, plus scene
// timers. One tick is the fixed update and one frame update of one tick, headless and without drawing; the
// baseline is real time, 10 ms a tick. Rounds are taken in turn; the ratio is of the median.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "app/EngineAppBase.h"
#include "kit/KitMiscTools.h"
#include "objects/BaseGameObj.h"
#include "objects/VeskScene.h"

namespace {

const int kObjects = 300;
const int kWarmUpTicks = 200;
const int kTicksPerRound = 3000;  // 30 s of game time
const int kRounds = 7;
const double kTickMs = 10.0;

// Keeps every kind of tween and a timer running for as long as the scene runs.
class BusyObject : public Vesk::BaseGameObj {
public:
    BusyObject(Vesk::VeskScene *scene, int index) : BaseGameObj(scene), mIndex(index) {
        Place(index % 32, float(index % 20) * 50, float(index / 20) * 50, 40, 40);
        SetSpinSpeed(index % 3 == 0 ? 0.5f : 0);
    }

    void OnAddedToScene() override {
        OnMoveEnd();
        OnFadeEnd();
        OnRotateEnd();
        SetTimer(Delay(), mIndex);
    }
    void OnMoveEnd() override {
        mOut = !mOut;
        MoveTo(mIndex % 7, 0.5f + float(mIndex % 10) * 0.1f, GetX() + (mOut ? 30.0f : -30.0f), GetY());
    }
    void OnFadeEnd() override { FadeTo(GetAlpha() > 128 ? 40 : 255, 0.3f + float(mIndex % 5) * 0.1f, mIndex % 7); }
    void OnRotateEnd() override {
        if (mIndex % 3 != 0)
            RotateTo(GetRotation() + 90, 0.7f, 2);
    }
    void OnTimer(int) override {
        SetColorRGBA(mIndex % 256, 128, 255 - mIndex % 256, GetAlpha());
        SetTimer(Delay(), mIndex);
    }

private:
    float Delay() const { return 0.05f + float(mIndex % 17) * 0.02f; }

    int mIndex;
    bool mOut = false;
};

class BusyScene : public Vesk::VeskScene {
public:
    using VeskScene::VeskScene;
    void OnTimer(int id) override { SetTimer(id, 0.1f); }
};

double RunTicks(Vesk::VeskScene &scene, int ticks) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < ticks; ++i) {
        scene.Update();
        scene.UpdateFrame(1.0f);
    }
    return millisecondsSince(start);
}

}  // namespace

int main() {
    // No window: the scene's missing default font is only logged.
    KitMiscTools::setHeadless(true);
    Vesk::EngineAppBase app;
    BusyScene scene(&app);
    for (int i = 0; i < kObjects; ++i)
        scene.AddToRender(new BusyObject(&scene, i), 0);
    for (int id = 0; id < 5; ++id)
        scene.SetTimer(id, 0.02f * float(id));
    RunTicks(scene, kWarmUpTicks);
    if (scene.GetBaseObjects().size() != size_t(kObjects)) {
        std::fprintf(stderr, "the scene holds %zu objects, not %d\n", scene.GetBaseObjects().size(), kObjects);
        return 1;
    }
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round)
        times.push_back(RunTicks(scene, kTicksPerRound));
    const double tickMs = median(times) / kTicksPerRound;
    std::printf("scene tick_ms %.4f (%d objects), real time %.1f\n", tickMs, kObjects, kTickMs);
    printFigure("scene_vs_realtime_ratio", kTickMs / tickMs, ">= 100");
    return 0;
}
