// The journal in the running game over the generated tree: notes added and re-added with their states, order,
// sounds and papers, kept in a real player file and counted once per player; the book's spreads, turns and close;
// every note's page; a note's movie replayed with its voice while the scene's sounds wait; the HUD button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/application/VeskApp.h"
#include "game/guidance/Journal.h"
#include "game/guidance/JournalNote.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/Journal_JournalMovie.h"
#include "game/guidance/Map.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/JournalBtn_LightMap.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitResource.h"
#include "media/EngineImage.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/ImagePlayer.h"
#include "objects/MovieObj.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace JournalTests {

using namespace Vesk;
namespace JS = Vesk::JournalSystem;

namespace {

constexpr int kVoiceStream = 1;  // the music stream voices play on

// Counts what the registry tells it.
struct Counter : JS::JournalSystemListener {
    void OnJournalChanged() override { ++mCalls; }
    int mCalls = 0;
};

// Fixture for every journal test: a started game with one fresh user, standing in a key scene that
// has a journal button, plus helpers that drive the mouse and frames the way a player would.
class JournalTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        // A failure in the base setup stops here, so no test runs without a game.
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // Each test gets its own user, so notes, counts and saved games never carry over between
        // tests.
        ASSERT_TRUE(AddUser(L"Tester"));
        App().SetAppState(CorvamereApp::kContinueScene);
        // A location that adds no note of its own.
        SceneManager::ChangeScene("SCENE_DEFAULT", 0);
        // The frames run before the current scene is read, so the cast below sees the scene that
        // the change produced.
        mDriver.RunFrames(60);
        // dynamic_cast yields null for a scene that is not a KeySceneBase; the assertions that
        // follow catch that and a scene without a journal button.
        mScene = dynamic_cast<KeySceneBase *>(App().GetSceneManager()->GetCurrentScene());
        ASSERT_NE(mScene, nullptr);
        ASSERT_NE(mScene->mJournalBtn, nullptr);
        // Recording the log length here means LogCount and ExpectNothingMissing only look at lines
        // written during the test body, not during start-up.
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        // One test switches gLanguageCode to "ru"; resetting the global here keeps later tests on
        // English titles.
        gLanguageCode = L"en";
        StartedGameTest::TearDown();
    }

    void Frames(int count) { mDriver.RunFrames(count); }
    // At maps the object's scene position to whole screen pixels, telling SceneToScreen whether
    // the object sits on a non-zero mouse layer.
    std::pair<int, int> At(const BaseGameObj *obj) {
        float x = 0, y = 0;
        mScene->SceneToScreen(obj->GetX(), obj->GetY(), obj->GetMouseLayer() != 0, x, y);
        return {int(x), int(y)};
    }
    // Hover makes two moves one pixel apart, each with its own frame, so the pointer both arrives
    // over the object and moves while over it.
    void Hover(const BaseGameObj *obj) {
        const auto [x, y] = At(obj);
        mDriver.MouseMove(x, y);
        Frames(1);
        mDriver.MouseMove(x + 1, y);
        Frames(1);
    }
    // A press and a release, each delivered by a frame of its own.
    void Click(const BaseGameObj *obj, int button = KIT_MB_LEFT) {
        // The press and release go at x + 1, where Hover left the pointer, so no extra move event
        // comes between the hover and the press.
        Hover(obj);
        const auto [x, y] = At(obj);
        mDriver.MouseDown(x + 1, y, button);
        Frames(1);
        mDriver.MouseUp(x + 1, y, button);
        Frames(1);
    }
    // Live objects of that class in a mouse layer.
    template <class T>
    std::vector<T *> OnLayer(int layer) {
        return Live::OnLayer<T>(*mScene, layer);
    }
    Journal *OpenJournal() {
        // Mouse layer 1 is where the tests later look for a Journal; the last argument is the
        // fade, and a later test passes 0 to get the book with no fade.
        auto *journal = new Journal(mScene, 1, 0.3f);
        // Forty frames let the opening settle before a test reads pages or clicks the book.
        Frames(40);
        return journal;
    }
    // The add order as the store holds it.
    std::vector<int> Order() {
        // Order reads the add-index slots only up to the stored count, so stale slots past the
        // count never show.
        std::vector<int> order;
        for (int i = 0; i < JS::GetAddedNotesCount(); ++i)
            order.push_back(JS::GetNoteByAddIndex(i));
        return order;
    }
    // An add order written straight into the store, every note new.
    void WriteOrder(const std::vector<int> &ids) {
        // WriteOrder goes around AddNote, so no sound, paper, listener call or first-take count
        // comes from notes written this way.
        for (size_t i = 0; i < ids.size(); ++i) {
            JS::SetNoteByAddIndex(int(i), ids[i]);
            JS::SetNoteState(ids[i], JS::NoteNew);
        }
        SetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", int(ids.size()));
    }
    void ClearJournal() {
        // ClearJournal zeroes the per-note ints for every id from 0 through EmptyPageId inclusive,
        // then the count; the add-index slots stay, but a count of 0 hides them from Order.
        for (int id = 0; id <= Journal::EmptyPageId; ++id)
            SetGameInt(FormatWideString(L"JOURNAL_NOTE_%d", id), 0);
        SetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", 0);
    }
    int LogCount(const std::string &text) {
        const std::vector<std::string> lines = mDriver.LogLines();
        // LogCount matches substrings in the lines since mLogStart; a line holding the text twice
        // still counts once.
        return int(std::count_if(lines.begin() + long(mLogStart), lines.end(),
                                 [&](const std::string &line) { return line.find(text) != std::string::npos; }));
    }
    void ExpectNothingMissing() {
        const std::vector<std::string> lines = mDriver.LogLines();
        // Any line since the test began that holds one of these words fails the test, with the
        // offending line printed.
        for (size_t i = mLogStart; i < lines.size(); ++i)
            for (const char *word : {"missing", "not found", "cannot", "can't", "MessageBox", "Journal:"})
                EXPECT_EQ(lines[i].find(word), std::string::npos) << lines[i];
    }
    MusicManager &Music() { return *App().GetMusicManager(); }

    KeySceneBase *mScene = nullptr;
    size_t mLogStart = 0;
};

}  // namespace

