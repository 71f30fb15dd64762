/*
 * Reads the whole sound file into mData through KitResource and tells the format by its opening
 * bytes. An Ogg file is decoded by vorbisfile, which reads mData through three static callbacks
 * with mPosition as their cursor. A WAV file is read directly from byte offsets into its data
 * chunk. read dispatches to readVorbis or readWave, which write samples in the file's own channel
 * count, and then widens mono to stereo in the same buffer, so `out` must hold frames × 2 shorts.
 * fail logs with the path and sets mFailed, after which read returns 0 and rewind returns false.
 */
#include "kit/KitSoundDecoder.h"

#include "kit/KitLog.h"
#include "kit/KitResource.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// readAll grows its vector by this many stereo frames, 8192 shorts, per read.
const long kChunkFrames = 4096;

// Little-endian: the bytes 0x34 0x12 give 0x1234.
unsigned readLe16(const unsigned char *p) {
    return p[0] | unsigned(p[1]) << 8;
}

uint32_t readLe32(const unsigned char *p) {
    return readLe16(p) | uint32_t(readLe16(p + 2)) << 16;
}

}  // namespace

KitSoundDecoder::KitSoundDecoder() = default;

KitSoundDecoder::~KitSoundDecoder() {
    // openVorbis resets mVorbis when opening fails, so only a handle that opened is cleared here.
    if (mVorbis) ov_clear(mVorbis.get());
}

bool KitSoundDecoder::open(const std::string &path) {
    mPath = path;
    if (!KitResource::loadResource(path, mData)) {
        KitLog::write("KitSound: cannot read sound file \"%s\"", path.c_str());
        return false;
    }
    // A file shorter than four bytes compares unequal here; the WAV test checks for 12 bytes
    // before reading at offset 8.
    if (mData.compare(0, 4, "OggS") == 0) return openVorbis();
    if (mData.size() >= 12 && mData.compare(0, 4, "RIFF") == 0 && mData.compare(8, 4, "WAVE") == 0) {
        return openWave();
    }
    return fail("not an Ogg Vorbis or WAV file");
}

long KitSoundDecoder::read(short *out, long frames) {
    if (mFailed || frames <= 0) return 0;
    long got = mVorbis ? readVorbis(out, frames) : readWave(out, frames);
    // Mono samples fill only the front half; widenMono spreads them over the frames × 2 slots.
    if (mChannels == 1) widenMono(out, got);
    return got;
}

std::vector<short> KitSoundDecoder::readAll() {
    std::vector<short> pcm;
    for (;;) {
        size_t at = pcm.size();
        pcm.resize(at + kChunkFrames * 2);
        long got = read(pcm.data() + at, kChunkFrames);
        // The vector shrinks back to what was read, and a read of 0 frames, at the end or after a
        // failure, ends the loop.
        pcm.resize(at + got * 2);
        if (got == 0) return pcm;
    }
}

bool KitSoundDecoder::rewind() {
    if (mFailed) return false;
    if (mVorbis) return ov_pcm_seek(mVorbis.get(), 0) == 0 || fail("cannot seek");
    mWaveNext = mWaveStart;
    return true;
}

void KitSoundDecoder::widenMono(short *pcm, long frames) {
    // From the back, so that no sample is overwritten before it is copied.
    for (long i = frames - 1; i >= 0; --i) pcm[2 * i] = pcm[2 * i + 1] = pcm[i];
}

bool KitSoundDecoder::openVorbis() {
    // There is no close callback: mData belongs to the decoder and is freed with it.
    static const ov_callbacks kCallbacks = {readMemory, seekMemory, nullptr, tellMemory};
    mVorbis = std::make_unique<OggVorbis_File>();
    // On failure vorbisfile has already cleared the handle.
    if (ov_open_callbacks(this, mVorbis.get(), nullptr, 0, kCallbacks) != 0) {
        mVorbis.reset();
        return fail("not a valid Ogg Vorbis stream");
    }
    const vorbis_info *info = ov_info(mVorbis.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2) return fail("only mono and stereo are played");
    if (info->rate < 1 || info->rate > kMaxSampleRate) return fail("unusable sample rate");
    mChannels = info->channels;
    mSampleRate = int(info->rate);
    return true;
}

