// The object whose action marks each task done, by task id: a catcher, a pick-up (by its object id or its item), a
// drop target or the teleport that starts a hunt or a puzzle, in the task's scene or in one of its close-ups. Read
// from a text file of the data tree: one task a line, "id object [close-up]"; "#" starts a comment.
#pragma once

#include <map>
#include <string>

namespace Vesk {

class TaskObjectTable {
public:
    struct Entry {
        std::string mObject;
        std::string mCloseUp;  // empty: looked for in the scene, then in its close-ups
    };

    static constexpr const char *kPath = "Res/resdb/task_objects.txt";

    // False with the first bad line said in `error`; the lines before it stay read.
    bool Read(const std::string &text, std::string &error);
    // Null for a task the table leaves out.
    const Entry *Find(int id) const;
    const std::map<int, Entry> &GetEntries() const { return mEntries; }

private:
    std::map<int, Entry> mEntries;
};

}  // namespace Vesk
