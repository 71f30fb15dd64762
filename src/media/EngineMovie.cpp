#include "media/EngineMovie.h"

#include "core/Strings.h"
#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitVideo.h"

namespace Vesk {

EngineMovie::EngineMovie() : mVideo(std::make_unique<KitVideo>()) {}

// Members go in reverse order: the alpha video is closed before the video it feeds.
EngineMovie::~EngineMovie() = default;

int EngineMovie::GetWidth() {
    const KitGraphic *picture = mVideo->getKGraphic();
    return picture ? int(picture->getWidth()) : EngineImage::GetWidth();
}

int EngineMovie::GetHeight() {
    const KitGraphic *picture = mVideo->getKGraphic();
    return picture ? int(picture->getHeight()) : EngineImage::GetHeight();
}

int EngineMovie::GetNumRows() { return 1; }

int EngineMovie::GetNumCols() { return 1; }

KitGraphic *EngineMovie::GetGraphic() { return mVideo->getKGraphic(); }

uint32_t *EngineMovie::GetBits() { return nullptr; }

void EngineMovie::SetBits(const uint32_t *, int, int) {}

void EngineMovie::SetPurgeBits(bool) {}

void EngineMovie::BitsChanged() {}

void EngineMovie::SetNumRows(int) { EngineImage::SetNumRows(1); }

void EngineMovie::SetNumCols(int) { EngineImage::SetNumCols(1); }

bool EngineMovie::OpenFile(const std::string &path, bool preload, const std::string &alphaPath, bool prime) {
    mAlphaVideo.reset();
    if (!alphaPath.empty()) {
        mAlphaVideo = std::make_unique<KitVideo>();
        // The kit logs why; the video then plays opaque.
        if (!mAlphaVideo->openVideo(nullptr, alphaPath.c_str(), preload, prime))
            mAlphaVideo.reset();
    }
    const bool opened = mVideo->openVideo(mAlphaVideo.get(), path.c_str(), preload, prime);
    // The stored size serves the cel operations, which do not ask GetWidth; 0 x 0 when nothing opened.
    Create(mVideo->getFrameWidth(), mVideo->getFrameHeight());
    // A movie that cannot play has ended, so that nobody waits for its end.
    mEnded = !opened;
    if (!opened) {
        mAlphaVideo.reset();
        KitLog::write("Vesk::EngineMovie::OpenFile: Error opening Movie File: %s", path.c_str());
        return false;
    }
    SetFilePath(WidenString(path));
    return true;
}

bool EngineMovie::OpenFile(const std::wstring &path, bool preload, const std::wstring &alphaPath, bool prime) {
    return OpenFile(NarrowString(path), preload, NarrowString(alphaPath), prime);
}

void EngineMovie::Update() {
    if (mEnded)
        return;
    mVideo->readFrame();
    mEnded = mVideo->isEndReached();
}

bool EngineMovie::IsEnded() { return mEnded; }

void EngineMovie::SetEnded() { mEnded = true; }

void EngineMovie::Rewind() {
    mVideo->rewind();
    // A video that never opened stays ended.
    mEnded = mVideo->isEndReached();
}

void EngineMovie::Pause() { mVideo->pause(); }

void EngineMovie::Resume() { mVideo->resume(); }

}  // namespace Vesk
