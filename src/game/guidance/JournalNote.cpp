/*
 * Holds the fixed catalogue of journal notes as one vector built on first use, where a note's
 * position in the list is its id. Each entry names its note and shows either a still picture or a
 * movie preview with timed text lines. It may also lay handwritten overlays over that, and fields
 * it leaves out keep the defaults of JournalNote. GetJournalNote turns an id into a pointer into
 * the vector after a bounds check, and the title and text string keys are derived from the note's
 * name.
 */
#include "game/guidance/JournalNote.h"

#include "core/Strings.h"

namespace Vesk {

namespace {

using Overlay = JournalNote::Overlay;
using Movie = JournalNote::Movie;

// One overlay in the brown ink of the early notes.
Overlay Ink(const wchar_t *key, float x, float y, float width, float size, float rotation) {
    // Filling the three colour channels with 69, 27 and 8 makes the page use this colour instead
    // of the note-text colour, and every Ink overlay gets a rotation. Example: Ink(key, 380, 225,
    // 170, 14, -8.5f) gives x 380, y 225, width 170, size 14, turned -8.5 degrees.
    // JOURNAL_NOTE_ANTONIOS_WIFE spells its overlay out as a full aggregate instead, with its own
    // colour 57, 29, 36.
    return {key, x, y, width, size, 69, 27, 8, rotation};
}

// One overlay in the note-text colour.
Overlay Plain(const wchar_t *key, float x, float y, float width, float size, std::optional<float> rotation) {
    // Leaving all three colour channels empty is what selects the note-text colour; the rotation
    // may be empty too, as in both overlays of NOTE_JEWELERS_DIARY.
    return {key, x, y, width, size, std::nullopt, std::nullopt, std::nullopt, rotation};
}

// A line that stays until the movie ends or the player skips.
constexpr float kUntilEnd = 1000;

// A function-local static, built on the first call and never modified afterwards, so pointers
// handed out by GetJournalNote stay valid for the program's life. In a Movie, each line is {key,
// seconds}; an optional third value sets mLastValue, which otherwise stays -1, as in the {L"",
// kUntilEnd, 5} lines. For JOURNAL_NOTE_NEW_CASE the lines last 9, 6.7, 7 and 6 seconds, the first
// without text. A fifth Movie value replaces the mX default of 394, as 384 does for
// JOURNAL_NOTE_YOUNG_LADY.
const std::vector<JournalNote> &Catalogue() {
    // The index is the note id, from 0 for JOURNAL_NOTE_HER_EYES to 41 for NOTE_ESCAPE: 42
    // entries, matching kCount. Note states are saved by id, so inserting or reordering entries
    // would move saved progress onto other notes; new notes go at the end. Designated initialisers
    // must follow member declaration order (mName, mImage, the image box, the text box, mOverlays,
    // mMovie), or the code does not compile. Movie notes leave mImage null but may still change
    // the text box, as JOURNAL_NOTE_NEW_CASE widens its text to 328.
    static const std::vector<JournalNote> notes = {
        {.mName = "JOURNAL_NOTE_HER_EYES", .mImage = "IMAGE_JOURNAL_NOTE_HER_EYES"},
        {.mName = "JOURNAL_NOTE_KILLER_IS_VICTIM", .mImage = "IMAGE_JOURNAL_NOTE_KILLER_IS_VICTIM", .mTextWidth = 328},
        {.mName = "JOURNAL_NOTE_LETTER_FROM_CLIENT",
         .mImage = "IMAGE_JOURNAL_NOTE_LETTER_FROM_CLIENT",
         .mImageY = 305,
         .mImageHeight = 374,
         .mOverlays = {Ink(L"CH1-JEWELRY-WORKSHOP-PODSKAZKADESKTOPJEWELERCU_TEXT1", 380, 225, 170, 14, -8.5f)}},
        {.mName = "JOURNAL_NOTE_MURDERER_RUNS",
         .mMovie = Movie{"IMAGE_JOURNAL_NOTE_MURDERER_RUNS", L"Res/Scenes/CH1-Jewelry-Workshop/VIDEO/START_MOV.ogv",
                         L"Res/Sounds/video/workshop.ogg", {{L"", kUntilEnd, 5}}}},
        {.mName = "JOURNAL_NOTE_NEW_CASE",
         .mTextWidth = 328,
         .mMovie = Movie{"IMAGE_JOURNAL_NOTE_NEW_CASE", L"Res/video/intro_se.ogv",
                         L"Res/Sounds/Music/ambients_video/intro_se.ogg",
                         {{L"", 9}, {L"FIRST_VIDEO0", 6.7f}, {L"FIRST_VIDEO0_1", 7}, {L"FIRST_VIDEO1", 6}}}},
        {.mName = "JOURNAL_NOTE_PAPER_ABOUT_CASE",
         .mImage = "IMAGE_JOURNAL_NOTE_PAPER_ABOUT_CASE",
         .mImageX = 398,
         .mImageY = 300,
         .mImageWidth = 378,
         .mImageHeight = 372,
         .mOverlays = {Ink(L"TT_CH1_VICTORIA_STREET_PAGE_WITH_FOTO", 371, 248, 208, 13, -7.5f)}},
        {.mName = "JOURNAL_NOTE_PAYMENT_SLIP",
         .mImage = "IMAGE_JOURNAL_NOTE_PAYMENT_SLIP",
         .mImageY = 308,
         .mImageHeight = 378,
         .mOverlays = {Ink(L"TT_CH1_VICTORIA_STREET_TEXT2", 328, 185, 104, 14, -10.5f),
                       Ink(L"TT_CH1_VICTORIA_STREET_TEXT1", 370, 228, 158, 12, -10.5f)}},
        {.mName = "JOURNAL_NOTE_PUBLIC_AGENT",
         .mImage = "IMAGE_JOURNAL_NOTE_PUBLIC_AGENT",
         .mTextX = 382,
         .mTextWidth = 338,
         .mTextSize = 14},
        {.mName = "JOURNAL_NOTE_TRIED_TO_KILL",
         .mMovie = Movie{"IMAGE_JOURNAL_NOTE_TRIED_TO_KILL", L"Res/Scenes/CH1-Spain-Square/VIDEO/START_MOV.ogv",
                         L"Res/Sounds/video/Spain_Square.ogg", {{L"", kUntilEnd, 5}}}},
        {.mName = "JOURNAL_NOTE_YOUNG_LADY",
         .mMovie = Movie{"IMAGE_JOURNAL_NOTE_YOUNG_LADY",
                         L"Res/Scenes/CH1-Fountain-Trevi/VIDEO/START_MOV.ogv",
                         L"Res/Sounds/video/fountain.ogg",
                         {{L"", 2.8f}, {L"BB_CH1_FOUNTAIN_TREVI_FIRST_VIDEO_GIRL_SPEACH", 10}, {L"", kUntilEnd}},
                         384}},
        {.mName = "JOURNAL_NOTE_DANGEROUS_SITUATION", .mImage = "IMAGE_DangerousSituation_DangerousSituation_f"},
        {.mName = "JOURNAL_NOTE_NEW_VICTIM", .mImage = "IMAGE_NewVictim_NewVictim_f"},
        {.mName = "JOURNAL_NOTE_ANTONIOS_WIFE",
         .mImage = "IMAGE_AntoniosWife_AntoniosWife_f",
         .mImageY = 303,
         .mOverlays = {{L"TT_CH1_FOUNTAIN_TREVI_TEXT", 370.82f, 209, 204, 18, 57, 29, 36, -10.5f}}},
        {.mName = "JOURNAL_NOTE_CRAFT_BOX",
         .mImage = "IMAGE_spanish-area_spanish-area_f",
         .mImageWidth = 372,
         .mImageHeight = 372},
        {.mName = "JOURNAL_NOTE_CHEZARRE_FAMILY",
         .mImage = "IMAGE_master-jeweler_back-plakat_f",
         .mImageX = 390,
         .mImageY = 303,
         .mImageWidth = 380,
         .mImageHeight = 370},
        {.mName = "NOTE_LIFE_THREATEN",
         .mMovie = Movie{"IMAGE_threat-to-life_f", L"Res/Scenes/CH1-Corsa-Street/VIDEO/explosion.ogv",
                         L"Res/Sounds/video/corsa_street.ogg",
                         {{L"", 7.6f}, {L"CH1_CORSA_STREET_CUT_WAY_BLOCK", kUntilEnd}}}},
        {.mName = "NOTE_BRUNO",
         .mImage = "IMAGE_bruno_f",
         .mOverlays = {Plain(L"TT_CH1_CORSA_STREET_CU_NOTE_TEXT", 395, 211, 118, 12, -8)}},
        {.mName = "NOTE_MEDICINE_RECIPE", .mImage = "IMAGE_prescription-medications_f"},
        {.mName = "NOTE_VILLAINS_TRAIT", .mImage = "IMAGE_next-villain_f"},
        {.mName = "NOTE_PANTHEON",
         .mMovie = Movie{"IMAGE_pantheon_f", L"Res/Scenes/CH2-Pantheon/VIDEO/PantheonStartMovie.ogv",
                         L"Res/Sounds/Music/ambients_video/PantheonStartMovie.ogg",
                         {{L"BB_CH2_PANTHEON_CS_START", kUntilEnd}}}},
        {.mName = "NOTE_SUSPECT",
         .mMovie = Movie{"IMAGE_suspect_f", L"Res/Scenes/CH2-Pantheon/VIDEO/PantheonTalkMovie.ogv",
                         L"Res/Sounds/Music/ambients_video/PantheonTalkMovie.ogg",
                         {{L"TT_CH2_PANTHEON_CS_TALK", kUntilEnd}}}},
        {.mName = "NOTE_BRUNOS_JEWELRY",
         .mImage = "IMAGE_note-in-the-closet_f",
         .mOverlays = {Plain(L"TEXT_CH2_BRUNOBEDROOM_CUPBOARD_PAPER", 345, 226, 168, 15, -11.5f)}},
        {.mName = "NOTE_LUCRETIA",
         .mMovie = Movie{"IMAGE_lucretia_f", L"Res/Scenes/CH3-Dungeon/VIDEO/WIN_MOV.ogv",
                         L"Res/Sounds/Music/ambients_video/WIN_MOV.ogg", {{L"CH3_DUNGEON_CUT_WIN", kUntilEnd}}}},
        {.mName = "NOTE_CITIZENS_SUFFERINGS",
         .mImage = "IMAGE_new-information_f",
         .mOverlays = {Plain(L"TT_CH2_THERMAE_TABLE_SCROLL_TEXT", 390, 235, 168, 15, -9)}},
        {.mName = "NOTE_LUCRETIAS_NOTES",
         .mImage = "IMAGE_entries-lucretia_f",
         .mOverlays = {Plain(L"TT_CH2_LUCRETIAHOUSE_TEXT_NOTE", 360, 215, 168, 15, 6)}},
        {.mName = "NOTE_FIRE",
         .mMovie = Movie{"IMAGE_fire_f", L"Res/Scenes/CH2-JewelerHouse/VIDEO/FIRE.ogv",
                         L"Res/Sounds/Music/ambients_video/FIRE.ogg",
                         {{L"", 5}, {L"BB_CH2_JEWELERHOUSE_START_VIDEO_SOME_BBT2", kUntilEnd}}}},
        {.mName = "NOTE_VILLAINS_TRUE_FACE",
         .mMovie = Movie{"IMAGE_The-true-face-of-the-villain_f", L"Res/Scenes/CH2-JewelerHouse/VIDEO/LUCRETIA.ogv",
                         L"Res/Sounds/Music/ambients_video/LUCRETIA.ogg",
                         {{L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE", 15},
                          {L"TT_CH2_JEWELERHOUSE_LUCRETIA_MOVIE_2", kUntilEnd}}}},
        {.mName = "NOTE_JEWELERS_DIARY",
         .mImage = "IMAGE_diary-of-a-jeweler_f",
         .mOverlays = {Plain(L"TT_CH3_SECRETROOM_CU_JOURNAL_NOTE_TEXT1", 315, 211, 128, 11, std::nullopt),
                       Plain(L"TT_CH3_SECRETROOM_CU_JOURNAL_NOTE_TEXT2", 475, 211, 118, 11, std::nullopt)}},
        {.mName = "NOTE_LAST_JEWEL",
         .mImage = "IMAGE_last-jewel_f",
         .mOverlays = {Plain(L"TEXT_CH3_VILLA_BORGHESE_GALLERY_NODE", 345, 241, 168, 15, -8)}},
        {.mName = "NOTE_SISTER_MARY", .mImage = "IMAGE_sister-mary_f"},
        {.mName = "NOTE_NEW_VICTIM",
         .mMovie = Movie{"IMAGE_new-victim_f", L"Res/Scenes/CH3-Coliseum/VIDEO/Max_livy_Post_960.ogv",
                         L"Res/Sounds/Music/ambients_video/Max_livy_Post_960.ogg", {{L"", kUntilEnd}}}},
        {.mName = "NOTE_PLANS_AGAINST_VILLAIN", .mImage = "IMAGE_plan-against-villain_f"},
        {.mName = "NOTE_NEW_CASE", .mImage = "IMAGE_NewCase_f"},
        {.mName = "NOTE_FIRE_CE", .mImage = "IMAGE_Fire_CE_f"},
        {.mName = "NOTE_MYSTERIOUS_OFFENDER", .mImage = "IMAGE_MysteriousOffender_f"},
        {.mName = "NOTE_AM_I_THE_CRIMINAL",
         .mMovie = Movie{"IMAGE_IamTheCriminal_f", L"Res/Scenes/CE-NoymarketSquare/VIDEO/firstEnterNoymarket.ogv",
                         L"Res/Sounds/Music/ambients_video/firstEnterNoymarket.ogg", {{L"", kUntilEnd}}}},
        {.mName = "NOTE_NEW_INFO", .mImage = "IMAGE_NewInfo_f"},
        {.mName = "NOTE_HIDDEN_TREASURIES", .mImage = "IMAGE_HiddenTreasuries_f"},
        {.mName = "NOTE_JEWELERS_REVENGE",
         .mMovie = Movie{"IMAGE_JewelersRevenge_f", L"Res/Scenes/CE-DresdenTreasury/VIDEO/firstEnterTreasury.ogv",
                         L"Res/Sounds/Music/ambients_video/firstEnterTreasury.ogg",
                         {{L"TT_CE_DRESDEN_TREASURY_FIRST_ENTER", kUntilEnd}}}},
        {.mName = "NOTE_SECRET_ROOM_IN_THE_PAVILION",
         .mImage = "IMAGE_SecretRoom_f",
         .mOverlays = {Plain(L"TT_CE_DRESDEN_TREASURY_NOTE", 410, 222, 188, 11, 16),
                       Plain(L"TT_CE_DRESDEN_TREASURY_NOTE2", 370, 388, 178, 11, 15)}},
        {.mName = "NOTE_MAXIMILIANS_PLAN",
         .mMovie = Movie{"IMAGE_MaximiliansPlan_f", L"Res/Scenes/CE-SecretRoom/VIDEO/FIRST_CUT.ogv",
                         L"Res/Sounds/Music/ambients_video/FIRST_CUT.ogg",
                         {{L"CE_SECRETROOM_IS_FIRST_OPEN", kUntilEnd}}}},
        {.mName = "NOTE_ESCAPE",
         .mImage = "IMAGE_Escape_f",
         .mOverlays = {Plain(L"TT_SECRET_CLOBAL_NOTE", 400, 275, 208, 11, 16)}},
    };
    // Returned by reference, so each lookup indexes the one static vector without copying it.
    return notes;
}

}  // namespace

// Built afresh on each call from the widened name plus a suffix, so NOTE_BRUNO gives
// L"NOTE_BRUNO_TITLE".
std::wstring JournalNote::TitleKey() const { return WidenString(mName) + L"_TITLE"; }

// The same scheme with another suffix: NOTE_FIRE gives L"NOTE_FIRE_TEXT". Renaming mName therefore
// changes both keys.
std::wstring JournalNote::TextKey() const { return WidenString(mName) + L"_TEXT"; }

const JournalNote *GetJournalNote(int id) {
    const std::vector<JournalNote> &notes = Catalogue();
    // The int cast keeps the comparison signed, so a negative id fails the first test instead of
    // wrapping to a huge size_t. Id 41 returns NOTE_ESCAPE, while 42 (the journal's EmptyPageId)
    // and -1 both return null.
    return id >= 0 && id < int(notes.size()) ? &notes[size_t(id)] : nullptr;
}

}  // namespace Vesk
