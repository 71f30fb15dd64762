// The profiles window: Delete and Add by the number of players, OK and Cancel against the player of the
// opening, deletions that renumber that player, and a chosen player that cannot be made current.
#include "game/frontend/widgets/ProfilesWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DialogFixture.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/ProfileWindowListener.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "objects/SimpleTextEdit.h"
#include "objects/Text.h"
#include "player/Users.h"

namespace ProfilesWindowTests {

using namespace Vesk;

namespace {

// Counts OnProfileWindowClosed calls; every window opened by the fixture reports to the one
// mClosings, so OK and Cancel each add one.
class Closings : public ProfileWindowListener {
public:
    void OnProfileWindowClosed() override { ++mCount; }
    int mCount = 0;
};

// Copies the current names into a fresh vector, in player-number order, so they can be compared
// with the rows or with whole expected lists.
std::vector<std::wstring> UserNames() {
    std::vector<std::wstring> names;
    GetUserNames(names);
    return names;
}

class ProfilesWindowTest : public Dialogs::DialogTest {
protected:
    // "Tester" and the further players, the one numbered `current` current.
    void Players(const std::vector<std::wstring> &more, int current) {
        for (const std::wstring &name : more)
            ASSERT_TRUE(AddUser(name));
        // Numbers count from "Tester" at 0, so current 2 with more {Ann, Bob} makes Bob current.
        ASSERT_TRUE(SelectUser(current));
    }
    ProfilesWindow *Open() {
        auto *window = new ProfilesWindow(mScene, &mClosings);
        // One second of play lets the window finish opening before any click reaches it.
        mDriver.Seconds(1.0f);
        return window;
    }
    // Selects the row and answers the delete question with OK.
    void Delete(ProfilesWindow *window, int user) {
        // The selected row has its mouse off, so clicking it again would do nothing; the click is
        // sent only when another row is selected.
        if (window->GetSelectedUser() != user)
            Click(window->GetRow(user));
        Click(window->GetDeleteButton());
        // The question must be the only YesNoDlg on layer 3; the waits on either side of Yes let
        // it open and then close.
        std::vector<YesNoDlg *> questions = OnLayer<YesNoDlg>(3);
        ASSERT_EQ(questions.size(), 1u);
        mDriver.Seconds(0.3f);
        Click(questions[0]->GetYesButton());
        mDriver.Seconds(0.3f);
    }
    void AddNamed(ProfilesWindow *window, const std::wstring &name) {
        Click(window->GetAddButton());
        std::vector<UserNameDlg *> dialogs = OnLayer<UserNameDlg>(3);
        ASSERT_EQ(dialogs.size(), 1u);
        Type(name);
        // OK is pressed from code once the name is typed into the dialog.
        dialogs[0]->PressOk();
        mDriver.Seconds(0.4f);
    }

