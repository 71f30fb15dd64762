// The registry of journal notes over the game-state store of the current save slot: per note its state, and
// the order in which the notes were added (the newest last). Listeners hear of every state written.
#pragma once

namespace Vesk {

class VeskScene;

namespace JournalSystem {

// Stored as an int under "JOURNAL_NOTE_%d".
enum JournalNoteState { NoteAbsent = 0, NoteNew = 1, NoteSeen = 2 };

class JournalSystemListener {
public:
    // After any note's state was written.
    virtual void OnJournalChanged() {}

protected:
    ~JournalSystemListener() = default;
};

int GetNoteState(int id);
// Then tells every listener.
void SetNoteState(int id, int state);
int GetAddedNotesCount();
int GetNoteByAddIndex(int index);
void SetNoteByAddIndex(int index, int id);
// True when a note of the add order is new.
bool HasNewNotes();

// Held once each, not owned; removing one that is not registered does nothing.
void AddListener(JournalSystemListener *listener);
void RemoveListener(JournalSystemListener *listener);

// Once per note: appends it to the add order as new; a note already in the journal changes nothing.
void AddNote(int id, VeskScene *scene, bool show);
// A note in the journal moves to the end of the add order and becomes new again; any other does nothing.
void ReAddNote(int id, VeskScene *scene, bool show);
// The paper that flies to the journal button, 2 s.
void ShowInfoPaper(VeskScene *scene);

}  // namespace JournalSystem

}  // namespace Vesk
