// The crafting box: its recipe tables over the game state, and the box scene played through the driver on the
// generated data: stocking, applying items, painting, choosing the crystal, creating, taking the piece, skipping,
// and the state kept across a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GuidanceFixture.h"
#include "InventoryFixture.h"
#include "core/Strings.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/CorvamereBox.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/CorvamereBox_ApplyObj.h"
#include "game/hud/CorvamereBox_Assembly.h"
#include "game/hud/CorvamereBox_Cristall.h"
#include "game/hud/CorvamereBox_FailCross.h"
#include "game/hud/CorvamereBox_Material.h"
#include "game/hud/CorvamereBox_Part.h"
#include "game/hud/CorvamereBox_UniversalDragger.h"
#include "game/hud/HintPanelBtn.h"
#include "game/scene_bases/MiniGamePanelSwitch.h"
#include "game/state/Tutorial.h"
#include "kit/KitResource.h"
#include "objects/AnimSprite.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"
#include "support/BuildPaths.h"

namespace CorvamereBoxTests {

using namespace Vesk;

namespace {

// The nine drawings in the order GetBlueprints gives them; where two drawings are stocked, the
// earlier one here becomes current, so CROSS wins over TRUMPET.
const std::vector<std::string> kBlueprints = {"ANGEL",  "CROSS",    "GRAPE",   "PINEAPPLE", "EMBLEM",
                                              "SQUIRREL", "TRUMPET", "DIADEM", "CANNON"};

// Game-state entries a case starts from.
struct Store {
    // Each name listed here is set true; a name left out keeps the store's default rather than
    // being set false.
    std::vector<std::wstring> mFlags = {};
    // Integer entries, such as crystal states: the tables here use 1 for a crystal that has been
    // won and 2 for one that sits in the socket.
    std::map<std::wstring, int> mInts = {};
    // String entries, such as the material painted into a part (cvb_PART_<drawing>_<number>) or an
    // item held in a saved bar slot (INVENTORY_POS_<n>).
    std::map<std::wstring, std::wstring> mStrings = {};

