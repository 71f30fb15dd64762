// A fixture for tests that play files they write for themselves, on a clock they drive.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DrivenClock.h"
#include "TestFiles.h"

class PlaybackTest : public ::testing::Test {
protected:
    // The clock when a test begins.
    static constexpr unsigned int kStart = 5000;

    // The path of `name` in the test's folder, written with `contents`.
    std::string write(const std::string &name, const std::string &contents) {
        const std::string path = mDir.file(name);
        EXPECT_TRUE(TestFiles::writeFile(path, contents));
        return path;
    }

    TestFiles::TempDir mDir;
    DrivenClock mClock{kStart};
};
