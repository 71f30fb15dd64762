// Where the build put the program and its generated data tree, and where the walkthrough paths lie. Only the one
// source file behind these knows the folders, so that a test file compiles the same in every build folder.
#pragma once

namespace BuildPaths {

const char *Executable();
// The folder of the program, which holds the data tree the build generates beside it.
const char *DataTree();
const char *WalkthroughFolder();
// Where each walkthrough stretch leaves the save the next one takes up from.
const char *WalkthroughSaves();

}  // namespace BuildPaths