    Closings mClosings;
};

TEST_F(ProfilesWindowTest, DeleteNeedsTwoPlayersAndAddAPlace) {
    struct Case {
        const char *name;
        std::vector<std::wstring> more;
        bool deleteOn, addOn;
    };
    const Case cases[] = {
        {"one player", {}, false, true},
        {"three players", {L"Ann", L"Bob"}, true, true},
        {"six players", {L"Ann", L"Bob", L"Cy", L"Di", L"Ed"}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so each starts by deleting the last player until only "Tester"
        // remains.
        while (GetUserCount() > 1)
            ASSERT_TRUE(SelectUser(GetUserCount() - 1) && DeleteCurrentUser());
        Players(c.more, 0);
        ProfilesWindow *window = Open();
        EXPECT_EQ(window->GetUserCount(), int(c.more.size()) + 1);
        EXPECT_EQ(window->GetDeleteButton()->IsDisabled(), !c.deleteOn);
        // Cell 3 is the disabled look; with one player Delete must show it.
        EXPECT_EQ(window->GetDeleteButton()->GetCell(), c.deleteOn ? 0 : 3);
        EXPECT_EQ(window->GetAddButton()->IsDisabled(), !c.addOn);
        for (int user = 0; user < ProfilesWindow::kMaxUsers; ++user) {
            ButtonWithText *row = window->GetRow(user);
            // A row exists for exactly the numbers below the player count, up to the window's
            // maximum.
            ASSERT_EQ(row != nullptr, user < window->GetUserCount());
            if (row) {
                EXPECT_EQ(row->GetLabel()->GetText(), UserNames()[user]);
            }
        }
        // The selected row cannot be clicked; the highlight lies behind it.
        EXPECT_FALSE(window->GetRow(0)->IsMouseEnabled());
        EXPECT_EQ(window->GetHighlight()->GetY(), window->GetRow(0)->GetY());
        // A disabled Delete opens no question; an enabled one is answered No, so nothing is
        // deleted before Cancel closes the window.
        Click(window->GetDeleteButton());
        EXPECT_EQ(OnLayer<YesNoDlg>(3).size(), c.deleteOn ? 1u : 0u);
        mDriver.Seconds(0.3f);
        if (c.deleteOn)
            Click(OnLayer<YesNoDlg>(3)[0]->GetNoButton());
        mDriver.Seconds(0.3f);
        Click(window->GetCancelButton());
        mDriver.Seconds(0.4f);
        EXPECT_EQ(mScene->GetMouseLayer(), 0);
        EXPECT_TRUE(OnLayer<BaseGameObj>(2).empty());
    }
    // Three cases, each closed once by Cancel.
    EXPECT_EQ(mClosings.mCount, 3);
    // Every line Missing() returns is reported as its own failure.
    for (const std::string &line : Missing())
        ADD_FAILURE() << line;
}

TEST_F(ProfilesWindowTest, OkMakesTheChosenPlayerCurrentAndCancelTheOneOfTheOpening) {
    enum Step { kChooseAnn, kAddZed, kDeleteAnn, kDeleteTester };
    struct Case {
        const char *name;
        std::vector<std::wstring> more;  // after "Tester"
        int opening;                      // the current player's number at opening
        std::vector<Step> steps;
        bool ok;
        std::vector<std::wstring> players;  // afterwards
        std::wstring current;
    };
    // "a choice cancelled" opens with Bob (2), clicks Ann's row, and Cancel gives Bob back as
    // current.
    const Case cases[] = {
        {"a choice confirmed", {L"Ann", L"Bob"}, 2, {kChooseAnn}, true, {L"Tester", L"Ann", L"Bob"}, L"Ann"},
        {"a choice cancelled", {L"Ann", L"Bob"}, 2, {kChooseAnn}, false, {L"Tester", L"Ann", L"Bob"}, L"Bob"},
        {"an addition cancelled", {L"Ann", L"Bob"}, 2, {kAddZed}, false, {L"Tester", L"Ann", L"Bob", L"Zed"}, L"Bob"},
        {"an addition confirmed", {L"Ann", L"Bob"}, 2, {kAddZed}, true, {L"Tester", L"Ann", L"Bob", L"Zed"}, L"Zed"},
        // Bob moves down to number 1, where Kim was number 3; Cancel follows Bob.
        {"a player before the opening one deleted", {L"Ann", L"Bob", L"Kim"}, 2, {kDeleteAnn}, false,
         {L"Tester", L"Bob", L"Kim"}, L"Bob"},
        {"the opening player deleted", {L"Ann", L"Bob"}, 0, {kAddZed, kDeleteTester}, false,
         {L"Ann", L"Bob", L"Zed"}, L"Ann"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        while (GetUserCount() > 1)
            ASSERT_TRUE(SelectUser(GetUserCount() - 1) && DeleteCurrentUser());
        Players(c.more, c.opening);
        ProfilesWindow *window = Open();
        for (Step step : c.steps) {
            if (step == kChooseAnn)
                Click(window->GetRow(1));
            else if (step == kAddZed)
                AddNamed(window, L"Zed");
            else
                Delete(window, step == kDeleteAnn ? 1 : 0);
        }
        // Additions and deletions already show in the stored list before OK or Cancel, so Cancel
        // changes only who is current.
        EXPECT_EQ(UserNames(), c.players);
        Click(c.ok ? window->GetOkButton() : window->GetCancelButton());
        mDriver.Seconds(0.4f);
        EXPECT_EQ(GetCurrentUserName(), c.current);
    }
}

TEST_F(ProfilesWindowTest, AChosenPlayerThatCannotBeMadeCurrentIsNotReplacedByTheCurrentOne) {
    Players({L"Ann", L"Bob"}, 0);
    ProfilesWindow *window = Open();
    // Bob, number 2, becomes the chosen row while "Tester" stays current.
    Click(window->GetRow(2));
    // Bob's file goes behind the window's back.
    std::filesystem::remove(NarrowString(GetUserProfileFileName(2)));
    // Only log lines written after this mark are searched below.
    const size_t logged = mDriver.Game().LogLines().size();
    Delete(window, 2);
    // Bob's deletion goes through although his file was already gone, and the current player is
    // not switched to him or anyone else.
    EXPECT_EQ(UserNames(), (std::vector<std::wstring>{L"Tester", L"Ann"}));
    EXPECT_EQ(GetCurrentUserName(), L"Tester");
    const std::vector<std::string> lines = mDriver.Game().LogLines();
    bool reported = false;
    // Stops at nothing: any later line carrying the phrase sets reported.
    for (size_t i = logged; i < lines.size(); ++i)
        reported = reported || lines[i].find("while delete user profile file") != std::string::npos;
    EXPECT_TRUE(reported);
    // The window's own count follows the deletion, two rows for "Tester" and Ann.
    EXPECT_EQ(window->GetUserCount(), 2);
}

}  // namespace

}  // namespace ProfilesWindowTests
