// The game's sound-effect samples in 1024 numbered slots: volume, pan and pitch per sample, spaced, delayed and
// chained plays, and loops with fades. Update runs once per 10-ms tick.
#pragma once

#include "media/MusicSoundBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class KitSound;

namespace Vesk {

class SoundManager : public MusicSoundBase {
public:
    static constexpr int kMaxSamples = 1024;

    SoundManager();
    ~SoundManager() override;

    void Update() override;
    // The slot already loaded from the path, else the path loaded into the highest empty slot above 0; -1 when
    // there is none or the load fails.
    virtual int FindSample(const std::wstring &path, int volume);
    // Tries the path as given, then with ".ogg" and with ".wav" appended.
    virtual bool LoadSample(int id, const std::wstring &path, int volume);
    virtual void ReleaseAllSamples();
    virtual void ReleaseSample(int id);
    // Plays only when more than minTicks ticks have passed since the sample's last play.
    virtual void PlaySample(int id, int minTicks);
    virtual void PlaySample(int id);
    virtual void PlaySampleDelayed(int id, int ticks);  // plays at the (ticks + 1)-th update
    virtual void SetSampleVolume(int id, int volume);   // 0..100
    virtual void IncSampleVolume(int id, int delta);
    virtual void SetSamplePanning(int id, int pan);  // -100 left .. 100 right
    virtual void SetSamplePitch(int id, int pitch);
    virtual int GetInitialSampleVolume(int id);
    virtual int GetCurrentSampleVolume(int id);
    // Plays the first sample; the second starts once the first has been silent for `count` updates.
    virtual void PlaySamplesChained(int first, int second, int count);
    virtual void StopSample(int id);
    // Loops stay registered: they start again at the next update.
    virtual void StopAllSamples();
    virtual void FadeOutAllSamples();
    virtual int FindFreeSampleId();  // the highest empty slot, or -1
    virtual void PauseSample(int id, bool pause);
    virtual bool IsSamplePlaying(int id);
    // Fade-in speed in volume units per tick; 0 starts at the current volume. Nothing when it already loops.
    virtual void LoopSample(int id, float fadeInSpeed);
    virtual void StopLoopingSample(int id);  // the sample plays to its end and is not restarted
    // Counted: looping samples stay silent until every mute is undone. Other samples are not affected.
    virtual void SetAllSamplesMuted(bool mute);
    virtual void PauseAllSamples(bool pause);  // looping samples
    // From the current volume down at `speed` units per tick; the loop ends when the volume reaches 0.
    virtual void FadeOutLoopingSample(int id, float speed);
    virtual void SetSampleVolumeDelayed(int id, int ticks, int volume);

    bool IsSampleLooping(int id);

private:
    struct Sample {
        std::unique_ptr<KitSound> mSound;  // null while the slot is empty
        std::wstring mFileName;
        int mInitialVolume = 0;
        float mFadeVolume = 0;  // what a loop's fade has reached
        int mCurrentVolume = 0;
    };
    struct DelayedPlay {
        int mId;
        int mTicks;
    };
    struct DelayedVolume {
        int mId;
        int mTicks;
        int mVolume;
    };
    struct Chain {
        int mFirst;
        int mSecond;
        int mCount;  // updates left with the first sample silent
    };

    static bool IsValidId(int id, const char *operation);
    // The slot's sound, or null after a warning naming the operation.
    KitSound *GetSound(int id, const char *operation);
    void Start(int id);
    void StoreVolume(int id, int volume);
    void ApplyVolume(int id, int volume);
    void UpdateLoops();

    std::vector<Sample> mSamples;
    std::map<int, int> mLastPlayTick;
    std::vector<DelayedPlay> mDelayedPlays;
    std::vector<DelayedVolume> mDelayedVolumes;
    std::vector<Chain> mChains;
    std::map<int, float> mLoops;  // sample id -> fade speed (negative fades out, 0 none)
    int mTick = 0;
    int mMuteDepth = 0;
};

}  // namespace Vesk
