// Running for a game-streaming service: the service's settings from "streaming_config.xml" (frame rate, cursor,
// logo splashes, log, player-name prefix) and the operations that apply them. Outside streaming mode every
// operation here does nothing.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

class EngineProperties;

class StreamingConfig {
public:
    struct SplashScreen {
        int mOrder = 0;
        std::wstring mName;
    };

    static constexpr const char *kFileName = "streaming_config.xml";  // in the working folder

    // The process-wide record: on first use the defaults, then the file.
    static StreamingConfig &Instance();

    void SetDefaults();
    // Applies the file over the current values. A file that cannot be opened is announced in a message box
    // and changes nothing.
    bool Load(const std::string &path = kFileName);

    int mFrameRate = -1;  // frames per second; not set while 0 or below
    bool mDefaultCursorIsCustom = true;
    std::vector<SplashScreen> mSplashScreens;  // in file order
    std::wstring mUserNamePrefix = L"Vorlan";
    bool mLogsEnabled = true;
    std::wstring mLogFolder;  // empty: the application-data folder
};

// The program's arguments joined by spaces; empty until SetLaunchOptions fills it.
extern std::string LaunchOptions;
void SetLaunchOptions(int argc, const char *const argv[]);
// True when one of the launch options is "-streaming".
bool IsStreamingMode();

// A configured frame rate above 0 replaces `frameRate`.
void ApplyStreamingFrameRate(int &frameRate);
// Sets "custom_cursors" to the configured default once per settings file, so the player's later choice stays.
void ApplyStreamingCursorDefault(EngineProperties &settings);
void ApplyStreamingLog(std::wstring &logFolder, bool &loggingEnabled);
// Narrow message boxes are only logged from now on.
void SilenceMessageBoxes();

namespace Parser {

// The prefix, or the prefix and a number from 2 to 99, whichever first is not among `userNames` (compared
// without regard to case); empty outside streaming mode.
std::wstring GenerateUserName(const std::vector<std::wstring> &userNames);

}  // namespace Parser

}  // namespace Vesk
