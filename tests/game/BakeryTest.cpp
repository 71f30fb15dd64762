// The bakery played in the game over the generated tree: the story in its order with the tasks and the keys it
// writes, the bakery rebuilt from its flags at its checkpoints, the knife's shared count, the oven's poker and
// candle and the board's extracts and pounder dragged as a player drags them, the candle's cut scene after its
// item window, the hints inside the two puzzles, and leaving the board while it grinds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/chapter2/CH2_Bakery.h"
#include "game/guidance/HintParticleEffect.h"
#include "game/hud/HintPanelBtn.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace BakeryTests {

using namespace Vesk;

namespace {

const char kBakery[] = "CH2-Bakery";
const char kOven[] = "CH2-Bakery-OvenCU";
const char kBoard[] = "CH2-Bakery-BoardOrdersCU";
const char kCabinet[] = "CH2-Bakery-CabinetCU";
// Knife uses kept across scenes. The knife test shows that a use made at count 2 keeps the knife
// and does not raise the count.
const wchar_t kKnifeUses[] = L"Is_CH2_ANTIQUE_KNIFE_Complitly_Used";
// Setting this to 1 marks the hidden-object scene as done, which closes its teleport and marks
// task 226.
const wchar_t kHoComplete[] = L"CH2-Bakery-BakeryHO_complete_no_object_name";

// Every flag the bakery writes. The story test expects exactly this set once the story is played
// through.
const wchar_t *const kAllFlags[] = {
    L"Pm_IsKnifeAdded",   L"Pm_IsWaxAdded",      L"Pm_IsTreadAdded",          L"Pm_IsPokerUsed",
    L"Pm_IsPokerUsed2",   L"Pm_IsCandleUsed",    L"Pm_IsCandleTaken",         L"Pm_IsSliceTaken",
    L"Pm_IsBrunoHiddenOpenerTaken", L"Pm_IsLegionareFigurineTaken", L"Pm_IsRecipeAdded", L"Pm_IsChamomileAdded",
    L"Pm_IsGinsengAdded", L"Pm_IsChamomileUsed", L"Pm_IsGinsengUsed",         L"Pm_IsPounderUsed",
    L"Pm_IsCureTaken",    L"Pm_IsPretzelAdded"};

// Text fragments handed to the location fixture together with the scene key.
const std::vector<const char *> kReports = {"has no object", "not found", "missing", "MessageBox", "rror",
                                            "cannot", "can't", "Can't", "has no picture"};

class BakeryTest : public Location::LocationTest<CH2_Bakery> {
protected:
    BakeryTest() : LocationTest(kBakery, kReports) {}

