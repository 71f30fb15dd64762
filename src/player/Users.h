// The players over the one Profile: numbered 0, 1, 2, ... without gaps, player n existing while its file
// does. Selection, deletion with renumbering, save slots and the start-up integrity pass.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

class EngineProperties;

// The selected player, -1 for none; every change is also stored in the settings as "LastUserId".
extern int CurrentUserId;

// The settings store that keeps "LastUserId"; without one it reads as missing and is not kept.
void SetUserSettings(EngineProperties *settings);
// Called whenever another player's state takes the profile's place (a player added, another one selected, the
// selected one deleted), so that what the game keeps outside the profile for one player's game can go. Null:
// nobody is told.
void SetPlayerChangedHook(void (*hook)());

int GetUserCount();
std::wstring GetUserProfileFileName(int user);
bool ReadUserName(const std::wstring &file, std::wstring &name);
// Reads one "String" value straight from a profile file.
bool ReadProfileStringValue(const std::wstring &file, const std::wstring &key, std::wstring &value);
// Every player's name in number order; empty for a file without one.
void GetUserNames(std::vector<std::wstring> &names);
std::wstring GetCurrentUserName();

// Creates a player numbered after every player file there is, saves it and selects it.
bool AddUser(const std::wstring &name);
// Saves the loaded player and loads another.
bool SelectUser(int user);
// The player named by "LastUserId", kept within the players that exist.
bool SelectLastUser();
// Deletes the selected player's files and moves the players behind it down by one, in order; a move that
// fails stops the renumbering (message box "MoveUserId").
bool DeleteCurrentUser();
// The start-up pass. Removes what interrupted writes left in the player folders, gives the files of an
// interrupted renumbering back to their players and closes the gaps in the numbers, keeping the players'
// order; then restores every player that fails its checksum from its backup and deletes those that still
// fail. True when players were deleted. A player file that cannot be read is left alone. No player is
// loaded afterwards.
bool CheckProfiles();

// Empties the current slot, keeping its "KGC_UserId", and saves.
void ResetCurrentSlotProgress();
void SetProfileUserId(const std::wstring &id);
std::wstring GetProfileUserId();

// Only the index changes: every slot lives in the one player file.
void SetCurrentSlot(int slot);
int GetCurrentSlot();

}  // namespace Vesk
