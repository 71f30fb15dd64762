// The name dialog: names trimmed, refused blank or taken in any letter case, ten characters at most, Enter and
// Escape by form and opener, one player however quick the second OK, and the pet form's report.
#include "game/frontend/widgets/UserNameDlg.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/ProfilesWindow.h"
#include "game/frontend/widgets/UserNameDlgListener.h"
#include "kit/WindowEvent.h"
#include "objects/SimpleTextEdit.h"
#include "player/Users.h"

namespace UserNameDlgTests {

using namespace Vesk;

namespace {

// Collects each name the dialog hands to its listener, in order.
class Names : public UserNameDlgListener {
public:
    void OnUserNameEntered(const std::wstring &name) override { mNames.push_back(name); }
    std::vector<std::wstring> mNames;
};

std::vector<std::wstring> UserNames() {
    std::vector<std::wstring> names;
    GetUserNames(names);
    return names;
}

class UserNameDlgTest : public Dialogs::DialogTest {
protected:
    // Adds Bob next to Tester, so each case starts from the `before` list. The scene's mouse layer
    // is set to 2 before the profiles window opens, so the test can check that the dialog moves
    // the mouse to layer 3 and back.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(AddUser(L"Bob"));
        mScene->SetMouseLayer(2);
        mWindow = new ProfilesWindow(mScene, nullptr);
        mDriver.Ticks(1);
    }

    ProfilesWindow *mWindow = nullptr;
    Names mNames;
};

TEST_F(UserNameDlgTest, ThePlayerFormFromTheProfilesWindow) {
    enum Press { kOk, kEnter, kEscape, kOkTwice };
    struct Case {
        const char *name;
        std::wstring typed;
        Press press;
        std::vector<std::wstring> players;  // afterwards
        bool closing;
        bool notice;  // the name-exists box
    };
    const std::vector<std::wstring> before{L"Tester", L"Bob"};
    const Case cases[] = {
        {"trimmed", L"  Ann Lee  ", kEnter, {L"Tester", L"Bob", L"Ann Lee"}, true, false},
        {"taken in another case", L"bob", kOk, before, false, true},
        {"blank", L"   ", kEnter, before, false, false},
        {"cancelled", L"Zed", kEscape, before, true, false},
        {"one player for two presses", L"Kim", kOkTwice, {L"Tester", L"Bob", L"Kim"}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes players from the end until only Tester and Bob remain, so each case starts from
        // the same list.
        while (UserNames().size() > 2)
            ASSERT_TRUE(SelectUser(int(UserNames().size()) - 1) && DeleteCurrentUser());
        mScene->SetMouseLayer(2);
        auto *dialog = new UserNameDlg(mScene, 3, mWindow, nullptr, false);
        mDriver.Seconds(0.3f);
        EXPECT_EQ(mScene->GetMouseLayer(), 3);
        Type(c.typed);
        if (c.press == kEnter)
            Key(KIT_VK_RETURN);
        else if (c.press == kEscape)
            Key(KIT_VK_ESCAPE);
        else
            Click(dialog->GetOkButton());
        // For kOkTwice, the else branch has already clicked OK once; this second click must not
        // add a second "Kim".
        if (c.press == kOkTwice)
            Click(dialog->GetOkButton());
        EXPECT_EQ(UserNames(), c.players);
        EXPECT_EQ(dialog->IsClosing(), c.closing);
        // The name-exists notice is an InfoDlg on layer 4, one above the dialog.
        EXPECT_EQ(OnLayer<InfoDlg>(4).size(), c.notice ? 1u : 0u);
        if (c.closing) {
            // About 0.35 s after closing, the mouse layer returns to 2 and layer 3 is empty.
            mDriver.Seconds(0.35f);
            EXPECT_EQ(mScene->GetMouseLayer(), 2);
            EXPECT_TRUE(OnLayer<BaseGameObj>(3).empty());
            continue;
        }
        // While the notice shows, the edit field is hidden. Dismissing the notice brings the field
        // back with the typed text, at full alpha, with the mouse layer still at 3.
        if (c.notice) {
            EXPECT_FALSE(dialog->GetEdit()->IsVisible());
            Click(OnLayer<InfoDlg>(4)[0]->GetOkButton());
            mDriver.Seconds(0.3f);
            EXPECT_EQ(mScene->GetMouseLayer(), 3);
            EXPECT_TRUE(dialog->GetEdit()->IsVisible());
            EXPECT_EQ(dialog->GetEdit()->GetText(), c.typed);  // left for editing
            EXPECT_EQ(dialog->GetAlpha(), 255);
        }
        // Cases that leave the dialog open close it with Escape, so the next case begins clean.
        Key(KIT_VK_ESCAPE);
        mDriver.Seconds(0.35f);
    }
    for (const std::string &line : Missing())
        ADD_FAILURE() << line;
}

TEST_F(UserNameDlgTest, TheFieldTakesTenCharacters) {
    auto *dialog = new UserNameDlg(mScene, 3, mWindow, nullptr, false);
    // Eleven characters are typed, and only the first ten are kept. Ten backspaces then empty the
    // field, so the final "A" is all that remains.
    Type(L"ABCDEFGHIJK");
    EXPECT_EQ(dialog->GetEdit()->GetText(), L"ABCDEFGHIJ");
    EXPECT_GE(dialog->GetEdit()->GetFontSize(), 12);
    Type(L"\b\b\b\b\b\b\b\b\b\bA");
    EXPECT_EQ(dialog->GetEdit()->GetText(), L"A");
}

TEST_F(UserNameDlgTest, WithoutAWindowTheNameGoesToTheListener) {
    struct Case {
        const char *name;
        bool pet;
    };
    for (const Case &c : {Case{"player form", false}, Case{"pet form", true}}) {
        SCOPED_TRACE(c.name);
        mNames.mNames.clear();
        mScene->SetMouseLayer(0);
        auto *dialog = new UserNameDlg(mScene, 1, nullptr, &mNames, c.pet);
        // The pet form has no Cancel button, so the Cancel click below runs only for the player
        // form.
        EXPECT_EQ(dialog->GetCancelButton() == nullptr, c.pet);
        EXPECT_EQ(dialog->GetOkButton()->GetTag(), UserNameDlg::kOkButtonId);
        Type(L" Bob ");
        Key(KIT_VK_ESCAPE);  // no way out but a name
        if (!c.pet)
            Click(dialog->GetCancelButton());
        EXPECT_FALSE(dialog->IsClosing());
        // Escape and Cancel both failed to close the dialog, so OK is pressed directly. The
        // listener must receive the trimmed name, even though Bob already exists.
        dialog->PressOk();
        EXPECT_EQ(mNames.mNames, (std::vector<std::wstring>{L"Bob"}));  // not checked against the players
        mDriver.Seconds(0.35f);
        EXPECT_EQ(mScene->GetMouseLayer(), 0);
    }
    // Still only Tester and Bob: without a window, a name is never added as a player.
    EXPECT_EQ(UserNames().size(), 2u);
}

}  // namespace

}  // namespace UserNameDlgTests
