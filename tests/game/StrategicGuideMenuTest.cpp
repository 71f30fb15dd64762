// The strategy guide: the reader of the guide file over small guides written by the test, and the viewer over the
// real main menu: its pages, arrows, contents links, thumbnails and the page it keeps in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/StrategicGuideMenu.h"
#include "game/frontend/widgets/GuideData.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scene_bases/HoGameScene_GuideBtn.h"
#include "game/scenes/SceneManager.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "support/LiveObjects.h"

namespace StrategicGuideMenuTests {

using namespace Vesk;

namespace {

// Reads the guide text from a file of its own.
void ReadGuide(const std::string &text) {
    // Each call writes into a temporary directory of its own. ASSERT_TRUE returns only from this
    // helper, so a failed write skips LoadGuide while the calling test goes on. LoadGuide takes
    // the path as a wide string.
    TestFiles::TempDir dir;
    ASSERT_TRUE(TestFiles::writeFile(dir.file("guide.xml"), text));
    LoadGuide(WidenString(dir.file("guide.xml")));
}

std::string Chapter(int pages, const std::string &title = "T") {
    std::string text = "<chapter><h2>" + title + "</h2>";
    for (int i = 0; i < pages; ++i)
        text += "<page><ul><li>line " + std::to_string(i) + "</li></ul></page>";
    return text + "</chapter>";
}

// Wraps the contents markup and the chapters in the shape the reader expects, with toc and guide
// side by side under xml.
std::string Guide(const std::string &toc, const std::string &chapters) {
    return "<xml><toc>" + toc + "</toc><guide>" + chapters + "</guide></xml>";
}

// Every file holds one contents page and one chapter of one page, so each case can index [0] once
// those sizes are asserted; what varies is which tags the reader keeps.
TEST(GuideDataTest, ReadsOnlyTheTagsOfItsShape) {
    struct Case {
        const char *name;
        std::string file;
        std::vector<std::wstring> contentsLines;
        std::vector<std::wstring> pageLines;  // of the first page of the first chapter
        std::wstring imageSrc;                // of its first image, "" for none
        // Checked only when imageSrc is not empty. The cases expect a missing src to read as the
        // text "wrong file path" and a position that is no number to read as -1.
        int imagePosition;
        // Whether the log reports a contents line met before the contents title.
        bool logged;
    } cases[] = {
        {"text nested in an li is dropped",
         Guide("<h2>C</h2><ul><li>one<b>bold</b></li></ul>",
               "<chapter><page><ul><li>a<b>x</b></li></ul></page></chapter>"),
         {L"one"}, {L"a"}, L"", 0, false},
        {"an ol is ignored",
         Guide("<h2>C</h2><ol><li>no</li></ol>", "<chapter><page><ol><li>no</li></ol></page></chapter>"), {}, {}, L"",
         0, false},
        {"an img without src", Guide("<h2>C</h2>", "<chapter><page><img position=\"3\"/></page></chapter>"), {}, {},
         L"wrong file path", 3, false},
        {"a position that is no number",
         Guide("<h2>C</h2>", "<chapter><page><img src=\"a.png\" position=\"x\"/></page></chapter>"), {}, {},
         L"a.png", -1, false},
        {"an li before the contents title",
         Guide("<ul><li>early</li></ul><h2>C</h2><ul><li>late</li></ul>", Chapter(1)), {L"late"}, {L"line 0"}, L"", 0,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is captured per case, so one case's report cannot satisfy the next case's check.
        TestFiles::LogCapture log;
        // Each load replaces what the single GuideData held from the earlier case; the size
        // asserts below would fail if pages or chapters piled up across loads.
        ReadGuide(c.file);
        const GuideData &guide = GuideData::Instance();
        ASSERT_EQ(guide.contents.pages.size(), 1u);
        EXPECT_EQ(guide.contents.pages[0].lines, c.contentsLines);
        ASSERT_EQ(guide.chapters.size(), 1u);
        ASSERT_EQ(guide.chapters[0].pages.size(), 1u);
        const GuidePage &page = guide.chapters[0].pages[0];
        EXPECT_EQ(page.lines, c.pageLines);
        if (c.imageSrc.empty()) {
            EXPECT_TRUE(page.images.empty());
        } else {
            ASSERT_EQ(page.images.size(), 1u);
            EXPECT_EQ(page.images[0].src, c.imageSrc);
            EXPECT_EQ(page.images[0].position, c.imagePosition);
        }
        // In the last case the early li is dropped with this report, while the li after the title
        // is kept.
        EXPECT_EQ(log.contains("contents line before the contents title"), c.logged);
    }
}

// With chapters of 2, 3 and 1 pages, PagesBefore(c) sums the pages of chapters 0 to c-1, so 2
// gives 2+3 = 5. A negative index gives 0, and any index past the last chapter gives the total of
// 6.
TEST(GuideDataTest, PagesBeforeCountsThePagesOfTheEarlierChapters) {
    ReadGuide(Guide("<h2>C</h2>", Chapter(2) + Chapter(3) + Chapter(1)));
    const struct {
        int chapter, pages;
    } cases[] = {{-1, 0}, {0, 0}, {1, 2}, {2, 5}, {3, 6}, {9, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chapter);
        EXPECT_EQ(GuideData::Instance().PagesBefore(c.chapter), c.pages);
    }
}

// Starts the game with one user on the main menu, then loads a guide whose page numbers the tests
// rely on: page 0 is the contents, followed by each chapter's pages in order.
class StrategicGuideMenuTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        ASSERT_TRUE(AddUser(L"Ann"));
        App().SetNoLastUser(false);
        ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
        mMenu = App().GetMainMenuScene();
        mDriver.RunFrames(100, 10, false);
        // Contents, then chapters of 2, 1 and 3 pages: pages 1-2, 3 and 4-6. Page 1 has two thumbnails and more
        // lines than fit beside them.
        std::string lines;
        for (int i = 0; i < 8; ++i)
            lines += "<li>a line of the first page, number " + std::to_string(i) + "</li>";
        // The fourth contents line matches no chapter. gone.png is the image the thumbnail test
        // expects not to load, and the second page of chapter One is an empty page element.
        ReadGuide(Guide("<h2>Contents</h2><ul><li>One</li><li>Two</li><li>Three</li><li>Nowhere</li></ul>",
                        "<chapter><h2>One</h2><page><img src=\"ch1_street_1.png\"/><img src=\"gone.png\"/><ul>" +
                            lines + "</ul></page><page/></chapter>" +
                            Chapter(1, "Two") + Chapter(3, "Three")));
        // Log lines written so far belong to the start-up; LogSinceStart keeps only the lines the
        // tests themselves cause.
        mLogStart = mDriver.LogLines().size();
    }

