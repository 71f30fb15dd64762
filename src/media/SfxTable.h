// The sound-effect table: every effect's name with its volume, pan and the music level while it plays, read
// from the lines of "res/resdb/sounds.ini", e.g. "misc/collection_found.ogg V80 P50 M30 T2".
#pragma once

#include <map>
#include <string>

namespace Vesk {

class SfxTable {
public:
    static constexpr int kMaxEntries = 1023;

    struct Entry {
        float mVolume = 100;    // 0..100
        float mPan = 0;         // -100 left .. 100 right
        float mDuckLevel = -1;  // music level in percent while the effect plays; none unless above 0
        float mDuckTime = -1;   // seconds until the music is restored
        int mSampleId = 0;      // the line's number among the non-blank ones, from 0: its sound-manager slot
        bool mLoaded = false;   // the sample is in the sound manager
    };
    typedef std::map<std::string, Entry> Entries;  // by upper-cased name

    SfxTable();

    // Replaces the table with the entries of a file's text; the preload cursor goes back to the first entry.
    void Read(const std::string &text);
    Entry *Find(const std::string &name);  // any case; null when absent
    Entries &GetEntries() { return mEntries; }
    // The entry at the preload cursor, which then moves on; null at the end.
    Entries::value_type *NextToPreload();

private:
    void ReadLine(const std::string &line);

    Entries mEntries;
    Entries::iterator mPreloadCursor;
    int mCount = 0;  // non-blank lines read
};

}  // namespace Vesk
