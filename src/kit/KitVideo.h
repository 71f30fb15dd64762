// A video player: Ogg Theora frames shown as one picture, with the Vorbis soundtrack as a sound stream.
// Each open video decodes a few frames ahead on a thread of its own; the first frame is decoded by open itself,
// so that the first readFrame never waits for that thread to start. Frames are shown on the video's clock,
// which follows the millisecond clock and not the sound: the sound starts once its first part is decoded, a
// little after the picture, and the two may drift apart slightly over a long video.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class KitGraphic;
class KitSound;
class KitSysThread;
class KitVideoDecoder;

class KitVideo {
public:
    KitVideo();
    ~KitVideo();
    KitVideo(const KitVideo &) = delete;
    KitVideo &operator=(const KitVideo &) = delete;

    // Opens the file and plays it from its first frame, on a clock that starts now. `alphaVideo` (or null) is
    // an open video of the same size whose luminance becomes this one's alpha; it is not owned, and closing
    // or deleting it first leaves this one opaque. `preload` reads the whole file into memory first; `prime`
    // also shows the first frame before returning, so that getKGraphic has it at once. False, with a log line
    // naming the file, when the file cannot be played: the video then counts as ended.
    bool openVideo(KitVideo *alphaVideo, const char *path, bool preload, bool prime);
    void closeVideo();

    // Shows the frame due on the video clock; true when the picture changed. Waits for the decoding thread
    // when it has not produced that frame yet.
    bool readFrame();
    // The last frame was shown for its whole time or the stream broke off; also when nothing is open.
    bool isEndReached() const;
    // Plays again from the first frame, the alpha video with it.
    void rewind();
    // Holds the clock and the sound, and lets them go on.
    void pause();
    void resume();

    // The picture of the frame shown; null until the first frame. Valid until the next readFrame.
    KitGraphic *getKGraphic() const;
    int getFrameWidth() const;
    int getFrameHeight() const;

private:
    // A decoded frame; `mIndex` counts from 0 at the first frame.
    struct Frame {
        long mIndex = -1;
        std::vector<uint32_t> mPixels;  // 0xAARRGGBB, row by row
    };

    double clockMilliseconds() const;
    // With `firstFrameHere` the first frame is decoded, and the picture made from it, on the calling thread
    // before the decoding thread starts.
    void startDecoding(bool firstFrameHere);
    void stopDecoding();
    // Back to the first frame: decoding starts again from the start of the file, all of it on the thread (a
    // looped video rewinds in a draw, which should not decode).
    void restart();
    static void decode(void *video);
    void decodeFrames();
    // Decodes frame mNextFrame once the queue has room; false when decoding is over (stopped or no more frames).
    bool decodeFrame(std::vector<short> &sound);
    // Moves decoded sound to the queue the sound stream takes it from; `done` when no more will come.
    void keepSound(std::vector<short> &sound, bool done);
    // Makes frame `due`, or the last frame before it, the current one; true when the current one changed.
    bool takeFrame(long due);
    void applyAlpha();
    void openSound();
    static long pullSound(void *video, short *out, long frames);

    std::string mPath;
    std::unique_ptr<KitVideoDecoder> mDecoder;
    std::unique_ptr<KitGraphic> mPicture;
    bool mPictureShown = false;  // the picture holds a frame
    std::unique_ptr<KitSound> mSound;
    int mSoundChannels = 0;
    KitVideo *mAlpha = nullptr;    // the video whose luminance is this one's alpha
    KitVideo *mAlphaOf = nullptr;  // the video this one is the alpha of
    bool mOpen = false;
    bool mEnded = true;
    bool mPaused = false;
    unsigned int mClockStart = 0;  // millisecond clock when the video clock last started
    double mClockBefore = 0;       // milliseconds played before that
    Frame mCurrent;                // the frame taken last

    // Shared with the decoding thread.
    std::mutex mMutex;
    std::condition_variable mChanged;  // a frame was queued or taken, decoding ended, or stop was asked
    std::unique_ptr<KitSysThread> mThread;
    std::deque<Frame> mQueue;  // ascending indices
    std::vector<std::vector<uint32_t>> mSpare;  // pixel blocks to decode into again
    long mNextFrame = 0;       // the next frame to decode; the decoding side's own
    long mWanted = 0;          // frames before this one will not be shown: they are decoded, not converted
    bool mDecodingDone = false;
    long mFrameCount = 0;      // once decoding is done
    bool mStop = false;
    bool mSoundWanted = false;

    // Shared with the sound's streaming thread.
    std::mutex mSoundMutex;
    std::deque<short> mSoundQueue;  // interleaved frames of mSoundChannels
    bool mSoundDone = false;
};