    // Used by the tests as the set of kAllFlags entries that are currently set; it is compared
    // with an empty set or with the flags a case planted.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // Until the scene takes clicks again and the bar is at rest; no step may hold the input longer than 10 s.
    void Settle() {
        // Waits, up to 10 s, until clicks are taken again and the bar is idle, and then runs 40
        // more frames.
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0 && Panel().IsIdle(); }, 10));
        mDriver.RunFrames(40, 10, false);
    }
    void Use(const std::wstring &item, const std::string &catcher) {
        Hold(item);
        ClickInCloseUp(catcher);
        Settle();
    }
    // A pick-up of the open close-up taken with an empty hand and received.
    void Take(const std::string &object, const std::wstring &item) {
        ClickInCloseUp(object);
        Receive(item);
        Settle();
    }
    // Asserts that a close-up is open, since the target catcher is looked up in the close-up.
    void DragOnto(DreamInteractiveObjExt *piece, const std::string &catcher) {
        ASSERT_NE(CloseUp(), nullptr);
        DragAtRest(piece, catcher);
        Settle();
    }
    // A player waits for a piece that is on its way home before taking it again.
    void DragAtRest(DreamInteractiveObjExt *piece, const std::string &catcher) {
        ASSERT_NE(piece, nullptr);
        // A piece still returning from an earlier drop is not idle. Dragging it then would test
        // the return trip, not the drop.
        EXPECT_TRUE(RunUntil([&] { return piece->GetState() == DreamInteractiveObj::kIdle; }, 3));
        Drag(piece, CloseUp()->GetCatcher(catcher));
    }
    // The pieces the player can pick up.
    bool Draggable(const DreamInteractiveObjExt *piece) {
        // A piece counts only when it is present, takes the mouse and is visible; a null piece is
        // not draggable.
        return piece && piece->IsMouseEnabled() && piece->GetAlpha() > 0;
    }

    // A snapshot of which of the listed main-scene catchers and pictures are active. Comparing
    // snapshots before and after re-entry checks that the scene rebuilds from its flags.
    std::set<std::string> Look() {
        static const std::vector<const char *> kCatchers = {"CATCHER_ADD_KNIFE", "CATCHER_OVEN_CU",
                                                            "CATCHER_BOARD_ORDERS_CU", "CATCHER_CABINET_CU",
                                                            "CATCHER_HO_TELEPORT"};
        static const std::vector<const char *> kPictures = {
            "BakeryPigLegIdle",
            "CH2-Bakery_cake-slice_f",
            "CH2-Bakery_opener_f",
            "CH2-Bakery_legionare_f",
            "CH2-Bakery_without-recipe_f",
            "CH2-Bakery_scene-without-camomile_f",
            "CH2-Bakery_scene-without-ginseng_f",
            "CH2-Bakery_scene-camomile_f",
            "CH2-Bakery_camomile-in-mortar_f",
            "CH2-Bakery_scene-ginseng_f",
            "CH2-Bakery_ginseng-in-mortar_f",
            "CH2-Bakery_mortar_f",
            "CH2-Bakery_bank_f",
            "CH2-Bakery_form-patch-01_f",
            "CH2-Bakery_form-patch-02_f",
            "CH2-Bakery_form_f",
            "CH2-Bakery_without-hot-form_f",
            "CH2-Bakery_hot-form_f",
            "CH2-Bakery_without-candle_f",
            "CH2-Bakery_poker_f",
            "CH2-Bakery_candle_f",
            "ANIMCANDLE_1",
            "CH2-Bakery_close-door_f"};
        return LookOf(kCatchers, kPictures);
    }
    // The close-up snapshot adds the names "poker" and "candle" for pieces a player could pick up,
    // so piece availability is compared as well.
    std::set<std::string> OvenLook() {
        static const std::vector<const char *> kCatchers = {"CATCHER_ADD_ITEMS", "CATCHER_ADD_POKER",
                                                            "CATCHER_ADD_POKER2", "CATCHER_ADD_CANDLE",
                                                            "CATCHER_TAKE_CANDLE"};
        static const std::vector<const char *> kPictures = {
            "CH2-Bakery-OvenCU_without-wax_f", "CH2-Bakery-OvenCU_without-thread_f", "InOven_VAO", "FromOven_VAO",
            "CandleBakery_VAO"};
        std::set<std::string> look = CloseUpLookOf(kCatchers, kPictures);
        if (Draggable(Scene().GetPokerPiece()))
            look.insert("poker");
        if (Draggable(Scene().GetCandlePiece()))
            look.insert("candle");
        return look;
    }
    // Same as the oven snapshot, plus "cure" when the finished cure can be clicked.
    std::set<std::string> BoardLook() {
        static const std::vector<const char *> kCatchers = {"CATCHER_ADD_PAPER", "CATCHER_ADD_FLOWERS",
                                                            "CATCHER_USE_FLOWERS", "CATCHER_USE_POUNDER"};
        static const std::vector<const char *> kPictures = {"CH2-Bakery-BoardOrdersCU_instruction_f",
                                                            "CH2-Bakery-BoardOrdersCU_empty-table-01_f",
                                                            "CH2-Bakery-BoardOrdersCU_empty-table-02_f",
                                                            "CH2-Bakery-BoardOrdersCU_empty-mortar-01_f",
                                                            "CH2-Bakery-BoardOrdersCU_empty-mortar-02_f",
                                                            "CH2-Bakery-BoardOrdersCU_mortar-shadow_f",
                                                            "Liquid_VAO"};
        std::set<std::string> look = CloseUpLookOf(kCatchers, kPictures);
        if (Draggable(Scene().GetChamomilePiece()))
            look.insert("chamomile");
        if (Draggable(Scene().GetGinsengPiece()))
            look.insert("ginseng");
        if (Draggable(Scene().GetPounderPiece()))
            look.insert("pounder");
        if (CloseUpMouseOn("inv_CH2-CURE_o"))
            look.insert("cure");
        return look;
    }

    // The story's steps, each ending at rest.
    void CutPigLeg() {
        // The knife is used through the scene's own catcher, and the leg comes back as an item.
        Hold(L"CH2-ANTIQUE-KNIFE");
        Click("CATCHER_ADD_KNIFE");
        Receive(L"CH2-PORK-LEG");
        Settle();
    }
    void FillForm() {
        Use(L"CH2-WAX", "CATCHER_ADD_ITEMS");
        Use(L"CH1-THREAD", "CATCHER_ADD_ITEMS");
    }
    // The order is required: the poker goes in, then comes out, and only then does the candle take
    // its drop.
    void MakeCandle() {
        DragOnto(Scene().GetPokerPiece(), "CATCHER_ADD_POKER");
        DragOnto(Scene().GetPokerPiece(), "CATCHER_ADD_POKER2");
        DragOnto(Scene().GetCandlePiece(), "CATCHER_ADD_CANDLE");
    }
    // The recipe goes first, since the board's extract pieces cannot be picked up until it is
    // placed.
    void PrepareMortar() {
        Use(L"CH2-CURE-RECIPE", "CATCHER_ADD_PAPER");
        Use(L"CH1-CHAMOMILE-EXTRACT", "CATCHER_ADD_FLOWERS");
        Use(L"CH2-GINSENG-EXTRACT", "CATCHER_ADD_FLOWERS");
        DragOnto(Scene().GetChamomilePiece(), "CATCHER_USE_FLOWERS");
        DragOnto(Scene().GetGinsengPiece(), "CATCHER_USE_FLOWERS");
    }

    // The target of the newest hint effect flying from the button; (-1, -1) for none.
    FPoint HintTarget() {
        // Each hint effect found overwrites the last, so the newest child wins. (-1, -1) is
        // returned when there is no button or no effect.
        FPoint at(-1, -1);
        if (HintPanelBtn *button = Scene().GetHintButton())
            for (BaseGameObj *child : button->GetChildren())
                if (auto *effect = dynamic_cast<HintParticleEffect *>(child))
                    at = effect->GetTarget();
        return at;
    }
};

}  // namespace

