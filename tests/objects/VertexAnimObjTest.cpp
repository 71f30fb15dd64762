// Vertex-animated objects: playing on the fixed update, marker tracks and their events, drawing, light maps
// and doors.
#include "objects/VertexAnimObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixtures.h"
#include "VaoFixtures.h"
#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "kit/KitWindow.h"
#include "media/MediaFixtures.h"
#include "objects/VaoDoors.h"
#include "objects/VaoEntry.h"
#include "objects/VertexAnimObjLightMap.h"
#include "objects/VertexAnimObjListener.h"
#include "objects/VertexAnimationManager.h"

using namespace Vesk;
using namespace VaoFixtures;

namespace {

// Turns each listener call into a string so whole sequences of events can be compared.
class RecordingListener : public VertexAnimObjListener {
public:
    void OnVaoAnimationEnd(VertexAnimObj *) override { mLog.push_back("end"); }
    void OnVaoMarkerOn(VertexAnimObj *, VertexAnimObj::Marker *, int id, int frame) override {
        mLog.push_back("on " + std::to_string(id) + " at " + std::to_string(frame));
    }
    void OnVaoMarkerOff(VertexAnimObj *, VertexAnimObj::Marker *, int id, int frame) override {
        mLog.push_back("off " + std::to_string(id) + " at " + std::to_string(frame));
    }
    std::vector<std::string> mLog;
};

using Log = std::vector<std::string>;

// A scene at one unit a pixel with the catalogue's group "SceneVAO" in a folder of the test's own:
// "Tracks" (8 frames at 25 fps; track 0 is -210 up to frame 4 and -220 after, track 1 carries no marker up to
// frame 2 and -230 after) and "Square" (a red square of side 100 whose placement is 200 x 100 at (400, 300)).
class VertexAnimObjTest : public SceneFixtures::SceneTest {
protected:
    // Tracks is a tagged 1.1 file so that it can carry markers, and the x of each track grows by
    // the frame number from 5 and 20. Square is untagged with half 50. The red 4 x 4 texture is
    // saved as textures/door.png to match the texture name Square gives every file.
    void SetUp() override {
        SceneTest::SetUp();
        VaoFile tracks = Square("VERSION:1.1", 8);
        AddTracks(tracks, {{{-210, -210, -210, -210, -210, -220, -220, -220}, 5, 6},
                           {{-2000, -2000, -2000, -230, -230, -230, -230, -230}, 20, 0}},
                  false);
        ASSERT_TRUE(Write(mDir.file("Tracks.vao"), tracks));
        ASSERT_TRUE(Write(mDir.file("Square.vao"), Square("", 1, 50)));
        ASSERT_TRUE(
            MediaFixtures::writePng(mDir.file("textures/door.png"), 4, 4, [](int, int) { return 0xFFFF0000u; }));
        mCatalogue.AddGroup(L"SceneVAO", WidenString(mDir.path()));
    }
    // In the scene (inserted), playing from frame 0.
    VertexAnimObj *Make(const std::wstring &name) {
        auto *obj = new VertexAnimObj(mScene);
        obj->SetPos(100, 200);
        mScene->AddToRender(obj, 0);
        obj->SetListener(&mListener);
        // The tick inserts the object into the scene before play starts.
        mDriver.Ticks(1);
        obj->PlayAnimation(name, 0);
        return obj;
    }
    // Plays halfway into the frame with one update, from where it is.
    void Reach(VertexAnimObj *obj, float frame) {
        // One update lasts 0.01 s, so the speed is the frames still to go divided by that. For
        // example, from frame 0 to reach 3 the speed is 3.5 / 0.01 = 350 frames a second, and play
        // ends at 3.5.
        obj->SetSpeed((frame + 0.5f - obj->GetFrame()) / 0.01f);
        mDriver.Ticks(1);
    }
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mDriver.Game().App().GetWindow()->readBackBuffer(pixels));
        // Pixels are read row by row, and the top byte is masked off so that only the colour is
        // compared.
        return pixels[size_t(y) * size_t(mDriver.Game().App().GetWindow()->getWidth()) + size_t(x)] & 0xFFFFFFu;
    }

    TestFiles::TempDir mDir;
    VertexAnimationManager mCatalogue;
    RecordingListener mListener;
};

}  // namespace

