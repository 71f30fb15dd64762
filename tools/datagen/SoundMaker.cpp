#include "SoundMaker.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Paths.h"
#include "core/Strings.h"
#include "encoders/OggPages.h"
#include "encoders/VorbisEncoder.h"

namespace Vesk {

namespace {

const float kEdgeSeconds = 0.01f;  // fade in and out, so the tone starts and stops without a click
const float kLevel = 0.25f;
const float kVorbisQuality = 0.0f;

// Writes the low `bytes` bytes of value, least significant first.
void AppendLittleEndian(std::string &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<float> SoundMaker::Tone(const std::string &name, float seconds) {
    // An FNV-1a hash of the name's bytes; its remainder by 24 picks the semitone, so 12 gives 440
    // Hz and 23 the highest, about 831 Hz.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // Two octaves from 220 Hz, in semitones: different names mostly sound different.
    const double frequency = 220.0 * std::pow(2.0, (hash % 24) / 12.0);
    const int count = std::max(1, int(seconds * kRate));
    // 0.01 s at 22050 Hz is 220 samples of fade at each end.
    const int edge = std::max(1, int(kEdgeSeconds * kRate));
    std::vector<float> samples(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        // The first and last samples are 0 and the ramp reaches 1 after edge samples; a tone
        // shorter than two edges never reaches full level.
        const float envelope = std::min({1.0f, float(i) / edge, float(count - 1 - i) / edge});
        samples[size_t(i)] = kLevel * envelope * float(std::sin(2 * M_PI * frequency * i / kRate));
    }
    return samples;
}

std::string SoundMaker::Encode(const std::string &path, const std::vector<float> &samples) {
    return ToLower(GetFileExtension(path)) == "wav" ? EncodeWav(samples) : EncodeOgg(samples);
}

std::string SoundMaker::EncodeOgg(const std::vector<float> &samples) {
    VorbisEncoder encoder(1, kRate, kVorbisQuality);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet identification, comment, codebooks;
    encoder.headers(identification, comment, codebooks);
    std::string out;
    // The identification header alone on the first page, as players expect.
    ogg_stream_packetin(&stream, &identification);
    appendOggPages(stream, out);
    ogg_stream_packetin(&stream, &comment);
    ogg_stream_packetin(&stream, &codebooks);
    appendOggPages(stream, out);
    // While encoding, only full pages are taken; the flush after the loop emits the partly filled
    // last page.
    encoder.encode(samples, [&stream, &out](ogg_packet &packet) {
        ogg_stream_packetin(&stream, &packet);
        appendOggPages(stream, out, ogg_stream_pageout);
    });
    appendOggPages(stream, out);
    ogg_stream_clear(&stream);
    return out;
}

std::string SoundMaker::EncodeWav(const std::vector<float> &samples) {
    // Two bytes per 16-bit mono sample; the RIFF size adds the 36 header bytes that follow it, for
    // a 44-byte header in all.
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out = "RIFF";
    AppendLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    AppendLittleEndian(out, 16, 4);
    AppendLittleEndian(out, 1, 2);  // PCM
    AppendLittleEndian(out, 1, 2);  // mono
    AppendLittleEndian(out, kRate, 4);
    AppendLittleEndian(out, kRate * 2, 4);
    AppendLittleEndian(out, 2, 2);
    AppendLittleEndian(out, 16, 2);
    out += "data";
    AppendLittleEndian(out, dataBytes, 4);
    for (float sample : samples)
        AppendLittleEndian(out, uint32_t(int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))), 2);
    return out;
}

}  // namespace Vesk
