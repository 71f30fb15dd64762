// The game's music as streamed sounds in 256 numbered slots: volume, pitch, pause, timed fades, a short lowering
// of the current stream while a sound effect plays, and a notice to the application when a stream has ended by
// itself. Update runs once per 10-ms tick.
#pragma once

#include "media/MusicSoundBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class KitSound;

namespace Vesk {

class MusicManager : public MusicSoundBase {
public:
    static constexpr int kMaxStreams = 256;
    static constexpr int kNoFreeStreamId = 257;
    static constexpr int kLoadedVolume = 85;

    MusicManager();
    ~MusicManager() override;

    void Update() override;
    virtual void SetAllStreamsVolume(int volume);  // the streams that are playing
    virtual void SetStreamVolume(int id, int volume);  // 0..100; also where a fade-in stops
    virtual void IncStreamVolume(int id, int delta);
    // What a running fade has reached, else the stream's volume.
    virtual int GetCurrentStreamVolume(int id);
    virtual void StopStream(int id);
    virtual void PauseStream(int id, bool pause);
    virtual bool IsStreamPlaying(int id);
    // Down at `speed` volume units per tick, then stopped; the stream is not reported as ended.
    virtual void FadeOutStream(int id, float speed);
    virtual void PlayStreamLooped(int id, int unused, double fadeInSpeed, bool playOnce);
    virtual void FadeOutAllStreams(int unused, double speed);
    virtual void SetStreamPitch(int id, int pitch);
    // The highest empty, unreserved id above 0; kNoFreeStreamId when there is none.
    virtual int FindFreeStreamId();
    virtual KitSound *GetSoundInstance(int id);
    virtual void ReserveStreamId(int id);
    virtual void UnreserveStreamId(int id);

    bool LoadStream(int id, const std::wstring &path);
    // The slot already loaded from the path (unless forced), else the path loaded into a free slot; -1 on failure.
    int AutoLoadStream(const std::wstring &path, bool forceLoad);
    void ReleaseStream(int id);
    // Fade-in speed in volume units per tick; 0 starts at once at the stream's volume.
    void PlayStream(int id, bool loop, float fadeInSpeed);
    // Sets the current stream to `volume` and, `ticks` updates later, to `restoreVolume`. Nothing while no
    // stream has been started.
    void DuckCurrentStream(int volume, int restoreVolume, int ticks);

private:
    struct Stream {
        std::unique_ptr<KitSound> mSound;  // null while the slot is empty
        std::wstring mFileName;
        int mInitialVolume = 0;
        float mFadeVolume = 0;  // what a fade has reached
        int mVolume = 0;
        bool mPlaying = false;  // started and neither stopped, faded out nor found ended
        bool mPaused = false;
    };

    static bool IsValidId(int id, const char *operation);
    // The slot's sound, or null after a warning naming the operation.
    KitSound *GetSound(int id, const char *operation);
    void StoreVolume(int id, int volume);
    void ReportEndedStreams();
    void UpdateFades();

    std::vector<Stream> mStreams;
    std::map<int, float> mFades;  // stream id -> fade speed (positive in, negative out)
    std::set<int> mReservedIds;
    int mCurrentStream = -1;
    int mDuckRestoreVolume = 0;
    int mDuckCountdown = -1;  // -1 while the music is not lowered
};

}  // namespace Vesk
