/*
 * Makes a placeholder video: one labelled picture per frame from PictureMaker, handed with a
 * name-pitched tone to TheoraWriter.
 */
#include "VideoMaker.h"

#include <algorithm>
#include <cmath>

#include "Picture.h"
#include "PictureMaker.h"
#include "SoundMaker.h"
#include "encoders/TheoraWriter.h"

namespace Vesk {

std::string VideoMaker::Make(const std::string &name, int width, int height, float seconds) {
    TheoraWriter::Format format;
    format.width = width;
    format.height = height;
    format.fpsNumerator = kFramesPerSecond;
    format.quality = 16;
    format.fast = true;
    TheoraWriter writer(format);
    if (!writer.isReady())
        return std::string();
    // Rounded and at least one: 2.3 seconds at 5 fps gives 12 frames.
    const int frames = std::max(1, int(std::lround(seconds * kFramesPerSecond)));
    for (int i = 0; i < frames; ++i) {
        PictureSpec spec;
        spec.mName = name + " " + std::to_string(i + 1) + "/" + std::to_string(frames);
        spec.mWidth = width;
        spec.mHeight = height;
        spec.mColor = PictureMaker::ColorOf(name);
        writer.addFrame(mPictures.Make(spec).GetPixels());
    }
    // The tone lasts frames / 5 seconds, 2.4 s in that example, so sound and pictures end
    // together.
    writer.setSound(SoundMaker::Tone(name, float(frames) / kFramesPerSecond), SoundMaker::kRate);
    return writer.finish();
}

}  // namespace Vesk
