/*
 * Each public KitSound method takes the shared output's mutex, and the private helpers assume it
 * is already held. A sound holds either a sample, as two OpenAL sources with one buffer each, or a
 * KitSoundStream registered with the output. Loading goes through openFile, which first releases
 * whatever the object held, and then through createSample or attachStream. Without an available
 * output nothing is created, yet the load succeeds and volume and pitch are still recorded. The
 * user's pause, the global suspension and mStartPending meet in applyRunState, which suspendAll
 * and resumeAll run on every attached sound.
 */
#include "kit/KitSound.h"

#include "kit/KitLog.h"
#include "kit/KitSoundDecoder.h"
#include "kit/KitSoundOutput.h"
#include "kit/KitSoundStream.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

typedef std::lock_guard<std::mutex> Guard;

KitSoundOutput &output() {
    return KitSoundOutput::get();
}

}  // namespace

// Attaching under the lock puts the object in the list that the global volume and suspend loops
// walk.
KitSound::KitSound() {
    Guard guard(output().mutex());
    output().attach(this);
}

// Release runs before detach, under the same lock, so the sources and the stream are gone before
// the object leaves the output's list.
KitSound::~KitSound() {
    Guard guard(output().mutex());
    release();
    output().detach(this);
}

bool KitSound::loadSample(const char *path, int volume) {
    Guard guard(output().mutex());
    std::unique_ptr<KitSoundDecoder> decoder = openFile(path);
    if (!decoder) return false;
    // readAll also stops at 0 after a decoding error, so failed() is what tells a damaged file
    // from a short one.
    std::vector<short> pcm = decoder->readAll();
    if (decoder->failed()) return false;
    // The bound keeps the byte count within INT_MAX, so it fits the ALsizei that createSample
    // passes to alBufferData; for example, 1073741823 shorts is the most allowed.
    if (pcm.empty() || pcm.size() > INT_MAX / sizeof(short)) {
        KitLog::write("KitSound: \"%s\": no samples, or too many to hold", path);
        return false;
    }
    // With no device the load still succeeds, but no sources are made, so the sound stays silent.
    if (output().isAvailable() && !createSample(pcm, decoder->getSampleRate())) return false;
    mVolume = std::clamp(volume, 0, 100);
    applyGain();
    applyPitch();
    return true;
}

bool KitSound::loadStream(const char *path) {
    Guard guard(output().mutex());
    std::unique_ptr<KitSoundDecoder> decoder = openFile(path);
    return decoder && attachStream(std::make_shared<KitSoundStream>(std::move(decoder)));
}

bool KitSound::loadPcmStream(int channels, int sampleRate, PcmSource source, void *user) {
    Guard guard(output().mutex());
    release();
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > KitSoundDecoder::kMaxSampleRate || !source) {
        KitLog::write("KitSound: a PCM stream needs 1 or 2 channels, a sample rate and a source");
        return false;
    }
    return attachStream(std::make_shared<KitSoundStream>(channels, sampleRate, source, user));
}

void KitSound::unload() {
    Guard guard(output().mutex());
    release();
}

void KitSound::play(bool loop) {
    Guard guard(output().mutex());
    bool held = output().isSuspended();
    mPaused = false;
    mStartPending = false;
    if (mSources[0]) {
        for (unsigned int source : mSources) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (held) {
            // While suspended, the sources are only rewound to their initial state; mStartPending
            // lets applyRunState start them on resumeAll.
            alSourceRewindv(2, mSources);
            mStartPending = true;
        } else {
            alSourcePlayv(2, mSources);
        }
    } else if (mStream) {
        // The second argument starts the stream at once unless all sound is suspended; clearing
        // mPaused above means play also ends a user pause.
        mStream->play(loop, !held);
        output().wakeStreamer();
    }
}

void KitSound::stop() {
    Guard guard(output().mutex());
    if (mSources[0]) alSourceStopv(2, mSources);
    if (mStream) mStream->stop();
    mPaused = false;
    mStartPending = false;
}

