/*
 * Stores each note's state and the journal's add order as ints in the game-state store, under
 * names formatted with the note id or add index. SetNoteState writes a state, then notifies
 * registered listeners from a copy of the registry. AddNote and ReAddNote rewrite the add order
 * before the state, so listeners already see the new order. Both can start the paper animation,
 * and AddNote may record a user-wide first take that feeds an achievement.
 */
#include "game/guidance/JournalSystem.h"

#include <set>
#include <vector>

#include "core/Strings.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/ImagePlayer.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk::JournalSystem {

namespace {

constexpr int kUserSlot = 2;  // user-wide values
constexpr int kFirstTakeAchievement = 13;
const char kAddSound[] = "misc/note_add";

// Ordered by pointer value, as the registry has always been.
std::set<JournalSystemListener *> &Listeners() {
    static std::set<JournalSystemListener *> listeners;
    return listeners;
}

// True the first time this user takes the note, in any game; the flag lives in the user-wide slot.
bool RecordFirstTake(int id) {
    // The current slot is saved here and restored below; without the restore, every later game
    // read and write would go to the user-wide slot.
    const int slot = GetCurrentSlot();
    SetCurrentSlot(kUserSlot);
    const std::wstring key = FormatWideString(L"NoteIDTaked_%d", id);
    // A missing flag reads as false, so the first take of note 5 finds no L"NoteIDTaked_5", sets
    // it and returns true; later calls return false.
    const bool first = !GetGameBool(key, false);
    if (first)
        SetGameBool(key, true);
    SetCurrentSlot(slot);
    return first;
}

struct PaperFrame {
    const wchar_t *mImage;
    float mX, mY, mWidth, mHeight;
};

// There has never been a frame 10; the last one ends next to the journal button.
const PaperFrame kPaperFrames[] = {
    {L"IMAGE_infopeper_01", 203, 507, 108, 170}, {L"IMAGE_infopeper_02", 198, 508, 98, 168},
    {L"IMAGE_infopeper_03", 193, 513, 90, 158},  {L"IMAGE_infopeper_04", 192, 516, 86, 152},
    {L"IMAGE_infopeper_05", 192, 518, 86, 148},  {L"IMAGE_infopeper_06", 192, 518, 86, 148},
    {L"IMAGE_infopeper_07", 196, 517, 94, 150},  {L"IMAGE_infopeper_08", 199, 514, 102, 156},
    {L"IMAGE_infopeper_09", 201, 513, 104, 158}, {L"IMAGE_infopeper_11", 202, 509, 108, 166},
    {L"IMAGE_infopeper_12", 202, 511, 108, 162}, {L"IMAGE_infopeper_13", 205, 511, 112, 162},
    {L"IMAGE_infopeper_14", 210, 513, 110, 168}, {L"IMAGE_infopeper_15", 217, 513, 116, 174},
    {L"IMAGE_infopeper_16", 224, 510, 116, 188}, {L"IMAGE_infopeper_17", 230, 513, 116, 198},
    {L"IMAGE_infopeper_18", 239, 517, 114, 218}, {L"IMAGE_infopeper_19", 222, 587, 66, 92},
    {L"IMAGE_infopeper_20", 224, 596, 66, 90},   {L"IMAGE_infopeper_21", 225, 604, 62, 88},
    {L"IMAGE_infopeper_22", 223, 612, 62, 88},   {L"IMAGE_infopeper_23", 223, 625, 68, 90},
    {L"IMAGE_infopeper_24", 224, 634, 70, 92},   {L"IMAGE_infopeper_25", 224, 639, 72, 90},
};

}  // namespace

int GetNoteState(int id) { return GetGameInt(FormatWideString(L"JOURNAL_NOTE_%d", id), NoteAbsent); }