    // Builds the viewer over the main menu and runs frames so it has opened before the caller
    // looks at it; the tests close it through its close button.
    StrategicGuideMenu *Open() {
        auto *guide = new StrategicGuideMenu(mMenu);
        mDriver.RunFrames(30, 10, false);
        return guide;
    }
    void Click(const BaseGameObj *obj) { GameFixture::ClickObject(mDriver, *mMenu, obj); }
    // Keeps the current page's objects whose dynamic type is T or derives from it, in the order
    // GetPageObjects lists them.
    template <class T>
    std::vector<T *> PageObjects(StrategicGuideMenu *guide) {
        std::vector<T *> found;
        for (BaseGameObj *obj : guide->GetPageObjects())
            if (auto *one = dynamic_cast<T *>(obj))
                found.push_back(one);
        return found;
    }
    std::vector<std::string> LogSinceStart() {
        // The log is copied first, so both iterators below come from the same vector.
        const std::vector<std::string> lines = mDriver.LogLines();
        return std::vector<std::string>(lines.begin() + long(mLogStart), lines.end());
    }

    MainMenuScene *mMenu = nullptr;
    size_t mLogStart = 0;
};

// Saved pages 7 and -2 lie outside 0 to 6, so they fall back to 0, which is written back to
// SG_PAGE. The left arrow hides and stops taking clicks on page 0, the right one on page 6.
TEST_F(StrategicGuideMenuTest, TheArrowsHideAtTheEndsAndThePageIsKeptAcrossOpenings) {
    const struct Case {
        int savedPage, shownPage;
        bool left, right;
    } cases[] = {
        {0, 0, false, true}, {3, 3, true, true}, {6, 6, true, false}, {7, 0, false, true}, {-2, 0, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.savedPage);
        SetGameInt(L"SG_PAGE", c.savedPage);
        StrategicGuideMenu *guide = Open();
        // While open, the guide holds mouse layer 1 and pauses the menu; closing gives both back.
        EXPECT_EQ(mMenu->GetMouseLayer(), 1);
        EXPECT_TRUE(mMenu->IsPaused());
        EXPECT_EQ(guide->GetPageCount(), 7);
        EXPECT_EQ(guide->GetCurrentPage(), c.shownPage);
        EXPECT_EQ(GetGameInt(L"SG_PAGE", -1), c.shownPage);
        EXPECT_EQ(guide->GetLeftArrow()->IsVisible(), c.left);
        EXPECT_EQ(guide->GetRightArrow()->IsVisible(), c.right);
        EXPECT_EQ(guide->GetLeftArrow()->IsMouseEnabled(), c.left);
        EXPECT_EQ(guide->GetRightArrow()->IsMouseEnabled(), c.right);
        // One step on and back by the arrows, then closed and opened again where it was left.
        const int next = c.right ? c.shownPage + 1 : c.shownPage - 1;
        Click(c.right ? guide->GetRightArrow() : guide->GetLeftArrow());
        EXPECT_EQ(guide->GetCurrentPage(), next);
        Click(guide->GetCloseButton());
        mDriver.RunFrames(40, 10, false);
        EXPECT_EQ(mMenu->GetMouseLayer(), 0);
        EXPECT_FALSE(mMenu->IsPaused());
        guide = Open();
        // The next opening restores the page the arrow reached, not the page first shown.
        EXPECT_EQ(guide->GetCurrentPage(), next);
        Click(guide->GetCloseButton());
        mDriver.RunFrames(40, 10, false);
    }
    // Checked once after all cases, so no opening or closing may report a missing resource other
    // than stream lines.
    EXPECT_EQ(GameFixture::MissingLinesBesidesStreams(mDriver), std::vector<std::string>());
}

TEST_F(StrategicGuideMenuTest, ContentsLinesLeadToTheFirstPageOfTheirChapter) {
    SetGameInt(L"SG_PAGE", 5);
    StrategicGuideMenu *guide = Open();
    // Starting from page 5, the contents button leads back to page 0, where the four contents
    // lines are links.
    Click(guide->GetContentsButton());
    ASSERT_EQ(guide->GetCurrentPage(), 0);
    const std::vector<StrategicGuideMenu::TextHyperLink *> lines =
        PageObjects<StrategicGuideMenu::TextHyperLink>(guide);
    ASSERT_EQ(lines.size(), 4u);
    // A chapter's first page is 1 + PagesBefore: One is 1, Two is 1+2 = 3, Three is 1+3 = 4.
    // Nowhere matches no chapter, so it gets -1 and takes no clicks.
    const int targets[] = {1, 3, 4, -1};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->GetTargetPage(), targets[i]);
        EXPECT_EQ(lines[i]->IsMouseEnabled(), targets[i] >= 0);
    }
    // The line beyond the chapters leads nowhere; a chapter's line opens its first page.
    Click(lines[3]);
    // Clicking a link without a target leaves the page where it was.
    EXPECT_EQ(guide->GetCurrentPage(), 0);
    Click(lines[1]);
    EXPECT_EQ(guide->GetCurrentPage(), 3);
}