// Each case clears the journal, runs its set-up steps, and then checks only what the last step
// does: the add order, note states, the add sound, the papers on layer 4 and the listener calls.
TEST_F(JournalTest, NotesAreAddedAndReAddedWithTheirStatesSoundsAndPapers) {
    enum Op { kAdd, kReAdd, kSeen };
    struct Step {
        Op mOp;
        int mId;
        bool mShow;
    };
    struct Case {
        const char *mName;
        std::vector<Step> mSetUp;
        Step mLast;
        std::vector<int> mOrder;
        // In "re-add moves to the end", notes 1, 2 and 3 are added and notes 1 and 2 are seen;
        // re-adding 1 gives the order {2, 3, 1}. Note 1 turns new again and note 2 stays seen. The
        // sound plays even with mShow false, no paper appears, and the listener hears one change.
        std::vector<std::pair<int, int>> mStates;  // id, state after the last step
        bool mSound;
        int mPapers;
        int mTold;
    } cases[] = {
        {"add", {}, {kAdd, 5, true}, {5}, {{5, JS::NoteNew}}, true, 1, 1},
        {"add quietly", {}, {kAdd, 5, false}, {5}, {{5, JS::NoteNew}}, false, 0, 1},
        {"add a new note again", {{kAdd, 5, false}}, {kAdd, 5, true}, {5}, {{5, JS::NoteNew}}, false, 0, 0},
        {"add a seen note again", {{kAdd, 5, false}, {kSeen, 5, false}}, {kAdd, 5, true}, {5}, {{5, JS::NoteSeen}},
         false, 0, 0},
        {"re-add moves to the end",
         {{kAdd, 1, false}, {kAdd, 2, false}, {kAdd, 3, false}, {kSeen, 1, false}, {kSeen, 2, false}},
         {kReAdd, 1, false},
         {2, 3, 1},
         {{1, JS::NoteNew}, {2, JS::NoteSeen}, {3, JS::NoteNew}},
         true,
         0,
         1},
        {"re-add the newest", {{kAdd, 1, false}, {kAdd, 2, false}, {kSeen, 2, false}}, {kReAdd, 2, true}, {1, 2},
         {{2, JS::NoteNew}}, true, 1, 1},
        {"re-add a note never added", {{kAdd, 1, false}}, {kReAdd, 7, true}, {1}, {{7, JS::NoteAbsent}}, false, 0,
         0},
    };
    // kSeen ignores mShow and only sets the note's state, the same way the tests mark notes seen
    // elsewhere.
    const auto run = [this](const Step &step) {
        if (step.mOp == kAdd)
            JS::AddNote(step.mId, mScene, step.mShow);
        else if (step.mOp == kReAdd)
            JS::ReAddNote(step.mId, mScene, step.mShow);
        else
            JS::SetNoteState(step.mId, JS::NoteSeen);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        ClearJournal();
        for (const Step &step : c.mSetUp)
            run(step);
        Frames(250);  // earlier papers gone
        // Stopping sounds after the wait means only a sound started by the last step can be
        // playing when it is checked.
        StopAllSfx();
        Counter counter;
        JS::AddListener(&counter);
        JS::AddListener(&counter);  // held once
        run(c.mLast);
        // The counter is removed before it goes out of scope at the end of the iteration.
        JS::RemoveListener(&counter);
        // One frame lets the last step's paper and sound appear before they are counted.
        Frames(1);
        EXPECT_EQ(Order(), c.mOrder);
        for (const auto &[id, state] : c.mStates)
            EXPECT_EQ(JS::GetNoteState(id), state) << id;
        EXPECT_EQ(IsSfxPlaying("misc/note_add"), c.mSound);
        // Papers are counted as ImagePlayer objects on mouse layer 4.
        EXPECT_EQ(int(OnLayer<ImagePlayer>(4).size()), c.mPapers);
        EXPECT_EQ(counter.mCalls, c.mTold);
        // The button glows exactly while a note is new.
        EXPECT_EQ(mScene->mJournalBtn->GetGlow1()->IsOff(), !JS::HasNewNotes());
    }
    ExpectNothingMissing();
}

