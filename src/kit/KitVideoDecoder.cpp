/*
 * Reads an Ogg file page by page, from an open file or from a copy held in memory, and splits the
 * pages into one Theora stream and at most one Vorbis stream. open and rewind both go through
 * start, which builds a fresh Codec, reads every header page through readHeaders and checks the
 * picture before making the decoders. nextFrame then loops: it drains the sound packets, takes one
 * video packet when there is one, and otherwise reads the next page. Each video packet becomes an
 * 0xAARRGGBB picture through fixed-point colour tables, and each sound packet becomes interleaved
 * 16-bit samples. A damaged page sets a flag that stops all reading until start builds the next
 * Codec.
 */
#include "kit/KitVideoDecoder.h"

#include "kit/KitLog.h"
#include "kit/KitResource.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// When the sync layer has no whole page, this many more bytes are read into its buffer; a read of
// 0 counts as the end of the source.
const size_t kReadBlock = 64 * 1024;  // bytes handed to the Ogg reader at a time
// Sides (pixels) and frame durations (milliseconds) outside these come from damaged headers, not from videos.
const uint32_t kMaxSide = 4096;
const double kShortestFrame = 1;
const double kLongestFrame = 10000;

// Y'CbCr (ITU-R BT.601, video range) to RGB in 16.16 fixed point, rounding included in the luma term.
struct ColourTables {
    // Each table holds one term per 8-bit sample, already scaled by 65536, so a pixel costs a few
    // lookups and additions; toByte drops the 16 fraction bits.
    int mLuma[256];
    int mRedFromCr[256];
    int mGreenFromCb[256];
    int mGreenFromCr[256];
    int mBlueFromCb[256];

    ColourTables() {
        for (int i = 0; i < 256; ++i) {
            // The 32768 is one half in 16.16, so the shift in toByte rounds instead of truncating.
            // Luma 235 gives about 16711672 + 32768, which shifts down to 255, and luma 16 gives
            // 32768, which shifts to 0.
            mLuma[i] = int(std::lround(1.164383 * 65536 * (i - 16))) + 32768;
            mRedFromCr[i] = int(std::lround(1.596027 * 65536 * (i - 128)));
            mGreenFromCb[i] = int(std::lround(-0.391762 * 65536 * (i - 128)));
            mGreenFromCr[i] = int(std::lround(-0.812968 * 65536 * (i - 128)));
            mBlueFromCb[i] = int(std::lround(2.017232 * 65536 * (i - 128)));
        }
    }
};

const ColourTables &colourTables() {
    // Built once, on first use; a function-local static is initialised only once even when threads
    // race, so the decoding thread and any other caller share one table.
    static const ColourTables tables;
    return tables;
}

// Clamps the integer part to 0..255, since the chroma terms can push a sum below 0 or above 255.
uint32_t toByte(int fixed) {
    const int value = fixed >> 16;
    return uint32_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// One picture row from frame column `left` on; chroma columns are luma columns shifted by `kShift`.
template <int kShift>
void convertRow(const unsigned char *luma, const unsigned char *cb, const unsigned char *cr, int left, int width,
                uint32_t *out) {
    const ColourTables &t = colourTables();
    for (int x = 0; x < width; ++x) {
        // The planes are indexed from the decoded frame's edge, and the picture starts `left`
        // columns in; with kShift 1, columns 6 and 7 share chroma column 3.
        const int column = left + x;
        const int y = t.mLuma[luma[column]];
        const int blue = cb[column >> kShift], red = cr[column >> kShift];
        // Alpha is always opaque. Cb feeds blue and green, and Cr feeds red and green.
        out[x] = 0xFF000000u | toByte(y + t.mRedFromCr[red]) << 16 |
                 toByte(y + t.mGreenFromCb[blue] + t.mGreenFromCr[red]) << 8 | toByte(y + t.mBlueFromCb[blue]);
    }
}

// Vorbis floats are nominally in -1..1; lrint rounds to the nearest value and the clamp catches
// overshoot, so 1.2 becomes 32767 rather than wrapping.
short toSample(float value) {
    return short(std::clamp(std::lrint(value * 32767.0f), -32768L, 32767L));
}

}  // namespace

struct KitVideoDecoder::Codec {
    Codec() {
        // Only the sync layer and the header structs are set up here. The stream states, the
        // Theora decoder and the Vorbis synthesis are set up later, when the headers call for
        // them, and the flags record which ones were.
        ogg_sync_init(&mSync);
        th_info_init(&mInfo);
        th_comment_init(&mComment);
        vorbis_info_init(&mSoundInfo);
        vorbis_comment_init(&mSoundComment);
    }

