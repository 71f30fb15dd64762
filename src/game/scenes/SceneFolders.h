// The sub-folders of a data folder as scenes and close-ups count them: every folder but ".SVN" in any letter case.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

// In name order; empty when the folder does not exist.
std::vector<std::string> ListSceneSubfolders(const std::string &folder);
// "<scene>/closeups/<name>" for every close-up folder of a scene, in name order.
std::vector<std::wstring> ListSceneCloseUps(const std::wstring &scene);

}  // namespace Vesk
