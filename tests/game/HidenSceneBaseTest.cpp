// The hidden-object base on a small scene of its own: the choice and restoration of a hunt, finds and groups,
// completion with its achievements, miss clicks and the broken cursor, and the completion window's way back to the
// location.
#include "game/scene_bases/HidenSceneBase.h"

#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/application/VeskApp.h"
#include "game/scene_bases/HidenCompleteWindow.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/GameModes.h"
#include "kit/KitWindow.h"
#include "objects/Text.h"

namespace HidenSceneBaseTests {

using namespace Vesk;

namespace {

constexpr const char *kKey = "Test-HO";
constexpr const char *kStreet = "Test-Street";

// Ten single objects (the ring shut in a container, the cup with a shadow), three coins of group 1, the reward,
// a rope to drag onto the box catcher.
const char kObjects[] = R"(
<Image id="inv_TEST-MEDAL_o" image="IMAGE_A" pos="100 100" size="40 40" layer="5"/>
<Image id="Test-HO_cup_o" image="IMAGE_A" pos="180 100" size="40 40" layer="5"/>
<Image id="Test-HO_cup_s" image="IMAGE_A" pos="180 140" size="40 20" layer="6"/>
<Image id="Test-HO_vase_o" image="IMAGE_A" pos="260 100" size="40 40" layer="5"/>
<Image id="Test-HO_bell_o" image="IMAGE_A" pos="340 100" size="40 40" layer="5"/>
<Image id="Test-HO_book_o" image="IMAGE_A" pos="420 100" size="40 40" layer="5"/>
<Image id="Test-HO_comb_o" image="IMAGE_A" pos="500 100" size="40 40" layer="5"/>
<Image id="Test-HO_fork_o" image="IMAGE_A" pos="580 100" size="40 40" layer="5"/>
<Image id="Test-HO_harp_o" image="IMAGE_A" pos="660 100" size="40 40" layer="5"/>
<Image id="Test-HO_lamp_o" image="IMAGE_A" pos="740 100" size="40 40" layer="5"/>
<Image id="Test-HO_mask_o" image="IMAGE_A" pos="820 100" size="40 40" layer="5"/>
<Image id="Test-HO_ring_o" image="IMAGE_A" pos="900 100" size="40 40" layer="5" hoIsInContainer=""/>
<Image id="Test-HO_coin1_1" image="IMAGE_A" pos="100 250" size="40 40" layer="5"/>
<Image id="Test-HO_coin2_1" image="IMAGE_A" pos="180 250" size="40 40" layer="5"/>
<Image id="Test-HO_coin3_1" image="IMAGE_A" pos="260 250" size="40 40" layer="5"/>
<Image id="Test-HO_rope_a" image="IMAGE_A" pos="500 250" size="60 60" layer="5"/>
<CatcherClick id="CATCHER_box" pos="700 250" size="80 80" layer="5"/>
<Image id="Test-HO_back_f" image="IMAGE_A" pos="512 384" size="1024 768" layer="31"/>
)";

// Thirteen names, one of them not in the scene.
const std::vector<std::string> kList = {
    "inv_TEST-MEDAL_o", "Test-HO_cup_o",  "Test-HO_vase_o", "Test-HO_bell_o", "Test-HO_ghost_o",
    "Test-HO_book_o",   "Test-HO_comb_o", "Test-HO_fork_o", "Test-HO_harp_o", "Test-HO_lamp_o",
    "Test-HO_mask_o",   "Test-HO_ring_o", "Test-HO_coin2_1"};
const std::vector<std::string> kSingles = {"inv_TEST-MEDAL_o", "Test-HO_cup_o",  "Test-HO_vase_o",
                                           "Test-HO_bell_o",   "Test-HO_book_o", "Test-HO_comb_o",
                                           "Test-HO_fork_o",   "Test-HO_harp_o", "Test-HO_lamp_o",
                                           "Test-HO_mask_o",   "Test-HO_ring_o"};
const std::vector<std::string> kCoins = {"Test-HO_coin1_1", "Test-HO_coin2_1", "Test-HO_coin3_1"};
// A point of the scene that nothing but the miss catcher takes.
constexpr float kEmptyX = 600, kEmptyY = 450;

class FixtureHO : public HidenSceneBase {
public:
    explicit FixtureHO(EngineAppBase *app) : HidenSceneBase(app, kStreet) {}
    void Init() override {
        HidenSceneBase::Init();
        mRope = new DreamInteractiveObjExt(this, GetAnimSprite("Test-HO_rope_a"), GetCatcher("CATCHER_box"), this);
    }
    void OnObjectFound(HidenObj *obj) override { mFound.push_back(obj->GetName()); }

