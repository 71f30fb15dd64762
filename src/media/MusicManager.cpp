/*
 * Keeps 256 fixed stream slots, each a kit sound with its stored volume and play state, behind one
 * re-entrant lock that every public method takes, directly or through another. Fades live in a map
 * from slot to a per-tick speed that Update advances, and a fade-out stops the sound once it
 * reaches zero. Update also counts down a duck and, while the application is active and sound
 * output exists, turns each stream that stopped by itself into one PlayMusicTrack call. A slot
 * must be loaded before it can be played, faded or changed; those calls on an empty or
 * out-of-range slot log a warning and do nothing.
 */
#include "media/MusicManager.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitSound.h"
#include "media/MediaServices.h"

#include <algorithm>

namespace Vesk {

namespace {

// Every warning names the operation, so GetSound and IsValidId pass __func__ through to here.
void Warn(const char *operation, const char *problem) {
    KitLog::write("Vesk::MusicManager::%s: WARNING : %s", operation, problem);
}

}  // namespace

// All 256 slots exist from the start and are never resized, so an id indexes mStreams directly.
MusicManager::MusicManager() : mStreams(kMaxStreams) {}

// Releasing each slot destroys its kit sound while the base's own sound still keeps the kit's
// output up; the base's member goes only after this body and the derived members.
MusicManager::~MusicManager() {
    Guard guard(mLock);
    for (int id = 0; id < kMaxStreams; ++id)
        ReleaseStream(id);
}

void MusicManager::Update() {
    Guard guard(mLock);
    // With ticks 3 the countdown reads 3, then 2, 1 and 0 over three updates, and the third one
    // restores; -1 marks that no restore is pending.
    if (mDuckCountdown > 0 && --mDuckCountdown == 0) {
        mDuckCountdown = -1;
        // The slot may have been released while the music was lowered.
        if (mStreams[mCurrentStream].mSound)
            SetStreamVolume(mCurrentStream, mDuckRestoreVolume);
    }
    // Ended streams are looked at before fades advance; a stream that a fade-out stops had
    // mPlaying cleared when the fade began, so it is not reported.
    ReportEndedStreams();
    UpdateFades();
}

void MusicManager::SetAllStreamsVolume(int volume) {
    Guard guard(mLock);
    for (int id = 0; id < kMaxStreams; ++id) {
        // Streams fading out are skipped, since FadeOutStream clears mPlaying.
        if (mStreams[id].mPlaying)
            SetStreamVolume(id, volume);
    }
}

void MusicManager::SetStreamVolume(int id, int volume) {
    Guard guard(mLock);
    // During a fade the next Update sets the sound to the fade's volume again; the stored volume
    // stays the fade-in's target.
    if (GetSound(id, __func__))
        StoreVolume(id, volume);
}

void MusicManager::IncStreamVolume(int id, int delta) {
    Guard guard(mLock);
    // The sum is clamped by StoreVolume, so 95 plus 10 gives 100.
    if (GetSound(id, __func__))
        StoreVolume(id, mStreams[id].mVolume + delta);
}

int MusicManager::GetCurrentStreamVolume(int id) {
    Guard guard(mLock);
    if (!GetSound(id, __func__))
        return 0;
    // The fade's volume is truncated: 42.7 reads as 42.
    return mFades.count(id) ? int(mStreams[id].mFadeVolume) : mStreams[id].mVolume;
}

void MusicManager::StopStream(int id) {
    Guard guard(mLock);
    KitSound *sound = GetSound(id, __func__);
    if (!sound)
        return;
    // A fade left running would still count as playing.
    mFades.erase(id);
    // Clearing mPlaying keeps ReportEndedStreams from taking this stop for an end.
    mStreams[id].mPlaying = false;
    mStreams[id].mPaused = false;
    sound->stop();
}

void MusicManager::PauseStream(int id, bool pause) {
    Guard guard(mLock);
    if (KitSound *sound = GetSound(id, __func__)) {
        sound->pause(pause);
        // mPaused keeps ReportEndedStreams from reporting a paused stream as ended.
        mStreams[id].mPaused = pause;
    }
}

bool MusicManager::IsStreamPlaying(int id) {
    Guard guard(mLock);
    KitSound *sound = GetSound(id, __func__);
    if (!sound)
        return false;
    // Any stream but 0 with a fade that has not reached zero counts as playing, whatever the kit
    // says.
    if (id != 0 && mFades.count(id) && mStreams[id].mFadeVolume > 0)
        return true;
    return sound->isPlaying();
}

void MusicManager::FadeOutStream(int id, float speed) {
    Guard guard(mLock);
    if (!GetSound(id, __func__))
        return;
    Stream &stream = mStreams[id];
    if (!stream.mPlaying) {
        Warn(__func__, "Trying to fade out a not playing stream.");
        return;
    }
    if (speed < 0) {
        Warn(__func__, "Fade out speed is < 0.");
        return;
    }
    // A fade at speed 0 would never end and leave the stream counted as playing for good.
    if (speed == 0) {
        StopStream(id);
        return;
    }
    // A running fade, say a fade-in that reached 40, turns around at 40; otherwise the fade starts
    // from the stored volume. At volume 85 and speed 5 the stream stops after 17 updates.
    if (!mFades.count(id))
        stream.mFadeVolume = float(stream.mVolume);
    mFades[id] = -speed;
    // Cleared at once, so FadeOutAllStreams and SetAllStreamsVolume skip the stream and its stop
    // is never reported as an end.
    stream.mPlaying = false;
}

void MusicManager::PlayStreamLooped(int id, int, double fadeInSpeed, bool playOnce) {
    // The second argument is ignored, and playOnce inverts into the loop flag.
    PlayStream(id, !playOnce, float(fadeInSpeed));
}

void MusicManager::FadeOutAllStreams(int, double speed) {
    Guard guard(mLock);
    for (int id = 0; id < kMaxStreams; ++id) {
        // Each stream faded clears its own mPlaying inside FadeOutStream.
        if (mStreams[id].mPlaying)
            FadeOutStream(id, float(speed));
    }
}

void MusicManager::SetStreamPitch(int id, int pitch) {
    Guard guard(mLock);
    if (KitSound *sound = GetSound(id, __func__))
        sound->setPitch(pitch);
}

int MusicManager::FindFreeStreamId() {
    Guard guard(mLock);
    // Stream 0 is left to callers that number their streams themselves.
    for (int id = kMaxStreams - 1; id > 0; --id) {
        // An empty slot still counts as taken while it is reserved.
        if (!mStreams[id].mSound && !mReservedIds.count(id))
            return id;
    }
    return kNoFreeStreamId;
}

KitSound *MusicManager::GetSoundInstance(int id) {
    Guard guard(mLock);
    // An empty slot gives null without the warning GetSound would log.
    return IsValidId(id, __func__) ? mStreams[id].mSound.get() : nullptr;
}

void MusicManager::ReserveStreamId(int id) {
    Guard guard(mLock);
    mReservedIds.insert(id);
}

void MusicManager::UnreserveStreamId(int id) {
    Guard guard(mLock);
    mReservedIds.erase(id);
}

bool MusicManager::LoadStream(int id, const std::wstring &path) {
    Guard guard(mLock);
    if (!IsValidId(id, __func__))
        return false;
    // The slot is emptied before loading, so a failed load leaves it empty.
    ReleaseStream(id);
    auto sound = std::make_unique<KitSound>();
    std::string narrow = NarrowString(path);
    if (!LoadWithSoundResumed([&] { return sound->loadStream(narrow.c_str()); }))
        return false;
    Stream &stream = mStreams[id];
    stream.mSound = std::move(sound);
    stream.mFileName = path;
    // Both the initial and the current volume start at 85, and StoreVolume sets the kit sound to
    // it.
    stream.mInitialVolume = kLoadedVolume;
    StoreVolume(id, kLoadedVolume);
    return true;
}

int MusicManager::AutoLoadStream(const std::wstring &path, bool forceLoad) {
    Guard guard(mLock);
    // The search compares paths exactly and includes slot 0; forceLoad skips it, so one file may
    // fill two slots.
    for (int id = 0; id < kMaxStreams && !forceLoad; ++id) {
        if (mStreams[id].mSound && mStreams[id].mFileName == path)
            return id;
    }
    int id = FindFreeStreamId();
    // There is no free slot when every slot from 1 up is loaded or reserved.
    if (id == kNoFreeStreamId) {
        Warn(__func__, "No valid stream ID left.");
        return -1;
    }
    return LoadStream(id, path) ? id : -1;
}

void MusicManager::ReleaseStream(int id) {
    Guard guard(mLock);
    if (!IsValidId(id, __func__))
        return;
    // The fade goes first: UpdateFades uses the sound of every faded slot, and a reset slot has
    // none.
    mFades.erase(id);
    // Assigning an empty Stream destroys the kit sound and clears the volumes and flags.
    mStreams[id] = Stream();
}

void MusicManager::PlayStream(int id, bool loop, float fadeInSpeed) {
    Guard guard(mLock);
    if (!IsValidId(id, __func__))
        return;
    if (fadeInSpeed < 0) {
        Warn(__func__, "Invalid fade speed (must be > 0).");
        return;
    }
    KitSound *sound = GetSound(id, __func__);
    if (!sound)
        return;
    Stream &stream = mStreams[id];
    bool running = sound->isPlaying();
    // With a fade-in, a stream not yet running starts silent, while one already running rises from
    // the volume its fade had reached. At speed 1 toward volume 85 that takes 85 updates.
    if (fadeInSpeed != 0) {
        if (!running)
            stream.mFadeVolume = 0;
        sound->setVolume(int(stream.mFadeVolume));
        mFades[id] = fadeInSpeed;
    } else {
        // Whatever fade ran last, a start without one plays at the stream's volume.
        mFades.erase(id);
        sound->setVolume(stream.mVolume);
    }
    // A running sound is not restarted, so `loop` then has no effect.
    if (!running)
        sound->play(loop);
    stream.mPlaying = true;
    stream.mPaused = false;
    // The duck acts on the last stream started here.
    mCurrentStream = id;
}

void MusicManager::DuckCurrentStream(int volume, int restoreVolume, int ticks) {
    Guard guard(mLock);
    if (mCurrentStream < 0 || !mStreams[mCurrentStream].mSound)
        return;
    // This changes the stored volume too; the restore later sets restoreVolume rather than the
    // volume from before.
    SetStreamVolume(mCurrentStream, volume);
    // A second call while lowered restarts the countdown with the new restore volume.
    mDuckRestoreVolume = restoreVolume;
    // Under one tick would never count down to the restore.
    mDuckCountdown = std::max(ticks, 1);
}

bool MusicManager::IsValidId(int id, const char *operation) {
    if (id >= 0 && id < kMaxStreams)
        return true;
    Warn(operation, "Invalid stream ID.");
    return false;
}

KitSound *MusicManager::GetSound(int id, const char *operation) {
    if (!IsValidId(id, operation))
        return nullptr;
    if (!mStreams[id].mSound)
        Warn(operation, "No sound instance for specified stream ID.");
    return mStreams[id].mSound.get();
}

void MusicManager::StoreVolume(int id, int volume) {
    // Callers ensure the slot holds a sound. A volume of 120 is kept as 100, and -5 as 0.
    mStreams[id].mVolume = std::clamp(volume, 0, 100);
    mStreams[id].mSound->setVolume(mStreams[id].mVolume);
}

// A stream that stopped on its own is reported once. Only while the application has the focus: the kit holds
// every stream while it is away, and a held stream does not count as playing. Paused streams have not ended,
// and without a sound output nothing plays, so nothing ends.
void MusicManager::ReportEndedStreams() {
    if (!gMediaServices || gMediaServices->IsAppInactive() || !KitSound::isOutputAvailable())
        return;
    for (int id = 0; id < kMaxStreams; ++id) {
        Stream &stream = mStreams[id];
        // mSound is set here, since only PlayStream sets mPlaying, and only on a loaded slot, and
        // releasing a slot clears it.
        if (stream.mPlaying && !stream.mPaused && !stream.mSound->isPlaying()) {
            // Cleared before the call, so PlayMusicTrack may start the stream again and leave it
            // playing; the call runs under the manager's lock, which is re-entrant.
            stream.mPlaying = false;
            gMediaServices->PlayMusicTrack(id);
        }
    }
}

void MusicManager::UpdateFades() {
    for (auto fade = mFades.begin(); fade != mFades.end();) {
        float speed = fade->second;
        Stream &stream = mStreams[fade->first];
        bool done = false;
        if (speed != 0) {
            stream.mFadeVolume += speed;
            if (speed < 0 && stream.mFadeVolume <= 0) {
                stream.mFadeVolume = 0;
                // A fade-out ends in a stop; the stream was taken off playing when the fade began.
                stream.mSound->stop();
                done = true;
            } else if (speed > 0 && int(stream.mFadeVolume) >= stream.mVolume) {
                stream.mFadeVolume = float(stream.mVolume);
                done = true;
            }
            stream.mSound->setVolume(int(stream.mFadeVolume));
        }
        // erase returns the next entry, which keeps the walk valid.
        fade = done ? mFades.erase(fade) : std::next(fade);
    }
}

}  // namespace Vesk
