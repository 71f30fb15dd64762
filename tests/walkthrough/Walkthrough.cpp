#include "Walkthrough.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Each verb and the number of words it takes.
const std::map<std::string, size_t> &Verbs() {
    static const std::map<std::string, size_t> verbs = {
        {"newgame", 2},  // player name, "casual" or "hard"
        {"bonus", 2},    // player name and mode: the bonus chapter begun from the bonus menu
        {"continue", 0}, // the remembered player's game taken up from the main menu
        {"answer", 1},   // "yes" or "no" to the open question
        {"name", 1},     // typed into the open name dialog and confirmed
        {"click", 1},    // an object of the open close-up, else of the scene
        {"clickat", 2},  // a point of the scene, for what takes a click anywhere
        {"use", 2},      // an inventory item on an object
        {"useat", 3},    // an inventory item on a point of the scene
        {"drag", 2},     // an object carried onto another
        {"find", 1},     // an object of a hidden-object list
        {"reward", 0},   // the finished hunt's reward window clicked
        {"solve", 0},    // the open puzzle, through its board's moves
        {"skip", 0},     // the open puzzle or hidden-object scene skipped
        {"close", 0},    // the open close-up closed
        {"back", 0},     // the strip at the bottom that leads back to the previous scene
        {"wait", 1},     // seconds
        {"watch", 0},    // the credits watched to their end
        {"box", 0},      // the crafting box opened from the bar
        {"lightbox", 0}, // the light box's stone lifted onto the cursor
        {"journal", 0},  // the journal opened and closed
        {"map", 1},      // the map opened and the scene travelled to
        {"quit", 0},     // through the pause menu and the main menu out of the program
        {"checkpoint", 0}, // quit, the program started again on the saved folder, and the game taken up
    };
    return verbs;
}

std::vector<std::string> Words(const std::string &text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Trim(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseExpectation(const std::string &clause, WalkStep &step, std::string &error) {
    const std::vector<std::string> words = Words(clause);
    if (words.empty()) {
        error = "an empty clause";
        return false;
    }
    const std::string &kind = words[0];
    if (kind == "nohint") {
        step.noHint = Trim(clause.substr(clause.find("nohint") + 6));
        if (step.noHint.empty())
            error = "nohint without a reason";
        return error.empty();
    }
    WalkExpectation expectation;
    if (kind == "task" && words.size() == 2) {
        expectation.kind = WalkExpectation::kTask;
        try {
            expectation.task = std::stoi(words[1]);
        } catch (const std::exception &) {
            error = "task \"" + words[1] + "\" is no number";
            return false;
        }
    } else if (kind == "key" && words.size() == 4 && words[2] == "=") {
        expectation.kind = WalkExpectation::kKey;
        expectation.name = words[1];
        expectation.value = words[3];
    } else if ((kind == "held" || kind == "gone" || kind == "at") && words.size() == 2) {
        expectation.kind = kind == "held" ? WalkExpectation::kHeld
                           : kind == "gone" ? WalkExpectation::kGone
                                            : WalkExpectation::kAt;
        expectation.name = words[1];
    } else {
        error = "cannot read \"" + Trim(clause) + "\"";
        return false;
    }
    step.expectations.push_back(expectation);
    return true;
}

}  // namespace

std::string WalkStep::Describe() const {
    std::string text = (file.empty() ? "" : file + " ") + "line " + std::to_string(line) + ": " + scene + " " + verb;
    for (const std::string &arg : args)
        text += " " + arg;
    return text;
}

bool ParseWalkthrough(const std::string &text, const std::string &mode, std::vector<WalkStep> &steps,
                      std::string &error) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (const size_t comment = line.find('#'); comment != std::string::npos)
            line.erase(comment);
        if (Trim(line).empty())
            continue;
        std::vector<std::string> clauses;
        std::istringstream parts(line);
        for (std::string clause; std::getline(parts, clause, ';');)
            clauses.push_back(clause);
        if (Trim(clauses[0]).empty()) {
            error = "line " + std::to_string(number) + ": an expectation without its step";
            return false;
        }
        std::vector<std::string> words = Words(clauses[0]);
        if (words[0][0] == '@') {
            const std::string only = words[0].substr(1);
            if (only != "casual" && only != "hard") {
                error = "line " + std::to_string(number) + ": unknown mode \"" + only + "\"";
                return false;
            }
            if (only != mode)
                continue;
            words.erase(words.begin());
        }
        WalkStep step;
        step.line = number;
        const auto verb = words.size() >= 2 ? Verbs().find(words[1]) : Verbs().end();
        if (verb == Verbs().end() || words.size() != verb->second + 2) {
            error = "line " + std::to_string(number) + ": expected a scene, a verb and its words in \"" +
                    Trim(clauses[0]) + "\"";
            return false;
        }
        step.scene = words[0];
        step.verb = words[1];
        step.args.assign(words.begin() + 2, words.end());
        for (size_t i = 1; i < clauses.size(); ++i) {
            if (!ParseExpectation(clauses[i], step, error)) {
                error = "line " + std::to_string(number) + ": " + error;
                return false;
            }
        }
        steps.push_back(std::move(step));
    }
    return true;
}

bool ReadWalkthrough(const std::string &path, const std::string &mode, std::vector<WalkStep> &steps,
                     std::string &error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const size_t first = steps.size();
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (!ParseWalkthrough(text.str(), mode, steps, error)) {
        error = name + " " + error;
        return false;
    }
    for (size_t i = first; i < steps.size(); ++i)
        steps[i].file = name;
    return true;
}

bool ReadWalkthroughPaths(const std::string &folder, std::vector<std::vector<std::string>> &paths,
                          std::string &error) {
    const std::string path = folder + "/stretches";
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    paths.clear();
    std::set<std::string> seen;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> stretches;
        for (std::string stretch; words >> stretch;) {
            if (!seen.insert(stretch).second) {
                error = path + ": stretch \"" + stretch + "\" is listed twice";
                return false;
            }
            stretches.push_back(stretch);
        }
        if (!stretches.empty())
            paths.push_back(std::move(stretches));
    }
    return true;
}

bool ReadWalkthroughPath(const std::string &folder, const std::string &lastStretch, const std::string &mode,
                         std::vector<WalkStep> &steps, std::string &error) {
    std::vector<std::vector<std::string>> paths;
    if (!ReadWalkthroughPaths(folder, paths, error))
        return false;
    for (const std::vector<std::string> &path : paths) {
        const auto last = std::find(path.begin(), path.end(), lastStretch);
        if (last == path.end())
            continue;
        for (auto stretch = path.begin(); stretch != last + 1; ++stretch)
            if (!ReadWalkthrough(folder + "/" + *stretch + ".walk", mode, steps, error))
                return false;
        return true;
    }
    error = "no stretch \"" + lastStretch + "\"";
    return false;
}