    // Tears down only what was set up: the dsp and block only after synthesis init succeeded, and
    // the stream states only after identifyStream adopted them.
    ~Codec() {
        if (mDecoder)
            th_decode_free(mDecoder);
        th_setup_free(mSetup);
        th_comment_clear(&mComment);
        th_info_clear(&mInfo);
        if (mSoundReady) {
            vorbis_block_clear(&mBlock);
            vorbis_dsp_clear(&mDsp);
        }
        vorbis_comment_clear(&mSoundComment);
        vorbis_info_clear(&mSoundInfo);
        if (mHasVideo)
            ogg_stream_clear(&mVideo);
        if (mHasSound)
            ogg_stream_clear(&mSound);
        ogg_sync_clear(&mSync);
    }

    // The page in hand goes to whichever of the two streams it belongs to.
    void feedPage() {
        // ogg_stream_pagein refuses a page whose serial number is not the stream's, so each page
        // lands in at most one of the two, and pages of other streams land in neither.
        ogg_stream_pagein(&mVideo, &mPage);
        if (mHasSound)
            ogg_stream_pagein(&mSound, &mPage);
    }

    ogg_sync_state mSync;
    ogg_page mPage;
    // Once set, readPage returns false without reading, until start makes a new Codec.
    bool mDamaged = false;  // the reader met bytes that are no page, or a page cut off by the end

    ogg_stream_state mVideo;
    bool mHasVideo = false;
    // Header packets taken so far, 0 to 3; decoding starts only once every stream present has 3.
    int mVideoHeaders = 0;
    th_info mInfo;
    th_comment mComment;
    th_setup_info *mSetup = nullptr;
    th_dec_ctx *mDecoder = nullptr;

    ogg_stream_state mSound;
    bool mHasSound = false;
    int mSoundHeaders = 0;
    vorbis_info mSoundInfo;
    vorbis_comment mSoundComment;
    vorbis_dsp_state mDsp;
    vorbis_block mBlock;
    bool mSoundReady = false;
};

KitVideoDecoder::KitVideoDecoder() = default;

KitVideoDecoder::~KitVideoDecoder() { close(); }

// close comes first, so opening again drops the earlier file and Codec.
bool KitVideoDecoder::open(const std::string &path, bool preload) {
    close();
    mPath = path;
    mPreloaded = preload;
    if (preload) {
        if (!KitResource::loadResource(path, mData))
            return fail("cannot read the file");
    } else {
        mFile = fopen(KitResource::resolvePath(path).c_str(), "rb");
        if (!mFile)
            return fail("cannot read the file");
    }
    return start();
}

double KitVideoDecoder::frameTime(long index) const {
    // 0 before a successful start. At 30000/1001 fps, frame 30 comes at 1000 * 1001 * 30 / 30000 =
    // 1001 ms.
    return mFpsNumerator ? 1000.0 * double(mFpsDenominator) * double(index) / double(mFpsNumerator) : 0;
}

// The inverse of frameTime, 0 before start. At 30/1, frameTime(1) is 33.33... ms, which multiplies
// back to 0.99999...; the allowance lifts that to 1 before the floor.
long KitVideoDecoder::frameAt(double milliseconds) const {
    if (!mFpsDenominator)
        return 0;
    // The small allowance keeps a frame's own start time from rounding down to the frame before.
    return long(std::floor(milliseconds * double(mFpsNumerator) / (1000.0 * double(mFpsDenominator)) + 1e-9));
}

bool KitVideoDecoder::nextFrame(uint32_t *pixels, std::vector<short> *sound) {
    // Once broken or closed, nothing more is read until rewind or open calls start.
    if (mBroken || !mCodec)
        return false;
    Codec &c = *mCodec;
    ogg_packet packet;
    for (;;) {
        // Before each look for a video packet, the sound packets of every page fed so far are
        // decoded, so the sound keeps up with the pages read for the picture.
        decodeSound(sound);
        const int got = ogg_stream_packetout(&c.mVideo, &packet);
        // libogg reports a negative count when the packet sequence has a hole, such as a lost
        // page.
        if (got < 0)
            return breakOff("a part of the stream is missing");
        if (got > 0) {
            // A duplicate frame leaves the decoder's picture as it was, which is what it repeats.
            if (th_decode_packetin(c.mDecoder, &packet, nullptr) < 0)
                return breakOff("a damaged frame");
            // Counted for the breakOff log line; start resets it.
            ++mFrames;
            // Without `pixels` the frame is only decoded, which skips frames cheaply. If
            // conversion fails, breakOff logs and returns false, so the result is false and the
            // stream stays broken.
            return !pixels || convertPicture(pixels) || breakOff("a frame of another size");
        }
        // At a clean end of file readPage returns false with mDamaged unset, so the stream ends
        // without a log line.
        if (!readPage())
            return c.mDamaged ? breakOff("damaged or cut-off data") : false;
        c.feedPage();
    }
}