TEST_F(JournalTest, TheOrderSurvivesAReloadAndAFirstTakeCountsOncePerPlayer) {
    // Reading the count first makes the checks relative to whatever this user had before the test.
    const int before = GetAchieveCount(13);
    // Three distinct first adds raise the count by 3; the re-add of note 3 after them adds
    // nothing.
    for (int id : {3, 1, 7})
        JS::AddNote(id, mScene, false);
    JS::ReAddNote(3, mScene, false);
    EXPECT_EQ(GetAchieveCount(13), before + 3);
    // The save and reload go through the real player file, so the order and states below are what
    // was written to disk.
    ASSERT_TRUE(Profile::Instance().Save());
    ASSERT_TRUE(Profile::Instance().LoadUser(CurrentUserId));
    // The adds gave {3, 1, 7}; re-adding note 3 moved it to the end, and that order survives the
    // reload.
    EXPECT_EQ(Order(), (std::vector<int>{1, 7, 3}));
    EXPECT_EQ(JS::GetNoteState(7), JS::NoteNew);

    // Another saved game has a journal of its own, but the user took note 1 already.
    SetCurrentSlot(1);
    // Slot 1 starts with an empty journal of its own.
    EXPECT_TRUE(Order().empty());
    JS::AddNote(1, mScene, false);
    JS::AddNote(9, mScene, false);
    EXPECT_EQ(Order(), (std::vector<int>{1, 9}));
    // Only note 9 adds to the count, because this user has already taken note 1 in slot 0.
    EXPECT_EQ(GetAchieveCount(13), before + 4);
    SetCurrentSlot(0);
    EXPECT_EQ(Order(), (std::vector<int>{1, 7, 3}));

    // A second player takes it for the first time.
    ASSERT_TRUE(AddUser(L"Second"));
    EXPECT_TRUE(Order().empty());
    // The count belongs to each user, so the second user starts from 0 and their first add of note
    // 1 counts.
    EXPECT_EQ(GetAchieveCount(13), 0);
    JS::AddNote(1, mScene, false);
    EXPECT_EQ(GetAchieveCount(13), 1);
}

