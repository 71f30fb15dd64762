// Encodes pictures, with a mono soundtrack when given one, as an Ogg Theora file in memory: the small videos
// that tests and benchmarks make for themselves and the placeholder videos of the data tree. Each frame has a
// page of its own.
#pragma once

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "OggPages.h"
#include "VorbisEncoder.h"

class TheoraWriter {
public:
    struct Format {
        int width = 64;  // the picture
        int height = 48;
        int left = 0;    // its place in the encoded frame, which is padded to whole 16 x 16 blocks
        int top = 0;
        unsigned int fpsNumerator = 10;
        unsigned int fpsDenominator = 1;
        th_pixel_fmt pixelFormat = TH_PF_420;
        int quality = 63;    // 0..63
        bool fast = false;   // the encoder's fastest, coarsest search
    };

    explicit TheoraWriter(const Format &format) : mFormat(format) {
        const int frameWidth = (format.left + format.width + 15) & ~15;
        const int frameHeight = (format.top + format.height + 15) & ~15;
        th_info info;
        th_info_init(&info);
        info.frame_width = frameWidth;
        info.frame_height = frameHeight;
        info.pic_width = format.width;
        info.pic_height = format.height;
        info.pic_x = format.left;
        info.pic_y = format.top;
        info.fps_numerator = format.fpsNumerator;
        info.fps_denominator = format.fpsDenominator;
        info.aspect_numerator = info.aspect_denominator = 1;
        info.colorspace = TH_CS_ITU_REC_470BG;
        info.pixel_fmt = format.pixelFormat;
        info.quality = format.quality;
        mEncoder = th_encode_alloc(&info);
        th_info_clear(&info);
        if (!mEncoder)
            return;
        if (format.fast) {
            int level = 0;
            th_encode_ctl(mEncoder, TH_ENCCTL_GET_SPLEVEL_MAX, &level, sizeof level);
            th_encode_ctl(mEncoder, TH_ENCCTL_SET_SPLEVEL, &level, sizeof level);
        }
        const int xShift = format.pixelFormat == TH_PF_444 ? 0 : 1;
        const int yShift = format.pixelFormat == TH_PF_420 ? 1 : 0;
        for (int i = 0; i < 3; ++i) {
            const int shiftX = i ? xShift : 0, shiftY = i ? yShift : 0;
            mPlanes[i].width = frameWidth >> shiftX;
            mPlanes[i].height = frameHeight >> shiftY;
            mPlanes[i].stride = mPlanes[i].width;
            mPlaneData[i].assign(size_t(mPlanes[i].width) * size_t(mPlanes[i].height), i ? 128 : 16);
            mPlanes[i].data = mPlaneData[i].data();
        }
        ogg_stream_init(&mVideo, 1);
        th_comment comment;
        th_comment_init(&comment);
        ogg_packet packet;
        // The first header alone on the stream's first page; the others on pages after every first page.
        th_encode_flushheader(mEncoder, &comment, &packet);
        ogg_stream_packetin(&mVideo, &packet);
        appendOggPages(mVideo, mVideoFirst);
        while (th_encode_flushheader(mEncoder, &comment, &packet) > 0)
            ogg_stream_packetin(&mVideo, &packet);
        appendOggPages(mVideo, mVideoHeaders);
        th_comment_clear(&comment);
    }

    ~TheoraWriter() {
        if (mEncoder) {
            th_encode_free(mEncoder);
            ogg_stream_clear(&mVideo);
        }
    }

    TheoraWriter(const TheoraWriter &) = delete;
    TheoraWriter &operator=(const TheoraWriter &) = delete;

    bool isReady() const { return mEncoder != nullptr; }