TEST_F(BakeryTest, TheStoryInItsOrderMarksTasks214To232AndWritesItsKeys) {
    Enter();
    // The hidden-object teleport is closed until the pretzel opens the cabinet.
    EXPECT_FALSE(Takes("CATCHER_HO_TELEPORT"));
    CutPigLeg();
    // Cutting the leg marks only task 214 and raises the shared knife count from 0 to 1; the knife
    // comes back.
    EXPECT_EQ(DoneTasks(214, 232), std::set<int>({214}));
    EXPECT_EQ(GetGameInt(kKnifeUses, 0), 1);
    EXPECT_TRUE(Has(L"CH2-ANTIQUE-KNIFE"));

    OpenCloseUp("CATCHER_BOARD_ORDERS_CU", kBoard);
    Take("CH2-CAKE-SLICE", L"CH2-CAKE-SLICE");
    Take("CH2-BRUNO-HIDDEN-OPENER", L"CH2-BRUNO-HIDDEN-OPENER");
    Take("CH1-LEGIONARE-FIGURINE", L"CH1-LEGIONARE-FIGURINE");
    EXPECT_EQ(GetGameString(L"CH1-LEGIONARE-FIGURINE_LAST_PART", L""), L"ONE");
    EXPECT_EQ(GetGameInt(L"CH1-LEGIONARE-FIGURINE_ONE_TAKEN", 0), 1);
    PrepareMortar();
    DragOnto(Scene().GetPounderPiece(), "CATCHER_USE_POUNDER");
    Take("inv_CH2-CURE_o", L"CH2-CURE");
    // Taking the cure closes the board close-up, and its catcher stops taking clicks for good.
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_BOARD_ORDERS_CU"));

    OpenCloseUp("CATCHER_OVEN_CU", kOven);
    FillForm();
    MakeCandle();
    ClickInCloseUp("CATCHER_TAKE_CANDLE");
    // The candle's cut scene must both appear and end, each within 10 s.
    EXPECT_TRUE(RunUntil([&] { return Scene().GetCandleMonolog() != nullptr; }, 10));
    EXPECT_TRUE(RunUntil([&] { return Scene().GetCandleMonolog() == nullptr; }, 10));
    Settle();
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes("CATCHER_OVEN_CU"));

    OpenCloseUp("CATCHER_CABINET_CU", kCabinet);
    Use(L"CH2-PRETZEL", "CATCHER_ADD_PRETZEL");
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_TRUE(Takes("CATCHER_HO_TELEPORT"));
    EXPECT_FALSE(Takes("CATCHER_CABINET_CU"));

    // Every task from 214 to 232 except 226, which waits for the hidden-object scene below.
    std::set<int> all;
    for (int id = 214; id <= 232; ++id)
        if (id != 226)
            all.insert(id);
    EXPECT_EQ(DoneTasks(214, 232), all);
    std::set<std::wstring> flags(std::begin(kAllFlags), std::end(kAllFlags));
    EXPECT_EQ(Flags(), flags);
    // Received items stay in the inventory, while every item used up in a zone is gone.
    for (const wchar_t *item : {L"CH2-PORK-LEG", L"CH2-CAKE-SLICE", L"CH2-BRUNO-HIDDEN-OPENER", L"CH2-CURE",
                                L"CH2-BURNING-CANDLE"})
        EXPECT_TRUE(Has(item)) << NarrowString(item);
    for (const wchar_t *item : {L"CH2-WAX", L"CH1-THREAD", L"CH2-CURE-RECIPE", L"CH1-CHAMOMILE-EXTRACT",
                                L"CH2-GINSENG-EXTRACT", L"CH2-PRETZEL"})
        EXPECT_FALSE(Has(item)) << NarrowString(item);

    // The hidden-object scene done: every entry closes its way and marks the hunt.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_FALSE(Takes("CATCHER_HO_TELEPORT"));
    all.insert(226);
    EXPECT_EQ(DoneTasks(214, 232), all);
}

