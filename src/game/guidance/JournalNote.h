// The catalogue of journal notes: for each note id 0 to 41 what its page shows. Positions are on the left page,
// centres in scene units.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vesk {

struct JournalNote {
    static constexpr int kCount = 42;

    // A handwritten text laid over the picture.
    struct Overlay {
        const wchar_t *mKey;
        float mX, mY, mWidth;
        float mSize;
        std::optional<int> mRed, mGreen, mBlue;  // none: the note-text colour
        std::optional<float> mRotation;          // degrees
    };
    struct Line {
        const wchar_t *mKey;  // empty for a line without text
        float mSeconds;
        float mLastValue = -1;
    };
    struct Movie {
        const char *mPreview;
        const wchar_t *mVideo;
        const wchar_t *mSound;
        std::vector<Line> mLines;
        float mX = 394;
    };

    const char *mName;
    const char *mImage = nullptr;  // none for a note with a movie
    float mImageX = 394, mImageY = 302, mImageWidth = 368, mImageHeight = 368;
    float mTextX = 402, mTextY = 495, mTextWidth = 318, mTextSize = 13;
    std::vector<Overlay> mOverlays{};
    std::optional<Movie> mMovie{};

    std::wstring TitleKey() const;
    std::wstring TextKey() const;
};

// Null for an id outside the catalogue.
const JournalNote *GetJournalNote(int id);

}  // namespace Vesk
