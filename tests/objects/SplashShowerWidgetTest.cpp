// The logo splashes: the list file, the fade-in and hold of each logo counted in frames, a click that ends a
// hold, no logos at all, the picture chosen for the window's width and where it is drawn.
#include "objects/SplashShowerWidget.h"

#include <gtest/gtest.h>

#include <memory>

#include "InterfaceFixture.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "media/EngineImage.h"
#include "media/MediaFixtures.h"
#include "support/GameDriver.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// A pixel function for writePng: every pixel opaque mid grey, whatever its position.
uint32_t Grey(int, int) { return 0xFF808080u; }

class SplashShowerWidgetTest : public testing::Test {
protected:
    // The list file and the pictures it names, in the program folder (the working folder once started).
    void WriteList(const std::string &splashes) {
        // The list is wrapped in a Splashes root; each test passes only the Splash entries.
        ASSERT_TRUE(TestFiles::writeFile(mDriver.ProgramFolder() + "splashes.xml",
                                         "<?xml version=\"1.0\"?>\n<Splashes>" + splashes + "</Splashes>\n"));
    }
    void WritePicture(const std::string &name, int width, int height) {
        ASSERT_TRUE(MediaFixtures::writePng(mDriver.ProgramFolder() + name, width, height, Grey));
    }
    // The widget is made two frames after the start and is held in mWidget, so the fixture
    // destroys it at the end of the test.
    SplashShowerWidget *Start() {
        EXPECT_TRUE(mDriver.Start());
        mDriver.RunFrames(2);
        mWidget = std::make_unique<SplashShowerWidget>(&mDriver.App());
        return mWidget.get();
    }

    GameDriver mDriver;
    std::unique_ptr<SplashShowerWidget> mWidget;  // the game removes it; here the test does
    // Counts the game notices by text; each test checks "after first load", which the widget sends
    // once when its logos are over.
    InterfaceFixture::RecordingServices mServices;
};

TEST_F(SplashShowerWidgetTest, EachLogoFadesInAndIsHeldThenTheGameHears) {
    WritePicture("a.png", 40, 30);
    WritePicture("b.png", 40, 30);
    // The Splash nested inside Other is not read, which leaves the two records.
    WriteList("<Splash fileName=\"a.png\" showingTime=\"500\" showedTime=\"2000\"/>"
              "<Splash fileName=\"b.png\" showingTime=\"500\" showedTime=\"2000\"/>"
              "<Other><Splash fileName=\"a.png\" showingTime=\"1\" showedTime=\"1\"/></Other>");
    SplashShowerWidget *widget = Start();
    ASSERT_EQ(widget->GetRecords().size(), 2u);
    // Frames are 10 ms, and the first frame after the widget is made counts no time, so 25 frames
    // make 240 ms. Alpha is then 255 x 240 / 500 = 122.4.
    mDriver.RunFrames(25);
    EXPECT_EQ(widget->GetState(), SplashShowerWidget::kFadingIn);
    EXPECT_NEAR(widget->GetAlpha(), 122, 1);  // 240 ms of 500
    mDriver.RunFrames(224);
    EXPECT_EQ(widget->GetCurrent(), 0);
    // Frame 250 reaches 2.5 s, the 500 ms fade plus the 2000 ms hold. The second logo starts, its
    // alpha back at 0.
    mDriver.RunFrames(1);  // 2.5 s
    EXPECT_EQ(widget->GetCurrent(), 1);
    EXPECT_EQ(widget->GetAlpha(), 0);
    mDriver.RunFrames(249);
    EXPECT_EQ(mServices.Count("after first load"), 0);
    // Frame 500 reaches 5 s, the end of the second logo's 2.5 s. The game hears once, and no more
    // in the 50 frames after.
    mDriver.RunFrames(1);  // 5 s
    EXPECT_EQ(mServices.Count("after first load"), 1);
    EXPECT_EQ(widget->GetState(), SplashShowerWidget::kDone);
    mDriver.RunFrames(50);
    EXPECT_EQ(mServices.Count("after first load"), 1);
}