// The checkpoints build on each other, since the scene is entered once and the profile is not
// cleared. Each one is snapshotted, re-entered and compared again.
TEST_F(BakeryTest, EachCheckpointLooksTheSameAfterLeavingAndComingBack) {
    struct Checkpoint {
        const char *mName;
        std::function<void()> mPlay;
        // For checkpoints with a close-up, that close-up is snapshotted as well.
        const char *mCatcher, *mCloseUp;  // the close-up compared too; null for none
    };
    const Checkpoint kCheckpoints[] = {
        {"pork leg cut", [&] { CutPigLeg(); }, nullptr, nullptr},
        {"form in the fire",
         [&] {
             OpenCloseUp("CATCHER_OVEN_CU", kOven);
             FillForm();
             DragOnto(Scene().GetPokerPiece(), "CATCHER_ADD_POKER");
         },
         "CATCHER_OVEN_CU", kOven},
        {"extracts in the mortar",
         [&] {
             CloseCloseUp();
             OpenCloseUp("CATCHER_BOARD_ORDERS_CU", kBoard);
             Take("CH2-CAKE-SLICE", L"CH2-CAKE-SLICE");
             PrepareMortar();
         },
         "CATCHER_BOARD_ORDERS_CU", kBoard},
        {"candle lit, pretzel in",
         [&] {
             CloseCloseUp();
             OpenCloseUp("CATCHER_OVEN_CU", kOven);
             DragOnto(Scene().GetPokerPiece(), "CATCHER_ADD_POKER2");
             DragOnto(Scene().GetCandlePiece(), "CATCHER_ADD_CANDLE");
             CloseCloseUp();
             OpenCloseUp("CATCHER_CABINET_CU", kCabinet);
             Use(L"CH2-PRETZEL", "CATCHER_ADD_PRETZEL");
         },
         "CATCHER_OVEN_CU", kOven},
    };
    Enter();
    for (const Checkpoint &checkpoint : kCheckpoints) {
        SCOPED_TRACE(checkpoint.mName);
        // A checkpoint played from the main scene first closes any close-up left open by the one
        // before.
        if (Scene().GetOpenCloseUp() != "" && checkpoint.mCloseUp == nullptr)
            CloseCloseUp();
        checkpoint.mPlay();
        CloseCloseUp();
        const std::set<std::string> look = Look();
        std::set<std::string> closeUpLook;
        if (checkpoint.mCloseUp) {
            OpenCloseUp(checkpoint.mCatcher, checkpoint.mCloseUp);
            // Only the oven and board keys occur among the checkpoints, so any other key falls to
            // the board snapshot.
            closeUpLook = checkpoint.mCloseUp == std::string(kOven) ? OvenLook() : BoardLook();
            CloseCloseUp();
        }
        Enter();
        // Re-entry must rebuild exactly the same active catchers and pictures from the saved
        // flags.
        EXPECT_EQ(Look(), look);
        if (checkpoint.mCloseUp) {
            OpenCloseUp(checkpoint.mCatcher, checkpoint.mCloseUp);
            EXPECT_EQ(checkpoint.mCloseUp == std::string(kOven) ? OvenLook() : BoardLook(), closeUpLook);
            CloseCloseUp();
        }
    }
    // The last checkpoint's lit candle: its flame burns where the candle stands, and the scene shows it.
    OpenCloseUp("CATCHER_OVEN_CU", kOven);
    EmitterParticleEffect_ext *flame = CloseUp()->GetParticles("part_CandleFireIdle");
    ASSERT_NE(flame, nullptr);
    EXPECT_FLOAT_EQ(flame->GetX(), 377.41f);
    EXPECT_FLOAT_EQ(flame->GetY(), 372.0f);
    EXPECT_TRUE(Shown("ANIMCANDLE_1"));
    EXPECT_TRUE(CloseUpTakes("CATCHER_TAKE_CANDLE"));
}

