/*
 * Returns, for each path the header declares, the folder or file string the build defines as a
 * macro.
 */
#include "support/BuildPaths.h"

namespace BuildPaths {

const char *Executable() { return CORVAMERE_EXECUTABLE; }
const char *DataTree() { return CORVAMERE_DATA_TREE; }
const char *WalkthroughFolder() { return WALKTHROUGH_DIR; }
const char *WalkthroughSaves() { return WALKTHROUGH_SAVES; }

}  // namespace BuildPaths