TEST_F(VertexAnimObjTest, MarkersSwitchAsAnUpdatePassesTheFramesWhereTheirIdChanges) {
    // Both "tracks" and "Tracks" load the same animation, so names are matched without regard to
    // case.
    VertexAnimObj *obj = Make(L"tracks");
    VertexAnimObj::Marker *first = obj->AddMarker(-210);
    obj->AddMarker(-220);
    obj->AddMarker(-230);
    obj->AddMarker(-2000);
    EXPECT_EQ(first->GetX(), 100 + 5);  // placed at the first point of its id
    // Model y points up, so the track's y of 6 is subtracted from the object's 200.
    EXPECT_EQ(first->GetY(), 200 - 6);
    Reach(obj, 3);
    // The first update reports -210 and -230 on at frame 3, the frame it reached, even though -210
    // has been on the track from frame 0 and -230 first appears there.
    EXPECT_EQ(mListener.mLog, (Log{"on -210 at 3", "on -230 at 3"}));
    EXPECT_EQ(first->GetTrack(), 0);
    // x is 100 + 5 + frame 3.
    EXPECT_EQ(first->GetX(), 100 + 5 + 3);  // following its track
    mListener.mLog.clear();
    Reach(obj, 6);
    // Between 3.5 and 6.5, track 0 changes id between frames 4 and 5. -210 goes off at its last
    // frame and -220 comes on at its first, while -230 stays on.
    EXPECT_EQ(mListener.mLog, (Log{"off -210 at 4", "on -220 at 5"}));
    // -1 means the marker follows no track.
    EXPECT_EQ(first->GetTrack(), -1);

    mListener.mLog.clear();
    obj->Stop();
    // Starting play again detaches every marker without sending events.
    obj->PlayAnimation(L"Tracks", 6);
    EXPECT_TRUE(mListener.mLog.empty()) << "detached without events";
    for (VertexAnimObj::Marker *marker : obj->GetMarkers())
        EXPECT_EQ(marker->GetTrack(), -1);
}

TEST_F(VertexAnimObjTest, PlaysOnTheFixedUpdateAndEndsOrWrapsAtTheLastFrame) {
    struct Case {
        bool loop, reverse;
        float start, speed;  // frames a second
        float frame;
        bool playing;
        Log log;
    };
    // An update is 0.01 s. At 25 frames a second that moves 0.25 frames, and at 100 it moves one,
    // so 6.5 reaches 7.5, past the last frame 7, where play stops with "end" unless it loops. In
    // reverse, 0.5 reaches -0.5 and either stops at 0 or wraps to 7.
    const Case cases[] = {
        {false, false, 0, 25, 0.25f, true, {}},
        {false, false, 6.5f, 100, 7, false, {"end"}},
        {true, false, 6.5f, 100, 0, true, {}},  // straight to 0: the fraction beyond is dropped
        {false, true, 0.5f, 100, 0, false, {"end"}},
        {true, true, 0.5f, 100, 7, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        VertexAnimObj *obj = Make(L"Tracks");
        obj->PlayAnimation(L"Tracks", c.start);
        obj->SetLoop(c.loop);
        obj->SetReverse(c.reverse);
        obj->SetSpeed(c.speed);
        mListener.mLog.clear();
        mDriver.Ticks(1);
        EXPECT_FLOAT_EQ(obj->GetFrame(), c.frame);
        EXPECT_EQ(obj->IsPlaying(), c.playing);
        Log ends;
        // Only "end" entries are compared.
        for (const std::string &entry : mListener.mLog)
            if (entry == "end")
                ends.push_back(entry);
        EXPECT_EQ(ends, c.log);
        obj->Kill();
    }
    VertexAnimObj *obj = Make(L"tracks");
    // 8 frames at 25 fps last 0.32 s, and an object with nothing loaded has a duration of 0.
    EXPECT_FLOAT_EQ(obj->GetDuration(), 8.0f / 25);
    EXPECT_EQ(VertexAnimObj(mScene).GetDuration(), 0);
}

TEST_F(VertexAnimObjTest, DrawsTheTexturedMeshAtItsPlacementAndMirrorsOnEitherAxis) {
    struct Case {
        bool mirrorX, mirrorY;
    };
    for (const Case &c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.mirrorX) + std::to_string(c.mirrorY));
        VertexAnimObj *obj = Make(L"Square");
        obj->Stop();
        // Places the object at the animation's own world centre, which is (400, 300) for Square.
        obj->ApplyWorldCenter();
        obj->SetMirror(c.mirrorX, c.mirrorY);
        mDriver.Ticks(1);
        // The red square covers (400, 300) and (440, 340) but not (460, 300). This holds under
        // every mirror because the square is symmetric about its centre.
        EXPECT_EQ(Pixel(400, 300), 0xFF0000u);
        EXPECT_EQ(Pixel(440, 340), 0xFF0000u);
        EXPECT_NE(Pixel(460, 300), 0xFF0000u);
        obj->Kill();
        mDriver.Ticks(1);
        mDriver.Game().App().GetWindow()->flipBackBuffer();
    }
}