bool KitVideoDecoder::rewind() {
    // Neither a file nor preloaded data means close has run, so there is nothing to start again.
    if (!mFile && !mPreloaded)
        return false;
    // For preloaded data, resetting the position is enough; a file also seeks back to its first
    // byte.
    mPosition = 0;
    if (mFile && fseek(mFile, 0, SEEK_SET) != 0)
        return fail("cannot read the file again");
    return start();
}

bool KitVideoDecoder::start() {
    // Replacing the Codec destroys the old one, which frees every earlier Ogg, Theora and Vorbis
    // state, so the headers are read afresh.
    mCodec = std::make_unique<Codec>();
    mBroken = false;
    mFrames = 0;
    if (!readHeaders() || !checkPicture())
        return false;
    Codec &c = *mCodec;
    c.mDecoder = th_decode_alloc(&c.mInfo, c.mSetup);
    if (!c.mDecoder)
        return fail("unsupported Theora stream");
    if (c.mHasSound) {
        // On failure, fail closes the whole decoder, so an unusable soundtrack refuses the video
        // as well.
        if (c.mSoundInfo.channels < 1 || c.mSoundInfo.rate < 1 || vorbis_synthesis_init(&c.mDsp, &c.mSoundInfo) != 0)
            return fail("unsupported Vorbis stream");
        vorbis_block_init(&c.mDsp, &c.mBlock);
        c.mSoundReady = true;
        // decodeSound keeps only the front pair when there are more than two channels, so 6
        // channels give mChannels 2.
        mChannels = std::min(c.mSoundInfo.channels, 2);
        mSampleRate = int(c.mSoundInfo.rate);
    }
    return true;
}

bool KitVideoDecoder::fail(const char *reason) {
    KitLog::write("KitVideo: cannot play \"%s\": %s", mPath.c_str(), reason);
    // Because of this close, every failure leaves no file open and the size, rate and channels at
    // 0.
    close();
    return false;
}

bool KitVideoDecoder::breakOff(const char *reason) {
    KitLog::write("KitVideo: \"%s\" breaks off after %ld frames: %s", mPath.c_str(), mFrames, reason);
    // Unlike fail, this keeps the file and the Codec, so rewind can start again from the first
    // byte.
    mBroken = true;
    return false;
}

bool KitVideoDecoder::readHeaders() {
    Codec &c = *mCodec;
    bool more = readPage();
    if (!more)
        return fail("not an Ogg file");
    // Every stream begins with a page of its own, and those pages come before all others.
    for (; more && ogg_page_bos(&c.mPage); more = readPage())
        identifyStream();
    // A file with only a Vorbis stream, or one whose first pages could not be read, ends here.
    if (!c.mHasVideo)
        return fail(c.mDamaged ? "damaged headers" : "no Theora stream");
    // The two streams' header pages may be interleaved, so pages are fed and packets taken until
    // each stream has its three. The first pass feeds the page that ended the beginning-of-stream
    // loop; if there is no such page, `more` is false and only the packets already in the streams
    // are taken.
    for (;;) {
        if (more)
            c.feedPage();
        if (!takeHeaders())
            return fail("damaged headers");
        // Without a soundtrack only the three Theora headers are needed.
        if (c.mVideoHeaders == 3 && (!c.mHasSound || c.mSoundHeaders == 3))
            return true;
        more = readPage();
        if (!more)
            return fail(c.mDamaged ? "damaged headers" : "cut inside its headers");
    }
}

void KitVideoDecoder::identifyStream() {
    Codec &c = *mCodec;
    ogg_stream_state stream;
    // Each beginning-of-stream page gets a temporary stream state for its own serial number, so
    // that its first packet can be tested.
    ogg_stream_init(&stream, ogg_page_serialno(&c.mPage));
    ogg_packet packet;
    if (ogg_stream_pagein(&stream, &c.mPage) == 0 && ogg_stream_packetout(&stream, &packet) == 1) {
        // The stream's state moves into the codec, which clears it from then on.
        if (!c.mHasVideo && th_decode_headerin(&c.mInfo, &c.mComment, &c.mSetup, &packet) > 0) {
            // A plain struct copy: `stream` is not cleared afterwards, because its buffers now
            // belong to mVideo.
            c.mVideo = stream;
            c.mHasVideo = true;
            c.mVideoHeaders = 1;
            return;
        }
        // Only the first Vorbis stream is taken.
        if (!c.mHasSound && vorbis_synthesis_idheader(&packet) &&
            vorbis_synthesis_headerin(&c.mSoundInfo, &c.mSoundComment, &packet) == 0) {
            c.mSound = stream;
            c.mHasSound = true;
            c.mSoundHeaders = 1;
            return;
        }
    }
    // Streams that are neither kind, and a second Theora or Vorbis stream, are dropped here.
    ogg_stream_clear(&stream);
}