TEST_F(BakeryTest, AProfileWithEveryFlagSetBuildsTheFinishedBakery) {
    // With every flag set, every zone is spent and the teleport is the only active thing left in
    // the snapshot.
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    Enter();
    for (const char *catcher : {"CATCHER_ADD_KNIFE", "CATCHER_OVEN_CU", "CATCHER_BOARD_ORDERS_CU",
                                "CATCHER_CABINET_CU"}) {
        SCOPED_TRACE(catcher);
        EXPECT_FALSE(Takes(catcher));
    }
    EXPECT_TRUE(Takes("CATCHER_HO_TELEPORT"));
    EXPECT_EQ(Look(), std::set<std::string>({"CATCHER_HO_TELEPORT"}));
}

TEST_F(BakeryTest, TheKnifeCutsTheLegAndGoesBackUnlessThisIsItsThirdUse) {
    struct Case {
        int mUses;
        bool mKnifeBack;
        int mUsesAfter;
    };
    // Count 0 becomes 1 and 1 becomes 2, with the knife back both times. At 2 the knife is gone
    // and the count stays 2.
    for (const Case &c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, false, 2}}) {
        SCOPED_TRACE(c.mUses);
        // The profile is cleared for each case, so the planted count is the only earlier use.
        Profile::Instance().Clear(true);
        SetGameInt(kKnifeUses, c.mUses);
        Enter();
        CutPigLeg();
        EXPECT_EQ(Has(L"CH2-ANTIQUE-KNIFE"), c.mKnifeBack);
        EXPECT_EQ(GetGameInt(kKnifeUses, 0), c.mUsesAfter);
        EXPECT_TRUE(Has(L"CH2-PORK-LEG"));
        EXPECT_FALSE(Takes("CATCHER_ADD_KNIFE"));
        // After the cut the knife zone and the idle leg picture are gone, whatever the count was.
        EXPECT_FALSE(Shown("BakeryPigLegIdle"));
    }
}

TEST_F(BakeryTest, EachZoneTakesItsItemAndAnswersAnEmptyHandOrAWrongOne) {
    struct Case {
        const char *mCatcher, *mCloseUp;
        std::vector<const wchar_t *> mFlags;
        // Every case here has a remark; the poker and candle zones repeat it for a held item
        // instead of showing the wrong-item bubble.
        const wchar_t *mEmptyHandRemark;  // null: nothing for an empty hand
        bool mWrongItemBubble;
    };
    const Case kCases[] = {
        {"CATCHER_ADD_KNIFE", nullptr, {}, L"BB_C2_BAKERY_ADD_KNIFE", true},
        {"CATCHER_ADD_ITEMS", "CATCHER_OVEN_CU", {}, L"BB_C2_BAKERY_OVEN_CU_ADD_ITEMS", true},
        {"CATCHER_ADD_ITEMS", "CATCHER_OVEN_CU", {L"Pm_IsWaxAdded"}, L"BB_C2_BAKERY_OVEN_CU_ADD_THREAD", true},
        {"CATCHER_ADD_POKER", "CATCHER_OVEN_CU", {L"Pm_IsWaxAdded", L"Pm_IsTreadAdded"},
         L"BB_C2_BAKERY_OVEN_CU_ADD_POKER", false},
        {"CATCHER_ADD_CANDLE", "CATCHER_OVEN_CU", {L"Pm_IsPokerUsed", L"Pm_IsPokerUsed2"},
         L"BB_C2_BAKERY_OVEN_CU_ADD_CANDLE", false},
        {"CATCHER_ADD_PAPER", "CATCHER_BOARD_ORDERS_CU", {}, L"BB_C2_BAKERY_BOARD_ORDERS_CU_ADD_RECIPE", true},
        {"CATCHER_ADD_FLOWERS", "CATCHER_BOARD_ORDERS_CU", {}, L"BB_C2_BAKERY_BOARD_ORDERS_CU_ADD_EXTRACT", true},
        {"CATCHER_ADD_PRETZEL", "CATCHER_CABINET_CU", {}, L"BB_C2_BAKERY_BOARD_ORDERS_CU_ADD_RECIPE", true},
    };
    const std::map<std::string, std::string> kCloseUps = {
        {"CATCHER_OVEN_CU", kOven}, {"CATCHER_BOARD_ORDERS_CU", kBoard}, {"CATCHER_CABINET_CU", kCabinet}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mCatcher);
        Profile::Instance().Clear(true);
        // The flags planted beforehand bring the zone to the step that expects this catcher's
        // item.
        SetFlags(c.mFlags);
        Enter();
        const auto click = [&] {
            if (c.mCloseUp)
                ClickInCloseUp(c.mCatcher);
            else
                Click(c.mCatcher);
            Seconds(0.3f);
        };
        if (c.mCloseUp)
            OpenCloseUp(c.mCloseUp, kCloseUps.at(c.mCloseUp));
        click();
        EXPECT_EQ(Message(), c.mEmptyHandRemark);
        Seconds(3);
        Hold(L"CH2-PORK-LEG");
        click();
        if (c.mWrongItemBubble)
            EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << NarrowString(Message());
        else
            EXPECT_EQ(Message(), c.mEmptyHandRemark);
        // Neither click may set a flag: the planted set must come back unchanged.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.mFlags.begin(), c.mFlags.end()));
        PutBack();
        Settle();
        CloseCloseUp();
    }
}

