/*
 * Plays, loops, pauses and stops the game's sound effects by name. Each name is looked up in one
 * table read by LoadSfxTable. Its sample is loaded on first use into the slot the table gives it,
 * and from then on each call reaches the sound manager by that slot number. A start first
 * reapplies the table's pan and volume and may lower the music. Without sound output or a sound
 * manager, or while SoundEffectsBlocked is set, starts and stops do nothing.
 */
#include "media/SoundEffects.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitSound.h"
#include "media/MediaServices.h"
#include "media/MusicManager.h"
#include "media/SfxTable.h"
#include "media/SoundManager.h"

#include <vector>

namespace Vesk {

bool SoundEffectsBlocked = false;

namespace {

const char *const kTablePath = "res/resdb/sounds.ini";
const wchar_t *const kSampleFolder = L"Res/Sounds/Sfx/";

SfxTable sTable;
// Upper-cased names of the effects the last PauseAllSfx(true) paused; a resume keeps the list
// until the next pause replaces it.
std::vector<std::string> sPausedNames;

SoundManager *Sounds() {
    return gMediaServices ? gMediaServices->GetSoundManager() : nullptr;
}

bool CanPlay() {
    return !SoundEffectsBlocked && KitSound::isOutputAvailable() && Sounds();
}

SfxTable::Entry *FindPlayable(const std::string &name) {
    return CanPlay() ? sTable.Find(name) : nullptr;
}

// Loads the sample on first use; a failed load is tried again the next time.
bool EnsureLoaded(const std::string &name, SfxTable::Entry &entry) {
    if (!entry.mLoaded) {
        // The table keeps names upper-cased, so the file name is lower-cased: "MISC/HIT.OGG" loads
        // "Res/Sounds/Sfx/misc/hit.ogg" into the entry's fixed slot.
        std::wstring path = kSampleFolder + ToLower(WidenString(name));
        entry.mLoaded = Sounds()->LoadSample(entry.mSampleId, path, int(entry.mVolume));
    }
    return entry.mLoaded;
}

// Lowers the music to its share of the player's music volume and has it restored to that volume later.
void DuckMusic(const SfxTable::Entry &entry) {
    // gMediaServices is not null here: Prepare is reached only after CanPlay found a sound manager
    // through it.
    MusicManager *music = gMediaServices->GetMusicManager();
    if (!music || entry.mDuckLevel <= 0 || entry.mDuckTime <= 0)
        return;
    int volume = gMediaServices->GetGlobalMusicVolume();
    // Volume 80 with M30 lowers the music to 80 * 30 / 100 = 24 and restores it to 80; T2 is
    // passed as 200, and fractions of the level are cut off.
    music->DuckCurrentStream(volume * int(entry.mDuckLevel) / 100, volume, int(entry.mDuckTime * 100));
}

// Everything a start needs but the start itself; false when the sample cannot be loaded.
bool Prepare(const std::string &name, SfxTable::Entry &entry) {
    if (!EnsureLoaded(name, entry))
        return false;
    // Pan and volume are set again at each start, so changes made through the sound manager since
    // the last start do not carry over.
    DuckMusic(entry);
    Sounds()->SetSamplePanning(entry.mSampleId, int(entry.mPan));
    Sounds()->SetSampleVolume(entry.mSampleId, int(entry.mVolume));
    return true;
}

}  // namespace

void LoadSfxTable() {
    if (!CanPlay())
        return;
    std::string text;
    // On failure the text stays empty and Read empties the table, so no later name is found.
    if (!KitResource::loadResource(kTablePath, text))
        KitLog::write("LoadSfxTable: cannot read \"%s\"; no sound effects will play", kTablePath);
    sTable.Read(text);
}

int PreloadNextSfx() {
    if (!Sounds())
        return 0;
    SfxTable::Entries::value_type *next = sTable.NextToPreload();
    if (!next)
        return 0;
    // A failed load still counts as a step, so a preload loop moves on; the entry stays unloaded
    // and is tried again when played.
    if (!EnsureLoaded(next->first, next->second))
        KitMiscTools::messageBox("Error", ("Can't load " + next->first).c_str());
    return 1;
}

void PlaySfx(const std::string &name) {
    SfxTable::Entry *entry = FindPlayable(name);
    if (entry && Prepare(name, *entry))
        Sounds()->PlaySample(entry->mSampleId);
}

void LoopSfx(const std::string &name, float fadeInSpeed) {
    SfxTable::Entry *entry = FindPlayable(name);
    // Callers ask every tick: a running loop keeps its volume and the music its level.
    if (!entry || (entry->mLoaded && Sounds()->IsSampleLooping(entry->mSampleId)))
        return;
    if (Prepare(name, *entry))
        Sounds()->LoopSample(entry->mSampleId, fadeInSpeed);
}

void FadeOutLoopingSfx(const std::string &name, float speed) {
    SfxTable::Entry *entry = FindPlayable(name);
    if (entry && entry->mLoaded)
        Sounds()->FadeOutLoopingSample(entry->mSampleId, speed);
}

void PauseSfx(const std::string &name, bool pause) {
    SfxTable::Entry *entry = FindPlayable(name);
    if (entry && entry->mLoaded)
        Sounds()->PauseSample(entry->mSampleId, pause);
}

bool IsSfxPlaying(const std::string &name) {
    if (!CanPlay())
        return true;
    SfxTable::Entry *entry = sTable.Find(name);
    return entry && entry->mLoaded && Sounds()->IsSamplePlaying(entry->mSampleId);
}

void StopAllSfx(const std::set<std::string> *keep) {
    if (!CanPlay())
        return;
    // Without a list, every occupied slot of the sound manager stops, including samples outside
    // the table.
    if (!keep) {
        Sounds()->StopAllSamples();
        return;
    }
    for (const auto &[name, entry] : sTable.GetEntries()) {
        if (entry.mLoaded && !keep->count(name))
            Sounds()->StopSample(entry.mSampleId);
    }
}

// Neither half waits for effects to be unblocked: the replays that block them pause before blocking and resume
// before unblocking.
void PauseAllSfx(bool pause) {
    SoundManager *sounds = Sounds();
    if (!sounds)
        return;
    if (!pause) {
        // Only the remembered names resume, so an effect paused on its own with PauseSfx stays
        // paused.
        for (const std::string &name : sPausedNames) {
            SfxTable::Entry *entry = sTable.Find(name);
            if (entry && entry->mLoaded)
                sounds->PauseSample(entry->mSampleId, false);
        }
        return;
    }
    sPausedNames.clear();
    for (const auto &[name, entry] : sTable.GetEntries()) {
        if (entry.mLoaded && sounds->IsSamplePlaying(entry.mSampleId)) {
            sPausedNames.push_back(name);
            sounds->PauseSample(entry.mSampleId, true);
        }
    }
}

void HoldAllSounds(bool hold) {
    // Looping samples pause, then effects, and only then are starts blocked; releasing runs the
    // same steps and clears the flag last.
    if (SoundManager *sounds = Sounds())
        sounds->PauseAllSamples(hold);
    PauseAllSfx(hold);
    SoundEffectsBlocked = hold;
}

void ReleaseIdleSfx() {
    SoundManager *sounds = Sounds();
    if (!sounds)
        return;
    // Releasing a slot also drops its loop, chains and play spacing in the manager; the false flag
    // makes EnsureLoaded load it again.
    for (auto &[name, entry] : sTable.GetEntries()) {
        if (entry.mLoaded && !sounds->IsSamplePlaying(entry.mSampleId)) {
            sounds->ReleaseSample(entry.mSampleId);
            entry.mLoaded = false;
        }
    }
}

}  // namespace Vesk
