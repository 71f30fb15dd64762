// Decodes an Ogg Vorbis or PCM WAV file, read whole into memory, to 16-bit stereo frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

class KitSoundDecoder {
public:
    static const int kMaxSampleRate = 384000;

    KitSoundDecoder();
    ~KitSoundDecoder();
    KitSoundDecoder(const KitSoundDecoder &) = delete;
    KitSoundDecoder &operator=(const KitSoundDecoder &) = delete;

    // Reads the file and its header; false, with a log line naming the file, when it is missing, damaged
    // or not a sound we play (Ogg Vorbis or WAV with 8- or 16-bit PCM, mono or stereo).
    bool open(const std::string &path);
    int getSampleRate() const { return mSampleRate; }

    // Fills up to `frames` interleaved stereo frames (mono is doubled) and returns how many; 0 at the end
    // and after a decoding error, which is logged once and leaves failed() true.
    long read(short *out, long frames);
    // Every frame left, as interleaved stereo.
    std::vector<short> readAll();
    bool failed() const { return mFailed; }
    // Back to the first frame, for looping; false when that fails.
    bool rewind();

    // Doubles `frames` mono samples at the start of `pcm` into stereo frames, in place.
    static void widenMono(short *pcm, long frames);

private:
    bool openVorbis();
    bool openWave();
    bool parseWaveFormat(const unsigned char *chunk, size_t size);
    long readVorbis(short *out, long frames);
    long readWave(short *out, long frames);
    // vorbisfile's reads from mData, with the decoder as their source.
    static size_t readMemory(void *ptr, size_t size, size_t count, void *decoder);
    static int seekMemory(void *decoder, int64_t offset, int whence);
    static long tellMemory(void *decoder);
    bool fail(const char *reason);

    std::string mPath;
    std::string mData;     // the whole file
    size_t mPosition = 0;  // vorbisfile's next byte
    int mChannels = 0;
    int mSampleRate = 0;
    bool mFailed = false;

    std::unique_ptr<OggVorbis_File> mVorbis;

    int mWaveBits = 0;
    size_t mWaveStart = 0;  // first byte of the PCM data
    size_t mWaveEnd = 0;    // one past its last whole frame
    size_t mWaveNext = 0;
};
