// A player's path through the story, written down one step per line and read for one game mode.
//
//   [@casual|@hard] SCENE VERB ARGS... [; task N] [; key NAME = VALUE] [; held ITEM] [; gone ITEM] [; at SCENE]
//                                      [; nohint REASON...]
//
// SCENE is the scene current when the step begins ("menu" before the story starts). A line marked with a mode
// belongs to that mode alone; "#" starts a comment. The expectations hold once the step's action has settled:
// a task done, a game-state key's value, an item in the bar or no longer there, the scene then current. "nohint"
// marks a step the hint button may not point at, with the reason.
#pragma once

#include <string>
#include <vector>

struct WalkExpectation {
    enum Kind { kTask, kKey, kHeld, kGone, kAt };
    Kind kind = kTask;
    std::string name;   // the key, the item or the scene
    std::string value;  // what the key reads
    int task = -1;
};

struct WalkStep {
    std::string file;  // the file's own name; empty for a text read from memory
    int line = 0;
    std::string scene;
    std::string verb;
    std::vector<std::string> args;
    std::vector<WalkExpectation> expectations;
    std::string noHint;  // empty: the hint must agree with the step

    // "line 12: CH1-Victoria-Street click CATCHER_CU_CLOAK", with the file's name before it when read from one,
    // to name the step in a failure.
    std::string Describe() const;
};

// The steps of the text for the mode ("casual" or "hard"); false with the line and what is wrong in `error`.
bool ParseWalkthrough(const std::string &text, const std::string &mode, std::vector<WalkStep> &steps,
                      std::string &error);
// The same from a file.
bool ReadWalkthrough(const std::string &path, const std::string &mode, std::vector<WalkStep> &steps,
                     std::string &error);

// The story's paths as the folder's "stretches" file lists them, one path a line: its stretches in the order they
// are played, each a file "<stretch>.walk" that takes up where the one before it ends. A path's first stretch
// starts at the front end. False with what is wrong in `error`.
bool ReadWalkthroughPaths(const std::string &folder, std::vector<std::vector<std::string>> &paths,
                          std::string &error);

// The steps of the stretch's path from its start up to the end of the stretch, read from the folder.
bool ReadWalkthroughPath(const std::string &folder, const std::string &lastStretch, const std::string &mode,
                         std::vector<WalkStep> &steps, std::string &error);
