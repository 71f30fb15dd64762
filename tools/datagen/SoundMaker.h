// Placeholder sounds: a short tone whose pitch comes from the sound's name, as Ogg Vorbis or WAV.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

class SoundMaker {
public:
    static constexpr int kRate = 22050;  // samples per second, mono

    // Samples -1..1 of a soft-edged tone of the length (seconds).
    static std::vector<float> Tone(const std::string &name, float seconds);
    // The file for the path's extension: WAV for ".wav", Ogg Vorbis for any other.
    static std::string Encode(const std::string &path, const std::vector<float> &samples);

private:
    static std::string EncodeOgg(const std::vector<float> &samples);
    static std::string EncodeWav(const std::vector<float> &samples);
};

}  // namespace Vesk