    DreamInteractiveObjExt *mRope = nullptr;
    std::vector<std::string> mFound;
};

class Street : public KeySceneBase {
public:
    explicit Street(EngineAppBase *app) : KeySceneBase(app, "SCENE_NONE", false) {}
};

class HidenSceneBaseTest : public SceneData::SceneDataTest {
protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        WriteScene(kKey, kObjects, {"IMAGE_A"});
        WriteScene(kStreet, "");
        for (const std::string &name : kSingles)
            mServices.mStrings[WidenString(name)] = WidenString(name.substr(name.find('_') + 1));
        mServices.mStrings[L"Test-HO_OBJECT_GROUP_1"] = L"coins";
        MakeManager();
        // Casual mode would open the tutorial's boxes over the scene.
        SetHardMode(kModeAdvanced);
    }

    FixtureHO &Open() {
        FixtureHO &scene = mDriver.Run<FixtureHO>(SceneDriver::kAlone);
        scene.SetSceneName(kKey);
        scene.SetFindList(kList);
        scene.LoadScene(kKey);
        mDriver.Seconds(0.4f);
        return scene;
    }
    FixtureHO &Scene() { return static_cast<FixtureHO &>(mDriver.Scene()); }

    // One press of a tick of its own.
    void Press(const std::string &name, int button = SceneDriver::kLeft) {
        mDriver.Click(name, 0, 0, button);
        mDriver.Ticks(1);
    }
    void Miss(int button = SceneDriver::kLeft) {
        const auto [x, y] = mDriver.ScreenPoint(kEmptyX, kEmptyY);
        mDriver.Click(x, y, button);
        mDriver.Ticks(1);
    }
    // A fresh player for the next case of a table: the scene's state and the records with their pending
    // congratulations, which would otherwise open over the next scene.
    void ResetPlayer() {
        SetCurrentSlot(2);
        Profile::Instance().Clear(false);
        SetCurrentSlot(0);
        NewGame();
    }
    // The story of save slot 0 starts again; the records stay, their congratulations seen.
    void NewGame() {
        for (int id = 0; id < AchievementsViewSistem::kCount; ++id)
            SetPendingCongratulationState(id, 0);
        Profile::Instance().Clear(false);
        SetHardMode(kModeAdvanced);
    }
    int GlobalInt(const std::string &key) { return GetGameInt(WidenString(key), -1); }
    std::wstring LineText(int line) { return Scene().GetLine(line).nameText->GetText(); }
    bool Struck(int line) {
        float u0, v0, u1, v1;
        Scene().GetLine(line).strike->GetUVRect(u0, v0, u1, v1);
        return u1 == 1.0f && Scene().GetLine(line).strike->GetWidth() > 0;
    }
    // Finds every object of the hunt but the named ones.
    void FindAllBut(const std::vector<std::string> &kept) {
        std::vector<std::string> all = kSingles;
        all.insert(all.end(), kCoins.begin(), kCoins.end());
        for (const std::string &name : all)
            if (std::find(kept.begin(), kept.end(), name) == kept.end())
                Press(name);
    }

    Guidance::PlayerStore mPlayer;
};

}  // namespace

