// The game-state store: typed values of the current player's profile, read and written by scenes and game
// tools. Scene accessors put the name of the scene loaded last and "_" before the key, so that two scenes
// can use the same flag name; game accessors use the key as given. Gets never insert.
#pragma once

#include <string>

namespace Vesk {

// Set by the scene loader before it reads a description, with the scene's name.
void SetScenePrefix(const std::string &sceneName);
std::wstring GetScenePrefix();

void SetSceneInt(const std::wstring &key, int value);
int GetSceneInt(const std::wstring &key, int defaultValue);
void SetSceneBool(const std::wstring &key, bool value);
bool GetSceneBool(const std::wstring &key, bool defaultValue);
void SetSceneFloat(const std::wstring &key, float value);
float GetSceneFloat(const std::wstring &key, float defaultValue);

void SetGameInt(const std::wstring &key, int value);
int GetGameInt(const std::wstring &key, int defaultValue = 0);
void SetGameBool(const std::wstring &key, bool value);
bool GetGameBool(const std::wstring &key, bool defaultValue);
void SetGameFloat(const std::wstring &key, float value);
float GetGameFloat(const std::wstring &key, float defaultValue);
void SetGameString(const std::wstring &key, const std::wstring &value);
std::wstring GetGameString(const std::wstring &key, const std::wstring &defaultValue);

}  // namespace Vesk