    // Writes flags first, then integers, then strings; the keys of the three groups never overlap,
    // so the order does not change the result.
    void Apply() const {
        for (const std::wstring &flag : mFlags)
            SetGameBool(flag, true);
        for (const auto &[key, value] : mInts)
            SetGameInt(key, value);
        for (const auto &[key, value] : mStrings)
            SetGameString(key, value);
    }
};

// Only the stored state is consulted here: no scene is opened, and IsAssemblyPossible gets no
// inventory panel.
TEST(CorvamereBoxTables, CanAssembleAndAssemblyPossibleFollowTheStore) {
    struct Case {
        const char *mWhat;
        Store mStore;
        std::set<std::string> mReady;  // blueprints CanAssemble accepts
        bool mPossible;                // IsAssemblyPossible without a panel
    };
    // The rules the table pins down. CanAssemble needs the drawing's flag, each of its materials,
    // and a crystal of its own colour at state 1 or 2. So the cannon with two of three materials
    // fails, and so does the trumpet with a yellow crystal. IsAssemblyPossible is also true when a
    // finished piece waits, or when the saved bar holds a source item or a drawing. That saved
    // item needs a count above zero and a slot below INVENTORY_ITEMS_COUNT, and a finished result
    // in the bar does not count.
    const std::vector<Case> cases = {
        {"new game", {}, {}, false},
        {"the box as given in the main game, no crystal yet",
         {{L"cvb_BLUEPRINT_CROSS", L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Malachite"}}, {}, false},
        {"the same with the blue crystal won",
         {{L"cvb_BLUEPRINT_CROSS", L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Malachite"}, {{L"cvb_CRISTALL_BLUE", 1}}},
         {"CROSS"}, true},
        {"a crystal in the socket counts too",
         {{L"cvb_BLUEPRINT_CROSS", L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Malachite"}, {{L"cvb_CRISTALL_BLUE", 2}}},
         {"CROSS"}, true},
        {"one material of three missing",
         {{L"cvb_BLUEPRINT_CANNON", L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Cu"}, {{L"cvb_CRISTALL_YELLOW", 1}}}, {},
         false},
        {"every material and crystal but no drawing",
         {{L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Ag", L"cvb_MATERIAL_Au", L"cvb_MATERIAL_Malachite",
           L"cvb_MATERIAL_CaCO3", L"cvb_MATERIAL_Saphire", L"cvb_MATERIAL_Cu", L"cvb_MATERIAL_Cristall",
           L"cvb_MATERIAL_Emerald"},
          {{L"cvb_CRISTALL_YELLOW", 1}, {L"cvb_CRISTALL_BLUE", 1}, {L"cvb_CRISTALL_ORANGE", 1},
           {L"cvb_CRISTALL_AZURE", 1}, {L"cvb_CRISTALL_VIOLET", 1}}},
         {}, false},
        {"every drawing, material and crystal",
         {{L"cvb_BLUEPRINT_ANGEL", L"cvb_BLUEPRINT_CROSS", L"cvb_BLUEPRINT_GRAPE", L"cvb_BLUEPRINT_PINEAPPLE",
           L"cvb_BLUEPRINT_EMBLEM", L"cvb_BLUEPRINT_SQUIRREL", L"cvb_BLUEPRINT_TRUMPET", L"cvb_BLUEPRINT_DIADEM",
           L"cvb_BLUEPRINT_CANNON", L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Ag", L"cvb_MATERIAL_Au",
           L"cvb_MATERIAL_Malachite", L"cvb_MATERIAL_CaCO3", L"cvb_MATERIAL_Saphire", L"cvb_MATERIAL_Cu",
           L"cvb_MATERIAL_Cristall", L"cvb_MATERIAL_Emerald"},
          {{L"cvb_CRISTALL_YELLOW", 1}, {L"cvb_CRISTALL_BLUE", 1}, {L"cvb_CRISTALL_ORANGE", 1},
           {L"cvb_CRISTALL_AZURE", 1}, {L"cvb_CRISTALL_VIOLET", 1}}},
         {"ANGEL", "CROSS", "GRAPE", "PINEAPPLE", "EMBLEM", "SQUIRREL", "TRUMPET", "DIADEM", "CANNON"}, true},
        {"the trumpet with a crystal of the wrong colour",
         {{L"cvb_BLUEPRINT_TRUMPET", L"cvb_MATERIAL_Ag", L"cvb_MATERIAL_Cu"}, {{L"cvb_CRISTALL_YELLOW", 2}}}, {},
         false},
        {"a finished piece waits", {{L"cvb_ASSEMBLY_COMPLATE_GRAPE"}}, {}, true},
        {"the saved bar holds a source item",
         {{}, {{L"INVENTORY_ITEMS_COUNT", 2}, {L"INVENTORY_ITEM_COUNTQQ_CH2-EMERALD", 1}},
          {{L"INVENTORY_POS_0", L"CH1-SWORD"}, {L"INVENTORY_POS_1", L"CH2-EMERALD"}}},
         {}, true},
        {"the saved bar holds a drawing",
         {{}, {{L"INVENTORY_ITEMS_COUNT", 1}, {L"INVENTORY_ITEM_COUNTQQ_CH2-TIARA-DRAWING", 1}},
          {{L"INVENTORY_POS_0", L"CH2-TIARA-DRAWING"}}},
         {}, true},
        {"a saved item without its parts does not count",
         {{}, {{L"INVENTORY_ITEMS_COUNT", 1}, {L"INVENTORY_ITEM_COUNTQQ_CH2-EMERALD", 0}},
          {{L"INVENTORY_POS_0", L"CH2-EMERALD"}}},
         {}, false},
        {"a position past the saved count does not count",
         {{}, {{L"INVENTORY_ITEMS_COUNT", 0}, {L"INVENTORY_ITEM_COUNTQQ_CH2-EMERALD", 1}},
          {{L"INVENTORY_POS_0", L"CH2-EMERALD"}}},
         {}, false},
        {"a finished result in the bar is not watched",
         {{}, {{L"INVENTORY_ITEMS_COUNT", 1}, {L"INVENTORY_ITEM_COUNTQQ_CH1-MALTESE-CROSS", 1}},
          {{L"INVENTORY_POS_0", L"CH1-MALTESE-CROSS"}}},
         {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        // A fresh player store for each case, so no case sees entries left by the one before it.
        Guidance::PlayerStore player;
        c.mStore.Apply();
        for (const std::string &blueprint : kBlueprints)
            EXPECT_EQ(CorvamereBox::CanAssemble(blueprint), c.mReady.count(blueprint) == 1) << blueprint;
        // A null panel means only the saved entries decide the answer; no live bar is read.
        EXPECT_EQ(CorvamereBox::IsAssemblyPossible(nullptr), c.mPossible);
    }
}

TEST(CorvamereBoxTables, MaterialColoursAndCrystalColours) {
    struct Case {
        std::string mMaterial;
        Color mColor;
    };
    // Known materials get their colour at alpha 200, the alpha later seen on a painted part's
    // fill. The empty name, an unknown name and a wrong-case name such as "pb" all give the
    // all-zero colour, so the lookup is exact and case-sensitive.
    for (const Case &c : std::vector<Case>{{"Pb", {121, 121, 123, 200}},
                                           {"Malachite", {3, 147, 94, 200}},
                                           {"Emerald", {54, 210, 113, 200}},
                                           {"", {0, 0, 0, 0}},
                                           {"Gold", {0, 0, 0, 0}},
                                           {"pb", {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.mMaterial);
        EXPECT_EQ(CorvamereBox::GetMaterialColor(c.mMaterial), c.mColor);
    }
    // The lookup maps a drawing to its crystal colour; the lowercase "cross" gives an empty
    // string, so this lookup is case-sensitive too.
    EXPECT_EQ(CorvamereBox::GetCrystalColor("SQUIRREL"), "AZURE");
    EXPECT_EQ(CorvamereBox::GetCrystalColor("cross"), "");
    // Seeded with a stale entry to prove GetBlueprints replaces the vector's contents rather than
    // appending to them.
    std::vector<std::string> blueprints{"stale"};
    CorvamereBox::GetBlueprints(blueprints);
    EXPECT_EQ(blueprints, kBlueprints);
    // The same check for the map: the "stale" key must be gone, which the size of seven confirms.
    std::map<std::string, std::string> items{{"stale", "x"}};
    CorvamereBox::GetMaterialItems(items);
    EXPECT_EQ(items.size(), 7u);
    // Lead and malachite have no source item in the map; the box's entry in a location hands them
    // over directly.
    EXPECT_EQ(items.count("Pb") + items.count("Malachite"), 0u);
    EXPECT_EQ(items["CaCO3"], "CH3-PIECE-OF-MARBLE");
}

// Inventory fixture extended with helpers that open the box scene through the driver and act on it
// the way the player would.
class CorvamereBoxTest : public Inventory::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // Cleared here and set back to true in TearDown, so other suites see the value restored.
        MiniGamePanelSwitch = false;  // as the game application has it
        // The walk-throughs below play without the box's tutorial; its own test turns it on.
        SetGameBool(L"cvb_first_iteration", true);
        // Disables the box's tutorial steps; the cases that create a new player store repeat this
        // together with the flag.
        Tutorial::DisableAll();
    }
    void TearDown() override {
        // Tutorial state is reset before the base teardown, mirroring the order used in SetUp.
        Tutorial::ClearActiveSteps();
        Tutorial::ClearDialogShown();
        MiniGamePanelSwitch = true;
        InventoryTest::TearDown();
    }

    // The box as the registry makes it, on the tree's description unless the test wrote its own.
    CorvamereBox &OpenBox() {
        namespace fs = std::filesystem;
        // Folder returns the path with a trailing separator, and dropping the last character
        // leaves the name of the link itself, for example ".../CorvamereBox/" becomes
        // ".../CorvamereBox".
        const fs::path link = Folder("CorvamereBox").substr(0, Folder("CorvamereBox").size() - 1);
        // Nothing is linked when the folder already exists, so a description written by the test
        // with WriteScene stays in use.
        if (!fs::exists(link)) {
            fs::create_directories(link.parent_path());
            fs::create_directory_symlink(fs::path(BuildPaths::DataTree()) / "Res" / "Scenes" / "CorvamereBox", link);
            // Clears the kit's cached path lookups so the newly linked folder is found.
            KitResource::clearPathCache();
        }
        // A second OpenBox in the same test, as after a reload, first frees the resources of the
        // box opened before.
        if (mEntered)
            mEntered->ReleaseSceneResources();
        CorvamereBox &box = mDriver.Run<CorvamereBox>(SceneDriver::kInApp, std::string("CorvamereBox"));
        mEntered = &box;
        box.Resize(0, 0, App().GetWidth(), App().GetHeight());
        box.SetSceneName("CorvamereBox");
        box.LoadScene("CorvamereBox");
        // Plays 0.9 s so the scene has run its first frames before a case reads the box's state.
        mDriver.Seconds(0.9f);
        return box;
    }

    // The box of the main game with the cross drawing, its two materials and the blue crystal.
    static void StockCross() {
        // The main game's stock for the cross: its drawing, lead and malachite, and the blue
        // crystal its colour needs.
        CorvamereBox::GiveBlueprint("CROSS");
        CorvamereBox::GiveMaterial("Pb");
        CorvamereBox::GiveMaterial("Malachite");
        CorvamereBox::GiveCrystal("BLUE");
    }

    // Picks the material up, clicks it onto the part, and sends it home with a click beside the drawing.
    void Paint(CorvamereBox &box, CorvamereBox::Part &part, const std::string &material) {
        // Clicking a material in the box picks it up; the assert checks that the dragger now
        // carries that very material object.
        mDriver.Click("MATERIAL_M_" + material);
        ASSERT_EQ(box.GetDragger()->GetCarried(), box.FindMaterial(material));
        const auto [x, y] = mDriver.ScreenPoint(part.GetX(), part.GetY(), 1);
        // Hovers before clicking so the box sees the cursor over the part when the click comes.
        mDriver.Hover(x, y);
        mDriver.Click(x, y);
        // Scene point 150,400 lies beside every part (see the FindPartAt cases), so this click
        // sends the carried material home instead of painting.
        const auto [awayX, awayY] = mDriver.ScreenPoint(150, 400, 1);
        mDriver.Click(awayX, awayY);
        EXPECT_EQ(box.GetDragger()->GetCarried(), nullptr);
        // 0.7 s lets the material finish its way back; until it arrives it stays busy.
        mDriver.Seconds(0.7f);
        EXPECT_FALSE(box.FindMaterial(material)->IsBusy());
    }

    // The message bar's current text key; empty when it shows nothing.
    static std::wstring Message() {
        HoMsg *msg = HoMsg::GetCurrent();
        // Returns empty when there is no current message or it is hidden, so "no message" compares
        // equal to L"".
        return msg && msg->IsVisible() ? msg->GetText()->GetTextKey() : std::wstring();
    }

    // Counts only the FailCross objects that are still alive; dead ones can stay in the object
    // list after their time is up.
    int CountFailCrosses(CorvamereBox &box) {
        int count = 0;
        for (BaseGameObj *obj : box.GetBaseObjects())
            if (dynamic_cast<CorvamereBox::FailCross *>(obj) && !obj->IsDead())
                ++count;
        return count;
    }

    // The item taken from the open bar onto the cursor.
    void TakeFromBar(InventoryPanel &panel, const std::wstring &item) {
        panel.ShowOpen();
        // One tick lets the opened bar lay out its icons before GetIcon reads their position.
        mDriver.Ticks(1);
        const auto *icon = panel.GetIcon(item);
        ASSERT_NE(icon, nullptr);
        // Icon positions are in HUD space, so they are converted with Hud before the click.
        const auto [x, y] = Hud(icon->GetX(), icon->GetY());
        mDriver.Click(x, y);
        ASSERT_EQ(panel.GetHeldItem(), item);
        // Moves the cursor to HUD point 640,150 for 0.01 s so the held item follows the cursor
        // away from the bar.
        HoverHud(640, 150, 0.01f);
    }
};

TEST_F(CorvamereBoxTest, TheStockOfTheBoxIsPaintedIntoAJewelThatIsTakenIntoTheInventory) {
    // The box's entry in a location hands over its stock.
    Inventory::Location &square = Enter();
    ASSERT_NE(square.mCorvamereBoxBtn, nullptr);
    // The entry hands over the cross drawing and both materials but no crystal, so CanAssemble
    // stays false until the blue crystal is given.
    square.mCorvamereBoxBtn->Enable(0);
    EXPECT_TRUE(CorvamereBox::HasBlueprint("CROSS"));
    EXPECT_TRUE(CorvamereBox::HasMaterial("Pb"));
    EXPECT_TRUE(CorvamereBox::HasMaterial("Malachite"));
    EXPECT_FALSE(CorvamereBox::CanAssemble("CROSS"));
    CorvamereBox::GiveCrystal("BLUE");
    ASSERT_TRUE(CorvamereBox::CanAssemble("CROSS"));

    // The box reads its back scene from this entry.
    SetGameString(L"CVB_CORVAMEREBOX_EXIT_LOCATION", L"CH1-Spain-Square");
    CorvamereBox &box = OpenBox();
    EXPECT_EQ(box.GetBackScene(), "CH1-Spain-Square");
    ASSERT_EQ(box.GetBoxState(), CorvamereBox::kReady);
    EXPECT_EQ(box.GetGameState(), MiniGameSceneBase::kPlaying);
    EXPECT_EQ(box.GetCurrentBlueprint(), "CROSS");
    // The apply target takes no mouse input while the box is ready and the player holds nothing.
    EXPECT_FALSE(box.GetApplyObj()->IsMouseEnabled());
    CorvamereBox::Assembly *cross = box.FindAssembly("CROSS");
    ASSERT_NE(cross, nullptr);
    ASSERT_EQ(cross->GetParts().size(), 2u);

    for (CorvamereBox::Part *part : cross->GetParts()) {
        SCOPED_TRACE(part->GetRequiredMaterial());
        Paint(box, *part, part->GetRequiredMaterial());
        EXPECT_EQ(part->GetMaterial(), part->GetRequiredMaterial());
        // Each painted part is saved under its number, for example part 1 as cvb_PART_CROSS_1 =
        // "Pb"; this is what a reload restores.
        EXPECT_EQ(GetGameString(WidenString("cvb_PART_CROSS_" + std::to_string(part->GetNumber())), L""),
                  WidenString(part->GetRequiredMaterial()));
        EXPECT_EQ(part->GetFillObject()->GetAlpha(), 200);
    }
    // Clicking a won crystal seats it in the socket, and its stored state goes from 1 to 2.
    mDriver.Click("CRISTALL_M_BLUE");
    EXPECT_EQ(box.FindCrystal("BLUE")->GetState(), CorvamereBox::Cristall::kInSocket);
    EXPECT_EQ(CorvamereBox::GetStoredCrystalState("BLUE"), 2);

    mDriver.Click("button_create_up");
    // 1.1 s covers the creation before the result is read.
    mDriver.Seconds(1.1f);
    EXPECT_TRUE(CorvamereBox::IsAssemblyComplete("CROSS"));
    EXPECT_FALSE(CorvamereBox::HasBlueprint("CROSS"));
    EXPECT_EQ(box.GetBoxState(), CorvamereBox::kPieceWaits);
    // The input blocker is enabled while the piece waits, which is why the material click below
    // has no effect.
    EXPECT_TRUE(box.GetInputBlocker()->IsMouseEnabled());
    EXPECT_EQ(cross->GetAlpha(), 255);
    EXPECT_EQ(cross->GetDrawing()->GetAlpha(), 0);
    for (CorvamereBox::Part *part : box.GetParts())
        EXPECT_EQ(part->GetMaterial(), "");
    // The default "?" would come back for a missing key, so the expected "" shows the part entry
    // was written empty rather than removed.
    EXPECT_EQ(GetGameString(L"cvb_PART_CROSS_1", L"?"), L"");
    // The skip button's hint now points at the piece instead of skipping.
    bool hasTarget = true;
    FPoint target;
    // While a piece waits, the hint reports a target, and the skip achievement flag stays unset
    // because nothing was skipped.
    EXPECT_TRUE(box.GetHintTarget(hasTarget, target));
    EXPECT_FALSE(GetSceneBool(L"Is_Skip_This_MG___ACHIEVE", false));

    // A click on a material under the blocker does nothing; the piece itself is taken.
    mDriver.Click("MATERIAL_M_Pb");
    EXPECT_EQ(box.GetDragger()->GetCarried(), nullptr);
    mDriver.Click("OBJECT_CROSS");
    // Taking the piece clears its complete flag.
    EXPECT_FALSE(CorvamereBox::IsAssemblyComplete("CROSS"));
    // The received-item window closes with a click; the item is in the bar and the box leads back.
    mDriver.Seconds(0.6f);
    const auto [windowX, windowY] = Hud(640, 384);
    // Clicking the received-item window at HUD point 640,384 closes it.
    mDriver.Click(windowX, windowY);
    mDriver.Seconds(0.5f);
    EXPECT_TRUE(box.GetInventoryPanel()->HasItem(L"CH1-MALTESE-CROSS"));
    EXPECT_EQ(GetGameString(L"INVENTORY_POS_0", L""), L"CH1-MALTESE-CROSS");
    // Taking the piece leaves the blue crystal in the socket.
    EXPECT_EQ(CorvamereBox::GetStoredCrystalState("BLUE"), 2);
    EXPECT_EQ(box.GetBoxState(), CorvamereBox::kNothingToMake);
    // The streamed message is built only when the expectation fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(CorvamereBoxTest, CreateAnswersEveryWrongSetUpWithoutLosingProgress) {
    struct Case {
        const char *mWhat;
        Store mStore;
        std::wstring mMessage;
        bool mPartsEmptied;
        int mCrosses;
    };
    // The cross correctly painted, with both blue and yellow crystals won but neither in the
    // socket; each case overrides entries of this base.
    const Store cross = {{L"cvb_BLUEPRINT_CROSS", L"cvb_MATERIAL_Pb", L"cvb_MATERIAL_Malachite"},
                         {{L"cvb_CRISTALL_BLUE", 1}, {L"cvb_CRISTALL_YELLOW", 1}},
                         {{L"cvb_PART_CROSS_1", L"Pb"}, {L"cvb_PART_CROSS_2", L"Malachite"}}};
    // Takes the store by value, so each case edits its own copy and the base stays unchanged.
    auto with = [](Store store, const std::map<std::wstring, int> &ints,
                   const std::map<std::wstring, std::wstring> &strings) {
        for (const auto &[key, value] : ints)
            store.mInts[key] = value;
        for (const auto &[key, value] : strings)
            store.mStrings[key] = value;
        return store;
    };
    // An empty socket and a missing drawing only show a message. A wrong crystal, swapped
    // materials or an empty part show "mistake", empty the painted parts and draw two strokes.
    const std::vector<Case> cases = {
        {"an empty socket", cross, L"CORVAMERE_BOX_NEED_INS_CRISTALL_IN_HOLE", false, 0},
        {"a crystal of the wrong colour", with(cross, {{L"cvb_CRISTALL_YELLOW", 2}}, {}),
         L"CORVAMERE_BOX_I_MAKE_MISTAKE", true, 2},
        {"the materials swapped",
         with(cross, {{L"cvb_CRISTALL_BLUE", 2}}, {{L"cvb_PART_CROSS_1", L"Malachite"}, {L"cvb_PART_CROSS_2", L"Pb"}}),
         L"CORVAMERE_BOX_I_MAKE_MISTAKE", true, 2},
        {"a part left empty", with(cross, {{L"cvb_CRISTALL_BLUE", 2}}, {{L"cvb_PART_CROSS_2", L""}}),
         L"CORVAMERE_BOX_I_MAKE_MISTAKE", true, 2},
        {"no drawing in the box",
         {{L"cvb_MATERIAL_Pb"}, {{L"cvb_CRISTALL_BLUE", 2}}, {{L"cvb_PART_CROSS_1", L"Pb"}}},
         L"CORVAMERE_BOX_IS_NEED_BLUEPRINT", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        Guidance::PlayerStore player;
        // Repeated because the new player store no longer holds what SetUp wrote into the previous
        // one.
        SetGameBool(L"cvb_first_iteration", true);
        Tutorial::DisableAll();
        c.mStore.Apply();
        CorvamereBox &box = OpenBox();
        // Read before Create so the check can tell whether Create emptied the part or left it
        // alone.
        const std::wstring part1 = GetGameString(L"cvb_PART_CROSS_1", L"");

        // Called directly rather than through the button, so every case reaches Create the same
        // way.
        box.Create();
        mDriver.Ticks(30);
        EXPECT_EQ(Message(), c.mMessage);
        EXPECT_EQ(CountFailCrosses(box), c.mCrosses);
        EXPECT_EQ(GetGameString(L"cvb_PART_CROSS_1", L"?"), c.mPartsEmptied ? L"" : part1);
        EXPECT_EQ(box.FindAssembly("CROSS")->GetParts().front()->GetMaterial(),
                  c.mPartsEmptied ? "" : NarrowString(part1));
        // Nothing else is undone: the drawing, the materials and the crystals stay.
        EXPECT_FALSE(CorvamereBox::IsAssemblyComplete("CROSS"));
        // Only the cases based on the cross store list the drawing first; the no-drawing case
        // starts with the lead flag.
        EXPECT_EQ(CorvamereBox::HasBlueprint("CROSS"), c.mStore.mFlags.front() == L"cvb_BLUEPRINT_CROSS");
        EXPECT_TRUE(CorvamereBox::HasMaterial("Pb"));
        // Every case's store has a blue crystal entry, so at() finds it, and the crystal state
        // must be unchanged by the failed create.
        EXPECT_EQ(CorvamereBox::GetStoredCrystalState("BLUE"), c.mStore.mInts.at(L"cvb_CRISTALL_BLUE"));
        // The strokes are gone after their 1.75 s.
        mDriver.Seconds(2);
        EXPECT_EQ(CountFailCrosses(box), 0);
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(CorvamereBoxTest, ItemsAppliedToTheBoxStockItAndOthersStayInTheHand) {
    struct Case {
        std::wstring mItem;
        bool mTaken;
        std::string mMaterial;   // held afterwards, when any
        std::string mBlueprint;  // lying in the box afterwards, when any
    };
    // Coins, marble and crystal become materials, the drawings become drawings in the box, and the
    // sword is no source and stays in the hand.
    const std::vector<Case> cases = {
        {L"CH1-SILVER-COIN", true, "Ag", ""},
        {L"CH3-PIECE-OF-MARBLE", true, "CaCO3", ""},
        {L"CH2-CRYSTAL", true, "Cristall", ""},
        {L"CH1-ANGEL-STATUE-DRAWING", true, "", "ANGEL"},
        {L"CE-CANNON-SIGHT-BLUEPRINT", true, "", "CANNON"},
        {L"CH1-SWORD", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.mItem));
        Guidance::PlayerStore player;
        SetGameBool(L"cvb_first_iteration", true);
        Tutorial::DisableAll();
        CorvamereBox &box = OpenBox();
        // A fresh store holds no stock, so the box starts with nothing to make.
        ASSERT_EQ(box.GetBoxState(), CorvamereBox::kNothingToMake);
        InventoryPanel &panel = *box.GetInventoryPanel();
        panel.AddItemAtOnce(c.mItem);
        // A source item in the live bar makes assembly possible; items that are not taken are not
        // checked here.
        EXPECT_TRUE(CorvamereBox::IsAssemblyPossible(&panel) || !c.mTaken);
        TakeFromBar(panel, c.mItem);

        // Scene point 300,400 is where the held item is applied to the box.
        const auto [x, y] = mDriver.ScreenPoint(300, 400);
        mDriver.Click(x, y);
        mDriver.Seconds(2);
        EXPECT_EQ(panel.HasItem(c.mItem), !c.mTaken);
        if (!c.mMaterial.empty()) {
            EXPECT_TRUE(CorvamereBox::HasMaterial(c.mMaterial));
            // A material received this way shows at full alpha in the box.
            EXPECT_EQ(box.FindMaterial(c.mMaterial)->GetAlpha(), 255);
        }
        if (!c.mBlueprint.empty()) {
            EXPECT_TRUE(CorvamereBox::HasBlueprint(c.mBlueprint));
            // A drawing received into an empty box becomes the current one, and its picture shows.
            EXPECT_EQ(box.GetCurrentBlueprint(), c.mBlueprint);
            EXPECT_EQ(box.FindAssembly(c.mBlueprint)->GetDrawing()->GetAlpha(), 255);
        }
        if (!c.mTaken) {
            // A refused item gets some message, and no drawing becomes current.
            EXPECT_NE(Message(), L"");
            EXPECT_EQ(box.GetCurrentBlueprint(), "");
        }
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(CorvamereBoxTest, APaintedMaterialFindsOnlyPartsOfTheCurrentDrawingThatItWouldChange) {
    StockCross();
    CorvamereBox::GiveBlueprint("TRUMPET");  // later in list order: not current
    // Part 1 already holds lead, which the second case relies on.
    SetGameString(L"cvb_PART_CROSS_1", L"Pb");
    CorvamereBox &box = OpenBox();
    ASSERT_EQ(box.GetCurrentBlueprint(), "CROSS");
    CorvamereBox::Part *cross1 = box.FindAssembly("CROSS")->GetParts()[0];
    CorvamereBox::Part *trumpet1 = box.FindAssembly("TRUMPET")->GetParts()[0];
    struct Case {
        const char *mWhat;
        float mX, mY;
        std::string mMaterial;
        CorvamereBox::Part *mFound;
    };
    // A part is found only when the carried material would change it: the same material gives
    // null, and so does a point beside every part.
    const std::vector<Case> cases = {
        {"another material over the part", cross1->GetX(), cross1->GetY(), "Malachite", cross1},
        {"the material the part already holds", cross1->GetX(), cross1->GetY(), "Pb", nullptr},
        {"beside every part", 150, 400, "Malachite", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(box.FindPartAt(c.mX, c.mY, c.mMaterial), c.mFound);
    }
    // The trumpet's parts lie under the cross's but are never a target.
    EXPECT_NE(box.FindPartAt(trumpet1->GetX(), trumpet1->GetY(), "Cu"), trumpet1);
    // Called after the lookups; it must add nothing to the reports checked next.
    box.ClearPartHighlights();
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(CorvamereBoxTest, ASkipMakesTheReadyPiece) {
    StockCross();
    // The skip must produce a correct piece even though this part holds the wrong material.
    SetGameString(L"cvb_PART_CROSS_1", L"Malachite");  // painted wrong: the skip paints it right
    CorvamereBox &box = OpenBox();
    ASSERT_EQ(box.GetBoxState(), CorvamereBox::kReady);
    ASSERT_EQ(box.GetGameState(), MiniGameSceneBase::kPlaying);

    box.SkipGame();
    mDriver.Seconds(1.1f);
    EXPECT_TRUE(CorvamereBox::IsAssemblyComplete("CROSS"));
    // The skip also seats the blue crystal, raising its state to 2.
    EXPECT_EQ(CorvamereBox::GetStoredCrystalState("BLUE"), 2);
    EXPECT_EQ(box.GetBoxState(), CorvamereBox::kPieceWaits);
    EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_MG___ACHIEVE", false));
    // Skipping disables tutorial steps 16 to 18.
    for (int step : {16, 17, 18})
        EXPECT_TRUE(Tutorial::IsStepDisabled(step)) << step;
    EXPECT_EQ(CountFailCrosses(box), 0);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(CorvamereBoxTest, TheBoxKeepsItsStateAcrossASaveAndAReload) {
    CorvamereBox::GiveBlueprint("TRUMPET");
    CorvamereBox::GiveMaterial("Ag");
    CorvamereBox::GiveMaterial("Cu");
    CorvamereBox::GiveCrystal("VIOLET");
    CorvamereBox::GiveCrystal("YELLOW");
    {
        CorvamereBox &box = OpenBox();
        CorvamereBox::Part *part = box.FindAssembly("TRUMPET")->GetParts()[0];
        ASSERT_EQ(part->GetRequiredMaterial(), "Ag");
        Paint(box, *part, "Ag");
        mDriver.Click("CRISTALL_M_YELLOW");
        // Only one crystal fits the socket, so seating the violet one moves the yellow one back.
        mDriver.Click("CRISTALL_M_VIOLET");  // the yellow one goes back to its place
        mDriver.Seconds(0.5f);
    }
    // Reloads the saved player state; everything checked below comes from what the first box
    // stored.
    mPlayer.Reload();

    CorvamereBox &box = OpenBox();
    EXPECT_EQ(box.GetCurrentBlueprint(), "TRUMPET");
    CorvamereBox::Part *part = box.FindAssembly("TRUMPET")->GetParts()[0];
    EXPECT_EQ(part->GetMaterial(), "Ag");
    EXPECT_EQ(part->GetFillObject()->GetAlpha(), 200);
    EXPECT_EQ(box.FindAssembly("TRUMPET")->GetParts()[1]->GetMaterial(), "");
    EXPECT_EQ(box.FindCrystal("VIOLET")->GetState(), CorvamereBox::Cristall::kInSocket);
    // The yellow crystal was won but moved out of the socket, and the blue one was never given.
    EXPECT_EQ(box.FindCrystal("YELLOW")->GetState(), CorvamereBox::Cristall::kResting);
    EXPECT_EQ(box.FindCrystal("BLUE")->GetState(), CorvamereBox::Cristall::kNotWon);
    // Only materials that were given are held; lead was never given, so its sprite stays hidden at
    // alpha 0.
    EXPECT_TRUE(box.FindMaterial("Cu")->IsHeld());
    EXPECT_FALSE(box.FindMaterial("Au")->IsHeld());
    EXPECT_EQ(box.FindMaterial("Au")->GetAlpha(), 0);
    EXPECT_EQ(box.GetBoxState(), CorvamereBox::kReady);
    EXPECT_EQ(box.GetGameState(), MiniGameSceneBase::kPlaying);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(CorvamereBoxTest, APieceTheDescriptionLacksIsReportedOnceAndWhatItStandsForIsKept) {
    // A box with the cross alone: no materials, no crystals.
    WriteScene("CorvamereBox",
               R"(<Image id="BLUEPRINT_CROSS" image="IMAGE_B" pos="505 199" size="400 276" layer="25"/>
                  <Image id="COLOR_CROSS_1" image="IMAGE_C" pos="445 199" size="100 100" layer="24"/>
                  <Image id="BORDER_CROSS_Pb_1" image="IMAGE_P" pos="445 199" size="100 100" layer="23"/>
                  <Image id="OBJECT_CROSS" image="IMAGE_O" pos="492 205" size="200 200" layer="5"/>)",
               {"IMAGE_B", "IMAGE_C", "IMAGE_P", "IMAGE_O"});
    // Stocks lead and malachite, which the written description has no objects for.
    StockCross();
    CorvamereBox &box = OpenBox();
    EXPECT_EQ(box.GetBoxState(), CorvamereBox::kNothingToMake);
    // Asking for the state a second time must not repeat the report about the missing object.
    box.GetBoxState();  // asked again: no second report
    InventoryPanel &panel = *box.GetInventoryPanel();
    panel.AddItemAtOnce(L"CH1-SILVER-COIN");
    TakeFromBar(panel, L"CH1-SILVER-COIN");
    const auto [x, y] = mDriver.ScreenPoint(300, 400);
    mDriver.Click(x, y);
    mDriver.Seconds(2);
    EXPECT_FALSE(panel.HasItem(L"CH1-SILVER-COIN"));
    // The coin still becomes silver in the stock, even though the box has no object to show it.
    EXPECT_TRUE(CorvamereBox::HasMaterial("Ag"));
    // With no crystal in the socket, Create shows only its message, so it cannot add another
    // report.
    box.Create();  // no crystal is in the socket: only its message

    // Counts each missing-object line per name, so both a missing line and a doubled line fail the
    // expectation.
    std::map<std::string, int> reports;
    for (const std::string &line : mDriver.Game().LogLines())
        for (const char *name : {"MATERIAL_M_Pb", "MATERIAL_M_Ag"})
            if (line.find(std::string("has no object \"") + name + "\"") != std::string::npos)
                ++reports[name];
    EXPECT_EQ(reports, (std::map<std::string, int>{{"MATERIAL_M_Ag", 1}, {"MATERIAL_M_Pb", 1}}));
}

TEST_F(CorvamereBoxTest, TheFirstVisitOfTheMainGameStartsTheExitStepAndTheBonusChapterNone) {
    struct Case {
        int mSlot;
        bool mExitStep;
    };
    // Slot 0 is the main game and slot 1 the bonus chapter; only slot 0 starts the exit step.
    for (const Case &c : std::vector<Case>{{0, true}, {1, false}}) {
        SCOPED_TRACE(c.mSlot);
        Guidance::PlayerStore player;
        SetCurrentSlot(c.mSlot);
        // No crystal is given, so the box opens with nothing to make.
        CorvamereBox::GiveBlueprint("CROSS");
        CorvamereBox::GiveMaterial("Pb");
        CorvamereBox::GiveMaterial("Malachite");
        CorvamereBox &box = OpenBox();
        EXPECT_EQ(box.GetBoxState(), CorvamereBox::kNothingToMake);
        EXPECT_EQ(Tutorial::IsStepActive(15), c.mExitStep);
        // In the main game, steps 16 to 18 stay enabled; in the bonus chapter they are disabled.
        for (int step = 16; step <= 18; ++step)
            EXPECT_EQ(Tutorial::IsStepDisabled(step), !c.mExitStep) << step;
        // The mouse layer is 1 while the exit step runs and 0 otherwise.
        EXPECT_EQ(box.GetMouseLayer(), c.mExitStep ? 1 : 0);
        // The tutorial state is cleared before the next case.
        Tutorial::ClearActiveSteps();
        Tutorial::ClearDialogShown();
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

}  // namespace

}  // namespace CorvamereBoxTests
