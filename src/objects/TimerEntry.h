// One pending one-shot timer of a scene or an object, and the steps the two share on their lists, which are kept
// in ascending due time with equal times in the order of setting.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Vesk {

struct TimerEntry {
    float mDueTime = 0;  // seconds of the owner's clock
    int mId = 0;
    std::string mName;  // empty for id timers
};

// Inserts after every entry due at the same time. Entry is any record with a float mDueTime.
template <typename Entry>
void InsertByDueTime(std::vector<Entry> &list, Entry entry) {
    auto at = std::upper_bound(list.begin(), list.end(), entry.mDueTime,
                               [](float due, const Entry &other) { return due < other.mDueTime; });
    list.insert(at, std::move(entry));
}

inline bool HasTimerId(const std::vector<TimerEntry> &timers, int id) {
    return std::any_of(timers.begin(), timers.end(), [id](const TimerEntry &t) { return t.mId == id; });
}

// Each queued id, last first, removes the first timer with that id; the queue ends empty.
inline void RemoveKilledTimers(std::vector<TimerEntry> &timers, std::vector<int> &killedIds) {
    for (auto id = killedIds.rbegin(); id != killedIds.rend(); ++id) {
        auto at = std::find_if(timers.begin(), timers.end(), [&](const TimerEntry &t) { return t.mId == *id; });
        if (at != timers.end())
            timers.erase(at);
    }
    killedIds.clear();
}

// Takes the first timer due at the clock off the list; false when none is due.
inline bool TakeDueTimer(std::vector<TimerEntry> &timers, float clock, TimerEntry &fired) {
    if (timers.empty() || timers.front().mDueTime > clock)
        return false;
    fired = std::move(timers.front());
    timers.erase(timers.begin());
    return true;
}

}  // namespace Vesk