TEST_F(StrategicGuideMenuTest, ThumbnailsZoomAndLinesBelowThemTakeTheWholeWidth) {
    // Page 1 is the first page of chapter One, with two images and eight lines.
    SetGameInt(L"SG_PAGE", 1);
    StrategicGuideMenu *guide = Open();
    const std::vector<StrategicGuideMenu::SpriteWithDeletingRes *> thumbs =
        PageObjects<StrategicGuideMenu::SpriteWithDeletingRes>(guide);
    ASSERT_EQ(thumbs.size(), 2u);
    // A screenshot that does not load leaves its frame empty, and says so.
    EXPECT_NE(thumbs[0]->GetImage(), nullptr);
    EXPECT_EQ(thumbs[1]->GetImage(), nullptr);
    const std::vector<std::string> log = LogSinceStart();
    // Exactly one log line names the file that failed to load.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string &line) { return line.find("gone.png") != std::string::npos; }),
              1);
    // The picture column ends half a thumbnail above the picture cursor (two steps of 96 down): lines that start
    // above it are narrow beside the pictures, the others take the whole width.
    const std::vector<StrategicGuideMenu::TextHyperLink *> lines =
        PageObjects<StrategicGuideMenu::TextHyperLink>(guide);
    ASSERT_EQ(lines.size(), 8u);
    // 200.322 + 192 - 43.32 = 349.002. A line whose y lies below that is laid out wide, at x
    // 644.484 and width 700.665; any other line is narrow, at x 555.054 and width 500.805.
    const float columnEnd = 200.322f + 2 * 96 - 43.32f;
    int wide = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Every line on the page is drawn with a leading "> ".
        EXPECT_EQ(NarrowString(lines[i]->GetText()).substr(0, 2), "> ");
        const bool below = lines[i]->GetY() > columnEnd;
        EXPECT_FLOAT_EQ(lines[i]->GetWidth(), below ? 700.665f : 500.805f);
        EXPECT_FLOAT_EQ(lines[i]->GetX(), below ? 644.484f : 555.054f);
        wide += below ? 1 : 0;
    }
    // Eight lines do not all fit beside two thumbnails, so both layouts must occur.
    EXPECT_GT(wide, 0);
    EXPECT_LT(wide, 8);
    // A click zooms the thumbnail; a click anywhere else shrinks it home; the other one waits meanwhile.
    Click(thumbs[0]);
    mDriver.RunFrames(40, 10, false);
    // Zoomed, the thumbnail is 640 wide at x 640 and takes no clicks itself; its backdrop takes
    // the click that shrinks it.
    EXPECT_FLOAT_EQ(thumbs[0]->GetWidth(), 640);
    EXPECT_FLOAT_EQ(thumbs[0]->GetX(), 640);
    EXPECT_FALSE(thumbs[0]->IsMouseEnabled());
    EXPECT_TRUE(thumbs[0]->GetBackdrop()->IsMouseEnabled());
    // While thumbs[0] is zoomed, a click on thumbs[1] only shrinks thumbs[0]. Both end at the
    // thumbnail width of 153.6, and the backdrop stops taking clicks.
    Click(thumbs[1]);
    mDriver.RunFrames(40, 10, false);
    EXPECT_FLOAT_EQ(thumbs[0]->GetWidth(), 153.6f);
    EXPECT_FLOAT_EQ(thumbs[1]->GetWidth(), 153.6f);
    EXPECT_TRUE(thumbs[0]->IsMouseEnabled());
    EXPECT_FALSE(thumbs[0]->GetBackdrop()->IsMouseEnabled());
    // The second page of the chapter is empty but for its title and number.
    Click(guide->GetRightArrow());
    EXPECT_EQ(guide->GetCurrentPage(), 2);
    // An empty page element yields no lines and no images, only the objects every page carries.
    EXPECT_EQ(PageObjects<TextML>(guide).size(), 1u);
    EXPECT_EQ(PageObjects<Text>(guide).size(), 2u);
}

