/*
 * Parses the task-object text into a map keyed by task id. Read cuts each line at '#' and splits
 * it into whitespace words. It checks that the first word is a whole non-negative integer and
 * hands the rest to ReadEntry. ReadEntry reads the task's place and then any number of else leads
 * with ReadPlace. Parsing stops at the first bad or repeated line.
 */
#include "game/guidance/TaskObjectTable.h"

#include <sstream>
#include <vector>

#include "core/Strings.h"

namespace Vesk {

namespace {

constexpr const char *kElse = "else";
constexpr const char *kUntil = "until";

// "object [close-up]" from `at` on, up to the next "else" or "until"; false when the object is missing.
bool ReadPlace(const std::vector<std::string> &words, size_t &at, std::string &object, std::string &closeUp) {
    if (at >= words.size() || words[at] == kElse || words[at] == kUntil)
        return false;
    object = words[at++];
    if (at < words.size() && words[at] != kElse && words[at] != kUntil)
        closeUp = words[at++];
    return true;
}

// The task's own place and its leads; false on anything else.
bool ReadEntry(const std::vector<std::string> &words, TaskObjectTable::Entry &entry) {
    // Word 0 is the id. E.g. "5 chest cu else key until KEY_FOUND else door" gives chest in
    // close-up cu, a lead key ended by KEY_FOUND, and a lead door.
    size_t at = 1;
    if (!ReadPlace(words, at, entry.mObject, entry.mCloseUp))
        return false;
    while (at < words.size()) {
        TaskObjectTable::Lead lead;
        if (words[at++] != kElse || !ReadPlace(words, at, lead.mObject, lead.mCloseUp))
            return false;
        if (at < words.size() && words[at] == kUntil) {
            // An until must be followed by a key that is not itself a keyword.
            if (++at >= words.size() || words[at] == kElse || words[at] == kUntil)
                return false;
            lead.mUntil = WidenString(words[at++]);
        }
        entry.mLeads.push_back(lead);
    }
    return true;
}

}  // namespace

bool TaskObjectTable::Read(const std::string &text, std::string &error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        const std::string &id = words[0];
        size_t used = 0;
        int task = -1;
        try {
            task = std::stoi(id, &used);
        } catch (const std::exception &) {
            used = 0;
        }
        Entry entry;
        // stoi must consume the whole word: for "12x" used is 2, not 3, so the line is rejected; a
        // throw leaves used at 0 with the same effect.
        if (used != id.size() || task < 0 || !ReadEntry(words, entry)) {
            error = "line " + std::to_string(number) +
                    ": not \"id object [close-up] {else object [close-up] [until key]}\"";
            return false;
        }
        if (!mEntries.emplace(task, entry).second) {
            error = "line " + std::to_string(number) + ": task " + id + " given twice";
            return false;
        }
    }
    return true;
}

const TaskObjectTable::Entry *TaskObjectTable::Find(int id) const {
    const auto found = mEntries.find(id);
    return found == mEntries.end() ? nullptr : &found->second;
}

}  // namespace Vesk