void KitSound::pause(bool paused) {
    Guard guard(output().mutex());
    mPaused = paused;
    applyRunState();
}

bool KitSound::isPlaying() {
    Guard guard(output().mutex());
    if (mStream) return mStream->isPlaying();
    int state = sampleState();
    // sampleState gives AL_INITIAL when there are no sources, so an empty sound, or one loaded
    // without a device, reports false.
    return mStartPending || state == AL_PLAYING || state == AL_PAUSED;
}

void KitSound::setVolume(int volume) {
    Guard guard(output().mutex());
    mVolume = std::clamp(volume, 0, 100);
    applyGain();
}

void KitSound::setPan(int pan) {
    Guard guard(output().mutex());
    mPan = std::clamp(pan, -100, 100);
    applyGain();
}

void KitSound::setPitch(int pitch) {
    Guard guard(output().mutex());
    mPitch = std::clamp(pitch, -100, 100);
    applyPitch();
}

void KitSound::setGlobalVolumes(int musicVolume, int sfxVolume) {
    Guard guard(output().mutex());
    output().setVolumes(std::clamp(musicVolume, 0, 100), std::clamp(sfxVolume, 0, 100));
    // A change of global volume is folded into each attached sound's own gain right away.
    for (KitSound *sound : output().getSounds()) sound->applyGain();
}

void KitSound::suspendAll() {
    Guard guard(output().mutex());
    if (output().isSuspended()) return;
    output().setSuspended(true);
    for (KitSound *sound : output().getSounds()) sound->applyRunState();
}

void KitSound::resumeAll() {
    Guard guard(output().mutex());
    if (!output().isSuspended()) return;
    output().setSuspended(false);
    for (KitSound *sound : output().getSounds()) sound->applyRunState();
}

bool KitSound::isOutputAvailable() {
    Guard guard(output().mutex());
    return output().isAvailable();
}

bool KitSound::openLoopbackForTesting(int sampleRate) {
    Guard guard(output().mutex());
    return output().openPinned(KitSoundOutput::Device::Loopback, sampleRate);
}

void KitSound::openMissingDeviceForTesting() {
    Guard guard(output().mutex());
    output().openPinned(KitSoundOutput::Device::Missing, 0);
}

void KitSound::closeForTesting() {
    Guard guard(output().mutex());
    output().unpin();
}

void KitSound::renderForTesting(int frames, std::vector<float> &out) {
    Guard guard(output().mutex());
    // Two floats per frame, left and right; a negative count gives an empty vector.
    out.resize(2 * size_t(std::max(frames, 0)));
    output().render(frames, out.data());
}

std::unique_ptr<KitSoundDecoder> KitSound::openFile(const char *path) {
    // Releasing first means any failure below leaves the object empty rather than holding the
    // previous sound.
    release();
    if (!path) {
        KitLog::write("KitSound: no file name given");
        return nullptr;
    }
    if (output().isSuspended()) {
        KitLog::write("KitSound: cannot load \"%s\" while all sound is suspended", path);
        return nullptr;
    }
    auto decoder = std::make_unique<KitSoundDecoder>();
    if (!decoder->open(path)) return nullptr;
    return decoder;
}

bool KitSound::createSample(const std::vector<short> &pcm, int sampleRate) {
    // If the sources fail, nothing has been made yet; if the buffers fail, release deletes the
    // sources.
    if (!KitSoundOutput::createSources(2, mSources)) return false;
    if (!KitSoundOutput::createBuffers(2, mBuffers)) {
        release();
        return false;
    }
    // Each side gets the sample with the other side's channel silent, so a gain per source sets the balance.
    std::vector<short> side(pcm.size());
    // The PCM is interleaved stereo, so its size is even. For example, the frame (5, 7) becomes
    // (5, 0) in the left buffer and (0, 7) in the right one.
    for (int which = 0; which < 2; ++which) {
        for (size_t i = 0; i < pcm.size(); i += 2) {
            side[i + which] = pcm[i + which];
            side[i + 1 - which] = 0;
        }
        alBufferData(mBuffers[which], AL_FORMAT_STEREO16, side.data(), ALsizei(side.size() * sizeof(short)),
                     sampleRate);
        alSourcei(mSources[which], AL_BUFFER, ALint(mBuffers[which]));
    }
    // One alGetError checks every upload and attachment in the loop together.
    if (alGetError() == AL_NO_ERROR) return true;
    KitLog::write("KitSound: the sound output refused a sample of %zu frames", pcm.size() / 2);
    release();
    return false;
}

