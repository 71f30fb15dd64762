// The program itself, headless: its start-up in a fresh application-data folder, its log and settings, what it
// leaves out of standard error, the clean shutdown on SIGTERM, the single instance, and a data folder it cannot
// use; and what the start-up does to the data folder and the window.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <SDL.h>

#include "app/EngineAppBase.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "kit/KitWindow.h"
#include "support/BuildPaths.h"
#include "support/GameDriver.h"
#include "support/TestFiles.h"

extern char **environ;

namespace {

// Long enough for any machine; reached only when the program hangs.
constexpr int kPatienceMs = 60000;

// The game's data folder below the user's data folder, and its name in the log and in message boxes.
const std::string kDataFolder = "VeskGames/Tessarine_CE/";
const std::string kProduct = "Tessarine Collector's Edition";

// "corvamere --headless" with the user's data below `dataHome`, its standard error read through a pipe.
class Program {
public:
    explicit Program(const std::string &dataHome) {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        std::vector<std::string> environment = {"XDG_DATA_HOME=" + dataHome};
        for (char **variable = environ; *variable; ++variable) {
            if (std::string(*variable).rfind("XDG_DATA_HOME=", 0) != 0)
                environment.push_back(*variable);
        }
        std::vector<char *> envp;
        for (std::string &variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = BuildPaths::Executable(), headless = "--headless";
        char *argv[] = {program.data(), headless.data(), nullptr};
        if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        mErrors = pipeEnds[0];
    }
    ~Program() {
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        if (mErrors >= 0)
            close(mErrors);
    }

    bool Started() const { return mPid > 0; }
    // Reads standard error until `text` appears in it (or, with an empty text, until it closes).
    bool ReadUntil(const std::string &text) {
        char buffer[4096];
        while (text.empty() || mOutput.find(text) == std::string::npos) {
            pollfd ready = {mErrors, POLLIN, 0};
            if (poll(&ready, 1, kPatienceMs) != 1)
                return false;
            const ssize_t count = read(mErrors, buffer, sizeof buffer);
            if (count <= 0)
                return text.empty();
            mOutput.append(buffer, size_t(count));
        }
        return true;
    }
    // The exit status; -1 when the program did not end by itself.
    int Wait() {
        int status = 0;
        const pid_t pid = mPid;
        mPid = -1;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }
    void Terminate() { kill(mPid, SIGTERM); }
    const std::string &Output() const { return mOutput; }

private:
    pid_t mPid = -1;
    int mErrors = -1;
    std::string mOutput;
};

TEST(StartupTest, RunsHeadlessUntilSigtermAndWritesItsLogAndSettings) {
    TestFiles::TempDir home;
    const std::string folder = home.path() + kDataFolder;
    Program first(home.path());
    ASSERT_TRUE(first.Started());
    // The settings are read after the single-instance lock is taken and the log is open.
    ASSERT_TRUE(first.ReadUntil(folder + "settings.xml")) << first.Output();

    Program second(home.path());
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(second.ReadUntil(""));
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(second.Output(), kProduct + " is already running.\n");

    first.Terminate();
    ASSERT_TRUE(first.ReadUntil(""));
    EXPECT_EQ(first.Wait(), 0);
    // Headless there is no OpenGL window to try and no sound system to complain.
    for (const char *word : {"window", "ALSA", "AL lib", "sound"})
        EXPECT_EQ(first.Output().find(word), std::string::npos) << word << " in:\n" << first.Output();

    const std::string log = TestFiles::readFile(folder + "log.txt");
    EXPECT_EQ(log.rfind("Start log: " + kProduct + " 1.0\n", 0), 0u) << log;
    EXPECT_NE(log.find(": Seconds       = "), std::string::npos) << log;
    EXPECT_NE(log.find("\nEnd log\n"), std::string::npos) << log;
    Vesk::EngineProperties settings;
    ASSERT_TRUE(Vesk::EnginePropertiesParser(&settings).ParsePropertiesFile(Vesk::WidenString(folder + "settings.xml")));
    EXPECT_EQ(settings.GetInteger(L"MusicVolume"), 85);
    EXPECT_TRUE(settings.GetBoolean(L"IsWindowed"));
}

TEST(StartupTest, ADataFolderThatCannotBeMadeEndsTheProgramWithAFailure) {
    TestFiles::TempDir home;
    ASSERT_TRUE(TestFiles::writeFile(home.path() + "VeskGames", "a file where the folder should be"));
    Program program(home.path());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.ReadUntil(""));
    EXPECT_EQ(program.Wait(), EXIT_FAILURE);
    const std::string message =
        "The game's data folder \"" + home.path() + kDataFolder + "\" cannot be created or written.";
    EXPECT_NE(program.Output().find(message + "\n"), std::string::npos) << program.Output();
    EXPECT_NE(program.Output().find("MessageBox: " + kProduct + ": " + message), std::string::npos)
        << program.Output();
}

TEST(StartupTest, WhatInterruptedWritesLeftInTheDataFolderGoesAtStart) {
    GameDriver driver;
    const std::string folder = driver.AppDataFolder();
    const char *const leftovers[] = {"settings.xml.kit-tmp-Ab12Cd", "log.txt.kit-tmp-000000"};
    const char *const kept[] = {"notes.txt", "settings.xml.kit-tmp-Ab12C", "settings.xml.tmp-Ab12Cd"};
    for (const char *file : leftovers)
        ASSERT_TRUE(TestFiles::writeFile(folder + file, "half"));
    for (const char *file : kept)
        ASSERT_TRUE(TestFiles::writeFile(folder + file, "kept"));
    ASSERT_TRUE(KitMiscTools::createFolder(folder + "folder.kit-tmp-Ab12Cd"));
    ASSERT_TRUE(driver.Start());
    for (const char *file : leftovers)
        EXPECT_FALSE(KitMiscTools::fileExists(folder + file)) << file;
    for (const char *file : kept)
        EXPECT_EQ(TestFiles::readFile(folder + file), "kept") << file;
    EXPECT_TRUE(KitMiscTools::folderExists(folder + "folder.kit-tmp-Ab12Cd"));
}

TEST(StartupTest, TheWindowGetsAnIconAndGoesWithTheApplicationEvenWithoutAMainLoop) {
    Uint32 window = 0;
    {
        GameDriver driver;
        ASSERT_TRUE(driver.App().Init());
        ASSERT_TRUE(driver.App().GetWindow()->hasIcon());
        window = SDL_GetWindowID(static_cast<SDL_Window *>(driver.App().GetWindow()->getWindowHandle()));
        ASSERT_NE(SDL_GetWindowFromID(window), nullptr);
    }
    // Its caches went with it too, which the leak checker of the sanitizer build sees.
    EXPECT_EQ(SDL_GetWindowFromID(window), nullptr);
}

}  // namespace
