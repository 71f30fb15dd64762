/*
 * Resolves the per-user folders the game writes to: each getter asks KitMiscTools for a system
 * folder and passes it through WithSlash so it ends in exactly one "/". The application-data and
 * fonts paths are kept in function statics once they are non-empty. Set the folder name before the
 * first GetAppDataFolder call, because later changes don't reach the cached path.
 */
#include "core/Folders.h"

#include "core/Paths.h"
#include "core/Strings.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

namespace {

std::wstring &FolderName() {
    static std::wstring name = L"EmptyProject";
    return name;
}

// An empty system answer stays empty rather than becoming "/"; both "/home/u" and "/home/u/"
// become "/home/u/".
std::wstring WithSlash(const std::string &folder) {
    if (folder.empty())
        return std::wstring();
    return WidenString(RemoveTrailingSlash(folder)) + L"/";
}

}  // namespace

void SetGlobalFolderName(const std::wstring &name) {
    FolderName() = name;
}

std::wstring GetGlobalFolderName() {
    return FolderName();
}

std::wstring GetAppDataFolder() {
    static std::wstring cached;
    if (!cached.empty())
        return cached;
    std::wstring base = WithSlash(KitMiscTools::getUserDataFolder());
    if (base.empty())
        return cached;
    cached = base + kCompanyName + L"/" + FolderName() + L"/";
    CreateDirectories(cached);
    MakePathWritableForAll(cached);
    return cached;
}

std::wstring GetDocumentsFolder() {
    return WithSlash(KitMiscTools::getDocumentsFolder());
}

std::wstring GetDesktopFolder() {
    return WithSlash(KitMiscTools::getDesktopFolder());
}

std::wstring GetFontsFolder() {
    static std::wstring cached;
    if (cached.empty())
        cached = WithSlash(KitMiscTools::getFontsFolder());
    return cached;
}

bool MakePathWritableForAll(const std::wstring &path) {
    std::string narrow = NarrowString(path);
    return !narrow.empty() && KitMiscTools::createFolder(narrow);
}

}  // namespace Vesk
