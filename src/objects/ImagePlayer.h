// Plays a sequence of images on one sprite: frame images registered with their own place, size, render layer
// and draw order, a frame list saying what to play ("0-24", "IMAGE_A_1-IMAGE_A_8,IMAGE_A_8^5"), forwards or
// backwards, once or looping, at a frame rate. Shows nothing until Play.
#pragma once

#include <string>

#include "objects/ImagePlayerData.h"
#include "objects/Sprite.h"

namespace Vesk {

class ImagePlayerListener;

class ImagePlayer : public Sprite {
public:
    explicit ImagePlayer(VeskScene *scene);
    ~ImagePlayer() override;

    // Advances by the frame's ticks (10-ms units) while playing.
    void UpdateFrame(float ticks) override;
    // A single run has ended on its last entry.
    virtual void OnPlayEnd() {}

    // Registers a frame unless its id is taken; either way the sequence is emptied.
    void AddFrame(const std::wstring &imageId, int renderLayer, int drawOrder, float x, float y, float width,
                  float height);
    // Replaces the sequence: by index when the list holds only digits, spaces, tabs, ",", "^" and "-", else by id.
    void AddAnimation(const std::wstring &list);
    void AddAnimationByIndexList(const std::wstring &list);
    void AddAnimationById(const std::wstring &list);
    void SetFramesLayer(int renderLayer);
    void SetFramesZOrder(int drawOrder);
    void OffsetFrames(float dx, float dy);
    void SetFps(float fps) { mFps = fps; }
    float GetFps() const { return mFps; }
    // Entry 0 when the index lies outside the sequence.
    void SetCurrentFrame(int index);
    void Play(int index);
    // Keeps the frame shown.
    void Pause();
    // Shows nothing.
    void Stop();
    int GetFrameCount() const { return int(mData.GetSequence().size()); }
    int GetFrameImageCount() const { return int(mData.GetFrames().size()); }
    float GetDuration() const;   // seconds
    float GetTimeLeft() const;   // seconds
    void SetListener(ImagePlayerListener *listener) { mListener = listener; }
    void SetLooped(bool looped) { mLoop = looped; }
    void SetReverse(bool reverse) { mReverse = reverse; }
    bool IsPlaying() const { return mPlaying; }

private:
    void ApplyFrame();
    // Into 0 .. length.
    void Wrap();
    void EndRun(float position);

    ImagePlayerData mData;
    bool mPlaying = false;
    float mFps = 10;
    bool mReverse = false;
    float mPosition = 0;  // index into the sequence
    bool mLoop = false;
    bool mHidden = true;
    ImagePlayerListener *mListener = nullptr;  // not owned
};

}  // namespace Vesk
