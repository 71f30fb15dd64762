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

}  // namespace Vesk