TEST_F(HidenSceneBaseTest, ANewHuntTakesTheListInOrderSkipsTheUnknownNameAndStoresItsPlaces) {
    const size_t logStart = mDriver.Game().LogLines().size();
    FixtureHO &scene = Open();
    EXPECT_EQ(GetSceneInt(L"state_no_object_name", -1), 1);
    EXPECT_EQ(GetSceneInt(L"complete_no_object_name", -1), 0);
    struct Case {
        std::string name;
        int line;
        std::wstring text;
    };
    std::vector<Case> cases;
    for (size_t i = 0; i < kSingles.size(); ++i)
        cases.push_back({kSingles[i], int(i), WidenString(kSingles[i].substr(kSingles[i].find('_') + 1))});
    for (const std::string &coin : kCoins)
        cases.push_back({coin, 11, L"coins x3"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalInt(c.name), 3);
        EXPECT_EQ(GlobalInt(c.name + "_position"), c.line);
        EXPECT_EQ(LineText(c.line), c.text);
        BaseGameObj *obj = scene.FindObject(c.name);
        EXPECT_TRUE(scene.GetRemaining().count(obj));
        EXPECT_TRUE(obj->IsMouseEnabled());
        EXPECT_TRUE(obj->IsMouseBlocker());
    }
    EXPECT_EQ(scene.GetRemaining().size(), 14u);
    EXPECT_EQ(GlobalInt("Test-HO_ghost_o"), -1);
    // The unknown name is reported once, and the interactive sprite is no findable.
    int reports = 0;
    const auto lines = mDriver.Game().LogLines();
    for (size_t i = logStart; i < lines.size(); ++i)
        reports += lines[i].find("Test-HO_ghost_o") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(dynamic_cast<HidenObj *>(scene.FindObject("Test-HO_rope_a")), nullptr);
    // The ring's line is dark red while it is shut away; opening its container brings the normal colour.
    EXPECT_EQ(scene.GetLine(10).nameText->GetColor().mRed, 85);
    EXPECT_EQ(scene.GetLine(0).nameText->GetColor().mRed, 51);
    scene.SetInContainer("Test-HO_ring_o", false);
    EXPECT_EQ(scene.GetLine(10).nameText->GetColor().mRed, 51);
}

TEST_F(HidenSceneBaseTest, ReEnteringRestoresTheHuntFromTheStore) {
    // Hunt 2 in progress (r = 3): chosen and open, found in this hunt, found earlier, chosen earlier and left.
    SetScenePrefix(kKey);
    SetSceneInt(L"state_no_object_name", 3);
    struct Case {
        std::string name;
        int value, line;
        bool remaining, visible, mouse, struckLine;
    };
    const Case cases[] = {
        {"Test-HO_cup_o", 7, 2, true, true, true, false},
        {"Test-HO_vase_o", 6, 3, false, false, false, true},
        {"Test-HO_bell_o", 2, 4, false, false, false, false},
        {"Test-HO_book_o", 5, 5, false, true, false, false},
        {"Test-HO_comb_o", 0, 6, false, true, false, false},
    };
    for (const Case &c : cases) {
        SetGameInt(WidenString(c.name), c.value);
        SetGameInt(WidenString(c.name + "_position"), c.line);
    }
    FixtureHO &scene = Open();
    EXPECT_EQ(GetSceneInt(L"state_no_object_name", -1), 3);
    EXPECT_EQ(scene.GetRemaining().size(), 1u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BaseGameObj *obj = scene.FindObject(c.name);
        EXPECT_EQ(scene.GetRemaining().count(obj) == 1, c.remaining);
        EXPECT_EQ(obj->IsVisible(), c.visible);
        EXPECT_EQ(obj->IsMouseEnabled(), c.mouse);
        EXPECT_EQ(Struck(c.line), c.struckLine);
    }
    // A found object goes with its shadow; the open one's line reads its name.
    EXPECT_EQ(LineText(2), L"cup_o");
    EXPECT_EQ(LineText(3), L"vase_o");
    EXPECT_TRUE(scene.FindObject("Test-HO_cup_s")->IsVisible());
    // A refresh of the lines leaves found objects out of the mouse's way.
    scene.UpdateObjectLines();
    EXPECT_FALSE(scene.FindObject("Test-HO_vase_o")->IsMouseEnabled());
}