TEST_F(BakeryTest, ThePokerWaitsForWaxAndThreadThenPushesTheFormInAndPullsItOut) {
    Enter();
    OpenCloseUp("CATCHER_OVEN_CU", kOven);
    // Before the form is filled a drag does not even pick the poker up.
    Drag(Scene().GetPokerPiece(), CloseUp()->GetCatcher("CATCHER_ADD_POKER"));
    Settle();
    EXPECT_TRUE(Flags().empty());
    EXPECT_TRUE(DoneTasks(229, 230).empty());
    Use(L"CH2-WAX", "CATCHER_ADD_ITEMS");
    // Wax alone is not enough; the poker waits for the thread as well.
    EXPECT_FALSE(Draggable(Scene().GetPokerPiece()));
    Use(L"CH1-THREAD", "CATCHER_ADD_ITEMS");
    EXPECT_TRUE(Draggable(Scene().GetPokerPiece()));

    struct Drop {
        const char *mTarget, *mAnimation;
        int mTask;
    };
    // Each drop plays its animation while input is held, and marks its task only when it is done.
    for (const Drop &drop :
         {Drop{"CATCHER_ADD_POKER", "InOven_VAO", 229}, Drop{"CATCHER_ADD_POKER2", "FromOven_VAO", 230}}) {
        SCOPED_TRACE(drop.mTarget);
        DragAtRest(Scene().GetPokerPiece(), drop.mTarget);
        VertexAnimObj *anim = CloseUp()->GetVertexAnim(drop.mAnimation);
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->IsPlaying());
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        EXPECT_EQ(DoneTasks(229, 230).count(drop.mTask), 1u);
    }
    // After both drops the poker is spent and the candle becomes the draggable piece.
    EXPECT_FALSE(Draggable(Scene().GetPokerPiece()));
    EXPECT_TRUE(Draggable(Scene().GetCandlePiece()));
    DragOnto(Scene().GetCandlePiece(), "CATCHER_ADD_CANDLE");
    EXPECT_EQ(OvenLook(), std::set<std::string>({"CATCHER_TAKE_CANDLE", "CandleBakery_VAO"}));

    // The cut scene waits for the candle's item window.
    ClickInCloseUp("CATCHER_TAKE_CANDLE");
    // A second after the click the cut scene has not started, because it waits for the candle's
    // item window.
    Seconds(1);
    EXPECT_EQ(Scene().GetCandleMonolog(), nullptr);
    // Completing the window for another item does not start the cut scene straight away; it starts
    // within the next 10 s.
    Scene().OnInventoryItemCompleted(L"CH2-WAX");
    EXPECT_EQ(Scene().GetCandleMonolog(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Scene().GetCandleMonolog() != nullptr; }, 10));
    EXPECT_TRUE(RunUntil([&] { return Scene().GetCandleMonolog() == nullptr; }, 10));
    Settle();
    EXPECT_TRUE(Has(L"CH2-BURNING-CANDLE"));
}

