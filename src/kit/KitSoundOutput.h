// The kit's one sound output: the OpenAL device and context, the global volumes and suspension, the live
// sound objects, and the streaming thread that refills every stream. Callers hold mutex() unless a
// function says otherwise.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class KitSound;
class KitSoundStream;

class KitSoundOutput {
public:
    enum class Device { System, Loopback, Missing };

    static KitSoundOutput &get();
    std::mutex &mutex() { return mMutex; }

    // The first sound opens the system device and starts the streaming thread; the last one closes them.
    void attach(KitSound *sound);
    void detach(KitSound *sound);
    const std::vector<KitSound *> &getSounds() const { return mSounds; }

    // Opens the given device for tests and keeps it open, with or without sounds, until unpin();
    // false when an output is open already.
    bool openPinned(Device device, int sampleRate);
    void unpin();
    bool isAvailable() const { return mDevice != nullptr; }
    // Interleaved stereo floats from the loopback device, refilling the streams between small blocks;
    // silence from any other output.
    void render(int frames, float *out);

    int getMusicVolume() const { return mMusicVolume; }
    int getSfxVolume() const { return mSfxVolume; }
    void setVolumes(int musicVolume, int sfxVolume);
    bool isSuspended() const { return mSuspended; }
    void setSuspended(bool suspended) { mSuspended = suspended; }

    void addStream(const std::shared_ptr<KitSoundStream> &stream);
    void removeStream(const KitSoundStream *stream);
    void wakeStreamer();

    // Stereo voices routed straight to the two speakers; false (logged) when OpenAL has none left.
    static bool createSources(int count, unsigned int *ids);
    static bool createBuffers(int count, unsigned int *ids);

private:
    KitSoundOutput() = default;
    void open(Device device, int sampleRate);
    void close();
    void serviceStreams();
    void runStreamer();
    static void raiseThreadPriority();

    std::mutex mMutex;
    std::vector<KitSound *> mSounds;
    bool mOpen = false;
    bool mPinned = false;
    bool mLoopback = false;
    void *mDevice = nullptr;   // ALCdevice
    void *mContext = nullptr;  // ALCcontext
    int mMusicVolume = 100;
    int mSfxVolume = 100;
    bool mSuspended = false;

    std::mutex mStreamsMutex;  // the streaming thread's; never held while taking mMutex
    std::condition_variable mWake;
    std::vector<std::shared_ptr<KitSoundStream>> mStreams;
    bool mWoken = false;
    bool mQuit = false;
    std::thread mStreamer;
};
