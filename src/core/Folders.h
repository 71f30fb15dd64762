// The names of the installation and the player's folders.
#pragma once

#include <string>

namespace Vesk {

inline constexpr const wchar_t *kCompanyName = L"VeskGames";
inline constexpr const wchar_t *kDefaultProductName = L"GameX";
inline constexpr const wchar_t *kDefaultProductVersion = L"1.0";

// The application's folder name ("EmptyProject" until set); it names the per-user data folder.
void SetGlobalFolderName(const std::wstring &name);
std::wstring GetGlobalFolderName();

// <user data folder>/VeskGames/<folder name>/, created on first use and then kept for the run; empty when the
// system names no user data folder.
std::wstring GetAppDataFolder();
// The user's documents, desktop and fonts folders, each ending in "/"; empty when the system names none.
std::wstring GetDocumentsFolder();
std::wstring GetDesktopFolder();
std::wstring GetFontsFolder();

// Makes sure the folder exists. Its permissions stay the user's own: the player's files are nobody else's.
bool MakePathWritableForAll(const std::wstring &path);

}  // namespace Vesk
