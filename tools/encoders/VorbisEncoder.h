// Encodes a whole sound as Vorbis packets; the caller places them in an Ogg stream, so that each file can lay
// out its pages as it needs.
#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstddef>
#include <functional>
#include <vector>

class VorbisEncoder {
public:
    VorbisEncoder(int channels, int rate, float quality) : mChannels(channels) {
        vorbis_info_init(&mInfo);
        vorbis_encode_init_vbr(&mInfo, channels, rate, quality);
        vorbis_comment_init(&mComment);
        vorbis_analysis_init(&mDsp, &mInfo);
        vorbis_block_init(&mDsp, &mBlock);
    }
    ~VorbisEncoder() {
        vorbis_block_clear(&mBlock);
        vorbis_dsp_clear(&mDsp);
        vorbis_comment_clear(&mComment);
        vorbis_info_clear(&mInfo);
    }
    VorbisEncoder(const VorbisEncoder &) = delete;
    VorbisEncoder &operator=(const VorbisEncoder &) = delete;

    // The three header packets, in the order the stream needs them.
    void headers(ogg_packet &identification, ogg_packet &comment, ogg_packet &codebooks) {
        vorbis_analysis_headerout(&mDsp, &mComment, &identification, &comment, &codebooks);
    }

    // Interleaved samples -1..1, the whole sound; each packet goes to `take` as the encoder hands it out.
    void encode(const std::vector<float> &samples, const std::function<void(ogg_packet &)> &take) {
        const int frames = int(samples.size()) / mChannels;
        float **buffer = vorbis_analysis_buffer(&mDsp, frames);
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < mChannels; ++c)
                buffer[c][i] = samples[size_t(i) * mChannels + c];
        vorbis_analysis_wrote(&mDsp, frames);
        vorbis_analysis_wrote(&mDsp, 0);
        ogg_packet packet;
        while (vorbis_analysis_blockout(&mDsp, &mBlock) == 1) {
            vorbis_analysis(&mBlock, nullptr);
            vorbis_bitrate_addblock(&mBlock);
            while (vorbis_bitrate_flushpacket(&mDsp, &packet))
                take(packet);
        }
    }

private:
    int mChannels;
    vorbis_info mInfo;
    vorbis_comment mComment;
    vorbis_dsp_state mDsp;
    vorbis_block mBlock;
};
