// Hears when a single run of an image-sequence player ends.
#pragma once

namespace Vesk {

class ImagePlayer;

class ImagePlayerListener {
public:
    virtual void OnImagePlayerEnd(ImagePlayer *) {}

protected:
    ~ImagePlayerListener() = default;
};

}  // namespace Vesk
