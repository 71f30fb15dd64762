/*
 * Drives a sprite through the frame sequence held in its ImagePlayerData. UpdateFrame moves a
 * fractional position through the sequence, and ApplyFrame copies the record at that position onto
 * the sprite: image, place, size, layer and draw order. Play, Pause and Stop set the playing and
 * hidden flags and reapply the frame at once. When a run reaches its end, a looping player wraps
 * its position. A single run instead settles on its final entry in the play direction, and EndRun
 * tells the subclass and then the listener.
 */
#include "objects/ImagePlayer.h"

#include <algorithm>

#include "objects/ImagePlayerListener.h"

namespace Vesk {

ImagePlayer::ImagePlayer(VeskScene *scene) : Sprite(scene) {}

ImagePlayer::~ImagePlayer() = default;

void ImagePlayer::UpdateFrame(float ticks) {
    BaseGameObj::UpdateFrame(ticks);
    const int length = GetFrameCount();
    if (!mPlaying || length == 0)
        return;
    // At the default 10 fps, 10 ticks advance one entry, since 10 * 10 * 0.01 = 1.
    const float step = ticks * mFps * 0.01f;
    if (!mReverse) {
        mPosition += step;
        // Reaching the last entry leaves this branch. A looping player wraps only a position past
        // the last entry; a single run ends on the last entry.
        if (int(mPosition) < length - 1)
            ApplyFrame();
        else if (mLoop) {
            Wrap();
            ApplyFrame();
        } else {
            EndRun(float(length - 1));
        }
    } else {
        mPosition -= step;
        // Truncation toward zero: -0.5 still stands on entry 0.
        if (int(mPosition) >= 0)
            ApplyFrame();
        else if (mLoop) {
            Wrap();
            ApplyFrame();
        } else {
            EndRun(0);
        }
    }
}

void ImagePlayer::AddFrame(const std::wstring &imageId, int renderLayer, int drawOrder, float x, float y,
                           float width, float height) {
    ImagePlayerData::FrameRecord record;
    record.mImageId = imageId;
    record.mLayer = renderLayer;
    record.mDrawOrder = drawOrder;
    record.mX = x;
    record.mY = y;
    record.mWidth = width;
    record.mHeight = height;
    mData.AddFrame(record);
}

void ImagePlayer::AddAnimation(const std::wstring &list) { mData.ParseFrameList(list, ImagePlayerData::IsIndexList(list)); }

void ImagePlayer::AddAnimationByIndexList(const std::wstring &list) { mData.ParseFrameList(list, true); }

void ImagePlayer::AddAnimationById(const std::wstring &list) { mData.ParseFrameList(list, false); }

void ImagePlayer::SetFramesLayer(int renderLayer) {
    for (ImagePlayerData::FrameRecord &record : mData.GetFrames())
        record.mLayer = renderLayer;
}

void ImagePlayer::SetFramesZOrder(int drawOrder) {
    for (ImagePlayerData::FrameRecord &record : mData.GetFrames())
        record.mDrawOrder = drawOrder;
}

void ImagePlayer::OffsetFrames(float dx, float dy) {
    for (ImagePlayerData::FrameRecord &record : mData.GetFrames()) {
        record.mX += dx;
        record.mY += dy;
    }
}

// Any index outside the sequence, and so any index while the sequence is empty, falls back to
// entry 0.
void ImagePlayer::SetCurrentFrame(int index) { mPosition = index >= 0 && index < GetFrameCount() ? float(index) : 0; }

void ImagePlayer::Play(int index) {
    SetCurrentFrame(index);
    mPlaying = true;
    mHidden = false;
    ApplyFrame();
}

void ImagePlayer::Pause() {
    mPlaying = false;
    ApplyFrame();
}

void ImagePlayer::Stop() {
    mHidden = true;
    mPlaying = false;
    ApplyFrame();
}

// Entry count over rate: 24 entries at 12 fps last 2 seconds. A rate of 0 or below gives 0 instead
// of dividing.
float ImagePlayer::GetDuration() const { return mFps > 0 ? GetFrameCount() / mFps : 0; }

float ImagePlayer::GetTimeLeft() const {
    if (mFps <= 0)
        return 0;
    // Backwards the position itself is what remains; forwards it is the count minus the position.
    // At position 6 of 24 and 12 fps this gives 1.5 s forwards and 0.5 s backwards.
    return mReverse ? mPosition / mFps : (GetFrameCount() - mPosition) / mFps;
}

void ImagePlayer::ApplyFrame() {
    const std::vector<int> &sequence = mData.GetSequence();
    // A hidden player, an empty sequence or no registered frames clears the image, so nothing is
    // drawn.
    if (sequence.empty() || mData.GetFrames().empty() || mHidden) {
        ClearImage();
        return;
    }
    // Clamped so that a position slightly outside the sequence still picks its nearest entry.
    const int entry = std::clamp(int(mPosition), 0, int(sequence.size()) - 1);
    const ImagePlayerData::FrameRecord &record = mData.GetFrames()[size_t(sequence[size_t(entry)])];
    SetImage(record.mImageId, 0);
    SetPos(record.mX, record.mY);
    SetSize(record.mWidth, record.mHeight);
    // The frame's own render layer applies only while mMouseLayer is 0; otherwise the layer
    // already set is kept.
    if (mMouseLayer == 0)
        SetLayer(record.mLayer);
    SetPriority(record.mDrawOrder);
}

void ImagePlayer::Wrap() {
    const float length = float(GetFrameCount());
    // Subtracts whole lengths while the entry lies past the last one. With 5 entries, 11.3 becomes
    // 6.3 and then 1.3.
    while (int(mPosition) > int(length - 1))
        mPosition -= length;
    // The reverse side: with 5 entries, -1.2 becomes 3.8.
    while (mPosition < 0)
        mPosition += length;
}

void ImagePlayer::EndRun(float position) {
    mPosition = position;
    mPlaying = false;
    // The subclass hook runs before the listener. ApplyFrame runs last, so the sprite shows
    // whatever state either of them leaves, for example nothing after a Stop.
    OnPlayEnd();
    if (mListener)
        mListener->OnImagePlayerEnd(this);
    ApplyFrame();
}

}  // namespace Vesk
