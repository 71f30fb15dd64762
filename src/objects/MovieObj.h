// A video playing inside a scene, in the object's rectangle and with its alpha, once or looped. The video
// advances only while the object is drawn; the end of a video that does not loop is reported once per play.
#pragma once

#include <memory>
#include <string>

#include "objects/BaseGameObj.h"

namespace Vesk {

class EngineMovie;
class MovieObjListener;

class MovieObj : public BaseGameObj {
public:
    // The id of the timer of a delayed stop.
    static constexpr int kStopTimer = -12345;

    // Registers itself for the application's focus changes.
    explicit MovieObj(VeskScene *scene);
    ~MovieObj() override;

    void AppGotFocus() override;
    void AppLostFocus() override;
    void Draw(Graphics &g) override;
    void OnTimer(int id) override;
    // Before the listener hears of the end.
    virtual void OnMovieEnd() {}

    // The same name and flag again rewind the running video (or resume a paused one) instead of reopening it.
    // `openFlag` decodes the first frame before the call returns.
    void PlayMovie(const std::wstring &fileName, bool openFlag);
    // The stored name; a box without one.
    void PlayMovie();
    // Stops at once and stores the name for the next PlayMovie.
    void SetMovieFileName(const std::wstring &fileName);
    // For good.
    void SetLooped() { mLooped = true; }
    void SetListener(MovieObjListener *listener) { mListener = listener; }
    // Seconds; 0 or below stops at once.
    void Stop(float delay);

    bool IsLooped() const { return mLooped; }
    bool HasVideo() const { return mVideo != nullptr; }
    EngineMovie *GetVideo() const { return mVideo.get(); }
    const std::wstring &GetFileName() const { return mFileName; }

private:
    // Rewinds a video that is there, or opens the stored name.
    void Restart();
    void CancelDelayedStop();

    bool mLooped = false;
    // Paused by its user: a replay resumes it rather than rewinding, and regained focus leaves it alone.
    bool mPaused = false;
    bool mStopPending = false;
    std::unique_ptr<EngineMovie> mVideo;  // null while stopped
    bool mOpenFlag = false;
    std::wstring mFileName;
    MovieObjListener *mListener = nullptr;  // not owned
    bool mEnded = false;  // the end was reported
};

}  // namespace Vesk
