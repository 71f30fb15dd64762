// A video in a scene: replaying the same name rewinds rather than reopens, the end is reported once per play,
// looped videos never end, and a delayed stop is cancelled by a replay.
#include "objects/MovieObj.h"

#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "SceneFixtures.h"
#include "core/Strings.h"
#include "media/EngineMovie.h"
#include "objects/MovieObjListener.h"
#include "objects/VeskScene.h"
#include "support/SceneDriver.h"

using namespace Vesk;

namespace {

// Counts how many times the movie reports that it has ended.
class EndCounter : public MovieObjListener {
public:
    void OnMovieEnd(MovieObj *) override { ++mEnds; }
    int mEnds = 0;
};

class MovieObjTest : public testing::Test {
protected:
    // Both videos are written into the program folder before the scene runs. The clip is 32 by 24
    // and the other video is 48 by 32.
    void SetUp() override {
        // 4 frames at 10 a second: 0.4 s. The other video has another size, which tells the two apart.
        mClip = WidenString(InterfaceFixture::WriteVideo(mDriver.Game(), "clip.ogv", 32, 24, 4));
        mOther = WidenString(InterfaceFixture::WriteVideo(mDriver.Game(), "other.ogv", 48, 32, 4));
        VeskScene &scene = mDriver.Run<VeskScene>();
        mMovie = new MovieObj(&scene);
        mMovie->Place(0, 512, 384, 200, 150);
        mMovie->SetListener(&mEnds);
        scene.AddToRender(mMovie, 0);
    }

    SceneDriver mDriver;
    std::wstring mClip, mOther;
    MovieObj *mMovie = nullptr;
    EndCounter mEnds;
};

// The clip ends after 0.6 s, since it lasts 0.4 s. Replaying the same name with the same flag
// keeps the same EngineMovie and clears its ended state. A different name gets a new video, told
// apart by its width of 48.
TEST_F(MovieObjTest, TheSameNameAndFlagRewindInsteadOfReopening) {
    mMovie->PlayMovie(mClip, false);
    EngineMovie *first = mMovie->GetVideo();
    mDriver.Seconds(0.6f);
    ASSERT_TRUE(first->IsEnded());
    mMovie->PlayMovie(mClip, false);
    EXPECT_EQ(mMovie->GetVideo(), first);
    EXPECT_FALSE(first->IsEnded());
    mMovie->PlayMovie(mOther, false);
    mDriver.Seconds(0.1f);
    ASSERT_TRUE(mMovie->HasVideo());
    EXPECT_EQ(mMovie->GetVideo()->GetWidth(), 48);
    EXPECT_EQ(mMovie->GetFileName(), mOther);
}

// The end is counted once, however long the video then sits finished. PlayMovie() without
// arguments replays the current file, which reaches its end again only after 0.4 s, so 0.2 s is
// too early and 0.7 s is enough.
TEST_F(MovieObjTest, ReportsTheEndOnceAPlay) {
    mMovie->PlayMovie(mClip, false);
    mDriver.Seconds(0.8f);
    EXPECT_EQ(mEnds.mEnds, 1);
    mDriver.Seconds(0.5f);
    EXPECT_EQ(mEnds.mEnds, 1);
    mMovie->PlayMovie();
    mDriver.Seconds(0.2f);
    EXPECT_EQ(mEnds.mEnds, 1);
    mDriver.Seconds(0.5f);
    EXPECT_EQ(mEnds.mEnds, 2);
}

// A looped clip passes its 0.4 s length several times within 1.5 s, yet it never reports an end or
// shows as ended.
TEST_F(MovieObjTest, ALoopedVideoNeverEnds) {
    mMovie->SetLooped();
    mMovie->PlayMovie(mClip, false);
    mDriver.Seconds(1.5f);
    EXPECT_EQ(mEnds.mEnds, 0);
    EXPECT_FALSE(mMovie->GetVideo()->IsEnded());
}

// The first Stop is due at 2 s, but the replay at 1 s cancels it, so the video is still there at
// 2.5 s. A fresh Stop(0.5) is still pending at 0.4 s and has removed the video by 0.6 s.
TEST_F(MovieObjTest, AReplayCancelsADelayedStop) {
    mMovie->PlayMovie(mClip, false);
    mMovie->Stop(2);
    mDriver.Seconds(1);
    mMovie->PlayMovie(mClip, false);
    mDriver.Seconds(1.5f);
    EXPECT_TRUE(mMovie->HasVideo());
    mMovie->Stop(0.5f);
    mDriver.Seconds(0.4f);
    EXPECT_TRUE(mMovie->HasVideo());
    mDriver.Seconds(0.2f);
    EXPECT_FALSE(mMovie->HasVideo());
}

// With no file name set, PlayMovie only writes the message to the log and opens nothing.
TEST_F(MovieObjTest, PlayingWithoutANameShowsABoxAndChangesNothing) {
    mMovie->PlayMovie();
    EXPECT_FALSE(mMovie->HasVideo());
    EXPECT_TRUE(SceneFixtures::LogHas(mDriver, "No movie path set, silly."));
}

}  // namespace
