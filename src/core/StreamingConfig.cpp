/*
 * Holds the streaming service's settings and the hooks that apply them. Instance builds one record
 * on first use, from the defaults overlaid by the file. Each Apply function and GenerateUserName
 * first checks IsStreamingMode, which re-reads LaunchOptions on every call, so SetLaunchOptions
 * must run before them. In streaming mode their first call loads the file, with its message box if
 * the file is missing.
 */
#include "core/StreamingConfig.h"

#include <algorithm>
#include <sstream>

#include "core/EngineProperties.h"
#include "core/Numbers.h"
#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

namespace {

const std::wstring kRoot = L"StreamingServiceConfiguration";

}  // namespace

std::string LaunchOptions;

StreamingConfig &StreamingConfig::Instance() {
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe.
    static StreamingConfig config = [] {
        StreamingConfig loaded;
        loaded.SetDefaults();
        loaded.Load();
        return loaded;
    }();
    return config;
}

void StreamingConfig::SetDefaults() {
    *this = StreamingConfig();
}

bool StreamingConfig::Load(const std::string &path) {
    XMLParser parser;
    if (!parser.OpenFile(path)) {
        // Not covered by the silencing: the service must learn that its configuration was not found.
        KitMiscTools::messageBox(std::wstring(L"Streaming error"), L"Can't open streaming file: " + WidenString(path));
        return false;
    }
    XMLElement element;
    while (parser.NextElement(element)) {
        // As the comparisons below use it, a text element's section ends in its own element's name
        // ("…/FPS"). A start element's section names its parent, and GetName gives the element's
        // own name.
        const std::wstring &section = element.mSection;
        std::wstring name = element.GetName();
        if (element.mType == XMLElement::kTypeText) {
            // A non-numeric FPS sets mFrameRate to 0 through StringToInt, which
            // ApplyStreamingFrameRate treats as unset.
            if (section == kRoot + L"/FPS")
                StringToInt(element.mValue, mFrameRate);
            else if (section == kRoot + L"/SplashScreens/SplashScreen" && !mSplashScreens.empty())
                mSplashScreens.back().mName = element.mValue;
            else if (section == kRoot + L"/DefaultUserNamePrefix")
                mUserNamePrefix = element.mValue;
        } else if (element.mType == XMLElement::kTypeStart) {
            // The current value is the attribute's fallback, so an element without "enabled"
            // leaves the setting as it was; any nonzero number enables it.
            if (section == kRoot + L"/CursorConfiguration" && name == L"DefaultCursorIsCustom") {
                mDefaultCursorIsCustom = element.GetAttributeInt(L"enabled", mDefaultCursorIsCustom) != 0;
            } else if (section == kRoot + L"/SplashScreens") {
                // Any start element directly under SplashScreens adds an entry with its order (0
                // when absent), and the text that follows names it. Text that arrives before any
                // entry exists is dropped by the empty check above.
                mSplashScreens.push_back({element.GetAttributeInt(L"order", 0), std::wstring()});
            } else if (section == kRoot && name == L"Logs") {
                mLogFolder = element.GetAttribute(L"path");
                // A Logs element without "enabled" turns logging on.
                mLogsEnabled = element.GetAttributeInt(L"enabled", 1) != 0;
            }
        }
    }
    // What was read before the damage stays in force.
    if (parser.HasFailed()) {
        KitLog::write("StreamingConfig: %s on line %d of \"%s\"", NarrowString(parser.GetErrorText()).c_str(),
                    parser.GetCurrentLineNum(), path.c_str());
        return false;
    }
    return true;
}

void SetLaunchOptions(int argc, const char *const argv[]) {
    LaunchOptions.clear();
    // argv[0] is skipped and the rest are joined with single spaces, so one argument that contains
    // a space later reads as several options.
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            LaunchOptions += ' ';
        LaunchOptions += argv[i];
    }
}

bool IsStreamingMode() {
    // A whole option only: a path that merely contains the word must not switch the game's mode.
    std::istringstream options(LaunchOptions);
    std::string option;
    // ">>" splits on white space, so "-streaming" matches but "-streaming=1" and "--streaming" do
    // not.
    while (options >> option) {
        if (option == "-streaming")
            return true;
    }
    return false;
}

void ApplyStreamingFrameRate(int &frameRate) {
    if (!IsStreamingMode())
        return;
    int configured = StreamingConfig::Instance().mFrameRate;
    // Both the default of -1 and a failed parse's 0 leave the caller's rate.
    if (configured > 0)
        frameRate = configured;
}

void ApplyStreamingCursorDefault(EngineProperties &settings) {
    // "streaming_default_cursor" marks settings that have already received the default, so
    // "custom_cursors" is written once per settings file.
    if (!IsStreamingMode() || settings.GetBoolean(L"streaming_default_cursor", false))
        return;
    settings.SetBoolean(L"custom_cursors", StreamingConfig::Instance().mDefaultCursorIsCustom);
    settings.SetBoolean(L"streaming_default_cursor", true);
}

void ApplyStreamingLog(std::wstring &logFolder, bool &loggingEnabled) {
    if (!IsStreamingMode())
        return;
    // In streaming mode both outputs are overwritten, even with an empty folder.
    logFolder = StreamingConfig::Instance().mLogFolder;
    loggingEnabled = StreamingConfig::Instance().mLogsEnabled;
}

void SilenceMessageBoxes() {
    if (IsStreamingMode())
        KitMiscTools::silenceMessageBoxes(true);
}

namespace Parser {

std::wstring GenerateUserName(const std::vector<std::wstring> &userNames) {
    if (!IsStreamingMode())
        return std::wstring();
    // Names are lowercased once here, and each candidate is lowercased inside isFree, so "VORLAN"
    // blocks "Vorlan".
    std::vector<std::wstring> taken;
    for (const std::wstring &name : userNames)
        taken.push_back(ToLower(name));
    auto isFree = [&](const std::wstring &candidate) {
        return std::find(taken.begin(), taken.end(), ToLower(candidate)) == taken.end();
    };
    const std::wstring &prefix = StreamingConfig::Instance().mUserNamePrefix;
    if (isFree(prefix))
        return prefix;
    // With "vorlan" and "Vorlan2" taken, the result is "Vorlan3". When the prefix and all 98
    // numbered names are taken, the fixed fallback below is returned.
    for (int n = 2; n <= 99; ++n) {
        std::wstring candidate = prefix + std::to_wstring(n);
        if (isFree(candidate))
            return candidate;
    }
    return L"Parser::GenerateUserName bug name";
}

}  // namespace Parser

}  // namespace Vesk
