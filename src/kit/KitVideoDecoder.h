// Decodes an Ogg Theora file, with its Vorbis soundtrack when it has one, one video frame at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class KitVideoDecoder {
public:
    KitVideoDecoder();
    ~KitVideoDecoder();
    KitVideoDecoder(const KitVideoDecoder &) = delete;
    KitVideoDecoder &operator=(const KitVideoDecoder &) = delete;

    // Reads the headers: whole into memory first with `preload`, else from the file as decoding goes. False,
    // with a log line naming the file, when it is missing, not Ogg, has no Theora stream or damaged headers.
    bool open(const std::string &path, bool preload);
    // The picture region's size, in pixels.
    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    // Milliseconds from the first frame to frame `index`.
    double frameTime(long index) const;
    // The frame on screen `milliseconds` after the first one.
    long frameAt(double milliseconds) const;
    // 0 without a soundtrack, else 1 or 2 (more are mixed down to their front pair).
    int getChannels() const { return mChannels; }
    int getSampleRate() const { return mSampleRate; }

    // Decodes the next frame, converted into `pixels` (getWidth() x getHeight() 0xAARRGGBB words) unless that
    // is null. Sound decoded on the way is appended to `sound` as interleaved 16-bit frames, unless that is
    // null. False at the end of the stream, and where the stream breaks off (logged).
    bool nextFrame(uint32_t *pixels, std::vector<short> *sound);
    // Back to the first frame; false (logged) when the file cannot be read again.
    bool rewind();

private:
    struct Codec;  // the Ogg, Theora and Vorbis states

    // Reads the headers from the first byte on and makes the decoders.
    bool start();
    bool fail(const char *reason);
    bool breakOff(const char *reason);
    bool readHeaders();
    void identifyStream();
    bool takeHeaders();
    bool checkPicture();
    bool readPage();
    size_t readSource(char *into, size_t size);
    void decodeSound(std::vector<short> *sound);
    bool convertPicture(uint32_t *pixels) const;
    void close();

    std::string mPath;
    bool mPreloaded = false;
    std::string mData;       // the whole file, with preload
    size_t mPosition = 0;    // next byte of mData to read
    FILE *mFile = nullptr;   // without preload
    std::unique_ptr<Codec> mCodec;
    bool mBroken = false;    // the stream broke off: no more frames until a rewind

    int mWidth = 0;
    int mHeight = 0;
    uint32_t mFpsNumerator = 0;
    uint32_t mFpsDenominator = 0;
    long mFrames = 0;        // frames decoded since the start
    int mChannels = 0;
    int mSampleRate = 0;
};
