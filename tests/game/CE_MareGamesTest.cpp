// The more-games page over the main menu, played with the mouse: arrows and page numbers turn the pages of covers,
// the arrows stop at the first and last page, and a cover asks for its game's link, which a headless run only logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/screens/CE_MareGames.h"

namespace CE_MareGamesTests {

using namespace Vesk;

namespace {

class CE_MareGamesTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
        mDriver.RunFrames(60, 10, false);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"not found", "missing", "Missing", "MessageBox", "cannot"});
        StartedGameTest::TearDown();
    }
    bool Logged(const std::string &part) {
        const auto &lines = mDriver.LogLines();
        return std::any_of(lines.begin() + long(mLogStart), lines.end(),
                           [&](const std::string &line) { return line.find(part) != std::string::npos; });
    }

};

}  // namespace

TEST_F(CE_MareGamesTest, ArrowsAndNumbersTurnThePagesAndACoverAsksForItsLink) {
    MainMenuScene &menu = *App().GetMainMenuScene();
    CE_MareGames::SetPage(3);  // a page left from an earlier visit
    menu.SetMouseLayer(1);
    auto *screen = new CE_MareGames(&menu);
    mDriver.RunFrames(40, 10, false);
    ASSERT_EQ(CE_MareGames::GetPage(), 0);

    auto figure = [&](int page) {
        for (CE_MareGames::Figure *one : screen->GetFigures())
            if (one->GetPage() == page)
                return one;
        return static_cast<CE_MareGames::Figure *>(nullptr);
    };
    struct Case {
        const char *what;
        BaseGameObj *target;
        int page;
        bool turned;  // the arrow shows its pressed picture and takes no mouse for a while
    } cases[] = {
        {"left on the first page", screen->GetLeftArrow(), 0, false},
        {"right", screen->GetRightArrow(), 1, true},
        {"right again", screen->GetRightArrow(), 2, true},
        {"number 5", figure(4), 4, false},
        {"right on the last page", screen->GetRightArrow(), 4, false},
        {"left", screen->GetLeftArrow(), 3, true},
        {"number of the current page", figure(3), 3, false},
        {"number 1", figure(0), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.target, nullptr);
        GameFixture::ClickObject(mDriver, menu, c.target);
        EXPECT_EQ(CE_MareGames::GetPage(), c.page);
        for (int slot = 0; slot < CE_MareGames::kSlotCount; ++slot) {
            const CE_MareGames::MgBtn *cover = screen->GetCovers()[size_t(slot)];
            EXPECT_EQ(cover->GetKey(), slot + 4 * c.page);
            EXPECT_EQ(NarrowString(cover->GetImageId()),
                      FormatString("IMAGE_MareGames_game%d-page%d_f", slot + 1, c.page + 1));
        }
        for (CE_MareGames::Figure *one : screen->GetFigures()) {
            const bool current = one->GetPage() == c.page;
            EXPECT_EQ(NarrowString(one->GetImageId()),
                      FormatString("IMAGE_MareGames_number%d-%s_f", one->GetPage() + 1, current ? "normal" : "pressed"));
        }
        if (auto *arrow = dynamic_cast<CE_MareGames::ButtonMove *>(c.target)) {
            EXPECT_EQ(arrow->IsMouseEnabled(), !c.turned);
            EXPECT_EQ(NarrowString(arrow->GetImageId()).find("-1_f") != std::string::npos, c.turned);
        }
        mDriver.RunFrames(60, 10, false);  // the arrow's 0.5 s
        EXPECT_TRUE(screen->GetRightArrow()->IsMouseEnabled());
        EXPECT_TRUE(screen->GetLeftArrow()->IsMouseEnabled());
    }

    // Page 1, the second cover: its link file's address is asked for and, headless, only logged.
    GameFixture::ClickObject(mDriver, menu, screen->GetCovers()[1]);
    EXPECT_TRUE(Logged("CE_MareGames: headless, not opening \"https://example.org/games/game02\""));
    EXPECT_EQ(screen->GetEntry(20).second, "");  // past the table: nothing
}

TEST_F(CE_MareGamesTest, ALinkFileWithoutAnAddressIsReportedAndOpensNothing) {
    CE_MareGames::OpenLink("Res/url/no-such-game.url");
    EXPECT_TRUE(Logged("cannot read the link file \"Res/url/no-such-game.url\""));
    // The report is what this test expects: it is no fault of the run.
    mLogStart = mDriver.LogLines().size();
}

}  // namespace CE_MareGamesTests
