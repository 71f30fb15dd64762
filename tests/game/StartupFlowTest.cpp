// The game's start-up as a player sees it, headless on the driver's clock over the generated data tree: the
// logos, the first video, the loading screen and the main menu, with nothing missing on the way; and a second
// start while the game runs, which must leave the running game's player files alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "objects/AnimSprite.h"
#include "objects/MovieWidget.h"
#include "objects/SplashShowerWidget.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/BuildPaths.h"
#include "support/TestFiles.h"

extern char **environ;  // the C library's, so declared outside the file's own namespace

namespace StartupFlowTests {

using namespace Vesk;

namespace {

// Long enough for any machine; reached only when the program hangs.
constexpr int kPatienceMs = 60000;
// One tick a frame, so that no screen can come and go unseen between two frames.
constexpr unsigned int kFrameMs = 10;
// The placeholder logos take 4 s, the fade 0.7 s, the first video 2 s and its end 1.6 s, the loading screen 3 s.
constexpr int kFrameBound = 1800;

class StartupFlowTest : public GameFixture::GameTest {};

TEST_F(StartupFlowTest, LogosFirstVideoLoadingScreenThenTheMainMenu) {
    StartGame();
    std::vector<std::string> seen;  // each stage once, in the order first seen
    const auto note = [&seen](const std::string &stage) {
        if (seen.empty() || seen.back() != stage)
            seen.push_back(stage);
    };
    int frames = 0;
    for (; frames < kFrameBound && !App().GetMainMenuScene(); ++frames) {
        mDriver.RunFrames(1, kFrameMs);
        if (!GameFixture::WidgetsOf<SplashShowerWidget>(App()).empty())
            note("logos");
        if (!GameFixture::WidgetsOf<MovieWidget>(App()).empty())
            note("first video");
        const std::vector<LoadingScene *> loading = GameFixture::WidgetsOf<LoadingScene>(App());
        if (!loading.empty()) {
            note("loading");
            // Once loaded, the screen waits for a click.
            if (loading[0]->GetClickText()->IsVisible()) {
                mDriver.MouseDown(10, 10);
                mDriver.MouseUp(10, 10);
            }
        }
    }
    ASSERT_NE(App().GetMainMenuScene(), nullptr) << "after " << frames << " frames";
    note("main menu");
    EXPECT_EQ(seen, (std::vector<std::string>{"logos", "first video", "loading", "main menu"}));
    EXPECT_EQ(GameFixture::WidgetsOf<MainMenuScene>(App()).size(), 1u);
    EXPECT_NE(App().GetSceneManager(), nullptr);
    EXPECT_FALSE(App().IsFirstVideoPlaying());
    mDriver.RunFrames(30, kFrameMs);
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>());
}

// Every file below the folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> Snapshot(const std::string &folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] =
                TestFiles::readFile(entry.path().string());
    return files;
}

TEST_F(StartupFlowTest, ASecondStartExitsAtOnceAndLeavesThePlayerFilesAsTheyWere) {
    StartGame();
    mDriver.RunFrames(3, kFrameMs);
    const std::string appData = mDriver.AppDataFolder();
    // A game started earlier in this process holds the instance lock on a file that the driver has since
    // deleted: only a game started first in its process holds the lock the program will find.
    bool locked = false;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(appData, error))
        locked = locked || entry.path().extension() == ".lock";
    if (appData.find("/VeskGames/Tessarine_CE/") == std::string::npos || !locked)
        GTEST_SKIP() << "run this test in a process of its own (as ctest does)";
    // A player, and what the start-up pass would mend: a second player whose file fails its checksum (it would
    // be deleted) and a temporary file of an interrupted write (it would be removed).
    ASSERT_TRUE(AddUser(L"Anna"));
    Profile::Instance().SetInt(L"TEST_VALUE", 7);
    ASSERT_TRUE(Profile::Instance().Save());
    const std::string users = appData + "users/";
    ASSERT_TRUE(
        TestFiles::writeFile(users + "User_1.xml", "<?xml version=\"1.0\"?>\n<Profile><Int key=\"x\" value=\"1\"/>"));
    ASSERT_TRUE(TestFiles::writeFile(users + "User_0.xml.kit-tmp-Ab12Cd", "half a save"));
    const auto before = Snapshot(users);
    ASSERT_GE(before.size(), 3u);

    // The program itself, with the same data folder, its standard error read through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::string program = BuildPaths::Executable(), headless = "--headless";
    char *argv[] = {program.data(), headless.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    // Its standard error closes as it exits; the patience runs out only when it keeps running.
    std::string output;
    char buffer[4096];
    bool exited = false;
    for (;;) {
        pollfd ready = {pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, kPatienceMs) != 1)
            break;
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count <= 0) {
            exited = count == 0;
            break;
        }
        output.append(buffer, size_t(count));
    }
    close(pipeEnds[0]);
    int status = -1;
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the second start did not exit: " << output;
    }
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output.find("Start log"), std::string::npos) << output;
    EXPECT_EQ(Snapshot(users), before);
}

}  // namespace

}  // namespace StartupFlowTests
