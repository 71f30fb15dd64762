// Particle files that a test writes into its own folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TestFiles.h"

class PtcFixture : public testing::Test {
protected:
    // An emitter of long-lived particles at (100, 50) that do not move: 100 a second, 10 units wide, white.
    static std::string Still(const std::string &name = "still", const std::string &extra = "") {
        return "emitter " + name + "\ntexture spark.png 16\nposition 100 50\nparticlelife_base 100\n" +
               "quantity_base 100\nemissionforce_base 0\nsizex_base 10\n" + extra;
    }
    std::string Write(const std::string &file, const std::string &text) {
        EXPECT_TRUE(TestFiles::writeFile(mDir.file(file), text));
        return mDir.file(file);
    }

    TestFiles::TempDir mDir;
};