bool KitVideoDecoder::takeHeaders() {
    Codec &c = *mCodec;
    // Three header packets each; false at a gap or a packet the codec refuses.
    auto take = [](ogg_stream_state &stream, int &count, auto accept) {
        ogg_packet packet;
        // Stops at 3, so a data packet that follows the headers stays in the stream for nextFrame.
        while (count < 3) {
            const int got = ogg_stream_packetout(&stream, &packet);
            // No packet yet: readHeaders reads more pages and calls again.
            if (got == 0)
                return true;
            if (got < 0 || !accept(packet))
                return false;
            ++count;
        }
        return true;
    };
    // th_decode_headerin returns a positive value only for a header packet, so a data packet that
    // comes before the third header counts as damaged.
    const bool video = take(c.mVideo, c.mVideoHeaders, [&c](ogg_packet &packet) {
        return th_decode_headerin(&c.mInfo, &c.mComment, &c.mSetup, &packet) > 0;
    });
    // The sound headers are taken only after the video ones succeed.
    return video && (!c.mHasSound || take(c.mSound, c.mSoundHeaders, [&c](ogg_packet &packet) {
                         return vorbis_synthesis_headerin(&c.mSoundInfo, &c.mSoundComment, &packet) == 0;
                     }));
}

bool KitVideoDecoder::checkPicture() {
    const th_info &info = mCodec->mInfo;
    // Only the three chroma layouts that convertPicture handles pass.
    if (info.pixel_fmt != TH_PF_420 && info.pixel_fmt != TH_PF_422 && info.pixel_fmt != TH_PF_444)
        return fail("unknown pixel format");
    // The 64-bit sums keep pic_x + pic_width from wrapping in 32 bits, so a huge offset cannot
    // slip past the bounds check.
    if (info.pic_width == 0 || info.pic_height == 0 || info.frame_width > kMaxSide || info.frame_height > kMaxSide ||
        uint64_t(info.pic_x) + info.pic_width > info.frame_width ||
        uint64_t(info.pic_y) + info.pic_height > info.frame_height)
        return fail("picture size out of range");
    if (!info.fps_numerator || !info.fps_denominator)
        return fail("no frame rate");
    const double duration = 1000.0 * info.fps_denominator / info.fps_numerator;
    if (!(duration >= kShortestFrame && duration <= kLongestFrame))
        return fail("frame rate out of range");
    mWidth = int(info.pic_width);
    mHeight = int(info.pic_height);
    mFpsNumerator = info.fps_numerator;
    mFpsDenominator = info.fps_denominator;
    return true;
}

bool KitVideoDecoder::readPage() {
    Codec &c = *mCodec;
    // The damaged flag is sticky: nothing more is read from this Codec.
    if (c.mDamaged)
        return false;
    for (;;) {
        // A positive result is a whole page; a negative one means bytes were skipped; 0 means more
        // bytes are needed.
        const int got = ogg_sync_pageout(&c.mSync, &c.mPage);
        if (got > 0)
            return true;
        // Bytes skipped to find a page were not a page: a checksum failed or something else stands there.
        if (got < 0) {
            c.mDamaged = true;
            return false;
        }
        char *buffer = ogg_sync_buffer(&c.mSync, long(kReadBlock));
        // A failed buffer request is treated like the end of the source.
        const size_t read = buffer ? readSource(buffer, kReadBlock) : 0;
        if (read == 0) {
            // fill minus returned counts the bytes the sync layer holds but has not turned into a
            // page; any left over at the end belong to a page that was cut off.
            c.mDamaged = c.mSync.fill > c.mSync.returned;  // a page cut off by the end of the file
            return false;
        }
        ogg_sync_wrote(&c.mSync, long(read));
    }
}

size_t KitVideoDecoder::readSource(char *into, size_t size) {
    if (mFile)
        return fread(into, 1, size, mFile);
    // In memory, the count is limited to what is left, so a read past the end gives 0, which is
    // the end sign that readPage looks for.
    const size_t count = std::min(size, mData.size() - mPosition);
    memcpy(into, mData.data() + mPosition, count);
    mPosition += count;
    return count;
}

