// Splitting and building file paths. Both "\\" and "/" separate; the last separator is whichever comes last.
#pragma once

#include <string>

namespace Vesk {

// The text after the last separator; withoutExtension also drops the last "." of that name and what follows.
std::string GetFileName(const std::string &path, bool withoutExtension = false);
std::wstring GetFileName(const std::wstring &path, bool withoutExtension = false);
// The text after the last "." of the file name, without the dot; empty when the name has none.
std::string GetFileExtension(const std::string &path);
std::wstring GetFileExtension(const std::wstring &path);
// The text before the last separator (with it when withSlash); empty when there is no separator.
std::wstring GetFileDir(const std::wstring &path, bool withSlash = false);
// Removes one final separator.
std::string RemoveTrailingSlash(const std::string &path);
std::wstring RemoveTrailingSlash(const std::wstring &path);
// Appends "/" even when the path already ends in a separator.
std::string AppendSlash(const std::string &path);

bool FileExists(const std::string &path);
// Makes the folder and every folder above it; true only when the folder did not exist before and does now.
bool CreateDirectories(const std::wstring &path);
// Keeps a copy of a damaged file beside it as "<path>.bad", replacing an older one, before the file is written
// over or removed: the player may still want what it held. The copy's name, or empty when none was made.
std::wstring KeepDamagedFile(const std::wstring &path);

}  // namespace Vesk
