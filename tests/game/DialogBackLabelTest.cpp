// The windows' texts over the placeholder pictures of their backs, drawn headless and read back: where a window
// writes its caption, message or labels, no pixel of its back's own name shows, so that the text reads as it will
// over the real art. A text's area is where its ink lands (the frame with it against the frame without it); the
// back's name is what differs from the back's colour where the back alone shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <vector>

#include "DialogFixture.h"
#include "app/EngineAppBase.h"
#include "core/StringManager.h"
#include "core/Strings.h"
#include "game/frontend/menus/SettingsScene.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/HardModeListener.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/ProfileWindowListener.h"
#include "game/frontend/widgets/ProfilesWindow.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "kit/KitWindow.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "support/BuildPaths.h"

namespace DialogBackLabelTests {

using namespace Vesk;

namespace {

// Colour components closer than this are the same colour: the software renderer scales the backs a little.
constexpr int kTolerance = 24;
// The back's outline, and a pixel its scaling may smear, lie within this of its edge.
constexpr int kRim = 3;

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // window pixels, right and bottom excluded
    bool Empty() const { return right <= left || bottom <= top; }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kTolerance)
            return false;
    return true;
}

class Listeners : public HardModeListener, public ProfileWindowListener {
public:
    void OnHardModeClosed() override {}
    void OnProfileWindowClosed() override {}
};

struct Case {
    const char *name;
    int layer;  // the window's mouse layer
    // Opens the window on the scene; its back is the object returned.
    std::function<BaseGameObj *(VeskScene *, Listeners &)> open;
};

const Case kCases[] = {
    {"NoSoundNotice", 2,
     [](VeskScene *scene, Listeners &) -> BaseGameObj * {
         return new InfoDlg(scene, 2, 1, nullptr, L"SMALL_NOSOUND_CAPTION", L"SMALL_NOSOUND_TEXT", L"TT_OK", true,
                            true, false);
     }},
    // The main menu gives the notice a back of its own.
    {"NoSoundNoticeInTheMainMenu", 2,
     [](VeskScene *scene, Listeners &) -> BaseGameObj * {
         auto *box = new InfoDlg(scene, 2, 1, nullptr, L"SMALL_NOSOUND_CAPTION", L"SMALL_NOSOUND_TEXT", L"TT_OK",
                                 true, true, false);
         box->SetImage(std::wstring(L"IMAGE_options_infoback_mm"));
         return box;
     }},
    {"GameModes", 3,
     [](VeskScene *scene, Listeners &listeners) -> BaseGameObj * { return new HardMode(scene, &listeners); }},
    {"TutorialQuestion", 2,
     [](VeskScene *scene, Listeners &) -> BaseGameObj * {
         return new YesNoDlg(scene, 2, 1, nullptr, L"TT_TUTORIAL_DLG_CAPTION", L"TT_TUTORIAL_QUERY_DLG_TEXT", L"TT_OK",
                             L"TT_CANCEL");
     }},
    {"PlayerName", 2,
     [](VeskScene *scene, Listeners &) -> BaseGameObj * { return new UserNameDlg(scene, 2, nullptr, nullptr, false); }},
    {"Profiles", 2,
     [](VeskScene *scene, Listeners &listeners) -> BaseGameObj * { return new ProfilesWindow(scene, &listeners); }},
    {"Settings", 2,
     [](VeskScene *scene, Listeners &) -> BaseGameObj * { return new SettingsScene(scene, 2, true, nullptr); }},
};

void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