bool KitSoundDecoder::openWave() {
    const auto *bytes = reinterpret_cast<const unsigned char *>(mData.data());
    size_t size = mData.size();
    bool haveFormat = false;
    // Chunks start after the 12-byte RIFF/WAVE header, and each one opens with an 8-byte id and
    // length.
    for (size_t at = 12; at + 8 <= size;) {
        size_t chunkSize = readLe32(bytes + at + 4);
        size_t body = at + 8;
        // present clamps the stated length to the bytes the file actually holds.
        size_t present = std::min(chunkSize, size - body);
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
            if (!parseWaveFormat(bytes + body, present)) return false;
            haveFormat = true;
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            if (!haveFormat) return fail("WAV data comes before its format");
            // A cut-off file plays what it holds, in whole frames.
            size_t frameBytes = size_t(mChannels) * mWaveBits / 8;
            mWaveStart = mWaveNext = body;
            // For example, 10 bytes present with 4-byte stereo 16-bit frames give a data end 8
            // bytes past body.
            mWaveEnd = body + present / frameBytes * frameBytes;
            return mWaveEnd > mWaveStart || fail("WAV file holds no samples");
        }
        // Chunks are padded to an even length, so a length of 5 puts the next chunk 6 bytes past
        // body.
        at = body + chunkSize + (chunkSize & 1);
    }
    return fail(haveFormat ? "WAV file holds no samples" : "WAV file has no format");
}

bool KitSoundDecoder::parseWaveFormat(const unsigned char *chunk, size_t size) {
    if (size < 16) return fail("WAV format is cut short");
    unsigned tag = readLe16(chunk);
    // The extensible form names its encoding in the first two bytes of a sub-format GUID.
    if (tag == 0xFFFE && size >= 26) tag = readLe16(chunk + 24);
    mChannels = int(readLe16(chunk + 2));
    uint32_t rate = readLe32(chunk + 4);
    mWaveBits = int(readLe16(chunk + 14));
    if (tag != 1) return fail("WAV file is not PCM");
    if (mChannels < 1 || mChannels > 2) return fail("only mono and stereo are played");
    if (mWaveBits != 8 && mWaveBits != 16) return fail("only 8- and 16-bit WAV samples are played");
    if (rate < 1 || rate > uint32_t(kMaxSampleRate)) return fail("unusable sample rate");
    mSampleRate = int(rate);
    return true;
}

long KitSoundDecoder::readVorbis(short *out, long frames) {
    int bitstream = 0;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples, with the buffer length in
        // bytes. ov_read may return fewer bytes than asked, and returns 0 at the end.
        long bytes = ov_read(mVorbis.get(), reinterpret_cast<char *>(out), int(frames * mChannels * 2), 0, 2, 1,
                             &bitstream);
        if (bytes == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (bytes < 0) {
            fail("damaged Ogg Vorbis data");
            return 0;
        }
        // Bytes to frames: 4096 bytes of stereo make 1024 frames.
        return bytes / (2 * mChannels);
    }
}

long KitSoundDecoder::readWave(short *out, long frames) {
    const auto *in = reinterpret_cast<const unsigned char *>(mData.data()) + mWaveNext;
    size_t frameBytes = size_t(mChannels) * mWaveBits / 8;
    // Only whole frames that remain before mWaveEnd are read, so the count reaches 0 at the end.
    long count = long(std::min<size_t>(size_t(frames), (mWaveEnd - mWaveNext) / frameBytes));
    long samples = count * mChannels;
    for (long i = 0; i < samples; ++i) {
        // Unsigned 8-bit samples are centred on 128: 0 becomes -32768 and 255 becomes 32512.
        out[i] = mWaveBits == 8 ? short((in[i] - 128) * 256) : short(int16_t(readLe16(in + 2 * i)));
    }
    mWaveNext += size_t(count) * frameBytes;
    return count;
}

size_t KitSoundDecoder::readMemory(void *ptr, size_t size, size_t count, void *decoder) {
    auto *self = static_cast<KitSoundDecoder *>(decoder);
    if (size == 0) return 0;
    // Only whole items are copied, and 0 is returned once mData is used up.
    size_t items = std::min(count, (self->mData.size() - self->mPosition) / size);
    std::memcpy(ptr, self->mData.data() + self->mPosition, items * size);
    self->mPosition += items * size;
    return items;
}

int KitSoundDecoder::seekMemory(void *decoder, int64_t offset, int whence) {
    auto *self = static_cast<KitSoundDecoder *>(decoder);
    int64_t size = int64_t(self->mData.size());
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(self->mPosition) : size;
    // Positions outside 0 to size are refused: with size 100, SEEK_END with an offset of -120
    // gives -1.
    if (offset < -base || offset > size - base) return -1;
    self->mPosition = size_t(base + offset);
    return 0;
}

long KitSoundDecoder::tellMemory(void *decoder) {
    return long(static_cast<KitSoundDecoder *>(decoder)->mPosition);
}

bool KitSoundDecoder::fail(const char *reason) {
    KitLog::write("KitSound: \"%s\": %s", mPath.c_str(), reason);
    mFailed = true;
    return false;
}