TEST_F(HidenSceneBaseTest, AnObjectSavedOnNoLineIsDealtTheFirstFreeLineAndCompletesTheHunt) {
    // Hunt 1 (r = 1) in progress, the cup found on line 0; the vase and the bell still to find, their lines out
    // of range (a damaged save), the coins' group on line 5 but one coin's line lost.
    SetScenePrefix(kKey);
    SetSceneInt(L"state_no_object_name", 1);
    struct Saved {
        std::string name;
        int value, line;
    } saved[] = {{"Test-HO_cup_o", 2, 0},     {"Test-HO_vase_o", 3, 12},   {"Test-HO_bell_o", 3, -1},
                 {"Test-HO_book_o", 3, 3},    {"Test-HO_coin1_1", 3, 5},   {"Test-HO_coin2_1", 3, 5},
                 {"Test-HO_coin3_1", 3, 40}};
    for (const Saved &s : saved) {
        SetGameInt(WidenString(s.name), s.value);
        SetGameInt(WidenString(s.name + "_position"), s.line);
    }
    FixtureHO &scene = Open();
    struct Case {
        std::string name;
        int line;
    } cases[] = {{"Test-HO_vase_o", 2}, {"Test-HO_bell_o", 1}, {"Test-HO_book_o", 3}, {"Test-HO_coin3_1", 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalInt(c.name + "_position"), c.line);
        EXPECT_EQ(GlobalInt(c.name), 3);
        EXPECT_EQ(scene.GetLine(c.line).names.count(c.name), 1u);
        EXPECT_EQ(scene.GetRemaining().count(scene.FindObject(c.name)), 1u);
    }
    EXPECT_EQ(LineText(1), L"bell_o");
    EXPECT_EQ(LineText(2), L"vase_o");
    EXPECT_EQ(scene.GetRemaining().size(), 6u);

    // Every line struck as its objects are found, the last find completing the hunt.
    for (const char *name : {"Test-HO_vase_o", "Test-HO_bell_o", "Test-HO_book_o", "Test-HO_coin1_1",
                             "Test-HO_coin2_1", "Test-HO_coin3_1"})
        Press(name);
    EXPECT_EQ(GetSceneInt(L"complete_no_object_name", -1), 1);
    mDriver.Seconds(2);
    for (int line : {1, 2, 3, 5}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Struck(line));
    }
}

TEST_F(HidenSceneBaseTest, AGroupCountsDownAndIsStruckWithItsLastPiece) {
    FixtureHO &scene = Open();
    struct Case {
        std::string coin;
        std::wstring before, after;
        bool struck;
    };
    const Case cases[] = {{kCoins[0], L"coins x3", L"coins x2", false},
                          {kCoins[1], L"coins x2", L"coins", false},
                          {kCoins[2], L"coins", L"coins", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.coin);
        Press(c.coin);
        EXPECT_FALSE(scene.FindObject(c.coin)->IsMouseEnabled());
        mDriver.Seconds(1.3f);
        EXPECT_EQ(LineText(11), c.before);
        mDriver.Seconds(0.2f);
        EXPECT_EQ(LineText(11), c.after);
        EXPECT_FALSE(scene.FindObject(c.coin)->IsVisible());
        EXPECT_EQ(GlobalInt(c.coin), 2);
    }
    mDriver.Seconds(0.4f);
    EXPECT_TRUE(Struck(11));
    EXPECT_EQ(scene.mFound, kCoins);
    // The cup's shadow goes at the click.
    Press("Test-HO_cup_o");
    EXPECT_FALSE(scene.FindObject("Test-HO_cup_s")->IsVisible());
}

TEST_F(HidenSceneBaseTest, TheLastFindCompletesAtTheClick) {
    FixtureHO &scene = Open();
    FindAllBut({"Test-HO_mask_o"});
    mDriver.Seconds(2);
    EXPECT_EQ(GetSceneInt(L"complete_no_object_name", -1), 0);
    EXPECT_EQ(GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);
    Press("Test-HO_mask_o");
    EXPECT_EQ(GetSceneInt(L"complete_no_object_name", -1), 1);
    EXPECT_EQ(GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0), 1);
    EXPECT_EQ(GetGameString(L"HIDEN_COMPLETE_WINDOW_ITEM", L""), L"TEST-MEDAL");
    EXPECT_EQ(scene.GetMouseLayer(), 2);
    // The mask's line is struck only when its effect is over.
    EXPECT_FALSE(Struck(9));
    mDriver.Seconds(2);
    EXPECT_TRUE(Struck(9));
    // Nothing left: the hint has no target but still counts as help.
    bool has = true;
    FPoint target(1, 1);
    EXPECT_FALSE(scene.GetHintTarget(has, target));
    EXPECT_FALSE(has);
    EXPECT_TRUE(scene.GetHintObjectName().empty());
    EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_HO___ACHIEVE", false));
}

