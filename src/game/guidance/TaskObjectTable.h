// The object whose action marks each task done, by task id: a catcher, a pick-up (by its object id or its item), a
// drop target or the teleport that starts a hunt or a puzzle, in the task's scene or in one of its close-ups. Read
// from a text file of the data tree: one task a line, "id object [close-up]"; "#" starts a comment. Where the story
// keeps that object out of the player's reach for a while (disabled, hidden, under another hot-spot), the line goes
// on with the objects that lead to it, "else object [close-up] [until key]", tried in order while the task's own
// object is not live; a lead with a key is passed over once that game-state flag is set.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Vesk {

class TaskObjectTable {
public:
    struct Lead {
        std::string mObject;
        std::string mCloseUp;  // empty: looked for in the scene, then in its close-ups
        std::wstring mUntil;   // empty: no flag ends it
    };
    struct Entry {
        std::string mObject;
        std::string mCloseUp;  // empty: looked for in the scene, then in its close-ups
        std::vector<Lead> mLeads;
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
