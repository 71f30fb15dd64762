/*
 * Plays a video file by decoding frames and sound on a worker thread, while the caller's thread
 * picks frames against a millisecond clock. The worker fills mQueue (at most kQueueFrames ahead)
 * and the sound queue; readFrame takes the frame due by the clock and copies it into a picture.
 * Pixel buffers of shown frames are reused through mSpare. mMutex guards the frame queue and
 * decoding state, with mChanged waking both sides, and mSoundMutex guards the sound queue drained
 * by the sound output's callback. A second video can supply an alpha mask, matched frame by frame;
 * the two are linked both ways so either can unlink on close.
 */
#include "kit/KitVideo.h"

#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitSound.h"
#include "kit/KitSysThread.h"
#include "kit/KitVideoDecoder.h"

#include <algorithm>

namespace {

const size_t kQueueFrames = 4;  // decoded ahead of the clock
// Sound nobody takes is kept this long (seconds), then dropped from its oldest end.
const size_t kKeptSoundSeconds = 4;

// Rec. 601 weights, 8-bit fixed point: white gives 255, black 0.
uint32_t luminance(uint32_t pixel) {
    return (77 * ((pixel >> 16) & 0xFF) + 150 * ((pixel >> 8) & 0xFF) + 29 * (pixel & 0xFF) + 128) >> 8;
}

}  // namespace

KitVideo::KitVideo() = default;

KitVideo::~KitVideo() { closeVideo(); }

// Any earlier video is closed first, so a failed open leaves this object closed.
bool KitVideo::openVideo(KitVideo *alphaVideo, const char *path, bool preload, bool prime) {
    closeVideo();
    if (!path) {
        KitLog::write("KitVideo: no file name given");
        return false;
    }
    mPath = path;
    auto decoder = std::make_unique<KitVideoDecoder>();
    if (!decoder->open(mPath, preload))
        return false;
    mDecoder = std::move(decoder);
    mPicture.reset(KitGraphic::createGraphicForRenderer());
    // Linking steals the alpha video from any video that used it before, so each alpha video masks
    // one video at most.
    if (alphaVideo && alphaVideo != this) {
        if (alphaVideo->mOpen && alphaVideo->getFrameWidth() == getFrameWidth() &&
            alphaVideo->getFrameHeight() == getFrameHeight()) {
            if (alphaVideo->mAlphaOf)
                alphaVideo->mAlphaOf->mAlpha = nullptr;
            alphaVideo->mAlphaOf = this;
            mAlpha = alphaVideo;
        } else {
            KitLog::write("KitVideo: the alpha video of \"%s\" is not open or of another size: played opaque", path);
        }
    }
    // The clock starts here; decoding of the first frame below happens after it.
    mOpen = true;
    mEnded = false;
    mClockBefore = 0;
    mClockStart = KitMiscTools::getMilliseconds();
    // Before startDecoding, which decides from mSound whether sound is decoded at all.
    openSound();
    startDecoding(true);
    if (mSound)
        mSound->play();
    // Priming shows the first frame now instead of on the first readFrame call.
    if (prime)
        readFrame();
    return true;
}

void KitVideo::closeVideo() {
    // Both directions of the alpha link are cleared, so neither video keeps a pointer to a closed
    // one.
    if (mAlphaOf)
        mAlphaOf->mAlpha = nullptr;
    if (mAlpha)
        mAlpha->mAlphaOf = nullptr;
    mAlphaOf = mAlpha = nullptr;
    mSound.reset();  // first: its source must not be called once the rest is gone
    // The worker thread is joined before the decoder it uses is destroyed.
    stopDecoding();
    mDecoder.reset();
    mPicture.reset();
    mPictureShown = false;
    mQueue.clear();
    mSpare.clear();
    mCurrent = Frame();
    mSoundQueue.clear();
    mOpen = false;
    mEnded = true;
    mPaused = false;
}