TEST_F(StrategicGuideMenuTest, WithoutAGuideOnlyTheContentsPageShows) {
    // A guide path that yields no chapters leaves only the contents page, so the saved 4 lies past
    // the end and falls back to 0.
    LoadGuide(L"Res/guide/xx/guide.xml");
    SetGameInt(L"SG_PAGE", 4);
    StrategicGuideMenu *guide = Open();
    EXPECT_EQ(guide->GetPageCount(), 1);
    EXPECT_EQ(guide->GetCurrentPage(), 0);
    EXPECT_FALSE(guide->GetLeftArrow()->IsVisible());
    EXPECT_TRUE(guide->GetRightArrow()->IsVisible());
    // The right arrow shows even here, but with no page after 0 its click changes nothing.
    Click(guide->GetRightArrow());
    EXPECT_EQ(guide->GetCurrentPage(), 0);
}

// The page is shared through SG_PAGE, so a location's HUD button opens the guide on the page saved
// by the menu, and an arrow click there saves at once.
TEST_F(StrategicGuideMenuTest, TheHudButtonOfALocationOpensTheGuideWhereTheMenuLeftIt) {
    SetGameInt(L"SG_PAGE", 4);
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene("CH1-Spain-Square", 0);
    mDriver.RunFrames(150, 10, false);
    auto *location = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
    ASSERT_NE(location, nullptr);
    ASSERT_NE(location->mGuideBtn, nullptr);
    GameFixture::ClickObject(mDriver, *location, location->mGuideBtn);
    mDriver.RunFrames(40, 10, false);
    // The guide opens on layer 1 of the location; the last one found there is taken.
    const std::vector<StrategicGuideMenu *> guides = Live::OnLayer<StrategicGuideMenu>(*location, 1);
    ASSERT_FALSE(guides.empty());
    StrategicGuideMenu *guide = guides.back();
    EXPECT_TRUE(location->IsPaused());
    EXPECT_EQ(guide->GetCurrentPage(), 4);
    GameFixture::ClickObject(mDriver, *location, guide->GetRightArrow());
    // The arrow's step reaches SG_PAGE before the guide closes.
    EXPECT_EQ(GetGameInt(L"SG_PAGE", -1), 5);
    GameFixture::ClickObject(mDriver, *location, guide->GetCloseButton());
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(location->GetMouseLayer(), 0);
    EXPECT_FALSE(location->IsPaused());
    EXPECT_EQ(GameFixture::MissingLinesBesidesStreams(mDriver), std::vector<std::string>());
}

}  // namespace

}  // namespace StrategicGuideMenuTests
