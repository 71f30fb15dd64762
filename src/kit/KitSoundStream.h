// One streamed voice: a source fed through a queue of buffers, refilled from a decoder or a PCM callback.
#pragma once

#include "kit/KitSound.h"

#include <memory>
#include <mutex>
#include <vector>

class KitSoundDecoder;

class KitSoundStream {
public:
    explicit KitSoundStream(std::unique_ptr<KitSoundDecoder> decoder);
    KitSoundStream(int channels, int sampleRate, KitSound::PcmSource source, void *user);
    ~KitSoundStream();
    KitSoundStream(const KitSoundStream &) = delete;
    KitSoundStream &operator=(const KitSoundStream &) = delete;

    // Makes the source and its buffers; false (logged) when the output has none left.
    bool create();
    // Frees them; later calls do nothing. The streaming thread may still hold the object for a moment.
    void release();

    // From the first frame; the streaming thread queues the data and starts the source while running.
    void play(bool loop, bool running);
    void stop();
    // Not running holds the source where it is (pause or suspension); service() lets it go on.
    void setRunning(bool running);
    void setGain(float gain);
    void setPitch(float pitch);
    // Started, not stopped or ended, and running.
    bool isPlaying();

    // Moves played buffers back into the queue with new data and restarts a source that ran dry.
    void service();

private:
    long fillFromDecoder(short *out, long frames);
    long fillFromSource(short *out, long frames);
    void reclaimPlayed();
    void rewindQueue();
    bool hasEnded();

    std::mutex mMutex;  // the streaming thread services while the game calls
    std::unique_ptr<KitSoundDecoder> mDecoder;
    KitSound::PcmSource mSource = nullptr;
    void *mUser = nullptr;
    int mChannels = 2;
    int mSampleRate = 0;

    unsigned int mVoice = 0;              // OpenAL source
    std::vector<unsigned int> mBuffers;   // all of its buffers
    std::vector<unsigned int> mFree;      // those not queued
    std::vector<short> mScratch;          // one buffer's worth of stereo frames

    bool mActive = false;   // between play and stop or the end
    bool mLoop = false;
    bool mRunning = false;
    bool mDrained = false;  // everything there is has been queued
};