TEST_F(JournalTest, TheBookOpensOnTheSpreadWithTheNewestNote) {
    // mStored is the spread index saved before opening; mOpened is the spread the book should open
    // on and then save back.
    struct Case {
        const char *mName;
        std::vector<int> mOrder;
        std::vector<int> mSeen;
        int mStored;
        std::vector<std::pair<int, int>> mSpreads;
        int mOpened;
    } cases[] = {
        {"odd count", {4, 8, 15}, {}, -1, {{4, 8}, {15, Journal::EmptyPageId}}, 1},
        {"new notes on the first and the last spread", {4, 8, 15, 16}, {8, 15}, 0, {{4, 8}, {15, 16}}, 1},
        {"only the first spread new", {4, 8, 15, 16}, {8, 15, 16}, 1, {{4, 8}, {15, 16}}, 0},
        {"nothing new: the stored spread", {4, 8, 15, 16}, {4, 8, 15, 16}, 0, {{4, 8}, {15, 16}}, 0},
        {"no notes", {}, {}, 3, {}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        ClearJournal();
        WriteOrder(c.mOrder);
        for (int id : c.mSeen)
            JS::SetNoteState(id, JS::NoteSeen);
        SetGameInt(L"JOURNAL_LAST_OPENED_Razvorot", c.mStored);
        Journal *journal = OpenJournal();
        std::vector<std::pair<int, int>> spreads;
        for (const Journal::JournalSpread &spread : journal->GetSpreads())
            spreads.emplace_back(spread.left, spread.right);
        EXPECT_EQ(spreads, c.mSpreads);
        EXPECT_EQ(journal->GetCurrentSpread(), c.mOpened);
        // Opening writes the spread it chose back to the same key.
        EXPECT_EQ(GetGameInt(L"JOURNAL_LAST_OPENED_Razvorot"), c.mOpened);
        // Opening marks every note seen, so no new notes remain.
        EXPECT_FALSE(JS::HasNewNotes());
        EXPECT_TRUE(mScene->IsPaused());
        // Page objects exist exactly when there are notes to show.
        EXPECT_EQ(journal->GetPageObjects().empty(), c.mOrder.empty());
        // No turn from a book without notes, nor corner images that promise one.
        if (c.mOrder.empty()) {
            Hover(journal->GetLeftTurnArea());
            EXPECT_FALSE(journal->AreLeftCornersShown());
            Click(journal->GetLeftTurnArea());
            EXPECT_EQ(journal->GetCurrentSpread(), 3);
        }
        // Closing and waiting between cases makes sure each case opens a fresh book.
        journal->Close();
        Frames(40);
    }
    ExpectNothingMissing();
}

TEST_F(JournalTest, PagesTurnBothWaysAndStopAtTheEndsAndClosingResumesTheScene) {
    // Five notes make three spreads, {0,1}, {2,3} and {4, EmptyPageId}; note 4 is the newest, so
    // the book opens on the last spread, index 2.
    WriteOrder({0, 1, 2, 3, 4});
    Journal *journal = OpenJournal();
    ASSERT_EQ(journal->GetCurrentSpread(), 2);
    struct Case {
        bool mLeft;
        int mSpread;
        bool mSound;
    } cases[] = {
        {false, 2, false}, {true, 1, true}, {true, 0, true}, {true, 0, false}, {false, 1, true},
    };
    for (const Case &c : cases) {
        // The trace is the case's index in the table.
        SCOPED_TRACE(&c - cases);
        StopAllSfx();
        BaseGameObj *area = c.mLeft ? journal->GetLeftTurnArea() : journal->GetRightTurnArea();
        Click(area);
        EXPECT_EQ(journal->GetCurrentSpread(), c.mSpread);
        EXPECT_EQ(IsSfxPlaying("misc/journal_page_1"), c.mSound);
        // The hovered side shows its corner only while it can turn further.
        const bool further = c.mLeft ? c.mSpread > 0 : c.mSpread < 2;
        EXPECT_EQ(c.mLeft ? journal->AreLeftCornersShown() : journal->AreRightCornersShown(), further);
    }
    // The pictures of pages turned away are let go.
    EXPECT_EQ(App().GetResourceManager()->GetImageIfLoaded(L"IMAGE_JOURNAL_NOTE_HER_EYES").Get(), nullptr);

    Click(journal->GetExitButton());
    // The scene is unpaused as soon as the exit is clicked, but the mouse stays on layer 1 until
    // the close animation has run.
    EXPECT_FALSE(mScene->IsPaused());
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    Frames(32);
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
    EXPECT_TRUE(OnLayer<Journal>(1).empty());
    // After the close the button is back on cell 0.
    EXPECT_EQ(mScene->mJournalBtn->GetCell(), 0);
    ExpectNothingMissing();
}

TEST_F(JournalTest, EveryNoteBuildsItsPageAndTheRightPageIsTheLeftShifted) {
    // Each note on both pages of one spread.
    for (int id = 0; id < JournalNote::kCount; ++id) {
        SCOPED_TRACE(id);
        ClearJournal();
        SetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", 2);
        JS::SetNoteByAddIndex(0, id);
        JS::SetNoteByAddIndex(1, id);
        JS::SetNoteState(id, JS::NoteNew);
        Journal *journal = OpenJournal();
        const std::vector<BaseGameObj *> &objects = journal->GetPageObjects();
        const JournalNote *note = GetJournalNote(id);
        // Each page holds two objects plus either the single movie object or one more object and
        // the note's overlays; for example, a note with no movie and two overlays gives 5 per page
        // and 10 in all.
        const size_t perPage = 2 + (note->mMovie ? 1 : 1 + note->mOverlays.size());
        ASSERT_EQ(objects.size(), 2 * perPage);
        for (size_t i = 0; i < perPage; ++i) {
            const BaseGameObj *left = objects[i], *right = objects[perPage + i];
            // Each right-page object is its left twin moved 460 to the right at the same height.
            EXPECT_FLOAT_EQ(right->GetX() - left->GetX(), 460);
            EXPECT_FLOAT_EQ(right->GetY(), left->GetY());
            // Every text's key must resolve to some text, and every sprite must have an image
            // loaded.
            if (auto *text = dynamic_cast<const TextML *>(left)) {
                EXPECT_FALSE(text->GetText().empty()) << NarrowString(text->GetTextKey());
            }
            if (auto *sprite = dynamic_cast<const AnimSprite *>(left)) {
                EXPECT_NE(sprite->GetImage(), nullptr);
            }
        }
        // The first object is the title, which the cast below expects to be a TextML in the
        // English font.
        EXPECT_FLOAT_EQ(objects[0]->GetX(), 390);
        EXPECT_FLOAT_EQ(objects[0]->GetY(), 60);
        EXPECT_EQ(dynamic_cast<const TextML *>(objects[0])->GetFontName(), L"FONT_MINION24");
        if (note->mMovie) {
            auto *movie = dynamic_cast<Journal::JournalMovie *>(objects[2]);
            ASSERT_NE(movie, nullptr);
            // The movie's file name, resolved through KitResource, must be a real file on disk.
            EXPECT_TRUE(std::filesystem::is_regular_file(
                KitResource::resolvePath(NarrowString(movie->GetMovie()->GetFileName()))));
        }
        journal->Close();
        Frames(40);
    }
    ExpectNothingMissing();

    // Russian titles; a note the catalogue lacks is reported once and its page stays empty.
    gLanguageCode = L"ru";
    ClearJournal();
    SetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", 2);
    // Note 57 fills the left page and note 0 the right; only three objects come back, and all of
    // them belong to the right page.
    JS::SetNoteByAddIndex(0, 57);
    JS::SetNoteByAddIndex(1, 0);
    JS::SetNoteState(0, JS::NoteNew);
    Journal *journal = OpenJournal();
    ASSERT_EQ(journal->GetPageObjects().size(), 3u);
    EXPECT_EQ(dynamic_cast<const TextML *>(journal->GetPageObjects()[0])->GetFontName(), L"FONT_COURIER");
    // 850 is the left title position of 390 plus the 460 shift, and the title uses the font
    // checked here for "ru".
    EXPECT_FLOAT_EQ(journal->GetPageObjects()[0]->GetX(), 850);
    // Rebuilding the same spread lets the test check that the uncatalogued note is reported only
    // once across both builds.
    journal->ShowSpread(0, false);
    EXPECT_EQ(LogCount("note 57 is not in the catalogue"), 1);
}

TEST_F(JournalTest, AMovieReplaysWithItsVoiceWhileTheSceneSoundsWait) {
    // The ambience set here is what the movie must replace and then give back.
    mScene->PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);

    WriteOrder({4});  // the intro video
    Journal *journal = OpenJournal();
    // On a page with a movie, the movie object is the third page object.
    auto *item = dynamic_cast<Journal::JournalMovie *>(journal->GetPageObjects().at(2));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLines().size(), 5u);  // and the closing line
    // Clicking the movie opens its monolog, blocks sound effects, and swaps in the video's
    // ambience.
    Click(item);
    ASSERT_NE(item->GetMonolog(), nullptr);
    EXPECT_TRUE(SoundEffectsBlocked);
    EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/intro_se.ogg");
    Frames(100);
    EXPECT_TRUE(item->GetMovie()->HasVideo());
    EXPECT_EQ(item->GetMovie()->GetAlpha(), 255);
    // The voice is taken as playing when loading its path returns the voice stream.
    EXPECT_EQ(Music().AutoLoadStream(L"Res/Sounds/voices/MC_01.ogg", false), kVoiceStream);
    PlaySfx("misc/journal_page_1");  // held back

    Frames(250);  // the two-second video ends, the panel closes
    EXPECT_EQ(item->GetMonolog(), nullptr);
    EXPECT_FALSE(item->GetMovie()->HasVideo());
    EXPECT_FALSE(SoundEffectsBlocked);
    // A sound asked for while effects were blocked is not playing once they are unblocked.
    EXPECT_FALSE(IsSfxPlaying("misc/journal_page_1"));
    EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/town_ambience.ogg");
    // The book is still open on layer 1 after the movie ends.
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    ExpectNothingMissing();
}

