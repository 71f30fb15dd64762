// A sound: a sample decoded whole into memory, or a stream decoded while it plays (music, a video's sound).
#pragma once

#include <memory>
#include <vector>

class KitSoundDecoder;
class KitSoundStream;

class KitSound {
public:
    // Fills `out` with up to `frames` interleaved 16-bit frames of the stream's channel count and returns
    // how many; 0 when none are ready yet, below 0 at the end. Runs on the streaming thread, must not call
    // back into KitSound, and is never called again once the sound is unloaded or deleted.
    typedef long (*PcmSource)(void *user, short *out, long frames);

    // The first sound object opens the output and starts the streaming thread; the last one closes them.
    // Without an audio device everything works silently: files still load (and still fail when damaged),
    // plays are not heard and isPlaying() is false.
    KitSound();
    ~KitSound();
    KitSound(const KitSound &) = delete;
    KitSound &operator=(const KitSound &) = delete;

    // Ogg Vorbis or WAV (8- or 16-bit PCM, mono or stereo). A missing or damaged file, or any load while
    // all sound is suspended, fails with a log line and leaves the object empty.
    bool loadSample(const char *path, int volume = 100);  // decoded whole; volume 0..100
    bool loadStream(const char *path);                    // decoded on the streaming thread as it plays
    // A stream fed by `source`: 1 or 2 channels at the given rate.
    bool loadPcmStream(int channels, int sampleRate, PcmSource source, void *user);
    void unload();

    // From the first frame; a looped stream wraps without a gap and a looped sample repeats.
    void play(bool loop = false);
    void stop();
    void pause(bool paused);
    // A sample plays from play() until it ends or is stopped, paused or not. A stream counts only while it
    // is heard: false when paused and while all sound is suspended.
    bool isPlaying();

    // 0..100, times the global sound-effect volume for samples and the global music volume for streams.
    void setVolume(int volume);
    // -100 full left (the right side silent) .. 100 full right; 0 plays both sides at full volume. Samples.
    void setPan(int pan);
    // -100..100 from half to double the file's own rate; 0 plays it as it is.
    void setPitch(int pitch);

    static void setGlobalVolumes(int musicVolume, int sfxVolume);  // 0..100 each
    // Holds every sound where it is, and what is played or unpaused meanwhile waits; resumeAll lets them
    // go, and what was paused on its own stays paused.
    static void suspendAll();
    static void resumeAll();
    // False without an audio device, and before the first sound object opens the output.
    static bool isOutputAvailable();

    // Tests render what would be heard by sample count, on a loopback device that stays open until
    // closeForTesting(); streams are refilled between small blocks, so no time passes but the rendered one.
    static bool openLoopbackForTesting(int sampleRate);
    static void openMissingDeviceForTesting();  // as if no audio device could be opened
    static void closeForTesting();
    static void renderForTesting(int frames, std::vector<float> &out);  // interleaved left, right

private:
    std::unique_ptr<KitSoundDecoder> openFile(const char *path);
    bool createSample(const std::vector<short> &pcm, int sampleRate);
    bool attachStream(const std::shared_ptr<KitSoundStream> &stream);
    void release();
    void applyRunState();
    void applyGain();
    void applyPitch();
    void setSampleProperty(int property, float left, float right);
    int sampleState() const;

    int mVolume = 100;
    int mPan = 0;
    int mPitch = 0;
    bool mPaused = false;
    bool mStartPending = false;  // a sample played while all sound is suspended: it starts on resumeAll
    unsigned int mSources[2] = {0, 0};  // a sample's left and right sides, each with its own buffer
    unsigned int mBuffers[2] = {0, 0};
    std::shared_ptr<KitSoundStream> mStream;
};
