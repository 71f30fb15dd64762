// The message boxes: the scene's mouse layer given back only once a box is gone, one answer however fast the
// presses come, the reports with the dialog id, and the pieces a box leaves out.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HelpDlg.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/InfoDlgListener.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/frontend/widgets/YesNoDlgListener.h"
#include "objects/TextML.h"

namespace MessageDlgTests {

using namespace Vesk;

namespace {

// Records each listener callback as one text line, so a test can compare the whole sequence at
// once; for example, OnYesNoAnswer(4, true) logs "answer 4 yes" and OnInfoDlgClosed(9) logs
// "closed 9".
class Reports : public InfoDlgListener, public YesNoDlgListener {
public:
    void OnInfoDlgOk(int id) override { mLog.push_back("ok " + std::to_string(id)); }
    void OnInfoDlgClosed(int id) override { mLog.push_back("closed " + std::to_string(id)); }
    void OnYesNoAnswer(int id, bool yes) override { mLog.push_back(Line("answer", id, yes)); }
    void OnYesNoDlgClosed(int id, bool yes) override { mLog.push_back(Line("closed", id, yes)); }
    std::vector<std::string> mLog;

private:
    // Shared format for both yes/no reports: the word, the dialog id, then "yes" or "no".
    static std::string Line(const char *what, int id, bool yes) {
        return std::string(what) + " " + std::to_string(id) + (yes ? " yes" : " no");
    }
};

class MessageDlgTest : public Dialogs::DialogTest {
protected:
    // Mouse layer 0 back only after the 0.22-s fade that began two ticks ago.
    void ExpectLayerBackAfterFade() {
        // 0.18 s still falls short of the fade's end, so the box keeps mouse layer 2; the further
        // 0.05 s carries past the end and layer 0 must be back.
        mDriver.Seconds(0.18f);
        EXPECT_EQ(mScene->GetMouseLayer(), 2);
        mDriver.Seconds(0.05f);
        EXPECT_EQ(mScene->GetMouseLayer(), 0);
    }