void SetNoteState(int id, int state) {
    SetGameInt(FormatWideString(L"JOURNAL_NOTE_%d", id), state);
    // A listener may leave the registry while it is told.
    const std::vector<JournalSystemListener *> listeners(Listeners().begin(), Listeners().end());
    // Iterating a copy keeps the loop valid when a listener erases itself, and the count check
    // skips any listener removed by an earlier one before its turn.
    for (JournalSystemListener *listener : listeners)
        if (Listeners().count(listener))
            listener->OnJournalChanged();
}

int GetAddedNotesCount() { return GetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", 0); }

int GetNoteByAddIndex(int index) {
    return GetGameInt(FormatWideString(L"JOURNAL_NOTE_BY_ADD_INDEX_%d", index), 0);
}

void SetNoteByAddIndex(int index, int id) {
    SetGameInt(FormatWideString(L"JOURNAL_NOTE_BY_ADD_INDEX_%d", index), id);
}

bool HasNewNotes() {
    const int count = GetAddedNotesCount();
    for (int i = 0; i < count; ++i)
        if (GetNoteState(GetNoteByAddIndex(i)) == NoteNew)
            return true;
    return false;
}

void AddListener(JournalSystemListener *listener) { Listeners().insert(listener); }

void RemoveListener(JournalSystemListener *listener) { Listeners().erase(listener); }

void AddNote(int id, VeskScene *scene, bool show) {
    // Any state other than absent returns here, before the sound, so adding a note twice is silent
    // and keeps its place.
    if (GetNoteState(id) != NoteAbsent)
        return;
    if (show)
        PlaySfx(kAddSound);
    // Example: with three notes added, the id goes to add index 3 and the count becomes 4. The
    // state is written last, so listeners see the order already extended.
    const int count = GetAddedNotesCount();
    SetNoteByAddIndex(count, id);
    SetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", count + 1);
    SetNoteState(id, NoteNew);
    // Runs only on this user's first take, and reports achievement progress only when the scene is
    // an XmlScene.
    if (RecordFirstTake(id))
        if (auto *xmlScene = dynamic_cast<XmlScene *>(scene))
            xmlScene->GetAchievementsView().OnProgress(kFirstTakeAchievement, AchievementsViewSistem::kShowAnywhere);
    if (show)
        ShowInfoPaper(scene);
}

void ReAddNote(int id, VeskScene *scene, bool show) {
    const int state = GetNoteState(id);
    if (state != NoteNew && state != NoteSeen)
        return;
    // Unlike AddNote, the sound plays whatever show says.
    PlaySfx(kAddSound);
    const int count = GetAddedNotesCount();
    int position = 0;
    while (position < count && GetNoteByAddIndex(position) != id)
        ++position;
    // A note in the journal stands in the order; should the store say otherwise, it is appended instead of
    // overwriting the newest note.
    if (position == count) {
        SetNoteByAddIndex(count, id);
        SetGameInt(L"JOURNAL_ADDED_NOTES_COUNT", count + 1);
    } else {
        // Later notes shift down one place and the note takes the last one: re-adding 3 to [7, 3,
        // 9, 5] gives [7, 9, 5, 3], with the count unchanged.
        for (int j = position; j < count - 1; ++j)
            SetNoteByAddIndex(j, GetNoteByAddIndex(j + 1));
        SetNoteByAddIndex(count - 1, id);
    }
    SetNoteState(id, NoteNew);
    if (show)
        ShowInfoPaper(scene);
}

void ShowInfoPaper(VeskScene *scene) {
    if (!scene)
        return;
    // The pointer is not kept: the player is handed to the scene on layer 4, the journal button's
    // layer, and SetLifeEnd below limits its life to one run of the animation.
    auto *paper = new ImagePlayer(scene);
    scene->AddToRender(paper, 4);
    for (const PaperFrame &frame : kPaperFrames)
        paper->AddFrame(frame.mImage, 0, 10000, frame.mX, frame.mY, frame.mWidth, frame.mHeight);
    paper->AddAnimationByIndexList(L"0-24");
    paper->SetFps(12);
    paper->Play(0);
    paper->SetLifeEnd(paper->GetTime() + paper->GetDuration());
}

}  // namespace Vesk::JournalSystem
