/*
 * Streams audio through one OpenAL source and a set of four buffers, filled from either a decoder
 * or a PCM callback. The game thread calls create, play, stop and the setters, while the streaming
 * thread calls service. service moves played buffers back to the free list, refills them through
 * mScratch and starts the source while running. create, release, play, stop, the setters,
 * isPlaying and service each take mMutex, so the two threads never touch the source or the free
 * list at once. mDrained marks that everything has been queued, and only then can isPlaying see
 * the end.
 */
#include "kit/KitSoundStream.h"

#include "kit/KitSoundDecoder.h"
#include "kit/KitSoundOutput.h"

#include <AL/al.h>

#include <algorithm>

namespace {

// Four buffers of 4096 frames hold about a third of a second at 44.1 kHz: the streaming thread wakes
// every 10 ms, so a late wake-up or a slow frame never lets the queue run dry.
const int kBufferCount = 4;
// Each buffer holds up to 4096 stereo 16-bit frames, which is 16384 bytes; mScratch is sized to
// match.
const long kBufferFrames = 4096;

}  // namespace

// mDecoder is declared before mSampleRate, so it has already been moved in when getSampleRate
// reads it.
KitSoundStream::KitSoundStream(std::unique_ptr<KitSoundDecoder> decoder)
    : mDecoder(std::move(decoder)), mSampleRate(mDecoder->getSampleRate()) {}

// With no decoder, service fills from the callback, and one-channel data is widened to stereo
// there.
KitSoundStream::KitSoundStream(int channels, int sampleRate, KitSound::PcmSource source, void *user)
    : mSource(source), mUser(user), mChannels(channels), mSampleRate(sampleRate) {}

KitSoundStream::~KitSoundStream() {
    release();
}

bool KitSoundStream::create() {
    std::lock_guard<std::mutex> lock(mMutex);
    mBuffers.assign(kBufferCount, 0);
    if (!KitSoundOutput::createSources(1, &mVoice)) return false;
    // On buffer failure the source is deleted and mVoice reset to 0, so release and every other
    // method treat the stream as never created.
    if (!KitSoundOutput::createBuffers(kBufferCount, mBuffers.data())) {
        alDeleteSources(1, &mVoice);
        mVoice = 0;
        return false;
    }
    // No buffer is queued yet, so all of them start free.
    mFree = mBuffers;
    mScratch.resize(kBufferFrames * 2);
    return true;
}

void KitSoundStream::release() {
    std::lock_guard<std::mutex> lock(mMutex);
    // A zero mVoice means never created or already released, so the destructor's call after an
    // explicit release does nothing.
    if (!mVoice) return;
    alSourceStop(mVoice);
    // The source goes first: OpenAL refuses to delete buffers still queued on a source.
    alDeleteSources(1, &mVoice);
    alDeleteBuffers(ALsizei(mBuffers.size()), mBuffers.data());
    mVoice = 0;
    mBuffers.clear();
    mFree.clear();
    mActive = false;
}

void KitSoundStream::play(bool loop, bool running) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mVoice) return;
    // Only empties the queue; the streaming thread's next service fills it from the first frame.
    rewindQueue();
    mLoop = loop;
    mRunning = running;
    mDrained = false;
    // A decoder that cannot rewind leaves the stream inactive; a callback stream has nothing to
    // rewind.
    mActive = !mDecoder || mDecoder->rewind();
}

void KitSoundStream::stop() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mVoice) return;
    rewindQueue();
    mActive = false;
}

void KitSoundStream::setRunning(bool running) {
    std::lock_guard<std::mutex> lock(mMutex);
    mRunning = running;
    if (!mVoice) return;
    ALint state = AL_INITIAL;
    alGetSourcei(mVoice, AL_SOURCE_STATE, &state);
    // Running again is left to service(), which restarts the source where it stood.
    if (!running && state == AL_PLAYING) alSourcePause(mVoice);
}

void KitSoundStream::setGain(float gain) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mVoice) alSourcef(mVoice, AL_GAIN, gain);
}

