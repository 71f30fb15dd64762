/*
 * Plays a list of cells against the object's clock. SetAnimation copies a resource's frames, rate
 * and loop and random-start flags and fixes the start time. Update then recomputes the frame index
 * from the clock on each clock step and shows a cell only when the index changes. A run that is
 * not looped stops and calls OnAnimationEnd once after passing its last frame. SetImage switches
 * to a still image and forgets the animation name.
 */
#include "objects/AnimSprite.h"

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitRand.h"
#include "media/ResourceManager.h"
#include "objects/ErrorBox.h"

namespace Vesk {

AnimSprite::AnimSprite(VeskScene *scene) : Sprite(scene) { mTypeName = L"AnimSprite"; }

// The base update runs first, so life end and timers still work while the animation is stopped.
void AnimSprite::Update(float clock) {
    BaseGameObj::Update(clock);
    if (!mPlaying || mDead)
        return;
    ComputeFrame(clock);
    // Compared as unsigned: a clock before the start counts as past the end.
    const unsigned int index = unsigned(mFrameIndex), count = unsigned(mFrames.size());
    // Example: 4 frames at 8 fps give a duration of 0.5 s. At 0.6 s after the start the position
    // is 4 * 0.6 / 0.5 = 4.8, so the index is 4 and 4 >= 4. A looped sprite then shows cell 4 % 4
    // = 0, and one that is not looped stops.
    if (index >= count) {
        if (mLooped) {
            ShowFrame(index % count);
        } else {
            mPlaying = false;
            OnAnimationEnd();
        }
    } else if (index != mCurrentFrame) {
        ShowFrame(index);
    }
}

void AnimSprite::SetAnimation(const std::wstring &name, bool restart) {
    // An empty name is looked up too: a still image clears the name but keeps the last animation's frames, and a
    // sprite that never played has none.
    if (name.empty() || name != mAnimationName) {
        const ResourceManager::AnimationRes *res = mResourceManager ? mResourceManager->GetAnimation(name) : nullptr;
        if (!res || res->mFrames.empty()) {
            KitLog::write("AnimSprite \"%s\": no animation \"%s\"", GetName().c_str(), NarrowString(name).c_str());
            ShowErrorBoxW(L"Animation - [" + name + L"] not found!!!");
            return;
        }
        mAnimationName = name;
        mLooped = res->mLooped;
        mRandomStart = res->mRandomStart;
        mFps = res->mFps;
        mFrames = res->mFrames;
        // Example: 12 frames at 24 fps give 0.5 s. An fps of 0 or less gives 0, and ComputeFrame
        // reads that as frame 0.
        mDuration = mFps > 0 ? float(mFrames.size()) / mFps : 0;
        // The image is reloaded only when none is loaded or the resource names another one.
        if (!mImage.Get() || mImageId != res->mImageName)
            Sprite::SetImage(res->mImageName, 0);
    }
    const float now = GetTime();
    // The start time is left alone, so a new looped animation picks up the old timeline at the
    // frame it has reached.
    if (!restart && mLooped) {
        ComputeFrame(now);
        mCurrentFrame = unsigned(mFrameIndex) % unsigned(mFrames.size());
    } else {
        // Restarted and non-looped animations begin their timeline at the current object clock.
        mStartTime = now;
        mCurrentFrame = mRandomStart ? unsigned(KitRand::next()) % unsigned(mFrames.size()) : 0;
        if (!restart) {
            ComputeFrame(now);
            mCurrentFrame = unsigned(mFrameIndex) % unsigned(mFrames.size());
        }
    }
    ShowFrame(mCurrentFrame);
    mPlaying = true;
}

void AnimSprite::SetAnimation(const std::string &name, bool restart) { SetAnimation(WidenString(name), restart); }

void AnimSprite::SetImage(const std::wstring &imageId) {
    Sprite::SetImage(imageId, 0);
    mAnimationName.clear();
}

void AnimSprite::SetImage(const std::string &imageId) { SetImage(WidenString(imageId)); }

// Only the duration changes, not the start time, so the next Update may jump to another frame.
void AnimSprite::SetFps(float fps) {
    mFps = fps;
    mDuration = fps > 0 ? float(mFrames.size()) / fps : 0;
}

// Example: 10 frames over 2 s, read 0.5 s after the start, give position 2.5 and index 2. A clock
// before the start gives a negative index.
void AnimSprite::ComputeFrame(float clock) {
    mFramePosition = mDuration > 0 ? float(mFrames.size()) * (clock - mStartTime) / mDuration : 0;
    mFrameIndex = int(mFramePosition);
}

// Recording the frame lets Update skip frames that are already shown. The frame must be less than
// the number of frames.
void AnimSprite::ShowFrame(unsigned int frame) {
    mCurrentFrame = frame;
    SetCell(mFrames[frame]);
}

}  // namespace Vesk