TEST_F(JournalTest, ALineSpeaksItsVoiceAndASkipFadesTheMovieBeforeItStops) {
    struct Case {
        const wchar_t *mLine;
        const wchar_t *mVoice;
    } cases[] = {
        {L"CH3_DUNGEON_CUT_WIN", L"Res/Sounds/voices/max_3.ogg"},
        {L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE", L"Res/Sounds/voices/mc_1.ogg"},
        {L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE_2", nullptr},
    };
    WriteOrder({0});
    OpenJournal();
    mScene->PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.mLine));
        // Each case starts with no voice and a released stream, so the voice check only sees this
        // line's voice.
        XmlScene::StopVoice();
        Music().ReleaseStream(kVoiceStream);
        // No sound of its own: the scene's ambience stays.
        auto *item = new Journal::JournalMovie(mScene, 0, 1, "IMAGE_lucretia_f", L"Res/video/intro_se.ogv", L"",
                                               {MonologLine(c.mLine, 1000, -1, true, -1)}, 394, 302, 368, 368, 640,
                                               360, 1280, 640);
        Frames(2);
        Click(item);
        Frames(70);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/town_ambience.ogg");
        // The last case has no voice, so the stream must stay silent for it.
        EXPECT_EQ(Music().IsStreamPlaying(kVoiceStream), c.mVoice != nullptr);
        if (c.mVoice) {
            EXPECT_EQ(Music().AutoLoadStream(c.mVoice, false), kVoiceStream);
        }
        // A skip: the movie fades out over 0.5 s and stops only when the panel is gone.
        item->GetMonolog()->SimulateClick();
        Frames(20);
        EXPECT_TRUE(item->GetMovie()->HasVideo());
        EXPECT_LT(item->GetMovie()->GetAlpha(), 255);
        Frames(60);
        EXPECT_EQ(item->GetMonolog(), nullptr);
        EXPECT_FALSE(item->GetMovie()->HasVideo());
        EXPECT_FALSE(SoundEffectsBlocked);
        // Killing the item and running two frames clears it away before the next case builds a new
        // one.
        item->Kill();
        Frames(2);
    }
}