TEST_F(SplashShowerWidgetTest, AClickEndsAHoldButNotAFadeIn) {
    WritePicture("a.png", 40, 30);
    WriteList("<Splash fileName=\"a.png\" showingTime=\"500\" showedTime=\"2000\"/>");
    SplashShowerWidget *widget = Start();
    // The first click comes 90 ms into the 500 ms fade-in and changes nothing: 45 frames later, at
    // 540 ms, the logo is still being held rather than done.
    mDriver.RunFrames(10);
    mDriver.MouseDown(400, 300);
    mDriver.MouseUp(400, 300);
    mDriver.RunFrames(45);
    EXPECT_EQ(widget->GetState(), SplashShowerWidget::kHolding);
    mDriver.MouseDown(400, 300);
    mDriver.MouseUp(400, 300);
    mDriver.RunFrames(1);  // the click, then the update that ends the hold
    EXPECT_EQ(widget->GetState(), SplashShowerWidget::kDone);
    EXPECT_EQ(mServices.Count("after first load"), 1);
}

// Either case gives an empty record list and kDone from the constructor on. The report comes only
// on the first frame, once.
TEST(SplashShowerWidgetNoLogosTest, TheFirstUpdateReports) {
    struct Case {
        const char *mName;
        bool mNoLogosFile;
        bool mListFile;
    } cases[] = {{"noLogos", true, true}, {"no list file", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        GameDriver driver;
        InterfaceFixture::RecordingServices services;
        ASSERT_TRUE(MediaFixtures::writePng(driver.ProgramFolder() + "a.png", 40, 30, Grey));
        if (c.mListFile)
            TestFiles::writeFile(
                driver.ProgramFolder() + "splashes.xml",
                "<Splashes><Splash fileName=\"a.png\" showingTime=\"5\" showedTime=\"5\"/></Splashes>");
        if (c.mNoLogosFile)
            TestFiles::writeFile(driver.ProgramFolder() + "noLogos", "");
        ASSERT_TRUE(driver.Start());
        auto widget = std::make_unique<SplashShowerWidget>(&driver.App());
        EXPECT_TRUE(widget->GetRecords().empty());
        EXPECT_EQ(widget->GetState(), SplashShowerWidget::kDone);
        driver.RunFrames(1);
        EXPECT_EQ(services.Count("after first load"), 1);
        driver.RunFrames(5);
        EXPECT_EQ(services.Count("after first load"), 1);
    }
}

TEST_F(SplashShowerWidgetTest, TheNarrowestPictureAtLeastAsWideAsTheWindowIsShown) {
    for (int width : {1920, 800, 1280})
        WritePicture("logo_" + std::to_string(width) + ".png", width, 10);
    ASSERT_TRUE(mDriver.Start());
    const std::string folder = mDriver.ProgramFolder();
    SplashShowerWidget::SplashImage image(Vesk::WidenString(folder + "logo_1920.png"),
                                          {Vesk::WidenString(folder + "logo_800.png"),
                                           Vesk::WidenString(folder + "missing.png"),
                                           Vesk::WidenString(folder + "logo_1280.png")});
    // The missing file is left out, which leaves three pictures: 1920, 800 and 1280 wide.
    EXPECT_EQ(image.GetImageCount(), 3u);
    const struct {
        int mWindowWidth, mExpected;
    } cases[] = {{1024, 1280}, {1280, 1280}, {1920, 1920}, {2560, 1920}, {640, 800}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mWindowWidth);
        ASSERT_NE(image.GetBestImage(c.mWindowWidth), nullptr);
        EXPECT_EQ(image.GetBestImage(c.mWindowWidth)->GetWidth(), c.mExpected);
    }
}

TEST_F(SplashShowerWidgetTest, APictureFillsTheWindowsHeightCentred) {
    WritePicture("wide.png", 1280, 720);
    WriteList("<Splash fileName=\"wide.png\" showingTime=\"500\" showedTime=\"2000\"/>");
    mDriver.App().SetScreenSize(1024, 768);
    SplashShowerWidget *widget = Start();
    EngineImage *picture = widget->GetPictures(0)->GetBestImage(1024);
    ASSERT_NE(picture, nullptr);
    // The 1280 x 720 picture is scaled to the 768-pixel height, about 1365.3 wide, rounded to
    // 1366. It is centred at (1024 - 1366) / 2 = -171.
    const Rect r = widget->GetImageRect(picture);
    EXPECT_EQ(r.mX, -171);
    EXPECT_EQ(r.mY, 0);
    EXPECT_EQ(r.mWidth, 1366);
    EXPECT_EQ(r.mHeight, 767);
}

}  // namespace