void KitSoundStream::setPitch(float pitch) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mVoice) alSourcef(mVoice, AL_PITCH, pitch);
}

bool KitSoundStream::isPlaying() {
    std::lock_guard<std::mutex> lock(mMutex);
    // Clearing mActive here also makes later service calls return early.
    if (mActive && hasEnded()) mActive = false;
    return mActive && mRunning;
}

void KitSoundStream::service() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mVoice || !mActive) return;
    reclaimPlayed();
    while (!mDrained && !mFree.empty()) {
        long frames = mDecoder ? fillFromDecoder(mScratch.data(), kBufferFrames)
                               : fillFromSource(mScratch.data(), kBufferFrames);
        // Zero frames means nothing more is ready now (or the data is drained), so the rest waits
        // for the next service.
        if (frames == 0) break;
        unsigned int buffer = mFree.back();
        mFree.pop_back();
        // Bytes are frames x 2 channels x 2 bytes; for example, 4096 frames give 16384.
        alBufferData(buffer, AL_FORMAT_STEREO16, mScratch.data(), ALsizei(frames * 4), mSampleRate);
        alSourceQueueBuffers(mVoice, 1, &buffer);
    }
    // Data is still queued, so a stream that starts running later has its first buffers ready.
    if (!mRunning) return;
    ALint state = AL_INITIAL, queued = 0;
    alGetSourcei(mVoice, AL_SOURCE_STATE, &state);
    alGetSourcei(mVoice, AL_BUFFERS_QUEUED, &queued);
    // Starts a new play, and restarts one whose queue ran dry before this refill.
    if (state != AL_PLAYING && queued > 0) alSourcePlay(mVoice);
}

long KitSoundStream::fillFromDecoder(short *out, long frames) {
    long done = 0;
    bool rewound = false;
    while (done < frames) {
        // A read may return fewer frames than asked; out advances by two shorts per stereo frame.
        long got = mDecoder->read(out + 2 * done, frames - done);
        if (got > 0) {
            done += got;
            // Reset after real data, so each wrap gets one rewind.
            rewound = false;
            continue;
        }
        // A looped stream goes on from its first frame inside the same buffer, so the wrap has no gap;
        // a file that yields nothing after a rewind ends instead of spinning.
        if (!mLoop || rewound || !mDecoder->rewind()) {
            mDrained = true;
            break;
        }
        rewound = true;
    }
    return done;
}

long KitSoundStream::fillFromSource(short *out, long frames) {
    long done = 0;
    while (done < frames) {
        // A negative result ends the stream; zero only means nothing right now.
        long got = mSource(mUser, out + 2 * done, frames - done);
        if (got < 0) mDrained = true;
        if (got <= 0) break;
        // Keeps a callback that reports more than asked from overrunning mScratch.
        got = std::min(got, frames - done);
        if (mChannels == 1) KitSoundDecoder::widenMono(out + 2 * done, got);
        done += got;
    }
    return done;
}

void KitSoundStream::reclaimPlayed() {
    ALint processed = 0;
    // Each processed buffer has finished playing and is unqueued back into the free list.
    alGetSourcei(mVoice, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        unsigned int buffer = 0;
        alSourceUnqueueBuffers(mVoice, 1, &buffer);
        mFree.push_back(buffer);
    }
}

void KitSoundStream::rewindQueue() {
    // Detaching the queue with AL_BUFFER 0 is only allowed on a stopped or initial source; the
    // rewind leaves it AL_INITIAL, so service starts it again.
    alSourceStop(mVoice);
    alSourcei(mVoice, AL_BUFFER, 0);
    alSourceRewind(mVoice);
    mFree = mBuffers;
}

bool KitSoundStream::hasEnded() {
    // Before the drain, a stopped or empty source is only a late refill, not the end.
    if (!mDrained || !mVoice) return false;
    ALint state = AL_INITIAL, queued = 0;
    alGetSourcei(mVoice, AL_SOURCE_STATE, &state);
    alGetSourcei(mVoice, AL_BUFFERS_QUEUED, &queued);
    return queued == 0 || state == AL_STOPPED;
}