    // One picture of width x height 0xRRGGBB words, row by row.
    void addFrame(const std::vector<uint32_t> &pixels) {
        if (!mEncoder)
            return;
        takePackets(false);
        const int xStep = mPlanes[0].width / mPlanes[1].width, yStep = mPlanes[0].height / mPlanes[1].height;
        for (int y = 0; y < mFormat.height; ++y)
            for (int x = 0; x < mFormat.width; ++x) {
                const uint32_t rgb = pixels[size_t(y) * mFormat.width + x];
                mPlaneData[0][size_t(mFormat.top + y) * mPlanes[0].stride + mFormat.left + x] =
                    toByte(16 + (65.481 * red(rgb) + 128.553 * green(rgb) + 24.966 * blue(rgb)) / 255);
            }
        // Chroma: the average over the picture's pixels that a sample covers.
        for (int cy = 0; cy < mPlanes[1].height; ++cy)
            for (int cx = 0; cx < mPlanes[1].width; ++cx) {
                double cb = 0, cr = 0;
                int count = 0;
                for (int y = cy * yStep - mFormat.top; y < (cy + 1) * yStep - mFormat.top; ++y)
                    for (int x = cx * xStep - mFormat.left; x < (cx + 1) * xStep - mFormat.left; ++x) {
                        if (x < 0 || y < 0 || x >= mFormat.width || y >= mFormat.height)
                            continue;
                        const uint32_t rgb = pixels[size_t(y) * mFormat.width + x];
                        cb += (-37.797 * red(rgb) - 74.203 * green(rgb) + 112.0 * blue(rgb)) / 255;
                        cr += (112.0 * red(rgb) - 93.786 * green(rgb) - 18.214 * blue(rgb)) / 255;
                        ++count;
                    }
                const size_t at = size_t(cy) * mPlanes[1].stride + cx;
                mPlaneData[1][at] = toByte(count ? 128 + cb / count : 128);
                mPlaneData[2][at] = toByte(count ? 128 + cr / count : 128);
            }
        th_encode_ycbcr_in(mEncoder, mPlanes);
        mPending = true;
    }

    // A mono soundtrack at `rate`, samples -1..1.
    void setSound(const std::vector<float> &samples, int rate) {
        VorbisEncoder encoder(1, rate, 0.4f);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 2);
        ogg_packet header, commentHeader, codeHeader;
        encoder.headers(header, commentHeader, codeHeader);
        ogg_stream_packetin(&stream, &header);
        appendOggPages(stream, mSoundFirst);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        appendOggPages(stream, mSoundHeaders);
        encoder.encode(samples, [&stream](ogg_packet &packet) { ogg_stream_packetin(&stream, &packet); });
        appendOggPages(stream, mSoundPages);
        ogg_stream_clear(&stream);
    }

    // The whole file: first pages, other headers, then the frames and the sound.
    std::string finish() {
        takePackets(true);
        return mVideoFirst + mSoundFirst + mVideoHeaders + mSoundHeaders + mVideoPages + mSoundPages;
    }

private:
    static double red(uint32_t rgb) { return (rgb >> 16) & 0xFF; }
    static double green(uint32_t rgb) { return (rgb >> 8) & 0xFF; }
    static double blue(uint32_t rgb) { return rgb & 0xFF; }
    static unsigned char toByte(double value) { return (unsigned char)std::clamp(std::lround(value), 0L, 255L); }

    // The frame given last goes out when the next one comes, so that the last one can carry the end mark.
    void takePackets(bool last) {
        if (!mEncoder || !mPending)
            return;
        ogg_packet packet;
        while (th_encode_packetout(mEncoder, last, &packet) > 0)
            ogg_stream_packetin(&mVideo, &packet);
        appendOggPages(mVideo, mVideoPages);
        mPending = false;
    }

    Format mFormat;
    th_enc_ctx *mEncoder = nullptr;
    th_ycbcr_buffer mPlanes;
    std::vector<unsigned char> mPlaneData[3];
    ogg_stream_state mVideo;
    bool mPending = false;
    std::string mVideoFirst, mVideoHeaders, mVideoPages;
    std::string mSoundFirst, mSoundHeaders, mSoundPages;
};
