// One timed line of a movie widget's subtitles.
#pragma once

#include <string>

namespace Vesk {

struct SubtitleEntry {
    int mStreamId = -1;    // music stream started when the line first shows; -1 none
    bool mStarted = false;  // the line has shown
    float mStart = 0, mEnd = 0;  // ms of the widget's time
    std::wstring mText;    // already in the player's language
};

}  // namespace Vesk
