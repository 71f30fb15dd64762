// Section timing from a buffer of begin and end events.
#include "app/Profiler.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Vesk {

namespace {

// Once this many events are pending, Record applies them at once.
constexpr size_t kEventCapacity = 4096;  // pending events before they are applied

}  // namespace

Profiler::Profiler(std::function<unsigned int()> clock) : mClock(std::move(clock)) {}

// Any events still pending from an earlier run are dropped, not applied.
void Profiler::Start() {
    mSections.clear();
    mEvents.clear();
    mTotalTime = 0;
    mOverhead = 0;
    mRunning = true;
    mStartTime = mClock();
}

unsigned int Profiler::Stop() {
    FlushEvents();
    mRunning = false;
    // The time spent in FlushEvents is taken off, so the total counts only the profiled code.
    // Sections still open at this point add nothing.
    mTotalTime = mClock() - mOverhead - mStartTime;
    return mTotalTime;
}

std::string Profiler::GetReport() const {
    char line[160];
    snprintf(line, sizeof line, "Total Time: %lu ms\n", static_cast<unsigned long>(mTotalTime));
    std::string report = line;
    for (const auto &[name, section] : mSections) {
        // A total of zero gives a zero share instead of a division by zero. Every section exists
        // only after a begin, so mCalls is at least 1 in the average.
        double share = mTotalTime ? 100.0 * section.mTotalTime / mTotalTime : 0.0;
        // "%%" prints a literal percent sign before the share.
        snprintf(line, sizeof line, " (%d calls, %%%.2f time): %lu ms (%.2f avg, %u longest)\n", section.mCalls,
                 share, static_cast<unsigned long>(section.mTotalTime), double(section.mTotalTime) / section.mCalls,
                 section.mLongestTime);
        report += name;
        report += line;
    }
    return report;
}

void Profiler::BeginSection(const std::string &name) {
    Record(name, true);
}

void Profiler::EndSection(const std::string &name) {
    Record(name, false);
}

void Profiler::FlushEvents() {
    unsigned int flushStart = mClock();
    for (const Event &event : mEvents) {
        if (event.mBegin) {
            Section &section = mSections[event.mName];
            ++section.mCalls;
            // Only the outermost begin sets the start; nested begins only count calls. For
            // example, begins at 10 and 12 and ends at 15 and 20 give depths 1, 2, 1, 0 and add 20
            // - 10 = 10 ms over 2 calls.
            if (section.mDepth++ == 0)
                section.mStartTime = event.mTime;
            continue;
        }
        // Using find rather than operator[] keeps an unmatched end from creating a section.
        auto found = mSections.find(event.mName);
        if (found == mSections.end() || found->second.mDepth == 0)
            continue;  // an end without its begin
        Section &section = found->second;
        if (--section.mDepth == 0) {
            unsigned int elapsed = event.mTime - section.mStartTime;
            section.mTotalTime += elapsed;
            section.mLongestTime = std::max(section.mLongestTime, elapsed);
        }
    }
    mEvents.clear();
    mOverhead += mClock() - flushStart;
}

void Profiler::Record(const std::string &name, bool begin) {
    if (!mRunning)
        return;
    mEvents.push_back({name, mClock(), begin});
    if (mEvents.size() >= kEventCapacity)
        FlushEvents();
}

}  // namespace Vesk
