// Placeholder videos: Ogg Theora frames that show the video's name and frame number, with a Vorbis tone.
#pragma once

#include <string>

namespace Vesk {

class PictureMaker;

class VideoMaker {
public:
    static constexpr int kFramesPerSecond = 5;

    explicit VideoMaker(PictureMaker &pictures) : mPictures(pictures) {}

    // The whole file; empty when the encoder cannot start.
    std::string Make(const std::string &name, int width, int height, float seconds);

private:
    PictureMaker &mPictures;
};

}  // namespace Vesk
