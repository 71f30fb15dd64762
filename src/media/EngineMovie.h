// An image whose picture is the current frame of an Ogg Theora video, optionally with a second video of the
// same size whose luminance is its alpha. Drawn like any image; Update shows the frame that is due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/EngineImage.h"

class KitVideo;

namespace Vesk {

class EngineMovie : public EngineImage {
public:
    EngineMovie();
    ~EngineMovie() override;

    // The frame's size; the stored size while there is no frame.
    int GetWidth() override;
    int GetHeight() override;
    int GetNumRows() override;
    int GetNumCols() override;
    // The current frame's picture, null until the video has shown one (nothing is drawn then).
    KitGraphic *GetGraphic() override;
    // A movie keeps no pixel copy: null, and pixel changes are ignored.
    uint32_t *GetBits() override;
    void SetBits(const uint32_t *bits, int width, int height) override;
    void SetPurgeBits(bool purge) override;
    void BitsChanged() override;
    // Always one row and one column.
    void SetNumRows(int rows) override;
    void SetNumCols(int cols) override;

    using EngineImage::OpenFile;
    // Plays the file from its start, with `alphaPath` (when not empty) as its alpha. `preload` reads the
    // files into memory first; `prime` decodes the first frame before returning. False, logged, when the
    // video cannot be opened: the movie then counts as ended and draws nothing.
    virtual bool OpenFile(const std::string &path, bool preload, const std::string &alphaPath, bool prime);
    virtual bool OpenFile(const std::wstring &path, bool preload, const std::wstring &alphaPath, bool prime);
    // Shows the frame due on the video's clock, unless ended; then takes the video's end state.
    virtual void Update();
    virtual bool IsEnded();
    // Stops Update from reading frames until Rewind.
    virtual void SetEnded();
    virtual void Rewind();
    virtual void Pause();
    virtual void Resume();

private:
    std::unique_ptr<KitVideo> mVideo;
    std::unique_ptr<KitVideo> mAlphaVideo;  // only while an alpha stream is open
    bool mEnded = false;
};

}  // namespace Vesk