bool KitSound::attachStream(const std::shared_ptr<KitSoundStream> &stream) {
    // Without a device mStream stays empty, and the sound behaves as an empty sample.
    if (output().isAvailable()) {
        if (!stream->create()) return false;
        output().addStream(stream);
        mStream = stream;
    }
    applyGain();
    applyPitch();
    return true;
}

void KitSound::release() {
    if (mSources[0]) {
        // Sources are stopped and deleted before their buffers, because OpenAL refuses to delete a
        // buffer still attached to a source.
        alSourceStopv(2, mSources);
        alDeleteSources(2, mSources);
    }
    if (mBuffers[0]) alDeleteBuffers(2, mBuffers);
    std::fill(std::begin(mSources), std::end(mSources), 0u);
    std::fill(std::begin(mBuffers), std::end(mBuffers), 0u);
    if (mStream) {
        // The stream leaves the output's list before it is released, so the streamer no longer
        // finds it.
        output().removeStream(mStream.get());
        mStream->release();
        mStream.reset();
    }
    mPaused = false;
    mStartPending = false;
}

void KitSound::applyRunState() {
    // A sound the user paused stays paused through resumeAll, because both conditions must clear.
    bool running = !mPaused && !output().isSuspended();
    if (mStream) {
        mStream->setRunning(running);
        if (running) output().wakeStreamer();
        return;
    }
    int state = sampleState();
    // Only playing sources are paused; stopped or finished ones are left alone.
    if (!running && state == AL_PLAYING) alSourcePausev(2, mSources);
    if (running && (state == AL_PAUSED || (state == AL_INITIAL && mStartPending))) {
        alSourcePlayv(2, mSources);
        mStartPending = false;
    }
}

void KitSound::applyGain() {
    int global = mStream ? output().getMusicVolume() : output().getSfxVolume();
    // For example, a volume of 50 with a global volume of 80 gives 0.5 × 0.8 = 0.4.
    float gain = mVolume / 100.0f * global / 100.0f;
    if (mStream) mStream->setGain(gain);
    // Pan scales down only the opposite side. Pan 40 at a gain of 0.4 gives a left gain of 0.24
    // and a right gain of 0.4; pan -100 silences the right side.
    setSampleProperty(AL_GAIN, mPan > 0 ? gain * (100 - mPan) / 100.0f : gain,
                      mPan < 0 ? gain * (100 + mPan) / 100.0f : gain);
}

void KitSound::applyPitch() {
    // Each 100 steps is one octave: -100 gives 0.5, 0 gives 1, 100 gives 2, and 50 gives about
    // 1.41.
    float rate = std::exp2(mPitch / 100.0f);
    if (mStream) mStream->setPitch(rate);
    setSampleProperty(AL_PITCH, rate, rate);
}

void KitSound::setSampleProperty(int property, float left, float right) {
    // Streams and empty sounds have no sources and so take their gain and pitch only through
    // mStream.
    if (!mSources[0]) return;
    // Both sides change in the same mix: a pitch applied one mix apart would shift them against each other.
    alDeferUpdatesSOFT();
    alSourcef(mSources[0], property, left);
    alSourcef(mSources[1], property, right);
    alProcessUpdatesSOFT();
}

int KitSound::sampleState() const {
    ALint state = AL_INITIAL;
    // Only the first source is asked, since both are always started, paused and stopped together.
    if (mSources[0]) alGetSourcei(mSources[0], AL_SOURCE_STATE, &state);
    return state;
}