void KitVideoDecoder::decodeSound(std::vector<short> *sound) {
    Codec &c = *mCodec;
    if (!c.mSoundReady)
        return;
    // The front pair in Vorbis channel order: L R, L C R, FL FR RL RR, FL C FR ...
    const int total = c.mSoundInfo.channels;
    // With 3 channels (L C R), min(2, 2) = 2 picks R, and 6 channels (FL C FR ...) also give 2.
    // One channel gives 0, but that index is never read, because mChannels is then 1.
    const int right = total == 2 || total == 4 ? 1 : std::min(total - 1, 2);
    ogg_packet packet;
    int got;
    // Every packet is taken off the stream, even one that is skipped, so sound never piles up
    // while `sound` is null.
    while ((got = ogg_stream_packetout(&c.mSound, &packet)) != 0) {
        // A gap in the soundtrack is passed over: the picture goes on.
        if (got < 0 || !sound || vorbis_synthesis(&c.mBlock, &packet) != 0)
            continue;
        // After the block joins the synthesis state, that state may hold several runs of samples
        // to pull.
        vorbis_synthesis_blockin(&c.mDsp, &c.mBlock);
        float **pcm = nullptr;
        int frames;
        while ((frames = vorbis_synthesis_pcmout(&c.mDsp, &pcm)) > 0) {
            for (int i = 0; i < frames; ++i) {
                // Channel 0 is the left channel, or the only one; samples go out interleaved as L
                // R L R.
                sound->push_back(toSample(pcm[0][i]));
                if (mChannels == 2)
                    sound->push_back(toSample(pcm[right][i]));
            }
            // Marks these frames as consumed, so the next pcmout returns only new samples.
            vorbis_synthesis_read(&c.mDsp, frames);
        }
    }
}

bool KitVideoDecoder::convertPicture(uint32_t *pixels) const {
    const Codec &c = *mCodec;
    th_ycbcr_buffer planes;
    // Gives the decoder's current planes; after a duplicate frame these are still the previous
    // picture's.
    if (th_decode_ycbcr_out(c.mDecoder, planes) != 0)
        return false;
    // 4:2:0 halves the chroma both ways (shifts 1 and 1), 4:2:2 only across (1 and 0), and 4:4:4
    // not at all (0 and 0).
    const int xShift = c.mInfo.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yShift = c.mInfo.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int left = int(c.mInfo.pic_x), top = int(c.mInfo.pic_y);
    const int right = left + mWidth, bottom = top + mHeight;
    // The planes must cover the picture rectangle, or convertRow would read past them; false here
    // makes nextFrame break off with "a frame of another size".
    if (planes[0].width < right || planes[0].height < bottom)
        return false;
    for (int i = 1; i < 3; ++i) {
        // With 4:2:0, pic_x 0 and a width of 320, the last column 319 needs chroma column 159, so
        // the chroma width must be at least 160.
        if (planes[i].width < ((right - 1) >> xShift) + 1 || planes[i].height < ((bottom - 1) >> yShift) + 1)
            return false;
    }
    // The layout is chosen once per picture, so the per-pixel loop has no branch on it.
    auto row = xShift ? &convertRow<1> : &convertRow<0>;
    // Strides may be negative: the decoder can hand its planes out bottom-up.
    auto line = [&planes](int plane, int index) {
        return planes[plane].data + ptrdiff_t(index) * planes[plane].stride;
    };
    for (int y = 0; y < mHeight; ++y) {
        // With yShift 1, two luma rows share one chroma row: rows 10 and 11 both read chroma row
        // 5.
        const int chroma = (top + y) >> yShift;
        // Output rows are packed at mWidth words each, whatever the plane strides are.
        row(line(0, top + y), line(1, chroma), line(2, chroma), left, mWidth, pixels + size_t(y) * size_t(mWidth));
    }
    return true;
}

// Returns every field to its constructed value, so the getters read 0 after a failure.
void KitVideoDecoder::close() {
    mCodec.reset();
    if (mFile)
        fclose(mFile);
    mFile = nullptr;
    // Swapping with an empty string releases the buffer's memory, which clear() need not do.
    std::string().swap(mData);
    mPosition = 0;
    mPreloaded = false;
    mBroken = false;
    mWidth = mHeight = 0;
    mFpsNumerator = mFpsDenominator = 0;
    mFrames = 0;
    mChannels = mSampleRate = 0;
}