class DialogBackLabelTest : public Dialogs::DialogTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (!std::filesystem::is_directory(std::filesystem::path(BuildPaths::DataTree()) / "Res"))
            GTEST_SKIP() << "no data tree beside the program at " << BuildPaths::DataTree();
        // The texts the game shows, through the game's services.
        StringManager strings(L"Res/resdb/Local/en/strings.xml", L"en");
        for (const std::wstring &key : strings.GetKeyOrder())
            mServices.mStrings[key] = strings.GetString(key);
        // An opaque ground: a scene run alone clears no frame.
        auto *ground = new Sprite(mScene);
        ground->Place(VeskScene::kRenderLayers - 1, 640, 384, 12800, 7680);
        ground->SetImage(L"IMAGE_FG_BLACK", 0);
        mScene->AddToRender(ground, 0);
    }

    // A frame drawn and read back.
    std::vector<uint32_t> Draw() {
        mDriver.Ticks(1);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mDriver.Game().App().GetWindow()->readBackBuffer(pixels));
        for (uint32_t &pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }
    int Width() { return mDriver.Game().App().GetWindow()->getWidth(); }
    int Height() { return mDriver.Game().App().GetWindow()->getHeight(); }

    // Where the text's ink lands: the pixels the frame with it has and the frame without it has not.
    Rect InkOf(Text *text) {
        const std::vector<uint32_t> with = Draw();
        text->SetVisible(false);
        const std::vector<uint32_t> without = Draw();
        text->SetVisible(true);
        Rect ink{Width(), Height(), 0, 0};
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (with.size() == without.size() && !Near(with[At(x, y)], without[At(x, y)])) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x + 1);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
        return ink;
    }
    size_t At(int x, int y) { return size_t(y) * size_t(Width()) + size_t(x); }

    // The back's place in window pixels, less its rim.
    Rect Inside(const BaseGameObj *back) {
        const auto [left, top] =
            mDriver.ScreenPoint(back->GetX() - back->GetHalfWidth(), back->GetY() - back->GetHalfHeight(),
                                back->GetMouseLayer());
        const auto [right, bottom] =
            mDriver.ScreenPoint(back->GetX() + back->GetHalfWidth(), back->GetY() + back->GetHalfHeight(),
                                back->GetMouseLayer());
        return Rect{std::max(left + kRim, 0), std::max(top + kRim, 0), std::min(right - kRim, Width()),
                    std::min(bottom - kRim, Height())};
    }

    Listeners mListeners;
};

}  // namespace

TEST_P(DialogBackLabelTest, NoTextLandsOnItsBacksName) {
    const Case &c = GetParam();
    BaseGameObj *back = c.open(mScene, mListeners);
    mDriver.Seconds(1.5f);  // faded in
    ASSERT_EQ(back->GetAlpha(), 255);

    // The ink of each text of the window shown, by its key.
    std::multimap<std::string, Rect> inks;
    std::vector<Text *> texts;
    for (Text *text : OnLayer<Text>(c.layer))
        if (text->IsVisible() && !text->GetText().empty()) {
            texts.push_back(text);
            if (const Rect ink = InkOf(text); !ink.Empty())
                inks.emplace(NarrowString(text->GetTextKey()), ink);
        }
    ASSERT_FALSE(inks.empty());

    // The frame without the texts, and the frame with the back alone.
    for (Text *text : texts)
        text->SetVisible(false);
    const std::vector<uint32_t> untexted = Draw();
    for (BaseGameObj *obj : OnLayer<BaseGameObj>(c.layer))
        if (obj != back)
            obj->SetVisible(false);
    const std::vector<uint32_t> bare = Draw();

    // The back's colour is the one most of it shows; its name is what differs where nothing covers the back.
    const Rect inside = Inside(back);
    ASSERT_FALSE(inside.Empty());
    std::map<uint32_t, int> colours;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            ++colours[bare[At(x, y)]];
    uint32_t colour = 0;
    int most = 0;
    for (const auto &[one, count] : colours)
        if (count > most)
            colour = one, most = count;
    std::vector<std::pair<int, int>> name;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x)
            if (!Near(bare[At(x, y)], colour) && Near(bare[At(x, y)], untexted[At(x, y)]))
                name.emplace_back(x, y);
    EXPECT_FALSE(name.empty()) << "the back carries no name";

    for (const auto &[key, ink] : inks) {
        int under = 0;
        for (const auto &[x, y] : name)
            under += ink.Holds(x, y);
        EXPECT_EQ(under, 0) << key << " at " << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom
                            << " lies over its back's name";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogBackLabelTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

}  // namespace DialogBackLabelTests
