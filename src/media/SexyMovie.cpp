#include "media/SexyMovie.h"

#include "app/Strings.h"
#include "kit/KGraphic.h"
#include "kit/KLog.h"
#include "kit/KVideo.h"

namespace Sexy {

SexyMovie::SexyMovie() : mVideo(std::make_unique<KVideo>()) {}

// Members go in reverse order: the alpha video is closed before the video it feeds.
SexyMovie::~SexyMovie() = default;

int SexyMovie::GetWidth() {
    const KGraphic *picture = mVideo->getKGraphic();
    return picture ? int(picture->getWidth()) : SexyImage::GetWidth();
}

int SexyMovie::GetHeight() {
    const KGraphic *picture = mVideo->getKGraphic();
    return picture ? int(picture->getHeight()) : SexyImage::GetHeight();
}

int SexyMovie::GetNumRows() { return 1; }

int SexyMovie::GetNumCols() { return 1; }

KGraphic *SexyMovie::GetGraphic() { return mVideo->getKGraphic(); }

uint32_t *SexyMovie::GetBits() { return nullptr; }

void SexyMovie::SetBits(const uint32_t *, int, int) {}

void SexyMovie::SetPurgeBits(bool) {}

void SexyMovie::BitsChanged() {}

void SexyMovie::SetNumRows(int) { SexyImage::SetNumRows(1); }

void SexyMovie::SetNumCols(int) { SexyImage::SetNumCols(1); }

bool SexyMovie::OpenFile(const std::string &path, bool preload, const std::string &alphaPath, bool prime) {
    mAlphaVideo.reset();
    if (!alphaPath.empty()) {
        mAlphaVideo = std::make_unique<KVideo>();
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
        KLog::write("Sexy::SexyMovie::OpenFile: Error opening Movie File: %s", path.c_str());
        return false;
    }
    SetFilePath(WidenString(path));
    return true;
}

bool SexyMovie::OpenFile(const std::wstring &path, bool preload, const std::wstring &alphaPath, bool prime) {
    return OpenFile(NarrowString(path), preload, NarrowString(alphaPath), prime);
}

void SexyMovie::Update() {
    if (mEnded)
        return;
    mVideo->readFrame();
    mEnded = mVideo->isEndReached();
}

bool SexyMovie::IsEnded() { return mEnded; }

void SexyMovie::SetEnded() { mEnded = true; }

void SexyMovie::Rewind() {
    mVideo->rewind();
    // A video that never opened stays ended.
    mEnded = mVideo->isEndReached();
}

void SexyMovie::Pause() { mVideo->pause(); }

void SexyMovie::Resume() { mVideo->resume(); }

}  // namespace Sexy
