// A bare scene over the start-up data of the generated tree (the dialog pictures, fonts and sounds), with a
// player of its own, for the tests of the front end's dialogs; presses land on objects at their centre.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "GuidanceFixture.h"
#include "game/application/VeskApp.h"
#include "objects/BaseGameObj.h"
#include "objects/VeskScene.h"
#include "support/LiveObjects.h"

namespace Dialogs {

class DialogTest : public SceneData::SceneDataTest {
protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        Vesk::LoadSfxTable();
        mScene = &mDriver.Run<Vesk::VeskScene>(SceneDriver::kAlone);
        mDriver.Ticks(1);
    }
    void TearDown() override {
        Vesk::gLanguageCode = mLanguage;
        SceneDataTest::TearDown();
    }

    std::pair<int, int> At(const Vesk::BaseGameObj *obj) const {
        return mDriver.ScreenPoint(obj->GetX(), obj->GetY(), obj->GetMouseLayer());
    }
    void Click(const Vesk::BaseGameObj *obj) {
        const auto [x, y] = At(obj);
        mDriver.Click(x, y);
        mDriver.Ticks(1);
    }
    void Type(const std::wstring &keys) {
        for (wchar_t c : keys)
            mScene->KeyChar(c);
        mDriver.Ticks(1);
    }
    void Key(int key) {
        mScene->KeyDown(key);
        mDriver.Ticks(1);
    }
    // Missing-resource lines of the run; the player store reads no defaults file of its own.
    std::vector<std::string> Missing() {
        std::vector<std::string> missing;
        for (const std::string &line : GameFixture::MissingLines(mDriver.Game()))
            if (line.find("default.xml") == std::string::npos)
                missing.push_back(line);
        return missing;
    }
    // The live objects of a mouse layer of that class.
    template <class T>
    std::vector<T *> OnLayer(int layer) const {
        return Live::OnLayer<T>(*mScene, layer);
    }

    Guidance::PlayerStore mPlayer;
    Vesk::VeskScene *mScene = nullptr;
    std::wstring mLanguage = Vesk::gLanguageCode;
};

}  // namespace Dialogs
