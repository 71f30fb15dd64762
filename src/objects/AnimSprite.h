// A sprite that plays an animation resource: a list of cells shown at a rate, looped or once, optionally from a
// random cell. The animation runs on the object's clock, so it stands while that clock does.
#pragma once

#include <string>
#include <vector>

#include "objects/Sprite.h"

namespace Vesk {

class AnimSprite : public Sprite {
public:
    explicit AnimSprite(VeskScene *scene);

    // Once a non-looped animation has shown its last frame; that cell stays.
    virtual void OnAnimationEnd() {}
    void Update(float clock) override;

    // A missing or empty name is logged with the object's name, shows a box and changes nothing. Without restart a looped animation keeps its
    // timeline (also when it is the one playing).
    void SetAnimation(const std::wstring &name, bool restart);
    void SetAnimation(const std::string &name, bool restart);
    // A still image: stops the animation and forgets its name.
    void SetImage(const std::wstring &imageId);
    void SetImage(const std::string &imageId);
    std::wstring GetAnimationName() const { return mAnimationName; }
    bool IsPlaying() const { return mPlaying; }
    // Leaves the animation standing on the cell it shows.
    void StopAnimation() { mPlaying = false; }
    void SetLooped(bool looped) { mLooped = looped; }
    // Frames per second of the animation set; its duration follows.
    void SetFps(float fps);
    // Seconds of one run of the animation set; 0 for a still image.
    float GetAnimationDuration() const { return mDuration; }

protected:
    // The frame the timeline reaches at the clock, as position and index.
    void ComputeFrame(float clock);
    void ShowFrame(unsigned int frame);

    std::wstring mAnimationName;
    bool mLooped = false;
    bool mRandomStart = false;
    float mFps = 0;
    std::vector<int> mFrames;  // cells in play order
    unsigned int mCurrentFrame = 0;
    float mStartTime = 0;  // object clock
    float mDuration = 0;   // seconds
    int mFrameIndex = 0;   // unwrapped
    float mFramePosition = 0;
};

}  // namespace Vesk
