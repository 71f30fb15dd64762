/*
 * Free functions that send typed game-state reads and writes to the shared Profile instance. Scene
 * accessors put a function-local prefix, set from a narrow scene name, before the key and then
 * call the matching game accessor, which passes the key on unchanged; Profile may still add its
 * slot prefix. Floats travel to Profile as double and come back narrowed.
 */
#include "player/GameState.h"

#include "core/Numbers.h"
#include "core/Strings.h"
#include "player/Profile.h"

namespace Vesk {

namespace {

// Function-local static shared by every scene accessor; empty until SetScenePrefix runs, and
// replaced whole by each call.
std::wstring &ScenePrefix() {
    static std::wstring prefix;
    return prefix;
}

// Always with the underscore, also before any scene was loaded.
std::wstring SceneKey(const std::wstring &key) {
    // With the prefix "Forest", the key "door" becomes "Forest_door"; before any scene it is
    // "_door".
    return ScenePrefix() + L"_" + key;
}

}  // namespace

void SetScenePrefix(const std::string &sceneName) {
    ScenePrefix() = WidenString(sceneName);
}

std::wstring GetScenePrefix() {
    return ScenePrefix();
}

void SetSceneInt(const std::wstring &key, int value) {
    SetGameInt(SceneKey(key), value);
}

int GetSceneInt(const std::wstring &key, int defaultValue) {
    return GetGameInt(SceneKey(key), defaultValue);
}

void SetSceneBool(const std::wstring &key, bool value) {
    SetGameBool(SceneKey(key), value);
}

bool GetSceneBool(const std::wstring &key, bool defaultValue) {
    return GetGameBool(SceneKey(key), defaultValue);
}

void SetSceneFloat(const std::wstring &key, float value) {
    SetGameFloat(SceneKey(key), value);
}

float GetSceneFloat(const std::wstring &key, float defaultValue) {
    return GetGameFloat(SceneKey(key), defaultValue);
}

void SetGameInt(const std::wstring &key, int value) {
    Profile::Instance().SetInt(key, value);
}

int GetGameInt(const std::wstring &key, int defaultValue) {
    return Profile::Instance().GetInt(key, defaultValue);
}

void SetGameBool(const std::wstring &key, bool value) {
    Profile::Instance().SetBool(key, value);
}

bool GetGameBool(const std::wstring &key, bool defaultValue) {
    return Profile::Instance().GetBool(key, defaultValue);
}

void SetGameFloat(const std::wstring &key, float value) {
    Profile::Instance().SetFloat(key, double(value));
}

float GetGameFloat(const std::wstring &key, float defaultValue) {
    // The held double is narrowed by NarrowToFloat, so any value kept there, one read from the
    // file included, comes back at float precision.
    return NarrowToFloat(Profile::Instance().GetFloat(key, double(defaultValue)));
}

void SetGameString(const std::wstring &key, const std::wstring &value) {
    Profile::Instance().SetString(key, value);
}

std::wstring GetGameString(const std::wstring &key, const std::wstring &defaultValue) {
    return Profile::Instance().GetString(key, defaultValue);
}

}  // namespace Vesk
