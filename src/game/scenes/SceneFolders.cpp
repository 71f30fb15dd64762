/*
 * Lists data sub-folders for the scene manager and its picture decoding, dropping .SVN in any
 * letter case; the close-up listing also drops the . and .. entries and builds paths relative to
 * the scenes root.
 */
#include "game/scenes/SceneFolders.h"

#include "core/Strings.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

std::vector<std::string> ListSceneSubfolders(const std::string &folder) {
    std::vector<std::string> files, folders, kept;
    if (!KitMiscTools::listFolder(folder, files, folders))
        return kept;
    for (const std::string &name : folders)
        if (ToUpper(name) != ".SVN")
            kept.push_back(name);
    return kept;
}

// A scene Hall with a folder desk gives Hall/closeups/desk.
std::vector<std::wstring> ListSceneCloseUps(const std::wstring &scene) {
    std::vector<std::wstring> folders;
    for (const std::string &folder : ListSceneSubfolders("Res/Scenes/" + NarrowString(scene) + "/closeups/"))
        if (folder != "." && folder != "..")
            folders.push_back(scene + L"/closeups/" + WidenString(folder));
    return folders;
}

}  // namespace Vesk