bool KitVideo::readFrame() {
    if (!mOpen || mEnded)
        return false;
    const double now = clockMilliseconds();
    // The decoder maps the clock to the index of the frame due then; takeFrame may block until
    // that frame, or a later one, is queued.
    const bool changed = takeFrame(mDecoder->frameAt(now));
    if (changed) {
        if (mAlpha)
            applyAlpha();
        // mPictureShown stays false until a frame has been copied, so getKGraphic returns null
        // before then.
        if (mPicture->createFromPixels(mCurrent.mPixels.data(), getFrameWidth(), getFrameHeight(), true, true, 0, 0))
            mPictureShown = true;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    // The end comes only after decoding has finished and the clock has passed the time of the
    // frame after the last one.
    mEnded = mDecodingDone && now >= mDecoder->frameTime(mFrameCount);
    return changed;
}

bool KitVideo::isEndReached() const { return mEnded; }

void KitVideo::rewind() {
    if (!mOpen)
        return;
    if (mSound)
        mSound->stop();
    restart();
    if (mAlpha)
        mAlpha->restart();
    mEnded = false;
    mClockBefore = 0;
    mClockStart = KitMiscTools::getMilliseconds();
    if (mSound) {
        mSound->play();
        // Sound is restarted, then re-paused if the video was paused, so rewinding keeps the
        // paused state.
        mSound->pause(mPaused);
    }
}

void KitVideo::pause() {
    if (!mOpen || mPaused)
        return;
    // The clock freezes at its current value, which clockMilliseconds returns until resume.
    mClockBefore = clockMilliseconds();
    mPaused = true;
    if (mSound)
        mSound->pause(true);
}

void KitVideo::resume() {
    if (!mOpen || !mPaused)
        return;
    // Elapsed time counts again from now, added to the frozen value.
    mClockStart = KitMiscTools::getMilliseconds();
    mPaused = false;
    if (mSound)
        mSound->pause(false);
}

// Null until the first frame is shown.
KitGraphic *KitVideo::getKGraphic() const { return mPictureShown ? mPicture.get() : nullptr; }

int KitVideo::getFrameWidth() const { return mDecoder ? mDecoder->getWidth() : 0; }

int KitVideo::getFrameHeight() const { return mDecoder ? mDecoder->getHeight() : 0; }

double KitVideo::clockMilliseconds() const {
    if (mPaused)
        return mClockBefore;
    // The unsigned difference survives the millisecond clock's wrap.
    return mClockBefore + double(KitMiscTools::getMilliseconds() - mClockStart);
}

void KitVideo::startDecoding(bool firstFrameHere) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.clear();
        mWanted = 0;
        mDecodingDone = false;
        mFrameCount = 0;
        mStop = false;
        // Read by the worker without the sound mutex, so it is fixed here before the thread
        // starts.
        mSoundWanted = mSound != nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(mSoundMutex);
        mSoundQueue.clear();
        mSoundDone = false;
    }
    // -1 is below every frame index, so the first takeFrame with due 0 takes frame 0.
    mCurrent.mIndex = -1;
    mNextFrame = 0;
    if (firstFrameHere) {
        std::vector<short> sound;
        // The first frame is decoded on the calling thread; if that fails, no thread starts and
        // decodeFrame has already marked decoding done with 0 frames.
        if (!decodeFrame(sound))
            return;
        // Made now at the frame's size, kept hidden: showing the first frame then only refills it.
        if (!mQueue.empty())
            mPicture->createFromPixels(mQueue.front().mPixels.data(), getFrameWidth(), getFrameHeight(), true, true,
                                       0, 0);
    }
    // The worker runs decodeFrames until decoding fails or stop is set.
    mThread = std::make_unique<KitSysThread>(&KitVideo::decode, this);
    // A thread that could not start (logged) decodes no more: the video ends after what is decoded instead of
    // waiting.
    if (!mThread->isRunning()) {
        std::lock_guard<std::mutex> lock(mMutex);
        mDecodingDone = true;
        mFrameCount = mNextFrame;
    }
}

void KitVideo::stopDecoding() {
    if (!mThread)
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Set under the lock so decodeFrame's wait sees it, and the notify wakes a worker waiting
        // on a full queue.
        mStop = true;
    }
    mChanged.notify_all();
    mThread.reset();  // joins
}

void KitVideo::restart() {
    stopDecoding();
    // A file that cannot be read again (logged) yields no frames, so the video ends.
    mDecoder->rewind();
    startDecoding(false);
}

void KitVideo::decode(void *video) { static_cast<KitVideo *>(video)->decodeFrames(); }

void KitVideo::decodeFrames() {
    std::vector<short> sound;
    while (decodeFrame(sound)) {
    }
}