TEST_F(BakeryTest, InsideTheOvenAndTheBoardTheHintFliesToTheNextPiece) {
    struct Case {
        const char *mName, *mCatcher, *mCloseUp;
        std::vector<const wchar_t *> mFlags;
        std::vector<int> mDone;
        std::function<DreamInteractiveObjExt *(CH2_Bakery &)> mPiece;
    };
    // Each case plants the flags and done tasks of the step just before dragging its piece.
    const Case kCases[] = {
        {"first poker", "CATCHER_OVEN_CU", kOven, {L"Pm_IsWaxAdded", L"Pm_IsTreadAdded"}, {227, 228},
         [](CH2_Bakery &s) { return s.GetPokerPiece(); }},
        {"second poker", "CATCHER_OVEN_CU", kOven, {L"Pm_IsWaxAdded", L"Pm_IsTreadAdded", L"Pm_IsPokerUsed"},
         {227, 228, 229}, [](CH2_Bakery &s) { return s.GetPokerPiece(); }},
        {"candle", "CATCHER_OVEN_CU", kOven,
         {L"Pm_IsWaxAdded", L"Pm_IsTreadAdded", L"Pm_IsPokerUsed", L"Pm_IsPokerUsed2"}, {227, 228, 229, 230},
         [](CH2_Bakery &s) { return s.GetCandlePiece(); }},
        {"chamomile", "CATCHER_BOARD_ORDERS_CU", kBoard,
         {L"Pm_IsRecipeAdded", L"Pm_IsChamomileAdded", L"Pm_IsGinsengAdded"}, {218, 219, 220},
         [](CH2_Bakery &s) { return s.GetChamomilePiece(); }},
        {"ginseng", "CATCHER_BOARD_ORDERS_CU", kBoard,
         {L"Pm_IsRecipeAdded", L"Pm_IsChamomileAdded", L"Pm_IsGinsengAdded", L"Pm_IsChamomileUsed"},
         {218, 219, 220, 221}, [](CH2_Bakery &s) { return s.GetGinsengPiece(); }},
        {"pounder", "CATCHER_BOARD_ORDERS_CU", kBoard,
         {L"Pm_IsRecipeAdded", L"Pm_IsChamomileAdded", L"Pm_IsGinsengAdded", L"Pm_IsChamomileUsed",
          L"Pm_IsGinsengUsed"},
         {218, 219, 220, 221, 222}, [](CH2_Bakery &s) { return s.GetPounderPiece(); }},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.mName);
        Profile::Instance().Clear(true);
        SetFlags(c.mFlags);
        CH2_Bakery &scene = Enter();
        // Marking the tasks done lets the hint system point past them to the next piece.
        for (int id : c.mDone)
            scene.GetHintObjSystem()->SetDone(id);
        OpenCloseUp(c.mCatcher, c.mCloseUp);
        bool hasTarget = false;
        FPoint target;
        // Inside a close-up the scene reports no target of its own; the hint effect flies straight
        // to the piece.
        EXPECT_FALSE(Scene().GetHintTarget(hasTarget, target));
        const DreamInteractiveObjExt *piece = c.mPiece(Scene());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(HintTarget(), FPoint(piece->GetX(), piece->GetY()));
        CloseCloseUp();
    }
}

