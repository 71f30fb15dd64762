// The image-sequence player: what a frame applies to the sprite, runs forwards and backwards, once and looping,
// and when a run ends.
#include "objects/ImagePlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "SpriteFixtures.h"
#include "objects/ImagePlayerListener.h"

using namespace Vesk;

namespace {

// A player that is its own listener, so one log shows both end notifications in the order they
// arrive. OnPlayEnd writes "end;" and the listener callback writes "heard;" only when it is handed
// this player.
class Player : public ImagePlayer, public ImagePlayerListener {
public:
    explicit Player(VeskScene *scene) : ImagePlayer(scene) { SetListener(this); }
    void OnPlayEnd() override { mLog += "end;"; }
    void OnImagePlayerEnd(ImagePlayer *player) override { mLog += player == this ? "heard;" : "?;"; }
    std::string mLog;
};

// Five 8 by 8 flat images, each a different colour, are listed as IMAGE_F0 to IMAGE_F4. Each is
// registered as a frame, and the sequence "0-4" plays them in order.
class ImagePlayerTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        std::string entries;
        for (int i = 0; i < 5; ++i) {
            Flat("f" + std::to_string(i) + ".png", 8, 8, 0xFF000000u | uint32_t(i * 40));
            entries += "\n<Image id=\"IMAGE_F" + std::to_string(i) + "\" path=\"f" + std::to_string(i) + ".png\"/>";
        }
        Manifest(entries);
        mPlayer = new Player(mScene);
        mScene->AddToRender(mPlayer, 0);
        for (int i = 0; i < 5; ++i)
            mPlayer->AddFrame(L"IMAGE_F" + std::to_wstring(i), 10 + i, 100 + i, 10.0f * i, 20.0f * i, 8.0f + i, 9);
        mPlayer->AddAnimation(L"0-4");
        mDriver.Ticks(1);
    }
    // The entry shown, by the image it shows.
    std::wstring Shown() const { return mPlayer->GetImage() ? mPlayer->GetImageId() : L"none"; }

    Player *mPlayer = nullptr;
};

// Play(n) shows entry n at once and applies its record. Pause keeps the image and Stop removes it.
// A start index outside the sequence falls back to entry 0.
TEST_F(ImagePlayerTest, NothingShowsBeforePlayAndAFrameAppliesItsRecord) {
    EXPECT_EQ(Shown(), L"none");
    mPlayer->Play(3);
    EXPECT_EQ(Shown(), L"IMAGE_F3");
    EXPECT_EQ(mPlayer->GetX(), 30);
    EXPECT_EQ(mPlayer->GetY(), 60);
    EXPECT_EQ(mPlayer->GetWidth(), 11);
    EXPECT_EQ(mPlayer->GetLayer(), 13);
    EXPECT_EQ(mPlayer->GetPriority(), 103);
    mPlayer->Pause();
    EXPECT_EQ(Shown(), L"IMAGE_F3");
    mPlayer->Stop();
    EXPECT_EQ(Shown(), L"none");
    mPlayer->Play(7);  // outside the sequence: from the start
    EXPECT_EQ(Shown(), L"IMAGE_F0");
}

// The five entries take 0.1 s each, so the duration is 0.5 s. After 0.35 s the position is 3.5,
// which shows entry 3 with 0.15 s left. At 0.45 s entry 4 is reached and the run ends there,
// without waiting out that entry's 0.1 s. Both notifications come once, and later time changes
// nothing.
TEST_F(ImagePlayerTest, ASingleRunEndsTheMomentItReachesTheLastEntry) {
    mPlayer->Play(0);
    EXPECT_FLOAT_EQ(mPlayer->GetDuration(), 0.5f);
    mDriver.Seconds(0.35f);
    EXPECT_EQ(Shown(), L"IMAGE_F3");
    EXPECT_NEAR(mPlayer->GetTimeLeft(), 0.15f, 1e-5f);
    EXPECT_EQ(mPlayer->mLog, "");
    mDriver.Seconds(0.1f);
    EXPECT_EQ(mPlayer->mLog, "end;heard;");
    EXPECT_EQ(Shown(), L"IMAGE_F4");
    EXPECT_FALSE(mPlayer->IsPlaying());
    mDriver.Seconds(1);
    EXPECT_EQ(mPlayer->mLog, "end;heard;");
    EXPECT_EQ(Shown(), L"IMAGE_F4");
}

TEST_F(ImagePlayerTest, RunsBackwardsAndLoops) {
    struct Case {
        const char *name;
        bool reverse, loop;
        int start;
        float seconds;
        const wchar_t *shown;
        const char *log;
    };
    const Case cases[] = {
        // Truncated toward zero, a position of -0.5 still stands on entry 0: a backward run ends a frame later.
        {"backwards, on entry 0 until it has passed it", true, false, 4, 0.45f, L"IMAGE_F0", ""},
        {"backwards once", true, false, 4, 0.55f, L"IMAGE_F0", "end;heard;"},
        {"looping", false, true, 0, 0.75f, L"IMAGE_F2", ""},
        {"looping backwards", true, true, 1, 0.25f, L"IMAGE_F3", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared and the player stopped for each case, so one case's end messages and
        // run carry into no other case.
        mPlayer->mLog.clear();
        mPlayer->SetReverse(c.reverse);
        mPlayer->SetLooped(c.loop);
        mPlayer->Play(c.start);
        mDriver.Seconds(c.seconds);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(mPlayer->mLog, c.log);
        mPlayer->Stop();
    }
}

// OffsetFrames shifts every frame record, so frame 1 moves from (10, 20) to (15, 15).
// SetFramesLayer overrides the layer of every frame. The new list is read by id and gives entries
// [2, 2, 1], which replace the five old entries, while the five registered images stay.
TEST_F(ImagePlayerTest, FramesMoveTogetherAndANewListReplacesTheSequence) {
    mPlayer->OffsetFrames(5, -5);
    mPlayer->SetFramesLayer(3);
    mPlayer->AddAnimation(L"IMAGE_F2^2,IMAGE_F1");
    EXPECT_EQ(mPlayer->GetFrameCount(), 3);
    EXPECT_EQ(mPlayer->GetFrameImageCount(), 5);
    mPlayer->Play(2);
    EXPECT_EQ(Shown(), L"IMAGE_F1");
    EXPECT_EQ(mPlayer->GetX(), 15);
    EXPECT_EQ(mPlayer->GetY(), 15);
    EXPECT_EQ(mPlayer->GetLayer(), 3);
    // As in ImagePlayerData, registering a frame again empties the sequence even when its id is
    // already known, so the next Play has nothing to show.
    mPlayer->AddFrame(L"IMAGE_F0", 0, 0, 0, 0, 1, 1);  // known already, but the sequence empties
    EXPECT_EQ(mPlayer->GetFrameCount(), 0);
    mPlayer->Play(0);
    EXPECT_EQ(Shown(), L"none");
}

}  // namespace
