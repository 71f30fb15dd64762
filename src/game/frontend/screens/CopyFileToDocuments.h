// Saves a file of the data tree (a music track, a wallpaper) into the player's documents folder.
#pragma once

#include <string>

namespace Vesk {

// Copies `sourcePath` to the documents folder as `fileName`, over a file of that name; false when it failed.
bool CopyFileToDocuments(const std::wstring &sourcePath, const std::wstring &fileName);

}  // namespace Vesk