    // One log per test; the looped question test clears it at the start of each case.
    Reports mReports;
};

TEST_F(MessageDlgTest, AnInfoBoxReportsOkAtOnceAndGivesTheLayerBackWhenGone) {
    auto *box = new InfoDlg(mScene, 2, 9, &mReports, L"TT_NEW_PLAYER", L"TT_NAME_EXISTS", L"TT_OK", true, true, false);
    // The box claims mouse layer 2 as it is constructed, before any tick has run.
    EXPECT_EQ(mScene->GetMouseLayer(), 2);
    // The body is still hidden after two ticks.
    mDriver.Ticks(2);
    EXPECT_FALSE(box->GetBody()->IsVisible());
    mDriver.Ticks(1);  // the third drawing lays the body out
    EXPECT_TRUE(box->GetBody()->IsVisible());
    mDriver.Seconds(0.3f);
    EXPECT_EQ(box->GetAlpha(), 255);
    EXPECT_EQ(box->GetOkButton()->GetKind(), 1);
    EXPECT_EQ(box->GetOkButton()->GetLabel()->GetTextKey(), L"TT_OK");
    // The second click comes before the fade ends, and the log must still hold a single "ok 9".
    Click(box->GetOkButton());
    Click(box->GetOkButton());
    EXPECT_EQ(mReports.mLog, (std::vector<std::string>{"ok 9"}));
    ExpectLayerBackAfterFade();
    // "closed 9" comes only once the fade is over, after the earlier "ok".
    EXPECT_EQ(mReports.mLog, (std::vector<std::string>{"ok 9", "closed 9"}));
    mDriver.Ticks(1);
    EXPECT_TRUE(OnLayer<BaseGameObj>(2).empty());  // box, backdrop, blocker, button, body and caption
    // Each line that Missing() returns becomes a separate failure, so any returned line fails the
    // test.
    for (const std::string &line : Missing())
        ADD_FAILURE() << line;
}

TEST_F(MessageDlgTest, AQuestionTakesOneAnswerHoweverQuickTheSecondPress) {
    struct Case {
        bool yesFirst;
        std::vector<std::string> log;
    };
    // Both answer orders are tried. Whichever button is pressed second adds nothing, so each log
    // has just the first answer and a close that repeats it.
    const Case cases[] = {{true, {"answer 4 yes", "closed 4 yes"}}, {false, {"answer 4 no", "closed 4 no"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yesFirst);
        mReports.mLog.clear();
        // Every case builds its own box on the same scene. The tick at the end of the loop lets
        // the previous box go first.
        auto *box = new YesNoDlg(mScene, 2, 4, &mReports, L"TT_NEW_PLAYER", L"TT_NAME_EXISTS", L"TT_YES", L"TT_NO");
        mDriver.Seconds(0.3f);
        // Yes carries tag 0 and No carries tag 1.
        EXPECT_EQ(box->GetYesButton()->GetTag(), 0);
        EXPECT_EQ(box->GetNoButton()->GetTag(), 1);
        Click(c.yesFirst ? box->GetYesButton() : box->GetNoButton());
        Click(c.yesFirst ? box->GetNoButton() : box->GetYesButton());
        ExpectLayerBackAfterFade();
        EXPECT_EQ(mReports.mLog, c.log);
        mDriver.Ticks(1);
    }
}

TEST_F(MessageDlgTest, EmptyKeysLeaveOutTheCaptionAndTheText) {
    // There is no listener, and every key is empty; compare the flags with the first test, where
    // the OK button is of kind 1, not 0.
    auto *box = new InfoDlg(mScene, 2, 1, nullptr, L"", L"", L"", false, false, true);
    mDriver.Seconds(0.3f);
    int texts = 0;
    // Counts the children that are Text objects.
    for (BaseGameObj *child : box->GetChildren())
        texts += dynamic_cast<Text *>(child) != nullptr;
    EXPECT_EQ(texts, 1);  // the body alone
    EXPECT_TRUE(box->GetBody()->GetText().empty());
    EXPECT_EQ(box->GetOkButton()->GetKind(), 0);
    Click(box->GetOkButton());  // nobody to tell
    ExpectLayerBackAfterFade();
}

TEST_F(MessageDlgTest, TheHelpSheetNeverDarkensAndReportsToNobody) {
    // The help sheet takes no dialog id or listener, yet reports the fixed id 101.
    auto *help = new HelpDlg(mScene, 2, L"TT_OK");
    mDriver.Seconds(0.3f);
    EXPECT_EQ(help->GetDialogId(), 101);
    EXPECT_EQ(help->GetImageId(), L"IMAGE_infohelp_help-back_f");
    EXPECT_EQ(help->GetOkButton()->GetKind(), 0);
    // No sprite on layer 2 uses the black image, so no darkening backdrop was made.
    for (Sprite *sprite : OnLayer<Sprite>(2))
        EXPECT_NE(sprite->GetImageId(), L"IMAGE_FG_BLACK");
    int labels = 0;
    for (BaseGameObj *child : help->GetChildren())
        labels += dynamic_cast<TextML *>(child) != nullptr;
    EXPECT_EQ(labels, 14);  // the thirteen and the empty body
    Click(help->GetOkButton());
    ExpectLayerBackAfterFade();
    for (const std::string &line : Missing())
        ADD_FAILURE() << line;
}

TEST_F(MessageDlgTest, InRussianTheNoLabelNarrowsByItsKey) {
    gLanguageCode = L"ru";
    struct Case {
        const wchar_t *noKey;
        float width;
    };
    // The No label's width depends on its key: TT_CANCEL gives 116 - 40 = 76, while TT_NO gives
    // 36. In both cases the Yes label stays 30 wide.
    for (const Case &c : {Case{L"TT_CANCEL", 116 - 40}, Case{L"TT_NO", 36}}) {
        SCOPED_TRACE(NarrowString(c.noKey));
        auto *box = new YesNoDlg(mScene, 2, 1, nullptr, L"TT_NEW_PLAYER", L"", L"TT_OK", c.noKey);
        EXPECT_EQ(box->GetNoButton()->GetLabel()->GetWidth(), c.width);
        EXPECT_EQ(box->GetYesButton()->GetLabel()->GetWidth(), 30);
        EXPECT_EQ(box->GetNoButton()->GetLabel()->GetFontName(), L"FONT_COURIER");
        // The box is killed and one tick is run, so it is removed before the next case builds
        // another.
        box->Kill();
        mDriver.Ticks(1);
    }
}

}  // namespace

}  // namespace MessageDlgTests
