// Whole-file reads and path resolution without regard to letter case.
#include "kit/KitResource.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace KitResourceTests {

using TestFiles::TempDir;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

// Reads a file through the pointer-and-size overload and returns its bytes as a string, or the
// marker "<failed>" when loading fails; the caller owns the buffer and frees it with delete[].
std::string loaded(const std::string &path) {
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!KitResource::loadResource(path.c_str(), data, size))
        return "<failed>";
    // The length comes from size, not a terminator, so embedded zero bytes survive, which the
    // binary cases rely on.
    std::string contents(reinterpret_cast<char *>(data), size);
    delete[] data;
    return contents;
}

}  // namespace

TEST(KitResourceTest, ReadsWholeFilesOfAnyPathLengthAndSize) {
    TempDir dir;
    std::string deep = dir.path();
    // Each pass adds a 101-character component, so the small file ends up under a path of at least
    // 700 characters.
    while (deep.size() < 700)
        deep += std::string(100, 'd') + "/";
    // Eight bytes including a zero and a 0xFF, which a read stopping at a NUL would cut short.
    std::string small("bin\0ary\xff", 8);
    std::string large(300000, 'x');
    // A zero byte deep inside the large file checks the same for a multi-buffer read.
    large[123456] = '\0';
    struct Case {
        std::string path, contents;
    } cases[] = {{deep + "small.bin", small}, {dir.file("large.bin"), large}, {dir.file("empty.bin"), ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(writeFile(c.path, c.contents));
        EXPECT_EQ(loaded(c.path), c.contents);
        // Prefilled so the check shows that the string overload replaces the contents rather than
        // appending to them.
        std::string contents = "stale";
        ASSERT_TRUE(KitResource::loadResource(c.path, contents));
        EXPECT_EQ(contents, c.contents);
    }
}

TEST(KitResourceTest, ReadsFilesThatReportNoSize) {
    // /proc files report a size of 0 yet hold text.
    std::string status = loaded("/proc/self/status");
    // A reader relying on the reported size would return nothing, so finding this line shows
    // reading runs to end of file.
    EXPECT_NE(status.find("Pid:"), std::string::npos);
}

TEST(KitResourceTest, FailsCleanlyOnWhatIsNoFile) {
    TempDir dir;
    // /dev/zero would never end.
    for (const std::string &path :
         {dir.file("missing.txt"), dir.path(), dir.file("missing/deeper.txt"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // Data and size start as non-null, nonzero values so the checks below show that failure
        // resets them to null and zero.
        unsigned char *data = reinterpret_cast<unsigned char *>(&dir);
        size_t size = 7;
        EXPECT_FALSE(KitResource::loadResource(path.c_str(), data, size));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
        std::string contents = "stale";
        EXPECT_FALSE(KitResource::loadResource(path, contents));
        EXPECT_EQ(contents, "");
    }
    unsigned char *data = nullptr;
    size_t size = 0;
    // A null path is rejected with false.
    EXPECT_FALSE(KitResource::loadResource(nullptr, data, size));
}

TEST(KitResourceTest, ResolvesPathsWithoutRegardToLetterCase) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("res/scenes/x/Scene_Base.xml"), "<scene/>"));
    ASSERT_TRUE(writeFile(dir.file("Res/only_upper.txt"), "upper"));
    ASSERT_TRUE(writeFile(dir.file("res/only_lower.txt"), "lower"));
    struct Case {
        const char *asked, *found;
    } cases[] = {
        {"Res/Scenes/X/scene_base.xml", "res/scenes/x/Scene_Base.xml"},
        {"Res\\Scenes\\X\\SCENE_BASE.XML", "res/scenes/x/Scene_Base.xml"},
        {"RES/SCENES/x/", "res/scenes/x/"},
        // "Res/" exists as well but holds no "scenes": the walk goes on with "res/".
        {"Res/scenes/x/scene_base.xml", "res/scenes/x/Scene_Base.xml"},
        {"rES/ONLY_LOWER.txt", "res/only_lower.txt"},
        {"RES/Only_Upper.TXT", "Res/only_upper.txt"},
        {"./res/../RES/Only_Lower.txt", "./res/../res/only_lower.txt"},
        {"Res/Scenes/Y/scene_base.xml", "Res/Scenes/Y/scene_base.xml"},
        {"Res\\missing.xml", "Res/missing.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        // The temp dir prefix is kept as given; backslashes come back as slashes, and when the
        // walk cannot finish, as for Y or missing.xml, the path returns as asked apart from its
        // separators.
        EXPECT_EQ(KitResource::resolvePath(dir.path() + c.asked), dir.path() + c.found);
    }
    EXPECT_EQ(loaded(dir.file("Res/Scenes/X/scene_base.xml")), "<scene/>");
}

TEST(KitResourceTest, PrefersTheExactName) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("a/File.txt"), "upper"));
    ASSERT_TRUE(writeFile(dir.file("a/file.txt"), "lower"));
    // Each exact spelling exists, so it wins over the other case-insensitive match.
    EXPECT_EQ(loaded(dir.file("a/file.txt")), "lower");
    EXPECT_EQ(loaded(dir.file("a/File.txt")), "upper");
    // Neither is exact: the first in name order, every time.
    EXPECT_EQ(loaded(dir.file("A/FILE.TXT")), "upper");
}

TEST(KitResourceTest, NoticesFilesAddedAndRemovedAfterAResolution) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("data/One.txt"), "1"));
    EXPECT_EQ(KitResource::resolvePath(dir.file("DATA/one.txt")), dir.file("data/One.txt"));
    // With no match the asked spelling comes back unchanged.
    EXPECT_EQ(KitResource::resolvePath(dir.file("DATA/two.txt")), dir.file("DATA/two.txt"));

    ASSERT_TRUE(writeFile(dir.file("data/Two.txt"), "2"));
    // The file added after the failed lookup is now found, so a miss is not kept as a result.
    EXPECT_EQ(KitResource::resolvePath(dir.file("DATA/two.txt")), dir.file("data/Two.txt"));

    ASSERT_EQ(std::remove(dir.file("data/One.txt").c_str()), 0);
    ASSERT_TRUE(writeFile(dir.file("data/ONE.TXT"), "1"));
    // Likewise the old spelling is dropped once that file is gone and a differently cased one
    // takes its place.
    EXPECT_EQ(KitResource::resolvePath(dir.file("DATA/one.txt")), dir.file("data/ONE.TXT"));
}

TEST(KitResourceTest, ResolvesFromSeveralThreadsAtOnce) {
    TempDir dir;
    const int kFiles = 20;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(writeFile(dir.file("Video/Clip" + std::to_string(i) + ".OGV"), std::to_string(i)));
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread walks the clips from a different starting point, so lookups of different and
        // equal names overlap across threads.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                int i = (round + t) % kFiles;
                if (loaded(dir.file("video/clip" + std::to_string(i) + ".ogv")) != std::to_string(i))
                    ++failures[t];
                // Thread t clears the cache on rounds t, t+10, t+20 and so on, five times in 50
                // rounds, so clears race with other threads' lookups.
                if (round % 10 == t)
                    KitResource::clearPathCache();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Each thread writes only its own slot, so the counts need no lock and any failure shows which
    // thread saw it.
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace KitResourceTests
