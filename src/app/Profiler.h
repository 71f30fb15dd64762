// A section timer for the debug tools: named sections are timed between start and stop and reported.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vesk {

class Profiler {
public:
    // `clock` gives the application time in ms.
    explicit Profiler(std::function<unsigned int()> clock);

    // Forgets every section and starts timing.
    void Start();
    // Applies the pending events; returns the time profiled in ms, less the time spent on the events.
    unsigned int Stop();
    // "Total Time: ..." and a line per section, in name order.
    std::string GetReport() const;
    bool IsRunning() const { return mRunning; }

    // Sections may nest, also in themselves; a section's time runs from its outermost begin to its end.
    // Recorded only while running; applied by FlushEvents, Stop, or when the buffer is full.
    void BeginSection(const std::string &name);
    void EndSection(const std::string &name);
    void FlushEvents();

private:
    struct Section {
        unsigned int mStartTime = 0;
        unsigned int mTotalTime = 0;
        unsigned int mLongestTime = 0;
        int mDepth = 0;
        int mCalls = 0;
    };
    struct Event {
        std::string mName;
        unsigned int mTime;
        bool mBegin;
    };

    void Record(const std::string &name, bool begin);

    std::function<unsigned int()> mClock;
    std::map<std::string, Section> mSections;
    std::vector<Event> mEvents;
    bool mRunning = false;
    unsigned int mStartTime = 0;
    unsigned int mTotalTime = 0;
    unsigned int mOverhead = 0;  // ms spent applying events
};

}  // namespace Vesk