TEST_F(VertexAnimObjTest, AnObjectPinnedToTheMarkerStaysWhereItIsAndFollows) {
    VertexAnimObj *obj = Make(L"Tracks");
    obj->AddMarker(-210);
    SceneFixtures::RecordingObj *pinned = Add("pinned", 150, 150);
    // Attaching keeps the pinned object at (150, 150) and does not move it onto the marker.
    obj->AttachObjectToMarker(pinned);
    EXPECT_FLOAT_EQ(pinned->GetX(), 150);
    EXPECT_FLOAT_EQ(pinned->GetY(), 150);
    Reach(obj, 1);  // attached at frame 1: one unit right
    Reach(obj, 2);
    EXPECT_FLOAT_EQ(pinned->GetX(), 152);
}

// The checks show that the first two values of SetFlicker are the alphas the light fades between.
// At 0.01 s a tick, 300 ticks cover 3 s.
TEST_F(VertexAnimObjTest, ALightMapPulsesByItselfAndFadesBetweenTwoAlphasInRegularMode) {
    auto *light = new VertexAnimObjLightMap(mScene);
    EXPECT_TRUE(light->IsAdditive());
    light->SetFlicker(200, 50, 0.5f, 0);
    mScene->AddToRender(light, 0);
    // After 0.5 to 1.5 s, fades of 0.5 s to 200 and to 50 in turn.
    int lowest = 255, highestLate = 0;
    for (int tick = 0; tick < 300; ++tick) {
        mDriver.Ticks(1);
        lowest = std::min(lowest, light->GetAlpha());
        if (tick >= 200)
            highestLate = std::max(highestLate, light->GetAlpha());
    }
    // A new fade may start in the tick an old one would end.
    EXPECT_NEAR(lowest, 50, 5);
    EXPECT_NEAR(highestLate, 200, 5);

    auto *pulsing = new VertexAnimObjLightMap(mScene);
    // A light map left to itself pulses: starting from alpha 0, it has risen after a second, but
    // to no more than 30.
    pulsing->SetAlpha(0);
    mScene->AddToRender(pulsing, 0);
    mDriver.Seconds(1);
    EXPECT_GT(pulsing->GetAlpha(), 0);
    EXPECT_LE(pulsing->GetAlpha(), 30);
}

namespace {

// Records each door event and the last time left that was reported.
class DoorLog : public CutSceneDoorListener {
public:
    void OnDoorOpening() override { mLog.push_back("opening"); }
    void OnDoorClosing() override { mLog.push_back("closing"); }
    void OnDoorOpenTimeLeft(float seconds) override { mLog.push_back("open left"), mLeft = seconds; }
    void OnDoorCloseTimeLeft(float seconds) override { mLog.push_back("close left"), mLeft = seconds; }
    void OnDoorOpened() override { mLog.push_back("opened"); }
    void OnDoorClosed() override { mLog.push_back("closed"); }
    Log mLog;
    float mLeft = -1;
};

}  // namespace

