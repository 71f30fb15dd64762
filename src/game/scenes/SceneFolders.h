// The sub-folders of a data folder as scenes and close-ups count them: every folder but ".SVN" in any letter case.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

// In name order; empty when the folder does not exist.
std::vector<std::string> ListSceneSubfolders(const std::string &folder);

}  // namespace Vesk