TEST_F(HidenSceneBaseTest, CompletionReportsEachAchievementChanceOncePerScene) {
    struct Case {
        const char *name;
        bool hint, miss;
        float seconds;  // play time before the last find
        bool noHint, noMiss, fast;
    };
    const Case cases[] = {
        {"clean and quick", false, false, 0, true, true, true},
        {"a hint", true, false, 0, false, true, true},
        {"a miss", false, true, 0, true, false, true},
        {"a minute on the clock", false, false, 60, true, true, true},
        {"a second more", false, false, 61, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureHO &scene = Open();
        if (c.hint) {
            bool has = false;
            FPoint target;
            EXPECT_TRUE(scene.GetHintTarget(has, target));
            EXPECT_TRUE(has);
            EXPECT_TRUE(scene.GetRemaining().count(scene.FindObject(scene.GetHintObjectName())));
        }
        if (c.miss)
            Miss();
        // The ticks of the finds stay under a second, so the clock reads this at the last one.
        SetSceneFloat(L"Game_Time", c.seconds);
        const int before[] = {GetAchieveCount(2), GetAchieveCount(12), GetAchieveCount(0)};
        FindAllBut({});
        ASSERT_EQ(GetSceneInt(L"complete_no_object_name", 0), 1);
        EXPECT_EQ(GetSceneFloat(L"Game_Time", 0), c.seconds);
        EXPECT_EQ(GetAchieveCount(2) - before[0], c.noHint ? 1 : 0);
        EXPECT_EQ(GetAchieveCount(12) - before[1], c.noMiss ? 1 : 0);
        EXPECT_EQ(GetAchieveCount(0) - before[2], c.fast ? 1 : 0);
        // A second completion of the scene reports nothing.
        scene.Complete();
        EXPECT_EQ(GetAchieveCount(2) - before[0], c.noHint ? 1 : 0);
        EXPECT_EQ(GetAchieveCount(12) - before[1], c.noMiss ? 1 : 0);
        EXPECT_EQ(GetAchieveCount(0) - before[2], c.fast ? 1 : 0);
        // Nor does a clean, quick hunt of a new game: each chance went with the first completion, taken or not.
        NewGame();
        Open();
        FindAllBut({});
        ASSERT_EQ(GetSceneInt(L"complete_no_object_name", 0), 1);
        EXPECT_FALSE(GetSceneBool(L"Is_Skip_This_HO___ACHIEVE", false));
        EXPECT_FALSE(GetSceneBool(L"HidenSceneBase_is_miss_click_found", false));
        EXPECT_EQ(GetAchieveCount(2) - before[0], c.noHint ? 1 : 0);
        EXPECT_EQ(GetAchieveCount(12) - before[1], c.noMiss ? 1 : 0);
        EXPECT_EQ(GetAchieveCount(0) - before[2], c.fast ? 1 : 0);
        ResetPlayer();
    }
}

TEST_F(HidenSceneBaseTest, PlayTimeCountsWholeTicks) {
    Open();
    const float start = GetSceneFloat(L"Game_Time", 0);
    mDriver.Seconds(60.0f);
    EXPECT_EQ(GetSceneFloat(L"Game_Time", 0) - start, 60.0f);
}

TEST_F(HidenSceneBaseTest, MissClicksBreakTheCursorOnTheEighthCountedMiss) {
    struct Case {
        const char *name;
        int mode;
        std::string presses;  // m miss, f find, r rope, c catcher, R right button on nothing
        unsigned int count;
        bool broken, missFlag;
    };
    const Case cases[] = {
        {"seven, a find, seven", kModeAdvanced, "mmmmmmmfmmmmmmm", 7, false, true},
        {"eight", kModeAdvanced, "mmmmmmmm", 0, true, true},
        {"eight in casual mode", kModeCasual, "mmmmmmmm", 8, false, true},
        {"the rope after three", kModeAdvanced, "mmmr", 2, false, true},
        {"the catcher after three", kModeAdvanced, "mmmc", 3, false, true},
        {"the catcher alone", kModeAdvanced, "c", 0, false, false},
        {"right presses", kModeAdvanced, "RRRRRRRRR", 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureHO &scene = Open();
        SetHardMode(c.mode);
        size_t found = 0;
        for (char press : c.presses) {
            if (press == 'm')
                Miss();
            else if (press == 'R')
                Miss(SceneDriver::kRight);
            else if (press == 'f')
                Press(kSingles[found++]);
            else
                Press(press == 'r' ? "Test-HO_rope_a" : "CATCHER_box");
        }
        EXPECT_EQ(scene.IsBrokenCursorActive(), c.broken);
        EXPECT_EQ(scene.GetBrokenCursorState(), c.broken ? 1 : 0);
        EXPECT_EQ(scene.GetMouseLayer(), c.broken ? 1 : 0);
        EXPECT_EQ(GetSceneBool(L"HidenSceneBase_is_miss_click_found", false), c.missFlag);
        if (!c.broken) {
            EXPECT_EQ(scene.GetMissClicks(), int(c.count));
        } else {
            // No click reaches the scene while it lasts: a findable stays in the hunt.
            Press("Test-HO_cup_o");
            EXPECT_TRUE(scene.GetRemaining().count(scene.FindObject("Test-HO_cup_o")));
            mDriver.Seconds(2.9f);
            EXPECT_EQ(scene.GetBrokenCursorState(), 1);
            mDriver.Seconds(0.3f);
            EXPECT_EQ(scene.GetBrokenCursorState(), 0);
            EXPECT_EQ(scene.GetMouseLayer(), 0);
            EXPECT_EQ(scene.GetMissClicks(), int(c.count));
        }
        ResetPlayer();
    }
}

TEST_F(HidenSceneBaseTest, TheWanderingPointerStaysOnTheDesignScreen) {
    FixtureHO &scene = Open();
    // The pointer breaks at the left edge, so that the wander meets it.
    const auto [x, y] = mDriver.ScreenPoint(5, 400);
    for (int i = 0; i < 8; ++i) {
        mDriver.Click(x, y);
        mDriver.Ticks(1);
    }
    ASSERT_EQ(scene.GetBrokenCursorState(), 1);
    int moves = 0, lastX = -1, lastY = -1;
    for (int tick = 0; tick < 290; ++tick) {
        mDriver.Ticks(1);
        int wx = 0, wy = 0;
        ASSERT_TRUE(KitWindow::getMouseWarpTarget(wx, wy));
        float sx = 0, sy = 0;
        scene.ScreenToScene(false, float(wx), float(wy), sx, sy);
        EXPECT_GE(sx, -1.5f);
        EXPECT_LE(sx, 1025.5f);
        EXPECT_GE(sy, -1.5f);
        EXPECT_LE(sy, 769.5f);
        moves += wx != lastX || wy != lastY;
        lastX = wx;
        lastY = wy;
    }
    EXPECT_GT(moves, 10);
}

TEST_F(HidenSceneBaseTest, TheCompletionWindowLeadsBackAndTheLocationReceivesTheItem) {
    FixtureHO &scene = Open();
    FindAllBut({});
    ASSERT_EQ(scene.GetMouseLayer(), 2);
    const auto [x, y] = mDriver.ScreenPoint(640, 384, 2);
    mDriver.Seconds(0.95f);
    mDriver.Click(x, y);
    mDriver.Ticks(1);
    EXPECT_TRUE(mManager->GetPendingScene().empty());
    mDriver.Seconds(0.1f);
    mDriver.Click(x, y);
    EXPECT_EQ(mManager->GetPendingScene(), kStreet);
    EXPECT_NEAR(mManager->GetCountdown(), 35, 1);  // 0.35 s, less a tick already counted

    // The location shows the window again and takes the item 0.2 s after it starts.
    mDriver.Run<Street>(SceneDriver::kAlone);
    mDriver.Seconds(0.19f);
    EXPECT_EQ(GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0), 1);
    EXPECT_FALSE(GetGameBool(L"inv_TEST-MEDAL", false));
    mDriver.Seconds(0.02f);
    EXPECT_EQ(GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);
    EXPECT_TRUE(GetGameBool(L"inv_TEST-MEDAL", false));
}

TEST_F(HidenSceneBaseTest, PanelLayoutFollowsTheLanguageAndTheCollectItems) {
    struct Case {
        const char *name;
        std::wstring language;
        std::vector<std::string> items;
        float x0, x1, textY, strikeX0, strikeY, fontSize;
        int lines;
    };
    const float y0 = 699.503f;
    const Case cases[] = {
        {"english", L"en", {}, 404.877f, 404.393f, y0, 404.877f, y0 + 3, 18, 12},
        {"italian", L"it", {}, 414.877f, 414.393f, y0, 404.877f, y0 + 3, 17, 12},
        {"one collect item", L"en", {"TEST-LETTERS"}, 640, 0, y0 + 10, 640, y0 + 13, 18, 1},
        {"two collect items", L"en", {"TEST-LETTERS", "TEST-SEAL"}, 540, 740, y0 + 10, 540, y0 + 13, 18, 2},
    };
    const std::wstring language = gLanguageCode;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gLanguageCode = c.language;
        FixtureHO &scene = mDriver.Run<FixtureHO>(SceneDriver::kAlone);
        for (const std::string &item : c.items)
            scene.AddPanelItem(item);
        scene.SetSceneName(kKey);
        scene.SetFindList(c.items.empty() ? kList : std::vector<std::string>{"Test-HO_coin1_1"});
        scene.LoadScene(kKey);
        mDriver.Seconds(0.4f);
        ASSERT_EQ(scene.GetUsedLineCount(), c.lines);
        Text *first = scene.GetLine(0).nameText;
        EXPECT_FLOAT_EQ(first->GetX(), c.x0);
        EXPECT_FLOAT_EQ(first->GetY(), c.textY);
        EXPECT_FLOAT_EQ(first->GetRequestedSize(), c.fontSize);
        EXPECT_FLOAT_EQ(scene.GetLine(0).strike->GetX(), c.strikeX0);
        EXPECT_FLOAT_EQ(scene.GetLine(0).strike->GetY(), c.strikeY);
        if (c.lines > 1) {
            EXPECT_FLOAT_EQ(scene.GetLine(1).nameText->GetX(), c.x1);
        }
        if (!c.items.empty()) {
            // The whole group on the one line; the reward is the collect item, not the list's first name.
            EXPECT_EQ(LineText(0), L"coins x3");
            std::vector<std::string> hunted;
            for (BaseGameObj *obj : scene.GetRemaining())
                hunted.push_back(obj->GetName());
            for (const std::string &name : hunted)
                Press(name);
            EXPECT_EQ(GetGameString(L"HIDEN_COMPLETE_WINDOW_ITEM", L""), WidenString(c.items[0]));
        }
        ResetPlayer();
    }
    gLanguageCode = language;
}

TEST_F(HidenSceneBaseTest, AHuntWithoutAListCompletesWithTheSoundOnly) {
    FixtureHO &scene = mDriver.Run<FixtureHO>(SceneDriver::kAlone);
    scene.SetSceneName(kKey);
    scene.LoadScene(kKey);
    mDriver.Seconds(0.4f);
    // The random top-up fills every line from the scene, then the hunt is played out.
    EXPECT_EQ(scene.GetRemaining().size(), 14u);
    const int before = GetAchieveCount(2);
    FindAllBut({});
    EXPECT_EQ(GetSceneInt(L"complete_no_object_name", -1), 0);
    EXPECT_EQ(GetGameInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);
    EXPECT_EQ(GetAchieveCount(2), before);
    EXPECT_EQ(scene.GetMouseLayer(), 0);
}

}  // namespace HidenSceneBaseTests