bool KitVideo::decodeFrame(std::vector<short> &sound) {
    Frame frame;
    frame.mIndex = mNextFrame;
    bool convert;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The worker sleeps while kQueueFrames frames are queued, so decoding never runs more than
        // that far ahead.
        mChanged.wait(lock, [this] { return mStop || mQueue.size() < kQueueFrames; });
        if (mStop)
            return false;
        // Frames before the one the reader wants are decoded without pixel output and never
        // queued, so a late reader catches up quickly.
        convert = frame.mIndex >= mWanted;
        if (convert && !mSpare.empty()) {
            frame.mPixels = std::move(mSpare.back());
            mSpare.pop_back();
        }
    }
    if (convert)
        frame.mPixels.resize(size_t(mDecoder->getWidth()) * size_t(mDecoder->getHeight()));
    const bool decoded =
        mDecoder->nextFrame(convert ? frame.mPixels.data() : nullptr, mSoundWanted ? &sound : nullptr);
    keepSound(sound, !decoded);
    std::lock_guard<std::mutex> lock(mMutex);
    if (!decoded) {
        mDecodingDone = true;
        // The index of the frame that failed equals the number of frames decoded.
        mFrameCount = frame.mIndex;
        mChanged.notify_all();
        return false;
    }
    ++mNextFrame;
    if (convert) {
        mQueue.push_back(std::move(frame));
        mChanged.notify_all();
    }
    return true;
}

void KitVideo::keepSound(std::vector<short> &sound, bool done) {
    if (!mSoundWanted)
        return;
    std::lock_guard<std::mutex> lock(mSoundMutex);
    mSoundQueue.insert(mSoundQueue.end(), sound.begin(), sound.end());
    sound.clear();
    // The cap counts samples; e.g. 44100 Hz stereo keeps at most 4 × 44100 × 2 = 352800, and older
    // samples are dropped first.
    const size_t most = kKeptSoundSeconds * size_t(mDecoder->getSampleRate()) * size_t(mSoundChannels);
    if (mSoundQueue.size() > most)
        mSoundQueue.erase(mSoundQueue.begin(), mSoundQueue.end() - most);
    // Marks the sound's end so pullSound reports it once the queue is empty.
    mSoundDone = done;
}

bool KitVideo::takeFrame(long due) {
    // Nothing to do when the current frame is already the due one or later.
    if (!mOpen || mCurrent.mIndex >= due)
        return false;
    std::unique_lock<std::mutex> lock(mMutex);
    // Tells the worker which frames may be skipped without converting.
    mWanted = due;
    bool taken = false;
    for (;;) {
        while (!mQueue.empty() && mQueue.front().mIndex <= due) {
            if (!mCurrent.mPixels.empty())
                mSpare.push_back(std::move(mCurrent.mPixels));
            mCurrent = std::move(mQueue.front());
            mQueue.pop_front();
            taken = true;
            mChanged.notify_all();
        }
        // A queued frame after the due one means the due one was skipped or is the current one.
        if (mCurrent.mIndex == due || !mQueue.empty() || mDecodingDone)
            return taken;
        // Woken by decodeFrame when a frame is queued or decoding ends.
        mChanged.wait(lock);
    }
}

void KitVideo::applyAlpha() {
    // The alpha video is driven to the same frame index, independently of its own clock.
    mAlpha->takeFrame(mCurrent.mIndex);
    const std::vector<uint32_t> &mask = mAlpha->mCurrent.mPixels;
    // An alpha video that has no frame yet leaves this one opaque; a shorter one keeps its last frame.
    if (mask.size() != mCurrent.mPixels.size())
        return;
    for (size_t i = 0; i < mask.size(); ++i)
        mCurrent.mPixels[i] = (mCurrent.mPixels[i] & 0xFFFFFFu) | luminance(mask[i]) << 24;
}

void KitVideo::openSound() {
    mSoundChannels = mDecoder->getChannels();
    // A video without sound channels gets no sound object.
    if (!mSoundChannels)
        return;
    mSound = std::make_unique<KitSound>();
    // Without an output nobody takes the sound, so it is not decoded at all.
    if (!KitSound::isOutputAvailable() ||
        !mSound->loadPcmStream(mSoundChannels, mDecoder->getSampleRate(), &KitVideo::pullSound, this))
        mSound.reset();
}

long KitVideo::pullSound(void *video, short *out, long frames) {
    KitVideo &self = *static_cast<KitVideo *>(video);
    std::lock_guard<std::mutex> lock(self.mSoundMutex);
    const long channels = self.mSoundChannels;
    // `frames` counts sample frames, so the queue's samples are divided by the channel count; a
    // partial frame stays queued.
    const long count = std::min(frames, long(self.mSoundQueue.size()) / channels);
    if (count <= 0)
        return self.mSoundDone ? -1 : 0;
    const auto end = self.mSoundQueue.begin() + count * channels;
    std::copy(self.mSoundQueue.begin(), end, out);
    self.mSoundQueue.erase(self.mSoundQueue.begin(), end);
    return count;
}
