// Reading the sound-effect table: names, parameters and their defaults, line numbering, odd lines.
#include "media/SfxTable.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using Vesk::SfxTable;

namespace {

TEST(SfxTableTest, LinesGiveNamesAndParametersInAnyOrderWithDefaults) {
    struct Case {
        const char *line;
        const char *name;
        float volume, pan, duckLevel, duckTime;
    };
    const Case cases[] = {
        {"misc/collection_found.ogg V80 P50 M30 T2", "MISC/COLLECTION_FOUND.OGG", 80, 0, 30, 2},
        {"misc/a V50", "MISC/A", 50, 0, -1, -1},
        {"\t misc/b\tt1.5  p0 m20\r\n", "MISC/B", 100, -100, 20, 1.5f},
        {"misc/c P100", "MISC/C", 100, 100, -1, -1},
        {"misc/d\r\n", "MISC/D", 100, 0, -1, -1},
        // Repeated letters are skipped while the number is read; a letter without a number keeps the default.
        {"misc/e V7V5 P", "MISC/E", 75, 0, -1, -1},
        {"misc/f Vx Tinf Mnan P1e30", "MISC/F", 100, 2e6f - 100, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        SfxTable table;
        table.Read(c.line);
        ASSERT_EQ(table.GetEntries().size(), 1u);
        EXPECT_EQ(table.GetEntries().begin()->first, c.name);
        const SfxTable::Entry &entry = table.GetEntries().begin()->second;
        EXPECT_FLOAT_EQ(entry.mVolume, c.volume);
        EXPECT_FLOAT_EQ(entry.mPan, c.pan);
        EXPECT_FLOAT_EQ(entry.mDuckLevel, c.duckLevel);
        EXPECT_FLOAT_EQ(entry.mDuckTime, c.duckTime);
        EXPECT_FALSE(entry.mLoaded);
    }
}

TEST(SfxTableTest, SampleIdsCountNonBlankLinesAndLongLinesGoOnAsNewOnes) {
    std::string text = "b\n \t\r\n\na V10\r\nB V20\n" + std::string(508, ' ') + "c V30 d V40\n";
    SfxTable table;
    table.Read(text);
    struct Case {
        const char *name;
        int id;
        float volume;
    };
    // A 512-byte buffer cuts the long line after "c V": "30 d V40" is read as a line of its own.
    const Case cases[] = {{"A", 1, 10}, {"B", 2, 20}, {"C", 3, 100}, {"30", 4, 40}};
    ASSERT_EQ(table.GetEntries().size(), 4u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SfxTable::Entry *entry = table.Find(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mSampleId, c.id);
        EXPECT_FLOAT_EQ(entry->mVolume, c.volume);
    }
    EXPECT_EQ(table.Find("b"), table.Find("B"));
    EXPECT_EQ(table.Find("missing"), nullptr);

    // Reading again starts afresh: ids from 0, preloading from the first entry.
    table.Read("z\ny\n");
    EXPECT_EQ(table.Find("Z")->mSampleId, 0);
    EXPECT_EQ(table.Find("A"), nullptr);
    EXPECT_EQ(table.NextToPreload()->first, "Y");
    EXPECT_EQ(table.NextToPreload()->first, "Z");
    EXPECT_EQ(table.NextToPreload(), nullptr);
}

TEST(SfxTableTest, EveryLineBeyondTheLimitIsReportedAndStillStored) {
    TestFiles::LogCapture log;
    std::string text;
    for (int i = 0; i < SfxTable::kMaxEntries + 2; ++i)
        text += "s" + std::to_string(i) + "\n";
    SfxTable table;
    table.Read(text);
    EXPECT_EQ(table.GetEntries().size(), size_t(SfxTable::kMaxEntries + 2));
    EXPECT_EQ(table.Find("S1024")->mSampleId, 1024);
    std::string box = "MessageBox: error: too many sounds in sounds.ini file(max 1023)\n";
    std::string logged = log.text();
    size_t count = 0;
    for (size_t at = logged.find(box); at != std::string::npos; at = logged.find(box, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

}  // namespace