TEST_F(VertexAnimObjTest, ADoorOpensWhileHoveredAndTurnsBackFromTheFrameItReached) {
    // The spot is at (600, 400) on layer 2, 80 wide and 120 high, and the hot area copies its
    // place, height and layer.
    SceneFixtures::RecordingObj *spot = Add("spot", 600, 400, 2, 0, 80, 120);
    DoorLog log;
    auto *door = new VaoDoors(mScene, L"Tracks", 3, spot, &log);
    EXPECT_EQ(door->GetLayer(), 3);
    EXPECT_EQ(door->GetX(), 400);  // the animation's placement, closed
    EXPECT_FALSE(door->IsPlaying());
    BaseGameObj *hot = door->GetHotArea();
    EXPECT_EQ(hot->GetX(), 600);
    EXPECT_EQ(hot->GetHeight(), 120);
    EXPECT_EQ(hot->GetLayer(), 2);
    // The hot area takes no mouse input until it is enabled.
    EXPECT_FALSE(hot->IsMouseEnabled());
    door->SetHotAreaEnabled(true);
    EXPECT_TRUE(hot->IsMouseEnabled());
    mDriver.Ticks(1);  // inserted

    door->MouseEnter(hot);
    EXPECT_EQ(log.mLog, (Log{"opening", "open left"}));
    // Opening from closed takes the whole 8 frames at 25 fps, which is 0.32 s.
    EXPECT_NEAR(log.mLeft, 8.0f / 25, 1e-4);
    mDriver.Seconds(0.08f);  // frame 2 of 7
    log.mLog.clear();
    door->MouseLeave(hot);
    EXPECT_EQ(log.mLog, (Log{"closing", "close left"}));
    // Turning back from frame 2 takes 2 frames, which is 0.08 s.
    EXPECT_NEAR(log.mLeft, 2.0f / 25, 0.01);
    mDriver.Seconds(0.06f);
    EXPECT_EQ(log.mLog.back(), "close left");
    // At 0.06 s the door is still closing. After 0.1 s in all, the 0.08 s have passed and it
    // reports closed.
    mDriver.Seconds(0.04f);
    EXPECT_EQ(log.mLog.back(), "closed");

    log.mLog.clear();
    // OpenAfter locks the door, so hovering does nothing. After 0.1 s the door opens by itself and
    // reports the time left, but no "opening".
    door->OpenAfter(0.1f);
    door->MouseEnter(hot);
    EXPECT_TRUE(log.mLog.empty()) << "locked";
    mDriver.Seconds(0.11f);
    EXPECT_EQ(log.mLog, (Log{"open left"}));
    // 0.41 s in all covers the 0.32 s of opening.
    mDriver.Seconds(0.3f);
    EXPECT_EQ(log.mLog.back(), "opened");
    door->Unlock();
    EXPECT_FALSE(door->IsLocked());
}

TEST_F(VertexAnimObjTest, ADoorKilledBeforeItsSceneEndsTakesItsHotAreaAlong) {
    SceneFixtures::RecordingObj *spot = Add("spot", 600, 400, 2, 0, 80, 120);
    DoorLog log;
    auto *door = new VaoDoors(mScene, L"Tracks", 3, spot, &log);
    door->SetHotAreaEnabled(true);
    mDriver.Ticks(1);
    door->Kill();
    mDriver.Ticks(1);
    EXPECT_EQ(mScene->Entries("deleted").size(), 2u);  // the door and its hot area
    // Hovering where the hot area was reaches no listener, because the hot area was deleted with
    // the door.
    mDriver.Hover(600, 400);  // where the hot area was
    EXPECT_TRUE(log.mLog.empty());
}
