// A fresh player folder for each test: the profile singleton points into it, with no player loaded, slot
// keys on in slot 0, and settings of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/EngineProperties.h"
#include "core/Strings.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/TestFiles.h"

class PlayerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vesk::Profile::Instance().SetFolder(Vesk::WidenString(mDir.path()));
        Vesk::Profile::Instance().LoadUser(-1);
        Vesk::SlotKeysEnabled = true;
        Vesk::CurrentSlotIndex = 0;
        Vesk::CurrentUserId = -1;
        Vesk::SetUserSettings(&mSettings);
    }

    void TearDown() override {
        Vesk::SetUserSettings(nullptr);
        Vesk::Profile::Instance().LoadUser(-1);
        Vesk::Profile::Instance().SetFolder(L"");
        Vesk::SlotKeysEnabled = false;
        Vesk::CurrentSlotIndex = 0;
        Vesk::CurrentUserId = -1;
    }

    std::string PlayerFile(int user) const { return mDir.file("users/User_" + std::to_string(user) + ".xml"); }
    std::string BackupFile(int user) const { return mDir.file("users/bcp/User_" + std::to_string(user) + ".xml"); }

    TestFiles::TempDir mDir;
    Vesk::EngineProperties mSettings;
};