TEST_F(JournalTest, TheButtonGlowsOnNewsOpensTheBookAndTheInfoPaperFliesToIt) {
    JournalBtn *button = mScene->mJournalBtn;
    // Without a note, and for other buttons, a click does nothing.
    for (int mouse : {KIT_MB_LEFT, KIT_MB_RIGHT}) {
        StopAllSfx();
        Click(button, mouse);
        Frames(50);
        EXPECT_TRUE(OnLayer<Journal>(1).empty());
        EXPECT_EQ(mScene->GetMouseLayer(), 0);
        EXPECT_FALSE(IsSfxPlaying("misc/journal_open_1"));
    }
    // With no new note, glow 1 is off and fully transparent.
    EXPECT_TRUE(button->GetGlow1()->IsOff());
    EXPECT_EQ(button->GetGlow1()->GetAlpha(), 0);

    // Two notes in quick succession: two papers on their way to the button, the glows on.
    JS::AddNote(0, mScene, true);
    Frames(10);
    JS::AddNote(1, mScene, true);
    Frames(1);
    std::vector<ImagePlayer *> papers = OnLayer<ImagePlayer>(4);
    ASSERT_EQ(papers.size(), 2u);
    // A paper runs 24 frames over 2 seconds.
    EXPECT_EQ(papers[0]->GetFrameCount(), 24);
    EXPECT_FLOAT_EQ(papers[0]->GetDuration(), 2);
    // The second paper leaves from the first frame's place.
    EXPECT_EQ(papers[1]->GetImageId(), L"IMAGE_infopeper_01");
    EXPECT_FLOAT_EQ(papers[1]->GetX(), 203);
    EXPECT_FLOAT_EQ(papers[1]->GetY(), 507);
    EXPECT_FALSE(button->GetGlow1()->IsOff());
    EXPECT_FALSE(button->GetGlow2()->IsOff());
    EXPECT_FLOAT_EQ(button->GetGlow2()->GetX(), -9002);
    // The phase saved here is compared later with the stored pulse value, which must have moved
    // past it while the glow ran.
    const float phase = button->GetGlow1()->GetPhase();
    // After 182 more frames both papers still exist, and the first shows its last image beside the
    // button.
    Frames(182);
    ASSERT_EQ(OnLayer<ImagePlayer>(4).size(), 2u);
    // It lands beside the button.
    EXPECT_EQ(papers[0]->GetImageId(), L"IMAGE_infopeper_25");
    EXPECT_FLOAT_EQ(papers[0]->GetX(), 224);
    EXPECT_FLOAT_EQ(papers[0]->GetY(), 639);
    EXPECT_GT(GetGameFloat(L"JOURNALLM1_SIN_ALPHA", 0), phase);
    const int glow2 = button->GetGlow2()->GetAlpha();
    // The second glow's alpha must land in the 25 to 75 range while it pulses.
    EXPECT_GE(glow2, 25);
    EXPECT_LE(glow2, 75);
    // After 28 more frames both papers are gone.
    Frames(28);
    EXPECT_TRUE(OnLayer<ImagePlayer>(4).empty());

    // Hovered, the button lights up; a click opens the book after the opening animation.
    Hover(button);
    EXPECT_TRUE(button->IsGlow());
    StopAllSfx();
    Click(button);
    // The click plays the open sound and turns glow 1 off right away; the mouse goes to layer 1 at
    // once, but the book only appears once the opening animation has played.
    EXPECT_TRUE(IsSfxPlaying("misc/journal_open_1"));
    EXPECT_TRUE(button->GetGlow1()->IsOff());
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    EXPECT_TRUE(OnLayer<Journal>(1).empty());
    Frames(40);
    ASSERT_EQ(OnLayer<Journal>(1).size(), 1u);
    EXPECT_TRUE(mScene->IsPaused());
    // Everything seen: both glows go out.
    EXPECT_TRUE(button->GetGlow2()->IsOff());
    ExpectNothingMissing();
}