TEST_F(BakeryTest, TheBoardsPiecesWaitForTheRecipeAndLeavingWhileItGrindsLeavesTheCureReady) {
    Enter();
    OpenCloseUp("CATCHER_BOARD_ORDERS_CU", kBoard);
    Use(L"CH1-CHAMOMILE-EXTRACT", "CATCHER_ADD_FLOWERS");
    Use(L"CH2-GINSENG-EXTRACT", "CATCHER_ADD_FLOWERS");
    // With extracts but no recipe, the board shows no draggable pieces, and the recipe catcher is
    // still live.
    EXPECT_EQ(BoardLook(), std::set<std::string>({"CATCHER_ADD_PAPER", "CH2-Bakery-BoardOrdersCU_empty-mortar-01_f",
                                                  "CH2-Bakery-BoardOrdersCU_empty-mortar-02_f",
                                                  "CH2-Bakery-BoardOrdersCU_mortar-shadow_f", "Liquid_VAO"}));
    Drag(Scene().GetChamomilePiece(), CloseUp()->GetCatcher("CATCHER_USE_FLOWERS"));
    Settle();
    // A drag before the recipe does not use the chamomile.
    EXPECT_FALSE(Flag(L"Pm_IsChamomileUsed"));
    Use(L"CH2-CURE-RECIPE", "CATCHER_ADD_PAPER");
    EXPECT_TRUE(Draggable(Scene().GetChamomilePiece()));
    EXPECT_TRUE(Draggable(Scene().GetGinsengPiece()));
    // The pounder becomes draggable only after both extracts are in the mortar.
    EXPECT_FALSE(Draggable(Scene().GetPounderPiece()));
    DragOnto(Scene().GetChamomilePiece(), "CATCHER_USE_FLOWERS");
    DragOnto(Scene().GetGinsengPiece(), "CATCHER_USE_FLOWERS");
    EXPECT_TRUE(Draggable(Scene().GetPounderPiece()));

    // Gone in the middle of the grinding.
    Drag(Scene().GetPounderPiece(), CloseUp()->GetCatcher("CATCHER_USE_POUNDER"));
    EXPECT_TRUE(CloseUp()->GetVertexAnim("Grind_VAO")->IsPlaying());
    // Leaving mid-grind and entering again completes the grind: input is free, the animation and
    // particles are stopped, and the cure is ready to take.
    Enter();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    OpenCloseUp("CATCHER_BOARD_ORDERS_CU", kBoard);
    EXPECT_EQ(BoardLook(), std::set<std::string>({"CH2-Bakery-BoardOrdersCU_instruction_f", "Liquid_VAO", "cure"}));
    EXPECT_FALSE(CloseUp()->GetVertexAnim("Grind_VAO")->IsPlaying());
    EXPECT_FALSE(CloseUp()->GetParticles("PTC_Medicine")->GetParent());
    Take("inv_CH2-CURE_o", L"CH2-CURE");
    // Tasks 218 to 224 are all marked once the cure is taken.
    EXPECT_EQ(DoneTasks(218, 224), std::set<int>({218, 219, 220, 221, 222, 223, 224}));
}

TEST_F(BakeryTest, ThePretzelOpensTheCabinetEvenWhenTheBakeryIsLeftBeforeTheDoorHasGone) {
    Enter();
    OpenCloseUp("CATCHER_CABINET_CU", kCabinet);
    Hold(L"CH2-PRETZEL");
    ClickInCloseUp("CATCHER_ADD_PRETZEL");
    // Input is still held while the door goes when the bakery is left.
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // Re-entry shows the cabinet already open and the teleport live; task 226 stays unmarked until
    // the hidden-object scene is done.
    Enter();
    EXPECT_EQ(Look().count("CATCHER_HO_TELEPORT"), 1u);
    EXPECT_EQ(Look().count("CATCHER_CABINET_CU"), 0u);
    EXPECT_EQ(Look().count("CH2-Bakery_close-door_f"), 0u);
    EXPECT_EQ(DoneTasks(225, 226), std::set<int>({225}));
}

TEST_F(BakeryTest, LeavingWhileTheFormGoesInLeavesItInTheFireForThePokersSecondUse) {
    // The flags bring the oven to the first poker drop.
    SetFlags({L"Pm_IsWaxAdded", L"Pm_IsTreadAdded"});
    Enter();
    OpenCloseUp("CATCHER_OVEN_CU", kOven);
    DragAtRest(Scene().GetPokerPiece(), "CATCHER_ADD_POKER");
    EXPECT_TRUE(CloseUp()->GetVertexAnim("InOven_VAO")->IsPlaying());
    Enter();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    OpenCloseUp("CATCHER_OVEN_CU", kOven);
    // Leaving during the form's way in counts as if the animation had ended: only the second poker
    // drop is left, and the candle anim shows.
    EXPECT_EQ(OvenLook(), std::set<std::string>({"CATCHER_ADD_POKER2", "CandleBakery_VAO", "FromOven_VAO", "poker"}));
    const std::vector<BaseGameObj *> targets = {CloseUp()->GetCatcher("CATCHER_ADD_POKER2")};
    // The poker's only drop target is now the second catcher, so it cannot be pushed in twice.
    EXPECT_EQ(Scene().GetPokerPiece()->GetDropTargets(), targets);
    DragOnto(Scene().GetPokerPiece(), "CATCHER_ADD_POKER2");
    EXPECT_EQ(DoneTasks(229, 231), std::set<int>({229, 230}));
    EXPECT_TRUE(Draggable(Scene().GetCandlePiece()));
}

}  // namespace BakeryTests
