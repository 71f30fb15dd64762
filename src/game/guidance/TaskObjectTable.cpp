#include "game/guidance/TaskObjectTable.h"

#include <sstream>

namespace Vesk {

bool TaskObjectTable::Read(const std::string &text, std::string &error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string id;
        Entry entry;
        if (!(words >> id))
            continue;
        std::string extra;
        size_t used = 0;
        int task = -1;
        try {
            task = std::stoi(id, &used);
        } catch (const std::exception &) {
            used = 0;
        }
        if (used != id.size() || task < 0 || !(words >> entry.mObject) || ((words >> entry.mCloseUp) && (words >> extra))) {
            error = "line " + std::to_string(number) + ": not \"id object [close-up]\"";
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