TEST_F(JournalTest, TheMapButtonSwapsTheBookForTheMapAndABookFromTheMapStandsAtOnce) {
    WriteOrder({0, 1});
    Journal *journal = OpenJournal();
    Click(journal->GetMapButton());
    // The map button moves the mouse to layer 3 and clears the book's pages at once.
    EXPECT_EQ(mScene->GetMouseLayer(), 3);
    EXPECT_TRUE(journal->GetPageObjects().empty());
    Frames(20);
    EXPECT_TRUE(OnLayer<Journal>(1).empty());
    ASSERT_EQ(OnLayer<Map>(1).size(), 1u);
    // Twenty frames later the map has replaced the book on layer 1, and the scene stays paused.
    EXPECT_EQ(mScene->GetMouseLayer(), 1);
    EXPECT_TRUE(mScene->IsPaused());

    // Without a fade the book and its first pages are there at once; a turn fades its pages in.
    OnLayer<Map>(1).front()->Kill();
    // With a fade of 0, a single frame is enough for the book and its first page to be fully
    // opaque.
    journal = new Journal(mScene, 1, 0);
    Frames(1);
    EXPECT_EQ(journal->GetAlpha(), 255);
    EXPECT_EQ(journal->GetPageObjects().front()->GetAlpha(), 255);
    // ShowSpread with false on the current spread rebuilds its pages, and after one frame they are
    // still fading in.
    journal->ShowSpread(0, false);
    Frames(1);
    EXPECT_LT(journal->GetPageObjects().front()->GetAlpha(), 255);
    ExpectNothingMissing();
}

}  // namespace JournalTests
