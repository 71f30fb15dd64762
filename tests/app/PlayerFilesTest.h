// A fresh player folder for each test: the profile singleton points into it, with no player loaded, slot
// keys on in slot 0, and settings of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Profile.h"
#include "app/SexyProperties.h"
#include "app/Strings.h"
#include "app/Users.h"
#include "support/TestFiles.h"

class PlayerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sexy::Profile::Instance().SetFolder(Sexy::WidenString(mDir.path()));
        Sexy::Profile::Instance().LoadUser(-1);
        Sexy::SlotKeysEnabled = true;
        Sexy::CurrentSlotIndex = 0;
        Sexy::CurrentUserId = -1;
        Sexy::SetUserSettings(&mSettings);
    }

    void TearDown() override {
        Sexy::SetUserSettings(nullptr);
        Sexy::Profile::Instance().LoadUser(-1);
        Sexy::Profile::Instance().SetFolder(L"");
        Sexy::SlotKeysEnabled = false;
        Sexy::CurrentSlotIndex = 0;
        Sexy::CurrentUserId = -1;
    }

    std::string PlayerFile(int user) const { return mDir.file("users/User_" + std::to_string(user) + ".xml"); }
    std::string BackupFile(int user) const { return mDir.file("users/bcp/User_" + std::to_string(user) + ".xml"); }

    TestFiles::TempDir mDir;
    Sexy::SexyProperties mSettings;
};
