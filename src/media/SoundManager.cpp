/*
 * Keeps the sound-effect samples in fixed slots and drives them from Update. Each Update advances
 * a tick counter, fires the delayed plays and volume changes that are due, starts the second
 * sample of finished chains and steps each loop's fade. Loops, chains and last-play ticks refer to
 * slots by id, so ReleaseSample drops them before it empties a slot. Every public method except
 * the constructor and destructor takes mLock, and several call other public methods under it, so
 * the same thread takes the lock again.
 */
#include "media/SoundManager.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitSound.h"

#include <algorithm>

namespace Vesk {

namespace {

// Volume units per tick: a loop at 100 is silent after 10 updates.
const int kFadeOutAllSpeed = 10;

void Warn(const char *operation, const char *problem) {
    KitLog::write("Vesk::SoundManager::%s: WARNING : %s", operation, problem);
}

// Counts every entry down by one update and hands out, in queue order, those whose count was already 0.
template <class Entry, class Fire>
void CountDown(std::vector<Entry> &queue, Fire fire) {
    std::vector<Entry> due;
    for (auto entry = queue.begin(); entry != queue.end();) {
        // Post-decrement: a count of 2 is passed over twice and handed out at the third update,
        // and a count of 0 or below goes at the next update.
        if (entry->mTicks-- > 0) {
            ++entry;
        } else {
            due.push_back(*entry);
            entry = queue.erase(entry);
        }
    }
    for (const Entry &entry : due)
        fire(entry);
}

// Only names that exist are handed to the kit, which logs every file it cannot open: a sound found under its
// second name must not leave a line behind.
bool LoadFirstFound(KitSound &sound, const std::string &path, int volume) {
    bool found = false;
    for (const char *extension : {"", ".ogg", ".wav"}) {
        std::string candidate = path + extension;
        if (!KitMiscTools::fileExists(candidate))
            continue;
        found = true;
        if (sound.loadSample(candidate.c_str(), volume))
            return true;
    }
    if (!found)
        KitLog::write("Vesk::SoundManager::LoadSample: WARNING : No sound file \"%s\" (nor with .ogg or .wav).",
                    path.c_str());
    return false;
}

}  // namespace

// All 1024 slots exist from the start, so a valid id always indexes mSamples; a slot is empty
// while its mSound is null.
SoundManager::SoundManager() : mSamples(kMaxSamples) {}

SoundManager::~SoundManager() {
    ReleaseAllSamples();
}

void SoundManager::Update() {
    Guard guard(mLock);
    ++mTick;
    CountDown(mDelayedPlays, [this](const DelayedPlay &play) { PlaySample(play.mId); });
    CountDown(mDelayedVolumes, [this](const DelayedVolume &change) {
        // The slot may have been emptied since the change was queued. The change sets the sound's
        // volume but leaves mCurrentVolume alone, and a muted loop stays at 0.
        if (GetSound(change.mId, "Update"))
            ApplyVolume(change.mId, std::clamp(change.mVolume, 0, 100));
    });
    std::vector<int> due;
    for (auto chain = mChains.begin(); chain != mChains.end();) {
        // The count runs down only on updates where the first sample is silent: with a count of 3,
        // the second sample starts at the third such update.
        if (!mSamples[chain->mFirst].mSound->isPlaying() && --chain->mCount <= 0) {
            due.push_back(chain->mSecond);
            chain = mChains.erase(chain);
        } else {
            ++chain;
        }
    }
    for (int id : due)
        Start(id);
    UpdateLoops();
}

int SoundManager::FindSample(const std::wstring &path, int volume) {
    Guard guard(mLock);
    for (int id = 0; id < kMaxSamples; ++id) {
        // Paths compare exactly, case included; a match keeps its own volume and ignores `volume`.
        if (mSamples[id].mSound && mSamples[id].mFileName == path)
            return id;
    }
    // Slot 0 is left to callers that number their samples from 0.
    for (int id = kMaxSamples - 1; id > 0; --id) {
        if (!mSamples[id].mSound)
            return LoadSample(id, path, volume) ? id : -1;
    }
    return -1;
}

bool SoundManager::LoadSample(int id, const std::wstring &path, int volume) {
    Guard guard(mLock);
    if (!IsValidId(id, __func__))
        return false;
    volume = std::clamp(volume, 0, 100);
    // The slot is emptied before the load, so a failed load leaves it empty rather than holding
    // the old sample.
    ReleaseSample(id);
    auto sound = std::make_unique<KitSound>();
    std::string narrow = NarrowString(path);
    if (!LoadWithSoundResumed([&] { return LoadFirstFound(*sound, narrow, volume); }))
        return false;
    Sample &sample = mSamples[id];
    sample.mSound = std::move(sound);
    sample.mFileName = path;
    sample.mInitialVolume = volume;
    sample.mCurrentVolume = volume;
    return true;
}

void SoundManager::ReleaseAllSamples() {
    Guard guard(mLock);
    for (int id = 0; id < kMaxSamples; ++id)
        ReleaseSample(id);
}

void SoundManager::ReleaseSample(int id) {
    Guard guard(mLock);
    if (!IsValidId(id, __func__))
        return;
    // Loops go first because UpdateLoops, PauseAllSamples and SetAllSamplesMuted use a loop's
    // sound without checking it.
    mLoops.erase(id);
    mLastPlayTick.erase(id);
    // A chain watches its first sample's sound: it must not outlive either of its samples.
    std::erase_if(mChains, [id](const Chain &chain) { return chain.mFirst == id || chain.mSecond == id; });
    mSamples[id] = Sample();
}

void SoundManager::PlaySample(int id, int minTicks) {
    Guard guard(mLock);
    if (!GetSound(id, __func__))
        return;
    auto last = mLastPlayTick.find(id);
    // Spacing is strict: with minTicks 5 and a last play at tick 10, the sample plays again from
    // tick 16. A minTicks of 0 still blocks a second play in the same tick.
    if (last == mLastPlayTick.end() || mTick - last->second > minTicks)
        Start(id);
}

void SoundManager::PlaySample(int id) {
    Guard guard(mLock);
    if (GetSound(id, __func__))
        Start(id);
}

void SoundManager::PlaySampleDelayed(int id, int ticks) {
    Guard guard(mLock);
    // Only the id is checked now; the slot's sound is looked up when the play fires.
    if (IsValidId(id, __func__))
        mDelayedPlays.push_back({id, ticks});
}

void SoundManager::SetSampleVolume(int id, int volume) {
    Guard guard(mLock);
    if (GetSound(id, __func__))
        StoreVolume(id, volume);
}

void SoundManager::IncSampleVolume(int id, int delta) {
    Guard guard(mLock);
    // Starts from the stored volume and is clamped: 90 + 20 gives 100.
    if (GetSound(id, __func__))
        StoreVolume(id, mSamples[id].mCurrentVolume + delta);
}

void SoundManager::SetSamplePanning(int id, int pan) {
    Guard guard(mLock);
    if (KitSound *sound = GetSound(id, __func__))
        sound->setPan(std::clamp(pan, -100, 100));
}

void SoundManager::SetSamplePitch(int id, int pitch) {
    Guard guard(mLock);
    // Unlike pan and volume, pitch is passed on unclamped.
    if (KitSound *sound = GetSound(id, __func__))
        sound->setPitch(pitch);
}

int SoundManager::GetInitialSampleVolume(int id) {
    Guard guard(mLock);
    return GetSound(id, __func__) ? mSamples[id].mInitialVolume : 0;
}

int SoundManager::GetCurrentSampleVolume(int id) {
    Guard guard(mLock);
    return GetSound(id, __func__) ? mSamples[id].mCurrentVolume : 0;
}

void SoundManager::PlaySamplesChained(int first, int second, int count) {
    Guard guard(mLock);
    if (!GetSound(first, __func__) || !GetSound(second, __func__))
        return;
    Start(first);
    // A count below 1 could never run out: it starts the second sample as soon as the first has ended.
    mChains.push_back({first, second, std::max(count, 1)});
}

void SoundManager::StopSample(int id) {
    Guard guard(mLock);
    if (KitSound *sound = GetSound(id, __func__))
        sound->stop();
}

void SoundManager::StopAllSamples() {
    Guard guard(mLock);
    for (int id = kMaxSamples - 1; id >= 0; --id) {
        // Only occupied slots, so empty ones raise no warning.
        if (mSamples[id].mSound)
            StopSample(id);
    }
}

void SoundManager::FadeOutAllSamples() {
    Guard guard(mLock);
    // Each loop keeps its mFadeVolume, so a loop partway through its fade-in fades down from where
    // it is.
    for (auto &loop : mLoops)
        loop.second = -kFadeOutAllSpeed;
}

int SoundManager::FindFreeSampleId() {
    Guard guard(mLock);
    // Unlike FindSample, slot 0 is included.
    for (int id = kMaxSamples - 1; id >= 0; --id) {
        if (!mSamples[id].mSound)
            return id;
    }
    return -1;
}

void SoundManager::PauseSample(int id, bool pause) {
    Guard guard(mLock);
    if (KitSound *sound = GetSound(id, __func__))
        sound->pause(pause);
}

bool SoundManager::IsSamplePlaying(int id) {
    Guard guard(mLock);
    KitSound *sound = GetSound(id, __func__);
    return sound && sound->isPlaying();
}

void SoundManager::LoopSample(int id, float fadeInSpeed) {
    Guard guard(mLock);
    if (fadeInSpeed < 0) {
        Warn(__func__, "Fade out speed is < 0.");
        return;
    }
    // A loop that is already registered, whether fading in or out, is left as it is.
    if (!GetSound(id, __func__) || mLoops.count(id))
        return;
    mLoops[id] = fadeInSpeed;
    Sample &sample = mSamples[id];
    // Without a fade-in the loop is at its volume at once, and a later fade-out of all loops starts there.
    sample.mFadeVolume = fadeInSpeed == 0 ? float(sample.mCurrentVolume) : 0;
    // With a fade-in, for example speed 5 toward volume 80, the sound starts silent and reaches 80
    // after 16 updates.
    ApplyVolume(id, int(sample.mFadeVolume));
    Start(id);
}

void SoundManager::StopLoopingSample(int id) {
    Guard guard(mLock);
    // The sound keeps whatever volume the fade last applied.
    mLoops.erase(id);
}

void SoundManager::SetAllSamplesMuted(bool mute) {
    Guard guard(mLock);
    // Two mutes need two unmutes; an unmute at depth 0 is ignored.
    if (mute)
        ++mMuteDepth;
    else if (mMuteDepth > 0)
        --mMuteDepth;
    // Each loop gets its current volume; a loop that is still fading gets its fade volume back at
    // the next update.
    for (const auto &loop : mLoops)
        ApplyVolume(loop.first, mSamples[loop.first].mCurrentVolume);
}

void SoundManager::PauseAllSamples(bool pause) {
    Guard guard(mLock);
    for (const auto &loop : mLoops)
        mSamples[loop.first].mSound->pause(pause);
}

void SoundManager::FadeOutLoopingSample(int id, float speed) {
    Guard guard(mLock);
    auto loop = mLoops.find(id);
    if (loop == mLoops.end()) {
        Warn(__func__, "Trying to fade out a not looping sample.");
        return;
    }
    if (speed < 0) {
        Warn(__func__, "Fade out speed is < 0.");
        return;
    }
    // From current volume 80 at speed 20, the fade goes 60, 40, 20, 0. At that fourth update the
    // loop is dropped, and its sound plays out at volume 0 without being restarted.
    mSamples[id].mFadeVolume = float(mSamples[id].mCurrentVolume);
    loop->second = -speed;
}

void SoundManager::SetSampleVolumeDelayed(int id, int ticks, int volume) {
    Guard guard(mLock);
    if (IsValidId(id, __func__))
        mDelayedVolumes.push_back({id, ticks, volume});
}

bool SoundManager::IsSampleLooping(int id) {
    Guard guard(mLock);
    return mLoops.count(id) > 0;
}

bool SoundManager::IsValidId(int id, const char *operation) {
    if (id >= 0 && id < kMaxSamples)
        return true;
    Warn(operation, "Invalid sample ID.");
    return false;
}

KitSound *SoundManager::GetSound(int id, const char *operation) {
    if (!IsValidId(id, operation))
        return nullptr;
    if (!mSamples[id].mSound)
        Warn(operation, "No sound instance for specified sample ID.");
    return mSamples[id].mSound.get();
}

void SoundManager::Start(int id) {
    // No checks: callers have made sure the slot holds a sound. The tick stored here is what
    // PlaySample's spacing reads.
    mSamples[id].mSound->play();
    mLastPlayTick[id] = mTick;
}

void SoundManager::StoreVolume(int id, int volume) {
    mSamples[id].mCurrentVolume = std::clamp(volume, 0, 100);
    ApplyVolume(id, mSamples[id].mCurrentVolume);
}

void SoundManager::ApplyVolume(int id, int volume) {
    // Muting reaches looping samples only; a loop dropped after its fade-out is no longer muted.
    bool muted = mMuteDepth > 0 && mLoops.count(id);
    mSamples[id].mSound->setVolume(muted ? 0 : volume);
}

// A loop is a sample started again whenever it has ended; its fade moves one step per update.
void SoundManager::UpdateLoops() {
    for (auto loop = mLoops.begin(); loop != mLoops.end();) {
        int id = loop->first;
        // A reference, so setting it to 0 below ends the fade-in for later updates.
        float &speed = loop->second;
        Sample &sample = mSamples[id];
        if (speed != 0) {
            sample.mFadeVolume += speed;
            bool faded = sample.mFadeVolume <= 0;
            if (faded) {
                sample.mFadeVolume = 0;
            } else if (sample.mFadeVolume >= float(sample.mCurrentVolume)) {
                sample.mFadeVolume = float(sample.mCurrentVolume);
                speed = 0;
            }
            ApplyVolume(id, int(sample.mFadeVolume));
            if (faded) {
                // A faded loop is set to volume 0 first, then dropped without a restart.
                loop = mLoops.erase(loop);
                continue;
            }
        }
        if (!sample.mSound->isPlaying())
            Start(id);
        ++loop;
    }
}

}  // namespace Vesk
